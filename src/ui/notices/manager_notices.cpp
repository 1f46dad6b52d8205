/*
 * Builds three notice popups under one canvas and returns their root objects, still inactive.
 * BuildNotice makes the parts they share: a backdrop, a card with two labels, and the
 * AnimationPopup that will move them. BuildManagerNotices then adds what differs, namely a time to
 * close by itself, an OK button or the store component. All of this happens before anything is
 * activated, because the popup reads its fields and resting place on activation.
 */
#include "ui/notices/manager_notices.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_layout.h"
#include "ui/notices/popup_store_notice.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/views/fit_text.h"

namespace boltbox {
namespace {

// Starts with alpha 0 because the popup's fade drives the alpha; the colour channels stay black.
constexpr engine::Color kBackdrop{0, 0, 0, 0};
constexpr engine::Color kCard{0.97f, 0.96f, 0.92f, 1};
constexpr engine::Color kMessage{0.32f, 0.35f, 0.42f, 1};

// References to components owned by the notice's object, so they hold only while that object
// lives.
struct Notice {
  AnimationPopup& popup;
  engine::ui::Text& title;
  engine::ui::Text& message;
};

// A full-screen backdrop that takes every tap and a card with a title and a message; hidden.
Notice BuildNotice(engine::Engine& engine, engine::Transform& canvas, const std::string& name,
                            const std::string& title, const std::string& message) {
  engine::GameObject* root = engine.CreateObject(name, &canvas);
  // Must come before AddComponent<AnimationPopup>: on an active object the popup could wake before
  // content and the other fields are set.
  root->SetActive(false);
  root->AddComponent<engine::ui::RectTransform>()->Stretch();
  auto* backdrop = root->AddComponent<engine::ui::Image>();
  backdrop->setColor(kBackdrop);

  engine::ui::Image* card = ui_kit::AddImage(root->transform(), "Content", {.size = {860, 520}}, kCard, 48);
  // Both lines shrink to the card's width when a message runs long.
  constexpr float kTitleSize = 76, kMessageSize = 46;
  engine::ui::Text* titleText =
      ui_kit::AddLabel(card->transform(), "Title", {.position = {0, 160}, .size = {780, 110}}, title, kTitleSize, ui_kit::kDarkInk);
  titleText->gameObject().AddComponent<FitText>()->fullFontSize = kTitleSize;
  engine::ui::Text* messageText =
      ui_kit::AddLabel(card->transform(), "Message", {.position = {0, 30}, .size = {780, 90}}, message, kMessageSize, kMessage);
  messageText->gameObject().AddComponent<FitText>()->fullFontSize = kMessageSize;

  auto* popup = root->AddComponent<AnimationPopup>();
  popup->background = backdrop;
  popup->content = ui_kit::RectOf(card->gameObject());
  popup->animationType = PopupAnimationType::scale;
  // Lighter than the popup's default of 0.9, so more of the scene shows through.
  popup->backgroundEndAlpha = 0.7f;
  return {*popup, *titleText, *messageText};
}

// The OK button that closes a notice.
void AddOk(AnimationPopup& notice) {
  engine::ui::Button* ok = ui_kit::AddLabelledButton(
      notice.content->transform(), "btClose", {.position = {0, -150}, .size = {420, 130}},
      {.face = ui_kit::kActionOrange, .cornerRadius = 40, .label = "OK", .fontSize = 60, .ink = ui_kit::kWhite});
  // The listener holds a Ref and tests it, so a tap after the popup is gone does nothing. A tap
  // during the opening motion is ignored by OnHide.
  ok->AddListener([popup = engine::Ref<AnimationPopup>(&notice)] {
    if (popup) popup->OnHide();
  });
}

}  // namespace

ManagerNotices BuildManagerNotices(engine::Engine& engine, engine::Transform& parent) {
  engine::GameObject* canvasObject = engine.CreateObject("NoticeCanvas", &parent);
  canvasObject->AddComponent<engine::ui::Canvas>()->setSortingOrder(kManagerNoticesSortingOrder);
  engine::Transform& canvas = canvasObject->transform();

  // Gets no OK button and keeps showDuration at 0, so it stays up until other code closes it.
  AnimationPopup& noInternet =
      BuildNotice(engine, canvas, "PopupNoInternet", "No internet", "Check your connection to keep playing.").popup;

  AnimationPopup& noAdsReady = BuildNotice(engine, canvas, "PopupNoAdsReady", "No video yet", "Please try again in a moment.").popup;
  // Counted from activation, so the 2 seconds include the 0.25 s opening.
  noAdsReady.showDuration = kNoAdsReadySeconds;
  AddOk(noAdsReady);

  const Notice store = BuildNotice(engine, canvas, "PopupStoreNotice", "Purchase", "");
  store.popup.showDuration = kStoreNoticeSeconds;
  AddOk(store.popup);
  auto* storeNotice = store.popup.gameObject().AddComponent<PopupStoreNotice>();
  storeNotice->textTitle = &store.title;
  storeNotice->textMessage = &store.message;

  // Filled by position, and the three members share one type: a swapped order would still compile.
  return {&noInternet.gameObject(), &noAdsReady.gameObject(), &store.popup.gameObject()};
}

}  // namespace boltbox
