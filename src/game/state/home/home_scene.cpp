/*
 * Builds the home screen's object tree from the shared HUD pieces and wires it up. The canvas
 * comes first, then the top band with the coin counter and lives bar, the title, the level card
 * and the play button in the safe area. The out-of-lives popup needs the lives bar, and the home
 * component needs the popup and the level label, so they are made in that order.
 */
#include "game/state/home/home_scene.h"

#include <string>

#include "game/state/home/plain_home_screen.h"
#include "game/state/hud/hud_views.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/sound_controller.h"
#include "ui/popups/popup_out_live.h"
#include "ui/popups/views/popup_views.h"

namespace boltbox {
namespace {

using hud::Place;

constexpr engine::Color kBackdrop{0.80f, 0.85f, 0.90f, 1};
constexpr engine::Color kCard{1, 1, 1, 0.6f};
constexpr float kTopBarHeight = 130;
constexpr float kEdge = 24;

}  // namespace

void BuildHomeScene(engine::Engine& engine) {
  engine::RenderSystem::Of(engine).setClearColor(kBackdrop);
  const hud::ScreenCanvas root = hud::BuildScreenCanvas(engine, "CanvasHome");
  engine::Transform& page = *root.safeArea;

  engine::ui::RectTransform* band = hud::AddStretched(page, "BgTop");
  // Anchored along the parent's top edge with the pivot on it, the band takes the parent's full
  // width and hangs down by its height.
  band->setAnchors({0, 1}, {1, 1});
  band->setPivot({0.5f, 1});
  band->setSizeDelta({0, kTopBarHeight});
  band->gameObject().AddComponent<engine::ui::Image>()->setColor(hud::kBarBack);
  // Centres the counters in the band: (130 - 84) / 2 = 23 units below its top edge.
  const float counterY = -(kTopBarHeight - hud::kCounterSize.y) / 2;
  hud::BuildViewCoin(band->transform(), Place({0, 1}, {kEdge, counterY}, hud::kCounterSize));
  HealthBar* healthBar = hud::BuildHealthBar(band->transform(), Place({1, 1}, {-kEdge, counterY}, hud::kCounterSize));

  hud::AddLabel(page, "Title", Place({0.5f, 0.74f}, {0, 0}, {1000, 220}), "boltbox", 180, hud::kDarkInk);
  engine::ui::Image* card = hud::AddPanel(page, "LevelCard", Place({0.5f, 0.5f}, {0, 40}, {640, 170}), kCard, 60);
  engine::ui::Text* level =
      hud::AddLabel(card->transform(), "TextLevel", Place::Centred({0, 0}, {600, 150}), "Level 1", 84, hud::kDarkInk);
  engine::ui::Button* play = hud::AddLabelledButton(page, std::string(kHomePlayButton),
                                                    Place({0.5f, 0.3f}, {0, 0}, {620, 190}), "Play", 96, hud::kAccent);

  PopupOutLive* outLive = BuildPopupOutLive(root.canvas->transform(), *healthBar, /*inHome=*/true);

  engine::GameObject* homeObject = engine.CreateObject("HomeScreen", &root.canvas->transform());
  // Kept inactive until the fields are filled, so the component doesn't wake with them empty.
  homeObject->SetActive(false);
  auto* home = homeObject->AddComponent<PlainHomeScreen>();
  home->textLevel = level;
  home->popupOutLive = &outLive->gameObject();
  homeObject->SetActive(true);
  // The listener holds a Ref and tests it, so a tap that comes after the screen is gone does
  // nothing.
  play->AddListener([home = engine::Ref<PlainHomeScreen>(home)] {
    if (home) home->OnTapPlay();
  });
  // Left to the end, when the buttons built above are already under the canvas.
  if (SoundController::instance) SoundController::instance->AddSoundForButtons(*root.canvas);
}

}  // namespace boltbox
