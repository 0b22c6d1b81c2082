#pragma once

#include <gtest/gtest.h>

#include "kernels/vector_target.h"

namespace nordax::testing {

// Runs `body` once with the passes on each vector target this processor
// runs, not only the one it would pick, then puts the best back.
template <typename Body>
void ForEachVectorTarget(Body body) {
  for (const int64_t target : VectorTargets()) {
    UseVectorTarget(target);
    SCOPED_TRACE(VectorTargetName(target));
    body();
  }
  UseVectorTarget(0);
}

}  // namespace nordax::testing
