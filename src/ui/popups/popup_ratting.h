#pragma once
// The rating popup, one for the whole run on the game manager's canvas: five stars, a submit button
// that wakes up once a star is chosen, and the app store's in-app review for five stars only. Every
// opening starts again with unlit stars. Submitting records that the player rated (IsRated) and
// closes the popup; the review, when there is one, runs on after it (see ReviewFlow).
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"
#include "ui/popups/review_flow.h"

namespace engine::ui {
class Button;
}

namespace boltbox {

class PopupRatting : public engine::Component {
 public:
  static constexpr int kStars = 5;

  engine::Ref<engine::ui::Button> btSubmit;
  std::vector<engine::Ref<engine::ui::Button>> listRateButtons;  // left to right; their images show the stars
  std::optional<engine::Sprite> ratedStar, defaultStar;
  std::int32_t star = 0;

  void OnRateTapped(int index);
  void Submit();
  void BtClose();
  // Launches the review at once, without the stars (for other callers; the game does not use it).
  void StartShowRating();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  ReviewFlow& Client();
  void LightStars(int upTo);  // -1: none
  void Close();

  std::unique_ptr<ReviewFlow> client_;
};

}  // namespace boltbox
