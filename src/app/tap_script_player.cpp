/*
 * Checks a tap script against its level, then feeds it to the running board frame by frame.
 * ReadTapScript rejects unknown screws before play begins; SendDueTaps keeps its place in the list
 * between calls, finds each tap's world point and sends it on as a screen point.
 */
#include "app/tap_script_player.h"

#include "game/board/screw.h"
#include "game/gameplay/board_scene.h"
#include "game/gameplay/level_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/printable.h"
#include "platform/engine/text_file.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace boltbox {

namespace {

// Tap times are game seconds; a tap due within this of a frame's end belongs to that frame.
constexpr double kTimeTolerance = 1e-9;

// Matches the id against object names, searches inactive objects too and returns the first match,
// or null when no such screw is left in the scene.
Screw* FindScrew(engine::Engine& engine, const std::string& id) {
  for (auto* root : engine.activeScene().GetRootGameObjects())
    for (auto* screw : root->GetComponentsInChildren<Screw>(true))
      if (screw->gameObject().name() == id) return screw;
  return nullptr;
}

}  // namespace

std::optional<TapScript> ReadTapScript(const std::filesystem::path& file, const LevelDocument& level,
                                       std::ostream& err) {
  std::string why;
  const auto text = engine::ReadTextFile(file, &why);
  if (!text) {
    err << file.string() << ": cannot read the tap script: " << why << "\n";
    return std::nullopt;
  }
  TapScript script = ParseTapScript(*text, file.string());
  if (!script.ok()) {
    err << script.error << "\n";
    return std::nullopt;
  }
  // Taps given as a point have no screw to look up and pass unchecked.
  for (const auto& tap : script.taps)
    if (!tap.at && !level.FindScrew(tap.screw)) {
      err << file.string() << ":" << tap.line << ": the level has no screw \"" << engine::Printable(tap.screw) << "\"\n";
      return std::nullopt;
    }
  return script;
}

void TapScriptPlayer::SendDueTaps(engine::Engine& engine, const BoardScene& scene, double frameSeconds) {
  const double frameEnd = engine.time().time + frameSeconds;
  engine::Input& input = engine::Input::Of(engine);
  // Sends every tap due in this frame, not just one. The tolerance matters at frame edges: three
  // steps of 1/60 s may add up to slightly less than 0.05, and a tap at 0.05 still belongs to the
  // third frame.
  for (; next_ < script_.taps.size() && script_.taps[next_].seconds <= frameEnd + kTimeTolerance; ++next_) {
    const ScriptedTap& tap = script_.taps[next_];
    engine::Vec2 world = tap.at.value_or(engine::Vec2{});
    if (!tap.at) {
      // A screw already gone from the board (in a slot, or with its plate) is tapped where it is.
      const Screw* screw = FindScrew(engine, tap.screw);
      // The loop still moves on, so a tap whose screw no longer exists is dropped, not tried again
      // later.
      if (!screw) continue;
      world = screw->transform().position().xy();
    }
    const engine::Vec3 screen = scene.camera->WorldToScreenPoint({world.x, world.y, 0});
    input.scripted().Tap({screen.x, screen.y}, engine.time().unscaledTime);
  }
}

}  // namespace boltbox
