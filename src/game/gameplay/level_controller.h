#pragma once
// On the root of every level: turns a tap into a screw move (find the screw, choose its slot, update
// ice and doors, start the move), handles arrivals, announces losses and runs the hammer mode.
//
// Level tree: child 0 the box queue, child 1 the holding row (both hidden in the home preview),
// child 2 the board container under which every screw still on the board lies.
#include <any>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class Camera;
}

namespace boltbox {

class BoxController;
class GenericSlotController;
class Screw;
class SlotScrew;

enum class FocusClick { screw = 0, panel = 1 };
enum class TypeLose { normal = 0, ice = 1, door = 2, streak = 3 };

class LevelController : public engine::Component {
 public:
  static inline LevelController* instance = nullptr;
  static constexpr float kTapRadius = 0.35f;
  static constexpr float TimeScrewMovement = 0.2f;
  static constexpr int kBoardChild = 2;

  bool dontShowKeepPlay = false;
  engine::Ref<BoxController> boxController;
  engine::Ref<GenericSlotController> genericSlotController;
  std::vector<engine::Ref<Screw>> screwIce;
  std::vector<engine::Ref<Screw>> screwDoor;
  bool levelHard = false;
  FocusClick focusClick = FocusClick::screw;
  engine::Ref<engine::Camera> camMain;
  float timeScrewMoveToBox = 0.105f;
  bool gameRun = true;
  TypeLose typeLose = TypeLose::normal;

  SlotScrew* FindSlotScrew(Screw& screw) const;
  void CallBackScrewMovementScrew(SlotScrew* slot, Screw* screw);
  void BreakAllIce();
  void ChangeStatusDoor(Screw& tapped);
  void PLaySoundDoor(Screw& tapped);
  void CheckGameOver();
  bool CheckAllScrewNotReadly();
  void GameOver();
  void ViewInHome();
  void SetStatusGameRun(bool run) { gameRun = run; }
  void ChangeFocusClick(FocusClick focus) { focusClick = focus; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Starts the screw's move into the reserved slot; its arrival comes back here.
  void SendScrew(SlotScrew& slot, Screw& screw, float time, bool playSound);
};

}  // namespace boltbox
