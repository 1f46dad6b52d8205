// The shared reward popup as every reward flow uses it: one cell per reward in list order, the
// panel's two heights, hearts as hours or minutes, the reward sound on every opening.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/cell_reward.h"
#include "ui/popups/reward_popups_fixture.h"
#include "ui/popups/views/view_icons.h"

namespace boltboxtest {
namespace {

using boltbox::DataReward;
using boltbox::RewardType;

// Hands reward lists to ShowReward, lets the engine run, then reads the texts of the created
// cells, the panel's size and the number of sounds played. The new cells are held in cellCreated
// and sit under holderCell beside the templates of listCell, so closing has to remove the first
// and keep the second. The hammer sprite is made 96 wide and high, which gives the picture test a
// known texture and size.
struct PopupReceiveRewardTest : RewardPopupsFixture {
  engine::Sprite hammer = boltbox::ViewIcons::Of(engine).Get(boltbox::ViewIcon::Hammer, 96);
};

TEST_F(PopupReceiveRewardTest, ShowsOneCellPerRewardInOrderOnAPanelTallerFromFourRewards) {
  struct Case {
    const char* name;
    std::vector<DataReward> rewards;
    std::vector<std::string> shown;
    float height;
  };
  // Heart amounts below ten read as hours and from ten as minutes: 9 gives "9h" and 10 gives
  // "10m", while 0 gives an empty text but still a cell. The panel is 570 high up to three rewards
  // and 775 with four.
  const Case cases[] = {
      {"coins", {{.type = RewardType::coin, .amount = 150}}, {"150"}, 570},
      {"a power-up, then coins", {{RewardType::powerup, hammer, 4}, {.type = RewardType::coin, .amount = 300}}, {"x4", "300"}, 570},
      {"three", {{.type = RewardType::heart, .amount = 9}, {.type = RewardType::heart, .amount = 10}, {.type = RewardType::noads}},
       {"9h", "10m", "No ads"}, 570},
      {"four",
       {{.type = RewardType::heart, .amount = 2}, {.type = RewardType::heart, .amount = 30}, {.type = RewardType::heart, .amount = 0},
        {.type = RewardType::coin, .amount = 5}},
       {"2h", "30m", "", "5"}, 775},
  };
  int sounds = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reward->ShowReward(c.rewards);
    engine.RunSeconds(kSettle);
    EXPECT_TRUE(Shown(*reward));
    EXPECT_EQ(ShownRewards(), c.shown);
    // Cell names count from one, so with four rewards the last cell is "Reward4".
    EXPECT_EQ(reward->cellCreated.back()->name(), "Reward" + std::to_string(c.shown.size())) << "named in order";
    EXPECT_EQ(reward->content->sizeDelta(), (engine::Vec2{750, c.height}));
    // The counter runs on over the cases, so the expected totals are 1, 2, 3 and 4; a sound played
    // twice in one opening would fail that case.
    EXPECT_EQ(EffectsPlayed(), ++sounds) << "the reward sound, once per opening";
    Close(*reward);
    EXPECT_TRUE(reward->cellCreated.empty());
    EXPECT_EQ(reward->holderCell->transform().childCount(), reward->listCell.size()) << "only the templates are left";
  }
}

TEST_F(PopupReceiveRewardTest, APowerUpCellShowsTheRewardsOwnPictureAtItsNaturalSize) {
  reward->ShowReward({{RewardType::powerup, hammer, 2}});
  engine.RunSeconds(kSettle);
  // Stops the test here, because the next line reads the first cell.
  ASSERT_EQ(reward->cellCreated.size(), 1u);
  auto* cell = reward->cellCreated[0]->GetComponent<boltbox::CellReward>();
  ASSERT_TRUE(cell->icon && cell->icon->sprite());
  EXPECT_EQ(cell->icon->sprite()->texture, hammer.texture);
  EXPECT_EQ(cell->icon->gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta(), (engine::Vec2{96, 96}));
}

TEST_F(PopupReceiveRewardTest, ARewardWithNoCellOfItsTypeIsLeftOutAndTheRestShown) {
  // This drops the noads entry from the list but leaves its object under holderCell, which is why
  // four templates are still counted at the end.
  std::erase_if(reward->listCell, [](const engine::Ref<boltbox::CellReward>& cell) { return cell->type == RewardType::noads; });
  engine::LogCapture log;
  reward->ShowReward({{.type = RewardType::noads}, {.type = RewardType::coin, .amount = 40}});
  engine.RunSeconds(kSettle);
  EXPECT_EQ(ShownRewards(), std::vector<std::string>{"40"});
  // The 2 is the numeric value of RewardType::noads, so reordering the enum changes this text.
  EXPECT_TRUE(log.Contains("Reward popup: no cell for a reward of type 2"));

  // Shown again while open: the earlier cells make way.
  reward->ShowReward({{.type = RewardType::coin, .amount = 7}});
  // The popup was not closed in between. If the "40" cell were still there after these frames, two
  // texts would be found and six children instead of five.
  engine.RunFrames(2);
  EXPECT_EQ(ShownRewards(), std::vector<std::string>{"7"});
  EXPECT_EQ(reward->holderCell->transform().childCount(), 5u) << "the four templates and the new cell";
}

}  // namespace
}  // namespace boltboxtest
