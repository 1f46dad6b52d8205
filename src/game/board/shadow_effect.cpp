/*
 * Start prepares the child object once and raises startEffect; from then on LateUpdate rewrites
 * the child's world position from the owner's position plus offset.
 */
#include "game/board/shadow_effect.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/render/renderer.h"

namespace boltbox {

namespace {

constexpr std::string_view kHomeScene = "Home";

}  // namespace

void ShadowEffect::Start() {
  // The home screen shows the level shrunk, so its shadows sit closer and flat.
  const engine::Scene* scene = transform().root()->gameObject().scene();
  // With no scene the offset stays as set; on the home screen the default (-0.035, -0.065) becomes
  // (-0.0175, -0.0325).
  if (scene && scene->name() == kHomeScene) {
    offset.x /= 2;
    offset.y /= 2;
    offset.z = 0;
  }
  // Without a child startEffect stays false, so LateUpdate returns early.
  if (transform().childCount() == 0) return;
  engine::Transform& shadowTransform = *transform().GetChild(0);
  shadow = &shadowTransform.gameObject();
  shadowTransform.SetParent(&transform());
  shadowTransform.setLocalRotationZ(0);
  if (auto* renderer = shadow->GetComponent<engine::Renderer>()) {
    renderer->setColor(colorShadow);
    if (const auto* own = gameObject().GetComponent<engine::Renderer>()) {
      renderer->setSortingLayerName(own->sortingLayerName());
      renderer->setSortingOrder(own->sortingOrder() + kOrderAboveSprite);
    }
  }
  const engine::Vec3 scale = shadowTransform.localScale();
  // Unit x and y scale under this parent give the shadow the sprite's own size.
  shadowTransform.setLocalScale({1, 1, scale.z});
  startEffect = true;
}

void ShadowEffect::LateUpdate() {
  if (!startEffect || !shadow) return;
  shadow->transform().setPosition(transform().position() + offset);
}

}  // namespace boltbox
