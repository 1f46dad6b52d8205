/*
 * Assembles popup windows and their parts as trees of UI objects. BuildWindow makes the hidden
 * root, backdrop and panel, and callers then hang ribbons, labels and buttons on the panel. Button
 * is the base for the close and priced buttons: it stacks a lighter face on a darker lip, and
 * content goes on the face. Sizes are worked out once from the placement and are not recalculated
 * here if an element is resized later.
 */
#include "ui/popups/views/view_kit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_hooks.h"
#include "platform/ui/rect_transform.h"
#include "ui/kit/text_rim.h"
#include "ui/kit/touch_area.h"
#include "ui/popups/add_sound_click_for_button.h"
#include "ui/popups/animation_button.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/views/fit_text.h"
#include "ui/popups/views/painted_icon.h"
#include "ui/popups/views/popup_views.h"

namespace boltbox::view_kit {
namespace {

// Has no state or code of its own: being attached to an object is what marks that object as
// clipping its children.
class ClipChildren : public engine::Component, public engine::ui::ChildClip {};

constexpr float kButtonLip = 14;  // the darker band under a button's face
constexpr float kButtonCornerRadius = 36;
constexpr float kRibbonHeight = 140;
constexpr float kRibbonRise = 60;   // how far the ribbon stands above the panel's top edge
constexpr float kCloseInset = 24;   // from the panel's top-right corner to the close button's

// One texture pixel per canvas unit on the reference screen, in steps of 32 so few sizes are painted.
int PaintingSize(engine::Vec2 size) {
  // Rounds the longer side up to a multiple of 32 and keeps it between 32 and 256. A 72 x 40 icon
  // is painted at 96, a 300 unit one at 256, and an empty size still gets 32.
  constexpr int kStep = 32, kLargest = 256;
  const int side = static_cast<int>(std::ceil(std::max(size.x, size.y)));
  return std::clamp((side + kStep - 1) / kStep * kStep, kStep, kLargest);
}

struct ButtonColors {
  engine::Color face, lip;
};

ButtonColors ColorsOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary:
      return {{0.36f, 0.78f, 0.38f, 1}, {0.20f, 0.55f, 0.25f, 1}};
    case ButtonStyle::Video:
      return {{0.58f, 0.40f, 0.92f, 1}, {0.38f, 0.24f, 0.68f, 1}};
    case ButtonStyle::Secondary:
      return {{0.60f, 0.64f, 0.74f, 1}, {0.40f, 0.44f, 0.54f, 1}};
    case ButtonStyle::Danger:
      return {{0.93f, 0.34f, 0.34f, 1}, {0.68f, 0.18f, 0.20f, 1}};
    case ButtonStyle::Action:
      return {{0.98f, 0.62f, 0.20f, 1}, {0.77f, 0.42f, 0.09f, 1}};
  }
  // Reached just by a value outside the enumerators. With no default in the switch, the compiler
  // can warn when a new style has no colours.
  return {};
}

// Filling the parent less `inset` on every side, moved by `offset`.
engine::GameObject* Stretched(engine::Transform& parent, std::string_view name, engine::Vec2 inset = {},
                              engine::Vec2 offset = {}) {
  engine::ui::RectTransform* rect = ui_kit::AddStretched(parent, name);
  // A stretched rectangle's size delta is relative to its parent, so an inset on both sides is
  // taken off twice: 12 units each side makes it 24 smaller.
  rect->setSizeDelta(-inset * 2);
  rect->setAnchoredPosition(offset);
  return &rect->gameObject();
}

}  // namespace

engine::Color FaceColor(ButtonStyle style) { return ColorsOf(style).face; }

engine::GameObject* ClipArea(engine::Transform& parent, std::string_view name, const ui_kit::Placement& placement) {
  engine::GameObject& area = ui_kit::AddNode(parent, name, placement)->gameObject();
  area.AddComponent<ClipChildren>();
  return &area;
}

engine::ui::Image* IconImage(engine::Transform& parent, std::string_view name, ViewIcon icon,
                             const ui_kit::Placement& placement) {
  auto* image = ui_kit::AddNode(parent, name, placement)->gameObject().AddComponent<PaintedIcon>();
  // The icon and its size are just recorded here; the painting waits until the picture is drawn.
  image->icon = icon;
  image->pixels = PaintingSize(placement.size);
  image->setRaycastTarget(false);
  return image;
}

engine::ui::Text* Label(engine::Transform& parent, std::string_view name, const ui_kit::Placement& placement,
                        std::string text, float fontSize, engine::Color color, engine::ui::TextAlign align) {
  engine::ui::Text* label = ui_kit::AddLabel(parent, name, placement, std::move(text), fontSize, color);
  label->setAlign(align);
  label->gameObject().AddComponent<FitText>()->fullFontSize = fontSize;
  return label;
}

Window BuildWindow(engine::Transform& canvas, std::string_view name, PopupAnimationType type,
                   const ui_kit::Placement& panel) {
  Window window;
  window.root = engine::Engine::current().CreateObject(std::string(name), &canvas);
  // Switched off before anything is attached, so the window is put together out of sight.
  window.root->SetActive(false);
  window.root->AddComponent<engine::ui::RectTransform>()->Stretch();

  // The backdrop is created before the panel, and the face before whatever the caller adds to the
  // panel, so that each lies behind what follows.
  window.backdrop = Stretched(window.root->transform(), "Backdrop")->AddComponent<engine::ui::Image>();
  window.backdrop->setColor(kBackdrop);

  auto* rim = ui_kit::AddImage(window.root->transform(), "Panel", panel, kPanelRim, kPanelCornerRadius);
  window.panel = ui_kit::RectOf(rim->gameObject());
  auto* face = Stretched(rim->transform(), "Face", {kPanelRimWidth, kPanelRimWidth})->AddComponent<engine::ui::Image>();
  face->setColor(kPanelFace);
  // Taking the rim's width off the radius (56 - 12 = 44) keeps the rim equally wide around the
  // corners.
  face->setCornerRadius(kPanelCornerRadius - kPanelRimWidth);

  window.animation = window.root->AddComponent<AnimationPopup>();
  // The animation needs both parts handed over: the backdrop and the panel are separate children
  // of the root.
  window.animation->animationType = type;
  window.animation->background = window.backdrop;
  window.animation->content = window.panel;
  return window;
}

Titled Ribbon(engine::Transform& panel, float width, std::string title) {
  Titled titled;
  // The ribbon's centre is 60 - 70 = -10 from the panel's top edge, so 60 units of it stand above
  // the edge and 80 hang below. Half its height as the radius gives it round ends.
  auto* ribbon = ui_kit::AddPanel(panel, "Ribbon",
                                  {.position = {0, kRibbonRise - kRibbonHeight / 2}, .size = {width, kRibbonHeight},
                                   .anchor = {0.5f, 1}, .pivot = ui_kit::kCentre},
                                  kRibbon, kRibbonHeight / 2);
  titled.ribbon = &ribbon->gameObject();
  titled.text = Label(ribbon->transform(), "Title", {.size = {width - 80, kRibbonHeight - 20}}, std::move(title),
                      kTitleFontSize, kLightText);
  ui_kit::RimIfFaint(*titled.text, kRibbon);
  return titled;
}

LabelledButton Button(engine::Transform& parent, std::string_view name, std::string label,
                      const ui_kit::Placement& placement, ButtonStyle style, std::optional<ViewIcon> icon) {
  const ButtonColors colors = ColorsOf(style);
  // The radius never exceeds half the height, so low buttons end up with round ends.
  const float radius = std::min(kButtonCornerRadius, placement.size.y / 2);
  // The lip is the button itself: it has the full placement and carries the tap handling, swell
  // and sound, while the face is a child on top.
  auto* lip = ui_kit::AddImage(parent, name, placement, colors.lip, radius);
  engine::GameObject& object = lip->gameObject();
  LabelledButton made;
  made.button = object.AddComponent<engine::ui::Button>();
  object.AddComponent<AnimationButton>();
  object.AddComponent<AddSoundClickForButton>();
  ui_kit::AddTouchArea(object.transform());

  // Seven units of inset and a seven unit lift line the face's top up with the lip's and leave 14
  // units of lip below. On a button 120 high the face is 106 high.
  auto* face = Stretched(object.transform(), "Face", {0, kButtonLip / 2}, {0, kButtonLip / 2})
                   ->AddComponent<engine::ui::Image>();
  face->setColor(colors.face);
  face->setCornerRadius(radius);
  // Taps pass through the face to the button object underneath.
  face->setRaycastTarget(false);
  made.face = &face->transform();

  const engine::Vec2 size = placement.size;
  const float faceHeight = size.y - kButtonLip;
  // An empty label leaves made.label null, so callers must not use it. With no icon either, the
  // result is a bare face, which PriceButton fills itself.
  if (label.empty()) {
    if (icon) IconImage(face->transform(), "Icon", *icon, {.size = {faceHeight * 0.6f, faceHeight * 0.6f}});
    return made;
  }
  const float iconSize = icon ? faceHeight * 0.7f : 0;
  const float pad = faceHeight * 0.2f;
  if (icon)
    IconImage(face->transform(), "Icon", *icon,
              {.position = {-size.x / 2 + pad + iconSize / 2, 0}, .size = {iconSize, iconSize}});
  // Positions count from the face's centre. On a 400 x 120 button with an icon, the pad is 21.2
  // and the icon 74.2, so the label starts at -94 and is 272.8 wide; without an icon it starts at
  // -178.8.
  const float labelLeft = -size.x / 2 + pad + (icon ? iconSize + pad / 2 : 0);
  const float labelWidth = size.x / 2 - pad - labelLeft;
  // The font is held to half the face's height: 53 on that button instead of the full 56.
  made.label = Label(face->transform(), "Label", {.position = {labelLeft + labelWidth / 2, 0}, .size = {labelWidth, faceHeight}},
                     std::move(label), std::min(kButtonFontSize, faceHeight * 0.5f), kLightText);
  ui_kit::RimIfFaint(*made.label, colors.face);
  return made;
}

PricedButton PriceButton(engine::Transform& parent, std::string_view name, std::string label,
                         const ui_kit::Placement& placement, ButtonStyle style, int price) {
  const LabelledButton made = Button(parent, name, "", placement, style);
  const engine::Vec2 size = placement.size;
  const float faceHeight = size.y - kButtonLip;
  const float pad = faceHeight * 0.25f;
  const float fontSize = std::min(kButtonFontSize, faceHeight * 0.5f);
  // Room for three digits at least: the shop form is built before it knows its power-up's price.
  const std::size_t digits = std::max<std::size_t>(3, std::to_string(price).size());
  // The coin and its gap take 1.35 font sizes in PriceLabel, and the rest of this width is for the
  // digits. At font size 56 a price of 50 still counts as three digits and gets about 194 units,
  // while 1500 gets about 228. The width stays as built if the price text is changed later.
  const float priceWidth = fontSize * (1.6f + 0.62f * static_cast<float>(digits));
  // The three pads are the left margin, the space between label and price, and the right margin.
  const float labelWidth = size.x - priceWidth - 3 * pad;
  const engine::Color face = ColorsOf(style).face;
  ui_kit::RimIfFaint(*Label(*made.face, "Label", {.position = {-size.x / 2 + pad + labelWidth / 2, 0}, .size = {labelWidth, faceHeight}},
                            std::move(label), fontSize, kLightText),
                     face);
  engine::ui::Text* priceText = PriceLabel(
      *made.face, {.position = {size.x / 2 - pad - priceWidth / 2, 0}, .size = {priceWidth, faceHeight}}, price, fontSize);
  ui_kit::RimIfFaint(*priceText, face);
  return {made.button, priceText};
}

engine::ui::Button* CloseButton(engine::Transform& panel) {
  const float half = kCloseButtonSize / 2;
  // Anchored to the top-right corner, with its centre 24 + 60 = 84 units in from both edges.
  return Button(panel, popup_buttons::kClose, "",
                {.position = {-kCloseInset - half, -kCloseInset - half}, .size = {kCloseButtonSize, kCloseButtonSize},
                 .anchor = {1, 1}, .pivot = ui_kit::kCentre},
                ButtonStyle::Danger, ViewIcon::Cross)
      .button;
}

engine::ui::Text* PriceLabel(engine::Transform& parent, const ui_kit::Placement& placement, int price, float fontSize,
                             engine::Color color) {
  engine::ui::RectTransform* group = ui_kit::AddNode(parent, "Price", placement);
  const float coin = fontSize * 1.1f;
  const float gap = fontSize * 0.25f;
  const engine::Vec2 size = placement.size;
  IconImage(group->transform(), "Coin", ViewIcon::Coin, {.position = {-size.x / 2 + coin / 2, 0}, .size = {coin, coin}});
  // The coin sits flush left and the text takes what remains after the gap, aligned left so that
  // the price stays next to the coin whatever its length. With a width of 194 and font size 56 the
  // text gets about 118.
  const float textWidth = size.x - coin - gap;
  return Label(group->transform(), "TextPrice", {.position = {size.x / 2 - textWidth / 2, 0}, .size = {textWidth, size.y}},
               std::to_string(price), fontSize, color, engine::ui::TextAlign::Left);
}

void OnTapClose(engine::ui::Button& button, AnimationPopup& popup) {
  // The listener holds a Ref instead of a plain pointer, so a tap after the popup component is
  // gone does nothing.
  button.AddListener([animation = engine::Ref<AnimationPopup>(&popup)] {
    if (animation) animation->OnHide();
  });
}

}  // namespace boltbox::view_kit
