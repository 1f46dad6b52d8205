/*
 * Computes the run's wall time from its start, its jumps and the frames counted, and hands engines
 * a small adapter that reads the same clock live.
 */
#include "app/drive/drive_clock.h"

namespace boltbox::drive {
namespace {

class ReadsDriveClock final : public engine::WallClock {
 public:
  explicit ReadsDriveClock(const DriveClock& clock) : clock_(clock) {}
  engine::LocalDateTime Now() const override { return clock_.Now(); }

 private:
  const DriveClock& clock_;
};

}  // namespace

engine::LocalDateTime DriveClock::Now() const {
  // Dividing the whole frame count keeps rounding from adding up: 1 frame gives 16 ms, 2 give 33,
  // 3 give 50 and 60 give exactly 1000.
  return start_ + shift_ + std::chrono::milliseconds(frames_ * 1000 / kFramesPerSecond);
}

std::unique_ptr<engine::WallClock> DriveClock::WallClockFor() const { return std::make_unique<ReadsDriveClock>(*this); }

}  // namespace boltbox::drive
