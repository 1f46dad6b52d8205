/*
 * Turns a tap on a star into a stored rating and, for the top star, a store review. Start asks for
 * the review ticket early, and Submit launches the review through the same lazily made ReviewFlow.
 * OnEnable disables the submit button until OnRateTapped has set star, so the button acts on a
 * choice made in this opening.
 */
#include "ui/popups/popup_ratting.h"

#include <exception>
#include <string>

#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/app_review_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/popups/animation_popup.h"

namespace boltbox {
namespace {

// The fifth star, index 4: the only choice that leads to the store's review.
constexpr int kReviewFromStar = 4;

}  // namespace

void PopupRatting::OnEnable() {
  if (btSubmit) btSubmit->setInteractable(false);
  LightStars(-1);
}

void PopupRatting::Start() { Client().RequestTicket(); }

void PopupRatting::OnDestroy() { client_.reset(); }

ReviewFlow& PopupRatting::Client() {
  if (!client_) client_ = std::make_unique<ReviewFlow>(engine::AppReviewService::Of(engine()));
  return *client_;
}

// Lights each star up to and including the index: 2 lights the first three, and -1 lights none
// because no index is that low.
void PopupRatting::LightStars(int upTo) {
  for (int i = 0; i < static_cast<int>(listRateButtons.size()); ++i) {
    engine::ui::Button* button = listRateButtons[static_cast<std::size_t>(i)].get();
    if (!button) continue;
    if (auto* image = button->gameObject().GetComponent<engine::ui::Image>())
      image->setSprite(i <= upTo ? ratedStar : defaultStar);
  }
}

void PopupRatting::OnRateTapped(int index) {
  if (index < 0 || index >= kStars) return;
  star = index;
  LightStars(index);
  if (btSubmit) btSubmit->setInteractable(true);
}

void PopupRatting::Submit() {
  // Recorded for any number of stars, before the review is tried, so a failed launch does not undo
  // it.
  UserData::IsRated(true);
  engine::LogInfo("--> star = " + std::to_string(star));
  if (star >= kReviewFromStar) {
    // A review that cannot start is only logged, so the popup still closes.
    try {
      Client().Launch();
    } catch (const std::exception& error) {
      engine::LogWarning(std::string("rating: the review could not be started: ") + error.what());
    }
  }
  Close();
}

void PopupRatting::BtClose() { Close(); }

// Leaves star, IsRated and the popup's visibility as they are.
void PopupRatting::StartShowRating() { Client().Launch(); }

void PopupRatting::Close() {
  if (auto* animation = gameObject().GetComponent<AnimationPopup>())
    animation->OnHide();
  else
    gameObject().SetActive(false);
}

}  // namespace boltbox
