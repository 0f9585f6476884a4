// The programs' own icon, as Win32 takes it.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace platform {

// The programs' icon (icon/app_icon.xpm) as an icon handle, made on the first call and
// kept for the life of the program; nullptr when it cannot be made.
HICON appIcon();

}  // namespace platform
