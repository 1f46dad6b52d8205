#pragma once
// A word painted into a picture over a drop shadow of itself: the name banners of the power-up
// gift popup, which shows its name as a picture.
#include <optional>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/sprite.h"
#include "platform/ui/font_library.h"

namespace engine {
class Engine;
}

namespace boltbox {

// The shadow sits `shadowOffset` pixels straight down. Nothing when no font is available.
std::optional<engine::Sprite> TextPicture(engine::Engine& engine, std::string_view text, int pixelSize,
                                          engine::Color fill, engine::Color shadow, int shadowOffset,
                                          engine::ui::FontFace face = engine::ui::FontFace::Body);

}  // namespace boltbox
