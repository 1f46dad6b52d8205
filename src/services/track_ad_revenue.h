#pragma once
// Reports every paid advert impression to analytics, attribution and the social SDK, and keeps the
// running revenue total ("VezuvuTroasCache") that raises its threshold events at 0.02 US dollars.
#include <string_view>

#include "platform/services/ad_mediation_sdk.h"

namespace boltbox {

inline constexpr std::string_view kVezuvuTroasCache = "VezuvuTroasCache";
inline constexpr float kRevenueThreshold = 0.02f;
inline constexpr std::string_view kAdPlatform = "velbor_max";
inline constexpr std::string_view kAttributionMediationNetwork = "velbor_max";

void TrackAdRevenue(const engine::AdInfo& impressionData);
void LogVezuvuTroasFirebaseAdRevenueEvent(float VezuvuTroasCache);

}  // namespace boltbox
