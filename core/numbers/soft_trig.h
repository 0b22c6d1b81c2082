#pragma once

#include "numbers/soft_extended.h"

namespace nordax {

// Sine and cosine of the software extended type, in integer arithmetic only,
// so that every machine gives the same bits: the argument is reduced modulo
// pi/2 against 2/pi to 192 bits (exact enough for any finite argument), and
// the Taylor series is summed in 64-bit fixed point.
//
// The results are within a few units of the 64th bit of the true value,
// though not always the x87's own bits. That is enough: the show only
// multiplies a sine or cosine by an amplitude of at most 200 and rounds it
// to a pixel, and its arguments keep every such product at least 2e-6 from
// a half, so any result accurate to double precision gives the same pixel.
// The checksums of the whole show, taken with these functions, prove it.
SoftExtended SoftSin(SoftExtended x);
SoftExtended SoftCos(SoftExtended x);

}  // namespace nordax
