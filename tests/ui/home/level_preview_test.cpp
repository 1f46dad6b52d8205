// The level preview: the board the player will play, built by the board's own drawing into a
// picture at the scale of the player's level, its difficulty, and the bounded fallback when a level
// cannot be built.
#include "ui/home/level_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include <algorithm>

#include "game/state/user_data.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/rect_transform.h"
#include "support/temp_folder.h"
#include "ui/home/menu_home.h"
#include "ui/home/home_fixture.h"

namespace boltboxtest {
namespace {

namespace fs = std::filesystem;
using boltbox::LevelPreview;
using boltbox::UserData;

// Goes through the live screen to its menu and from there to the component beside the preview's
// transform. Nothing is checked for null on the way, so a home scene must be loaded first.
LevelPreview& Preview() { return *boltbox::HomeScreen::instance->menuHome->levelPreview->gameObject().GetComponent<LevelPreview>(); }

using LevelPreviewTest = HomeFixture;

TEST_F(LevelPreviewTest, TheNextLevelIsShownAtItsLevelsScaleWithItsDifficulty) {
  StartManager();
  struct Case {
    int level;
    float scale;
    const char* name;
    const char* difficulty;
  };
  // Scale and difficulty vary separately: levels 5 and 100 share 0.475 but differ in difficulty,
  // while 3 and 5 share the difficulty but not the scale.
  const Case cases[] = {{3, 0.6f, "Level_3", "Standard"}, {5, 0.475f, "Level_5", "Standard"}, {100, 0.475f, "Level_100", "Hard"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    UserData::LevelUnlocked(c.level);
    EnterHome();
    // Looked up again after each load, because entering home builds a new scene with its own
    // preview.
    LevelPreview& preview = Preview();
    EXPECT_EQ(preview.levelName(), c.name);
    EXPECT_FLOAT_EQ(preview.posCreate->localScale().x, c.scale);
    // The lossy scale combines the scales of all parents, so this would also catch a second
    // scaling between the holder and the board, which the holder's local scale can't show.
    EXPECT_FLOAT_EQ(preview.objLevel->transform().lossyScale().x, c.scale) << "the board is built at that scale";
    EXPECT_EQ(preview.textDifficult->text(), c.difficulty);
    EXPECT_EQ(preview.textLevel->text(), "Level " + std::to_string(c.level));
    const bool hard = std::string(c.difficulty) == "Hard";
    EXPECT_EQ(preview.imgLevelDifficult->sprite()->texture, (hard ? preview.spriteLevelHard : preview.spriteLevelNormal)->texture);
    EXPECT_EQ(preview.bg->sprite()->texture, (hard ? preview.spriteBgHard : preview.spriteBgNormal)->texture);
    EXPECT_FALSE(preview.objLevel->activeSelf()) << "put away once drawn: nothing of it runs or draws";
  }
}

TEST_F(LevelPreviewTest, ThePictureIsTheBoardDrawnByTheBoardsOwnDrawing) {
  StartManager();
  UserData::LevelUnlocked(12);
  EnterHome();
  const LevelPreview& preview = Preview();
  ASSERT_TRUE(preview.viewLevel->sprite().has_value());
  const auto& texture = *preview.viewLevel->sprite()->texture;
  // The wall and the pegboard are soft colours; the screws' heads are strong ones.
  int strong = 0, samples = 0;
  for (int y = 0; y < texture.height(); y += 2)
    for (int x = 0; x < texture.width(); x += 2, ++samples) {
      const engine::Rgba8 p = texture.image().At(x, y);
      // The gap between the strongest and weakest channel measures how vivid a pixel is. Grey
      // gives 0, (180, 150, 120) gives 60 and isn't counted, (200, 60, 40) gives 160 and is.
      if (std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 110) ++strong;
    }
  // Over half a percent of the sampled pixels must be vivid: with 10000 samples, at least 51.
  EXPECT_GT(strong, samples / 200) << "the level's screws are drawn on the pegboard";
  // The argument includes inactive objects. The board has been switched off by now, so without it
  // the search could come back empty and the loop would check nothing.
  for (engine::Renderer* renderer : preview.objLevel->GetComponentsInChildren<engine::Renderer>(true))
    EXPECT_FALSE(renderer->isActiveAndEnabled());
}

// A home scene whose assets hold only some levels: the preview's fallback, seen through the
// level loads it logs.
struct LevelPreviewFallbackTest : ::testing::Test {
  testsupport::TempFolder assets;
  engine::LogCapture logs;

  // Copies the files directly in the anim folder and only the listed levels. The Level folder is
  // made first, since copying a file doesn't create its parent; an empty set leaves that folder
  // empty, so no level can load.
  void KeepLevels(const std::set<int>& numbers) {
    fs::create_directories(assets.Path() / "Level");
    fs::copy(fs::path(BOLTBOX_ASSETS_DIR) / "anim", assets.Path() / "anim");
    for (int n : numbers)
      fs::copy_file(fs::path(BOLTBOX_ASSETS_DIR) / "Level" / ("Level_" + std::to_string(n) + ".json"),
                    assets.Path() / "Level" / ("Level_" + std::to_string(n) + ".json"));
  }

  // The level numbers whose load failed, in order.
  std::vector<int> FailedLoads() const {
    std::vector<int> numbers;
    // Takes the number out of a failed load's log line: "Path: Level/Level_40 NULL" gives 40. The
    // optional minus keeps a negative number in the list, where the range checks would reject it.
    const std::regex missing(R"(Path: Level/Level_(-?\d+) NULL)");
    for (const std::string& line : logs.Lines()) {
      std::smatch match;
      if (std::regex_search(line, match, missing)) numbers.push_back(std::stoi(match[1]));
    }
    return numbers;
  }

  int keptRandom = 0;  // "levelRandom" after the preview was built

  // Builds a separate engine on the reduced assets and shows home once, without starting a
  // manager. The engine ends with this call, so the name and the kept random number are copied out
  // before it returns. An empty level name becomes no value.
  std::optional<std::string> Show(int unlocked) {
    engine::Engine engine{engine::EngineOptions{.assetsFolder = assets.Path()}};
    engine.RegisterScene(1, "Home", [&engine](engine::Scene&) { boltbox::BuildHomeScene(engine); });
    UserData::LevelUnlocked(unlocked);
    engine.LoadScene(1);
    const std::string name = Preview().levelName();
    keptRandom = UserData::LevelRandom();
    EXPECT_EQ(Preview().viewLevel->gameObject().activeSelf(), !name.empty());
    return name.empty() ? std::nullopt : std::optional(name);
  }
};

TEST_F(LevelPreviewFallbackTest, AMissingLevelIsReplacedByARandomEarlierOneThatIsKept) {
  std::set<int> kept;
  // Levels 10 to 34 are exactly what the first retries may draw for level 40, whose upper bound 40
  // - 5 = 35 is excluded. Any draw therefore loads, and 40 stays the only failure.
  for (int n = 10; n < 35; ++n) kept.insert(n);
  KeepLevels(kept);
  const auto shown = Show(40);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(FailedLoads(), std::vector<int>{40});
  const int random = keptRandom;
  EXPECT_GE(random, 10);
  EXPECT_LT(random, 35);
  EXPECT_EQ(*shown, "Level_" + std::to_string(random)) << "kept for the next visit and for play";
}

TEST_F(LevelPreviewFallbackTest, RetriesDrawFromTenToFiveBelowThenWidenAndStopAtTheirLimit) {
  KeepLevels({});
  EXPECT_FALSE(Show(40).has_value());
  const std::vector<int> failed = FailedLoads();
  ASSERT_EQ(failed.size(), 1u + LevelPreview::kMaxFallbackTries) << "the first choice, then the bounded retries";
  EXPECT_EQ(failed.front(), 40);
  // Index 0 is the first choice, so i is also the number of the retry. For level 40 the early
  // retries lie in 10 to 34, and those after the widening in 3 to 38.
  for (std::size_t i = 1; i < failed.size(); ++i) {
    SCOPED_TRACE(i);
    const bool wide = i > static_cast<std::size_t>(LevelPreview::kWideFallbackAfter);
    EXPECT_GE(failed[i], wide ? 3 : 10);
    EXPECT_LT(failed[i], wide ? 39 : 35);
  }
  EXPECT_TRUE(logs.Contains("home: no level could be shown in the preview after 30 tries; the frame stays empty"));
}

TEST_F(LevelPreviewFallbackTest, EarlyLevelsWithNoRangeBelowThemTakeTheRangesStart) {
  KeepLevels({});
  EXPECT_FALSE(Show(8).has_value());
  const std::vector<int> failed = FailedLoads();
  // Stops the test here if the list is too short, because entries up to index 12 are read below.
  ASSERT_GT(failed.size(), 12u);
  // For level 8 the narrow range would end at 8 - 5 = 3, below its start of 10. The widened one
  // ends at 8 - 1 = 7, which leaves 3 to 6.
  EXPECT_EQ(failed[1], 10) << "10 up to 3 holds nothing: the lower bound";
  for (std::size_t i = 2; i <= 10; ++i) EXPECT_EQ(failed[i], 10) << i;
  EXPECT_GE(failed[12], 3) << "3 up to 7 once the range widens";
  EXPECT_LT(failed[12], 7);
}

}  // namespace
}  // namespace boltboxtest
