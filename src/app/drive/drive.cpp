/*
 * Turns a script file into one run of the game and an exit code. The script and the start time are
 * checked first, so a bad one returns before the game is built or a JSON line is printed. The
 * clock, the happening log and the watcher then outlive the game, which borrows them by reference,
 * and the steps run in order until one does not hold.
 */
#include "app/drive/drive.h"

#include <ostream>

#include "app/drive/drive_clock.h"
#include "app/drive/drive_script.h"
#include "app/drive/driven_game.h"
#include "app/drive/game_watcher.h"
#include "app/drive/happening_log.h"
#include "app/drive/step_runner.h"
#include "app/stderr_log.h"
#include "game/state/date_text.h"
#include "platform/engine/text_file.h"
#include "platform/store/data_folder.h"

namespace boltbox {

int RunDrive(const DriveOptions& options, std::ostream& out, std::ostream& err) {
  const std::string file = options.script.string();
  const auto text = engine::ReadTextFile(options.script);
  if (!text) {
    err << file << ": cannot read the script\n";
    return kDriveBadScript;
  }
  const drive::Script script = drive::ParseScript(*text, file);
  if (!script.ok()) {
    err << script.error << "\n";
    return kDriveBadScript;
  }
  engine::LocalDateTime now = engine::SystemWallClock().Now();
  if (options.now) {
    const auto parsed = ParseDateTime(*options.now);
    if (!parsed) {
      err << "boltbox drive: --now takes a real local date and time, \"YYYY-MM-DD HH:MM:SS\"; not \"" << *options.now << "\"\n";
      return kDriveBadScript;
    }
    now = *parsed;
  }

  // The run's output is its JSON lines; the game's own log goes to stderr, warnings and errors only.
  const StderrLog log(spdlog::level::warn);
  drive::DriveClock clock(now);
  drive::HappeningLog happenings(out, clock);
  drive::GameWatcher watcher(happenings);
  // The inner block ends the game before the closing line is printed: its destructor runs the quit
  // handlers and polls the watcher, so what happens while closing still comes before "end".
  int result = kDriveHeld;
  {
    drive::DrivenGame game({.dataFolder = engine::ResolveDataFolder(options.dataFolder), .seed = options.seed, .screen = options.size},
                           clock, watcher, happenings);
    drive::StepRunner runner(game, watcher, happenings);
    for (const drive::Step& step : script.steps) {
      const drive::StepOutcome outcome = runner.Run(step);
      if (outcome.held) continue;
      err << file << ":" << step.line << ": " << step.text << ": " << outcome.message << "\n";
      result = kDriveFailed;
      break;
    }
  }
  happenings.Print("end", {{"held", result == kDriveHeld}});
  out.flush();
  return result;
}

}  // namespace boltbox
