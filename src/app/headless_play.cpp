/*
 * Plays the whole game on a fixed-step clock with no window, until the asked number of levels is
 * won or one level takes too long. Each pass steps the engine by one frame, then lets the
 * autoplayer act, then reads the unlocked level from the user data. That number is the sole
 * measure of progress; the gameplay controller is consulted to confirm the next level stands and
 * to describe a stuck run.
 */
#include "app/headless_play.h"

#include <ostream>
#include <string>

#include "app/game_assets.h"
#include "app/game_autoplayer.h"
#include "app/startup/headless_game.h"
#include "game/gameplay/level_controller.h"
#include "game/state/const_tables.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/store/data_folder.h"
#include "platform/store/preference_store.h"
#include "ui/gameplay/game_play_controller.h"

namespace boltbox {

namespace {

constexpr double kFrame = 1.0 / 60;

// What the screen shows, for a run that got stuck.
std::string DescribeGameplay() {
  const GamePlayController* controller = GamePlayController::instance;
  if (!controller) return "no gameplay controller";
  std::string text = "level " + controller->levelName();
  for (const auto& popup : controller->allPopup)
    if (popup && popup->activeInHierarchy()) text += ", " + popup->name() + " open";
  if (const LevelController* level = LevelController::instance) text += level->gameRun ? ", in play" : ", play stopped";
  return text;
}

// The level after the one just won has been built: the claim went through and play goes on.
bool NextLevelStarted(int unlocked) {
  // The controller is absent outside the gameplay scene, so this stays false until a level object
  // exists and its number matches the unlocked one.
  const GamePlayController* controller = GamePlayController::instance;
  return controller && controller->objLevel && controller->currentLevel == unlocked;
}

}  // namespace

int RunHeadlessPlay(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err) {
  engine::Engine engine(GameEngineOptions(options.seed));
  engine.setPrefs(engine::PreferenceStore::OpenFile(engine::PreferenceFile(options.dataFolder)));
  PrepareHeadlessGame(engine, options.dataFolder);
  engine.LoadScene(ConstScene::splash);

  GameAutoplayer player(engine, {.loseLevel = options.loseLevel});
  const int firstUnlocked = UserData::LevelUnlocked();
  // The next level to report as won. Starting at 5 with two levels asked, the run prints Level_5
  // and Level_6 and ends once level 7 has been built.
  int reported = firstUnlocked;
  // Zero makes the first level's time limit include the splash and home scenes.
  double levelStart = 0;
  while (true) {
    engine.Step(kFrame);
    player.Step();
    const int unlocked = UserData::LevelUnlocked();
    // A loop rather than a test, so that a jump of several levels in one frame still gives one
    // line per level.
    for (; reported < unlocked; ++reported) {
      out << "won Level_" << reported << " at " << engine.time().time << " s\n";
      levelStart = engine.time().time;
    }
    // Checked before the time limit, so a run that finishes on its last allowed frame counts as
    // won.
    if (unlocked - firstUnlocked >= options.levels && NextLevelStarted(unlocked)) break;
    if (engine.time().time - levelStart > options.maxSecondsPerLevel) {
      err << "boltbox: level " << unlocked << " was not won within " << options.maxSecondsPerLevel
          << " game seconds (scene " << engine.activeScene().name() << ", at " << engine.time().time << " s; " << DescribeGameplay() << ")\n";
      engine.NotifyApplicationQuit();
      return 1;
    }
  }
  out << "keep play " << player.keepPlays() << ", give up " << player.giveUps() << "\n";
  engine.NotifyApplicationQuit();
  return 0;
}

}  // namespace boltbox
