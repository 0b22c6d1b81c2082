#include "host/png/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "nordax/core.h"

namespace nordax {

bool PngOutputAvailable() {
  return true;
}

namespace {

// zlib's fastest level: a whole show of frames takes about half the time of
// level 6, for about 6 % more bytes.
constexpr int kCompressionLevel = 1;

// libpng reports errors by longjmp; its own handlers would print them too,
// and the caller reports the failure as one line of its own.
extern "C" void OnPngError(png_structp png, png_const_charp /*message*/) {
  png_longjmp(png, 1);
}
extern "C" void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

extern "C" void AppendToBuffer(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bool appended = true;
  try {
    out->insert(out->end(), data, data + size);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  if (!appended) png_error(png, "out of memory");
}

extern "C" void FlushNothing(png_structp /*png*/) {}

// Keeps the longjmp inside one plain function with no objects that need
// destroying. False when memory ran out.
bool Encode(std::vector<uint8_t>& out, int width, int height, const uint8_t* pixels,
            const png_color* colours) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendToBuffer, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, 256);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, kCompressionLevel);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, pixels + static_cast<size_t>(y) * static_cast<size_t>(width));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool EncodeIndexedPng(int width, int height, const uint8_t* pixels,
                      const std::array<DacEntry, 256>& palette, std::vector<uint8_t>& png) {
  png_color colours[256];
  for (size_t i = 0; i < 256; ++i) {
    colours[i].red = static_cast<png_byte>(Component8(palette[i].red));
    colours[i].green = static_cast<png_byte>(Component8(palette[i].green));
    colours[i].blue = static_cast<png_byte>(Component8(palette[i].blue));
  }
  png.clear();
  return Encode(png, width, height, pixels, colours);
}

}  // namespace nordax
