#pragma once
// The in-app update, once per run: asks the app store whether a newer version is out and, when
// one is, downloads it in the background (a flexible update, asset packs kept) and installs it.
// The home screen makes it on Android. The first one made is kept across scene loads and later
// copies remove themselves; the check runs when the kept one is enabled while the game manager's
// checkAppUpdate is set, and clears it, so returning home later in the run checks nothing.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/services/app_update_service.h"

namespace boltbox {

class InAppUpdate : public engine::Component {
 public:
  static inline InAppUpdate* instance = nullptr;
  static constexpr const char* kObjectName = "InAppUpdate";

  engine::AppUpdateService* appUpdateManager = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine CheckForUpdate();
  engine::Routine StartFlexibleUpdate(engine::AppUpdateInfo info);
  engine::Routine CompleteFlexibleUpdate();
};

}  // namespace boltbox
