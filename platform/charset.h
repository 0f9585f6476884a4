// The game's character set: what the speech texts' letters are, when an editor saved them as
// UTF-8 and the game reads another set. One home for the names and the conversions; iconv
// does the work on POSIX systems, the code-page functions on Windows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// How the high bytes (0x80 and up) of `bytes` read as UTF-8.
enum class Utf8Shape {
  kAscii,    // no high byte at all
  kUtf8,     // every high byte belongs to a well-formed UTF-8 sequence
  kNotUtf8,  // some high byte does not: a single-byte or legacy set
};
Utf8Shape utf8Shape(std::string_view bytes);

// Where the first UTF-8 sequence of two or more bytes starts in `bytes`, and how long it
// is; npos when there is none.
std::size_t firstUtf8Sequence(std::string_view bytes, std::size_t& length);

// True for the names of UTF-8 ("UTF-8", "utf8", any case).
bool isUtf8Charset(std::string_view name);

// Converts `utf8` into the character set named `charset` ("CP1252", "WINDOWS-1252",
// "CP949", "SHIFT_JIS", ...) on `out`. On failure returns false with `error` set: the
// set's name is unknown (`badAt` = npos), or the character at byte `badAt` of `utf8` cannot
// be written in it (or is no well-formed UTF-8).
bool convertFromUtf8(std::string_view charset, std::string_view utf8, std::string& out,
                     std::size_t& badAt, std::string& error);

// True when the character set named `charset` is known here; else false with `error` set
// to a message naming it and some known names.
bool charsetKnown(std::string_view charset, std::string& error);

}  // namespace platform
