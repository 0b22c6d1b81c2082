#pragma once

#include <stdexcept>
#include <string>

namespace nordax {

// The host cannot do what was asked (an output that cannot be written, a
// missing display or tool): the program ends with exit code 1 and this message.
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Memory ran out while the host was doing something it can name: exit code
// 1 and "out of memory while <what>".
class OutOfMemory : public HostError {
 public:
  explicit OutOfMemory(const std::string& what) : HostError("out of memory while " + what) {}
};

constexpr int kExitHostFailure = 1;

}  // namespace nordax
