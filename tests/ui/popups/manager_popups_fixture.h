/*
 * Gives a test the game manager with five popups already wired into it. The constructor works in a
 * fixed order: screen, scenes, sound, manager, popups, then the manager's own pointers to them. A
 * test calls Enter to load a scene, Open to show a popup and let its motion finish, and Logic to
 * reach a component on the popup.
 */
#pragma once
// The game manager with its popups (settings, rating, shop, remove ads) as start-up builds them, on a 1080 x 1920
// screen, with bare home and gameplay scenes (each records the events its bus carries) and a sound
// controller on a silent output.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "game/audio/audio_clips_holder.h"
#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/state/helper_fixture.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine/log.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_pointer_bridge.h"
#include "ui/notices/manager_popups.h"
#include "ui/popups/animation_popup.h"

namespace boltboxtest {

inline constexpr const char* kPrivacyAddress = "https://boltbox.example/privacy";
inline constexpr double kOpened = 0.5;  // the opening motion, and a little more

struct ManagerPopupsFixture : HelperFixture {
  engine::LogCapture logs;
  std::shared_ptr<engine::SilentAudioBackend> audio = std::make_shared<engine::SilentAudioBackend>();
  std::vector<boltbox::EventID> sceneEvents;
  std::vector<std::any> scenePayloads;
  boltbox::Helper* helper = nullptr;
  engine::GameObject* setting = nullptr;
  engine::GameObject* ratting = nullptr;
  engine::GameObject* shop = nullptr;
  engine::GameObject* shopReward = nullptr;
  engine::GameObject* removeAds = nullptr;

  ManagerPopupsFixture() {
    engine::Screen::Of(engine).setSize({1080, 1920});
    engine::ui::UiPointerBridge::Of(engine);
    // One builder serves both scenes. It makes a fresh recorder for the scene being built, and the
    // recorders share the same two vectors.
    const auto scene = [this](engine::Scene&) {
      engine.CreateObject("recorder")
          ->AddComponent<EventRecorder>(sceneEvents, scenePayloads)
          ->Listen({boltbox::EventID::ShowRatting, boltbox::EventID::TapHomeSetting});
    };
    engine.RegisterScene(1, "Home", scene);
    engine.RegisterScene(2, "MainScene", scene);
    // Tiny clips: the synthesized ones take long to make.
    auto* sound = engine.CreateObject("SoundController");
    auto* clips = engine.CreateObject("clips", &sound->transform())->AddComponent<boltbox::AudioClipsHolder>();
    // Each listed sound name gets a clip of four samples, so a lookup by any of these names has
    // something to find.
    for (std::string_view name : boltbox::ConstNameSound::all)
      clips->soundList.push_back(std::make_shared<const boltbox::AudioClip>(boltbox::AudioClip{std::string(name), 22050, {0, 900, -900, 0}}));
    sound->AddComponent<boltbox::SoundController>(audio);
    helper = StartHelper();
    const boltbox::ManagerPopups popups =
        boltbox::BuildManagerPopups(engine, helper->transform(), kPrivacyAddress, boltbox::LoadGameConfigs().configs.shop);
    setting = popups.setting;
    ratting = popups.ratting;
    shop = popups.shop;
    shopReward = popups.shopReward;
    removeAds = popups.removeAds;
    // The builder only returns the popups; the manager reaches them through these fields. The
    // reward popup is handed over in allPopup alone.
    helper->popupSetting = setting;
    helper->popupRatting = ratting;
    helper->popupShop = shop;
    helper->popupRemoveAds = removeAds;
    helper->allPopup = {setting, ratting, shop, shopReward, removeAds};
  }

  // Two frames let the scene come up, and the clear then drops events posted meanwhile, so a test
  // sees only later ones.
  void Enter(int scene) {
    engine.LoadScene(scene);
    engine.RunFrames(2);
    sceneEvents.clear();
  }

  template <class C>
  C& Logic(engine::GameObject* popup) {
    // The popup must carry a C, as the pointer is dereferenced without a check.
    return *popup->GetComponent<C>();
  }
  void Open(engine::GameObject* popup) {
    popup->SetActive(true);
    engine.RunSeconds(kOpened);
  }
};

}  // namespace boltboxtest
