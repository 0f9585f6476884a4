#include "platform/window/message_box.h"

#include <cstdio>

#include "platform/window/win32/desktop.h"

namespace platform {

void showMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
  if (!desktopAvailable()) {
    std::fprintf(stderr, "%s %s\n", caption.c_str(), text.c_str());
    return;
  }
  const UINT style =
      MB_OK | (icon == MessageIcon::kExclamation ? MB_ICONEXCLAMATION : MB_ICONINFORMATION);
  ::MessageBoxA(dialogOwner(), text.c_str(), caption.c_str(), style);
}

}  // namespace platform
