/*
 * Flattens the object tree under a canvas into nodes_, a list with parents ahead of their children
 * and siblings in order. DrawOverlay walks that list forwards and Raycast backwards, so the
 * element drawn last is hit first. Both run Layout beforehand, which rebuilds nodes_ and index_
 * from nothing; a node pointer from FindNode or NodeOf is therefore good only until the next
 * Layout.
 */
#include "platform/ui/canvas.h"

#include "platform/engine/engine.h"
#include "platform/render/painter.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/screen_space.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_hooks.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Tests the component's own enabled flag only; Layout and Visit have already ruled out inactive
// objects.
template <class T>
T* FindEnabled(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) return t;
  }
  return nullptr;
}

// Rectangles that do not meet give a zero size, never a negative one: x from 0 to 10 against 20 to
// 25 gives x0 = 20 and x1 = 10, so the width is 0.
ScreenRect Intersect(ScreenRect a, ScreenRect b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

void Canvas::Awake() {
  RenderSystem::Of(engine()).RegisterOverlay(*this, *this);
  UiEventSystem::Of(engine()).Register(*this);
}

// Blending logarithms makes doubling one ratio and halving the other cancel out at a match of 0.5.
// With the default reference, a 1080 x 960 screen has logs 0 and -1; a match of 0.5 blends them to
// -0.5, a scale of about 0.71.
float Canvas::scaleFactor() const {
  const PixelSize screen = Screen::Of(engine()).size();
  // A zero size has no logarithm, and size() divides by this result, so an unusable screen or
  // reference falls back to 1.
  if (screen.width <= 0 || screen.height <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0)
    return 1;
  const float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution_.x);
  const float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution_.y);
  return std::exp2(Lerp(logWidth, logHeight, std::clamp(match_, 0.0f, 1.0f)));
}

Vec2 Canvas::size() const {
  const PixelSize screen = Screen::Of(engine()).size();
  const float scale = scaleFactor();
  return {static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
}

void Canvas::Layout() {
  nodes_.clear();
  index_.clear();
  if (!gameObject().activeInHierarchy()) return;
  const float scale = scaleFactor();
  // Canvas units count up from the bottom-left like screen points, scaled.
  const Affine2D canvasToScreen = ScreenPointsToRenderPixels(Screen::Of(engine()).size()) * Affine2D::Scale({scale, scale});
  Visit(gameObject(), {{0, 0}, size()}, canvasToScreen, std::nullopt);
}

// Places the children of parent and recurses. The order matters: ArrangeChildren runs before any
// child is placed and ArrangeSelf before that child is, so rect changes they make count in this
// same pass.
void Canvas::Visit(GameObject& parent, const UiRect& parentRect, const Affine2D& parentToScreen,
                   std::optional<ScreenRect> clip) {
  if (auto* layout = FindEnabled<ChildLayout>(parent)) layout->ArrangeChildren(parentRect);
  for (const auto& childPtr : parent.children()) {
    GameObject& child = *childPtr;
    // activeSelf is enough here, because the walk never enters an inactive parent.
    if (!child.activeSelf()) continue;
    if (auto* self = FindEnabled<SelfLayout>(child)) self->ArrangeSelf(*this);
    UiNode node;
    node.object = &child;
    node.clip = clip;
    if (const auto* rect = child.GetComponent<RectTransform>()) {
      const UiPlacement placement = PlaceInParent(*rect, parentRect, child.transform());
      node.rect = placement.rect;
      node.toScreen = parentToScreen * placement.toParent;
    } else {
      // An object without a RectTransform is transparent to layout: its children are placed as if
      // directly in its parent's rect.
      node.rect = parentRect;
      node.toScreen = parentToScreen;
    }
    // Taken before the push, the size is the position the node is about to get. A position stays
    // valid when nodes_ reallocates, where a pointer would not.
    index_[&child] = nodes_.size();
    nodes_.push_back(node);
    std::optional<ScreenRect> childClip = clip;
    // The clip applies to the child's descendants and not to the child, whose node.clip is already
    // set. Nested clips can only narrow the area.
    if (FindEnabled<ChildClip>(child)) childClip = clip ? Intersect(*clip, node.ScreenBounds()) : node.ScreenBounds();
    Visit(child, node.rect, node.toScreen, childClip);
  }
}

const UiNode* Canvas::FindNode(const GameObject& object) const {
  auto it = index_.find(&object);
  return it == index_.end() ? nullptr : &nodes_[it->second];
}

// The search starts at the parent because Layout gives a canvas's own object no node in that
// canvas.
const UiNode* Canvas::NodeOf(const GameObject& object) {
  const GameObject* parent = object.parent();
  const Canvas* canvas = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
  return canvas ? canvas->FindNode(object) : nullptr;
}

GameObject* Canvas::Raycast(Vec2 screen) {
  Layout();
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    if (!it->ContainsScreenPoint(screen)) continue;
    for (const auto& c : it->object->components()) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (graphic && graphic->raycastTarget() && graphic->isActiveAndEnabled()) return it->object;
    }
  }
  return nullptr;
}

void Canvas::DrawOverlay(Painter& painter) {
  Layout();
  RenderBackend& backend = painter.backend();
  std::optional<ScreenRect> clip;
  for (const UiNode& node : nodes_) {
    // The backend is told only when the clip differs from the previous node's, so runs of nodes
    // under one clip share a single call.
    if (node.clip != clip) {
      clip = node.clip;
      backend.SetClip(clip);
    }
    for (const auto& c : node.object->components()) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (!graphic || !graphic->isActiveAndEnabled()) continue;
      painter.setTransform(node.toScreen);
      graphic->DrawUi(painter, node);
    }
  }
  // Leaves the backend unclipped for whatever is drawn after this canvas.
  if (clip) backend.SetClip(std::nullopt);
}

}  // namespace engine::ui
