// What a window program's commands need from its window, in one interface: the window
// programs hand their commands windowHost(window), and their command-line forms and the
// tests a stand-in, which may leave calls empty: a command makes only the calls a host has
// (picture() and message() check for them).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/window/file_dialog.h"
#include "platform/window/message_box.h"

namespace platform {

class AppWindow;

struct WindowHost {
  // Puts `picture` on the window at once (a command does not return to the main loop
  // before it ends, and shows its progress this way).
  std::function<void(const Picture& picture)> showPicture;
  // A modal message box with an OK button and `icon`; returns when it has been closed.
  std::function<void(const std::string& caption, const std::string& text, MessageIcon icon)>
      showMessage;
  // Asks for a file to open in the current folder, with `offeredName` in the name field
  // (file_dialog.h's chooseFileToOpen); nullopt when cancelled.
  std::function<std::optional<ChosenFile>(const FileFilter& filter, const std::string& offeredName)>
      chooseFile;
  // Asks for a folder, titled `title`, starting from `startFolder` (none: the current
  // folder); nullopt when cancelled.
  std::function<std::optional<SystemFolder>(const std::string& title,
                                            const SystemFolder& startFolder)>
      chooseFolder;
  // Gives the window a new title.
  std::function<void(const std::string& title)> setTitle;
  // Closes the window: the program ends with exit code 0.
  std::function<void()> close;
  // Ends the program with exit code 0 once the command has returned to the main loop,
  // leaving the window on the screen until then.
  std::function<void()> requestQuit;
  // A modal question with a button for each choice; returns the index of the one taken
  // (message_box.h's askQuestion).
  std::function<std::size_t(const std::string& caption, const std::string& text,
                            const std::vector<std::string>& choices, std::size_t defaultChoice)>
      askQuestion;

  void picture(const Picture& shown) const {
    if (showPicture) showPicture(shown);
  }
  void message(const std::string& caption, const std::string& text, MessageIcon icon) const {
    if (showMessage) showMessage(caption, text, icon);
  }
};

// The host that `window` gives: its drawing area, message boxes, the Open dialog, its
// loop's end, and questions.
WindowHost windowHost(AppWindow& window);

}  // namespace platform
