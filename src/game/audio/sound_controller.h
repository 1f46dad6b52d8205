#pragma once
// Plays every sound effect by name on one effects source and the scene's music on the music
// source, under the player's sound and music switches. One per run, kept across scene loads; the
// first one made wins and later copies remove themselves.
#include "game/audio/audio_clips_holder.h"
#include "platform/audio/audio_backend.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/listener_list.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace boltbox {

class SoundController : public engine::Component {
 public:
  static inline SoundController* instance = nullptr;

  // What a source plays and how; a muted source still takes clips but sends nothing out.
  struct AudioSource {
    std::string clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
  };

  // Null: a silent output of its own.
  explicit SoundController(std::shared_ptr<engine::AudioBackend> backend = nullptr);

  // The controller object with its clip holder, filled with the synthesized sounds, as the splash
  // scene sets it up. Returns the controller made (a copy that removes itself if one is running).
  // A process that starts the game again may hand over the clips an earlier start synthesized.
  static SoundController* Create(std::shared_ptr<engine::AudioBackend> backend,
                                 std::optional<std::vector<std::shared_ptr<const AudioClip>>> clips = std::nullopt);

  AudioSource soundMusic{{}, 0.6f, false, true};
  AudioSource soundGame;
  std::function<void()> soundClickAction;
  engine::Ref<AudioClipsHolder> audioClipHolder;
  // The music each scene plays, by scene name; a scene not listed keeps what is playing.
  std::map<std::string, std::string, std::less<>> sceneMusic;

  void SetStatusSound();
  void SetMusic(bool value);
  void SetSound(bool value);
  void PlaySound(std::string_view name);
  void PlaySound(std::string_view name, float _volume);
  void PlaySoundClick();
  void AddSoundForButton(engine::ui::Button* b);
  void AddSoundForButtons(engine::GameObject& target);

  // Starts the named track looping on the music source; the same track already set carries on.
  void PlayMusic(std::string_view name);
  void StopMusic();

  // The medium haptic pulse of a level's end, when the player's vibration switch is on. True when
  // it pulsed.
  bool PlayHapticEndLevel();

  engine::AudioBackend& backend() const { return *backend_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::uint64_t sceneLoadedListener_ = 0;
  const AudioClip* FindClip(std::string_view name);
  int updates_ = 0;
  engine::AudioClipId Loaded(const AudioClip& clip);
  void StartMusicOutput();
  void OnSceneLoaded(std::string_view sceneName);

  std::shared_ptr<engine::AudioBackend> backend_;
  std::unordered_map<std::string, engine::AudioClipId> loaded_;
  std::vector<std::pair<engine::Ref<engine::ui::Button>, engine::ui::ListenerId>> clickListeners_;
};

}  // namespace boltbox
