// The show's script: its caption, the acts in their order, its ending, and
// the abort path. How a script is played is engine.cpp.
#include <array>
#include <string_view>
#include <vector>

#include "control/abort.h"
#include "control/waits.h"
#include "credits/credits_panel.h"
#include "credits/warp.h"
#include "display/adapter.h"
#include "display/console.h"
#include "fire/dot_ring.h"
#include "fire/fire_acts.h"
#include "machine/act_parts.h"
#include "machine/work_buffers.h"
#include "palette/opening.h"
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

// Start-up: the generator is at 0 and no buffer is held (the stage's own
// state); the caption stands for half a second.
void WriteCaption(Stage& s) {
  WriteLine(s, kCaption);
}
constexpr Step kCaptionSetUp[] = {Work(WriteCaption), Delay(500)};

// Register 7 colours the console's text: dimmed from its default grey 42 to
// 0 in 43 steps.
void DimCaption(Stage& s) {
  const auto level = static_cast<uint8_t>(42 - s.position.passes);
  SetDacEntry(s, 7, level, level, level);
}
constexpr Step kCaptionFadePass[] = {Delay(30), Work(DimCaption), kKeyTest};

void SelectGraphics(Stage& s) {
  SetVideoMode(s, kGraphicsMode);
}
constexpr Step kGraphics[] = {Work(SelectGraphics)};

// The end: the buffers released, text mode and the closing text.
void WriteClosingText(Stage& s) {
  ReleaseAllBuffers(s);
  SetVideoMode(s, kTextMode);
  for (std::string_view line : kClosingText) WriteLine(s, line);
}
void EndNormally(Stage& s) {
  s.machine.ending = Ending::kNormal;
}
constexpr Step kEnding[] = {Work(WriteClosingText), Delay(500), Work(EndNormally)};

// The abort path: text mode, the message, one line read.
constexpr Step kAbortPath[] = {Work(ShowAbortMessage), Work(StartReadingLine), kReadLine,
                               Work(EndAfterAbort)};
constexpr ActScript kAbort[] = {{0, kAbortPath, {}, nullptr}};

std::vector<ActScript> MakeShowScript() {
  std::vector<ActScript> script = {
      {0, kCaptionSetUp, {}, nullptr},
      {0, {}, kCaptionFadePass, AfterPasses<43>},
      {0, kGraphics, {}, nullptr},
  };
  for (const std::span<const ActScript> acts :
       {OpeningActs(), FireActs(), DotRingActs(), CreditsPanelActs(), WarpActs()}) {
    script.insert(script.end(), acts.begin(), acts.end());
  }
  script.push_back({0, kEnding, {}, nullptr});
  return script;
}

}  // namespace

std::span<const ActScript> ShowScript() {
  static const std::vector<ActScript> script = MakeShowScript();
  return script;
}

std::span<const ActScript> AbortScript() {
  return kAbort;
}

}  // namespace nordax
