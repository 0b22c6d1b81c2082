#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/desktop/screen_image.h"
#include "host/text/sharp_scaler.h"
#include "nordax/core.h"

namespace nordax {

// The adapter's screen: a window showing mode 13h's 320 x 200 palette
// indices, or the text mode's 640 x 400 pixels, at the shape a VGA monitor
// gave them (4:3).
// The picture is scaled here, in one pass, straight into the window's own
// pixels: no GPU renderer and its threads for so small a picture.
class SdlWindow {
 public:
  // scale 0: the largest that fits the desktop. Throws HostError.
  SdlWindow(int scale, bool fullscreen);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  uint32_t id() const { return id_; }

  // Takes what the monitor shows now and shows it.
  void Show(const ScreenImage& image);
  // Draws the frame on screen again: the window changed size or was exposed.
  void Redraw();
  void ToggleFullscreen();
  void SetTitle(const std::string& title);
  // The frame on screen as an indexed PNG of 1600 x 1200. Throws HostError.
  bool SavePicture(const std::string& path) const;

 private:
  void Draw(bool whole);

  SDL_Window* window_ = nullptr;
  uint32_t id_ = 0;
  SharpScaler scaler_;
  std::vector<uint32_t> converted_;  // for a window whose pixels are not 0xXXRRGGBB
  ScreenImage image_;
};

}  // namespace nordax
