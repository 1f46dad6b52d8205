#pragma once
// The wall clock of a driven run. It starts at the run's "now", moves on with every frame the game
// runs (sixty to the second) and jumps when the script moves it; it lives for the whole run, across
// every start of the game, and each start's engine reads it through WallClockFor().
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/engine/wall_clock.h"

namespace boltbox::drive {

class DriveClock {
 public:
  static constexpr int kFramesPerSecond = 60;

  explicit DriveClock(engine::LocalDateTime start) : start_(start) {}

  engine::LocalDateTime Now() const;
  // Game seconds run so far, all starts together.
  double elapsedSeconds() const { return static_cast<double>(frames_) / kFramesPerSecond; }

  void CountFrame() { ++frames_; }
  void Shift(std::chrono::seconds by) { shift_ += by; }

  // A wall clock for one engine; it reads this clock, which must outlive the engine.
  std::unique_ptr<engine::WallClock> WallClockFor() const;

 private:
  engine::LocalDateTime start_;
  std::chrono::seconds shift_{0};
  std::int64_t frames_ = 0;
};

}  // namespace boltbox::drive
