/*
 * Plays the board on behalf of a step. PlayLevelToEnd and TapScrew first wait for a level through
 * FindLevelInPlay, then run frames until an end or an answer shows; PlayLevels drives its own
 * loop, since it has to pass through scenes where no level is in play. Each gives up after a limit
 * in game seconds or frames, and its failure text names what stood in the way.
 */
#include "app/drive/level_steps.h"

#include <memory>
#include <string>

#include "app/drive/driven_game.h"
#include "app/drive/frames.h"
#include "app/drive/game_watcher.h"
#include "app/drive/happening_log.h"
#include "app/drive/text_list.h"
#include "app/drive/ui_finder.h"
#include "app/game_autoplayer.h"
#include "game/board/screw.h"
#include "game/gameplay/autoplayer.h"
#include "game/gameplay/level_controller.h"
#include "game/state/helper.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "ui/gameplay/game_play_controller.h"
#include "ui/popups/popup_lose.h"

namespace boltbox::drive {
namespace {

constexpr int kFramesForABoardTap = 5;  // the press, the release, and the board's answer
constexpr double kLongestLevelWait = 1;

// When problem is not empty the pointers may be null, so callers test it before they use anything
// else.
struct LevelInPlay {
  GamePlayController* controller = nullptr;
  LevelController* level = nullptr;
  engine::Camera* camera = nullptr;
  std::string problem;
};

// Needs the controller, its level object and a level controller whose gameRun is set. Any one
// missing means there is no level to play yet.
bool LevelRunning() {
  const GamePlayController* controller = GamePlayController::instance;
  return controller && controller->objLevel && LevelController::instance && LevelController::instance->gameRun;
}

// A level is built on its scene's first frame: a step that comes right after the scene loaded
// waits for it.
LevelInPlay FindLevelInPlay(DrivenGame& game, std::string_view step) {
  // The result is not used: the same condition is tested again below, where a failure gets its
  // message. If the level is already running, no frame is spent.
  RunUntil(game, kLongestLevelWait, LevelRunning);
  engine::Engine& engine = game.engine();
  LevelInPlay found;
  found.controller = GamePlayController::instance;
  found.level = LevelController::instance;
  if (!LevelRunning()) {
    found.problem = std::string(step) + " needs a level in play (scene " + engine.activeScene().name() + ")";
    return found;
  }
  found.camera = found.level->camMain.get();
  // The level's own camera comes first, and the scene's object named Main Camera is only the
  // fallback.
  if (!found.camera)
    if (engine::GameObject* object = engine.Find("Main Camera")) found.camera = object->GetComponent<engine::Camera>();
  if (!found.camera) found.problem = "the board has no camera";
  return found;
}

// Either side can refuse a click. A Helper that does not exist blocks nothing.
bool BoardBlocked(const GamePlayController& controller) {
  return !controller.CheckClickScrew() || (Helper::instance && !Helper::instance->CheckClickScrew());
}

std::string OpenPopupNames(engine::Engine& engine) {
  std::string names;
  for (const PopupView& popup : OpenPopupsTopmostFirst(FindPopups(engine)))
    AppendListed(names, popup.Describe());
  return names.empty() ? "no popup" : names;
}

bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

// Steps the built-in player once per frame while the board accepts clicks, and watches the popups
// to learn how the level ended.
StepOutcome PlayLevelToEnd(DrivenGame& game, bool win) {
  engine::Engine& engine = game.engine();
  const LevelInPlay play = FindLevelInPlay(game, win ? "win" : "lose");
  if (!play.problem.empty()) return StepOutcome::Failed(play.problem);
  const LevelDocument* document = play.controller->levelDocument();
  if (!document) return StepOutcome::Failed("the level in play has no level document for the built-in player");
  Autoplayer player(engine, *play.level, *play.camera, *document);
  player.setLosing(!win);
  // Held apart from the player, so that each frame can test whether the level is still there
  // before the player is stepped again.
  const engine::Ref<LevelController> level(play.level);
  double blocked = 0;
  std::string outcome;
  const bool ended = RunUntil(game, kLongestLevel, [&] {
    GamePlayController* controller = GamePlayController::instance;
    // The end popups are looked at before the test for a level that has gone, so a result that is
    // already showing is not reported as left.
    if (controller && Active(controller->popupWin)) outcome = "won";
    if (controller && controller->popupLose && controller->popupLose->gameObject().activeInHierarchy()) outcome = "lost";
    if (!outcome.empty()) return true;
    if (!level || !controller) {
      outcome = "left";
      return true;
    }
    if (BoardBlocked(*controller)) {
      // Counts unbroken blocked time only, since the first free frame sets it back to 0. Two
      // blocks of 6 seconds with play between them pass, while a single one of more than 10 ends
      // the step.
      blocked += DrivenGame::kFrameSeconds;
      if (blocked > kLongestBlock) {
        outcome = "blocked";
        return true;
      }
    } else {
      blocked = 0;
      player.Step();
    }
    return false;
  });
  const std::string wanted = win ? "won" : "lost";
  if (outcome == wanted) return StepOutcome::Held();
  // Running out of time is tested before the other outcomes, as outcome is still empty then and
  // the last message would make no sense.
  if (!ended) return StepOutcome::Failed("the level did not end within " + std::to_string(static_cast<int>(kLongestLevel)) + " game seconds");
  if (outcome == "blocked") return StepOutcome::Failed(OpenPopupNames(engine) + " stays open over the board: answer it first");
  if (outcome == "left") return StepOutcome::Failed("the level was left (scene " + engine.activeScene().name() + ")");
  return StepOutcome::Failed("the level was " + outcome + ", not " + wanted);
}

// Counts progress by the unlocked level, not by popups seen.
StepOutcome PlayLevels(DrivenGame& game, int levels) {
  GameAutoplayer player(game.engine(), {});
  const int first = UserData::LevelUnlocked();
  int reached = first;
  double levelStart = 0, now = 0;
  while (true) {
    const int unlocked = UserData::LevelUnlocked();
    const GamePlayController* controller = GamePlayController::instance;
    // With first at 5 and 2 levels asked for, this holds once level 7 is unlocked and is itself in
    // play. Waiting for that leaves the next step with a level on the board and not a popup or
    // another scene.
    if (unlocked - first >= levels && controller && controller->objLevel && controller->currentLevel == unlocked)
      return StepOutcome::Held();
    // Each newly unlocked level gets the full time limit again, so the limit is per level and not
    // for the whole step. Time spent in popups between levels counts too.
    if (unlocked != reached) {
      reached = unlocked;
      levelStart = now;
    }
    if (now - levelStart > kLongestLevel)
      return StepOutcome::Failed("level " + std::to_string(unlocked) + " was not won within " +
                                 std::to_string(static_cast<int>(kLongestLevel)) + " game seconds (scene " +
                                 game.engine().activeScene().name() + ", " + OpenPopupNames(game.engine()) + " open)");
    game.Frame();
    player.Step();
    now += DrivenGame::kFrameSeconds;
  }
}

// Taps through scripted pointer input, so whatever lies over the screw can catch the tap as it
// would a player's. The step holds even when the board refuses; the answer goes into the log for
// the script's reader.
StepOutcome TapScrew(DrivenGame& game, GameWatcher& watcher, HappeningLog& log, std::string_view id) {
  engine::Engine& engine = game.engine();
  const LevelInPlay play = FindLevelInPlay(game, "tap-screw");
  if (!play.problem.empty()) return StepOutcome::Failed(play.problem);
  Screw* target = nullptr;
  std::string onBoard;
  // Inactive screws are included, so the list in the failure message is the whole board and not
  // just what shows now.
  for (Screw* screw : play.level->gameObject().GetComponentsInChildren<Screw>(/*includeInactive=*/true)) {
    if (screw->gameObject().name() == id) target = screw;
    AppendListed(onBoard, screw->gameObject().name(), " ");
  }
  if (!target) return StepOutcome::Failed("no screw \"" + std::string(id) + "\" on the board (screws: " + onBoard + ")");
  const engine::Vec3 world = target->transform().position();
  const engine::Vec3 screen = play.camera->WorldToScreenPoint({world.x, world.y, 0});
  // Throws away any earlier answer, which would otherwise be taken for the answer to this tap.
  watcher.TakeBoardTap();
  engine::Input::Of(engine).scripted().Tap({screen.x, screen.y}, engine.time().unscaledTime);
  std::optional<nlohmann::json> answer;
  // The answer is taken inside the condition, and RunUntil does not call it again once it is true,
  // so the value is not overwritten by an empty one.
  RunUntil(game, kFramesForABoardTap * DrivenGame::kFrameSeconds, [&] {
    answer = watcher.TakeBoardTap();
    return answer.has_value();
  });
  nlohmann::ordered_json fields{{"screw", id}};
  if (!answer) {
    fields["accepted"] = false;
    fields["reason"] = "ignored";  // the board took no tap: a popup or the interface is over it
  } else {
    const std::string hit = answer->value("screw", "");
    if (hit != id) fields["hit"] = hit;  // the tap found another screw nearer the point
    fields["accepted"] = answer->value("accepted", false);
    if (answer->contains("reason")) fields["reason"] = (*answer)["reason"];
  }
  // Recorded for all three results: ignored, refused and accepted.
  log.Record("tap_screw", {std::string(id)}, std::move(fields));
  return StepOutcome::Held();
}

}  // namespace boltbox::drive
