/*
 * Plays levels one after another by loading the same board scene again and again. The registered
 * scene function builds the board, loads the level named in a shared BoardRun and adds a component
 * that watches the outcome. Once the level has finished, that component updates the name after a
 * win, waits out a pause and reloads the scene, which reads the name afresh. A level may be a
 * shipped name or a file path, and loading and advancing use the same test to tell them apart.
 */
#include "app/desktop_app_board.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <utility>

#include "game/gameplay/board_art.h"
#include "game/gameplay/board_scene.h"
#include "game/gameplay/level_assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/text_file.h"
#include "platform/render/render_system.h"

namespace boltbox {

namespace {

constexpr std::string_view kLevelPrefix = "Level_";

// The extension alone is enough, so a mistyped "my.json" is reported as an unreadable file instead
// of being looked up as a shipped level. An existing file counts whatever its extension.
bool NamesAFile(const std::string& level) {
  return std::filesystem::path(level).extension() == ".json" || std::filesystem::is_regular_file(level);
}

// Held jointly by the scene function and the component, so the level name survives each reload.
struct BoardRun {
  std::string level;
};

// Waits for the level's end, then loads the board scene again with the level that follows.
class LevelAdvance : public engine::Component {
 public:
  LevelAdvance(std::shared_ptr<BoardRun> run, LevelOutcome* outcome) : run_(std::move(run)), outcome_(outcome) {}

 protected:
  void Update() override {
    // Update keeps running during the pause; without the flag each further frame would queue
    // another advance and reload.
    if (scheduled_ || !outcome_ || !outcome_->finished()) return;
    scheduled_ = true;
    const bool won = outcome_->won;
    engine::LogInfo(std::string("play: ") + run_->level + (won ? " won" : " lost"));
    // After a loss the name stays as it is, so the same level is loaded again.
    Invoke("NextLevel", kNextLevelPause, [this, won] {
      if (won) run_->level = LevelAfter(run_->level);
      engine().LoadScene(kBoardBuildIndex);
    });
  }

 private:
  std::shared_ptr<BoardRun> run_;
  engine::Ref<LevelOutcome> outcome_;
  bool scheduled_ = false;
};

}  // namespace

std::optional<LevelDocument> LoadPlayableLevel(const std::string& level) {
  if (!NamesAFile(level)) return LoadLevelAsset(level);
  const auto text = engine::ReadTextFile(level);
  if (!text) {
    engine::LogError("play: cannot read the level file " + level);
    return std::nullopt;
  }
  auto parsed = ParseLevel(*text, level);
  if (!parsed.ok()) {
    for (const auto& error : parsed.errors) engine::LogError(error.ToString());
    return std::nullopt;
  }
  LevelDocument document = std::move(*parsed.document);
  document.FillMissingPieces();
  return document;
}

// Files and names that are not "Level_" plus a whole number return themselves and so repeat.
// "Level_12" leads to number 13 if that asset can be read, otherwise back to number 1.
std::string LevelAfter(const std::string& level) {
  if (NamesAFile(level) || level.rfind(kLevelPrefix, 0) != 0) return level;
  const std::string_view digits = std::string_view(level).substr(kLevelPrefix.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc{} || end != digits.data() + digits.size()) return level;
  const std::string next = LevelNameForNumber(number + 1);
  if (engine::Engine::current().ReadAsset(LevelResourcePath(next) + ".json")) return next;
  return LevelNameForNumber(1);
}

void RegisterBoardScene(engine::Engine& engine, std::string firstLevel) {
  auto run = std::make_shared<BoardRun>(BoardRun{std::move(firstLevel)});
  engine.RegisterScene(kBoardBuildIndex, std::string(kBoardSceneName), [&engine, run](engine::Scene&) {
    engine::RenderSystem::Of(engine).setClearColor(kBoardBackground);
    const BoardScene scene = CreateBoardScene(engine);
    const std::optional<LevelDocument> document = LoadPlayableLevel(run->level);
    // Leaves the board without a level or an advance component, so nothing here reloads the scene.
    if (!document) return;
    // The stem turns a path such as "levels/my.json" into "my" and leaves a plain "Level_12" as it
    // is.
    LoadBoardLevel(scene, *document, std::filesystem::path(run->level).stem().string());
    scene.outcome->gameObject().AddComponent<LevelAdvance>(run, scene.outcome);
    engine::LogInfo("play: " + run->level);
  });
}

}  // namespace boltbox
