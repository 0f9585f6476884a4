/*
 * Lays out reported errors, warnings and notes as message box contents in one pass. Each section
 * feeds both the box text, held to a shared line budget, and the complete list, which is returned
 * only when the text was cut. Caption and icon then follow the gravest section with messages.
 */
#include "spcdesk/problems_box.h"

#include <algorithm>
#include <vector>

namespace spcdesk {

std::optional<BoxText> problemsBox(const platform::ReportLog& problems) {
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
  std::vector<std::string> wholeList;
  bool cut = false;
  // Only message lines are charged here; headings, blank lines and the closing counts come on top.
  std::size_t linesLeft = platform::kBoxLinesShown;
  for (const Section& section : sections) {
    if (section.messages.empty()) continue;
    if (!wholeList.empty()) wholeList.emplace_back();
    wholeList.emplace_back(section.heading);
    wholeList.insert(wholeList.end(), section.messages.begin(), section.messages.end());
    text += (text.empty() ? "" : "\n\n") + std::string(section.heading);
    std::size_t shown = 0;
    for (; shown < section.messages.size(); ++shown) {
      const std::string lines = platform::wrapLine(section.messages[shown]);
      const auto lineCount =
          static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) + 1;
      // With one line left, a two-line message ends its section, but that line stays free for the
      // next section.
      if (lineCount > linesLeft) break;
      linesLeft -= lineCount;
      text += "\n" + lines;
    }
    if (shown < section.messages.size()) {
      text += "\n" + platform::moreLine(section.messages.size() - shown);
      cut = true;
    }
  }
  // Each section with messages adds at least its heading, so empty text means no problems.
  if (text.empty()) return std::nullopt;
  const char* caption = !sections[0].messages.empty()   ? "Conversion failed"
                        : !sections[1].messages.empty() ? "Converted with warnings"
                                                        : "Converted with notes";
  const platform::MessageIcon icon = sections[0].messages.empty()
                                         ? platform::MessageIcon::kExclamation
                                         : platform::MessageIcon::kError;
  if (!cut) wholeList.clear();
  return BoxText{caption, text, icon, std::move(wholeList)};
}

}  // namespace spcdesk
