// The in-app update: one check per run, made by the first update component enabled while the
// manager's flag is set; an available update is downloaded as a flexible update (asset packs kept)
// and then installed; anything else only logs.
#include "services/startup/in_app_update.h"

#include <gtest/gtest.h>

#include "game/state/helper_fixture.h"
#include "platform/engine/log.h"
#include "platform/services/app_update_service.h"

namespace boltboxtest {
namespace {

using boltbox::InAppUpdate;
using engine::UpdateAvailability;

struct InAppUpdateTest : HelperFixture {
  engine::LogCapture logs;
  engine::AppUpdateService& store = engine::AppUpdateService::Of(engine);

  InAppUpdate* MakeUpdate() {
    return engine.CreateObject(InAppUpdate::kObjectName)->AddComponent<InAppUpdate>();
  }
};

TEST_F(InAppUpdateTest, AnAvailableUpdateIsDownloadedInTheBackgroundAndInstalledOnce) {
  store.Configure({.availability = UpdateAvailability::UpdateAvailable, .downloadSeconds = 3});
  boltbox::Helper* helper = StartHelper();
  InAppUpdate* first = MakeUpdate();
  MakeUpdate();  // the copy a later scene build makes
  EXPECT_FALSE(helper->checkAppUpdate) << "the first one enabled takes the run's check";
  EXPECT_EQ(InAppUpdate::instance, first);
  engine.RunFrames(2);
  EXPECT_EQ(engine.Find(InAppUpdate::kObjectName), &first->gameObject()) << "the copy removed itself";
  EXPECT_TRUE(logs.Contains("--> Start Check Update <--"));
  EXPECT_TRUE(logs.Contains("--> appUpdateInfoResult = UpdateAvailable"));
  ASSERT_TRUE(store.lastOptions().has_value());
  EXPECT_EQ(store.lastOptions()->type, engine::AppUpdateType::Flexible);
  EXPECT_FALSE(store.lastOptions()->allowAssetPackDeletion);
  engine.RunSeconds(2);
  EXPECT_FALSE(store.installed()) << "still downloading while the player plays";
  engine.RunSeconds(1.5);
  EXPECT_TRUE(store.installed());

  // Later visits to the home screen make new components; the run's check is spent.
  engine.Destroy(&first->gameObject());
  engine.RunFrames(1);
  MakeUpdate();
  engine.RunFrames(5);
  EXPECT_EQ(store.infoRequests(), 1);
  EXPECT_EQ(store.updatesStarted(), 1);
}

TEST_F(InAppUpdateTest, WithoutAnUpdateOrWithAFailedCheckNothingIsStarted) {
  struct Case {
    const char* name;
    engine::AppUpdateSettings settings;
    const char* logged;
  };
  const Case cases[] = {
      {"no update out", {.availability = UpdateAvailability::UpdateNotAvailable}, "--> appUpdateInfoResult = UpdateNotAvailable"},
      {"an update the developer is installing", {.availability = UpdateAvailability::DeveloperTriggeredUpdateInProgress},
       "--> appUpdateInfoResult = DeveloperTriggeredUpdateInProgress"},
      {"the store cannot be asked", {.infoError = engine::AppUpdateErrorCode::ErrorApiNotAvailable},
       "--> appUpdateInfo error = ErrorApiNotAvailable"},
  };
  boltbox::Helper* helper = StartHelper();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    store.Configure(c.settings);
    helper->checkAppUpdate = true;
    InAppUpdate* update = MakeUpdate();
    engine.RunFrames(5);
    EXPECT_TRUE(logs.Contains(c.logged));
    EXPECT_EQ(store.updatesStarted(), 0);
    engine.Destroy(&update->gameObject());
    engine.RunFrames(1);
  }
}

}  // namespace
}  // namespace boltboxtest
