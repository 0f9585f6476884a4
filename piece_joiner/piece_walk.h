// The walk over the numbered pieces 0000.txt, 0001.txt, ... that writes every speech text
// file they hold into a file of its own in the folder "text".
#pragma once

#include "piece_joiner/run_state.h"
#include "platform/reporter.h"

namespace joiner {

// Reads the piece state.pieceName whole, re-aligns it when state.realignOn is or becomes
// set, and cuts it into the output files at its FILENAME lines up to its end marker.
// A stop marker, or a piece that cannot be read, sets state.stopRun. Console lines go to
// reporter.progress(), failures to reporter.error() as "<file>: <reason>".
void processPiece(RunState& state, platform::Reporter& reporter);

// The whole run: opens the output folder "text" in state.folder (also when state.stopRun
// is already set, and then reads no piece), processes pieces from state.pieceNumber on
// until state.stopRun is set, and closes the last output file. Stops with an error
// rather than read a piece beyond 9999.txt. Reports as processPiece() does: the run failed
// when it reported an error.
void joinPieces(RunState& state, platform::Reporter& reporter);

}  // namespace joiner
