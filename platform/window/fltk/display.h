// What every FLTK window of the program shares: the connection to the X display, and the
// way texts become widget labels.
#pragma once

#include <string>

namespace platform {

// Connects FLTK to the display that DISPLAY names, once; later calls report the first
// result. False when there is no display to connect to. Unlike FLTK's own connecting,
// which ends the process, a missing display is left for the caller to report.
bool connectDisplay();

// True once connectDisplay() has succeeded.
bool displayConnected();

// `text` as a label that FLTK draws byte for byte, the way Windows draws menu items and
// message texts: every "@" is doubled, so that none starts one of FLTK's label symbols.
// "&" is left alone; FLTK and Windows read it the same way in menus.
std::string literalLabel(const std::string& text);

}  // namespace platform
