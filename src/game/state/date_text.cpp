/*
 * Converts local times to fixed-width text and back with one small pattern interpreter. Each
 * public pair passes the same pattern to FormatPattern and ParsePattern, so both directions share
 * one layout. Formatting splits the time into Fields and prints runs of letters; parsing fills
 * Fields digit by digit and builds a time only from a real date. The remaining helpers do the day
 * and second arithmetic on the same local time type.
 */
#include "game/state/date_text.h"

#include <limits>

#include "platform/engine/engine.h"

namespace boltbox {
namespace {

using namespace std::chrono;

constexpr std::string_view kStampPattern = "yyyyMMddHHmmss";
constexpr std::string_view kDayPattern = "MM/dd/yyyy";
constexpr std::string_view kDayKeyPattern = "dd-MM-yyyy";
constexpr std::string_view kDateTimePattern = "yyyy-MM-dd HH:mm:ss";

struct Fields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The field a pattern letter stands for ('y', 'M', 'd', 'H', 'm', 's'); null for a literal.
int* FieldFor(Fields& f, char letter) {
  switch (letter) {
    case 'y': return &f.year;
    case 'M': return &f.month;
    case 'd': return &f.day;
    case 'H': return &f.hour;
    case 'm': return &f.minute;
    case 's': return &f.second;
    default: return nullptr;
  }
}

// Flooring to days goes to the earlier midnight even for times before the epoch, so the time of
// day left over is never negative. Fractions of a second have no field and are dropped.
Fields Split(engine::LocalDateTime time) {
  const auto date = floor<days>(time);
  const year_month_day ymd{date};
  const hh_mm_ss<milliseconds> tod{time - date};
  return Fields{static_cast<int>(ymd.year()),
                static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day())),
                static_cast<int>(tod.hours().count()),
                static_cast<int>(tod.minutes().count()),
                static_cast<int>(tod.seconds().count())};
}

// Writes a pattern where a run of one field letter is that field, zero-padded to the run's length,
// and any other character stands for itself.
std::string FormatPattern(engine::LocalDateTime time, std::string_view pattern) {
  Fields f = Split(time);
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char p = pattern[i];
    // The run length is the field's width: "MM/dd" is read as a run of 2, a literal run of 1, then
    // a run of 2.
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == p) ++run;
    if (const int* field = FieldFor(f, p)) {
      std::string digits(run, '0');
      // Fills from the right: 7 in a run of 2 writes '7', then '0', giving "07". A value wider
      // than its run keeps only its low digits.
      for (int value = *field, k = static_cast<int>(run); k-- > 0; value /= 10)
        digits[static_cast<std::size_t>(k)] = static_cast<char>('0' + value % 10);
      out += digits;
    } else {
      out.append(run, p);
    }
    i += run;
  }
  return out;
}

// Reads a pattern where each field letter stands for one ASCII digit of that field and any other
// character must appear literally.
std::optional<engine::LocalDateTime> ParsePattern(std::string_view text, std::string_view pattern) {
  // Equal lengths let one index walk both strings, and already refuse a missing leading zero such
  // as "1/2/2024".
  if (text.size() != pattern.size()) return std::nullopt;
  // Fields the pattern doesn't name stay zero, so a day-only text parses to midnight.
  Fields f;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char p = pattern[i], c = text[i];
    int* field = FieldFor(f, p);
    if (!field) {
      if (c != p) return std::nullopt;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    *field = *field * 10 + (c - '0');
  }
  const auto month = static_cast<unsigned>(f.month), day = static_cast<unsigned>(f.day);
  const year_month_day ymd{year{f.year}, std::chrono::month{month}, std::chrono::day{day}};
  // Digits alone can still spell 31 April or hour 24; these give nullopt instead of rolling over
  // into the next month or day.
  if (!ymd.ok() || f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
  return engine::MakeLocalDateTime(f.year, month, day, f.hour, f.minute, f.second);
}

}  // namespace

std::string FormatStamp(engine::LocalDateTime time) { return FormatPattern(time, kStampPattern); }

std::optional<engine::LocalDateTime> ParseStamp(std::string_view text) { return ParsePattern(text, kStampPattern); }

std::string FormatDay(engine::LocalDateTime time) { return FormatPattern(time, kDayPattern); }

std::optional<engine::LocalDateTime> ParseDay(std::string_view text) { return ParsePattern(text, kDayPattern); }

std::string FormatDayKey(engine::LocalDateTime time) { return FormatPattern(time, kDayKeyPattern); }

std::optional<engine::LocalDateTime> ParseDayKey(std::string_view text) {
  return ParsePattern(text, kDayKeyPattern);
}

std::string FormatDateTime(engine::LocalDateTime time) { return FormatPattern(time, kDateTimePattern); }

std::optional<engine::LocalDateTime> ParseDateTime(std::string_view text) {
  return ParsePattern(text, kDateTimePattern);
}

engine::LocalDateTime LocalNow() { return engine::Engine::current().wallClock().Now(); }

engine::LocalDateTime LocalMidnight(engine::LocalDateTime time) {
  return engine::LocalDateTime{floor<days>(time).time_since_epoch()};
}

// The sign follows the order: 1.9 seconds forward gives 1, the same span backward gives -1.
std::int64_t WholeSecondsBetween(engine::LocalDateTime from, engine::LocalDateTime to) {
  return duration_cast<seconds>(to - from).count();
}

// The comparison is made in 64 bits before narrowing: 3,000,000,000 becomes 2,147,483,647.
int SaturateToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace boltbox
