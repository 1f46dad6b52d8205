#pragma once
// The text forms in which the profile stores local dates and times. Every form is fixed digit by
// digit (no locale is ever consulted) and parsing accepts exactly that shape and real dates only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/wall_clock.h"

namespace boltbox {

// "yyyyMMddHHmmss": the time stamps of hearts, infinite hearts, the last pause and the win streak.
std::string FormatStamp(engine::LocalDateTime time);
std::optional<engine::LocalDateTime> ParseStamp(std::string_view text);

// "MM/dd/yyyy": the player's first day.
std::string FormatDay(engine::LocalDateTime time);
std::optional<engine::LocalDateTime> ParseDay(std::string_view text);

// "dd-MM-yyyy": the latest day on which the game was started.
std::string FormatDayKey(engine::LocalDateTime time);
std::optional<engine::LocalDateTime> ParseDayKey(std::string_view text);

// "yyyy-MM-dd HH:mm:ss": when the spin cool-down was saved.
std::string FormatDateTime(engine::LocalDateTime time);
std::optional<engine::LocalDateTime> ParseDateTime(std::string_view text);

// The local time now, from the engine's wall clock.
engine::LocalDateTime LocalNow();
// Midnight at the start of the local day of time.
engine::LocalDateTime LocalMidnight(engine::LocalDateTime time);
// Whole seconds from `from` to `to`, truncated toward zero.
std::int64_t WholeSecondsBetween(engine::LocalDateTime from, engine::LocalDateTime to);
// Seconds counts kept in 32-bit fields saturate instead of wrapping.
int SaturateToInt(std::int64_t value);

}  // namespace boltbox
