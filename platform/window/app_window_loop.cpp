// The part of AppWindow that both window layers share: when the program's loop ends, and
// with which exit code.
#include "platform/window/app_window.h"

namespace platform {

void AppWindow::close() {
  if (!impl_) return;
  requestQuit(0);
  hideWindow();
}

void AppWindow::requestQuit(int exitCode) {
  if (!impl_) return;
  quit_ = true;
  exitCode_ = exitCode;
}

int AppWindow::exitCode() const { return exitCode_; }

}  // namespace platform
