/*
 * Draws frames in one of two ways behind the same calls, and whether Impl holds a framebuffer
 * decides which. In software, BeginFrame opens a frame on the framebuffer's pixels, draws and
 * clips are only recorded by the canvas, and Present or ReadPixels has them rasterised; the
 * accelerated way hands each draw to SDL at once. Both keep a converted copy of a texture by its
 * id, made at its first draw and dropped at the Present after its source is gone. A frame runs
 * BeginFrame, then clips and draws, then Present.
 */
#include "platform/render/sdl_render_backend.h"

#include "platform/engine/log.h"
#include "platform/render/software_canvas.h"
#include "platform/render/software_framebuffer.h"
#include "platform/render/texture.h"
#include "platform/render/upright_column.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The weak pointer tells when the source is gone without keeping it alive. The SDL texture is a
// bare handle, so whoever erases an entry must destroy it first.
struct Upload {
  std::weak_ptr<const Texture> source;
  SDL_Texture* texture = nullptr;
};

struct TexelUpload {
  std::weak_ptr<const Texture> source;
  TexelImage texels;
};

// Drawing threads besides the game's: a few are enough to spread a frame over the cores.
int DrawingHelpers() {
  // hardware_concurrency may return 0 when the count is unknown; the clamp turns the resulting -1
  // into no helpers. Two cores give 1 helper, eight give 3.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, 3);
}

}  // namespace

// Two ways to draw: on the CPU with the game's own rasteriser (software, the default: SDL's
// software triangles are slow and snap vertices to whole pixels), or through an accelerated
// SDL_Renderer.
struct SdlRenderBackend::Impl {
  // Software.
  std::unique_ptr<SoftwareFramebuffer> framebuffer;
  std::unique_ptr<SoftwareCanvas> canvas;
  // The canvas holds pointers to these texels until it finishes the frame. Adding entries to an
  // unordered_map does not move the existing ones, so later draws leave those pointers valid.
  std::unordered_map<std::uint64_t, TexelUpload> texels;
  PixelLayout texelLayout;

  // Accelerated.
  SDL_Renderer* renderer = nullptr;
  std::shared_ptr<void> window;  // the window drawn into, kept open until the renderer is gone
  bool uprightColumn = false;
  std::unordered_map<std::uint64_t, Upload> uploads;
  std::vector<SDL_Vertex> vertices;

  // The textures go before the renderer, which would free them itself and leave dangling handles
  // here. The window member is released after this body, so it outlives both.
  ~Impl() {
    for (auto& [id, upload] : uploads) SDL_DestroyTexture(upload.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
  }

  // Prefers the copy the texture itself keeps in this layout, then the cached one, and converts
  // the image only when neither exists.
  const TexelImage& TexelsFor(const Texture& source) {
    if (const TexelImage* kept = source.TexelsFor(texelLayout)) return *kept;
    if (auto it = texels.find(source.id()); it != texels.end()) return it->second.texels;
    return texels.emplace(source.id(), TexelUpload{source.weak_from_this(), TexelImage(source.image(), texelLayout)})
        .first->second.texels;
  }

  SDL_Texture* TextureFor(const Texture& source) {
    if (auto it = uploads.find(source.id()); it != uploads.end()) return it->second.texture;
    const RgbaImage& image = source.image();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
    // A failed upload is not cached, so the next draw with this texture tries again.
    if (!texture) {
      LogError(std::string("texture upload failed: ") + SDL_GetError());
      return nullptr;
    }
    // The pitch is width * 4 because RgbaImage rows are four bytes a pixel with no padding. RGBA32
    // names the byte order r, g, b, a on every platform.
    SDL_UpdateTexture(texture, nullptr, image.bytes(), image.width() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    uploads.emplace(source.id(), Upload{source.weak_from_this(), texture});
    return texture;
  }


  // An upright, evenly tinted textured rectangle goes through the blitter, which samples the
  // texture exactly (the software triangle path maps texels unevenly). False when it is not one.
  bool CopyUprightQuad(std::span<const DrawVertex> v, std::span<const int> indices, SDL_Texture* texture,
                       const Texture& source) {
    if (v.size() != 4 || indices.size() != 6) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const DrawVertex& p : v) {
      if (!(p.color == v[0].color)) return false;
      x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
      y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    const DrawVertex* topLeft = nullptr;
    const DrawVertex* bottomRight = nullptr;
    // Exact float comparison is right here, as the bounds are copies of these very coordinates. A
    // vertex off the corners means a rotated or skewed quad, which is left to the triangles.
    for (const DrawVertex& p : v) {
      const bool left = p.position.x == x0, right = p.position.x == x1;
      const bool top = p.position.y == y0, bottom = p.position.y == y1;
      if (!(left || right) || !(top || bottom)) return false;
      if (left && top) topLeft = &p;
      if (right && bottom) bottomRight = &p;
    }
    if (!topLeft || !bottomRight) return false;
    const Vec2 a = topLeft->uv, b = bottomRight->uv;
    const float w = static_cast<float>(source.width()), h = static_cast<float>(source.height());
    // The source rectangle is in texels and never has a negative size; a mirrored direction goes
    // into flip instead. On a 64-texel-wide texture, u from 0.5 at the left to 0.25 at the right
    // gives x 16, width 16 and a horizontal flip.
    const SDL_Rect src{static_cast<int>(std::lround(std::min(a.x, b.x) * w)),
                       static_cast<int>(std::lround(std::min(a.y, b.y) * h)),
                       static_cast<int>(std::lround(std::abs(b.x - a.x) * w)),
                       static_cast<int>(std::lround(std::abs(b.y - a.y) * h))};
    if (src.w <= 0 || src.h <= 0) return true;
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    const int flip = (a.x > b.x ? SDL_FLIP_HORIZONTAL : 0) | (a.y > b.y ? SDL_FLIP_VERTICAL : 0);
    const Color c = v[0].color;
    // The tint is state of the cached SDL texture, not of this one copy, so it is set back to
    // white below and does not linger on the texture.
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
    SDL_RenderCopyExF(renderer, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
  }

  PixelSize RendererSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {w, h};
  }

  ScreenRect Column() const {
    return GameArea(RendererSize(), uprightColumn);
  }

  // The ground over the whole window, then the clear inside the column, which becomes the
  // viewport: draws and clips are in its pixels from here on.
  void BeginAcceleratedFrame(Color clear) {
    // Viewport and clip persist in the renderer from the last frame. With both reset, a column as
    // wide as the window can return early and draw over the whole output.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    const Rgba8 c = ToRgba8(clear);
    const ScreenRect column = Column();
    const PixelSize whole = RendererSize();
    if (column.width == whole.width) {
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
      SDL_RenderClear(renderer);
      return;
    }
    SDL_SetRenderDrawColor(renderer, kWindowGround.r, kWindowGround.g, kWindowGround.b, kWindowGround.a);
    SDL_RenderClear(renderer);
    const SDL_Rect viewport{column.x, column.y, column.width, column.height};
    SDL_RenderSetViewport(renderer, &viewport);
    const SDL_Rect inside{0, 0, column.width, column.height};
    // SDL_RenderClear ignores the viewport, so the column is cleared by filling a rectangle.
    // Blending is off for it, or a clear colour with alpha would mix with the ground; later draws
    // need it on again.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer, &inside);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }

  // Must run once the canvas has let go of its recorded draws, since those point into texels.
  void DropReleasedTextures() {
    std::erase_if(uploads, [](auto& entry) {
      if (!entry.second.source.expired()) return false;
      SDL_DestroyTexture(entry.second.texture);
      return true;
    });
    std::erase_if(texels, [](auto& entry) { return entry.second.source.expired(); });
  }

  // The frame's pixels; textures are kept in the layout of the pixels they are drawn into.
  void BeginSoftwareFrame(Color clear) {
    const PixelView view = framebuffer->Acquire();
    // Texels converted for another layout would show wrong colours, so all are dropped and
    // converted again as they are drawn.
    if (!(view.layout == texelLayout)) {
      texels.clear();
      texelLayout = view.layout;
    }
    canvas->Begin(view, clear);
  }
};

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderBackend::~SdlRenderBackend() = default;

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Offscreen(PixelSize size) {
  auto impl = std::make_unique<Impl>();
  impl->framebuffer = SoftwareFramebuffer::Offscreen(size);
  if (!impl->framebuffer) return nullptr;
  impl->canvas = std::make_unique<SoftwareCanvas>(DrawingHelpers());
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
}

// Null on failure, with the window reference given up along with the half-built Impl. The
// framebuffer is set only on the software path, which is what every method tests.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForNativeWindow(std::shared_ptr<void> sdlWindow,
                                                                  bool accelerated, bool uprightColumn) {
  auto impl = std::make_unique<Impl>();
  if (!accelerated) {
    impl->framebuffer = SoftwareFramebuffer::ForWindow(std::move(sdlWindow), uprightColumn);
    if (!impl->framebuffer) return nullptr;
    impl->canvas = std::make_unique<SoftwareCanvas>(DrawingHelpers());
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
  }
  impl->window = std::move(sdlWindow);
  impl->uprightColumn = uprightColumn;
  auto* window = static_cast<SDL_Window*>(impl->window.get());
  impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!impl->renderer) {
    LogError(std::string("window renderer not created: ") + SDL_GetError());
    return nullptr;
  }
  // This mode governs untextured geometry; textures carry their own, set at upload.
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
}

// The software rasteriser samples pixel centres: a ring one pixel wide could leave an edge that
// runs along a pixel boundary with no part-covered pixel at all, two always leave one.
float SdlRenderBackend::featherPixels() const { return impl_->framebuffer ? 2.0f : 1.0f; }

PixelSize SdlRenderBackend::outputSize() const {
  if (impl_->framebuffer) return impl_->framebuffer->size();
  const ScreenRect column = impl_->Column();
  return {column.width, column.height};
}

void SdlRenderBackend::BeginFrame(Color clear) {
  if (impl_->framebuffer) {
    impl_->BeginSoftwareFrame(clear);
    return;
  }
  impl_->BeginAcceleratedFrame(clear);
}

// Software draws are only recorded here. Accelerated ones try the blitter first and fall back to
// triangles, for which the vertices are converted into a buffer reused between draws.
void SdlRenderBackend::DrawGeometry(std::span<const DrawVertex> vertices, std::span<const int> indices,
                                    const Texture* texture) {
  if (vertices.empty()) return;
  if (impl_->framebuffer) {
    impl_->canvas->Draw(vertices, indices, texture ? &impl_->TexelsFor(*texture) : nullptr);
    return;
  }
  SDL_Texture* sdlTexture = texture ? impl_->TextureFor(*texture) : nullptr;
  // Without its texture the shape would come out as a plain tinted block, so it is left out.
  if (texture && !sdlTexture) return;
  if (sdlTexture && impl_->CopyUprightQuad(vertices, indices, sdlTexture, *texture)) return;
  auto& out = impl_->vertices;
  out.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const DrawVertex& v = vertices[i];
    out[i].position = {v.position.x, v.position.y};
    out[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    out[i].tex_coord = {v.uv.x, v.uv.y};
  }
  // With null indices SDL takes the vertices in order, three to a triangle.
  SDL_RenderGeometry(impl_->renderer, sdlTexture, out.data(), static_cast<int>(out.size()),
                     indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderBackend::SetClip(std::optional<ScreenRect> clip) {
  if (impl_->framebuffer) {
    impl_->canvas->SetClip(clip);
    return;
  }
  if (!clip) {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    return;
  }
  // Negative sizes become 0: an empty clip must not turn into an invalid rectangle.
  const SDL_Rect rect{clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0)};
  SDL_RenderSetClipRect(impl_->renderer, &rect);
}

std::optional<RgbaImage> SdlRenderBackend::ReadPixels() {
  if (impl_->framebuffer) {
    // Recorded draws reach the pixels only now. More may follow before Present, and the canvas
    // then draws just those on top.
    impl_->canvas->Finish();
    const PixelView& frame = impl_->framebuffer->shown();
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return std::nullopt;
    RgbaImage image(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        image.Set(x, y, frame.layout.Unpack(frame.pixels[static_cast<std::ptrdiff_t>(y) * frame.stride + x]));
    return image;
  }
  const PixelSize size = impl_->RendererSize();
  RgbaImage image(size.width, size.height);
  if (image.empty()) return std::nullopt;
  SDL_Rect viewport;
  SDL_RenderGetViewport(impl_->renderer, &viewport);
  // A null rectangle reads only the viewport, so it is widened to the whole window for the read.
  // It is put back before the result is checked, so later draws stay in the column's pixels even
  // after a failure.
  SDL_RenderSetViewport(impl_->renderer, nullptr);
  const int rc = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.bytes(), size.width * 4);
  SDL_RenderSetViewport(impl_->renderer, &viewport);
  if (rc != 0) {
    LogError(std::string("reading the frame failed: ") + SDL_GetError());
    return std::nullopt;
  }
  return image;
}

void SdlRenderBackend::Present() {
  if (impl_->framebuffer) {
    // The order matters: the pixels must be complete before they are shown, and the canvas lets go
    // of them afterwards, before the textures it drew from are dropped.
    impl_->canvas->Finish();
    impl_->framebuffer->Present();
    impl_->canvas->Release();
  } else {
    SDL_RenderPresent(impl_->renderer);
  }
  impl_->DropReleasedTextures();
}

std::int64_t SdlRenderBackend::lastDrawnPixels() const { return impl_->canvas ? impl_->canvas->lastDrawnPixels() : 0; }

// Only one of the two maps is ever filled, depending on the way of drawing. Textures that supply
// their own texels in the frame's layout are not counted.
std::size_t SdlRenderBackend::uploadedTextureCount() const { return impl_->uploads.size() + impl_->texels.size(); }

}  // namespace engine
