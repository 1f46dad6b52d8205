/*
 * Builds a plain strip along the bottom of the safe area, behind the advert banner, and keeps it
 * as tall as the banner. Create makes the canvas, the safe-area frame and the strip that carries
 * this component, and returns the strip switched off for the caller to activate. While active, the
 * strip takes its height from VelborBridge on every late update.
 */
#include "services/startup/banner_below_area.h"

#include "platform/engine/engine.h"
#include "platform/services/ad_banner_strip.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "services/velbor_bridge.h"

namespace boltbox {
namespace {

// Just under the banner itself, over every scene's canvas.
constexpr int kSortingOrder = engine::AdBannerStrip::kSortingOrder - 1;
constexpr engine::Color kAreaColor{0.08f, 0.08f, 0.1f, 1};

}  // namespace

engine::GameObject& BannerBelowArea::Create(engine::Engine& engine, engine::Transform& parent) {
  engine::GameObject* canvasObject = engine.CreateObject("BannerCanvas", &parent);
  canvasObject->AddComponent<engine::ui::Canvas>()->setSortingOrder(kSortingOrder);

  engine::GameObject* frame = engine.CreateObject("SafeArea", &canvasObject->transform());
  frame->AddComponent<engine::ui::RectTransform>();
  frame->AddComponent<engine::ui::SafeArea>();

  engine::GameObject* area = engine.CreateObject("BannerBelow", &frame->transform());
  area->SetActive(false);
  auto* rect = area->AddComponent<engine::ui::RectTransform>();
  // Anchored to the whole bottom edge with the pivot on it, so the width follows the parent and
  // added height grows upward.
  rect->setAnchors({0, 0}, {1, 0});
  rect->setPivot({0.5f, 0});
  auto* areaImage = area->AddComponent<engine::ui::Image>();
  areaImage->setColor(kAreaColor);
  // Lets touches through to whatever lies beneath the strip.
  areaImage->setRaycastTarget(false);
  area->AddComponent<BannerBelowArea>();
  return *area;
}

void BannerBelowArea::OnEnable() { FitToBanner(); }

// Repeated each frame so that a change in banner height or canvas scale is picked up.
void BannerBelowArea::LateUpdate() { FitToBanner(); }

void BannerBelowArea::FitToBanner() {
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  const auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
  if (!rect || !canvas) return;
  // Without a bridge the strip shrinks to zero height.
  const float pixels = VelborBridge::instance ? VelborBridge::instance->GetBannerHeightInPixels() : 0;
  // Converts screen pixels to canvas units: 150 pixels at a scale factor of 3 make 50. The zero
  // width adds nothing to the anchored span.
  rect->setSizeDelta({0, pixels / canvas->scaleFactor()});
}

}  // namespace boltbox
