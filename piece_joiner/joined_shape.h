// The shape that every joined file must have before it is written: a speech text file as
// the SPC-to-text conversion lays it out, line by line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace joiner {

// Where a joined file leaves the shape, and how.
struct ShapeFault {
  std::size_t at = 0;  // offset of the line at fault (or of the file's end) in the file
  std::string reason;  // what is missing or out of place there, the line quoted
};

// Checks `file` from its first byte for the speech text shape; lines end at CR LF, LF alone
// or CR alone:
//   1  "[:::::]Speech START[:::::]"
//   2  "[:::::]FILENAME:" (the walk found the FILENAME line there by its first bytes)
//   3  "[:::::]HEADER: " and a digit
//   4  "[:::::]LINECOUNT: " and a digit
//      record lines "[LINE:...", each followed by any lines that do not begin with
//      "[:::::]" (a line break in its text, which the text-to-SPC conversion reports);
//      at most one unknown data line, "[:::::]Unknown DATA[:::::]" or
//      "[:::::]UNKNOWN DATA[:::::]", directly in front of the last line
//   n  "[:::::]Speech FINISH[:::::]", with nothing behind it but spaces, tabs and line ends.
// Returns the first fault, or nothing when the file has the shape. A last line out of place
// is taken for a file that ends without its "Speech FINISH" line.
std::optional<ShapeFault> findShapeFault(std::string_view file);

}  // namespace joiner
