#pragma once
// The home scene's reward popups on a 1080 x 1920 canvas, built by their views: the shared reward
// popup and the sign-in popup with the shipped calendar, on the settable wall clock, with adverts
// the test watches to the end or closes early, a sound output that records what it plays, and a
// recorder of the coin and home-screen events.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/audio_clips_holder.h"
#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/state/config_loader.h"
#include "game/state/date_text.h"
#include "game/state/helper_fixture.h"
#include "game/state/user_data.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/render/screen.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "services/max_manager.h"
#include "services/velbor_bridge.h"
#include "ui/popups/advert_services.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/popup_sign_in.h"
#include "ui/popups/views/popup_views.h"

namespace boltboxtest {

struct RewardPopupsFixture : ::testing::Test {
  static constexpr double kSettle = 1.5;          // a popup's opening with its parts, or its closing
  static constexpr double kWholeAdvert = 15.1;    // a rewarded advert's countdown to its reward
  inline static const engine::LocalDateTime kFirstDay = engine::MakeLocalDateTime(2024, 5, 10, 10, 0, 0);

  std::vector<boltbox::EventID> events;
  std::vector<std::any> payloads;
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::ManualWallClock* clock = nullptr;
  engine::AdMediationSdk& sdk = engine::AdMediationSdk::Of(engine);
  boltbox::VelborBridge* bridge = nullptr;
  std::shared_ptr<engine::SilentAudioBackend> audio = std::make_shared<engine::SilentAudioBackend>();
  engine::GameObject* canvas = nullptr;
  boltbox::PopupReceiveReward* reward = nullptr;

  RewardPopupsFixture() {
    auto manual = std::make_unique<engine::ManualWallClock>(kFirstDay);
    clock = manual.get();
    engine.setWallClock(std::move(manual));
    engine::Screen::Of(engine).setSize({1080, 1920});
    bridge = StartAdvertServices(engine, sdk);
    StartSound();
    engine.CreateObject("recorder")
        ->AddComponent<EventRecorder>(events, payloads)
        ->Listen({boltbox::EventID::UpDateCoin, boltbox::EventID::UpdateUiHomeScreen});
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    reward = boltbox::BuildPopupReceiveReward(canvas->transform());
    engine.RunSeconds(1);  // the advert network's start and first loads
  }

  // Only the reward sound is known; other sounds are not played.
  void StartSound() {
    engine::GameObject* object = engine.CreateObject("SoundController");
    auto* clips = engine.CreateObject("Clips", &object->transform())->AddComponent<boltbox::AudioClipsHolder>();
    clips->soundList.push_back(std::make_shared<boltbox::AudioClip>(
        boltbox::AudioClip{.name = std::string(boltbox::ConstNameSound::reward_collect), .samples = {0, 0}}));
    object->AddComponent<boltbox::SoundController>(audio);
  }
  int EffectsPlayed() const {
    return static_cast<int>(std::count_if(audio->played().begin(), audio->played().end(), [](const auto& p) { return !p.music; }));
  }

  // A player whose first day was `daysAgo` days ago, with these days claimed; the popup is built
  // as the home scene builds it and left hidden.
  boltbox::PopupSignIn* BuildSignIn(int daysAgo, const std::string& claimed) {
    const std::string firstDay = boltbox::FormatDay(kFirstDay - std::chrono::hours(24 * daysAgo));
    boltbox::UserData::firstDayStringData(firstDay);
    boltbox::UserData::DailyData(R"({"firstDayStr":")" + firstDay + R"(","listDayClaimed":[)" + claimed + "]}");
    boltbox::PopupSignIn* popup = boltbox::BuildPopupSignIn(canvas->transform());
    const auto loaded = boltbox::LoadConfigRecord<boltbox::ConfigDailySignIn>("config_daily_sign_in");
    EXPECT_TRUE(loaded.record) << loaded.error;
    if (loaded.record) popup->configDailySignIn = *loaded.record;
    popup->popupReceiveReward = reward;
    return popup;
  }

  void Open(engine::Component& popup) {
    popup.gameObject().SetActive(true);
    engine.RunSeconds(kSettle);
  }
  void Close(engine::Component& popup) {
    popup.gameObject().GetComponent<boltbox::AnimationPopup>()->OnHide();
    engine.RunSeconds(kSettle);
  }
  // The showing advert's reward action, to report its reward once more as some networks do.
  std::function<void()> RewardAction() const { return bridge->maxAds->callbackVideoEarn; }
  // The rewarded advert on screen, watched to its reward or closed early.
  void FinishAdvert(bool watched) {
    ASSERT_TRUE(sdk.presentation()) << "no advert is showing";
    engine.RunSeconds(watched ? kWholeAdvert : 3);
    ASSERT_TRUE(sdk.Close());
    engine.RunFrames(2);
  }

  std::vector<std::string> ShownRewards() const {
    std::vector<std::string> texts;
    for (const engine::Ref<engine::GameObject>& cell : reward->cellCreated)
      if (cell) texts.push_back(cell->GetComponentInChildren<engine::ui::Text>()->text());
    return texts;
  }
  bool Shown(const engine::Component& popup) const { return popup.gameObject().activeSelf(); }
  int Posts(boltbox::EventID id) const { return static_cast<int>(std::count(events.begin(), events.end(), id)); }
};

}  // namespace boltboxtest
