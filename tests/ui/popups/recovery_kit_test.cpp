// The recovery kit on a hard level's lose popup: bought through the store as pack 11, it grants 300
// coins, a hammer and a tool box and shows them in that order; its pictures are highlighted in turn
// while it shows.
#include "ui/popups/recovery_kit.h"

#include <gtest/gtest.h>

#include "game/state/user_data.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/shop/shop_fixture.h"
#include "ui/popups/popup_lose.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/views/popup_views.h"

namespace boltboxtest {
namespace {

using boltbox::UserData;

// ShopFixture supplies the engine, the store and the event counts; this layer adds the lose popup
// holding the kit and the popup that shows what was granted.
struct RecoveryKitTest : ShopFixture {
  boltbox::PopupLose* lose = nullptr;
  boltbox::RecoveryKit* kit = nullptr;
  boltbox::PopupReceiveReward* reward = nullptr;

  RecoveryKitTest() {
    engine::GameObject* canvas = engine.CreateObject("Canvas");
    lose = boltbox::BuildPopupLose(canvas->transform());
    kit = lose->recoverKit->GetComponent<boltbox::RecoveryKit>();
    reward = boltbox::BuildPopupReceiveReward(canvas->transform());
    // The kit is given the same reward popup the test keeps, so the cells made by a purchase can
    // be read back from it.
    kit->popupReceiveReward = reward;
    lose->gameObject().SetActive(true);
    // Activating the kit after its popup starts the wait before the first highlight pass, so the
    // times in the tests count from the end of this constructor.
    lose->recoverKit->SetActive(true);
  }
  float ScaleOf(std::size_t i) const { return kit->listRw[i]->transform().localScale().x; }
};

TEST_F(RecoveryKitTest, ItsBuyButtonBuysPack11AndShowsCoinsHammerToolBoxInOrder) {
  // Different starting amounts show that the pack adds to what the player owns: 20 + 300 = 320
  // coins, 2 + 1 = 3 hammers, 0 + 1 = 1 tool box.
  UserData::CountCoin(20);
  UserData::SetValuePowerUp("Hammer", 2);
  UserData::SetValuePowerUp("ToolBox", 0);
  boltbox::FindButton(lose->transform(), boltbox::popup_buttons::kBuyKit)->Click();
  EXPECT_EQ(UserData::CountCoin(), 20) << "nothing before the store has sold it";
  StoreAnswers();
  EXPECT_EQ(UserData::CountCoin(), 320);
  EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), 3);
  EXPECT_EQ(UserData::GetValuePowerUp("ToolBox"), 1);
  // One event for the hammer and one for the tool box; the coins add none.
  EXPECT_EQ(Count(boltbox::EventID::BuyPowerUp), 2);
  ASSERT_EQ(store.orders().size(), 1u);
  EXPECT_EQ(store.orders()[0].productId, "boltbox.recovery_kit");
  ASSERT_EQ(reward->cellCreated.size(), 3u);
  std::vector<std::string> shown;
  for (const auto& cell : reward->cellCreated) shown.push_back(cell->GetComponentInChildren<engine::ui::Text>()->text());
  EXPECT_EQ(shown, (std::vector<std::string>{"300", "x1", "x1"}));
}

TEST_F(RecoveryKitTest, ThePicturesAreHighlightedInTurnFromAQuarterPastASecondAndStopWhenHidden) {
  engine.RunSeconds(1.25 + 0.21);
  EXPECT_NEAR(ScaleOf(0), 1.1f, 1e-3f) << "the coins first";
  EXPECT_NEAR(ScaleOf(1), 1.0f, 1e-3f);
  engine.RunSeconds(0.225);
  EXPECT_GT(ScaleOf(1), 1.05f) << "then the hammer";
  // The checks fall at 1.46, 1.685 and 2.335 s after the kit was shown.
  engine.RunSeconds(0.225 * 2 + 0.2);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(ScaleOf(i), 1.0f, 1e-3f) << "the pass ends with every picture back";
  // Hiding and showing must restart the wait, so 1.0 s later no picture may have grown yet.
  lose->recoverKit->SetActive(false);
  lose->recoverKit->SetActive(true);
  engine.RunSeconds(1.0);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(ScaleOf(i), 1.0f, 1e-3f) << "shown again: 1.25 s before the first pass";
}

}  // namespace
}  // namespace boltboxtest
