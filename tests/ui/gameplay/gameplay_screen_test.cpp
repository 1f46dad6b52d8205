// The gameplay screen's bars as built: every part present, the bars inside the safe area, apart
// and clear of the board, on reference, narrow and notched screens; the power-up buttons working on
// the built faces; the counters answering taps that come through the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/state/helper_fixture.h"
#include "game/state/status_show_shop.h"
#include "game/state/type_power_up.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/render/screen_space.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_pointer_bridge.h"
#include "ui/gameplay/game_play_controller.h"
#include "ui/gameplay/gameplay_screen.h"
#include "ui/hud/bt_power_up.h"
#include "ui/hud/health_bar.h"
#include "ui/hud/view_coin.h"

namespace boltboxtest {
namespace {

using boltbox::BtPowerUp;
using boltbox::GameplayScreen;
using boltbox::TypePowerUp;
using engine::ui::UiRect;

// Slack in canvas units for rounding in the layout: edges may miss by up to half a unit and still
// pass.
constexpr float kEps = 0.5f;

// Shared edges count as inside. With the outer right edge at 100, an inner one at 100.5 passes and
// one at 101 fails.
bool Inside(const UiRect& inner, const UiRect& outer) {
  return inner.min.x >= outer.min.x - kEps && inner.min.y >= outer.min.y - kEps && inner.max.x <= outer.max.x + kEps &&
         inner.max.y <= outer.max.y + kEps;
}

// The rectangles must cross by more than kEps on both axes. Neighbours that share an edge are
// apart: if one ends at x = 100 and the next starts there, 100 < 99.5 is false.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x - kEps && b.min.x < a.max.x - kEps && a.min.y < b.max.y - kEps && b.min.y < a.max.y - kEps;
}

std::string Describe(const UiRect& r) {
  return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + " .. " + std::to_string(r.max.x) + ", " +
         std::to_string(r.max.y) + "]";
}

struct ScreenShape {
  const char* name;
  engine::PixelSize size;
  std::optional<engine::ScreenRect> safeArea;  // from the top-left, in pixels
  // Set by hand for each shape, and has to agree with its size: 560x1000 (0.56) and 1080x2340
  // (about 0.46) are both slimmer than the 0.5625 of 1080x1920.
  bool narrow;                                 // the controller rearranges the power-up buttons
};

// GoogleTest finds this through the argument's namespace and uses it to print the parameter, so it
// must stay in the same namespace as ScreenShape.
void PrintTo(const ScreenShape& shape, std::ostream* out) { *out << shape.name; }

// Builds the whole gameplay screen in an engine of its own, with a recorder that keeps the shop
// requests the screen sends. Tests then measure parts with Box, press them with Tap and read the
// outcome from ShopRequests.
struct GameplayScreenFixture {
  // Both lists stand before the engine because the recorder living in it writes to them. Members
  // are destroyed in reverse order, so the lists outlast the recorder.
  std::vector<boltbox::EventID> events;
  std::vector<std::any> payloads;
  engine::Engine engine;
  GameplayScreen screen;
  engine::ui::Canvas* canvas = nullptr;

  explicit GameplayScreenFixture(const ScreenShape& shape) {
    // Size and safe area are set before the screen is built, so both the building and the first
    // frame see the shape under test.
    engine::Screen::Of(engine).setSize(shape.size);
    engine::Screen::Of(engine).setSafeArea(shape.safeArea);
    engine::ui::UiPointerBridge::Of(engine);
    engine.CreateObject("recorder")
        ->AddComponent<EventRecorder>(events, payloads)
        ->Listen({boltbox::EventID::ShowShop});
    screen = boltbox::BuildGameplayScreen(engine);
    canvas = screen.canvas->GetComponent<engine::ui::Canvas>();
    engine.Step(1.0 / 60);
  }

  // The object's laid-out rectangle in canvas units, y up from the screen's bottom.
  UiRect Box(const engine::GameObject& object) {
    // Laid out afresh on each call, so a size, scale or position the test has just changed shows
    // in the result.
    canvas->Layout();
    const engine::ui::UiNode* node = canvas->FindNode(object);
    if (!node) {
      // Records the failure without stopping the test; the caller goes on with an empty rectangle.
      ADD_FAILURE() << object.name() << " is not laid out";
      return {};
    }
    const float scale = canvas->scaleFactor();
    const float height = static_cast<float>(engine::Screen::Of(engine).height());
    const engine::ui::UiRect& r = node->rect;
    // Starts inside out, so the first corner replaces both limits.
    UiRect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    // All four corners go through the node's transform, so scaling by parents counts, and a turned
    // object gets the upright box around it.
    for (engine::Vec2 corner : {r.min, engine::Vec2{r.max.x, r.min.y}, r.max, engine::Vec2{r.min.x, r.max.y}}) {
      const engine::Vec2 pixel = node->toScreen.Apply(corner);
      // Screen pixels run down from the top and canvas units run up from the bottom. On a screen
      // 1000 pixels high at scale 0.5, pixel y 100 becomes (1000 - 100) / 0.5 = 1800.
      const engine::Vec2 unit{pixel.x / scale, (height - pixel.y) / scale};
      box.min = {std::min(box.min.x, unit.x), std::min(box.min.y, unit.y)};
      box.max = {std::max(box.max.x, unit.x), std::max(box.max.y, unit.y)};
    }
    return box;
  }
  UiRect Box(const engine::Component& component) { return Box(component.gameObject()); }
  // Takes the parent of the top background as the safe area, so this must change if bgTop is moved
  // under another object.
  UiRect SafeBox() { return Box(*screen.bgTop->parent()); }

  // A press and release at the object's centre, fed to Input like a touch.
  void Tap(const engine::GameObject& object) {
    const UiRect box = Box(object);
    const float scale = canvas->scaleFactor();
    // Scripted input counts y up from the bottom, as Box does, so scaling is enough; Raycast
    // further down needs y flipped.
    const engine::Vec2 screenPoint = box.center() * scale;
    engine::Input::Of(engine).scripted().Tap(screenPoint, engine.time().unscaledTime);
    // The tap is only queued until frames run, so a test may look for its effect after this.
    engine.RunFrames(3, 60);
  }

  // The recorder listens for ShowShop alone, so every payload should hold a StatusShowShop. With
  // any other type any_cast throws, which fails the test.
  std::vector<boltbox::StatusShowShop> ShopRequests() const {
    std::vector<boltbox::StatusShowShop> requests;
    for (const std::any& payload : payloads) requests.push_back(std::any_cast<boltbox::StatusShowShop>(payload));
    return requests;
  }

  // Hole, hammer, tool box: the type list and the narrow-screen x positions in the layout test are
  // matched to this order by index.
  std::vector<BtPowerUp*> PowerUps() const { return {screen.powerUpHole, screen.powerUpHammer, screen.powerToolBox}; }
};

// Must stay above kShapes, which copies it: constants in one file are initialised in the order
// they are written.
const ScreenShape kReference{"reference 1080x1920", {1080, 1920}, std::nullopt, false};
// The notched safe area starts 110 pixels from the top and ends 70 above the bottom, which leaves
// 2160 of the 2340.
const ScreenShape kShapes[] = {
    kReference,
    {"narrow 560x1000", {560, 1000}, std::nullopt, true},
    {"notched 1080x2340", {1080, 2340}, engine::ScreenRect{0, 110, 1080, 2340 - 110 - 70}, true},
};

class GameplayScreenLayoutTest : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(GameplayScreenLayoutTest, EveryPartIsBuiltAndTheBarsSitInsideTheSafeAreaApartAndClearOfTheBoard) {
  GameplayScreenFixture f(GetParam());
  const GameplayScreen& s = f.screen;
  // An ASSERT, because the rest of the test dereferences these pointers and could not go on
  // without them.
  ASSERT_TRUE(s.canvas && s.bgTop && s.viewTop && s.viewPowerUp && s.textLevel && s.viewCoin && s.healthBar &&
              s.btRestart && s.btSetting && s.btShop && s.btRemoveAds && s.powerUpHole && s.powerUpHammer &&
              s.powerToolBox && s.notiLevelHard && s.fxWin);
  EXPECT_EQ(s.textLevel->text(), "Level 1");
  EXPECT_NE(s.btRemoveAds->GetComponent<engine::ui::Button>(), nullptr);
  EXPECT_NE(s.viewPowerUp->GetComponent<engine::ui::RectTransform>(), nullptr);
  EXPECT_FALSE(s.notiLevelHard->activeSelf());
  EXPECT_FALSE(s.fxWin->activeSelf());
  EXPECT_TRUE(s.viewCoin->gameObject().activeInHierarchy());
  EXPECT_TRUE(s.healthBar->gameObject().activeInHierarchy());
  EXPECT_TRUE(s.viewCoin->textCoin && s.viewCoin->btMe);
  EXPECT_TRUE(s.healthBar->textTime && s.healthBar->textHeart && s.healthBar->notiMaxHeart && s.healthBar->iconAdd &&
              s.healthBar->iconInfinity && s.healthBar->textInfinityHeart && s.healthBar->btMe);

  const TypePowerUp types[] = {TypePowerUp::Hole, TypePowerUp::Hammer, TypePowerUp::ToolBox};
  for (std::size_t i = 0; i < 3; ++i) {
    // PowerUps returns a temporary vector, but the reference is to the button its pointer leads
    // to, so it stays valid after the vector is gone.
    const BtPowerUp& b = *f.PowerUps()[i];
    SCOPED_TRACE(b.gameObject().name());
    EXPECT_EQ(b.typePowerUp, types[i]);
    EXPECT_NE(b.gameObject().GetComponent<engine::ui::Button>(), nullptr);
    EXPECT_TRUE(b.bg && b.objLock && b.objUnlock && b.textLevelUnlock && b.addParent && b.amountParent &&
                b.textAmount && b.spriteBgOn && b.spriteBgOff);
  }
  const BtPowerUp& hammer = *s.powerUpHammer;
  ASSERT_TRUE(hammer.tutorialHammer && hammer.posHammerLeft && hammer.textDHammer && hammer.iconHammmer);
  EXPECT_FALSE(hammer.tutorialHammer->gameObject().activeSelf());

  const UiRect safe = f.SafeBox();
  const UiRect top = f.Box(*s.viewTop), bg = f.Box(*s.bgTop), bar = f.Box(*s.viewPowerUp);
  SCOPED_TRACE("top " + Describe(top) + " bar " + Describe(bar) + " safe " + Describe(safe));
  for (const UiRect& part : {top, bg, bar}) EXPECT_TRUE(Inside(part, safe)) << Describe(part);
  EXPECT_NEAR(top.max.y, safe.max.y, kEps) << "the top bar hangs from the top of the safe area";
  EXPECT_NEAR(bar.min.y, safe.min.y, kEps) << "the power-up bar stands on its bottom";
  // Two rows of 48 dp touch areas (130 units each) and no more: the box queue shows right under it.
  EXPECT_LE(top.size().y, 2 * 130 + 30) << "the box queue shows right under the top bar";
  EXPECT_FALSE(Overlap(top, bar));
  // The bar may take up a fifth of the safe area's height at most: 384 units when that is 1920
  // high.
  EXPECT_LE(bar.max.y - safe.min.y, 0.2f * safe.size().y) << "the lowest screws of the shipped levels sit just above";

  // The top bar's controls: inside it and never on top of one another.
  const std::vector<std::pair<const char*, UiRect>> controls = {
      {"coins", f.Box(*s.viewCoin)},        {"hearts", f.Box(*s.healthBar)},   {"title", f.Box(*s.textLevel)},
      {"restart", f.Box(*s.btRestart)},     {"settings", f.Box(*s.btSetting)}, {"shop", f.Box(*s.btShop)},
      {"remove ads", f.Box(*s.btRemoveAds)}};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_TRUE(Inside(controls[i].second, top)) << controls[i].first << " " << Describe(controls[i].second);
    // Starting at i + 1 compares each pair once and never a control with itself.
    for (std::size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(Overlap(controls[i].second, controls[j].second)) << controls[i].first << " / " << controls[j].first;
  }

  // Nothing between the bars takes a tap: those taps belong to the board.
  auto& ui = engine::ui::UiEventSystem::Of(f.engine);
  const float scale = f.canvas->scaleFactor();
  const float height = static_cast<float>(engine::Screen::Of(f.engine).height());
  // Probes a grid of 81 points. Rows 1 to 9 of 10 stay off the edges of both bars, while columns 0
  // to 8 include the left and right edges of the safe area.
  for (int row = 1; row < 10; ++row)
    for (int column = 0; column <= 8; ++column) {
      const engine::Vec2 unit{safe.min.x + safe.size().x * column / 8.0f,
                              bar.max.y + (top.min.y - bar.max.y) * row / 10.0f};
      // Raycast takes pixels counted down from the top, so y is flipped here.
      const engine::Vec2 pixel{unit.x * scale, height - unit.y * scale};
      EXPECT_EQ(ui.Raycast(pixel), nullptr) << "at " << unit.x << ", " << unit.y;
    }

  // The power-up buttons in each arrangement the controller uses: their own, the narrow-screen one
  // on narrow screens, and either with the bar lowered once adverts are removed.
  struct Arrangement {
    const char* name;
    bool narrowButtons;
    bool noAds;
  };
  std::vector<Arrangement> arrangements = {{"as built", false, false}, {"without adverts", false, true}};
  // The narrow arrangements have to come last: the loop moves and scales the buttons for them and
  // never puts them back.
  if (GetParam().narrow) {
    arrangements.push_back({"narrow", true, false});
    arrangements.push_back({"narrow without adverts", true, true});
  }
  auto* barRect = s.viewPowerUp->GetComponent<engine::ui::RectTransform>();
  // Kept before the loop changes it, so an arrangement with adverts can restore the height after
  // one without.
  const float builtHeight = barRect->sizeDelta().y;
  for (const Arrangement& a : arrangements) {
    SCOPED_TRACE(a.name);
    if (a.narrowButtons) {
      const engine::PixelSize size = GetParam().size;
      // The width-to-height ratio relative to 0.5625, capped at 1 so that wider screens do not
      // enlarge the buttons. 560x1000 gives about 0.996 and 1080x2340 about 0.82, which then
      // multiplies the controller's own button scale.
      const float ratio = std::min(1.0f, float(size.width) / float(size.height) / 0.5625f);
      const float buttonScale = ratio * boltbox::GamePlayController::kNarrowButtonScale;
      const float xs[] = {-boltbox::GamePlayController::kNarrowButtonSpacing, 0,
                          boltbox::GamePlayController::kNarrowButtonSpacing};
      // The buttons are placed by hand from the controller's constants, since the test does not
      // wait for the controller to arrange them.
      for (std::size_t i = 0; i < 3; ++i) {
        f.PowerUps()[i]->transform().setLocalScale({buttonScale, buttonScale, 1});
        f.PowerUps()[i]->gameObject().GetComponent<engine::ui::RectTransform>()->setAnchoredPosition(
            {xs[i], boltbox::GamePlayController::kNarrowButtonY});
      }
    }
    // Set for every arrangement, because the bar keeps its height from the previous one. Only the
    // height changes.
    barRect->setSizeDelta(
        {barRect->sizeDelta().x, a.noAds ? boltbox::GamePlayController::kPowerUpBarHeightNoAds : builtHeight});
    const UiRect lowered = f.Box(*s.viewPowerUp);
    std::vector<UiRect> buttons;
    for (BtPowerUp* b : f.PowerUps()) buttons.push_back(f.Box(*b));
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(Inside(buttons[i], lowered)) << i << " " << Describe(buttons[i]) << " in " << Describe(lowered);
      // The strip at the bottom of the bar is kept free only while adverts are shown; without them
      // the bar is lower and the buttons need only fit inside it.
      if (!a.noAds) {
        EXPECT_GE(buttons[i].min.y - lowered.min.y, boltbox::kGameplayBannerRoom)
            << "the banner shows under button " << i;
      }
      if (i > 0) {
        EXPECT_FALSE(Overlap(buttons[i - 1], buttons[i])) << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameplayScreenLayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the name is cut at the first space: "notched 1080x2340"
                           // becomes "notched". The first words must therefore differ between
                           // shapes.
                           std::string name = info.param.name;
                           return name.substr(0, name.find(' '));
                         });

// A new fixture is built for each test, so buttons changed by one do not reach the next. The shape
// is always the reference one.
struct GameplayScreenTest : ::testing::Test {
  GameplayScreenFixture f{kReference};
};

TEST_F(GameplayScreenTest, PowerUpButtonsShowTheirUnlockLevelWhileLockedAndTheirCountOnceUnlocked) {
  struct Case {
    const char* name;
    BtPowerUp* button;
    int levelUnlock, currentLevel, held;
    bool locked;
    bool countShown;  // else the plus badge, on an unlocked face
    const char* text;
  };
  // The hole has stock but is below its unlock level, so stock alone does not open it. The hammer
  // is exactly at its unlock level, which already counts as unlocked. The tool box is well past
  // its level but empty, so it shows the plus badge.
  const Case cases[] = {
      {"hole locked", f.screen.powerUpHole, 3, 1, 2, true, false, "Level 3"},
      {"hammer unlocked with stock", f.screen.powerUpHammer, 2, 2, 4, false, true, "4"},
      {"tool box unlocked, none held", f.screen.powerToolBox, 5, 9, 0, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BtPowerUp& b = *c.button;
    // The stock is stored before SetupUI, the last call before the checks, so that the face it
    // draws can show this count.
    boltbox::UserData::SetValuePowerUp(boltbox::PowerUpName(b.typePowerUp), c.held);
    b.SetupUI(c.levelUnlock, c.currentLevel);
    EXPECT_EQ(b.objLock->activeSelf(), c.locked);
    EXPECT_EQ(b.objUnlock->activeSelf(), !c.locked);
    auto* control = b.gameObject().GetComponent<engine::ui::Button>();
    EXPECT_EQ(control->interactable(), !c.locked);
    EXPECT_EQ(b.bg->sprite()->texture, (c.locked ? b.spriteBgOff : b.spriteBgOn)->texture);
    if (c.locked) {
      EXPECT_EQ(b.textLevelUnlock->text(), c.text);
      // The count and plus badges belong to the unlocked face, so a locked button has nothing more
      // to check.
      continue;
    }
    EXPECT_EQ(b.amountParent->activeSelf(), c.countShown);
    EXPECT_EQ(b.addParent->activeSelf(), !c.countShown);
    if (c.countShown) {
      EXPECT_EQ(b.textAmount->text(), c.text);
    }
    // The faces are what the player sees: they must be drawn and laid out on the button.
    EXPECT_TRUE(Inside(f.Box(*(c.countShown ? b.amountParent : b.addParent)), f.Box(b)));
  }
  const BtPowerUp& any = *f.screen.powerUpHole;
  // One pixel from the middle stands for the colour of the whole face.
  const auto centre = [](const engine::Sprite& s) {
    const engine::RgbaImage& image = s.texture->image();
    return image.At(image.width() / 2, image.height() / 2);
  };
  EXPECT_NE(centre(*any.spriteBgOn), centre(*any.spriteBgOff)) << "a disabled button looks disabled";
  // Alpha 0 in the corner pixel means it is fully transparent, as a rounded corner leaves it.
  EXPECT_EQ(any.spriteBgOn->texture->image().At(0, 0).a, 0) << "the faces have rounded corners";
}

TEST_F(GameplayScreenTest, ArmingTheHammerSwapsItsButtonForTheInstructionStripAndStrikingBringsItBack) {
  BtPowerUp& hammer = *f.screen.powerUpHammer;
  // Measured before arming: the strip must appear centred on this spot, and the button must return
  // to this width.
  const UiRect rest = f.Box(hammer);
  hammer.ChangeSizeWidth(true);
  // Runs a full second of frames so the size change is over before anything is measured.
  f.engine.RunSeconds(1, 60);
  const UiRect strip = f.Box(*hammer.tutorialHammer);
  EXPECT_LT(f.Box(hammer).size().x, 1) << "the button shrinks away";
  ASSERT_TRUE(hammer.tutorialHammer->gameObject().activeInHierarchy());
  EXPECT_NEAR(strip.size().x, BtPowerUp::kStripArmedSize.x, 1) << "the strip is not inside the shrunk button";
  EXPECT_NEAR(strip.center().x, rest.center().x, 1);
  EXPECT_NEAR(strip.center().y, rest.center().y, 1);
  EXPECT_TRUE(Inside(strip, f.Box(*f.screen.viewPowerUp)));
  // Measured after the animation, when the icon should have reached its place beside the text.
  const UiRect icon = f.Box(*hammer.iconHammmer), text = f.Box(*hammer.textDHammer);
  EXPECT_TRUE(Inside(icon, strip) && Inside(text, strip)) << Describe(icon) << Describe(text) << Describe(strip);
  EXPECT_LT(icon.max.x, text.min.x) << "the hammer moves to the strip's left end, beside the instruction";

  hammer.ChangeSizeWidth(false);
  f.engine.RunSeconds(1, 60);
  EXPECT_FALSE(hammer.tutorialHammer->gameObject().activeSelf());
  // Allows one unit of difference, as the width comes back through an animation rather than being
  // set outright.
  EXPECT_NEAR(f.Box(hammer).size().x, rest.size().x, 1);
}

// Goes the whole way from pointer input to the event, without calling the counters directly. Coins
// must ask for the coin page and hearts for the bundles page.
TEST_F(GameplayScreenTest, TapsOnTheCountersThroughThePointerOpenTheShopOnTheirPages) {
  f.Tap(f.screen.viewCoin->gameObject());
  f.Tap(f.screen.healthBar->gameObject());
  const std::vector<boltbox::StatusShowShop> requests = f.ShopRequests();
  // Exactly two requests shows that each tap was answered once, and it guards the indexing below.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].statusShow && requests[1].statusShow);
  EXPECT_EQ(requests[0].typeOpen, boltbox::OpenTypeShop::coin);
  EXPECT_EQ(requests[1].typeOpen, boltbox::OpenTypeShop::bundles);
}

}  // namespace
}  // namespace boltboxtest
