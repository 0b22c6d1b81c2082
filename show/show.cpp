#include "show/show.h"

namespace nordax {

Show::Show(Host& h) : host(h) {
  host.Attach(adapter);
}

Show::~Show() {
  // The blocks still held go back with the end of the program.
  ReleaseAllBuffers(*this);
}

}  // namespace nordax
