// The output file of a conversion, written through a SafeFile in blocks of about 1 MiB, so
// that a big conversion never holds its whole output in memory.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace speech {

// What becomes of a file that already stands under the output's name.
enum class EarlierFile {
  kReplace,  // replaced (outputs that the toolkit makes anew every time)
  kKeep,     // left as it is when it holds the same bytes, else kept under a backup name
};

class StagedOutput {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

  explicit StagedOutput(EarlierFile earlier = EarlierFile::kReplace) : earlier_(earlier) {}
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;
  ~StagedOutput();

  // Makes this an output that takes every byte and writes none: its flushes and commit()
  // only empty the block. Instead of open().
  void discardAll() { discardAll_ = true; }

  // Starts the output file; `expectedSize` sizes the first block. With EarlierFile::kKeep
  // an earlier file of that name is read alongside the output, block by block.
  bool open(const std::string& path, std::size_t expectedSize, std::string& error);

  // The bytes not yet written out; append to it, then call flushIfFull().
  std::string& block() { return block_; }

  // Writes the block out once it holds kBlockSize bytes or more.
  bool flushIfFull(std::string& error) { return block_.size() < kBlockSize || flush(error); }

  // Writes the rest and puts the file in place. Without it the file is discarded. With
  // EarlierFile::kKeep an earlier file of the same bytes is left untouched (the new one is
  // discarded), and one of other bytes is renamed to the first free backup name (path.bak,
  // path.bak2, path.bak3, ...) just before the new file takes its place; should that fail,
  // the earlier file gets its name back.
  bool commit(std::string& error);

  // After commit(): the backup name the earlier file was kept under; empty when none.
  const std::string& keptAs() const { return keptAs_; }

 private:
  bool flush(std::string& error);
  void closeEarlier();

  EarlierFile earlier_;
  bool discardAll_ = false;
  platform::SafeFile file_;
  std::string block_;
  bool earlierExists_ = false;
  bool earlierDiffers_ = false;    // a difference from the earlier file was seen
  std::FILE* earlierRead_ = nullptr;  // the earlier file, read as far as the output is written
  std::vector<char> earlierBlock_;
  std::string keptAs_;
};

// Appends `length` bytes from `from` to `out` with the text key applied to each.
inline void appendKeyed(std::string& out, const unsigned char* from, std::size_t length, unsigned char key) {
  const std::size_t at = out.size();
  out.resize(at + length);
  char* to = out.data() + at;
  for (std::size_t i = 0; i < length; ++i) to[i] = static_cast<char>(from[i] ^ key);
}

}  // namespace speech
