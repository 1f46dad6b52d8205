#pragma once
// The level's queue of colour boxes: one box open at a time (two in tool-box mode), full boxes
// close and leave, the next one moves in and pulls waiting screws from the holding row. The only
// place that announces the win.
//
// Object layout: child 0 groups the boxes in queue order, child 1 the `posSingle` points and child
// 2 the `posMultiple` points.
#include <any>
#include <vector>

#include "game/board/screw_types.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class Transform;
}

namespace boltbox {

class BoxScrew;
class GenericSlotController;
class Screw;
class SlotScrew;

class BoxController : public engine::Component {
 public:
  static constexpr float kPlaceFirstBoxesDelay = 0.5f;

  engine::Ref<BoxScrew> currentBox;
  engine::Ref<BoxScrew> boxBonus;
  engine::Ref<GenericSlotController> genericSlot;
  std::vector<engine::Ref<engine::Transform>> posSingle;
  std::vector<engine::Ref<engine::Transform>> posMultiple;
  float timeMoveBox = 0.275f;
  std::vector<engine::Ref<BoxScrew>> boxs;
  int countBox = 0;
  int indexPosSingleCenter = 2;
  int indexBoxSlected = 0;
  float timeMoveToBox = 0.105f;
  bool useBonusBox = false;
  bool lose = false;

  SlotScrew* GetSlot(const Screw* screw) const;
  bool CheckFullSlot() const;
  void NextBox();
  bool WaitBoxMoveComplete() const;
  void FindScrewAlready();
  void BonusToolBox();

 protected:
  void Start() override;

 private:
  void OnLevelLose(const std::any& payload);
  void OnKeepPlay();
  void PlaceFirstBoxes();
};

}  // namespace boltbox
