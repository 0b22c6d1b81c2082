/*
 * Shows the latest screen image in an SDL window, scaled by the processor into the window's
 * surface. Show keeps the image in image_ and Draw paints from there, so Redraw, ToggleFullscreen
 * and SavePicture need no image from the caller. Draw fetches the surface, fits the picture's box
 * into it, scales the picture into that box, then has SDL update either the whole window or the
 * box alone.
 */
#include "host/sdl/sdl_window.h"

#include <algorithm>

#include "host/desktop/letterbox.h"
#include "host/host_error.h"
#include "host/player/xrgb.h"

namespace nordax {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw HostError(what + ": " + SDL_GetError());
}

// Pixels laid out as 32-bit words 0xXXRRGGBB, as the scaler writes them.
bool TakesOurPixels(const SDL_Surface* surface) {
  const uint32_t f = surface->format->format;
  return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

SdlWindow::SdlWindow(int scale, bool fullscreen) {
  if (scale == 0) {
    // These bounds stand in when SDL cannot report the desktop's.
    SDL_Rect usable{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale = FittingScale(usable.w, usable.h);
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("nordax", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                             240 * scale, flags);
  if (window_ == nullptr) Fail("cannot open the window");
  id_ = SDL_GetWindowID(window_);
  SDL_SetWindowMinimumSize(window_, 160, 120);
  if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
  if (SDL_GetWindowSurface(window_) == nullptr) {
    // A constructor that throws gets no destructor call, so the window has to be destroyed here.
    SDL_DestroyWindow(window_);
    Fail("cannot draw into the window");
  }
}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window_);
  SDL_ShowCursor(SDL_ENABLE);
}

void SdlWindow::Show(const ScreenImage& image) {
  // Going from a picture 320 wide to one 640 wide repaints the border as well; with the width
  // unchanged, the box alone can do.
  const bool resized = image.width != image_.width;
  image_ = image;
  Draw(resized);
}

void SdlWindow::Redraw() {
  Draw(true);
}

// Only the picture changes from frame to frame: the black around it is drawn
// when the window is new, exposed or of another size.
void SdlWindow::Draw(bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // anew after a resize
  if (surface == nullptr) return;
  const Box box = Letterbox(surface->w, surface->h);
  const SDL_Rect dest{box.x, box.y, box.w, box.h};
  // The scaler still holds the box size of the last draw, so this comparison has to come before
  // Resize replaces it.
  if (dest.w != scaler_.width() || dest.h != scaler_.height()) whole = true;
  scaler_.Resize(dest.w, dest.h, image_.width, image_.height);
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));

  const std::array<uint32_t, 256> colours = XrgbColours(image_.palette.data(), 0xff000000u);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* base = static_cast<uint8_t*>(surface->pixels);
  if (TakesOurPixels(surface)) {
    // The pitch counts bytes, so the row is found on the byte pointer before x is added in 32-bit
    // pixels. The scaler is given its stride in pixels: a pitch of 2560 becomes 640.
    auto* at = reinterpret_cast<uint32_t*>(base + dest.y * surface->pitch) + dest.x;
    scaler_.Scale(image_.pixels.data(), colours, at, static_cast<size_t>(surface->pitch) / 4);
  } else {
    // Other formats go through a buffer without gaps, dest.w pixels to a row, which SDL then
    // converts into the box.
    converted_.resize(static_cast<size_t>(dest.w) * static_cast<size_t>(dest.h));
    scaler_.Scale(image_.pixels.data(), colours, converted_.data(), static_cast<size_t>(dest.w));
    SDL_ConvertPixels(dest.w, dest.h, SDL_PIXELFORMAT_ARGB8888, converted_.data(), dest.w * 4,
                      surface->format->format,
                      base + dest.y * surface->pitch + dest.x * surface->format->BytesPerPixel,
                      surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, &dest, 1);
  }
}

void SdlWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
  Redraw();
}

void SdlWindow::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

bool SdlWindow::SavePicture(const std::string& path) const {
  return SaveWindowPicture(path, image_);
}

}  // namespace nordax
