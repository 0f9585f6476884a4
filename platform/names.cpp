#include "platform/names.h"

namespace platform {
namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// True when `name` up to its first "." is a device of Windows: CON, PRN, AUX, NUL,
// COM1 to COM9 or LPT1 to LPT9, in any case.
bool isDeviceName(std::string_view name) {
  std::string base;
  for (std::size_t i = 0; i < name.size() && name[i] != '.'; ++i) base += upper(name[i]);
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

}  // namespace

std::string foldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

std::string fileNameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > kMaxFileNameSize)
    return "the name is longer than " + std::to_string(kMaxFileNameSize) + " bytes";
  if (name == "." || name == "..") return "the name stands for a folder";
  for (char c : name) {
    if (c == '\0') return "the name holds a zero byte";
    // Windows refuses the control bytes, and on NTFS "a:b" names a hidden stream of "a".
    if (static_cast<unsigned char>(c) < 0x20)
      return "the name holds the control byte " + printableName(std::string_view(&c, 1));
    if (std::string_view("/\\*?\"<>|:").find(c) != std::string_view::npos)
      return std::string("the name holds \"") + c + "\"";
  }
  if (name.back() == '.') return "the name ends with \".\", which Windows drops";
  if (name.back() == ' ') return "the name ends with a space, which Windows drops";
  if (isDeviceName(name)) return "the name stands for a device on Windows";
  return "";
}

std::string printableName(std::string_view name, std::size_t maxShown) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (std::size_t i = 0; i < name.size() && i < maxShown; ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      shown += static_cast<char>(byte);
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
  }
  if (name.size() > maxShown) shown += "...";
  return shown;
}

}  // namespace platform
