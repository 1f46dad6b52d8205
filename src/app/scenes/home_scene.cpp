#include "app/scenes/home_scene.h"

#include "game/audio/sound_controller.h"
#include "game/gameplay/board_backdrop.h"
#include "game/state/config_loader.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/home/plain_home_screen.h"
#include "ui/hud/hud_views.h"
#include "ui/kit/logo.h"
#include "ui/kit/text_rim.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/popup_out_live.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/popup_sign_in.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

constexpr engine::Color kCard{0.99f, 0.96f, 0.91f, 0.96f};
constexpr engine::Color kCardInk{0.26f, 0.19f, 0.36f, 1};
constexpr float kTopBarHeight = 130;
constexpr float kEdge = 24;
constexpr float kSignInButtonSize = 190;
constexpr engine::Color kNoticeDot{0.93f, 0.27f, 0.27f, 1};

ConfigDailySignIn LoadSignInRewards() {
  auto loaded = LoadConfigRecord<ConfigDailySignIn>("config_daily_sign_in");
  if (loaded.record) return *loaded.record;
  engine::LogError("home: " + loaded.error + "; the sign-in calendar has no rewards to give");
  return {};
}

// The sign-in button with its notice dot, under the play button.
engine::ui::Button* BuildSignInButton(engine::Transform& page, engine::GameObject*& notice) {
  constexpr engine::Vec2 kAnchor{0.5f, 0.15f};
  const view_kit::LabelledButton made =
      view_kit::Button(page, kHomeSignInButton, "",
                       {.size = {kSignInButtonSize, kSignInButtonSize}, .anchor = kAnchor,
                        .pivot = ui_kit::kCentre},
                       view_kit::ButtonStyle::Secondary, ViewIcon::Calendar);
  engine::ui::Button* button = made.button;
  // A card of the popups' family rather than a grey face, which reads as "cannot be pressed".
  button->gameObject().GetComponent<engine::ui::Image>()->setColor(view_kit::kPanelRim);
  made.face->gameObject().GetComponent<engine::ui::Image>()->setColor(view_kit::kPanelFace);
  ui_kit::AddLabel(page, "TextDailySignIn",
                   {.position = {0, -kSignInButtonSize / 2 - 40}, .size = {260, 60}, .anchor = kAnchor, .pivot = ui_kit::kCentre},
                   "Daily", 44, hud::kInk);
  auto* dot = ui_kit::AddPanel(button->transform(), std::string(kHomeSignInNotice),
                               {.position = {-8, -8}, .size = {60, 60}, .anchor = {1, 1}, .pivot = ui_kit::kCentre}, kNoticeDot, 30);
  ui_kit::RimIfFaint(*ui_kit::AddLabel(dot->transform(), "Mark", {.size = {60, 60}}, "!", 44, {1, 1, 1, 1}), kNoticeDot);
  notice = &dot->gameObject();
  return button;
}

}  // namespace

void BuildHomeScene(engine::Engine& engine) {
  engine::RenderSystem::Of(engine).setClearColor(backdrop_palette::kWallBottom);
  AddBackdrop(engine, std::nullopt);
  const hud::ScreenCanvas root = hud::BuildScreenCanvas(engine, "CanvasHome");
  engine::Transform& page = *root.safeArea;

  engine::ui::RectTransform* band = ui_kit::AddStretched(page, "BgTop");
  band->setAnchors({0, 1}, {1, 1});
  band->setPivot({0.5f, 1});
  band->setSizeDelta({0, kTopBarHeight});
  band->gameObject().AddComponent<engine::ui::Image>()->setColor(hud::kBarBack);
  const float counterY = -(kTopBarHeight - hud::kCounterSize.y) / 2;
  hud::BuildViewCoin(band->transform(), {.position = {kEdge, counterY}, .size = hud::kCounterSize, .anchor = {0, 1}});
  HealthBar* healthBar =
      hud::BuildHealthBar(band->transform(), {.position = {-kEdge, counterY}, .size = hud::kCounterSize, .anchor = {1, 1}});

  ui_kit::AddLogo(page, "Title", {.size = {980, ui_kit::kLogoSize.y}, .anchor = {0.5f, 0.74f}});
  engine::ui::Image* card = ui_kit::AddPanel(page, "LevelCard", {.position = {0, 40}, .size = {640, 170}}, kCard, 60);
  engine::ui::Text* level =
      ui_kit::AddLabel(card->transform(), "TextLevel", {.size = {600, 150}}, "Level 1", 84, kCardInk);
  engine::ui::Button* play = hud::AddLabelledButton(page, kHomePlayButton, {.size = {620, 190}, .anchor = {0.5f, 0.3f}},
                                                    "Play", 96, hud::kAccent, hud::kDarkInk);

  engine::GameObject* signInNotice = nullptr;
  engine::ui::Button* signIn = BuildSignInButton(page, signInNotice);

  PopupOutLive* outLive = BuildPopupOutLive(root.canvas->transform(), *healthBar, /*inHome=*/true);
  PopupSignIn* signInPopup = BuildPopupSignIn(root.canvas->transform());
  PopupReceiveReward* reward = BuildPopupReceiveReward(root.canvas->transform());
  signInPopup->configDailySignIn = LoadSignInRewards();
  signInPopup->popupReceiveReward = reward;

  engine::GameObject* homeObject = engine.CreateObject("HomeScreen", &root.canvas->transform());
  homeObject->SetActive(false);
  auto* home = homeObject->AddComponent<PlainHomeScreen>();
  home->textLevel = level;
  home->popupOutLive = &outLive->gameObject();
  home->popupDailySignIn = &signInPopup->gameObject();
  home->notiDailySignIn = signInNotice;
  homeObject->SetActive(true);
  play->AddListener([home = engine::Ref<PlainHomeScreen>(home)] {
    if (home) home->OnTapPlay();
  });
  signIn->AddListener([home = engine::Ref<PlainHomeScreen>(home)] {
    if (home) home->OnTapDailySignIn();
  });
  if (SoundController::instance) SoundController::instance->AddSoundForButtons(*root.canvas);
}

}  // namespace boltbox
