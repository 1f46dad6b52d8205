/*
 * Spreads numbered bands of a job over helper threads and the calling thread. Run publishes the
 * job under the mutex, joins in the work and returns once every band is done, so the job reference
 * need only outlive the call.
 */
#include "platform/render/band_workers.h"

namespace engine {

BandWorkers::BandWorkers(int helpers) {
  for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Serve(); });
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a helper about to wait cannot miss it.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void BandWorkers::Run(int count, const std::function<void(int band)>& job) {
  if (count <= 0) return;
  std::unique_lock lock(mutex_);
  job_ = &job;
  count_ = count, next_ = 0, done_ = 0;
  const unsigned long round = ++round_;
  if (!helpers_.empty() && count > 1) wake_.notify_all();
  Work(lock, round);
  finished_.wait(lock, [this] { return done_ == count_; });
  job_ = nullptr;
}

void BandWorkers::Work(std::unique_lock<std::mutex>& lock, unsigned long round) {
  // The lock is held except while a band runs. A helper waking late finds `next_` equal to
  // `count_` and never touches `job_`.
  while (round_ == round && next_ < count_) {
    const int band = next_++;
    const std::function<void(int)>* job = job_;
    lock.unlock();
    (*job)(band);
    lock.lock();
    if (++done_ == count_) finished_.notify_all();
  }
}

void BandWorkers::Serve() {
  unsigned long seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
    if (stopping_) return;
    seen = round_;
    Work(lock, seen);
  }
}

}  // namespace engine
