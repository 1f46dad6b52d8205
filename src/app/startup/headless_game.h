#pragma once
// The whole game wired for a run without a window: the service stand-ins on a data folder, a
// phone-sized screen, the pointer and the interface's pointer bridge (taps reach the interface as
// they do in the window), silent sound and the three scenes. The caller loads the splash scene.
#include <filesystem>

#include "platform/render/render_backend.h"

namespace engine {
class Engine;
}

namespace boltbox {

inline constexpr engine::PixelSize kHeadlessScreen{1080, 1920};

void PrepareHeadlessGame(engine::Engine& engine, const std::filesystem::path& dataFolder,
                         engine::PixelSize screen = kHeadlessScreen);

}  // namespace boltbox
