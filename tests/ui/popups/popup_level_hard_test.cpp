#include "ui/popups/popup_level_hard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/animation_popup.h"

namespace boltboxtest {
namespace {

using boltbox::PopupLevelHard;

constexpr float kBannerParentX = 100;  // the banner's parent is off-centre: canvas x 0 is anchored -100
constexpr float kBannerStartX = -1500;

struct PopupLevelHardTest : ::testing::Test {
  engine::Engine engine;
  PopupLevelHard* popup = nullptr;
  engine::GameObject* icon = nullptr;
  engine::ui::RectTransform* banner = nullptr;
  engine::ui::Image* backdrop = nullptr;
  double elapsed = 0;  // real seconds since the notice started

  engine::GameObject* Node(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* node = engine.CreateObject(name, &parent->transform());
    node->AddComponent<engine::ui::RectTransform>();
    return node;
  }

  // Opens the notice in a paused game: every step must run on real time.
  void Open() {
    engine::GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* root = Node("PopupLevelHard", canvas);
    root->SetActive(false);
    engine::GameObject* panel = Node("Content", root);
    backdrop = Node("Bg", root)->AddComponent<engine::ui::Image>();
    backdrop->setColor({0, 0, 0, 0.9f});
    engine::GameObject* holder = Node("BannerHolder", panel);
    holder->GetComponent<engine::ui::RectTransform>()->setAnchoredPosition({kBannerParentX, 0});
    engine::GameObject* noti = Node("NotiHard", holder);
    banner = noti->GetComponent<engine::ui::RectTransform>();
    banner->setAnchoredPosition({kBannerStartX - kBannerParentX, 200});
    icon = Node("IconHard", panel);
    auto* animation = root->AddComponent<boltbox::AnimationPopup>();
    animation->animationType = boltbox::PopupAnimationType::none;
    animation->content = panel->GetComponent<engine::ui::RectTransform>();
    popup = root->AddComponent<PopupLevelHard>();
    popup->iconHard = icon;
    popup->notiHard = noti;
    popup->bg = backdrop;
    engine.time().timeScale = 0;
    root->SetActive(true);
    engine.RunFrames(1);  // the notice starts
  }

  void At(double seconds) {
    engine.RunSeconds(seconds - elapsed);
    elapsed = seconds;
  }
  float IconScale() const { return icon->transform().localScale().x; }
  float BannerCanvasX() const { return banner->anchoredPosition().x + kBannerParentX; }
  float Alpha() const { return backdrop->color().a; }
};

TEST_F(PopupLevelHardTest, SlidesTheBannerInPopsTheIconPulsesTheBackdropThenLeavesAndClosesOnRealTime) {
  Open();
  At(0.15);
  EXPECT_FLOAT_EQ(IconScale(), 0.0f);
  EXPECT_FLOAT_EQ(BannerCanvasX(), kBannerStartX);
  EXPECT_FLOAT_EQ(Alpha(), 0.9f);

  At(0.45);  // the banner is on its way in, the icon still hidden
  EXPECT_GT(BannerCanvasX(), kBannerStartX);
  EXPECT_LT(BannerCanvasX(), 0.0f);
  EXPECT_FLOAT_EQ(IconScale(), 0.0f);

  At(0.72);
  EXPECT_FLOAT_EQ(BannerCanvasX(), 0.0f);
  EXPECT_GT(IconScale(), 0.0f);
  EXPECT_LT(IconScale(), 1.0f);
  EXPECT_FLOAT_EQ(Alpha(), 0.9f);

  At(0.95);
  EXPECT_FLOAT_EQ(IconScale(), 1.0f);
  EXPECT_LT(Alpha(), 0.9f);  // the pulse has begun

  // The pulse swings between its two alphas, 0.35 s each way.
  At(1.23);
  EXPECT_NEAR(Alpha(), 0.05f, 0.02f);
  At(1.575);
  EXPECT_NEAR(Alpha(), 0.25f, 0.02f);
  At(1.925);
  EXPECT_NEAR(Alpha(), 0.05f, 0.02f);
  At(2.275);
  EXPECT_NEAR(Alpha(), 0.25f, 0.02f);

  At(2.58);  // the banner holds until it leaves
  EXPECT_FLOAT_EQ(BannerCanvasX(), 0.0f);
  EXPECT_FLOAT_EQ(IconScale(), 1.0f);

  At(2.9);
  EXPECT_GT(BannerCanvasX(), 0.0f);
  EXPECT_LT(IconScale(), 1.0f);
  EXPECT_TRUE(popup->gameObject().activeSelf());

  At(3.2);
  EXPECT_FLOAT_EQ(BannerCanvasX(), PopupLevelHard::kBannerOutX);
  EXPECT_FLOAT_EQ(IconScale(), 0.0f);
  const float stoppedAlpha = Alpha();
  At(4.5);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Alpha(), stoppedAlpha);  // the pulse stopped with the closing
  EXPECT_EQ(engine.time().time, 0.0);      // all of it on real time
}

}  // namespace
}  // namespace boltboxtest
