/*
 * Builds a heart counter on the test canvas and checks which of its parts show for a given heart
 * state, how it follows bus events and how it formats the countdowns sent by the helper. The heart
 * count and the infinite flag live in UserData statics, so a test sets them before the bar is
 * built or before it posts an event. The bar draws as soon as it is activated, but it registers
 * its handlers at start, so an engine step has to come before events or ticks can reach it.
 */
#include <gtest/gtest.h>

#include "game/state/helper.h"
#include "game/state/user_data.h"
#include "hud_fixture.h"
#include "platform/ui/button.h"
#include "ui/hud/health_bar.h"

namespace boltboxtest {
namespace {

using boltbox::HealthBar;
using boltbox::UserData;

class HealthBarTest : public HudFixture {
 protected:
  // Pointers to the parts of one bar. The objects belong to the scene, so none of these may be
  // used once root is destroyed.
  struct Bar {
    engine::GameObject* root = nullptr;
    HealthBar* bar = nullptr;
    engine::ui::Text *textTime = nullptr, *textHeart = nullptr, *textInfinity = nullptr;
    engine::GameObject *notiMax = nullptr, *iconAdd = nullptr, *iconInfinity = nullptr;
    engine::ui::Button* button = nullptr;
  };

  // Built inactive and activated once filled, as a screen builds it.
  Bar BuildBar() {
    Bar b;
    b.root = Node("HealthBar", canvas);
    b.root->SetActive(false);
    b.button = b.root->AddComponent<engine::ui::Button>();
    b.textTime = TextNode("TextTime", b.root);
    b.textHeart = TextNode("TextHeart", b.root);
    b.textInfinity = TextNode("TextInfinity", b.root);
    b.notiMax = Node("NotiMax", b.root);
    b.iconAdd = Node("IconAdd", b.root);
    b.iconInfinity = Node("IconInfinity", b.root);
    // Authored hidden: only infinite hearts show them.
    b.iconInfinity->SetActive(false);
    b.textInfinity->gameObject().SetActive(false);
    b.bar = b.root->AddComponent<HealthBar>();
    b.bar->textTime = b.textTime;
    b.bar->textHeart = b.textHeart;
    b.bar->textInfinityHeart = b.textInfinity;
    b.bar->notiMaxHeart = b.notiMax;
    b.bar->iconAdd = b.iconAdd;
    b.bar->iconInfinity = b.iconInfinity;
    b.bar->btMe = b.button;
    // Activation draws the bar at once, so its fields have to be filled by now.
    b.root->SetActive(true);
    return b;
  }
};

TEST_F(HealthBarTest, ShowsTheCountTheNextHeartTimerOrTheInfinityCountdown) {
  struct Case {
    int hearts;
    bool infinite;
    bool add, full, timer, count, infinity;
    const char* countText;
  };
  // Five hearts count as full: the notice shows, and the add icon and timer do not. With infinite
  // hearts the stored 2 is not written, so the hidden count label is still expected to be empty.
  const Case cases[] = {
      {5, false, false, true, false, true, false, "5"},
      {4, false, true, false, true, true, false, "4"},
      {0, false, true, false, true, true, false, "0"},
      {2, true, false, false, false, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hearts << " hearts, infinite " << c.infinite);
    UserData::CountHeart(c.hearts);
    UserData::Is_heart_infinite(c.infinite);
    Bar b = BuildBar();
    EXPECT_EQ(Shown(b.iconAdd), c.add);
    EXPECT_EQ(Shown(b.notiMax), c.full);
    EXPECT_EQ(Shown(b.textTime), c.timer);
    EXPECT_EQ(Shown(b.textHeart), c.count);
    EXPECT_EQ(Shown(b.iconInfinity), c.infinity);
    EXPECT_EQ(Shown(b.textInfinity), c.infinity);
    EXPECT_EQ(b.textHeart->text(), c.countText);
    engine.Destroy(b.root);
  }
}

TEST_F(HealthBarTest, RedrawsWhenTheHeartsChangeOnTheBus) {
  UserData::CountHeart(5);
  Bar b = BuildBar();
  engine.Step(0.01);  // start: the bus handlers are registered
  // Each event has to cause a redraw by itself. A round ends on 5 hearts, so the second event also
  // starts from the full display.
  for (boltbox::EventID id : {boltbox::EventID::UpDateHeart, boltbox::EventID::EndTimeHeart}) {
    UserData::CountHeart(3);
    boltbox::EventDispatcher::Instance()->PostEvent(id);
    EXPECT_EQ(b.textHeart->text(), "3");
    EXPECT_TRUE(Shown(b.iconAdd));
    EXPECT_FALSE(Shown(b.notiMax));
    UserData::CountHeart(5);
    boltbox::EventDispatcher::Instance()->PostEvent(id);
    EXPECT_EQ(b.textHeart->text(), "5");
    EXPECT_TRUE(Shown(b.notiMax));
  }
}

TEST_F(HealthBarTest, InfiniteHeartsStartingHideTheCountAndTheirEndRefillsTheHearts) {
  UserData::CountHeart(2);
  Bar b = BuildBar();
  engine.Step(0.01);
  // The event is posted without a payload, so the flag has to be set first.
  UserData::Is_heart_infinite(true);
  boltbox::EventDispatcher::Instance()->PostEvent(boltbox::EventID::SetStatusInfinityHeart);
  EXPECT_TRUE(Shown(b.iconInfinity));
  EXPECT_TRUE(Shown(b.textInfinity));
  EXPECT_FALSE(Shown(b.textHeart));
  EXPECT_FALSE(Shown(b.iconAdd));
  EXPECT_FALSE(Shown(b.notiMax));
  EXPECT_FALSE(Shown(b.textTime));
  EXPECT_EQ(UserData::CountHeart(), 2);

  UserData::Is_heart_infinite(false);
  boltbox::EventDispatcher::Instance()->PostEvent(boltbox::EventID::SetStatusInfinityHeart);
  // The test writes no count here: handling the end of infinite hearts raises the stored 2 to 5,
  // which is full, so the add icon and the timer stay hidden.
  EXPECT_EQ(UserData::CountHeart(), 5);
  EXPECT_EQ(b.textHeart->text(), "5");
  EXPECT_TRUE(Shown(b.textHeart));
  EXPECT_TRUE(Shown(b.notiMax));
  EXPECT_FALSE(Shown(b.iconAdd));
  EXPECT_FALSE(Shown(b.textTime));
  EXPECT_FALSE(Shown(b.iconInfinity));
  EXPECT_FALSE(Shown(b.textInfinity));
}

TEST_F(HealthBarTest, FormatsTheManagersTicksAndForwardsHeartTicksUntilDestroyed) {
  // The bar subscribes in its start, so the helper has to exist before the first step.
  boltbox::Helper* helper = engine.CreateObject("Helper")->AddComponent<boltbox::Helper>();
  UserData::CountHeart(4);
  Bar b = BuildBar();
  std::vector<int> forwarded;
  engine::GameObject* listener = engine.CreateObject("OutOfLives");
  b.bar->TimeRun.Subscribe(*listener, [&forwarded](int t) { forwarded.push_back(t); });
  engine.Step(0.01);  // start: subscribed to the manager's countdowns

  struct Tick {
    int seconds;
    const char* text;
  };
  // 125 s is 2 min 5 s. 3725 s is 1 h 2 min 5 s and loses its hour, giving 02:05 again. Zero and
  // negative ticks leave the last text standing.
  for (const Tick& t : {Tick{125, "02:05"}, Tick{59, "00:59"}, Tick{3725, "02:05"}, Tick{0, "02:05"},
                        Tick{-3, "02:05"}}) {
    helper->updateTextTimeHeart(t.seconds);
    EXPECT_EQ(b.textTime->text(), t.text) << t.seconds;
  }
  // Ticks of zero or less are not passed on either.
  EXPECT_EQ(forwarded, (std::vector<int>{125, 59, 3725}));

  // From 3600 s up the text is hours and minutes without seconds, so 3601 reads 1h 0m; below that
  // it is minutes and seconds, so 754 = 12 * 60 + 34 reads 12:34. Zero changes nothing.
  for (const Tick& t : {Tick{7260, "2h 1m"}, Tick{754, "12:34"}, Tick{3601, "1h 0m"}, Tick{3600, "1h 0m"},
                        Tick{3599, "59:59"}, Tick{59, "00:59"}, Tick{0, "00:59"}}) {
    helper->updateTextInfinityHeart(t.seconds);
    EXPECT_EQ(b.textInfinity->text(), t.text) << t.seconds;
  }

  // The helper outlives the bar, so both subscriptions must go with the bar or a later tick would
  // call into a destroyed component.
  engine.Destroy(b.root);
  engine.Step(0.01);
  EXPECT_TRUE(helper->updateTextTimeHeart.empty());
  EXPECT_TRUE(helper->updateTextInfinityHeart.empty());
}

}  // namespace
}  // namespace boltboxtest
