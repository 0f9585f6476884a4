// The two conversions between SPC speech files and speech text files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "speech_core/codecs.h"

namespace speech {

// What one program keeps across its conversions. A front end puts a file name into
// pathBuffer and calls a conversion; the conversion rewrites the name's last three
// characters ("txt", "ext", "spc") so that afterwards it names the last file it made.
struct SpeechSession {
  std::string pathBuffer;
  NumberCodec codec;
  std::int32_t headerValue = 0;     // left by the last textToSpc
  std::int32_t lineCountValue = 0;  // left by the last textToSpc
  // Receives the console progress lines of textToSpc; unset, nothing is reported.
  std::function<void(std::string_view)> progress;
};

// Outcome of one conversion. `error` names the file and the reason; `warnings` tell what
// the conversion carried through but could not keep exactly.
struct ConversionReport {
  bool ok = true;
  std::string error;
  std::vector<std::string> warnings;

  static ConversionReport failure(std::string message) { return {false, std::move(message), {}}; }
};

// Turns the SPC file named in session.pathBuffer into a speech text file (name ending in
// "txt") and, when the file holds bytes that are not records, an unknown data file ("ext").
// Refuses a name ending in "txt" (any case) and a file shorter than 5 bytes.
ConversionReport spcToText(SpeechSession& session);

// Turns the speech text file named in session.pathBuffer into an SPC file in the folder
// "mod" beside it (any case), appending the unknown data file "<name less 3>ext" when the
// text names one. Refuses texts without HEADER or LINECOUNT values, record texts of 65536
// bytes or more, and a missing unknown data file; nothing is written then.
ConversionReport textToSpc(SpeechSession& session);

}  // namespace speech
