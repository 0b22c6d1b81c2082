#pragma once

#include <span>

#include "machine/script.h"
#include "machine/vga.h"

namespace nordax {

// Acts 1 to 8: the striped background, its flow, the six title words, the
// speed-up and the white-out.
std::span<const ActScript> OpeningActs();

// Writes all 64000 pixels of the striped background.
void DrawOpeningBackground(Screen& back);

}  // namespace nordax
