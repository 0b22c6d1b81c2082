#pragma once

// C++20 coroutines where the library has them; emscripten's older libc++
// has them only under std::experimental, with the same meaning.
#if __has_include(<coroutine>)
#include <coroutine>
namespace nordax {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace nordax
#else
#include <experimental/coroutine>
namespace nordax {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace nordax
#endif
