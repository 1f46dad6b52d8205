#pragma once
// What the game tells its page (web/shell.html), and what it reads of it; each call to the page is
// a no-op when the page lacks it.
#include "platform/render/render_backend.h"

namespace boltbox::page {

struct CanvasSize {
  engine::PixelSize pixels;  // device pixels, at least 1×1
  float pixelRatio = 1;      // device pixels per CSS pixel
};

// The canvas as the page lays it out now: the window's size, which turns with the phone.
CanvasSize Canvas();

// The first frame is on the canvas: the page drops its loading bar and notes the time.
void FirstFrameShown();
// Writes were committed to the data folder (the store's count so far): the page copies the folder
// to IndexedDB.
void SaveDataFolder(double writes);

}  // namespace boltbox::page
