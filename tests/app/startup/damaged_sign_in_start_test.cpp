// A sign-in record damaged in the profile: the whole game still starts and reaches home, says so
// once, and the rest of the profile is as it was.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/game_scenes.h"
#include "game/state/date_text.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/screen.h"
#include "platform/store/preference_store.h"
#include "ui/popups/popup_sign_in.h"

namespace {

TEST(DamagedSignInRecord, TheGameStillStartsAtHomeWithOneErrorAndTheRestOfTheProfileKept) {
  // These cover text that does not parse, JSON that parses but holds a list and a string where the
  // record has a string and a list, and a 1 MiB run of one letter.
  const std::string texts[] = {
      "{{{ not json",
      R"({"firstDayStr":["05/08/2024"],"listDayClaimed":"0,1"})",
      std::string(1 << 20, 'x'),
  };
  for (const std::string& damaged : texts) {
    SCOPED_TRACE(damaged.substr(0, 40));
    engine::Engine engine(engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR});
    engine.setWallClock(std::make_unique<engine::ManualWallClock>(engine::MakeLocalDateTime(2024, 5, 10, 12, 0, 0)));
    engine::Screen::Of(engine).setSize({1080, 1920});
    engine::PreferenceStore& store = engine.prefs();
    store.SetInt("theFirstPLay", 0);
    store.SetInt("countCoin", 777);
    store.SetInt("levelUnlocked", 9);
    store.SetInt("powerUpHammer", 2);
    // The first day is also kept under its own key, apart from the damaged record, which is what
    // lets the calendar be rebuilt below.
    store.SetString("firstDayStringData", "05/08/2024");
    store.SetString("dailyData", damaged);
    engine::LogCapture log;
    boltbox::RegisterGameScenes(engine);
    engine.LoadScene(0);
    engine.RunSeconds(4);
    ASSERT_EQ(engine.activeScene().name(), "Home");

    int errors = 0;
    // Each comparison adds 0 or 1, so a line that names the key twice still counts as one error.
    for (const std::string& line : log.Lines()) errors += line.find("\"dailyData\"") != std::string::npos;
    EXPECT_EQ(errors, 1);
    auto* signIn = engine.Find("CanvasHome")->GetComponentInChildren<boltbox::PopupSignIn>(true);
    ASSERT_TRUE(signIn);
    signIn->gameObject().SetActive(true);
    engine.RunSeconds(1);
    // The index counts from zero: with 8 May as day 0, the clock's 10 May is day 2.
    EXPECT_EQ(signIn->dailyRewardData.GetTodayIndex(), 2) << "the calendar keeps the player's first day";
    EXPECT_TRUE(signIn->dailyRewardData.listDayClaimed.empty());

    // The record has been written anew in its proper shape, with the kept first day and no claimed
    // days, so the damage does not remain for the next start.
    EXPECT_EQ(store.GetString("dailyData"), R"({"firstDayStr":"05/08/2024","listDayClaimed":[]})");
    EXPECT_EQ(store.GetString("firstDayStringData"), "05/08/2024");
    EXPECT_EQ(store.GetInt("countCoin"), 777);
    EXPECT_EQ(store.GetInt("levelUnlocked"), 9);
    EXPECT_EQ(store.GetInt("powerUpHammer"), 2);
  }
}

}  // namespace
