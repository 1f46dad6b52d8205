/*
 * Runs the advert SDK, its overlay and the UI events together on one engine with a recording
 * backend. The fixture puts a full-screen game button underneath, so gameTaps tells whether a tap
 * got past an advert or banner. Tests show an advert, let engine time pass for its countdown, tap
 * at positions taken from the layout, and then compare texts, listener counts and recorded draws.
 */
#include "platform/services/ad_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/services/ad_banner_strip.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace {

using namespace engine;
using ui::PointerPhase;

constexpr Color kGameColour{1, 0, 0, 1};
const std::string kInterUnit = "0123456789abcdef", kRewardUnit = "fedcba9876543210", kBannerUnit = "00112233445566aa";

// A 540 x 960 window drawn by the recording backend, a game canvas whose full-screen button counts
// the taps that reach it, and an advert network that waits for the close button.
struct AdOverlayFixture : ::testing::Test {
  int rewards = 0, hidden = 0, clicks = 0, gameTaps = 0;
  Engine engine;
  RecordingRenderBackend* backend = nullptr;
  // Looked up from engine, so it has to be declared after it.
  AdMediationSdk& sdk = AdMediationSdk::Of(engine);
  AdOverlay* overlay = nullptr;

  AdOverlayFixture() {
    auto owned = std::make_unique<RecordingRenderBackend>(PixelSize{540, 960});
    backend = owned.get();
    RenderSystem::Of(engine).setBackend(std::move(owned));
    // These lengths are the numbers seen in the countdown texts: "Close in 3" for an interstitial
    // and "Reward in 5" for a rewarded advert.
    sdk.Configure({.interstitialSeconds = 3, .rewardedSeconds = 5, .viewer = AdViewer::Manual});
    AdListener listener;
    listener.onRewardReceived = [this](const std::string&, const AdInfo&) { ++rewards; };
    listener.onHidden = [this](const std::string&, const AdInfo&) { ++hidden; };
    listener.onClicked = [this](const std::string&, const AdInfo&) { ++clicks; };
    sdk.SetListener(AdFormat::Interstitial, listener);
    sdk.SetListener(AdFormat::Rewarded, listener);

    auto* gameCanvas = engine.CreateObject("game")->AddComponent<ui::Canvas>();
    // A high order, so that the overlay has to come out above even a game canvas that is sorted
    // far forward.
    gameCanvas->setSortingOrder(1000);
    GameObject* cover = engine.CreateObject("cover", &gameCanvas->gameObject().transform());
    cover->AddComponent<ui::RectTransform>()->Stretch();
    cover->AddComponent<ui::Image>()->setColor(kGameColour);
    cover->AddComponent<ui::Button>()->AddListener([this] { ++gameTaps; });

    overlay = &AdOverlay::Attach(engine);
    engine.RunFrames(1);
  }

  // Lets one frame pass between loading and showing, and another before the caller looks at the
  // overlay.
  void Show(AdFormat format, const std::string& unit) {
    sdk.Load(format, unit);
    engine.RunFrames(1);
    sdk.Show(format, unit, "level_end");
    engine.RunFrames(1);
  }

  // Lays the overlay's canvas out first, so the bounds are current even when no frame has run
  // since the last change. An object without a node fails the test and gives (0, 0).
  Vec2 CentreOf(const GameObject& object) {
    overlay->canvas().Layout();
    const ui::UiNode* node = ui::Canvas::NodeOf(object);
    EXPECT_NE(node, nullptr) << object.name();
    if (!node) return {};
    const ScreenRect r = node->ScreenBounds();
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
  }

  // Press and release at the same point, fed directly to the event system with no frame in
  // between.
  void Tap(Vec2 at) {
    auto& events = ui::UiEventSystem::Of(engine);
    events.Feed({PointerPhase::Down, at});
    events.Feed({PointerPhase::Up, at});
  }
  // Taps the place of the button whether or not it is interactable, so it also serves to show that
  // a disabled button does nothing.
  void TapClose() { Tap(CentreOf(overlay->closeButton().gameObject())); }

  // Whether a draw covering the whole screen comes after the game canvas's draw.
  bool BackdropDrawnOverTheGame() const {
    const auto& draws = backend->draws();
    // Draws are searched in recorded order, starting after the first one in the game's colour. If
    // the game was not drawn at all, the answer is false.
    const auto game = std::find_if(draws.begin(), draws.end(), [](const RecordedDraw& d) { return d.color == kGameColour; });
    // Half a pixel of slack on each side of the 540 by 960 screen allows for edges that do not
    // land exactly on the border.
    return game != draws.end() && std::any_of(std::next(game), draws.end(), [](const RecordedDraw& d) {
             return d.color != kGameColour && d.boundsMin.x <= 0.5f && d.boundsMin.y <= 0.5f &&
                    d.boundsMax.x >= 539.5f && d.boundsMax.y >= 959.5f;
           });
  }
};

TEST_F(AdOverlayFixture, HiddenWhileNothingShowsAndThenTheGameTakesItsTaps) {
  EXPECT_FALSE(overlay->visible());
  EXPECT_FALSE(BackdropDrawnOverTheGame());
  Tap({270, 480});
  EXPECT_EQ(gameTaps, 1);
  // Attaching again returns the overlay that is already there.
  EXPECT_EQ(&AdOverlay::Attach(engine), overlay);
}

TEST_F(AdOverlayFixture, RewardedAdvertCoversTheGameAndGrantsOnlyWhenItsCountdownEnds) {
  struct Case {
    double watchSeconds;
    const char* countdown;
    int rewards;
  };
  // Two seconds of five leave "Reward in 3"; 5.1 seconds go just past the end, so the result does
  // not hang on the exact last frame.
  for (const Case c : {Case{2, "Reward in 3", 0}, Case{5.1, "Reward earned", 1}}) {
    SCOPED_TRACE(c.watchSeconds);
    // Both cases share one fixture, so the counts start again for each.
    rewards = hidden = 0;
    Show(AdFormat::Rewarded, kRewardUnit);
    ASSERT_TRUE(overlay->visible());
    EXPECT_TRUE(BackdropDrawnOverTheGame());
    EXPECT_EQ(overlay->formatText().text(), "Advert");
    EXPECT_EQ(overlay->captionText().text(), "Watch to the end for your reward") << "never the placement";
    EXPECT_EQ(overlay->countdownText().text(), "Reward in 5");
    EXPECT_TRUE(overlay->closeButton().interactable()) << "a rewarded advert may be closed, forfeiting its reward";

    engine.RunSeconds(c.watchSeconds);
    EXPECT_EQ(overlay->countdownText().text(), c.countdown);
    TapClose();
    engine.RunFrames(1);
    EXPECT_FALSE(sdk.presentation());
    EXPECT_FALSE(overlay->visible());
    EXPECT_EQ(hidden, 1);
    // Runs well past the five-second mark, so a reward forfeited by closing early would be noticed
    // if it still arrived later.
    engine.RunSeconds(10);
    EXPECT_EQ(rewards, c.rewards);
  }
  EXPECT_EQ(gameTaps, 0);
}

TEST_F(AdOverlayFixture, InterstitialClosesOnlyAfterItsCountdownAndNoTapReachesTheGame) {
  LogCapture log;
  Show(AdFormat::Interstitial, kInterUnit);
  ASSERT_TRUE(overlay->visible());
  EXPECT_EQ(overlay->formatText().text(), "Advert");
  EXPECT_EQ(overlay->captionText().text(), "");
  EXPECT_TRUE(log.Contains("advert: showing an advert (placement level_end)")) << "the placement goes to the log only";
  EXPECT_EQ(overlay->countdownText().text(), "Close in 3");
  EXPECT_FALSE(overlay->closeButton().interactable());
  // The button is still disabled, so this tap must leave the advert showing.
  TapClose();
  Tap({10, 950});                                 // the backdrop, under no card
  Tap(CentreOf(overlay->card().gameObject()));  // the advert itself
  engine.RunFrames(1);
  EXPECT_TRUE(sdk.presentation());
  // Of the three taps above, one counts as a click.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(gameTaps, 0);

  engine.RunSeconds(1);
  EXPECT_EQ(overlay->countdownText().text(), "Close in 2");
  // Together with the second before, this makes more than the 3 seconds of the countdown.
  engine.RunSeconds(2.1);
  EXPECT_TRUE(overlay->closeButton().interactable());
  TapClose();
  // Closing ends the presentation at once; the listener count and the overlay are checked after
  // one more frame.
  EXPECT_FALSE(sdk.presentation());
  engine.RunFrames(1);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(overlay->visible());
  EXPECT_EQ(gameTaps, 0);
  Tap({270, 480});
  EXPECT_EQ(gameTaps, 1);
}

TEST_F(AdOverlayFixture, BannerStripFollowsTheBannerAtTheBottomOfTheSafeAreaAcrossScenes) {
  // Insets of 40 at the top and 30 at the bottom leave a safe area that ends at y = 930.
  Screen::Of(engine).setSafeArea(ScreenRect{0, 40, 540, 960 - 40 - 30});
  // Starts from the current settings, so the ones made by the fixture are kept when Configure is
  // called again.
  auto settings = sdk.settings();
  settings.bannerHeight = 50;
  settings.screenDensity = 2;
  sdk.Configure(settings);
  AdBannerStrip& strip = AdBannerStrip::Attach(engine);
  // These references tell whether the objects survived the scene load below; the plain reference
  // and pointer could not show that.
  const Ref<AdBannerStrip> stripRef(&strip);
  const Ref<AdOverlay> overlayRef(overlay);
  engine.RegisterScene(0, "Home", [](Scene&) {});
  sdk.CreateBanner(kBannerUnit);
  engine.RunFrames(1);
  // Creating a banner does not show it yet.
  EXPECT_FALSE(strip.visible());

  sdk.ShowBanner(kBannerUnit);
  engine.RunFrames(1);
  ASSERT_TRUE(strip.visible());
  strip.canvas().Layout();
  const ui::UiNode* bar = strip.canvas().FindNode(strip.bar());
  ASSERT_NE(bar, nullptr);
  const ScreenRect bounds = bar->ScreenBounds();
  // A height of 50 at density 2 makes 100 pixels, so the bar runs from 830 to 930. The tap at y =
  // 880 hits its middle.
  EXPECT_EQ(bounds, (ScreenRect{0, 960 - 30 - 100, 540, 100}));
  Tap({270, 880});
  EXPECT_EQ(gameTaps, 0) << "the banner takes the taps on it";
  Tap({270, 480});
  EXPECT_EQ(gameTaps, 1);

  engine.LoadScene(0);
  engine.RunFrames(1);
  // Checked before strip is used again, since a destroyed strip must not be touched.
  ASSERT_TRUE(stripRef && overlayRef) << "kept across scene loads";
  EXPECT_TRUE(strip.visible());
  sdk.HideBanner(kBannerUnit);
  engine.RunFrames(1);
  EXPECT_FALSE(strip.visible());
}

}  // namespace
