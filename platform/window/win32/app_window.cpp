#include "platform/window/app_window.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>

#include "platform/window/win32/app_icon.h"
#include "platform/window/win32/desktop.h"
#include "platform/window/win32/menu_bar.h"
#include "platform/window/win32/picture_bitmap.h"

namespace platform {
namespace {

constexpr char kWindowClass[] = "ToolkitAppWindow";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The .exe of a window program (window subsystem) starts without a console. Its .com (console
// subsystem, for the command-line forms) opened from Explorer gets a console window of its
// own, which the window makes useless: it is let go. A console shared with the shell that
// started the program stays.
void releaseOwnConsole() {
  DWORD processes[2];
  if (::GetConsoleWindow() != nullptr && ::GetConsoleProcessList(processes, 2) == 1)
    ::FreeConsole();
}

// The paths that the drop `drop` carries, in its order, as DragQueryFileA gives them (names
// outside the ANSI code page with "?" in place of the letters it lacks).
std::vector<std::string> droppedPaths(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = ::DragQueryFileA(drop, i, nullptr, 0);
    std::string path(length, '\0');
    if (length != 0 && ::DragQueryFileA(drop, i, path.data(), length + 1) == length)
      paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace

struct AppWindow::Impl {
  Impl(AppWindow& owner, const std::vector<Menu>& menus, CommandHandler handler)
      : appWindow(owner), menuBar(menus), onCommand(std::move(handler)) {}

  ~Impl() {
    if (dialogOwner() == window) setDialogOwner(nullptr);
    if (window != nullptr) ::DestroyWindow(window);
  }

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_COMMAND:
        if (HIWORD(wParam) == 0 && lParam == 0 && onCommand) {
          if (std::optional<int> command = menuBar.commandOfItem(LOWORD(wParam)))
            onCommand(*command);
        }
        return 0;
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(window, &paint);
        picture->copyTo(dc);
        ::EndPaint(window, &paint);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;  // the picture covers the whole drawing area
      case WM_CLOSE:
        appWindow.close();
        return 0;
      case WM_DROPFILES: {
        // A window disabled by a box or dialog refuses drops (under Wine they still come).
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        if (onDrop && ::IsWindowEnabled(window)) pendingDrops.push_back(droppedPaths(drop));
        ::DragFinish(drop);
        return 0;
      }
      default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
  }

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* impl = static_cast<Impl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
      impl->window = window;
      ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
    }
    auto* impl = reinterpret_cast<Impl*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    return impl ? impl->handle(message, wParam, lParam)
                : ::DefWindowProcA(window, message, wParam, lParam);
  }

  static bool registerClass() {
    static const bool registered = [] {
      WNDCLASSEXA windowClass{};
      windowClass.cbSize = sizeof windowClass;
      windowClass.lpfnWndProc = windowProc;
      windowClass.hInstance = ::GetModuleHandleA(nullptr);
      windowClass.hIcon = appIcon();
      windowClass.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
      windowClass.lpszClassName = kWindowClass;
      return ::RegisterClassExA(&windowClass) != 0;
    }();
    return registered;
  }

  AppWindow& appWindow;
  MenuBar menuBar;
  CommandHandler onCommand;
  DropHandler onDrop;
  // Drops that arrived and are not yet handed over: pumpEvents() hands them over once it
  // has dispatched what arrived, so that none reaches the program inside a command that
  // waits for a box or dialog (their own loops dispatch WM_DROPFILES too).
  std::vector<std::vector<std::string>> pendingDrops;
  HWND window = nullptr;
  std::unique_ptr<PictureBitmap> picture;
};

AppWindow::AppWindow() = default;
AppWindow::~AppWindow() = default;

bool AppWindow::open(const std::string& title, int width, int height,
                     const std::vector<Menu>& menus, CommandHandler onCommand) {
  if (!desktopAvailable() || !Impl::registerClass()) return false;
  width = std::max(width, 1);
  height = std::max(height, kMenuBarHeight + 1);
  auto impl = std::make_unique<Impl>(*this, menus, std::move(onCommand));
  // The menu bar lies outside the drawing area here: the window grows around both.
  impl->picture = std::make_unique<PictureBitmap>(width, height - kMenuBarHeight);
  RECT outside{0, 0, width, height - kMenuBarHeight};
  ::AdjustWindowRectEx(&outside, kWindowStyle, TRUE, 0);
  HWND window =
      ::CreateWindowExA(0, kWindowClass, title.c_str(), kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        outside.right - outside.left, outside.bottom - outside.top, nullptr,
                        impl->menuBar.handle(), ::GetModuleHandleA(nullptr), impl.get());
  if (window == nullptr) {
    ::DestroyMenu(impl->menuBar.handle());
    return false;
  }
  impl_ = std::move(impl);
  setDialogOwner(window);
  releaseOwnConsole();
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::UpdateWindow(window);
  return true;
}

bool AppWindow::pumpEvents(std::uint32_t maxWaitMs) {
  if (!impl_ || quit_) return false;
  ::MsgWaitForMultipleObjectsEx(0, nullptr, maxWaitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  MSG message;
  while (!quit_ && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  while (!quit_ && !impl_->pendingDrops.empty()) {
    const std::vector<std::string> paths = std::move(impl_->pendingDrops.front());
    impl_->pendingDrops.erase(impl_->pendingDrops.begin());
    impl_->onDrop(paths);
  }
  return !quit_;
}

void AppWindow::showPicture(const Picture& picture) {
  if (!impl_) return;
  impl_->picture->paint(picture);
  ::InvalidateRect(impl_->window, nullptr, FALSE);
  ::UpdateWindow(impl_->window);  // paints now, also from inside a command handler
  ::GdiFlush();
}

void AppWindow::acceptDrops(DropHandler onDrop) {
  if (!impl_) return;
  impl_->onDrop = std::move(onDrop);
  impl_->pendingDrops.clear();
  ::DragAcceptFiles(impl_->window, impl_->onDrop ? TRUE : FALSE);
}

void AppWindow::setTitle(const std::string& title) {
  if (!impl_) return;
  ::SetWindowTextA(impl_->window, title.c_str());
}

void AppWindow::hideWindow() { ::ShowWindow(impl_->window, SW_HIDE); }

}  // namespace platform
