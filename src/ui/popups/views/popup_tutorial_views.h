#pragma once
// The windows that introduce a new obstacle: the new-feature popup (its icon and name) and the
// obstacle's picture pages, one with two picture slots and one with three. The scene links the
// popup to its pages.
#include <string_view>

namespace engine {
class Transform;
}

namespace boltbox {

class PopupNewFeature;
class PopupTutorialFeature;

namespace popup_buttons {
inline constexpr std::string_view kNext = "btNext";    // new feature: on to the obstacle's page
inline constexpr std::string_view kGotIt = "btGotIt";  // obstacle page: back to the board
}  // namespace popup_buttons

// The icon's picture comes from ViewIcons::ForPath; configTutorial from the game manager.
PopupNewFeature* BuildPopupNewFeature(engine::Transform& canvas);
// `pictures` slots (2 or 3) filled from the packaged pictures (AssetPictures); isMode2 is the scene's.
PopupTutorialFeature* BuildPopupTutorialFeature(engine::Transform& canvas, int pictures);

}  // namespace boltbox
