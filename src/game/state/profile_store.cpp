#include "game/state/profile_store.h"

#include "platform/engine/engine.h"
#include "platform/store/preference_store.h"

namespace boltbox::profile {
namespace {

engine::PreferenceStore& Store() { return engine::Engine::current().prefs(); }

}  // namespace

int GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
bool GetFlag(std::string_view key, bool defaultValue) { return Store().GetInt(key, defaultValue ? 1 : 0) == 1; }
void SetFlag(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }
std::string GetString(std::string_view key) { return Store().GetString(key, ""); }
void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

}  // namespace boltbox::profile
