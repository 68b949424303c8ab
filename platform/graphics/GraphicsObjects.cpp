#include "platform/graphics/GraphicsObjects.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"

GW_DEFINE_CLASS(TGraphicsObject) {}

namespace {

void DeleteHandle(HGDIOBJ Handle) {
  DeleteObject(Handle);
}

// Realised handles shared by every object of equal attributes, with the
// number of objects holding each: the fonts of one logical record, the solid
// brushes of one colour. A form's controls mostly show one font and a few
// colours: their canvases select one handle each instead of a handle per
// canvas, whose records stayed cold between paints.
template <class TKey, class THandle> class TSharedHandles {
public:
  template <class TCreate> THandle Acquire(const TKey& Key, TCreate Create) {
    for (TEntry& E : FEntries)
      if (std::memcmp(&E.Key, &Key, sizeof Key) == 0) {
        ++E.Users;
        return E.Handle;
      }
    const THandle Handle = Create(Key);
    if (Handle) FEntries.push_back({Key, Handle, 1});
    return Handle;
  }
  // Deletes Handle when its last holder lets it go; false when it is not
  // one of these.
  bool Release(HGDIOBJ Handle) {
    for (std::size_t I = 0; I < FEntries.size(); ++I) {
      if (FEntries[I].Handle != Handle) continue;
      if (--FEntries[I].Users > 0) return true;
      FEntries[I] = FEntries.back();
      FEntries.pop_back();
      DeleteObject(Handle);
      return true;
    }
    return false;
  }

private:
  struct TEntry {
    TKey Key;
    THandle Handle;
    Integer Users;
  };
  std::vector<TEntry> FEntries; // a few of them: searched in turn
};

// Kept for the life of the process: objects of static objects go after them.
TSharedHandles<LOGFONT, HFONT>& SharedFonts() {
  static auto* Fonts = new TSharedHandles<LOGFONT, HFONT>;
  return *Fonts;
}

TSharedHandles<COLORREF, HBRUSH>& SharedSolidBrushes() {
  static auto* Brushes = new TSharedHandles<COLORREF, HBRUSH>;
  return *Brushes;
}

void ReleaseSharedFont(HGDIOBJ Handle) {
  if (!SharedFonts().Release(Handle)) DeleteObject(Handle);
}

// A brush's own handle: a shared solid one, or a pattern or hatch of its own.
void ReleaseBrushHandle(HGDIOBJ Handle) {
  if (!SharedSolidBrushes().Release(Handle)) DeleteObject(Handle);
}

} // namespace

TGraphicsObject::~TGraphicsObject() {
  if (FHandle && FOwnsHandle) DeleteObject(FHandle);
}

TGraphicsObject::THandleRelease TGraphicsObject::HandleRelease() const {
  return &DeleteHandle;
}

const TNotifyEvent& TGraphicsObject::OnChange() const {
  static const TNotifyEvent None;
  return FOnChange ? *FOnChange : None;
}

void TGraphicsObject::SetOnChange(const TNotifyEvent& Value) {
  // Kept once made: a handler running may set it again.
  if (FOnChange)
    *FOnChange = Value;
  else if (Value)
    FOnChange = std::make_unique<TNotifyEvent>(Value);
}

void TGraphicsObject::Changed() {
  ReplaceHandle(nullptr, true);
}

void TGraphicsObject::AdoptHandle(HGDIOBJ Handle) {
  ReplaceHandle(Handle, false);
}

HGDIOBJ TGraphicsObject::DetachOwnHandle() {
  if (!FHandle || !FOwnsHandle) return nullptr;
  FOwnsHandle = false;
  NoteChange();
  return FHandle;
}

std::uint64_t TGraphicsObject::NewChangeStamp() {
  static std::uint64_t Last = 0;
  return ++Last;
}

void TGraphicsObject::ReplaceHandle(HGDIOBJ Handle, bool Owned) {
  HGDIOBJ Stale = FOwnsHandle ? FHandle : nullptr;
  const THandleRelease Release = HandleRelease();
  FHandle = Handle;
  FOwnsHandle = Owned;
  NoteChange();
  if (FOnChange && *FOnChange) (*FOnChange)(this);
  // After the handlers: a canvas has selected the new handle by now.
  if (Stale && Stale != Handle) Release(Stale);
}

const TTypeInfo* ColorTypeInfo() {
  static const TTypeInfo* const Info =
      gw_typinfo::MakeOrdinal(tkInteger, "TColor", otSLong, -0x7FFFFFFF - 1, 0x7FFFFFFF);
  return Info;
}

const TTypeInfo* FontCharsetTypeInfo() {
  static const TTypeInfo* const Info =
      gw_typinfo::MakeOrdinal(tkInteger, "TFontCharset", otUByte, 0, 255);
  return Info;
}

// ---- TFont ----

GW_DEFINE_CLASS(TFont) {
  Class.Property("Charset", &TFont::Charset, &TFont::SetCharset)
      .Type(FontCharsetTypeInfo())
      .Default(DEFAULT_CHARSET);
  Class.Property("Color", &TFont::Color, &TFont::SetColor).Type(ColorTypeInfo());
  Class.Property("Height", &TFont::Height, &TFont::SetHeight);
  Class.Property("Name", &TFont::Name, &TFont::SetName);
  Class.Property("Orientation", &TFont::Orientation, &TFont::SetOrientation).Default(0);
  Class.Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
  Class.Property("Size", &TFont::Size, &TFont::SetSize).Stored(false);
  Class.Property("Style", &TFont::Style, &TFont::SetStyle);
  Class.Property("Quality", &TFont::Quality, &TFont::SetQuality).Default(fqDefault);
}

TFont::TFont() = default;

TFont::~TFont() {
  if (HGDIOBJ Own = DetachOwnHandle()) ReleaseSharedFont(Own);
}

TGraphicsObject::THandleRelease TFont::HandleRelease() const {
  return &ReleaseSharedFont;
}

void TFont::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TFont*>(Source)) return Assign(Other);
  inherited::Assign(Source);
}

void TFont::Assign(TFont* Other) {
  if (!Other) return inherited::Assign(Other);
  // Controls assign their font to the canvas on every paint: the same
  // logical font keeps its realised handle (or its lack of one), as a colour
  // change does.
  const bool SameLogicalFont = !AdoptedHandle() && FHeight == Other->FHeight &&
                               FName == Other->FName && FStyle == Other->FStyle &&
                               FPitch == Other->FPitch && FCharset == Other->FCharset &&
                               FOrientation == Other->FOrientation && FQuality == Other->FQuality;
  FColor = Other->FColor;
  FPixelsPerInch = Other->FPixelsPerInch;
  if (SameLogicalFont) {
    // Nothing else differs: no name copied for every paint.
    NoteChange();
    if (OnChange()) OnChange()(this);
    return;
  }
  FHeight = Other->FHeight;
  FName = Other->FName;
  FStyle = Other->FStyle;
  FPitch = Other->FPitch;
  FCharset = Other->FCharset;
  FOrientation = Other->FOrientation;
  FQuality = Other->FQuality;
  Changed();
}

LOGFONT TFont::LogFont() const {
  LOGFONT Log;
  Log.lfHeight = FHeight;
  Log.lfEscapement = FOrientation;
  Log.lfOrientation = FOrientation;
  Log.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  Log.lfItalic = FStyle.Contains(fsItalic) ? 1 : 0;
  Log.lfUnderline = FStyle.Contains(fsUnderline) ? 1 : 0;
  Log.lfStrikeOut = FStyle.Contains(fsStrikeOut) ? 1 : 0;
  Log.lfCharSet = FCharset;
  Log.lfQuality = BYTE(FQuality);
  Log.lfPitchAndFamily = FPitch == fpFixed      ? FIXED_PITCH
                         : FPitch == fpVariable ? VARIABLE_PITCH
                                                : DEFAULT_PITCH;
  std::strncpy(Log.lfFaceName, FName.c_str(), LF_FACESIZE - 1);
  return Log;
}

HFONT TFont::MakeHandle() {
  SetCachedHandle(SharedFonts().Acquire(
      LogFont(), [](const LOGFONT& Log) { return CreateFontIndirect(&Log); }));
  return static_cast<HFONT>(CachedHandle());
}

void TFont::SetHandle(HFONT Value) {
  LOGFONT Log;
  if (!Value || GetObject(Value, sizeof Log, &Log) != sizeof Log) return;
  FHeight = Log.lfHeight;
  FOrientation = Log.lfEscapement;
  FName = String(Log.lfFaceName, strnlen(Log.lfFaceName, LF_FACESIZE));
  FStyle.Clear();
  if (Log.lfWeight >= FW_SEMIBOLD) FStyle.Include(fsBold);
  if (Log.lfItalic) FStyle.Include(fsItalic);
  if (Log.lfUnderline) FStyle.Include(fsUnderline);
  if (Log.lfStrikeOut) FStyle.Include(fsStrikeOut);
  FCharset = Log.lfCharSet;
  FQuality = Log.lfQuality <= fqClearTypeNatural ? TFontQuality(Log.lfQuality) : fqDefault;
  const BYTE Pitch = Log.lfPitchAndFamily & 3;
  FPitch = Pitch == FIXED_PITCH ? fpFixed : Pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  // The colour is not part of the logical font: the handle stays.
  FColor = Value;
  NoteChange();
  if (OnChange()) OnChange()(this);
}

void TFont::SetHeight(Integer Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}

Integer TFont::Size() const {
  return -Integer(std::lround(double(FHeight) * 72 / FPixelsPerInch));
}

void TFont::SetSize(Integer Value) {
  SetHeight(-Integer(std::lround(double(Value) * FPixelsPerInch / 72)));
}

void TFont::SetName(const TFontName& Value) {
  if (Value.empty() || Value == FName) return;
  FName = Value;
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Changed();
}

void TFont::SetOrientation(Integer Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  Changed();
}

void TFont::SetQuality(TFontQuality Value) {
  if (Value == FQuality) return;
  FQuality = Value;
  Changed();
}

// ---- TPen ----

GW_DEFINE_CLASS(TPen) {
  Class.Property("Color", &TPen::Color, &TPen::SetColor).Type(ColorTypeInfo()).Default(clBlack);
  Class.Property("Mode", &TPen::Mode, &TPen::SetMode).Default(pmCopy);
  Class.Property("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
  Class.Property("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

Integer PenModeToRop2(TPenMode Mode) {
  static const Integer Rop2[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                 R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                 R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                 R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
  return Rop2[Integer(Mode) & 15];
}

void TPen::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TPen*>(Source)) {
    FColor = Other->FColor;
    FMode = Other->FMode;
    FStyle = Other->FStyle;
    FWidth = Other->FWidth;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

HPEN TPen::Handle() {
  if (!CachedHandle()) {
    static const Integer Styles[] = {PS_SOLID, PS_DASH,        PS_DOT,   PS_DASHDOT, PS_DASHDOTDOT,
                                     PS_NULL,  PS_INSIDEFRAME, PS_SOLID, PS_SOLID};
    HPEN Pen;
    if (FStyle == psAlternate) {
      LOGBRUSH Brush;
      Brush.lbColor = ColorToRGB(FColor);
      Pen = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &Brush, 0, nullptr);
    } else {
      Pen = CreatePen(Styles[FStyle], FWidth, ColorToRGB(FColor));
    }
    SetCachedHandle(Pen);
  }
  return static_cast<HPEN>(CachedHandle());
}

void TPen::SetHandle(HPEN Value) {
  LOGPEN Log;
  if (!Value || GetObject(Value, sizeof Log, &Log) != sizeof Log) return;
  FColor = TColor(Log.lopnColor);
  FWidth = Log.lopnWidth.X;
  const Integer Style = Integer(Log.lopnStyle) & PS_STYLE_MASK;
  FStyle = Style <= PS_INSIDEFRAME ? TPenStyle(Style) : psSolid;
  Changed();
}

void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (Value == FMode) return;
  // The mode belongs to the DC, not to the pen handle.
  FMode = Value;
  NoteChange();
  if (OnChange()) OnChange()(this);
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPen::SetWidth(Integer Value) {
  if (Value < 0 || Value == FWidth) return;
  FWidth = Value;
  Changed();
}

// ---- TBrush ----

GW_DEFINE_CLASS(TBrush) {
  Class.Property("Color", &TBrush::Color, &TBrush::SetColor).Type(ColorTypeInfo()).Default(clWhite);
  Class.Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

void TBrush::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TBrush*>(Source)) {
    FColor = Other->FColor;
    FStyle = Other->FStyle;
    FBitmap = Other->FBitmap;
    // Copies share an adopted handle, as they would share its pattern.
    if (HGDIOBJ Adopted = Other->AdoptedHandle())
      AdoptHandle(Adopted);
    else
      Changed();
    return;
  }
  inherited::Assign(Source);
}

HBRUSH TBrush::MakeHandle() {
  HBRUSH Brush;
  if (FBitmap && !FBitmap->Empty())
    Brush = CreatePatternBrush(FBitmap->Handle());
  else if (FStyle == bsSolid)
    Brush = SolidHandle();
  else if (FStyle == bsClear)
    Brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  else
    Brush = CreateHatchBrush(Integer(FStyle) - Integer(bsHorizontal), ColorToRGB(FColor));
  SetCachedHandle(Brush);
  return Brush;
}

void TBrush::SetHandle(HBRUSH Value) {
  LOGBRUSH Log;
  if (!Value || GetObject(Value, sizeof Log, &Log) != sizeof Log) return;
  FBitmap = nullptr;
  // Pattern brushes keep the default colour: a canvas paints the 1 bits of a
  // monochrome pattern in it.
  FColor = Log.lbStyle == BS_SOLID || Log.lbStyle == BS_HATCHED ? TColor(Log.lbColor) : clWhite;
  if (Log.lbStyle == BS_NULL)
    FStyle = bsClear;
  else if (Log.lbStyle == BS_HATCHED && Log.lbHatch <= std::uintptr_t(HS_DIAGCROSS))
    FStyle = TBrushStyle(Integer(bsHorizontal) + Integer(Log.lbHatch));
  else
    FStyle = bsSolid;
  AdoptHandle(Value);
}

TBrush::~TBrush() {
  DropParked();
  if (HGDIOBJ Own = DetachOwnHandle()) ReleaseBrushHandle(Own);
}

TGraphicsObject::THandleRelease TBrush::HandleRelease() const {
  return &ReleaseBrushHandle;
}

void TBrush::DropParked() {
  if (FParked) ReleaseBrushHandle(std::exchange(FParked, nullptr));
}

// Whether the parked handle shows the colour now. One of another colour stays
// parked: a brush that switches between two colours takes it back.
bool TBrush::TakeParked() {
  // A system colour may have changed meanwhile, or Assign the colour.
  return FParked && FParkedColor == ColorToRGB(FColor);
}

HBRUSH TBrush::Unpark() {
  FHandleColor = FParkedColor;
  return std::exchange(FParked, nullptr);
}

HBRUSH TBrush::SolidHandle() {
  if (TakeParked()) return Unpark();
  FHandleColor = ColorToRGB(FColor);
  return SharedSolidBrushes().Acquire(FHandleColor,
                                      [](COLORREF Colour) { return CreateSolidBrush(Colour); });
}

void TBrush::Park(HBRUSH Handle, COLORREF Shows) {
  DropParked();
  FParked = Handle;
  FParkedColor = Shows;
}

void TBrush::ChangeColor(TColor Value) {
  if (Value != FColor && FStyle == bsSolid && !FBitmap) [[likely]] {
    // A control that lights up switches between two colours: the handle of
    // the colour left is parked, and taken back when that colour returns.
    const auto Left = static_cast<HBRUSH>(DetachOwnHandle());
    const COLORREF LeftShows = FHandleColor;
    FColor = Value;
    if (!TakeParked()) DropParked();
    Changed(); // a canvas takes the parked handle here
    if (FParked && !CachedHandle()) SetCachedHandle(Unpark());
    Park(Left, LeftShows);
    return;
  }
  // A clear brush made solid, or a pattern's colour: out of line, apart from
  // the switch above.
  [this, Value] [[gnu::noinline]] () {
    if (Value != FColor) DropParked();
    FColor = Value;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
  }();
}

void TBrush::ChangeStyle(TBrushStyle Value) {
  if (Value == bsClear && FStyle == bsSolid && !FBitmap)
    Park(static_cast<HBRUSH>(DetachOwnHandle()), FHandleColor);
  FStyle = Value;
  FBitmap = nullptr;
  Changed();
}

void TBrush::SetBitmap(TBitmap* Value) {
  FBitmap = Value;
  Changed();
}
