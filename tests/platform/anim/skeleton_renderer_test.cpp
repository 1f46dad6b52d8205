/*
 * Checks that skeleton attachments are parsed from slots and drawn where the animated bones put
 * them. The drawing tests write a small rig into a temporary assets folder, start an engine on it
 * and put a recording backend in place of a real one. Each then steps the engine, which poses the
 * skeletons and draws them, and reads the recorded draws back in pixels. Colours tell the
 * attachments apart, and the order of the draws shows the order of slots and objects.
 */
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/skeleton_data.h"
#include "platform/anim/skeleton_renderer.h"
#include "platform/engine/engine.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace engine::anim;

namespace {

// "arm" carries a red dot one unit right of it; "slide" moves the arm 2 right and fades it to
// half; "spin" turns the base a quarter turn. "back" draws first (below), "tag" holds nothing.
constexpr const char* kRig = R"({
  "name": "rig",
  "bones": [{"name": "base"}, {"name": "arm", "parent": "base"}],
  "slots": [
    {"name": "back", "bone": "base", "attachments": [{"type": "rect", "width": 4, "height": 2, "color": "#0000FF"}]},
    {"name": "dot", "bone": "arm", "attachments": [{"type": "circle", "radius": 0.5, "x": 1, "color": "#FF000080"}]},
    {"name": "tag", "bone": "arm"}
  ],
  "animations": {
    "slide": {"bones": {"arm": {"x": [[0, 0], [1, 2]], "alpha": [[0, 1], [1, 0.5]]}}},
    "spin": {"bones": {"base": {"rotation": [[0, 0], [1, 90]]}}}
  }
})";

// The order of the fields matters: the engine's initialiser writes the rig into the folder, so the
// folder must be built first, and it is also destroyed after the engine that reads from it.
struct SkeletonRendererTest : ::testing::Test {
  testsupport::TempFolder assets;
  Engine engine{EngineOptions{.assetsFolder = PrepareAssets(assets)}};
  // Not owned: the render system holds the backend, and this pointer only reads its records.
  RecordingRenderBackend* backend = nullptr;

  static std::filesystem::path PrepareAssets(const testsupport::TempFolder& folder) {
    std::filesystem::create_directories(folder.Path() / "anim");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // engine gets the folder. The component name "rig" finds it as anim/rig.json.
    std::ofstream(folder.Path() / "anim" / "rig.json") << kRig;
    return folder.Path();
  }

  SkeletonRendererTest() {
    // 100 × 100 pixels, one world unit a pixel, the origin in the middle.
    auto recording = std::make_unique<RecordingRenderBackend>(PixelSize{100, 100});
    // Taken before the move below, which leaves the unique_ptr empty.
    backend = recording.get();
    RenderSystem::Of(engine).setBackend(std::move(recording));
  }

  // Puts both components on one object; the renderer is told no skeleton name and draws the one
  // its neighbour plays. The object belongs to the engine, so the pointers are only borrowed.
  std::pair<SkeletonAnimation*, SkeletonRenderer*> Make(Vec3 at = {}) {
    auto* object = engine.CreateObject("rig");
    object->transform().setPosition(at);
    auto* animation = object->AddComponent<SkeletonAnimation>("rig");
    return {animation, object->AddComponent<SkeletonRenderer>()};
  }

  static Vec2 Centre(const RecordedDraw& d) { return (d.boundsMin + d.boundsMax) * 0.5f; }
};

}  // namespace

TEST(SkeletonSlots, ParseAttachmentsAndNameTheBrokenElement) {
  std::string error;
  auto data = SkeletonData::Parse(kRig, "rig", &error);
  ASSERT_TRUE(data) << error;
  ASSERT_EQ(data->slots().size(), 3u);
  const SlotData& dot = data->slots()[1];
  EXPECT_EQ(dot.bone, data->FindBone("arm"));
  ASSERT_EQ(dot.attachments.size(), 1u);
  EXPECT_EQ(dot.attachments[0].offset, (Vec2{1, 0}));
  // The last two digits of #FF000080 are the alpha: hex 80 is 128 of 255.
  EXPECT_NEAR(dot.attachments[0].color.a, 128 / 255.0f, 1e-6);
  // A slot without attachments is kept, not dropped, so that an object can fill it later by name.
  EXPECT_TRUE(data->slots()[2].attachments.empty());

  // Pairs a faulty text with the path its error must name. A repeated slot name is blamed on the
  // second slot, and two points are too few for a polygon.
  const std::pair<const char*, const char*> broken[] = {
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "slots[0].bone"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}, {"name": "s", "bone": "a"}]})", "slots[1]"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachments": [{"type": "blob"}]}]})",
       "slots[0].attachments[0].type"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachments": [{"type": "circle"}]}]})",
       "slots[0].attachments[0].radius"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachments":
          [{"type": "polygon", "points": [[0, 0], [1, 0]]}]}]})", "slots[0].attachments[0].points"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachments":
          [{"type": "circle", "radius": 1, "color": "red"}]}]})", "slots[0].attachments[0].color"},
  };
  for (const auto& [text, where] : broken) {
    // Without this, a message left by the case before could satisfy the search below.
    error.clear();
    EXPECT_FALSE(SkeletonData::Parse(text, "bad", &error)) << text;
    EXPECT_NE(error.find(where), std::string::npos) << error;
  }
}

TEST_F(SkeletonRendererTest, AttachmentsFollowTheAnimatedBones) {
  auto [animation, renderer] = Make({10, 0, 0});
  engine.Step(1.0 / 60);
  // Three slots give two draws, since "tag" is empty.
  ASSERT_EQ(backend->draws().size(), 2u);
  // Slot order is drawing order: the blue back first, then the dot at base (10, 0) + offset (1, 0).
  EXPECT_EQ(backend->draws()[0].color.b, 1.0f);
  // World x 11 lies 11 pixels right of the middle column, 50.
  EXPECT_NEAR(Centre(backend->draws()[1]).x, 50 + 11, 0.5f);
  EXPECT_NEAR(Centre(backend->draws()[1]).y, 50, 0.5f);

  animation->SetAnimation(0, "slide", false);
  for (int i = 0; i < 2; ++i) engine.Step(0.25);
  // Still two after more steps: the backend holds the draws of the latest frame, not a running
  // total.
  ASSERT_EQ(backend->draws().size(), 2u);
  // Half of the 1 s slide moves the arm by 1, so the dot is at 10 + 1 + 1 = 12. The bone's alpha,
  // 0.75 by then, multiplies the dot's own 128/255 to about 0.38.
  EXPECT_NEAR(Centre(backend->draws()[1]).x, 50 + 12, 0.5f);
  EXPECT_NEAR(backend->draws()[1].color.a, (128 / 255.0f) * 0.75f, 0.02f);

  // Turning the parent bone carries the child's dot round with it (y up in the world, down on screen).
  animation->SetAnimation(0, "spin", false);
  // Four steps finish the quarter turn. "spin" has replaced "slide" on track 0, so the arm is back
  // at the base and only the dot's offset turns, from (1, 0) to (0, 1): pixel (60, 49).
  for (int i = 0; i < 4; ++i) engine.Step(0.25);
  EXPECT_NEAR(Centre(backend->draws()[1]).x, 50 + 10, 0.5f);
  EXPECT_NEAR(Centre(backend->draws()[1]).y, 50 - 1, 0.5f);
}

TEST_F(SkeletonRendererTest, PerObjectAttachmentsReplaceTheFilesWithoutTouchingOtherObjects) {
  auto [firstAnimation, first] = Make({-20, 0, 0});
  auto [secondAnimation, second] = Make({20, 0, 0});
  EXPECT_TRUE(first->SetAttachments("tag", {Attachment{CircleShape{1}, {0, 1, 0, 1}}}));
  // An empty list hides the slot for this object, while an unknown slot name is refused with
  // false.
  EXPECT_TRUE(first->SetAttachments("back", {}));
  EXPECT_FALSE(first->SetAttachments("nothing", {}));
  engine.Step(1.0 / 60);
  std::vector<Color> colors;
  for (const RecordedDraw& d : backend->draws()) colors.push_back(d.color);
  ASSERT_EQ(colors.size(), 4u);  // first: dot, tag; second: back, dot
  EXPECT_EQ(colors[1], (Color{0, 1, 0, 1}));
  // The second object's back is still the file's blue, although the first has emptied its own slot
  // of that name.
  EXPECT_EQ(colors[2], (Color{0, 0, 1, 1}));
  ASSERT_NE(second->attachments("back"), nullptr);
  EXPECT_EQ(second->attachments("back")->size(), 1u);
  // Null means there is no such slot, as opposed to a slot with an empty list.
  EXPECT_EQ(first->attachments("nothing"), nullptr);
}

TEST_F(SkeletonRendererTest, SortsWhereItsSkeletonIsMovedTo) {
  RenderSystem::Of(engine).sortingLayers().Add("Layer0");
  RenderSystem::Of(engine).sortingLayers().Add("ScrewOut");
  auto [animation, renderer] = Make();
  animation->sortingLayerName = "Layer0";
  animation->sortingOrder = 10;
  // The layer and order are set on the animation, and the renderer is checked only after a step,
  // in which it takes them over.
  engine.Step(1.0 / 60);
  EXPECT_EQ(renderer->sortingLayerName(), "Layer0");
  EXPECT_EQ(renderer->sortingOrder(), 10);
  animation->sortingLayerName = "ScrewOut";
  engine.Step(1.0 / 60);
  // A change made after the first frame must come through as well, so the renderer cannot read the
  // layer just once at the start.
  EXPECT_EQ(renderer->sortingLayerName(), "ScrewOut");
}
