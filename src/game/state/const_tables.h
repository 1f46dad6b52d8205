#pragma once
// Scene build indices and names, and the collider tags the tap loop tells apart.
#include <string_view>

namespace boltbox {

struct ConstScene {
  static constexpr int splash = 0;
  static constexpr int home = 1;
  static constexpr int main = 2;
};

struct ConstGame {
  static constexpr std::string_view name_scene_home = "Home";
  static constexpr std::string_view name_scene_gameplay = "MainScene";
};

struct ConstTag {
  static constexpr std::string_view Screw = "Screw";
  static constexpr std::string_view Panel = "Panel";
};

}  // namespace boltbox
