#include "kernels/smear_row.h"

#include "kernels/row_kernels.h"

// Built once per instruction set Highway knows for this processor family,
// each call going to the best one the processor has.
#ifdef NORDAX_HAVE_HIGHWAY
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernels/smear_row.cpp"
#include <hwy/foreach_target.h>  // includes this file once per target
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace nordax {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR
// Sixteen 16-bit lanes where the vectors hold them, else eight: a row is
// whole vectors either way.
using D16 = hn::CappedTag<uint16_t, 16>;
using V16 = hn::Vec<D16>;
constexpr size_t kRowWidth = 320;

HWY_INLINE V16 LoadBytes(const uint8_t* HWY_RESTRICT p) {
  return hn::PromoteTo(D16(), hn::LoadU(hn::Rebind<uint8_t, D16>(), p));
}
HWY_INLINE V16 Div125(V16 x) {
  return hn::ShiftRight<6>(hn::MulHigh(x, hn::Set(D16(), 33555)));
}

// As the plain form's StoreIfChain. The estimates are below 256, so taken
// as signed and narrowed with saturation they keep their bytes.
HWY_INLINE bool StoreIfChain(uint8_t* HWY_RESTRICT row, const uint16_t* HWY_RESTRICT e,
                             const uint16_t* HWY_RESTRICT t) {
  const D16 d;
  const hn::Rebind<uint8_t, D16> d8;
  const hn::RebindToSigned<D16> di;
  V16 wrong = hn::Zero(d);
  for (size_t x = 0; x < kRowWidth; x += hn::Lanes(d)) {
    const V16 here = hn::LoadU(d, e + x);
    const V16 step =
        hn::MulHigh(hn::Add(hn::LoadU(d, t + x), hn::LoadU(d, e + x - 1)), hn::Set(d, 13108));
    wrong = hn::Or(wrong, hn::Xor(here, step));
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di, here)), d8, row + x);
  }
  return hn::AllTrue(d, hn::Eq(wrong, hn::Zero(d)));
}

HWY_INLINE void EstimateFrom(const uint16_t* HWY_RESTRICT a, const uint16_t* HWY_RESTRICT before,
                             uint16_t* HWY_RESTRICT e) {
  const D16 d;
  for (size_t x = 0; x < kRowWidth; x += hn::Lanes(d)) {
    hn::StoreU(Div125(hn::Add(hn::LoadU(d, a + x), hn::LoadU(d, before + x - 3))), d, e + x);
  }
}
#endif

bool EstimateSmearRowVector(uint8_t* HWY_RESTRICT row, uint16_t* HWY_RESTRICT t,
                            uint16_t* HWY_RESTRICT a, uint16_t* HWY_RESTRICT e0,
                            uint16_t* HWY_RESTRICT e1) {
#if HWY_TARGET == HWY_SCALAR
  return EstimateSmearRowPlain(row, t, a, e0, e1);
#else
  const D16 d;
  const size_t n = hn::Lanes(d);
  constexpr auto kWidth = static_cast<ptrdiff_t>(kRowWidth);
  for (size_t x = 0; x < kRowWidth; x += n) {
    const uint8_t* here = row + x;
    const V16 sum = hn::Add(hn::Add(LoadBytes(here - kWidth), LoadBytes(here)),
                            hn::Add(LoadBytes(here + 1), LoadBytes(here + kWidth)));
    hn::StoreU(sum, d, t + x);
  }
  for (size_t x = 0; x < kRowWidth; x += n) {
    const V16 folded = hn::Add(hn::Add(hn::Mul(hn::LoadU(d, t + x), hn::Set(d, 25)),
                                       hn::Mul(hn::LoadU(d, t + x - 1), hn::Set(d, 5))),
                               hn::LoadU(d, t + x - 2));
    hn::StoreU(folded, d, a + x);
    hn::StoreU(Div125(hn::Add(folded, LoadBytes(row + x - 3))), d, e0 + x);
  }
  if (StoreIfChain(row, e0, t)) return true;
  EstimateFrom(a, e0, e1);
  EstimateFrom(a, e1, e0);
  return StoreIfChain(row, e0, t);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace nordax
HWY_AFTER_NAMESPACE();
#endif

#if !defined(NORDAX_HAVE_HIGHWAY) || HWY_ONCE
namespace nordax {
namespace {

constexpr int kWidth = 320;

// The high half of a 16-bit product: one vector instruction.
inline uint16_t MulHigh(uint16_t x, uint16_t c) {
  return static_cast<uint16_t>((uint32_t{x} * c) >> 16);
}
// floor(x / 125) for x up to 32767: (x * ceil(2^22 / 125)) >> 22.
inline uint16_t Div125(uint16_t x) {
  return static_cast<uint16_t>(MulHigh(x, 33555) >> 6);
}
// floor(x / 5) for x up to 1530: (x * ceil(2^16 / 5)) >> 16.
inline uint16_t Div5(uint16_t x) {
  return MulHigh(x, 13108);
}

// The row's pixels from an estimate, and whether every one is the chain's
// step from the one before.
inline bool StoreIfChain(uint8_t* __restrict row, const uint16_t* __restrict e,
                         const uint16_t* __restrict t) {
  uint16_t wrong = 0;
  for (int x = 0; x < kWidth; ++x) {
    wrong = static_cast<uint16_t>(wrong | (e[x] ^ Div5(static_cast<uint16_t>(t[x] + e[x - 1]))));
    row[x] = static_cast<uint8_t>(e[x]);
  }
  return wrong == 0;
}

}  // namespace

// Each loop reads only what the loops before it wrote.
NORDAX_ROW_KERNEL bool EstimateSmearRowPlain(uint8_t* __restrict row, uint16_t* __restrict t,
                                             uint16_t* __restrict a, uint16_t* __restrict e0,
                                             uint16_t* __restrict e1) {
  for (int x = 0; x < kWidth; ++x) {
    t[x] = static_cast<uint16_t>(row[x - kWidth] + row[x] + row[x + 1] + row[x + kWidth]);
  }
  for (int x = 0; x < kWidth; ++x) {
    a[x] = static_cast<uint16_t>(25 * t[x] + 5 * t[x - 1] + t[x - 2]);
    e0[x] = Div125(static_cast<uint16_t>(a[x] + row[x - 3]));
  }
  if (StoreIfChain(row, e0, t)) return true;
  // The row now holds the estimate, but the columns 3 back that the next
  // estimate reads are the estimate's own.
  for (int x = 0; x < kWidth; ++x) e1[x] = Div125(static_cast<uint16_t>(a[x] + e0[x - 3]));
  for (int x = 0; x < kWidth; ++x) e0[x] = Div125(static_cast<uint16_t>(a[x] + e1[x - 3]));
  return StoreIfChain(row, e0, t);
}

#ifdef NORDAX_HAVE_HIGHWAY
HWY_EXPORT(EstimateSmearRowVector);

bool EstimateSmearRow(uint8_t* row, uint16_t* t, uint16_t* a, uint16_t* e0, uint16_t* e1) {
  return HWY_DYNAMIC_DISPATCH(EstimateSmearRowVector)(row, t, a, e0, e1);
}
#else
bool EstimateSmearRow(uint8_t* row, uint16_t* t, uint16_t* a, uint16_t* e0, uint16_t* e1) {
  return EstimateSmearRowPlain(row, t, a, e0, e1);
}
#endif

}  // namespace nordax
#endif
