#include "palette/cycle.h"

#include <array>

#include "display/adapter.h"
#include "machine/stage.h"

namespace nordax {
namespace {

// Registers 2 to 254 form the ring that turns; register 1 shadows 254.
constexpr int kRingColours = 253;

}  // namespace

// Three passes over the registers: save the n + 1 top colours, shift the rest
// up (downward, so every read finds the colour from before the call), wrap the
// saved ones to the bottom. The show passes at most 36 places.
// Deliberate change: a count above 129 read and wrote outside the
// palette; larger counts are taken modulo the ring of 253, which is the same
// turn: up to 252 the
// passes below do exactly what they do for small n (the store holds all 253
// colours), and 253 to 255 become 0 to 2. So registers 0 and 255 are never
// touched and every read and write stays inside the palette.
void CyclePalette(Stage& stage, uint8_t n) {
  const int places = n % kRingColours;
  std::array<DacEntry, kRingColours> store;
  for (int k = 0; k <= places; ++k) {
    store[static_cast<size_t>(k)] = GetDacEntry(stage, static_cast<uint8_t>(254 - k));
  }
  for (int j = 254; j >= places + 1; --j) {
    const DacEntry c = GetDacEntry(stage, static_cast<uint8_t>(j - places));
    SetDacEntry(stage, static_cast<uint8_t>(j), c.red, c.green, c.blue);
  }
  for (int k = 0; k <= places; ++k) {
    const DacEntry& c = store[static_cast<size_t>(k)];
    SetDacEntry(stage, static_cast<uint8_t>(places + 1 - k), c.red, c.green, c.blue);
  }
}

}  // namespace nordax
