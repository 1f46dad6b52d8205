// LD_PRELOAD shim: prints CLOCK_MONOTONIC (ns) at the first present, window surface or renderer.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>
static int done;
static void mark(void) {
  if (done) return;
  done = 1;
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  fprintf(stderr, "FIRST_PRESENT_NS %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
}
int SDL_UpdateWindowSurface(void* w) {
  mark();
  int (*real)(void*) = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  return real(w);
}
void SDL_RenderPresent(void* r) {
  mark();
  void (*real)(void*) = dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(r);
}
