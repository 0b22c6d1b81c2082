// Loaded with LD_PRELOAD by the fault test: aligned_alloc of the size named
// by NORDAX_TEST_FAIL_ALIGNED_SIZE fails, as a heap that has run out would,
// so that a work buffer cannot be had at a chosen place in the show.
#include <dlfcn.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" void* aligned_alloc(size_t alignment, size_t size) {
  using Real = void* (*)(size_t, size_t);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "aligned_alloc"));
  static const char* failing = std::getenv("NORDAX_TEST_FAIL_ALIGNED_SIZE");
  if (failing != nullptr && std::strtoul(failing, nullptr, 10) == size) {
    errno = ENOMEM;
    return nullptr;
  }
  return real(alignment, size);
}
