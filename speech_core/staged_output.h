// The output file of a conversion, written through a SafeFile in blocks of about 1 MiB, so
// that a big conversion never holds its whole output in memory.
#pragma once

#include <algorithm>
#include <string>

#include "platform/file_io.h"

namespace speech {

class StagedOutput {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

  // Starts the output file; `expectedSize` sizes the first block.
  bool open(const std::string& path, std::size_t expectedSize, std::string& error) {
    block_.reserve(std::min(expectedSize, kBlockSize) + 4096);
    return file_.open(path, error);
  }

  // The bytes not yet written out; append to it, then call flushIfFull().
  std::string& block() { return block_; }

  // Writes the block out once it holds kBlockSize bytes or more.
  bool flushIfFull(std::string& error) { return block_.size() < kBlockSize || flush(error); }

  // Writes the rest and puts the file in place. Without it the file is discarded.
  bool commit(std::string& error) { return flush(error) && file_.commit(error); }

 private:
  bool flush(std::string& error) {
    if (!file_.append(block_.data(), block_.size(), error)) return false;
    block_.clear();
    return true;
  }

  platform::SafeFile file_;
  std::string block_;
};

// Appends `length` bytes from `from` to `out` with the text key applied to each.
inline void appendKeyed(std::string& out, const unsigned char* from, std::size_t length, unsigned char key) {
  const std::size_t at = out.size();
  out.resize(at + length);
  char* to = out.data() + at;
  for (std::size_t i = 0; i < length; ++i) to[i] = static_cast<char>(from[i] ^ key);
}

}  // namespace speech
