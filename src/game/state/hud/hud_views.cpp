/*
 * Builds the interface pieces that the screens share, from bare nodes up to finished counters.
 * AddNode and AddStretched make the rectangles, and the panel, label, button and badge helpers put
 * images and text on them. The coin counter and the lives bar start from a common inactive pill,
 * hang their parts on it, store the ones they will change in their component, and only then
 * activate it. RoundedFaceSprite stands apart: it draws a rounded rectangle pixel by pixel into a
 * texture.
 */
#include "game/state/hud/hud_views.h"

#include <algorithm>
#include <cmath>

#include "game/state/hud/health_bar.h"
#include "game/state/hud/view_coin.h"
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

namespace boltbox::hud {
namespace {

constexpr float kCounterFont = 44;
constexpr float kCounterSmallFont = 34;
constexpr float kBadgeSize = 46;
// A box as large as the counter's icon and centred on it, for marks drawn over the heart.
constexpr Place kOnIcon = Place::Centred({0, 0}, {kCounterSize.y, kCounterSize.y});

engine::GameObject* AddObject(engine::Transform& parent, std::string name) {
  return parent.gameObject().engine().CreateObject(std::move(name), &parent);
}

// The pill both counters sit on: their icon at its left end, their badge at its right end. Built
// inactive so the counter's component is filled before it wakes.
engine::GameObject* BuildCounterPill(engine::Transform& parent, std::string name, const Place& place) {
  engine::ui::RectTransform* rect = AddNode(parent, std::move(name), place);
  engine::GameObject& root = rect->gameObject();
  // The caller must activate the pill once its component's fields are set; nothing here does it.
  root.SetActive(false);
  auto* face = root.AddComponent<engine::ui::Image>();
  face->setColor(kPillBack);
  // Half the height turns the short ends into half circles.
  face->setCornerRadius(place.size.y / 2);
  return &root;
}

// The pivot follows the anchor, so the icon's left edge lies on the pill's left edge.
Place CounterIcon() { return Place({0, 0.5f}, {0, 0}, {kCounterSize.y, kCounterSize.y}); }

// The offset is -(84 - 46) / 2 = -19, the same gap as above and below the badge, which puts it
// concentric with the pill's round end.
Place CounterBadge() { return Place({1, 0.5f}, {-(kCounterSize.y - kBadgeSize) / 2, 0}, {kBadgeSize, kBadgeSize}); }

// Between the icon and the badge.
Place CounterValue() {
  const float left = kCounterSize.y + 4;
  // With the 270 x 84 pill, left is 88 and the width 270 - 88 - 84 + 8 = 106, so the value ends at
  // 194. The badge begins at 270 - 19 - 46 = 205, which leaves 11 units between them.
  return Place({0, 0.5f}, {left, 0}, {kCounterSize.x - left - kCounterSize.y + 8, kCounterSize.y});
}

}  // namespace

ScreenCanvas BuildScreenCanvas(engine::Engine& engine, std::string name) {
  engine::GameObject* canvas = engine.CreateObject(std::move(name));
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* safe = engine.CreateObject("SafeArea", &canvas->transform());
  safe->AddComponent<engine::ui::RectTransform>()->Stretch();
  safe->AddComponent<engine::ui::SafeArea>();
  return {canvas, &safe->transform()};
}

engine::ui::RectTransform* AddNode(engine::Transform& parent, std::string name, const Place& place) {
  auto* rect = AddObject(parent, std::move(name))->AddComponent<engine::ui::RectTransform>();
  // Both anchors are one point, so the size delta below is the element's actual size and doesn't
  // change with the parent.
  rect->setAnchors(place.anchor, place.anchor);
  // Falling back to the anchor makes offsets count from the matching edge or corner: anchor {1, 1}
  // with position {-24, -23} puts the top right corner 24 units in and 23 down.
  rect->setPivot(place.pivot.value_or(place.anchor));
  rect->setAnchoredPosition(place.position);
  rect->setSizeDelta(place.size);
  return rect;
}

engine::ui::RectTransform* AddStretched(engine::Transform& parent, std::string name) {
  auto* rect = AddObject(parent, std::move(name))->AddComponent<engine::ui::RectTransform>();
  rect->Stretch();
  return rect;
}

engine::ui::Image* AddPanel(engine::Transform& parent, std::string name, const Place& place, engine::Color color,
                            float cornerRadius) {
  auto* image = AddNode(parent, std::move(name), place)->gameObject().AddComponent<engine::ui::Image>();
  image->setColor(color);
  image->setCornerRadius(cornerRadius);
  // Turned off so that a panel lying over a button doesn't take its taps. AddLabelledButton makes
  // its own image instead of calling AddPanel for this reason.
  image->setRaycastTarget(false);
  return image;
}

engine::ui::Text* AddLabel(engine::Transform& parent, std::string name, const Place& place, std::string text,
                           float fontSize, engine::Color color) {
  auto* label = AddNode(parent, std::move(name), place)->gameObject().AddComponent<engine::ui::Text>();
  label->setText(std::move(text));
  label->setFontSize(fontSize);
  label->setColor(color);
  return label;
}

engine::ui::Button* AddLabelledButton(engine::Transform& parent, std::string name, const Place& place,
                                      std::string label, float fontSize, engine::Color face, engine::Color ink) {
  engine::GameObject& object = AddNode(parent, std::move(name), place)->gameObject();
  auto* image = object.AddComponent<engine::ui::Image>();
  image->setColor(face);
  // The radius follows the shorter side: a 620 x 190 button gets corners of 57.
  image->setCornerRadius(std::min(place.size.x, place.size.y) * 0.3f);
  auto* text = AddStretched(object.transform(), "Label")->gameObject().AddComponent<engine::ui::Text>();
  text->setText(std::move(label));
  text->setFontSize(fontSize);
  text->setColor(ink);
  return object.AddComponent<engine::ui::Button>();
}

engine::ui::Image* AddBadge(engine::Transform& parent, std::string name, const Place& place, std::string label,
                            engine::Color color, engine::Color ink) {
  // The shorter side sets the radius and the font, so 46 gives 23 and 36.8. The place should be
  // square, as a longer one gives a pill instead of a disc.
  const float diameter = std::min(place.size.x, place.size.y);
  engine::ui::Image* disc = AddPanel(parent, std::move(name), place, color, diameter / 2);
  auto* text = AddStretched(disc->transform(), "Label")->gameObject().AddComponent<engine::ui::Text>();
  text->setText(std::move(label));
  text->setFontSize(diameter * 0.8f);
  text->setColor(ink);
  return disc;
}

engine::Sprite RoundedFaceSprite(engine::Vec2 size, float cornerRadius, engine::Color color) {
  // At least one pixel each way, so a size that rounds to zero still gives a valid image.
  const int width = std::max(1, static_cast<int>(std::lround(size.x)));
  const int height = std::max(1, static_cast<int>(std::lround(size.y)));
  // A radius above half the shorter side would make the corners overlap, so it is cut to that
  // half.
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(width, height) / 2.0f);
  const engine::Rgba8 ink = engine::ToRgba8(color);
  engine::RgbaImage image(width, height);
  const float halfX = width / 2.0f, halfY = height / 2.0f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Signed distance from the pixel's centre to the rounded outline; one pixel of soft edge.
      const float qx = std::abs(x + 0.5f - halfX) - (halfX - radius);
      const float qy = std::abs(y + 0.5f - halfY) - (halfY - radius);
      // For a 100 x 100 face with radius 20, the corner pixel has qx = qy = 19.5, so outside is
      // about 27.6 and coverage 0. The pixel halfway down the left edge has outside 19.5 and
      // coverage 1. Well inside, both q values are negative and coverage stays at 1.
      const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
      const float coverage = std::clamp(radius - outside + 0.5f, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      engine::Rgba8 pixel = ink;
      // Only alpha fades at the edge while the colour stays the same. Coverage is at most 1, so
      // the product fits in a byte.
      pixel.a = static_cast<std::uint8_t>(std::lround(ink.a * coverage));
      image.Set(x, y, pixel);
    }
  }
  return engine::Sprite{.texture = engine::Texture::Create(std::move(image))};
}

ViewCoin* BuildViewCoin(engine::Transform& parent, const Place& place) {
  engine::GameObject* root = BuildCounterPill(parent, "ViewCoin", place);
  engine::Transform& pill = root->transform();
  AddBadge(pill, "IconCoin", CounterIcon(), "$", kCoin, kDarkInk);
  auto* view = root->AddComponent<ViewCoin>();
  view->textCoin = AddLabel(pill, "TextCoin", CounterValue(), "0", kCounterFont, kInk);
  AddBadge(pill, "IconAdd", CounterBadge(), "+", kGood);
  // The button sits on the pill itself, so the whole counter is one tap target.
  view->btMe = root->AddComponent<engine::ui::Button>();
  root->SetActive(true);
  return view;
}

HealthBar* BuildHealthBar(engine::Transform& parent, const Place& place) {
  engine::GameObject* root = BuildCounterPill(parent, "HealthBar", place);
  engine::Transform& pill = root->transform();
  auto* bar = root->AddComponent<HealthBar>();

  // The count (or the infinity mark) sits on the heart.
  engine::Transform& heart =
      AddLabel(pill, "IconHeart", CounterIcon(), "\u2665", kCounterSize.y * 1.1f, kHeart)->transform();
  bar->textHeart = AddLabel(heart, "TextHeart", kOnIcon, "5", kCounterSmallFont, kInk);
  engine::ui::Text* infinity = AddLabel(heart, "IconInfinity", kOnIcon, "\u221e", kCounterSmallFont, kInk);
  // The count and the infinity mark share one spot, so the mark starts hidden.
  infinity->gameObject().SetActive(false);
  bar->iconInfinity = &infinity->gameObject();

  // The time, the full notice and the infinite-hearts countdown all use the same box, so showing
  // two together would overlap them. Only the countdown is hidden here.
  bar->textTime = AddLabel(pill, "TextTime", CounterValue(), "00:00", kCounterSmallFont, kInk);
  engine::ui::Text* full = AddLabel(pill, "NotiMaxHeart", CounterValue(), "Full", kCounterFont, kInk);
  bar->notiMaxHeart = &full->gameObject();
  bar->textInfinityHeart = AddLabel(pill, "TextInfinityHeart", CounterValue(), "", kCounterSmallFont, kInk);
  bar->textInfinityHeart->gameObject().SetActive(false);
  bar->iconAdd = &AddBadge(pill, "IconAdd", CounterBadge(), "+", kGood)->gameObject();
  bar->btMe = root->AddComponent<engine::ui::Button>();
  // Comes last, because the component must find its labels, icons and button set when it wakes.
  root->SetActive(true);
  return bar;
}

}  // namespace boltbox::hud
