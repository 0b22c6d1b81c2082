#include "machine/stage.h"

namespace nordax {

Stage::Stage(Host& h) : host(h) {
  host.Attach(adapter);
}

Stage::~Stage() {
  // The blocks still held go back with the end of the program.
  ReleaseAllBuffers(*this);
}

}  // namespace nordax
