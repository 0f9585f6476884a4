// The desktop that the Win32 layer's windows, boxes and dialogs appear on.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace platform {

// True when windows can be shown (probed once by making a hidden window). False under Wine
// without an X display, where a message box would show nothing and return at once.
bool desktopAvailable();

// The program's open window, which a box or dialog disables while it is shown; nullptr
// while there is none.
HWND dialogOwner();

// Makes `window` (nullptr: none) the owner of the boxes and dialogs shown from now on.
void setDialogOwner(HWND window);

}  // namespace platform
