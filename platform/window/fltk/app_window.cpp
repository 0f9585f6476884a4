#include "platform/window/app_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/window/fltk/app_icon.h"
#include "platform/window/fltk/display.h"
#include "platform/window/fltk/menu_table.h"
#include "platform/window/fltk/picture_view.h"
#include "platform/window/uri_list.h"

namespace platform {
namespace {

// The top-level window, which takes drops anywhere on it: FLTK asks with FL_DND_ENTER,
// FL_DND_DRAG and FL_DND_RELEASE whether it takes one, then hands it over as FL_PASTE.
// While a modal box or dialog is up, drops are refused (FLTK would hand the paste to the
// box, and the drop would be lost), as Windows refuses them on a disabled window.
class DropTargetWindow : public Fl_Window {
 public:
  DropTargetWindow(int width, int height) : Fl_Window(width, height) {}

  // Set by acceptDrops(); until then no drop is taken.
  std::function<void(std::vector<std::string> paths)> onDrop;

  int handle(int event) override {
    switch (event) {
      case FL_DND_ENTER:
      case FL_DND_DRAG:
      case FL_DND_RELEASE:
        if (onDrop && (Fl::modal() == nullptr || Fl::modal() == this)) return 1;
        break;
      case FL_DND_LEAVE:
        if (onDrop) return 1;
        break;
      case FL_PASTE:
        if (!onDrop) break;
        onDrop(localPathsOfUriList(std::string_view(Fl::event_text(), Fl::event_length())));
        return 1;
      default:
        break;
    }
    return Fl_Window::handle(event);
  }
};

}  // namespace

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
  DropHandler onDrop;
  // Drops that arrived and are not yet handed over: pumpEvents() hands them over once
  // FLTK's wait has returned, so that none reaches the program inside a command that
  // waits for a box or dialog (FLTK delivers drops from any wait).
  std::vector<std::vector<std::string>> pendingDrops;
  std::unique_ptr<DropTargetWindow> window;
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
  impl_->window = std::make_unique<DropTargetWindow>(width, height);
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
  while (!quit_ && !impl_->pendingDrops.empty()) {
    const std::vector<std::string> paths = std::move(impl_->pendingDrops.front());
    impl_->pendingDrops.erase(impl_->pendingDrops.begin());
    impl_->onDrop(paths);
  }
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
  impl_->pendingDrops.clear();
  if (!impl_->onDrop) {
    impl_->window->onDrop = nullptr;
    return;
  }
  Impl& impl = *impl_;
  impl_->window->onDrop = [&impl](std::vector<std::string> paths) {
    impl.pendingDrops.push_back(std::move(paths));
  };
}

void AppWindow::setTitle(const std::string& title) {
  if (!impl_) return;
  impl_->window->copy_label(title.c_str());
}

void AppWindow::hideWindow() { impl_->window->hide(); }

}  // namespace platform
