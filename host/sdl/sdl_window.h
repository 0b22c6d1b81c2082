#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/desktop/sharp_scaler.h"
#include "nordax/core.h"

namespace nordax {

// The adapter's screen in mode 13h: a window showing 320 x 200 palette
// indices at the shape a VGA monitor gave them (each pixel 5 wide to 6 tall).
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

  // Takes the visible screen and the palette as they are now and shows them.
  void Show(const Picture& picture);
  // Draws the frame on screen again: the window changed size or was exposed.
  void Redraw();
  void ToggleFullscreen();
  // The frame on screen as an indexed PNG of 1600 x 1200. Throws HostError.
  void SavePicture(const std::string& path) const;

 private:
  void Draw(bool whole);

  SDL_Window* window_ = nullptr;
  uint32_t id_ = 0;
  SharpScaler scaler_;
  std::vector<uint32_t> converted_;  // for a window whose pixels are not 0xXXRRGGBB
  std::array<uint8_t, kScreenBytes> pixels_{};
  std::array<DacEntry, 256> palette_{};
};

}  // namespace nordax
