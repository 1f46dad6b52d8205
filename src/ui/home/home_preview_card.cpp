/*
 * Builds the home screen's level preview card: frame, board picture, level ribbon and difficulty
 * badge. The pieces are children of one node and are stored in the fields of its LevelPreview,
 * while FitBetween on the same node scales the whole card to the free height. Frame and badge
 * sprites come from HomeArt, in a normal and a hard version, so changing the level's difficulty
 * needs only a change of sprite. The card is returned inactive, and the caller has to activate it.
 */
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "game/gameplay/board_art.h"
#include "platform/engine/engine.h"
#include "ui/home/fit_between.h"
#include "ui/home/home_art.h"
#include "ui/home/home_layout.h"
#include "ui/home/home_view_parts.h"
#include "ui/home/level_preview.h"
#include "ui/kit/palette.h"
#include "ui/kit/text_rim.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox::home_view {
namespace {

using namespace home_layout;

constexpr engine::Color kWood{0.71f, 0.50f, 0.32f, 1};       // #B57F52
constexpr engine::Color kHardFrame{0.74f, 0.26f, 0.29f, 1};
constexpr engine::Color kStandard{0.36f, 0.78f, 0.38f, 1};   // #5CC761
constexpr engine::Color kHard{0.93f, 0.34f, 0.34f, 1};       // #ED5757
constexpr engine::Color kRibbon{0.95f, 0.42f, 0.36f, 1};     // #F26B5C
constexpr engine::Color kShadow{0, 0, 0, 0.3f};
constexpr engine::Vec2 kBadge{300, 84};
constexpr float kCorner = 60;

}  // namespace

LevelPreview* BuildLevelPreviewCard(engine::Transform& parent, engine::Transform& posCreate, float bottomReserve,
                                    float pixelsPerUnit) {
  HomeArt& art = HomeArt::Of(engine::Engine::current());
  engine::ui::RectTransform* card = ui_kit::AddNode(parent, "LevelPreview", {.size = kPreviewSize});
  engine::GameObject& object = card->gameObject();
  // Switched off before the components are added, so that they do not start with their fields
  // still empty.
  object.SetActive(false);
  auto* fit = object.AddComponent<FitBetween>();
  fit->top = kTopReserve;
  fit->bottom = bottomReserve;
  // The badge's centre is 8 units below the frame's edge and half its height is 42, so it hangs 50
  // units out; 60 leaves 10 to spare.
  fit->designHeight = kPreviewSize.y + 60;  // the badge hangs under the frame
  auto* preview = object.AddComponent<LevelPreview>();
  preview->posCreate = &posCreate;

  // Only its lower edge shows under the frame: a strip, not a whole card drawn over.
  ui_kit::AddPanel(object.transform(), "Shadow", {.position = {0, -kPreviewSize.y / 2 + 40}, .size = {kPreviewSize.x, 112}}, kShadow,
                   kCorner);
  preview->bg = ui_kit::AddPanel(object.transform(), "Bg", {.size = kPreviewSize}, {1, 1, 1, 1});
  // Painted at the screen's resolution, so the frame is drawn texel for pixel.
  const engine::Vec2 painted = kPreviewSize * pixelsPerUnit;
  // Corner and rim scale along with the size: at 1.5 pixels a unit the face is 990 by 1230 pixels
  // with a corner of 90 and a rim of 18.
  preview->spriteBgNormal = art.Face(painted, kCorner * pixelsPerUnit, kWood, 12 * pixelsPerUnit);
  preview->spriteBgHard = art.Face(painted, kCorner * pixelsPerUnit, kHardFrame, 12 * pixelsPerUnit);
  preview->bg->setSprite(preview->spriteBgNormal);

  // What the frame leaves open: 660 - 52 = 608 wide and 820 - 110 - 26 = 684 high.
  const engine::Vec2 pictureSize{kPreviewSize.x - 2 * kPreviewRim, kPreviewSize.y - kPreviewTop - kPreviewRim};
  // The top band is wider than the lower rim, so the picture sits 42 units below the centre: its
  // top is at 342 - 42 = 300, just 110 under the frame's top at 410.
  const float pictureY = (kPreviewRim - kPreviewTop) / 2;
  preview->viewLevel = ui_kit::AddPanel(object.transform(), "ViewLevel", {.position = {0, pictureY}, .size = pictureSize}, {1, 1, 1, 1});

  // Its centre is at 410 - 55 + 6 = 361, so it covers 309 to 413: clear of the picture and 3 units
  // over the frame's top.
  engine::ui::Image* ribbon = ui_kit::AddPanel(object.transform(), "Ribbon",
                                               {.position = {0, kPreviewSize.y / 2 - kPreviewTop / 2 + 6}, .size = {430, 104}},
                                               kRibbon, 52);
  ui_kit::AddPanel(ribbon->transform(), "Shine", {.position = {0, 30}, .size = {380, 16}}, {1, 1, 1, 0.3f}, 8);
  preview->textLevel = view_kit::Label(ribbon->transform(), "TextLevel", {.size = {400, 100}}, "Level 1", 64, ui_kit::kWhite);
  ui_kit::RimIfFaint(*preview->textLevel, kRibbon);

  preview->imgLevelDifficult = ui_kit::AddPanel(object.transform(), "ImgLevelDifficult",
                                                {.position = {0, -kPreviewSize.y / 2 - 8}, .size = kBadge}, {1, 1, 1, 1});
  // Both faces share one size and shape, so the badge keeps its outline when its sprite changes.
  preview->spriteLevelNormal = art.Face(kBadge, kBadge.y / 2, kStandard, 6);
  preview->spriteLevelHard = art.Face(kBadge, kBadge.y / 2, kHard, 6);
  // The badge takes its sprite's size, one canvas unit a pixel: painted at the canvas's size.
  engine::ui::RectTransform* label = ui_kit::AddStretched(preview->imgLevelDifficult->transform(), "TextDifficult");
  preview->textDifficult = label->gameObject().AddComponent<engine::ui::Text>();
  preview->textDifficult->setFontSize(50);
  preview->textDifficult->setColor(ui_kit::kWhite);
  // The badge turns red on hard levels: the rim is dark enough for both.
  ui_kit::RimIfFaint(*preview->textDifficult, kStandard);
  return preview;
}

}  // namespace boltbox::home_view
