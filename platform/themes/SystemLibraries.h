#pragma once
// The optional system libraries the core binds by name at start-up: the
// visual-style library "UxTheme.dll", the desktop window manager
// "dwmapi.dll" and "msimg32.dll" with its gradient fill.
//
// Our platform answers:
// - "UxTheme.dll": not there unless a visual-style implementation is
//   installed (the recording fake for tests; later a built-in engine);
// - "dwmapi.dll": there, with DwmIsCompositionEnabled answering the
//   composition switch, which is off unless a test turns it on;
// - "msimg32.dll": there, with the drawing layer's GradientFill.
// Tests may replace the loader to see a missing library or entry point.

#include <functional>
#include <map>
#include <memory>

#include "platform/rtl/Types.h"

// A loaded library: the addresses of its exported functions by name.
class TSystemLibrary {
public:
  virtual ~TSystemLibrary() = default;
  // Null when the library exports no function of that name.
  virtual void* ProcAddress(const String& Name) const = 0;
};

// A library made of a table of names and addresses.
class TSystemLibraryTable : public TSystemLibrary {
public:
  TSystemLibraryTable() = default;
  explicit TSystemLibraryTable(std::map<String, void*> Entries) : FEntries(std::move(Entries)) {}
  void* ProcAddress(const String& Name) const override;
  void Remove(const String& Name) { FEntries.erase(Name); }

private:
  std::map<String, void*> FEntries;
};

inline constexpr const char* UxThemeLibraryName = "UxTheme.dll";
inline constexpr const char* DwmApiLibraryName = "dwmapi.dll";
inline constexpr const char* MsImg32LibraryName = "msimg32.dll";

// Loads a library by file name (compared without regard to case); null when
// there is none of that name.
std::unique_ptr<TSystemLibrary> LoadSystemLibrary(const String& Name);

using TSystemLibraryLoader = std::function<std::unique_ptr<TSystemLibrary>(const String& Name)>;
// The platform's own libraries, as described above.
std::unique_ptr<TSystemLibrary> LoadBuiltInSystemLibrary(const String& Name);
// Replaces the loader (null restores the built-in one); returns the previous
// one. Takes effect at the next load.
TSystemLibraryLoader SetSystemLibraryLoader(TSystemLibraryLoader Loader);

// The desktop composition switch (off by default).
void SetDesktopCompositionEnabled(bool Value);
bool DesktopCompositionEnabled();
