#include "host/png/png_pool.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <system_error>

#include "host/host_error.h"
#include "host/platform/safe_file.h"
#include "host/platform/signals.h"
#include "host/png/png_writer.h"

namespace nordax {
namespace {

// Encoding takes the time; a few threads keep pace with the show on most
// machines, and more would only crowd out the rest of the system.
constexpr int kMostEncoders = 6;
constexpr int kJobsPerEncoder = 2;
// How often a wait looks at the stop signal.
constexpr auto kStopPoll = std::chrono::milliseconds(20);

int ChosenEncoders() {
  const int processors = static_cast<int>(std::thread::hardware_concurrency());
  // One processor runs the show, one writes the files.
  return std::clamp(processors - 2, 1, kMostEncoders);
}

}  // namespace

PngPool::PngPool(int encoders) {
  if (encoders <= 0) encoders = ChosenEncoders();
  jobs_.resize(static_cast<size_t>(encoders) * size_t{kJobsPerEncoder} + 2);
  StartThreads(encoders);
}

void PngPool::StartThreads(int encoders) {
  const StopSignalsHeld held;
  try {
    writer_ = std::thread(&PngPool::Writer, this);
    for (int i = 0; i < encoders; ++i) encoders_.emplace_back(&PngPool::Encoder, this);
  } catch (const std::system_error&) {
    // Fewer threads than asked for; with none to encode, Submit does it all.
    if (encoders_.empty() && writer_.joinable()) {
      {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
      }
      changed_.notify_all();
      writer_.join();
      stopping_ = false;
    }
  }
}

PngPool::~PngPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (auto& encoder : encoders_) encoder.join();
  if (writer_.joinable()) writer_.join();
}

void PngPool::Fail(std::exception_ptr failure) {
  if (!failure_) failure_ = std::move(failure);
  stopping_ = true;
  changed_.notify_all();
}

void PngPool::ThrowIfFailed(std::unique_lock<std::mutex>& lock) {
  if (!failure_) return;
  const std::exception_ptr failure = failure_;
  lock.unlock();
  std::rethrow_exception(failure);
}

void PngPool::Encode(Job& job) {
  if (job.sameAsBefore) return;
  if (!EncodeIndexedPng(kScreenWidth, kScreenHeight, job.pixels.data(), job.palette, job.png)) {
    throw OutOfMemory("encoding " + job.path);
  }
}

// Each picture whole under a temporary name, then in its place; the disk
// gets them all at once when the pool is drained (FlushFolder).
void PngPool::Write(Job& job) {
  if (!job.sameAsBefore) std::swap(last_, job.png);
  OutputFile file(job.path);
  if (!file.Write(last_.data(), last_.size())) {
    const int error = errno;
    throw HostError("cannot write " + job.path + ": " + std::strerror(error));
  }
  file.Commit(OutputFile::Durability::kLater);
}

void PngPool::Submit(std::string path, const uint8_t* pixels, const DacEntry* palette,
                     bool sameAsBefore) {
  // The first picture has none before it to repeat.
  sameAsBefore = sameAsBefore && handedOver_ > 0;
  ++handedOver_;
  std::unique_lock lock(mutex_);
  ThrowIfFailed(lock);
  Job& job = JobAt(submitted_);
  while (job.state != Job::State::kFree) {
    changed_.wait_for(lock, kStopPoll);
    ThrowIfFailed(lock);
    ThrowIfStopped();
  }
  lock.unlock();
  // The job is free: no other thread looks at it until it is handed over.
  job.path = std::move(path);
  job.sameAsBefore = sameAsBefore;
  if (!sameAsBefore) {
    std::copy_n(pixels, kScreenBytes, job.pixels.begin());
    std::copy_n(palette, job.palette.size(), job.palette.begin());
  }
  if (encoders_.empty()) {
    Encode(job);
    Write(job);
    return;
  }
  lock.lock();
  job.state = Job::State::kWaiting;
  ++submitted_;
  changed_.notify_all();
}

void PngPool::Drain() {
  std::unique_lock lock(mutex_);
  while (written_ < submitted_ && !failure_) {
    changed_.wait_for(lock, kStopPoll);
    ThrowIfStopped();
  }
  ThrowIfFailed(lock);
}

template <typename Work>
bool PngPool::Unlocked(std::unique_lock<std::mutex>& lock, Work work) {
  lock.unlock();
  std::exception_ptr failure;
  try {
    work();
  } catch (...) {
    failure = std::current_exception();
  }
  lock.lock();
  if (!failure) return true;
  Fail(failure);
  return false;
}

void PngPool::Encoder() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || taken_ < submitted_; });
    if (stopping_) return;
    Job& job = JobAt(taken_++);
    if (!Unlocked(lock, [&] { Encode(job); })) return;
    job.state = Job::State::kEncoded;
    changed_.notify_all();
  }
}

void PngPool::Writer() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] {
      return stopping_ || (written_ < submitted_ && JobAt(written_).state == Job::State::kEncoded);
    });
    if (stopping_) return;
    Job& job = JobAt(written_);
    if (!Unlocked(lock, [&] { Write(job); })) return;
    job.state = Job::State::kFree;
    ++written_;
    changed_.notify_all();
  }
}

}  // namespace nordax
