#pragma once
// The SDL2 back end: one native window per top-level window, real mouse,
// keyboard, text input, clipboard and cursor shapes.

#include <memory>

#include "platform/windows/BackEnd.h"

// Null when SDL2 is not built in or no display can be opened.
std::unique_ptr<TWindowBackEnd> CreateSdlBackEnd();
