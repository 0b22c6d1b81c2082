// What the desktop tests need of the X server beyond xdotool: closing a
// window as a window manager does, and watching a window's picture closely
// enough to catch a single frame.
//
//   x_probe close WINDOW
//   x_probe wait-white WINDOW SECONDS
//       waits until the window shows only pure white and pure black with
//       white in its centre, then prints "window WxH white WxH+X+Y".
//   x_probe wm-ready SECONDS
//       maps a window of its own and waits until a window manager has taken
//       it into a frame and shown it: the manager then manages new windows.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

int Close(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
};

// The white box, when the picture is only white and black with white in the
// middle.
bool WhiteBox(XImage* image, Box& box) {
  box = {image->width, image->height, 0, 0};
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long p = XGetPixel(image, x, y) & 0xffffff;
      if (p == 0) continue;
      if (p != 0xffffff) return false;
      if (x < box.left) box.left = x;
      if (y < box.top) box.top = y;
      if (x >= box.right) box.right = x + 1;
      if (y >= box.bottom) box.bottom = y + 1;
    }
  }
  return (XGetPixel(image, image->width / 2, image->height / 2) & 0xffffff) == 0xffffff;
}

int WaitWhite(Display* display, Window window, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(display, window, &a) == 0) return 1;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (image != nullptr) {
      Box b{};
      const bool found = WhiteBox(image, b);
      XDestroyImage(image);
      if (found) {
        std::printf("window %dx%d white %dx%d+%d+%d\n", a.width, a.height, b.right - b.left,
                    b.bottom - b.top, b.left, b.top);
        return 0;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::fprintf(stderr, "x_probe: the window never showed white\n");
  return 1;
}

// A window that goes away during XGetImage is a failure to report, not a
// reason to end without a word.
int OnXError(Display*, XErrorEvent* e) {
  std::fprintf(stderr, "x_probe: X error %d\n", e->error_code);
  return 0;
}

int WindowManagerReady(Display* display, double seconds) {
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  XFlush(display);
  bool framed = false, mapped = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!(framed && mapped) && std::chrono::steady_clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ReparentNotify)
        framed = event.xreparent.parent != DefaultRootWindow(display);
      if (event.type == MapNotify) mapped = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  XDestroyWindow(display, window);
  XSync(display, False);
  return framed && mapped ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: x_probe close|wait-white WINDOW [SECONDS] | wm-ready SECONDS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x_probe: no display\n");
    return 2;
  }
  XSetErrorHandler(OnXError);
  const std::string command = argv[1];
  if (command == "wm-ready") {
    const int code = WindowManagerReady(display, std::atof(argv[2]));
    XCloseDisplay(display);
    return code;
  }
  const auto window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
  int code = 2;
  if (command == "close") {
    code = Close(display, window);
  } else if (command == "wait-white" && argc == 4) {
    code = WaitWhite(display, window, std::atof(argv[3]));
  }
  XCloseDisplay(display);
  return code;
}
