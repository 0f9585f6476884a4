// A drag source for the window layer's GUI test on X, built with the tests alone: a small
// window titled "Drag Source" that, when the mouse is pressed on it, drags the files it was
// given as a text/uri-list by the XDND protocol (version 5) to the window below the mouse,
// and drops them where the mouse is released. The test drives it with xdotool: mousedown
// on this window, mousemove onto the target, mouseup.
//
// Usage: xdnd_drag_source PATH...   (full paths)
// It prints "ready" once its window is shown, then "dropped" when the target has finished
// with the drop (exit code 0), or "refused" when the target did not take it (exit code 1).
// It gives up after 60 seconds (exit code 2).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

struct Atoms {
  explicit Atoms(Display* display)
      : aware(XInternAtom(display, "XdndAware", False)),
        enter(XInternAtom(display, "XdndEnter", False)),
        position(XInternAtom(display, "XdndPosition", False)),
        status(XInternAtom(display, "XdndStatus", False)),
        leave(XInternAtom(display, "XdndLeave", False)),
        drop(XInternAtom(display, "XdndDrop", False)),
        finished(XInternAtom(display, "XdndFinished", False)),
        selection(XInternAtom(display, "XdndSelection", False)),
        actionCopy(XInternAtom(display, "XdndActionCopy", False)),
        uriList(XInternAtom(display, "text/uri-list", False)) {}
  Atom aware, enter, position, status, leave, drop, finished, selection, actionCopy, uriList;
};

// `path` as a file address: every byte but the unreserved ones and "/" as %XX.
std::string fileAddress(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      address += static_cast<char>(c);
    } else {
      address += '%';
      address += kHex[c >> 4];
      address += kHex[c & 15];
    }
  }
  return address;
}

// The XDND version that `window` takes, 0 when it takes no drops.
long awareVersion(Display* display, const Atoms& atoms, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long version = 0;
  if (XGetWindowProperty(display, window, atoms.aware, 0, 1, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    if (format == 32 && count == 1) version = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return version;
}

// The window under the root position (x, y) that takes drops, with its XDND version.
Window dropTargetAt(Display* display, const Atoms& atoms, int x, int y, long* version) {
  Window root = DefaultRootWindow(display);
  Window from = root, child = None;
  int childX = 0, childY = 0;
  while (XTranslateCoordinates(display, root, from, x, y, &childX, &childY, &child) &&
         child != None) {
    *version = awareVersion(display, atoms, child);
    if (*version > 0) return child;
    from = child;
  }
  return None;
}

void sendMessage(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3,
                 long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: xdnd_drag_source PATH...\n");
    return 2;
  }
  alarm(60);  // the default action of SIGALRM ends the process
  std::string uriList;
  for (int i = 1; i < argc; ++i) uriList += fileAddress(argv[i]) + "\r\n";

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "xdnd_drag_source: cannot open the display\n");
    return 2;
  }
  const Atoms atoms(display);
  const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 600, 400, 120, 120,
                                            0, BlackPixel(display, 0), WhitePixel(display, 0));
  XStoreName(display, source, "Drag Source");
  XSelectInput(
      display, source,
      ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask | StructureNotifyMask);
  XMapWindow(display, source);

  Window target = None;
  long version = 0;
  bool statusSeen = false, accepted = false, released = false, dropped = false;
  Time time = CurrentTime;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case MapNotify:
        say("ready");
        break;
      case ButtonPress:
        time = event.xbutton.time;
        XSetSelectionOwner(display, atoms.selection, source, time);
        XGrabPointer(display, source, False, ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, time);
        break;
      case MotionNotify: {
        if (released) break;
        time = event.xmotion.time;
        long newVersion = 0;
        const Window under =
            dropTargetAt(display, atoms, event.xmotion.x_root, event.xmotion.y_root, &newVersion);
        if (under != target) {
          if (target != None) sendMessage(display, target, atoms.leave, source, 0, 0, 0, 0);
          target = under;
          version = newVersion < 5 ? newVersion : 5;
          statusSeen = accepted = false;
          if (target != None) {
            sendMessage(display, target, atoms.enter, source, version << 24,
                        static_cast<long>(atoms.uriList), 0, 0);
          }
        }
        if (target != None) {
          sendMessage(display, target, atoms.position, source, 0,
                      (event.xmotion.x_root << 16) | event.xmotion.y_root, time,
                      static_cast<long>(atoms.actionCopy));
        }
        break;
      }
      case ButtonRelease:
        time = event.xbutton.time;
        XUngrabPointer(display, time);
        released = true;
        break;
      case ClientMessage:
        if (event.xclient.message_type == atoms.status &&
            static_cast<Window>(event.xclient.data.l[0]) == target) {
          statusSeen = true;
          accepted = (event.xclient.data.l[1] & 1) != 0;
        } else if (event.xclient.message_type == atoms.finished) {
          say("dropped");
          XCloseDisplay(display);
          return 0;
        }
        break;
      case SelectionRequest: {
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = display;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        reply.xselection.property = None;
        if (request.target == atoms.uriList) {
          const Atom property = request.property != None ? request.property : request.target;
          XChangeProperty(display, request.requestor, property, atoms.uriList, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(uriList.data()),
                          static_cast<int>(uriList.size()));
          reply.xselection.property = property;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
        break;
      }
      default:
        break;
    }
    // The drop waits for the target's answer to the last position.
    if (released && !dropped && (target == None || statusSeen)) {
      if (target == None || !accepted) {
        if (target != None) sendMessage(display, target, atoms.leave, source, 0, 0, 0, 0);
        say("refused");
        XCloseDisplay(display);
        return 1;
      }
      sendMessage(display, target, atoms.drop, source, 0, time, 0, 0);
      dropped = true;
    }
  }
}
