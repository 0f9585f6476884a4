// The conversions of charset.h through iconv.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/charset.h"

namespace platform {
namespace {

const char kSomeNames[] = "CP1252, CP1251, CP949, SHIFT_JIS, GBK, BIG5, ISO-8859-1 or UTF-8";

// An iconv descriptor from UTF-8 to `charset`, closed with its owner.
class Converter {
 public:
  explicit Converter(std::string_view charset)
      : cd_(iconv_open(std::string(charset).c_str(), "UTF-8")) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

std::string unknownName(std::string_view charset) {
  return "the character set \"" + std::string(charset) + "\" is not known here; name one such as " +
         kSomeNames;
}

}  // namespace

bool charsetKnown(std::string_view charset, std::string& error) {
  if (charset.empty() || !Converter(charset).ok()) {
    error = unknownName(charset);
    return false;
  }
  return true;
}

bool convertFromUtf8(std::string_view charset, std::string_view utf8, std::string& out,
                     std::size_t& badAt, std::string& error) {
  badAt = std::string_view::npos;
  Converter converter(charset);
  if (charset.empty() || !converter.ok()) {
    error = unknownName(charset);
    return false;
  }
  std::string input(utf8);
  char* in = input.data();
  std::size_t inLeft = input.size();
  char buffer[4096];
  while (true) {
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    const std::size_t done = inLeft > 0 ? iconv(converter.get(), &in, &inLeft, &to, &toLeft)
                                        : iconv(converter.get(), nullptr, nullptr, &to, &toLeft);
    out.append(buffer, static_cast<std::size_t>(to - buffer));
    if (done != static_cast<std::size_t>(-1)) {
      if (inLeft == 0) {
        if (to == buffer) return true;  // the closing shift sequence, if any, is out
        continue;
      }
      continue;
    }
    if (errno == E2BIG) continue;
    badAt = static_cast<std::size_t>(in - input.data());
    error = "cannot be written in " + std::string(charset);
    return false;
  }
}

}  // namespace platform
