#include <gtest/gtest.h>

#include <algorithm>

#include "game/audio/sound_controller.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "ui/popups/add_sound_click_for_button.h"
#include "ui/popups/animation_button.h"

namespace boltboxtest {
namespace {

struct ButtonHelpersTest : ::testing::Test {
  int clicks = 0;
  engine::Engine engine;
};

TEST_F(ButtonHelpersTest, TappedButtonSwellsToOnePointOneAndSettlesBackToItsRestingScale) {
  engine::GameObject* object = engine.CreateObject("Play");
  object->transform().setLocalScale({2.0f, 1.5f, 1});
  auto* button = object->AddComponent<engine::ui::Button>();
  object->AddComponent<boltbox::AnimationButton>();
  engine.RunFrames(1);
  auto scale = [&] { return object->transform().localScale(); };

  button->Click();
  engine.RunFrames(9);  // 0.15 s
  EXPECT_NEAR(scale().x, 2.2f, 1e-4f);
  EXPECT_NEAR(scale().y, 1.65f, 1e-4f);
  engine.RunFrames(5);  // 0.233 s: still settling
  EXPECT_GT(scale().x, 2.0f);
  engine.RunFrames(1);  // past 0.24 s
  EXPECT_EQ(scale(), (engine::Vec3{2.0f, 1.5f, 1}));

  // A second tap in the middle of the swell starts over from the recorded scale, never compounding.
  button->Click();
  engine.RunFrames(4);
  button->Click();
  float largest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    engine.RunFrames(1);
    largest = std::max(largest, scale().x);
  }
  EXPECT_NEAR(largest, 2.2f, 1e-4f);
  EXPECT_EQ(scale(), (engine::Vec3{2.0f, 1.5f, 1}));

  // A button that popped in from nothing after its start swells from the size it came to.
  object->transform().setLocalScale({0, 0, 1});
  engine.RunFrames(1);
  object->transform().setLocalScale({1, 1, 1});
  button->Click();
  engine.RunFrames(30);
  EXPECT_EQ(scale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(ButtonHelpersTest, ClickSoundIsAddedToItsOwnButtonAtStart) {
  auto* sound = engine.CreateObject("SoundController")->AddComponent<boltbox::SoundController>();
  sound->soundClickAction = [this] { ++clicks; };
  engine::GameObject* object = engine.CreateObject("Close");
  auto* button = object->AddComponent<engine::ui::Button>();
  object->AddComponent<boltbox::AddSoundClickForButton>();
  button->Click();
  EXPECT_EQ(clicks, 0);
  engine.RunFrames(1);
  button->Click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace boltboxtest
