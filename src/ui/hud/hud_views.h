#pragma once
// The look of the home and gameplay screens' interface, shared by both: the palette, a canvas
// with its safe area, labelled buttons and badges, and the coin counter and lives bar as the
// player sees them. Everything is laid out in canvas units of the 1080 x 1920 reference canvas.
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/sprite.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_layout.h"

namespace engine {
class Engine;
}  // namespace engine

namespace boltbox {

class HealthBar;
class ViewCoin;

namespace hud {

inline constexpr engine::Color kBarBack = ui_kit::kNightBlue;
inline constexpr engine::Color kPillBack{0.26f, 0.30f, 0.41f, 1};
inline constexpr engine::Color kInk = ui_kit::kLightInk;
inline constexpr engine::Color kDarkInk = ui_kit::kDarkInk;
inline constexpr engine::Color kAccent = ui_kit::kActionOrange;
inline constexpr engine::Color kGood{0.30f, 0.75f, 0.40f, 1};
inline constexpr engine::Color kHeart{0.93f, 0.30f, 0.36f, 1};
inline constexpr engine::Color kCoin{0.99f, 0.80f, 0.22f, 1};
inline constexpr engine::Color kMuted{0.55f, 0.58f, 0.64f, 1};

// The counters' pill size; both counters share it so the top bars line up.
inline constexpr engine::Vec2 kCounterSize{270, 84};

// A screen-space canvas scaled to the screen's width, and the child that follows the safe area;
// the interface goes under the latter.
struct ScreenCanvas {
  engine::GameObject* canvas = nullptr;
  engine::Transform* safeArea = nullptr;
};
ScreenCanvas BuildScreenCanvas(engine::Engine& engine, std::string name);

// A face rounded by 30 % of its shorter side, with a centred label (its first child), taking taps
// on at least 48 dp.
engine::ui::Button* AddLabelledButton(engine::Transform& parent, std::string_view name, const ui_kit::Placement& place,
                                      std::string label, float fontSize, engine::Color face, engine::Color ink = kInk);
// A round badge with a centred label, taking no taps.
engine::ui::Image* AddBadge(engine::Transform& parent, std::string_view name, const ui_kit::Placement& place,
                            std::string label, engine::Color color, engine::Color ink = kInk);

// A rounded rectangle drawn into a texture of size x size pixels (one per canvas unit), for faces
// that swap pictures.
engine::Sprite RoundedFaceSprite(engine::Vec2 size, float cornerRadius, engine::Color color);

// The coin counter: a coin, the balance and a plus badge on one button. Activated, so its button
// is hooked.
ViewCoin* BuildViewCoin(engine::Transform& parent, const ui_kit::Placement& place);
// The lives bar: a heart with the count (or the infinity mark), the time to the next heart, the
// full notice or the infinite-hearts countdown, and a plus badge, on one button. Activated, so its
// button is hooked.
HealthBar* BuildHealthBar(engine::Transform& parent, const ui_kit::Placement& place);

}  // namespace hud
}  // namespace boltbox
