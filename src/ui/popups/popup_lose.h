#pragma once
// The level's lose popup: says why the level was lost, offers to carry on for coins (keep play
// opens two more holding slots) and otherwise hands over to the heart confirmation or, out of
// hearts, to the out-of-lives popup. It sits on the popup's object next to its AnimationPopup; the
// gameplay controller activates it and then calls SetTypeLose.
//
// Build it with its object inactive and fill the fields before the first activation: the price is
// read from its label then, and the panel placed for a hard or a plain level.
#include <string>
#include <vector>

#include "game/gameplay/level_controller.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class PopupLose : public engine::Component {
 public:
  static constexpr float kPanelY = 494;
  static constexpr float kPanelHardY = 635;     // room above the panel for the recovery kit
  static constexpr float kRecoverKitNarrowY = -90;
  static constexpr float kHeightWithKeepPlay = 968;
  static constexpr float kHeightWithoutKeepPlay = 788;
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kOutLiveDelay = 0.15f;

  engine::Ref<engine::GameObject> popupOutLive;
  engine::Ref<engine::GameObject> popupConfirmHeart;
  engine::Ref<engine::ui::Button> btKeepPLay;
  engine::Ref<engine::ui::Text> textLevel;
  engine::Ref<engine::ui::Text> textPriceKeepPlay;  // its text is the price
  engine::Ref<engine::GameObject> recoverKit;       // shown on hard levels only
  engine::Ref<engine::ui::RectTransform> mainView;
  int countTapGiveUp = 0;
  engine::Ref<engine::GameObject> allViewD;  // the explanation pages, slid sideways on a streak loss
  engine::Ref<engine::GameObject> posLeft;
  engine::Ref<engine::GameObject> viewAnimStreak;
  std::vector<engine::Ref<engine::GameObject>> animD;  // indexed by TypeLose
  std::vector<std::string> strD;                       // indexed by TypeLose; empty keeps the scene text
  engine::Ref<engine::ui::Text> textD;
  int priceKeepPlay = 0;
  bool showWinStreak = false;

  void SetTypeLose(TypeLose typeLose);
  // Too few coins opens the shop on its coin page instead; nothing is charged and the popup stays.
  void OnTapKeepPlay();
  // A loss that broke a win streak first shows its second page; the next tap gives up.
  void OnTapGiveUp();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void ShowKeepPlay(bool offered);
  // The window fitted to the screen again after the panel moved or changed height.
  void RefitWindow();
  void ShowOutLive();
  void Close();
};

}  // namespace boltbox
