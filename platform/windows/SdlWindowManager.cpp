#include "platform/windows/SdlWindowManager.h"

#if GW_HAVE_SDL2 && GW_HAVE_X11

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool ServerGone = false;

int EndWithServer(Display* Server) {
  ServerGone = true;
  std::fprintf(stderr, "The connection to the display %s broke.\n", DisplayString(Server));
  std::exit(1);
}

} // namespace

// A window manager is the one client that redirects the root window's
// structure requests; iconify requests go to it alone.
bool SdlWindowManagerRuns(SDL_Window* Window) {
  SDL_SysWMinfo Info;
  SDL_VERSION(&Info.version);
  if (!SDL_GetWindowWMInfo(Window, &Info) || Info.subsystem != SDL_SYSWM_X11) return true;
  Display* Server = Info.info.x11.display;
  XWindowAttributes Root;
  if (!XGetWindowAttributes(Server, DefaultRootWindow(Server), &Root)) return true;
  return (Root.all_event_masks & SubstructureRedirectMask) != 0;
}

void WatchSdlServer() {
  XSetIOErrorHandler(EndWithServer);
}

bool SdlServerGone() {
  return ServerGone;
}

#elif GW_HAVE_SDL2

bool SdlWindowManagerRuns(SDL_Window*) {
  return true;
}

// Built without Xlib: SDL's own handling.
void WatchSdlServer() {}

bool SdlServerGone() {
  return false;
}

#endif
