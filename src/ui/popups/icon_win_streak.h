#pragma once
// The win-streak icon: on the home screen's streak button it tells the time the campaign has left
// ("1d 5h") and shows a badge while a prize waits; in the win popup it tells the streak against the
// next tier ("3/6"), and a tap on it leads home to the streak popup. Its bar fills towards that
// tier. The flame flares now and then.
#include "game/state/config_streak.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class IconWinStreak : public engine::Component {
 public:
  static constexpr float kNoticeDelay = 0.25f;
  static constexpr float kProgressDelay = 0.45f;
  static constexpr float kFillSeconds = 0.25f;
  static constexpr float kAgainMin = 5, kAgainMax = 8.5f;

  bool inHome = true;  // false for the icon in the win popup
  ConfigStreak configStreak;
  engine::Ref<engine::ui::Image> imgSlider;  // filled image
  engine::Ref<engine::ui::Text> textProcess;
  engine::Ref<engine::GameObject> notiOpen;  // optional badge
  engine::Ref<engine::anim::SkeletonAnimation> anim;  // "action", then "idle"
  engine::Ref<engine::ui::Button> btMe;      // optional

  void SetUIProcess();
  void StatusOnNoti();
  void OnTap();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void PlayAnimation();
  void ShowTimeLeft();
};

}  // namespace boltbox
