#include "core/zbGDIPlusAPI.h"

#include <cfenv>

#include "platform/classes/TypInfo.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Our own library, as the loader finds it by default.
class TBuiltInGdipLibrary : public TzbGdipLibrary {
public:
  void* ProcAddress(const String& Name) const override { return PictureLibraryExport(Name); }
};

} // namespace

std::unique_ptr<TzbGdipLibrary> zbLoadBuiltInGdipLibrary(const String& Name) {
  if (!SameText(Name, zbGdipLibraryName)) return nullptr;
  return std::make_unique<TBuiltInGdipLibrary>();
}

// --- Binding -------------------------------------------------------------------------------

void* (*GdipAlloc)(std::size_t) = nullptr;
void (*GdipFree)(void*) = nullptr;
GpStatus (*GdiplusStartup)(std::uintptr_t*, const GdiplusStartupInput*,
                           GdiplusStartupOutput*) = nullptr;
void (*GdiplusShutdown)(std::uintptr_t) = nullptr;
GpStatus (*GdipCreateFromHDC)(HDC, GpGraphics**) = nullptr;
GpStatus (*GdipDeleteGraphics)(GpGraphics*) = nullptr;
GpStatus (*GdipCreateBitmapFromStream)(IStream*, GpBitmap**) = nullptr;
GpStatus (*GdipCreateHBITMAPFromBitmap)(GpBitmap*, HBITMAP*, ARGB) = nullptr;
GpStatus (*GdipGetImageDimension)(GpImage*, REAL*, REAL*) = nullptr;
GpStatus (*GdipDisposeImage)(GpImage*) = nullptr;
GpStatus (*GdipGetImageEncodersSize)(UINT*, UINT*) = nullptr;
GpStatus (*GdipGetImageEncoders)(UINT, UINT, ImageCodecInfo*) = nullptr;
GpStatus (*GdipSaveImageToStream)(GpImage*, IStream*, const CLSID*,
                                  const EncoderParameters*) = nullptr;
GpStatus (*GdipCreateBitmapFromScan0)(Integer, Integer, Integer, GpPixelFormat, Byte*,
                                      GpBitmap**) = nullptr;
GpStatus (*GdipDrawImageRectRect)(GpGraphics*, GpImage*, REAL, REAL, REAL, REAL, REAL, REAL, REAL,
                                  REAL, GpUnit, const GpImageAttributes*, DrawImageAbort,
                                  void*) = nullptr;
GpStatus (*GdipCloneImage)(GpImage*, GpImage**) = nullptr;

CLSID zbPNGEncoderClsid;

namespace {

struct TBinding {
  const char* Name;
  void (*Assign)(void* Address);
};

#define ZB_BINDING(Function)                                                                       \
  TBinding {                                                                                       \
#Function, [](void* Address) { Function = reinterpret_cast<decltype(Function)>(Address); }     \
  }

// The functions the pictures use, in the order they are bound.
const TBinding Bindings[] = {
    ZB_BINDING(GdipAlloc),
    ZB_BINDING(GdipFree),
    ZB_BINDING(GdiplusStartup),
    ZB_BINDING(GdiplusShutdown),
    ZB_BINDING(GdipCreateFromHDC),
    ZB_BINDING(GdipDeleteGraphics),
    ZB_BINDING(GdipCreateBitmapFromStream),
    ZB_BINDING(GdipCreateHBITMAPFromBitmap),
    ZB_BINDING(GdipGetImageDimension),
    ZB_BINDING(GdipDisposeImage),
    ZB_BINDING(GdipGetImageEncodersSize),
    ZB_BINDING(GdipGetImageEncoders),
    ZB_BINDING(GdipSaveImageToStream),
    ZB_BINDING(GdipCreateBitmapFromScan0),
    ZB_BINDING(GdipDrawImageRectRect),
    ZB_BINDING(GdipCloneImage),
};

#undef ZB_BINDING

constexpr GdiplusStartupInput StartupInput{1, nullptr, 1, 0};

struct TBindingState {
  TzbGdipLibraryLoader Loader = zbLoadBuiltInGdipLibrary;
  std::unique_ptr<TzbGdipLibrary> Library;
  bool Available = false;
  GdiplusStartupOutput StartupOutput;
  std::uintptr_t StartupToken = 0;
  std::uintptr_t HookToken = 0;
};

TBindingState& Binding() {
  static TBindingState State;
  return State;
}

// Starts the bound library and hooks its notifications; a start whose hook
// fails is shut down again so that nothing stays started.
bool StartLibrary(TBindingState& S) {
  if (GdiplusStartup(&S.StartupToken, &StartupInput, &S.StartupOutput) != GpStatus::Ok)
    return false;
  if (S.StartupOutput.NotificationHook &&
      S.StartupOutput.NotificationHook(&S.HookToken) == GpStatus::Ok)
    return true;
  GdiplusShutdown(S.StartupToken);
  return false;
}

} // namespace

const std::vector<const char*>& zbGdipFunctionNames() {
  static const std::vector<const char*> Names = [] {
    std::vector<const char*> Result;
    for (const TBinding& B : Bindings)
      Result.push_back(B.Name);
    return Result;
  }();
  return Names;
}

TzbGdipLibraryLoader zbSetGdipLibraryLoader(TzbGdipLibraryLoader Loader) {
  TzbGdipLibraryLoader Previous = std::move(Binding().Loader);
  Binding().Loader = Loader ? std::move(Loader) : TzbGdipLibraryLoader(zbLoadBuiltInGdipLibrary);
  return Previous;
}

void* zbBindGdipFunction(const String& Name) {
  TBindingState& S = Binding();
  if (!S.Available || !S.Library) return nullptr;
  void* Address = S.Library->ProcAddress(Name);
  if (!Address) S.Available = false;
  return Address;
}

void zbLoadGDIPlus() {
  TBindingState& S = Binding();
  if (S.Available) return;
  // A library left loaded by a failed attempt is freed before the next one.
  S.Library.reset();
  std::fenv_t Environment;
  std::fegetenv(&Environment);
  S.Library = S.Loader(zbGdipLibraryName);
  std::fesetenv(&Environment);
  S.Available = S.Library != nullptr;
  if (!S.Available) return;
  for (const TBinding& B : Bindings)
    B.Assign(zbBindGdipFunction(B.Name));
  if (S.Available && !StartLibrary(S)) {
    S.Available = false;
    S.StartupOutput = GdiplusStartupOutput();
  }
}

void zbUnloadGDIPlus() {
  TBindingState& S = Binding();
  if (S.Available) {
    if (S.StartupOutput.NotificationUnhook) S.StartupOutput.NotificationUnhook(S.HookToken);
    GdiplusShutdown(S.StartupToken);
  }
  S.Library.reset();
  S.Available = false;
}

bool zbGDIPlusAvailable() {
  if (!Binding().Available) zbLoadGDIPlus();
  return Binding().Available;
}

Integer zbFindEncoderClsid(const String& MimeType, CLSID& Clsid) {
  if (!zbGDIPlusAvailable()) return 1;
  UINT Count = 0;
  UINT Size = 0;
  if (GdipGetImageEncodersSize(&Count, &Size) != GpStatus::Ok || Size == 0) return 1;
  // Records and their strings share one buffer, aligned for the records.
  std::vector<std::max_align_t> Buffer((Size + sizeof(std::max_align_t) - 1) /
                                       sizeof(std::max_align_t));
  auto* Codecs = reinterpret_cast<ImageCodecInfo*>(Buffer.data());
  if (GdipGetImageEncoders(Count, Size, Codecs) != GpStatus::Ok) return 1;
  const WideString Wanted = WideLowerCase(StringToWide(MimeType));
  const UINT Fitting = std::min<UINT>(Count, UINT(Size / sizeof(ImageCodecInfo)));
  for (UINT I = 0; I < Fitting; ++I)
    if (Codecs[I].MimeType && WideLowerCase(Codecs[I].MimeType) == Wanted) {
      Clsid = Codecs[I].Clsid;
      return 0;
    }
  return 1;
}

void zbEnsurePNGEncoder() {
  const CLSID& C = zbPNGEncoderClsid;
  if (C.D1 == 0 && C.D2 == 0 && C.D3 == 0) zbFindEncoderClsid("image/png", zbPNGEncoderClsid);
}

// --- Units loader ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TzbUnitsLoader) {}

TzbUnitsLoader::~TzbUnitsLoader() {
  RunFinalizers();
}

void TzbUnitsLoader::RegisterUnit(TzbUnitProc InitProc, TzbUnitProc FinalizeProc) {
  if (InitProc) {
    InitProc();
    FInitialized = true;
  }
  if (FinalizeProc) FFinalizers.push_back(FinalizeProc);
}

void TzbUnitsLoader::UnregisterUnit(TzbUnitProc FinalizeProc) {
  const auto Found = std::find(FFinalizers.begin(), FFinalizers.end(), FinalizeProc);
  if (Found == FFinalizers.end()) return;
  FFinalizers.erase(Found);
  FinalizeProc();
}

void TzbUnitsLoader::RunFinalizers() {
  std::vector<TzbUnitProc> Finalizers;
  Finalizers.swap(FFinalizers);
  const bool Ran = FInitialized;
  FInitialized = false;
  if (!Ran) return;
  for (auto It = Finalizers.rbegin(); It != Finalizers.rend(); ++It)
    (*It)();
}

namespace {

TzbUnitsLoader* UnitsLoader = nullptr;

// The library counts as not loaded until the pictures first ask for it.
void InitializeAPI() {
  zbUnloadGDIPlus();
}

} // namespace

TzbUnitsLoader* zbGetUnitsLoader() {
  if (!UnitsLoader) UnitsLoader = new TzbUnitsLoader;
  return UnitsLoader;
}

TUnit zbGDIPlusAPIUnit() {
  return TUnit{"zbGDIPlusAPI",
               [] { zbGetUnitsLoader()->RegisterUnit(InitializeAPI, zbUnloadGDIPlus); },
               [] { FreeAndNil(UnitsLoader); }};
}
