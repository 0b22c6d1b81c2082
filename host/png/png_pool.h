#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "nordax/core.h"

namespace nordax {

// Writes 320 x 200 indexed PNGs, one file per picture: a few threads encode
// pictures side by side, one more writes the files, each whole and in the
// order handed over, so the files in place are always the first n. At most
// `depth` pictures wait at a time, so memory stays flat however long the run.
//
// A failure of any picture stops the pool; the first is thrown, as it was
// thrown, by the next Submit or by Drain. Without Drain (a stop signal, a
// failure elsewhere) the destructor stops at once: pictures not yet written
// are dropped, and a file being written is finished, so only whole files are
// left. The threads take no stop signals: those reach the thread that runs
// the show.
class PngPool {
 public:
  // `encoders` 0 chooses from the machine's processors. Where no thread can
  // be had, every picture is encoded and written by Submit itself.
  explicit PngPool(int encoders = 0);
  ~PngPool();
  PngPool(const PngPool&) = delete;
  PngPool& operator=(const PngPool&) = delete;

  // Hands over the picture for `path`; `sameAsBefore` writes the bytes of
  // the picture handed over before it again, and the picture is not read.
  // Waits while the queue is full (a stop signal ends the wait: Stopped).
  void Submit(std::string path, const uint8_t* pixels, const DacEntry* palette, bool sameAsBefore);

  // Waits until every picture handed over is in its place. (They reach the
  // disk by FlushFolder.)
  void Drain();

  int encoders() const { return static_cast<int>(encoders_.size()); }

 private:
  struct Job {
    enum class State { kFree, kWaiting, kEncoded };
    State state = State::kFree;
    std::string path;
    bool sameAsBefore = false;
    std::array<uint8_t, kScreenBytes> pixels{};
    std::array<DacEntry, 256> palette{};
    std::vector<uint8_t> png;
  };

  void StartThreads(int encoders);
  void Encoder();
  void Writer();
  // A job that repeats the picture before is not encoded, and is written
  // with the bytes kept of that one.
  static void Encode(Job& job);
  void Write(Job& job);
  // Notes the first failure and stops every thread; with the lock held.
  void Fail(std::exception_ptr failure);
  // Runs `work` with `lock` released; false after a failure it threw, which
  // then ends the pool.
  template <typename Work>
  bool Unlocked(std::unique_lock<std::mutex>& lock, Work work);
  void ThrowIfFailed(std::unique_lock<std::mutex>& lock);
  Job& JobAt(uint64_t n) { return jobs_[static_cast<size_t>(n % jobs_.size())]; }

  std::vector<Job> jobs_;      // a ring, indexed by the count handed over
  std::vector<uint8_t> last_;  // the bytes of the picture written last (the writer's own)
  uint64_t handedOver_ = 0;    // Submit's own count

  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t submitted_ = 0;  // pictures handed over
  uint64_t taken_ = 0;      // of those, taken by an encoder
  uint64_t written_ = 0;    // of those, in place
  bool stopping_ = false;
  std::exception_ptr failure_;

  std::vector<std::thread> encoders_;
  std::thread writer_;
};

}  // namespace nordax
