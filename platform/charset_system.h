// What each system gives charset.cpp: whether it knows a character set's name, and the
// conversions from UTF-8 into it and back. posix/ and win32/ each implement these; the messages are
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

// Converts `bytes` from `charset` (a known set other than UTF-8) into UTF-8 on `out`, as far
// as they decode; returns where that stopped: bytes.size() when all decoded, else where the
// first byte sequence that is no character of the set (or one cut short) begins.
std::size_t systemConvertToUtf8(std::string_view charset, std::string_view bytes, std::string& out);

}  // namespace platform
