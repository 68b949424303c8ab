#pragma once
// What the SDL2 back end asks of the display server beyond SDL: whether a
// window manager runs there. Only a window manager acts on a request to
// iconify a window; without one the window stays on screen.

struct SDL_Window;

// True where SDL's video driver is not X11 (the driver knows its own state).
bool SdlWindowManagerRuns(SDL_Window* Window);
