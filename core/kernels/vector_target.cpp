#include "kernels/vector_target.h"

#ifdef NORDAX_HAVE_HIGHWAY
#include <hwy/targets.h>
#endif

namespace nordax {

const char* VectorTarget() {
#if defined(NORDAX_HAVE_HIGHWAY) && defined(HWY_COMPILE_ONLY_STATIC)
  return hwy::TargetName(HWY_STATIC_TARGET);
#elif defined(NORDAX_HAVE_HIGHWAY)
  // Highway's dispatch takes the best target built that the processor has:
  // the lowest bit.
  const int64_t targets = hwy::SupportedTargets() & HWY_TARGETS;
  return hwy::TargetName(targets & -targets);
#elif defined(__wasm_simd128__)
  return "WASM SIMD128 (the compiler's vectors)";
#else
  return "the compiler's vectors";
#endif
}

}  // namespace nordax
