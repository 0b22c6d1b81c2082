// Checks the software 80-bit type, without any test library, so that it
// runs on every machine the show is built for:
//   soft_extended_check replay TABLE        the table's cases worked out here
//   soft_extended_check hardware [N [SEED]] N random cases of each operation
//                                           against this machine's x87
//   soft_extended_check table FILE [N]      writes a table (on an x87): the
//                                           corners and N random cases of each
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "exactness/extended_cases.h"

namespace nordax::exactness {
namespace {

struct Tally {
  long passed = 0;
  long failed = 0;
  void Count(bool ok, const std::string& line) {
    if (ok) {
      ++passed;
      return;
    }
    if (++failed <= 20) std::printf("differs: %s\n", line.c_str());
  }
  int Report() const {
    std::printf("%ld passed, %ld failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
  }
};

int Replay(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "soft_extended_check: cannot read %s\n", path);
    return 2;
  }
  Tally tally;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    Case c;
    Bits expected;
    if (!ParseLine(line, c, expected)) {
      std::fprintf(stderr, "soft_extended_check: not a case: %s\n", line.c_str());
      return 2;
    }
    const Bits soft = SoftResult(c);
    tally.Count(soft == expected, line + "  here: " + FormatLine(c, soft));
  }
  return tally.Report();
}

bool NeedHardware() {
  if (HasHardware()) return true;
  std::fprintf(stderr, "soft_extended_check: this machine's long double is not the x87 format\n");
  return false;
}

int AgainstHardware(long count, uint64_t seed) {
  if (!NeedHardware()) return 2;
  Tally tally;
  auto check = [&](const Case& c) {
    const Bits soft = SoftResult(c);
    const Bits hardware = HardwareResult(c);
    tally.Count(Agrees(c, soft, hardware),
                FormatLine(c, soft) + "  x87: " + FormatLine(c, hardware));
  };
  for (const Case& c : EdgeCases()) check(c);
  std::mt19937_64 random(seed);
  for (Operation op : kOperations) {
    for (long i = 0; i < count; ++i) check(RandomCase(op, random));
  }
  return tally.Report();
}

// The arithmetic's results are the x87's; sine and cosine are the software
// type's own, which every machine must reproduce bit for bit.
int WriteTable(const char* path, long count) {
  if (!NeedHardware()) return 2;
  std::ofstream out(path);
  out << "# operation, operands, result: sign and exponent:significand in hex\n";
  Tally tally;
  auto write = [&](const Case& c) {
    const Bits soft = SoftResult(c);
    const bool ok = Agrees(c, soft, HardwareResult(c));
    tally.Count(ok, FormatLine(c, soft));
    if (ok) out << FormatLine(c, soft) << '\n';
  };
  for (const Case& c : EdgeCases()) write(c);
  std::mt19937_64 random(12);
  for (Operation op : kOperations) {
    for (long i = 0; i < count; ++i) write(RandomCase(op, random));
  }
  out.close();
  if (!out) {
    std::fprintf(stderr, "soft_extended_check: cannot write %s\n", path);
    return 2;
  }
  return tally.Report();
}

int Usage() {
  std::fputs("usage: soft_extended_check replay TABLE | hardware [N [SEED]] | table FILE [N]\n",
             stderr);
  return 2;
}

}  // namespace
}  // namespace nordax::exactness

int main(int argc, char** argv) {
  using namespace nordax::exactness;
  if (argc < 2) return Usage();
  const std::string_view command = argv[1];
  if (command == "replay" && argc == 3) return Replay(argv[2]);
  if (command == "hardware" && argc <= 4) {
    const long count = argc > 2 ? std::atol(argv[2]) : 1000000;
    const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    return AgainstHardware(count, seed);
  }
  if (command == "table" && (argc == 3 || argc == 4)) {
    return WriteTable(argv[2], argc == 4 ? std::atol(argv[3]) : 200);
  }
  return Usage();
}
