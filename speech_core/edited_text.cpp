/*
 * Works on a pointer and size that narrow step by step: the encoding check either stops with an
 * empty result or skips the mark in front, then the line ends may be converted. The result points
 * into the caller's bytes, or into `rewritten` after a conversion, so that memory must outlive it.
 */
#include "speech_core/edited_text.h"

namespace speech {
namespace {

// A line end that stands alone at the start of `data`: an LF, or a CR without an LF.
bool startsWithLoneLineEnd(const unsigned char* data, std::size_t size) {
  return size > 0 && (data[0] == '\n' || (data[0] == '\r' && (size == 1 || data[1] != '\n')));
}

}  // namespace

EditedText readyEditedText(const unsigned char* bytes, std::size_t size, LineEnds lineEnds,
                           bool dropLoneLineEndInFront, std::vector<unsigned char>& rewritten) {
  EditedText text;
  switch (platform::detectEncoding(bytes, size)) {
    case platform::TextEncoding::kUtf16:
      text.savedAsUtf16 = true;
      return text;
    case platform::TextEncoding::kUtf8Bom:
      bytes += platform::kUtf8BomSize;
      size -= platform::kUtf8BomSize;
      text.byteOrderMarkLeftOut = true;
      break;
    case platform::TextEncoding::kPlain:
      break;
  }
  if (lineEnds == LineEnds::kByFirstLineEnd) {
    text.firstLineEnd = platform::firstLineEnd(bytes, size);
    const bool alone =
        text.firstLineEnd == platform::LineEnd::kLf || text.firstLineEnd == platform::LineEnd::kCr;
    // Only the first line end decides: a text that begins with CR LF keeps a lone LF further down.
    lineEnds = alone ? LineEnds::kConverted : LineEnds::kAsTheyStand;
  }
  if (lineEnds == LineEnds::kConverted) {
    // Must come before the conversion, which would turn the lone end into a CR LF.
    if (dropLoneLineEndInFront && startsWithLoneLineEnd(bytes, size)) {
      ++bytes;
      --size;
    }
    rewritten = platform::withCrLfLineEnds(bytes, size);
    text.lineEndsConverted = true;
    bytes = rewritten.data();
    size = rewritten.size();
  }
  text.data = bytes;
  text.size = size;
  return text;
}

}  // namespace speech
