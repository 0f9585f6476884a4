// The conversions of charset.h through the Windows code-page functions: a character set's
// name is turned into its code page, and each character is written on its own, so that the
// first one the code page cannot hold is found.
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/charset.h"
#include "platform/charset_system.h"

namespace platform {
namespace {

std::string folded(std::string_view name) {
  std::string text;
  for (char c : name)
    if (c != '-' && c != '_' && c != ' ')
      text += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return text;
}

// The code page of the set named `name`, or 0 when it is not known.
UINT codePageOf(std::string_view name) {
  const std::string n = folded(name);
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

}  // namespace platform
