/*
 * Parses the order without exceptions; one malformed entry rejects the whole text, so later
 * entries cannot slip to other level numbers.
 */
#include "game/state/order_level.h"

#include <nlohmann/json.hpp>

namespace boltbox {

std::optional<OrderLevel> ParseOrderLevel(std::string_view text) {
  // Broken JSON yields a discarded value, which is not an object and so fails the next check.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return std::nullopt;
  const auto list = json.find("levelOrder");
  if (list == json.end() || !list->is_array()) return std::nullopt;
  OrderLevel order;
  for (const auto& entry : *list) {
    if (!entry.is_object()) return std::nullopt;
    DataLevel level;
    if (const auto name = entry.find("levelName"); name != entry.end()) {
      if (!name->is_string()) return std::nullopt;
      level.levelName = name->get<std::string>();
    }
    order.levelOrder.push_back(std::move(level));
  }
  return order;
}

}  // namespace boltbox
