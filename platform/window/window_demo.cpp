// A small program on the window layer, for the GUI test only. Its menus show a picture,
// draw while a command runs, open a message box, the file-open dialog and the folder
// dialog, and exit; it takes dropped files. It prints one line on standard output for each
// event the test waits for: "drop N: PATH" for each path of the N-th drop ("drop N: none"
// for a drop without one), and then retitles the window "Window Demo (N drops)".
//
// Usage: window_demo GO_FILE. The "&Busy" command holds the window until GO_FILE exists
// (at most 30 seconds), as a long conversion would.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/window/app_window.h"
#include "platform/window/file_dialog.h"
#include "platform/window/message_box.h"
#include "platform/window/repaint_timer.h"

namespace {

using platform::Picture;
using platform::Rgb;

enum Command { kShow = 1, kBusy = 2, kMessage = 3, kOpen = 4, kExit = 5, kFolder = 6 };

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

void report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

Picture idlePicture() { return {200, 200, kBlack, {{10, 50, kWhite, "STATUS:"}}}; }

// Any bytes, a zero among them, and more text than fits: drawn without harm, cut off.
constexpr char kOddBytes[] = "bytes \xff\x00\x80\x01 and a line cut at the edge";

Picture shownPicture() {
  return {200,
          200,
          kBlack,
          {{10, 50, kMagenta, "STATUS:"},
           {80, 50, kGreen, "SHOWN"},
           {80, 70, kGreen, std::string(kOddBytes, sizeof kOddBytes - 1)}}};
}

Picture busyPicture() { return {200, 200, kBlack, {{10, 50, kBlue, "BUSY"}}}; }

bool waitForFile(const std::string& path, int seconds) {
  for (int tenths = 0; tenths < seconds * 10; ++tenths) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_demo GO_FILE\n");
    return 2;
  }
  const std::string goFile = argv[1];
  platform::AppWindow window;
  Picture picture = idlePicture();
  std::string lastName;  // offered in the next dialog
  int dialogs = 0;
  int folderDialogs = 0;
  int drops = 0;

  auto onCommand = [&](int command) {
    switch (command) {
      case kShow:
        picture = shownPicture();
        report("shown");
        break;
      case kBusy:
        window.showPicture(busyPicture());
        report("busy");
        report(waitForFile(goFile, 30) ? "busy done" : "busy timed out");
        break;
      case kMessage:
        platform::showMessageBox("Demo Box", "Hello @ there", platform::MessageIcon::kExclamation);
        report("message closed");
        break;
      case kOpen: {
        const std::string prefix = "dialog " + std::to_string(++dialogs);
        const auto chosen = platform::chooseFileToOpen({"Speech Files (*.spc)", "*.spc"}, lastName);
        if (!chosen) {
          report(prefix + " cancelled");
        } else if (!chosen->problem.empty()) {
          report(prefix + " refused " + chosen->problem);
        } else {
          lastName = chosen->name;
          report(prefix + " chose " + platform::joinPath(chosen->folder.shown(), chosen->name));
          report(prefix + " path " + chosen->path);
        }
        break;
      }
      case kFolder: {
        const std::string prefix = "folder " + std::to_string(++folderDialogs);
        const std::string before = platform::SystemFolder::current().systemName();
        const auto chosen =
            platform::chooseFolder("Choose a Folder", platform::SystemFolder::at("../folders"));
        if (platform::SystemFolder::current().systemName() != before)
          report(prefix + " moved the current folder");
        report(chosen ? prefix + " chose " + chosen->shown() : prefix + " cancelled");
        break;
      }
      case kExit:
        window.close();
        break;
      default:
        break;
    }
  };

  std::vector<platform::Menu> menus = {
      {"&File", {{"&Show", kShow}, {"&Open", kOpen}, {"&Folder", kFolder}, {"E&xit", kExit}}},
      {"&Batch", {{"&Busy", kBusy}, {"&Message", kMessage}}}};
  if (!window.open("Window Demo", 300, 200, menus, onCommand)) {
    platform::showMessageBox("Error!", "Window Creation Failed!", platform::MessageIcon::kError);
    return 0;
  }
  window.acceptDrops([&](const std::vector<std::string>& paths) {
    const std::string prefix = "drop " + std::to_string(++drops) + ": ";
    if (paths.empty()) report(prefix + "none");
    for (const std::string& path : paths) report(prefix + path);
    window.setTitle("Window Demo (" + std::to_string(drops) + " drops)");
  });
  std::uint32_t lastRepaint = 0;
  while (
      window.pumpEvents(platform::millisecondsUntilDue(lastRepaint, platform::tickCount(), 500))) {
    std::uint32_t now = platform::tickCount();
    if (platform::intervalPassed(lastRepaint, now, 500)) {
      lastRepaint = now;
      window.showPicture(picture);
    }
  }
  report("exit " + std::to_string(window.exitCode()));
  return window.exitCode();
}
