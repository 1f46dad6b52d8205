#pragma once
// The home scene's component while the home screen is a single page: the player's level, the play
// button's rule, the shop requests of the top-bar counters and the daily sign-in's button with its
// notice, refreshed when the sign-in popup closes (UpdateUiHomeScreen).
#include <any>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "ui/hud/home_shop_opener.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace boltbox {

class PlainHomeScreen : public engine::Component, public HomeShopOpener {
 public:
  engine::Ref<engine::ui::Text> textLevel;       // "Level N" of the level to play
  engine::Ref<engine::GameObject> popupOutLive;  // opened by activating it
  engine::Ref<engine::GameObject> popupDailySignIn;  // opened by activating it
  engine::Ref<engine::GameObject> notiDailySignIn;   // shown while today's sign-in reward waits

  // Plays with a heart or infinite hearts; without either it opens the out-of-lives popup.
  void OnTapPlay();
  // This page has no shop tab of its own: the game manager's shop opens on the page.
  void ShowShop(OpenTypeShop typeShow) override;
  void OnTapDailySignIn();
  void SetUpNoti();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void OnUpdateUiHomeScreen(const std::any& payload);
};

}  // namespace boltbox
