// The texts of message boxes that list problems, kept to a size that fits the screen.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// At most this many message lines in one box.
constexpr std::size_t kBoxLinesShown = 20;
// The longest line of a box, in characters.
constexpr std::size_t kBoxLineWidth = 100;

// The line that stands for `count` messages left out: "... and <count> more".
std::string moreLine(std::size_t count);

// `lines` one to a line: the first `shown`, then moreLine() for the rest.
std::string boxText(const std::vector<std::string>& lines, std::size_t shown = kBoxLinesShown);

// For a box that lists problems but could show only part of them: writes the whole list,
// `heading` and then `lines`, one a line and each ending in CR LF (as Windows' editors want
// them), as the file `name` in the current folder, in place of an earlier one. Returns the
// paragraph that the box ends with: "The whole list is in <full path>." or "The whole list
// could not be written: <reason>".
std::string writeWholeList(const std::string& name, const std::string& heading,
                           const std::vector<std::string>& lines);

// The line `text` broken into lines of at most kBoxLineWidth characters, each after its
// last space that allows it (within a longer word where there is none); the lines after
// the first are indented by two spaces, so that they read as the same message.
std::string wrapLine(const std::string& text);

}  // namespace platform
