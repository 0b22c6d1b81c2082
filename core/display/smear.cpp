#include "display/smear.h"

#include "base/stage.h"

namespace nordax {

void SmearScreen(Screen& p) {
  // In offset order: the pixel above and the one to the left are already new.
  for (int i = 320; i <= 63679; ++i) {
    const auto s = static_cast<uint16_t>(p[i - 320] + p[i - 1] + p[i] + p[i + 1] + p[i + 320]);
    p[i] = static_cast<uint8_t>(s / 5);
  }
}

void SmearBackScreen(Stage& stage) {
  SmearScreen(stage.backScreen);
}

}  // namespace nordax
