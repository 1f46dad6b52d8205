#pragma once
// A rewarded advert whose reward runs a popup's grant once: the advert side may report one reward
// more than once, and the popup may be gone by the time it does.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "services/velbor_bridge.h"

namespace boltbox {

template <class Popup>
void ShowRewardedOnce(Popup* popup, const std::string& placement, void (Popup::*grant)(), std::string_view who) {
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
        (self.get()->*grant)();
      },
      nullptr);
}

}  // namespace boltbox
