#pragma once
// The home scene as the game builds it, with the game manager on the virtual clock, on a small
// 9:16 screen; its bus's requests to the manager are recorded, and taps go through the pointer at
// a button's laid-out centre.
#include <gtest/gtest.h>

#include <any>
#include <string_view>
#include <vector>

#include "app/scenes/home_scene.h"
#include "game/state/config_loader.h"
#include "game/state/const_tables.h"
#include "game/state/helper_fixture.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_pointer_bridge.h"
#include "platform/ui/ui_pointer_tap.h"
#include "ui/home/home_screen.h"

namespace boltboxtest {

struct HomeFixture : HelperFixture {
  std::vector<boltbox::EventID> requests;
  std::vector<std::any> requestPayloads;
  std::vector<std::string> loads;  // scene names, in load order
  boltbox::Helper* helper = nullptr;

  explicit HomeFixture(engine::PixelSize screen = {540, 960}) {
    engine::Screen::Of(engine).setSize(screen);
    engine::ui::UiPointerBridge::Of(engine);
    engine.RegisterScene(boltbox::ConstScene::home, "Home", [this](engine::Scene&) {
      boltbox::BuildHomeScene(engine);
      engine.CreateObject("requests")
          ->AddComponent<EventRecorder>(requests, requestPayloads)
          ->Listen({boltbox::EventID::ShowSetting, boltbox::EventID::ShowRemoveAds, boltbox::EventID::ShowShop});
    });
    engine.RegisterScene(boltbox::ConstScene::main, "MainScene", [](engine::Scene&) {});
    engine.AddSceneLoadedListener([this](engine::Scene& scene) { loads.push_back(scene.name()); });
  }

  // The manager with the shipped configuration, level order included.
  boltbox::Helper* StartManager() {
    helper = StartHelper();
    helper->remoteConfig =
        std::make_shared<boltbox::RemoteConfigData>(boltbox::LoadGameConfigs().configs.gameConfig.remoteConfig);
    return helper;
  }

  boltbox::HomeScreen& EnterHome(double seconds = 0.2) {
    engine.LoadScene(boltbox::ConstScene::home);
    engine.RunSeconds(seconds);
    loads.clear();
    requests.clear();
    EXPECT_NE(boltbox::HomeScreen::instance, nullptr);
    return *boltbox::HomeScreen::instance;
  }

  engine::GameObject& Named(std::string_view name) {
    engine::GameObject* object = engine.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }

  // A press and release at the object's laid-out centre, then a few frames.
  void Tap(const engine::GameObject& object, int frames = 3) {
    ASSERT_TRUE(engine::ui::TapUi(engine, object)) << object.name() << " is not laid out";
    engine.RunFrames(frames, 60);
  }
  void Tap(std::string_view name, int frames = 3) { Tap(Named(name), frames); }
};

}  // namespace boltboxtest
