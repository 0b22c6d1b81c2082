#include <array>
#include <string_view>

#include "machine/work_buffers.h"
#include "control/abort.h"
#include "credits/credits_panel.h"
#include "credits/warp.h"
#include "display/adapter.h"
#include "show/show.h"

namespace nordax {
namespace {

constexpr std::string_view kCaption = "This is u:nordax?";

// Code page 437: \xEF is the intersection sign.
constexpr std::array<std::string_view, 15> kClosingText = {
    "----------u:nordax-/-\xEF"
    "drombak`--------------",
    "And now, the ending words!",
    "This demo was mainly made at Solvik `98....",
    "There was supposed to be music as well, but",
    "we were so tired...",
    "And, as you know......",
    "Code by Tandrel/u:nordax, and music...(?!) by",
    "Mossgrin/u:nordax. AND many thanx to Kobolt Fjun",
    "which was the person to give me the putpixel-",
    "procedure for about 10 months ago...",
    "and of course Tyrne at Orvalla skolan!",
    "Also greetings to Jalmer, who made the font.",
    "I guess thats all.....",
    "No, wait! The code is 99% tovask... ok... c ya.",
    "--------------------------------------------",
};

// Register 7 colours the console's text: dim it from its default grey 42.
void CaptionFade(Show& show) {
  for (int n = 42; n >= 0; --n) {
    show.host.DelayMs(30);
    const auto level = static_cast<uint8_t>(n);
    SetDacEntry(show, 7, level, level, level);
    KeyTest(show);
  }
}

void PlayShow(Show& show) {
  // Start-up: the generator is at 0 and no buffer is held (Show's own state).
  show.host.WriteLine(kCaption);
  show.host.DelayMs(500);
  CaptionFade(show);
  SetVideoMode(show, kGraphicsMode);

  PlayOpening(show, show.opening);
  PlayFireActs(show, show.fire);
  PlayDotRing(show, show.ring);
  CreditsPanelAct(show);
  PanelWarpAct(show, show.warpPhase);
  RippleAct(show, show.warpPhase);

  ReleaseAllBuffers(show);
  SetVideoMode(show, kTextMode);
  for (std::string_view line : kClosingText) show.host.WriteLine(line);
  show.host.DelayMs(500);
  EndProgram(0);
}

}  // namespace

int RunShow(Host& host) {
  Show show(host);
  try {
    PlayShow(show);
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return 0;
}

}  // namespace nordax
