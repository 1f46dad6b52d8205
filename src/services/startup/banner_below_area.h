#pragma once
// The strip the game manager keeps free under the bottom banner advert. It sits at the bottom of
// the safe area, on the manager's own canvas just under the banner, and is as tall as the banner
// the advert bridge reports, so nothing the scenes show disappears behind the banner.
#include "platform/engine/component.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace boltbox {

class BannerBelowArea : public engine::Component {
 public:
  // Makes the canvas with the strip under `parent`; the strip starts hidden. Returns the strip.
  static engine::GameObject& Create(engine::Engine& engine, engine::Transform& parent);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void FitToBanner();
};

}  // namespace boltbox
