#pragma once
// What the SDL2 back end asks of the display server beyond SDL: whether a
// window manager runs there (only a window manager acts on a request to
// iconify a window; without one the window stays on screen), and whether the
// connection to the server broke.

struct SDL_Window;

// True where SDL's video driver is not X11 (the driver knows its own state).
bool SdlWindowManagerRuns(SDL_Window* Window);

// From now on a broken connection to the server (it stopped, or the session
// ended) ends the process, as it would without this, but marks the server
// gone first: clean-up must not ask it anything (SDL's would wait forever).
void WatchSdlServer();
bool SdlServerGone();
