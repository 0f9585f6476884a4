#include "piece_joiner/piece_scan.h"

#include <cstdio>

#include "piece_joiner/piece_format.h"

namespace joiner {

EndMarker findEndMarker(std::string_view text) {
  for (std::size_t at = text.find("[X"); at != std::string_view::npos;
       at = text.find("[X", at + 1)) {
    std::string_view candidate = text.substr(at, kEndMarkerSize);
    if (candidate == speech::kNextPieceMarker) return {true, false, at};
    if (candidate == speech::kStopMarker) return {true, true, at};
  }
  return {};
}

std::size_t findFileNameMarker(std::string_view text, std::size_t from) {
  for (std::size_t p = text.find('[', from); p != std::string_view::npos;
       p = text.find('[', p + 1)) {
    if (text.size() - p < kFileNameTestSize) return std::string_view::npos;
    if (text.substr(p + 1, 5) == ":::::" && text[p + 7] == 'F' && text[p + 8] == 'I') return p;
  }
  return std::string_view::npos;
}

bool isPlainFileName(std::string_view name) {
  if (name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string printableName(std::string_view name) {
  std::string shown;
  for (char c : name) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      shown += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      shown += hex;
    }
  }
  return shown;
}

}  // namespace joiner
