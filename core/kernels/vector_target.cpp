/*
 * Reports and switches the vector target: through Highway where it dispatches at run time, else as
 * fixed by the build, with one target, 0, and nothing to switch.
 */
#include "kernels/vector_target.h"

#ifdef NORDAX_HAVE_HIGHWAY
#include <hwy/targets.h>
#endif

namespace nordax {

#if defined(NORDAX_HAVE_HIGHWAY) && !defined(HWY_COMPILE_ONLY_STATIC)

// Highway's dispatch takes the best target built that the processor has:
// the lowest bit.
const char* VectorTarget() {
  const int64_t targets = hwy::SupportedTargets() & HWY_TARGETS;
  // x & -x keeps only the lowest set bit: 12 & -12 is 4.
  return hwy::TargetName(targets & -targets);
}

std::vector<int64_t> VectorTargets() {
  return hwy::SupportedAndGeneratedTargets();
}

void UseVectorTarget(int64_t target) {
  hwy::SetSupportedTargetsForTest(target);
  // The dispatch remembers its chosen target, so without this update calls would stay on the old
  // one.
  hwy::GetChosenTarget().Update(hwy::SupportedTargets());
}

const char* VectorTargetName(int64_t target) {
  return hwy::TargetName(target);
}

#else

const char* VectorTarget() {
#if defined(NORDAX_HAVE_HIGHWAY)
  return hwy::TargetName(HWY_STATIC_TARGET);
#elif defined(__wasm_simd128__)
  return "WASM SIMD128 (the compiler's vectors)";
#else
  return "the compiler's vectors";
#endif
}

std::vector<int64_t> VectorTargets() {
  return {0};
}

void UseVectorTarget(int64_t /*target*/) {}

const char* VectorTargetName(int64_t /*target*/) {
  return VectorTarget();
}

#endif

}  // namespace nordax
