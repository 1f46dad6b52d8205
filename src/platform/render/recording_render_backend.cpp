/*
 * Turns each non-empty geometry call into a one-record summary, taking its clip from the last
 * SetClip.
 */
#include "platform/render/recording_render_backend.h"

#include "platform/render/texture.h"

#include <algorithm>

namespace engine {

void RecordingRenderBackend::BeginFrame(Color clear) {
  clear_ = clear;
  // Only the draws go; a clip set earlier stays in force until SetClip changes it.
  draws_.clear();
}

void RecordingRenderBackend::DrawGeometry(std::span<const DrawVertex> vertices, std::span<const int> indices,
                                          const Texture* texture) {
  if (vertices.empty()) return;
  RecordedDraw draw;
  draw.vertexCount = vertices.size();
  draw.indexCount = indices.size();
  draw.textureId = texture ? texture->id() : 0;
  draw.color = vertices.front().color;
  // Starting from the first vertex keeps the origin out of the box: (5, 7) and (9, 3) give (5, 3)
  // to (9, 7).
  draw.boundsMin = draw.boundsMax = vertices.front().position;
  for (const DrawVertex& v : vertices) {
    draw.boundsMin = {std::min(draw.boundsMin.x, v.position.x), std::min(draw.boundsMin.y, v.position.y)};
    draw.boundsMax = {std::max(draw.boundsMax.x, v.position.x), std::max(draw.boundsMax.y, v.position.y)};
  }
  draw.clip = clip_;
  draws_.push_back(draw);
}

}  // namespace engine
