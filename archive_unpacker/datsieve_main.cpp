// datsieve: unpacks the game archive MythQuilter.dat of the current folder into d2d/ and
// spc/ when the user chooses File > Decode, and shows the archive and its progress.
#include "archive_unpacker/archive_file.h"
#include "archive_unpacker/status_display.h"
#include "archive_unpacker/unpack_run.h"
#include "platform/clock.h"
#include "platform/window/app_window.h"
#include "platform/window/message_box.h"
#include "platform/window/repaint_timer.h"

namespace {

constexpr int kDecodeCommand = 101;
// The status is drawn again once more than 500 ms have passed since the last time.
constexpr std::uint32_t kRepaintAfter = 501;

}  // namespace

int main() {
  archive::UnpackerState state;
  platform::AppWindow window;
  archive::measureArchive(state);
  const std::vector<platform::Menu> menus = {{"&File", {{"&Decode", kDecodeCommand}}}};
  if (!window.open("Orrimoth Ver. 2.00", 700, 500, menus, [&](int command) {
        if (command == kDecodeCommand) archive::requestDecode(state);
      })) {
    platform::showMessageBox("Error!", "Window Creation Failed!", platform::MessageIcon::kExclamation);
    return 0;
  }
  const archive::RunCallbacks callbacks{
      [&](const platform::Picture& picture) { window.showPicture(picture); },
      [](const std::string& caption, const std::string& text) {
        platform::showMessageBox(caption, text, platform::MessageIcon::kExclamation);
      },
      [&] { window.requestQuit(0); },
  };
  // The loop sleeps until the next event or the next due repaint; the first pass repaints.
  std::uint32_t lastRepaint = platform::tickCount();
  bool repaintDue = true;
  while (window.pumpEvents(repaintDue ? 0 : platform::millisecondsUntilDue(lastRepaint, platform::tickCount(), kRepaintAfter))) {
    if (state.runMode == archive::kRunRequested) archive::performRun(state, callbacks);
    if (repaintDue || platform::intervalPassed(lastRepaint, platform::tickCount(), kRepaintAfter)) {
      lastRepaint = platform::tickCount();
      repaintDue = false;
      window.showPicture(archive::unpackerStatusPicture(state));
    }
  }
  return window.exitCode();
}
