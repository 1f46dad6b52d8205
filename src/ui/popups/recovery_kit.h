#pragma once
// The recovery kit offered on the lose popup of hard levels: 300 coins, a hammer and a tool box,
// bought through the store as pack 11. While shown its three pictures are highlighted in turn,
// 1.25 s after it shows and then every 2.5 to 4.5 s.
#include <vector>

#include "game/state/shop_packs.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace boltbox {

class PopupReceiveReward;

class RecoveryKit : public engine::Component {
 public:
  static constexpr float kFirstPassDelay = 1.25f;
  static constexpr float kShortestPause = 2.5f, kLongestPause = 4.5f;
  static constexpr float kHighlightScale = 1.1f;
  static constexpr float kGrowSeconds = 0.2f, kShrinkSeconds = 0.15f, kStepSeconds = 0.225f;

  engine::Ref<PopupReceiveReward> popupReceiveReward;
  engine::Ref<engine::ui::Image> iconHammer, iconToolBox;
  std::vector<engine::Ref<engine::GameObject>> listRw;  // coins, hammer, tool box
  int indexProduct = kRecoveryPackIndex;

  void OnTapBuy();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HighlightCycle();
  void HighlightStep(std::size_t index);
};

}  // namespace boltbox
