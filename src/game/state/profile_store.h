#pragma once
// The typed reads and writes both profile classes are made of: each goes to the engine's
// preference store at once. A flag is the integer 1 (true) or 0 and reads true only when it is 1.
//
// A read never resets progress silently: a value of another type is converted when it holds a
// clean integer (text "4", the real 4.0; logged as a warning) and read as the default otherwise
// (logged as an error); an integer beyond 32 bits saturates (logged as an error).
#include <climits>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace boltbox::profile {

int GetInt(std::string_view key, int defaultValue);
// GetInt held to [low, high]; a stored value outside is logged as an error and read clamped.
int GetCount(std::string_view key, int defaultValue, int low, int high = INT_MAX);
void SetInt(std::string_view key, int value);
// Several integers in one store write.
void SetInts(std::initializer_list<std::pair<std::string_view, int>> values);
bool GetFlag(std::string_view key, bool defaultValue);
void SetFlag(std::string_view key, bool value);
// An integer stored under a text key reads as its decimal text (logged as a warning).
std::string GetString(std::string_view key);
void SetString(std::string_view key, std::string_view value);

// Every profile write `writes` makes is saved together: after a kill all of them or none.
bool WriteTogether(const std::function<void()>& writes);

// a + b, held at INT_MIN and INT_MAX instead of overflowing: every add to a stored count uses it.
int SaturatingAdd(int a, int b);

}  // namespace boltbox::profile
