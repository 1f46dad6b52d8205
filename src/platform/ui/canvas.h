#pragma once
// The root of a UI tree, drawn over the world in screen pixels. Its children are laid out in
// canvas units against a reference resolution of 1080 x 1920: the scale factor blends the width
// ratio and the height ratio of the screen to the reference in log space, by matchWidthOrHeight
// (0 = follow the width, 1 = follow the height), so a 540 x 960 screen shows the same 1080 x 1920
// canvas at half size.
#include "platform/engine/component.h"
#include "platform/render/screen_overlay.h"
#include "platform/ui/ui_node.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace engine::ui {

class Canvas : public Component, public ScreenOverlay {
 public:
  Vec2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vec2 size) { referenceResolution_ = size; }
  float matchWidthOrHeight() const { return match_; }
  void setMatchWidthOrHeight(float match) { match_ = match; }
  // Canvases with a higher order are drawn later and take taps first.
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit, for the screen's current size.
  float scaleFactor() const;
  // The canvas rectangle in canvas units: the screen's size divided by the scale factor.
  Vec2 size() const;

  // Lays the tree out against the current screen; drawing and hit testing do it themselves.
  void Layout();
  // The active elements of the last layout, in drawing order.
  const std::vector<UiNode>& nodes() const { return nodes_; }
  const UiNode* FindNode(const GameObject& object) const;
  // The object's node in the last layout of the canvas above it, or null (controls read it while
  // handling a pointer event, which lays the canvas out first).
  static const UiNode* NodeOf(const GameObject& object);
  // The topmost element under the point whose graphic takes taps, or null.
  GameObject* Raycast(Vec2 screen);

  int overlayOrder() const override { return sortingOrder_; }
  void DrawOverlay(Painter& painter) override;

 protected:
  void Awake() override;

 private:
  void Visit(GameObject& parent, const UiRect& parentRect, const Affine2D& parentToScreen,
             std::optional<ScreenRect> clip);

  Vec2 referenceResolution_{1080, 1920};
  float match_ = 0;
  int sortingOrder_ = 0;
  std::vector<UiNode> nodes_;
  std::unordered_map<const GameObject*, std::size_t> index_;
};

}  // namespace engine::ui
