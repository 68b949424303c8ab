#include "core/gwDWMApi.h"

#include <memory>

#include "platform/rtl/PlatformVersion.h"
#include "platform/themes/SystemLibraries.h"
#include "platform/themes/UxThemeTypes.h"

namespace {

std::unique_ptr<TSystemLibrary> GDwmApiLibrary;
// The only entry point anything calls.
TDwmIsCompositionEnabled PDwmIsCompositionEnabled = nullptr;

void InitializeDWMApi() {
  if (Win32MajorVersion <= 5) return;
  GDwmApiLibrary = LoadSystemLibrary(DwmApiLibraryName);
  if (GDwmApiLibrary)
    PDwmIsCompositionEnabled = reinterpret_cast<TDwmIsCompositionEnabled>(
        GDwmApiLibrary->ProcAddress("DwmIsCompositionEnabled"));
}

void FinalizeDWMApi() {
  PDwmIsCompositionEnabled = nullptr;
  GDwmApiLibrary.reset();
}

} // namespace

bool gwIsDWMPresent() {
  return GDwmApiLibrary != nullptr;
}

bool gwIsDesktopCompositionOn() {
  if (!GDwmApiLibrary || !PDwmIsCompositionEnabled) return false;
  BOOL Enabled = 0;
  return SUCCEEDED(PDwmIsCompositionEnabled(&Enabled)) && Enabled != 0;
}

TUnit gwDWMApiUnit() {
  return {"gwDWMApi", InitializeDWMApi, FinalizeDWMApi};
}
