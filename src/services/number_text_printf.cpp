/*
 * Supplies float parsing and shortest number text using only the C library. Parsing checks the
 * syntax first and leaves the conversion to strtof; printing tries growing precisions until the
 * text reads back as the same value.
 */
#include "services/number_text_printf.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace boltbox {
namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// '-'? (digits ('.' digits?)? | '.' digits) ([eE] [+-]? digits)?
bool DecimalSyntax(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && Digit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // At least one digit is needed on either side of the point: "5." and ".5" pass, "." and "-" do
  // not.
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

template <class T>
bool ReadsBackAs(const char* text, T value) {
  if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr) == value;
  else return std::strtod(text, nullptr) == value;
}

template <class T>
std::string Shortest(T value) {
  if (!std::isfinite(value)) return std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  constexpr int kMostDigits = sizeof(T) == sizeof(float) ? 9 : 17;
  char scientific[64];
  int digits = 1;
  // If no shorter text reads back, the loop ends at 9 digits for float or 17 for double, enough to
  // identify any value; the print below covers that case.
  for (; digits < kMostDigits; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    if (ReadsBackAs(scientific, value)) break;
  }
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  // Fixed with no decimals prints the whole number exactly, as to_chars does.
  char fixed[400];
  // For 1500 the digits are 2 and the exponent 3, so no decimals are needed and "1500" beats
  // "1.5e+03". For 0.1 one decimal gives "0.1". A tie goes to the fixed form.
  std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
  return std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
}

}  // namespace

std::optional<float> ParseFloatByStrtod(std::string_view text) {
  // strtof alone would also take hexadecimal, "inf", leading blanks and trailing text.
  if (!DecimalSyntax(text)) return std::nullopt;
  // A string_view need not end in a null, which strtof requires.
  const std::string copy(text);
  // strtof does not clear errno on success, so an old ERANGE would be mistaken for this call's.
  errno = 0;
  const float value = std::strtof(copy.c_str(), nullptr);
  // Out of range: too large, or too small for even a subnormal.
  if (errno == ERANGE && (value == 0 || std::isinf(value))) return std::nullopt;
  return value;
}

std::string ShortestTextByPrintf(double value) { return Shortest(value); }
std::string ShortestTextByPrintf(float value) { return Shortest(value); }

}  // namespace boltbox
