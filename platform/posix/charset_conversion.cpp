// The conversions of charset.h through iconv.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/charset_system.h"

namespace platform {
namespace {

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

}  // namespace

bool systemKnowsCharset(std::string_view charset) { return Converter(charset).ok(); }

bool systemConvertFromUtf8(std::string_view charset, std::string_view utf8, std::string& out,
                           std::size_t& badAt) {
  Converter converter(charset);
  if (!converter.ok()) return false;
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
      if (inLeft == 0 && to == buffer) return true;  // the closing shift sequence is out too
      continue;
    }
    if (errno == E2BIG) continue;
    badAt = static_cast<std::size_t>(in - input.data());
    return false;
  }
}

}  // namespace platform
