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

// The line `text` broken into lines of at most kBoxLineWidth characters, each after its
// last space that allows it (within a longer word where there is none); the lines after
// the first are indented by two spaces, so that they read as the same message.
std::string wrapLine(const std::string& text);

}  // namespace platform
