#pragma once
// The engine's options as the game binary runs with them: its assets are the pack the build puts
// beside the binary when it is there (what ships), else the source tree's assets folder.
#include "platform/engine/engine.h"

#include <cstdint>

namespace boltbox {

engine::EngineOptions GameEngineOptions(std::uint64_t seed = engine::EngineOptions{}.seed);

}  // namespace boltbox
