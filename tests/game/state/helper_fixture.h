#pragma once
// A game manager on the virtual clock and a settable wall clock, with a recorder of the events it
// posts on the current scene's bus.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "game/state/config_loader.h"
#include "game/state/date_text.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/store/preference_store.h"

namespace boltboxtest {

using namespace std::chrono_literals;

inline const engine::LocalDateTime kNow = engine::MakeLocalDateTime(2024, 5, 10, 12, 0, 0);

// Records the events it is registered for, in posting order.
class EventRecorder : public engine::Component {
 public:
  EventRecorder(std::vector<boltbox::EventID>& events, std::vector<std::any>& payloads)
      : events_(events), payloads_(payloads) {}
  void Listen(std::initializer_list<boltbox::EventID> ids) {
    for (boltbox::EventID id : ids)
      boltbox::EventDispatcher::Instance()->RegisterListener(
          id,
          boltbox::EventCallback::Make(this, std::to_string(static_cast<int>(id)), [this, id](const std::any& payload) {
            events_.push_back(id);
            payloads_.push_back(payload);
          }));
  }

 private:
  std::vector<boltbox::EventID>& events_;
  std::vector<std::any>& payloads_;
};

struct HelperFixture : ::testing::Test {
  std::vector<boltbox::EventID> events;
  std::vector<std::any> payloads;
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::ManualWallClock* clock = nullptr;
  EventRecorder* recorder = nullptr;

  HelperFixture() {
    auto manual = std::make_unique<engine::ManualWallClock>(kNow);
    clock = manual.get();
    engine.setWallClock(std::move(manual));
    recorder = engine.CreateObject("recorder")->AddComponent<EventRecorder>(events, payloads);
    recorder->Listen({boltbox::EventID::UpDateHeart, boltbox::EventID::EndTimeHeart,
                      boltbox::EventID::SetStatusInfinityHeart, boltbox::EventID::CountDownSpinComplete,
                      boltbox::EventID::UpdateUiHomeScreen});
  }

  // Creating the manager runs its creation steps; its start steps run with the next frame.
  boltbox::Helper* CreateHelper() {
    boltbox::Helper* helper = engine.CreateObject("Helper")->AddComponent<boltbox::Helper>();
    const auto loaded = boltbox::LoadGameConfigs();
    EXPECT_TRUE(loaded.ok());
    helper->configStreak = loaded.configs.streak;
    helper->configNewFeature = loaded.configs.newFeature;
    helper->tutorialFeature = loaded.configs.tutorialFeature;
    return helper;
  }
  boltbox::Helper* StartHelper() {
    boltbox::Helper* helper = CreateHelper();
    engine.Step(0.01);
    return helper;
  }

  static std::string StampAt(std::chrono::seconds offset) { return boltbox::FormatStamp(kNow + offset); }
};

}  // namespace boltboxtest
