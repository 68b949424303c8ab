#pragma once
// Runs the calling test binary again under a private X server (xvfb-run),
// filtered to one test suite, with ChildVariable set so that the child takes
// the server side of the test (OnServer), on a screen of the given size
// (width x height x depth). The child checks for leaks as every
// test does, past the system libraries tests/support/lsan.supp names. Without
// xvfb-run the test fails: a missing X server is a broken set-up, not a pass.
// The child is stopped after Seconds, so that a hang fails the test.

#include <string>

void RunSelfUnderXvfb(const char* ChildVariable, const std::string& Suite, void (*OnServer)(),
                      const std::string& ScreenSize = "800x600x24", int Seconds = 120);
