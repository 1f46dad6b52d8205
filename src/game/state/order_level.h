#pragma once
// The level order: which level asset the player plays at each level number, as the JSON text
// {"levelOrder": [{"levelName": "Level_1"}, ...]} that the remote value Swap_lv carries.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boltbox {

struct DataLevel {
  std::string levelName = "Level_1";  // asset name under "Level/"
};

struct OrderLevel {
  std::vector<DataLevel> levelOrder;
};

// Nothing when the text is not an object whose "levelOrder" is an array of objects with a text
// "levelName" (an entry without one keeps the initial name). Other members are ignored.
std::optional<OrderLevel> ParseOrderLevel(std::string_view text);

}  // namespace boltbox
