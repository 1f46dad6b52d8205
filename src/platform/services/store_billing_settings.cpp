/*
 * Builds the store's settings in layers: the struct's own values, then the default text, then the
 * override if there is one. ApplyText overwrites only the keys a text gives validly, so a bad
 * value is logged and the earlier layer's value stays.
 */
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/services/store_billing.h"

namespace engine {
namespace {

// The error text in ApplyText spells this bound out, so the two change together.
constexpr double kLongestWait = 3600;

void ApplyText(std::string_view text, std::string_view source, StoreBillingSettings& settings) {
  const std::string where = "store stand-in (" + std::string(source) + "): ";
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError(where + "not a JSON object; ignored");
    return;
  }
  for (const auto& [key, target] : {std::pair{"latencySeconds", &settings.latencySeconds},
                                    std::pair{"deliverySeconds", &settings.deliverySeconds}}) {
    const auto it = doc.find(key);
    if (it == doc.end()) continue;
    // Both ends are allowed. With a default latency of 2 and an override of 5000, the override is
    // refused and 2 remains.
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= kLongestWait)
      *target = it->get<double>();
    else
      LogError(where + "\"" + key + "\" must be a number of seconds from 0 to 3600; ignored");
  }
  if (const auto it = doc.find("answer"); it != doc.end()) {
    if (const auto answer = it->is_string() ? PurchaseAnswerNamed(it->get<std::string>()) : std::nullopt)
      settings.answer = *answer;
    else
      LogError(where + "\"answer\" must be one of confirm, decline, pending, failure; ignored");
  }
  if (const auto it = doc.find("failureCode"); it != doc.end()) {
    if (it->is_string() && !it->get<std::string>().empty())
      settings.failureCode = it->get<std::string>();
    else
      LogError(where + "\"failureCode\" must be a text; ignored");
  }
}

}  // namespace

StoreBillingSettings ParseStoreBillingSettings(std::string_view defaultText, const std::optional<std::string>& overrideText) {
  StoreBillingSettings settings;
  ApplyText(defaultText, "defaults", settings);
  // Comes last so that the override wins over the defaults.
  if (overrideText) ApplyText(*overrideText, "override", settings);
  return settings;
}

}  // namespace engine
