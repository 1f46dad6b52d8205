/*
 * Lays out the win-streak popup: a scrolling track of numbered steps with a crate beside each step
 * that earns a prize. BuildPopupWinStreak makes the window, then the scroll content, then calls
 * BuildStep once per step, BuildBox once per tier and BuildPreview once per tier, storing the
 * results in the PopupWinStreak component. Steps, crates, bubbles and the trophy take their
 * heights from StepY, so a crate stays level with its step when the spacing changes. Sibling order
 * matters throughout, because later objects draw over earlier ones.
 */
#include <string>

#include "platform/anim/skeleton_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "ui/home/ui_bone_follower.h"
#include "ui/kit/text_rim.h"
#include "ui/kit/touch_area.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/add_sound_click_for_button.h"
#include "ui/popups/animation_button.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_win_streak.h"
#include "ui/popups/preview_reward_streak.h"
#include "ui/popups/process_streak.h"
#include "ui/popups/reward_streak.h"
#include "ui/popups/views/idle_motion.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/reward_art.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr engine::Vec2 kPanelSize{960, 1640};
constexpr float kPanelY = -20;
constexpr engine::Vec2 kViewportSize{840, 1320};
// In the panel's coordinates the well spans -730 to 590, which leaves 50 under the caption, whose
// lower edge is at 640.
constexpr float kViewportY = -70;
constexpr float kStep = 205;           // between two steps of the track
constexpr float kTrackBottom = 400;    // the first step above the content's bottom, room for the steps below a streak
// Step 1 sits 400 above the content's bottom, so at this offset its star shows 150 above the
// viewport's lower edge.
constexpr float kTrackRestY = -250;    // as built, the first step near the bottom
constexpr float kTrackTop = 760;       // room over the last step for the finish
constexpr float kTrackX = -250;
constexpr float kBoxX = 90;
constexpr engine::Vec2 kBoxSize{210, 150};
constexpr float kStarSize = 104;
constexpr engine::Color kTube{0.80f, 0.72f, 0.62f, 1};
constexpr engine::Color kTubeFill{1.0f, 0.58f, 0.16f, 1};
constexpr engine::Color kBubbleRim = kPanelRim;
// The crates take the screw palette's colours in turn, one per tier.
constexpr engine::Color kCrateColours[] = {{1.0f, 0.58f, 0.16f, 1}, {0.22f, 0.46f, 0.95f, 1}, {0.30f, 0.78f, 0.36f, 1},
                                           {0.62f, 0.30f, 0.86f, 1}, {0.90f, 0.22f, 0.20f, 1}};
constexpr engine::Color kRibbonBand{0.99f, 0.90f, 0.55f, 1};

// Scales brightness only and keeps alpha. A factor of 0.55 makes the dark rims, 0.72 the slats,
// and 1.08 lifts the lid above the crate's own colour.
engine::Color Shade(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Steps count from 1: step 1 is at 400, step 2 at 605 and step 40 at 8395.
float StepY(int step) { return kTrackBottom + static_cast<float>(step - 1) * kStep; }  // from the content's bottom

// The anchor is the parent's bottom centre and the pivot the object's own centre, so x is measured
// from the middle and y is the height of the object's centre. The parent must be as tall as the
// scroll content, or the heights from StepY no longer match the track.
ui_kit::Placement FromBottom(float x, float y, engine::Vec2 size) {
  return {.position = {x, y}, .size = size, .anchor = {0.5f, 0}, .pivot = ui_kit::kCentre};
}

// One step is the stretch of tube leading up to its star. The node is centred half a step below
// StepY, so it covers y - 205 to y, and the star at +102.5 inside it lands exactly on y. The tube
// is 8 longer than the step, so neighbouring tubes overlap and no seam shows between them.
ProcessStreak* BuildStep(engine::Transform& content, int step) {
  const float y = StepY(step);
  engine::GameObject& node = ui_kit::AddNode(content, "Step" + std::to_string(step), FromBottom(kTrackX, y - kStep / 2, {60, kStep}))->gameObject();
  auto* process = node.AddComponent<ProcessStreak>();
  auto* tube = ui_kit::AddPanel(node.transform(), "Tube", {.size = {40, kStep + 8}}, kTube, 20);
  process->imgSlider = ui_kit::AddPanel(tube->transform(), "ImgSlider", {.size = {28, kStep + 8}}, kTubeFill, 14);
  process->imgSlider->setFillMethod(engine::ui::FillMethod::Vertical);
  // The fill starts empty, matching the empty star below; ProcessStreak holds both images so they
  // can be changed later.
  process->imgSlider->setFillAmount(0);
  process->imgStar = IconImage(node.transform(), "ImgStar", ViewIcon::StarEmpty, {.position = {0, kStep / 2}, .size = {kStarSize, kStarSize}});
  Label(process->imgStar->transform(), "Number", {.position = {0, -6}, .size = {70, 44}}, std::to_string(step), 34, kInk);
  return process;
}

// Builds the bubble with a hidden cell for each of five reward pictures. The root is hidden too,
// so showing a preview takes both the root and the wanted cells being activated.
PreviewRewardStreak* BuildPreview(engine::Transform& layer, float x, float y) {
  engine::GameObject& root = ui_kit::AddNode(layer, "PreviewReward", FromBottom(x, y, {325, 140}))->gameObject();
  auto* preview = root.AddComponent<PreviewRewardStreak>();
  preview->loadSprite = reward_art::PowerUpPictures();
  auto* rim = ui_kit::AddPanel(root.transform(), "BgView", {.size = {325, 140}}, kBubbleRim, 34);
  engine::ui::RectTransform* face = ui_kit::RectOf(ui_kit::AddPanel(rim->transform(), "Face", {}, kPanelFace, 28)->gameObject());
  face->Stretch();
  // With stretched anchors the size is relative to the rim, so -12 leaves a border of 6 on each
  // side: a face of 313 x 128 inside 325 x 140.
  face->setSizeDelta({-12, -12});
  preview->bgView = ui_kit::RectOf(rim->gameObject());
  engine::GameObject& holder = ui_kit::AddNode(root.transform(), "Cells", {.size = {300, 130}})->gameObject();
  auto* grid = holder.AddComponent<engine::ui::GridLayout>();
  // One fixed row, centred, so the grid places the cells itself and the sizes given to them below
  // only describe the starting layout.
  grid->setCellSize({PreviewRewardStreak::kCellWidth, 130});
  grid->setConstraint(engine::ui::GridConstraint::FixedRowCount, 1);
  grid->setChildAlignment({0.5f, 0.5f});
  const ViewIcon icons[] = {ViewIcon::CoinPile, ViewIcon::Heart, ViewIcon::Hole, ViewIcon::Hammer, ViewIcon::ToolBox};
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& cellObject = ui_kit::AddNode(holder.transform(), "Cell" + std::to_string(i), {.size = {100, 130}})->gameObject();
    auto* cell = cellObject.AddComponent<CellPreviewStreak>();
    cell->icon = IconImage(cellObject.transform(), "Icon", icons[i], {.position = {0, 18}, .size = {76, 76}});
    cell->textTotal = Label(cellObject.transform(), "TextTotal", {.position = {0, -42}, .size = {96, 40}}, "", 32, kInk);
    cellObject.SetActive(false);
    // The cells keep the order of the icons array, coins first and the tool box last.
    preview->cells.emplace_back(cell);
  }
  root.SetActive(false);
  return preview;
}

// A painted crate with its lid; the crate and the lid follow the box skeleton's bones.
RewardStreak* BuildBox(engine::Transform& content, const DataRewardStreak& tier, int index) {
  const float y = StepY(tier.levelStreak);
  // The index wraps, so a sixth tier (index 5) takes the first colour again instead of reading
  // past the array.
  const engine::Color colour = kCrateColours[index % std::size(kCrateColours)];
  engine::GameObject& node = ui_kit::AddNode(content, "RewardStreak" + std::to_string(tier.levelStreak), FromBottom(kBoxX, y, {300, 260}))->gameObject();
  auto* box = node.AddComponent<RewardStreak>();
  // Built before the crate so that the rays draw behind it. They stay inactive until lightFx is
  // switched on.
  auto* rays = IconImage(node.transform(), "LightFx", ViewIcon::Rays, {.size = {360, 360}});
  rays->gameObject().AddComponent<IdleMotion>()->seconds = 8;
  rays->gameObject().SetActive(false);
  box->lightFx = &rays->gameObject();

  // One skeleton on the node drives both followers below, which keeps the crate and its lid on the
  // same animation.
  auto* skeleton = node.AddComponent<engine::anim::SkeletonAnimation>("streak_box");
  box->animBox = skeleton;
  // The button stays still while the crate jumps in it, so its touch area keeps its size.
  engine::ui::Image* hit = ui_kit::AddImage(node.transform(), "btBox" + std::to_string(tier.levelStreak),
                                            {.position = {0, -30}, .size = kBoxSize}, {1, 1, 1, 0});
  engine::GameObject& button = hit->gameObject();
  box->btMe = button.AddComponent<engine::ui::Button>();
  button.AddComponent<AddSoundClickForButton>();
  ui_kit::AddTouchArea(button.transform());
  engine::ui::Image* body = ui_kit::AddPanel(button.transform(), "Crate", {.size = kBoxSize}, Shade(colour, 0.55f), 30);
  engine::GameObject& bodyObject = body->gameObject();
  auto* follower = bodyObject.AddComponent<UiBoneFollower>();
  follower->skeleton = skeleton;
  follower->bone = "box";
  engine::Transform& crate = bodyObject.transform();
  // The body behind is the darker shade, and a face smaller by 14 lets it show as a rim 7 wide.
  ui_kit::AddPanel(crate, "Face", {.size = kBoxSize - engine::Vec2{14, 14}}, colour, 24);
  for (float slat : {-22.0f, 22.0f})
    ui_kit::AddPanel(crate, "Slat", {.position = {0, slat}, .size = {kBoxSize.x - 30, 6}}, Shade(colour, 0.72f), 3);
  ui_kit::AddPanel(crate, "Band", {.size = {34, kBoxSize.y - 14}}, kRibbonBand, 8);
  ui_kit::AddPanel(crate, "Shine", {.position = {-50, kBoxSize.y / 2 - 22}, .size = {70, 10}}, {1, 1, 1, 0.45f}, 5);

  // The lid is a child of the crate, so it is carried along when the crate moves and adds its own
  // bone's motion. Its centre is 87 above the crate's, so it spans 63 to 111 and overlaps the
  // crate's top edge at 75 by 12.
  engine::ui::Image* lid = ui_kit::AddPanel(crate, "Lid", {.position = {0, kBoxSize.y / 2 + 12}, .size = {kBoxSize.x + 24, 48}},
                                            Shade(colour, 0.55f), 18);
  ui_kit::AddPanel(lid->transform(), "Face", {.size = {kBoxSize.x + 12, 36}}, Shade(colour, 1.08f), 14);
  ui_kit::AddPanel(lid->transform(), "Band", {.size = {34, 36}}, kRibbonBand, 8);
  auto* lidFollower = lid->gameObject().AddComponent<UiBoneFollower>();
  lidFollower->skeleton = skeleton;
  lidFollower->bone = "lid";

  // Hangs on the node, not on the crate, so the text stays put while the crate jumps. Its top at
  // -116 clears the crate's bottom at -105.
  Label(node.transform(), "TextWins", {.position = {0, -140}, .size = {280, 48}}, std::to_string(tier.levelStreak) + " wins", 38, kInk);
  return box;
}

}  // namespace

// Each tier's levelStreak is expected to lie between 1 and trackSteps, since its crate is placed
// by that number alone and nothing here clamps it to the track.
PopupWinStreak* BuildPopupWinStreak(engine::Transform& canvas, const ConfigStreak& config, int trackSteps) {
  Window window = BuildWindow(canvas, "PopupWinStreak", PopupAnimationType::scale, {.position = {0, kPanelY}, .size = kPanelSize});
  engine::Transform& panel = window.panel->transform();
  auto* popup = window.root->AddComponent<PopupWinStreak>();
  popup->configStreak = config;
  popup->loadSprite = reward_art::PowerUpPictures();
  // The pictures belong to the current engine, so an engine must be running before the popup is
  // built.
  ViewIcons& icons = ViewIcons::Of(engine::Engine::current());
  popup->spriteStarAf = icons.Get(ViewIcon::Star, ViewIcons::kPixels);
  popup->spriteStarDf = icons.Get(ViewIcon::StarEmpty, ViewIcons::kPixels);

  const Titled title = Ribbon(panel, 700, "Win Streak");
  popup->panelTitle = ui_kit::RectOf(*title.ribbon);
  Label(panel, "Caption", {.position = {0, kPanelSize.y / 2 - 150}, .size = {820, 60}}, "Win levels in a row to open the boxes", 40);
  OnTapClose(*CloseButton(panel), *window.animation);

  engine::ui::Image* viewport = ui_kit::AddImage(panel, "Track", {.position = {0, kViewportY}, .size = kViewportSize}, kWell, 40);
  auto* scroll = viewport->gameObject().AddComponent<engine::ui::ScrollView>();
  // The last step's height plus the room above it: for 40 steps, 400 + 39 * 205 + 760 = 9155.
  const float contentHeight = kTrackBottom + static_cast<float>(trackSteps - 1) * kStep + kTrackTop;
  engine::ui::RectTransform* content =
      ui_kit::AddNode(viewport->transform(), "Slider", {.size = {kViewportSize.x, contentHeight}, .anchor = {0.5f, 0}, .pivot = engine::Vec2{0.5f, 0}});
  content->setAnchoredPosition({0, kTrackRestY});
  scroll->setContent(content);
  popup->slider = content;
  // Both markers share the content's parent, anchor and pivot, so their anchored positions can be
  // used directly as scroll positions for the content. This one is the resting place at the
  // bottom.
  popup->posBelow = ui_kit::AddNode(viewport->transform(), "PosBelow", {.position = {0, kTrackRestY}, .size = {0, 0}, .anchor = {0.5f, 0}, .pivot = engine::Vec2{0.5f, 0}});
  // Here the content's top edge meets the viewport's: for 40 steps y is 1320 - 9155 = -7835, which
  // shows the last step 560 above the viewport's lower edge.
  popup->posTop = ui_kit::AddNode(viewport->transform(), "PosTop",
                                  {.position = {0, kViewportSize.y - contentHeight}, .size = {0, 0}, .anchor = {0.5f, 0}, .pivot = engine::Vec2{0.5f, 0}});

  engine::Transform& track = content->transform();
  // Counting down puts the highest step first in listProcess, and it also draws each star over the
  // foot of the tube that rises from it. Counting up would let the next tube cover part of the
  // star.
  for (int step = trackSteps; step >= 1; --step) popup->listProcess.emplace_back(BuildStep(track, step));
  // The trophy's lower edge is 90 above the last step, clear of the star's top at 52.
  IconImage(track, "Finish", ViewIcon::Trophy, FromBottom(kTrackX, StepY(trackSteps) + 190, {200, 200}));
  for (std::size_t i = 0; i < config.rewardStreaks.size(); ++i)
    popup->rewardStreak.emplace_back(BuildBox(track, config.rewardStreaks[i], static_cast<int>(i)));
  // Over every box: a bubble covers its own crate, so it shows wherever the crate shows.
  engine::Transform& previews = ui_kit::AddStretched(track, "Previews")->transform();
  // Relies on the loop above having added one box per tier in the same order. The offset of -30
  // matches the button's inside the box, so the bubble is centred on the crate.
  for (std::size_t i = 0; i < config.rewardStreaks.size(); ++i)
    popup->rewardStreak[i]->previewReward = BuildPreview(previews, kBoxX, StepY(config.rewardStreaks[i].levelStreak) - 30);

  // Added last under the root, so while active it lies over the whole window and takes the
  // touches. It is fully transparent and starts inactive.
  engine::ui::Image* blocker = ui_kit::AddImage(window.root->transform(), "CanTouch", {.size = {0, 0}}, {0, 0, 0, 0});
  ui_kit::RectOf(blocker->gameObject())->Stretch();
  blocker->gameObject().SetActive(false);
  popup->canTouch = &blocker->gameObject();

  window.animation->transformsPartContent = {title.ribbon};
  return popup;
}

}  // namespace boltbox
