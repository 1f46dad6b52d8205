#pragma once
// What the game tells its page (web/shell.html); each call is a no-op when the page lacks it.
namespace boltbox::page {

// The first frame is on the canvas: the page drops its loading bar and notes the time.
void FirstFrameShown();
// Writes were committed to the data folder (the store's count so far): the page copies the folder
// to IndexedDB.
void SaveDataFolder(double writes);

}  // namespace boltbox::page
