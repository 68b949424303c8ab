#pragma once
// Named resources compiled into the program. The CMake function
// gw_resources(<target> FILES resources/a.dfm ...) embeds each file as bytes;
// the generated RegisterResources_<target>() registers them under their file
// names without folder and extension ("a"); names compare without case. The
// program calls it from its unit list, so nothing registers itself.

#include <cstddef>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Types.h"

GW_DECLARE_EXCEPTION(EResNotFound, Exception);

// Declares the registration function gw_resources generates for Target.
#define GW_DECLARE_RESOURCES(Target) void RegisterResources_##Target()

// Registers Size bytes at Data under Name (the bytes stay where they are).
// A second registration under the same name replaces the first.
void RegisterResource(const String& Name, const Byte* Data, size_t Size);
void UnregisterResource(const String& Name);
bool FindResource(const String& Name, const Byte** Data, size_t* Size);

// A read-only stream over the resource's bytes; EResNotFound
// "Resource %s not found" when no resource has that name. Writing raises
// EStreamError "Can't write to a read-only resource stream".
class TResourceStream : public TCustomMemoryStream {
public:
  explicit TResourceStream(const String& ResName);
  Integer Write(const void* Buffer, Integer Count) override;
};
