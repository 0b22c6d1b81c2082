// A stand-in for ffmpeg.exe in the Windows checks: writes every byte it is
// given on standard input to the file its last argument names ("file:NAME"),
// so that what the show sent can be compared with what it sends on Linux.
// Asked to count a video's frames (-progress), it counts those it kept: the
// raw frames of an mkv at its default size: 1600 columns and 400 rows in RGB,
// which ffmpeg would enlarge to 1600 x 1200.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {

constexpr long kFrameBytes = 1600 * 400 * 3;

int Count(const std::string& video) {
  std::FILE* file = std::fopen(video.c_str(), "rb");
  if (file == nullptr) return 1;
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fclose(file);
  std::printf("frame=%ld\nprogress=end\n", size / kFrameBytes);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "-progress") {
      for (int j = 1; j + 1 < argc; ++j) {
        if (std::string(argv[j]) == "-i") return Count(std::string(argv[j + 1]).substr(5));
      }
    }
  }
  std::string out = argv[argc - 1];
  if (out.rfind("file:", 0) != 0) return 2;
  out = out.substr(5);
  _setmode(_fileno(stdin), _O_BINARY);
  std::FILE* file = std::fopen(out.c_str(), "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "fake ffmpeg: cannot write %s\n", out.c_str());
    return 1;
  }
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    if (std::fwrite(buffer, 1, n, file) != n) return 1;
  }
  return std::fclose(file) == 0 ? 0 : 1;
}
