#pragma once
// Text from outside (files, the store, the network) as it may appear in a log or an error message:
// printable ASCII kept, every other byte written as \xNN, and long texts cut.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::string Printable(std::string_view text, std::size_t maxBytes = 64);

}  // namespace engine
