/*
 * Builds local date-times at millisecond precision, either from the system clock or from calendar
 * fields. Now() takes the broken-down local time and passes it through MakeLocalDateTime, then
 * adds the milliseconds that std::tm cannot hold.
 */
#include "platform/engine/wall_clock.h"

#include <ctime>

namespace engine {

LocalDateTime SystemWallClock::Now() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  // Fills the caller's own buffer, unlike localtime, which shares a static one.
  localtime_r(&seconds, &local);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
  return MakeLocalDateTime(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                           static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min, local.tm_sec) +
         (ms.count() < 0 ? ms + milliseconds(1000) : ms);
}

LocalDateTime MakeLocalDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  using namespace std::chrono;
  const local_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
  // Fields are added as durations without a range check, so hour 24 becomes midnight of the next
  // day.
  return LocalDateTime{date.time_since_epoch() + hours{hour} + minutes{minute} + seconds{second}};
}

}  // namespace engine
