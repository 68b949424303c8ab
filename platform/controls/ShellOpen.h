#pragma once
// Opening a link or a file with the desktop's opener: `xdg-open` run with
// an argument vector, never through a shell. The headless back end records
// each request instead of starting anything.

#include <cstdint>
#include <vector>

#include "platform/windows/WinMessages.h"

inline constexpr const char* DesktopOpener = "xdg-open";

// Starts the opener on Target without waiting; false when it could not start.
bool OpenDocument(const String& Target);
// The platform's call as the Parts make it: only the "open" verb is known;
// the result is above 32 on success, as the platform answers.
std::intptr_t ShellExecute(HWND Owner, LPCSTR Operation, LPCSTR File, LPCSTR Parameters,
                           LPCSTR Directory, Integer ShowCommand);

// Headless: the argument vectors of the requests so far, and forgetting them.
const std::vector<std::vector<String>>& ShellOpenRequests();
void ClearShellOpenRequests();
