#include "platform/classes/ClassFactories.h"

#include <algorithm>
#include <typeindex>
#include <vector>

namespace {

struct TEntry {
  TClass Class;
  std::type_index Signature;
  TClassFactory Factory;
};

std::vector<TEntry>& Entries() {
  static std::vector<TEntry> List;
  return List;
}

} // namespace

void RegisterClassFactory(TClass AClass, const std::type_info& ASignature, TClassFactory AFactory) {
  UnregisterClassFactory(AClass, ASignature);
  Entries().push_back({AClass, std::type_index(ASignature), AFactory});
}

void UnregisterClassFactory(TClass AClass, const std::type_info& ASignature) {
  std::erase_if(Entries(), [&](const TEntry& Each) {
    return Each.Class == AClass && Each.Signature == std::type_index(ASignature);
  });
}

TClassFactory FindClassFactory(TClass AClass, const std::type_info& ASignature) {
  for (const TEntry& Each : Entries())
    if (Each.Class == AClass && Each.Signature == std::type_index(ASignature)) return Each.Factory;
  return nullptr;
}
