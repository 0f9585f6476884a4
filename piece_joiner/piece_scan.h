// Finding the items of a piece text: its end marker and its FILENAME lines.
#pragma once

#include <cstddef>
#include <string>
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

// True when the name bytes of a FILENAME line can name a file inside the output folder:
// refuses names holding "/", "\" or a NUL byte, and the names "." and "..".
bool isPlainFileName(std::string_view name);

// The name for a message: printable ASCII as it is, every other byte (and "\") as \xNN.
std::string printableName(std::string_view name);

}  // namespace joiner
