#pragma once
// The popups the game manager keeps for the whole run (settings, rating, shop with its reward
// popup, remove-ads offer), on a canvas of their own over every scene's canvas and under the
// manager's notices. All are hidden until the manager opens them (ShowSetting, ShowRatting,
// ShowShop, ShowRemoveAds).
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
  engine::GameObject* shop;
  engine::GameObject* shopReward;  // the shop's reward popup; the recovery kit's too
  engine::GameObject* removeAds;
};

inline constexpr int kManagerPopupsSortingOrder = 90;

struct ConfigShop;

ManagerPopups BuildManagerPopups(engine::Engine& engine, engine::Transform& parent, std::string privacyAddress,
                                 const ConfigShop& configShop);

}  // namespace boltbox
