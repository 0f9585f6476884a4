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

// Offset of the first FILENAME marker ("[:::::" at p..p+5, "FI" at p+7..p+8; p+6 is not
// looked at) at or behind `from` whose nine test bytes lie inside `text`; npos when none.
std::size_t findFileNameMarker(std::string_view text, std::size_t from);

}  // namespace joiner
