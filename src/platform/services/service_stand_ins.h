#pragma once
// Sets up the local stand-ins of the outside services for one run: the remote-configuration
// "server" and the advert network from the packaged defaults (assets/services) and their overrides
// in the data folder, the app store's review and update answers and its purchases, the reachability, device and
// social SDK switches, and the event log file.
#include <filesystem>

namespace engine {

class Engine;

inline constexpr const char* kServiceEventLogFile = "service_events.jsonl";
inline constexpr const char* kStoreOrdersFile = "store_orders.json";  // the store's own record, not the game's

void ConfigureServiceStandIns(Engine& engine, const std::filesystem::path& dataFolder);

}  // namespace engine
