// A stand-in for ffmpeg.exe in the Windows checks: writes every byte it is
// given on standard input to the file its last argument names ("file:NAME"),
// so that what the show sent can be compared with what it sends on Linux.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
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
