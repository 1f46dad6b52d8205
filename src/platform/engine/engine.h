#pragma once
// Owns the object tree, the clock, routines, scenes and systems, and runs one frame at a time.
#include "platform/engine/asset_source.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/wall_clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PreferenceStore;

struct EngineOptions {
  std::uint64_t seed = 0x5eed;
  std::filesystem::path assetsFolder;
  // The folder's files in one file (asset_pack.h), read in its place when it is there.
  std::filesystem::path assetsPack{};
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the game runs on. Exactly one exists while the game (or a test) runs.
  static Engine& current();
  static Engine* currentOrNull();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  RoutineScheduler& routines() { return routines_; }

  const WallClock& wallClock() const { return *wallClock_; }
  void setWallClock(std::unique_ptr<WallClock> clock) { wallClock_ = std::move(clock); }

  PreferenceStore& prefs();
  void setPrefs(std::unique_ptr<PreferenceStore> store);

  const std::filesystem::path& assetsFolder() const { return options_.assetsFolder; }
  const AssetSource& assets() const { return assets_; }
  // Reads a packaged resource by its path inside the assets folder. Paths that would leave the
  // folder (absolute, "..") are refused.
  std::optional<std::string> ReadAsset(const std::string& relativePath) const { return assets_.Read(relativePath); }

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Destroys at the end of the frame (or after delay seconds of game time), children with it.
  // Asked for between frames, it happens at the end of the next frame: never in the middle of a
  // callback that may still be using the object.
  void Destroy(Object* object, float delay = 0);
  void Destroy(const Ref<Object>& object, float delay = 0) { Destroy(object.get(), delay); }
  // Keeps a root object (and its subtree) alive across scene loads.
  void DontDestroyOnLoad(GameObject* object);
  // Finds an active object by name among every scene's objects, depth first.
  GameObject* Find(std::string_view name) const;

  // Scenes.
  void RegisterScene(int buildIndex, std::string name, std::function<void(Scene&)> build);
  // Inside a frame the load happens at the frame's end; outside a frame, at once.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return persistent_; }
  // Returns an id for RemoveSceneLoadedListener.
  std::uint64_t AddSceneLoadedListener(std::function<void(Scene&)> listener);
  void RemoveSceneLoadedListener(std::uint64_t id);

  // Systems.
  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    auto system = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class S>
  S* FindSystem() const {
    for (const auto& s : systems_)
      if (auto* typed = dynamic_cast<S*>(s.get())) return typed;
    return nullptr;
  }

  // Frames. Step advances the clock by the real seconds given (the game passes measured frame
  // times, tests and headless runs pass fixed ones).
  void Step(double unscaledDeltaTime);
  void RunFrames(int frames, double fps = 60);
  void RunSeconds(double seconds, double fps = 60);
  bool inFrame() const { return inFrame_; }

  // Application notifications, forwarded to every live component.
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();

  std::size_t liveComponentCount() const;

 private:
  friend class GameObject;
  friend class Component;

  struct DelayedDestroy {
    Ref<Object> object;
    double due;
  };

  void Register(Component& component);
  void QueueStart(Component& component);
  void RunStarts();
  template <class Fn>
  void ForEachLive(Fn&& fn);
  template <class Fn>
  void ForEachSystem(Fn&& fn);
  void Flush();
  void DestroyNow(Object& object);
  void DestroyObjectTree(GameObject& object);
  void DeliverDisable(GameObject& object);
  void DeliverDestroy(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Unregister(Component& component);
  void PerformSceneLoad(int definitionIndex);
  void DestroyAllRoots(Scene& scene);
  int FindScene(int buildIndex) const;
  int FindScene(std::string_view name) const;

  struct SceneDefinition {
    int buildIndex;
    std::string name;
    std::function<void(Scene&)> build;
  };

  EngineOptions options_;
  AssetSource assets_;
  Engine* previous_ = nullptr;
  Time time_;
  double fixedAccumulator_ = 0;
  std::int64_t fixedSteps_ = 0;
  Random random_;
  RoutineScheduler routines_;
  std::unique_ptr<WallClock> wallClock_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;

  std::vector<SceneDefinition> sceneDefinitions_;
  std::unique_ptr<Scene> activeScenePtr_;
  Scene* activeScene_ = nullptr;
  Scene persistent_{-1, "DontDestroyOnLoad"};
  std::optional<int> pendingScene_;
  std::vector<std::pair<std::uint64_t, std::function<void(Scene&)>>> sceneLoaded_;
  std::uint64_t nextListenerId_ = 1;

  std::vector<Component*> live_;  // creation order; null slots are compacted at the end of a frame
  bool liveHasHoles_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<DelayedDestroy> delayedDestroy_;
  bool inFrame_ = false;
};

// Shorthands for the current engine, as game code reads them.
inline void Destroy(Object* object, float delay = 0) { Engine::current().Destroy(object, delay); }
inline void DontDestroyOnLoad(GameObject* object) { Engine::current().DontDestroyOnLoad(object); }

}  // namespace engine
