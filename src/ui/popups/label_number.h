#pragma once
// Prices authored as label texts ("100", " 250 "): the whole number they show, if they show one.
#include <optional>
#include <string>

namespace boltbox {

std::optional<int> ParseLabelNumber(const std::string& text);

}  // namespace boltbox
