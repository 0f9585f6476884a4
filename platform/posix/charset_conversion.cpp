// The conversions of charset.h through iconv, with the descriptors of each thread kept open
// for the next call.
#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "platform/charset_system.h"

namespace platform {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The name iconv knows the set `charset` by: the one of the set Windows reads under that
// name where iconv's differs (its SHIFT_JIS reads 0x5C as a yen sign, its GB2312 lacks GBK's
// characters), else the name as it stands.
std::string iconvName(std::string_view charset) {
  const std::string key = charsetKey(charset);
  struct Alias {
    const char* key;
    const char* name;
  };
  static const Alias kAliases[] = {
      {"SHIFTJIS", "CP932"}, {"SJIS", "CP932"}, {"MS932", "CP932"},       {"GB2312", "CP936"},
      {"BIG5", "CP950"},     {"UHC", "CP949"},  {"KSC56011987", "CP949"},
  };
  for (const Alias& alias : kAliases)
    if (key == alias.key) return alias.name;
  return std::string(charset);
}

// This thread's iconv descriptors: for each set's name, one from UTF-8 and one into it,
// opened on first use (a name iconv does not know is kept too, as such) and closed with the
// thread.
class Converters {
 public:
  Converters() = default;
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;
  ~Converters() {
    for (const Pair& pair : pairs_)
      for (iconv_t cd : {pair.fromUtf8, pair.toUtf8})
        if (cd != kNoConverter) iconv_close(cd);
  }

  // The descriptor for `charset` in the one direction, reset to its initial state; kNoConverter
  // when iconv does not know the set. A name with "/" (iconv's //TRANSLIT and //IGNORE, which
  // would change or drop characters) is not known.
  iconv_t get(std::string_view charset, bool toUtf8) {
    Pair* pair = nullptr;
    for (Pair& known : pairs_)
      if (known.name == charset) pair = &known;
    if (pair == nullptr) {
      const bool named = charset.find('/') == std::string_view::npos;
      const std::string name = iconvName(charset);
      pairs_.push_back({std::string(charset),
                        named ? iconv_open(name.c_str(), "UTF-8") : kNoConverter,
                        named ? iconv_open("UTF-8", name.c_str()) : kNoConverter});
      pair = &pairs_.back();
    }
    const iconv_t cd = toUtf8 ? pair->toUtf8 : pair->fromUtf8;
    if (cd != kNoConverter) iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return cd;
  }

 private:
  struct Pair {
    std::string name;
    iconv_t fromUtf8;
    iconv_t toUtf8;
  };
  std::vector<Pair> pairs_;
};

thread_local Converters converters;

// Converts `input` through `cd` on `out` as far as it goes; returns how much of `input` was
// taken (all of it, the closing shift sequence written too, or up to the sequence that does
// not convert).
std::size_t convertThrough(iconv_t cd, std::string_view input, std::string& out) {
  // iconv takes a pointer to non-const bytes but does not write through it.
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char buffer[4096];
  while (true) {
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    const std::size_t done = inLeft > 0 ? iconv(cd, &in, &inLeft, &to, &toLeft)
                                        : iconv(cd, nullptr, nullptr, &to, &toLeft);
    out.append(buffer, static_cast<std::size_t>(to - buffer));
    if (done != static_cast<std::size_t>(-1)) {
      if (inLeft == 0 && to == buffer) return input.size();
      continue;
    }
    if (errno != E2BIG) return input.size() - inLeft;
  }
}

}  // namespace

bool systemKnowsCharset(std::string_view charset) {
  return converters.get(charset, false) != kNoConverter &&
         converters.get(charset, true) != kNoConverter;
}

bool systemConvertFromUtf8(std::string_view charset, std::string_view utf8, std::string& out,
                           std::size_t& badAt) {
  const iconv_t cd = converters.get(charset, false);
  if (cd == kNoConverter) return false;
  const std::size_t converted = convertThrough(cd, utf8, out);
  if (converted == utf8.size()) return true;
  badAt = converted;
  return false;
}

std::size_t systemConvertToUtf8(std::string_view charset, std::string_view bytes,
                                std::string& out) {
  const iconv_t cd = converters.get(charset, true);
  return cd == kNoConverter ? 0 : convertThrough(cd, bytes, out);
}

}  // namespace platform
