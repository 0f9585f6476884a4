// The programs' own icon (icon/app_icon.xpm), as FLTK takes it.
#pragma once

namespace platform {

// Makes the programs' icon the icon of every window shown from now on.
void useAppIcon();

}  // namespace platform
