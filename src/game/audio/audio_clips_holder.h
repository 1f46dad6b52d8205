#pragma once
// The game's sound clips, looked up by name. The clip list is filled by the scene set-up; the
// name-to-clip pool is built when the holder starts. Clips may instead be made on demand: listed
// by name with the function that makes one, made side by side once the game has shown its first
// frame (MakePendingClips), and any asked for before then made at once.
#include "platform/engine/component.h"
#include "platform/engine/side_work.h"

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace boltbox {

// Mono 16-bit PCM. The name is the clip's asset name, which is its sound name.
struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  std::vector<std::int16_t> samples;

  float lengthSeconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

class AudioClipsHolder : public engine::Component {
 public:
  // Empty entries are skipped; names must be unique (a repeat is logged and ignored).
  std::vector<std::shared_ptr<const AudioClip>> soundList;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> audioPool;

  using ClipMaker = std::function<AudioClip(std::string_view name)>;
  // Whether pending clips are made on other threads or each when it is collected.
  engine::SideThreads threads = engine::kSideThreads;

  // The clips of these names are made by `make` when first needed, not now.
  void MakeOnDemand(std::vector<std::string_view> names, ClipMaker make);
  // Starts making every clip still to be made (see threads).
  void MakePendingClips();
  bool pendingClips() const { return !onDemand_.empty() && made_.size() < onDemand_.size(); }

  // The clip stored under name (made now if it is made on demand and not yet ready), or null.
  const AudioClip* TryGetAudioClip(std::string_view name);

 protected:
  void Start() override;

 private:
  std::vector<std::string_view> onDemand_;
  ClipMaker make_;
  std::map<std::string_view, std::shared_future<AudioClip>> making_;
  std::map<std::string_view, std::shared_ptr<const AudioClip>, std::less<>> made_;
};

}  // namespace boltbox
