// LD_PRELOAD shim: prints CLOCK_MONOTONIC (ns) at every present, window surface or renderer
// (FIRST_PRESENT_NS the first time, PRESENT_NS after).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>
static int done;
static void mark(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  fprintf(stderr, "%s %lld\n", done ? "PRESENT_NS" : "FIRST_PRESENT_NS", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
  done = 1;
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
