// The lucky-spin popup with the shipped wheel: the free spin and its cool-down, advert spins up to
// the day's limit, the prize saved with the spin when the wheel stops and shown a quarter of a
// second later, the same spin at any refresh rate, and the lamps' waves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/state/config_loader.h"
#include "game/state/helper.h"
#include "game/state/type_update_ui_home_screen.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/popups/popup_luck_spin.h"
#include "ui/popups/reward_popups_fixture.h"

namespace boltboxtest {
namespace {

using boltbox::EventID;
using boltbox::PopupLuckSpin;
using boltbox::UserData;

// Weights that make `cell` the only prize.
std::vector<float> OnlyCell(int cell) {
  // Six weights for the six cells, 0 to 5: OnlyCell(3) gives 0, 0, 0, 1, 0, 0. The index is not
  // checked, so a cell outside that range would write past the end.
  std::vector<float> weights(6, 0);
  weights[static_cast<std::size_t>(cell)] = 1;
  return weights;
}

// Adds the wheel to the shared reward fixture, which supplies the engine, the canvas, the advert
// SDK and the reward popup.
struct PopupLuckSpinTest : RewardPopupsFixture {
  boltbox::Helper* helper = nullptr;
  PopupLuckSpin* popup = nullptr;

  PopupLuckSpinTest() {
    helper = engine.CreateObject("Helper")->AddComponent<boltbox::Helper>();
    popup = boltbox::BuildPopupLuckSpin(canvas->transform());
    const auto loaded = boltbox::LoadConfigRecord<boltbox::ConfigSpin>("config_spin");
    // An expectation and not an assertion, because GoogleTest's ASSERT macros cannot be used in a
    // constructor. The next line therefore checks the record again before using it.
    EXPECT_TRUE(loaded.record) << loaded.error;
    if (loaded.record) popup->configSpin = *loaded.record;
    popup->popupReceiveReward = reward;
    engine.RunFrames(2);
  }

  void OpenWith(std::vector<float> weights) {
    // The weights are moved into the config here, so the line after the opening has to copy them
    // from the config and not from the parameter.
    popup->configSpin.percentRewards = std::move(weights);
    Open(*popup);
    // Set again once the popup is open, so the draw uses these weights whatever the opening did to
    // the popup's own list.
    popup->percentRewards = popup->configSpin.percentRewards;
  }
  std::string Count() const { return popup->textDailySpinCount->text(); }
  // Each look needs one mark on and the other off. If both or neither were shown, FreeLook and
  // AdvertLook would both be false, so they are not opposites.
  bool FreeLook() const { return popup->textFreeSpin->activeSelf() && !popup->objAdsSpin->activeSelf(); }
  bool AdvertLook() const { return !popup->textFreeSpin->activeSelf() && popup->objAdsSpin->activeSelf(); }
  bool ButtonsOn() const { return popup->btSpin->interactable() && popup->btClose->interactable(); }
  // Frames at fps until the wheel stops; checks nothing is paid before. Returns the game seconds.
  void SpinToTheEnd(int fps, const std::function<void()>& everyFrame = {}) {
    const double start = engine.time().time;
    const int spinsBefore = UserData::CountSpinDay();
    const int coinsBefore = UserData::CountCoin();
    // The frame limit is one minute of game time at the given rate, 3600 frames at 60 and 8640 at
    // 144, so a wheel that never stops fails the test instead of hanging it.
    for (int frame = 0; popup->rotate && frame < 60 * fps; ++frame) {
      // Checked before the frame is run, so the frame in which the wheel stops is free to spend
      // the spin and pay the prize.
      ASSERT_EQ(UserData::CountSpinDay(), spinsBefore) << "nothing is spent while the wheel turns";
      ASSERT_EQ(UserData::CountCoin(), coinsBefore) << "nothing is paid while the wheel turns";
      engine.RunFrames(1, fps);
      if (everyFrame) everyFrame();
    }
    EXPECT_FALSE(popup->rotate) << "the wheel stops within a minute";
    spinSeconds = engine.time().time - start;
  }
  // Returned through a field because the ASSERT macros in SpinToTheEnd need a function that
  // returns void.
  double spinSeconds = 0;  // game time of the last SpinToTheEnd
};

TEST_F(PopupLuckSpinTest, TheFreeSpinPaysItsPrizeOnceWhenTheWheelStopsAndStartsTheCoolDown) {
  struct Case {
    int cell;
    const char* key;
    int amount;
    const char* shown;
  };
  const Case cases[] = {{3, "countCoin", 100, "100"}, {1, "powerUpHole", 1, "x1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    UserData::Is_free_spin(true);
    UserData::CountSpinDay(0);
    // The counts of posted events below are per case, so the events of the case before are
    // dropped.
    events.clear();
    OpenWith(OnlyCell(c.cell));
    EXPECT_TRUE(FreeLook());
    EXPECT_EQ(Count(), "Daily spin count: 0/3");

    popup->btSpin->Click();
    EXPECT_FALSE(sdk.presentation()) << "a free spin needs no advert";
    EXPECT_TRUE(popup->rotate);
    EXPECT_FALSE(popup->btSpin->interactable());
    EXPECT_FALSE(popup->btClose->interactable());
    // The stop angle is absolute, 60 degrees for each cell: 180 for cell 3 and then 60 for cell 1,
    // not added to where the last spin ended.
    SpinToTheEnd(60);

    // The spin and its prize are saved together the moment the wheel stops.
    EXPECT_EQ(popup->wheel.z, 60.0f * c.cell);
    // Read straight from the stored preferences, before any further frame is run, so the prize
    // does not depend on the reward popup being shown.
    EXPECT_EQ(engine.prefs().GetInt(c.key), c.amount);
    EXPECT_EQ(UserData::CountSpinDay(), 1);
    EXPECT_FALSE(UserData::Is_free_spin());
    // The saved length is the full hour, while the manager's running count checked below has
    // already taken its first second off.
    EXPECT_EQ(UserData::SecondsQuitSpin(), 3600);
    EXPECT_EQ(UserData::DateQuitSpin(), boltbox::FormatDateTime(boltbox::LocalNow())) << "a kill from here keeps the cool-down";
    EXPECT_EQ(helper->timeLimitSpin, 3599) << "the manager's cool-down runs";
    EXPECT_EQ(Posts(EventID::UpDateCoin), c.amount == 100 ? 1 : 0);
    EXPECT_TRUE(AdvertLook());
    EXPECT_TRUE(ButtonsOn());
    EXPECT_EQ(Count(), "Daily spin count: 1/3");

    engine.RunSeconds(0.2);
    EXPECT_FALSE(Shown(*reward)) << "the prize shows a quarter of a second after the stop";
    // Makes 0.3 seconds since the stop, just past the quarter of a second; the check before it was
    // made at 0.2.
    engine.RunSeconds(0.1);
    EXPECT_TRUE(Shown(*reward));
    EXPECT_EQ(ShownRewards(), std::vector<std::string>{c.shown});
    engine.RunSeconds(kSettle);
    EXPECT_EQ(engine.prefs().GetInt(c.key), c.amount) << "paid once";
    Close(*reward);
    Close(*popup);
    ASSERT_EQ(Posts(EventID::UpdateUiHomeScreen), 1) << "closed without a free spin left";
    EXPECT_EQ(std::any_cast<boltbox::TypeUpdateUiHomeScreen>(payloads.back()), boltbox::TypeUpdateUiHomeScreen::noti);
    // Takes the prize away again, so this key's balance does not carry over.
    engine.prefs().SetInt(c.key, 0);
  }
}

TEST_F(PopupLuckSpinTest, AdvertSpinsNeedTheAdvertWatchedAndStopAtTheDailyLimit) {
  UserData::Is_free_spin(false);
  OpenWith(OnlyCell(4));  // 20 coins
  EXPECT_TRUE(AdvertLook());

  popup->btSpin->Click();
  ASSERT_TRUE(sdk.presentation());
  EXPECT_EQ(sdk.presentation()->placement, "lucky_spin");
  FinishAdvert(/*watched=*/false);
  EXPECT_FALSE(popup->rotate) << "an advert closed early spins nothing";
  EXPECT_TRUE(ButtonsOn());
  EXPECT_EQ(Count(), "Daily spin count: 0/3");

  for (int spin = 1; spin <= 3; ++spin) {
    SCOPED_TRACE(spin);
    popup->btSpin->Click();
    ASSERT_TRUE(sdk.presentation());
    // Kept while the advert is still up, so the same reward can be reported a second time after
    // its spin is over.
    const std::function<void()> reportAgain = RewardAction();
    engine.RunSeconds(kWholeAdvert);
    EXPECT_TRUE(popup->rotate) << "the reward starts the spin";
    // Holds for the second and third advert as well, so the steps are counted anew for each spin.
    EXPECT_EQ(popup->stepsTaken(), 0) << "the wheel waits while the advert covers it";
    ASSERT_TRUE(sdk.Close());
    SpinToTheEnd(60);
    // Called when the wheel is at rest, the moment when a repeated report could most easily start
    // another spin.
    reportAgain();
    EXPECT_FALSE(popup->rotate) << "one advert, one spin";
    EXPECT_EQ(UserData::CountCoin(), 20 * spin);
    EXPECT_EQ(Count(), "Daily spin count: " + std::to_string(spin) + "/3");
    EXPECT_FALSE(UserData::Is_free_spin());
    EXPECT_EQ(helper->timeLimitSpin, 0) << "advert spins start no cool-down";
    engine.RunSeconds(kSettle);
    Close(*reward);
    // After the third spin the daily limit of 3 is reached, and the button must stay off even
    // though the wheel has stopped.
    EXPECT_EQ(popup->btSpin->interactable(), spin < 3);
  }
  // Calls the handler directly, past the disabled button, so the limit has to hold in the handler
  // as well.
  popup->BtSpin();
  EXPECT_FALSE(sdk.presentation());

  // The next opening of a new day reads the count again; the cool-down's end shows the free look.
  Close(*popup);
  UserData::CountSpinDay(0);
  Open(*popup);
  EXPECT_EQ(Count(), "Daily spin count: 0/3");
  EXPECT_TRUE(popup->btSpin->interactable());
  boltbox::EventDispatcher::Instance()->PostEvent(EventID::CountDownSpinComplete);
  EXPECT_TRUE(FreeLook());
}

TEST_F(PopupLuckSpinTest, TheSpinTakesTheSamePathAndTimeAtAnyRefreshRate) {
  std::map<int, float> path60;  // the wheel's angle after each step at 60 frames a second
  int steps60 = 0;
  // 60 must come first: its run fills path60 and steps60, which the other rates are compared with.
  for (int fps : {60, 30, 144}) {
    SCOPED_TRACE(std::to_string(fps) + " fps");
    UserData::Is_free_spin(true);
    UserData::CountSpinDay(0);
    // Each run starts from the same angle. Otherwise the second run would begin at the 120 degrees
    // where the first one ended.
    popup->wheel.z = 0;
    OpenWith(OnlyCell(2));
    popup->btSpin->Click();
    std::map<int, float> path;
    // Keyed by step and not by frame. At 144 frames a second several frames can share a step, and
    // at 30 one frame can cover two, so only the steps seen at a frame's end are recorded.
    SpinToTheEnd(fps, [&] { path[popup->stepsTaken()] = popup->wheel.z; });
    const double seconds = spinSeconds;
    if (fps == 60) {
      path60 = path;
      steps60 = popup->stepsTaken();
      // Prints the measured length for the reader of the log; it checks nothing.
      std::printf("a spin to cell 2: %d steps, %.3f s of game time\n", steps60, seconds);
    }
    EXPECT_EQ(popup->stepsTaken(), steps60);
    // The wheel's end is only noticed at the end of a frame, so one frame is allowed: about 0.033
    // seconds at 30 frames a second.
    EXPECT_NEAR(seconds, steps60 / 60.0, 1.0 / fps + 1e-9) << "within a frame of the steps' time";
    for (const auto& [step, z] : path) {
      // Leaves out the time before the first step and the final one, whose resting angle is
      // checked exactly below.
      if (step > 0 && step < steps60) {
        EXPECT_EQ(z, path60.at(step)) << "step " << step;
      }
    }
    EXPECT_EQ(popup->wheel.z, 120.0f);
    EXPECT_EQ(popup->targetTranform->transform().localRotationZ(), 120.0f);
    engine.RunSeconds(kSettle);
    Close(*reward);
    Close(*popup);
  }
}

TEST_F(PopupLuckSpinTest, TheLampsSwapInTwoWavesAndStopWithThePopup) {
  // A lamp counts as lit when it shows the texture of the first light sprite. The textures are
  // compared by identity.
  const auto lit = [this](int lamp) {
    return popup->imgLight[static_cast<std::size_t>(lamp)]->sprite()->texture == popup->spriteLight[0]->texture;
  };
  // Activated directly, so the times added up below count from this moment.
  popup->gameObject().SetActive(true);
  ASSERT_EQ(popup->imgLight.size(), 16u);
  EXPECT_TRUE(lit(0));
  EXPECT_FALSE(lit(1)) << "every other lamp lit, so a wave runs round the ring";
  engine.RunSeconds(0.84);
  EXPECT_TRUE(lit(0)) << "the first wave starts 0.85 s after the opening";
  engine.RunSeconds(0.04);
  EXPECT_FALSE(lit(0));
  EXPECT_FALSE(lit(1)) << "the next lamp waits its 0.055 s";
  // Now 0.95 seconds in. Lamp 1 swapped at 0.85 + 0.055 = 0.905, and the second wave is not due
  // before 1.0.
  engine.RunSeconds(0.07);
  EXPECT_TRUE(lit(1));
  EXPECT_FALSE(lit(0));
  engine.RunSeconds(0.1);
  EXPECT_TRUE(lit(0)) << "the second wave swaps it back 0.15 s later";
  // Lets both waves run out. The last of the 16 lamps swaps back at about 1.0 + 15 * 0.055 = 1.825
  // seconds, and this wait ends at about 2.13.
  engine.RunSeconds(16 * 0.055 + 0.2);
  EXPECT_TRUE(popup->IsInvoking("RunAnimLight")) << "the next pair of waves is due in 1 or 2 s";
  // The next waves were still pending a moment ago, so hiding the popup has to cancel them.
  popup->gameObject().SetActive(false);
  EXPECT_FALSE(popup->IsInvoking("RunAnimLight"));
}

}  // namespace
}  // namespace boltboxtest
