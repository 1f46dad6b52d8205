#include "ui/popups/popup_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/affine2d.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_hooks.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rect_transform.h"
#include "services/velbor_bridge.h"

namespace boltbox {
namespace {

using engine::Vec2;
using engine::ui::UiRect;

// Starts inside out, so the first corner added sets both ends and empty() holds until then.
struct Box {
  Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  bool empty() const { return min.x > max.x; }
  void Add(const engine::Affine2D& toPanel, const UiRect& rect) {
    // All four corners are needed once a part is turned: a 2 x 2 square about the origin turned by
    // 45 degrees has its min and max corners at x = 0, and only the other two give the width of
    // about 2.83.
    for (Vec2 corner : {rect.min, rect.max, Vec2{rect.min.x, rect.max.y}, Vec2{rect.max.x, rect.min.y}}) {
      const Vec2 p = toPanel.Apply(corner);
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
  }
};

template <class T>
bool HasEnabled(const engine::GameObject& object) {
  for (const auto& c : object.components())
    if (c->enabled() && dynamic_cast<T*>(c.get())) return true;
  return false;
}

// A graphic that shows (touch areas are clear: they take taps and draw nothing).
bool Draws(const engine::GameObject& object) {
  for (const auto& c : object.components())
    if (auto* graphic = dynamic_cast<engine::ui::Graphic*>(c.get()); graphic && c->enabled() && graphic->color().a > 0)
      return true;
  return false;
}

// What the panel's drawn descendants cover, in the panel's own units (its pivot at the origin),
// each part at its resting scale. Nothing is counted past a clipping element's edge.
void Grow(const engine::GameObject& parent, const UiRect& parentRect, const engine::Affine2D& toPanel, Box& box,
          const std::function<Vec2(const engine::GameObject&)>& partScale) {
  for (const auto& childPtr : parent.children()) {
    const engine::GameObject& child = *childPtr;
    if (!child.activeSelf()) continue;
    const auto* rect = child.GetComponent<engine::ui::RectTransform>();
    // A child without a RectTransform hands its parent's rectangle and transform on to its own
    // children unchanged.
    UiRect childRect = parentRect;
    engine::Affine2D childToPanel = toPanel;
    if (rect) {
      const engine::ui::UiPlacement placed = engine::ui::PlaceInParent(*rect, parentRect, child.transform());
      childRect = placed.rect;
      // The scale comes from partScale and not from the transform, so a part now shrunk to 0 is
      // still measured at the size it will rest at.
      childToPanel = toPanel * engine::Affine2D::TRS(placed.toParent.Apply({0, 0}), child.transform().localRotationZ(),
                                                     partScale(child));
    }
    const bool clips = HasEnabled<engine::ui::ChildClip>(child);
    // A clipping element counts with its whole rectangle even if it draws nothing itself, and the
    // walk stops there, so a long scrolled list counts only as its window.
    if (clips || Draws(child)) box.Add(childToPanel, childRect);
    if (!clips) Grow(child, childRect, childToPanel, box, partScale);
  }
}

}  // namespace

engine::ScreenRect PopupRoom() {
  const engine::Screen& screen = engine::Screen::Of(engine::Engine::current());
  engine::ScreenRect room = screen.safeArea();
  const VelborBridge* bridge = VelborBridge::instance;
  if (bridge && !bridge->isRemoveAds) {
    // Clamped at 0 so that a negative height cannot make the room larger than the safe area.
    const int banner = std::max(0, static_cast<int>(std::lround(bridge->GetBannerHeightInPixels())));
    room.height = std::max(0, room.height - banner);
  }
  return room;
}

PopupFit FitPopup(const engine::ui::RectTransform& content,
                  const std::function<Vec2(const engine::GameObject&)>& partScale) {
  const engine::GameObject* holder = content.gameObject().parent();
  auto* canvas = holder ? holder->GetComponentInParent<engine::ui::Canvas>() : nullptr;
  if (!canvas || !canvas->gameObject().activeInHierarchy()) return {};
  canvas->Layout();
  const engine::ui::UiNode* parentNode = canvas->FindNode(*holder);
  if (!parentNode) return {};
  const engine::Affine2D& parentToScreen = parentNode->toScreen;
  const UiRect& parentRect = parentNode->rect;

  // The panel at rest: its pivot where its anchors and position put it, at scale 1.
  const engine::ui::UiPlacement placed = engine::ui::PlaceInParent(content, parentRect, content.gameObject().transform());
  const Vec2 pivot = placed.toParent.Apply({0, 0});
  Box box;
  box.Add({}, placed.rect);
  Grow(content.gameObject(), placed.rect, {}, box, partScale);
  if (box.empty()) return {};

  // The free room in the parent's units (y up), less the margin.
  const engine::ScreenRect room = PopupRoom();
  const engine::Affine2D toParent = parentToScreen.Inverse();
  const Vec2 a = toParent.Apply({static_cast<float>(room.x), static_cast<float>(room.y)});
  const Vec2 b = toParent.Apply({static_cast<float>(room.x + room.width), static_cast<float>(room.y + room.height)});
  const float margin = kPopupMargin * canvas->scaleFactor() / std::max(parentToScreen.MaxScale(), 1e-6f);
  const Vec2 lo{std::min(a.x, b.x) + margin, std::min(a.y, b.y) + margin};
  const Vec2 hi{std::max(a.x, b.x) - margin, std::max(a.y, b.y) - margin};
  if (lo.x >= hi.x || lo.y >= hi.y) return {};

  PopupFit fit;
  fit.shiftY = (lo.y + hi.y) / 2 - parentRect.center().y;
  const Vec2 at{pivot.x, pivot.y + fit.shiftY};
  const auto limit = [&fit](float room, float reach) {
    if (reach > 1e-3f) fit.scale = std::min(fit.scale, room / reach);
  };
  limit(hi.x - at.x, box.max.x);
  limit(at.x - lo.x, -box.min.x);
  const float across = fit.scale;
  limit(hi.y - at.y, box.max.y);
  limit(at.y - lo.y, -box.min.y);
  // A panel hung far from its middle (the lose popup with the recovery kit under it) reaches much
  // further one way than the other: scaled about its pivot where it stands it would shrink to
  // nothing, so it moves to put what it draws in the middle of the room instead.
  const float height = box.max.y - box.min.y;
  if (height > 1e-3f) {
    const float centred = std::min(across, (hi.y - lo.y) / height);
    if (centred > fit.scale + 1e-3f) {
      fit.scale = centred;
      fit.shiftY = (lo.y + hi.y) / 2 - pivot.y - centred * (box.min.y + box.max.y) / 2;
    }
  }
  fit.scale = std::max(fit.scale, 0.05f);
  return fit;
}

}  // namespace boltbox
