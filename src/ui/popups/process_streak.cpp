/*
 * Sets one step's star picture and fills its bar either completely or not at all; an image that is
 * not set is skipped.
 */
#include "ui/popups/process_streak.h"

#include "platform/ui/image.h"

namespace boltbox {

void ProcessStreak::SetData(const std::optional<engine::Sprite>& starSprite, bool isComplete) {
  if (imgStar) imgStar->setSprite(starSprite);
  if (imgSlider) imgSlider->setFillAmount(isComplete ? 1.0f : 0.0f);
}

}  // namespace boltbox
