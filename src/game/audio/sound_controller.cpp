/*
 * Turns sound names into backend calls. A name goes to the clip holder for its samples, which are
 * encoded and loaded into the backend on first use; the id kept in loaded_ serves later plays.
 * Create builds the objects, Awake claims the single instance and registers the scene listener,
 * and Start applies the saved switches before the first track. The music source remembers its
 * track while muted, so switching music on can resume it.
 */
#include "game/audio/sound_controller.h"

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_synth.h"
#include "game/state/const_tables.h"
#include "game/state/persistent_instance.h"
#include "game/state/user_data.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/haptics.h"
#include "platform/ui/button.h"

#include <algorithm>

namespace boltbox {

// A null backend becomes a silent one, so the other methods use backend_ without a check.
SoundController::SoundController(std::shared_ptr<engine::AudioBackend> backend)
    : sceneMusic{{std::string(ConstGame::name_scene_home), std::string(ConstNameSound::bg_home)},
                 {std::string(ConstGame::name_scene_gameplay), std::string(ConstNameSound::bg_gameplay)}},
      backend_(backend ? std::move(backend) : std::make_shared<engine::SilentAudioBackend>()) {}

SoundController* SoundController::Create(std::shared_ptr<engine::AudioBackend> backend,
                                         std::optional<std::vector<std::shared_ptr<const AudioClip>>> clips) {
  // Awake looks for the holder among the children, so the child is made and filled before the
  // controller is added.
  auto* object = engine::GameObject::Create("SoundController");
  auto* holder = engine::GameObject::Create("AudioClipsHolder", &object->transform())->AddComponent<AudioClipsHolder>();
  // A copy removes itself at once: no need to synthesize its clips. The game's own are made after
  // its first frame is shown (see Update), so they do not hold that frame back.
  if (!instance && clips) holder->soundList = std::move(*clips);
  // Clips handed over, even as an empty list, rule out making them on demand. The names are views
  // of string literals, so the holder can keep them.
  if (!instance && !clips)
    holder->MakeOnDemand({ConstNameSound::all.begin(), ConstNameSound::all.end()}, SynthesizeSound);
  return object->AddComponent<SoundController>(std::move(backend));
}

void SoundController::Awake() {
  // A copy that fails the claim leaves here with no click action and a listener id of 0.
  if (!ClaimPersistentInstance(instance, *this)) return;
  audioClipHolder = gameObject().GetComponentInChildren<AudioClipsHolder>(true);
  // The callbacks hold a Ref and check get(), since a button or the engine may call them once the
  // controller has gone.
  const engine::Ref<SoundController> self(this);
  soundClickAction = [self] {
    if (SoundController* controller = self.get()) controller->PlaySoundClick();
  };
  sceneLoadedListener_ = engine().AddSceneLoadedListener([self](engine::Scene& scene) {
    if (SoundController* controller = self.get()) controller->OnSceneLoaded(scene.name());
  });
}

void SoundController::Start() {
  if (instance != this) return;
  // The switches come first, so a player with music off does not hear the track start. The active
  // scene is then handled directly, as the listener hears only loads after it was added.
  SetStatusSound();
  OnSceneLoaded(engine().activeScene().name());
}

// updates_ goes 0, 1, 2 and stays there: only the call that makes it 2 gets past the check, so the
// request is made once.
void SoundController::Update() {
  // The first update comes before the first frame is drawn, the second after it is shown.
  if (instance != this || updates_ > 1 || ++updates_ < 2) return;
  if (audioClipHolder) audioClipHolder->MakePendingClips();
}

void SoundController::OnDestroy() {
  // A copy has no listener to remove, and must leave instance and the backend's output to the
  // running controller.
  if (sceneLoadedListener_) engine().RemoveSceneLoadedListener(sceneLoadedListener_);
  if (instance != this) return;
  instance = nullptr;
  backend_->StopAll();
}

void SoundController::SetStatusSound() {
  SetMusic(UserData::statusMusic());
  SetSound(UserData::statusSound());
}

void SoundController::SetMusic(bool value) {
  // mute starts false, so switching music on at start-up does nothing here and PlayMusic begins
  // the track. Switching off keeps the clip name for StartMusicOutput to use later.
  if (soundMusic.mute == !value) return;
  soundMusic.mute = !value;
  if (soundMusic.mute)
    backend_->StopMusic();
  else
    StartMusicOutput();
}

void SoundController::SetSound(bool value) { soundGame.mute = !value; }

void SoundController::PlaySound(std::string_view name) { PlaySound(name, 1); }

void SoundController::PlaySound(std::string_view name, float _volume) {
  const AudioClip* clip = FindClip(name);
  if (!clip) return;
  soundGame.volume = _volume;
  soundGame.clip = clip->name;
  // Checked after the lookup, so an unknown name is logged even with sound off.
  if (soundGame.mute) return;
  if (const engine::AudioClipId id = Loaded(*clip)) backend_->PlayOneShot(id, _volume);
}

void SoundController::PlaySoundClick() { PlaySound(ConstNameSound::click_button, 0.65f); }

void SoundController::AddSoundForButton(engine::ui::Button* b) {
  if (!b || !soundClickAction) return;
  // Entries of dead buttons go first, so the list does not grow with every scene's buttons.
  std::erase_if(clickListeners_, [](const auto& entry) { return !entry.first.alive(); });
  const auto known = std::find_if(clickListeners_.begin(), clickListeners_.end(),
                                  [b](const auto& entry) { return entry.first.get() == b; });
  if (known != clickListeners_.end()) {
    // Replacing the old listener keeps one click sound per press, however often the button is
    // added.
    b->RemoveListener(known->second);
    known->second = b->AddListener(soundClickAction);
  } else {
    clickListeners_.emplace_back(b, b->AddListener(soundClickAction));
  }
}

void SoundController::AddSoundForButtons(engine::GameObject& target) {
  for (engine::ui::Button* button : target.GetComponentsInChildren<engine::ui::Button>(true)) AddSoundForButton(button);
}

// The name is stored before StartMusicOutput checks mute, so a track chosen while music is off
// starts once it is switched on.
void SoundController::PlayMusic(std::string_view name) {
  if (soundMusic.clip == name) return;
  soundMusic.clip = std::string(name);
  StartMusicOutput();
}

void SoundController::StopMusic() {
  // With the name cleared, PlayMusic can start the same track again, and switching music on brings
  // nothing back.
  soundMusic.clip.clear();
  backend_->StopMusic();
}

bool SoundController::PlayHapticEndLevel() {
  if (!UserData::statusVibrate()) return false;
  engine::Haptics::Of(engine()).PlayMedium();
  return true;
}

const AudioClip* SoundController::FindClip(std::string_view name) {
  const AudioClip* clip = audioClipHolder ? audioClipHolder->TryGetAudioClip(name) : nullptr;
  if (!clip) engine::LogError("sound not found: " + std::string(name));
  return clip;
}

engine::AudioClipId SoundController::Loaded(const AudioClip& clip) {
  const auto known = loaded_.find(clip.name);
  if (known != loaded_.end()) return known->second;
  // A clip the backend refuses is remembered as 0, so the refusal is logged once.
  const engine::AudioClipId id = backend_->LoadWav(engine::EncodeWav(clip.samples, clip.sampleRate));
  loaded_.emplace(clip.name, id);
  return id;
}

void SoundController::StartMusicOutput() {
  if (soundMusic.mute || soundMusic.clip.empty()) return;
  const AudioClip* clip = FindClip(soundMusic.clip);
  if (!clip) return;
  if (const engine::AudioClipId id = Loaded(*clip)) backend_->PlayMusic(id, soundMusic.volume);
}

// Reached from both Start and the listener; a repeat for the same scene is harmless, as PlayMusic
// ignores the track already set.
void SoundController::OnSceneLoaded(std::string_view sceneName) {
  const auto music = sceneMusic.find(sceneName);
  if (music != sceneMusic.end()) PlayMusic(music->second);
}

}  // namespace boltbox
