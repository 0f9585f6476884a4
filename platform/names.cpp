#include "platform/names.h"

namespace platform {

std::string fileNameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name == "." || name == "..") return "the name stands for a folder";
  for (char c : name) {
    if (c == '\0') return "the name holds a zero byte";
    if (c == '/' || c == '\\') return std::string("the name holds \"") + c + "\"";
  }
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
