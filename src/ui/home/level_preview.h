#pragma once
// The next level's board as a picture on the home page: the level the player will play is built
// with the game's own board drawing under posCreate (at 0.6 of its size while the player is below
// level 5, 0.475 from then on), drawn once, on its pegboard as in play, into a picture for
// viewLevel and put away, so it costs nothing per frame. "Hard" or "Standard" and the frame's look follow the level.
//
// A level that cannot be built is replaced by a random earlier one, as in the gameplay scene;
// the retries are bounded, and after the last one the frame stays empty and the log says why.
// Build it with its object inactive, fill the fields, then activate it: it builds itself then.
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

struct LevelDocument;

class LevelPreview : public engine::Component {
 public:
  static constexpr float kEarlyScale = 0.6f;
  static constexpr float kLaterScale = 0.475f;
  static constexpr int kLaterScaleFromLevel = 5;
  static constexpr int kWideFallbackAfter = 10;
  static constexpr int kMaxFallbackTries = 30;
  // Canvas units one world unit of the board takes in the picture, before the scale above.
  static constexpr float kCanvasUnitsPerWorldUnit = 117;
  // Taken off the picture's width and height on screens narrower than 0.56, in world units.
  static constexpr float kNarrowScreenInset = 0.55f;

  engine::Ref<engine::Transform> posCreate;
  engine::Ref<engine::ui::Text> textDifficult, textLevel;
  engine::Ref<engine::ui::Image> imgLevelDifficult;
  std::optional<engine::Sprite> spriteLevelNormal, spriteLevelHard, spriteBgNormal, spriteBgHard;
  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::ui::Image> viewLevel;  // shows the picture
  engine::Ref<engine::GameObject> objLevel;
  int countErrorCreateLevel = 0;

  static float ScaleForLevel(int levelUnlocked);
  // The level shown ("Level_12"); empty when none could be built.
  const std::string& levelName() const { return levelName_; }

 protected:
  void Awake() override;

 private:
  bool Build();
  std::string ChooseLevelName();
  void ShowDifficulty(bool hard);
  void TakePicture(const LevelDocument& document);
  void RunFallback();
  void GiveUp();

  std::string levelName_;
};

}  // namespace boltbox
