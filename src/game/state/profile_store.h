#pragma once
// The typed reads and writes both profile classes are made of: each goes to the engine's
// preference store at once. A flag is the integer 1 (true) or 0 and reads true only when it is 1.
#include <string>
#include <string_view>

namespace boltbox::profile {

int GetInt(std::string_view key, int defaultValue);
void SetInt(std::string_view key, int value);
bool GetFlag(std::string_view key, bool defaultValue);
void SetFlag(std::string_view key, bool value);
std::string GetString(std::string_view key);
void SetString(std::string_view key, std::string_view value);

}  // namespace boltbox::profile
