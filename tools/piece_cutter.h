// Cutting joined speech text files into numbered pieces: the inverse of the joiner, used by
// the developer tool make_pieces, the tests and the benchmark.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "speech_core/realign.h"

namespace devtools {

// The first offset at or behind `at` (at most text.size()) where a cut keeps every file's
// start line and its FILENAME line, up to its closing marker or line end, inside one piece.
std::size_t nextSafeCut(std::string_view text, std::size_t at);

// Safe cuts about `pieceSize` bytes apart (pieceSize > 0), ascending, none at 0 or at the end.
std::vector<std::size_t> evenCuts(std::string_view text, std::size_t pieceSize);

// The pieces of `text` cut at `cuts` (ascending, inside the text), each followed by
// `nextMarker`, the last by `stopMarker`.
std::vector<std::string> cutIntoPieces(std::string_view text, const std::vector<std::size_t>& cuts,
                                       std::string_view nextMarker = speech::kNextPieceMarker,
                                       std::string_view stopMarker = speech::kStopMarker);

// Writes `pieces` as 0000.txt, 0001.txt, ... into the existing `folder`. Refuses more than
// 10000 pieces; fails with "<file>: <reason>".
bool writePieces(const std::string& folder, const std::vector<std::string>& pieces,
                 std::string& error);

}  // namespace devtools
