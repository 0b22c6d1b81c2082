#pragma once

#include <cstdint>

namespace nordax {

// The smear's estimates of one row of 320 pixels (display/smear.cpp says
// what they are and why they hold). `row` is the row in its screen, which
// has a row above and a row below it and the row before's last pixels
// before it; each of t, a, e0 and e1 has room for 320 entries and, before
// them, entries -1 to -3 (t: -1 and -2) from the row before. Fills t with
// the row's known sums and a with them folded three deep; stores the first
// estimate in the row and, if that is not the chain, two estimates more,
// each from the one before (e0 then holds the last, e1 the one before it).
// Returns whether what the row holds now is the chain.
bool EstimateSmearRow(uint8_t* row, uint16_t* t, uint16_t* a, uint16_t* e0, uint16_t* e1);

// The same in plain loops the compiler vectorises, always built (the build
// without Highway smears with it; the tests hold the two side by side).
bool EstimateSmearRowPlain(uint8_t* row, uint16_t* t, uint16_t* a, uint16_t* e0, uint16_t* e1);

}  // namespace nordax
