// The programs' own icon.
#pragma once

namespace platform {

// Makes the programs' icon the icon of every window shown from now on.
void useAppIcon();

}  // namespace platform
