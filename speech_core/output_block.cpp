/*
 * Fills output blocks in two ways: plain bytes are copied in pieces and handed on as the block
 * fills, while keyed bytes are XORed onto the end of a string that the caller hands on.
 */
#include "speech_core/output_block.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace speech {

bool OutputBlock::append(const unsigned char* data, std::size_t size, std::string& error) {
  for (std::size_t done = 0; done < size;) {
    const std::size_t piece = std::min(size - done, kBlockSize);
    block_.append(reinterpret_cast<const char*>(data + done), piece);
    done += piece;
    if (!flushIfFull(error)) return false;
  }
  return true;
}

void appendKeyed(std::string& out, const unsigned char* from, std::size_t length,
                 unsigned char key) {
  const std::size_t at = out.size();
  out.resize(at + length);
  // Taken after the resize, which may move the buffer; `from` must therefore not point into `out`.
  char* to = out.data() + at;
  // Eight bytes at a time, then the rest one by one.
  const std::uint64_t wideKey = key * std::uint64_t{0x0101010101010101};
  std::size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    std::uint64_t word;
    // memcpy allows any alignment.
    std::memcpy(&word, from + i, 8);
    word ^= wideKey;
    std::memcpy(to + i, &word, 8);
  }
  for (; i < length; ++i) to[i] = static_cast<char>(from[i] ^ key);
}

}  // namespace speech
