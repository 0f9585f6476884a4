#include "platform/window/fltk/app_icon.h"

#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>

#include "platform/window/icon/app_icon.xpm"

namespace platform {

void useAppIcon() {
  // FLTK may keep pointers to the images, so they live as long as the program.
  static const Fl_Pixmap pixmap(app_icon_xpm);
  static const Fl_RGB_Image image(&pixmap);
  Fl_Window::default_icon(&image);
}

}  // namespace platform
