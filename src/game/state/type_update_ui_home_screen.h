#pragma once
// What the home screen refreshes on UpdateUiHomeScreen.
#include <cstdint>

namespace boltbox {

enum class TypeUpdateUiHomeScreen : std::int32_t { noti = 0, menu = 1 };

}  // namespace boltbox
