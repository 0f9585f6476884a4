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

FileNameField findFileName(std::string_view text, std::size_t marker) {
  FileNameField field;
  field.end = field.lineEnd = text.size();
  const std::size_t space = marker + kNameOffset - 1;
  if (space >= text.size()) {
    field.begin = text.size();
    return field;
  }
  field.begin = text[space] == ' ' ? space + 1 : space;
  for (std::size_t at = field.begin; at < text.size(); ++at) {
    std::size_t ending = 0;  // the length of a line end or closing marker at `at`
    if (text[at] == '\r' || text[at] == '\n') ending = 1;
    if (text[at] == '[' && text.compare(at, speech::kMarker.size(), speech::kMarker) == 0)
      ending = speech::kMarker.size();
    if (ending > 0) {
      field.end = at;
      field.lineEnd = at + ending;
      field.closed = true;
      break;
    }
  }
  return field;
}

}  // namespace joiner
