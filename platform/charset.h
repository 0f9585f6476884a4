// The game's character set: what the speech texts' letters are, when an editor saved them as
// UTF-8 and the game reads another set. One home for the names and the conversions, both
// ways; iconv does the work on POSIX systems, the code-page functions on Windows. A name
// means the same set on both: SHIFT_JIS, SJIS and MS932 are Windows' code page 932 (where
// 0x5C is a backslash, not a yen sign), GB2312 is 936, BIG5 is 950 and UHC is 949; a name
// with iconv's //TRANSLIT or //IGNORE, which change or drop characters, is not known.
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

// Where the first byte of `bytes` that belongs to no well-formed UTF-8 sequence is; npos when
// there is none.
std::size_t firstNonUtf8Byte(std::string_view bytes);

// `name` in upper case without "-", "_" and spaces: the form in which the names that systems
// take for one set compare equal ("Shift_JIS" and "SHIFTJIS").
std::string charsetKey(std::string_view name);

// True for the names of UTF-8 ("UTF-8", "utf8", any case).
bool isUtf8Charset(std::string_view name);

// Converts `utf8` into the character set named `charset` ("CP1252", "WINDOWS-1252",
// "CP949", "SHIFT_JIS", ...) on `out`. On failure returns false with `error` set: the
// set's name is unknown (`badAt` = npos), or the character at byte `badAt` of `utf8` cannot
// be written in it (or is no well-formed UTF-8). The systems write a few characters
// differently (iconv writes "¥" in Shift_JIS as 0x5C, which reads back as a backslash;
// Windows refuses it): a caller that needs the same bytes everywhere checks that they read back.
bool convertFromUtf8(std::string_view charset, std::string_view utf8, std::string& out,
                     std::size_t& badAt, std::string& error);

// Converts `bytes`, written in the character set named `charset`, into UTF-8 on `out`, as
// far as they decode. On failure returns false with `error` set: the set's name is unknown
// (`badAt` = npos), or the bytes at `badAt` begin no character of the set (or one cut short
// at the end), and `out` holds the text of the bytes before them. UTF-8 is checked here, the
// same on every system; other sets are read through the system's tables, which disagree on
// a few bytes (Windows reads Windows-1252's unused 0x81 as the control U+0081, iconv
// refuses it): a caller that needs the same text everywhere checks what it gets.
bool convertToUtf8(std::string_view charset, std::string_view bytes, std::string& out,
                   std::size_t& badAt, std::string& error);

// True when the character set named `charset` is known here; else false with `error` set
// to a message naming it and some known names.
bool charsetKnown(std::string_view charset, std::string& error);

}  // namespace platform
