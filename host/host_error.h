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

constexpr int kExitHostFailure = 1;

}  // namespace nordax
