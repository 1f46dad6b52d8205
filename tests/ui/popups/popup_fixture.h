/*
 * Builds popups whose AnimationPopup is wired to a backdrop, a panel and the panel's parts, and
 * can record the animation's callbacks. A test calls BuildPopup, adds RecordObservers if the order
 * of calls matters, and then activates the root. The root comes back inactive, so type, scales and
 * observers can still be changed before the animation first runs.
 */
#pragma once
// A popup on a 1080 x 1920 canvas, built the way the scenes build them: hidden at first, with a
// backdrop, a panel resting at (0, 100) and three decorative parts of different sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/helper.h"
#include "platform/engine/engine.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/animation_popup.h"

namespace boltboxtest {

inline constexpr engine::Color kBackdropColor{0.1f, 0.2f, 0.3f, 1.0f};
// The resting widths differ, so an animation that brought the parts back to one common scale would
// be noticed.
inline constexpr float kPartScales[] = {1.0f, 0.8f, 1.2f};

struct PopupFixture : ::testing::Test {
  std::vector<std::string> calls;  // observer calls as "<observer>:<flag>", in call order
  // Declared after calls and so destroyed before it, because the observers held by popups in the
  // engine write to that vector.
  engine::Engine engine;
  engine::GameObject* canvas = nullptr;

  PopupFixture() {
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
  }

  void SetScreen(int width, int height) { engine::Screen::Of(engine).setSize({width, height}); }

  // The screen-shape answers come from the game manager.
  boltbox::Helper* CreateHelper() { return engine.CreateObject("Helper")->AddComponent<boltbox::Helper>(); }

  // Plain pointers to things the engine creates, so copying a Popup copies none of them, and the
  // pointers are good only while those objects exist.
  struct Popup {
    engine::GameObject* root = nullptr;
    boltbox::AnimationPopup* animation = nullptr;
    engine::ui::Image* backdrop = nullptr;
    engine::ui::RectTransform* content = nullptr;
    std::vector<engine::GameObject*> parts;
  };

  Popup BuildPopup(boltbox::PopupAnimationType type) {
    Popup popup;
    popup.root = engine.CreateObject("Popup", &canvas->transform());
    popup.root->SetActive(false);
    popup.root->AddComponent<engine::ui::RectTransform>()->Stretch();

    engine::GameObject* backdrop = engine.CreateObject("Backdrop", &popup.root->transform());
    backdrop->AddComponent<engine::ui::RectTransform>()->Stretch();
    popup.backdrop = backdrop->AddComponent<engine::ui::Image>();
    popup.backdrop->setColor(kBackdropColor);

    engine::GameObject* panel = engine.CreateObject("Content", &popup.root->transform());
    popup.content = panel->AddComponent<engine::ui::RectTransform>();
    popup.content->setAnchoredPosition({0, 100});
    popup.content->setSizeDelta({900, 1200});
    for (float scale : kPartScales) {
      engine::GameObject* part = engine.CreateObject("Part", &panel->transform());
      part->AddComponent<engine::ui::RectTransform>();
      // Here y differs from x in all three parts, so restoring one value to both axes would show
      // up.
      part->transform().setLocalScale({scale, 0.5f, 1});
      popup.parts.push_back(part);
    }

    popup.animation = popup.root->AddComponent<boltbox::AnimationPopup>();
    popup.animation->animationType = type;
    popup.animation->background = popup.backdrop;
    popup.animation->content = popup.content;
    // The parts are listed in the order of kPartScales, so an index means the same part in both.
    for (engine::GameObject* part : popup.parts) popup.animation->transformsPartContent.emplace_back(part);
    return popup;
  }

  // Replaces observers set earlier on this popup. The closures keep name as a bare pointer, which
  // holds because the names passed below are string literals. A start call with true is recorded
  // as "start:1".
  void RecordObservers(boltbox::AnimationPopup& popup) {
    auto record = [this](const char* name) {
      return [this, name](bool flag) { calls.push_back(std::string(name) + ":" + (flag ? "1" : "0")); };
    };
    popup.onAnimationStart = record("start");
    popup.onCompleted = record("completed");
    popup.onAnimationCompleted = record("animationCompleted");
  }
};

}  // namespace boltboxtest
