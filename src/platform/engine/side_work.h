#pragma once
// Work handed to another thread and collected later. Where no thread can be started (the browser
// build has none) the work is deferred instead: it runs when collected, on the collecting thread.
// The browser's C++ library must be asked for deferred work outright: asked for a thread "or else
// deferred", it tries the thread, and the failed start releases a shared state that waits for a run
// that never comes, so the page's one thread spins there for ever.
#include <future>
#include <type_traits>
#include <utility>

namespace engine {

enum class SideThreads { available, none };

#ifdef __EMSCRIPTEN__
inline constexpr SideThreads kSideThreads = SideThreads::none;
#else
inline constexpr SideThreads kSideThreads = SideThreads::available;
#endif

// Starts work on another thread where threads are available, or defers it until it is collected.
template <class Work>
std::future<std::invoke_result_t<std::decay_t<Work>>> StartBeside(SideThreads threads, Work&& work) {
  const std::launch launch =
      threads == SideThreads::available ? std::launch::async | std::launch::deferred : std::launch::deferred;
  return std::async(launch, std::forward<Work>(work));
}

}  // namespace engine
