#pragma once
// Small helpers shared by the memory table's units.

// Runs Cleanup after Body, also when Body throws (then rethrows).
template <class B, class C> void zbWithCleanup(B Body, C Cleanup) {
  try {
    Body();
  } catch (...) {
    Cleanup();
    throw;
  }
  Cleanup();
}
