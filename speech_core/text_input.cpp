#include "speech_core/text_input.h"

#include <cstring>
#include <string_view>

#include "platform/names.h"
#include "platform/text_encoding.h"
#include "speech_core/byte_match.h"
#include "speech_core/realign.h"
#include "speech_core/text_lines.h"

namespace speech {
namespace {

struct Span {
  std::size_t at = 0;
  std::size_t size = 0;  // 0: nothing found
};

// The first piece end marker in the text: "[", at most one space, "XNXNX" or "XSXSX", at
// most one space, "]".
Span findPieceEndMarker(const unsigned char* text, std::size_t size) {
  const std::string_view next = kNextPieceMarker.substr(1, kNextPieceMarker.size() - 2);
  const std::string_view stop = kStopMarker.substr(1, kStopMarker.size() - 2);
  for (std::size_t x = 0; x < size; ++x) {
    const void* found = std::memchr(text + x, 'X', size - x);
    if (found == nullptr) break;
    x = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - text);
    if (!bytesAt(text, size, x, next) && !bytesAt(text, size, x, stop)) continue;
    std::size_t begin = x, end = x + next.size();
    if (begin > 0 && text[begin - 1] == ' ') --begin;
    if (end < size && text[end] == ' ') ++end;
    if (begin > 0 && text[begin - 1] == '[' && end < size && text[end] == ']') return {begin - 1, end + 2 - begin};
  }
  return {};
}

}  // namespace

bool prepareSpeechText(const unsigned char*& text, std::size_t& size, std::vector<unsigned char>& rewritten,
                       std::vector<std::string>& notes, std::string& refusal) {
  switch (platform::detectEncoding(text, size)) {
    case platform::TextEncoding::kUtf16:
      refusal = "the text was saved as UTF-16; save it again in the game's own bytes (\"ANSI\" in most editors)";
      return false;
    case platform::TextEncoding::kUtf8Bom:
      text += platform::kUtf8BomSize;
      size -= platform::kUtf8BomSize;
      notes.push_back("a UTF-8 byte order mark (EF BB BF) stood in front of the text; it was left out");
      break;
    case platform::TextEncoding::kPlain:
      break;
  }

  const platform::LineEnd lineEnd = platform::firstLineEnd(text, size);
  if (lineEnd == platform::LineEnd::kLf || lineEnd == platform::LineEnd::kCr) {
    rewritten = platform::withCrLfLineEnds(text, size);
    text = rewritten.data();
    size = rewritten.size();
    notes.push_back(std::string("its lines ended in ") + (lineEnd == platform::LineEnd::kLf ? "LF" : "CR") +
                    " alone, not CR LF; they were read as CR LF");
  }

  const Span marker = findPieceEndMarker(text, size);
  if (marker.size > 0) {
    const std::string_view shown(reinterpret_cast<const char*>(text + marker.at), marker.size);
    refusal = "line " + std::to_string(LineCounter(text, size).lineOf(marker.at)) +
              " holds the piece end marker \"" + platform::printableName(shown) +
              "\": the text is a piece of joined text, not a speech text file; join the pieces with txtmerge first";
    return false;
  }
  return true;
}

}  // namespace speech
