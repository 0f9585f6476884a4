/*
 * Turns collected problems into the caption and text of one message box. Each message is wrapped
 * first, and its lines are then charged to an allowance that all sections share, so many errors
 * can leave no room for warnings or notes.
 */
#include "converter_window/box_text.h"

#include <algorithm>
#include <vector>

namespace desk {

std::string wrapLine(const std::string& text) {
  std::string lines;
  std::size_t start = 0;
  while (true) {
    const std::string lead = start == 0 ? "" : "\n  ";
    // The indent counts towards the width: the first line has room for 100 characters of text,
    // each later one for 98.
    const std::size_t room = kBoxLineWidth - (start == 0 ? 0 : 2);
    if (text.size() - start <= room) return lines + lead + text.substr(start);
    // The search includes the position just past the room. With a space at index 100 after a first
    // word of 100 characters, `end` becomes 101 and `kept` falls back to 100, a full line.
    std::size_t end = text.rfind(' ', start + room);
    // A space at or before `start` would yield no progress, so the word is cut instead; `end` is
    // thus past `start` on each pass and the loop ends.
    end = (end == std::string::npos || end <= start) ? start + room : end + 1;
    std::size_t kept = end;
    while (kept > start + 1 && text[kept - 1] == ' ') --kept;  // no spaces at a line's end
    lines += lead + text.substr(start, kept - start);
    start = end;
  }
}

std::optional<BoxText> problemsBox(const platform::ReportCollector& problems) {
  struct Section {
    const char* heading;
    std::vector<std::string> messages;
  };
  const Section sections[] = {
      {"Not converted:", problems.messages(platform::Severity::kError)},
      {"Converted, but:", problems.messages(platform::Severity::kWarning)},
      {"Notes:", problems.messages(platform::Severity::kNote)},
  };
  std::string text;
  std::size_t linesLeft = kBoxLinesShown;
  for (const Section& section : sections) {
    if (section.messages.empty()) continue;
    text += (text.empty() ? "" : "\n\n") + std::string(section.heading);
    std::size_t shown = 0;
    for (; shown < section.messages.size(); ++shown) {
      const std::string lines = wrapLine(section.messages[shown]);
      const auto lineCount = static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) + 1;
      // With 2 lines left, a message of 3 ends its section here, but the next section may still
      // use the 2. Headings, empty lines and the "more" line are not counted.
      if (lineCount > linesLeft) break;
      linesLeft -= lineCount;
      text += "\n" + lines;
    }
    if (shown < section.messages.size())
      text += "\n... and " + std::to_string(section.messages.size() - shown) + " more";
  }
  if (text.empty()) return std::nullopt;
  const char* caption = !sections[0].messages.empty()   ? "Conversion failed"
                        : !sections[1].messages.empty() ? "Converted with warnings"
                                                        : "Converted with notes";
  return BoxText{caption, text};
}

}  // namespace desk
