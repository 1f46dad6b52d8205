#pragma once
// The home screen's tab bar and its pages: the shop page on the left, the home page in the middle
// and a third tab that only shows its notice for a moment. A tap on a tab moves the highlight under
// it and slides the pages (and the level preview with them); the third tab shows its notice 0.2 s
// later and 1.5 s after that returns to the last page shown, unless another tab was tapped first.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class GridLayout;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class AnimationPopup;
class ButtonMenuHome;

class MenuHome : public engine::Component {
 public:
  static constexpr int kShopTab = 0;
  static constexpr int kHomeTab = 1;
  static constexpr int kComingTab = 2;
  static constexpr float kFocusSeconds = 0.2f;
  static constexpr float kSlideSeconds = 0.25f;
  static constexpr float kComingDelaySeconds = 0.2f;
  static constexpr float kComingSeconds = 1.5f;
  static constexpr float kGridGap = 12;

  engine::Ref<engine::ui::Canvas> canvasHome;
  engine::Ref<engine::ui::RectTransform> focusBt;
  std::vector<engine::Ref<ButtonMenuHome>> listBtMenu;  // 0 shop, 1 home, 2 the third tab
  engine::Ref<engine::GameObject> imgComing;
  engine::Ref<engine::ui::GridLayout> gridLayoutBt;
  engine::Ref<engine::ui::RectTransform> posCenter, posLeft, posRight;
  engine::Ref<engine::ui::RectTransform> holderMain, holderLeft;
  engine::Ref<engine::ui::RectTransform> levelPreview;
  engine::Ref<AnimationPopup> popupReceiveReward;
  int currentIndex = kHomeTab;

  void OnTapMenu(int indexBt);
  void OffComing();

 protected:
  void Awake() override;

 private:
  void SlidePages(float x);
  void ShowComing();
};

}  // namespace boltbox
