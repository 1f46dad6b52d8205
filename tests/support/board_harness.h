#pragma once
// A running engine with the board scene and one level built from JSON text, for board tests. Taps
// go through the real input path: a scripted pointer press at the screen point of a world
// position, handled by the level's tap loop in the next frame. Every board trace event is kept
// with the game time it happened at.
//
//   testsupport::BoardHarness board(testsupport::LevelFixture("board/one_box.json"));
//   board.Run(0.6);          // the first box is in place after 0.5 s
//   board.Tap("s1");         // runs the frame that handles the tap
//   board.Run(0.75);
//   EXPECT_EQ(board.Events("arrive").size(), 1u);
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/board_trace.h"
#include "game/board/screw.h"
#include "game/gameplay/board_scene.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/level_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace testsupport {

inline std::filesystem::path BoardSourceRoot() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

inline std::filesystem::path BoardAssetsFolder() {
#ifdef BOLTBOX_ASSETS_DIR
  return BOLTBOX_ASSETS_DIR;
#else
  return BoardSourceRoot() / "assets";
#endif
}

// The text of a level fixture, by its path under tests/fixtures/levels.
inline std::string LevelFixture(const std::filesystem::path& relative) {
  const auto path = BoardSourceRoot() / "tests/fixtures/levels" / relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no level fixture " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct TraceLine {
  double t = 0;  // game seconds
  std::string event;
  nlohmann::json fields;
};

class BoardHarness {
 public:
  static constexpr double kFps = 60;

  // Throws with every validation error when the text is not a valid level. Frames run at fps (a
  // high rate measures timed sequences closely: each wait ends on a frame).
  explicit BoardHarness(std::string_view levelJson, std::string name = "Level", double fps = kFps)
      : fps_(fps), engine_({.assetsFolder = BoardAssetsFolder()}) {
    auto parsed = boltbox::ParseLevel(levelJson, name + ".json");
    if (!parsed.ok()) {
      std::string message = "level does not parse:";
      for (const auto& error : parsed.errors) message += "\n  " + error.ToString();
      throw std::runtime_error(message);
    }
    document_ = std::move(*parsed.document);
    document_.FillMissingPieces();
    engine::Input::Of(engine_);
    engine_.AddSystem<boltbox::BoardTrace>([this](std::string_view event, const nlohmann::json& fields) {
      trace_.push_back({engine_.time().time, std::string(event), fields});
    });
    scene_ = boltbox::CreateBoardScene(engine_);
    level_ = boltbox::LoadBoardLevel(scene_, document_, std::move(name));
  }
  BoardHarness(const BoardHarness&) = delete;
  BoardHarness& operator=(const BoardHarness&) = delete;

  engine::Engine& engine() { return engine_; }
  boltbox::LevelController& level() { return *level_; }
  const boltbox::BoardScene& scene() const { return scene_; }
  const boltbox::LevelDocument& document() const { return document_; }
  double now() const { return engine_.time().time; }

  // Runs whole frames for at least the given game seconds.
  void Run(double seconds) { engine_.RunSeconds(seconds, fps_); }
  void Frames(int count) { engine_.RunFrames(count, fps_); }
  double frame() const { return 1 / fps_; }

  // Presses at the world point and runs the frame that handles the press.
  void TapAt(engine::Vec2 world) {
    const engine::Vec3 screen = scene_.camera->WorldToScreenPoint({world.x, world.y, 0});
    engine::Input::Of(engine_).scripted().Tap({screen.x, screen.y}, engine_.time().unscaledTime);
    Frames(1);
  }
  // Taps the screw's centre where it is now.
  void Tap(std::string_view screwId) {
    boltbox::Screw* target = screw(screwId);
    if (!target) throw std::runtime_error("no screw " + std::string(screwId));
    const engine::Vec3 at = target->transform().position();
    TapAt({at.x, at.y});
  }

  // The screw with this id wherever it is now (on the board, in flight or in a slot), or null.
  boltbox::Screw* screw(std::string_view id) {
    for (auto* root : engine_.activeScene().GetRootGameObjects())
      for (auto* candidate : root->GetComponentsInChildren<boltbox::Screw>(true))
        if (candidate->gameObject().name() == id) return candidate;
    return nullptr;
  }
  // A plate of the board by id, or null once it is gone.
  engine::GameObject* plate(std::string_view id) {
    auto* board = level_->transform().GetChild(boltbox::LevelController::kBoardChild);
    for (std::size_t i = 0; i < board->childCount(); ++i)
      if (auto& child = board->GetChild(i)->gameObject(); child.name() == id && child.CompareTag("Panel")) return &child;
    return nullptr;
  }

  const std::vector<TraceLine>& trace() const { return trace_; }
  std::vector<TraceLine> Events(std::string_view event) const {
    std::vector<TraceLine> out;
    for (const auto& line : trace_)
      if (line.event == event) out.push_back(line);
    return out;
  }
  // The game time of the first such event for this screw, or a negative number.
  double TimeOf(std::string_view event, std::string_view screwId) const {
    for (const auto& line : trace_)
      if (line.event == event && line.fields.value("screw", "") == screwId) return line.t;
    return -1;
  }

 private:
  // Declared before the engine: the trace sink writes here until the engine's teardown.
  std::vector<TraceLine> trace_;
  double fps_;
  boltbox::LevelDocument document_;
  engine::Engine engine_;
  boltbox::BoardScene scene_;
  boltbox::LevelController* level_ = nullptr;
};

}  // namespace testsupport
