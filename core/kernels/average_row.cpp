#include "kernels/average_row.h"

#include <cstring>
#include <utility>

#include "kernels/row_kernels.h"

// Built once per instruction set Highway knows for this processor family,
// each call going to the best one the processor has.
#ifdef NORDAX_HAVE_HIGHWAY
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernels/average_row.cpp"
#include <hwy/foreach_target.h>  // includes this file once per target
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace nordax {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR
constexpr size_t kRowWidth = 320;

// Each column's left neighbour, (before ++ here)[n - 1 ...], and right
// neighbour, (here ++ next)[1 ...]. Byte shifts across two vectors work
// within 128-bit blocks, so a 256-bit vector first takes the block next door.
template <class D>
HWY_INLINE hn::Vec<D> LeftNeighbours(D d, hn::Vec<D> before, hn::Vec<D> here) {
  if constexpr (hn::MaxLanes(D()) == 32) {
    return hn::CombineShiftRightBytes<15>(d, here, hn::ConcatLowerUpper(d, here, before));
  } else {
    return hn::CombineShiftRightBytes<15>(d, here, before);
  }
}
template <class D>
HWY_INLINE hn::Vec<D> RightNeighbours(D d, hn::Vec<D> here, hn::Vec<D> next) {
  if constexpr (hn::MaxLanes(D()) == 32) {
    return hn::CombineShiftRightBytes<1>(d, hn::ConcatLowerUpper(d, next, here), here);
  } else {
    return hn::CombineShiftRightBytes<1>(d, next, here);
  }
}

// The QuarterSum of four vectors: rounded-up halves of halves, less one
// where a half rounded up that the sum does not.
template <class V>
HWY_INLINE V QuarterSums(V a, V b, V c, V e, V one) {
  const V u = hn::AverageRound(a, b);
  const V v = hn::AverageRound(c, e);
  const V odd = hn::Or(hn::Or(hn::Xor(u, v), hn::Xor(a, b)), hn::Xor(c, e));
  return hn::Sub(hn::AverageRound(u, v), hn::And(odd, one));
}

// Each block is read from the rows as the last row wrote them, in the same
// blocks, so the processor can hand a store still on its way straight to
// the load; the neighbours one column either side come from the blocks next
// door, in registers.
template <bool kLowered, class D>
HWY_INLINE void FilterRow(D d, uint8_t* HWY_RESTRICT row, uint8_t* HWY_RESTRICT self,
                          const uint8_t* HWY_RESTRICT fresh, const uint8_t* HWY_RESTRICT old) {
  using V = hn::Vec<D>;
  constexpr size_t n = hn::MaxLanes(D());
  static_assert(kRowWidth % n == 0);
  // Columns 0 and 319 keep their values, put back in the register: a byte
  // stored after the vector would stop the next row's load of the block
  // from taking the stores on their way.
  const auto first_column = hn::FirstN(d, 1);
  const auto last_column = hn::Eq(hn::Iota(d, 0), hn::Set(d, static_cast<uint8_t>(n - 1)));
  const V one = hn::Set(d, 1);
  const V floor = hn::Set(d, kLowered ? 2 : 1);
  V fresh_before = hn::Zero(d);
  V fresh_here = hn::LoadU(d, fresh);
  V old_here = hn::LoadU(d, old);
  // Unrolled whole, the loads and the row's ends are fixed offsets.
#pragma GCC unroll 20
  for (size_t x = 0; x < kRowWidth; x += n) {
    const bool at_end = x + n == kRowWidth;
    const V fresh_next = at_end ? hn::Zero(d) : hn::LoadU(d, fresh + x + n);
    const V old_next = at_end ? hn::Zero(d) : hn::LoadU(d, old + x + n);
    const V was = hn::LoadU(d, row + x);
    hn::StoreU(was, d, self + x);
    const V sum = QuarterSums(was, LeftNeighbours(d, fresh_before, fresh_here), fresh_here,
                              RightNeighbours(d, old_here, old_next), one);
    // The lowered floor is max(v, 2) - 1.
    const V high = hn::Max(sum, floor);
    V now = kLowered ? hn::Sub(high, one) : high;
    if (x == 0) now = hn::IfThenElse(first_column, was, now);
    if (at_end) now = hn::IfThenElse(last_column, was, now);
    hn::StoreU(now, d, row + x);
    fresh_before = fresh_here;
    fresh_here = fresh_next;
    old_here = old_next;
  }
}
#endif

#if HWY_TARGET != HWY_SCALAR
// Each row from a copy of the row it reads as it was (`old`), the copy of
// itself as it was then serving the next row.
template <bool kLowered>
HWY_INLINE void FilterRows(uint8_t* screen, int first, int last, int toward) {
  // 32 bytes where the vectors hold them, else 16: a row is whole vectors.
  const hn::CappedTag<uint8_t, 32> d;
  alignas(64) uint8_t buffers[2][kRowWidth];
  uint8_t* old = buffers[0];
  uint8_t* self = buffers[1];
  const auto width = static_cast<int>(kRowWidth);
  std::memcpy(old, screen + (first + toward) * width, kRowWidth);
  const int step = first <= last ? 1 : -1;
  for (int y = first; y != last + step; y += step) {
    uint8_t* row = screen + y * width;
    FilterRow<kLowered>(d, row, self, row + toward * width, old);
    std::swap(old, self);
  }
}
#endif

void AverageRowsVector(uint8_t* screen, int first, int last, int toward, bool lowered) {
#if HWY_TARGET == HWY_SCALAR
  AverageRowsPlain(screen, first, last, toward, lowered);
#else
  if (lowered) {
    FilterRows<true>(screen, first, last, toward);
  } else {
    FilterRows<false>(screen, first, last, toward);
  }
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace nordax
HWY_AFTER_NAMESPACE();
#endif

#if !defined(NORDAX_HAVE_HIGHWAY) || HWY_ONCE
namespace nordax {

void AverageRowsPlain(uint8_t* screen, int first, int last, int toward, bool lowered) {
  constexpr int kWidth = 320;
  uint8_t buffers[2][kWidth];
  uint8_t* old = buffers[0];
  uint8_t* self = buffers[1];
  std::memcpy(old, screen + (first + toward) * kWidth, kWidth);
  const int step = first <= last ? 1 : -1;
  for (int y = first; y != last + step; y += step) {
    uint8_t* row = screen + y * kWidth;
    const uint8_t* fresh = row + toward * kWidth;
    std::memcpy(self, row, kWidth);
    for (int x = 1; x < kWidth - 1; ++x) {
      const uint8_t v = QuarterSum(self[x], fresh[x - 1], fresh[x], old[x + 1]);
      if (lowered) {
        row[x] = v > 2 ? static_cast<uint8_t>(v - 1) : uint8_t{1};
      } else {
        row[x] = v > 1 ? v : uint8_t{1};
      }
    }
    std::swap(old, self);
  }
}

#ifdef NORDAX_HAVE_HIGHWAY
HWY_EXPORT(AverageRowsVector);

void AverageRows(uint8_t* screen, int first, int last, int toward, bool lowered) {
  HWY_DYNAMIC_DISPATCH(AverageRowsVector)(screen, first, last, toward, lowered);
}
#else
void AverageRows(uint8_t* screen, int first, int last, int toward, bool lowered) {
  AverageRowsPlain(screen, first, last, toward, lowered);
}
#endif

}  // namespace nordax
#endif
