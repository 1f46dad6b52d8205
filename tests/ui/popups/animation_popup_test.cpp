/*
 * Runs popups from the fixture frame by frame and checks the panel motion, the backdrop fade, the
 * pop-in of the parts, the observer calls and the ways a popup closes. Activating the root or
 * calling OnShow opens a popup; OnHide closes it and ends by deactivating or destroying the root.
 * OnHide is ignored while the opening motion runs, so tests let the panel arrive before they
 * close. Panel and backdrop follow real time while the parts follow game time, which is why some
 * tests run on well after the panel has arrived.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "game/audio/sound_controller.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "popup_fixture.h"

namespace boltboxtest {
namespace {

using boltbox::AnimationPopup;
using boltbox::PopupAnimationType;
using ::testing::ElementsAre;

// One panel motion lasts 0.25 s: 15 frames at 60 fps.
constexpr int kMotionFrames = 15;

class AnimationPopupTest : public PopupFixture {};

struct MotionCase {
  const char* name;
  PopupAnimationType type;
  float hidden;  // where the panel starts opening and ends closing
  float rest;
  // Reads the one value this motion changes, so a single test body serves every row.
  float (*read)(const PopupFixture::Popup&);
};

float PanelScale(const PopupFixture::Popup& p) { return p.content->transform().localScale().x; }
float PanelX(const PopupFixture::Popup& p) { return p.content->anchoredPosition().x; }
float PanelY(const PopupFixture::Popup& p) { return p.content->anchoredPosition().y; }

// The default screen is 540 x 960: two widths are 1080 and a third of the height is 320.
const MotionCase kMotions[] = {
    {"scale", PopupAnimationType::scale, 0.0f, 1.0f, PanelScale},
    {"moveLeft", PopupAnimationType::moveLeft, -1080.0f, 0.0f, PanelX},
    {"moveRight", PopupAnimationType::moveRight, 1080.0f, 0.0f, PanelX},
    {"moveDown", PopupAnimationType::moveDown, 420.0f, 100.0f, PanelY},
};

// The hidden place is relative to the resting one: moveDown rests at 100 and starts a third of the
// height above it, 100 + 320 = 420.
TEST_F(AnimationPopupTest, EachMotionOpensAndClosesBetweenItsHiddenAndRestingPlaceInAQuarterSecond) {
  for (const MotionCase& c : kMotions) {
    SCOPED_TRACE(c.name);
    Popup popup = BuildPopup(c.type);
    popup.root->SetActive(true);
    EXPECT_FLOAT_EQ(c.read(popup), c.hidden);
    EXPECT_FALSE(popup.animation->isAnimationCompleted);

    // Stops one frame short, at 14/60 s, to prove that the motion neither ends early nor reaches
    // its place before it reports completion.
    engine.RunFrames(kMotionFrames - 1);
    EXPECT_FALSE(popup.animation->isAnimationCompleted);
    EXPECT_GT(std::abs(c.read(popup) - c.rest), 1e-3f);
    engine.RunFrames(1);
    EXPECT_TRUE(popup.animation->isAnimationCompleted);
    EXPECT_FLOAT_EQ(c.read(popup), c.rest);
    // The other axes are left alone.
    EXPECT_EQ(popup.content->anchoredPosition(), (engine::Vec2{0, 100}));
    EXPECT_EQ(popup.content->transform().localScale(), engine::Vec3::One());

    // Gives the parts and the delayed end of the opening time to finish, so the close starts from
    // a settled popup.
    engine.RunSeconds(1);
    popup.animation->OnHide();
    // OnHide itself does not move the panel; the first change comes with the next frame.
    EXPECT_FLOAT_EQ(c.read(popup), c.rest);
    engine.RunFrames(kMotionFrames - 1);
    EXPECT_TRUE(popup.root->activeSelf());
    EXPECT_FALSE(popup.animation->isAnimationCompleted);
    EXPECT_GT(std::abs(c.read(popup) - c.hidden), 1e-3f);
    engine.RunFrames(1);
    // The same frame that brings the panel to its hidden place also deactivates the root.
    EXPECT_FALSE(popup.root->activeSelf());
    EXPECT_TRUE(popup.animation->isAnimationCompleted);
    EXPECT_FLOAT_EQ(c.read(popup), c.hidden);
  }
}

TEST_F(AnimationPopupTest, BackdropFadesLinearlyToItsEndAlphaAndBackKeepingItsColour) {
  Popup popup = BuildPopup(PopupAnimationType::moveDown);
  popup.animation->backgroundEndAlpha = 0.6f;
  popup.root->SetActive(true);
  EXPECT_FLOAT_EQ(popup.backdrop->color().a, 0.0f);
  engine.RunFrames(6);
  // Six of fifteen frames on a straight line: 0.6 * 6 / 15 = 0.24.
  EXPECT_NEAR(popup.backdrop->color().a, 0.6f * 6 / kMotionFrames, 1e-4f);
  engine.RunFrames(kMotionFrames - 6);
  EXPECT_FLOAT_EQ(popup.backdrop->color().a, 0.6f);

  popup.animation->OnHide();
  EXPECT_FLOAT_EQ(popup.backdrop->color().a, 0.6f);
  engine.RunFrames(kMotionFrames);
  const engine::Color faded = popup.backdrop->color();
  EXPECT_FLOAT_EQ(faded.a, 0.0f);
  // Alpha is put back to 1 so that the comparison is about the other channels.
  EXPECT_EQ((engine::Color{faded.r, faded.g, faded.b, 1}), kBackdropColor);
}

TEST_F(AnimationPopupTest, PanelAndBackdropRunOnRealTimeWhilePartsWaitForGameTime) {
  Popup popup = BuildPopup(PopupAnimationType::moveLeft);
  // Game time is stopped before the opening, so whatever still moves runs on real time.
  engine.time().timeScale = 0;
  popup.root->SetActive(true);
  engine.RunFrames(kMotionFrames);
  EXPECT_TRUE(popup.animation->isAnimationCompleted);
  EXPECT_FLOAT_EQ(PanelX(popup), 0.0f);
  EXPECT_FLOAT_EQ(popup.backdrop->color().a, 0.9f);
  engine.RunSeconds(2);
  for (engine::GameObject* part : popup.parts) EXPECT_EQ(part->transform().localScale().x, 0.0f);

  // The waiting pop-in carries on once game time flows again; the popup is not reopened.
  engine.time().timeScale = 1;
  engine.RunSeconds(2);
  EXPECT_FLOAT_EQ(popup.parts[0]->transform().localScale().x, 1.0f);
}

TEST_F(AnimationPopupTest, PartsPopInOneByOneAndSkipInactivePartsWithoutAPause) {
  Popup popup = BuildPopup(PopupAnimationType::moveLeft);
  // Set before opening, so the pop-in is planned without this part.
  popup.parts[1]->SetActive(false);
  popup.root->SetActive(true);
  auto scale = [&](int i) { return popup.parts[i]->transform().localScale(); };
  // 1 ms frames. The pop-in starts 1/12 s after opening, and every next shown piece 0.15 s later.
  engine.RunFrames(80, 1000);
  // 80 ms is just short of 1/12 s, about 83 ms.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(scale(i).x, 0.0f) << i;
  engine.RunFrames(10, 1000);
  EXPECT_GT(scale(0).x, 0.0f);
  engine.RunFrames(140, 1000);  // 0.23 s
  // Part 2 takes the slot right after part 0 and starts at about 83 + 150 = 233 ms. If the
  // inactive part 1 cost a pause, it would start only at about 383 ms and the check at 250 ms
  // would fail.
  EXPECT_EQ(scale(2).x, 0.0f);
  float overshoot = scale(0).x;
  for (int frame = 0; frame < 20; ++frame) {  // to 0.25 s
    engine.RunFrames(1, 1000);
    overshoot = std::max(overshoot, scale(0).x);
  }
  EXPECT_GT(scale(2).x, 0.0f);
  // The peak is followed to 0.45 s, because the pop-in goes beyond the final scale of 1 before it
  // settles.
  for (int frame = 0; frame < 200; ++frame) {
    engine.RunFrames(1, 1000);
    overshoot = std::max(overshoot, scale(0).x);
  }
  EXPECT_GT(overshoot, 1.05f);

  engine.RunSeconds(1);
  // Each part settles at its recorded x scale, on both axes.
  EXPECT_EQ(scale(0), (engine::Vec3{1.0f, 1.0f, 1}));
  // The skipped part keeps the zero scale it was given at opening.
  EXPECT_EQ(scale(1).x, 0.0f);
  EXPECT_EQ(scale(2), (engine::Vec3{1.2f, 1.2f, 1}));
}

TEST_F(AnimationPopupTest, ReopeningPopsThePartsInAgainFromNothing) {
  Popup popup = BuildPopup(PopupAnimationType::scale);
  popup.parts[1]->SetActive(false);
  popup.root->SetActive(true);
  engine.RunSeconds(1.5);
  popup.animation->OnHide();
  engine.RunSeconds(0.5);
  ASSERT_FALSE(popup.root->activeSelf());
  // Closing leaves the parts at zero, so the next opening cannot flash them at full size.
  for (engine::GameObject* part : popup.parts) EXPECT_EQ(part->transform().localScale().x, 0.0f);

  // This part sat out the first opening, so its return to 0.8 shows that its scale was recorded
  // all the same.
  popup.parts[1]->SetActive(true);
  popup.root->SetActive(true);
  // Still before the 1/12 s at which the pop-in begins.
  engine.RunSeconds(0.05);
  for (engine::GameObject* part : popup.parts) EXPECT_EQ(part->transform().localScale().x, 0.0f);
  engine.RunSeconds(1.5);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(popup.parts[i]->transform().localScale().x, kPartScales[i]) << i;
}

TEST_F(AnimationPopupTest, ShowDurationClosesThePopupAndAnEarlierCloseCancelsIt) {
  Popup timed = BuildPopup(PopupAnimationType::moveLeft);
  timed.animation->showDuration = 3;
  timed.root->SetActive(true);
  engine.RunSeconds(2.95);
  EXPECT_TRUE(timed.animation->isAnimationCompleted);
  // 3.05 s after opening the timer has started the closing motion, but its 0.25 s are not over, so
  // the root is still active.
  engine.RunSeconds(0.1);
  EXPECT_FALSE(timed.animation->isAnimationCompleted);
  EXPECT_TRUE(timed.root->activeSelf());
  engine.RunSeconds(0.3);
  EXPECT_FALSE(timed.root->activeSelf());

  Popup early = BuildPopup(PopupAnimationType::moveLeft);
  early.animation->showDuration = 3;
  RecordObservers(*early.animation);
  early.root->SetActive(true);
  engine.RunSeconds(1);
  early.animation->OnHide();
  // Runs to 5 s, past the 3 s mark. A single start:0 shows that the timer did not close the popup
  // a second time.
  engine.RunSeconds(4);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "start:0"), 1);
}

TEST_F(AnimationPopupTest, CloseIsIgnoredWhileTheOpeningMotionRuns) {
  Popup popup = BuildPopup(PopupAnimationType::moveRight);
  RecordObservers(*popup.animation);
  popup.root->SetActive(true);
  engine.RunFrames(5);
  // Five of fifteen frames in, this call is dropped, not queued: the opening runs to its end and
  // no start:0 is heard.
  popup.animation->OnHide();
  engine.RunFrames(kMotionFrames);
  EXPECT_TRUE(popup.root->activeSelf());
  EXPECT_TRUE(popup.animation->isAnimationCompleted);
  EXPECT_FLOAT_EQ(PanelX(popup), 0.0f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "start:0"), 0);

  popup.animation->OnHide();
  engine.RunFrames(kMotionFrames);
  EXPECT_FALSE(popup.root->activeSelf());
}

TEST_F(AnimationPopupTest, ObserversHearOpeningAndClosingInOrder) {
  Popup popup = BuildPopup(PopupAnimationType::moveRight);
  RecordObservers(*popup.animation);
  struct State {
    bool active, completed;
  };
  std::vector<State> atCompleted;
  // Replaces the recording observer, so it logs the call itself and also notes the popup's state
  // at that moment.
  popup.animation->onCompleted = [&](bool opened) {
    calls.push_back(std::string("completed:") + (opened ? "1" : "0"));
    atCompleted.push_back({popup.root->activeSelf(), popup.animation->isAnimationCompleted});
  };

  popup.root->SetActive(true);
  EXPECT_THAT(calls, ElementsAre("start:1"));
  engine.RunFrames(kMotionFrames);
  EXPECT_THAT(calls, ElementsAre("start:1", "completed:1"));
  // The whole opening counts as finished half a second of game time after the panel arrives.
  engine.RunSeconds(0.48);
  EXPECT_EQ(calls.size(), 2u);
  engine.RunSeconds(0.04);
  // 0.48 s was too early and 0.52 s is past the half second.
  EXPECT_THAT(calls, ElementsAre("start:1", "completed:1", "animationCompleted:1"));

  calls.clear();
  popup.animation->OnHide();
  EXPECT_THAT(calls, ElementsAre("start:0"));
  engine.RunFrames(kMotionFrames);
  // Closing has no such delay: both end calls come with the last frame of the motion.
  EXPECT_THAT(calls, ElementsAre("start:0", "completed:0", "animationCompleted:0"));
  ASSERT_EQ(atCompleted.size(), 2u);
  EXPECT_TRUE(atCompleted[0].active && atCompleted[0].completed);
  // On closing, the root is already inactive when onCompleted runs, so an observer cannot count on
  // an active popup there.
  EXPECT_TRUE(!atCompleted[1].active && atCompleted[1].completed);

  // Closing straight after the panel arrives drops the pending end of the opening.
  calls.clear();
  popup.root->SetActive(true);
  engine.RunFrames(kMotionFrames);
  popup.animation->OnHide();
  // Long enough for a pending animationCompleted:1 to show up if the close had not dropped it.
  engine.RunSeconds(1);
  EXPECT_THAT(calls, ElementsAre("start:1", "completed:1", "start:0", "completed:0", "animationCompleted:0"));
}

TEST_F(AnimationPopupTest, DestroyOnHideDestroysThePopupAfterTheClosingMotion) {
  Popup popup = BuildPopup(PopupAnimationType::moveDown);
  popup.animation->destroyOnHide = true;
  RecordObservers(*popup.animation);
  // A Ref can still be asked after the object is destroyed, where a raw pointer would dangle.
  const engine::Ref<engine::GameObject> root(popup.root);
  popup.root->SetActive(true);
  engine.RunSeconds(1);
  calls.clear();
  popup.animation->OnHide();
  engine.RunFrames(kMotionFrames - 1);
  EXPECT_TRUE(root.alive());
  engine.RunFrames(1);
  EXPECT_FALSE(root.alive());
  // A destroyed popup does not send animationCompleted:0, unlike one that is only hidden.
  EXPECT_THAT(calls, ElementsAre("start:0", "completed:0"));
}

TEST_F(AnimationPopupTest, ScalePopupOpenedByOnShowWhileHiddenOpensOnce) {
  Popup popup = BuildPopup(PopupAnimationType::scale);
  RecordObservers(*popup.animation);
  // OnShow activates the root, and activation opens a popup too; the two together must give one
  // opening, so each call is expected once.
  popup.animation->OnShow();
  EXPECT_TRUE(popup.root->activeSelf());
  engine.RunSeconds(2);
  EXPECT_THAT(calls, ElementsAre("start:1", "completed:1", "animationCompleted:1"));
  EXPECT_FLOAT_EQ(PanelScale(popup), 1.0f);
  EXPECT_FLOAT_EQ(popup.parts[2]->transform().localScale().x, 1.2f);
}

TEST_F(AnimationPopupTest, ScalePopupOpensToTheWidthRatioOfANarrowScreen) {
  SetScreen(540, 1200);  // 9:20
  CreateHelper();
  Popup popup = BuildPopup(PopupAnimationType::scale);
  popup.root->SetActive(true);
  // 540 / 1200 is 0.45 and the default 540 / 960 is 0.5625; 0.45 / 0.5625 = 0.8.
  EXPECT_FLOAT_EQ(popup.animation->valueScale, 0.8f);
  engine.RunFrames(kMotionFrames);
  EXPECT_FLOAT_EQ(PanelScale(popup), 0.8f);
  popup.animation->OnHide();
  // The close starts from 0.8 and does not jump to full scale first.
  EXPECT_FLOAT_EQ(PanelScale(popup), 0.8f);
  engine.RunFrames(kMotionFrames);
  EXPECT_FLOAT_EQ(PanelScale(popup), 0.0f);
}

TEST_F(AnimationPopupTest, NonePopupShowsAtOnceWithoutMotionOrFade) {
  Popup popup = BuildPopup(PopupAnimationType::none);
  // Hidden on purpose: opening has to switch the panel on itself.
  popup.content->gameObject().SetActive(false);
  RecordObservers(*popup.animation);
  popup.root->SetActive(true);
  EXPECT_TRUE(popup.content->gameObject().activeSelf());
  // The three calls arrive during activation, before any frame has run.
  EXPECT_THAT(calls, ElementsAre("start:1", "completed:1", "animationCompleted:1"));
  EXPECT_TRUE(popup.animation->isAnimationCompleted);
  engine.RunSeconds(0.1);
  EXPECT_EQ(popup.content->anchoredPosition(), (engine::Vec2{0, 100}));
  EXPECT_EQ(popup.content->transform().localScale(), engine::Vec3::One());
  EXPECT_EQ(popup.backdrop->color(), kBackdropColor);
}

TEST_F(AnimationPopupTest, NonePopupPopsItsPartsOutLastToFirstBeforeItHides) {
  struct Case {
    bool scalePartOnHide;
    double hiddenAfter;  // seconds after OnHide
  };
  // Three parts leave one after another, 0.15 s apart, so hiding takes 3 * 0.15 = 0.45 s.
  for (const Case c : {Case{true, 0.45}, Case{false, 0.0}}) {
    SCOPED_TRACE(c.scalePartOnHide);
    calls.clear();
    Popup popup = BuildPopup(PopupAnimationType::none);
    popup.animation->scalePartOnHide = c.scalePartOnHide;
    RecordObservers(*popup.animation);
    popup.root->SetActive(true);
    engine.RunSeconds(1.5, 1000);
    calls.clear();
    popup.animation->OnHide();
    // With no parts to wait for, the popup hides and reports its end inside OnHide.
    if (!c.scalePartOnHide) {
      EXPECT_FALSE(popup.root->activeSelf());
      EXPECT_THAT(calls, ElementsAre("start:0", "completed:0", "animationCompleted:0"));
      continue;
    }
    auto scale = [&](int i) { return popup.parts[i]->transform().localScale().x; };
    engine.RunSeconds(0.1, 1000);
    // At 0.1 s only the last part is shrinking. At 0.25 s the middle one has begun, and the first
    // follows at 0.3 s.
    EXPECT_LT(scale(2), 1.2f);
    EXPECT_FLOAT_EQ(scale(1), 0.8f);
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
    engine.RunSeconds(0.15, 1000);
    EXPECT_LT(scale(1), 0.8f);
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
    // Runs to 0.44 s, just before the root goes; the next 0.02 s cross the 0.45 s mark.
    engine.RunSeconds(c.hiddenAfter - 0.25 - 0.01, 1000);
    EXPECT_LT(scale(0), 1.0f);
    EXPECT_TRUE(popup.root->activeSelf());
    EXPECT_THAT(calls, ElementsAre("start:0"));
    engine.RunSeconds(0.02, 1000);
    EXPECT_FALSE(popup.root->activeSelf());
    EXPECT_THAT(calls, ElementsAre("start:0", "completed:0", "animationCompleted:0"));
  }
}

TEST_F(AnimationPopupTest, AFailureWhileClosingIsDroppedAndThePopupStaysWhereItGot) {
  engine::LogCapture log;
  // Throws on closing only, so the opening passes with the same observer attached.
  const auto failOnClose = [](bool flag) {
    if (!flag) throw std::runtime_error("observer failed");
  };

  Popup startFails = BuildPopup(PopupAnimationType::moveLeft);
  startFails.root->SetActive(true);
  engine.RunSeconds(1);
  startFails.animation->onAnimationStart = failOnClose;
  EXPECT_NO_THROW(startFails.animation->OnHide());
  engine.RunFrames(kMotionFrames);
  // The observer fails before the motion begins, so the popup stays open at its resting place and
  // still counts as completed.
  EXPECT_TRUE(startFails.root->activeSelf());
  EXPECT_TRUE(startFails.animation->isAnimationCompleted);
  EXPECT_FLOAT_EQ(PanelX(startFails), 0.0f);
  EXPECT_TRUE(log.Contains("observer failed"));

  // Without this the second search would find the message of the first failure.
  log.Clear();
  Popup completionFails = BuildPopup(PopupAnimationType::moveLeft);
  RecordObservers(*completionFails.animation);
  completionFails.animation->onCompleted = failOnClose;
  completionFails.root->SetActive(true);
  engine.RunSeconds(1);
  calls.clear();
  completionFails.animation->OnHide();
  // This observer runs at the end of the motion, so the exception arises inside a frame and not in
  // OnHide.
  EXPECT_NO_THROW(engine.RunFrames(kMotionFrames));
  EXPECT_FALSE(completionFails.root->activeSelf());
  // The root is hidden before onCompleted is called, so the popup is gone, but the failure cuts
  // off the animationCompleted call that would follow.
  EXPECT_THAT(calls, ElementsAre("start:0"));
  EXPECT_TRUE(log.Contains("observer failed"));
}

TEST_F(AnimationPopupTest, PopupWithoutBackdropStillOpensAndCloses) {
  Popup popup = BuildPopup(PopupAnimationType::moveDown);
  popup.animation->background = nullptr;
  popup.root->SetActive(true);
  engine.RunFrames(kMotionFrames);
  EXPECT_TRUE(popup.animation->isAnimationCompleted);
  popup.animation->OnHide();
  engine.RunFrames(kMotionFrames);
  EXPECT_FALSE(popup.root->activeSelf());
  // Without the reference the popup leaves the backdrop object untouched.
  EXPECT_EQ(popup.backdrop->color(), kBackdropColor);
}

TEST_F(AnimationPopupTest, EveryButtonBelowThePopupGetsTheClickSoundOnFirstStart) {
  int clicks = 0;
  auto* sound = engine.CreateObject("SoundController")->AddComponent<boltbox::SoundController>();
  sound->soundClickAction = [&clicks] { ++clicks; };
  Popup popup = BuildPopup(PopupAnimationType::moveLeft);
  auto* close = popup.parts[0]->AddComponent<engine::ui::Button>();
  engine::GameObject* hiddenRow = engine.CreateObject("HiddenRow", &popup.content->transform());
  // The row is inactive when the popup starts, so the search for buttons has to include inactive
  // children.
  hiddenRow->SetActive(false);
  auto* later = engine.CreateObject("Later", &hiddenRow->transform())->AddComponent<engine::ui::Button>();

  popup.root->SetActive(true);
  engine.RunFrames(1);
  hiddenRow->SetActive(true);
  close->Click();
  later->Click();
  // One sound for each of the two clicks, so no button is wired twice.
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace boltboxtest
