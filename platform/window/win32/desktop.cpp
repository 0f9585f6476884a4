/*
 * Holds two process-wide facts: a probe result fixed at the first call, and an owner handle that
 * AppWindow sets after opening and clears in its destructor.
 */
#include "platform/window/win32/desktop.h"

namespace platform {
namespace {

HWND owner = nullptr;

}  // namespace

bool desktopAvailable() {
  static const bool available = [] {
    HWND probe = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    if (probe == nullptr) return false;
    ::DestroyWindow(probe);
    return true;
  }();
  return available;
}

HWND dialogOwner() { return owner; }

void setDialogOwner(HWND window) { owner = window; }

}  // namespace platform
