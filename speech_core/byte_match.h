// The one bounds rule for looking for fixed bytes in a buffer.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace speech {

// True when `what` stands at offset `at` of the `size` bytes at `text`, all of it inside
// them. Never reads outside the buffer, whatever `at` is.
inline bool bytesAt(const unsigned char* text, std::size_t size, std::size_t at,
                    std::string_view what) {
  return at <= size && what.size() <= size - at &&
         std::memcmp(text + at, what.data(), what.size()) == 0;
}

}  // namespace speech
