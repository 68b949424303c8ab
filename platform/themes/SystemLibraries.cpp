#include "platform/themes/SystemLibraries.h"

#include "platform/graphics/Blit.h"
#include "platform/rtl/StrUtils.h"
#include "platform/themes/FakeVisualStyles.h"
#include "platform/themes/UxThemeTypes.h"

namespace {

bool GCompositionEnabled = false;

HRESULT BuiltInDwmIsCompositionEnabled(BOOL* Enabled) {
  if (!Enabled) return E_INVALIDARG;
  *Enabled = GCompositionEnabled ? 1 : 0;
  return S_OK;
}

TSystemLibraryLoader& CurrentLoader() {
  static TSystemLibraryLoader Loader;
  return Loader;
}

} // namespace

void* TSystemLibraryTable::ProcAddress(const String& Name) const {
  const auto It = FEntries.find(Name);
  return It == FEntries.end() ? nullptr : It->second;
}

std::unique_ptr<TSystemLibrary> LoadBuiltInSystemLibrary(const String& Name) {
  if (SameText(Name, UxThemeLibraryName)) return LoadInstalledVisualStyles();
  if (SameText(Name, DwmApiLibraryName))
    return std::make_unique<TSystemLibraryTable>(std::map<String, void*>{
        {"DwmIsCompositionEnabled", reinterpret_cast<void*>(&BuiltInDwmIsCompositionEnabled)}});
  if (SameText(Name, MsImg32LibraryName))
    return std::make_unique<TSystemLibraryTable>(
        std::map<String, void*>{{"GradientFill", reinterpret_cast<void*>(&GradientFill)}});
  return nullptr;
}

std::unique_ptr<TSystemLibrary> LoadSystemLibrary(const String& Name) {
  const TSystemLibraryLoader& Loader = CurrentLoader();
  return Loader ? Loader(Name) : LoadBuiltInSystemLibrary(Name);
}

TSystemLibraryLoader SetSystemLibraryLoader(TSystemLibraryLoader Loader) {
  TSystemLibraryLoader Previous = std::move(CurrentLoader());
  CurrentLoader() = std::move(Loader);
  return Previous;
}

void SetDesktopCompositionEnabled(bool Value) {
  GCompositionEnabled = Value;
}

bool DesktopCompositionEnabled() {
  return GCompositionEnabled;
}
