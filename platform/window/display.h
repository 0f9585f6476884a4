// The connection to the X display that every window of the program uses.
#pragma once

namespace platform {

// Connects FLTK to the display that DISPLAY names, once; later calls report the first
// result. False when there is no display to connect to. Unlike FLTK's own connecting,
// which ends the process, a missing display is left for the caller to report.
bool connectDisplay();

// True once connectDisplay() has succeeded.
bool displayConnected();

}  // namespace platform
