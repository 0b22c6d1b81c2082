#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nordax/core.h"

namespace nordax {

// What a headless run gave the show at each step, so that another Core with
// the same Settings, given the same steps, plays the same show: the same
// frames with the same pictures, a key's abort included. Only the steps
// that had keys, or after which no key would come, are kept.
class InputLog {
 public:
  void Note(const StepInput& input);

  // The logged steps in order, from the first; past the last, no keys and
  // keysEnded as it was last.
  class Reader {
   public:
    explicit Reader(const InputLog& log) : log_(log) {}
    StepInput Next();

   private:
    const InputLog& log_;
    uint64_t step_ = 0;
    size_t entry_ = 0;
    bool ended_ = false;
  };

 private:
  struct Entry {
    uint64_t step;
    std::string keys;
    bool ended;
  };
  std::vector<Entry> entries_;
  uint64_t steps_ = 0;
  bool ended_ = false;
};

}  // namespace nordax
