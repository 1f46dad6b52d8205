#pragma once
// The game's sound clips, looked up by name. The clip list is filled by the scene set-up; the
// name-to-clip pool is built when the holder starts.
#include "platform/engine/component.h"

#include <cstdint>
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

  // The clip stored under name, or null.
  const AudioClip* TryGetAudioClip(std::string_view name) const;

 protected:
  void Start() override;
};

}  // namespace boltbox
