#pragma once

#include <cstdint>

namespace nordax {

// The fire's filters over rows `first` to `last` of a 320-byte-wide screen
// (either way round), each row reading its neighbour row `toward` (+1: the
// row below, -1: the row above), which the pass has already written or, for
// the first row, never writes. In the column-by-column order, when (x, y) is
// visited its neighbours at x - 1 and x in the row it reads already hold
// their new values, while the one at x + 1 and the pixel itself still hold
// their old ones. Column x becomes the QuarterSum (kernels/row_kernels.h) of
// those four, then v if v > 1, else 1; lowered, v - 1 if that is > 1, else 1.
// Columns 0 and 319 keep their values.
void AverageRows(uint8_t* screen, int first, int last, int toward, bool lowered);

// The same a row at a time from copies of the two rows as they were, a byte
// at a time, always built (the build without Highway filters with it; the
// tests hold the two side by side).
void AverageRowsPlain(uint8_t* screen, int first, int last, int toward, bool lowered);

}  // namespace nordax
