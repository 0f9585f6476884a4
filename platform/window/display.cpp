/*
 * Opens the X display itself and hands it to FLTK, whose fl_display then marks the connection.
 */
#include "platform/window/display.h"

#include <FL/x.H>

namespace platform {

bool connectDisplay() {
  if (displayConnected()) return true;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  fl_open_display(display);
  return true;
}

bool displayConnected() { return fl_display != nullptr; }

}  // namespace platform
