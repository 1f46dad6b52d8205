/*
 * Runs the game loop and decides when objects start and die. Step advances the clock, sends the
 * frame callbacks, carries out queued destroys and then a requested scene change. Objects hang in
 * trees of unique_ptr under the active or the persistent scene, while live_ lists their components
 * by raw pointer for the callbacks. Destroy marks and queues, and Flush deletes; while inFrame_ is
 * set, LoadScene just notes its request. Unregister blanks slots in live_, and Flush closes the
 * gaps.
 */
#include "platform/engine/engine.h"

#include "platform/engine/log.h"
#include "platform/store/preference_store.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

Engine* g_current = nullptr;

// Destroys during OnDestroy may ask for more destroys; a frame settles within this many rounds.
constexpr int kMaxFlushRounds = 64;

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      assets_(options_.assetsFolder, options_.assetsPack),
      previous_(g_current),
      random_(options_.seed),
      routines_(time_),
      wallClock_(std::make_unique<SystemWallClock>()) {
  // Engines stack: the newest becomes current and its destructor puts the previous one back, so
  // nested engines must be destroyed in reverse order of creation.
  g_current = this;
  activeScenePtr_ = std::make_unique<Scene>(-1, "Untitled");
  activeScene_ = activeScenePtr_.get();
}

Engine::~Engine() {
  // Set so that a LoadScene from a dying component is merely noted. Objects go before the systems,
  // because DestroyObjectTree reports to them, and g_current is restored last so that OnDestroy
  // can still use it.
  inFrame_ = true;
  DestroyAllRoots(*activeScene_);
  DestroyAllRoots(persistent_);
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

PreferenceStore& Engine::prefs() {
  if (!prefs_) prefs_ = PreferenceStore::InMemory();
  return *prefs_;
}

void Engine::setPrefs(std::unique_ptr<PreferenceStore> store) { prefs_ = std::move(store); }

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  if (parent) {
    GameObject& p = parent->gameObject();
    raw->parent_ = &p;
    p.children_.push_back(std::move(object));
  } else {
    raw->scene_ = activeScene_;
    activeScene_->roots_.push_back(std::move(object));
  }
  return raw;
}

void Engine::Destroy(Object* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    // Due in game time, so the wait stands still while the time scale is 0. The object is not
    // marked yet and goes on running; if it dies earlier, Flush drops the entry.
    delayedDestroy_.push_back({Ref<Object>(object), time_.time + delay});
    return;
  }
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // The whole tree is marked at once, though deletion waits for Flush: RunStarts and ForEachLive
    // skip marked components, so these get no further Start or Update.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
      o.destroyRequested_ = true;
      for (auto& c : o.components_) c->destroyRequested_ = true;
      for (auto& child : o.children_) mark(*child);
    };
    mark(*go);
  }
  pendingDestroy_.emplace_back(object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = &object->transform().root()->gameObject();
  if (root->scene_ == &persistent_) return;
  Scene* from = root->scene_;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == root; });
  if (it == from->roots_.end()) return;
  persistent_.roots_.push_back(std::move(*it));
  from->roots_.erase(it);
  root->scene_ = &persistent_;
}

GameObject* Engine::Find(std::string_view name) const {
  std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
    if (!o.activeSelf()) return nullptr;
    if (o.name() == name) return &o;
    for (auto& child : o.children_)
      if (GameObject* found = search(*child)) return found;
    return nullptr;
  };
  for (const Scene* scene : {static_cast<const Scene*>(activeScene_), &persistent_})
    for (const auto& root : scene->roots_)
      if (GameObject* found = search(*root)) return found;
  return nullptr;
}

void Engine::RegisterScene(int buildIndex, std::string name, std::function<void(Scene&)> build) {
  sceneDefinitions_.push_back({buildIndex, std::move(name), std::move(build)});
}

int Engine::FindScene(int buildIndex) const {
  for (std::size_t i = 0; i < sceneDefinitions_.size(); ++i)
    if (sceneDefinitions_[i].buildIndex == buildIndex) return static_cast<int>(i);
  return -1;
}

int Engine::FindScene(std::string_view name) const {
  for (std::size_t i = 0; i < sceneDefinitions_.size(); ++i)
    if (sceneDefinitions_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Engine::LoadScene(int buildIndex) {
  const int index = FindScene(buildIndex);
  if (index < 0) {
    LogError("scene " + std::to_string(buildIndex) + " is not registered");
    return false;
  }
  // During a frame the request waits for the end of Step, and a later request replaces it. True
  // means the scene is registered, not that it has loaded.
  if (inFrame_) {
    pendingScene_ = index;
  } else {
    PerformSceneLoad(index);
  }
  return true;
}

bool Engine::LoadScene(std::string_view name) {
  const int index = FindScene(name);
  if (index < 0) {
    LogError("scene \"" + std::string(name) + "\" is not registered");
    return false;
  }
  return LoadScene(sceneDefinitions_[static_cast<std::size_t>(index)].buildIndex);
}

std::uint64_t Engine::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  const std::uint64_t id = nextListenerId_++;
  sceneLoaded_.emplace_back(id, std::move(listener));
  return id;
}

void Engine::RemoveSceneLoadedListener(std::uint64_t id) {
  std::erase_if(sceneLoaded_, [id](const auto& entry) { return entry.first == id; });
}

void Engine::PerformSceneLoad(int definitionIndex) {
  const SceneDefinition& def = sceneDefinitions_[static_cast<std::size_t>(definitionIndex)];
  const bool wasInFrame = inFrame_;
  inFrame_ = true;  // destroys asked for by the old scene's callbacks or the new scene's build wait
  DestroyAllRoots(*activeScene_);
  activeScenePtr_ = std::make_unique<Scene>(def.buildIndex, def.name);
  activeScene_ = activeScenePtr_.get();
  if (def.build) def.build(*activeScene_);
  // A snapshot: a listener may add or remove listeners.
  const auto listeners = sceneLoaded_;
  for (const auto& [id, listener] : listeners) listener(*activeScene_);
  inFrame_ = wasInFrame;
  // Step has cleared inFrame_ before it calls here, so destroys asked for during the load are
  // carried out now. A LoadScene from build or a listener was noted instead and waits for the next
  // Step.
  if (!inFrame_) Flush();
}

void Engine::DestroyAllRoots(Scene& scene) {
  // Takes the front root each time, because DestroyObjectTree removes it from this list and
  // callbacks may add new roots, which must go too.
  while (!scene.roots_.empty()) {
    GameObject& root = *scene.roots_.front();
    DestroyObjectTree(root);
  }
}

void Engine::Register(Component& component) {
  component.registryIndex_ = live_.size();
  live_.push_back(&component);
}

void Engine::Unregister(Component& component) {
  // The slot is compared first because registryIndex_ is 0 on a component that was not registered,
  // and that slot may be another's. It is blanked, not erased, since a walk over live_ may be
  // under way and the other indices must hold.
  if (component.registryIndex_ < live_.size() && live_[component.registryIndex_] == &component) {
    live_[component.registryIndex_] = nullptr;
    liveHasHoles_ = true;
  }
}

std::size_t Engine::liveComponentCount() const {
  return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [](Component* c) { return c; }));
}

void Engine::QueueStart(Component& component) {
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  pendingStart_.emplace_back(&component);
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Ref<Component>> batch;
  // Swapped out first: a component queued during a Start lands in the fresh queue and waits for
  // the next RunStarts.
  batch.swap(pendingStart_);
  for (const auto& ref : batch) {
    Component* c = ref.get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || c->destroyRequested_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again on its next OnEnable
    c->started_ = true;
    c->Start();
  }
}

template <class Fn>
void Engine::ForEachLive(Fn&& fn) {
  // The count is taken beforehand, so components registered by fn wait for the next pass. Indexing
  // survives live_ growing, which could invalidate iterators.
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    if (!c || !c->started_ || c->destroyRequested_ || !c->isActiveAndEnabled()) continue;
    fn(*c);
  }
}

// By index: a system may be added from inside another system's callback (the first tween made in a
// physics contact, say).
template <class Fn>
void Engine::ForEachSystem(Fn&& fn) {
  for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

void Engine::Step(double unscaledDeltaTime) {
  inFrame_ = true;
  const double unscaled = std::max(0.0, unscaledDeltaTime);
  // The cap applies before the scale: with a maximum of 0.1 s and a scale of 0.5, a 1 s hitch
  // moves the game by 0.05 s, while unscaledTime still gains the full second.
  const double scaled = std::min(unscaled, static_cast<double>(time_.maximumDeltaTime)) * time_.timeScale;
  const double frameStart = time_.time;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = static_cast<float>(unscaled);
  time_.unscaledTime += unscaled;

  ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
  RunStarts();

  // Fixed steps catch up with the game time, each one a whole 0.02 s.
  fixedAccumulator_ += scaled;
  const double fixedDt = time_.fixedDeltaTime;
  // A 0.05 s frame runs two 0.02 s steps and leaves 0.01 s for the next frame. The 1e-9 lets a sum
  // that rounding left a hair short still count as a full step.
  while (fixedAccumulator_ + 1e-9 >= fixedDt) {
    fixedAccumulator_ -= fixedDt;
    time_.inFixedStep = true;
    time_.fixedTime += fixedDt;
    time_.time = time_.fixedTime;
    time_.deltaTime = static_cast<float>(fixedDt);
    ForEachLive([](Component& c) { c.FixedUpdate(); });
    ForEachSystem([&](EngineSystem& s) { s.FixedStep(static_cast<float>(fixedDt)); });
    routines_.RunAfterFixedStep(++fixedSteps_);
    time_.inFixedStep = false;
    RunStarts();
  }

  // The fixed steps overwrote time_.time with their own clock, so the frame's time is rebuilt from
  // its start.
  time_.time = frameStart + scaled;
  time_.deltaTime = static_cast<float>(scaled);
  // No RunStarts follows in this frame, so a component created in Update gets its Start in the
  // next Step.
  ForEachLive([](Component& c) { c.Update(); });
  routines_.RunDue();
  ForEachSystem([](EngineSystem& s) { s.AfterUpdate(); });
  ForEachLive([](Component& c) { c.LateUpdate(); });

  Flush();
  inFrame_ = false;
  if (pendingScene_) {
    const int index = *pendingScene_;
    // Cleared before the load, so a scene requested while this one builds is kept for the next
    // Step.
    pendingScene_.reset();
    PerformSceneLoad(index);
  }
  ForEachSystem([](EngineSystem& s) { s.EndFrame(); });
}

void Engine::RunFrames(int frames, double fps) {
  for (int i = 0; i < frames; ++i) Step(1.0 / fps);
}

void Engine::RunSeconds(double seconds, double fps) {
  // Whole frames; the tolerance keeps 0.3 s at 60 fps from becoming 17 frames through rounding.
  const int frames = static_cast<int>(seconds * fps + 1e-6);
  RunFrames(frames, fps);
}

void Engine::Flush() {
  // Each round queues the delayed destroys now due and then deletes one batch; what OnDestroy asks
  // for makes the next round. After 64 rounds the remainder stays queued for the next Flush.
  for (int round = 0; round < kMaxFlushRounds; ++round) {
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
      if (!it->object) {
        it = delayedDestroy_.erase(it);
      } else if (time_.time + 1e-6 >= it->due) {
        Object* o = it->object.get();
        it = delayedDestroy_.erase(it);
        const bool wasInFrame = inFrame_;
        inFrame_ = true;
        Destroy(o);
        inFrame_ = wasInFrame;
      } else {
        ++it;
      }
    }
    if (pendingDestroy_.empty()) break;
    std::vector<Ref<Object>> batch;
    batch.swap(pendingDestroy_);
    const bool wasInFrame = inFrame_;
    inFrame_ = true;
    for (const auto& ref : batch)
      if (Object* o = ref.get()) DestroyNow(*o);
    inFrame_ = wasInFrame;
  }
  if (liveHasHoles_) {
    std::erase(live_, nullptr);
    // The indices must match the closed-up list again, or Unregister would miss its slot and leave
    // a dangling pointer.
    for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->registryIndex_ = i;
    liveHasHoles_ = false;
  }
}

void Engine::DestroyNow(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyObjectTree(*go);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*c);
  }
}

// Index loops: callbacks may add children or components while we walk.
void Engine::DeliverDisable(GameObject& object) {
  for (std::size_t i = 0; i < object.children_.size(); ++i) DeliverDisable(*object.children_[i]);
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    // Routines go first, so none resumes on a component being torn down. The flag is cleared
    // before OnDisable runs, so one OnEnable is not answered twice if the callback leads back
    // here.
    routines_.Forget(*c);
    if (c->enableDelivered_) {
      c->enableDelivered_ = false;
      c->OnDisable();
    }
  }
}

void Engine::DeliverDestroy(GameObject& object) {
  for (std::size_t i = 0; i < object.children_.size(); ++i) DeliverDestroy(*object.children_[i]);
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->destroyDelivered_) continue;
    c->destroyDelivered_ = true;
    routines_.Forget(*c);
    // OnDestroy only reaches components that woke up, as it does for objects never activated.
    if (c->awoken_) c->OnDestroy();
    // Again, because OnDestroy may have started routines of its own.
    routines_.Forget(*c);
  }
}

void Engine::DestroyObjectTree(GameObject& object) {
  object.destroyRequested_ = true;
  // Children first, and every OnDisable before any OnDestroy.
  DeliverDisable(object);
  DeliverDestroy(object);
  // Runs after the callbacks but before the tree is freed: systems can still look at each object,
  // and blanked slots keep live_ from pointing at freed components.
  std::function<void(GameObject&)> release = [&](GameObject& o) {
    for (auto& child : o.children_) release(*child);
    ForEachSystem([&](EngineSystem& s) { s.OnObjectDestroyed(o); });
    for (auto& c : o.components_) Unregister(*c);
  };
  release(object);
  // Searched only now, as the callbacks may have changed the list. The pointer is moved out before
  // the erase, so the tree is freed when the list is whole again.
  auto& siblings = object.siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != siblings.end()) {
    std::unique_ptr<GameObject> doomed = std::move(*it);
    siblings.erase(it);
  }
}

// The same order as for a tree: OnDisable, OnDestroy, then removal. Systems are not told, as the
// owning object lives on.
void Engine::DestroyComponentNow(Component& component) {
  GameObject& owner = component.gameObject();
  routines_.Forget(component);
  if (component.enableDelivered_) {
    component.enableDelivered_ = false;
    component.OnDisable();
  }
  if (!component.destroyDelivered_) {
    component.destroyDelivered_ = true;
    if (component.awoken_) component.OnDestroy();
  }
  routines_.Forget(component);
  Unregister(component);
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&](const auto& p) { return p.get() == &component; });
  if (it != owner.components_.end()) {
    std::unique_ptr<Component> doomed = std::move(*it);
    owner.components_.erase(it);
  }
}

// Reaches disabled and not yet started components too; having woken up is enough.
void Engine::NotifyApplicationPause(bool paused) {
  for (std::size_t i = 0, n = live_.size(); i < n; ++i)
    if (Component* c = live_[i]; c && c->awoken_ && !c->destroyDelivered_) c->OnApplicationPause(paused);
}

void Engine::NotifyApplicationQuit() {
  for (std::size_t i = 0, n = live_.size(); i < n; ++i)
    if (Component* c = live_[i]; c && c->awoken_ && !c->destroyDelivered_) c->OnApplicationQuit();
}

}  // namespace engine
