/*
 * Writes one picture as an indexed PNG through libpng. WriteIndexedPng converts the palette to
 * 8-bit colours, opens the file and calls Encode, which turns a libpng error into a false result.
 * A failure while encoding, flushing or closing removes the file and throws HostError.
 */
#include "host/output/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/vga.h"
#include "host/host_error.h"

namespace nordax {

bool PngOutputAvailable() {
  return true;
}

namespace {

// libpng reports errors by longjmp; keep that inside one plain function with
// no objects that need destroying.
bool Encode(std::FILE* file, int width, int height, const uint8_t* pixels,
            const png_color* colours) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 the first time; an error in a libpng call below jumps back here with another
  // value, and the structs are freed. It must come before those calls, which otherwise have no
  // place to jump to.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, 256);
  // Filters predict a byte from its neighbours, which seldom helps with palette indices, as nearby
  // numbers need not be similar colours.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Rows lie one after another with no padding: at width 320, row 2 starts at byte 640.
    png_write_row(png, pixels + static_cast<size_t>(y) * static_cast<size_t>(width));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels,
                     const std::array<DacEntry, 256>& palette) {
  png_color colours[256];
  for (size_t i = 0; i < 256; ++i) {
    colours[i].red = static_cast<png_byte>(Component8(palette[i].red));
    colours[i].green = static_cast<png_byte>(Component8(palette[i].green));
    colours[i].blue = static_cast<png_byte>(Component8(palette[i].blue));
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    throw HostError("cannot write " + path + ": " + std::strerror(errno));
  }
  const bool encoded = Encode(file, width, height, pixels, colours);
  // Bytes may still sit in the stdio buffer, so a full disk may show only here or at the close.
  // The close is a statement of its own so that it runs even after a failed encode or flush.
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !flushed || !closed) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "write failed";
    std::remove(path.c_str());
    throw HostError("cannot write " + path + ": " + reason);
  }
}

}  // namespace nordax
