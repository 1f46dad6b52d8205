/*
 * Converts between numbers and text without regard to the locale where charconv is used, and
 * through the printf helpers on the web build. Parsing trims the text, then demands that all of it
 * forms one finite number in range; anything else gives nullopt.
 */
#include "services/number_text.h"

#include "services/number_text_printf.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace boltbox {
namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // from_chars rejects a leading plus, so one is dropped. In "+-5" it stays and makes the parse
  // fail; dropping it would let the text read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

template <class T, class... Format>
std::optional<T> Parse(std::string_view text, Format... format) {
  text = Trim(text);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format...);
  // The end check refuses trailing characters: "12px" stops at the p. A value outside the type's
  // range, such as 2147483648 for int, comes back as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

template <class T>
std::string Shortest(T value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::optional<int> ParseInt32(std::string_view text) { return Parse<int>(text); }

// The web toolchain's C++ library has no floating-point from_chars/to_chars.
#ifdef __EMSCRIPTEN__
std::optional<float> ParseFloat(std::string_view text) {
  const auto value = ParseFloatByStrtod(Trim(text));
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::string NumberText(double value) { return ShortestTextByPrintf(value); }
std::string NumberText(float value) { return ShortestTextByPrintf(value); }
#else
std::optional<float> ParseFloat(std::string_view text) {
  const auto value = Parse<float>(text, std::chars_format::general);
  // from_chars accepts "inf" and "nan" as floats, so these are filtered out afterwards.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::string NumberText(double value) { return Shortest(value); }
std::string NumberText(float value) { return Shortest(value); }
#endif

std::string FourDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

}  // namespace boltbox
