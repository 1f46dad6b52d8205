#include "ui/notices/manager_popups.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "ui/popups/popup_ratting.h"
#include "ui/popups/popup_setting.h"
#include "ui/popups/views/popup_views.h"

namespace boltbox {

ManagerPopups BuildManagerPopups(engine::Engine& engine, engine::Transform& parent, std::string privacyAddress) {
  engine::GameObject* canvasObject = engine.CreateObject("PopupCanvas", &parent);
  canvasObject->AddComponent<engine::ui::Canvas>()->setSortingOrder(kManagerPopupsSortingOrder);
  PopupSetting* setting = BuildPopupSetting(canvasObject->transform(), std::move(privacyAddress));
  PopupRatting* ratting = BuildPopupRatting(canvasObject->transform());
  return {&setting->gameObject(), &ratting->gameObject()};
}

}  // namespace boltbox
