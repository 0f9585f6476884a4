// Modal message boxes.
#pragma once

#include <string>

namespace platform {

enum class MessageIcon { kInformation, kExclamation };

// Shows a modal box titled `caption` with `text` and one "OK" button, above the program's
// window, and returns when it is closed (OK, Return, Escape or its close box). Meanwhile
// the program's window takes no input. Without a display (the program's window could not
// be opened) no box can be shown: "<caption> <text>" goes to standard error instead.
void showMessageBox(const std::string& caption, const std::string& text, MessageIcon icon);

}  // namespace platform
