#include "game/state/date_text.h"

#include <array>
#include <limits>

#include "platform/engine/engine.h"

namespace boltbox {
namespace {

using namespace std::chrono;

struct Fields {
  int year = 0;
  unsigned month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};

Fields Split(engine::LocalDateTime time) {
  const auto date = floor<days>(time);
  const year_month_day ymd{date};
  const hh_mm_ss<milliseconds> tod{time - date};
  return Fields{static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()),
                static_cast<int>(tod.hours().count()),
                static_cast<int>(tod.minutes().count()),
                static_cast<int>(tod.seconds().count())};
}

void Append(std::string& out, long value, int width) {
  std::array<char, 8> digits{};
  for (int i = width - 1; i >= 0; --i) {
    digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(digits.data(), static_cast<std::size_t>(width));
}

// Reads a pattern where 'y', 'M', 'd', 'H', 'm', 's' stand for one ASCII digit of that field and
// any other character must appear literally.
std::optional<engine::LocalDateTime> ParsePattern(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return std::nullopt;
  Fields f;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char p = pattern[i], c = text[i];
    int* target = nullptr;
    unsigned* utarget = nullptr;
    switch (p) {
      case 'y':
        target = &f.year;
        break;
      case 'H':
        target = &f.hour;
        break;
      case 'm':
        target = &f.minute;
        break;
      case 's':
        target = &f.second;
        break;
      case 'M':
        utarget = &f.month;
        break;
      case 'd':
        utarget = &f.day;
        break;
      default:
        if (c != p) return std::nullopt;
        continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    if (target) *target = *target * 10 + (c - '0');
    if (utarget) *utarget = *utarget * 10 + static_cast<unsigned>(c - '0');
  }
  const year_month_day ymd{year{f.year}, month{f.month}, day{f.day}};
  if (!ymd.ok() || f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
  return engine::MakeLocalDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
}

}  // namespace

std::string FormatStamp(engine::LocalDateTime time) {
  const Fields f = Split(time);
  std::string out;
  Append(out, f.year, 4);
  Append(out, f.month, 2);
  Append(out, f.day, 2);
  Append(out, f.hour, 2);
  Append(out, f.minute, 2);
  Append(out, f.second, 2);
  return out;
}

std::optional<engine::LocalDateTime> ParseStamp(std::string_view text) { return ParsePattern(text, "yyyyMMddHHmmss"); }

std::string FormatDay(engine::LocalDateTime time) {
  const Fields f = Split(time);
  std::string out;
  Append(out, f.month, 2);
  out += '/';
  Append(out, f.day, 2);
  out += '/';
  Append(out, f.year, 4);
  return out;
}

std::optional<engine::LocalDateTime> ParseDay(std::string_view text) { return ParsePattern(text, "MM/dd/yyyy"); }

std::string FormatDayKey(engine::LocalDateTime time) {
  const Fields f = Split(time);
  std::string out;
  Append(out, f.day, 2);
  out += '-';
  Append(out, f.month, 2);
  out += '-';
  Append(out, f.year, 4);
  return out;
}

std::string FormatDateTime(engine::LocalDateTime time) {
  const Fields f = Split(time);
  std::string out;
  Append(out, f.year, 4);
  out += '-';
  Append(out, f.month, 2);
  out += '-';
  Append(out, f.day, 2);
  out += ' ';
  Append(out, f.hour, 2);
  out += ':';
  Append(out, f.minute, 2);
  out += ':';
  Append(out, f.second, 2);
  return out;
}

std::optional<engine::LocalDateTime> ParseDateTime(std::string_view text) {
  return ParsePattern(text, "yyyy-MM-dd HH:mm:ss");
}

engine::LocalDateTime LocalNow() { return engine::Engine::current().wallClock().Now(); }

engine::LocalDateTime LocalMidnight(engine::LocalDateTime time) {
  return engine::LocalDateTime{floor<days>(time).time_since_epoch()};
}

std::int64_t WholeSecondsBetween(engine::LocalDateTime from, engine::LocalDateTime to) {
  return duration_cast<seconds>(to - from).count();
}

int SaturateToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace boltbox
