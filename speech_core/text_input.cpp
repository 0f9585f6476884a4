/*
 * Readies an edited speech text for reading and refuses what cannot be read as one.
 * readyEditedText settles encoding and line ends first; the search for a piece end marker then
 * runs over the bytes it hands back, so the line number in a refusal refers to those.
 */
#include "speech_core/text_input.h"

#include <cstring>
#include <string_view>

#include "platform/names.h"
#include "speech_core/byte_match.h"
#include "speech_core/edited_text.h"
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
  // The brackets are cut off because a space may stand inside either one; they are checked
  // separately below.
  const std::string_view next = kNextPieceMarker.substr(1, kNextPieceMarker.size() - 2);
  const std::string_view stop = kStopMarker.substr(1, kStopMarker.size() - 2);
  for (std::size_t x = 0; x < size; ++x) {
    // Jumps from one 'X' to the next, as both marker words begin with it.
    const void* found = std::memchr(text + x, 'X', size - x);
    if (found == nullptr) break;
    x = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - text);
    if (!bytesAt(text, size, x, next) && !bytesAt(text, size, x, stop)) continue;
    // Both words have the same length, so next.size() serves for either. In "[ XNXNX]" the word
    // spans 2 to 7, begin steps back to 1 over the space, and the result is at 0 with size 7 + 2 -
    // 1 = 8.
    std::size_t begin = x, end = x + next.size();
    if (begin > 0 && text[begin - 1] == ' ') --begin;
    if (end < size && text[end] == ' ') ++end;
    if (begin > 0 && text[begin - 1] == '[' && end < size && text[end] == ']')
      return {begin - 1, end + 2 - begin};
  }
  return {};
}

}  // namespace

bool prepareSpeechText(const unsigned char*& text, std::size_t& size,
                       std::vector<unsigned char>& rewritten, std::vector<std::string>& notes,
                       bool& byteOrderMark, std::string& refusal) {
  const EditedText edited =
      readyEditedText(text, size, LineEnds::kByFirstLineEnd, false, rewritten);
  // Checked before text and size are moved, so this refusal leaves both as the caller passed them.
  if (edited.savedAsUtf16) {
    refusal =
        "the text was saved as UTF-16; save it again in the game's own bytes (\"ANSI\" in most "
        "editors)";
    return false;
  }
  byteOrderMark = edited.byteOrderMarkLeftOut;
  if (edited.lineEndsConverted)
    notes.push_back(std::string("its lines ended in ") +
                    (edited.firstLineEnd == platform::LineEnd::kLf ? "LF" : "CR") +
                    " alone, not CR LF; they were read as CR LF");
  // From here on text may point into `rewritten`, which must then outlive it and stay unchanged.
  text = edited.data;
  size = edited.size;

  const Span marker = findPieceEndMarker(text, size);
  if (marker.size > 0) {
    const std::string_view shown(reinterpret_cast<const char*>(text + marker.at), marker.size);
    refusal = "line " + std::to_string(LineCounter(text, size).lineOf(marker.at)) +
              " holds the piece end marker \"" + platform::printableName(shown) +
              "\": the text is a piece of joined text, not a speech text file; join the pieces "
              "with txtmerge first";
    return false;
  }
  return true;
}

}  // namespace speech
