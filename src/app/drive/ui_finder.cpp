/*
 * Answers what a script can see and tap by walking the live object trees on each call, with no
 * cache between calls. FindPopups gathers the popups, OpenPopupsTopmostFirst orders the open ones
 * by drawing order, and CurrentTapScope takes the first of them, or the active scene, as the place
 * where taps go. ButtonsIn and FindNamed then search from that scope's roots. The views hold raw
 * button pointers and copied texts, so they describe the moment of the call and should be fetched
 * again after the game has moved on.
 */
#include "app/drive/ui_finder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/drive/popup_classes.h"
#include "app/drive/text_list.h"
#include "platform/ui/ui_pointer_tap.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_node.h"
#include "ui/popups/animation_popup.h"

namespace boltbox::drive {
namespace {

// The active scene's roots come before the persistent ones, and FindPopups and FindNamed report
// their finds in that order.
std::vector<engine::GameObject*> AllRoots(engine::Engine& engine) {
  std::vector<engine::GameObject*> roots = engine.activeScene().GetRootGameObjects();
  for (engine::GameObject* kept : engine.persistentScene().GetRootGameObjects()) roots.push_back(kept);
  return roots;
}

// Visits a parent before its children and doesn't skip inactive objects, so the visitor has to
// test for that itself. The child list is being iterated meanwhile, so a visitor must not add or
// remove children.
void Walk(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
  visit(object);
  for (const auto& child : object.children()) Walk(*child, visit);
}

// Where the object is drawn: its canvas's order, then its place in that canvas's drawing order.
std::pair<int, std::size_t> DrawOrder(const engine::GameObject& object) {
  const auto* canvas = object.GetComponentInParent<engine::ui::Canvas>();
  // An object outside a canvas gets the lowest order there is, which puts it beneath whatever a
  // canvas draws.
  if (!canvas) return {INT32_MIN, 0};
  const engine::ui::UiNode* node = engine::ui::LaidOutNode(object);
  const auto& nodes = canvas->nodes();
  // The pointer difference is the node's index in the canvas's own array, so it has meaning only
  // while the node lies in that same array. An object without a laid-out node counts as index 0.
  const std::size_t index = node ? static_cast<std::size_t>(node - nodes.data()) : 0;
  return {canvas->sortingOrder(), index};
}

}  // namespace

// The handle is tested first, so an empty one counts as closed.
bool PopupView::open() const { return object && object->activeInHierarchy(); }

std::string PopupView::Describe() const { return name == className ? name : name + " (" + className + ")"; }

std::vector<PopupView> FindPopups(engine::Engine& engine) {
  std::vector<PopupView> popups;
  for (engine::GameObject* root : AllRoots(engine))
    for (AnimationPopup* popup : root->GetComponentsInChildren<AnimationPopup>(/*includeInactive=*/true)) {
      engine::GameObject& object = popup->gameObject();
      const std::string_view registered = PopupClassOf(object);
      // A popup without a registered class gets its object name as class name too, which makes
      // Describe print the name once.
      popups.push_back({&object, registered.empty() ? object.name() : std::string(registered), object.name()});
    }
  return popups;
}

std::vector<PopupView> OpenPopupsTopmostFirst(const std::vector<PopupView>& popups) {
  std::vector<std::pair<std::pair<int, std::size_t>, PopupView>> open;
  for (const PopupView& popup : popups)
    if (popup.open()) open.emplace_back(DrawOrder(*popup.object), popup);
  // Pairs compare by canvas order first and by index second: {5, 2} comes before {5, 1}, and both
  // come before {3, 40}. The stable sort leaves equal pairs in the order they were found.
  std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<PopupView> sorted;
  for (auto& [order, popup] : open) sorted.push_back(std::move(popup));
  return sorted;
}

bool OnScreen(engine::Engine& engine, const engine::GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  const engine::ui::UiNode* node = engine::ui::LaidOutNode(object);
  if (!node) return false;
  const engine::ui::UiRect& r = node->rect;
  // All four corners are transformed, since under a rotation min and max alone wouldn't bound the
  // shape; lo and hi then grow to the upright box around them.
  const engine::Vec2 corners[4] = {node->toScreen.Apply(r.min), node->toScreen.Apply({r.max.x, r.min.y}),
                                   node->toScreen.Apply(r.max), node->toScreen.Apply({r.min.x, r.max.y})};
  engine::Vec2 lo = corners[0], hi = corners[0];
  for (const engine::Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  const engine::PixelSize screen = engine::Screen::Of(engine).size();
  constexpr float kLeast = 0.5f;  // pixels: a part popping in from scale 0 is not there yet
  // The box must measure at least half a pixel each way and overlap the screen. The edges are
  // strict: on a screen 1080 wide, a box starting at x 1080 is outside and one starting at 1079
  // still counts.
  return hi.x - lo.x >= kLeast && hi.y - lo.y >= kLeast && hi.x > 0 && hi.y > 0 &&
         lo.x < static_cast<float>(screen.width) && lo.y < static_cast<float>(screen.height);
}

// Without the check for an empty label, an empty script name would match each button that has no
// text.
bool ButtonView::AnswersTo(std::string_view script) const { return script == name || (!label.empty() && script == label); }

std::string ButtonView::Describe() const {
  std::string text = name;
  if (!label.empty() && label != name) text += " \"" + label + "\"";
  if (!visible) text += " (not visible)";
  else if (!interactable) text += " (not interactable)";
  return text;
}

TapScope CurrentTapScope(engine::Engine& engine) {
  const std::vector<PopupView> open = OpenPopupsTopmostFirst(FindPopups(engine));
  // The popup's object is the only root here, so buttons of the scene or of popups beneath it are
  // out of reach.
  if (!open.empty()) return {open.front().Describe(), {open.front().object.get()}};
  return {engine.activeScene().name(), engine.activeScene().GetRootGameObjects()};
}

const std::string* ShownText(const engine::GameObject& object) {
  // An object's own Text is taken even when it is empty; only without one are the texts below
  // searched. The pointer refers to the string inside the Text, so a caller that keeps it should
  // copy it, as ButtonsIn does.
  if (const auto* text = object.GetComponent<engine::ui::Text>()) return &text->text();
  for (const engine::ui::Text* text : object.GetComponentsInChildren<engine::ui::Text>())
    if (!text->text().empty()) return &text->text();
  return nullptr;
}

std::vector<ButtonView> ButtonsIn(engine::Engine& engine, const TapScope& scope) {
  std::vector<ButtonView> buttons;
  for (engine::GameObject* root : scope.roots)
    for (engine::ui::Button* button : root->GetComponentsInChildren<engine::ui::Button>()) {
      // Disabled buttons are left out, while those off screen or not interactable stay in the list
      // with their flags, so that DescribeButtons can say why one can't be tapped.
      if (!button->enabled()) continue;
      const engine::GameObject& object = button->gameObject();
      const std::string* label = ShownText(object);
      buttons.push_back({button, object.name(), label ? *label : std::string(), OnScreen(engine, object),
                         button->interactable()});
    }
  return buttons;
}

std::string DescribeButtons(const std::vector<ButtonView>& buttons) {
  if (buttons.empty()) return "no buttons";
  std::string text;
  for (const ButtonView& button : buttons) AppendListed(text, button.Describe());
  return text;
}

std::vector<engine::GameObject*> FindNamed(engine::Engine& engine, std::string_view name) {
  std::vector<engine::GameObject*> found;
  const auto collect = [&](const std::vector<engine::GameObject*>& roots) {
    for (engine::GameObject* root : roots)
      Walk(*root, [&](engine::GameObject& object) {
        if (object.name() == name && object.activeInHierarchy()) found.push_back(&object);
      });
  };
  collect(CurrentTapScope(engine).roots);
  // The wider search runs only when the scope has no match, so a name used both in the open popup
  // and in the scene yields the popup's objects alone. The test is for active objects, which may
  // still lie outside the screen.
  if (found.empty()) collect(AllRoots(engine));
  return found;
}

}  // namespace boltbox::drive
