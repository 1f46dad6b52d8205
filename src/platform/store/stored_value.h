#pragma once
// A value as the preference store holds it: whatever storage class it was written with.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// std::monostate stands for a value no setter writes (NULL, a blob): only a damaged or hand-edited
// store holds one.
using StoredValue = std::variant<std::monostate, std::int64_t, double, std::string>;

}  // namespace engine
