/*
 * Shows 320 x 200 palette indices in a resizable SDL window and writes the same picture to a PNG.
 * Show copies the adapter's pixels and palette into the window's own buffers, so that Redraw and
 * SavePicture can use them later without the adapter. Redraw runs the whole path each time: Upload
 * turns the indices into colours in a texture, Letterbox places the picture, MakeSharpTarget
 * prepares the enlargement, and the result is presented. The constructor either leaves a window, a
 * renderer and the frame texture behind or throws, since the other methods use them unchecked.
 */
#include "host/desktop/sdl_window.h"

#include <algorithm>
#include <vector>

#include "base/vga.h"
#include "host/host_error.h"
#include "host/output/png_writer.h"

namespace nordax {
namespace {

constexpr int kPictureWidth = 1600;  // 5 x 6 per pixel: the 4:3 shape in whole pixels
constexpr int kPictureHeight = 1200;

[[noreturn]] void Fail(const std::string& what) {
  throw HostError(what + ": " + SDL_GetError());
}

// Rounds up, for a not negative and b positive: 1440 over 320 gives 5, 1280 over 320 gives 4.
int CeilDiv(int a, int b) {
  return (a + b - 1) / b;
}

}  // namespace

SDL_Rect Letterbox(int w, int h) {
  SDL_Rect r{0, 0, w, h};
  // A 600 x 800 area is narrower than 4:3, so it keeps its width and gets h = 450 and y = 175.
  if (int64_t{w} * 3 <= int64_t{h} * 4) {
    r.h = static_cast<int>(int64_t{w} * 3 / 4);
  } else {
    r.w = static_cast<int>(int64_t{h} * 4 / 3);
  }
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

int FittingScale(int w, int h) {
  return std::max(1, std::min(w / 320, h / 240));
}

SdlWindow::SdlWindow(int scale, bool fullscreen) {
  if (scale == 0) {
    // These bounds stand if the display query fills in nothing: 640 x 480 gives scale 2.
    SDL_Rect usable{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale = FittingScale(usable.w, usable.h);
  }
  // Hidden until the renderer exists: making one may replace the window, and
  // only the final window should ever appear.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("nordax", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                             240 * scale, flags);
  if (window_ == nullptr) Fail("cannot open the window");
  id_ = SDL_GetWindowID(window_);
  SDL_SetWindowMinimumSize(window_, 160, 120);
  if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    // The destructor does not run when a constructor throws, so what was made so far is released
    // by hand.
    SDL_DestroyWindow(window_);
    Fail("cannot draw into the window");
  }
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                             kScreenWidth, kScreenHeight);
  if (frame_ == nullptr) {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    Fail("cannot make the window's picture");
  }
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  SDL_ShowWindow(window_);
}

SdlWindow::~SdlWindow() {
  // Textures go before the renderer that made them, and the renderer before its window.
  if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
  SDL_DestroyTexture(frame_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_ShowCursor(SDL_ENABLE);
}

void SdlWindow::Show(const Adapter& adapter) {
  std::copy_n(adapter.vga.begin(), kScreenBytes, pixels_.begin());
  palette_ = adapter.dac;
  Redraw();
}

// SDL has no palettized textures: look each pixel's colour up here.
void SdlWindow::Upload() {
  std::array<uint32_t, 256> colours;
  for (size_t i = 0; i < colours.size(); ++i) {
    const DacEntry c = palette_[i];
    colours[i] = 0xff000000u | uint32_t(Component8(c.red)) << 16 |
                 uint32_t(Component8(c.green)) << 8 | uint32_t(Component8(c.blue));
  }
  void* texels = nullptr;
  int pitch = 0;
  // Without the lock the texture keeps its last picture, which Redraw then presents.
  if (SDL_LockTexture(frame_, nullptr, &texels, &pitch) != 0) return;
  for (int y = 0; y < kScreenHeight; ++y) {
    // The pitch is in bytes and can be more than 320 * 4, so rows are found by it and not by the
    // width.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels) + y * pitch);
    const uint8_t* from = pixels_.data() + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = colours[from[x]];
  }
  SDL_UnlockTexture(frame_);
}

// The whole-pixel enlargement just covers the final size, so the smooth scale
// after it only blends where two pixels meet.
void SdlWindow::MakeSharpTarget(int w, int h) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // A 1440 x 1080 destination gets a 1600 x 1200 target, 5 by 6 texels per pixel, which is then
  // shrunk smoothly.
  int tw = kScreenWidth * std::max(1, CeilDiv(w, kScreenWidth));
  int th = kScreenHeight * std::max(1, CeilDiv(h, kScreenHeight));
  if (info.max_texture_width > 0) tw = std::min(tw, info.max_texture_width);
  if (info.max_texture_height > 0) th = std::min(th, info.max_texture_height);
  if (sharp_ != nullptr && tw == sharp_w_ && th == sharp_h_) return;
  if (sharp_ != nullptr) SDL_DestroyTexture(sharp_);
  sharp_ = nullptr;
  // Kept even when no target can be made, because Redraw compares these sizes with the
  // destination.
  sharp_w_ = tw;
  sharp_h_ = th;
  if (SDL_RenderTargetSupported(renderer_) == SDL_FALSE) return;
  sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
  if (sharp_ != nullptr) SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
}

void SdlWindow::Redraw() {
  Upload();
  int w = 0, h = 0;
  // Measured in pixels, which on a high-DPI display can outnumber the window's own units.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const SDL_Rect dest = Letterbox(w, h);
  MakeSharpTarget(dest.w, dest.h);
  SDL_Texture* shown = frame_;
  // At a whole multiple the enlargement is already the final picture.
  const bool whole = sharp_w_ == dest.w && sharp_h_ == dest.h;
  // Without a usable target the frame texture is stretched straight to the destination with
  // nearest sampling.
  if (!whole && sharp_ != nullptr && SDL_SetRenderTarget(renderer_, sharp_) == 0) {
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    shown = sharp_;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, shown, nullptr, &dest);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
  Redraw();
}

void SdlWindow::SavePicture(const std::string& path) const {
  std::vector<uint8_t> picture(size_t{kPictureWidth} * kPictureHeight);
  for (int y = 0; y < kPictureHeight; ++y) {
    // Six output rows share each source row: the last one, 1199, comes from row 199.
    const uint8_t* from = pixels_.data() + (y / 6) * kScreenWidth;
    uint8_t* to = picture.data() + size_t(y) * kPictureWidth;
    for (int x = 0; x < kPictureWidth; ++x) to[x] = from[x / 5];
  }
  WriteIndexedPng(path, kPictureWidth, kPictureHeight, picture.data(), palette_);
}

}  // namespace nordax
