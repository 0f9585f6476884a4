// Where a conversion puts an output: a block of bytes that the conversion appends to and
// that is handed on in pieces of about 1 MiB, so that a big conversion need not hold its
// whole output at once.
#pragma once

#include <cstddef>
#include <string>

namespace speech {

class OutputBlock {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

  OutputBlock() = default;
  OutputBlock(const OutputBlock&) = delete;
  OutputBlock& operator=(const OutputBlock&) = delete;
  virtual ~OutputBlock() = default;

  // Called once, before the first byte: the output is to be made, about `expectedSize`
  // bytes. False with `error` set ("<path>: <reason>") when it cannot be.
  bool begin(std::size_t expectedSize, std::string& error) {
    begun_ = true;
    return open(expectedSize, error);
  }
  // True once the conversion began this output (whether or not that went through).
  bool begun() const { return begun_; }

  // The bytes not yet handed on; append to it, then call flushIfFull().
  std::string& block() { return block_; }

  // Hands the block on once it holds kBlockSize bytes or more.
  bool flushIfFull(std::string& error) { return block_.size() < kBlockSize || flush(error); }

  // Appends `size` bytes from `data` a block at a time, handing on each full block; false
  // with `error` set as flushIfFull() sets it.
  bool append(const unsigned char* data, std::size_t size, std::string& error);

 protected:
  // Makes ready to take about `expectedSize` bytes; as begin().
  virtual bool open(std::size_t expectedSize, std::string& error) = 0;
  // Hands the bytes of the block on; false with `error` set when they cannot be taken.
  virtual bool flush(std::string& error) = 0;

  std::string block_;

 private:
  bool begun_ = false;
};

// Keeps the whole output in memory.
class MemoryOutput final : public OutputBlock {
 public:
  // Every byte put out so far.
  const std::string& bytes() const { return block_; }

 private:
  bool open(std::size_t expectedSize, std::string&) override {
    block_.reserve(expectedSize);
    return true;
  }
  bool flush(std::string&) override { return true; }
};

// Takes every byte and keeps none, for a conversion that only reads and reports.
class DiscardedOutput final : public OutputBlock {
 private:
  bool open(std::size_t, std::string&) override { return true; }
  bool flush(std::string&) override {
    block_.clear();
    return true;
  }
};

// Appends `length` bytes from `from` to `out` with the text key applied to each.
void appendKeyed(std::string& out, const unsigned char* from, std::size_t length,
                 unsigned char key);

}  // namespace speech
