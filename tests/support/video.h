#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace nordax::testing {

bool HaveFfmpegTools();

// What ffprobe reports of the first video stream, frames counted by decoding.
std::map<std::string, std::string> Probe(const std::string& video);

// Every frame of a video or of numbered PNGs (first number `start`), as
// 8-bit red, green, blue.
std::vector<uint8_t> DecodeVideo(const std::string& video);
// Its first frame, and its frames of the last `seconds`.
std::vector<uint8_t> DecodeFirstFrame(const std::string& video);
std::vector<uint8_t> DecodeLastFrames(const std::string& video, double seconds);

// Whether an RGB frame shows text of the text mode as the show writes it:
// lit pixels (its grey ink) in the top rows, none at the bottom.
bool ShowsTextAtTheTop(const std::vector<uint8_t>& rgb, size_t offset, int width, int height);
std::vector<uint8_t> DecodePngs(const std::string& dir, uint64_t start);

// Each frame's time in seconds, in the order they are shown.
std::vector<double> FrameTimes(const std::string& video);

// The PSNR in RGB over all frames of `video` against `reference`, frame i of
// one paired with frame i of the other; -1 when ffmpeg could not say.
double PairedPsnr(const std::string& video, const std::string& reference);

// A 320 x 200 RGB frame scaled to width x height by nearest neighbour.
std::vector<uint8_t> Upscale(const uint8_t* frame, int width, int height);

}  // namespace nordax::testing
