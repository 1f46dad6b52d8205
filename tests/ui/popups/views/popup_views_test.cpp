/*
 * Builds the popup windows one at a time on a shared canvas and checks their wiring, their layout
 * once open, their pictures and what their buttons do. A table of windows drives the first two
 * tests: one inspects the hidden window's fields, the other opens it, draws a frame, measures the
 * visible elements and closes it again. A second table drives the taps, which go through the input
 * path to the button's handler. Windows are destroyed between table entries, but player data, the
 * canvas and the recorded events are shared, so an entry has to set or clear what it depends on.
 */
#include "ui/popups/views/popup_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/board/generic_slot_controller.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/level_controller.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/helper_fixture.h"
#include "game/state/status_show_shop.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/screen_space.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_pointer_bridge.h"
#include "platform/ui/ui_pointer_tap.h"
#include "ui/hud/health_bar.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_booster.h"
#include "ui/popups/popup_confirm_heart.h"
#include "ui/popups/popup_level_hard.h"
#include "ui/popups/popup_lose.h"
#include "ui/popups/popup_lose_tuning.h"
#include "ui/popups/popup_new_feature.h"
#include "ui/popups/popup_out_live.h"
#include "ui/popups/popup_tutorial_feature.h"
#include "ui/popups/popup_win.h"
#include "ui/popups/score_bar.h"
#include "ui/popups/views/popup_out_live_tuning.h"
#include "ui/popups/views/popup_tutorial_views.h"
#include "ui/popups/views/view_icons.h"
#include "ui/popups/views/view_kit.h"

namespace boltboxtest {
namespace {

using boltbox::AnimationPopup;
using boltbox::EventID;
using boltbox::PopupAnimationType;
using boltbox::UserData;
namespace buttons = boltbox::popup_buttons;

constexpr int kGameplayIndex = 2;
constexpr engine::PixelSize kScreen{1080, 1920};  // one canvas unit per pixel
constexpr double kSettle = 1.5;                     // a window's opening, its parts' pop-in, or its closing
constexpr float kFeather = 1.5f;                    // anti-aliasing reaches this far past a shape's edge
constexpr int kHoldingSlots = 7;
// Handed to the builder and then looked for among the window's labels, so the two places have to
// agree.
constexpr const char* kConfirmTitle = "Play again?";

// The name doubles as the key under which the player's stock is read and written, and the price
// decides the coins left after a purchase: 500 - 120 = 380.
const boltbox::DataPowerUp kHammer{.typePowerUp = boltbox::TypePowerUp::Hammer,
                                   .levelUnlock = 7,
                                   .name = "Hammer",
                                   .price = 120,
                                   .description = "Shatters the plate you tap.",
                                   .icon = "Sprites/PowerUp/Hammer"};

struct PopupViewsTest : ::testing::Test {
  // The recorder in the engine writes into these two vectors. They are declared before the engine
  // so that they are destroyed after it.
  std::vector<EventID> events;
  std::vector<std::any> payloads;
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  boltbox::Helper* helper = nullptr;
  boltbox::LevelController* level = nullptr;
  engine::GameObject* canvas = nullptr;
  boltbox::HealthBar* healthBar = nullptr;
  engine::GameObject* confirmAfterLoss = nullptr;  // stands in for the scene's heart confirmation

  PopupViewsTest() {
    // A fixed wall clock gives code that reads the date or time the same answer on each run.
    engine.setWallClock(std::make_unique<engine::ManualWallClock>(kNow));
    // The gameplay scene is registered with an empty builder, so loading it adds nothing and the
    // fixture supplies the objects the popups need.
    engine.RegisterScene(kGameplayIndex, "MainScene", [](engine::Scene&) {});
    helper = engine.CreateObject("Helper")->AddComponent<boltbox::Helper>();
    // This single entry is what the win popup later shows as the next feature: the ice icon and,
    // after level 2, the progress text 2/10.
    helper->configNewFeature = {.newFeatures = {{boltbox::TypeNewFeature::ice, 10, "Sprites/Feature/Ice"}}};
    engine.LoadScene(kGameplayIndex);
    engine.RunFrames(1);
    engine::Screen::Of(engine).setSize(kScreen);
    // Called for its effect, not its result: Tap needs the bridge between engine input and the
    // canvas.
    engine::ui::UiPointerBridge::Of(engine);
    engine.CreateObject("recorder")
        ->AddComponent<EventRecorder>(events, payloads)
        ->Listen({EventID::ShowShop, EventID::UpDateCoin, EventID::BuyPowerUp});
    level = engine.CreateObject("Level")->AddComponent<boltbox::LevelController>();
    level->levelHard = true;  // the tallest lose popup: the recovery kit hangs under it
    HoldingRow(5);
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* bar = engine.CreateObject("HealthBar", &canvas->transform());
    // The bar stays inactive while its parts are added, so it comes alive as a complete object.
    bar->SetActive(false);
    bar->AddComponent<engine::ui::RectTransform>();
    healthBar = bar->AddComponent<boltbox::HealthBar>();
    bar->SetActive(true);
    confirmAfterLoss = engine.CreateObject("PopupConfirmHeart", &canvas->transform());
    // Starts hidden, so finding it active later proves that giving up opened it.
    confirmAfterLoss->SetActive(false);
    // UserData calls with a value write and calls without one read. Level 3 unlocked means that
    // level 2 was the last one won.
    UserData::LevelUnlocked(3);
    UserData::CountHeart(3);
    engine.RunFrames(1);
  }

  // A holding row with `active` of its slots open, so the lose popup offers keep play.
  void HoldingRow(int active) {
    engine::GameObject* object = engine.CreateObject("HoldingRow");
    // The row is switched on after its slots exist, so the controller wakes to a finished row and
    // not an empty one.
    object->SetActive(false);
    object->AddComponent<boltbox::GenericSlotController>();
    for (int i = 0; i < kHoldingSlots; ++i) {
      engine::GameObject* slot = engine.CreateObject("Hold" + std::to_string(i), &object->transform());
      auto* screwSlot = slot->AddComponent<boltbox::SlotScrew>();
      screwSlot->inBox = false;
      screwSlot->slotInBox = false;
      // With 5 of 7 open, the slots at index 5 and 6 are switched off, which leaves closed slots
      // for keep play to open.
      if (i >= active) slot->SetActive(false);
    }
    object->SetActive(true);
  }

  engine::ui::Canvas& Canvas() const { return *canvas->GetComponent<engine::ui::Canvas>(); }

  // Presses and releases at the button's drawn centre through engine::Input and the pointer bridge.
  void Tap(const engine::ui::Button& button) {
    // A failed ASSERT here leaves Tap but not its caller, so the caller's own checks still run and
    // may report follow-on failures.
    ASSERT_TRUE(engine::ui::TapUi(engine, button.gameObject())) << button.gameObject().name() << " is not on screen";
    engine.RunFrames(3, 60);
  }

  // The draws of one frame drawn now, offscreen; frames are not drawn otherwise.
  std::vector<engine::RecordedDraw> DrawFrame() {
    engine::RenderSystem& render = engine::RenderSystem::Of(engine);
    auto recording = std::make_unique<engine::RecordingRenderBackend>(kScreen);
    // Ownership moves to the render system in the next line, so this reference is the way left to
    // reach the recording.
    engine::RecordingRenderBackend& backend = *recording;
    render.setBackend(std::move(recording));
    render.Render();
    // The draws are copied out before the backend is reset, because the reset gives up the
    // recorder that holds them.
    std::vector<engine::RecordedDraw> draws = backend.draws();
    render.setBackend(nullptr);
    return draws;
  }

  // Counts what was posted since the vector was last cleared, not since the test began.
  int Posts(EventID id) const { return static_cast<int>(std::count(events.begin(), events.end(), id)); }
};

// An object counts as under itself. The walk goes up through the parents and answers false once it
// runs past the topmost one.
bool IsUnder(const engine::GameObject& object, const engine::GameObject& root) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

template <class T>
void ExpectInside(const engine::Ref<T>& field, const engine::GameObject& root, const char* name) {
  // Checked first because the lines below dereference the field. The ASSERT ends this helper
  // alone, so the remaining fields of the window are still checked.
  ASSERT_TRUE(field) << name << " is not set";
  if constexpr (std::is_same_v<T, engine::GameObject>)
    EXPECT_TRUE(IsUnder(*field, root)) << name << " is outside the window";
  else
    EXPECT_TRUE(IsUnder(field->gameObject(), root)) << name << " is outside the window";
}

// Null for an image without a sprite. Comparing texture pointers tells whether two images use the
// very same picture, not one that merely looks alike.
const engine::Texture* TextureOf(const engine::ui::Image& image) {
  return image.sprite() ? image.sprite()->texture.get() : nullptr;
}

// One builder as the gameplay scene calls it: how the window opens, which buttons it names, and
// which of its component's fields point inside it.
struct Window {
  const char* name;
  std::function<engine::Component*(PopupViewsTest&)> build;
  PopupAnimationType type;
  // Used twice: each name must be found in the hidden window, and the number of names must equal
  // the number of buttons visible once it is open. A new button therefore needs an entry here.
  std::vector<std::string_view> buttons;
  std::function<void(engine::Component&, PopupViewsTest&)> expectFields;
  // Plain activation is enough for windows that need no data. The others replace this with a call
  // that also fills them in.
  std::function<void(engine::Component&)> open = [](engine::Component& c) { c.gameObject().SetActive(true); };
};

const std::vector<Window>& Windows() {
  // Built once and shared by two tests. It holds functions and constants but no popup, so nothing
  // tied to one test's engine is left for the next.
  static const std::vector<Window> windows{
      {"win", [](PopupViewsTest& t) { return boltbox::BuildPopupWin(t.canvas->transform()); }, PopupAnimationType::scale,
       {buttons::kGetCoin, buttons::kRewardCoin},
       [](engine::Component& c, PopupViewsTest&) {
         // Casting to a reference throws when the builder returned a different component, so the
         // wrong type fails the test before a field is read.
         auto& p = dynamic_cast<boltbox::PopupWin&>(c);
         const engine::GameObject& root = c.gameObject();
         ExpectInside(p.btGetCoin, root, "btGetCoin");
         ExpectInside(p.btRewardCoin, root, "btRewardCoin");
         ExpectInside(p.fxCoin, root, "fxCoin");
         ExpectInside(p.fxCoinBonus, root, "fxCoinBonus");
         ExpectInside(p.textLevel, root, "textLevel");
         ExpectInside(p.viewWinStreak, root, "viewWinStreak");
         ExpectInside(p.viewNewFeature, root, "viewNewFeature");
         ExpectInside(p.imgNewFeature, root, "imgNewFeature");
         ExpectInside(p.textProcessFeature, root, "textProcessFeature");
         ExpectInside(p.barProcess, root, "barProcess");
         ExpectInside(p.textRewardCoinBonus, root, "textRewardCoinBonus");
         ExpectInside(p.scoreTarget, root, "scoreTarget");
         // An ASSERT, because front() further down must not be called on an empty list.
         ASSERT_EQ(p.scoreNodes.size(), boltbox::kScoreBar.size());
         for (const boltbox::ScoreNode& node : p.scoreNodes) {
           ExpectInside(node.previousPoint, root, "segment edge");
           ExpectInside(node.nextPoint, root, "segment edge");
         }
         // Sharing a parent with the segment edges puts the needle and the edges in the same local
         // coordinates.
         EXPECT_EQ(p.scoreTarget->parent(), p.scoreNodes.front().previousPoint->parent()) << "the needle rides the bar";
         EXPECT_EQ(p.nodeTargetSpeed, boltbox::kNeedleSpeed);
         EXPECT_TRUE(p.loadSprite);
         // The effects must begin hidden; the tap test later takes an active fxCoin as proof that
         // the claim ran.
         EXPECT_FALSE(p.fxCoin->activeSelf());
         EXPECT_FALSE(p.fxCoinBonus->activeSelf());
         EXPECT_FALSE(p.viewWinStreak->activeSelf());
         EXPECT_EQ(p.viewWinStreak->transform().localScale().x, 0.0f) << "the streak view grows from nothing";
       }},
      {"lose", [](PopupViewsTest& t) { return boltbox::BuildPopupLose(t.canvas->transform()); }, PopupAnimationType::scale,
       {buttons::kKeepPlay, buttons::kGiveUp, buttons::kBuyKit},
       [](engine::Component& c, PopupViewsTest&) {
         auto& p = dynamic_cast<boltbox::PopupLose&>(c);
         const engine::GameObject& root = c.gameObject();
         ExpectInside(p.btKeepPLay, root, "btKeepPLay");
         ExpectInside(p.textLevel, root, "textLevel");
         ExpectInside(p.textPriceKeepPlay, root, "textPriceKeepPlay");
         ExpectInside(p.recoverKit, root, "recoverKit");
         ExpectInside(p.mainView, root, "mainView");
         ExpectInside(p.allViewD, root, "allViewD");
         ExpectInside(p.posLeft, root, "posLeft");
         ExpectInside(p.viewAnimStreak, root, "viewAnimStreak");
         ExpectInside(p.textD, root, "textD");
         EXPECT_EQ(p.textPriceKeepPlay->text(), std::to_string(boltbox::kKeepPlayPrice));
         // The price has to be a child of the button so that it moves and scales along with it.
         EXPECT_TRUE(IsUnder(p.textPriceKeepPlay->gameObject(), p.btKeepPLay->gameObject()));
         // The popup's logic and its opening animation must hold the same object, or one would
         // move a view the other does not know.
         EXPECT_EQ(p.mainView.get(), root.GetComponent<AnimationPopup>()->content.get());
         // Hidden when built, yet its buy button is in this window's list: on the fixture's hard
         // level, opening the popup has to reveal the kit.
         EXPECT_FALSE(p.recoverKit->activeSelf());
         EXPECT_FALSE(p.viewAnimStreak->activeSelf());
         ASSERT_EQ(p.animD.size(), 4u) << "one picture per TypeLose";
         for (const auto& picture : p.animD) {
           ExpectInside(picture, root, "animD");
           EXPECT_FALSE(picture->activeSelf());
         }
         // The whole list is compared, so the order of the texts counts as well as their wording.
         EXPECT_EQ(p.strD, std::vector<std::string>(boltbox::kLoseTexts.begin(), boltbox::kLoseTexts.end()));
       },
       [](engine::Component& c) {
         // The popup is activated before it is told the kind of loss, and the other lose cases
         // keep this order.
         c.gameObject().SetActive(true);
         dynamic_cast<boltbox::PopupLose&>(c).SetTypeLose(boltbox::TypeLose::normal);
       }},
      {"hard level", [](PopupViewsTest& t) { return boltbox::BuildPopupLevelHard(t.canvas->transform()); },
       PopupAnimationType::none, {},
       [](engine::Component& c, PopupViewsTest&) {
         auto& p = dynamic_cast<boltbox::PopupLevelHard&>(c);
         const engine::GameObject& root = c.gameObject();
         ExpectInside(p.iconHard, root, "iconHard");
         ExpectInside(p.notiHard, root, "notiHard");
         ExpectInside(p.bg, root, "bg");
         EXPECT_EQ(p.bg.get(), root.GetComponent<AnimationPopup>()->background.get());
       }},
      {"out of lives", [](PopupViewsTest& t) { return boltbox::BuildPopupOutLive(t.canvas->transform(), *t.healthBar, true); },
       PopupAnimationType::moveDown, {buttons::kRefill, buttons::kMoreLife, buttons::kClose},
       [](engine::Component& c, PopupViewsTest& t) {
         auto& p = dynamic_cast<boltbox::PopupOutLive&>(c);
         const engine::GameObject& root = c.gameObject();
         ExpectInside(p.textTime, root, "textTime");
         ExpectInside(p.textHeart, root, "textHeart");
         ExpectInside(p.imageHeart, root, "imageHeart");
         ExpectInside(p.viewHeart, root, "viewHeart");
         ExpectInside(p.textPriceRefill, root, "textPriceRefill");
         ExpectInside(p.btRefill, root, "btRefill");
         ExpectInside(p.btMoreLife, root, "btMoreLife");
         ExpectInside(p.btClose, root, "btClose");
         EXPECT_EQ(p.textPriceRefill->text(), std::to_string(boltbox::kRefillPrice));
         // The field has to point at the object carrying the text itself, not at a parent of it.
         EXPECT_TRUE(p.textHeart->GetComponent<engine::ui::Text>());
         // The health bar belongs to the scene and lies outside the window, so it is compared by
         // identity instead of with ExpectInside.
         EXPECT_EQ(p.healthBar.get(), t.healthBar);
         EXPECT_TRUE(p.inHome);
         ASSERT_TRUE(p.spriteAf);
         EXPECT_NE(p.spriteAf->texture.get(), TextureOf(*p.imageHeart)) << "the refilled heart looks different";
       }},
      {"spend a heart", [](PopupViewsTest& t) { return boltbox::BuildPopupConfirmHeart(t.canvas->transform(), kConfirmTitle); },
       PopupAnimationType::scale, {buttons::kConfirm, buttons::kClose},
       [](engine::Component& c, PopupViewsTest&) {
         // The argument true includes inactive objects, which is needed because the window is
         // still hidden here.
         const auto texts = c.gameObject().GetComponentsInChildren<engine::ui::Text>(true);
         EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](auto* text) { return text->text() == kConfirmTitle; }));
         EXPECT_EQ(c.gameObject().GetComponent<AnimationPopup>()->destroyOnHide, false) << "the give-up restart outlives the closing";
       }},
      {"power-up shop", [](PopupViewsTest& t) { return boltbox::BuildPopupBooster(t.canvas->transform(), false); },
       PopupAnimationType::scale, {buttons::kBuyByCoin, buttons::kBuyByVideo, buttons::kClose},
       [](engine::Component& c, PopupViewsTest&) {
         auto& p = dynamic_cast<boltbox::PopupBooster&>(c);
         const engine::GameObject& root = c.gameObject();
         ExpectInside(p.textName, root, "textName");
         ExpectInside(p.textPrice, root, "textPrice");
         ExpectInside(p.textDescription, root, "textDescription");
         ExpectInside(p.icon, root, "icon");
         EXPECT_FALSE(p.isPopupUnlock);
       },
       [](engine::Component& c) { dynamic_cast<boltbox::PopupBooster&>(c).SetUpUI(kHammer); }},
      {"power-up gift", [](PopupViewsTest& t) { return boltbox::BuildPopupBooster(t.canvas->transform(), true); },
       PopupAnimationType::scale, {buttons::kGetIt},
       [](engine::Component& c, PopupViewsTest&) {
         auto& p = dynamic_cast<boltbox::PopupBooster&>(c);
         const engine::GameObject& root = c.gameObject();
         ExpectInside(p.imgName, root, "imgName");
         ExpectInside(p.textDescription, root, "textDescription");
         ExpectInside(p.icon, root, "icon");
         EXPECT_EQ(p.spriteNames.size(), 3u) << "one name picture per TypePowerUp";
         EXPECT_TRUE(p.isPopupUnlock);
       },
       [](engine::Component& c) { dynamic_cast<boltbox::PopupBooster&>(c).SetUpUI(kHammer); }},
      {"new obstacle", [](PopupViewsTest& t) { return boltbox::BuildPopupNewFeature(t.canvas->transform()); },
       PopupAnimationType::scale, {buttons::kNext, buttons::kClose},
       [](engine::Component& c, PopupViewsTest&) {
         auto& p = dynamic_cast<boltbox::PopupNewFeature&>(c);
         ExpectInside(p.icon, c.gameObject(), "icon");
         ExpectInside(p.textName, c.gameObject(), "textName");
         // The loader is tested before it is called, because calling an empty std::function
         // throws.
         EXPECT_TRUE(p.loadSprite && p.loadSprite("Sprites/Feature/Ice")) << "the feature icons are painted";
       },
       [](engine::Component& c) {
         c.gameObject().SetActive(true);
         dynamic_cast<boltbox::PopupNewFeature&>(c).SetData({.typeFeature = boltbox::TypeNewFeature::ice, .icon = "Sprites/Feature/Ice"});
       }},
      {"obstacle page", [](PopupViewsTest& t) { return boltbox::BuildPopupTutorialFeature(t.canvas->transform(), 3); },
       PopupAnimationType::scale, {buttons::kGotIt, buttons::kClose},
       [](engine::Component& c, PopupViewsTest&) {
         auto& p = dynamic_cast<boltbox::PopupTutorialFeature&>(c);
         ExpectInside(p.textTitle, c.gameObject(), "textTitle");
         ExpectInside(p.textRope, c.gameObject(), "textRope");
         // Three is the count given to the builder, and the opening data below brings three
         // pictures to match.
         ASSERT_EQ(p.imgTutorial.size(), 3u);
         for (const auto& slot : p.imgTutorial) ExpectInside(slot, c.gameObject(), "imgTutorial");
         for (const auto& part : p.allPart) ExpectInside(part, c.gameObject(), "allPart");
         EXPECT_TRUE(p.loadSprite && p.loadSprite("Sprites/Tutorial/Ice_1")) << "the pictures are packaged";
         EXPECT_FALSE(p.loadSprite("../config/app_links")) << "only plain resource paths";
       },
       [](engine::Component& c) {
         c.gameObject().SetActive(true);
         dynamic_cast<boltbox::PopupTutorialFeature&>(c).SetData(
             {.typeFeature = boltbox::TypeNewFeature::rope, .title = "Ropes",
              .spriteTutorial = {"Sprites/Tutorial/Rope_1", "Sprites/Tutorial/Rope_2", "Sprites/Tutorial/Rope_3"}});
       }},
  };
  return windows;
}

// Checks windows as built, before they are opened. Names are looked up and fields followed while
// the root is inactive, so neither may depend on the window having been shown.
TEST_F(PopupViewsTest, EachWindowIsBuiltHiddenWithItsLogicNextToItsAnimationAndEveryInnerFieldFilled) {
  for (const Window& w : Windows()) {
    SCOPED_TRACE(w.name);
    engine::Component* component = w.build(*this);
    engine::GameObject& root = component->gameObject();
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(root.parent(), canvas);
    const auto* rect = root.GetComponent<engine::ui::RectTransform>();
    ASSERT_TRUE(rect);
    // Anchors at (0, 0) and (1, 1) tie the window to the corners of its parent, so it follows the
    // canvas size.
    EXPECT_EQ(rect->anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vec2{1, 1}));
    const auto* animation = root.GetComponent<AnimationPopup>();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->animationType, w.type);
    ExpectInside(animation->content, root, "content");
    ExpectInside(animation->background, root, "background");
    const auto* backdrop = animation->background->gameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(backdrop->anchorMax(), (engine::Vec2{1, 1})) << "the backdrop covers the screen";
    for (const auto& part : animation->transformsPartContent) ExpectInside(part, root, "part");
    for (std::string_view name : w.buttons) EXPECT_TRUE(boltbox::FindButton(root.transform(), name)) << name;
    w.expectFields(*component, *this);
    // The window is removed and a frame run before the next one is built, so the windows do not
    // pile up under the canvas.
    engine.Destroy(&root);
    engine.RunFrames(1);
  }
}

// Every visible button and label, with the part of the screen it takes.
struct Element {
  const engine::GameObject* object;
  engine::ScreenRect box;
  // Taken from the full element, unlike the box, which is cut to the visible part; a partly
  // clipped button keeps its real height here.
  float height;  // canvas units
  bool button;
};

std::vector<Element> VisibleElements(engine::ui::Canvas& canvas, const engine::GameObject& root) {
  // The layout is refreshed first so that the node list matches what is active now.
  canvas.Layout();
  std::vector<Element> elements;
  for (const engine::ui::UiNode& node : canvas.nodes()) {
    // Other objects live on the same canvas, such as the health bar, and must not be counted as
    // part of this window.
    if (!IsUnder(*node.object, root)) continue;
    const auto* button = node.object->GetComponent<engine::ui::Button>();
    const auto* text = node.object->GetComponent<engine::ui::Text>();
    // A button counts even without a text of its own; a label counts only if it has something to
    // show.
    if (!button && !(text && !text->text().empty())) continue;
    engine::ScreenRect box = node.ScreenBounds();
    if (node.clip) {
      // The box is cut to its clip area. For example, x 900 with width 400 inside a clip from 0 to
      // 1080 becomes x 900 with width 180.
      const int x0 = std::max(box.x, node.clip->x), y0 = std::max(box.y, node.clip->y);
      const int x1 = std::min(box.x + box.width, node.clip->x + node.clip->width);
      const int y1 = std::min(box.y + box.height, node.clip->y + node.clip->height);
      if (x1 <= x0 || y1 <= y0) continue;  // clipped away: a page out of view
      box = {x0, y0, x1 - x0, y1 - y0};
    }
    elements.push_back({node.object, box, node.rect.size().y * node.object->transform().lossyScale().y, button != nullptr});
  }
  return elements;
}

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  // The comparisons are strict, so boxes that merely touch do not overlap: one ending at x 100 and
  // one starting at 100 give 100 < 100, which is false.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(PopupViewsTest, EachWindowOpensDrawsInsideTheCanvasWithoutOverlapsAndClosesOnTheVirtualClock) {
  // With no coins the player can afford nothing, and the buttons that spend coins must still be on
  // screen.
  UserData::CountCoin(0);
  for (const Window& w : Windows()) {
    SCOPED_TRACE(w.name);
    // Created inside the loop so that each window starts with an empty log and answers for its own
    // messages.
    engine::LogCapture log;
    engine::Component* component = w.build(*this);
    engine::GameObject& root = component->gameObject();
    auto* animation = root.GetComponent<AnimationPopup>();
    w.open(*component);
    engine.RunSeconds(kSettle);
    EXPECT_TRUE(root.activeSelf());
    EXPECT_TRUE(animation->isAnimationCompleted);
    // The other animation types are not judged by scale, so the check is limited to windows that
    // grow in.
    if (w.type == PopupAnimationType::scale) {
      EXPECT_FLOAT_EQ(animation->content->transform().localScale().x, 1.0f);
    }

    const std::vector<engine::RecordedDraw> draws = DrawFrame();
    ASSERT_FALSE(draws.empty());
    for (const engine::RecordedDraw& draw : draws) {
      engine::Vec2 min = draw.boundsMin, max = draw.boundsMax;
      // A draw reaching past the canvas is fine if its clip hides the excess, so the bounds are
      // cut to the clip first. A draw with nothing left is skipped.
      if (draw.clip) {
        min = {std::max(min.x, float(draw.clip->x)), std::max(min.y, float(draw.clip->y))};
        max = {std::min(max.x, float(draw.clip->x + draw.clip->width)), std::min(max.y, float(draw.clip->y + draw.clip->height))};
        if (max.x <= min.x || max.y <= min.y) continue;
      }
      EXPECT_GE(min.x, -kFeather);
      EXPECT_GE(min.y, -kFeather);
      EXPECT_LE(max.x, kScreen.width + kFeather);
      EXPECT_LE(max.y, kScreen.height + kFeather);
    }
    const std::vector<Element> elements = VisibleElements(Canvas(), root);
    // The counted total is signed, so the list's size is cast to keep both sides of the comparison
    // signed.
    EXPECT_EQ(std::count_if(elements.begin(), elements.end(), [](const Element& e) { return e.button; }),
              static_cast<long>(w.buttons.size()));
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements[i].button) {
        // The minimum is in canvas units, which keeps small touch targets from slipping in.
        EXPECT_GE(elements[i].height, 120.0f) << elements[i].object->name();
      }
      // Starting at i + 1 compares each pair once and no element with itself.
      for (std::size_t j = i + 1; j < elements.size(); ++j) {
        const Element& a = elements[i];
        const Element& b = elements[j];
        // A label inside its own button overlaps it on purpose, so pairs where one contains the
        // other are left out.
        if (IsUnder(*a.object, *b.object) || IsUnder(*b.object, *a.object)) continue;
        EXPECT_FALSE(Overlap(a.box, b.box)) << a.object->name() << " overlaps " << b.object->name();
      }
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});

    // OnHide only starts the closing; the window is inactive after the settling time has run on
    // the virtual clock.
    animation->OnHide();
    engine.RunSeconds(kSettle);
    EXPECT_FALSE(root.activeSelf());
    engine.Destroy(&root);
    engine.RunFrames(1);
  }
}

TEST_F(PopupViewsTest, TheWindowsShowThePicturesTheirComponentsAreGiven) {
  // The win after level 2: the next feature's icon comes from the built-in pictures.
  auto* win = boltbox::BuildPopupWin(canvas->transform());
  win->gameObject().SetActive(true);
  engine.RunFrames(1);
  boltbox::ViewIcons& icons = boltbox::ViewIcons::Of(engine);
  const engine::Texture* feature = TextureOf(*win->imgNewFeature);
  ASSERT_TRUE(feature);
  // Comparing pointers works because asking for the same path at the same size gives back the same
  // texture. The width has to be passed, since this icon is not taken at the default size.
  EXPECT_EQ(feature, icons.ForPath("Sprites/Feature/Ice", feature->width())->texture.get());
  EXPECT_LE(win->imgNewFeature->gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta().y,
            win->viewNewFeature->GetComponent<engine::ui::RectTransform>()->sizeDelta().y)
      << "at its natural size the icon stays inside the feature view";
  EXPECT_EQ(win->textProcessFeature->text(), "2/10");

  auto* gift = boltbox::BuildPopupBooster(canvas->transform(), true);
  gift->SetUpUI(kHammer);
  EXPECT_EQ(TextureOf(*gift->icon), icons.ForPath(kHammer.icon)->texture.get());
  // The name pictures are indexed by power-up type, and the hammer's is at index 1.
  EXPECT_EQ(TextureOf(*gift->imgName), gift->spriteNames[1].texture.get());
  // An unknown path gives an empty sprite, not a substitute picture.
  EXPECT_FALSE(icons.ForPath("Sprites/PowerUp/Unknown"));
}

TEST_F(PopupViewsTest, FindButtonFindsNamedButtonsActiveOrNotAndNothingForAMissingName) {
  auto* lose = boltbox::BuildPopupLose(canvas->transform());
  engine::Transform& root = lose->transform();
  // The same pointer as the component's field, so the name and the field cannot lead to different
  // buttons.
  EXPECT_EQ(boltbox::FindButton(root, buttons::kKeepPlay), lose->btKeepPLay.get());
  engine::ui::Button* kit = boltbox::FindButton(root, buttons::kBuyKit);
  ASSERT_TRUE(kit);
  EXPECT_FALSE(kit->gameObject().activeInHierarchy()) << "inside the hidden recovery kit";
  EXPECT_TRUE(IsUnder(kit->gameObject(), *lose->recoverKit));
  EXPECT_EQ(boltbox::FindButton(root, "btMissing"), nullptr);
  // The search stays below the given root, so a valid name from another window finds nothing.
  EXPECT_EQ(boltbox::FindButton(root, buttons::kGetCoin), nullptr) << "another window's button";

  lose->gameObject().SetActive(true);
  lose->SetTypeLose(boltbox::TypeLose::normal);
  engine.RunFrames(1);
  engine::ui::Button* giveUp = boltbox::FindButton(root, buttons::kGiveUp);
  ASSERT_TRUE(giveUp);
  EXPECT_TRUE(giveUp->gameObject().activeInHierarchy());
}

TEST_F(PopupViewsTest, LabelsShrinkToFitTheirWidthWhenShownAndWhenTheirTextChanges) {
  constexpr float kWidth = 300, kFullSize = 60;
  engine::GameObject* holder = engine.CreateObject("Holder", &canvas->transform());
  holder->AddComponent<engine::ui::RectTransform>();
  // The label is made under a hidden holder so that its first fitting has to happen on being
  // shown.
  holder->SetActive(false);
  engine::ui::Text* label = boltbox::view_kit::Label(holder->transform(), "Label", {.size = {kWidth, 80}},
                                                     "Ok", kFullSize);
  holder->SetActive(true);
  EXPECT_FLOAT_EQ(label->fontSize(), kFullSize) << "a short text keeps its size";

  label->setText("A much longer explanation than fits");
  // A changed text is fitted during the next frame, so the size must not be read right after
  // setText.
  engine.RunFrames(1);
  EXPECT_LT(label->fontSize(), kFullSize);
  // One unit of slack allows for rounding in the measured width.
  EXPECT_LE(label->PreferredSize(1).x, kWidth + 1);

  label->setText("Ok");
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(label->fontSize(), kFullSize) << "and grows back to its full size, never past it";
}

struct TapCase {
  const char* name;
  // Runs after the loop has reset hammers and hearts, so whatever it sets for the player wins.
  std::function<engine::Component*(PopupViewsTest&)> open;  // builds, opens and sets the player up
  std::string_view button;
  std::function<void(engine::Component&, PopupViewsTest&)> expect;
};

TEST_F(PopupViewsTest, ATapOnANamedButtonReachesItsHandlerThroughThePointerPath) {
  const TapCase cases[] = {
      {"win, plain claim",
       [](PopupViewsTest& t) {
         // The plain claim pays 10, taking 40 coins to 50, and then locks the button so that a
         // second tap cannot claim again.
         UserData::CountCoin(40);
         auto* p = boltbox::BuildPopupWin(t.canvas->transform());
         p->gameObject().SetActive(true);
         return p;
       },
       buttons::kGetCoin,
       [](engine::Component& c, PopupViewsTest&) {
         auto& p = dynamic_cast<boltbox::PopupWin&>(c);
         EXPECT_EQ(UserData::CountCoin(), 50);
         EXPECT_TRUE(p.fxCoin->activeSelf());
         EXPECT_FALSE(p.btGetCoin->interactable());
       }},
      {"lose, keep play short of coins",
       [](PopupViewsTest& t) {
         // One coin short is the closest failing amount; the tap must send the player to the coin
         // shop, take nothing and leave the popup open.
         UserData::CountCoin(boltbox::kKeepPlayPrice - 1);
         auto* p = boltbox::BuildPopupLose(t.canvas->transform());
         p->gameObject().SetActive(true);
         p->SetTypeLose(boltbox::TypeLose::normal);
         return p;
       },
       buttons::kKeepPlay,
       [](engine::Component& c, PopupViewsTest& t) {
         // An ASSERT, because the payload at index 0 exists only if an event was recorded. The
         // whole list is compared, so a second event would fail too.
         ASSERT_EQ(t.events, std::vector<EventID>{EventID::ShowShop});
         const auto request = std::any_cast<boltbox::StatusShowShop>(t.payloads[0]);
         EXPECT_TRUE(request.statusShow);
         EXPECT_EQ(request.typeOpen, boltbox::OpenTypeShop::coin);
         EXPECT_EQ(UserData::CountCoin(), boltbox::kKeepPlayPrice - 1);
         EXPECT_TRUE(c.gameObject().activeSelf());
       }},
      {"lose, give up with hearts left",
       [](PopupViewsTest& t) {
         auto* p = boltbox::BuildPopupLose(t.canvas->transform());
         p->popupConfirmHeart = t.confirmAfterLoss;
         p->gameObject().SetActive(true);
         p->SetTypeLose(boltbox::TypeLose::normal);
         return p;
       },
       buttons::kGiveUp,
       [](engine::Component& c, PopupViewsTest& t) {
         // No settling time is run here, so the popup has to be gone within the few frames of the
         // tap.
         EXPECT_FALSE(c.gameObject().activeSelf());
         EXPECT_TRUE(t.confirmAfterLoss->activeSelf());
         // The confirmation belongs to the fixture and not to this case, so it is hidden again
         // before the next one.
         t.confirmAfterLoss->SetActive(false);
       }},
      {"out of lives at home, refill",
       [](PopupViewsTest& t) {
         // The 30 coins on top of the price must be what is left, which shows that the refill
         // charges exactly its price once.
         UserData::CountCoin(boltbox::kRefillPrice + 30);
         UserData::CountHeart(0);
         auto* p = boltbox::BuildPopupOutLive(t.canvas->transform(), *t.healthBar, true);
         p->gameObject().SetActive(true);
         return p;
       },
       buttons::kRefill,
       [](engine::Component&, PopupViewsTest& t) {
         EXPECT_EQ(UserData::CountCoin(), 30);
         EXPECT_EQ(UserData::CountHeart(), boltbox::PopupOutLive::kHeartsAfterRefill);
         EXPECT_EQ(t.Posts(EventID::UpDateCoin), 1);
       }},
      {"out of lives at home, close",
       [](PopupViewsTest& t) {
         auto* p = boltbox::BuildPopupOutLive(t.canvas->transform(), *t.healthBar, true);
         p->gameObject().SetActive(true);
         return p;
       },
       buttons::kClose,
       [](engine::Component& c, PopupViewsTest& t) {
         // Closing is animated, so the window is still active right after the tap.
         t.engine.RunSeconds(kSettle);
         EXPECT_FALSE(c.gameObject().activeSelf());
       }},
      {"spend a heart: confirm and close wait for the scene",
       [](PopupViewsTest& t) {
         auto* p = boltbox::BuildPopupConfirmHeart(t.canvas->transform(), kConfirmTitle);
         p->gameObject().SetActive(true);
         return p;
       },
       buttons::kConfirm,
       [](engine::Component& c, PopupViewsTest& t) {
         // The loop has already tapped confirm. With no scene handler attached, neither that tap
         // nor this one may close the window or spend one of the 3 hearts.
         t.Tap(*boltbox::FindButton(c.transform(), buttons::kClose));
         t.engine.RunSeconds(kSettle);
         EXPECT_TRUE(c.gameObject().activeSelf());
         EXPECT_EQ(UserData::CountHeart(), 3);
       }},
      {"power-up shop, buy for coins",
       [](PopupViewsTest& t) {
         UserData::CountCoin(500);
         auto* p = boltbox::BuildPopupBooster(t.canvas->transform(), false);
         p->SetUpUI(kHammer);
         return p;
       },
       buttons::kBuyByCoin,
       [](engine::Component& c, PopupViewsTest& t) {
         EXPECT_EQ(UserData::CountCoin(), 500 - kHammer.price);
         EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), 1);
         EXPECT_EQ(t.Posts(EventID::BuyPowerUp), 1);
         // A purchase closes the shop by itself, after its closing animation.
         t.engine.RunSeconds(kSettle);
         EXPECT_FALSE(c.gameObject().activeSelf());
       }},
      {"power-up shop, close",
       [](PopupViewsTest& t) {
         auto* p = boltbox::BuildPopupBooster(t.canvas->transform(), false);
         p->SetUpUI(kHammer);
         return p;
       },
       buttons::kClose,
       [](engine::Component& c, PopupViewsTest& t) {
         t.engine.RunSeconds(kSettle);
         EXPECT_FALSE(c.gameObject().activeSelf());
         EXPECT_EQ(t.Posts(EventID::BuyPowerUp), 0);
       }},
      {"power-up gift, get it",
       [](PopupViewsTest& t) {
         auto* p = boltbox::BuildPopupBooster(t.canvas->transform(), true);
         p->SetUpUI(kHammer);
         return p;
       },
       buttons::kGetIt,
       [](engine::Component&, PopupViewsTest& t) {
         // The flag records that the free gift was taken, and the stock rises from the 0 set by
         // the loop to 1.
         EXPECT_TRUE(UserData::GetStatusReceivePowerUpFree("Hammer"));
         EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), 1);
         EXPECT_EQ(t.Posts(EventID::BuyPowerUp), 1);
       }},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one player, so stock and hearts left by an earlier case would otherwise
    // upset the exact counts.
    UserData::SetValuePowerUp("Hammer", 0);
    UserData::CountHeart(3);
    engine::Component* popup = c.open(*this);
    // The opening has to finish first, since a tap aims at the place where the button is drawn.
    engine.RunSeconds(kSettle);
    // Cleared after opening, so the counts below cover the tap alone.
    events.clear();
    payloads.clear();
    engine::ui::Button* button = boltbox::FindButton(popup->transform(), c.button);
    ASSERT_TRUE(button);
    Tap(*button);
    c.expect(*popup, *this);
    engine.Destroy(&popup->gameObject());
    engine.RunFrames(1);
  }
}

}  // namespace
}  // namespace boltboxtest
