/*
 * Produces test cases for 80-bit extended arithmetic and works out their results twice: with the
 * software type, and with long double where that has a 64-bit significand. Cases come from a fixed
 * list of edge cases or from random operands shaped for the operation, and Agrees decides whether
 * two results match. Operands and results travel as Bits, a sign and exponent word plus a 64-bit
 * significand; integers and doubles are carried in the significand word alone. Cases can also be
 * written as text lines and parsed back, so results can be compared without the hardware at hand.
 */
#include "exactness/extended_cases.h"

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "numbers/bit_cast.h"
#include "numbers/real.h"
#include "numbers/soft_extended.h"
#include "numbers/soft_trig.h"

namespace nordax::exactness {
namespace {

// The format stores its leading 1 openly in bit 63, so normal values must have this bit set and
// subnormals must not.
constexpr uint64_t kTop = SoftExtended::kIntegerBit;
constexpr int kBias = SoftExtended::kBias;

SoftExtended Soft(Bits b) {
  return SoftExtended::FromBits(b.signExponent, b.significand);
}
Bits BitsOf(SoftExtended x) {
  return {x.SignExponent(), x.Significand()};
}
// Holds the two's complement pattern in the significand word with a zero sign word: -1 becomes
// sixty-four ones. Such a Bits is not an extended value and must not be handed to Soft.
Bits Integer(int64_t v) {
  return {0, static_cast<uint64_t>(v)};
}

// significand * 2^(exponent - 63) with the top bit of the significand set,
// as the format holds it: subnormal, or zero, below the normal range.
Bits Value(bool negative, int exponent, uint64_t significand) {
  const int field = exponent + kBias;
  const uint16_t sign = negative ? 0x8000 : 0;
  // An exponent past the top of the range becomes an infinity of the same sign.
  if (field >= SoftExtended::kSpecialField) return {static_cast<uint16_t>(sign | 0x7fff), kTop};
  if (field >= 1) return {static_cast<uint16_t>(sign | field), significand};
  // Subnormals share the scale of field 1, so the significand moves right by the distance below
  // it. A field of 0 shifts by 1, turning the top bit into 2^62.
  const int shift = 1 - field;
  // Shifting a 64-bit value by 64 or more is undefined, so that case is given as zero. Bits
  // shifted out are dropped without rounding.
  return {sign, shift >= 64 ? 0 : significand >> shift};
}

// Gives an exponent that Partner can offset and pass back to Value. Zero has no leading bit to
// measure, so it is placed at the very bottom of the range.
int ExponentOf(Bits b) {
  return SoftExtended::FromBits(b.signExponent, b.significand).IsZero()
             ? -kBias
             : Soft(b).Unpack().exponent - kBias;
}

const Bits kZero{0, 0};
// Equal to kZero as a number but different as Bits, so a wrong sign of zero counts as a
// difference.
const Bits kMinusZero{0x8000, 0};
// The special exponent with only the top bit set; further bits below it would make a NaN.
const Bits kInfinity{0x7fff, kTop};
const Bits kMinusInfinity{0xffff, kTop};
const Bits kNaN = BitsOf(SoftExtended::DefaultNaN());
const Bits kMaxFinite{0x7ffe, ~uint64_t{0}};
const Bits kMinNormal{1, kTop};
// One unit in the last place at the bottom of the range, 2^-16445.
const Bits kMinSubnormal{0, 1};
const Bits kMaxSubnormal{0, kTop - 1};

// kTop is 2^63, which cancels the -63 in Value's scale and leaves exactly 2^exponent.
Bits Power(int exponent) {
  return Value(false, exponent, kTop);
}
// Flips the sign bit without arithmetic, so it works on zeros, infinities and NaNs as well.
Bits Negated(Bits b) {
  return {static_cast<uint16_t>(b.signExponent ^ 0x8000), b.significand};
}
// Uses the software addition, rounding included. That is harmless for a comparison, because both
// implementations are then given the same operand bits.
Bits Plus(Bits a, Bits b) {
  return BitsOf(Soft(a) + Soft(b));
}

// Significands with the patterns that reach the corners: random, short
// (exact products), runs of ones (carries), sparse.
uint64_t RandomSignificand(std::mt19937_64& random) {
  // Ranges from 0 to 63. Each pattern below keeps bit 63 set, as Value requires.
  const int shift = static_cast<int>(random() % 64);
  switch (random() % 6) {
    case 0:
      return random() | kTop;
    case 1:
      // Clears the low `shift` bits; with few bits left, products and sums come out exact.
      return (random() | kTop) & (~uint64_t{0} << shift);
    case 2:
      // Ones from the top down: a shift of 60 leaves 0xf000000000000000.
      return ~uint64_t{0} << shift;
    case 3:
      // The zeros shifted in turn into a run of leading ones above random bits. A shift of 0 is
      // raised to 1, or the complement could lose the top bit.
      return ~(random() >> (shift == 0 ? 1 : shift));
    case 4:
      // The top bit and one or two others, since the two random positions may coincide.
      return kTop | (uint64_t{1} << (random() % 63)) | (uint64_t{1} << (random() % 63));
    default:
      // The top bit, then a gap of zeros, then a random tail.
      return kTop | (random() >> shift);
  }
}

// Mostly the show's own range, 2^-70 to 2^40; then the range of a Real and
// beyond; then anywhere, the subnormals and the top end included.
int RandomExponent(std::mt19937_64& random) {
  auto in = [&](int low, int high) {
    // Both ends are included, hence the + 1 in the modulus.
    return low + static_cast<int>(random() % static_cast<uint64_t>(high - low + 1));
  };
  // Out of twenty draws, on average 14 take the first range, 3 the second, 2 the whole range and 1
  // its extreme ends.
  const uint64_t pick = random() % 20;
  if (pick < 14) return in(-70, 40);
  if (pick < 17) return in(-200, 1100);
  // At -kBias - 63 the field is -63 and the shift 64, so the lowest exponent here yields zero.
  if (pick < 19) return in(-kBias - 63, kBias);
  return random() % 2 == 0 ? in(-kBias - 63, -kBias + 10) : in(kBias - 10, kBias);
}

Bits RandomValue(std::mt19937_64& random) {
  return Value(random() % 2 == 0, RandomExponent(random), RandomSignificand(random));
}

// A second operand near the first, where the rounding has its corners.
Bits Partner(Bits a, std::mt19937_64& random) {
  const bool negative = random() % 2 == 0;
  const int e = ExponentOf(a);
  // Goes up to 69, beyond the 64 bits of a significand, so the smaller operand sometimes lies
  // wholly below the last place of the larger.
  const int distance = static_cast<int>(random() % 70);
  switch (random() % 8) {
    case 0:
    case 1:
      return RandomValue(random);
    case 2:  // aligned a few bits apart
      return Value(negative, e - distance, RandomSignificand(random));
    case 3:  // cancellation
      // The same exponent and shared leading bits, which vanish when the two are subtracted. The
      // shift of at least 1 leaves the top bit alone.
      return Value(negative, e, a.significand ^ (random() >> (1 + random() % 63)));
    case 4:  // half a unit of the last place of a, or just either side of it
      // The last place of a is worth 2^(e - 63), so 2^(e - 64) is exactly half of it. A bare kTop
      // there makes a tie; extra low bits push it just above, and the exponent one lower falls
      // below it or close to it.
      return Value(negative, e - 64 - static_cast<int>(random() % 2),
                   random() % 2 == 0 ? kTop : kTop | (random() >> (distance % 64)));
    case 5:
      // Gives exact equality, a doubling or a complete cancellation to zero.
      return random() % 2 == 0 ? a : Negated(a);
    case 6: {  // a neighbour, kept a valid encoding
      // Adding all ones is subtracting 1, by unsigned wraparound.
      const Bits b{a.signExponent, a.significand + (random() % 2 == 0 ? 1 : ~uint64_t{0})};
      const bool normal = (b.signExponent & 0x7fff) != 0;
      // The top bit must be set exactly when the exponent field is nonzero. Stepping down from
      // kTop, or up from all ones, would break that, so a itself is returned instead.
      return ((b.significand & kTop) != 0) == normal ? b : a;
    }
    default:
      return Value(negative, e + distance, RandomSignificand(random));
  }
}

// b * q for a short b and an integer q: the quotient is exact.
Case ExactQuotient(std::mt19937_64& random) {
  // Clearing the low half leaves b at most 32 significant bits. With q below 2^32 the product fits
  // in 64 bits, so within the normal range it is exact and dividing it by b must give back q with
  // no rounding.
  const Bits b =
      Value(random() % 2 == 0, RandomExponent(random), (random() | kTop) & ~uint64_t{0xffffffff});
  const auto q = static_cast<int64_t>(random() >> 32);
  return {Operation::kDivide, BitsOf(Soft(b) * SoftExtended(q)), b};
}

// Integers around 2^31 and 2^32 and beyond, with the fractions that decide.
Bits RoundOperand(std::mt19937_64& random) {
  static const int64_t kBases[] = {0,
                                   1,
                                   2,
                                   (int64_t{1} << 31) - 1,
                                   int64_t{1} << 31,
                                   (int64_t{1} << 32) - 1,
                                   int64_t{1} << 32,
                                   int64_t{1} << 52,
                                   int64_t{1} << 62};
  if (random() % 4 == 0) {
    // Exponents from -3 to 62 keep the magnitude below 2^63, which the hardware path needs for its
    // conversion to a 64-bit integer.
    return Value(random() % 2 == 0, static_cast<int>(random() % 66) - 3, RandomSignificand(random));
  }
  // The random alternative is shifted by at least 2, so it starts below 2^62.
  int64_t n = random() % 2 == 0 ? kBases[random() % std::size(kBases)]
                                : static_cast<int64_t>(random() >> (2 + random() % 62));
  // Moves n by -2 to 2, which puts it on either side of a base and mixes odd and even for the
  // ties.
  n += static_cast<int64_t>(random() % 5) - 2;
  // Whole numbers, exact halves and values just off a half. The sum is rounded to 64 bits, so a
  // large n absorbs the finer ones: from 2^62 up the last place is worth a half and a quarter
  // cannot survive.
  const SoftExtended fractions[] = {0,
                                    SoftExtended(1) / SoftExtended(2),
                                    SoftExtended(1) / SoftExtended(4),
                                    SoftExtended(3) / SoftExtended(4),
                                    Soft(Power(-static_cast<int>(random() % 70))),
                                    SoftExtended(1) / SoftExtended(2) - Soft(Power(-64)),
                                    SoftExtended(1) / SoftExtended(2) + Soft(Power(-60))};
  const SoftExtended x = SoftExtended(n) + fractions[random() % std::size(fractions)];
  return BitsOf(random() % 2 == 0 ? x : -x);
}

// Values whose first dropped bit of a store is set, or that carry.
Bits StoreOperand(std::mt19937_64& random) {
  const bool negative = random() % 2 == 0;
  // Mostly from -140 to 1029, which straddles both the store's lower limit of 2^-128 and the upper
  // end of a double.
  const int e =
      random() % 8 == 0 ? RandomExponent(random) : -140 + static_cast<int>(random() % 1170);
  uint64_t significand = RandomSignificand(random);
  switch (random() % 4) {
    case 0:  // exactly the first dropped bit
      // The store keeps 40 of the 64 bits, so bits 0 to 23 are dropped. Bit 23 alone is exactly
      // half of the last kept place.
      significand = (significand & ~((uint64_t{1} << 24) - 1)) | (uint64_t{1} << 23);
      break;
    case 1:  // every kept bit set
      // If bit 23 is set as well, rounding up carries through all 40 kept bits into the next power
      // of two.
      significand |= ~((uint64_t{1} << 24) - 1);
      break;
    default:
      break;
  }
  return Value(negative, e, significand);
}

Bits RandomDouble(std::mt19937_64& random) {
  uint64_t bits = random();
  const uint64_t pick = random() % 20;
  if (pick == 0) bits &= ~(uint64_t{0x7ff} << 52);  // subnormal or zero
  if (pick == 1) bits = (bits & (uint64_t{1} << 63)) | (uint64_t{0x7ff} << 52);  // infinity
  if (((bits >> 52) & 0x7ff) == 0x7ff && (bits & ((uint64_t{1} << 52) - 1)) != 0) {
    // Clears the top exponent bit, turning the field 0x7ff into 0x3ff, so a NaN becomes an
    // ordinary finite number.
    bits ^= uint64_t{1} << 62;  // no NaNs: their payloads are not kept
  }
  return {0, bits};
}

Bits RandomInteger(std::mt19937_64& random) {
  // A shift of 1 to 63 gives magnitudes of every bit length and keeps them below 2^63, so the
  // negation below cannot overflow. INT64_MIN is left to EdgeCases.
  const auto magnitude = static_cast<int64_t>(random() >> (1 + random() % 63));
  return Integer(random() % 2 == 0 ? magnitude : -magnitude);
}

// Around the show's arguments (angles up to a few thousand radians), near
// multiples of pi/2, and anywhere.
Bits AngleOperand(std::mt19937_64& random) {
  const uint64_t pick = random() % 10;
  if (pick < 6) {
    // Exponents run from -70 to 14, so these angles stay below 2^15.
    return Value(random() % 2 == 0, static_cast<int>(random() % 85) - 70,
                 RandomSignificand(random));
  }
  if (pick < 8) {
    // pi/2 to 64 bits: field kBias means a scale of 2^0, and the significand reads as about
    // 1.5708.
    const SoftExtended half_pi = SoftExtended::FromBits(kBias, 0xc90fdaa22168c235);
    // Multipliers stay below 2^20. Close to a multiple of pi/2 the sine or cosine is nearly zero,
    // so an error in reducing the angle is large beside the result.
    return BitsOf(half_pi * SoftExtended(static_cast<int64_t>(random() >> (44 + random() % 20))));
  }
  return RandomValue(random);
}

#if LDBL_MANT_DIG == 64
// Builds the x87 layout by hand: eight bytes of significand, then two of sign and exponent, lowest
// byte first. The rest of the long double is padding, zeroed here.
long double Hard(Bits b) {
  long double x = 0;
  unsigned char bytes[sizeof x] = {};
  std::memcpy(bytes, &b.significand, 8);
  std::memcpy(bytes + 8, &b.signExponent, 2);
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

// Copies only the ten bytes that carry the value. The padding can hold leftovers, so comparing
// whole objects would report false differences.
Bits BitsOf(long double x) {
  unsigned char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  Bits b;
  std::memcpy(&b.significand, bytes, 8);
  std::memcpy(&b.signExponent, bytes + 8, 2);
  return b;
}

// The store's rounding as first written, on the hardware type.
double PlainStore(long double x) {
  if (std::isnan(x)) return 0.0;
  const long double magnitude = std::fabs(x);
  // Values below 2^-128 become plain +0, whatever their sign, because this returns before the sign
  // is put back.
  if (magnitude < std::ldexp(1.0L, -128)) return 0.0;
  int exponent = 0;
  // frexp gives a mantissa from 0.5 up to but not including 1, so scaling by 2^40 leaves a whole
  // part of exactly 40 bits.
  const long double mantissa = std::frexp(magnitude, &exponent);
  const long double scaled = std::ldexp(mantissa, 40);
  long double kept = std::floor(scaled);
  // A half goes up in magnitude, not to even. For 1 + 2^-40 the scaled value is 2^39 + 0.5, which
  // becomes 2^39 + 1 and stores 1 + 2^-39. For an infinity the difference is NaN, the test is
  // false and the infinity passes through.
  if (scaled - kept >= 0.5L) kept += 1;
  const double stored = static_cast<double>(std::ldexp(kept, exponent - 40));
  return std::signbit(x) ? -stored : stored;
}
#endif

}  // namespace

// These names are also the first word of a text line. ParseLine reads them with %31s, so they must
// stay free of spaces and under 32 characters.
const char* NameOf(Operation op) {
  switch (op) {
    case Operation::kAdd:
      return "add";
    case Operation::kSubtract:
      return "subtract";
    case Operation::kMultiply:
      return "multiply";
    case Operation::kDivide:
      return "divide";
    case Operation::kLess:
      return "less";
    case Operation::kEqual:
      return "equal";
    case Operation::kRound:
      return "round";
    case Operation::kStore:
      return "store";
    case Operation::kFromDouble:
      return "from-double";
    case Operation::kFromInteger:
      return "from-integer";
    case Operation::kSin:
      return "sin";
    case Operation::kCos:
      return "cos";
  }
  return "?";
}

// Searches by NameOf, so the two directions share one list of names. An unknown name gives
// nullopt, which makes ParseLine reject the line.
std::optional<Operation> OperationNamed(std::string_view name) {
  for (Operation op : kOperations) {
    if (name == NameOf(op)) return op;
  }
  return std::nullopt;
}

// How to read the result depends on the operation: comparisons give 0 or 1 and rounding gives an
// integer, a store gives the bits of a double in the significand word, and the rest give an
// extended value. HardwareResult uses the same forms, so the two can be compared directly.
Bits SoftResult(const Case& c) {
  const SoftExtended a = Soft(c.a);
  const SoftExtended b = Soft(c.b);
  switch (c.op) {
    case Operation::kAdd:
      return BitsOf(a + b);
    case Operation::kSubtract:
      return BitsOf(a - b);
    case Operation::kMultiply:
      return BitsOf(a * b);
    case Operation::kDivide:
      return BitsOf(a / b);
    case Operation::kLess:
      return Integer(a < b ? 1 : 0);
    case Operation::kEqual:
      return Integer(a == b ? 1 : 0);
    case Operation::kRound:
      return Integer(RoundToInt32(a));
    case Operation::kStore:
      return {0, BitCast<uint64_t>(RoundFieldsToReal(c.a.signExponent, c.a.significand))};
    case Operation::kFromDouble:
      // Here a.significand holds the bits of a double, so it is read directly and the value `a`
      // made above is not used.
      return BitsOf(SoftExtended::FromDouble(BitCast<double>(c.a.significand)));
    case Operation::kFromInteger:
      return BitsOf(SoftExtended(static_cast<int64_t>(c.a.significand)));
    case Operation::kSin:
      return BitsOf(SoftSin(a));
    case Operation::kCos:
      return BitsOf(SoftCos(a));
  }
  return {};
}

// Ask this before relying on HardwareResult, which returns an empty Bits for each case when long
// double has another format.
bool HasHardware() {
  return LDBL_MANT_DIG == 64;
}

Bits HardwareResult(const Case& c) {
#if LDBL_MANT_DIG == 64
  const long double a = Hard(c.a);
  const long double b = Hard(c.b);
  switch (c.op) {
    case Operation::kAdd:
      return BitsOf(a + b);
    case Operation::kSubtract:
      return BitsOf(a - b);
    case Operation::kMultiply:
      return BitsOf(a * b);
    case Operation::kDivide:
      return BitsOf(a / b);
    case Operation::kLess:
      return Integer(a < b ? 1 : 0);
    case Operation::kEqual:
      return Integer(a == b ? 1 : 0);
    case Operation::kRound:  // the native Round; its operands stay inside the 64-bit range
      // nearbyint takes ties to even in the default rounding mode, so 2.5 gives 2. Going through
      // long long and then narrowing keeps the low 32 bits: 2^31 comes out as -2^31, and 2^32 + 1
      // as 1.
      return Integer(static_cast<int32_t>(static_cast<long long>(std::nearbyint(a))));
    case Operation::kStore:
      return {0, BitCast<uint64_t>(PlainStore(a))};
    case Operation::kFromDouble:
      return BitsOf(static_cast<long double>(BitCast<double>(c.a.significand)));
    case Operation::kFromInteger:
      return BitsOf(static_cast<long double>(static_cast<int64_t>(c.a.significand)));
    case Operation::kSin:
      return BitsOf(std::sin(a));
    case Operation::kCos:
      return BitsOf(std::cos(a));
  }
#endif
  (void)c;
  return {};
}

// Everything except sine and cosine must match bit for bit, the sign of zero and the NaN pattern
// included.
bool Agrees(const Case& c, Bits soft, Bits hardware) {
  if (soft == hardware) return true;
  if (c.op != Operation::kSin && c.op != Operation::kCos) return false;
  const SoftExtended s = Soft(soft);
  const SoftExtended h = Soft(hardware);
  // For sine and cosine two NaNs agree whatever their bits, but one NaN against a number does not.
  // This must come before the comparisons below, which are meaningless with a NaN.
  if (s.IsNaN() || h.IsNaN()) return s.IsNaN() && h.IsNaN();
  const SoftExtended difference = s - h;
  const SoftExtended magnitude = h < 0 ? -h : h;
  const SoftExtended error = difference < 0 ? -difference : difference;
  // The tolerance is relative. For a result of 1, whose last place is 2^-63, it allows 2^-60, or
  // eight units. When the hardware gives zero the tolerance is zero too, so the software must also
  // give zero, of either sign.
  return error <= magnitude * Soft(Power(-60));
}

Case RandomCase(Operation op, std::mt19937_64& random) {
  switch (op) {
    case Operation::kAdd:
    case Operation::kSubtract:
    case Operation::kMultiply:
    case Operation::kLess:
    case Operation::kEqual: {
      // Drawn before its partner, which is derived from it.
      const Bits a = RandomValue(random);
      return {op, a, Partner(a, random)};
    }
    case Operation::kDivide: {
      // Random operands hardly ever divide evenly, so a quarter of the cases are built to do so.
      if (random() % 4 == 0) return ExactQuotient(random);
      const Bits a = RandomValue(random);
      return {op, a, Partner(a, random)};
    }
    case Operation::kRound:
      return {op, RoundOperand(random), {}};
    case Operation::kStore:
      return {op, StoreOperand(random), {}};
    case Operation::kFromDouble:
      return {op, RandomDouble(random), {}};
    case Operation::kFromInteger:
      return {op, RandomInteger(random), {}};
    case Operation::kSin:
    case Operation::kCos:
      return {op, AngleOperand(random), {}};
  }
  return {};
}

std::vector<Case> EdgeCases() {
  const Bits one = Power(0);
  const Bits two = Power(1);
  const Bits half = Power(-1);
  const Bits ulp = Power(-63);  // of one
  // Its significand is odd, so a tie on it must round up, while the same tie on `one` rounds down
  // to the even neighbour.
  const Bits one_and_ulp = Plus(one, ulp);
  const Bits all_ones{kBias, ~uint64_t{0}};  // 2 - 2^-63
  const Bits third = BitsOf(SoftExtended(1) / SoftExtended(3));
  const Bits specials[] = {kZero,        kMinusZero,  kInfinity,     kMinusInfinity, kNaN,
                           kMaxFinite,   kMinNormal,  kMinSubnormal, kMaxSubnormal,  one,
                           Negated(one), one_and_ulp, all_ones,      third};
  std::vector<Case> cases;
  // Takes ordered pairs, since subtraction, division and less depend on which operand comes first:
  // 14 * 14 pairs for 6 operations make 1176 cases.
  for (Operation op : {Operation::kAdd, Operation::kSubtract, Operation::kMultiply,
                       Operation::kDivide, Operation::kLess, Operation::kEqual}) {
    for (const Bits& a : specials) {
      for (const Bits& b : specials) cases.push_back({op, a, b});
    }
  }
  // Aims at single rounding decisions. For the tie to overflow, the last place of kMaxFinite is
  // worth 2^(kBias - 63), so adding 2^(kBias - 64) is exactly half of it; the significand is odd,
  // so the sum goes up and out of range. In the subnormal tie, three smallest units divided by two
  // is 1.5 units, which goes to the even 2.
  const Case arithmetic[] = {
      {Operation::kAdd, one, Power(-64)},                              // a tie, to even: 1
      {Operation::kAdd, one_and_ulp, Power(-64)},                      // a tie, to even: up
      {Operation::kAdd, one, Plus(Power(-64), Power(-100))},           // just above the tie
      {Operation::kAdd, all_ones, Power(-64)},                         // a carry out of the top bit
      {Operation::kAdd, all_ones, ulp},                                // exactly 2
      {Operation::kSubtract, one_and_ulp, one},                        // cancellation, exact
      {Operation::kSubtract, two, Power(-65)},                         // borrow across the top bit
      {Operation::kSubtract, one, Power(-200)},                        // a far smaller operand
      {Operation::kAdd, kMaxFinite, BitsOf(Soft(Power(kBias - 64)))},  // a tie to overflow
      {Operation::kSubtract, kMinNormal, kMinSubnormal},               // into the subnormals
      {Operation::kMultiply, all_ones, all_ones},
      {Operation::kMultiply, one_and_ulp, one_and_ulp},
      {Operation::kMultiply, kMinNormal, half},     // exact subnormal
      {Operation::kMultiply, kMinSubnormal, half},  // a tie to zero
      {Operation::kMultiply, BitsOf(SoftExtended(3)), BitsOf(Soft(kMinSubnormal) * Soft(half))},
      {Operation::kMultiply, kMaxFinite, two},  // overflow
      {Operation::kDivide, one, BitsOf(SoftExtended(3))},
      {Operation::kDivide, BitsOf(SoftExtended(2)), BitsOf(SoftExtended(3))},
      {Operation::kDivide, BitsOf(SoftExtended(10)), BitsOf(SoftExtended(573))},
      {Operation::kDivide, BitsOf(SoftExtended(573)), BitsOf(SoftExtended(10))},
      {Operation::kDivide, BitsOf(SoftExtended(int64_t{1} << 31)),
       BitsOf(SoftExtended(int64_t{1} << 32))},
      {Operation::kDivide, BitsOf(SoftExtended(3) * Soft(kMinSubnormal)), two},  // a tie, to even
      {Operation::kDivide, kMinNormal, kMaxFinite},  // underflow to zero
      {Operation::kDivide, kMaxFinite, half},        // overflow
  };
  cases.insert(cases.end(), std::begin(arithmetic), std::end(arithmetic));
  // 2^53 + 1 is the first positive integer that a double cannot hold but a 64-bit significand can,
  // so a conversion that passed through double would be caught.
  const int64_t integers[] = {0,
                              1,
                              -1,
                              (int64_t{1} << 31) - 1,
                              int64_t{1} << 31,
                              -(int64_t{1} << 31),
                              (int64_t{1} << 32) - 1,
                              int64_t{1} << 32,
                              (int64_t{1} << 53) + 1,
                              INT64_MAX,
                              INT64_MIN};
  const SoftExtended fractions[] = {0, SoftExtended(1) / SoftExtended(2),
                                    -SoftExtended(1) / SoftExtended(2),
                                    SoftExtended(1) / SoftExtended(2) - Soft(Power(-64)),
                                    SoftExtended(1) / SoftExtended(2) + Soft(Power(-60))};
  for (int64_t n : integers) {
    cases.push_back({Operation::kFromInteger, Integer(n), {}});
    if (n == INT64_MAX || n == INT64_MIN) continue;  // no fractions beyond 2^62 for Round
    for (const SoftExtended& f : fractions) {
      for (bool negative : {false, true}) {
        // The whole sum is negated, so each tie is tried at the same distance on both sides of
        // zero.
        const SoftExtended x = SoftExtended(n) + f;
        cases.push_back({Operation::kRound, BitsOf(negative ? -x : x), {}});
      }
    }
  }
  // The first values surround the store's 40-bit rounding. The last kept place of 1 is 2^-39, so 1
  // + 2^-40 is a half and goes up, while 1 + 2^-41 is a quarter and drops to 1. 2 - 2^-41 carries
  // up to 2. Then 2^-128 is the smallest magnitude kept and 2^-129 becomes 0.
  for (const Bits& x :
       {one_and_ulp, Plus(one, Power(-40)), Plus(one, Power(-41)),
        BitsOf(SoftExtended(2) - Soft(Power(-41))), Power(-128), Power(-129),
        Negated(Plus(one, Power(-40))), kZero, kMinusZero, kMinSubnormal, kInfinity, kMinusInfinity,
        kNaN, kMaxFinite, Power(1023), Value(false, 1023, ~uint64_t{0}), third}) {
    cases.push_back({Operation::kStore, x, {}});
  }
  // Both zeros, the smallest and largest subnormals, the largest finite value and both infinities.
  // NaNs are left out, as in RandomDouble.
  for (uint64_t d :
       {uint64_t{0}, uint64_t{1} << 63, BitCast<uint64_t>(1.0), uint64_t{1},
        (uint64_t{1} << 52) - 1, BitCast<uint64_t>(DBL_MAX), BitCast<uint64_t>(HUGE_VAL),
        BitCast<uint64_t>(-HUGE_VAL), BitCast<uint64_t>(0.1)}) {
    cases.push_back({Operation::kFromDouble, {0, d}, {}});
  }
  const Bits angles[] = {kZero,
                         kMinusZero,
                         kMinSubnormal,
                         Power(-40),
                         Value(false, -1, 0xc90fdaa22168c234),  // just below pi/4
                         Value(false, -1, 0xc90fdaa22168c235),  // just above
                         Value(false, 0, 0xc90fdaa22168c235),   // pi/2
                         Value(false, 1, 0xc90fdaa22168c235),   // pi
                         Value(true, 1, 0xc90fdaa22168c235),
                         BitsOf(SoftExtended(65535) / SoftExtended(573) * SoftExtended(10)),
                         BitsOf(SoftExtended(10) / SoftExtended(573) * SoftExtended(10)),
                         BitsOf(SoftExtended(1000)),
                         Power(63),
                         Power(64),
                         Power(200),
                         kMaxFinite,
                         kInfinity,
                         kNaN};
  // Each angle goes to both functions, as a reduction error may be plain in one and hidden in the
  // other where its curve is flat.
  for (const Bits& x : angles) {
    cases.push_back({Operation::kSin, x, {}});
    cases.push_back({Operation::kCos, x, {}});
  }
  return cases;
}

// Writes the operation, both operands and the result, each as sign word, colon, significand in
// fixed-width hex. 2.5 appears as 4000:a000000000000000. An operation with one operand still
// prints the second, so each line has the same number of fields. The longest line is 78
// characters, well within the buffer.
std::string FormatLine(const Case& c, Bits result) {
  char line[160];
  std::snprintf(line, sizeof line, "%s %04x:%016" PRIx64 " %04x:%016" PRIx64 " %04x:%016" PRIx64,
                NameOf(c.op), c.a.signExponent, c.a.significand, c.b.signExponent, c.b.significand,
                result.signExponent, result.significand);
  return line;
}

// Reads back what FormatLine wrote. On failure it returns false and leaves `c` and `result` as
// they were, because both are assigned only after the checks.
bool ParseLine(const std::string& line, Case& c, Bits& result) {
  char name[32];
  unsigned a_se = 0, b_se = 0, r_se = 0;
  uint64_t a = 0, b = 0, r = 0;
  // All seven fields must convert; text after the seventh is ignored.
  if (std::sscanf(line.c_str(), "%31s %x:%" SCNx64 " %x:%" SCNx64 " %x:%" SCNx64, name, &a_se, &a,
                  &b_se, &b, &r_se, &r) != 7) {
    return false;
  }
  const auto op = OperationNamed(name);
  // The sign words are read as plain unsigned and checked here, since narrowing them to 16 bits
  // unchecked would turn 0x13fff into a valid-looking 0x3fff.
  if (!op || a_se > 0xffff || b_se > 0xffff || r_se > 0xffff) return false;
  c = {*op, {static_cast<uint16_t>(a_se), a}, {static_cast<uint16_t>(b_se), b}};
  result = {static_cast<uint16_t>(r_se), r};
  return true;
}

}  // namespace nordax::exactness
