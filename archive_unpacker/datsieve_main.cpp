// datsieve: unpacks the game archive MythQuilter.dat of the current folder into d2d/ and
// spc/ when the user chooses File > Decode, and shows the archive and its progress.
#include "archive_unpacker/archive_file.h"
#include "archive_unpacker/status_display.h"
#include "archive_unpacker/unpack_run.h"
#include "platform/reporter.h"
#include "platform/window/app_window.h"
#include "platform/window/main_loop.h"
#include "platform/window/message_box.h"

namespace {

constexpr int kDecodeCommand = 101;
// The status is drawn again once more than 500 ms have passed since the last time.
constexpr std::uint32_t kRepaintAfter = 501;

}  // namespace

int main() {
  archive::UnpackerState state;
  platform::AppWindow window;
  // At start-up what is wrong with the archive shows on the status display only.
  platform::ReportCollector startUp;
  archive::measureArchive(state, startUp);
  const std::vector<platform::Menu> menus = {{"&File", {{"&Decode", kDecodeCommand}}}};
  if (!window.open("Orrimoth Ver. 2.00", archive::kStatusWidth, archive::kStatusHeight, menus,
                   [&](int command) {
                     if (command == kDecodeCommand) archive::requestDecode(state);
                   })) {
    platform::showMessageBox("Error!", "Window Creation Failed!",
                             platform::MessageIcon::kExclamation);
    return 0;
  }
  const archive::RunCallbacks callbacks{
      [&](const platform::Picture& picture) { window.showPicture(picture); },
      [](const std::string& caption, const std::string& text) {
        platform::showMessageBox(caption, text, platform::MessageIcon::kExclamation);
      },
      [&] { window.requestQuit(0); },
  };
  return platform::runMainLoop(
      window, kRepaintAfter,
      [&] {
        if (state.runMode == archive::RunMode::kRequested) archive::performRun(state, callbacks);
      },
      [&] { window.showPicture(archive::unpackerStatusPicture(state)); });
}
