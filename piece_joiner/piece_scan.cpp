#include "piece_joiner/piece_scan.h"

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

}  // namespace joiner
