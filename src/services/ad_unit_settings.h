#pragma once
// The advert SDK key and the per-format ad unit identifiers, read from "services/ad_units.json".
// They are settings, never written to a log: a problem names the entry, not its value.
#include <optional>
#include <string>
#include <string_view>

namespace boltbox {

struct AdUnitSettings {
  std::string sdkKey;  // 86 letters, digits, "-" or "_"
  std::string bannerAdUnitId, adInterUnitId, adRewardUnitId;  // 16 hexadecimal digits each
};

// Nothing (and one logged line per problem) when the text is not a complete, well-formed record.
std::optional<AdUnitSettings> ParseAdUnitSettings(std::string_view text);
std::optional<AdUnitSettings> LoadAdUnitSettings();

}  // namespace boltbox
