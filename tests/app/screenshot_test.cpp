// Runs the built game's screenshot verb (offscreen, no display needed) and checks the picture: the
// board's pieces are drawn where Level_1 puts them, and scripted taps change what is drawn.
#include "platform/render/rgba_image.h"
#include "support/png_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kCameraSize = 9.6f;

// Level_1: plate p1 (#C78F66, alpha 0.8) at (0.2321, -2.5632) holds red screws s3, s4, s5 in a row;
// the red box comes first, so it settles at the queue's centre, (0, 6.6).
constexpr engine::Vec2 kPlateCentre{0.2321f, -2.5632f};
constexpr engine::Vec2 kScrewS3{-0.7929f, -2.5632f};
constexpr engine::Vec2 kFirstBox{0, 6.6f};

// The colours the player should see, written out rather than read from the game's tables, so a
// piece drawn in the wrong colour fails here.
constexpr engine::Color Bytes(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
constexpr engine::Color kRed = Bytes(230, 56, 51);
constexpr engine::Color kWallTop = Bytes(0x6F, 0x7C, 0xC0);
constexpr engine::Color kPegboardTop = Bytes(0xEF, 0xE2, 0xC8);
constexpr engine::Color kPegboardBottom = Bytes(0xE2, 0xCF, 0xAE);
// A waiting box is drawn at this share of its size.
constexpr float kWaitingScale = 0.78f;

int RunGame(const std::string& arguments, const std::filesystem::path& log) {
  const std::string command = std::string("SDL_AUDIODRIVER=dummy '") + BOLTBOX_GAME_BINARY + "' " + arguments +
                              " >'" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The camera at the origin shows 2 × 9.6 world units across the picture's height.
engine::Rgba8 At(const engine::RgbaImage& image, engine::Vec2 world) {
  const float perUnit = static_cast<float>(image.height()) / (2 * kCameraSize);
  return image.At(static_cast<int>(image.width() / 2.0f + world.x * perUnit),
                  static_cast<int>(image.height() / 2.0f - world.y * perUnit));
}

engine::Color Over(engine::Color top, engine::Color below) {
  const float a = top.a;
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

::testing::AssertionResult Near(engine::Rgba8 seen, engine::Color expected, int tolerance) {
  const engine::Rgba8 want = engine::ToRgba8(expected);
  const auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
  if (close(seen.r, want.r) && close(seen.g, want.g) && close(seen.b, want.b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "saw (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b)
                                       << "), expected (" << int(want.r) << ", " << int(want.g) << ", "
                                       << int(want.b) << ")";
}

struct ScreenshotTest : ::testing::Test {
  testsupport::TempFolder temp{"boltbox-screenshot"};

  std::optional<engine::RgbaImage> Shoot(const std::string& extra, const std::string& level = "Level_1") {
    const auto out = temp.Path() / "shot.png";
    const int code = RunGame("--data-dir '" + temp.Path().string() + "' screenshot --level '" + level + "' --size " +
                             std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --out '" + out.string() +
                             "' " + extra,
                         temp.Path() / "run.log");
    EXPECT_EQ(code, 0) << Slurp(temp.Path() / "run.log");
    return testsupport::LoadPng(out);
  }
};

}  // namespace

TEST_F(ScreenshotTest, PlateScrewAndBoxAreDrawnWhereTheLevelPutsThem) {
  const auto image = Shoot("--at 1.5");
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width(), kWidth);
  ASSERT_EQ(image->height(), kHeight);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image->height(); y += 4)
    for (int x = 0; x < image->width(); x += 4) {
      const engine::Rgba8 p = image->At(x, y);
      colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
    }
  EXPECT_GT(colours.size(), 20u) << "the picture is nearly blank";

  EXPECT_TRUE(Near(image->At(2, 2), kWallTop, 3)) << "the wall at the top";
  // Off the screws, the translucent plate lies over its two shadows (0.2, and a wider 0.12) on the
  // pegboard, whose colour runs from its top to its bottom inside the frame (y 3.78 to -7.03).
  const engine::Vec2 onPlate = kPlateCentre + engine::Vec2{0.5f, 0.2f};
  const engine::Color board = engine::Lerp(kPegboardTop, kPegboardBottom, (3.78f - onPlate.y) / (3.78f + 7.03f));
  const engine::Color plate = Over({0xC7 / 255.0f, 0x8F / 255.0f, 0x66 / 255.0f, 0.8f},
                                   Over({0, 0, 0, 0.12f}, Over({0, 0, 0, 0.2f}, board)));
  EXPECT_TRUE(Near(At(*image, onPlate), plate, 5)) << "plate p1";
  // The head's face, clear of the recess in the middle.
  EXPECT_TRUE(Near(At(*image, kScrewS3 + engine::Vec2{0.15f, -0.15f}), kRed, 4)) << "screw s3";
  // The open box's front between its first two slots.
  EXPECT_TRUE(Near(At(*image, kFirstBox + engine::Vec2{-0.375f, -0.25f}), kRed, 4)) << "red box";
}

TEST_F(ScreenshotTest, ScriptedTapTakesTheScrewOffItsHole) {
  std::ofstream(temp.Path() / "taps.txt") << "1.6 screw s3\n";
  const auto before = Shoot("--at 1.5");
  const auto after = Shoot("--taps '" + (temp.Path() / "taps.txt").string() + "' --at 3");
  ASSERT_TRUE(before && after);
  const engine::Vec2 ring = kScrewS3 + engine::Vec2{0.15f, -0.15f};
  EXPECT_TRUE(Near(At(*before, ring), kRed, 4));
  EXPECT_FALSE(Near(At(*after, ring), kRed, 40)) << "the screw left, its hole shows";
  // The untouched neighbour stays. Its swaying head is drawn from the picture the red heads share,
  // sampled between texels, so its face may be a few steps off the colour near the shading's edge.
  EXPECT_TRUE(Near(At(*after, kPlateCentre + engine::Vec2{0.15f, -0.15f}), kRed, 8)) << "screw s4";
}

// Two red boxes, the first open at the centre and the second waiting on deck at x -3.2.
TEST_F(ScreenshotTest, TheOpenBoxAndAWaitingBoxOfItsColourLookDifferent) {
  const auto image = Shoot("--at 1.5", BOLTBOX_ASSETS_DIR "/../tests/fixtures/levels/board/same_colour_queue.json");
  ASSERT_TRUE(image);
  const engine::Vec2 open = kFirstBox, waiting{-3.2f, kFirstBox.y};
  const float s = kWaitingScale;
  // The crate's front below its slots, at the same place on each box.
  const engine::Rgba8 openFront = At(*image, open + engine::Vec2{0, -0.28f});
  const engine::Rgba8 waitingFront = At(*image, waiting + engine::Vec2{0, -0.28f} * s);
  EXPECT_TRUE(Near(openFront, kRed, 4)) << "the open box in full colour";
  const int difference = std::abs(openFront.r - waitingFront.r) + std::abs(openFront.g - waitingFront.g) +
                         std::abs(openFront.b - waitingFront.b);
  EXPECT_GT(difference, 90) << "the waiting box is veiled";
  // The open box is wider: at its own right end the waiting box has already ended.
  const engine::Vec2 nearRightEnd{0.72f, -0.2f};
  EXPECT_TRUE(Near(At(*image, open + nearRightEnd), kRed, 4));
  EXPECT_FALSE(Near(At(*image, waiting + nearRightEnd), kRed, 60));
  // The light around the open box: the wall just above it is brighter than above the waiting one.
  const engine::Rgba8 aboveOpen = At(*image, open + engine::Vec2{0, 0.72f});
  const engine::Rgba8 aboveWaiting = At(*image, waiting + engine::Vec2{0, 0.72f});
  EXPECT_GT(aboveOpen.r + aboveOpen.g + aboveOpen.b, aboveWaiting.r + aboveWaiting.g + aboveWaiting.b + 40);
}

TEST_F(ScreenshotTest, UnknownLevelIsAnErrorAndWritesNothing) {
  const auto out = temp.Path() / "shot.png";
  const int code = RunGame("screenshot --level No_Such_Level --out '" + out.string() + "'", temp.Path() / "run.log");
  EXPECT_EQ(code, 2) << Slurp(temp.Path() / "run.log");
  EXPECT_NE(Slurp(temp.Path() / "run.log").find("No_Such_Level"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(out));
}
