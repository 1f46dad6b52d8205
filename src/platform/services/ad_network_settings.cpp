/*
 * Builds an AdNetworkSettings in layers: the struct's own initial values, then the default text,
 * then the override text if there is one. Each layer goes through ApplyText, where a Reader checks
 * one key at a time and writes only acceptable values, so the last acceptable value for a key
 * wins. A missing key is passed over silently, while a refused one is logged and leaves the field
 * as it was.
 */
#include "platform/services/ad_network_settings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace engine {
namespace {

// Holds the document by reference, so the parsed JSON must outlive the reader. The out parameters
// double as fallbacks: they are written only after a value has passed its check.
class Reader {
 public:
  Reader(const nlohmann::json& doc, std::string where) : doc_(doc), where_(std::move(where)) {}

  // Both bounds are inclusive, and whole numbers are accepted as well as fractions. With fillRate
  // at 0.8, an override of 1.5 is logged and 0.8 stays.
  void Number(const char* key, double& out, double min, double max) {
    const auto it = doc_.find(key);
    if (it == doc_.end()) return;
    if (it->is_number() && it->get<double>() >= min && it->get<double>() <= max)
      out = it->get<double>();
    else
      LogError(where_ + "\"" + key + "\" must be a number from " + std::to_string(min) + " to " +
               std::to_string(max) + "; ignored");
  }
  // Starts from the field's current value, so a missing or refused key writes that same value
  // back.
  void Number(const char* key, float& out, double min, double max) {
    double value = out;
    Number(key, value, min, max);
    out = static_cast<float>(value);
  }
  void Integer(const char* key, int& out, int min, int max) {
    const auto it = doc_.find(key);
    if (it == doc_.end()) return;
    // The range is checked in 64 bits before narrowing to int: 4294967297 is refused instead of
    // being cut down to 1. A value written as 2.0 is refused too, because JSON parsing stores it
    // as a floating-point number.
    if (it->is_number_integer() && it->get<std::int64_t>() >= min && it->get<std::int64_t>() <= max)
      out = it->get<int>();
    else
      LogError(where_ + "\"" + key + "\" must be a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + "; ignored");
  }
  void Text(const char* key, std::string& out) {
    const auto it = doc_.find(key);
    if (it == doc_.end()) return;
    // size() counts bytes, so a non-ASCII letter uses up more than one of the 64.
    if (it->is_string() && !it->get<std::string>().empty() && it->get<std::string>().size() <= 64)
      out = it->get<std::string>();
    else
      LogError(where_ + "\"" + key + "\" must be a text of 1 to 64 characters; ignored");
  }
  void Viewer(AdViewer& out) {
    const auto it = doc_.find("viewer");
    if (it == doc_.end()) return;
    // A value that is not a string takes the same path as an unknown word and ends in the error
    // below. The words are case-sensitive.
    const std::string text = it->is_string() ? it->get<std::string>() : "";
    if (text == "watch")
      out = AdViewer::Watch;
    else if (text == "closeEarly")
      out = AdViewer::CloseEarly;
    else if (text == "manual")
      out = AdViewer::Manual;
    else
      LogError(where_ + "\"viewer\" must be watch, closeEarly or manual; ignored");
  }

 private:
  const nlohmann::json& doc_;
  std::string where_;
};

void ApplyText(std::string_view text, std::string_view source, AdNetworkSettings& s) {
  const std::string where = "advert network stand-in (" + std::string(source) + "): ";
  // With the last argument false, malformed text gives a discarded value instead of throwing.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError(where + "not a JSON object; ignored");
    return;
  }
  Reader r(doc, where);
  constexpr double kHour = 3600;
  r.Number("loadLatencySeconds", s.loadLatencySeconds, 0, kHour);
  r.Number("fillRate", s.fillRate, 0, 1);
  r.Number("displayFailRate", s.displayFailRate, 0, 1);
  r.Integer("loadErrorCode", s.loadErrorCode, -100000, 100000);
  r.Integer("displayErrorCode", s.displayErrorCode, -100000, 100000);
  r.Number("interstitialSeconds", s.interstitialSeconds, 0, kHour);
  r.Number("rewardedSeconds", s.rewardedSeconds, 0, kHour);
  r.Viewer(s.viewer);
  r.Number("closeAfterSeconds", s.closeAfterSeconds, 0, kHour);
  r.Integer("rewardNotifications", s.rewardNotifications, 0, 10);
  r.Number("bannerRevenue", s.bannerRevenue, 0, 10);
  r.Number("interstitialRevenue", s.interstitialRevenue, 0, 10);
  r.Number("rewardedRevenue", s.rewardedRevenue, 0, 10);
  r.Text("networkName", s.networkName);
  r.Number("bannerHeight", s.bannerHeight, 0, 500);
  // The lower bound is above zero, so a zero or negative density cannot be configured.
  r.Number("screenDensity", s.screenDensity, 0.1, 10);
}

}  // namespace

AdNetworkSettings ParseAdNetworkSettings(std::string_view defaultText, const std::optional<std::string>& overrideText) {
  AdNetworkSettings settings;
  ApplyText(defaultText, "defaults", settings);
  if (overrideText) ApplyText(*overrideText, "override", settings);
  return settings;
}

}  // namespace engine
