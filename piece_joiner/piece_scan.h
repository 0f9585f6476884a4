// Finding the items of a piece text, all in one pass from its start: its end marker, and the
// FILENAME lines and start lines in front of it.
#pragma once

#include <cstddef>
#include <string_view>

namespace joiner {

enum class ItemKind {
  kNone,       // nothing more in the text
  kNextPiece,  // "[XNXNX]": another piece follows
  kStop,       // "[XSXSX]": no piece follows
  kFileName,   // a FILENAME marker: "[:::::" at offsets 0..5, "FI" at 7..8 (6 is not looked at)
  kHead,       // the start of a start line: "[:::::]Speech START"
};

struct PieceItem {
  ItemKind kind = ItemKind::kNone;
  std::size_t offset = 0;  // where the item begins; the text's size for kNone
};

// The first item at or behind `from`: an end marker that lies wholly inside `text`, or a
// FILENAME marker or head at or behind `fileNamesFrom` whose test bytes lie inside `text`
// (neither can overlap an end marker). kNone when none comes.
PieceItem findItem(std::string_view text, std::size_t from, std::size_t fileNamesFrom);

// The end marker that begins at `at`, if one lies wholly inside `text` there; else kNone.
ItemKind endMarkerAt(std::string_view text, std::size_t at);

// True when a FILENAME marker begins at `at` with its nine test bytes inside `text`.
bool fileNameMarkerAt(std::string_view text, std::size_t at);

struct EndMarker {
  bool found = false;
  bool stop = false;       // "[XSXSX]": no piece follows
  std::size_t offset = 0;  // where the marker begins
};

// The first "[XNXNX]" or "[XSXSX]" that lies wholly inside `text`.
EndMarker findEndMarker(std::string_view text);

// Offset of the first FILENAME marker at or behind `from` whose nine test bytes lie inside
// `text`, whatever end markers stand in front of it; npos when none.
std::size_t findFileNameMarker(std::string_view text, std::size_t from);

// The name in a FILENAME line, as offsets in the text that holds the line. The text ends,
// for the name, at the first end marker behind the FILENAME marker.
struct FileNameField {
  // Offset 17 of the line, behind "FILENAME: "; 16 when no space stands behind the colon
  // (re-alignment takes it out in front of most names).
  std::size_t begin = 0;
  // At the line's closing "[:::::]" or its line end (CR or LF), whichever comes first.
  std::size_t end = 0;
  // Behind that closing marker, or behind that CR or LF: a cut from here on leaves the name
  // whole in front of it.
  std::size_t lineEnd = 0;
  // False when the text ends (or its end marker comes) before the closing marker and the
  // line end: the name may go on behind it. `end` and `lineEnd` are then where it ends.
  bool closed = false;
};

// The name fields of the FILENAME lines of one text. Where a name ends (the first line end,
// closing marker or end marker behind its start) is searched for once and serves every
// later name that starts in front of it, so that asking for the markers of the text in
// rising order takes time linear in the text's size, whatever the text holds.
class FileNameFinder {
 public:
  explicit FileNameFinder(std::string_view text) : text_(text) {}

  // The name field of the FILENAME line whose marker stands at `marker`.
  FileNameField find(std::size_t marker);

 private:
  enum class EndKind { kLineBreak, kClosingMarker, kEndMarker, kTextEnd };
  struct NameEnd {
    EndKind kind = EndKind::kTextEnd;
    std::size_t at = 0;
  };

  // The first end of a name at or behind `from`.
  NameEnd nameEndFrom(std::size_t from);

  std::string_view text_;
  std::size_t searchedFrom_ = std::string_view::npos;  // where the last search began
  NameEnd found_;                                      // what it found
};

// The name field of the FILENAME line whose marker stands at `marker` (for one line; a walk
// over many keeps a FileNameFinder).
FileNameField findFileName(std::string_view text, std::size_t marker);

}  // namespace joiner
