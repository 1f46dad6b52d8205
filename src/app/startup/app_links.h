#pragma once
// The addresses the game links to, a setting (assets/config/app_links.json). A file or entry that
// cannot be used is logged and leaves the address empty; the browser refuses empty addresses.
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace boltbox {

struct AppLinks {
  std::string privacyPolicy;
};

AppLinks ParseAppLinks(std::string_view text);
AppLinks LoadAppLinks(engine::Engine& engine);

}  // namespace boltbox
