#pragma once

#include <memory>
#include <string>

#include "nordax/core.h"

namespace nordax {

class Keyboard;
struct ScreenImage;

// What the desktop host asks of a window system: SDL's (sdl_system.cpp), or
// Win32's on Windows (win32_system.cpp). One window at most, the monitor:
// mode 13h's 320 x 200 palette indices or the text mode's screen at the
// shape a VGA monitor gave them, enlarged and letterboxed to 4:3.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // scale 0: the largest that fits the desktop. Throws HostError.
  virtual void Open(int scale, bool fullscreen) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Takes what the monitor shows now and shows it.
  virtual void Show(const ScreenImage& image) = 0;
  // The title bar's text (UTF-8), kept for a window opened later too.
  virtual void SetTitle(const std::string& title) = 0;
  // The picture on show as an indexed PNG in a new file (see
  // SaveWindowPicture): false when `path` is taken. Throws HostError.
  virtual bool SavePicture(const std::string& path) const = 0;

  // What happened in the window since the last look. The keys that give
  // one go to `keyboard`; the window redraws itself and switches full
  // screen (Alt+Enter) on its own. Pause holds the show until the next key
  // that gives one, which goes nowhere, as on a PC.
  struct Events {
    bool closed = false;       // the window was closed
    bool savePicture = false;  // PrtSc, or Ctrl+F5
    bool holding = false;      // Pause was pressed, and no key since
  };
  virtual Events Pump(Keyboard& keyboard) = 0;
};

// The build's window system, with its display opened. Throws HostError
// when there is none to open a window on.
std::unique_ptr<WindowSystem> StartWindowSystem();

}  // namespace nordax
