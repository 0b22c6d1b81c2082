// Makes the program's icons from a frame of the show itself:
//   nordax_icons FRAME DIR [ICO]
//     DIR/NxN/apps/nordax.png for each icon size N, and with ICO a Windows
//     icon file holding the sizes 16, 32, 48 and 256 as those PNGs
// The frame's 64 x 64 pixels above the middle of the bottom row (the fire's
// flames), enlarged by a whole multiple for the big sizes, every second or
// fourth pixel for the small ones, and the middle 48 x 48 for 48: no
// resampling, so every icon pixel is a pixel of the show in its colour.
#include <array>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/png/png_writer.h"
#include "nordax/core.h"

namespace {

constexpr int kSource = 64;
constexpr int kSourceLeft = (nordax::kScreenWidth - kSource) / 2;
constexpr int kSourceBottom = nordax::kScreenHeight - 2;  // the last row is the fire's dark bed
constexpr std::array kSizes = {16, 32, 48, 64, 128, 256};

struct Frame {
  std::vector<uint8_t> pixels;
  std::array<nordax::DacEntry, 256> palette;
};

// Plays the show to frame `number`; false when it ends first.
bool PlayTo(uint64_t number, Frame& frame) {
  nordax::Core core;
  nordax::StepInput input;
  input.keysEnded = true;
  while (core.state() != nordax::RunState::kEnded) {
    const nordax::Tick tick = core.Step(input);
    if (!tick.frame || tick.number != number) continue;
    const nordax::Picture picture = core.picture();
    frame.pixels.assign(picture.pixels, picture.pixels + nordax::kScreenBytes);
    std::copy(picture.palette, picture.palette + 256, frame.palette.begin());
    return true;
  }
  return false;
}

// Icon pixel (x, y) of an icon of `size`: the source square is cropped to
// `side` around its middle bottom, then scaled by size / side.
std::vector<uint8_t> Icon(const Frame& frame, int size) {
  const int side = (kSource % size == 0 || size % kSource == 0) ? kSource : size;
  const int left = kSourceLeft + (kSource - side) / 2;
  const int top = kSourceBottom - side + 1;
  std::vector<uint8_t> icon(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int sx = left + x * side / size;
      const int sy = top + y * side / size;
      icon[static_cast<size_t>(y) * size + x] = frame.pixels[sy * nordax::kScreenWidth + sx];
    }
  }
  return icon;
}

void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8 & 0xff);
}
void Put32(std::string& out, size_t v) {
  Put16(out, static_cast<unsigned>(v & 0xffff));
  Put16(out, static_cast<unsigned>(v >> 16 & 0xffff));
}

// An .ico file: its directory, then each image as a whole PNG file, as
// Windows takes them since Vista.
void WriteIco(const std::filesystem::path& dir, const std::filesystem::path& ico) {
  constexpr std::array kIcoSizes = {16, 32, 48, 256};
  std::vector<std::string> images;
  for (const int size : kIcoSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    std::ifstream in(dir / name / "apps" / "nordax.png", std::ios::binary);
    images.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) throw std::runtime_error("cannot read the " + name + " icon");
  }
  std::string out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon
  Put16(out, static_cast<unsigned>(images.size()));
  size_t offset = 6 + 16 * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    const int size = kIcoSizes[i];
    out += static_cast<char>(size == 256 ? 0 : size);  // 0 is 256
    out += static_cast<char>(size == 256 ? 0 : size);
    out += '\0';     // no palette of its own
    out += '\0';     // reserved
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits per pixel
    Put32(out, images[i].size());
    Put32(out, offset);
    offset += images[i].size();
  }
  for (const std::string& image : images) out += image;
  std::ofstream file(ico, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  file.close();
  if (!file) throw std::runtime_error("cannot write " + ico.string());
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t number = 0;
  const std::string_view arg = argc == 3 || argc == 4 ? argv[1] : "";
  if (arg.empty() ||
      std::from_chars(arg.data(), arg.data() + arg.size(), number).ptr != arg.data() + arg.size()) {
    std::fprintf(stderr, "usage: nordax_icons FRAME DIR [ICO]\n");
    return 2;
  }
  Frame frame;
  if (!PlayTo(number, frame)) {
    std::fprintf(stderr, "nordax_icons: the show has no frame %s\n", argv[1]);
    return 1;
  }
  try {
    for (const int size : kSizes) {
      const std::string name = std::to_string(size) + "x" + std::to_string(size);
      const std::filesystem::path dir = std::filesystem::path(argv[2]) / name / "apps";
      std::filesystem::create_directories(dir);
      nordax::WriteIndexedPng((dir / "nordax.png").string(), size, size, Icon(frame, size).data(),
                              frame.palette);
    }
    if (argc == 4) WriteIco(argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nordax_icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
