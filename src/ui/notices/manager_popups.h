#pragma once
// The settings and rating popups the game manager keeps for the whole run, on a canvas of their
// own over every scene's canvas and under the manager's notices. Both are hidden until the manager
// opens them (ShowSetting, ShowRatting).
#include <string>

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace boltbox {

struct ManagerPopups {
  engine::GameObject* setting;
  engine::GameObject* ratting;
};

inline constexpr int kManagerPopupsSortingOrder = 90;

ManagerPopups BuildManagerPopups(engine::Engine& engine, engine::Transform& parent, std::string privacyAddress);

}  // namespace boltbox
