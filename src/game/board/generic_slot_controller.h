#pragma once
// The holding row: slots that take any screw while it waits for a box of its colour. More slot
// objects are authored than start active; the hole power-up and keep play open more. The row keeps
// its open slots centred where it was placed: when a slot opens, the row slides by half a step.
//
// Object layout: the slot objects are the row's children, in order.
#include <vector>

#include "game/board/screw_types.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace boltbox {

class Screw;
class SlotScrew;

class GenericSlotController : public engine::Component {
 public:
  static inline GenericSlotController* instance = nullptr;
  static constexpr int kReserveForKeepPlay = 2;
  static constexpr float kCentreTime = 0.2f;

  std::vector<engine::Ref<SlotScrew>> allGenericSlot;
  std::vector<engine::Ref<SlotScrew>> slotScrews;

  SlotScrew* GetSlot() const;
  bool CheckFullSlot() const;
  std::vector<SlotScrew*> GetSlotHasScrew(ColorScrew colorBox, ColorScrew colorBoxBonus) const;
  std::vector<Screw*> GetAllScrew() const;
  bool CheckKeepPlay() const;
  void BonusSlot();
  void BonusSlotKeepPlay();
  // The row's x that puts the middle of its open slots where the row was placed.
  float CentredX() const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Open(SlotScrew& slot);
  void Centre(float time);

  float placedX_ = 0;
};

}  // namespace boltbox
