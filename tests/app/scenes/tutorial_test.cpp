// The teaching the gameplay scene does: the pointing hand of level 1, which follows the player
// from focus screw to focus screw, and the new-obstacle popup with its picture page at the level
// after an obstacle unlocks. All on the virtual clock, in the scene as the game builds it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/gameplay_scene.h"
#include "game/audio/audio_clips_holder.h"
#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/board/screw.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/tutorial_hands.h"
#include "game/state/config_loader.h"
#include "game/state/const_tables.h"
#include "game/state/hand_tutorial.h"
#include "game/state/helper.h"
#include "game/state/helper_fixture.h"
#include "game/state/tutorial_controller.h"
#include "game/state/user_data.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/game_service_controller.h"
#include "ui/gameplay/game_play_controller.h"
#include "ui/popups/advert_services.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_new_feature.h"
#include "ui/popups/popup_tutorial_feature.h"

namespace boltboxtest {
namespace {

using boltbox::GamePlayController;
using boltbox::HandTutorial;
using boltbox::PopupNewFeature;
using boltbox::PopupTutorialFeature;
using boltbox::TutorialController;
using boltbox::UserData;

// Frames per second of the virtual clock; one frame is about 0.017 s, and the timing margins below
// are given in frames or a few hundredths of a second.
constexpr double kFps = 60;
constexpr float kScrewRadius = 0.3f;

// Builds the engine, the services and the shipped configs that the gameplay scene needs, then lets
// each test load a level with Play and move time on with Run. Members are initialised in the order
// they are declared, so engine must stay above sdk, which is taken from it.
struct TutorialTest : ::testing::Test {
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::AdMediationSdk& sdk = engine::AdMediationSdk::Of(engine);
  std::shared_ptr<engine::SilentAudioBackend> audio = std::make_shared<engine::SilentAudioBackend>();
  boltbox::SoundController* sound = nullptr;

  TutorialTest() {
    // The wall clock is fixed at kNow before the services start, so the date on the machine has no
    // part in the results.
    engine.setWallClock(std::make_unique<engine::ManualWallClock>(kNow));
    engine::Screen::Of(engine).setSize({1080, 1920});
    engine::Input::Of(engine);
    // Home is registered with an empty builder, as these tests look only at the gameplay scene,
    // which the game's own builder makes.
    engine.RegisterScene(boltbox::ConstScene::home, "Home", [](engine::Scene&) {});
    engine.RegisterScene(boltbox::ConstScene::main, "MainScene", [this](engine::Scene&) { boltbox::BuildGameplayScene(engine); });
    StartAdvertServices(engine, sdk);
    // The shipped configs are handed over before any test loads a scene. The levels and titles
    // expected below therefore follow the shipped data and change with it.
    auto* helper = engine.CreateObject("Helper")->AddComponent<boltbox::Helper>();
    const auto configs = boltbox::LoadGameConfigs();
    helper->configNewFeature = configs.configs.newFeature;
    helper->tutorialFeature = configs.configs.tutorialFeature;
    helper->configStreak = configs.configs.streak;
    boltbox::GameServiceController::Instance().gameConfig->remoteConfig = configs.configs.gameConfig.remoteConfig;
    boltbox::GameServiceController::Instance().ShareWith(*helper);
    StartSound();
  }

  // Only the introductions' sounds are known, so the last one played is theirs.
  void StartSound() {
    engine::GameObject* object = engine.CreateObject("SoundController");
    // The clips object is a child of the sound object and is filled before the SoundController is
    // added, so the controller finds the list complete whenever it looks.
    auto* clips = engine.CreateObject("Clips", &object->transform())->AddComponent<boltbox::AudioClipsHolder>();
    for (std::string_view name : {boltbox::ConstNameSound::new_feature, boltbox::ConstNameSound::new_ice, boltbox::ConstNameSound::new_chain})
      clips->soundList.push_back(std::make_shared<boltbox::AudioClip>(boltbox::AudioClip{.name = std::string(name), .samples = {0, 0}}));
    sound = object->AddComponent<boltbox::SoundController>(audio);
  }
  // The name alone cannot tell a second play of a sound from the first, so tests also compare
  // SoundsPlayed or clear the name beforehand.
  std::string LastSound() const { return sound->soundGame.clip; }
  std::size_t SoundsPlayed() const { return audio->played().size(); }

  // The unlocked level is stored before the scene loads, because the scene picks its board from
  // it. The two frames let the scene come up before the instance is read. The reference belongs to
  // the scene just loaded, so take the new one after each call.
  GamePlayController& Play(int unlocked) {
    UserData::LevelUnlocked(unlocked);
    engine.LoadScene(boltbox::ConstScene::main);
    engine.RunFrames(2, kFps);
    return *GamePlayController::instance;
  }
  void Run(double seconds) { engine.RunSeconds(seconds, kFps); }

  // The hands shown now, by step.
  std::vector<int> ShownHands() {
    std::vector<int> shown;
    if (!TutorialController::instance) return shown;
    const auto& hands = TutorialController::instance->hands;
    // The index is the step. A hand under a hidden tutorial does not count, even if its own object
    // is active, and empty slots are skipped.
    for (std::size_t i = 0; i < hands.size(); ++i)
      if (hands[i] && hands[i]->activeInHierarchy()) shown.push_back(static_cast<int>(i));
    return shown;
  }
  // Tapped screws stay in the list, so a step names the same screw all through the level. A step
  // past the end throws.
  boltbox::Screw& Focus(std::size_t step) { return *TutorialController::instance->screwFocus.at(step); }
  void TapScrew(boltbox::Screw& screw) {
    // The tap goes through the real input path: the screw's world position becomes a screen point,
    // and the one frame run afterwards lets the game handle it. That frame counts towards any
    // delay measured from the tap.
    const engine::Vec3 at = boltbox::LevelController::instance->camMain->WorldToScreenPoint(screw.transform().position());
    engine::Input::Of(engine).scripted().Tap({at.x, at.y}, engine.time().unscaledTime);
    engine.RunFrames(1, kFps);
  }
};

// ---- The level-1 hand ----

TEST_F(TutorialTest, OnAFreshInstallTheHandPointsAtTheFirstFocusScrewAndFollowsEachTapAfterAPause) {
  Play(1);
  ASSERT_NE(TutorialController::instance, nullptr);
  const std::size_t steps = TutorialController::instance->screwFocus.size();
  // With three or more, the loop below covers a first, a middle and a last step.
  ASSERT_GE(steps, 3u);
  EXPECT_TRUE(ShownHands().empty()) << "the first step waits like every other";
  Run(TutorialController::kStepDelay);
  EXPECT_EQ(ShownHands(), std::vector<int>{0});

  for (std::size_t step = 0; step < steps; ++step) {
    SCOPED_TRACE("focus screw " + std::to_string(step));
    Run(2);  // the previous screw is in its box and the next box has come in (no hop from the row)
    TapScrew(Focus(step));
    ASSERT_TRUE(Focus(step).disable) << "the tap was accepted";
    EXPECT_TRUE(ShownHands().empty()) << "the hand goes as its screw leaves";
    // TapScrew has already run one frame, so this stops one frame short of the pause; the three
    // frames after it end two frames past it. The hand is thus pinned to the pause within a few
    // frames.
    Run(TutorialController::kStepDelay - 2 / kFps);
    EXPECT_TRUE(ShownHands().empty()) << "and stays away for the pause";
    Run(3 / kFps);
    if (step + 1 < steps)
      EXPECT_EQ(ShownHands(), std::vector<int>{static_cast<int>(step + 1)});
    else
      EXPECT_TRUE(ShownHands().empty()) << "no hand once the last focus screw has left";
  }
  Run(3);
  EXPECT_TRUE(ShownHands().empty());
}

TEST_F(TutorialTest, StepsThatOutnumberTheFocusScrewsHideTheTutorialWhileAFocusScrewRemains) {
  Play(1);
  ASSERT_NE(TutorialController::instance, nullptr);
  TutorialController& tutorial = *TutorialController::instance;
  Run(1);
  const int steps = static_cast<int>(tutorial.screwFocus.size());
  // Steps without a focus screw leaving (taps elsewhere, hops from the holding row) re-point at
  // the first focus screw, until there have been as many steps as focus screws.
  for (int i = 1; i < steps; ++i) {
    // The step run when the level starts counts as the first. With three focus screws the loop
    // makes two calls, countProcess reaches 3, and the call after the loop is the one that hides
    // the tutorial.
    tutorial.RunTutorial();
    Run(0.5);
    EXPECT_EQ(ShownHands(), std::vector<int>{0});
  }
  EXPECT_EQ(tutorial.countProcess, steps);
  tutorial.RunTutorial();
  Run(0.5);
  EXPECT_FALSE(tutorial.gameObject().activeSelf());
  EXPECT_TRUE(ShownHands().empty());
}

TEST_F(TutorialTest, PastLevelOneNoHandShows) {
  // Level 2 as the player meets it, and level 1's board (focus screws and all) played at level 2.
  auto& remote = boltbox::GameServiceController::Instance().gameConfig->remoteConfig;
  // A copy, because the loop overwrites Swap_lv and still compares with the shipped order.
  const std::string shipped = remote.Swap_lv;
  // The second order puts Level_1 in both places, so level 2 plays level 1's board.
  for (const std::string& order : {shipped, std::string(R"({"levelOrder":[{"levelName":"Level_1"},{"levelName":"Level_1"}]})")}) {
    SCOPED_TRACE(order.substr(0, 60));
    remote.Swap_lv = order;
    GamePlayController& controller = Play(2);
    EXPECT_EQ(controller.levelName(), order == shipped ? "Level_2" : "Level_1");
    Run(2);
    for (auto* hand : controller.objLevel->GetComponentsInChildren<HandTutorial>())
      ADD_FAILURE() << hand->gameObject().name() << " is shown";
    if (TutorialController::instance) {
      EXPECT_FALSE(TutorialController::instance->gameObject().activeSelf());
    }
  }
  // The check in the loop is skipped when there is no tutorial. The last pass played level 1's
  // board, so this proves that the check did run there.
  EXPECT_NE(TutorialController::instance, nullptr) << "level 1's board carries its tutorial";
}

// The loop: 0.5 s in, a 12 degree tip as the ring swells (0.15 s) and holds (0.15 s), then back
// in 0.5 s and a second's rest before the next round.
TEST_F(TutorialTest, TheHandLoopsWithItsTimingsAndNeverCoversItsScrew) {
  Play(1);
  ASSERT_NE(TutorialController::instance, nullptr);
  // Half a frame past the delay, so rounding cannot leave the hand one frame away from showing.
  // shownFor below starts from the same half frame.
  Run(TutorialController::kStepDelay + 0.5 / kFps);
  HandTutorial& hand = *TutorialController::instance->hands.at(0)->GetComponent<HandTutorial>();
  const engine::Vec3 screw = Focus(0).transform().position();
  EXPECT_TRUE(hand.startAnim);
  struct Moment {
    double at;  // seconds since the hand showed
    bool atEnd;  // at posE
    float tip;   // degrees
    float ring;  // the ring's scale
  };
  // One round lasts 0.5 + 0.15 + 0.15 + 0.5 + 1 = 2.3 s. The tip is full from 0.65 to 0.8 s, so
  // 0.74 falls in the hold; the hand is back at 1.3 s, so 1.4 and 2.25 fall in the rest; and 3.02
  // is 0.72 s into the second round, in the hold again.
  const Moment moments[] = {
      {0.52, true, 0, 0}, {0.74, true, 12, 1}, {1.4, false, 0, 0}, {2.25, false, 0, 0}, {3.02, true, 12, 1},
  };
  double shownFor = 0.5 / kFps;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    // Moments count from when the hand showed, so only the difference is run. The list must stay
    // in rising order.
    Run(m.at - shownFor);
    shownFor = m.at;
    const engine::Vec3 p = hand.transform().position();
    const engine::Vec3 target = m.atEnd ? hand.posE : hand.posS;
    EXPECT_NEAR(p.x, target.x, 0.02f);
    EXPECT_NEAR(p.y, target.y, 0.02f);
    EXPECT_NEAR(hand.transform().localRotationZ(), m.tip, 0.5f);
    EXPECT_NEAR(hand.circle->localScale().x, m.ring, 0.02f);
  }
  // The ring stays centred on the screw, outside its head; no part of the glove reaches the head.
  EXPECT_NEAR(hand.circle->position().x, screw.x, 1e-4f);
  EXPECT_NEAR(hand.circle->position().y, screw.y, 1e-4f);
  EXPECT_GT(boltbox::kHandRingRadius, kScrewRadius);
  // 150 frames are 2.5 s, more than one round of 2.3 s, so every pose of the loop is checked.
  for (int frame = 0; frame < 150; ++frame) {
    for (auto* part : hand.gameObject().GetComponentsInChildren<engine::ShapeRenderer>()) {
      const auto* rect = std::get_if<engine::RoundedRectShape>(&part->shape());
      // The reach below is worked out for rounded rectangles only, so a part of another shape
      // stops the test instead of going unchecked.
      ASSERT_NE(rect, nullptr);
      const engine::Vec3 c = part->transform().position();
      // Half the diagonal reaches the corners however the part is turned: a 3 by 4 rectangle
      // reaches 2.5. The distance less this reach is never more than the real gap, so the check
      // errs on the strict side.
      const float reach = std::hypot(rect->size.x, rect->size.y) / 2;
      EXPECT_GT(std::hypot(c.x - screw.x, c.y - screw.y) - reach, kScrewRadius) << part->gameObject().name();
    }
    engine.RunFrames(1, kFps);
  }
}

// ---- The new-obstacle introductions ----

struct NewFeatureTest : TutorialTest {
  // Set from Play before popup() or OpenPage() is used, and again after each further Play, since
  // both read the popups of that scene.
  GamePlayController* controller = nullptr;
  PopupNewFeature* popup() { return controller->popupNewFeature->GetComponent<PopupNewFeature>(); }
  static bool Open(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  // Closes through the popup's own hiding, which takes time; tests run half a second before they
  // expect it to be gone.
  static void Close(engine::Component& popup) { popup.gameObject().GetComponent<boltbox::AnimationPopup>()->OnHide(); }
  // The page open now, or nullptr if neither is.
  PopupTutorialFeature* OpenPage() {
    for (auto* page : {popup()->popupTutorial_2.get(), popup()->popupTutorial_3.get()})
      if (Open(page)) return page;
    return nullptr;
  }
};

TEST_F(NewFeatureTest, TheLevelAfterIceUnlocksGreetsItOnceAndItsPageSaysSoOnClosing) {
  controller = &Play(9);
  ASSERT_TRUE(Open(popup()));
  EXPECT_EQ(popup()->feature.typeFeature, boltbox::TypeNewFeature::ice);
  EXPECT_EQ(LastSound(), boltbox::ConstNameSound::new_feature);
  EXPECT_EQ(popup()->textName->text(), "Ice");
  EXPECT_TRUE(popup()->icon->sprite().has_value());
  Run(1);
  Close(*popup());
  Run(0.5);
  EXPECT_FALSE(Open(popup()));
  PopupTutorialFeature* page = OpenPage();
  ASSERT_EQ(page, popup()->popupTutorial_3.get()) << "ice has three pictures";
  EXPECT_EQ(page->textTitle->text(), "Ice");
  for (const auto& slot : page->imgTutorial) EXPECT_TRUE(slot->sprite().has_value()) << slot->gameObject().name();
  EXPECT_FALSE(page->textRope->activeSelf());
  Run(2);
  // Counted just before closing, so that the closing sound is shown to play exactly once and not
  // merely to be the last one.
  const std::size_t before = SoundsPlayed();
  Close(*page);
  Run(0.5);
  EXPECT_FALSE(Open(page));
  EXPECT_EQ(LastSound(), boltbox::ConstNameSound::new_ice);
  EXPECT_EQ(SoundsPlayed(), before + 1);
  for (const auto& part : page->allPart) EXPECT_EQ(part->localScale().x, 0) << "collapsed for the next showing";

  // The greeting is recorded under the obstacle's title, and the record outlives the scene:
  // loading level 9 again finds it and opens nothing.
  EXPECT_TRUE(UserData::GetStatusNewFeatureShown("Ice"));
  controller = &Play(9);
  EXPECT_FALSE(Open(popup())) << "a retried level does not greet the obstacle again";
  for (int level : {8, 10}) {
    controller = &Play(level);
    EXPECT_FALSE(Open(popup())) << level;
  }
}

TEST_F(NewFeatureTest, EachObstacleOpensItsOwnPageAndTheRopesPicturesRiseOnceForItsCaption) {
  struct Case {
    int level;
    std::string title;
    bool twoPictures;
    bool rope;
    std::string closingSound;  // empty: none
  };
  const Case cases[] = {
      {13, "Chains", false, false, std::string(boltbox::ConstNameSound::new_chain)},
      {17, "Ropes", false, true, ""},
      {21, "Doors", false, false, ""},
      {25, "Special screws", true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    controller = &Play(c.level);
    ASSERT_TRUE(Open(popup()));
    Run(1);
    Close(*popup());
    Run(0.5);
    PopupTutorialFeature* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page == popup()->popupTutorial_2.get(), c.twoPictures);
    EXPECT_EQ(page->isMode2, c.twoPictures);
    EXPECT_EQ(page->textTitle->text(), c.title);
    EXPECT_EQ(page->textRope->activeSelf(), c.rope);
    // Showing the page again leaves the pictures where one showing puts them; another obstacle's
    // data on the same page puts the rope's pictures back down and hides its caption.
    const auto ys = [page] {
      std::vector<float> out;
      for (const auto& slot : page->imgTutorial)
        out.push_back(slot->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition().y);
      return out;
    };
    // Taken after the page has opened, so for the rope these heights already include the raise.
    const std::vector<float> shown = ys();
    const boltbox::DataTutorialFeature data = page->feature;
    // Setting the same data again must not add the raise a second time; otherwise the pictures
    // would climb with each showing.
    page->SetData(data);
    EXPECT_EQ(ys(), shown);
    // Only the rope raises its pictures, so door data must bring each one down by exactly
    // kRopeRaise. The rope's data then goes back, so that the page closes as the rope's and its
    // closing sound is the one tested.
    if (c.rope) {
      boltbox::DataTutorialFeature door = data;
      door.typeFeature = boltbox::TypeNewFeature::door;
      page->SetData(door);
      for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(ys()[i] + PopupTutorialFeature::kRopeRaise, shown[i]);
      EXPECT_FALSE(page->textRope->activeSelf());
      page->SetData(data);
    }
    Run(2);
    // The name of the sound from the opening would still be here. Once it is cleared, an empty
    // name after closing means that no sound was played.
    sound->soundGame.clip.clear();
    Close(*page);
    Run(0.5);
    EXPECT_EQ(LastSound(), c.closingSound);
  }
}

// Parts grow one after another: after a start delay each takes its growth time, the next starting
// a gap later; the two-picture page runs the slower timings.
TEST_F(NewFeatureTest, ThePagesRevealTheirPartsOneAfterAnotherOnTheirOwnTimings) {
  controller = &Play(9);
  struct Timing {
    PopupTutorialFeature* page;
    float start, grow, gap;
  };
  const Timing timings[] = {
      {popup()->popupTutorial_3.get(), PopupTutorialFeature::kStartDelay, PopupTutorialFeature::kGrowTime, PopupTutorialFeature::kPartGap},
      {popup()->popupTutorial_2.get(), PopupTutorialFeature::kStartDelayMode2, PopupTutorialFeature::kGrowTimeMode2,
       PopupTutorialFeature::kPartGapMode2},
  };
  EXPECT_EQ(timings[0].start, 0.2f);
  EXPECT_EQ(timings[1].gap, 0.315f);
  for (const Timing& t : timings) {
    SCOPED_TRACE(t.page->gameObject().name());
    // The page is switched on directly, without the popup before it, so both layouts can be timed
    // in one scene. The moment of switching on is zero for the times below.
    t.page->gameObject().SetActive(true);
    const double shown = engine.time().time;
    // Runs the game up to a moment counted from the showing, then reads the part's scale. The wait
    // is worked out from the engine's clock, so the time spent in earlier checks is not added
    // twice.
    const auto scaleAt = [&](std::size_t part, double since) {
      Run(shown + since - engine.time().time);
      return t.page->allPart.at(part)->localScale().x;
    };
    // On the three-picture page the start delay is 0.2 s, so the first part must still be at scale
    // 0 after 0.18 s. The 0.02 s on either side is a little over one frame.
    EXPECT_EQ(scaleAt(0, t.start - 0.02), 0);
    EXPECT_NEAR(scaleAt(0, t.start + t.grow + 0.02), 1, 1e-3);
    EXPECT_EQ(scaleAt(1, t.start + t.gap - 0.02), 0);
    EXPECT_GT(scaleAt(1, t.start + t.gap + 0.05), 0);
    const std::size_t last = t.page->allPart.size() - 1;
    // Each wait ends on a frame, so later parts start up to a frame per gap late.
    EXPECT_NEAR(scaleAt(last, t.start + last * t.gap + t.grow + 0.1), 1, 1e-3);
    // Closed before the next page is timed, so the two are never open together.
    Close(*t.page);
    Run(0.5);
  }
}

}  // namespace
}  // namespace boltboxtest
