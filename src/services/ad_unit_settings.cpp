/*
 * Reads the advert settings from a JSON asset and accepts them only as a whole. Loading fetches
 * the text and passes it to the parser, which checks the shape of every entry and returns nothing
 * if one of them fails.
 */
#include "services/ad_unit_settings.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace boltbox {
namespace {

constexpr const char* kFile = "services/ad_units.json";

bool SdkKeyShaped(const std::string& text) {
  // Taken as unsigned char because the cctype functions are undefined for negative values, which a
  // byte above 127 can have as plain char.
  return text.size() == 86 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_';
         });
}

bool AdUnitShaped(const std::string& text) {
  return text.size() == 16 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

std::optional<AdUnitSettings> ParseAdUnitSettings(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value, which is no object either, so
  // broken JSON and a valid array both end in the branch below.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    engine::LogError(std::string(kFile) + ": not a JSON object");
    return std::nullopt;
  }
  AdUnitSettings s;
  bool ok = true;
  const auto read = [&](const char* key, std::string& out, bool (*shaped)(const std::string&), const char* shape) {
    const auto it = doc.find(key);
    // The type is tested before get, which would throw on a number or null; such an entry is
    // reported like a missing one.
    if (it != doc.end() && it->is_string() && shaped(it->get<std::string>())) {
      out = it->get<std::string>();
      return;
    }
    engine::LogError(std::string(kFile) + ": \"" + key + "\" must be " + shape);
    // Does not stop the reading, so one run logs every bad entry.
    ok = false;
  };
  read("sdkKey", s.sdkKey, SdkKeyShaped, "86 letters, digits, '-' or '_'");
  read("bannerAdUnitId", s.bannerAdUnitId, AdUnitShaped, "16 hexadecimal digits");
  read("adInterUnitId", s.adInterUnitId, AdUnitShaped, "16 hexadecimal digits");
  read("adRewardUnitId", s.adRewardUnitId, AdUnitShaped, "16 hexadecimal digits");
  if (!ok) return std::nullopt;
  return s;
}

std::optional<AdUnitSettings> LoadAdUnitSettings() {
  const auto text = engine::Engine::current().ReadAsset(kFile);
  if (!text) {
    engine::LogError(std::string(kFile) + ": missing");
    return std::nullopt;
  }
  return ParseAdUnitSettings(*text);
}

}  // namespace boltbox
