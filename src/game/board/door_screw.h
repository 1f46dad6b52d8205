#pragma once
// A door over a screw: it flips open or closed with every accepted tap elsewhere while the screw is
// uncovered, and the screw may be tapped only while it is open.
#include <string_view>

#include "game/board/screw_types.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine::anim {
class SkeletonAnimation;
}

namespace boltbox {

class Screw;

class DoorScrew : public engine::Component {
 public:
  static constexpr std::string_view kOpenAnimation = "action";
  static constexpr std::string_view kCloseAnimation = "action2";

  StatusDoor statusStart = StatusDoor::open;  // authored start state, then the current one
  engine::Ref<engine::anim::SkeletonAnimation> doorClose, doorOpen, doorSelected;
  engine::Ref<Screw> screw;

  void ChangeStatus();
  void SetSortingLayer(int layer, int order);

 protected:
  void Start() override;

 private:
  void Open();
  void Close();
};

}  // namespace boltbox
