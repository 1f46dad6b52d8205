#include "platform/audio/alsa_messages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/engine/log.h"

namespace engine {

// A browser page plays through Web Audio and has no libraries to open.
#ifndef __EMSCRIPTEN__
namespace {

// snd_lib_error_handler_t and snd_lib_error_set_handler from <alsa/error.h>, declared here so the
// game needs neither ALSA's headers nor a link to it: SDL loads the library itself at run time.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void LogAlsaMessage(const char*, int, const char*, int, const char* fmt, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, fmt);
  std::vsnprintf(text, sizeof text, fmt, arguments);
  va_end(arguments);
  LogDebug(std::string("ALSA: ") + text);
}

}  // namespace

void RouteAlsaMessagesToLog() {
  // Kept open for the process's life: the handler must outlive every ALSA call SDL makes, and SDL's
  // own dlopen of the library finds this same copy.
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!library) return;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(&LogAlsaMessage);
}
#else
void RouteAlsaMessagesToLog() {}
#endif

}  // namespace engine
