// Places in the pieces as a translator's editor shows them, for messages: a piece's name and
// a line in it, found from an offset in the text that the walk cuts, or in an output file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace joiner {

// Line `line` (from 1) of the piece `piece`.
struct PiecePlace {
  std::string piece;
  std::size_t line = 0;
};

// "<piece>, line <line>".
std::string describe(const PiecePlace& place);

// The lines of the text that the walk cuts from one piece: `carrySize` bytes held over from
// the piece before (whose first byte stands at `carryPlace`), then the piece's own text. Its
// first byte stands on line `firstLine` of the piece: 1, or 2 where a line end in front of
// it was left out. Lines are counted as editors count them (CR LF, LF alone, CR alone); the
// readying keeps every line end of a piece but that one, so the counts are the piece's own.
class PieceLines {
 public:
  void reset(std::string_view text, std::size_t carrySize, PiecePlace carryPlace, std::string piece,
             std::size_t firstLine);

  // The place of `offset` in the text. The count goes on from the offset asked for last,
  // forwards or backwards: offsets asked for in rising order, with short steps back, cost
  // one pass over the text in all.
  PiecePlace at(std::size_t offset);

 private:
  // A line ends at `at`: an LF, or a CR without an LF behind it.
  bool lineEndAt(std::size_t at) const;

  std::string_view text_;
  std::size_t carrySize_ = 0;
  PiecePlace carryPlace_;
  std::string piece_;
  std::size_t firstLine_ = 1;
  std::size_t counted_ = 0;    // line ends in front of this offset are counted in ends_
  std::size_t ends_ = 0;       // line ends in the text in front of counted_
  std::size_t carryEnds_ = 0;  // line ends in the carry
};

// Where the bytes of one output file came from: each stretch of them begins at `at` in the
// file and at `place` in a piece; together they map any offset in the file to its place.
class FilePlaces {
 public:
  void clear() { stretches_.clear(); }
  // The file's bytes from `at` on come from `place` on (until the next stretch).
  void add(std::size_t at, PiecePlace place) { stretches_.push_back({at, std::move(place)}); }
  // The place of `offset` in `file`, whose bytes the stretches describe; offsets in front of
  // the first stretch are given its place.
  PiecePlace at(std::string_view file, std::size_t offset) const;

 private:
  struct Stretch {
    std::size_t at;
    PiecePlace place;
  };
  std::vector<Stretch> stretches_;
};

}  // namespace joiner
