#pragma once
// A few threads kept for drawing. A frame is cut into horizontal bands and each band is taken by
// whichever thread is free first, the caller included, so a helper the system is slow to wake
// holds nothing up. The bands touch disjoint rows: no pixel is shared and the picture does not
// depend on who drew which band.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
 public:
  // helpers: threads besides the caller's (0 runs everything on the caller).
  explicit BandWorkers(int helpers);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  int threads() const { return static_cast<int>(helpers_.size()) + 1; }
  // Calls job(band) once for every band 0..count-1 and returns when all are done.
  void Run(int count, const std::function<void(int band)>& job);

 private:
  // Runs bands of the given round until none is left to take; the lock is held between bands.
  void Work(std::unique_lock<std::mutex>& lock, unsigned long round);
  void Serve();

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  const std::function<void(int)>* job_ = nullptr;
  unsigned long round_ = 0;
  int count_ = 0, next_ = 0, done_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace engine
