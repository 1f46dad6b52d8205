/*
 * Builds the lose popup by hand, drives it through its tap handlers and checks what it shows and
 * what it changes outside itself. The fixture's constructor makes the helper, the level, the
 * gameplay bars and the two follow-up popups. Build then assembles the popup hidden, and Lose
 * opens it, tells it the type of loss and waits for the opening to end. Tests that need a holding
 * row call HoldingRow before Lose, because the offer to keep playing depends on the open slots.
 * Results are read from the popup's fields, from saved UserData and from the events a recorder
 * collects.
 */
#include "ui/popups/popup_lose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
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
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/gameplay/game_play_controller.h"
#include "ui/popups/animation_popup.h"

namespace boltboxtest {
namespace {

using boltbox::EventID;
using boltbox::PopupLose;
using boltbox::TypeLose;
using boltbox::UserData;

constexpr int kGameplayIndex = 2;
constexpr double kSettle = 1.0;  // the popup's opening, and its closing
// The row is built with this many slots, open or not. It is also the ceiling that keeping on
// playing can reach: 5 open slots plus 2 make 7.
constexpr int kHoldingSlots = 7;
constexpr float kPanelWidth = 900;
// Where the pages rest once the second one has slid in; the tests compare the pages' x with this
// value, and x 0 is the first page.
constexpr float kPosLeftX = -1080;
const char* const kSceneText = "Out of space!";

// The two vectors are declared before the engine, so they are destroyed after it. The recorder
// component living in the engine is handed both of them, and must not outlast them.
struct PopupLoseTest : ::testing::Test {
  std::vector<EventID> events;
  std::vector<std::any> payloads;
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  boltbox::Helper* helper = nullptr;
  boltbox::LevelController* level = nullptr;
  boltbox::GenericSlotController* row = nullptr;
  engine::GameObject* uiGamePlay = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* popupOutLive = nullptr;
  engine::GameObject* popupConfirmHeart = nullptr;

  PopupLoseTest() {
    // The clock is pinned before the Helper exists, so whatever reads the date from here on sees
    // the same fixed moment in every run.
    engine.setWallClock(std::make_unique<engine::ManualWallClock>(kNow));
    engine.RegisterScene(kGameplayIndex, "MainScene", [](engine::Scene&) {});
    // Made before the scene is loaded and still used by the tests afterwards, so the Helper has to
    // outlive the scene change. The objects further down are created after the load.
    helper = engine.CreateObject("Helper")->AddComponent<boltbox::Helper>();
    engine.LoadScene(kGameplayIndex);
    engine.RunFrames(1);
    // The recorder listens to these three events alone. Tests compare the whole list for equality,
    // so adding an event here can break them.
    engine.CreateObject("recorder")
        ->AddComponent<EventRecorder>(events, payloads)
        ->Listen({EventID::ShowShop, EventID::UpDateCoin, EventID::KeepPLay});
    engine::GameObject* gamePlay = engine.CreateObject("GamePlay");
    uiGamePlay = engine.CreateObject("UiGamePlay", &gamePlay->transform());
    uiGamePlay->SetActive(false);  // hidden while the lose popup is up
    // The popup has no field for the gameplay bars. The tests see them come back through this
    // controller's viewTop.
    gamePlay->AddComponent<boltbox::GamePlayController>()->viewTop = uiGamePlay;
    level = engine.CreateObject("Level")->AddComponent<boltbox::LevelController>();
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    popupOutLive = Hidden("PopupOutLive");
    popupConfirmHeart = Hidden("PopupConfirmHeart");
    // With an argument a UserData call writes the saved value, without one it reads it. This 7 is
    // the level number expected in the popup's "Level 7" title.
    UserData::LevelUnlocked(7);
  }

  engine::GameObject* Node(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* node = engine.CreateObject(name, &parent->transform());
    node->AddComponent<engine::ui::RectTransform>();
    return node;
  }
  // The follow-up popups are bare nodes with no behaviour of their own. A test only asks whether
  // the lose popup switched them on.
  engine::GameObject* Hidden(const std::string& name) {
    engine::GameObject* node = Node(name, canvas);
    node->SetActive(false);
    return node;
  }

  // A holding row with `active` of its slots open.
  void HoldingRow(int active) {
    engine::GameObject* object = engine.CreateObject("HoldingRow");
    // The row stays inactive while it is put together, so it does not come to life before its
    // slots exist. Activating it below is what starts it with the full set of children.
    object->SetActive(false);
    row = object->AddComponent<boltbox::GenericSlotController>();
    for (int i = 0; i < kHoldingSlots; ++i) {
      engine::GameObject* slot = engine.CreateObject("Hold" + std::to_string(i), &object->transform());
      auto* screwSlot = slot->AddComponent<boltbox::SlotScrew>();
      screwSlot->inBox = false;
      screwSlot->slotInBox = false;
      // Slots are opened from the left: with active = 5, Hold0 to Hold4 stay on while Hold5 and
      // Hold6 are off and remain in reserve.
      if (i >= active) slot->SetActive(false);
    }
    object->SetActive(true);
    // One frame lets the row start, so that slotScrews lists its open slots before a popup looks
    // at it.
    engine.RunFrames(1);
  }

  // Built hidden as the gameplay scene builds it, then opened and told the loss.
  PopupLose* Build() {
    engine::GameObject* root = Node("PopupLose", canvas);
    // Kept inactive until each reference below is assigned, since the popup's opening code reads
    // them as soon as the root is switched on.
    root->SetActive(false);
    engine::GameObject* panel = Node("MainView", root);
    auto* mainView = panel->GetComponent<engine::ui::RectTransform>();
    mainView->setSizeDelta({kPanelWidth, 1000});
    auto* animation = root->AddComponent<boltbox::AnimationPopup>();
    animation->animationType = boltbox::PopupAnimationType::scale;
    animation->content = mainView;
    auto* popup = root->AddComponent<PopupLose>();
    popup->popupOutLive = popupOutLive;
    popup->popupConfirmHeart = popupConfirmHeart;
    popup->mainView = mainView;
    popup->btKeepPLay = Node("KeepPlay", panel)->AddComponent<engine::ui::Button>();
    popup->textLevel = Node("Level", panel)->AddComponent<engine::ui::Text>();
    popup->textPriceKeepPlay = Node("Price", &popup->btKeepPLay->gameObject())->AddComponent<engine::ui::Text>();
    // The price is read from the label and not set in code. The blanks around it are deliberate:
    // the popup must still arrive at the number 250.
    popup->textPriceKeepPlay->setText(" 250 ");
    engine::GameObject* kit = Node("RecoverKit", root);
    // The starting height of the kit. On a narrow screen a hard level moves it 50 lower, from -40
    // to -90.
    kit->GetComponent<engine::ui::RectTransform>()->setAnchoredPosition({0, -40});
    popup->recoverKit = kit;
    engine::GameObject* pages = Node("AllViewD", panel);
    popup->allViewD = pages;
    popup->posLeft = Node("PosLeft", panel);
    // Only this node's position matters. It marks the place the pages slide to on the first
    // give-up tap of a streak loss.
    popup->posLeft->GetComponent<engine::ui::RectTransform>()->setAnchoredPosition({kPosLeftX, 0});
    popup->viewAnimStreak = Node("AnimStreak", pages);
    popup->viewAnimStreak->SetActive(false);
    // The order matters: the tests use the TypeLose value as the index into animD, so each node
    // must stand at the position of its loss type.
    for (const char* name : {"AnimNormal", "AnimIce", "AnimDoor", "AnimStreakPage"})
      popup->animD.emplace_back(Node(name, pages));
    // Runs parallel to animD. The ice and door losses must show their sentence from here, while
    // the normal and streak losses are expected to leave the scene's own text in place.
    popup->strD = {"", "Frozen screws blocked the way!", "A door stayed shut!", ""};
    popup->textD = Node("Explanation", pages)->AddComponent<engine::ui::Text>();
    popup->textD->setText(kSceneText);
    return popup;
  }

  // The popup is activated first and given its loss second. SetTypeLose can also be called again
  // on an open popup, which the last test relies on.
  PopupLose* Lose(TypeLose type) {
    PopupLose* popup = Build();
    popup->gameObject().SetActive(true);
    popup->SetTypeLose(type);
    engine.RunSeconds(kSettle);
    return popup;
  }

  static bool Open(const PopupLose* popup) { return popup->gameObject().activeSelf(); }
  static bool KeepPlayOffered(const PopupLose* popup) { return popup->btKeepPLay->gameObject().activeSelf(); }
  static float PagesX(const PopupLose* popup) {
    return popup->allViewD->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
  }
  // Counts what the row itself holds as usable, not the slot objects in the scene, of which there
  // are always seven.
  int ActiveSlots() const { return static_cast<int>(row->slotScrews.size()); }
};

// Covers the layout that depends on the level and the screen. Being hard raises the panel from 494
// to 635 and shows the kit, and only the tall 1080 by 2340 screen also lowers the kit.
TEST_F(PopupLoseTest, ReadsItsPriceAndPlacesThePanelAndTheRecoveryKitForPlainAndHardLevels) {
  struct Case {
    const char* name;
    bool withLevel;
    bool hard;
    int width, height;
    float panelY;
    bool kitShown;
    float kitY;
  };
  const Case cases[] = {
      {"plain level", true, false, 1080, 1920, 494, false, -40},
      {"no level controller", false, true, 1080, 1920, 494, false, -40},
      {"hard level", true, true, 1080, 1920, 635, true, -40},
      {"hard level, narrow screen", true, true, 1080, 2340, 635, true, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen size and the level have to be in place before Lose, because the popup lays itself
    // out while it opens.
    engine::Screen::Of(engine).setSize({c.width, c.height});
    level->levelHard = c.hard;
    level->gameObject().SetActive(c.withLevel);
    // The static pointer is changed along with the object, so the popup really finds no
    // controller. In that case levelHard is still true on the hidden object, yet the plain layout
    // is expected.
    boltbox::LevelController::instance = c.withLevel ? level : nullptr;
    PopupLose* popup = Lose(TypeLose::normal);
    EXPECT_EQ(popup->priceKeepPlay, 250);
    EXPECT_EQ(popup->textLevel->text(), "Level 7");
    EXPECT_FLOAT_EQ(popup->mainView->anchoredPosition().y, c.panelY);
    EXPECT_EQ(popup->recoverKit->activeSelf(), c.kitShown);
    EXPECT_FLOAT_EQ(popup->recoverKit->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, c.kitY);
    // The old popup is removed and a frame is run, so the next case opens a popup of its own under
    // the same canvas.
    engine.Destroy(&popup->gameObject());
    engine.RunFrames(1);
  }
}

// The offer needs two slots in reserve: 5 open of 7 leaves two and it is made, 6 open leaves one
// and it is not. The ice and door losses never get it here, though their rows have 2 and 4 slots
// in reserve.
TEST_F(PopupLoseTest, EachLossShowsItsExplanationAndOffersKeepPlayOnlyWhenTheRowAndTheLevelAllowIt) {
  struct Case {
    const char* name;
    TypeLose type;
    int activeSlots;
    bool dontShowKeepPlay;
    bool offered;
    const char* text;
  };
  const Case cases[] = {
      {"normal", TypeLose::normal, 5, false, true, kSceneText},
      {"normal, one slot left in reserve", TypeLose::normal, 6, false, false, kSceneText},
      {"normal, level forbids it", TypeLose::normal, 5, true, false, kSceneText},
      {"streak", TypeLose::streak, 5, false, true, kSceneText},
      {"ice", TypeLose::ice, 5, false, false, "Frozen screws blocked the way!"},
      {"door", TypeLose::door, 3, false, false, "A door stayed shut!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before Lose, which decides on the offer from the row it finds.
    HoldingRow(c.activeSlots);
    level->dontShowKeepPlay = c.dontShowKeepPlay;
    PopupLose* popup = Lose(c.type);
    EXPECT_EQ(KeepPlayOffered(popup), c.offered);
    // Without the button the panel is 180 shorter, 788 instead of 968. The width has to stay as
    // the scene set it.
    EXPECT_FLOAT_EQ(popup->mainView->sizeDelta().y, c.offered ? 968.0f : 788.0f);
    EXPECT_FLOAT_EQ(popup->mainView->sizeDelta().x, kPanelWidth);
    EXPECT_EQ(popup->showWinStreak, c.type == TypeLose::streak);
    EXPECT_EQ(popup->viewAnimStreak->activeSelf(), c.type == TypeLose::streak);
    // For the other losses exactly one picture may be on, the one at the index of the loss type. A
    // streak loss shows viewAnimStreak, and its animD pictures are not checked.
    if (c.type != TypeLose::streak) {
      for (std::size_t i = 0; i < popup->animD.size(); ++i)
        EXPECT_EQ(popup->animD[i]->activeSelf(), i == static_cast<std::size_t>(c.type)) << i;
    }
    EXPECT_EQ(popup->textD->text(), c.text);
    engine.Destroy(&popup->gameObject());
    // Each case builds its own row. From here until the next HoldingRow call the row pointer must
    // not be used.
    engine.Destroy(&row->gameObject());
    engine.RunFrames(1);
  }
}

TEST_F(PopupLoseTest, KeepPlayChargesThePriceRestoresTheStreakAndResumesWithTwoMoreSlots) {
  HoldingRow(5);
  // 300 coins less the price of 250 leaves the 50 expected below.
  UserData::CountCoin(300);
  // The saved streak is already 0, as after a loss, and the helper remembers 4. Only a restore
  // from cacheWinStreak can bring the 4 back.
  UserData::WinStreak(0);
  UserData::quitLose(true);
  helper->cacheWinStreak = 4;
  level->gameRun = false;
  PopupLose* popup = Lose(TypeLose::streak);
  popup->OnTapKeepPlay();
  EXPECT_EQ(UserData::CountCoin(), 50);
  EXPECT_EQ(UserData::WinStreak(), 4);
  EXPECT_FALSE(UserData::quitLose());
  // The whole list is compared, so the order is checked too: the coin change is announced before
  // play resumes.
  EXPECT_EQ(events, (std::vector<EventID>{EventID::UpDateCoin, EventID::KeepPLay}));
  EXPECT_TRUE(level->gameRun);
  // The charge, the streak and the events are checked straight after the tap. The closed popup,
  // the gameplay bars and the extra slots are checked once the closing has had its time.
  engine.RunSeconds(kSettle);
  EXPECT_FALSE(Open(popup));
  EXPECT_TRUE(uiGamePlay->activeSelf());
  EXPECT_EQ(ActiveSlots(), 7);
  EXPECT_FALSE(popupConfirmHeart->activeSelf());
  EXPECT_FALSE(popupOutLive->activeSelf());
}

TEST_F(PopupLoseTest, KeepPlayWithoutEnoughCoinsOpensTheCoinShopAndChargesNothing) {
  HoldingRow(5);
  // One coin short of the price, the closest balance that must still be refused.
  UserData::CountCoin(249);
  UserData::WinStreak(0);
  UserData::quitLose(true);
  helper->cacheWinStreak = 4;
  PopupLose* popup = Lose(TypeLose::normal);
  popup->OnTapKeepPlay();
  ASSERT_EQ(events, std::vector<EventID>{EventID::ShowShop});
  // Events and payloads are recorded side by side, so the first payload belongs to the ShowShop
  // event just checked.
  const auto request = std::any_cast<boltbox::StatusShowShop>(payloads[0]);
  EXPECT_TRUE(request.statusShow);
  EXPECT_EQ(request.typeOpen, boltbox::OpenTypeShop::coin);
  EXPECT_EQ(UserData::CountCoin(), 249);
  EXPECT_EQ(UserData::WinStreak(), 0);
  EXPECT_TRUE(UserData::quitLose());
  // A full settling time passes before looking again, so a closing or a slot change that came late
  // would also be caught.
  engine.RunSeconds(kSettle);
  EXPECT_TRUE(Open(popup));
  EXPECT_EQ(ActiveSlots(), 5);
}

// No heart is spent by giving up here; the count is the same at the end of each case. With
// infinite hearts a stored count of 0 still leads to the confirmation and not to the out-of-lives
// popup.
TEST_F(PopupLoseTest, GivingUpGoesToTheHeartConfirmationWhileHeartsLastAndAStreakLossNeedsTwoTaps) {
  struct Case {
    const char* name;
    TypeLose type;
    int hearts;
    bool infinite;
    int taps;
  };
  const Case cases[] = {
      {"normal, hearts left", TypeLose::normal, 3, false, 1},
      {"ice, one heart", TypeLose::ice, 1, false, 1},
      {"normal, infinite hearts", TypeLose::normal, 0, true, 1},
      {"streak, hearts left", TypeLose::streak, 3, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData::CountHeart(c.hearts);
    UserData::Is_heart_infinite(c.infinite);
    // The confirmation popup belongs to the fixture and was left on by the case before, so it is
    // hidden again first.
    popupConfirmHeart->SetActive(false);
    PopupLose* popup = Lose(c.type);
    // Runs for the taps before the last one: not at all when taps is 1, once when it is 2. Those
    // taps only turn the page.
    for (int tap = 1; tap < c.taps; ++tap) {
      popup->OnTapGiveUp();
      engine.RunSeconds(0.25);
      EXPECT_TRUE(Open(popup));
      EXPECT_FLOAT_EQ(PagesX(popup), kPosLeftX);  // the second page slid into view
      EXPECT_FALSE(popupConfirmHeart->activeSelf());
    }
    popup->OnTapGiveUp();
    EXPECT_FALSE(Open(popup));  // at once, without a closing motion
    EXPECT_TRUE(popupConfirmHeart->activeSelf());
    // Waits longer than the short delay of the out-of-lives popup, to show that it does not follow
    // the confirmation.
    engine.RunSeconds(kSettle);
    EXPECT_FALSE(popupOutLive->activeSelf());
    EXPECT_EQ(UserData::CountHeart(), c.hearts);
    engine.Destroy(&popup->gameObject());
    engine.RunFrames(1);
  }
}

// The first tap only turns the page of the streak loss. The second starts the closing, and the
// next popup follows between 0.1 and 0.2 seconds later, together with the gameplay bars.
TEST_F(PopupLoseTest, GivingUpOutOfHeartsClosesThePopupThenOpensOutOfLivesWithTheGameplayBars) {
  UserData::CountHeart(0);
  UserData::Is_heart_infinite(false);
  PopupLose* popup = Lose(TypeLose::streak);
  popup->OnTapGiveUp();
  engine.RunSeconds(0.25);
  EXPECT_TRUE(Open(popup));
  popup->OnTapGiveUp();
  // Too early on purpose: neither the next popup nor the bars may be on yet, so they cannot have
  // opened in the same moment as the tap.
  engine.RunSeconds(0.1);
  EXPECT_FALSE(popupOutLive->activeSelf());
  EXPECT_FALSE(uiGamePlay->activeSelf());
  engine.RunSeconds(0.1);
  EXPECT_TRUE(popupOutLive->activeSelf());
  EXPECT_TRUE(uiGamePlay->activeSelf());
  engine.RunSeconds(kSettle);
  EXPECT_FALSE(Open(popup));
  EXPECT_FALSE(popupConfirmHeart->activeSelf());
}

// Uses one popup for three losses without closing it, so state left by the previous loss has
// nowhere to hide.
TEST_F(PopupLoseTest, EachNewLossResetsTheGiveUpTapsAndTheExplanationPages) {
  UserData::CountHeart(3);
  PopupLose* popup = Lose(TypeLose::streak);
  popup->OnTapGiveUp();
  engine.RunSeconds(0.25);
  ASSERT_FLOAT_EQ(PagesX(popup), kPosLeftX);

  // Both halves of the state must go back together. A counter left at 1 would make the next tap
  // give up at once, and pages left at kPosLeftX would open on the second page.
  popup->SetTypeLose(TypeLose::streak);
  EXPECT_EQ(popup->countTapGiveUp, 0);
  EXPECT_FLOAT_EQ(PagesX(popup), 0.0f);
  popup->OnTapGiveUp();  // the first tap again: slides, does not give up
  engine.RunSeconds(0.25);
  EXPECT_TRUE(Open(popup));
  EXPECT_FALSE(popupConfirmHeart->activeSelf());

  // The tap above slid the pages away again, so this reset starts from the second page too. It
  // also moves from a streak loss to a normal one, where a single tap is enough.
  popup->SetTypeLose(TypeLose::normal);
  EXPECT_FLOAT_EQ(PagesX(popup), 0.0f);
  EXPECT_FALSE(popup->viewAnimStreak->activeSelf());
  popup->OnTapGiveUp();
  EXPECT_TRUE(popupConfirmHeart->activeSelf());
}

}  // namespace
}  // namespace boltboxtest
