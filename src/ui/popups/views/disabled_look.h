#pragma once
// Shows a button that cannot be pressed as such: while its button is not interactable, its faces
// turn the steel grey at half strength and its label and icons fade, so grey always means "cannot
// be pressed". Interactable again, it takes back the colours it was built with.
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine::ui {
class Graphic;
}

namespace boltbox {

class DisabledLook : public engine::Component {
 public:
  static constexpr engine::Color kSteel{0.60f, 0.64f, 0.74f, 0.5f};
  static constexpr float kInkAlpha = 0.6f;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Show(bool disabled);

  std::vector<std::pair<engine::Ref<engine::ui::Graphic>, engine::Color>> built_;  // each graphic's own colour
  bool shownDisabled_ = false;
};

}  // namespace boltbox
