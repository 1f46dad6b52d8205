/*
 * Builds two popup notices in code, one for a lost connection and one for a missing video, on a
 * shared canvas under the given parent. BuildNotice makes what they have in common, a backdrop, a
 * card and an AnimationPopup wired to both, and BuildManagerNotices adds what differs. Both come
 * back hidden, and showing them is left to the caller.
 */
#include "services/startup/manager_notices.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/popups/animation_popup.h"

namespace boltbox {
namespace {

// Fully transparent at first; the popup is given 0.7 as the end alpha for this image.
constexpr engine::Color kBackdrop{0, 0, 0, 0};
constexpr engine::Color kCard{0.97f, 0.96f, 0.92f, 1};
constexpr engine::Color kTitle{0.18f, 0.22f, 0.32f, 1};
constexpr engine::Color kMessage{0.32f, 0.35f, 0.42f, 1};
constexpr engine::Color kButton{0.98f, 0.62f, 0.20f, 1};
constexpr engine::Color kButtonLabel{1, 1, 1, 1};

engine::ui::RectTransform* AddRect(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                                   engine::Vec2 position, engine::Vec2 size) {
  auto* rect = engine.CreateObject(name, &parent)->AddComponent<engine::ui::RectTransform>();
  rect->setAnchoredPosition(position);
  rect->setSizeDelta(size);
  return rect;
}

void AddText(engine::Engine& engine, const std::string& name, engine::Transform& parent, engine::Vec2 position,
             engine::Vec2 size, const std::string& text, float fontSize, engine::Color color) {
  auto* label = AddRect(engine, name, parent, position, size)->gameObject().AddComponent<engine::ui::Text>();
  label->setText(text);
  label->setFontSize(fontSize);
  label->setColor(color);
}

// A full-screen backdrop that takes every tap and a card with a title and a message; hidden.
AnimationPopup& BuildNotice(engine::Engine& engine, engine::Transform& canvas, const std::string& name,
                            const std::string& title, const std::string& message) {
  engine::GameObject* root = engine.CreateObject(name, &canvas);
  // Switched off before anything is attached, so the popup has its background, content and
  // animation settings before the notice is first shown.
  root->SetActive(false);
  root->AddComponent<engine::ui::RectTransform>()->Stretch();
  auto* backdrop = root->AddComponent<engine::ui::Image>();
  backdrop->setColor(kBackdrop);

  engine::ui::RectTransform* card = AddRect(engine, "Content", root->transform(), {}, {860, 520});
  auto* cardImage = card->gameObject().AddComponent<engine::ui::Image>();
  cardImage->setColor(kCard);
  cardImage->setCornerRadius(48);
  // The y offsets go down from 160 for the title to 30 for the message, which leaves the lower
  // part of the card free for a button such as the one added at -150.
  AddText(engine, "Title", card->transform(), {0, 160}, {780, 110}, title, 76, kTitle);
  AddText(engine, "Message", card->transform(), {0, 30}, {780, 90}, message, 46, kMessage);

  auto* popup = root->AddComponent<AnimationPopup>();
  popup->background = backdrop;
  popup->content = card;
  popup->animationType = PopupAnimationType::scale;
  popup->backgroundEndAlpha = 0.7f;
  return *popup;
}

}  // namespace

ManagerNotices BuildManagerNotices(engine::Engine& engine, engine::Transform& parent) {
  engine::GameObject* canvasObject = engine.CreateObject("NoticeCanvas", &parent);
  // The sorting order belongs to the canvas, so both notices share one place among the other
  // canvases.
  canvasObject->AddComponent<engine::ui::Canvas>()->setSortingOrder(kManagerNoticesSortingOrder);
  engine::Transform& canvas = canvasObject->transform();

  AnimationPopup& noInternet =
      BuildNotice(engine, canvas, "PopupNoInternet", "No internet", "Check your connection to keep playing.");

  AnimationPopup& noAdsReady =
      BuildNotice(engine, canvas, "PopupNoAdsReady", "No video yet", "Please try again in a moment.");
  // This notice gets a duration and a button to close it; the no-internet one is given neither
  // here.
  noAdsReady.showDuration = kNoAdsReadySeconds;
  // The parent is the card, not the root, so the button stays with the content that the popup
  // animates.
  engine::ui::RectTransform* ok = AddRect(engine, "btClose", noAdsReady.content->transform(), {0, -150}, {420, 130});
  auto* okImage = ok->gameObject().AddComponent<engine::ui::Image>();
  okImage->setColor(kButton);
  okImage->setCornerRadius(40);
  // The Ref is tested when the tap arrives, so a tap after the popup is gone does nothing.
  ok->gameObject().AddComponent<engine::ui::Button>()->AddListener([popup = engine::Ref<AnimationPopup>(&noAdsReady)] {
    if (popup) popup->OnHide();
  });
  // The label is a child stretched over the button, so it follows the button's size without
  // numbers of its own.
  engine::GameObject* label = engine.CreateObject("Label", &ok->transform());
  label->AddComponent<engine::ui::RectTransform>()->Stretch();
  auto* text = label->AddComponent<engine::ui::Text>();
  text->setText("OK");
  text->setFontSize(60);
  text->setColor(kButtonLabel);

  return {&noInternet.gameObject(), &noAdsReady.gameObject()};
}

}  // namespace boltbox
