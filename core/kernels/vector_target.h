#pragma once

namespace nordax {

// The vector instructions the passes run on this processor, for bug reports.
const char* VectorTarget();

}  // namespace nordax
