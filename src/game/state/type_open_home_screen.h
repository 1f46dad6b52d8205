#pragma once
// What the home screen opens by itself the next time it is shown.
#include <cstdint>

namespace boltbox {

enum class TypeOpenHomeScreen : std::int32_t { none = 0, winStreak = 1, summerPass = 2 };

}  // namespace boltbox
