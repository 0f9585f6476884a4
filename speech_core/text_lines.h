// Line numbers in a speech text, for messages that point a translator to a line.
#pragma once

#include <cstddef>

namespace speech {

// Counts lines as editors count them: a line ends at CR LF, at LF alone and at CR alone.
class LineCounter {
 public:
  LineCounter(const unsigned char* text, std::size_t size) : text_(text), size_(size) {}

  // The line, counted from 1, that holds position `at`. Positions asked for in increasing
  // order cost one pass over the text in all.
  std::size_t lineOf(std::size_t at) {
    if (at < counted_) {  // asked backwards: count afresh
      counted_ = 0;
      line_ = 1;
    }
    for (; counted_ < at && counted_ < size_; ++counted_) {
      const unsigned char c = text_[counted_];
      if (c == '\n' || (c == '\r' && (counted_ + 1 == size_ || text_[counted_ + 1] != '\n')))
        ++line_;
    }
    return line_;
  }

 private:
  const unsigned char* text_;
  std::size_t size_;
  std::size_t counted_ = 0;  // line ends in front of this position are counted in line_
  std::size_t line_ = 1;
};

}  // namespace speech
