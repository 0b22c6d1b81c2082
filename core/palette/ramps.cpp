#include "palette/ramps.h"

#include "display/adapter.h"
#include "machine/stage.h"

namespace nordax {
namespace {

void Set(Stage& stage, int i, int red, int green, int blue) {
  SetDacEntry(stage, static_cast<uint8_t>(i), static_cast<uint8_t>(red),
              static_cast<uint8_t>(green), static_cast<uint8_t>(blue));
}

}  // namespace

// Black through orange to yellow, back to pure red, then red.
void SetFirePalette(Stage& stage) {
  for (int i = 1; i <= 255; ++i) {
    if (i <= 63) {
      Set(stage, i, i, i / 2, 0);
    } else if (i <= 126) {
      Set(stage, i, 63, 31 + (i - 63) / 2, 0);
    } else if (i <= 189) {
      Set(stage, i, 63, 189 - i, 0);
    } else {
      Set(stage, i, 63, 0, 0);
    }
  }
}

// Red = green, rising to 31 in the middle and falling again.
void SetGoldPalette(Stage& stage) {
  for (int i = 1; i <= 255; ++i) {
    const int level = i <= 127 ? i / 4 : 63 - i / 4;
    Set(stage, i, level, level, 0);
  }
}

void SetBlackPalette(Stage& stage) {
  for (int i = 0; i <= 255; ++i) Set(stage, i, 0, 0, 0);
}

// Grey, grey to orange, orange to yellow, then yellow.
void SetRingPalette(Stage& stage) {
  for (int i = 1; i <= 255; ++i) {
    if (i <= 31) {
      Set(stage, i, i, i, i);
    } else if (i <= 94) {
      Set(stage, i, 31 + (i - 31) / 2, 31, 31 - (i - 31) / 2);
    } else if (i <= 156) {
      Set(stage, i, 63, 31 + (i - 94) / 2, 0);
    } else {
      Set(stage, i, 63, 63, 0);
    }
  }
}

}  // namespace nordax
