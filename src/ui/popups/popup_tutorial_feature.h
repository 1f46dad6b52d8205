#pragma once
// A picture page that explains one obstacle: its title, two or three pictures of the game's own
// boards, revealed one after another each time the page opens and collapsed when it closes. The
// rope's page carries an extra caption under pictures raised to make room for it. It sits on the
// popup's object next to its AnimationPopup, which opens and closes it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/state/config_tutorial_feature.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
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

class PopupTutorialFeature : public engine::Component {
 public:
  static constexpr float kRopeRaise = 55;  // canvas units the rope's pictures move up for its caption
  // The reveal, in game seconds: before the first part, each part's growth, between parts.
  static constexpr float kStartDelay = 0.2f, kStartDelayMode2 = 0.3f;
  static constexpr float kGrowTime = 0.2f, kGrowTimeMode2 = 0.25f;
  static constexpr float kPartGap = 0.275f, kPartGapMode2 = 0.315f;

  bool isMode2 = false;  // the slower reveal
  engine::Ref<engine::ui::Text> textTitle;
  engine::Ref<engine::GameObject> textRope;
  std::vector<engine::Ref<engine::ui::Image>> imgTutorial;  // the picture slots
  std::vector<engine::Ref<engine::Transform>> allPart;      // revealed in this order
  DataTutorialFeature feature;
  std::function<std::optional<engine::Sprite>(const std::string& path)> loadSprite;
  // Asked to start reading a picture the page will soon show (may be empty).
  std::function<void(const std::string& path)> prefetchSprite;

  void SetData(const DataTutorialFeature& data);
  // The page will show `data` soon: its pictures start loading now, off the frame that opens it.
  void Prepare(const DataTutorialFeature& data);
  // The page has closed (its AnimationPopup's panel motion back has ended).
  void OnClosed();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Reveal();
  void CollapseParts();

  std::vector<float> slotRestY_;  // each slot's anchored y as built
};

}  // namespace boltbox
