#pragma once
// A rewarded advert whose reward runs a popup's grant once: the advert side may report one reward
// more than once, and the popup may be gone by the time it does.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "services/velbor_bridge.h"

namespace boltbox {

// grant is a member function of the popup, or a callable taking the popup.
template <class Popup, class Grant>
void ShowRewardedOnce(Popup* popup, const std::string& placement, Grant grant, std::string_view who) {
  if (!VelborBridge::instance) {
    engine::LogWarning(std::string(who) + ": no advert service, rewarded " + placement + " skipped");
    return;
  }
  auto granted = std::make_shared<bool>(false);
  VelborBridge::instance->ShowRewarded(
      placement,
      [self = engine::Ref<Popup>(popup), granted, grant] {
        if (*granted || !self) return;
        *granted = true;
        std::invoke(grant, *self.get());
      },
      nullptr);
}

}  // namespace boltbox
