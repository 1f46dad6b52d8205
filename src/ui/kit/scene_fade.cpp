/*
 * AddSceneFadeIn puts a canvas, a full-size cover and the fade component under one object; Update
 * then thins the cover from the elapsed time until it destroys that object, cover included.
 */
#include "ui/kit/scene_fade.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_layout.h"

namespace boltbox::ui_kit {

void SceneFade::Update() {
  elapsed_ += engine().time().unscaledDeltaTime;
  const float t = std::min(1.0f, elapsed_ / kSeconds);
  // The squared falloff clears quickly and ends gently: halfway through, the alpha is already down
  // to 0.25.
  if (cover) cover->setColor({kNightBlue.r, kNightBlue.g, kNightBlue.b, (1 - t) * (1 - t)});
  if (t >= 1) engine().Destroy(&gameObject());
}

SceneFade* AddSceneFadeIn(engine::Engine& engine) {
  engine::GameObject* object = engine.CreateObject("SceneFade");
  auto* canvas = object->AddComponent<engine::ui::Canvas>();
  canvas->setSortingOrder(SceneFade::kCanvasOrder);
  auto* fade = object->AddComponent<SceneFade>();
  fade->cover = AddImage(object->transform(), "Cover", {}, kNightBlue, 0, Taps::Pass);
  // Replaces the default 100 x 100 placement.
  RectOf(fade->cover->gameObject())->Stretch();
  return fade;
}

}  // namespace boltbox::ui_kit
