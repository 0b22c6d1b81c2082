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
std::vector<uint8_t> DecodePngs(const std::string& dir, uint64_t start);

// A 320 x 200 RGB frame scaled to width x height by nearest neighbour.
std::vector<uint8_t> Upscale(const uint8_t* frame, int width, int height);

}  // namespace nordax::testing
