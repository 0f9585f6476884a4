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
// state.changedPiece or state.carriedPiece.
// - a UTF-8 byte order mark in front is left out, with a note;
// - each piece's line ends are read as its first line end says (state.lineEndsConverted):
//   converted (every LF alone and CR alone becomes CR LF) when that is LF or CR alone, as
//   they stand when it is CR LF, and as the piece before when it has none. A CR alone right
//   in front of the end marker does not tell: it may be half of a CR LF that the cut split.
//   The first piece whose line ends are converted gets a note, and so does each piece read
//   otherwise than the one before it;
// - a line end alone at the start of the piece is the rest of a CR LF that the cut split
//   when the piece before ended in a line end (see PieceEnd): it does not tell, and is left
//   out behind a converted line end, or completes a CR alone as an LF in front of the text
//   (state.carry). Where the piece before told nothing but by such a CR alone, and this
//   piece begins otherwise, that CR was a line end of its own: the LF goes in front all
//   the same, and the piece before gets the note of CR line ends;
// - the first spaced-out piece sets state.realignOn, and from then on every piece is
//   re-aligned;
// - state.carry, the start of a start line carried over from the piece before, goes in
//   front (state.carrySize), and state.lines is set to place the text's offsets.
// Returns false after an error when the piece cannot be used: saved as UTF-16, or no
// memory to convert or re-align it.
bool preparePieceText(RunState& state, platform::Reporter& reporter,
                      std::span<const unsigned char> bytes, std::string_view& text);

}  // namespace joiner
