#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "base/vga.h"

namespace nordax {

// Where the 4:3 picture goes inside a drawable area of w x h: as large as
// fits, centred, the rest black.
SDL_Rect Letterbox(int w, int h);

// The largest --scale that fits an area of w x h: 320 * N by 240 * N.
int FittingScale(int w, int h);

// The adapter's screen in mode 13h: a window showing 320 x 200 palette
// indices at the shape a VGA monitor gave them (each pixel 5 wide to 6 tall).
// The picture is enlarged by whole pixels first and only then smoothly to
// its final size, so it stays sharp and every row is as tall as the next.
class SdlWindow {
 public:
  // scale 0: the largest that fits the desktop. Throws HostError.
  SdlWindow(int scale, bool fullscreen);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  uint32_t id() const { return id_; }

  // Takes the visible screen and the palette as they are now and shows them.
  void Show(const Adapter& adapter);
  // Draws the frame on screen again: the window changed size or was exposed.
  void Redraw();
  void ToggleFullscreen();
  // The frame on screen as an indexed PNG of 1600 x 1200. Throws HostError.
  void SavePicture(const std::string& path) const;

 private:
  void Upload();
  void MakeSharpTarget(int w, int h);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;  // 320 x 200, drawn enlarged by whole pixels
  SDL_Texture* sharp_ = nullptr;  // that enlargement, smoothly scaled to fit
  int sharp_w_ = 0, sharp_h_ = 0;
  uint32_t id_ = 0;
  std::array<uint8_t, kScreenBytes> pixels_{};
  std::array<DacEntry, 256> palette_{};
};

}  // namespace nordax
