/*
 * Builds a small UI tree once, canvas over safe-area frame over bar over label, and then matches
 * it to the ad SDK each LateUpdate. The SDK's state is polled, so nothing here has to be told when
 * the banner is shown or hidden.
 */
#include "platform/services/ad_banner_strip.h"

#include "platform/engine/engine.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

constexpr const char* kObjectName = "AdBannerStrip";
constexpr Color kBar{0.12f, 0.12f, 0.17f, 1};
constexpr Color kLabel{0.92f, 0.92f, 0.95f, 1};

}  // namespace

AdBannerStrip& AdBannerStrip::Attach(Engine& engine) {
  // Looked up by object name, so repeated calls return the same strip instead of stacking a second
  // one.
  if (GameObject* existing = engine.Find(kObjectName))
    if (auto* strip = existing->GetComponent<AdBannerStrip>()) return *strip;
  GameObject* root = engine.CreateObject(kObjectName);
  engine.DontDestroyOnLoad(root);
  return *root->AddComponent<AdBannerStrip>();
}

void AdBannerStrip::Awake() {
  Engine& e = engine();
  auto* canvas = gameObject().AddComponent<ui::Canvas>();
  canvas->setSortingOrder(kSortingOrder);
  canvas_ = canvas;

  GameObject* frame = e.CreateObject("Frame", &gameObject().transform());
  frame->AddComponent<ui::RectTransform>();
  frame->AddComponent<ui::SafeArea>();
  frame_ = frame;

  GameObject* bar = e.CreateObject("Banner", &frame->transform());
  auto* rect = bar->AddComponent<ui::RectTransform>();
  // Anchored to both bottom corners with the pivot on the bottom edge, the bar follows the frame's
  // width and grows upwards.
  rect->setAnchors({0, 0}, {1, 0});
  rect->setPivot({0.5f, 0});
  bar->AddComponent<ui::Image>()->setColor(kBar);
  bar_ = bar;

  GameObject* label = e.CreateObject("Label", &bar->transform());
  label->AddComponent<ui::RectTransform>()->Stretch();
  auto* text = label->AddComponent<ui::Text>();
  text->setText("Advert");
  text->setColor(kLabel);

  // Starts hidden until LateUpdate sees a visible banner. Only the frame is switched; the root
  // that carries this component is left alone.
  frame->SetActive(false);
}

bool AdBannerStrip::visible() const { return frame_ && frame_->activeInHierarchy(); }

void AdBannerStrip::LateUpdate() {
  if (!canvas_ || !frame_ || !bar_) return;
  const AdMediationSdk& sdk = AdMediationSdk::Of(engine());
  frame_->SetActive(sdk.bannerVisible());
  if (!sdk.bannerVisible()) return;
  const float pixels = sdk.GetAdaptiveBannerHeight() * sdk.GetScreenDensity();
  // Canvas units are scaled to pixels, so the factor is divided out: height 50 at density 3 is 150
  // pixels, or 75 units at a scale factor of 2.
  const float units = pixels / canvas_->scaleFactor();
  // The anchors already span the width, so a width delta of 0 means exactly the frame's width.
  bar_->GetComponent<ui::RectTransform>()->setSizeDelta({0, units});
  if (auto* text = bar_->GetComponentInChildren<ui::Text>()) text->setFontSize(units * 0.5f);
}

}  // namespace engine
