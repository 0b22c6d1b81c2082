// A small libretro frontend for the tests: loads the built core with dlopen,
// as RetroArch does, and plays it. It needs no test library, so that a build
// for another machine runs it too (under qemu).
//
//   frontend CORE GOLDEN   every frame of the whole show against the golden
//                          checksums, then an abort by a button, the line
//                          typed, and the held screens; exit 0 when all hold
//   frontend CORE --first-graphics-run
//                          prints how many runs come before the first
//                          picture of mode 13h
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif
#include <libretro.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/output/crc32.h"
#include "host/output/frame_sink.h"
#include "nordax/core.h"

namespace {

// What the core handed over, and what it is given.
struct Seen {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<uint32_t> pixels;
  bool shutdown = false;
  bool noGame = false;
  retro_pixel_format format = RETRO_PIXEL_FORMAT_0RGB1555;
  retro_keyboard_event_t keyboard = nullptr;
  uint16_t buttons = 0;  // held down during the next runs
  size_t samples = 0;
  // The frame size the frontend was told (A/V info, then SET_GEOMETRY), and
  // the frames that came in another.
  unsigned toldWidth = 0;
  unsigned toldHeight = 0;
  int untoldSizes = 0;
};
Seen g_seen;

bool RETRO_CALLCONV Environment(unsigned command, void* data) {
  switch (command) {
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
      g_seen.noGame = *static_cast<bool*>(data);
      return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
      g_seen.format = *static_cast<retro_pixel_format*>(data);
      return true;
    case RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK:
      g_seen.keyboard = static_cast<retro_keyboard_callback*>(data)->callback;
      return true;
    case RETRO_ENVIRONMENT_SHUTDOWN:
      g_seen.shutdown = true;
      return true;
    case RETRO_ENVIRONMENT_SET_GEOMETRY:
      g_seen.toldWidth = static_cast<retro_game_geometry*>(data)->base_width;
      g_seen.toldHeight = static_cast<retro_game_geometry*>(data)->base_height;
      return true;
    case RETRO_ENVIRONMENT_SET_VARIABLES:
      return true;
    default:
      return false;
  }
}

void RETRO_CALLCONV Video(const void* data, unsigned width, unsigned height, size_t pitch) {
  if (width != g_seen.toldWidth || height != g_seen.toldHeight) ++g_seen.untoldSizes;
  g_seen.width = width;
  g_seen.height = height;
  g_seen.pixels.resize(size_t{width} * height);
  for (unsigned y = 0; y < height; ++y) {
    std::memcpy(g_seen.pixels.data() + size_t{y} * width,
                static_cast<const uint8_t*>(data) + y * pitch, width * sizeof(uint32_t));
  }
}
size_t RETRO_CALLCONV Audio(const int16_t*, size_t frames) {
  g_seen.samples += frames;
  return frames;
}
void RETRO_CALLCONV Poll() {}
int16_t RETRO_CALLCONV Input(unsigned port, unsigned device, unsigned, unsigned id) {
  return port == 0 && device == RETRO_DEVICE_JOYPAD && (g_seen.buttons >> id & 1) != 0;
}

struct CoreApi {
  void (*set_environment)(retro_environment_t);
  void (*set_video_refresh)(retro_video_refresh_t);
  void (*set_audio_sample_batch)(retro_audio_sample_batch_t);
  void (*set_input_poll)(retro_input_poll_t);
  void (*set_input_state)(retro_input_state_t);
  void (*init)();
  bool (*load_game)(const retro_game_info*);
  void (*unload_game)();
  void (*run)();
  void (*reset)();
  void (*get_system_av_info)(retro_system_av_info*);
};

// The core as a shared library: dlopen, or on Windows LoadLibrary.
#ifdef _WIN32
void* OpenCore(const char* path) {
  return reinterpret_cast<void*>(LoadLibraryA(path));
}
const char* OpenError() {
  return "LoadLibrary failed";
}
void* Symbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
#else
void* OpenCore(const char* path) {
  return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}
const char* OpenError() {
  return dlerror();
}
void* Symbol(void* library, const char* name) {
  return dlsym(library, name);
}
#endif

template <typename F>
bool Bind(void* library, const char* name, F& f) {
  f = reinterpret_cast<F>(Symbol(library, name));
  if (f == nullptr) std::fprintf(stderr, "frontend: the core has no %s\n", name);
  return f != nullptr;
}

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  ++g_failures;
}

// The frame a host makes of the show's picture: each register widened to
// 8 bits as the PNG frames have it.
std::vector<uint32_t> Expanded(const nordax::Picture& p) {
  std::vector<uint32_t> out(nordax::kScreenBytes);
  for (int i = 0; i < nordax::kScreenBytes; ++i) {
    const nordax::DacEntry c = p.palette[p.pixels[i]];
    out[static_cast<size_t>(i)] = static_cast<uint32_t>(nordax::Component8(c.red)) << 16 |
                                  static_cast<uint32_t>(nordax::Component8(c.green)) << 8 |
                                  static_cast<uint32_t>(nordax::Component8(c.blue));
  }
  return out;
}

std::string ChecksumLine(uint64_t frame, int act, const nordax::Picture& p) {
  char line[64];
  std::snprintf(line, sizeof line, "%llu %d %08x %08x", static_cast<unsigned long long>(frame), act,
                nordax::ScreenCrc(p), nordax::PaletteCrc(p));
  return line;
}

bool IsText() {
  return g_seen.width == 640 && g_seen.height == 400;
}
bool AnyInk() {
  for (uint32_t p : g_seen.pixels) {
    if (p != 0) return true;
  }
  return false;
}

// Every run of the whole show one frame: the text ticks of the caption,
// then the golden frames in order, then the held closing text.
void WholeShow(const CoreApi& api, const std::vector<std::string>& golden) {
  nordax::Core reference;
  size_t frame = 0;
  bool text_after_graphics = false;
  for (int run = 0; run < 20000 && reference.state() != nordax::RunState::kEnded; ++run) {
    api.run();
    const nordax::Tick tick = reference.Step();
    if (tick.frame) {
      Check(g_seen.width == 320 && g_seen.height == 200, "frame " + std::to_string(tick.number));
      if (frame < golden.size()) {
        Check(ChecksumLine(tick.number, tick.act, reference.picture()) == golden[frame],
              "golden line " + std::to_string(frame));
      }
      if (g_seen.pixels != Expanded(reference.picture())) {
        Check(false, "the picture of frame " + std::to_string(tick.number));
        return;
      }
      ++frame;
    } else {
      Check(IsText(), "a text screen at run " + std::to_string(run));
      text_after_graphics |= frame > 0;
    }
  }
  Check(frame == golden.size(),
        std::to_string(frame) + " frames, not " + std::to_string(golden.size()));
  Check(text_after_graphics && IsText() && AnyInk(), "the closing text is shown");
  for (int run = 0; run < 100; ++run) api.run();
  Check(!g_seen.shutdown && IsText() && AnyInk(), "the closing text is held");
  g_seen.buttons = 1u << RETRO_DEVICE_ID_JOYPAD_B;
  api.run();
  g_seen.buttons = 0;
  Check(g_seen.shutdown, "a button after the end shuts the core down");
}

// Each button of the joypad aborts the show in graphics, and a reset there
// starts it again in text mode, at the size it says.
void EveryButtonAborts(const CoreApi& api) {
  for (unsigned id = 0; id <= RETRO_DEVICE_ID_JOYPAD_R3; ++id) {
    api.reset();
    for (int run = 0; run < 700; ++run) api.run();
    Check(!IsText(), "graphics at run 700");
    api.reset();
    api.run();
    Check(IsText() && AnyInk(), "the caption again after a reset in graphics");
    for (int run = 0; run < 700; ++run) api.run();
    g_seen.buttons = static_cast<uint16_t>(1u << id);
    api.run();
    api.run();
    g_seen.buttons = 0;
    api.run();
    Check(IsText() && AnyInk(), "button " + std::to_string(id) + " aborts");
  }
}

// A frontend may take back any callback; a core without one, or without a
// game, makes no call.
void WithoutCallbacks(const CoreApi& api) {
  api.set_video_refresh(nullptr);
  api.set_audio_sample_batch(nullptr);
  api.set_input_poll(nullptr);
  api.set_input_state(nullptr);
  api.set_environment(nullptr);
  api.reset();
  for (int run = 0; run < 700; ++run) api.run();
  api.set_environment(Environment);
  api.set_video_refresh(Video);
  api.set_audio_sample_batch(Audio);
  api.set_input_poll(Poll);
  api.set_input_state(Input);
  api.unload_game();
  api.run();
}

// A button at a chosen tick aborts; the line is typed on the keyboard and
// Start ends it; the screen is held until a button.
void AbortByButton(const CoreApi& api) {
  g_seen.shutdown = false;
  api.reset();
  for (int run = 0; run < 2000; ++run) api.run();
  Check(!IsText(), "graphics at run 2000");
  g_seen.buttons = 1u << RETRO_DEVICE_ID_JOYPAD_X;
  api.run();
  api.run();
  g_seen.buttons = 0;
  api.run();
  Check(IsText() && AnyInk(), "the abort message in text mode");
  Check(g_seen.keyboard != nullptr, "a keyboard callback");
  if (g_seen.keyboard == nullptr) return;
  for (char c : std::string("ok"))
    g_seen.keyboard(true, static_cast<unsigned>(c), static_cast<uint32_t>(c), 0);
  g_seen.keyboard(true, RETROK_LSHIFT, 0, RETROKMOD_SHIFT);  // a modifier alone types nothing
  for (int run = 0; run < 50; ++run) api.run();
  Check(!g_seen.shutdown, "the line is still being read");
  g_seen.buttons = 1u << RETRO_DEVICE_ID_JOYPAD_START;
  api.run();
  g_seen.buttons = 0;
  for (int run = 0; run < 50; ++run) api.run();
  Check(!g_seen.shutdown && IsText() && AnyInk(), "the message and the line are held");
  g_seen.keyboard(true, RETROK_SPACE, ' ', 0);
  api.run();
  Check(g_seen.shutdown, "a key after the end shuts the core down");
}

// The threads of this process now (whoever runs it may have some of its own).
int Threads() {
  int threads = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Threads:", 0) == 0) threads = std::stoi(line.substr(8));
  }
  return threads;
}

std::vector<std::string> ReadLines(const char* path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: frontend CORE GOLDEN | frontend CORE --first-graphics-run\n");
    return 2;
  }
  const int threads_before = Threads();
  void* library = OpenCore(argv[1]);
  if (library == nullptr) {
    std::fprintf(stderr, "frontend: %s\n", OpenError());
    return 1;
  }
  CoreApi api{};
  if (!Bind(library, "retro_set_environment", api.set_environment) ||
      !Bind(library, "retro_set_video_refresh", api.set_video_refresh) ||
      !Bind(library, "retro_set_audio_sample_batch", api.set_audio_sample_batch) ||
      !Bind(library, "retro_set_input_poll", api.set_input_poll) ||
      !Bind(library, "retro_set_input_state", api.set_input_state) ||
      !Bind(library, "retro_init", api.init) || !Bind(library, "retro_load_game", api.load_game) ||
      !Bind(library, "retro_unload_game", api.unload_game) ||
      !Bind(library, "retro_run", api.run) || !Bind(library, "retro_reset", api.reset) ||
      !Bind(library, "retro_get_system_av_info", api.get_system_av_info)) {
    return 1;
  }
  api.set_environment(Environment);
  api.set_video_refresh(Video);
  api.set_audio_sample_batch(Audio);
  api.set_input_poll(Poll);
  api.set_input_state(Input);
  api.init();
  api.run();  // before a game: nothing to run, nothing shown
  Check(g_seen.width == 0, "no frame before the game is loaded");
  if (!api.load_game(nullptr)) {
    std::fprintf(stderr, "frontend: the core would not start without content\n");
    return 1;
  }
  if (std::strcmp(argv[2], "--first-graphics-run") == 0) {
    int run = 0;
    for (api.run(); IsText(); api.run()) ++run;
    std::printf("%d\n", run);
    return 0;
  }
  retro_system_av_info av{};
  api.get_system_av_info(&av);
  g_seen.toldWidth = av.geometry.base_width;
  g_seen.toldHeight = av.geometry.base_height;
  Check(g_seen.noGame, "content-less");
  Check(g_seen.format == RETRO_PIXEL_FORMAT_XRGB8888, "XRGB8888");
  Check(av.timing.fps > 69.99 && av.timing.fps < 70.01, "70 ticks a second");
  Check(av.geometry.base_width == 320 && av.geometry.base_height == 200 &&
            av.geometry.aspect_ratio > 1.33f && av.geometry.aspect_ratio < 1.34f,
        "320 x 200 at 4:3");
  WholeShow(api, ReadLines(argv[2]));
  const size_t samples = g_seen.samples;
  AbortByButton(api);
  EveryButtonAborts(api);
  Check(g_seen.untoldSizes == 0,
        std::to_string(g_seen.untoldSizes) + " frames of a size the frontend was not told");
  WithoutCallbacks(api);
  Check(samples > 0, "silence is handed over");
  Check(Threads() == threads_before, "the core starts no thread");
  if (g_failures == 0) std::printf("1 passed, 0 failed\n");
  return g_failures == 0 ? 0 : 1;
}
