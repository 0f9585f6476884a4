// The conversions of charset.h through the Windows code-page functions: a character set's
// name is turned into its code page; each character is written on its own, so that the
// first one the code page cannot hold is found, and bytes are read all at once, or
// character by character up to the first that does not decode when that fails.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/charset.h"
#include "platform/charset_system.h"

namespace platform {
namespace {

// The code page of the set named `name`, or 0 when it is not known.
UINT codePageOf(std::string_view name) {
  const std::string n = charsetKey(name);
  struct Named {
    const char* name;
    UINT codePage;
  };
  static const Named kNamed[] = {
      {"UTF8", CP_UTF8},    {"SHIFTJIS", 932}, {"SJIS", 932},      {"MS932", 932},
      {"GBK", 936},         {"GB2312", 936},   {"UHC", 949},       {"EUCKR", 51949},
      {"KSC56011987", 949}, {"BIG5", 950},     {"KOI8R", 20866},   {"KOI8U", 21866},
      {"EUCJP", 20932},     {"ASCII", 20127},  {"USASCII", 20127},
  };
  for (const Named& named : kNamed)
    if (n == named.name) return named.codePage;
  auto numberAfter = [&](std::string_view prefix) -> UINT {
    if (n.size() <= prefix.size() || n.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string digits = n.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 5) return 0;
    return static_cast<UINT>(std::strtoul(digits.c_str(), nullptr, 10));
  };
  UINT codePage = numberAfter("CP");
  if (codePage == 0) codePage = numberAfter("WINDOWS");
  if (codePage == 0) codePage = numberAfter("IBM");
  if (codePage == 0) {
    const UINT part = numberAfter("ISO8859");
    if (part >= 1 && part <= 16) codePage = 28590 + part;
  }
  return codePage != 0 && IsValidCodePage(codePage) ? codePage : 0;
}

// The flags that make MultiByteToWideChar refuse what does not decode, for the code pages
// that take them (the ISO-2022, ISCII, UTF-7 and symbol ones must have none).
DWORD strictReading(UINT codePage) {
  const bool takesNoFlags = codePage == 42 || (codePage >= 50220 && codePage <= 50229) ||
                            (codePage >= 57002 && codePage <= 57011) || codePage == 65000;
  return takesNoFlags ? 0 : MB_ERR_INVALID_CHARS;
}

// The UTF-16 length of `bytes` read in `codePage`, or 0 when they do not all decode.
int wideLength(UINT codePage, std::string_view bytes) {
  return MultiByteToWideChar(codePage, strictReading(codePage), bytes.data(),
                             static_cast<int>(bytes.size()), nullptr, 0);
}

// Appends the UTF-8 text of `bytes` (which decode in `codePage`, `length` UTF-16 units) to
// `out`.
void appendUtf8(UINT codePage, std::string_view bytes, int length, std::string& out) {
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, strictReading(codePage), bytes.data(),
                      static_cast<int>(bytes.size()), wide.data(), length);
  const int utf8Length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(utf8Length));
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, out.data() + at, utf8Length, nullptr,
                      nullptr);
}

}  // namespace

bool systemKnowsCharset(std::string_view charset) { return codePageOf(charset) != 0; }

bool systemConvertFromUtf8(std::string_view charset, std::string_view utf8, std::string& out,
                           std::size_t& badAt) {
  const UINT codePage = codePageOf(charset);
  if (codePage == 0) return false;
  if (codePage == CP_UTF8) {
    out.append(utf8);
    return true;
  }
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    if (static_cast<unsigned char>(utf8[at]) >= 0x80 &&
        firstUtf8Sequence(utf8.substr(at, 4), length) != 0) {
      badAt = at;  // no well-formed UTF-8
      return false;
    }
    wchar_t wide[2];
    const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data() + at,
                                               static_cast<int>(length), wide, 2);
    char bytes[8];
    BOOL usedDefault = FALSE;
    const bool simple = codePage < 50000;  // the code pages that take these flags
    const int byteLength =
        wideLength <= 0
            ? 0
            : WideCharToMultiByte(codePage, simple ? WC_NO_BEST_FIT_CHARS : 0, wide, wideLength,
                                  bytes, sizeof bytes, nullptr, simple ? &usedDefault : nullptr);
    if (byteLength <= 0 || usedDefault) {
      badAt = at;
      return false;
    }
    out.append(bytes, static_cast<std::size_t>(byteLength));
    at += length;
  }
  return true;
}

std::size_t systemConvertToUtf8(std::string_view charset, std::string_view bytes,
                                std::string& out) {
  const UINT codePage = codePageOf(charset);
  if (codePage == 0 || bytes.empty()) return 0;
  int length = wideLength(codePage, bytes);
  if (length > 0) {
    appendUtf8(codePage, bytes, length, out);
    return bytes.size();
  }
  // Some byte does not decode: find the first by reading one character after the other, each
  // the shortest run of bytes (up to four) that decodes.
  std::size_t decoded = 0;
  while (decoded < bytes.size()) {
    const std::size_t most = std::min<std::size_t>(4, bytes.size() - decoded);
    std::size_t taken = 0;
    for (std::size_t size = 1; size <= most && taken == 0; ++size)
      if (wideLength(codePage, bytes.substr(decoded, size)) > 0) taken = size;
    if (taken == 0) break;
    decoded += taken;
  }
  length = decoded == 0 ? 0 : wideLength(codePage, bytes.substr(0, decoded));
  if (length > 0) appendUtf8(codePage, bytes.substr(0, decoded), length, out);
  return decoded;
}

}  // namespace platform
