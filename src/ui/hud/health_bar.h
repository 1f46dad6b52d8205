#pragma once
// The lives bar on the home and gameplay screens: the heart count and the time to the next heart,
// or the infinite-hearts countdown. A tap opens the shop on its bundle page.
//
// Build it with its object inactive, fill the fields, then activate it: the button is hooked when
// the bar is first activated.
#include "game/state/countdown_callback.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class HealthBar : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> textTime;  // "mm:ss" to the next heart
  engine::Ref<engine::ui::Text> textHeart;
  engine::Ref<engine::GameObject> notiMaxHeart;  // shown while the hearts are full
  engine::Ref<engine::GameObject> iconAdd;       // shown while they are not
  engine::Ref<engine::GameObject> iconInfinity;
  engine::Ref<engine::ui::Text> textInfinityHeart;
  engine::Ref<engine::ui::Button> btMe;
  // Each heart tick, forwarded (the out-of-lives popup shows the same countdown).
  CountdownCallback TimeRun;

  void SetUpUI();
  // Infinite hearts started or ended. Their end refills the hearts.
  void SetStatusInfinity();
  void UpdateTimeHeart(int timeCountDown);
  void UpdateTimeInfinity(int timeCountDown);
  void OnTap();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  CountdownCallback::Handle infinityTick_ = 0;
  CountdownCallback::Handle heartTick_ = 0;
};

}  // namespace boltbox
