// A piece's bytes as read, turned into the text that the walk cuts: what an editor did to
// the piece when it saved it again is undone here (a byte order mark in front, other line
// ends), spaced-out text is re-aligned, and a piece that no longer holds the game's bytes
// is refused.
#pragma once

#include <span>
#include <string_view>

#include "piece_joiner/run_state.h"
#include "platform/reporter.h"

namespace joiner {

// Turns `bytes`, the piece state.pieceName as read, into the text to cut, and points `text`
// at it: inside `bytes` when it is their part behind any byte order mark, else inside
// state.changedPiece.
// - a UTF-8 byte order mark in front is left out, with a note;
// - the run's first piece decides state.lineEnds by its first line end (with a note when
//   they are converted); while they are converted, every LF alone and CR alone becomes
//   CR LF, and a line end alone at the start of a piece behind state.pieceEndedLine is
//   left out as the rest of a CR LF that the cut split;
// - the first spaced-out piece sets state.realignOn, and from then on every piece is
//   re-aligned.
// Returns false after an error when the piece cannot be used: saved as UTF-16, or no
// memory to convert or re-align it.
bool preparePieceText(RunState& state, platform::Reporter& reporter,
                      std::span<const unsigned char> bytes, std::string_view& text);

}  // namespace joiner
