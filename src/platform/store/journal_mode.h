#pragma once
// The store's journal. On a disk, WAL: a commit appends to the log and never rewrites the file. In
// a browser page the store's folder is copied to IndexedDB after each commit; WAL's log and index
// would be copied beside a file they no longer match whenever a copy is cut short, while a rollback
// journal is gone by the end of each commit, so every copy holds one whole committed file.
namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kStoreJournalMode = "delete";
#else
inline constexpr const char* kStoreJournalMode = "wal";
#endif

}  // namespace engine
