// What a run needs from the program's window: drawing, message boxes and ending the program.
#pragma once

#include <functional>
#include <string>

#include "platform/picture.h"

namespace archive {

struct RunCallbacks {
  // Draws this status picture at once (the run does not return to the main loop meanwhile).
  std::function<void(const platform::Picture&)> repaint;
  // Shows a modal message box with an OK button; returns when it has been closed.
  std::function<void(const std::string& caption, const std::string& text)> showMessage;
  // Asks the program to end once the run has returned to the main loop.
  std::function<void()> requestQuit;
};

}  // namespace archive
