#pragma once
// The gameplay screen's interface on the 1080 x 1920 canvas: the top bar (level title, coins,
// hearts, restart, settings, shop and remove-ads buttons), the power-up bar with the Hole, Hammer
// and ToolBox buttons, and the canvas the gameplay popups open on. The buttons are built but not
// hooked: the gameplay controller binds them.
namespace engine {
class Engine;
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class BtPowerUp;
class HealthBar;
class ViewCoin;

// Canvas units. The top bar holds two rows of buttons, each row as tall as a touch area (48 dp);
// the box queue shows right under it. The power-up bar holds the banner's room under its buttons;
// the buttons hang from its top edge.
inline constexpr float kGameplayTopBarHeight = 290;
inline constexpr float kGameplayBannerRoom = 150;
// Low enough to leave the board's lowest plates free, with the buttons above the banner's room
// even at the narrow screens' 1.1 scale. Without adverts the controller lowers it to 300.
inline constexpr float kGameplayPowerUpBarHeight = kGameplayBannerRoom + 230;
inline constexpr float kGameplayPowerUpButtonSize = 180;
inline constexpr float kGameplayPowerUpButtonY = -120;  // below the bar's top edge
inline constexpr float kGameplayPowerUpSpacing = 300;

struct GameplayScreen {
  engine::GameObject* canvas = nullptr;  // popups go under it, above the bars
  engine::GameObject* bgTop = nullptr;
  engine::GameObject* viewTop = nullptr;
  engine::GameObject* viewPowerUp = nullptr;  // a RectTransform; its height drops to 300 without adverts
  engine::ui::Text* textLevel = nullptr;
  ViewCoin* viewCoin = nullptr;
  HealthBar* healthBar = nullptr;
  engine::ui::Button* btRestart = nullptr;
  engine::ui::Button* btSetting = nullptr;
  engine::ui::Button* btShop = nullptr;
  engine::GameObject* btRemoveAds = nullptr;
  BtPowerUp* powerUpHole = nullptr;
  BtPowerUp* powerUpHammer = nullptr;
  BtPowerUp* powerToolBox = nullptr;
  engine::GameObject* notiLevelHard = nullptr;  // hidden
  engine::GameObject* fxWin = nullptr;          // hidden
};

// Builds the interface in the engine's active scene. The HUD pieces are activated (they hook their
// buttons then); notiLevelHard and fxWin stay hidden.
GameplayScreen BuildGameplayScreen(engine::Engine& engine);

}  // namespace boltbox
