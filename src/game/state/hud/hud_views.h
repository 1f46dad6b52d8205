#pragma once
// The look of the home and gameplay screens' interface, shared by both: a canvas with its safe
// area, plain colour panels with rounded corners, labels and labelled buttons, and the coin
// counter and lives bar as the player sees them. Everything is laid out in canvas units of the
// 1080 x 1920 reference canvas.
#include <optional>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/sprite.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class HealthBar;
class ViewCoin;

namespace hud {

inline constexpr engine::Color kBarBack{0.16f, 0.19f, 0.27f, 1};
inline constexpr engine::Color kPillBack{0.26f, 0.30f, 0.41f, 1};
inline constexpr engine::Color kInk{0.96f, 0.97f, 1, 1};
inline constexpr engine::Color kDarkInk{0.18f, 0.22f, 0.32f, 1};
inline constexpr engine::Color kAccent{0.98f, 0.62f, 0.20f, 1};
inline constexpr engine::Color kGood{0.30f, 0.75f, 0.40f, 1};
inline constexpr engine::Color kHeart{0.93f, 0.30f, 0.36f, 1};
inline constexpr engine::Color kCoin{0.99f, 0.80f, 0.22f, 1};
inline constexpr engine::Color kMuted{0.55f, 0.58f, 0.64f, 1};

// The counters' pill size; both counters share it so the top bars line up.
inline constexpr engine::Vec2 kCounterSize{270, 84};

// Where an element sits in its parent: the anchor point (a fraction of the parent, also the
// element's pivot unless one is given), the offset from it and the size.
struct Place {
  engine::Vec2 anchor;
  engine::Vec2 position;
  engine::Vec2 size;
  std::optional<engine::Vec2> pivot;

  constexpr Place(engine::Vec2 anchor_, engine::Vec2 position_, engine::Vec2 size_,
                  std::optional<engine::Vec2> pivot_ = std::nullopt)
      : anchor(anchor_), position(position_), size(size_), pivot(pivot_) {}
  // At the parent's centre.
  static constexpr Place Centred(engine::Vec2 position, engine::Vec2 size) { return {{0.5f, 0.5f}, position, size}; }
};

// A screen-space canvas scaled to the screen's width, and the child that follows the safe area;
// the interface goes under the latter.
struct ScreenCanvas {
  engine::GameObject* canvas = nullptr;
  engine::Transform* safeArea = nullptr;
};
ScreenCanvas BuildScreenCanvas(engine::Engine& engine, std::string name);

engine::ui::RectTransform* AddNode(engine::Transform& parent, std::string name, const Place& place);
// Filling the parent.
engine::ui::RectTransform* AddStretched(engine::Transform& parent, std::string name);
// Panels take no taps; a button's own face does.
engine::ui::Image* AddPanel(engine::Transform& parent, std::string name, const Place& place, engine::Color color,
                            float cornerRadius);
engine::ui::Text* AddLabel(engine::Transform& parent, std::string name, const Place& place, std::string text,
                           float fontSize, engine::Color color);
// A rounded face with a centred label, taking taps. The label is the face's only child.
engine::ui::Button* AddLabelledButton(engine::Transform& parent, std::string name, const Place& place,
                                      std::string label, float fontSize, engine::Color face, engine::Color ink = kInk);
// A round badge with a centred label, taking no taps.
engine::ui::Image* AddBadge(engine::Transform& parent, std::string name, const Place& place, std::string label,
                            engine::Color color, engine::Color ink = kInk);

// A rounded rectangle drawn into a texture of size x size pixels (one per canvas unit), for faces
// that swap pictures.
engine::Sprite RoundedFaceSprite(engine::Vec2 size, float cornerRadius, engine::Color color);

// The coin counter: a coin, the balance and a plus badge on one button. Activated, so its button
// is hooked.
ViewCoin* BuildViewCoin(engine::Transform& parent, const Place& place);
// The lives bar: a heart with the count (or the infinity mark), the time to the next heart, the
// full notice or the infinite-hearts countdown, and a plus badge, on one button. Activated, so its
// button is hooked.
HealthBar* BuildHealthBar(engine::Transform& parent, const Place& place);

}  // namespace hud
}  // namespace boltbox
