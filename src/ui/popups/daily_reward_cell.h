#pragma once
// One day of the sign-in calendar: its caption, its reward (coins, a power-up, or both on day 7),
// and how its state shows: today's background and highlight, the tick of a claimed day, the
// recover button of a missed one.
#include <functional>
#include <optional>
#include <string>

#include "game/state/config_daily_sign_in.h"
#include "game/state/daily_reward_item_state.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class DailyRewardCell : public engine::Component {
 public:
  static constexpr int kBonusDay = 6;  // the seventh day, with two rewards

  int dayId = 0;  // 0 to 6, given by the popup
  engine::Ref<engine::ui::Text> textDay;
  engine::Ref<engine::ui::Text> textCoinTotal, textPowerUp;  // their parents are the coin and power-up groups
  engine::Ref<engine::ui::Image> imageBG;
  engine::Ref<engine::ui::Image> imageCoin, imagePowerUp;
  engine::Ref<engine::GameObject> goCheckerClaimed;
  engine::Ref<engine::GameObject> goButtonRecover;
  engine::Color defaultBG{1, 1, 1, 1}, currentCurrentBG{1, 1, 1, 1};  // other days, today
  std::optional<engine::Sprite> coinSprite;
  engine::Ref<engine::GameObject> fxLight, fxBlick;    // today's highlight
  engine::Ref<engine::GameObject> fxLight1, fxBlick1;  // the seventh day's, until it is claimed
  engine::Ref<engine::GameObject> objCoin, objPowerUp;
  DailyRewardItemState state = DailyRewardItemState::normal;
  std::function<void(int dayIndex)> actionRecover;
  // A power-up's picture from its icon path.
  std::function<std::optional<engine::Sprite>(const std::string& path)> loadSprite;

  // "Day N" and the reward: data alone, or on the seventh day data's coins and data2's power-up.
  void UpdateDataView(const DailyRewardCellData& data, const DailyRewardCellData* data2);
  void UpdateStateView();
  void OnRecoverTapped();

 private:
  void ShowCoins(int coins);
  void ShowPowerUp(const PowerUpSignIn& powerUp);
};

}  // namespace boltbox
