// Walking the members of an archive held in memory: the d2d members of chained location 1
// as they are stored, the zlib-compressed members of chained location 4 inflated, each
// handed to a MemberSink under its decoded name.
#pragma once

#include <string>
#include <string_view>

#include "archive_unpacker/archive_facts.h"
#include "archive_unpacker/archive_layout.h"
#include "archive_unpacker/member_sink.h"
#include "platform/reporter.h"

namespace archive {

// "" when a decoded entry name may name an output file in d2d/ or spc/; otherwise why not:
// it has more than 251 bytes, or breaks a rule of platform::fileNameProblem.
std::string entryNameProblem(std::string_view name);

// Walks the entries of the folders in `folders` in archive order, d2d first, decoding names
// with the key set up in state.bits and inflating spc members into state.inflateBuffer
// (made at the first spc pass, kInflateBufferSize bytes, kept for later runs). Each entry
// whose name is accepted goes to `sink`, a member that does not inflate too (with its
// code). Refused names, and walks that cannot go on (no Location for a folder, no first
// entry within 500 bytes, an entry running past the end of the archive, no memory for the
// inflate buffer) are reported as errors, those but the names and the memory as errors
// about a damaged archive (damagedArchive); the walk goes on with the next entry or folder.
void extractMembers(ByteView bytes, MemberFolders folders, ArchiveFacts& state, MemberSink& sink,
                    platform::Reporter& reporter);

}  // namespace archive
