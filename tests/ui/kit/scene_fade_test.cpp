/*
 * Runs a scene fade frame by frame and checks its cover at the start, half way and just after the
 * end.
 */
#include "ui/kit/scene_fade.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "ui/kit/palette.h"

namespace boltbox::ui_kit {
namespace {

TEST(SceneFade, CoversTheNewSceneInNightBlueThenFadesAndGoesWithoutTakingTaps) {
  engine::Engine engine;
  // The Ref turns empty when the fade is destroyed, which the last check relies on.
  const engine::Ref<SceneFade> fade(AddSceneFadeIn(engine));
  ASSERT_TRUE(fade && fade->cover);
  EXPECT_EQ(fade->cover->color(), kNightBlue) << "opaque at first";
  EXPECT_FALSE(fade->cover->raycastTarget());
  engine.RunSeconds(SceneFade::kSeconds / 2, 60);
  ASSERT_TRUE(fade);
  EXPECT_GT(fade->cover->color().a, 0.05f);
  // A linear fade would stand at 0.5 here.
  EXPECT_LT(fade->cover->color().a, 0.5f);
  engine.RunSeconds(SceneFade::kSeconds / 2 + 0.05, 60);
  EXPECT_FALSE(fade) << "gone once faded";
}

}  // namespace
}  // namespace boltbox::ui_kit
