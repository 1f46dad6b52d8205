#pragma once
// What the profile reads for a key that was never written, as the text the store would show once
// it is (an integer in decimal, a flag as 1 or 0, a string as it is): for tools that show or check
// the profile without knowing each accessor.
#include <optional>
#include <string>
#include <string_view>

namespace boltbox {

// Nothing for a key that is not the profile's or the services' (nor of one of their families).
std::optional<std::string> ProfileDefaultText(std::string_view key);

}  // namespace boltbox
