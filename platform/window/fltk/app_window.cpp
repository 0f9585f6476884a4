#include "platform/window/app_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <utility>

#include "platform/window/fltk/app_icon.h"
#include "platform/window/fltk/display.h"
#include "platform/window/fltk/menu_table.h"
#include "platform/window/fltk/picture_view.h"

namespace platform {

struct AppWindow::Impl {
  Impl(const std::vector<Menu>& menus, CommandHandler handler)
      : menuTable(menus), onCommand(std::move(handler)) {}

  // The window's callback: its close box, and Escape, which FLTK routes here as well.
  // `data` is the AppWindow.
  static void onWindowCallback(Fl_Widget*, void* data) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    static_cast<AppWindow*>(data)->close();
  }

  static void onMenuPick(Fl_Widget* widget, void* data) {
    const Fl_Menu_Item* item = static_cast<Fl_Menu_Bar*>(widget)->mvalue();
    Impl& impl = *static_cast<Impl*>(data);
    if (item == nullptr || item->submenu() || !impl.onCommand) return;
    impl.onCommand(commandOf(*item));
  }

  MenuTable menuTable;  // declared before the window, which points into it
  CommandHandler onCommand;
  DropHandler onDrop;  // drops are not taken yet
  std::unique_ptr<Fl_Window> window;
  PictureView* view = nullptr;  // owned by window
};

AppWindow::AppWindow() = default;
AppWindow::~AppWindow() = default;

bool AppWindow::open(const std::string& title, int width, int height,
                     const std::vector<Menu>& menus, CommandHandler onCommand) {
  if (!connectDisplay()) return false;
  width = std::max(width, 1);
  height = std::max(height, kMenuBarHeight + 1);
  impl_ = std::make_unique<Impl>(menus, std::move(onCommand));
  useAppIcon();
  impl_->window = std::make_unique<Fl_Window>(width, height);
  Fl_Window& window = *impl_->window;
  window.copy_label(title.c_str());
  window.callback(Impl::onWindowCallback, this);
  auto* menuBar = new Fl_Menu_Bar(0, 0, width, kMenuBarHeight);
  menuBar->menu(impl_->menuTable.items());
  menuBar->callback(Impl::onMenuPick, impl_.get());
  impl_->view = new PictureView(0, kMenuBarHeight, width, height - kMenuBarHeight);
  window.end();
  window.show();
  return true;
}

bool AppWindow::pumpEvents(std::uint32_t maxWaitMs) {
  if (!impl_ || quit_) return false;
  Fl::wait(maxWaitMs / 1000.0);
  return !quit_;
}

void AppWindow::showPicture(const Picture& picture) {
  if (!impl_) return;
  impl_->view->setPicture(picture);
  Fl::flush();
  XSync(fl_display, False);  // drawn by the server, not just sent, when this returns
}

void AppWindow::acceptDrops(DropHandler onDrop) {
  if (!impl_) return;
  impl_->onDrop = std::move(onDrop);
}

void AppWindow::setTitle(const std::string& title) {
  if (!impl_) return;
  impl_->window->copy_label(title.c_str());
}

void AppWindow::hideWindow() { impl_->window->hide(); }

}  // namespace platform
