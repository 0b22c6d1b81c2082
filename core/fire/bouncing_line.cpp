/*
 * Moves the two ends of a line, each coordinate bouncing on its own between two bounds, so the
 * line turns and stretches as it travels.
 */
#include "fire/bouncing_line.h"

#include "numbers/random.h"

namespace nordax {

void StepCoordinate(uint16_t& v, uint8_t& growing, uint16_t step, uint16_t above, uint16_t below) {
  if (growing != 0) {
    v = static_cast<uint16_t>(v + step);
    if (v > above) growing = 0;
  } else {
    v = static_cast<uint16_t>(v - step);
    if (v < below) growing = 1;
  }
}

void StartBouncingLine(BouncingLine& l, RandomGenerator& random) {
  l.x1 = static_cast<uint16_t>(random.Random(300) + 10);
  l.y1 = static_cast<uint16_t>(random.Random(150) + 10);
  l.x2 = static_cast<uint16_t>(random.Random(300) + 10);
  l.y2 = static_cast<uint16_t>(random.Random(150) + 10);
  l.x1Growing = 1;
  l.y1Growing = 1;
  l.x2Growing = 0;
  l.y2Growing = 0;
}

// Each bound leaves room for one last step: x1 at 313 still moves to 318, and at 6 back to 1. So
// from the start values the unsigned coordinates never drop below 1.
void StepBouncingLine(BouncingLine& l) {
  StepCoordinate(l.x1, l.x1Growing, 5, 313, 6);
  StepCoordinate(l.y1, l.y1Growing, 5, 193, 6);
  StepCoordinate(l.y2, l.y2Growing, 3, 195, 4);
  StepCoordinate(l.x2, l.x2Growing, 4, 314, 5);
}

}  // namespace nordax
