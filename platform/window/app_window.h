// The top-level window of a window program: a title, a menu bar, and a drawing area that
// shows a Picture, driven by the program's own polling loop.
//
// Two forms: FLTK on X (fltk/app_window.cpp) and Win32 (win32/app_window.cpp); what they
// share (when the program's loop ends, and with which exit code) is here.
//
// Sizes: `width` x `height` is the size of the window's inside (any frame is the window
// manager's). The menu bar takes its top kMenuBarHeight pixels; the drawing area fills
// the rest and has its own (0, 0) at its top-left corner. On Windows the menu bar lies
// outside, in the frame, and the drawing area keeps its size. The window keeps its size.
// Texts are drawn in 14-point Helvetica (Win32: 14-pixel Arial), a line about 16 to 17
// pixels high.
//
// A program's loop:
//   while (window.pumpEvents(millisecondsUntilDue(lastRepaint, tickCount(), 500))) { ... }
//   return window.exitCode();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/window/menu.h"

namespace platform {

class AppWindow {
 public:
  // Receives the command number of each menu item the user picks.
  using CommandHandler = std::function<void(int command)>;
  // Receives the full paths of the files and folders dropped onto the window together, in
  // the order the desktop gives them (the order of the file manager's selection, which
  // need not be sorted), as the system names them: on X the local file addresses of the
  // drop decoded to paths (uri_list.h), on Windows as DragQueryFileA gives them (ANSI: a
  // letter outside the code page comes as "?"). Nothing checks that they exist. A drop
  // that names no local file (text, or files on another machine) comes as an empty list.
  using DropHandler = std::function<void(const std::vector<std::string>& paths)>;

  static constexpr int kMenuBarHeight = 25;

  AppWindow();
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  // Connects to the display and shows the window with the programs' icon. Returns false,
  // showing nothing, when there is no display (DISPLAY unset or unreachable; under Wine
  // the same); the program
  // then reports "Window Creation Failed!" with showMessageBox(), which can only write it
  // to standard error, and ends with 0. Sides below 1 pixel, or a height without room
  // below the menu bar, are raised to the least usable.
  bool open(const std::string& title, int width, int height, const std::vector<Menu>& menus,
            CommandHandler onCommand);

  // Waits until events arrive or `maxWaitMs` milliseconds pass, then handles what arrived;
  // picked menu items run the command handler from here. Returns false once the program
  // is to end (closed, or requestQuit()), at once and without waiting; also before open().
  bool pumpEvents(std::uint32_t maxWaitMs);

  // Makes `picture` the content of the drawing area and has it on the screen before this
  // returns, also when called from inside a command handler. The window keeps the picture
  // and shows it again whenever it is exposed. Does nothing before open().
  void showPicture(const Picture& picture);

  // From now on, files dropped anywhere on the window (menu bar included) are handed to
  // `onDrop`, one call for each drop, from pumpEvents() and never from inside a command:
  // a drop made while a command runs without a box reaches the program once the command
  // has returned. While a box or dialog of the program is up, drops are refused (on X the
  // drag source is told so; under Wine, which still delivers them, they are dropped).
  // An empty `onDrop` stops taking drops. Does nothing before open().
  // (FLTK: text/uri-list through its drag-and-drop and paste events; Win32:
  // DragAcceptFiles and WM_DROPFILES.)
  void acceptDrops(DropHandler onDrop);

  // Gives the window the title `title` (bytes as open() takes them). Does nothing before
  // open().
  void setTitle(const std::string& title);

  // Closes the window as its close box does: pumpEvents() returns false, exit code 0.
  // Escape does not close the window.
  void close() {
    if (!impl_) return;
    requestQuit(0);
    hideWindow();
  }

  // Ends the program's loop with `exitCode`, leaving the window on the screen until this
  // object is destroyed.
  void requestQuit(int exitCode) {
    if (!impl_) return;
    quit_ = true;
    exitCode_ = exitCode;
  }

  // The exit code the program returns once pumpEvents() has returned false; 0 until then.
  int exitCode() const { return exitCode_; }

 private:
  // Takes the window off the screen; the window layer's own part of close().
  void hideWindow();

  struct Impl;  // the window layer's own part
  std::unique_ptr<Impl> impl_;
  bool quit_ = false;
  int exitCode_ = 0;
};

}  // namespace platform
