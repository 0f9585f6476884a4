#include "piece_joiner/piece_scan.h"

#include <algorithm>
#include <cstring>

#include "piece_joiner/piece_format.h"

namespace joiner {
namespace {

// The end marker that begins at `at`, if one lies wholly inside `text` there.
ItemKind endMarkerAt(std::string_view text, std::size_t at) {
  const std::string_view candidate = text.substr(at, kEndMarkerSize);
  if (candidate == speech::kNextPieceMarker) return ItemKind::kNextPiece;
  if (candidate == speech::kStopMarker) return ItemKind::kStop;
  return ItemKind::kNone;
}

bool fileNameMarkerAt(std::string_view text, std::size_t at) {
  return text.size() - at >= kFileNameTestSize && text.compare(at + 1, 5, ":::::") == 0 &&
         text[at + 7] == 'F' && text[at + 8] == 'I';
}

}  // namespace

PieceItem findItem(std::string_view text, std::size_t from, std::size_t fileNamesFrom) {
  // Every item begins with "[": one search for it serves both kinds. Most "[" begin a
  // record line, which the byte behind it tells at once.
  for (std::size_t at = from; at + 1 < text.size(); ++at) {
    const void* bracket = std::memchr(text.data() + at, '[', text.size() - at - 1);
    if (bracket == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const char*>(bracket) - text.data());
    const char next = text[at + 1];
    if (next == 'X') {
      if (const ItemKind end = endMarkerAt(text, at); end != ItemKind::kNone) return {end, at};
    } else if (next == ':' && at >= fileNamesFrom && fileNameMarkerAt(text, at)) {
      return {ItemKind::kFileName, at};
    }
  }
  return {ItemKind::kNone, text.size()};
}

EndMarker findEndMarker(std::string_view text) {
  const PieceItem end = findItem(text, 0, std::string_view::npos);
  return {end.kind != ItemKind::kNone, end.kind == ItemKind::kStop, end.offset};
}

std::size_t findFileNameMarker(std::string_view text, std::size_t from) {
  for (PieceItem item = findItem(text, from, from); item.kind != ItemKind::kNone;
       item = findItem(text, item.offset + 1, from)) {
    if (item.kind == ItemKind::kFileName) return item.offset;
  }
  return std::string_view::npos;
}

FileNameField findFileName(std::string_view text, std::size_t marker) {
  FileNameField field;
  field.begin = field.end = field.lineEnd = text.size();
  const std::size_t space = marker + kNameOffset - 1;
  for (std::size_t at = marker + kFileNameTestSize; at < text.size(); ++at) {
    if (text[at] == '[' && endMarkerAt(text, at) != ItemKind::kNone) {
      // The piece's text ends here, for the name too.
      field.begin = std::min(field.begin, at);
      field.end = field.lineEnd = at;
      return field;
    }
    if (at == space) field.begin = text[at] == ' ' ? at + 1 : at;
    if (at < field.begin) continue;
    std::size_t ending = 0;  // the length of a line end or closing marker at `at`
    if (text[at] == '\r' || text[at] == '\n') ending = 1;
    if (text[at] == '[' && text.compare(at, speech::kMarker.size(), speech::kMarker) == 0)
      ending = speech::kMarker.size();
    if (ending > 0) {
      field.end = at;
      field.lineEnd = at + ending;
      field.closed = true;
      return field;
    }
  }
  return field;
}

}  // namespace joiner
