#pragma once
// The opening and closing of every popup window. Activating the popup's object opens it: the panel
// flies or scales in on real time, the backdrop darkens, and the decorative parts pop in one after
// another on game time. OnHide closes it the same way back and then deactivates (or destroys) the
// object. The popup's own logic lives in a second component on the same object and reaches this
// one only through OnShow and OnHide.
//
// Build a popup with its object inactive, fill the fields, then activate it: the resting positions
// are read when the object is first activated.
#include "game/state/closable_popup.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/tween.h"
#include "ui/popups/popup_animation_type.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class AnimationPopup : public engine::Component, public ClosablePopup {
 public:
  static constexpr float ANIMATION_DURATION = 0.25f;  // every panel motion and backdrop fade
  static constexpr float kPartPopInDelay = 1.0f / 12.0f;
  static constexpr float kOpenedSettleDelay = 0.5f;  // before onAnimationCompleted(true)

  engine::Ref<engine::ui::Image> background;  // optional full-screen backdrop
  engine::Ref<engine::ui::RectTransform> content;
  PopupAnimationType animationType = PopupAnimationType::moveLeft;
  std::vector<engine::Ref<engine::GameObject>> transformsPartContent;  // pop in in this order
  std::vector<float> valueScalePartContent;                            // each part's resting x scale
  float backgroundEndAlpha = 0.9f;
  float showDuration = 0;  // above 0: closes itself this long after opening
  float timeZoomOut = 0.3f;
  float timeDelayZoomOut = 0.15f;
  float initialPositionX = 0;
  float initialPositionY = 0;
  float hidePositionX = 0;
  float hidePositionY = 0;
  bool isAnimationCompleted = true;
  std::function<void(bool opened)> onCompleted;           // the panel motion has finished
  std::function<void(bool opened)> onAnimationCompleted;  // the whole sequence has finished
  std::function<void(bool opening)> onAnimationStart;
  // The panel's full scale: the screen-shape ratio (WidthScaleRatio), or less where the window
  // would not fit the safe area less the banner (PopupFit), worked out at every opening.
  float valueScale = 1;
  // false: the panel keeps its own size and place (a notice that crosses the screen).
  bool fitToScreen = true;
  bool destroyOnHide = false;
  bool scalePartOnHide = true;  // type none only: pop the parts out before closing

  void OnShow();
  // Fits the panel to the screen again: for a popup's logic that changes the panel's size or place
  // while it is open (the lose popup's height). Opening does it by itself.
  void Refit();
  // Ignored while a panel motion runs. Never throws: a failure part-way is logged and dropped, and
  // the popup stays where it got to.
  void OnHide() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Runs on real time; sets isAnimationCompleted until the panel arrives.
  void PanelMotion(bool opening);
  engine::tween::Tween ScaleMotion(bool opening);
  engine::tween::Tween HorizontalMotion(bool opening);
  engine::tween::Tween VerticalMotion(bool opening);
  void FadeBackground(bool opening);
  void Complete(bool opened);
  void CompleteGuarded(bool opened);
  void CloseWithoutMotion();
  void HidePartsNow();
  engine::Routine PopInParts();
  engine::Routine PopOutParts(std::function<void()> then);

  float restY_ = 0;          // a dropping panel's resting height: initialPositionY moved by the fit
  float appliedShift_ = 0;   // what the fit added to the panel's height
  float lastFittedY_ = 0;    // the height the fit left the panel at
  float openProgress_ = 0;   // 0 hidden .. 1 open, for the scale motion: the panel is drawn at this × valueScale
};

}  // namespace boltbox
