// The gameplay scene as the game builds it: level choice and fallback, the start report, the
// interface set-up, the power-ups, the level's end and the restart rules, on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/scenes/gameplay_scene.h"
#include "game/board/generic_slot_controller.h"
#include "game/gameplay/board_backdrop.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/level_controller.h"
#include "game/state/config_loader.h"
#include "game/state/const_tables.h"
#include "game/state/helper.h"
#include "game/state/helper_fixture.h"
#include "game/state/user_data.h"
#include "platform/engine/log.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/services/service_event_log.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/game_service_controller.h"
#include "support/temp_folder.h"
#include "ui/gameplay/game_play_controller.h"
#include "ui/gameplay/gameplay_screen.h"
#include "ui/popups/popup_win.h"
#include "ui/hud/bt_power_up.h"
#include "ui/popups/advert_services.h"
#include "ui/popups/popup_booster.h"
#include "ui/popups/popup_lose.h"

namespace boltboxtest {
namespace {

using boltbox::EventID;
using boltbox::GamePlayController;
using boltbox::TypeLose;
using boltbox::UserData;

constexpr double kFrame = 1.0 / 60;

// The vectors and the log capture are declared ahead of the engine, so they are built before it
// and destroyed after it. That order matters because the scene callbacks registered on the engine
// capture this fixture and write into those members; sdk is initialised from engine and so has to
// follow it.
struct GameplaySceneTest : ::testing::Test {
  std::vector<EventID> events;
  std::vector<std::any> payloads;
  std::vector<std::string> loads;  // scene names, in load order
  engine::LogCapture logs;
  engine::Engine engine;
  engine::AdMediationSdk& sdk = engine::AdMediationSdk::Of(engine);
  boltbox::Helper* helper = nullptr;

  explicit GameplaySceneTest(std::filesystem::path assets = BOLTBOX_ASSETS_DIR)
      : engine(engine::EngineOptions{.assetsFolder = std::move(assets)}) {
    engine.setWallClock(std::make_unique<engine::ManualWallClock>(kNow));
    engine::Screen::Of(engine).setSize({1080, 1920});
    engine.RegisterScene(boltbox::ConstScene::home, "Home", [](engine::Scene&) {});
    engine.RegisterScene(boltbox::ConstScene::main, "MainScene", [this](engine::Scene&) {
      boltbox::BuildGameplayScene(engine);
      engine.CreateObject("recorder")
          ->AddComponent<EventRecorder>(events, payloads)
          ->Listen({EventID::PowerUpHole, EventID::PowerUpHammer, EventID::PowerUpToolBox, EventID::DeActiveRbScrew,
                    EventID::ShowShop, EventID::ShowSetting, EventID::ShowRemoveAds});
    });
    engine.AddSceneLoadedListener([this](engine::Scene& scene) { loads.push_back(scene.name()); });
    StartAdvertServices(engine, sdk);
    helper = engine.CreateObject("Helper")->AddComponent<boltbox::Helper>();
    const auto configs = boltbox::LoadGameConfigs();
    helper->configStreak = configs.configs.streak;
    helper->configNewFeature = configs.configs.newFeature;
    Remote() = configs.configs.gameConfig.remoteConfig;
    boltbox::GameServiceController::Instance().ShareWith(*helper);
  }

  boltbox::RemoteConfigData& Remote() { return boltbox::GameServiceController::Instance().gameConfig->remoteConfig; }

  // Both logs are emptied before the load, so what a test reads afterwards comes from this load
  // onward. payloads is left to grow, so a payload is found by counting back from its end. The
  // controller is read from instance after the load; a test that calls Play again has to take the
  // new reference.
  GamePlayController& Play(int unlocked) {
    UserData::LevelUnlocked(unlocked);
    events.clear();
    engine::ServiceEventLog::Of(engine).Clear();
    engine.LoadScene(boltbox::ConstScene::main);
    engine.RunFrames(3, 60);
    return *GamePlayController::instance;
  }

  // The gameplay's own reports to a service; the adverts' reports around them are left out.
  std::vector<std::string> Names(std::string_view service) {
    std::vector<std::string> names;
    // The prefix test admits start_level and milestone names such as start_level_5, while the
    // other three names must match in full. Log order is kept, so whole sequences can be compared.
    for (const std::string& name : engine::ServiceEventLog::Of(engine).Names(service))
      if (name.starts_with("start_level") || name == "win_level" || name == "lose_level" || name == "use_booster")
        names.push_back(name);
    return names;
  }

  static std::string Title(const GamePlayController& controller) { return controller.textLevel->text(); }
  // An empty reference counts as inactive, and so does an object under a hidden parent. A false
  // result therefore does not tell a closed object from a missing one, which matters when a test
  // expects something to be hidden.
  static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  int Count(EventID id) const { return static_cast<int>(std::count(events.begin(), events.end(), id)); }
};

TEST_F(GameplaySceneTest, TheStartReportNamesTheLevelAndTheMilestonesGoWhereTheyBelong) {
  struct Case {
    int level;
    std::vector<std::string> analytics, attribution, social;
  };
  // Level 5 is a milestone for all three services, 20 for analytics and attribution, and 25 for
  // none of them. Analytics gets the plain start_level in each case as well.
  const Case cases[] = {
      {5, {"start_level", "start_level_5"}, {"start_level_5"}, {"start_level_5"}},
      {20, {"start_level", "start_level_20"}, {"start_level_20"}, {}},
      {25, {"start_level"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GamePlayController& controller = Play(c.level);
    EXPECT_EQ(controller.currentLevel, c.level);
    EXPECT_EQ(Title(controller), "Level " + std::to_string(c.level));
    EXPECT_EQ(Names("analytics"), c.analytics);
    EXPECT_EQ(Names("attribution"), c.attribution);
    EXPECT_EQ(Names("social"), c.social);
    const auto& events = engine::ServiceEventLog::Of(engine).events();
    // The exact name is needed here: a prefix match could stop at a milestone such as
    // start_level_5 instead of the report that carries the level. The local events is the service
    // log and hides the fixture's vector of the same name.
    const auto first = *std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "start_level"; });
    ASSERT_EQ(first.parameters.size(), 1u);
    EXPECT_EQ(first.parameters[0].name, "level");
    // std::get throws when the variant holds another type, so this also pins that the level
    // travels as text and not as a number.
    EXPECT_EQ(std::get<std::string>(first.parameters[0].value), std::to_string(c.level));
  }
}

TEST_F(GameplaySceneTest, AnOrderedLevelMissingFromTheAssetsFallsBackToARandomOneUnderTheUnlockedTitle) {
  // Entries are matched to levels by position, so level 3 takes the third one, Level_999, for
  // which the assets hold nothing. The first two entries fill the places of levels 1 and 2.
  Remote().Swap_lv = R"({"levelOrder":[{"levelName":"Level_1"},{"levelName":"Level_1"},{"levelName":"Level_999"}]})";
  GamePlayController& controller = Play(3);
  ASSERT_TRUE(controller.objLevel);
  EXPECT_TRUE(logs.Contains("Path: Level/Level_999 NULL"));
  const int random = UserData::LevelRandom();
  EXPECT_GE(random, 10) << "fallback numbers start at 10 while the unlocked level is low";
  EXPECT_EQ(controller.levelName(), "Level_" + std::to_string(random));
  EXPECT_EQ(Title(controller), "Level 3");
  EXPECT_EQ(controller.currentLevel, 3);
}

TEST_F(GameplaySceneTest, PastTheOrderedLevelsARandomLevelIsChosenOnceAndKeptUntilItIsWon) {
  GamePlayController& first = Play(helper->MAX_LEVEL + 1);
  const int random = UserData::LevelRandom();
  // The range is inclusive below and exclusive above: with a MAX_LEVEL of 200 it would allow 15 to
  // 189. It starts higher than the 10 accepted when level 3's own board is missing.
  EXPECT_GE(random, 15);
  EXPECT_LT(random, helper->MAX_LEVEL - 10);
  EXPECT_EQ(first.levelName(), "Level_" + std::to_string(random));
  boltbox::PostEvent(&first, EventID::LevelLose, TypeLose::normal);
  // Play loads the scene again with the same unlocked level, so an equal name shows that the
  // number came from the profile and was not drawn again. The controller is then fetched anew,
  // because the win must reach the one in the reloaded scene.
  EXPECT_EQ(Play(helper->MAX_LEVEL + 1).levelName(), "Level_" + std::to_string(random)) << "a loss keeps the level";
  GamePlayController& replay = *GamePlayController::instance;
  boltbox::PostEvent(&replay, EventID::LevelWin);
  EXPECT_EQ(UserData::LevelRandom(), -1) << "a win lets the next level be chosen afresh";
}

TEST_F(GameplaySceneTest, AWinRaisesTheUnlockedLevelOnceHidesTheBarsOpensTheWinPopupAndRemovesTheLevel) {
  UserData::LevelRandom(42);
  GamePlayController& controller = Play(16);
  boltbox::PostEvent(&controller, EventID::LevelWin);
  // The second post checks that a win counts once: from 16 the level must reach 17 and not 18, and
  // the streak 1 and not 2. The report is not held back the same way, so win_level is expected
  // twice in the analytics below.
  boltbox::PostEvent(&controller, EventID::LevelWin);
  engine.RunFrames(2, 60);
  EXPECT_EQ(UserData::LevelUnlocked(), 17);
  EXPECT_EQ(UserData::LevelRandom(), -1);
  EXPECT_EQ(UserData::WinStreak(), 1) << "level 17 is inside the streak campaign";
  EXPECT_EQ(UserData::dayStartWinStreak(), "20240510000000");
  EXPECT_TRUE(Active(controller.popupWin));
  EXPECT_FALSE(Active(controller.viewPowerUp));
  EXPECT_FALSE(Active(controller.viewTop));
  EXPECT_FALSE(controller.objLevel);
  EXPECT_TRUE(Active(controller.fxWin));
  EXPECT_EQ(Names("analytics"), (std::vector<std::string>{"start_level", "win_level", "win_level"}));
}

TEST_F(GameplaySceneTest, AWinAtTheLimitsHoldsTheLevelStreakAndCoinsInsteadOfWrapping) {
  // This is 4 below 2147483647, the largest 32-bit int. A level-16 win pays 10 in the next test,
  // and 2147483643 + 10 would already overflow, so the sum has to stop at the limit.
  UserData::CountCoin(2147483643);
  UserData::WinStreak(2147483647);
  GamePlayController& controller = Play(2147483647);
  boltbox::PostEvent(&controller, EventID::LevelWin);
  engine.RunFrames(2, 60);
  EXPECT_EQ(UserData::LevelUnlocked(), 2147483647);
  EXPECT_EQ(UserData::WinStreak(), 2147483647);
  auto* popup = controller.popupWin->GetComponent<boltbox::PopupWin>();
  ASSERT_NE(popup, nullptr);
  engine.RunSeconds(1.5);
  popup->OnTapGetCoin();
  EXPECT_EQ(UserData::CountCoin(), 2147483647);
  EXPECT_EQ(UserData::PendingWinCoins(), 0);
}

// A kill between the win and the claim: the level and the coins were saved together, and the next
// start pays the coins.
TEST_F(GameplaySceneTest, AWinsCoinsSurviveAKillBeforeTheClaimAndArePaidOnce) {
  UserData::CountCoin(40);
  GamePlayController& controller = Play(16);
  boltbox::PostEvent(&controller, EventID::LevelWin);
  // No frame runs between the post and these checks, so the level, the pending coins and the
  // untouched balance must all be in the profile by the time PostEvent returns.
  EXPECT_EQ(UserData::LevelUnlocked(), 17);
  EXPECT_EQ(UserData::PendingWinCoins(), 10);
  EXPECT_EQ(UserData::CountCoin(), 40);
  // GameStart is called directly to play the next launch: it moves the 10 pending coins into the
  // balance, 40 + 10 = 50, and clears them, which leaves the second call nothing to add.
  helper->GameStart();
  EXPECT_EQ(UserData::CountCoin(), 50);
  EXPECT_EQ(UserData::PendingWinCoins(), 0);
  helper->GameStart();
  EXPECT_EQ(UserData::CountCoin(), 50) << "paid once";
}

TEST_F(GameplaySceneTest, ALossRemembersAndClearsTheStreakAndOpensTheLosePopupWithItsReason) {
  UserData::WinStreak(4);
  UserData::LevelRandom(42);
  GamePlayController& controller = Play(30);
  boltbox::PostEvent(&controller, EventID::LevelLose, TypeLose::ice);
  engine.RunFrames(2, 60);
  EXPECT_TRUE(UserData::quitLose());
  // The streak is moved, not dropped: 4 goes to the helper's cache as the saved value falls to 0.
  // The keep-play test below shows a streak coming back after such a loss.
  EXPECT_EQ(helper->cacheWinStreak, 4);
  EXPECT_EQ(UserData::WinStreak(), 0);
  EXPECT_EQ(UserData::LevelRandom(), 42);
  EXPECT_EQ(UserData::LevelUnlocked(), 30);
  EXPECT_TRUE(Active(engine::Ref<engine::GameObject>(&controller.popupLose->gameObject())));
  EXPECT_FALSE(controller.popupLose->btKeepPLay->gameObject().activeSelf()) << "no keep play past frozen screws";
  EXPECT_TRUE(controller.objLevel) << "the level stays for keep play";
  EXPECT_FALSE(controller.CheckClickScrew());
  const auto analytics = Names("analytics");
  ASSERT_FALSE(analytics.empty());
  EXPECT_EQ(analytics.back(), "lose_level");
}

TEST_F(GameplaySceneTest, KeepPlayPaysRestoresTheStreakAndOpensTwoMoreHoldingSlots) {
  UserData::WinStreak(3);
  UserData::CountCoin(250);
  GamePlayController& controller = Play(12);
  // The row is taken from the level built by Play and stays usable through the loss, because the
  // level is kept for keep play and not rebuilt.
  auto* row = boltbox::LevelController::instance->genericSlotController.get();
  ASSERT_NE(row, nullptr);
  const auto openSlots = [row] {
    int open = 0;
    for (const auto& slot : row->allGenericSlot) open += slot && slot->gameObject().activeSelf();
    return open;
  };
  const int before = openSlots();
  boltbox::PostEvent(&controller, EventID::LevelLose, TypeLose::normal);
  engine.RunSeconds(1, 60);
  controller.popupLose->OnTapKeepPlay();
  engine.RunSeconds(2, 60);
  EXPECT_EQ(UserData::CountCoin(), 250 - controller.popupLose->priceKeepPlay);
  EXPECT_EQ(UserData::WinStreak(), 3);
  EXPECT_EQ(openSlots(), before + 2);
  EXPECT_TRUE(Active(controller.viewPowerUp));
  EXPECT_TRUE(controller.CheckClickScrew());
}

TEST_F(GameplaySceneTest, PowerUpsSpendOneAndActOrOpenTheShopFormWhenNoneIsHeld) {
  GamePlayController& controller = Play(12);
  // No power-up is held yet, so the tap must stop at the shop form: neither PowerUpHammer nor
  // DeActiveRbScrew goes out and no use is reported.
  controller.OnTapPowerUpHammer();
  EXPECT_TRUE(controller.popupBuyPowerUp->gameObject().activeSelf());
  EXPECT_EQ(controller.popupBuyPowerUp->typePowerUp, boltbox::TypePowerUp::Hammer);
  EXPECT_EQ(Count(EventID::PowerUpHammer), 0);
  EXPECT_EQ(Count(EventID::DeActiveRbScrew), 0);
  EXPECT_TRUE(Names("analytics") == std::vector<std::string>{"start_level"}) << "nothing used, nothing logged";
  controller.popupBuyPowerUp->gameObject().SetActive(false);

  for (const char* name : {"Hole", "Hammer", "ToolBox"}) UserData::SetValuePowerUp(name, 2);
  controller.OnTapPowerUpHole();
  controller.OnTapPoweToolBox();
  controller.OnTapPowerUpHammer();
  EXPECT_EQ(Count(EventID::PowerUpHole), 1);
  EXPECT_EQ(Count(EventID::PowerUpToolBox), 1);
  ASSERT_EQ(Count(EventID::PowerUpHammer), 1);
  EXPECT_EQ(boltbox::LevelController::instance->focusClick, boltbox::FocusClick::panel);
  EXPECT_EQ(Count(EventID::DeActiveRbScrew), 1);
  for (const char* name : {"Hole", "Hammer", "ToolBox"}) EXPECT_EQ(UserData::GetValuePowerUp(name), 1) << name;
  EXPECT_EQ(controller.powerUpHole->textAmount->text(), "1");
  EXPECT_FALSE(controller.powerToolBox->gameObject().GetComponent<engine::ui::Button>()->interactable())
      << "the tool box waits for its pair of boxes to close";
  EXPECT_EQ(Names("analytics"), (std::vector<std::string>{"start_level", "use_booster", "use_booster", "use_booster"}));

  // The tool box button is locked by its own use and freed by this event's true payload. The hole
  // button is shut by AllSlotGenericIsActive even though one hole is still held.
  boltbox::PostEvent(&controller, EventID::SetStatusBtToolBox, true);
  EXPECT_TRUE(controller.powerToolBox->gameObject().GetComponent<engine::ui::Button>()->interactable());
  boltbox::PostEvent(&controller, EventID::AllSlotGenericIsActive);
  EXPECT_FALSE(controller.powerUpHole->gameObject().GetComponent<engine::ui::Button>()->interactable());
}

TEST_F(GameplaySceneTest, APowerUpUnlockingAtThisLevelIsGivenFreeOnceAfterAShortPause) {
  const auto powerUps = boltbox::LoadConfigRecord<boltbox::ConfigPowerUp>("config_power_up").record->powerUps;
  const int holeLevel = powerUps[0].levelUnlock;
  GamePlayController& controller = Play(holeLevel);
  // Play has already run 3 frames, 0.05 s, so the two checks fall about 0.45 s and 0.75 s after
  // the load, on either side of the pause.
  engine.RunSeconds(0.4, 60);
  EXPECT_FALSE(controller.popupUnlockPowerUp->gameObject().activeSelf());
  engine.RunSeconds(0.3, 60);
  ASSERT_TRUE(controller.popupUnlockPowerUp->gameObject().activeSelf());
  EXPECT_EQ(controller.popupUnlockPowerUp->typePowerUp, boltbox::TypePowerUp::Hole);

  UserData::SetStatusReceivePowerUpFree("Hole");
  GamePlayController& again = Play(holeLevel);
  engine.RunSeconds(1, 60);
  EXPECT_FALSE(again.popupUnlockPowerUp->gameObject().activeSelf()) << "a gift already received is not offered again";
}

TEST_F(GameplaySceneTest, NarrowScreensScaleAndSpreadThePowerUpButtons) {
  struct Case {
    int width, height;
    bool narrow;
  };
  // The sizes close in on the limit from both sides: 1080/1930 is about 0.5596 and 559/1000 is
  // 0.559, both narrow, while 560/1000 is 0.56 and 1080/1920 is 0.5625, both not. A ratio of 0.56
  // itself is therefore still wide enough.
  for (const Case c : {Case{1080, 1930, true}, Case{1080, 1920, false}, Case{560, 1000, false}, Case{559, 1000, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::Of(engine).setSize({c.width, c.height});
    EXPECT_EQ(helper->ScaleUI(), c.narrow);
    GamePlayController& controller = Play(12);
    const float ratio = helper->WidthScaleRatio();
    const auto position = [](const engine::Ref<boltbox::BtPowerUp>& button) {
      return button->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    };
    if (c.narrow) {
      EXPECT_FLOAT_EQ(controller.powerUpHammer->transform().localScale().x, ratio * 1.1f);
      EXPECT_EQ(position(controller.powerUpHole), (engine::Vec2{-250, -120}));
      EXPECT_EQ(position(controller.powerUpHammer), (engine::Vec2{0, -120}));
      EXPECT_EQ(position(controller.powerToolBox), (engine::Vec2{250, -120}));
    } else {
      EXPECT_FLOAT_EQ(controller.powerUpHammer->transform().localScale().x, 1);
    }
  }
}

TEST_F(GameplaySceneTest, RestartReplaysWithInfiniteHeartsAndOtherwiseAsksForAHeartOrOffersMoreLives) {
  Remote().inter_replay = false;
  GamePlayController& controller = Play(12);
  UserData::Is_heart_infinite(true);
  // Play has just recorded a MainScene of its own; clearing it leaves Restart as the source of the
  // single entry expected.
  loads.clear();
  controller.Restart();
  engine.RunFrames(2, 60);
  EXPECT_EQ(loads, std::vector<std::string>{"MainScene"});

  // The profile outlives the scene, so the flag has to be turned off again before the heart cases.
  // With 1 heart the confirmation opens and with 0 the out-of-lives popup; the two checks together
  // demand exactly one of them.
  UserData::Is_heart_infinite(false);
  for (const auto& [hearts, confirm] : {std::pair{1, true}, std::pair{0, false}}) {
    GamePlayController& again = Play(12);
    UserData::CountHeart(hearts);
    again.Restart();
    EXPECT_EQ(Active(again.popupConfirmHeart_Restart), confirm) << hearts;
    EXPECT_EQ(Active(again.popupOutLive), !confirm) << hearts;
  }
}

TEST_F(GameplaySceneTest, TheTopBarButtonsAskForTheSharedPopupsAndRemovedAdvertsShrinkThePowerUpBar) {
  GamePlayController& controller = Play(12);
  controller.OnTapSetting();
  controller.OnTapShop();
  controller.OnTapRemoveAds();
  EXPECT_EQ(events, (std::vector<EventID>{EventID::ShowSetting, EventID::ShowShop, EventID::ShowRemoveAds}));
  // Of the three payloads just recorded, ShowShop's is the middle one, hence the second from the
  // end. any_cast throws if it holds another type.
  const auto shop = std::any_cast<boltbox::StatusShowShop>(payloads[payloads.size() - 2]);
  EXPECT_TRUE(shop.statusShow);
  EXPECT_EQ(shop.typeOpen, boltbox::OpenTypeShop::normal);

  const float width = controller.viewPowerUp->GetComponent<engine::ui::RectTransform>()->sizeDelta().x;
  boltbox::PostEvent(&controller, EventID::RemoveAdsComplete);
  EXPECT_FALSE(controller.btRemoveAds->activeSelf());
  EXPECT_EQ(controller.viewPowerUp->GetComponent<engine::ui::RectTransform>()->sizeDelta(), (engine::Vec2{width, 300}));
}

// The board screen as drawn at 1080 x 1920 (canvas scale 1, the whole screen safe): many colours,
// none on most of the screen, and the pegboard's frame wide across the room the bars leave.
TEST_F(GameplaySceneTest, TheBoardScreenIsNoFlatFieldAndItsPegboardSpansTheRoomBetweenTheBars) {
  Play(12);
  engine.RunSeconds(1.5, 60);
  auto& render = engine::RenderSystem::Of(engine);
  render.setBackend(engine::SdlRenderBackend::Offscreen({1080, 1920}));
  render.RequestCapture();
  render.Render();
  const std::optional<engine::RgbaImage> image = render.TakeCapture();
  ASSERT_TRUE(image && image->width() == 1080 && image->height() == 1920);

  std::map<std::uint32_t, int> counts;
  for (int y = 0; y < image->height(); ++y)
    for (int x = 0; x < image->width(); ++x) {
      const engine::Rgba8 p = image->At(x, y);
      // Red, green and blue are packed into one key and alpha is left out; (1, 2, 3) becomes 65536
      // + 512 + 3 = 66051.
      ++counts[std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b];
    }
  int most = 0;
  for (const auto& [colour, count] : counts) most = std::max(most, count);
  EXPECT_LE(double(most) / (1080.0 * 1920.0), 0.6) << "one colour covers most of the screen";

  const engine::Rgba8 wood = engine::ToRgba8(boltbox::backdrop_palette::kFrameWood);
  const auto isWood = [&](engine::Rgba8 p) {
    return std::abs(p.r - wood.r) <= 12 && std::abs(p.g - wood.g) <= 12 && std::abs(p.b - wood.b) <= 12;
  };
  const int top = int(boltbox::kGameplayTopBarHeight), bottom = 1920 - int(boltbox::kGameplayPowerUpBarHeight);
  for (const float at : {0.35f, 0.5f, 0.65f}) {
    const int y = top + int(float(bottom - top) * at);
    int left = -1, right = -1;
    for (int x = 0; x < image->width(); ++x)
      if (isWood(image->At(x, y))) {
        // left keeps the first wood pixel of the row and right the last, so the span includes
        // whatever lies between the frame's two sides. The limit is 70 percent of the width, about
        // 756 pixels.
        if (left < 0) left = x;
        right = x;
      }
    SCOPED_TRACE("row " + std::to_string(y));
    ASSERT_GE(left, 0) << "no frame on this row";
    EXPECT_GE(right - left + 1, int(0.7f * 1080)) << "the board spans " << right - left + 1 << " of 1080 pixels";
  }
}

TEST_F(GameplaySceneTest, AHardLevelShowsItsNoticeHalfASecondLater) {
  GamePlayController& controller = Play(12);
  boltbox::PostEvent(&controller, EventID::LevelHard);
  engine.RunSeconds(0.4, 60);
  EXPECT_FALSE(Active(controller.popupLevelHard));
  engine.RunSeconds(0.2, 60);
  EXPECT_TRUE(Active(controller.popupLevelHard));
  EXPECT_TRUE(Active(controller.notiLevelHard));
  // Read, then out of the way of the boxes within a second and a half.
  engine.RunSeconds(1.5, 60);
  EXPECT_FALSE(Active(controller.notiLevelHard));
  EXPECT_TRUE(Active(controller.popupLevelHard)) << "the popup waits for the player";
}

// Assets that hold the configuration but no level at all; made before the game that reads them.
struct AssetsWithoutLevels {
  testsupport::TempFolder folder;
  AssetsWithoutLevels() {
    // copy without options takes the files directly inside config and leaves out its subfolders,
    // so configuration kept any deeper would need the recursive option.
    std::filesystem::copy(std::filesystem::path(BOLTBOX_ASSETS_DIR) / "config", folder.Path() / "config");
  }
};

// Bases are constructed in the order they are listed, so the folder exists and is filled before
// GameplaySceneTest receives its path. Swapping them would pass the path of an unbuilt member. At
// the end the engine goes first and the folder after it.
struct GameplaySceneWithoutLevelsTest : AssetsWithoutLevels, GameplaySceneTest {
  GameplaySceneWithoutLevelsTest() : GameplaySceneTest(folder.Path()) {}
};

TEST_F(GameplaySceneWithoutLevelsTest, EndlessFailedLoadsStopAfterTheirLimitWithANoticeAndGoHome) {
  UserData::LevelUnlocked(40);
  engine.LoadScene(boltbox::ConstScene::main);
  engine.RunFrames(3, 60);
  GamePlayController& controller = *GamePlayController::instance;
  EXPECT_EQ(controller.countErrorCreateLevel, GamePlayController::kMaxFailedLevelLoads);
  EXPECT_FALSE(controller.objLevel);
  ASSERT_TRUE(controller.textNotice);
  EXPECT_TRUE(controller.textNotice->gameObject().activeInHierarchy());
  EXPECT_TRUE(logs.Contains("no level could be loaded"));
  loads.clear();
  // The notice stays up for its full time before Home loads; the extra 0.1 s carries the run past
  // that point, and loads was cleared so the gameplay scene's own load is not counted.
  engine.RunSeconds(GamePlayController::kLevelLoadFailureNotice + 0.1, 60);
  EXPECT_EQ(loads, std::vector<std::string>{"Home"});
}

}  // namespace
}  // namespace boltboxtest
