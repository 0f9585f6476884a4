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

// Offset of the first `byte` in text[from, to), or `to` when there is none.
std::size_t findByte(std::string_view text, char byte, std::size_t from, std::size_t to) {
  if (from >= to) return to;
  const void* found = std::memchr(text.data() + from, byte, to - from);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : to;
}

bool fileNameMarkerAt(std::string_view text, std::size_t at) {
  return text.size() - at >= kFileNameTestSize && text.compare(at + 1, 5, ":::::") == 0 &&
         text[at + 7] == 'F' && text[at + 8] == 'I';
}

}  // namespace

PieceItem findItem(std::string_view text, std::size_t from, std::size_t fileNamesFrom) {
  // Every item begins with "[": one search for it serves both kinds. Most "[" begin a
  // record line, which the byte behind it tells at once.
  // A "[" in the last byte begins nothing.
  const std::size_t last = text.empty() ? 0 : text.size() - 1;
  for (std::size_t at = from; (at = findByte(text, '[', at, last)) < last; ++at) {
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
  // An end marker ends the piece's text, for the name too.
  const auto cutAt = [&field](std::size_t at) {
    field.begin = std::min(field.begin, at);
    field.end = field.lineEnd = at;
    return field;
  };
  const auto closedAt = [&field](std::size_t at, std::size_t ending) {
    field.end = at;
    field.lineEnd = at + ending;
    field.closed = true;
    return field;
  };
  // In front of the name only an end marker counts.
  const std::size_t space = std::min(marker + kNameOffset - 1, text.size());
  for (std::size_t at = marker + kFileNameTestSize; (at = findByte(text, '[', at, space)) < space; ++at)
    if (endMarkerAt(text, at) != ItemKind::kNone) return cutAt(at);
  if (space == text.size()) return field;
  field.begin = text[space] == ' ' ? space + 1 : space;
  // From there on, bracket to bracket: the name ends at a line end, a closing marker or an
  // end marker, whichever comes first.
  for (std::size_t at = field.begin;; ++at) {
    const std::size_t bracket = findByte(text, '[', at, text.size());
    const std::size_t lineBreak = findByte(text, '\r', at, findByte(text, '\n', at, bracket));
    if (lineBreak < bracket) return closedAt(lineBreak, 1);
    if (bracket == text.size()) return field;
    at = bracket;
    if (endMarkerAt(text, at) != ItemKind::kNone) return cutAt(at);
    if (text.compare(at, speech::kMarker.size(), speech::kMarker) == 0)
      return closedAt(at, speech::kMarker.size());
  }
}

}  // namespace joiner
