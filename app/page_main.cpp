// nordax in a web page: the page hands over its query's name=value pairs as
// the arguments; they choose the clock and the tick rate. The page's script
// then gives the show its turns (nordax_page_turn), each animation frame or,
// while it runs ahead, at once.
#include <emscripten.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/page_options.h"
#include "host/web/page.h"
#include "host/web/page_player.h"

namespace {

std::unique_ptr<nordax::PagePlayer> g_player;

}  // namespace

// 0: call again at the next animation frame; 1: at once; -1: never again.
extern "C" EMSCRIPTEN_KEEPALIVE int nordax_page_turn(double now_ms, int visible) {
  using Next = nordax::PagePlayer::Next;
  if (!g_player) return -1;
  switch (g_player->Turn(now_ms, visible != 0)) {
    case Next::kAnimationFrame:
      return 0;
    case Next::kAtOnce:
      return 1;
    case Next::kNever:
      break;
  }
  return -1;
}

// The page's controls.
extern "C" EMSCRIPTEN_KEEPALIVE void nordax_page_hold() {
  if (g_player) g_player->Hold();
}
extern "C" EMSCRIPTEN_KEEPALIVE void nordax_page_play(double now_ms) {
  if (g_player) g_player->Play(now_ms);
}
extern "C" EMSCRIPTEN_KEEPALIVE void nordax_page_seek(double frame) {
  if (g_player && frame >= 0) g_player->Seek(static_cast<uint64_t>(frame));
}
extern "C" EMSCRIPTEN_KEEPALIVE void nordax_page_next_frame() {
  if (g_player) g_player->NextFrame();
}
extern "C" EMSCRIPTEN_KEEPALIVE void nordax_page_previous_frame() {
  if (g_player) g_player->PreviousFrame();
}
// 1 when the show starts again (the page then gives it its turns again).
extern "C" EMSCRIPTEN_KEEPALIVE int nordax_page_play_again() {
  if (!g_player) return 0;
  g_player->PlayAgain();
  return 1;
}

int main(int argc, char** argv) {
  using namespace nordax;
  const std::vector<std::string_view> query(argv + 1, argv + argc);
  const ParsedPageSettings parsed = ParsePageSettings(query);
  if (!parsed.settings) {
    page::Ended(2, "nordax: " + parsed.error);
    return 2;
  }
  g_player = std::make_unique<PagePlayer>(*parsed.settings);
  return 0;
}
