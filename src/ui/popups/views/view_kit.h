#pragma once
// The popup windows' common look, so the six windows read as one family: a dark backdrop, a cream
// panel with a plum rim, a ribbon carrying the title, chunky rounded buttons with a darker lip
// that swell when tapped and click, coin-marked price labels and painted icons. Every element is
// placed by a ui_kit::Placement on the 1080 x 1920 canvas (centre anchors unless told otherwise).
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/popup_animation_type.h"
#include "ui/popups/views/view_icons.h"

namespace boltbox {

class AnimationPopup;

namespace view_kit {

inline constexpr engine::Color kBackdrop{0.04f, 0.05f, 0.10f, 0.9f};
inline constexpr engine::Color kPanelRim{0.33f, 0.22f, 0.52f, 1};
inline constexpr engine::Color kPanelFace{0.99f, 0.96f, 0.91f, 1};
inline constexpr engine::Color kWell{0.93f, 0.88f, 0.80f, 1};  // sunken areas on the panel
inline constexpr engine::Color kRibbon{0.95f, 0.42f, 0.36f, 1};
inline constexpr engine::Color kInk{0.26f, 0.19f, 0.36f, 1};
inline constexpr engine::Color kLightText{1, 1, 1, 1};

inline constexpr float kPanelRimWidth = 12;
inline constexpr float kPanelCornerRadius = 56;
inline constexpr float kCloseButtonSize = 120;
inline constexpr float kTitleFontSize = 72;
inline constexpr float kBodyFontSize = 46;
inline constexpr float kButtonFontSize = 56;

enum class ButtonStyle { Primary, Video, Secondary, Danger, Action };  // Action: the one call to action of a screen
// The colour of a button's face, for what else sits on it.
engine::Color FaceColor(ButtonStyle style);

// Keeps what its children draw, and the taps they take, inside its own rectangle.
engine::GameObject* ClipArea(engine::Transform& parent, std::string_view name, const ui_kit::Placement& placement);

// A painted picture, painted when first drawn at about one texture pixel per unit; it takes no
// taps, so it never hides a button under it.
engine::ui::Image* IconImage(engine::Transform& parent, std::string_view name, ViewIcon icon,
                             const ui_kit::Placement& placement);
engine::ui::Text* Label(engine::Transform& parent, std::string_view name, const ui_kit::Placement& placement,
                        std::string text, float fontSize, engine::Color color = kInk,
                        engine::ui::TextAlign align = engine::ui::TextAlign::Center);

struct Window {
  engine::GameObject* root = nullptr;  // inactive, stretched over the canvas
  AnimationPopup* animation = nullptr;
  engine::ui::Image* backdrop = nullptr;
  engine::ui::RectTransform* panel = nullptr;  // the content; its children sit above its face
};
Window BuildWindow(engine::Transform& canvas, std::string_view name, PopupAnimationType type,
                   const ui_kit::Placement& panel);

struct Titled {
  engine::GameObject* ribbon = nullptr;
  engine::ui::Text* text = nullptr;
};
// A ribbon across the top edge of a panel `panelWidth` wide, anchored to the panel's top.
Titled Ribbon(engine::Transform& panel, float panelWidth, std::string title);

struct LabelledButton {
  engine::ui::Button* button = nullptr;
  engine::ui::Text* label = nullptr;  // none on an icon-only button
  engine::Transform* face = nullptr;  // where the button's content sits
};
// A chunky button named `name`, with the press swell and the click sound. With an icon, the icon
// sits at the left and the label beside it; with an empty label, the icon alone sits in the middle.
LabelledButton Button(engine::Transform& parent, std::string_view name, std::string label,
                      const ui_kit::Placement& placement, ButtonStyle style, std::optional<ViewIcon> icon = std::nullopt);
// A button with its label at the left and a price label (coin mark and price) at the right; the
// returned text is the price.
struct PricedButton {
  engine::ui::Button* button = nullptr;
  engine::ui::Text* price = nullptr;
};
PricedButton PriceButton(engine::Transform& parent, std::string_view name, std::string label,
                         const ui_kit::Placement& placement, ButtonStyle style, int price);
// The round close button at the panel's top-right corner, named popup_buttons::kClose.
engine::ui::Button* CloseButton(engine::Transform& panel);

// A coin mark and the price beside it, centred on the placement; the returned text is the price.
engine::ui::Text* PriceLabel(engine::Transform& parent, const ui_kit::Placement& placement, int price, float fontSize,
                             engine::Color color = kLightText);

// Taps on the button call the component's handler while the component exists.
template <class C>
void OnTap(engine::ui::Button& button, C& component, void (C::*handler)()) {
  button.AddListener([target = engine::Ref<C>(&component), handler] {
    if (C* c = target.get()) (c->*handler)();
  });
}
void OnTapClose(engine::ui::Button& button, AnimationPopup& popup);

}  // namespace view_kit
}  // namespace boltbox

