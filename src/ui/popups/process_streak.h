#pragma once
// One step of the win-streak track: its bar, full once the streak has reached it, and its star.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"

#include <optional>

namespace engine::ui {
class Image;
}

namespace boltbox {

class ProcessStreak : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imgSlider;  // filled image
  engine::Ref<engine::ui::Image> imgStar;

  void SetData(const std::optional<engine::Sprite>& starSprite, bool isComplete);
};

}  // namespace boltbox
