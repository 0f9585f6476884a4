// The output files of a run: one per FILENAME line, gathered from the pieces and given to
// state.outputs only when complete (when the next FILENAME line or the last piece's end
// marker closes it) and checked: of the speech text shape, its name the only one of its kind
// in the run, and no file of other contents left under its name without the user's say.
// Every failure goes to `reporter` as an error "<file>: <reason>". Each file begun goes to
// reporter.fileStarted() (named as outputName shows it), and to reporter.fileFinished()
// once it is written or fails.
#pragma once

#include <cstddef>
#include <string_view>

#include "piece_joiner/piece_places.h"
#include "piece_joiner/run_state.h"
#include "platform/reporter.h"

namespace joiner {

// Gives the bytes text[from, to) of the current piece's text to the output as state.output
// says: gathered for the open output file (with their places), held for the first output
// file, or dropped.
void deliverText(RunState& state, platform::Reporter& reporter, std::string_view text,
                 std::size_t from, std::size_t to);

// Starts the output file for the FILENAME line at `offset` of the current piece (where the
// message about a refused name points), at `place`, whose name field holds `name`: the file
// is named by the part of `name` behind its last "/" or "\" (a full path gives its file
// name). Sets outputName, starts the file and gathers any held bytes at its start (with a
// warning that names the file). A name that is not a plain file name, and a name that an
// earlier FILENAME line of the run gave already (in any case), are refused with an error;
// that file's bytes are then dropped.
void startOutput(RunState& state, platform::Reporter& reporter, std::string_view name,
                 std::size_t offset, const PiecePlace& place);

// Closes the open output file, if one is open: a file without the speech text shape
// (findShapeFault) is not written, with an error naming the piece and line at fault. A file
// of the same bytes under its name is left as it is; one of other bytes is left as it is
// with an error (EarlierFiles::kLeave), or kept under a backup name with a note naming both
// (kReplace). Otherwise the file is written; a failure is reported.
void closeOutput(RunState& state, platform::Reporter& reporter);

// Drops the open output file, if one is open, with an error that names it and says it is
// incomplete because of `cause`; the rest of its bytes are dropped.
void abandonOutput(RunState& state, platform::Reporter& reporter, std::string_view cause);

// After a run that reported an error: a warning that names the speech text files where the
// outputs go that the run did not write, which are therefore not its own; files of other
// contents left in place of an output are not named again.
void reportEarlierFiles(const RunState& state, platform::Reporter& reporter);

}  // namespace joiner
