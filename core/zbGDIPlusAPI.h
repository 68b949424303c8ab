#pragma once
// The picture library's flat interface, bound by name at run time, with its
// start-up and shut-down, the PNG encoder's identifier and the small units
// loader through which the picture units run their start-up and shut-down.
//
// The library is all or nothing: it counts as available only when it was
// loaded, every bound function was found and it started. Our own library
// (decoding and encoding over the platform's codecs, drawing through the
// drawing layer) is what the loader finds by default; tests may install a
// different loader to see a missing library, a missing function or a failed
// start.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Objects.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/PictureLibrary.h"

class TStream;

// --- The bound functions (null until bound) --------------------------------------

extern void* (*GdipAlloc)(std::size_t Size);
extern void (*GdipFree)(void* Memory);
extern GpStatus (*GdiplusStartup)(std::uintptr_t* Token, const GdiplusStartupInput* Input,
                                  GdiplusStartupOutput* Output);
extern void (*GdiplusShutdown)(std::uintptr_t Token);
extern GpStatus (*GdipCreateFromHDC)(HDC DC, GpGraphics** Graphics);
extern GpStatus (*GdipDeleteGraphics)(GpGraphics* Graphics);
extern GpStatus (*GdipCreateBitmapFromStream)(IStream* Stream, GpBitmap** Bitmap);
extern GpStatus (*GdipCreateHBITMAPFromBitmap)(GpBitmap* Bitmap, HBITMAP* Result, ARGB Background);
extern GpStatus (*GdipGetImageDimension)(GpImage* Image, REAL* Width, REAL* Height);
extern GpStatus (*GdipDisposeImage)(GpImage* Image);
extern GpStatus (*GdipGetImageEncodersSize)(UINT* NumEncoders, UINT* Size);
extern GpStatus (*GdipGetImageEncoders)(UINT NumEncoders, UINT Size, ImageCodecInfo* Encoders);
extern GpStatus (*GdipSaveImageToStream)(GpImage* Image, IStream* Stream, const CLSID* Encoder,
                                         const EncoderParameters* Params);
extern GpStatus (*GdipCreateBitmapFromScan0)(Integer Width, Integer Height, Integer Stride,
                                             GpPixelFormat Format, Byte* Scan0, GpBitmap** Bitmap);
extern GpStatus (*GdipDrawImageRectRect)(GpGraphics* Graphics, GpImage* Image, REAL DestX,
                                         REAL DestY, REAL DestWidth, REAL DestHeight, REAL SourceX,
                                         REAL SourceY, REAL SourceWidth, REAL SourceHeight,
                                         GpUnit SourceUnit, const GpImageAttributes* Attributes,
                                         DrawImageAbort Callback, void* CallbackData);
extern GpStatus (*GdipCloneImage)(GpImage* Image, GpImage** Clone);

// The names bound, in binding order.
const std::vector<const char*>& zbGdipFunctionNames();

// --- Loading the library ------------------------------------------------------------

// A loaded library: the addresses of its exported functions by name.
// Destroying it frees the library.
class TzbGdipLibrary {
public:
  virtual ~TzbGdipLibrary() = default;
  // Null when the library exports no function of that name.
  virtual void* ProcAddress(const String& Name) const = 0;
};

// Loads a library by its file name; null when there is none of that name.
using TzbGdipLibraryLoader = std::function<std::unique_ptr<TzbGdipLibrary>(const String& Name)>;

// The name the library is loaded by.
inline constexpr const char* zbGdipLibraryName = "gdiplus.dll";
// Our own implementation of the library, answering to zbGdipLibraryName.
std::unique_ptr<TzbGdipLibrary> zbLoadBuiltInGdipLibrary(const String& Name);
// Replaces how the library is loaded (a null loader restores the built-in
// one) and returns the loader that was in use. Takes effect at the next load.
TzbGdipLibraryLoader zbSetGdipLibraryLoader(TzbGdipLibraryLoader Loader);

// Loads and starts the library when it is not available yet, then answers
// whether it is; every query while it is unavailable tries the whole load again.
bool zbGDIPlusAvailable();
void zbLoadGDIPlus();
// Unhooks and shuts the library down when available, frees it when loaded.
void zbUnloadGDIPlus();
// One exported function; null once a name was missing in this load.
void* zbBindGdipFunction(const String& Name);
// 0 with Clsid filled in when an installed encoder has that MIME type
// (compared without regard to case); 1 otherwise.
Integer zbFindEncoderClsid(const String& MimeType, CLSID& Clsid);
// Looks the PNG encoder up when zbPNGEncoderClsid is still unset.
void zbEnsurePNGEncoder();

// The installed PNG encoder; all zero until found.
extern CLSID zbPNGEncoderClsid;

// --- Units loader ----------------------------------------------------------------------

using TzbUnitProc = void (*)();

// Runs the picture units' initialisation at registration and their
// finalisation, last registered first, when the loader is finished.
class TzbUnitsLoader : public TObject {
  GW_CLASS(TzbUnitsLoader, TObject)

public:
  TzbUnitsLoader() = default;
  ~TzbUnitsLoader() override;

  // InitProc (if any) runs at once; FinalizeProc (if any) is listed.
  void RegisterUnit(TzbUnitProc InitProc, TzbUnitProc FinalizeProc);
  // Removes FinalizeProc from the list and, if it was listed, calls it.
  void UnregisterUnit(TzbUnitProc FinalizeProc);
  // When an initialisation ran: the listed procedures from last to first;
  // then the list and the flag are cleared.
  void RunFinalizers();

  Integer FinalizerCount() const { return Integer(FFinalizers.size()); }
  bool Initialized() const { return FInitialized; }

private:
  std::vector<TzbUnitProc> FFinalizers;
  bool FInitialized = false;
};

// The one loader, made on first call.
TzbUnitsLoader* zbGetUnitsLoader();

// The unit: registers its start-up (library marked not loaded) and shut-down
// (zbUnloadGDIPlus) with the loader; its finalisation frees the loader.
TUnit zbGDIPlusAPIUnit();
