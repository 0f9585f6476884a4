/*
 * Checks UTF-8 with its own byte rules and passes other character sets to the system functions,
 * adding the name check and the error texts around them. One scanner serves both the shape test
 * and the search for the first bad byte, and the UTF-8 branches of the two conversions reuse that
 * search, so they agree on what is well formed. Both conversions look the name up before they
 * touch the output.
 */
#include "platform/charset.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/charset_system.h"

namespace platform {
namespace {

// The length of the well-formed UTF-8 sequence at `at` (a high byte), or 0.
std::size_t sequenceAt(std::string_view bytes, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(bytes[at]);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 followed by a byte below A0 would spell a value that fits in two bytes; such overlong
    // forms are refused. F0 below 90 is the same case for three bytes.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // 80 to BF can only continue a sequence, C0 and C1 could only start overlong forms, and F5 and
    // up would lie beyond U+10FFFF.
    return 0;
  }
  if (bytes.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[at + i]);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

}  // namespace

namespace {

// Where the first byte of `bytes` stands that begins no well-formed UTF-8 sequence (npos
// when there is none), and whether a byte above 0x7F comes before it.
std::size_t scanUtf8(std::string_view bytes, bool& high) {
  high = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Plain ASCII eight bytes at a time: the texts of most games are mostly that.
    while (bytes.size() - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      // The mask tests the top bit of all eight bytes at once, whatever the byte order. When one
      // is set, the steps below walk up to it singly.
      if (word & 0x8080808080808080ULL) break;
      i += 8;
    }
    // The fast loop can end exactly at the end, as with 16 plain bytes; reading on would be out of
    // range.
    if (i == bytes.size()) break;
    if (static_cast<unsigned char>(bytes[i]) < 0x80) continue;
    const std::size_t length = sequenceAt(bytes, i);
    if (length == 0) return i;
    high = true;
    // One less than the length, because the loop's own increment adds the last step.
    i += length - 1;
  }
  return std::string_view::npos;
}

}  // namespace

Utf8Shape utf8Shape(std::string_view bytes) {
  bool high = false;
  if (scanUtf8(bytes, high) != std::string_view::npos) return Utf8Shape::kNotUtf8;
  return high ? Utf8Shape::kUtf8 : Utf8Shape::kAscii;
}

std::size_t firstNonUtf8Byte(std::string_view bytes) {
  bool high = false;
  return scanUtf8(bytes, high);
}

std::size_t firstUtf8Sequence(std::string_view bytes, std::size_t& length) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) continue;
    // A stray high byte sets the length to 0 and the search moves on by one byte, so a bad byte
    // does not hide a later sequence.
    length = sequenceAt(bytes, i);
    if (length > 0) return i;
  }
  return std::string_view::npos;
}

bool charsetKnown(std::string_view charset, std::string& error) {
  if (!charset.empty() && systemKnowsCharset(charset)) return true;
  error = "the character set \"" + std::string(charset) +
          "\" is not known here; name one such as CP1252, CP1251, CP949, SHIFT_JIS, GBK, BIG5, "
          "ISO-8859-1 or UTF-8";
  return false;
}

bool convertFromUtf8(std::string_view charset, std::string_view utf8, std::string& out,
                     std::size_t& badAt, std::string& error) {
  badAt = std::string_view::npos;
  if (!charsetKnown(charset, error)) return false;
  if (isUtf8Charset(charset)) {
    badAt = firstNonUtf8Byte(utf8);
    // With npos, substr takes the whole text; otherwise just the part before the bad byte is
    // appended.
    out.append(utf8.substr(0, badAt));
    if (badAt == std::string_view::npos) return true;
  } else if (systemConvertFromUtf8(charset, utf8, out, badAt)) {
    return true;
  }
  error = "cannot be written in " + std::string(charset);
  return false;
}

bool convertToUtf8(std::string_view charset, std::string_view bytes, std::string& out,
                   std::size_t& badAt, std::string& error) {
  badAt = std::string_view::npos;
  if (!charsetKnown(charset, error)) return false;
  std::size_t decoded;
  if (isUtf8Charset(charset)) {
    // Turns npos into the size, the value that the system function also returns when everything
    // decoded, so one test below serves both branches.
    decoded = std::min(firstNonUtf8Byte(bytes), bytes.size());
    out.append(bytes.substr(0, decoded));
  } else {
    decoded = systemConvertToUtf8(charset, bytes, out);
  }
  if (decoded == bytes.size()) return true;
  badAt = decoded;
  static const char kHex[] = "0123456789ABCDEF";
  const unsigned char first = static_cast<unsigned char>(bytes[decoded]);
  error = std::string("the byte 0x") + kHex[first >> 4] + kHex[first & 15] +
          " begins no whole character of " + std::string(charset);
  return false;
}

std::string charsetKey(std::string_view name) {
  std::string key;
  for (char c : name)
    if (c != '-' && c != '_' && c != ' ')
      key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return key;
}

bool isUtf8Charset(std::string_view name) { return charsetKey(name) == "UTF8"; }

}  // namespace platform
