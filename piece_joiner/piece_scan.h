// Finding the items of a piece text: its end marker and its FILENAME lines.
#pragma once

#include <cstddef>
#include <string_view>

namespace joiner {

struct EndMarker {
  bool found = false;
  bool stop = false;       // "[XSXSX]": no piece follows
  std::size_t offset = 0;  // where the marker begins
};

// The first "[XNXNX]" or "[XSXSX]" that lies wholly inside text[0, size).
EndMarker findEndMarker(std::string_view text);

// The name in a FILENAME line, as offsets in the text that holds the line.
struct FileNameField {
  // Offset 17 of the line, behind "FILENAME: "; 16 when no space stands behind the colon
  // (re-alignment takes it out in front of most names).
  std::size_t begin = 0;
  // At the line's closing "[:::::]" or its line end (CR or LF), whichever comes first.
  std::size_t end = 0;
  // Behind that closing marker, or behind that CR or LF: a cut from here on leaves the name
  // whole in front of it.
  std::size_t lineEnd = 0;
  // False when the text ends before the closing marker and the line end: the name may go
  // on behind it. `end` and `lineEnd` are then the text's size.
  bool closed = false;
};

// The name field of the FILENAME line whose marker stands at `marker`.
FileNameField findFileName(std::string_view text, std::size_t marker);

// Offset of the first FILENAME marker ("[:::::" at p..p+5, "FI" at p+7..p+8; p+6 is not
// looked at) at or behind `from` whose nine test bytes lie inside `text`; npos when none.
std::size_t findFileNameMarker(std::string_view text, std::size_t from);

}  // namespace joiner
