#pragma once
// The hard-level notice: a banner slides in with its icon, the backdrop pulses, and it all slides
// out and closes by itself. Its steps wait on real time, so it plays through a paused game. It
// sits on the popup's object next to its AnimationPopup and plays once, when the popup starts.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/tween/sequence.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace boltbox {

class PopupLevelHard : public engine::Component {
 public:
  static constexpr float kBannerOutX = 1500;  // canvas x of the banner once it has left
  static constexpr float kPulseLowAlpha = 0.05f;
  static constexpr float kPulseHighAlpha = 0.25f;
  static constexpr float kPulseHalfSeconds = 0.35f;

  engine::Ref<engine::GameObject> iconHard;
  engine::Ref<engine::GameObject> notiHard;  // the sliding banner
  engine::Ref<engine::ui::Image> bg;

 protected:
  void Start() override;

 private:
  engine::Routine Play();
  void MoveBanner(float canvasX, float seconds, engine::tween::Ease ease);
  void ScaleIcon(float scale, float seconds, engine::tween::Ease ease);
  void StartPulse();
  void StopPulse();

  engine::tween::Sequence pulse_;
  bool pulsing_ = false;
};

}  // namespace boltbox
