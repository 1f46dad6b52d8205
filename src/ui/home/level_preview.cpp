/*
 * Shows the next level as a still picture. On waking, the preview chooses a level name, loads its
 * document, builds the real board under posCreate, draws it once into a texture for viewLevel and
 * hides the board. If that fails, random earlier levels are tried up to a fixed limit. The pick
 * travels through UserData::LevelRandom, which ChooseLevelName looks at before anything else, so a
 * retry means storing a new number and calling Build again.
 */
#include "ui/home/level_preview.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "game/gameplay/board_art.h"
#include "game/gameplay/board_backdrop.h"
#include "game/gameplay/level_assets.h"
#include "game/gameplay/level_builder.h"
#include "game/gameplay/level_controller.h"
#include "game/state/helper.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/offscreen_picture.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/home/home_art.h"
#include "ui/hud/set_shown.h"
#include "platform/render/painter.h"
#include "ui/popups/screen_shape.h"

namespace boltbox {
namespace {

// World units kept around the board's outermost plates and screws (the plate rims and shadows).
constexpr float kBoardMargin = 0.6f;

// Starts inside out, with min at the largest float and max at the lowest, so the first point added
// becomes both corners. Until then min.x exceeds max.x, which is how empty() recognises it.
struct Bounds {
  engine::Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  engine::Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  void Add(engine::Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  bool empty() const { return min.x > max.x; }
  engine::Vec2 center() const { return empty() ? engine::Vec2{} : (min + max) * 0.5f; }
};

// Where the board's plates and screws lie in the world.
Bounds BoardBounds(const LevelDocument& document, const engine::Transform& board) {
  Bounds bounds;
  const auto add = [&](engine::Vec3 boardPoint) {
    const engine::Vec3 world = board.TransformPoint(boardPoint);
    bounds.Add({world.x, world.y});
  };
  for (const LevelPlate& plate : document.plates)
    for (const engine::Vec2 point : plate.outline) {
      // Outline points are relative to their plate: turn first, then shift, then apply the board's
      // transform. A point at {1, 0} on a plate at {2, 3} with a counter-clockwise quarter turn
      // lands on {2, 4}.
      const engine::Vec2 turned = engine::Rotate(point, plate.rotation);
      add({plate.position.x + turned.x, plate.position.y + turned.y, 0});
    }
  // Screws count by their centre alone; kBoardMargin later makes room for their size.
  for (const LevelScrew& screw : document.screws) add(screw.position);
  return bounds;
}

// Gives nothing both when the asset does not load and when its missing pieces cannot be filled in,
// so callers have one failure to handle.
std::optional<LevelDocument> LoadPlayable(const std::string& name) {
  std::optional<LevelDocument> document = LoadLevelAsset(name);
  if (document && !document->FillMissingPieces()) return std::nullopt;
  return document;
}

}  // namespace

float LevelPreview::ScaleForLevel(int levelUnlocked) {
  // Level 4 still gets 0.6; level 5 is the first to get 0.475.
  return levelUnlocked < kLaterScaleFromLevel ? kEarlyScale : kLaterScale;
}

void LevelPreview::Awake() {
  if (Build()) return;
  // A positive number already stored is kept and tried again first; a new one is drawn only when
  // none is set.
  if (UserData::LevelRandom() <= 0) UserData::LevelRandom(engine().random().Range(10, UserData::LevelUnlocked() - 5));
  RunFallback();
}

void LevelPreview::RunFallback() {
  // Iterative: each failed try only picks another number.
  while (true) {
    const std::string name = LevelNameForNumber(UserData::LevelRandom());
    // Build loads the document again by itself; it arrives at the same name because the stored
    // number is positive.
    if (LoadPlayable(name) && Build()) return;
    ++countErrorCreateLevel;
    // The counter is a member that is never reset here, and the thirtieth failure ends the loop.
    if (countErrorCreateLevel >= kMaxFallbackTries) {
      GiveUp();
      return;
    }
    const int unlocked = UserData::LevelUnlocked();
    // The first nine failures draw from the narrower range and later ones from the wider: with
    // level 40 unlocked, the bounds are 10 and 35, then 3 and 39.
    UserData::LevelRandom(countErrorCreateLevel < kWideFallbackAfter ? engine().random().Range(10, unlocked - 5)
                                                                     : engine().random().Range(3, unlocked - 1));
  }
}

// The label still shows the player's own level, while the empty name tells callers of levelName()
// that nothing was built.
void LevelPreview::GiveUp() {
  engine::LogError("home: no level could be shown in the preview after " + std::to_string(countErrorCreateLevel) +
                   " tries; the frame stays empty");
  levelName_.clear();
  SetShown(viewLevel, false);
  SetShown(imgLevelDifficult, false);
  SetText(textLevel, "Level " + std::to_string(UserData::LevelUnlocked()));
}

// A stored random number wins over the Helper's level order. When the order has no name, the
// Helper selects a random level; with no Helper at all, the unlocked level's number is used.
std::string LevelPreview::ChooseLevelName() {
  const int random = UserData::LevelRandom();
  if (random > 0) return LevelNameForNumber(random);
  std::string name = Helper::instance ? Helper::instance->GetLevelOrder() : std::string();
  if (!name.empty()) return name;
  if (!Helper::instance) return LevelNameForNumber(UserData::LevelUnlocked());
  return LevelNameForNumber(Helper::instance->SelectRandomLevel());
}

bool LevelPreview::Build() {
  const std::string name = ChooseLevelName();
  std::optional<LevelDocument> document = LoadPlayable(name);
  // Fails before anything has been changed, so the caller can store another number and try again.
  if (!document || !posCreate) return false;
  // The board's sorting layers are the render system's; they must exist before the board is built.
  engine::RenderSystem::Of(engine());
  const int unlocked = UserData::LevelUnlocked();
  const float k = ScaleForLevel(unlocked);
  // Set before the board is built under it; TakePicture reads this scale back from posCreate.
  posCreate->setLocalScale({k, k, 1});
  if (objLevel) engine::Destroy(objLevel.get());
  LevelController* level = BuildLevel(*document, posCreate.get(), {.name = name});
  objLevel = &level->gameObject();
  levelName_ = name;

  ShowDifficulty(level->levelHard);
  SetText(textLevel, "Level " + std::to_string(unlocked));
  level->ViewInHome();
  if (screen_shape::ScaleUI() && viewLevel)
    if (auto* rect = viewLevel->gameObject().GetComponent<engine::ui::RectTransform>()) {
      // 0.55 * 117 = 64.35 canvas units come off both width and height. This must precede
      // TakePicture, which takes the picture's size from this rect.
      const float inset = kNarrowScreenInset * kCanvasUnitsPerWorldUnit;
      rect->setSizeDelta(rect->sizeDelta() - engine::Vec2{inset, inset});
    }
  TakePicture(*document);
  // Hidden only after it has been drawn. The result is true even if the drawing failed, since
  // success here means that a board was built.
  objLevel->SetActive(false);
  return true;
}

void LevelPreview::ShowDifficulty(bool hard) {
  SetText(textDifficult, hard ? "Hard" : "Standard");
  if (imgLevelDifficult) {
    imgLevelDifficult->setSprite(hard ? spriteLevelHard : spriteLevelNormal);
    // The two badges may differ in size, so the image is fitted again after each change.
    imgLevelDifficult->SetNativeSize();
  }
  if (bg) bg->setSprite(hard ? spriteBgHard : spriteBgNormal);
}

void LevelPreview::TakePicture(const LevelDocument& document) {
  if (!viewLevel || !objLevel) return;
  auto* rect = viewLevel->gameObject().GetComponent<engine::ui::RectTransform>();
  const auto* canvas = viewLevel->gameObject().GetComponentInParent<engine::ui::Canvas>();
  if (!rect || !canvas) return;
  // The floor of 0.25 and the minimum of one pixel below keep the picture from having no size. An
  // 800 by 900 rect at scale 1.5 gives 1200 by 1350 pixels.
  const float pixelsPerUnit = std::max(canvas->scaleFactor(), 0.25f);
  const engine::Vec2 units = rect->sizeDelta();
  const engine::PixelSize size{std::max(1, static_cast<int>(units.x * pixelsPerUnit)),
                               std::max(1, static_cast<int>(units.y * pixelsPerUnit))};

  // The child count is checked first because the board is fetched by a fixed index.
  engine::Transform* board = objLevel->transform().childCount() > LevelController::kBoardChild
                                 ? objLevel->transform().GetChild(LevelController::kBoardChild)
                                 : nullptr;
  if (!board) return;
  // The picture shows the board as play does: on its pegboard, centred on the pegboard, a world
  // unit taking kCanvasUnitsPerWorldUnit at the board's built scale; a board reaching past that is
  // drawn smaller so every plate and screw is in.
  const engine::Transform& origin = *posCreate;
  const engine::Affine2D boardToWorld =
      engine::Affine2D::TRS({origin.position().x, origin.position().y}, origin.localRotationZ(),
                            {origin.lossyScale().x, origin.lossyScale().y});
  const Pegboard pegboard;
  const engine::Vec2 center = boardToWorld.Apply({0, (pegboard.top + pegboard.bottom) / 2});
  // Pixels per world unit: at a canvas scale of 1.5 this is 175.5, and the step below can only
  // lower it.
  float p = kCanvasUnitsPerWorldUnit * pixelsPerUnit;
  const Bounds bounds = BoardBounds(document, *board);
  if (!bounds.empty()) {
    const float margin = kBoardMargin * origin.lossyScale().x;
    // Measured from the pegboard's centre to the farther side, since the picture stays centred
    // there even when the plates do not. In a 1200-pixel width a reach of 4 allows 600 / 4 = 150
    // pixels per unit, so 175.5 drops to 150.
    const float reachX = std::max(std::abs(bounds.min.x - center.x), std::abs(bounds.max.x - center.x)) + margin;
    const float reachY = std::max(std::abs(bounds.min.y - center.y), std::abs(bounds.max.y - center.y)) + margin;
    p = std::min({p, size.width / 2.0f / reachX, size.height / 2.0f / reachY});
  }
  // Applied from right to left: the centre moves to the origin, y is flipped because pixel rows
  // count downwards, and the origin moves to the middle of the picture. At 150 pixels per unit in
  // 1200 by 1350, a point one unit above the centre lands on (600, 525).
  const engine::Affine2D view = engine::Affine2D::Translation({size.width / 2.0f, size.height / 2.0f}) *
                                engine::Affine2D::Scale({p, -p}) * engine::Affine2D::Translation(-center);
  // Painted once per screen and scale, then copied under every preview drawn at them.
  const std::shared_ptr<const engine::Texture> backdrop = HomeArt::Of(engine()).PreviewBackdrop(size, view * boardToWorld);
  // Drawn beneath the board. Without a backdrop the picture keeps the plain wall colour passed to
  // DrawPicture; otherwise the transform maps y to height - y before the texture is stretched over
  // the full size.
  const auto underlay = [&](engine::Painter& painter) {
    if (!backdrop) return;
    painter.setTransform({1, 0, 0, -1, 0, static_cast<float>(size.height)});
    painter.DrawTexture(*backdrop, {0, 0}, {static_cast<float>(size.width), static_cast<float>(size.height)}, {1, 1, 1, 1});
  };

  std::vector<engine::Renderer*> renderers = objLevel->GetComponentsInChildren<engine::Renderer>();
  std::optional<engine::RgbaImage> picture =
      engine::DrawPicture(engine::RenderSystem::Of(engine()), renderers, view, size, backdrop_palette::kWallBottom, underlay);
  // On failure viewLevel keeps the sprite it had, and no other level is tried.
  if (!picture) {
    engine::LogError("home: the preview of " + levelName_ + " could not be drawn");
    return;
  }
  viewLevel->setSprite(engine::Sprite{.texture = engine::Texture::Create(std::move(*picture))});
}

}  // namespace boltbox
