#pragma once
// The game's popup classes, by the names scripts use. A popup is any object carrying the popup
// framework's AnimationPopup; it answers to its class's name (the logic component beside the
// AnimationPopup) and to its own object name, which tells apart several instances of one class
// (PopupConfirmHeart_Restart, PopupBuyPowerUp). A screen that adds a popup class adds it here.
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace boltbox::drive {

// The registered class of the popup's logic component; empty when it has none registered (a
// plain notice), which then goes by its object name alone.
std::string_view PopupClassOf(const engine::GameObject& popup);

const std::vector<std::string_view>& PopupClassNames();

}  // namespace boltbox::drive
