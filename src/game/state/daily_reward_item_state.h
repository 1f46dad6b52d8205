#pragma once
// How the sign-in calendar shows one day.
#include <cstdint>

namespace boltbox {

enum class DailyRewardItemState : std::int32_t {
  normal = 0,   // a day still to come
  current = 1,  // today
  claimed = 2,  // a past day that was claimed
  recover = 3,  // a past day that was missed; an advert makes it up
};

}  // namespace boltbox
