/*
 * Lays out the level-complete popup from top to bottom: title, stars, reward, streak well, feature
 * well, multiplier bar and the two claim buttons. BuildPopupWin creates the PopupWin component
 * first, because the helpers write their objects into its fields and the price labels read its
 * rewardCoin. The score bar table kScoreBar is shared by the drawn segments, the nodes made by
 * BuildScoreBar and the multiplied price, so the picture and the amounts come from one source.
 * Texts and fills set here are starting values.
 */
#include <string>

#include "game/state/helper.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/home/ui_bone_follower.h"
#include "ui/kit/text_rim.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/icon_win_streak.h"
#include "ui/popups/popup_win.h"
#include "ui/popups/score_bar.h"
#include "ui/popups/views/coin_burst.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr engine::Vec2 kPanelSize{940, 1540};
constexpr float kPanelY = -20;
constexpr float kWideWidth = 780;  // the streak and feature wells, the multiplier bar's frame
constexpr float kStreakY = PopupWin::kFeatureViewAloneY;  // the feature view moves here when no streak shows
// The rows below are packed tightly. This well ends at -210, the needle spans -234 to -366, the
// multiplied claim -388 to -552 and the plain claim -590 to -730, so moving or enlarging one row
// means checking its neighbours.
constexpr float kFeatureY = -125;
constexpr float kBarY = -300;
constexpr float kRewardButtonY = -470;
constexpr float kClaimButtonY = -660;
constexpr int kCoinsPerBurst = 10;
constexpr int kFeatureIconPixels = 128;  // shown at its natural size in the feature well
constexpr engine::Color kFill{0.36f, 0.78f, 0.38f, 1};  // the feature progress bar
constexpr engine::Color kStreakFill{0.96f, 0.52f, 0.16f, 1};
constexpr std::string_view kWinStreakButton = "btWinStreak";

// The thresholds are tested from the highest down, so 3 is gold, 2 is green and 1.5 is blue. With
// the tests swapped, the gold case could not be reached.
engine::Color SegmentColor(float multiplier) {
  if (multiplier >= 2.5f) return {0.98f, 0.70f, 0.16f, 1};
  if (multiplier >= 2.0f) return {0.36f, 0.74f, 0.40f, 1};
  return {0.42f, 0.58f, 0.86f, 1};
}

// Drops the trailing zeros and then a bare point: 1.5 goes from "1.500000" to "x1.5", and 2 from
// "2.000000" through "2." to "x2". The point stops the trimming, so the zero of a whole number
// such as 10 survives.
std::string MultiplierText(float multiplier) {
  std::string text = std::to_string(multiplier);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return "x" + text;
}

// The frame with its segments, the edge markers and the needle, drawn in that order.
engine::GameObject* BuildBar(engine::Transform& panel, PopupWin& popup) {
  constexpr float kSegmentGap = 6;
  // Takes the segments as ordered from left to right. The frame is 24 wider than their span, which
  // gives a margin of 12 on each side when the table is centred on zero.
  const float width = kScoreBar.back().right - kScoreBar.front().left;
  auto* frame = ui_kit::AddPanel(panel, "ScoreBar", {.position = {0, kBarY}, .size = {width + 24, 88}}, kPanelRim, 44);
  engine::Transform& bar = frame->transform();
  for (const ScoreSegment& segment : kScoreBar) {
    // The table holds edges while a panel is placed by its centre. Edges of -100 and 100 would
    // give centre 0 and width 194, the gap being taken half from each side.
    const float centre = (segment.left + segment.right) / 2;
    auto* piece = ui_kit::AddPanel(bar, "Segment",
                                   {.position = {centre, 0}, .size = {segment.right - segment.left - kSegmentGap, 66}},
                                   SegmentColor(segment.bonusScoreScale), 30);
    // The rim is judged against the same colour the segment is painted with, so both calls must be
    // given the same multiplier.
    ui_kit::RimIfFaint(*Label(piece->transform(), "Multiplier", {.size = {segment.right - segment.left - 20, 60}},
                              MultiplierText(segment.bonusScoreScale), 38, kLightText),
                       SegmentColor(segment.bonusScoreScale));
  }
  popup.scoreNodes = BuildScoreBar(frame->gameObject());
  // At 132 tall against the frame's 88, the needle sticks out by 22 above and below, so it stays
  // visible over a segment of any colour.
  auto* needle = ui_kit::AddPanel(bar, "Needle", {.size = {22, 132}}, kInk, 11);
  ui_kit::AddPanel(needle->transform(), "Shine", {.size = {8, 108}}, kLightText, 4);
  // PopupWin gets the needle object and its speed; nothing moves it while the popup is being
  // built.
  popup.scoreTarget = &needle->gameObject();
  popup.nodeTargetSpeed = kNeedleSpeed;
  return &frame->gameObject();
}

// The streak icon: the flame (a tap leads home to the streak popup), the bar towards the next tier
// and the streak against it ("3/6").
engine::GameObject* BuildStreakView(engine::Transform& panel) {
  auto* well = ui_kit::AddPanel(panel, "ViewWinStreak", {.position = {0, kStreakY}, .size = {kWideWidth, 150}}, kWell, 40);
  engine::Transform& view = well->transform();
  auto* icon = well->gameObject().AddComponent<IconWinStreak>();
  icon->inHome = false;
  // Without a Helper instance the icon keeps its default configuration and the view is still
  // built.
  if (Helper::instance) icon->configStreak = Helper::instance->configStreak;

  // The flame spans -362 to -238 and the bar starts at -200, so the two do not touch. The bar ends
  // at 340, 50 short of the well's edge.
  const LabelledButton flame = Button(view, kWinStreakButton, "", {.position = {-kWideWidth / 2 + 90, 0}, .size = {124, 124}},
                                      ButtonStyle::Secondary);
  icon->btMe = flame.button;
  engine::ui::Image* picture = IconImage(*flame.face, "Flame", ViewIcon::Flame, {.size = {104, 104}});
  // The skeleton and its follower sit on the picture inside the button, so the flame moves while
  // the button's own object stays still. The follower's bone is left at its default.
  auto* skeleton = picture->gameObject().AddComponent<engine::anim::SkeletonAnimation>("streak_icon");
  picture->gameObject().AddComponent<UiBoneFollower>()->skeleton = skeleton;
  icon->anim = skeleton;

  constexpr float kBarWidth = 540;
  constexpr float kBarLeft = -kWideWidth / 2 + 190;
  Label(view, "Caption", {.position = {kBarLeft + kBarWidth / 2, 40}, .size = {kBarWidth, 56}}, "Win streak", 42, kInk,
        engine::ui::TextAlign::Left);
  auto* track = ui_kit::AddPanel(view, "Track", {.position = {kBarLeft + kBarWidth / 2, -32}, .size = {kBarWidth, 58}}, kPanelRim, 29);
  icon->imgSlider = ui_kit::AddPanel(track->transform(), "ImgSlider", {.size = {kBarWidth - 12, 46}}, kStreakFill, 23);
  icon->imgSlider->setFillAmount(0);
  icon->textProcess = Label(track->transform(), "TextProcess", {.size = {kBarWidth - 40, 50}}, "", 40, kLightText);
  ui_kit::RimIfFaint(*icon->textProcess, kStreakFill);
  well->gameObject().SetActive(false);
  // Hidden twice over: inactive and flat in x and y. Activating the object is not enough to show
  // it; its scale has to be raised as well.
  well->transform().setLocalScale({0, 0, 1});
  return &well->gameObject();
}

// Uses the same column measurements as the streak well, so both bars line up when the two wells
// are shown together. Unlike that well, this one is left active. The gift picture and "0/0" stand
// in until the real feature and progress are set.
void BuildFeatureView(engine::Transform& panel, PopupWin& popup) {
  auto* well =
      ui_kit::AddPanel(panel, "ViewNewFeature", {.position = {0, kFeatureY}, .size = {kWideWidth, 170}}, kWell, 40);
  popup.viewNewFeature = &well->gameObject();
  popup.imgNewFeature = IconImage(well->transform(), "ImgNewFeature", ViewIcon::Gift,
                                  {.position = {-kWideWidth / 2 + 95, 0}, .size = {130, 130}});
  constexpr float kBarWidth = 540;
  constexpr float kBarLeft = -kWideWidth / 2 + 190;
  Label(well->transform(), "Caption", {.position = {kBarLeft + kBarWidth / 2, 40}, .size = {kBarWidth, 56}},
        "Next new feature", 42, kInk, engine::ui::TextAlign::Left);
  auto* track = ui_kit::AddPanel(well->transform(), "Track",
                                 {.position = {kBarLeft + kBarWidth / 2, -32}, .size = {kBarWidth, 58}}, kPanelRim, 29);
  auto* fill = ui_kit::AddPanel(track->transform(), "BarProcess", {.size = {kBarWidth - 12, 46}}, kFill, 23);
  fill->setFillAmount(0);
  popup.barProcess = fill;
  popup.textProcessFeature = Label(track->transform(), "TextProcessFeature", {.size = {kBarWidth - 40, 50}}, "0/0", 40, kLightText);
  ui_kit::RimIfFaint(*popup.textProcessFeature, kFill);
}

// Stacks ten coins on one spot at the height of the button they belong to, for CoinBurst to
// spread. The object starts inactive, so no burst is shown until the popup switches it on.
engine::GameObject* BuildCoinBurst(engine::Transform& panel, std::string_view name, float y, float rise, PopupWin& popup) {
  engine::GameObject* fx = &ui_kit::AddNode(panel, name, {.position = {0, y}, .size = {80, 80}})->gameObject();
  for (int i = 0; i < kCoinsPerBurst; ++i) IconImage(fx->transform(), "Coin", ViewIcon::Coin, {.size = {72, 72}});
  auto* burst = fx->AddComponent<CoinBurst>();
  burst->rise = rise;
  // The callback holds a Ref and tests it before the call, so a burst that fires after the popup
  // is gone does nothing instead of using a dead pointer.
  burst->onBurst = [target = engine::Ref<PopupWin>(&popup)] {
    if (target) target->PLaySoundCoin();
  };
  fx->SetActive(false);
  return fx;
}

}  // namespace

PopupWin* BuildPopupWin(engine::Transform& canvas) {
  Window window = BuildWindow(canvas, "PopupWin", PopupAnimationType::scale, {.position = {0, kPanelY}, .size = kPanelSize});
  engine::Transform& panel = window.panel->transform();
  auto* popup = window.root->AddComponent<PopupWin>();
  ViewIcons* icons = &ViewIcons::Of(engine::Engine::current());
  // Captures a plain pointer to the engine's picture store, so the store has to outlive this popup
  // and any copy of the function.
  popup->loadSprite = [icons](const std::string& path) { return icons->ForPath(path, kFeatureIconPixels); };

  const Titled title = Ribbon(panel, 700, "Level 1");
  popup->textLevel = title.text;
  // Kept in an array because the animation list at the end needs them again. The middle star is
  // larger and 40 higher than the outer two.
  engine::GameObject* stars[] = {
      &IconImage(panel, "Star", ViewIcon::Star, {.position = {-215, 545}, .size = {150, 150}})->gameObject(),
      &IconImage(panel, "Star", ViewIcon::Star, {.position = {0, 585}, .size = {190, 190}})->gameObject(),
      &IconImage(panel, "Star", ViewIcon::Star, {.position = {215, 545}, .size = {150, 150}})->gameObject(),
  };
  Label(panel, "Caption", {.position = {0, 335}, .size = {800, 90}}, "Level complete!", 64);
  engine::GameObject* reward = &ui_kit::AddNode(panel, "Reward", {.position = {0, 210}, .size = {360, 110}})->gameObject();
  PriceLabel(reward->transform(), {.size = {300, 110}}, static_cast<int>(popup->rewardCoin), 88, kInk);

  popup->viewWinStreak = BuildStreakView(panel);
  BuildFeatureView(panel, *popup);
  BuildBar(panel, *popup);

  const LabelledButton multiplied = Button(panel, popup_buttons::kRewardCoin, "",
                                           {.position = {0, kRewardButtonY}, .size = {680, 164}}, ButtonStyle::Video);
  IconImage(*multiplied.face, "Video", ViewIcon::Video, {.position = {-230, 0}, .size = {120, 120}});
  // The starting amount uses the third segment's multiplier, so the table needs at least three
  // entries. The cast drops the fraction: 15 coins at 2.5 would read 37.
  popup->textRewardCoinBonus = PriceLabel(*multiplied.face, {.position = {50, 0}, .size = {300, 110}},
                                          static_cast<int>(popup->rewardCoin * kScoreBar[2].bonusScoreScale), 70);
  ui_kit::RimIfFaint(*popup->textRewardCoinBonus, FaceColor(ButtonStyle::Video));
  popup->btRewardCoin = multiplied.button;
  popup->btGetCoin = Button(panel, popup_buttons::kGetCoin, "Claim", {.position = {0, kClaimButtonY}, .size = {480, 140}},
                            ButtonStyle::Primary)
                         .button;
  OnTap(*popup->btRewardCoin, *popup, &PopupWin::OnTapRewardCoin);
  OnTap(*popup->btGetCoin, *popup, &PopupWin::OnTapGetCoin);

  // Both bursts are added after the buttons so that the coins draw over them.
  popup->fxCoinBonus = BuildCoinBurst(panel, "FxCoinBonus", kRewardButtonY, 900, *popup);
  popup->fxCoin = BuildCoinBurst(panel, "FxCoin", kClaimButtonY, 1000, *popup);

  // The animation gets the title, the stars from left to right and then the reward, as separate
  // parts of the window.
  window.animation->transformsPartContent = {title.ribbon, stars[0], stars[1], stars[2], reward};
  return popup;
}

}  // namespace boltbox
