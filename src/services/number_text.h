#pragma once
// Number texts as the services exchange them: strict decimal parsing (surrounding blanks and a
// leading "+" allowed, nothing else) and the shortest text that reads back as the same number.
#include <optional>
#include <string>
#include <string_view>

namespace boltbox {

std::optional<int> ParseInt32(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::string NumberText(double value);
std::string NumberText(float value);
std::string FourDecimals(double value);  // "0.0000" format

}  // namespace boltbox
