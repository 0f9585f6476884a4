// spcdesk: converts SPC speech files to speech text files and back, one file picked in a
// dialog or every file of the current folder, and shows how the last command went.
#include "converter_window/desk_commands.h"
#include "converter_window/status_picture.h"
#include "platform/clock.h"
#include "platform/window/app_window.h"
#include "platform/window/message_box.h"
#include "platform/window/repaint_timer.h"

int main() {
  constexpr std::uint32_t kRepaintInterval = 500;
  desk::DeskState state;
  platform::AppWindow window;
  const desk::DeskHost host{
      platform::chooseFileToOpen,
      [&](const platform::Picture& picture) { window.showPicture(picture); },
      [](const std::string& caption, const std::string& text) {
        platform::showMessageBox(caption, text, platform::MessageIcon::kExclamation);
      },
      [&] { window.close(); },
  };
  if (!window.open(desk::kWindowTitle, desk::kPictureWidth, desk::kPictureHeight, desk::deskMenus(),
                   [&](int command) { desk::runCommand(state, command, host); })) {
    platform::showMessageBox("Error!", "Window Creation Failed!", platform::MessageIcon::kExclamation);
    return 0;
  }
  // The loop sleeps until the next event or the next due repaint; the first pass repaints.
  std::uint32_t lastRepaint = platform::tickCount();
  bool repaintDue = true;
  while (window.pumpEvents(repaintDue ? 0 : platform::millisecondsUntilDue(lastRepaint, platform::tickCount(), kRepaintInterval))) {
    if (repaintDue || platform::intervalPassed(lastRepaint, platform::tickCount(), kRepaintInterval)) {
      lastRepaint = platform::tickCount();
      repaintDue = false;
      window.showPicture(desk::paintStatus(state));
    }
  }
  return window.exitCode();
}
