/*
 * Plays sound through SDL_mixer and falls back when no device opens. OpenAudio tries the requested
 * driver, then the dummy one if allowed, then returns the silent backend, so the caller gets a
 * usable object either way. LoadWav decodes a clip once into the list held by Impl, and the play
 * calls look it up by the 1-based id it returned. Music keeps channel 0 to itself, so changing or
 * stopping it leaves effects alone.
 */
#include "platform/audio/sdl_mixer_audio_backend.h"

#include "platform/audio/alsa_messages.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr int kMusicChannel = 0;  // reserved: effects never take it

// Clamps first, then rounds onto the mixer's 0 to 128 scale: 0.3 gives 38.4, so 38, and 1.5 gives
// 128.
int ToMixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

struct SdlMixerAudioBackend::Impl {
  std::vector<Mix_Chunk*> clips;  // id - 1

  // An Impl exists only once Open has started both the subsystem and the device, so both are
  // undone here unconditionally. Channels stop before their chunks are freed, and the chunks go
  // before the mixer closes.
  ~Impl() {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : clips) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Id 1 is clips[0]. The 0 that LoadWav returns on failure yields null, which the play calls
  // ignore.
  Mix_Chunk* Clip(AudioClipId id) const {
    return id >= 1 && id <= static_cast<int>(clips.size()) ? clips[static_cast<std::size_t>(id - 1)] : nullptr;
  }
};

SdlMixerAudioBackend::SdlMixerAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
SdlMixerAudioBackend::~SdlMixerAudioBackend() = default;

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(const std::string& driver) {
  RouteAlsaMessagesToLog();
  if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  // Failures are debug lines: OpenAudio reports the outcome in one line with the reason.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogDebug(std::string("audio driver did not start: ") + SDL_GetError());
    return nullptr;
  }
  // 512 frames, 11.6 ms: effects start that soon after a tap, and closing the device at exit
  // waits for no more than about one such buffer.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
    LogDebug(std::string("audio device did not open: ") + Mix_GetError());
    // No Impl exists yet to undo the successful init above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(16);
  // Keeps channel 0 out of the search for a free channel, which leaves 15 for effects.
  Mix_ReserveChannels(1);
  return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(std::make_unique<Impl>()));
}

AudioClipId SdlMixerAudioBackend::LoadWav(std::span<const std::uint8_t> wavBytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(wavBytes.data(), static_cast<int>(wavBytes.size()));
  // The 1 hands rw over to the mixer, which closes it even when decoding fails.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    LogError(std::string("audio clip refused: ") + Mix_GetError());
    return 0;
  }
  impl_->clips.push_back(chunk);
  return static_cast<AudioClipId>(impl_->clips.size());
}

void SdlMixerAudioBackend::PlayOneShot(AudioClipId clip, float volume) {
  Mix_Chunk* chunk = impl_->Clip(clip);
  if (!chunk) return;
  // The channel is known only after the call, so the volume follows it. With all effect channels
  // busy the result is -1 and the sound is dropped.
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}

void SdlMixerAudioBackend::PlayMusic(AudioClipId clip, float volume) {
  Mix_Chunk* chunk = impl_->Clip(clip);
  if (!chunk) return;
  // Set before playback, so the music does not begin at the channel's previous volume.
  Mix_Volume(kMusicChannel, ToMixVolume(volume));
  Mix_PlayChannel(kMusicChannel, chunk, -1);
}

void SdlMixerAudioBackend::SetMusicVolume(float volume) { Mix_Volume(kMusicChannel, ToMixVolume(volume)); }
void SdlMixerAudioBackend::StopMusic() { Mix_HaltChannel(kMusicChannel); }
void SdlMixerAudioBackend::StopAll() { Mix_HaltChannel(-1); }

std::unique_ptr<AudioBackend> OpenAudio(const AudioOptions& options) {
  if (auto device = SdlMixerAudioBackend::Open(options.driver)) {
    LogInfo("audio: playing through " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return device;
  }
  // Read before the dummy attempt, which could replace the error text.
  const std::string reason = SDL_GetError();
  const std::string because = reason.empty() ? "" : " (" + reason + ")";
  if (options.dummyFallback) {
    if (auto dummy = SdlMixerAudioBackend::Open("dummy")) {
      LogInfo("audio: no device, mixing into the dummy driver" + because);
      return dummy;
    }
  }
  LogInfo("audio: no device, sounds are silent" + because);
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
