#pragma once
// ALSA, which SDL loads to reach the sound card, prints its complaints (no card, an unknown
// device) straight to stderr. Routing them into the log as debug lines keeps the console to what
// the game reports itself ("audio: no device, ..."); `--verbose` still shows them.
namespace engine {

// Safe to call more than once and where ALSA is not installed (then it does nothing).
void RouteAlsaMessagesToLog();

}  // namespace engine
