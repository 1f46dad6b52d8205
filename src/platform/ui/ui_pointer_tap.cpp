/*
 * Finds an element's place on the screen and queues a scripted tap there. Each function builds on
 * the one before, so an element without a node ends as null, then nullopt, then false, and no tap
 * is queued.
 */
#include "platform/ui/ui_pointer_tap.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/render/screen_space.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_node.h"

namespace engine::ui {

const UiNode* LaidOutNode(const engine::GameObject& object) {
  auto* canvas = object.GetComponentInParent<Canvas>();
  if (!canvas) return nullptr;
  // Comes before FindNode so that the node reflects the current layout.
  canvas->Layout();
  return canvas->FindNode(object);
}

std::optional<engine::Vec2> UiScreenPoint(engine::Engine& engine, const engine::GameObject& object) {
  const UiNode* node = LaidOutNode(object);
  if (!node) return std::nullopt;
  // The node's transform gives render pixels, while scripted input takes screen points, hence the
  // conversion back.
  const engine::Vec2 pixel = node->toScreen.Apply(node->rect.center());
  return engine::RenderPixelToScreenPoint(pixel, engine::Screen::Of(engine).size());
}

bool TapUi(engine::Engine& engine, const engine::GameObject& object) {
  const std::optional<engine::Vec2> point = UiScreenPoint(engine, object);
  if (!point) return false;
  engine::Input::Of(engine).scripted().Tap(*point, engine.time().unscaledTime);
  return true;
}

}  // namespace engine::ui
