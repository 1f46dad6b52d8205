#pragma once
// Finds what a script names on the live interface, by walking the object tree as it is now: the
// popups (objects carrying AnimationPopup), the buttons of a popup or of the scene, by object name
// or label text, and the texts. Nothing is listed by hand: a screen that is built later is found
// the same way.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace engine {
class Engine;
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace boltbox::drive {

struct PopupView {
  engine::Ref<engine::GameObject> object;
  std::string className;  // the registered class, else the object name
  std::string name;       // the object name

  bool AnswersTo(std::string_view script) const { return script == className || script == name; }
  bool open() const;
  // "PopupConfirmHeart_Restart (PopupConfirmHeart)", or just the name when they are the same.
  std::string Describe() const;
};

// Every popup of the active scene and of the objects kept across scenes, open or not.
std::vector<PopupView> FindPopups(engine::Engine& engine);
// The open ones, topmost first: the canvas drawn last, then the popup drawn last in it.
std::vector<PopupView> OpenPopupsTopmostFirst(const std::vector<PopupView>& popups);

// Drawn with some size inside the screen (a part still at scale 0 is not).
bool OnScreen(engine::Engine& engine, const engine::GameObject& object);

struct ButtonView {
  engine::ui::Button* button = nullptr;
  std::string name;
  std::string label;  // the first non-empty text under it
  bool visible = false;
  bool interactable = false;

  bool AnswersTo(std::string_view script) const;
  std::string Describe() const;  // btGetCoin "Claim", marked when not visible or not interactable
};

// Where taps go now: the topmost open popup, else the active scene.
struct TapScope {
  std::string name;  // the popup's description, or the scene's name
  std::vector<engine::GameObject*> roots;
};
TapScope CurrentTapScope(engine::Engine& engine);

// The active buttons under the scope's roots, in tree order.
std::vector<ButtonView> ButtonsIn(engine::Engine& engine, const TapScope& scope);
std::string DescribeButtons(const std::vector<ButtonView>& buttons);

// The text an object shows: its own Text, else (a button, say) the first non-empty one under it.
const std::string* ShownText(const engine::GameObject& object);

// Active objects called `name` in the tap scope first, then anywhere on screen.
std::vector<engine::GameObject*> FindNamed(engine::Engine& engine, std::string_view name);

}  // namespace boltbox::drive
