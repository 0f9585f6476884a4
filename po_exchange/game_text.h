// A record's text as a translation file shows it, and back: the game's bytes in its
// character set on one side, UTF-8 for translation tools on the other. The game's bytes are
// the truth: gameTextFromPo(poTextFromGame(bytes)) gives the same bytes for any bytes.
//
// What cannot travel as a plain character travels as a token "<0xHH>" (two upper-case hex
// digits) that stands for one byte: a byte that does not decode in the character set (or
// whose character would not encode back to the same bytes), the control bytes 0x00..0x1F
// but tab, CR and LF, and 0x7F. A "<" of the game's text that would begin such a token is
// written as the token "<0x3C>". Tags such as "</n>" stay literal text; tab, CR and LF
// stay characters (the PO writer escapes them). The C1 controls (U+0080..U+009F), and in the
// sets other than UTF-8 the private-use characters and U+FFFD, are no characters here: the
// systems' tables give them for different bytes, and the same bytes must show the same text
// on every system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace po {

// The name of the game's character set in a translation file when none was named: ASCII
// only, every byte above 0x7F refused (a token of one too). "US-ASCII" is the same.
constexpr std::string_view kAsciiCharset = "ASCII";

// The byte that the token "<0xHH>" (hex digits of either case) at `at` of `text` stands for;
// -1 when no token begins there.
int tokenByteAt(std::string_view text, std::size_t at);

// "0x8F": how messages and comments name the byte `byte`.
std::string byteName(unsigned char byte);

// Appends the UTF-8 text of the game bytes `bytes`, written in `charset` (kAsciiCharset,
// "CP1252", "CP949", "SHIFT_JIS", "UTF-8", ...), to `out`. Returns false with `error` set
// when the set is unknown or does not keep each ASCII character as one byte of its own
// (UTF-16, EBCDIC), with `badAt` npos, or (kAsciiCharset only) with `badAt` at the first
// byte above 0x7F. Converters are kept per thread: ASCII text costs no conversion.
bool poTextFromGame(std::string_view charset, std::string_view bytes, std::string& out,
                    std::size_t& badAt, std::string& error);

// Appends the game bytes of the UTF-8 text `text` to `out`: each "<0xHH>" token (hex digits
// of either case) becomes its byte, the rest is converted into `charset`. Returns false with
// `badAt` (an offset into `text`) and `error` set when the text is not UTF-8 or a character
// cannot be written in the set ("'é' (U+00E9) cannot be written in ASCII") or would not
// read back as itself (the systems write such characters differently), with badAt npos
// when the set is unknown or does not keep ASCII.
bool gameTextFromPo(std::string_view charset, std::string_view text, std::string& out,
                    std::size_t& badAt, std::string& error);

}  // namespace po
