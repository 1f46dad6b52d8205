/*
 * Carries out one tap: it finds a single button by name, checks that a press at its place would
 * land on it, sends the press and waits for the click to come back. The search repeats while game
 * frames run, so the scope and button lists describe the last look, not the first. The failures
 * before the press leave the pointer untouched; only the final one means that a press was sent and
 * no click came.
 */
#include "app/drive/button_tap.h"

#include <string>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "app/drive/driven_game.h"
#include "app/drive/frames.h"
#include "app/drive/happening_log.h"
#include "app/drive/ui_finder.h"
#include "platform/ui/ui_pointer_tap.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/screen.h"
#include "platform/render/screen_space.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_event_system.h"
#include "ui/popups/animation_popup.h"

namespace boltbox::drive {
namespace {

constexpr int kFramesForAClick = 4;  // the press, the release and a frame to spare

// With no popup open, or a topmost one without an AnimationPopup, nothing counts as moving. Popups
// beneath the topmost one are not asked, so they cannot hold a tap back.
bool TopmostPopupMoving(engine::Engine& engine) {
  const std::vector<PopupView> open = OpenPopupsTopmostFirst(FindPopups(engine));
  if (open.empty()) return false;
  const auto* animation = open.front().object->GetComponent<AnimationPopup>();
  return animation && !animation->isAnimationCompleted;
}

// The button that would take a press at the button's place: it, or what covers it.
const engine::GameObject* PressTarget(engine::Engine& engine, const engine::GameObject& button) {
  const std::optional<engine::Vec2> point = engine::ui::UiScreenPoint(engine, button);
  if (!point) return nullptr;
  const engine::Vec2 pixel = engine::ScreenPointToRenderPixel(*point, engine::Screen::Of(engine).size());
  return engine::ui::UiEventSystem::Of(engine).Raycast(pixel);
}

// Climbs the parents so that a hit on a child, such as a label inside the button, counts as the
// button. A null object gives false at once.
bool Within(const engine::GameObject* object, const engine::GameObject& ancestor) {
  for (; object; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

}  // namespace

StepOutcome TapButton(DrivenGame& game, HappeningLog& log, std::string_view name) {
  engine::Engine& engine = game.engine();
  TapScope scope;
  std::vector<ButtonView> buttons, tappable;
  // Running out of time is not a failure in itself: the lists from the last check decide what
  // follows, so a button found under a popup that still moves is tapped anyway.
  RunUntil(game, kLongestTapWait, [&] {
    scope = CurrentTapScope(engine);
    buttons = ButtonsIn(engine, scope);
    tappable.clear();
    for (const ButtonView& button : buttons)
      if (button.AnswersTo(name) && button.visible && button.interactable) tappable.push_back(button);
    return !tappable.empty() && !TopmostPopupMoving(engine);
  });
  if (tappable.size() > 1)
    return StepOutcome::Failed(
        fmt::format("more than one button answers to \"{}\" in {}: {}", name, scope.name, DescribeButtons(tappable)));
  if (tappable.empty()) {
    std::vector<ButtonView> named, visible;
    for (const ButtonView& button : buttons) {
      if (button.AnswersTo(name)) named.push_back(button);
      if (button.visible) visible.push_back(button);
    }
    if (!named.empty())
      return StepOutcome::Failed(fmt::format("\"{}\" in {} cannot be tapped: {}", name, scope.name, DescribeButtons(named)));
    return StepOutcome::Failed(fmt::format("no button \"{}\" in {}; visible: {}", name, scope.name, DescribeButtons(visible)));
  }

  const engine::Ref<engine::ui::Button> button(tappable.front().button);
  const engine::GameObject& object = button->gameObject();
  const engine::GameObject* target = PressTarget(engine, object);
  if (!Within(target, object))
    return StepOutcome::Failed(fmt::format("\"{}\" in {} is covered by {}", name, scope.name,
                                           target ? target->name() : std::string("nothing that takes taps")));
  nlohmann::ordered_json fields{{"button", object.name()}};
  if (!tappable.front().label.empty()) fields["label"] = tappable.front().label;
  fields["in"] = scope.name;
  log.Record("tap", {object.name(), tappable.front().label}, std::move(fields));

  bool clicked = false;
  const engine::ui::ListenerId listener = button->AddListener([&clicked] { clicked = true; });
  engine::ui::TapUi(engine, object);
  RunUntil(game, kFramesForAClick * DrivenGame::kFrameSeconds, [&] { return clicked; });
  // The listener refers to the local flag, so it must be gone before this function returns. The
  // click may have destroyed the button, for instance with its popup, hence the test of the Ref
  // first.
  if (button) button->RemoveListener(listener);
  if (!clicked) return StepOutcome::Failed(fmt::format("the tap on \"{}\" in {} did not reach it", name, scope.name));
  return StepOutcome::Held();
}

}  // namespace boltbox::drive
