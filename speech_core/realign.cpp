#include "speech_core/realign.h"

#include <cstring>
#include <memory>

#include "speech_core/byte_match.h"
#include "speech_core/speech_format.h"

namespace speech {
namespace {

// Pass 1: drops the spaces a tool put beside brackets and behind "E:" and "</".
// Reads only `in` and writes only `out`: its tests look back at input bytes.
std::size_t removeSpaces(const unsigned char* in, std::size_t n, unsigned char* out,
                         RealignVariant variant) {
  std::size_t o = 0;
  for (std::size_t p = 0; p < n; ++p, ++o) {
    // Runs of bytes that no rule acts on are copied as they stand.
    std::size_t run = p;
    while (run < n && in[run] != ' ' && in[run] != ':' && in[run] != '/') ++run;
    if (run > p) {
      std::memcpy(out + o, in + p, run - p);
      o += run - p;
      p = run;
      if (p == n) break;
    }
    if (in[p] != ' ') {
      out[o] = in[p];
    } else if (p > 0 && p + 1 < n) {
      if (in[p - 1] == ']' || in[p + 1] == '[') {
        out[o] = in[p + 1];  // the space goes; the byte behind it is copied untested
        ++p;
      } else {
        out[o] = in[p];
      }
    } else {
      out[o] = in[p];  // a space that begins or ends the text stays
    }
    // A space behind "E:" goes (unless a ".", as in a FILENAME value, stands at p + 6).
    if (in[p] == ':' && p > 0 && p + 2 < n && in[p - 1] == 'E' && in[p + 1] == ' ' &&
        !(variant == RealignVariant::kPieceJoiner && p + 6 < n && in[p + 6] == '.')) {
      out[++o] = in[p + 2];
      p += 2;
    }
    // A space behind "</" goes.
    if (in[p] == '/' && p > 0 && p + 2 < n && in[p - 1] == '<' && in[p + 1] == ' ') {
      out[++o] = in[p + 2];
      p += 2;
    }
  }
  return o;
}

// Pass 2: "</N>" becomes "</n>". The joiner's variant also stops at the first end marker,
// closes "[ XNXNX]" / "[ XSXSX]" up and cuts the text right behind the marker.
std::size_t lowerTagsAndCut(unsigned char* text, std::size_t m, RealignVariant variant) {
  for (std::size_t x = 0; x + 3 < m; ++x) {
    if (text[x] == '<' && bytesAt(text, m, x, "</N>")) text[x + 2] = 'n';
    if (variant != RealignVariant::kPieceJoiner) continue;
    if (text[x] != '[') continue;
    for (std::string_view spaced : {std::string_view("[ XSXSX]"), std::string_view("[ XNXNX]")}) {
      if (bytesAt(text, m, x, spaced)) {
        std::memmove(text + x + 1, text + x + 2, spaced.size() - 2);
        return x + spaced.size() - 1;
      }
    }
    for (std::string_view marker : {kStopMarker, kNextPieceMarker})
      if (bytesAt(text, m, x, marker)) return x + marker.size();
  }
  return m;
}

}  // namespace

bool needsRealignment(const unsigned char* text, std::size_t size) {
  return bytesAt(text, size, 0, kSpacedOutStart);
}

std::size_t realignText(unsigned char* text, std::size_t size, RealignVariant variant) {
  if (size == 0) return 0;
  std::unique_ptr<unsigned char[]> work(new unsigned char[size]);
  std::size_t m = removeSpaces(text, size, work.get(), variant);
  m = lowerTagsAndCut(work.get(), m, variant);
  std::memcpy(text, work.get(), m);
  return m;
}

}  // namespace speech
