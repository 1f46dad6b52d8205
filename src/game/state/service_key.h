#pragma once
// The preference-store keys of the advert and service flags; saved format, never renamed.
#include <string_view>

namespace boltbox {

struct ServiceKey {
  static constexpr std::string_view keyNoAds = "keyNoAd";
  static constexpr std::string_view keyPlayedGame = "keyPlayedGame";
  static constexpr std::string_view keyVideoCount = "keyVideoCount";
  static constexpr std::string_view keyInterCount = "keyInterCount";
  static constexpr std::string_view shopOrders = "shopOrders";  // the store orders already granted, one a line
};

}  // namespace boltbox
