#pragma once
// Gives the button on this object the game's click sound.
#include "platform/engine/component.h"

namespace boltbox {

class AddSoundClickForButton : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace boltbox
