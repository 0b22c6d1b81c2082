#pragma once

#include <exception>
#include <utility>

#include "machine/coroutine.h"

namespace nordax {

// A part of the show that can stop at its waits: an act, a pass, the abort
// path. Awaiting a task runs it, and its awaiter goes on when it is done.
// Destroying a task destroys the parts it awaits, so a show left at a wait
// is given up whole.
//
// Every switch between parts goes through one loop, RunTasks, rather than
// from one part straight into the next: no part runs on the stack of
// another (WebAssembly has no tail calls to make that free), so a show that
// runs long without stopping never deepens the stack.
class [[nodiscard]] Task {
 public:
  struct promise_type {
    coroutine_handle<> continuation;
    coroutine_handle<>* next = nullptr;  // RunTasks' slot: what it resumes next
    std::exception_ptr failure;

    Task get_return_object() { return Task(coroutine_handle<promise_type>::from_promise(*this)); }
    suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(coroutine_handle<promise_type> h) noexcept {
        *h.promise().next = h.promise().continuation;
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool await_ready() const noexcept { return false; }
  void await_suspend(coroutine_handle<promise_type> awaiter) noexcept {
    handle_.promise().continuation = awaiter;
    handle_.promise().next = awaiter.promise().next;
    *handle_.promise().next = handle_;
  }
  void await_resume() const {
    if (handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
  }

  // For the one who drives the outermost task: it starts at the next
  // RunTasks on `next`.
  void Start(coroutine_handle<>& next) {
    handle_.promise().next = &next;
    next = handle_;
  }
  bool done() const { return !handle_ || handle_.done(); }
  void RethrowFailure() const {
    if (handle_ && handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
  }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  explicit Task(coroutine_handle<promise_type> h) : handle_(h) {}
  coroutine_handle<promise_type> handle_;
};

// Resumes what `next` holds until a part stops at a wait (which leaves the
// slot empty) or the outermost task is done.
inline void RunTasks(coroutine_handle<>& next) {
  while (next) {
    coroutine_handle<> h = next;
    next = {};
    h.resume();
  }
}

}  // namespace nordax
