// Draws the pictures of the obstacle pages from the game's own boards: for each step a tiny level
// is built and played up to that step in a headless engine, and the board around the obstacle is
// drawn with the game's renderer on a piece of pegboard. Run by hand whenever the art changes; the
// pictures are committed under assets/Sprites/Tutorial/.
//
//   build/release/boltbox-tutorial-pictures [--out assets/Sprites/Tutorial] [--size 400]
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "game/board/screw.h"
#include "game/gameplay/board_backdrop.h"
#include "game/gameplay/board_scene.h"
#include "game/gameplay/level_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/render/affine2d.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen_picture.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace {

namespace fs = std::filesystem;
using boltbox::Pegboard;

constexpr double kFps = 60;
constexpr float kFrameInset = 0.04f;   // world units between the picture's edge and the frame
constexpr float kFrameCorner = 0.3f;  // the frame's rounded corner, world units

struct Tap {
  std::string screw;
  double after = 0;  // game seconds since the previous tap (the first: since the level started)
};

// One picture: a level, the taps that bring it to its step, how long after the last tap it is
// drawn, and the world square it shows (centred on x 0, so the pegboard lines up with it).
struct Picture {
  std::string name{};  // the file's name, without ".png"
  std::string level{};
  std::vector<Tap> taps{};
  double settle = 1.0;
  float centreY = 0;
  float halfSide = 1.6f;
  bool withBoxes = false;
};

// Boards on a pegboard around y 0; the screws a picture does not show sit far to the side.
std::string Level(const std::string& screws, const std::string& boxes, const std::string& extra = "") {
  return R"({"version": 1, "plates": [], "screws": [)" + screws + R"(], "boxes": {"queue": [)" + boxes + "]}" + extra + "}";
}

const std::string kIce = Level(
    R"({"id": "ice", "position": [0, 0, 0], "color": "cyan", "attribute": "ice"},
       {"id": "a", "position": [8, 0, 0], "color": "cyan"}, {"id": "b", "position": [9, 0, 0], "color": "cyan"})",
    R"({"color": "cyan", "slots": ["normal", "normal", "normal"]})");
const std::string kChain = Level(
    R"({"id": "free", "position": [-0.8, -0.2, 0], "color": "orange"}, {"id": "locked", "position": [0.8, 0.2, 0], "color": "orange"},
       {"id": "a", "position": [8, 0, 0], "color": "orange"})",
    R"({"color": "orange", "slots": ["normal", "normal", "normal"]})",
    R"(, "chains": [{"extraScrew": "free", "mainScrew": "locked", "typeLength": "mt_6"}])");
const std::string kRope = Level(
    R"({"id": "left", "position": [-0.8, 0, 0], "color": "violet"}, {"id": "right", "position": [0.8, 0, 0], "color": "violet"},
       {"id": "a", "position": [8, 0, 0], "color": "violet"})",
    R"({"color": "violet", "slots": ["normal", "normal", "normal"]})",
    R"(, "ropes": [{"startScrew": "left", "endScrew": "right"}])");
const std::string kDoor = Level(
    R"({"id": "door", "position": [0, 0, 0], "color": "green", "attribute": "door"},
       {"id": "a", "position": [8, 0, 0], "color": "green"}, {"id": "b", "position": [9, 0, 0], "color": "green"})",
    R"({"color": "green", "slots": ["normal", "normal", "normal"]})");
const std::string kSpecial = Level(
    R"({"id": "star", "position": [-0.9, 0, 0], "color": "red", "shape": "star"},
       {"id": "diamond", "position": [0, 0, 0], "color": "red", "shape": "diamond"},
       {"id": "triangle", "position": [0.9, 0, 0], "color": "red", "shape": "triangle"})",
    R"({"color": "red", "slots": ["star", "diamond", "triangle"]})");

const std::vector<Picture> kPictures = {
    {.name = "Ice_1", .level = kIce, .halfSide = 1.1f},
    {.name = "Ice_2", .level = kIce, .taps = {{"a", 0.6}}, .halfSide = 1.1f},
    {.name = "Ice_3", .level = kIce, .taps = {{"a", 0.6}, {"b", 0.3}}, .halfSide = 1.1f},
    {.name = "Chain_1", .level = kChain},
    {.name = "Chain_2", .level = kChain, .taps = {{"free", 0.6}}, .settle = 0.4},
    {.name = "Chain_3", .level = kChain, .taps = {{"free", 0.6}}, .settle = 1.5},
    {.name = "Rope_1", .level = kRope},
    {.name = "Rope_2", .level = kRope, .taps = {{"left", 0.6}}, .settle = 0.45},
    {.name = "Rope_3", .level = kRope, .taps = {{"left", 0.6}}, .settle = 1.4, .centreY = boltbox::board_layout::kPosBoxY,
     .withBoxes = true},
    {.name = "Door_1", .level = kDoor, .halfSide = 1.1f},
    {.name = "Door_2", .level = kDoor, .taps = {{"a", 0.6}}, .halfSide = 1.1f},
    {.name = "Door_3", .level = kDoor, .taps = {{"a", 0.6}, {"b", 0.8}}, .halfSide = 1.1f},
    {.name = "SpecialScrew_1", .level = kSpecial},
    {.name = "SpecialScrew_2", .level = kSpecial, .taps = {{"star", 0.6}, {"diamond", 0.1}}, .settle = 1.2,
     .centreY = boltbox::board_layout::kPosBoxY, .halfSide = 1.6f, .withBoxes = true},
};

bool Under(const engine::GameObject& object, std::string_view name) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().name() == name) return true;
  return false;
}

// The picture ends at the pegboard's rounded frame: the wall around it is cut away (soft edge), so
// the picture sits on any panel.
void CutAroundFrame(engine::RgbaImage& image, float margin, float radius) {
  const float half = image.width() / 2.0f;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const float dx = std::max(std::abs(x + 0.5f - half) - (half - margin - radius), 0.0f);
      const float dy = std::max(std::abs(y + 0.5f - half) - (half - margin - radius), 0.0f);
      const float outside = std::hypot(dx, dy) - radius;
      const float keep = std::clamp(0.5f - outside, 0.0f, 1.0f);
      engine::Rgba8 pixel = image.At(x, y);
      pixel.a = static_cast<std::uint8_t>(std::lround(pixel.a * keep));
      image.Set(x, y, pixel);
    }
}

bool Draw(const Picture& picture, int pixels, const fs::path& out) {
  engine::Engine engine({.assetsFolder = BOLTBOX_ASSETS_DIR});
  engine::Input::Of(engine);
  engine::Screen::Of(engine).setSize({1080, 1920});
  auto parsed = boltbox::ParseLevel(picture.level, picture.name + ".json");
  if (!parsed.ok()) {
    for (const auto& error : parsed.errors) std::cerr << picture.name << ": " << error.ToString() << "\n";
    return false;
  }
  boltbox::LevelDocument document = std::move(*parsed.document);
  document.FillMissingPieces();
  const boltbox::BoardScene scene = boltbox::CreateBoardScene(engine);
  boltbox::LevelController* level = boltbox::LoadBoardLevel(scene, document, picture.name);
  engine.RunFrames(2, kFps);
  for (const Tap& tap : picture.taps) {
    engine.RunSeconds(tap.after, kFps);
    engine::GameObject* screw = nullptr;
    for (auto* candidate : level->gameObject().GetComponentsInChildren<boltbox::Screw>())
      if (candidate->gameObject().name() == tap.screw) screw = &candidate->gameObject();
    if (!screw) {
      std::cerr << picture.name << ": no screw " << tap.screw << " on the board\n";
      return false;
    }
    const engine::Vec3 at = scene.camera->WorldToScreenPoint(screw->transform().position());
    engine::Input::Of(engine).scripted().Tap({at.x, at.y}, engine.time().unscaledTime);
    engine.RunFrames(1, kFps);
  }
  engine.RunSeconds(picture.settle, kFps);

  std::vector<engine::Renderer*> renderers;
  for (engine::GameObject* root : engine.activeScene().GetRootGameObjects())
    for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>()) {
      if (dynamic_cast<boltbox::BoardBackdrop*>(renderer) || !renderer->isActiveAndEnabled()) continue;
      if (Under(renderer->gameObject(), "HoldingRow")) continue;
      if (!picture.withBoxes && Under(renderer->gameObject(), "BoxQueue")) continue;
      renderers.push_back(renderer);
    }
  const float scale = pixels / (2 * picture.halfSide);
  const engine::Vec2 centre{0, picture.centreY};
  const engine::Affine2D view = engine::Affine2D::Translation({pixels / 2.0f, pixels / 2.0f}) *
                                engine::Affine2D::Scale({scale, -scale}) * engine::Affine2D::Translation({-centre.x, -centre.y});
  const Pegboard pegboard{.top = centre.y + picture.halfSide - kFrameInset,
                          .bottom = centre.y - picture.halfSide + kFrameInset,
                          .halfWidth = picture.halfSide - kFrameInset,
                          .frame = 0.1f,
                          .viewMargin = kFrameInset};
  const engine::PixelSize size{pixels, pixels};
  const auto underlay = [&](engine::Painter& painter) { boltbox::PaintBackdrop(painter, size, view, pegboard); };
  std::optional<engine::RgbaImage> image = engine::DrawPicture(engine::RenderSystem::Of(engine), renderers, view, size,
                                                               boltbox::backdrop_palette::kWallBottom, underlay);
  if (!image) return false;
  CutAroundFrame(*image, kFrameInset * scale, kFrameCorner * scale);
  return image->SavePng(out / (picture.name + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the obstacle pages' pictures from the game's own boards"};
  fs::path out = fs::path(BOLTBOX_ASSETS_DIR) / "Sprites" / "Tutorial";
  int pixels = 400;
  app.add_option("--out", out, "folder the pictures are written to");
  app.add_option("--size", pixels, "side of each picture in pixels")->check(CLI::Range(32, 2048));
  CLI11_PARSE(app, argc, argv);
  fs::create_directories(out);
  int failed = 0;
  for (const Picture& picture : kPictures) {
    if (Draw(picture, pixels, out))
      std::cout << (out / (picture.name + ".png")).string() << "\n";
    else
      ++failed;
  }
  return failed == 0 ? 0 : 1;
}
