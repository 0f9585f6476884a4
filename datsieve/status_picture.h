// datsieve's status picture: archive size, key, locations with their positions and decoded
// names, the phase of a run, the member being written, and what is wrong with the archive
// when it cannot be unpacked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "archive_unpacker/archive_facts.h"
#include "datsieve/decode_status.h"
#include "platform/picture.h"

namespace datsieve {

constexpr int kStatusWidth = 700;
constexpr int kStatusHeight = 500;
constexpr platform::Rgb kWindowColour{255, 255, 255};
constexpr platform::Rgb kInformationColour{215, 156, 239};
constexpr platform::Rgb kPhaseColour{47, 240, 56};
constexpr platform::Rgb kProblemColour{200, 0, 0};

// The leading `width` characters of value's decimal text; a shorter text is shown whole.
std::string numberField(std::int64_t value, std::size_t width);

// The 700 x 500 status picture for the archive's `facts` and the run's `status`, texts in
// drawing order:
//   (10, 10)  "MythQuilter.DAT: " + archiveSize in 8 + " bytes"; an archive of another name
//             shows that name (its first 12 characters and "..." when longer than 15)
//   (10, 30)  "Decrypt Key: " + archiveKey in keyDigits
//   with namesReady: (10, 50) Location 1, (10, 70) Location 2, (10, 70 + 20k) Location k + 2
//   (300, 10) "Loading DATA..." or "Saving DATA..." in the phase colour during those phases
//   with showCurrentFile: (10, 210) the output path (its first 13 characters, 12 when the
//   path has exactly 13), (10, 230) "File Position: ", (100, 230) filePosition in 8
//   (10, 290) archiveProblem, when there is one, in the problem colour; a long one goes on
//             at (10, 310), ... as platform::wrapLine breaks it
platform::Picture statusPicture(const archive::ArchiveFacts& facts, const DecodeStatus& status);

}  // namespace datsieve
