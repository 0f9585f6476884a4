/*
 * Opens the X display itself and hands it to FLTK, whose fl_display is then the only record that a
 * connection exists.
 */
#include "platform/window/fltk/display.h"

#include <FL/x.H>

namespace platform {

bool connectDisplay() {
  if (displayConnected()) return true;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  // FLTK adopts this open connection.
  fl_open_display(display);
  return true;
}

bool displayConnected() { return fl_display != nullptr; }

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
