// The text of a message box that lists problems, kept to a height that fits the screen.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The lines of a box that lists problems.
constexpr std::size_t kBoxLinesShown = 20;

// `lines` one to a line: the first `shown`, then "... and N more" for the rest.
inline std::string boxText(const std::vector<std::string>& lines, std::size_t shown = kBoxLinesShown) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < shown; ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  if (lines.size() > shown) text += "\n... and " + std::to_string(lines.size() - shown) + " more";
  return text;
}

}  // namespace platform
