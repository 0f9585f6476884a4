/*
 * Splits dropped text into lines, trims each and turns those that name a local file into paths.
 * Each line is judged alone, so one that is refused does not affect the others.
 */
#include "platform/window/uri_list.h"

#include <optional>

namespace platform {
namespace {

// The \r removes the CR of a CR LF line end, as lines are split at \n alone.
constexpr std::string_view kSpacing = " \t\r\f\v";

std::string_view trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(kSpacing);
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(kSpacing);
  return line.substr(first, last - first + 1);
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `escaped` with each %XX replaced by its byte; nullopt for a broken escape or a zero byte.
std::optional<std::string> percentDecoded(std::string_view escaped) {
  std::string decoded;
  decoded.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '%') {
      decoded += escaped[i];
      continue;
    }
    // Both digits must lie inside the text: for a final "%2", i + 2 equals the size.
    if (i + 2 >= escaped.size()) return std::nullopt;
    const int high = hexDigitValue(escaped[i + 1]);
    const int low = hexDigitValue(escaped[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    // %C3 gives 12 * 16 + 3 = 195, one byte; a UTF-8 character builds up from successive escapes.
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

// `prefix` must be in lower case, since only the letters of `text` are folded.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The local path of one trimmed, non-comment line; nullopt when it names none.
std::optional<std::string> localPathOfLine(std::string_view line) {
  // Returned undecoded, so a "%" in a plain path stays as it is.
  if (line.starts_with('/')) return std::string(line);
  if (!startsWithIgnoringCase(line, "file:")) return std::nullopt;
  std::string_view rest = line.substr(5);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t pathStart = rest.find('/');
    if (pathStart == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, pathStart);
    // The length check keeps out longer hosts such as "localhostx", which the prefix test alone
    // would accept.
    if (!host.empty() && !(host.size() == 9 && startsWithIgnoringCase(host, "localhost")))
      return std::nullopt;
    rest.remove_prefix(pathStart);
  }
  if (!rest.starts_with('/')) return std::nullopt;
  // Decoding comes last, so an escaped slash (%2F) cannot end the host or make a relative path
  // absolute.
  return percentDecoded(rest);
}

}  // namespace

std::vector<std::string> localPathsOfUriList(std::string_view text) {
  std::vector<std::string> paths;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // Without a further \n the rest becomes empty, which ends the loop after this line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.starts_with('#')) continue;
    if (std::optional<std::string> path = localPathOfLine(line)) paths.push_back(std::move(*path));
  }
  return paths;
}

}  // namespace platform
