/*
 * Declares the millisecond wait, which the show's host carries out.
 */
#pragma once

#include <cstdint>

namespace nordax {

struct Show;

void DelayMs(Show& show, uint16_t ms);

}  // namespace nordax
