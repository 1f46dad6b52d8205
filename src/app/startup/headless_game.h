#pragma once
// The whole game wired for a run without a window: the service stand-ins on a data folder, a
// phone-sized screen, the pointer and the interface's pointer bridge (taps reach the interface as
// they do in the window), silent sound and the three scenes. The caller loads the splash scene.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/render_backend.h"

namespace engine {
class Engine;
}

namespace boltbox {

struct AudioClip;

inline constexpr engine::PixelSize kHeadlessScreen{1080, 1920};

// clips: the sounds an earlier start of this process synthesized; none: synthesized now.
void PrepareHeadlessGame(engine::Engine& engine, const std::filesystem::path& dataFolder,
                         engine::PixelSize screen = kHeadlessScreen,
                         std::optional<std::vector<std::shared_ptr<const AudioClip>>> clips = std::nullopt);

}  // namespace boltbox
