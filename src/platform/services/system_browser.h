#pragma once
// Opens web pages in the device's browser, and nothing else: only http and https addresses with a
// host are passed on; any other address (file:, javascript:, a bare path, text with spaces or
// control characters) is refused with a log line. In the desktop app the addresses go to the
// system browser (SDL_OpenURL); headless runs and tests only record them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine_system.h"

namespace engine {

class Engine;

class SystemBrowser final : public EngineSystem {
 public:
  static SystemBrowser& Of(Engine& engine);
  static bool IsWebAddress(std::string_view address);

  // Off (the default): addresses are recorded, not shown.
  void setLaunchesBrowser(bool launches) { launches_ = launches; }

  // True when the address was passed on.
  bool Open(std::string_view address);
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool launches_ = false;
  std::vector<std::string> opened_;
};

}  // namespace engine
