// The output files of a run: one per FILENAME line, given to state.outputs under its name
// and committed only when complete: when the next FILENAME line or the last piece's end
// marker closes it. Every failure goes to `reporter` as an error "<file>: <reason>". Each
// file opened goes to reporter.fileStarted() (named as outputName shows it), and to
// reporter.fileFinished() once it is committed or fails.
#pragma once

#include <cstddef>
#include <string_view>

#include "piece_joiner/run_state.h"
#include "platform/reporter.h"

namespace joiner {

// Gives `bytes` to the output as state.output says: appended to the open output file,
// held for the first output file, or dropped. A failed append is reported and drops the
// rest of that file.
void deliverBytes(RunState& state, platform::Reporter& reporter, std::string_view bytes);

// Starts the output file for the FILENAME line at `offset` of the current piece, whose
// name field holds `name`: the file is named by the part of `name` behind its last "/" or
// "\" (a full path gives its file name). Sets outputName, starts the file and opens it,
// led by any held bytes (with a warning that names the file). A name that is not a plain
// file name, or a file that cannot be opened, is reported; that file's bytes are then
// dropped.
void startOutput(RunState& state, platform::Reporter& reporter, std::string_view name,
                 std::size_t offset);

// Commits the open output file, if one is open; reports a failure.
void closeOutput(RunState& state, platform::Reporter& reporter);

// Discards the open output file, if one is open, with an error that names it and says it
// is incomplete because of `cause`; the rest of its bytes are dropped.
void abandonOutput(RunState& state, platform::Reporter& reporter, std::string_view cause);

}  // namespace joiner
