/*
 * Copies text byte by byte, adding a second "@" after each one.
 */
#include "platform/window/fltk_label.h"

namespace platform {

std::string literalLabel(const std::string& text) {
  std::string label;
  label.reserve(text.size());
  for (char c : text) {
    label += c;
    if (c == '@') label += '@';
  }
  return label;
}

}  // namespace platform
