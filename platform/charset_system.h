// What each system gives charset.cpp: whether it knows a character set's name, and the
// conversion from UTF-8 into it. posix/ and win32/ each implement these; the messages are
// charset.cpp's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

bool systemKnowsCharset(std::string_view charset);

// Converts `utf8` into `charset` (a known set) on `out`; false with `badAt` set to where the
// character that the set cannot hold (or that is no well-formed UTF-8) starts.
bool systemConvertFromUtf8(std::string_view charset, std::string_view utf8, std::string& out,
                           std::size_t& badAt);

}  // namespace platform
