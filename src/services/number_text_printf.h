#pragma once
// The floating-point half of number_text.h through the C library's strtod and printf, for a C++
// library that has no floating-point from_chars/to_chars (the web toolchain's). Same answers: a
// strict decimal text (optional '-', digits with an optional point, optional exponent) and the
// shortest text that reads back as the same number, fixed or scientific, whichever is shorter.
#include <optional>
#include <string>
#include <string_view>

namespace boltbox {

// Finite numbers only; the text must already be trimmed, nothing else may surround the number.
std::optional<float> ParseFloatByStrtod(std::string_view text);
std::string ShortestTextByPrintf(double value);
std::string ShortestTextByPrintf(float value);

}  // namespace boltbox
