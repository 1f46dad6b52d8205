#pragma once
// Local date-time for everything that counts real days and hours (hearts, sign-in, spin cool-down).
// The game asks the engine's wall clock, never the system directly, so tests can set "now".
#include <chrono>

namespace engine {

using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalDateTime Now() const = 0;
};

// The device's local time.
class SystemWallClock final : public WallClock {
 public:
  LocalDateTime Now() const override;
};

// A clock that only moves when told to.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(LocalDateTime now) : now_(now) {}
  LocalDateTime Now() const override { return now_; }
  void Set(LocalDateTime now) { now_ = now; }
  void Advance(std::chrono::milliseconds by) { now_ += by; }

 private:
  LocalDateTime now_;
};

LocalDateTime MakeLocalDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                                int second = 0);

}  // namespace engine
