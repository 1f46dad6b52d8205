/*
 * Draws the advert that AdMediationSdk is presenting and passes the player's taps back to it.
 * Attach finds or creates the root object, Awake builds the canvas tree once and leaves it hidden,
 * and LateUpdate copies the SDK's state into it every frame. The only advert state kept here is
 * the id last logged, so a tap merely asks the SDK to click or close, and the screen follows when
 * LateUpdate next reads the presentation.
 */
#include "platform/services/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/ad_mediation_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

constexpr const char* kObjectName = "AdOverlay";
constexpr Color kBackdrop{0.02f, 0.02f, 0.05f, 0.9f};
constexpr Color kCard{0.96f, 0.96f, 0.98f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.16f, 1};
constexpr Color kCloseReady{0.18f, 0.18f, 0.24f, 1};
constexpr Color kCloseWaiting{0.18f, 0.18f, 0.24f, 0.3f};

// One anchor value serves as both anchors and as the pivot, so position is the offset between the
// same point of parent and child. The close button uses {1, 1} with {-40, -40}: its top right
// corner sits 40 units in from the frame's top right corner on both axes.
GameObject* Element(Engine& engine, const char* name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 position = {}) {
  GameObject* object = engine.CreateObject(name, &parent.transform());
  auto* rect = object->AddComponent<ui::RectTransform>();
  rect->setAnchors(anchor, anchor);
  rect->setPivot(anchor);
  rect->setSizeDelta(size);
  rect->setAnchoredPosition(position);
  return object;
}

ui::Image* Fill(GameObject& object, Color color, float cornerRadius = 0) {
  auto* image = object.AddComponent<ui::Image>();
  image->setColor(color);
  image->setCornerRadius(cornerRadius);
  return image;
}

// Centres the label in its parent, with y moving it up or down. The box is one and a half times
// the font size high, so size 72 gets 108 units.
ui::Text* Label(Engine& engine, const char* name, GameObject& parent, float y, float fontSize, Color color,
                float width = 800) {
  GameObject* object = Element(engine, name, parent, {0.5f, 0.5f}, {width, fontSize * 1.5f}, {0, y});
  auto* text = object->AddComponent<ui::Text>();
  text->setFontSize(fontSize);
  text->setColor(color);
  return text;
}

// What the player reads under the title: why to watch, never which placement asked.
std::string Caption(const AdPresentation& shown) {
  return shown.format == AdFormat::Rewarded ? "Watch to the end for your reward" : "";
}

const char* FormatName(AdFormat format) { return format == AdFormat::Rewarded ? "a rewarded advert" : "an advert"; }

// Rounds up, so 4.2 seconds left reads as 5. The floor of 1 keeps a 0 from appearing in the
// moments when the time has run out but countdownDone is not yet set. The text changes on that
// flag, not on the number.
std::string Countdown(const AdPresentation& shown, double secondsLeft) {
  const int whole = std::max(1, static_cast<int>(std::ceil(secondsLeft)));
  if (shown.format == AdFormat::Rewarded)
    return shown.countdownDone ? "Reward earned" : "Reward in " + std::to_string(whole);
  return shown.countdownDone ? "" : "Close in " + std::to_string(whole);
}

}  // namespace

// Looks the overlay up by object name, so repeated calls return the same one. An object of that
// name without the component is passed over and a new root is made.
AdOverlay& AdOverlay::Attach(Engine& engine) {
  if (GameObject* existing = engine.Find(kObjectName))
    if (auto* overlay = existing->GetComponent<AdOverlay>()) return *overlay;
  GameObject* root = engine.CreateObject(kObjectName);
  engine.DontDestroyOnLoad(root);
  return *root->AddComponent<AdOverlay>();
}

void AdOverlay::Awake() {
  Engine& e = engine();
  auto* canvas = gameObject().AddComponent<ui::Canvas>();
  canvas->setSortingOrder(kSortingOrder);
  canvas_ = canvas;

  // The backdrop hangs from the canvas root and not from the safe-area frame, so it also covers
  // the margins that the card and close button avoid.
  GameObject* backdrop = e.CreateObject("Backdrop", &gameObject().transform());
  backdrop->AddComponent<ui::RectTransform>()->Stretch();
  Fill(*backdrop, kBackdrop);
  backdrop_ = backdrop;

  // The card and the close button keep clear of notches and system bars.
  GameObject* frame = e.CreateObject("Frame", &gameObject().transform());
  frame->AddComponent<ui::RectTransform>();
  frame->AddComponent<ui::SafeArea>();
  frame_ = frame;

  GameObject* card = Element(e, "Card", *frame, {0.5f, 0.5f}, {880, 1040});
  Fill(*card, kCard, 40);
  card_ = card->AddComponent<ui::Button>();
  // A scale of 1 keeps the card at its full size while it is pressed.
  card_->setPressedScale(1);
  card_->AddListener([this] { AdMediationSdk::Of(engine()).Click(); });
  format_ = Label(e, "Format", *card, 380, 72, kInk);
  caption_ = Label(e, "Caption", *card, 250, 48, kInk);
  countdown_ = Label(e, "Countdown", *card, -340, 64, kInk);

  GameObject* close = Element(e, "Close", *frame, {1, 1}, {140, 140}, {-40, -40});
  // A radius of 70 is half the side of 140, which makes the button round.
  Fill(*close, kCloseWaiting, 70);
  close_ = close->AddComponent<ui::Button>();
  // The result of Close is not used: if the advert did close, LateUpdate sees the presentation
  // gone and hides everything.
  close_->AddListener([this] { AdMediationSdk::Of(engine()).Close(); });
  Label(e, "Cross", *close, 0, 72, kCard, 140)->setText("X");

  // Only the two children are switched off. The root stays active so that LateUpdate keeps running
  // and can switch them on again.
  backdrop->SetActive(false);
  frame->SetActive(false);
}

bool AdOverlay::visible() const { return backdrop_ && backdrop_->activeInHierarchy(); }

void AdOverlay::LateUpdate() {
  // Every piece is dereferenced below without a further check, so a single missing one skips the
  // whole update.
  if (!backdrop_ || !frame_ || !card_ || !close_ || !format_ || !caption_ || !countdown_) return;
  const AdMediationSdk& sdk = AdMediationSdk::Of(engine());
  const auto& shown = sdk.presentation();
  const bool showing = shown && shown->format != AdFormat::Banner;
  backdrop_->SetActive(showing);
  frame_->SetActive(showing);
  if (!showing) return;
  // Logs once per advert, not once per frame. The SDK's id counter starts at 1, so the initial
  // shownId_ of 0 matches no advert.
  if (shown->id != shownId_) {
    shownId_ = shown->id;
    LogInfo(std::string("advert: showing ") + FormatName(shown->format) + " (placement " + shown->placement + ")");
  }
  format_->setText("Advert");
  caption_->setText(Caption(*shown));
  countdown_->setText(Countdown(*shown, sdk.SecondsLeft()));
  // Asked again every frame, because an interstitial becomes closable only when its countdown
  // ends. The button's input and its colour both follow this one answer.
  const bool canClose = sdk.CanClose();
  close_->setInteractable(canClose);
  if (auto* image = close_->gameObject().GetComponent<ui::Image>()) image->setColor(canClose ? kCloseReady : kCloseWaiting);
}

}  // namespace engine
