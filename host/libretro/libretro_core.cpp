// nordax as a libretro core: content-less; each retro_run is one frame tick
// of the show's own clock. The show's text console is drawn as the text mode
// it is (80 x 25 cells of 8 x 16); after the show's end its last screen is
// held until a button or a key, then the core asks the frontend to close it.
// Its state is the show's saved state and the little the core keeps between
// runs, so that save states, rewind and run-ahead play the show exactly.
#include <libretro.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/libretro/announce.h"
#include "host/platform/environment.h"
#include "host/player/player.h"
#include "host/player/xrgb.h"
#include "host/text/console_font.h"
#include "host/text/text_screen.h"
#include "nordax/core.h"
#include "nordax/little_endian.h"

namespace nordax {
namespace {

// The show's own rate: each run is one of its frame ticks.
constexpr double kTickUs = TickPeriodUs(kDefaultFps);
constexpr uint32_t kSampleRate = 48000;
// Silence owed to the frontend, counted in millionths of a sample: each
// tick owes the sample rate times the tick's microseconds.
constexpr uint64_t kMicroSamplesPerTick = uint64_t{kSampleRate} * TickPeriodUs(kDefaultFps);

// Everything the frontend's calls share: the libretro API is a set of free
// functions, so the one show lives here.
struct Frontend {
  retro_environment_t environment = nullptr;
  retro_video_refresh_t video = nullptr;
  retro_audio_sample_batch_t audio = nullptr;
  retro_input_poll_t poll = nullptr;
  retro_input_state_t input = nullptr;
  retro_log_printf_t log = nullptr;
};

struct Session {
  std::unique_ptr<Player> player;
  TextScreen text;
  std::string keys;         // from the keyboard callback, since the last run
  bool keyPressed = false;  // any key or button pressed since the last run
  uint16_t buttons = 0;     // the joypad's buttons at the last run
  // The frame size the frontend was last told (by the A/V info, or since).
  unsigned width = kScreenWidth;
  unsigned height = kScreenHeight;
  bool shutDown = false;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(TextScreen::kWidth * TextScreen::kHeight);
  uint64_t microSamplesOwed = 0;  // below one sample
};

Frontend g_frontend;
Session g_session;

bool IsModifier(unsigned keycode) {
  return keycode >= RETROK_NUMLOCK && keycode <= RETROK_COMPOSE;
}

// The byte a PC keyboard gives for this key, as the window has it: the
// character where there is one, else 0 for a key that gives none of ASCII.
void RETRO_CALLCONV OnKey(bool down, unsigned keycode, uint32_t character, uint16_t /*modifiers*/) {
  if (!down) return;
  if (character == 0 && (keycode == RETROK_UNKNOWN || IsModifier(keycode))) return;
  char byte = 0;
  if (character != 0 && character < 128) {
    byte = static_cast<char>(character);
  } else if (keycode == RETROK_RETURN || keycode == RETROK_KP_ENTER) {
    byte = '\r';
  } else if (keycode == RETROK_BACKSPACE || keycode == RETROK_ESCAPE || keycode == RETROK_TAB) {
    byte = static_cast<char>(keycode);
  }
  g_session.keys += byte;
  g_session.keyPressed = true;
}

// A frontend may set any callback to null at any time; a call it cannot
// take is not made.
bool Environment(unsigned command, void* data) {
  return g_frontend.environment != nullptr && g_frontend.environment(command, data);
}

uint64_t StartTime() {
  retro_variable variable{kClockOption, nullptr};
  if (Environment(RETRO_ENVIRONMENT_GET_VARIABLE, &variable) && variable.value != nullptr &&
      std::strcmp(variable.value, kLocalTimeOfDay) == 0) {
    return LocalTimeOfDayUs();
  }
  return Settings{}.startTimeUs;
}

void StartShow() {
  g_session.text = TextScreen();
  g_session.player = std::make_unique<Player>(PlaySettings{.show = {.startTimeUs = StartTime()}});
  g_session.player->AddConsole(g_session.text);
  g_session.keys.clear();
  g_session.keyPressed = false;
  g_session.shutDown = false;
}

// Newly pressed buttons of the joypad: on a line being read, Start and A end
// it; otherwise any of them is a key.
void TakeButtons() {
  if (g_frontend.input == nullptr) return;
  uint16_t now = 0;
  for (unsigned id = 0; id <= RETRO_DEVICE_ID_JOYPAD_R3; ++id) {
    if (g_frontend.input(0, RETRO_DEVICE_JOYPAD, 0, id) != 0) now |= uint16_t(1u << id);
  }
  const uint16_t pressed = now & ~g_session.buttons;
  g_session.buttons = now;
  if (pressed == 0) return;
  g_session.keyPressed = true;
  const bool reading = g_session.player->core().state() == RunState::kReadingLine;
  const bool enter =
      (pressed & (1u << RETRO_DEVICE_ID_JOYPAD_START | 1u << RETRO_DEVICE_ID_JOYPAD_A)) != 0;
  g_session.keys += reading && enter ? '\r' : '\0';
}

// The frontend is told of every change of the frame's size, whatever
// brought it (the mode, a reset).
void Present(unsigned width, unsigned height) {
  if (width != g_session.width || height != g_session.height) {
    retro_game_geometry geometry{width, height, TextScreen::kWidth, TextScreen::kHeight,
                                 4.0f / 3.0f};
    Environment(RETRO_ENVIRONMENT_SET_GEOMETRY, &geometry);
    g_session.width = width;
    g_session.height = height;
  }
  if (g_frontend.video != nullptr) {
    g_frontend.video(g_session.pixels.data(), width, height, width * sizeof(uint32_t));
  }
}

void ShowPicture() {
  // Either screen is drawn again only when it changed; the frontend gets a
  // frame each run all the same.
  Player& player = *g_session.player;
  const Player::MonitorChange change = player.TakeMonitorChange();
  if (change.picture) {
    const std::array<uint32_t, 256> colours = XrgbColours(change.picture->palette);
    for (int i = 0; i < kScreenBytes; ++i)
      g_session.pixels[static_cast<size_t>(i)] = colours[change.picture->pixels[i]];
  } else if (change.text) {
    g_session.text.Render(ConsoleFont(), g_session.pixels);
  }
  if (player.core().graphics()) {
    Present(kScreenWidth, kScreenHeight);
  } else {
    Present(TextScreen::kWidth, TextScreen::kHeight);
  }
}

// The show has no sound; a frontend that keeps time by its audio gets
// silence at the rate it was told.
void PlaySilence() {
  if (g_frontend.audio == nullptr) return;
  static const std::array<int16_t, 2 * 1024> kSilence{};
  g_session.microSamplesOwed += kMicroSamplesPerTick;
  auto frames = static_cast<size_t>(g_session.microSamplesOwed / 1'000'000);
  g_session.microSamplesOwed %= 1'000'000;
  while (frames > 0) {
    const size_t batch = frames < kSilence.size() / 2 ? frames : kSilence.size() / 2;
    g_frontend.audio(kSilence.data(), batch);
    frames -= batch;
  }
}

// A saved state: what the core keeps between runs (the buttons held, the
// silence owed), the show's state, and zeros up to the one size the
// frontend is told, which no state exceeds. Little-endian throughout.
constexpr size_t kSessionBytes = 4 + 2 + 4;  // the show's state's length, buttons, owed

size_t SerializedSize() {
  return kSessionBytes + MaxStateBytes();
}

bool Serialize(std::span<uint8_t> into) {
  if (!g_session.player || into.size() < SerializedSize()) return false;
  into = into.first(SerializedSize());
  const size_t length = g_session.player->core().SaveState(into.subspan(kSessionBytes));
  if (length == 0) return false;
  StoreLittleEndian(into.data(), length, 4);
  StoreLittleEndian(into.data() + 4, g_session.buttons, 2);
  StoreLittleEndian(into.data() + 6, g_session.microSamplesOwed, 4);
  std::fill(into.begin() + static_cast<std::ptrdiff_t>(kSessionBytes + length), into.end(), 0);
  return true;
}

void Log(retro_log_level level, const std::string& text) {
  if (g_frontend.log != nullptr) g_frontend.log(level, "nordax: %s\n", text.c_str());
}

// A state that is none is refused, and the show goes on as it was.
bool Unserialize(std::span<const uint8_t> state) {
  if (!g_session.player) return false;
  if (state.size() < kSessionBytes) {
    Log(RETRO_LOG_WARN, "the state was not loaded: it is cut short");
    return false;
  }
  const auto length = static_cast<size_t>(LoadLittleEndian(state.data(), 4));
  const uint64_t owed = LoadLittleEndian(state.data() + 6, 4);
  if (length > state.size() - kSessionBytes || owed >= 1'000'000) {
    Log(RETRO_LOG_WARN, "the state was not loaded: it is not one this core saved");
    return false;
  }
  // Every state this core saves is of the one size, the show's state
  // followed by zeros.
  const std::span<const uint8_t> padding = state.subspan(kSessionBytes + length);
  if (state.size() != SerializedSize() ||
      !std::all_of(padding.begin(), padding.end(), [](uint8_t b) { return b == 0; })) {
    Log(RETRO_LOG_WARN,
        "the state was not loaded: it is not of the size, or not padded as, "
        "this core saves its states");
    return false;
  }
  const std::string problem = g_session.player->LoadState(state.subspan(kSessionBytes, length));
  if (!problem.empty()) {
    Log(RETRO_LOG_WARN, "the state was not loaded: " + problem);
    return false;
  }
  g_session.buttons = static_cast<uint16_t>(LoadLittleEndian(state.data() + 4, 2));
  g_session.microSamplesOwed = owed;
  g_session.keyPressed = false;
  g_session.shutDown = false;
  return true;
}

}  // namespace
}  // namespace nordax

using nordax::g_frontend;
using nordax::g_session;

extern "C" {

RETRO_API unsigned retro_api_version() {
  return RETRO_API_VERSION;
}

RETRO_API void retro_set_environment(retro_environment_t environment) {
  g_frontend.environment = environment;
  bool noGame = true;
  nordax::Environment(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &noGame);
  nordax::AnnounceOptions(nordax::Environment);
}

RETRO_API void retro_set_video_refresh(retro_video_refresh_t video) {
  g_frontend.video = video;
}
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t audio) {
  g_frontend.audio = audio;
}
RETRO_API void retro_set_input_poll(retro_input_poll_t poll) {
  g_frontend.poll = poll;
}
RETRO_API void retro_set_input_state(retro_input_state_t input) {
  g_frontend.input = input;
}
RETRO_API void retro_set_controller_port_device(unsigned, unsigned) {}

RETRO_API void retro_get_system_info(retro_system_info* info) {
  *info = {};
  info->library_name = "nordax";
  info->library_version = NORDAX_VERSION;
  info->valid_extensions = "";
  info->need_fullpath = false;
  info->block_extract = false;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
  *info = {};
  info->geometry = {nordax::kScreenWidth, nordax::kScreenHeight, nordax::TextScreen::kWidth,
                    nordax::TextScreen::kHeight, 4.0f / 3.0f};
  info->timing.fps = 1e6 / nordax::kTickUs;
  info->timing.sample_rate = nordax::kSampleRate;
}

RETRO_API void retro_init() {
  retro_log_callback log{};
  g_frontend.log =
      nordax::Environment(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &log) ? log.log : nullptr;
}
RETRO_API void retro_deinit() {
  g_session.player.reset();
}

RETRO_API bool retro_load_game(const retro_game_info* /*game*/) {
  retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
  if (!nordax::Environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) return false;
  static const retro_keyboard_callback kKeyboard{nordax::OnKey};
  nordax::Environment(RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK,
                      const_cast<retro_keyboard_callback*>(&kKeyboard));
  nordax::AnnounceInputs(nordax::Environment);
  nordax::StartShow();
  // The frontend asks for the A/V info next: the size it gives.
  g_session.width = nordax::kScreenWidth;
  g_session.height = nordax::kScreenHeight;
  return true;
}

RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) {
  return false;
}
RETRO_API void retro_unload_game() {
  g_session.player.reset();
}
RETRO_API void retro_reset() {
  if (g_session.player) nordax::StartShow();
}

// Before a game is loaded, or after it is unloaded, there is nothing to run.
RETRO_API void retro_run() {
  using namespace nordax;
  if (!g_session.player) return;
  if (g_frontend.poll != nullptr) g_frontend.poll();
  TakeButtons();
  Player& player = *g_session.player;
  if (player.core().state() == RunState::kEnded) {
    // The last screen stays until a button or a key, as the DOS prompt kept it.
    if (g_session.keyPressed && !g_session.shutDown) {
      g_session.shutDown = true;
      Environment(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
    }
  } else {
    player.Step({.keys = g_session.keys});
  }
  g_session.keys.clear();
  g_session.keyPressed = false;
  ShowPicture();
  PlaySilence();
}

RETRO_API unsigned retro_get_region() {
  return RETRO_REGION_NTSC;
}
// One size for every state of the show, as rewind needs.
RETRO_API size_t retro_serialize_size() {
  return nordax::SerializedSize();
}
RETRO_API bool retro_serialize(void* data, size_t size) {
  return data != nullptr && nordax::Serialize({static_cast<uint8_t*>(data), size});
}
RETRO_API bool retro_unserialize(const void* data, size_t size) {
  return data != nullptr && nordax::Unserialize({static_cast<const uint8_t*>(data), size});
}
RETRO_API void* retro_get_memory_data(unsigned) {
  return nullptr;
}
RETRO_API size_t retro_get_memory_size(unsigned) {
  return 0;
}
RETRO_API void retro_cheat_reset() {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}

}  // extern "C"
