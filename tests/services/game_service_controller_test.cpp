/*
 * Follows a remote configuration refresh from the service, through the single game service holder,
 * to the record the game manager reads, and checks that open_app is the first analytics event.
 */
#include "services/game_service_controller.h"

#include <gtest/gtest.h>

#include "game/state/helper_fixture.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_event_log.h"
#include "services/event_controller.h"

namespace {

struct GameServiceFixture : boltboxtest::HelperFixture {};

TEST_F(GameServiceFixture, TheHolderComesFromItsResourceAndHandsTheRefreshedRecordToTheGameManager) {
  engine::RemoteConfigService::Of(engine).Configure(
      {.latencySeconds = 0.1, .values = {{"RemoveAd_Frequency", "3"}, {"check_internet", "0"}}});
  // As the splash scene does: the manager first, then the services; both start with the next frame.
  boltbox::Helper* helper = CreateHelper();
  engine.CreateObject("EventController")->AddComponent<boltbox::EventController>();
  boltbox::GameServiceController& holder = boltbox::GameServiceController::Instance();
  EXPECT_EQ(&holder, &boltbox::GameServiceController::Instance());
  EXPECT_EQ(holder.gameObject().name(), "GameService");
  EXPECT_EQ(holder.gameConfig->remoteConfig.inter_capping, 30);  // the shipped configuration
  // One second covers the frame in which both components start and the 0.1 s the service takes to
  // answer.
  engine.RunSeconds(1);
  EXPECT_EQ(helper->remoteConfig->RemoveAd_Frequency, 3);
  EXPECT_FALSE(helper->remoteConfig->checkInternet);
  // Compares addresses: the manager points at the holder's own record, so a refresh reaches it
  // without copying.
  EXPECT_EQ(helper->remoteConfig.get(), &holder.gameConfig->remoteConfig);
  const auto analytics = engine::ServiceEventLog::Of(engine).Names("analytics");
  ASSERT_FALSE(analytics.empty());
  EXPECT_EQ(analytics.front(), "open_app");
}

}  // namespace
