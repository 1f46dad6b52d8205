#pragma once
// Shows a button that cannot be pressed as such: while it is not interactable its face and lip turn
// the secondary steel at half strength and its label and icon fade to 60 %; once it can be pressed
// again every part takes back its own colour.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine::ui {
class Button;
class Graphic;
}  // namespace engine::ui

namespace boltbox {

class DimWhenDisabled : public engine::Component {
 public:
  static constexpr engine::Color kSteelFace{0.60f, 0.64f, 0.74f, 0.5f};
  static constexpr engine::Color kSteelLip{0.40f, 0.44f, 0.54f, 0.5f};
  static constexpr float kMarkAlpha = 0.6f;  // labels and pictures

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Apply(bool dimmed);

  struct Part {
    engine::Ref<engine::ui::Graphic> graphic;
    engine::Color own;
    bool mark;  // a label or a picture: faded, not recoloured
    bool lip;   // the button's own graphic
  };
  engine::Ref<engine::ui::Button> button_;
  std::vector<Part> parts_;
  bool dimmed_ = false;
};

}  // namespace boltbox
