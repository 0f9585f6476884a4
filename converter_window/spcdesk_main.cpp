// spcdesk: converts SPC speech files to speech text files and back, one file picked in a
// dialog or every file of the current folder, and shows how the last command went.
#include "converter_window/desk_commands.h"
#include "converter_window/status_picture.h"
#include "platform/window/app_window.h"
#include "platform/window/main_loop.h"
#include "platform/window/message_box.h"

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
  return platform::runMainLoop(window, kRepaintInterval, {}, [&] { desk::showStatus(state, host); });
}
