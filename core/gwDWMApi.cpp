#include "core/gwDWMApi.h"

#include <memory>

#include "platform/rtl/PlatformVersion.h"
#include "platform/themes/SystemLibraries.h"
#include "platform/themes/UxThemeTypes.h"

namespace {

std::unique_ptr<TSystemLibrary> GLibrary;
// The only entry point anything calls.
TDwmIsCompositionEnabled PDwmIsCompositionEnabled = nullptr;

void InitializeDWMApi() {
  if (Win32MajorVersion <= 5) return;
  GLibrary = LoadSystemLibrary(DwmApiLibraryName);
  if (GLibrary)
    PDwmIsCompositionEnabled = reinterpret_cast<TDwmIsCompositionEnabled>(
        GLibrary->ProcAddress("DwmIsCompositionEnabled"));
}

void FinalizeDWMApi() {
  PDwmIsCompositionEnabled = nullptr;
  GLibrary.reset();
}

} // namespace

bool gwIsDWMPresent() {
  return GLibrary != nullptr;
}

bool gwIsDesktopCompositionOn() {
  if (!GLibrary || !PDwmIsCompositionEnabled) return false;
  BOOL Enabled = 0;
  return SUCCEEDED(PDwmIsCompositionEnabled(&Enabled)) && Enabled != 0;
}

TUnit gwDWMApiUnit() {
  return {"gwDWMApi", InitializeDWMApi, FinalizeDWMApi};
}
