// The walk over the numbered pieces 0000.txt, 0001.txt, ... that writes every speech text
// file they hold into a file of its own in the folder "text".
#pragma once

#include "piece_joiner/run_state.h"
#include "platform/reporter.h"

namespace joiner {

// Reads the piece state.pieceName (its name in any case) whole, prepares its text (see
// preparePieceText) and cuts it into the output files at its FILENAME lines up to its end
// marker. A stop marker sets state.stopRun; so does a piece that cannot be read or used,
// and the output file open at that moment is then incomplete and not put in place.
// Console lines go to reporter.progress(), problems to the reporter as "<file>: <reason>".
void processPiece(RunState& state, platform::Reporter& reporter);

// The whole run: opens the output folder "text" in state.folder (also when state.stopRun
// is already set, and then reads no piece), processes pieces from state.pieceNumber on
// until state.stopRun is set, and puts the last output file in place when the last piece's
// stop marker ended it. Stops with an error rather than read a piece beyond 9999.txt.
// Reports as processPiece() does: the run failed when it reported an error.
void joinPieces(RunState& state, platform::Reporter& reporter);

}  // namespace joiner
