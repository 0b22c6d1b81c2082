#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Cases for checking the software 80-bit type against the x87: operands
// picked to reach the corners of the rounding, each operation worked out by
// the software type and, where the machine has it, by the hardware.
namespace nordax::exactness {

// An 80-bit value as its fields.
struct Bits {
  uint16_t signExponent = 0;
  uint64_t significand = 0;
  friend bool operator==(const Bits&, const Bits&) = default;
};

enum class Operation {
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kLess,
  kEqual,
  kRound,        // to a wrapped 32-bit integer
  kStore,        // the rounding of a store into a Real
  kFromDouble,   // the operand's significand holds a double's bits
  kFromInteger,  // the operand's significand holds a signed 64-bit integer
  kSin,
  kCos,
};
inline constexpr Operation kOperations[] = {
    Operation::kAdd,        Operation::kSubtract,    Operation::kMultiply, Operation::kDivide,
    Operation::kLess,       Operation::kEqual,       Operation::kRound,    Operation::kStore,
    Operation::kFromDouble, Operation::kFromInteger, Operation::kSin,      Operation::kCos};

const char* NameOf(Operation op);
std::optional<Operation> OperationNamed(std::string_view name);

struct Case {
  Operation op = Operation::kAdd;
  Bits a;
  Bits b;  // the second operand of the four arithmetic operations and the comparisons
};

// A result: an 80-bit value, or in the significand alone a comparison's 0 or
// 1, the rounded integer taken as signed 64 bits, or the stored double's bits.
Bits SoftResult(const Case& c);

// Whether this machine's long double is the x87 format, and the case worked
// out by it. The store's reference is the plain rounding by frexp, ldexp and
// floor, the way it was first written.
bool HasHardware();
Bits HardwareResult(const Case& c);

// The same bits; sine and cosine need only lie within 2^-60 of the
// hardware's, relatively (far inside double precision).
bool Agrees(const Case& c, Bits soft, Bits hardware);

Case RandomCase(Operation op, std::mt19937_64& random);
// The corners, named: zeros, signs, ties at the 64th bit, carries out of the
// top bit, cancellation, exact quotients, the subnormal range, overflow,
// integers around 2^31 and 2^32.
std::vector<Case> EdgeCases();

// One line of the table: "add 3fff:8000000000000000 4000:c000000000000000
// 4000:e000000000000000", the operands then the result.
std::string FormatLine(const Case& c, Bits result);
bool ParseLine(const std::string& line, Case& c, Bits& result);

}  // namespace nordax::exactness
