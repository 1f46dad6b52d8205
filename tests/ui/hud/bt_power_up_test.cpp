/*
 * Drives a power-up button through its public calls and checks the objects around it. Each test
 * builds a bar holding the button and the hammer's strip, wires the component to them and calls
 * SetupUI before anything else. Further calls then enable or disable the button, refresh its
 * count, or arm and release it. Held counts live in the user data, so a test stores one before the
 * call that should display it. The arming tests advance the engine by frames to follow the shrink,
 * the strip and the way back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/state/user_data.h"
#include "hud_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/hud/bt_power_up.h"

namespace boltboxtest {
namespace {

using boltbox::BtPowerUp;
using boltbox::TypePowerUp;
using boltbox::UserData;

// Where the hammer icon must end up once the strip is open, measured inside the strip.
constexpr float kStripLeftX = -180;

class BtPowerUpTest : public HudFixture {
 protected:
  // Plain pointers to objects and components in the scene. The struct owns none of them, so it can
  // be returned by value.
  struct PowerButton {
    BtPowerUp* power = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::Image* bg = nullptr;
    engine::GameObject *lock = nullptr, *unlock = nullptr, *add = nullptr, *amount = nullptr;
    engine::ui::Text *levelText = nullptr, *amountText = nullptr;
    engine::ui::RectTransform *strip = nullptr, *icon = nullptr, *instruction = nullptr;
  };

  // The tests tell the two backgrounds apart by texture, so these sprites must not share one.
  engine::Sprite on = SpriteOf(4, 4), off = SpriteOf(2, 2);

  // The strip sits beside the button, not under it: the button shrinks to nothing while armed.
  PowerButton Build(TypePowerUp type) {
    PowerButton b;
    engine::GameObject* bar = Node("PowerUpBar", canvas);
    engine::GameObject* root = Node("BtPowerUp", bar);
    b.button = root->AddComponent<engine::ui::Button>();
    b.bg = Node("Bg", root)->AddComponent<engine::ui::Image>();
    b.lock = Node("Lock", root);
    b.levelText = TextNode("LevelUnlock", b.lock);
    b.unlock = Node("Unlock", root);
    b.add = Node("Add", b.unlock);
    b.amount = Node("Amount", b.unlock);
    b.amountText = TextNode("AmountText", b.amount);
    b.strip = Node("TutorialHammer", bar)->GetComponent<engine::ui::RectTransform>();
    b.strip->setSizeDelta(BtPowerUp::kStripRestSize);
    // The strip starts hidden at its rest size, with the instruction text flattened to zero width
    // below. A strike has to bring back this same state, which the tests compare against.
    b.strip->gameObject().SetActive(false);
    b.icon = Node("IconHammer", &b.strip->gameObject())->GetComponent<engine::ui::RectTransform>();
    auto* left = Node("PosHammerLeft", &b.strip->gameObject())->GetComponent<engine::ui::RectTransform>();
    left->setAnchoredPosition({kStripLeftX, 0});
    b.instruction = Node("TextDHammer", &b.strip->gameObject())->GetComponent<engine::ui::RectTransform>();
    b.instruction->transform().setLocalScale({0, 1, 1});

    // The component comes last, when the objects its fields point to exist. No frame runs inside
    // this method, so its first frame finds the fields filled.
    b.power = root->AddComponent<BtPowerUp>();
    b.power->typePowerUp = type;
    b.power->bg = b.bg;
    b.power->objLock = b.lock;
    b.power->objUnlock = b.unlock;
    b.power->textLevelUnlock = b.levelText;
    b.power->addParent = b.add;
    b.power->amountParent = b.amount;
    b.power->textAmount = b.amountText;
    b.power->spriteBgOn = on;
    b.power->spriteBgOff = off;
    b.power->tutorialHammer = b.strip;
    b.power->posHammerLeft = left;
    b.power->textDHammer = b.instruction;
    b.power->iconHammmer = b.icon;
    return b;
  }

  // The x scale is enough to follow the shrink from 1 to 0 and the growth back.
  static float ButtonScale(const PowerButton& b) { return b.power->transform().localScale().x; }
};

TEST_F(BtPowerUpTest, SetupShowsTheLockedFaceBeforeTheUnlockLevelAndTheHeldCountFromIt) {
  struct Case {
    const char* name;
    int levelUnlock, currentLevel, held;
    bool locked, plus, count;
    const char* countText;
  };
  // The lock wins over the count: at level 7 two are held, yet neither the plus nor the number
  // shows. Reaching level 8 itself unlocks; from there 0 held gives the plus and 3 gives "3".
  const Case cases[] = {
      {"locked at level 7", 8, 7, 2, true, false, false, ""},
      {"unlocked at its level, none held", 8, 8, 0, false, true, false, ""},
      {"unlocked later, three held", 8, 9, 3, false, false, true, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData::SetValuePowerUp("Hammer", c.held);
    PowerButton b = Build(TypePowerUp::Hammer);
    b.power->SetupUI(c.levelUnlock, c.currentLevel);
    EXPECT_EQ(Shown(b.lock), c.locked);
    EXPECT_EQ(Shown(b.unlock), !c.locked);
    EXPECT_EQ(Shown(b.add), c.plus);
    EXPECT_EQ(Shown(b.amount), c.count);
    EXPECT_EQ(b.amountText->text(), c.countText);
    EXPECT_EQ(b.button->interactable(), !c.locked);
    if (c.locked) {
      // The label names the level that unlocks the button, 8, not the current level, 7.
      EXPECT_EQ(b.levelText->text(), "Level 8");
      EXPECT_FALSE(Shown(b.amountText));
      ASSERT_TRUE(b.bg->sprite());
      EXPECT_EQ(b.bg->sprite()->texture, off.texture);
    }
  }
}

TEST_F(BtPowerUpTest, DisablingHidesTheBadgesAndEnablingShowsTheCountsAgainOnTheOnBackground) {
  UserData::SetValuePowerUp("ToolBox", 2);
  PowerButton b = Build(TypePowerUp::ToolBox);
  b.power->SetupUI(1, 5);
  b.power->SetStatusActive(false);
  EXPECT_FALSE(b.button->interactable());
  EXPECT_EQ(b.bg->sprite()->texture, off.texture);
  EXPECT_FALSE(Shown(b.amount));
  EXPECT_FALSE(Shown(b.amountText));
  EXPECT_FALSE(Shown(b.add));

  // The stored count changes from 2 to 1 while the button is off, so reading "1" afterwards proves
  // that enabling looks the count up again and doesn't just bring back the old text.
  UserData::SetValuePowerUp("ToolBox", 1);
  b.power->SetStatusActive(true);
  EXPECT_TRUE(b.button->interactable());
  EXPECT_EQ(b.bg->sprite()->texture, on.texture);
  EXPECT_TRUE(Shown(b.amount));
  EXPECT_TRUE(Shown(b.amountText));
  EXPECT_EQ(b.amountText->text(), "1");
  EXPECT_FALSE(Shown(b.add));

  // After the last one is used the plus badge replaces the count.
  UserData::SetValuePowerUp("ToolBox", 0);
  // Storing a count is followed by this call, which carries the new number to the badges.
  b.power->UpdateUI();
  EXPECT_FALSE(Shown(b.amount));
  EXPECT_TRUE(Shown(b.add));
}

TEST_F(BtPowerUpTest, ArmingTheHammerShrinksTheButtonThenOpensTheStripAndStrikingReversesIt) {
  UserData::SetValuePowerUp("Hammer", 1);
  PowerButton b = Build(TypePowerUp::Hammer);
  b.power->SetupUI(1, 3);
  // At 120 frames a second, 15 frames last 0.125 s, which lands exactly on the middle of a 0.25 s
  // animation.
  constexpr double fps = 120;

  b.power->ChangeSizeWidth(true);
  engine.RunFrames(15, fps);  // half of the 0.25 s shrink, sine ease-in
  // Sine ease-in has covered 1 - cos(t * pi / 2) of the way at time t. At t = 0.5 that is about
  // 0.293, so the scale has gone from 1 down to about 0.707, the cosine of a quarter pi.
  EXPECT_NEAR(ButtonScale(b), std::cos(0.25 * M_PI), 1e-3);
  engine.RunFrames(15, fps);
  EXPECT_FLOAT_EQ(ButtonScale(b), 0);
  // The strip appears once the shrink is complete; the next 0.4 s cover its widening, the icon's
  // move and turn, and the text's growth.
  EXPECT_TRUE(Shown(b.strip));
  engine.RunSeconds(0.4, fps);
  EXPECT_EQ(b.strip->sizeDelta(), BtPowerUp::kStripArmedSize);
  EXPECT_FLOAT_EQ(b.icon->anchoredPosition().x, kStripLeftX);
  EXPECT_FLOAT_EQ(b.icon->transform().localRotationZ(), BtPowerUp::kHammerArmedAngle);
  EXPECT_FLOAT_EQ(b.instruction->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(ButtonScale(b), 0);

  // The strike used the last one: the button comes back with the plus badge.
  UserData::SetValuePowerUp("Hammer", 0);
  // The count has to be stored before this call, which refreshes the badges itself. The strip's
  // hiding and the plus badge are both checked before another frame runs.
  b.power->ChangeSizeWidth(false);
  EXPECT_FALSE(Shown(b.strip));
  EXPECT_TRUE(Shown(b.add));
  engine.RunFrames(15, fps);  // half of the 0.25 s growth, circular ease-out
  // Circular ease-out is sqrt(1 - (t - 1)^2). At t = 0.5 that gives sqrt(0.75), about 0.866, on
  // the way from 0 to 1.
  EXPECT_NEAR(ButtonScale(b), std::sqrt(0.75), 1e-3);
  engine.RunSeconds(0.2, fps);
  // The hidden strip is put back to rest as well, so the next arming opens from the start values
  // and not from the armed ones.
  EXPECT_EQ(b.strip->sizeDelta(), BtPowerUp::kStripRestSize);
  EXPECT_FLOAT_EQ(b.icon->anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(b.icon->transform().localRotationZ(), 0);
  EXPECT_FLOAT_EQ(b.instruction->transform().localScale().x, 0);
  EXPECT_FLOAT_EQ(ButtonScale(b), 1);
}

TEST_F(BtPowerUpTest, OnlyTheHammerOpensTheStripAndAQuickStrikeNeverLeavesItOpen) {
  struct Case {
    const char* name;
    TypePowerUp type;
    double armedSeconds;
  };
  // One second is well past the 0.25 s shrink, so the first two cases show that the type alone
  // keeps the strip shut. The third strikes after 0.1 s, before the strip is due.
  const Case cases[] = {
      {"hole, shrunk fully", TypePowerUp::Hole, 1.0},
      {"toolbox, shrunk fully", TypePowerUp::ToolBox, 1.0},
      {"hammer struck while still shrinking", TypePowerUp::Hammer, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PowerButton b = Build(c.type);
    b.power->SetupUI(1, 3);
    b.power->ChangeSizeWidth(true);
    engine.RunSeconds(c.armedSeconds);
    EXPECT_FALSE(Shown(b.strip));
    b.power->ChangeSizeWidth(false);
    // Runs beyond the moment when the interrupted shrink would have ended. An opening still
    // waiting on it would show the strip in this second, and the next check would catch it.
    engine.RunSeconds(1);
    EXPECT_FALSE(Shown(b.strip));
    EXPECT_EQ(b.strip->sizeDelta(), BtPowerUp::kStripRestSize);
    // The button must regain its full size both from zero and from a shrink stopped partway.
    EXPECT_FLOAT_EQ(ButtonScale(b), 1);
  }
}

}  // namespace
}  // namespace boltboxtest
