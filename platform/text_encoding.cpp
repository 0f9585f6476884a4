#include "platform/text_encoding.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// How much of a text the test for UTF-16 without a byte order mark looks at.
constexpr std::size_t kUtf16Sample = 4096;

bool startsWith(const unsigned char* data, std::size_t size, unsigned char a, unsigned char b) {
  return size >= 2 && data[0] == a && data[1] == b;
}

}  // namespace

TextEncoding detectEncoding(const unsigned char* data, std::size_t size) {
  if (startsWith(data, size, 0xFF, 0xFE) || startsWith(data, size, 0xFE, 0xFF))
    return TextEncoding::kUtf16;
  if (size >= kUtf8BomSize && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
    return TextEncoding::kUtf8Bom;

  const std::size_t sample = std::min(size, kUtf16Sample);
  // Most texts hold no zero byte at all, and such a text cannot be UTF-16.
  if (std::memchr(data, 0, sample) == nullptr) return TextEncoding::kPlain;
  const std::size_t pairs = sample / 2;
  std::size_t zeroFirst = 0, zeroSecond = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    const bool first = data[2 * i] == 0, second = data[2 * i + 1] == 0;
    zeroFirst += first && !second;
    zeroSecond += second && !first;
  }
  return 2 * std::max(zeroFirst, zeroSecond) > pairs ? TextEncoding::kUtf16 : TextEncoding::kPlain;
}

LineEnd firstLineEnd(const unsigned char* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') return LineEnd::kLf;
    if (data[i] == '\r') return i + 1 < size && data[i + 1] == '\n' ? LineEnd::kCrLf : LineEnd::kCr;
  }
  return LineEnd::kNone;
}

std::vector<unsigned char> withCrLfLineEnds(const unsigned char* data, std::size_t size) {
  std::vector<unsigned char> out;
  out.reserve(size + size / 16);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;  // a CR LF pair
    if (data[i] == '\r' || data[i] == '\n') {
      out.push_back('\r');
      out.push_back('\n');
    } else {
      out.push_back(data[i]);
    }
  }
  return out;
}

}  // namespace platform
