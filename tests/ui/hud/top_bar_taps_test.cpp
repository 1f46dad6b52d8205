/*
 * Checks where a tap on the lives or coin counter sends its shop request, and when the coin
 * counter redraws. In the Home scene a tap calls the home screen component directly if there is
 * one; otherwise it posts ShowShop on the bus, where the fixture's recorder picks it up. Each tap
 * case enters its own scene, adds the home screen if it has one, builds the counter and steps the
 * engine before clicking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/state/user_data.h"
#include "hud_fixture.h"
#include "platform/ui/button.h"
#include "ui/hud/health_bar.h"
#include "ui/hud/home_shop_opener.h"
#include "ui/hud/view_coin.h"

namespace boltboxtest {
namespace {

using boltbox::OpenTypeShop;

// Stands in for the home screen.
class HomeScreenStub : public engine::Component, public boltbox::HomeShopOpener {
 public:
  std::vector<OpenTypeShop> opened;
  // Keeps the page instead of opening anything, so a direct call can be told from a bus request.
  void ShowShop(OpenTypeShop typeShow) override { opened.push_back(typeShow); }
};

class TopBarTest : public HudFixture {
 protected:
  // A counter of either kind on its own button, built inactive and activated once filled.
  engine::ui::Button* BuildCounter(bool lives) {
    engine::GameObject* root = Node(lives ? "HealthBar" : "ViewCoin", canvas);
    root->SetActive(false);
    auto* button = root->AddComponent<engine::ui::Button>();
    // Only the button is wired, so these counters must work without their labels and icons.
    if (lives)
      root->AddComponent<boltbox::HealthBar>()->btMe = button;
    else
      root->AddComponent<boltbox::ViewCoin>()->btMe = button;
    root->SetActive(true);
    return button;
  }
};

TEST_F(TopBarTest, TapsOpenTheShopPageThroughTheHomeScreenInTheHomeSceneAndTheBusElsewhere) {
  struct Case {
    const char* name;
    bool lives;
    const char* scene;
    bool homeScreen;
    OpenTypeShop page;
  };
  const Case cases[] = {
      {"lives bar in play", true, "MainScene", false, OpenTypeShop::bundles},
      {"coins in play", false, "MainScene", false, OpenTypeShop::coin},
      {"lives bar at home", true, "Home", true, OpenTypeShop::bundles},
      {"coins at home", false, "Home", true, OpenTypeShop::coin},
      {"coins at a home without its screen", false, "Home", false, OpenTypeShop::coin},
  };
  int buildIndex = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Entering a scene also clears the recorded events, so the single request expected below
    // belongs to this case. The index grows because the same scene name is registered more than
    // once.
    EnterScene(buildIndex++, c.scene);
    HomeScreenStub* home = nullptr;
    if (c.homeScreen) home = Node("HomeScreen", canvas)->AddComponent<HomeScreenStub>();
    engine::ui::Button* button = BuildCounter(c.lives);
    engine.Step(0.01);
    button->Click();
    if (home) {
      // One entry exactly: the tap opens the page once and does not go to the bus as well.
      EXPECT_EQ(home->opened, std::vector<OpenTypeShop>{c.page});
      EXPECT_TRUE(ShopRequests().empty());
    } else {
      ASSERT_EQ(ShopRequests().size(), 1u);
      EXPECT_TRUE(ShopRequests()[0].statusShow);
      EXPECT_EQ(ShopRequests()[0].typeOpen, c.page);
    }
  }
}

TEST_F(TopBarTest, CoinCounterShowsTheBalanceWhenShownAndRedrawsOnEveryBalanceChange) {
  boltbox::UserData::CountCoin(40);
  engine::GameObject* root = Node("ViewCoin", canvas);
  root->SetActive(false);
  auto* view = root->AddComponent<boltbox::ViewCoin>();
  view->textCoin = TextNode("TextCoin", root);
  root->SetActive(true);
  EXPECT_EQ(view->textCoin->text(), "40");
  engine.Step(0.01);

  boltbox::UserData::CountCoin(1250);
  // Changing the balance does not redraw by itself; the label waits for the event.
  EXPECT_EQ(view->textCoin->text(), "40");
  boltbox::EventDispatcher::Instance()->PostEvent(boltbox::EventID::UpDateCoin);
  EXPECT_EQ(view->textCoin->text(), "1250");

  boltbox::UserData::CountCoin(0);
  // No event is posted for the zero balance, so the new text can only come from showing the
  // counter again.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(view->textCoin->text(), "0");
}

}  // namespace
}  // namespace boltboxtest
