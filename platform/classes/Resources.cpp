#include "platform/classes/Resources.h"

#include <map>

#include "platform/classes/ClassesConsts.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

namespace {

struct TResourceBytes {
  const Byte* Data;
  size_t Size;
};

// Keyed by the upper-cased name: resource names compare without case.
std::map<String, TResourceBytes>& Registry() {
  static std::map<String, TResourceBytes> Resources;
  return Resources;
}

} // namespace

void RegisterResource(const String& Name, const Byte* Data, size_t Size) {
  Registry()[UpperCase(Name)] = TResourceBytes{Data, Size};
}

void UnregisterResource(const String& Name) {
  Registry().erase(UpperCase(Name));
}

bool FindResource(const String& Name, const Byte** Data, size_t* Size) {
  auto Found = Registry().find(UpperCase(Name));
  if (Found == Registry().end()) return false;
  *Data = Found->second.Data;
  *Size = Found->second.Size;
  return true;
}

TResourceStream::TResourceStream(const String& ResName) {
  const Byte* Data = nullptr;
  size_t Size = 0;
  if (!FindResource(ResName, &Data, &Size)) throw EResNotFound(&SResNotFound, {ResName});
  // The bytes are never written through this stream: Write refuses.
  SetPointer(const_cast<Byte*>(Data), static_cast<Int64>(Size));
}

Integer TResourceStream::Write(const void*, Integer) {
  throw EStreamError(&SCantWriteResourceStream);
}
