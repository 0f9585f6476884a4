// Unpacking an archive held in memory: its key, its locations and their names, then its
// members handed to a MemberSink. No file is read or written; datsieve's run (decode_run.h)
// and the fuzz target both go through here.
#pragma once

#include "archive_unpacker/archive_facts.h"
#include "archive_unpacker/archive_layout.h"
#include "archive_unpacker/member_sink.h"
#include "platform/reporter.h"

namespace archive {

// Unpacks the archive `bytes`: records its key byte (archiveKey, keyDigits, the key bits),
// parses its locations (parseLocations), decodes their names into locationNames and sets
// namesReady, then calls sink.startMembers() and walks the members of the folders it
// returns (extractMembers). Problems go to `reporter` as errors, in that order.
// Bytes too short to hold the key byte are refused: one error, false, nothing else done
// and nothing handed to `sink`.
bool unpackArchiveBytes(ByteView bytes, ArchiveFacts& state, MemberSink& sink,
                        platform::Reporter& reporter);

}  // namespace archive
