/*
 * Shortens what a message box shows, boxText by the number of entries and wrapLine by the length
 * of a line, while writeWholeList saves the full list and reports success or failure only through
 * the wrapped paragraph it returns.
 */
#include "platform/box_text.h"

#include "platform/file_io.h"
#include "platform/folders.h"

namespace platform {

std::string writeWholeList(const std::string& name, const std::string& heading,
                           const std::vector<std::string>& lines) {
  std::string text = heading + "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  std::string error;
  if (!writeWholeFile(name, text.data(), text.size(), error))
    return wrapLine("The whole list could not be written: " + error);
  return wrapLine("The whole list is in " + fullPathOf(name) + ".");
}

std::string moreLine(std::size_t count) { return "... and " + std::to_string(count) + " more"; }

std::string boxText(const std::vector<std::string>& lines, std::size_t shown) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < shown; ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  if (lines.size() > shown) text += "\n" + moreLine(lines.size() - shown);
  return text;
}

std::string wrapLine(const std::string& text) {
  std::string lines;
  std::size_t start = 0;
  while (true) {
    const std::string lead = start == 0 ? "" : "\n  ";
    const std::size_t room = kBoxLineWidth - (start == 0 ? 0 : 2);
    if (text.size() - start <= room) return lines + lead + text.substr(start);
    // A space at start + room itself still counts, as it is dropped from the line's end: for 99
    // letters, a space and 50 more, the search finds 99, end becomes 100 and kept falls back to
    // 99.
    std::size_t end = text.rfind(' ', start + room);
    // A space at or before start has no word in front of it to keep, so the cut falls at the full
    // width; end thus passes start each time and the loop ends.
    end = (end == std::string::npos || end <= start) ? start + room : end + 1;
    std::size_t kept = end;
    while (kept > start + 1 && text[kept - 1] == ' ') --kept;  // no spaces at a line's end
    lines += lead + text.substr(start, kept - start);
    start = end;
  }
}

}  // namespace platform
