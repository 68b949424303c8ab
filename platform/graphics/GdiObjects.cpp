#include "platform/graphics/GdiObjects.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/Blit.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiInternals.h"

// ---- Handle table ----

namespace {

// A handle is (generation << GdiSlotBits) | slot; generations start at 1,
// so handles never collide with the small integers the platform accepts in
// their place (system colour brushes), and a reused slot refuses its old
// handles.
constexpr std::uint32_t MaxGeneration = 0xFFFFFF;

struct TSlot {
  std::shared_ptr<TGdiObject> Object;
  std::uint32_t Generation = 1;
};

// The owners and the free slots; the live handles are GdiLive's.
struct THandleTable {
  std::vector<TSlot> Slots;
  std::vector<std::size_t> Free;
};

// Set up before any code runs and never torn down (as GdiLive).
union TTableHolder {
  THandleTable Table;
  constexpr TTableHolder() : Table() {}
  ~TTableHolder() {}
};
constinit TTableHolder Holder;

THandleTable& Table() {
  return Holder.Table;
}

std::vector<TGdiLive>& Live() {
  return GdiLive.Slots;
}

std::size_t IndexOf(const void* Handle) {
  return reinterpret_cast<std::uintptr_t>(Handle) & GdiSlotMask;
}

// The slot of a live handle, else null.
TSlot* SlotOf(const void* Handle) {
  auto& T = Table();
  const std::size_t Index = IndexOf(Handle);
  if (Index >= Live().size() || Live()[Index].Handle != reinterpret_cast<std::uintptr_t>(Handle) ||
      !Live()[Index].Object)
    return nullptr;
  return &T.Slots[Index];
}

} // namespace

constinit TGdiLiveTable GdiLive;

void* GdiInsert(std::shared_ptr<TGdiObject> Object) {
  auto& T = Table();
  std::size_t Index;
  if (!T.Free.empty()) {
    Index = T.Free.back();
    T.Free.pop_back();
  } else {
    if (T.Slots.size() >= GdiSlotMask) return nullptr;
    Index = T.Slots.size();
    T.Slots.emplace_back();
    Live().emplace_back();
  }
  TSlot& Slot = T.Slots[Index];
  const std::uintptr_t Value = (std::uintptr_t(Slot.Generation) << GdiSlotBits) | Index;
  Live()[Index] = {Value, Object.get()};
  Slot.Object = std::move(Object);
  return reinterpret_cast<void*>(Value);
}

std::shared_ptr<TGdiObject> GdiShare(const void* Handle) {
  TSlot* Slot = SlotOf(Handle);
  return Slot ? Slot->Object : nullptr;
}

std::shared_ptr<TGdiObject> GdiTake(const void* Handle) {
  TSlot* Slot = SlotOf(Handle);
  if (!Slot) return nullptr;
  std::shared_ptr<TGdiObject> Taken = std::move(Slot->Object);
  Slot->Generation = Slot->Generation == MaxGeneration ? 1 : Slot->Generation + 1;
  Live()[IndexOf(Handle)] = {};
  Table().Free.push_back(IndexOf(Handle));
  return Taken;
}

bool GdiRemove(const void* Handle) {
  // The object goes after the slot is free: its destructor may release others.
  return GdiTake(Handle) != nullptr;
}

std::size_t GdiObjectCount() {
  std::size_t Count = 0;
  for (const TSlot& Slot : Table().Slots)
    if (Slot.Object && !Slot.Object->Stock) ++Count;
  return Count;
}

// ---- Stock objects ----

namespace {

constexpr Integer StockCount = 22;

template <class T> void* InsertStock(std::shared_ptr<T> Object) {
  Object->Stock = true;
  return GdiInsert(std::move(Object));
}

std::shared_ptr<TBrushObject> SolidBrush(COLORREF Color) {
  auto B = std::make_shared<TBrushObject>();
  B->Color = Color & 0xFFFFFF;
  return B;
}

std::shared_ptr<TPenObject> SolidPen(Integer Style, COLORREF Color) {
  auto P = std::make_shared<TPenObject>();
  P->Style = Style;
  P->Color = Color & 0xFFFFFF;
  return P;
}

std::shared_ptr<TFontObject> StockFont(const char* Face, LONG Height, LONG Weight, BYTE Pitch) {
  auto F = std::make_shared<TFontObject>();
  F->Log.lfHeight = Height;
  F->Log.lfWeight = Weight;
  F->Log.lfPitchAndFamily = Pitch;
  std::strncpy(F->Log.lfFaceName, Face, LF_FACESIZE - 1);
  return F;
}

struct TStock {
  void* Objects[StockCount] = {};
  HBRUSH SysBrushes[SystemColorCount] = {};

  TStock() {
    Objects[WHITE_BRUSH] = InsertStock(SolidBrush(0xFFFFFF));
    Objects[LTGRAY_BRUSH] = InsertStock(SolidBrush(0xC0C0C0));
    Objects[GRAY_BRUSH] = InsertStock(SolidBrush(0x808080));
    Objects[DKGRAY_BRUSH] = InsertStock(SolidBrush(0x404040));
    Objects[BLACK_BRUSH] = InsertStock(SolidBrush(0));
    auto Null = std::make_shared<TBrushObject>();
    Null->Style = BS_NULL;
    Objects[NULL_BRUSH] = InsertStock(Null);
    Objects[WHITE_PEN] = InsertStock(SolidPen(PS_SOLID, 0xFFFFFF));
    Objects[BLACK_PEN] = InsertStock(SolidPen(PS_SOLID, 0));
    Objects[NULL_PEN] = InsertStock(SolidPen(PS_NULL, 0));
    Objects[OEM_FIXED_FONT] = InsertStock(StockFont("Terminal", 12, FW_NORMAL, FIXED_PITCH));
    Objects[ANSI_FIXED_FONT] = InsertStock(StockFont("Courier", 13, FW_NORMAL, FIXED_PITCH));
    Objects[ANSI_VAR_FONT] = InsertStock(StockFont("MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH));
    Objects[SYSTEM_FONT] = InsertStock(StockFont("System", 16, FW_BOLD, VARIABLE_PITCH));
    Objects[DEVICE_DEFAULT_FONT] = InsertStock(StockFont("System", 16, FW_BOLD, VARIABLE_PITCH));
    Objects[SYSTEM_FIXED_FONT] = InsertStock(StockFont("Fixedsys", 15, FW_NORMAL, FIXED_PITCH));
    Objects[DEFAULT_GUI_FONT] =
        InsertStock(StockFont("MS Sans Serif", -11, FW_NORMAL, VARIABLE_PITCH));
    auto DCBrush = SolidBrush(0xFFFFFF);
    DCBrush->UsesDCColor = true;
    Objects[DC_BRUSH] = InsertStock(DCBrush);
    auto DCPen = SolidPen(PS_SOLID, 0);
    DCPen->UsesDCColor = true;
    Objects[DC_PEN] = InsertStock(DCPen);
    auto Default = NewBitmapObject(1, 1, TSurfaceFormat::Mono1, false);
    Objects[DEFAULT_BITMAP] = InsertStock(Default);
    for (Integer I = 0; I < SystemColorCount; ++I) {
      auto Brush = SolidBrush(0);
      Brush->SysColorIndex = I;
      SysBrushes[I] = static_cast<HBRUSH>(InsertStock(Brush));
    }
  }
};

TStock& Stock() {
  static TStock Instance;
  return Instance;
}

constexpr Int64 MaxBitmapBytes = Int64(1) << 30;

} // namespace

HGDIOBJ GetStockObject(Integer Index) {
  if (Index < 0 || Index >= StockCount) return nullptr;
  return Stock().Objects[Index];
}

[[gnu::hot]] HBRUSH GetSysColorBrush(Integer Index) {
  if (Index < 0 || Index >= SystemColorCount) return nullptr;
  return Stock().SysBrushes[Index];
}

HBITMAP DefaultBitmapHandle() {
  return static_cast<HBITMAP>(GetStockObject(DEFAULT_BITMAP));
}

[[gnu::hot]] TBrushObject* ResolveBrushArgument(HBRUSH Brush) {
  const auto Value = reinterpret_cast<std::uintptr_t>(Brush);
  if (Value >= 1 && Value <= std::uintptr_t(SystemColorCount))
    return LookupBrush(GetSysColorBrush(Integer(Value) - 1));
  return LookupBrush(Brush);
}

std::shared_ptr<TBitmapObject> NewBitmapObject(Integer Width, Integer Height, TSurfaceFormat Format,
                                               bool BottomUp, TSurfaceRows Rows) {
  if (Width <= 0 || Height <= 0) return nullptr;
  const Int64 BitsPerPixel = Format == TSurfaceFormat::Mono1 ? 1 : 32;
  if ((Int64(Width) * BitsPerPixel + 31) / 8 * Int64(Height) > MaxBitmapBytes) return nullptr;
  auto Object = std::make_shared<TBitmapObject>();
  Object->Surface = std::make_shared<TSurface>(Width, Height, Format, BottomUp, Rows);
  return Object;
}

// ---- Pens ----

HPEN CreatePen(Integer Style, Integer Width, COLORREF Color) {
  if (Style < PS_SOLID || Style > PS_INSIDEFRAME) return nullptr;
  auto Pen = SolidPen(Style, Color);
  Pen->Width = std::max(Width, 1);
  // Styled cosmetic lines exist only at width 1; wider pens draw solid.
  if (Pen->Width > 1 && Style >= PS_DASH && Style <= PS_DASHDOTDOT) Pen->Style = PS_SOLID;
  Pen->Geometric = Pen->Width > 1;
  return static_cast<HPEN>(GdiInsert(Pen));
}

HPEN CreatePenIndirect(const LOGPEN* LogPen) {
  if (!LogPen) return nullptr;
  return CreatePen(Integer(LogPen->lopnStyle), LogPen->lopnWidth.X, LogPen->lopnColor);
}

HPEN ExtCreatePen(DWORD Style, DWORD Width, const LOGBRUSH* Brush, DWORD StyleCount,
                  const DWORD* StyleEntries) {
  if (!Brush || Width > 0x7FFF) return nullptr;
  const Integer Type = Integer(Style) & PS_TYPE_MASK;
  const Integer Base = Integer(Style) & PS_STYLE_MASK;
  if (Base > PS_ALTERNATE || (Base == PS_ALTERNATE && Type != PS_COSMETIC)) return nullptr;
  if (Type == PS_COSMETIC && (Width != 1 || Brush->lbStyle != BS_SOLID)) return nullptr;
  if (Brush->lbStyle != BS_SOLID && Brush->lbStyle != BS_NULL) return nullptr;
  if (Base == PS_USERSTYLE && (StyleCount == 0 || StyleCount > 16 || !StyleEntries)) return nullptr;
  auto Pen = SolidPen(Brush->lbStyle == BS_NULL ? PS_NULL : Integer(Style), Brush->lbColor);
  Pen->Extended = true;
  Pen->Geometric = Type == PS_GEOMETRIC;
  Pen->Width = std::max<Integer>(Integer(Width), 1);
  if (Base == PS_USERSTYLE) Pen->UserStyle.assign(StyleEntries, StyleEntries + StyleCount);
  return static_cast<HPEN>(GdiInsert(Pen));
}

// ---- Brushes ----

HBRUSH CreateSolidBrush(COLORREF Color) {
  return static_cast<HBRUSH>(GdiInsert(SolidBrush(Color)));
}

HBRUSH CreateHatchBrush(Integer Hatch, COLORREF Color) {
  if (Hatch < HS_HORIZONTAL || Hatch > HS_DIAGCROSS) return nullptr;
  auto Brush = SolidBrush(Color);
  Brush->Style = BS_HATCHED;
  Brush->Hatch = Hatch;
  return static_cast<HBRUSH>(GdiInsert(Brush));
}

HBRUSH CreatePatternBrush(HBITMAP Bitmap) {
  auto Source = LookupBitmap(Bitmap);
  if (!Source) return nullptr;
  auto Brush = std::make_shared<TBrushObject>();
  Brush->Style = BS_PATTERN;
  Brush->Pattern = std::make_shared<TSurface>(*Source->Surface);
  return static_cast<HBRUSH>(GdiInsert(Brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* LogBrush) {
  if (!LogBrush) return nullptr;
  switch (LogBrush->lbStyle) {
  case BS_SOLID:
    return CreateSolidBrush(LogBrush->lbColor);
  case BS_NULL: {
    auto Brush = std::make_shared<TBrushObject>();
    Brush->Style = BS_NULL;
    return static_cast<HBRUSH>(GdiInsert(Brush));
  }
  case BS_HATCHED:
    return CreateHatchBrush(Integer(LogBrush->lbHatch), LogBrush->lbColor);
  case BS_PATTERN:
    return CreatePatternBrush(reinterpret_cast<HBITMAP>(LogBrush->lbHatch));
  default:
    return nullptr;
  }
}

// ---- Bitmaps ----

namespace {

HBITMAP InsertBitmap(std::shared_ptr<TBitmapObject> Object) {
  return Object ? static_cast<HBITMAP>(GdiInsert(std::move(Object))) : nullptr;
}

// Device-dependent rows: word-aligned.
Integer DDBRowBytes(Integer Width, Integer BitsPerPixel) {
  return ((Width * BitsPerPixel + 15) / 16) * 2;
}

void CopyDDBBits(TSurface& Surface, const Byte* Bits) {
  const Integer Bpp = Surface.IsMono() ? 1 : 32;
  const Integer RowBytes = DDBRowBytes(Surface.Width(), Bpp);
  const Integer Copy = std::min<Integer>(RowBytes, Surface.Stride());
  for (Integer Y = 0; Y < Surface.Height(); ++Y)
    std::memcpy(Surface.Row(Y), Bits + std::size_t(Y) * std::size_t(RowBytes), std::size_t(Copy));
}

} // namespace

HBITMAP CreateBitmap(Integer Width, Integer Height, UINT Planes, UINT BitsPerPixel,
                     const void* Bits) {
  if (Width < 0 || Height < 0 || Planes != 1 || BitsPerPixel == 0 || BitsPerPixel > 32)
    return nullptr;
  if (Width == 0 || Height == 0) return DefaultBitmapHandle();
  const bool Mono = BitsPerPixel == 1;
  auto Object =
      NewBitmapObject(Width, Height, Mono ? TSurfaceFormat::Mono1 : TSurfaceFormat::Argb32, false,
                      TSurfaceRows::Spread);
  if (!Object) return nullptr;
  // Only 1 and 32 bits per pixel keep their layout; other depths start blank.
  if (Bits && (Mono || BitsPerPixel == 32))
    CopyDDBBits(*Object->Surface, static_cast<const Byte*>(Bits));
  return InsertBitmap(Object);
}

HBITMAP CreateBitmapIndirect(const BITMAP* Bitmap) {
  if (!Bitmap) return nullptr;
  return CreateBitmap(Bitmap->bmWidth, Bitmap->bmHeight, Bitmap->bmPlanes, Bitmap->bmBitsPixel,
                      Bitmap->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC DC, Integer Width, Integer Height) {
  auto Context = LookupDC(DC);
  if (!Context || Width < 0 || Height < 0) return nullptr;
  if (Width == 0 || Height == 0) return DefaultBitmapHandle();
  const TSurface* Surface = Context->SurfaceWithoutCompose();
  const bool Mono = Surface && Surface->IsMono();
  return InsertBitmap(NewBitmapObject(Width, Height,
                                      Mono ? TSurfaceFormat::Mono1 : TSurfaceFormat::Argb32, false,
                                      TSurfaceRows::Spread));
}

BOOL GetBitmapDimensionEx(HBITMAP Bitmap, SIZE* Size) {
  if (!LookupBitmap(Bitmap) || !Size) return 0;
  *Size = {};
  return 1;
}

LONG GetBitmapBits(HBITMAP Bitmap, LONG Count, void* Bits) {
  auto Object = LookupBitmap(Bitmap);
  if (!Object || Count < 0) return 0;
  const TSurface& S = *Object->Surface;
  const Integer RowBytes = DDBRowBytes(S.Width(), S.IsMono() ? 1 : 32);
  const Int64 Total = Int64(RowBytes) * S.Height();
  if (!Bits) return LONG(Total);
  const Int64 Wanted = std::min<Int64>(Count, Total);
  auto* Out = static_cast<Byte*>(Bits);
  for (Integer Y = 0; Int64(Y) * RowBytes < Wanted; ++Y) {
    const Int64 Take =
        std::min<Int64>({Int64(RowBytes), Wanted - Int64(Y) * RowBytes, Int64(S.Stride())});
    std::memcpy(Out + std::size_t(Y) * std::size_t(RowBytes), S.Row(Y), std::size_t(Take));
  }
  return LONG(Wanted);
}

LONG SetBitmapBits(HBITMAP Bitmap, DWORD Count, const void* Bits) {
  auto Object = LookupBitmap(Bitmap);
  if (!Object || !Bits || Object->Stock) return 0;
  TSurface& S = *Object->Surface;
  const Integer RowBytes = DDBRowBytes(S.Width(), S.IsMono() ? 1 : 32);
  const Int64 Wanted = std::min<Int64>(Int64(Count), Int64(RowBytes) * S.Height());
  const auto* In = static_cast<const Byte*>(Bits);
  for (Integer Y = 0; Int64(Y) * RowBytes < Wanted; ++Y) {
    const Int64 Take =
        std::min<Int64>({Int64(RowBytes), Wanted - Int64(Y) * RowBytes, Int64(S.Stride())});
    std::memcpy(S.Row(Y), In + std::size_t(Y) * std::size_t(RowBytes), std::size_t(Take));
  }
  return LONG(Wanted);
}

// ---- Fonts ----

HFONT CreateFontIndirect(const LOGFONT* LogFont) {
  if (!LogFont) return nullptr;
  auto Font = std::make_shared<TFontObject>();
  Font->Log = *LogFont;
  Font->Log.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(GdiInsert(Font));
}

HFONT CreateFont(Integer Height, Integer Width, Integer Escapement, Integer Orientation,
                 Integer Weight, DWORD Italic, DWORD Underline, DWORD StrikeOut, DWORD CharSet,
                 DWORD OutPrecision, DWORD ClipPrecision, DWORD Quality, DWORD PitchAndFamily,
                 const char* FaceName) {
  LOGFONT Log;
  Log.lfHeight = Height;
  Log.lfWidth = Width;
  Log.lfEscapement = Escapement;
  Log.lfOrientation = Orientation;
  Log.lfWeight = Weight;
  Log.lfItalic = BYTE(Italic);
  Log.lfUnderline = BYTE(Underline);
  Log.lfStrikeOut = BYTE(StrikeOut);
  Log.lfCharSet = BYTE(CharSet);
  Log.lfOutPrecision = BYTE(OutPrecision);
  Log.lfClipPrecision = BYTE(ClipPrecision);
  Log.lfQuality = BYTE(Quality);
  Log.lfPitchAndFamily = BYTE(PitchAndFamily);
  if (FaceName) std::strncpy(Log.lfFaceName, FaceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&Log);
}

// ---- Generic ----

BOOL DeleteObject(HGDIOBJ Object) {
  auto Found = GdiLookup(Object);
  if (!Found || Found->Kind == TGdiKind::DC) return 0;
  if (Found->Stock) return 1;
  if (Found->SelectCount > 0) return 0;
  if (Found->Kind == TGdiKind::Bitmap) LetGoOfKeptSurface(Found);
  return GdiRemove(Object) ? 1 : 0;
}

DWORD GetObjectType(HGDIOBJ Object) {
  auto Found = GdiLookup(Object);
  if (!Found) return 0;
  switch (Found->Kind) {
  case TGdiKind::Pen:
    return static_cast<TPenObject*>(Found)->Extended ? OBJ_EXTPEN : OBJ_PEN;
  case TGdiKind::Brush:
    return OBJ_BRUSH;
  case TGdiKind::Bitmap:
    return OBJ_BITMAP;
  case TGdiKind::Font:
    return OBJ_FONT;
  case TGdiKind::Region:
    return OBJ_REGION;
  case TGdiKind::DC:
    return static_cast<TDCObject*>(Found)->Memory ? OBJ_MEMDC : OBJ_DC;
  }
  return 0;
}

namespace {

template <class T> Integer CopyRecord(const T& Record, Integer Size, void* Buffer) {
  if (!Buffer) return Integer(sizeof(T));
  if (Size <= 0) return 0;
  const Integer Copied = std::min<Integer>(Size, Integer(sizeof(T)));
  std::memcpy(Buffer, &Record, std::size_t(Copied));
  return Copied;
}

BITMAP BitmapRecord(const TBitmapObject& Object) {
  const TSurface& S = *Object.Surface;
  BITMAP Record;
  Record.bmWidth = S.Width();
  Record.bmHeight = S.Height();
  Record.bmBitsPixel = WORD(Object.DIBSection ? S.BitsPerPixel() : (S.IsMono() ? 1 : 32));
  Record.bmWidthBytes = Object.DIBSection ? S.Stride() : DDBRowBytes(S.Width(), Record.bmBitsPixel);
  Record.bmBits = Object.DIBSection ? const_cast<Byte*>(S.Bits()) : nullptr;
  return Record;
}

} // namespace

Integer GetObject(HGDIOBJ Object, Integer Size, void* Buffer) {
  auto Found = GdiLookup(Object);
  if (!Found) return 0;
  switch (Found->Kind) {
  case TGdiKind::Pen: {
    const auto& Pen = static_cast<const TPenObject&>(*Found);
    if (Pen.Extended) {
      EXTLOGPEN Record;
      Record.elpPenStyle = DWORD(Pen.Style);
      Record.elpWidth = DWORD(Pen.Width);
      Record.elpColor = Pen.Color;
      Record.elpBrushStyle = Pen.BaseStyle() == PS_NULL ? BS_NULL : BS_SOLID;
      return CopyRecord(Record, Size, Buffer);
    }
    LOGPEN Record;
    Record.lopnStyle = UINT(Pen.Style);
    Record.lopnWidth = {Pen.Width, 0};
    Record.lopnColor = Pen.Color;
    return CopyRecord(Record, Size, Buffer);
  }
  case TGdiKind::Brush: {
    const auto& Brush = static_cast<const TBrushObject&>(*Found);
    LOGBRUSH Record;
    Record.lbStyle = Brush.Style;
    Record.lbColor = Brush.SysColorIndex >= 0 ? GetSysColor(Brush.SysColorIndex) : Brush.Color;
    Record.lbHatch = Brush.Style == BS_HATCHED ? std::uintptr_t(Brush.Hatch) : 0;
    return CopyRecord(Record, Size, Buffer);
  }
  case TGdiKind::Bitmap: {
    const auto& Bitmap = static_cast<const TBitmapObject&>(*Found);
    if (Bitmap.DIBSection && Buffer && Size >= Integer(sizeof(DIBSECTION))) {
      const TSurface& S = *Bitmap.Surface;
      DIBSECTION Record;
      Record.dsBm = BitmapRecord(Bitmap);
      Record.dsBmih.biWidth = S.Width();
      Record.dsBmih.biHeight = S.BottomUp() ? S.Height() : -S.Height();
      Record.dsBmih.biBitCount = WORD(S.BitsPerPixel());
      Record.dsBmih.biSizeImage = DWORD(S.ByteSize());
      return CopyRecord(Record, Size, Buffer);
    }
    return CopyRecord(BitmapRecord(Bitmap), Size, Buffer);
  }
  case TGdiKind::Font:
    return CopyRecord(static_cast<const TFontObject&>(*Found).Log, Size, Buffer);
  case TGdiKind::Region:
  case TGdiKind::DC:
    break;
  }
  return 0;
}
