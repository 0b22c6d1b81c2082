#include "machine/stage.h"

namespace nordax {

Stage::Stage(const Settings& settings) : machine(settings) {}

Stage::~Stage() {
  // The blocks still held go back with the end of the program.
  ReleaseAllBuffers(*this);
}

}  // namespace nordax
