#include "piece_joiner/piece_scan.h"

#include <algorithm>
#include <cstring>

#include "piece_joiner/piece_format.h"

namespace joiner {
namespace {

// Offset of the first `byte` in text[from, to), or `to` when there is none.
std::size_t findByte(std::string_view text, char byte, std::size_t from, std::size_t to) {
  if (from >= to) return to;
  const void* found = std::memchr(text.data() + from, byte, to - from);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : to;
}

bool headAt(std::string_view text, std::size_t at) {
  return text.compare(at, kHeadTestSize, kStartLine.substr(0, kHeadTestSize)) == 0;
}

}  // namespace

ItemKind endMarkerAt(std::string_view text, std::size_t at) {
  const std::string_view candidate = text.substr(at, kEndMarkerSize);
  if (candidate == speech::kNextPieceMarker) return ItemKind::kNextPiece;
  if (candidate == speech::kStopMarker) return ItemKind::kStop;
  return ItemKind::kNone;
}

bool fileNameMarkerAt(std::string_view text, std::size_t at) {
  return at <= text.size() && text.size() - at >= kFileNameTestSize &&
         text.compare(at + 1, 5, ":::::") == 0 && text[at + 7] == 'F' && text[at + 8] == 'I';
}

PieceItem findItem(std::string_view text, std::size_t from, std::size_t fileNamesFrom) {
  // Every item begins with "[": one search for it serves every kind. Most "[" begin a
  // record line, which the byte behind it tells at once.
  // A "[" in the last byte begins nothing.
  const std::size_t last = text.empty() ? 0 : text.size() - 1;
  for (std::size_t at = from; (at = findByte(text, '[', at, last)) < last; ++at) {
    const char next = text[at + 1];
    if (next == 'X') {
      if (const ItemKind end = endMarkerAt(text, at); end != ItemKind::kNone) return {end, at};
    } else if (next == ':' && at >= fileNamesFrom) {
      if (fileNameMarkerAt(text, at)) return {ItemKind::kFileName, at};
      if (headAt(text, at)) return {ItemKind::kHead, at};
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

FileNameFinder::NameEnd FileNameFinder::nameEndFrom(std::size_t from) {
  // No end lies in [searchedFrom_, found_.at): the last answer holds for any start there.
  if (searchedFrom_ <= from && from <= found_.at) return found_;
  searchedFrom_ = from;
  // Bracket to bracket: a line end in front of the next "[", else that "[" if it begins an
  // end marker or a closing marker.
  for (std::size_t at = from;; ++at) {
    const std::size_t bracket = findByte(text_, '[', at, text_.size());
    const std::size_t lineBreak = findByte(text_, '\r', at, findByte(text_, '\n', at, bracket));
    if (lineBreak < bracket) return found_ = {EndKind::kLineBreak, lineBreak};
    if (bracket == text_.size()) return found_ = {EndKind::kTextEnd, bracket};
    at = bracket;
    if (endMarkerAt(text_, at) != ItemKind::kNone) return found_ = {EndKind::kEndMarker, at};
    if (text_.compare(at, speech::kMarker.size(), speech::kMarker) == 0)
      return found_ = {EndKind::kClosingMarker, at};
  }
}

FileNameField FileNameFinder::find(std::size_t marker) {
  FileNameField field;
  field.begin = field.end = field.lineEnd = text_.size();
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
  const std::size_t space = std::min(marker + kNameOffset - 1, text_.size());
  for (std::size_t at = marker + kFileNameTestSize; (at = findByte(text_, '[', at, space)) < space;
       ++at)
    if (endMarkerAt(text_, at) != ItemKind::kNone) return cutAt(at);
  if (space == text_.size()) return field;
  field.begin = text_[space] == ' ' ? space + 1 : space;
  // From there on, the name ends at a line end, a closing marker or an end marker,
  // whichever comes first.
  const NameEnd end = nameEndFrom(field.begin);
  switch (end.kind) {
    case EndKind::kLineBreak:
      return closedAt(end.at, 1);
    case EndKind::kClosingMarker:
      return closedAt(end.at, speech::kMarker.size());
    case EndKind::kEndMarker:
      return cutAt(end.at);
    case EndKind::kTextEnd:
      break;
  }
  return field;
}

FileNameField findFileName(std::string_view text, std::size_t marker) {
  return FileNameFinder(text).find(marker);
}

}  // namespace joiner
