// The app store's review and update stand-ins: answers come on a later frame, failures and the
// update's availability are chosen by the settings, a review ticket serves one launch, and the
// settings file is read like the other stand-ins' (the override wins, bad entries are skipped).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/engine/device_platform.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/app_review_service.h"
#include "platform/services/app_store_settings.h"
#include "platform/services/app_update_service.h"
#include "platform/services/service_event_log.h"
#include "platform/services/service_stand_ins.h"
#include "support/temp_folder.h"

namespace {

using engine::AppUpdateErrorCode;
using engine::ReviewErrorCode;
using engine::UpdateAvailability;

// GoogleTest builds a new fixture for each test, so tickets, downloads and logged events never
// carry over. The engine is declared first because members are initialised in declaration order
// and both references are obtained from it; moving it below them would hand Of an engine that is
// not yet constructed.
struct AppStoreStandIns : ::testing::Test {
  engine::Engine engine;
  engine::AppReviewService& review = engine::AppReviewService::Of(engine);
  engine::AppUpdateService& update = engine::AppUpdateService::Of(engine);

  // Steps whole frames until the operation reports an answer. The default limit of 120 frames at
  // 1/60 s is two seconds of engine time; when it runs out the helper returns without a failure,
  // so the caller has to check the operation itself.
  template <class Operation>
  void RunUntilDone(const std::shared_ptr<Operation>& operation, int frames = 120) {
    for (int i = 0; i < frames && !operation->IsDone(); ++i) engine.Step(1.0 / 60);
  }
};

TEST_F(AppStoreStandIns, AReviewTicketArrivesOnALaterFrameAndServesOneLaunch) {
  const auto request = review.RequestReviewFlow();
  EXPECT_FALSE(request->IsDone()) << "nothing is answered inside the call";
  RunUntilDone(request);
  ASSERT_TRUE(request->IsSuccessful());

  // The ticket comes out of the finished request, which is why the success check above is an
  // ASSERT: without a ticket the rest of the test means nothing.
  const auto launch = review.LaunchReviewFlow(request->result());
  RunUntilDone(launch);
  EXPECT_TRUE(launch->IsSuccessful());
  EXPECT_EQ(review.sheetsShown(), 1);
  EXPECT_EQ(engine::ServiceEventLog::Of(engine).Names("app_store"), std::vector<std::string>{"review_sheet_shown"});

  // The same ticket goes in a second time. The refusal also arrives through an operation that has
  // to be stepped, and the count checked at the end stays at 1.
  const auto again = review.LaunchReviewFlow(request->result());
  RunUntilDone(again);
  EXPECT_EQ(again->error(), ReviewErrorCode::InvalidRequest) << "a ticket is used once";
  // A default-made ticket, one that no request handed out, ends in the same error as a spent one.
  const auto without = review.LaunchReviewFlow({});
  RunUntilDone(without);
  EXPECT_EQ(without->error(), ReviewErrorCode::InvalidRequest);
  EXPECT_EQ(review.sheetsShown(), 1);
}

TEST_F(AppStoreStandIns, ReviewFailuresAndTheLatencyFollowTheSettings) {
  // With a latency of 0.5 s the request must still be open after 0.4 s and answered after 0.4 +
  // 0.2 = 0.6 s.
  review.Configure({.latencySeconds = 0.5, .requestError = ReviewErrorCode::PlayStoreNotFound});
  const auto failed = review.RequestReviewFlow();
  engine.RunSeconds(0.4);
  EXPECT_FALSE(failed->IsDone());
  engine.RunSeconds(0.2);
  EXPECT_EQ(failed->error(), ReviewErrorCode::PlayStoreNotFound);

  // This settings value leaves requestError at its default, so the ticket is granted and the
  // launch is the step that fails. The sheet count of 0 shows that a failed launch is not counted
  // as a shown sheet.
  review.Configure({.launchError = ReviewErrorCode::NetworkError});
  const auto ticket = review.RequestReviewFlow();
  RunUntilDone(ticket);
  const auto launch = review.LaunchReviewFlow(ticket->result());
  RunUntilDone(launch);
  EXPECT_EQ(launch->error(), ReviewErrorCode::NetworkError);
  EXPECT_EQ(review.sheetsShown(), 0);

  // A cancelled request stays unanswered: it neither becomes done nor calls its listener, so code
  // waiting for IsDone after Cancel would wait forever.
  const auto cancelled = review.RequestReviewFlow();
  bool heard = false;
  cancelled->OnCompleted([&](const engine::ReviewTicketRequest&) { heard = true; });
  cancelled->Cancel();
  engine.RunFrames(5);
  EXPECT_FALSE(cancelled->IsDone());
  EXPECT_FALSE(heard);
}

TEST_F(AppStoreStandIns, AFlexibleUpdateDownloadsForItsTimeAndIsInstalledByItsCompletion) {
  // The download time is set well above one frame so that the test can look at the update while it
  // is still under way.
  update.Configure({.availability = UpdateAvailability::UpdateAvailable, .downloadSeconds = 2});
  const auto info = update.GetAppUpdateInfo();
  RunUntilDone(info);
  ASSERT_TRUE(info->IsSuccessful());
  EXPECT_EQ(info->result().updateAvailability, UpdateAvailability::UpdateAvailable);

  const auto started = update.StartUpdate(info->result(), engine::AppUpdateOptions::FlexibleAppUpdateOptions(false));
  // 1.5 s falls short of the 2 s download; the further 0.6 s below brings the total to 2.1 s, just
  // past it.
  engine.RunSeconds(1.5);
  EXPECT_FALSE(started->IsDone()) << "still downloading";
  engine.RunSeconds(0.6);
  EXPECT_TRUE(started->IsSuccessful());
  EXPECT_TRUE(update.downloaded());

  // A successful start only means that the package is downloaded. Installing takes this second
  // call, and the event log records the two steps separately and in this order.
  const auto completed = update.CompleteUpdate();
  RunUntilDone(completed);
  EXPECT_TRUE(completed->IsSuccessful());
  EXPECT_TRUE(update.installed());
  EXPECT_EQ(engine::ServiceEventLog::Of(engine).Names("app_store"),
            (std::vector<std::string>{"update_downloaded", "update_installed"}));
  // The settings still say UpdateAvailable, so the answer here must come from the finished install
  // and not from the settings alone.
  const auto later = update.GetAppUpdateInfo();
  RunUntilDone(later);
  EXPECT_EQ(later->result().updateAvailability, UpdateAvailability::UpdateNotAvailable) << "the installed version is the newest";
}

TEST_F(AppStoreStandIns, UpdateCallsEndInTheErrorsTheSettingsChoose) {
  // The last three fields are the errors expected from the info, start and complete calls, in the
  // order in which the loop makes them.
  struct Case {
    const char* name;
    engine::AppUpdateSettings settings;
    AppUpdateErrorCode info, start, complete;
  };
  // Each row sets at most one error, and the errors after it follow from the steps before. With
  // infoError set, for instance, the start finds no update and the completion finds no download.
  const Case cases[] = {
      {"no update out", {}, AppUpdateErrorCode::NoError, AppUpdateErrorCode::ErrorUpdateUnavailable,
       AppUpdateErrorCode::ErrorDownloadNotPresent},
      {"the store cannot be asked", {.infoError = AppUpdateErrorCode::ErrorApiNotAvailable},
       AppUpdateErrorCode::ErrorApiNotAvailable, AppUpdateErrorCode::ErrorUpdateUnavailable,
       AppUpdateErrorCode::ErrorDownloadNotPresent},
      {"the download fails", {.availability = UpdateAvailability::UpdateAvailable, .startError = AppUpdateErrorCode::ErrorInternalError},
       AppUpdateErrorCode::NoError, AppUpdateErrorCode::ErrorInternalError, AppUpdateErrorCode::ErrorDownloadNotPresent},
      {"the install fails", {.availability = UpdateAvailability::UpdateAvailable, .completeError = AppUpdateErrorCode::ErrorUnknown},
       AppUpdateErrorCode::NoError, AppUpdateErrorCode::NoError, AppUpdateErrorCode::ErrorUnknown},
  };
  // A new engine for each row keeps a download made in one row from satisfying the completion in
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine run;
    auto& service = engine::AppUpdateService::Of(run);
    service.Configure(c.settings);
    // Steps one operation for at most 30 frames, half a second, and returns its error, so each
    // call in a row fits on one line.
    const auto steps = [&run](const auto& operation) {
      for (int i = 0; i < 30 && !operation->IsDone(); ++i) run.Step(1.0 / 60);
      return operation->error();
    };
    // Kept in a variable because its result is passed to StartUpdate, even in the row where asking
    // for it failed.
    const auto info = service.GetAppUpdateInfo();
    EXPECT_EQ(steps(info), c.info);
    EXPECT_EQ(steps(service.StartUpdate(info->result(), {})), c.start);
    EXPECT_EQ(steps(service.CompleteUpdate()), c.complete);
    // No row may end installed, including the last one, where the download succeeds and only the
    // completion fails.
    EXPECT_FALSE(service.installed());
  }
}

TEST(AppStoreSettings, TheOverrideWinsAndBadEntriesAreLoggedAndSkipped) {
  engine::LogCapture logs;
  // The first text is the base and the second the override. They are merged entry by entry: the
  // override's availability replaces the base's, while downloadSeconds, which only the base has,
  // stays at 3.
  const auto settings = engine::ParseAppStoreSettings(
      R"({"latencySeconds": 0.5, "review": {"launchError": "ErrorOther"}, "update": {"availability": "UpdateNotAvailable", "downloadSeconds": 3}})",
      std::string(R"({"latencySeconds": -1, "review": {"requestError": "Nope"}, "update": {"availability": "UpdateAvailable", "startError": 4}})"));
  // The override's -1 is refused and the base's 0.5 stays. The single top-level latency reaches
  // both services.
  EXPECT_DOUBLE_EQ(settings.review.latencySeconds, 0.5);
  EXPECT_DOUBLE_EQ(settings.update.latencySeconds, 0.5);
  EXPECT_EQ(settings.review.launchError, ReviewErrorCode::ErrorOther);
  // "Nope" is no known name and the base has no requestError, so the default remains. The numeric
  // startError below fails the same way because errors are given by name.
  EXPECT_EQ(settings.review.requestError, ReviewErrorCode::NoError);
  EXPECT_EQ(settings.update.availability, UpdateAvailability::UpdateAvailable);
  EXPECT_DOUBLE_EQ(settings.update.downloadSeconds, 3);
  EXPECT_EQ(settings.update.startError, AppUpdateErrorCode::NoError);
  EXPECT_TRUE(logs.Contains("\"latencySeconds\" must be a number of seconds"));
  EXPECT_TRUE(logs.Contains("review.\"requestError\" must be one of NoError"));
  EXPECT_TRUE(logs.Contains("update.\"startError\" must be one of NoError"));
}

TEST(AppStoreSettings, TheDataFolderChoosesTheAnswersAndTheDevice) {
  testsupport::TempFolder data;
  // Both files are written before ConfigureServiceStandIns is given the folder. Each temporary
  // stream closes at the end of its statement, so the text is on disk by then.
  std::ofstream(data.Path() / "app_store.json") << R"({"update": {"availability": "UpdateAvailable"}})";
  std::ofstream(data.Path() / "services.json") << R"({"platform": "android"})";
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  EXPECT_FALSE(engine::DevicePlatform::Of(engine).isAndroid()) << "the desktop build is a desktop";
  engine::ConfigureServiceStandIns(engine, data.Path());
  EXPECT_EQ(engine::AppUpdateService::Of(engine).settings().availability, UpdateAvailability::UpdateAvailable);
  // The data folder's app_store.json has no latency, so the packaged one shows through.
  EXPECT_DOUBLE_EQ(engine::AppReviewService::Of(engine).settings().latencySeconds, 0.5);  // packaged
  EXPECT_TRUE(engine::DevicePlatform::Of(engine).isAndroid());
}

}  // namespace
