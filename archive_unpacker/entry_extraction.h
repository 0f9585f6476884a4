// Writing the members of an archive held in memory: the d2d members of chained location 1
// as they are stored into d2d/, the zlib-compressed members of chained location 4 inflated
// into spc/.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "archive_unpacker/run_callbacks.h"
#include "archive_unpacker/unpacker_state.h"
#include "platform/reporter.h"

namespace archive {

// "" when a decoded entry name may name an output file in d2d/ or spc/; otherwise why not:
// it has more than 251 bytes, breaks a rule of platform::fileNameProblem, or holds ":".
std::string entryNameProblem(std::string_view name);

// Inflates `length` bytes at `data` into inflateBuffer, producing at most inflatedLength
// bytes (never more than the buffer holds); sets inflatedLength to the inflated size and
// returns zlib's code. A negative code is shown in a "Compression" box, sets
// quitRequested and dumps the compressed bytes to ErrorFile (an error when it cannot).
int inflateEntry(UnpackerState& state, const unsigned char* data, std::size_t length,
                 const RunCallbacks& callbacks, platform::Reporter& reporter);

// Makes the folders d2d and spc (an existing one of any case is reused), then walks the
// d2d and the spc members in archive order. Each accepted entry sets currentFileText and
// filePosition and is repainted once before its file is written whole and renamed into
// place. Refused names, members that do not inflate, files that cannot be written, and
// walks that cannot go on (no first entry within 500 bytes, an entry running past the end
// of the archive, a missing location) are reported as errors; the run goes on.
void extractEntries(UnpackerState& state, const RunCallbacks& callbacks,
                    platform::Reporter& reporter);

}  // namespace archive
