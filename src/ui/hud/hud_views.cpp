/*
 * Assembles the shared interface pieces from ui_kit nodes and stores the finished labels, badges
 * and buttons in the fields of ViewCoin and HealthBar. Both counters take one path:
 * BuildCounterPill makes a sleeping pill, the builder adds the component, its children and a
 * Button on the root, and activation comes last. The icon, value and badge placements are worked
 * out from kCounterSize, not from the size the caller passes, so a pill placed at another size
 * would no longer match its contents. RoundedFaceSprite stands apart: it paints pixels itself and
 * hands them to a texture.
 */
#include "ui/hud/hud_views.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/rgba_image.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/text.h"
#include "ui/hud/health_bar.h"
#include "ui/hud/view_coin.h"
#include "ui/kit/text_rim.h"
#include "ui/kit/touch_area.h"
#include "ui/popups/views/painted_icon.h"

namespace boltbox::hud {
namespace {

constexpr float kCounterFont = 44;
// Used by the two countdown labels, whose text has to fit the value box, 106 units wide.
constexpr float kCounterSmallFont = 34;
constexpr float kBadgeSize = 46;
constexpr float kHeartCountFont = 36;
constexpr engine::Color kHeartCountRim{0.45f, 0.06f, 0.12f, 1};
constexpr float kHeartCountRimWidth = 3.5f;
// Only the size is read: BuildHealthBar combines it with its own small upward offset.
constexpr ui_kit::Placement kOnIcon{.size = {kCounterSize.y, kCounterSize.y}};

// The pill both counters sit on: their icon at its left end, their badge at its right end. Built
// inactive so the counter's component is filled before it wakes.
engine::GameObject* BuildCounterPill(engine::Transform& parent, std::string_view name, const ui_kit::Placement& place) {
  engine::ui::RectTransform* rect = ui_kit::AddNode(parent, name, place);
  engine::GameObject& root = rect->gameObject();
  // The pill is returned still inactive, so each builder has to switch it on once its fields are
  // set.
  root.SetActive(false);
  auto* face = root.AddComponent<engine::ui::Image>();
  face->setColor(kPillBack);
  // Half the height turns the ends into semicircles: 42 for a pill 84 high.
  face->setCornerRadius(place.size.y / 2);
  return &root;
}

ui_kit::Placement CounterIcon() { return {.size = {kCounterSize.y, kCounterSize.y}, .anchor = {0, 0.5f}}; }

ui_kit::Placement CounterBadge() {
  // The inset is (84 - 46) / 2 = 19, equal to the gap above and below the badge.
  return {.position = {-(kCounterSize.y - kBadgeSize) / 2, 0}, .size = {kBadgeSize, kBadgeSize}, .anchor = {1, 0.5f}};
}

// Between the icon and the badge.
ui_kit::Placement CounterValue() {
  const float left = kCounterSize.y + 4;
  // With the 270 x 84 pill, left is 88 and the width is 270 - 88 - 84 + 8 = 106, so the box ends
  // at 194, short of the badge that starts at 270 - 19 - 46 = 205.
  return {.position = {left, 0}, .size = {kCounterSize.x - left - kCounterSize.y + 8, kCounterSize.y}, .anchor = {0, 0.5f}};
}

}  // namespace

ScreenCanvas BuildScreenCanvas(engine::Engine& engine, std::string name) {
  engine::GameObject* canvas = engine.CreateObject(std::move(name));
  canvas->AddComponent<engine::ui::Canvas>();
  engine::ui::RectTransform* safe = ui_kit::AddStretched(canvas->transform(), "SafeArea");
  safe->gameObject().AddComponent<engine::ui::SafeArea>();
  // Children put directly under the canvas are not held inside the safe area; only those under the
  // second pointer are.
  return {canvas, &safe->transform()};
}

engine::ui::Button* AddLabelledButton(engine::Transform& parent, std::string_view name, const ui_kit::Placement& place,
                                      std::string label, float fontSize, engine::Color face, engine::Color ink) {
  const float cornerRadius = std::min(place.size.x, place.size.y) * 0.3f;
  return ui_kit::AddLabelledButton(parent, name, place,
                                   {.face = face, .cornerRadius = cornerRadius, .label = std::move(label),
                                    .fontSize = fontSize, .ink = ink});
}

engine::ui::Image* AddBadge(engine::Transform& parent, std::string_view name, const ui_kit::Placement& place,
                            std::string label, engine::Color color, engine::Color ink) {
  // The shorter side sets both the rounding and the font, so only a square placement gives a true
  // disc. A 46-unit badge gets a 36.8 font, the 84-unit coin 67.2.
  const float diameter = std::min(place.size.x, place.size.y);
  engine::ui::Image* disc = ui_kit::AddPanel(parent, name, place, color, diameter / 2);
  ui_kit::RimIfFaint(*ui_kit::AddStretchedLabel(disc->transform(), "Label", std::move(label), diameter * 0.8f, ink), color);
  return disc;
}

engine::Sprite RoundedFaceSprite(engine::Vec2 size, float cornerRadius, engine::Color color) {
  // At least one pixel each way, so a zero size still gives a valid image and the radius clamp
  // below keeps an upper bound above zero.
  const int width = std::max(1, static_cast<int>(std::lround(size.x)));
  const int height = std::max(1, static_cast<int>(std::lround(size.y)));
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(width, height) / 2.0f);
  const engine::Rgba8 ink = engine::ToRgba8(color);
  engine::RgbaImage image(width, height);
  const float halfX = width / 2.0f, halfY = height / 2.0f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Signed distance from the pixel's centre to the rounded outline; one pixel of soft edge.
      const float qx = std::abs(x + 0.5f - halfX) - (halfX - radius);
      const float qy = std::abs(y + 0.5f - halfY) - (halfY - radius);
      // The distance is taken from a box shrunk by the radius. For 100 x 60 with radius 20, corner
      // pixel (0, 0) has qx = qy = 19.5, so outside is about 27.6 and coverage is 0; edge pixel
      // (0, 30) has qx = 19.5, qy = -9.5, so outside is 19.5 and coverage is 1. Straight edges
      // thus stay solid and only the corners fade.
      const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
      const float coverage = std::clamp(radius - outside + 0.5f, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      engine::Rgba8 pixel = ink;
      // Only alpha is scaled and the colour is kept: an opaque ink at coverage 0.5 gets alpha 128.
      pixel.a = static_cast<std::uint8_t>(std::lround(ink.a * coverage));
      image.Set(x, y, pixel);
    }
  }
  return engine::Sprite{.texture = engine::Texture::CreateForDrawing(std::move(image))};
}

ViewCoin* BuildViewCoin(engine::Transform& parent, const ui_kit::Placement& place) {
  engine::GameObject* root = BuildCounterPill(parent, "ViewCoin", place);
  engine::Transform& pill = root->transform();
  AddBadge(pill, "IconCoin", CounterIcon(), "$", kCoin, kDarkInk);
  auto* view = root->AddComponent<ViewCoin>();
  view->textCoin = ui_kit::AddLabel(pill, "TextCoin", CounterValue(), "0", kCounterFont, kInk);
  AddBadge(pill, "IconAdd", CounterBadge(), "+", kGood);
  view->btMe = root->AddComponent<engine::ui::Button>();
  ui_kit::AddTouchArea(pill);
  // Must stay last: the button is hooked on activation, so btMe has to be set by then.
  root->SetActive(true);
  return view;
}

HealthBar* BuildHealthBar(engine::Transform& parent, const ui_kit::Placement& place) {
  engine::GameObject* root = BuildCounterPill(parent, "HealthBar", place);
  engine::Transform& pill = root->transform();
  auto* bar = root->AddComponent<HealthBar>();

  // The count (or the infinity mark) sits in the middle of the heart's body, a little above the
  // middle of its box (the two lobes make the heart top-heavy), rimmed so it reads on the red.
  auto* heartIcon = ui_kit::AddNode(pill, "IconHeart", CounterIcon())->gameObject().AddComponent<PaintedIcon>();
  heartIcon->icon = ViewIcon::Heart;
  // The heart takes no taps of its own; the single button sits on the pill's root.
  heartIcon->setRaycastTarget(false);
  engine::Transform& heart = heartIcon->transform();
  const ui_kit::Placement onHeart{.position = {0, kCounterSize.y * 0.01f}, .size = kOnIcon.size};
  bar->textHeart = ui_kit::AddLabel(heart, "TextHeart", onHeart, "5", kHeartCountFont, kInk);
  bar->textHeart->setOutline(kHeartCountRim, kHeartCountRimWidth);
  engine::ui::Text* infinity = ui_kit::AddLabel(heart, "IconInfinity", onHeart, "\u221e", kHeartCountFont, kInk);
  infinity->setOutline(kHeartCountRim, kHeartCountRimWidth);
  // Shares its box with the heart count, so the two would overlap if both were shown.
  infinity->gameObject().SetActive(false);
  bar->iconInfinity = &infinity->gameObject();

  bar->textTime = ui_kit::AddLabel(pill, "TextTime", CounterValue(), "00:00", kCounterSmallFont, kInk);
  // The time, this notice and the infinite countdown occupy the same box; HealthBar has to show
  // one at a time.
  engine::ui::Text* full = ui_kit::AddLabel(pill, "NotiMaxHeart", CounterValue(), "Full", kCounterFont, kInk);
  bar->notiMaxHeart = &full->gameObject();
  bar->textInfinityHeart = ui_kit::AddLabel(pill, "TextInfinityHeart", CounterValue(), "", kCounterSmallFont, kInk);
  bar->textInfinityHeart->gameObject().SetActive(false);
  bar->iconAdd = &AddBadge(pill, "IconAdd", CounterBadge(), "+", kGood)->gameObject();
  bar->btMe = root->AddComponent<engine::ui::Button>();
  ui_kit::AddTouchArea(pill);
  root->SetActive(true);
  return bar;
}

}  // namespace boltbox::hud
