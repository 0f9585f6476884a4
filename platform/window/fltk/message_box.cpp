#include "platform/window/message_box.h"

#include <FL/fl_ask.H>

#include <cstdio>

#include "platform/window/fltk/display.h"

namespace platform {

void showMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
  if (!displayConnected()) {
    std::fprintf(stderr, "%s %s\n", caption.c_str(), text.c_str());
    return;
  }
  fl_close = fl_ok;  // one button, labelled as on Windows
  fl_message_title(caption.c_str());
  std::string label = literalLabel(text);
  if (icon == MessageIcon::kExclamation) {
    fl_alert("%s", label.c_str());
  } else {
    fl_message("%s", label.c_str());
  }
}

}  // namespace platform
