// The printf/strtod number texts the web build uses must give the answers from_chars/to_chars give.
#include "services/number_text_printf.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace boltbox {
namespace {

// The shortest text of a double needs at most 24 characters, so 64 bytes cannot run out and the
// error is left unchecked. to_chars writes no terminating zero, hence the string is built from the
// range up to end.
template <class T>
std::string StandardShortest(T value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

// Accepts a text only if all of it is the number: for "12abc" from_chars reads 12 and stops at the
// "a", so end falls short and the result is empty.
std::optional<float> StandardParse(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

TEST(NumberTextPrintf, ShortestTextMatchesToChars) {
  std::vector<double> values{0.0, -0.0, 1, -1, 0.1, 0.5, 1.5, 2.25, 100, 1234.5, 1e5, 123456, 1e15, 1e16, 1e17, 1e21,
                             1e-4, 1e-5, 0.00012, 3.14159, 1.0 / 3, 2.0 / 3, 9007199254740993.0, 5e-324,
                             1.7976931348623157e308, 123456789012345678.0, 0.3, 4.35, 299792458};
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    // Random bits mostly give very large or very small numbers; this adds whole numbers below
    // 100000 scaled by powers of two from -20 to 19.
    values.push_back(std::ldexp(static_cast<double>(random() % 100000), static_cast<int>(random() % 40) - 20));
  }
  for (const double value : values) {
    EXPECT_EQ(ShortestTextByPrintf(value), StandardShortest(value)) << value;
    const auto single = static_cast<float>(value);
    if (std::isfinite(single)) EXPECT_EQ(ShortestTextByPrintf(single), StandardShortest(single)) << single;
  }
}

TEST(NumberTextPrintf, ParsingMatchesFromChars) {
  for (const char* text : {"0", "-0", "1", "-1.5", "1.", ".5", "-.5", "1e3", "1E-3", "2.5e+2", "3.4028235e38",
                           "1e39", "1e-50", "1e-40", "", "-", ".", "e3", "1e", "1e+", "+1", "--1", "1.2.3",
                           "0x1p3", "inf", "nan", "1 ", " 1", "1,5", "12abc", "00012.50"}) {
    const std::optional<float> standard = StandardParse(text);
    // from_chars reads "inf" and "nan" as numbers, while ParseFloatByStrtod must refuse them, so
    // they are expected to be empty.
    const std::optional<float> finite = standard && std::isfinite(*standard) ? standard : std::nullopt;
    EXPECT_EQ(ParseFloatByStrtod(text), finite) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace boltbox
