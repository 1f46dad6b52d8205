/*
 * Runs each tutorial step as a coroutine: active hands are told to disable, a delay passes, and
 * the hand with the index of the first usable focus screw is switched on. Start launches the first
 * step below level 2 and otherwise switches the object off.
 */
#include "game/state/tutorial_controller.h"

#include "game/board/screw.h"
#include "game/state/const_tables.h"
#include "game/state/hand_tutorial.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace boltbox {

void TutorialController::Awake() { instance = this; }

void TutorialController::OnDestroy() {
  // Another controller may have taken the pointer in its own Awake, so only the current holder
  // clears it.
  if (instance == this) instance = nullptr;
}

void TutorialController::Start() {
  if (UserData::LevelUnlocked() < 2)
    RunTutorial();
  else
    gameObject().SetActive(false);
}

void TutorialController::RunTutorial() { StartRoutine(Step()); }

engine::Routine TutorialController::Step() {
  if (engine().activeScene().name() != ConstGame::name_scene_gameplay) co_return;
  for (const engine::Ref<engine::GameObject>& hand : hands)
    if (hand && hand->activeSelf())
      if (auto* motion = hand->GetComponent<HandTutorial>()) motion->Disable();
  co_await engine::WaitForSeconds(kStepDelay);

  // Searching after the wait, and from entry 0, skips screws that were disabled meanwhile.
  std::size_t next = 0;
  while (next < screwFocus.size() && (!screwFocus[next] || screwFocus[next]->disable)) ++next;
  if (next == screwFocus.size()) co_return;
  if (next < hands.size() && hands[next]) hands[next]->SetActive(true);
  if (countProcess == static_cast<int>(screwFocus.size())) gameObject().SetActive(false);
  ++countProcess;
}

}  // namespace boltbox
