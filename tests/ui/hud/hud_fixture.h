#pragma once
// A canvas on the virtual clock with a recorder of the shop and balance events, and small builders
// for the UI trees the top-bar and power-up components are given.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/state/event_dispatcher.h"
#include "game/state/helper_fixture.h"
#include "game/state/status_show_shop.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace boltboxtest {

struct HudFixture : ::testing::Test {
  std::vector<boltbox::EventID> events;
  std::vector<std::any> payloads;
  engine::Engine engine;
  engine::GameObject* canvas = nullptr;

  HudFixture() { BuildCanvas(); }

  // Scene objects (the bus among them) go with the scene, so a test that changes scene rebuilds.
  void EnterScene(int buildIndex, const std::string& name) {
    engine.RegisterScene(buildIndex, name, [](engine::Scene&) {});
    engine.LoadScene(buildIndex);
    events.clear();
    payloads.clear();
    BuildCanvas();
  }

  engine::GameObject* Node(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* node = engine.CreateObject(name, &parent->transform());
    node->AddComponent<engine::ui::RectTransform>();
    return node;
  }
  engine::ui::Text* TextNode(const std::string& name, engine::GameObject* parent) {
    return Node(name, parent)->AddComponent<engine::ui::Text>();
  }

  static bool Shown(const engine::GameObject* object) { return object->activeSelf(); }
  static bool Shown(const engine::Component* component) { return component->gameObject().activeSelf(); }

  // The ShowShop requests posted so far, in order.
  std::vector<boltbox::StatusShowShop> ShopRequests() const {
    std::vector<boltbox::StatusShowShop> requests;
    for (std::size_t i = 0; i < events.size(); ++i)
      if (events[i] == boltbox::EventID::ShowShop) requests.push_back(std::any_cast<boltbox::StatusShowShop>(payloads[i]));
    return requests;
  }

  static engine::Sprite SpriteOf(int width, int height) {
    return engine::Sprite{.texture = engine::Texture::Create(engine::RgbaImage(width, height))};
  }

 private:
  void BuildCanvas() {
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine.CreateObject("recorder")
        ->AddComponent<EventRecorder>(events, payloads)
        ->Listen({boltbox::EventID::ShowShop, boltbox::EventID::UpDateCoin, boltbox::EventID::BuyPowerUp});
  }
};

}  // namespace boltboxtest
