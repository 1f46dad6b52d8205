// The tab bar: the pages slide with the preview, the highlight and the icons follow the tab, the
// third tab only shows its notice and returns, and a tab tapped meanwhile cancels that return.
#include "ui/home/menu_home.h"

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/home/button_menu_home.h"
#include "ui/home/home_fixture.h"
#include "ui/home/home_layout.h"
#include "ui/popups/animation_popup.h"

namespace boltboxtest {
namespace {

using boltbox::MenuHome;
namespace buttons = boltbox::home_buttons;

constexpr float kPage = 1080;  // the canvas's width: one page
constexpr double kSlid = 0.3;  // a slide, and the frame it ends in

// Starts each test on the home page with the manager running. The menu pointer belongs to the
// scene loaded in the constructor, so a test that loads home again must fetch it anew.
struct MenuHomeTest : HomeFixture {
  MenuHome* menu = nullptr;

  MenuHomeTest() {
    StartManager();
    menu = EnterHome(0.5).menuHome.get();
  }

  // Positions are in canvas units, not screen pixels: the screen is 540 pixels wide, but a page
  // measures 1080 here.
  float PageX() const { return menu->holderMain->anchoredPosition().x; }
  float PreviewX() const { return menu->levelPreview->anchoredPosition().x; }
  float FocusX() const { return menu->focusBt->anchoredPosition().x; }
  // Read from the button's own layout, so the highlight is compared with where the tab really
  // stands.
  float TabX(int tab) const {
    return menu->listBtMenu[static_cast<std::size_t>(tab)]->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
  }
  // Needs both the selected picture and the enlarged icon. A false result means that at least one
  // is missing, not which.
  bool Selected(int tab) const {
    const boltbox::ButtonMenuHome& button = *menu->listBtMenu[static_cast<std::size_t>(tab)];
    return button.icon->GetComponent<engine::ui::Image>()->sprite()->texture == button.spriteAf->texture &&
           button.icon->transform().localScale().x == button.scaleDefault * boltbox::ButtonMenuHome::kSelectedScale;
  }
};

TEST_F(MenuHomeTest, TheHomePageShowsFromTheStartAndTheShopTabSlidesThePagesAndThePreview) {
  EXPECT_FLOAT_EQ(PageX(), 0);
  EXPECT_FLOAT_EQ(FocusX(), TabX(MenuHome::kHomeTab));
  EXPECT_TRUE(Selected(MenuHome::kHomeTab));
  EXPECT_FLOAT_EQ(menu->holderLeft->anchoredPosition().x, -kPage) << "the shop page waits on the left";

  Tap(buttons::kTabShop);
  engine.RunSeconds(kSlid);
  // The shop page waits at -1080 inside the holder, so moving the holder by +1080 brings it into
  // view.
  EXPECT_FLOAT_EQ(PageX(), kPage);
  EXPECT_FLOAT_EQ(PreviewX(), kPage);
  EXPECT_FLOAT_EQ(FocusX(), TabX(MenuHome::kShopTab));
  EXPECT_TRUE(Selected(MenuHome::kShopTab));
  EXPECT_FALSE(Selected(MenuHome::kHomeTab));
  EXPECT_EQ(menu->currentIndex, MenuHome::kShopTab);

  Tap(buttons::kTabHome);
  engine.RunSeconds(kSlid);
  EXPECT_FLOAT_EQ(PageX(), 0);
  EXPECT_FLOAT_EQ(PreviewX(), 0);
}

TEST_F(MenuHomeTest, TheThirdTabShowsItsNoticeAndReturnsToTheLastPageShown) {
  Tap(buttons::kTabShop);
  engine.RunSeconds(kSlid);
  // One frame instead of the usual three, so the notice's delay is still running at the next
  // check.
  Tap(buttons::kTabEvents, 1);
  EXPECT_FALSE(menu->imgComing->activeSelf());
  engine.RunSeconds(MenuHome::kComingDelaySeconds + 0.05);
  EXPECT_TRUE(menu->imgComing->activeSelf());
  EXPECT_FLOAT_EQ(PageX(), kPage) << "no page of its own";
  EXPECT_FLOAT_EQ(FocusX(), TabX(MenuHome::kComingTab));
  // Waits out the notice and then one slide, so the highlight has had time to travel back to the
  // shop tab.
  engine.RunSeconds(MenuHome::kComingSeconds + kSlid);
  EXPECT_FALSE(menu->imgComing->activeSelf());
  EXPECT_FLOAT_EQ(FocusX(), TabX(MenuHome::kShopTab));
  EXPECT_TRUE(Selected(MenuHome::kShopTab));
  EXPECT_EQ(menu->currentIndex, MenuHome::kShopTab);
}

TEST_F(MenuHomeTest, TappingTheShopTabWithinTheNoticesTimeCancelsTheReturn) {
  Tap(buttons::kTabEvents);
  engine.RunSeconds(0.5);
  ASSERT_TRUE(menu->imgComing->activeSelf());
  Tap(buttons::kTabShop);
  EXPECT_FALSE(menu->imgComing->activeSelf());
  // Runs past the moment of the return. The notice was opened from the home page, so a return
  // still pending would have moved the pages back to 0.
  engine.RunSeconds(MenuHome::kComingSeconds + 1);
  EXPECT_FLOAT_EQ(PageX(), kPage) << "still on the shop page";
  EXPECT_FALSE(menu->imgComing->activeSelf());
  EXPECT_TRUE(Selected(MenuHome::kShopTab));
}

TEST_F(MenuHomeTest, ATabChangeClosesTheRewardPopup) {
  engine::GameObject* reward = engine.CreateObject("PopupReceiveReward", &menu->transform());
  // The object stays inactive until the popup has its type and the menu knows it, so the popup is
  // enabled only when fully set up.
  reward->SetActive(false);
  reward->AddComponent<engine::ui::RectTransform>();
  auto* popup = reward->AddComponent<boltbox::AnimationPopup>();
  popup->animationType = boltbox::PopupAnimationType::scale;
  menu->popupReceiveReward = popup;
  reward->SetActive(true);
  engine.RunSeconds(0.5);
  Tap(buttons::kTabShop);
  // The state is read after half a second, which leaves the popup room to close by animation.
  engine.RunSeconds(0.5);
  EXPECT_FALSE(reward->activeSelf());
}

}  // namespace
}  // namespace boltboxtest
