#include <cstdlib>
#include <filesystem>

#include "helper_fixture.h"
#include "support/temp_folder.h"

using namespace boltbox;
using namespace boltboxtest;
namespace fs = std::filesystem;

TEST_F(HelperFixture, FirstManagerWinsAndSurvivesSceneLoads) {
  engine.RegisterScene(1, "Home", {});
  Helper* first = StartHelper();
  engine::GameObject* second = engine.CreateObject("Helper copy");
  second->AddComponent<Helper>();
  engine::Ref<engine::GameObject> copy(second);
  engine.Step(0.01);
  EXPECT_FALSE(copy) << "a later copy removes itself";
  EXPECT_EQ(Helper::instance, first);
  EXPECT_EQ(UserData::Session(), 1) << "the copy counted nothing";

  engine::Ref<Helper> kept(first);
  first->LoadScence(1);
  EXPECT_TRUE(kept);
  EXPECT_EQ(Helper::GetNameScene(), "Home");
  EXPECT_EQ(Helper::instance, first);
}

namespace {

using testsupport::TempFolder;

// One run of the game over the store file: its own engine, wall clock and manager.
struct GameRun {
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::ManualWallClock* clock;
  Helper* helper;

  GameRun(const fs::path& storeFile, engine::LocalDateTime now) {
    engine.setPrefs(engine::PreferenceStore::OpenFile(storeFile));
    auto manual = std::make_unique<engine::ManualWallClock>(now);
    clock = manual.get();
    engine.setWallClock(std::move(manual));
    helper = engine.CreateObject("Helper")->AddComponent<Helper>();
    engine.Step(0.01);
  }
};

}  // namespace

TEST(HelperRestart, TimersAndCountersSurviveQuittingTheProcess) {
  TempFolder folder;
  const fs::path store = folder.Path() / "prefs.db";
  int spinSaved = 0;
  {
    GameRun first(store, kNow);
    UserData::CountHeart(3);
    first.helper->UpdateHeart();
    UserData::Is_free_spin(false);
    first.helper->StartTimerSpin(3600);
    first.engine.RunSeconds(100, 10);
    first.clock->Advance(100s);
    first.engine.NotifyApplicationQuit();
    spinSaved = UserData::SecondsQuitSpin();
    EXPECT_EQ(spinSaved, 3499);
  }
  GameRun second(store, kNow + 500s);
  EXPECT_EQ(UserData::Session(), 2);
  EXPECT_EQ(UserData::firstDayStringData(), "05/10/2024");
  // The period began at the first start: 500 s ago, 400 s of them away. One heart is credited
  // for the time away and the overrun period completes at once.
  EXPECT_EQ(UserData::CountHeart(), 5);
  EXPECT_EQ(UserData::dayStartTimeHeart(), "");
  EXPECT_EQ(second.helper->timeLimitSpin, spinSaved - 400 - 1);
  EXPECT_EQ(UserData::DateQuitSpin(), "");
  EXPECT_FALSE(UserData::Is_free_spin());
}
