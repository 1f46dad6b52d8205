/*
 * Looks a key up in a fixed table first and then by family prefix, where the rest of the key must
 * be a known power-up, a known feature or a tier number. Family members default to "0". An unknown
 * key gives nothing, which a caller can tell apart from a default that is the empty string.
 */
#include "game/state/profile_defaults.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "game/state/config_new_feature.h"
#include "game/state/data_keynames.h"
#include "game/state/service_key.h"
#include "game/state/type_power_up.h"

namespace boltbox {
namespace {

using K = DataKeynames;

// Each text has to agree with what the profile returns for that key when it is missing, since
// tools show it as the profile's value.
constexpr std::pair<std::string_view, std::string_view> kDefaults[] = {
    {K::countCoin, "0"},           {K::countHeart, "5"},          {K::levelUnlocked, "1"},
    {K::levelRandom, "-1"},        {K::session, "0"},             {K::dayActive, "0"},
    {K::oldDay, ""},               {K::countSpinDay, "0"},        {K::is_free_spin, "1"},
    {K::secondsQuitSpin, "0"},     {K::dateQuitSpin, ""},         {K::is_heart_infinite, "0"},
    {K::intervalInfinityHeart, "0"}, {K::dayStartTimeInfinity, ""}, {K::dayStartTimeHeart, ""},
    {K::latsTimeOpenGame, ""},     {K::quitLose, "0"},            {K::resetData, "1"},
    {K::winStreak, "0"},           {K::dayStartWinStreak, ""},    {K::endCampainWinStreak, "0"},
    {K::firstOpenWinStreak, "1"},  {K::statusMusic, "1"},         {K::statusSound, "1"},
    {K::statusVibrate, "1"},       {K::theFirstPlay, "1"},        {K::isRated, "0"},
    {K::dailyData, ""},            {K::firstDayStringData, ""},   {ServiceKey::keyNoAds, "0"},
    {ServiceKey::keyPlayedGame, "0"}, {ServiceKey::keyVideoCount, "0"}, {ServiceKey::keyInterCount, "0"},
    {ServiceKey::shopOrders, ""},
};

// Accepts "5" and "12" but not "0", "05" or an empty remainder. Taking unsigned char keeps
// std::isdigit defined for bytes above 127.
bool IsTier(std::string_view digits) {
  return !digits.empty() && digits.front() != '0' &&
         std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::optional<std::string> ProfileDefaultText(std::string_view key) {
  for (const auto& [name, text] : kDefaults)
    if (name == key) return std::string(text);
  for (std::string_view prefix : {K::powerUp, K::receivePowerUpFree})
    if (key.starts_with(prefix) && PowerUpFromName(key.substr(prefix.size()))) return "0";
  if (key.starts_with(K::newFeatureShown)) {
    const std::string_view name = key.substr(K::newFeatureShown.size());
    // A feature added to the enumeration needs an entry in this list too, or its key is reported
    // as unknown.
    for (TypeNewFeature type : {TypeNewFeature::specialScrew, TypeNewFeature::ice, TypeNewFeature::rope,
                                TypeNewFeature::door, TypeNewFeature::chain})
      if (NewFeatureName(type) == name) return "0";
  }
  if (key.starts_with(K::statusGetWinStreak) && IsTier(key.substr(K::statusGetWinStreak.size()))) return "0";
  return std::nullopt;
}

}  // namespace boltbox
