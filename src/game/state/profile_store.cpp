/*
 * Puts typed reads on a store whose values may have another type than the caller expects. GetInt
 * does the conversion, and GetCount and GetFlag build on it, so the same rules and log messages
 * hold for counts and flags. A read does not write the corrected value back, so a bad value is
 * logged again at each read until it is overwritten.
 */
#include "game/state/profile_store.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/printable.h"
#include "platform/store/preference_store.h"

namespace boltbox::profile {
namespace {

// Looked up on each call, so reads and writes go to the store of whichever engine is current then.
engine::PreferenceStore& Store() { return engine::Engine::current().prefs(); }

std::string Quote(std::string_view key) { return "\"" + std::string(key) + "\""; }

int Saturate(std::int64_t value, std::string_view key) {
  if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
  const int held = value < 0 ? INT_MIN : INT_MAX;
  engine::LogError("Stored " + Quote(key) + " = " + std::to_string(value) + " does not fit 32 bits; read as " +
                   std::to_string(held));
  return held;
}

// An optional sign and decimal digits, nothing else; beyond 64 bits it holds at the limit.
std::optional<std::int64_t> CleanInteger(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  // Only one sign is dropped: "+4" gives 4, while "--4", "4.0" and " 4" give nothing.
  const std::string_view digits = text.substr(!text.empty() && (text.front() == '-' || text.front() == '+') ? 1 : 0);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::int64_t value = 0;
  for (const char digit : digits) {
    // The digits of a negative number are subtracted, as INT64_MIN has no positive counterpart:
    // "-12" goes 0, -1, -12.
    if (__builtin_mul_overflow(value, 10, &value) ||
        __builtin_add_overflow(value, negative ? -(digit - '0') : digit - '0', &value))
      return negative ? INT64_MIN : INT64_MAX;
  }
  return value;
}

std::string Shown(std::string_view text) { return "\"" + engine::Printable(text) + "\""; }

}  // namespace

int GetInt(std::string_view key, int defaultValue) {
  const std::optional<engine::StoredValue> stored = Store().Get(key);
  // Only a missing key takes the default without a log entry.
  if (!stored) return defaultValue;
  const auto converted = [&](std::int64_t value, const std::string& was) {
    const int read = Saturate(value, key);
    engine::LogWarning("Stored " + Quote(key) + " holds " + was + " where a whole number belongs; read as " +
                       std::to_string(read));
    return read;
  };
  const auto unusable = [&](const std::string& was) {
    engine::LogError("Stored " + Quote(key) + " holds " + was + ", not a whole number; read as the default " +
                     std::to_string(defaultValue));
    return defaultValue;
  };
  if (const auto* integer = std::get_if<std::int64_t>(&*stored)) return Saturate(*integer, key);
  if (const auto* real = std::get_if<double>(&*stored)) {
    const std::string was = "the real number " + std::to_string(*real);
    // 4.0 passes and 4.5 fails the truncation test. The bound stays below 2^63, about 9.22e18,
    // because casting a double beyond the 64-bit range is undefined.
    if (std::isfinite(*real) && std::trunc(*real) == *real && std::fabs(*real) < 9.0e18)
      return converted(static_cast<std::int64_t>(*real), was);
    return unusable(was);
  }
  if (const auto* text = std::get_if<std::string>(&*stored)) {
    if (const std::optional<std::int64_t> value = CleanInteger(*text)) return converted(*value, "the text " + Shown(*text));
    return unusable("the text " + Shown(*text));
  }
  return unusable("no value (NULL)");
}

int GetCount(std::string_view key, int defaultValue, int low, int high) {
  // The default goes through the range check too, so one outside the limits is clamped and logged
  // as if it had been stored.
  const int value = GetInt(key, defaultValue);
  if (value >= low && value <= high) return value;
  const int held = value < low ? low : high;
  engine::LogError("Stored " + Quote(key) + " = " + std::to_string(value) + " is outside " + std::to_string(low) +
                   " to " + std::to_string(high) + "; read as " + std::to_string(held));
  return held;
}

void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

void SetInts(std::initializer_list<std::pair<std::string_view, int>> values) { Store().SetInts(values); }

// A stored 2 reads as false even when defaultValue is true; the default covers only a missing or
// unusable value.
bool GetFlag(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

void SetFlag(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

std::string GetString(std::string_view key) {
  const std::optional<engine::StoredValue> stored = Store().Get(key);
  if (!stored) return "";
  if (const auto* text = std::get_if<std::string>(&*stored)) return *text;
  // Only integers are turned into text; a stored real number or NULL falls through to the empty
  // string.
  if (const auto* integer = std::get_if<std::int64_t>(&*stored)) {
    engine::LogWarning("Stored " + Quote(key) + " holds the number " + std::to_string(*integer) +
                       " where a text belongs; read as its digits");
    return std::to_string(*integer);
  }
  engine::LogError("Stored " + Quote(key) + " holds no text; read as \"\"");
  return "";
}

void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum can only overflow when both signs agree, so the sign of b tells the direction: INT_MAX +
  // 1 holds at INT_MAX, INT_MIN + -1 at INT_MIN.
  return b < 0 ? INT_MIN : INT_MAX;
}

bool WriteTogether(const std::function<void()>& writes) { return Store().WriteTogether(writes); }

}  // namespace boltbox::profile
