/*
 * Decides whether an address may go to the system browser and passes it on. Open asks IsWebAddress
 * first, records what it accepts, and calls SDL only when launching is switched on. Refused
 * addresses are logged through Shown and never recorded.
 */
#include "platform/services/system_browser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

constexpr std::size_t kLongestAddress = 2048;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char wanted, char given) { return std::tolower(static_cast<unsigned char>(given)) == wanted; });
}

// The address as a log line may show it: shortened, control characters replaced.
std::string Shown(std::string_view address) {
  constexpr std::size_t kShown = 80;
  std::string shown(address.substr(0, kShown));
  for (char& c : shown)
    if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
  // An address of 100 characters shows its first 80 followed by three dots.
  return address.size() > kShown ? shown + "..." : shown;
}

}  // namespace

SystemBrowser& SystemBrowser::Of(Engine& engine) {
  if (auto* browser = engine.FindSystem<SystemBrowser>()) return *browser;
  return engine.AddSystem<SystemBrowser>();
}

bool SystemBrowser::IsWebAddress(std::string_view address) {
  if (address.empty() || address.size() > kLongestAddress) return false;
  if (std::any_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::iscntrl(u) || std::isspace(u);
      }))
    return false;
  std::string_view rest;
  if (StartsWithNoCase(address, "https://"))
    rest = address.substr(8);
  else if (StartsWithNoCase(address, "http://"))
    rest = address.substr(7);
  else
    return false;
  // The host runs to the first slash, question mark or hash, so an @ later in the path is allowed
  // while one before the host name is refused.
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  return !host.empty() && host.find('@') == std::string_view::npos;
}

bool SystemBrowser::Open(std::string_view address) {
  if (!IsWebAddress(address)) {
    LogWarning("browser: refused to open \"" + Shown(address) + "\": only http and https addresses are opened");
    return false;
  }
  // Recorded before the launch, so an address SDL fails to open is listed too.
  opened_.emplace_back(address);
  if (!launches_) {
    LogInfo("browser: would open " + Shown(address));
    return true;
  }
  if (SDL_OpenURL(std::string(address).c_str()) != 0) {
    LogError(std::string("browser: the system browser could not be opened: ") + SDL_GetError());
    return false;
  }
  LogInfo("browser: opened " + Shown(address));
  return true;
}

}  // namespace engine
