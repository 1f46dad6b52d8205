/*
 * Trims spaces and tabs, then requires the number to use up all that remains: " 250 " gives 250,
 * while blank text, "12a", "+5" or a value beyond int gives nothing.
 */
#include "ui/popups/label_number.h"

#include <charconv>

namespace boltbox {

std::optional<int> ParseLabelNumber(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t") + 1;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + first, text.data() + last, value);
  if (error != std::errc{} || end != text.data() + last) return std::nullopt;
  return value;
}

}  // namespace boltbox
