/*
 * Fills a WindowHost's callbacks with one window's methods and the free dialog functions.
 */
#include "platform/window/window_host.h"

#include "platform/window/app_window.h"
#include "platform/window/message_box.h"

namespace platform {

// The lambdas capture `window` by reference, so it must outlive the host and its copies.
WindowHost windowHost(AppWindow& window) {
  // Matched by position: keep the order of WindowHost's fields.
  return WindowHost{
      [&window](const Picture& picture) { window.showPicture(picture); },
      showMessageBox,
      chooseFileToOpen,
      chooseFolder,
      [&window](const std::string& title) { window.setTitle(title); },
      [&window] { window.close(); },
      [&window] { window.requestQuit(0); },
      askQuestion,
  };
}

}  // namespace platform
