#pragma once

#include <cstdint>
#include <vector>

namespace nordax {

// The vector instructions the passes run on this processor, for bug reports.
const char* VectorTarget();

// For the tests, which hold every vector form against the plain loops: the
// targets this build has that the processor runs, best first (one, 0,
// where the build has no choice), and a way to make the passes run one of
// them from now on (0: the best again).
std::vector<int64_t> VectorTargets();
void UseVectorTarget(int64_t target);
const char* VectorTargetName(int64_t target);

}  // namespace nordax
