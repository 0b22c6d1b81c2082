/*
 * Fills one image from either kind of screen, replacing size, pixels and palette together so that
 * nothing of the previous mode remains.
 */
#include "host/desktop/screen_image.h"

#include <algorithm>

#include "host/text/console_font.h"
#include "host/text/text_screen.h"

namespace nordax {

void ScreenImage::Take(const Picture& picture) {
  width = kScreenWidth;
  height = kScreenHeight;
  pixels.assign(picture.pixels, picture.pixels + kScreenBytes);
  std::copy_n(picture.palette, palette.size(), palette.begin());
}

void ScreenImage::Take(const TextScreen& text) {
  width = TextScreen::kWidth;
  height = TextScreen::kHeight;
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  text.RenderIndexed(ConsoleFont(), pixels, kInk);
  // Index 0 has to be black here, whatever palette a graphics picture left behind.
  palette.fill({0, 0, 0});
  palette[kInk] = text.colour();
}

}  // namespace nordax
