// A small libretro frontend for the tests: loads the built core with dlopen,
// as RetroArch does, and plays it. It needs no test library, so that a build
// for another machine runs it too (under qemu).
//
//   frontend CORE GOLDEN   every frame of the whole show against the golden
//                          checksums, played plainly and with run-ahead (a
//                          state saved and loaded at every run), then an
//                          abort by a button, the line typed, the held
//                          screens, and states saved and loaded at moments of
//                          every kind; exit 0 when all hold
//   frontend CORE --first-graphics-run
//                          prints how many runs come before the first
//                          picture of mode 13h
//   frontend CORE --save-after RUNS FILE
//                          saves the state after RUNS runs into FILE
//   frontend CORE --screen-after RUNS FILE
//                          writes the frame shown after RUNS runs into FILE:
//                          its pixels 0x00RRGGBB, little-endian, row by row
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif
#include <libretro.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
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
  // The core options and the buttons' descriptions it gave, what it logged.
  std::vector<std::string> options;
  std::vector<std::string> optionInfo;
  int buttonsDescribed = 0;
  std::vector<std::string> logged;
};
Seen g_seen;

void RETRO_CALLCONV Log(retro_log_level, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  g_seen.logged.emplace_back(line);
}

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
    case RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION:
      *static_cast<unsigned*>(data) = 2;
      return true;
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2:
      for (const retro_core_option_v2_definition* d =
               static_cast<retro_core_options_v2*>(data)->definitions;
           d->key != nullptr; ++d) {
        g_seen.options.emplace_back(d->desc);
        g_seen.optionInfo.emplace_back(d->info != nullptr ? d->info : "");
      }
      return true;
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
      for (const retro_input_descriptor* d = static_cast<retro_input_descriptor*>(data);
           d->description != nullptr; ++d) {
        g_seen.buttonsDescribed += d->device == RETRO_DEVICE_JOYPAD;
      }
      return true;
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
      static_cast<retro_log_callback*>(data)->log = Log;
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
  size_t (*serialize_size)();
  bool (*serialize)(void*, size_t);
  bool (*unserialize)(const void*, size_t);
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

// A state as the frontend keeps it: the one size the core says.
std::vector<uint8_t> Save(const CoreApi& api) {
  std::vector<uint8_t> state(api.serialize_size());
  Check(api.serialize(state.data(), state.size()), "a state is saved");
  return state;
}

// Every run of the whole show one frame: the text ticks of the caption,
// then the golden frames in order, then the held closing text. With run-ahead
// as RetroArch makes it, after each run the state is saved, a run made
// ahead, and the state loaded again: the next run is the show's next tick.
void WholeShow(const CoreApi& api, const std::vector<std::string>& golden, bool run_ahead) {
  nordax::Core reference;
  size_t frame = 0;
  bool text_after_graphics = false;
  g_seen.shutdown = false;
  api.reset();
  for (int run = 0; run < 20000 && reference.state() != nordax::RunState::kEnded; ++run) {
    api.run();
    if (run_ahead) {
      const std::vector<uint8_t> state = Save(api);
      // What the run showed; the run ahead is not seen (its sizes are told).
      const Seen shown = g_seen;
      api.run();
      Check(api.unserialize(state.data(), state.size()), "a state is loaded");
      g_seen.width = shown.width;
      g_seen.height = shown.height;
      g_seen.pixels = shown.pixels;
    }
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

// A digest of what the last run showed.
uint64_t Shown() {
  uint64_t h = 1469598103934665603ull ^ (uint64_t{g_seen.width} << 16 | g_seen.height);
  for (uint32_t p : g_seen.pixels) h = (h ^ p) * 1099511628211ull;
  return h;
}

// What the next runs show; Start is pressed for the run `start_at`.
std::vector<uint64_t> Next(const CoreApi& api, int runs, int start_at = -1) {
  std::vector<uint64_t> shown;
  for (int run = 0; run < runs; ++run) {
    g_seen.buttons = run == start_at ? 1u << RETRO_DEVICE_ID_JOYPAD_START : 0;
    const size_t samples = g_seen.samples;
    api.run();
    // The silence handed over counts too: a load restores what was owed.
    shown.push_back(Shown() ^ (g_seen.samples - samples) * 0x9e3779b97f4a7c15ull);
  }
  g_seen.buttons = 0;
  return shown;
}

// Bytes that are no state are refused with a reason logged, and the show
// goes on as it was.
void NoStateIsLoaded(const CoreApi& api) {
  const std::vector<uint8_t> before = Save(api);
  std::vector<uint8_t> zeros(before.size());
  std::vector<uint8_t> flipped = before;
  flipped[5000] ^= 4;
  std::vector<uint8_t> other = before;
  other[10] = 'X';  // the show's state's first byte
  std::vector<uint8_t> longer = before;
  longer.push_back(0);
  std::vector<uint8_t> twice = before;
  twice.insert(twice.end(), before.begin(), before.end());
  std::vector<uint8_t> padding = before;
  padding.back() = 1;
  std::vector<uint8_t> junk = before;
  junk.insert(junk.end(), 16, 0xa5);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"nothing", {}},
      {"a few bytes", std::vector<uint8_t>(before.begin(), before.begin() + 6)},
      {"cut short", std::vector<uint8_t>(before.begin(), before.begin() + 3000)},
      {"zeros", zeros},
      {"a byte flipped", flipped},
      {"another program's", other},
      {"one byte more", longer},
      {"twice the size", twice},
      {"a padding byte changed", padding},
      {"16 bytes of junk after it", junk},
  };
  for (const auto& c : cases) {
    g_seen.logged.clear();
    const uint8_t none = 0;
    Check(!api.unserialize(c.bytes.empty() ? &none : c.bytes.data(), c.bytes.size()),
          std::string(c.what) + " is refused");
    Check(Save(api) == before, std::string(c.what) + " changes nothing");
    Check(c.bytes.size() < 10 || (g_seen.logged.size() == 1 &&
                                  g_seen.logged[0].find("not loaded") != std::string::npos),
          std::string(c.what) + ": the reason is logged");
  }
  Check(!api.unserialize(nullptr, before.size()), "no bytes at all are refused");
}

// At moments of every kind a state is saved, the show played on, the state
// loaded and the show played on again: the same runs, also when the state
// is loaded after a reset. Every state is of the one size.
void SavedStates(const CoreApi& api) {
  const size_t size = api.serialize_size();
  Check(size > 0 && size <= (1u << 20), "a state of at most 1 MB");
  const struct {
    const char* name;
    int runs;
    bool abort = false;  // by a button, and "ok" typed on the line read then
    int start_at = -1;   // Start pressed after the state was saved
  } moments[] = {{"the caption", 20},    {"the opening", 700},  {"the fire", 3500},
                 {"the dot ring", 6400}, {"the credits", 9100}, {"the line read", 2000, true, 10},
                 {"the held end", 20000}};
  for (const auto& m : moments) {
    api.reset();
    for (int run = 0; run < m.runs; ++run) api.run();
    if (m.abort) {
      g_seen.buttons = 1u << RETRO_DEVICE_ID_JOYPAD_X;
      api.run();
      g_seen.buttons = 0;
      api.run();
      for (char c : std::string("ok"))
        g_seen.keyboard(true, static_cast<unsigned>(c), static_cast<uint32_t>(c), 0);
      api.run();
    }
    const std::vector<uint8_t> state = Save(api);
    Check(state.size() == size, std::string(m.name) + ": the one size");
    const std::vector<uint64_t> after = Next(api, 300, m.start_at);
    Check(api.unserialize(state.data(), state.size()), std::string(m.name) + ": loaded");
    Check(Next(api, 300, m.start_at) == after,
          std::string(m.name) + ": the same runs after a load");
    api.reset();
    for (int run = 0; run < 5; ++run) api.run();
    Check(api.unserialize(state.data(), state.size()), std::string(m.name) + ": loaded again");
    Check(Next(api, 300, m.start_at) == after, std::string(m.name) + ": the same after a reset");
    if (m.runs == 700) NoStateIsLoaded(api);
  }
  g_seen.shutdown = false;
  g_seen.buttons = 1u << RETRO_DEVICE_ID_JOYPAD_B;
  api.run();
  g_seen.buttons = 0;
  Check(g_seen.shutdown, "a button after a held end loaded shuts the core down");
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
  const bool save_after = argc == 5 && std::strcmp(argv[2], "--save-after") == 0;
  const bool screen_after = argc == 5 && std::strcmp(argv[2], "--screen-after") == 0;
  if (argc != 3 && !save_after && !screen_after) {
    std::fprintf(stderr,
                 "usage: frontend CORE GOLDEN | frontend CORE --first-graphics-run\n"
                 "       frontend CORE --save-after RUNS FILE\n"
                 "       frontend CORE --screen-after RUNS FILE\n");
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
      !Bind(library, "retro_get_system_av_info", api.get_system_av_info) ||
      !Bind(library, "retro_serialize_size", api.serialize_size) ||
      !Bind(library, "retro_serialize", api.serialize) ||
      !Bind(library, "retro_unserialize", api.unserialize)) {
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
  if (screen_after) {
    for (long run = std::atol(argv[3]); run > 0; --run) api.run();
    std::vector<uint8_t> bytes;
    for (uint32_t p : g_seen.pixels) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(p >> (8 * i)));
    }
    std::ofstream out(argv[4], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    std::printf("%u %u\n", g_seen.width, g_seen.height);
    return out ? 0 : 1;
  }
  if (save_after) {
    for (long run = std::atol(argv[3]); run > 0; --run) api.run();
    const std::vector<uint8_t> state = Save(api);
    std::ofstream out(argv[4], std::ios::binary);
    out.write(reinterpret_cast<const char*>(state.data()),
              static_cast<std::streamsize>(state.size()));
    out.close();
    return out && g_failures == 0 ? 0 : 1;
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
  const std::vector<std::string> golden = ReadLines(argv[2]);
  WholeShow(api, golden, false);
  const size_t samples = g_seen.samples;
  WholeShow(api, golden, true);
  SavedStates(api);
  Check(g_seen.options == std::vector<std::string>{"Clock"} && g_seen.optionInfo[0].size() > 20,
        "the clock option, described, through the v2 interface");
  Check(g_seen.buttonsDescribed == 16, "every button described");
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
