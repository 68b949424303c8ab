#pragma once
// Shared by the fuzz targets: the input as library types, and the check that
// stops the run when what a reader accepted does not come back the same.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/rtl/Streams.h"
#include "platform/rtl/Types.h"

inline String FuzzText(const uint8_t* Data, size_t Size) {
  return String(reinterpret_cast<const char*>(Data), Size);
}

// The input in a memory stream, positioned at its start.
inline void FuzzFill(TMemoryStream& Stream, const uint8_t* Data, size_t Size) {
  if (Size > 0) Stream.WriteBuffer(Data, static_cast<Integer>(Size));
  Stream.SetPosition(0);
}

inline String FuzzStreamBytes(TMemoryStream& Stream) {
  return String(static_cast<const char*>(Stream.Memory()), static_cast<size_t>(Stream.Size()));
}

// Aborts (a finding for libFuzzer, a failure for the replay) when Ok is false.
inline void FuzzCheck(bool Ok, const char* What) {
  if (Ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", What);
  std::abort();
}
