/*
 * Reads the link settings and falls back to empty addresses instead of failing. LoadAppLinks
 * fetches the asset and hands its text to ParseAppLinks, which can also be called on text from
 * elsewhere.
 */
#include "app/startup/app_links.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace boltbox {
namespace {

constexpr const char* kFile = "config/app_links.json";

}  // namespace

AppLinks ParseAppLinks(std::string_view text) {
  AppLinks links;
  // With exceptions turned off, malformed text gives a discarded value. That is not an object
  // either, so the next check covers both cases.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    engine::LogError(std::string(kFile) + ": not a JSON object; the privacy policy has no address");
    return links;
  }
  const auto privacy = doc.find("privacyPolicy");
  if (privacy == doc.end() || !privacy->is_string()) {
    engine::LogError(std::string(kFile) + ": \"privacyPolicy\" must be a text; the privacy policy has no address");
    return links;
  }
  links.privacyPolicy = privacy->get<std::string>();
  return links;
}

AppLinks LoadAppLinks(engine::Engine& engine) {
  const auto text = engine.ReadAsset(kFile);
  if (!text) {
    engine::LogError(std::string(kFile) + " is missing; the privacy policy has no address");
    return {};
  }
  return ParseAppLinks(*text);
}

}  // namespace boltbox
