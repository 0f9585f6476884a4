// Scans of text eight bytes at a time, for the loops that every byte of an export or an
// import passes through: a word of eight bytes is tested at once for a byte that may stop
// the scan, and only a word that may hold one is looked at byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace po::scan {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The eight bytes at `at`, in any order (the tests below look at each byte alike).
inline std::uint64_t wordAt(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Nonzero when a byte of `word` is below `limit` (at most 0x80).
constexpr std::uint64_t bytesBelow(std::uint64_t word, unsigned char limit) {
  return (word - kOnes * limit) & ~word & kHighBits;
}

// Nonzero when a byte of `word` is `byte`.
constexpr std::uint64_t bytesEqual(std::uint64_t word, unsigned char byte) {
  return bytesBelow(word ^ (kOnes * byte), 1);
}

// Nonzero when a byte of `word` is 0x80 or above.
constexpr std::uint64_t highBytes(std::uint64_t word) { return word & kHighBits; }

// The offset of the first byte of `text` from `from` (at most text.size()) on for which
// stopsAt(byte) holds, or text.size() when there is none. mayStop(word) must be nonzero for
// every word of eight bytes that holds such a byte. Given as lambdas, the tests are inlined
// into the scan.
template <typename WordTest, typename ByteTest>
std::size_t findStop(std::string_view text, std::size_t from, WordTest mayStop, ByteTest stopsAt) {
  const char* const data = text.data();
  std::size_t at = from;
  for (; text.size() - at >= 8; at += 8) {
    if (mayStop(wordAt(data + at)) == 0) continue;
    for (std::size_t i = at; i < at + 8; ++i)
      if (stopsAt(static_cast<unsigned char>(data[i]))) return i;
  }
  for (; at < text.size(); ++at)
    if (stopsAt(static_cast<unsigned char>(data[at]))) return at;
  return text.size();
}

}  // namespace po::scan
