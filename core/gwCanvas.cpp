#include "core/gwCanvas.h"

#include <algorithm>

#include "core/gwStyles.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/ImageLists.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/Regions.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WindowTree.h"

UINT gwTextFlagsToDrawText(TgwTextFlags Flags) {
  UINT Result = DT_NOPREFIX;
  if (Flags & tfRight) Result |= DT_RIGHT;
  if (Flags & tfHCentre) Result |= DT_CENTER;
  if (Flags & tfBottom) Result |= DT_BOTTOM;
  if (Flags & tfVCentre) Result |= DT_VCENTER;
  if (Flags & tfSingleLine) Result |= DT_SINGLELINE;
  if (Flags & tfNoClip) Result |= DT_NOCLIP;
  if (Flags & tfExpandTabs) Result |= DT_EXPANDTABS;
  if (Flags & tfShowPrefix) Result &= ~DT_NOPREFIX;
  if (Flags & tfWordBreak) {
    Result |= DT_WORDBREAK;
    if (!(Flags & tfPlainWordBreak)) Result |= DT_EDITCONTROL;
  }
  if (Flags & tfEndEllipsis) Result |= DT_END_ELLIPSIS;
  if (Flags & tfMeasureOnly) Result |= DT_CALCRECT;
  if (Flags & tfPathEllipsis) Result |= DT_PATH_ELLIPSIS;
  return Result;
}

namespace {

bool RectIsEmpty(const TRect& R) {
  return R.Left >= R.Right || R.Top >= R.Bottom;
}

// Floor division: tiles left of or above the origin start at negative multiples.
Integer FloorDiv(Integer A, Integer B) {
  const Integer Q = A / B;
  return (A % B != 0 && (A < 0) != (B < 0)) ? Q - 1 : Q;
}

} // namespace

TgwCanvas::TgwCanvas(TCanvas* Canvas) : FCanvas(Canvas) {}

TgwCanvas::~TgwCanvas() = default;

TBrush* TgwCanvas::CurrentBrush() const {
  return FCanvas->Brush();
}

TFont* TgwCanvas::CurrentFont() const {
  return FCanvas->Font();
}

TPen* TgwCanvas::CurrentPen() const {
  return FCanvas->Pen();
}

HDC TgwCanvas::DeviceHandle() const {
  return FCanvas->Handle();
}

void TgwCanvas::AssignBrush(TBrush* Value) {
  FCanvas->Brush()->Assign(Value);
}

void TgwCanvas::AssignFont(TFont* Value) {
  FCanvas->Font()->Assign(Value);
}

void TgwCanvas::PushDC() {
  FCanvas->RequiredState({csHandleValid, csFontValid, csPenValid, csBrushValid});
  FSavedDCs.push_back(SaveDC(DeviceHandle()));
}

void TgwCanvas::PopDC() {
  if (FSavedDCs.empty()) return;
  RestoreDC(DeviceHandle(), FSavedDCs.back());
  FSavedDCs.pop_back();
  // The restored state holds the objects selected at the push, which may
  // have been replaced and deleted since: the canvas selects its own again.
  for (TGraphicsObject* Object :
       std::initializer_list<TGraphicsObject*>{CurrentFont(), CurrentPen(), CurrentBrush()})
    if (Object->OnChange()) Object->OnChange()(Object);
}

void TgwCanvas::PushClipRegion() {
  FSavedRegions.emplace_back(CopyClipRegion(true));
}

void TgwCanvas::PopClipRegion() {
  if (FSavedRegions.empty()) return;
  ApplyClipRegion(FSavedRegions.back().release(), roSet, true, true);
  FSavedRegions.pop_back();
}

void TgwCanvas::PushState() {
  PushDC();
  TgwCanvasState State;
  State.Font.reset(new TFont());
  State.Font->Assign(CurrentFont());
  State.Brush.reset(new TBrush());
  State.Brush->Assign(CurrentBrush());
  State.Pen.reset(new TPen());
  State.Pen->Assign(CurrentPen());
  FSavedStates.push_back(std::move(State));
}

void TgwCanvas::PopState() {
  if (FSavedStates.empty()) return;
  TgwCanvasState& State = FSavedStates.back();
  CurrentFont()->Assign(State.Font.get());
  CurrentBrush()->Assign(State.Brush.get());
  CurrentPen()->Assign(State.Pen.get());
  FSavedStates.pop_back();
  PopDC();
}

void TgwCanvas::ReadViewParams(TgwViewParams& Params) const {
  Params.Color = CurrentBrush()->Color();
  Params.Font = CurrentFont();
  Params.TextColor = CurrentFont()->Color();
}

void TgwCanvas::ApplyViewParams(const TgwViewParams& Params) {
  ChangeBrushColor(Params.Color);
  if (Params.Font) AssignFont(Params.Font);
  CurrentFont()->SetColor(Params.TextColor);
}

void TgwCanvas::ChangeBrushColor(TColor Color) {
  if (CurrentBrush()->Color() != Color) CurrentBrush()->SetColor(Color);
}

TgwRegion* TgwCanvas::CopyClipRegion(bool Logical) const {
  auto* Result = TgwRegion::CreateEmpty();
  if (GetClipRgn(DeviceHandle(), Result->Handle()) != 1)
    SetRectRgn(Result->Handle(), gwNoClipBounds.Left, gwNoClipBounds.Top, gwNoClipBounds.Right,
               gwNoClipBounds.Bottom);
  if (Logical) {
    const TPoint Origin = DCOrigin();
    Result->Shift(-Origin.X, -Origin.Y);
  }
  return Result;
}

void TgwCanvas::ApplyClipRegion(TgwRegion* Region, TgwRegionOperation Operation, bool FreeRegion,
                                bool Logical) {
  if (!Region) return;
  if (Operation != roSet) {
    TgwRegion* Clip = CopyClipRegion(Logical);
    Clip->CombineWith(Region, Operation, FreeRegion);
    ApplyClipRegion(Clip, roSet, true, Logical);
    return;
  }
  const TPoint Origin = Logical ? DCOrigin() : TPoint{0, 0};
  Region->Shift(Origin.X, Origin.Y);
  SelectClipRgn(DeviceHandle(), Region->Handle());
  if (FreeRegion)
    delete Region;
  else
    Region->Shift(-Origin.X, -Origin.Y);
}

void TgwCanvas::ExcludeFromClip(const TRect& Rect) {
  ExcludeClipRect(DeviceHandle(), Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

void TgwCanvas::IntersectClip(const TRect& Rect) {
  IntersectClipRect(DeviceHandle(), Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

bool TgwCanvas::IsAreaVisible(const TRect& Rect) const {
  return RectVisible(DeviceHandle(), &Rect) != 0;
}

TPoint TgwCanvas::DCOrigin() const {
  const TPoint Window = ReadWindowOrigin();
  const TPoint Viewport = ReadViewportOrigin();
  return {Viewport.X - Window.X, Viewport.Y - Window.Y};
}

TPoint TgwCanvas::ReadWindowOrigin() const {
  TPoint Result{0, 0};
  GetWindowOrgEx(DeviceHandle(), &Result);
  return Result;
}

TPoint TgwCanvas::ReadViewportOrigin() const {
  TPoint Result{0, 0};
  GetViewportOrgEx(DeviceHandle(), &Result);
  return Result;
}

void TgwCanvas::MoveWindowOrigin(const TPoint& Origin) {
  SetWindowOrgEx(DeviceHandle(), Origin.X, Origin.Y, nullptr);
}

void TgwCanvas::FillArea(const TRect& Rect, TColor Color) {
  if (Color == clNone) return;
  if (Color != clDefault) ChangeBrushColor(Color);
  FCanvas->FillRect(Rect);
}

void TgwCanvas::FillSolidArea(const TRect& Rect, TColor Color) {
  FillAreas(std::span<const TRect>(&Rect, 1), Color);
}

void TgwCanvas::FillAreas(std::span<const TRect> Rects, TColor Color) {
  if (Color == clNone || Rects.empty()) return;
  if (Color == clDefault) {
    for (const TRect& Rect : Rects)
      FCanvas->FillRect(Rect);
    return;
  }
  // A watched canvas (a bitmap's) hears of the change as with any drawing.
  if (FCanvas->OnChanging()) FCanvas->OnChanging()(FCanvas);
  DCFillSolidRects(DeviceHandle(), Rects.data(), Integer(Rects.size()), ColorToRGB(Color));
  if (FCanvas->OnChange()) FCanvas->OnChange()(FCanvas);
}

void TgwCanvas::FillOrTileArea(const TRect& Rect, TBitmap* Bitmap, bool Exclude) {
  if (RectIsEmpty(Rect)) return;
  if (Bitmap && !Bitmap->Empty())
    TileArea(Rect, Bitmap);
  else
    FCanvas->FillRect(Rect);
  if (Exclude) ApplyClipRegion(TgwRegion::CreateFromRect(Rect), roSubtract, true, true);
}

// The tiles stand at multiples of the bitmap's size from the logical
// origin. A small bitmap (a scroll bar's checker) fills the area as one
// pattern brush anchored there: one fill instead of a copy per tile; a large
// one (a style's picture) is copied tile by tile rather than copied whole
// into a brush for every area.
void TgwCanvas::TileArea(const TRect& Rect, TBitmap* Bitmap) {
  constexpr Integer PatternPixelLimit = 64 * 64;
  const Integer W = Bitmap->Width();
  const Integer H = Bitmap->Height();
  HDC Dest = DeviceHandle();
  if (W * H <= PatternPixelLimit)
    if (HBRUSH Pattern = CreatePatternBrush(Bitmap->Handle())) {
      POINT Anchor{0, 0};
      LPtoDP(Dest, &Anchor, 1);
      POINT Old;
      SetBrushOrgEx(Dest, Anchor.X, Anchor.Y, &Old);
      ::FillRect(Dest, &Rect, Pattern);
      SetBrushOrgEx(Dest, Old.X, Old.Y, nullptr);
      DeleteObject(Pattern);
      return;
    }
  HDC Source = Bitmap->Canvas()->Handle();
  for (Integer Row = FloorDiv(Rect.Top, H); Row <= FloorDiv(Rect.Bottom - 1, H); ++Row)
    for (Integer Col = FloorDiv(Rect.Left, W); Col <= FloorDiv(Rect.Right - 1, W); ++Col) {
      const Integer X0 = Col * W;
      const Integer Y0 = Row * H;
      const TRect Part{std::max(X0, Rect.Left), std::max(Y0, Rect.Top),
                       std::min(X0 + W, Rect.Right), std::min(Y0 + H, Rect.Bottom)};
      BitBlt(Dest, Part.Left, Part.Top, Part.Right - Part.Left, Part.Bottom - Part.Top, Source,
             Part.Left - X0, Part.Top - Y0, SRCCOPY);
    }
}

void TgwCanvas::PaintFrameSides(const TRect& Rect, TColor Color, Integer Width, Integer Sides,
                                bool Exclude) {
  if (RectIsEmpty(Rect) || Color == clNone) return;
  if (Color != clDefault) ChangeBrushColor(Color);
  const TRect& R = Rect;
  if (Sides & gwsLeft)
    FillOrTileArea({R.Left, R.Top, std::min(R.Left + Width, R.Right), R.Bottom}, nullptr, Exclude);
  if (Sides & gwsRight)
    FillOrTileArea({std::max(R.Right - Width, R.Left), R.Top, R.Right, R.Bottom}, nullptr, Exclude);
  if (Sides & gwsTop)
    FillOrTileArea({R.Left, R.Top, R.Right, std::min(R.Top + Width, R.Bottom)}, nullptr, Exclude);
  if (Sides & gwsBottom)
    FillOrTileArea({R.Left, std::max(R.Bottom - Width, R.Top), R.Right, R.Bottom}, nullptr,
                   Exclude);
}

void TgwCanvas::PaintTwoToneFrame(const TRect& Rect, TColor LeftTopColor, TColor RightBottomColor,
                                  Integer Sides, Integer Width) {
  if (RectIsEmpty(Rect)) return;
  const TRect& R = Rect;
  if (Sides & gwsLeft)
    FillArea({R.Left, R.Top, std::min(R.Left + Width, R.Right), R.Bottom}, LeftTopColor);
  if (Sides & gwsTop)
    FillArea({R.Left, R.Top, R.Right, std::min(R.Top + Width, R.Bottom)}, LeftTopColor);
  if (Sides & gwsRight)
    FillArea({std::max(R.Right - Width, R.Left), R.Top, R.Right, R.Bottom}, RightBottomColor);
  if (Sides & gwsBottom)
    FillArea({R.Left, std::max(R.Bottom - Width, R.Top), R.Right, R.Bottom}, RightBottomColor);
}

void TgwCanvas::PaintBevelEdge(const TRect& Rect, bool Sunken, bool Outer, Integer Sides) {
  static constexpr TColor Colors[2][2][2] = {
      // raised: inner, outer
      {{clBtnHighlight, clBtnShadow}, {cl3DLight, cl3DDkShadow}},
      // sunken: inner, outer
      {{cl3DDkShadow, cl3DLight}, {clBtnShadow, clBtnHighlight}}};
  const auto& Pair = Colors[Sunken][Outer];
  PaintTwoToneFrame(Rect, Pair[0], Pair[1], Sides, 1);
}

void TgwCanvas::PaintFramedArea(const TRect& Rect, const TgwViewParams& Params, Integer Sides,
                                TColor FrameColor, Integer Width, bool Exclude) {
  PaintFrameSides(Rect, FrameColor, Width, Sides, Exclude);
  TRect Inner = Rect;
  if (Sides & gwsLeft) Inner.Left += Width;
  if (Sides & gwsTop) Inner.Top += Width;
  if (Sides & gwsRight) Inner.Right -= Width;
  if (Sides & gwsBottom) Inner.Bottom -= Width;
  const bool HasBitmap = Params.Bitmap && !Params.Bitmap->Empty();
  if (!HasBitmap) {
    if (Params.Color == clNone) return;
    if (Params.Color != clDefault) ChangeBrushColor(Params.Color);
  }
  FillOrTileArea(Inner, Params.Bitmap, Exclude);
}

void TgwCanvas::PaintRegionFramed(TgwRegion* Region, TColor FillColor, TColor FrameColor,
                                  Integer FrameWidth, Integer FrameHeight) {
  if (!Region) return;
  HDC DC = DeviceHandle();
  if (FillColor != clNone) {
    HBRUSH Brush = CreateSolidBrush(ColorToRGB(FillColor));
    FillRgn(DC, Region->Handle(), Brush);
    DeleteObject(Brush);
  }
  if (FrameColor != clNone) {
    HBRUSH Brush = CreateSolidBrush(ColorToRGB(FrameColor));
    FrameRgn(DC, Region->Handle(), Brush, FrameWidth, FrameHeight);
    DeleteObject(Brush);
  }
}

void TgwCanvas::PaintFocusRect(const TRect& Rect) {
  ChangeBrushColor(clWhite);
  CurrentFont()->SetColor(clBlack);
  FCanvas->DrawFocusRect(Rect);
}

void TgwCanvas::PaintFocusFrames(const TRect& Rect, Integer Count) {
  TRect R = Rect;
  for (Integer I = 0; I < Count; ++I) {
    PaintFocusRect(R);
    R = {R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  }
}

void TgwCanvas::InvertArea(const TRect& Rect) {
  FCanvas->SetCopyMode(cmDstInvert);
  FCanvas->CopyRect(Rect, FCanvas, Rect);
  FCanvas->SetCopyMode(cmSrcCopy);
}

void TgwCanvas::MovePenTo(Integer X, Integer Y) {
  FCanvas->MoveTo(X, Y);
}

void TgwCanvas::DrawLineTo(Integer X, Integer Y) {
  FCanvas->LineTo(X, Y);
}

void TgwCanvas::FillPolygon(std::span<const TPoint> Points) {
  FCanvas->Polygon(Points.data(), Integer(Points.size()));
}

void TgwCanvas::DrawPolyline(std::span<const TPoint> Points) {
  FCanvas->Polyline(Points.data(), Integer(Points.size()));
}

void TgwCanvas::PutPixel(Integer X, Integer Y, TColor Color) {
  FCanvas->SetPixels(X, Y, Color);
}

void TgwCanvas::OpenPath() {
  BeginPath(DeviceHandle());
}

void TgwCanvas::ClosePath() {
  EndPath(DeviceHandle());
}

void TgwCanvas::CopyArea(const TRect& Dest, TCanvas* Source, const TRect& SourceRect) {
  FCanvas->CopyRect(Dest, Source, SourceRect);
}

void TgwCanvas::DrawGraphicAt(Integer X, Integer Y, TGraphic* Graphic) {
  FCanvas->Draw(X, Y, Graphic);
}

void TgwCanvas::PaintGlyph(Integer X, Integer Y, TBitmap* Bitmap, bool Enabled, TColor BackColor) {
  if (!Bitmap || Bitmap->Empty()) return;
  const Integer W = Bitmap->Width();
  const Integer H = Bitmap->Height();
  if (Enabled) {
    const TBrushStyle Style = CurrentBrush()->Style();
    if (BackColor == clNone)
      CurrentBrush()->SetStyle(bsClear);
    else
      CurrentBrush()->SetColor(BackColor);
    FCanvas->BrushCopy(Bounds(X, Y, W, H), Bitmap, Bounds(0, 0, W, H), Bitmap->TransparentColor());
    CurrentBrush()->SetStyle(Style);
    return;
  }
  TCustomImageList Images(W, H);
  Images.AddMasked(Bitmap,
                   Bitmap->TransparentMode() == tmFixed ? Bitmap->TransparentColor() : clDefault);
  if (BackColor == clNone) {
    Images.Draw(FCanvas, X, Y, 0, false);
    return;
  }
  TBitmap Back(W, H);
  Back.Canvas()->Brush()->SetColor(BackColor);
  Back.Canvas()->FillRect(Bounds(0, 0, W, H));
  Images.Draw(Back.Canvas(), 0, 0, 0, false);
  FCanvas->Draw(X, Y, &Back);
}

void TgwCanvas::PaintImageListItem(TCustomImageList* Images, Integer X, Integer Y, Integer Index,
                                   bool Enabled) {
  if (!Images || Index < 0 || Index >= Images->Count()) return;
  PushDC();
  Images->Draw(FCanvas, X, Y, Index, Enabled);
  PopDC();
}

void TgwCanvas::PaintText(const String& Text, const TRect& Rect, TgwTextFlags Flags, bool Enabled) {
  if (Text.empty()) return;
  const bool UseDrawText =
      !(Flags & tfSingleLine) || (Flags & (tfShowPrefix | tfEndEllipsis | tfPathEllipsis)) != 0;
  const TSize Extent = MeasureText(Text);
  if (Rect.Right - Rect.Left >= Extent.cx && Rect.Bottom - Rect.Top >= Extent.cy) Flags |= tfNoClip;
  TRect Place = Rect;
  if (UseDrawText && !(Flags & tfSingleLine) && (Flags & (tfBottom | tfVCentre)))
    PlaceTextVertically(Place, Text, (Flags & tfBottom) ? 1 : 2, Flags & tfWordBreak,
                        Flags & tfShowPrefix, Enabled, Flags & tfPlainWordBreak);

  // A clear background through the DC's mode: the brush keeps its handle,
  // so plain text output allocates nothing.
  FCanvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
  const Integer OldMode = SetBkMode(DeviceHandle(), TRANSPARENT);
  if (Enabled)
    DrawTextOnce(Text, Place, Flags, UseDrawText, Extent, true);
  else {
    TFont* Font = CurrentFont();
    const TColor OldColor = Font->Color();
    Font->SetColor(clBtnHighlight);
    DrawTextOnce(Text, {Place.Left + 1, Place.Top + 1, Place.Right + 1, Place.Bottom + 1}, Flags,
                 UseDrawText, Extent, false);
    Font->SetColor(clBtnShadow);
    DrawTextOnce(Text, Place, Flags, UseDrawText, Extent, false);
    Font->SetColor(OldColor);
  }
  SetBkMode(DeviceHandle(), OldMode);
}

void TgwCanvas::DrawTextOnce(const String& Text, TRect Rect, TgwTextFlags Flags, bool UseDrawText,
                             const TSize& Extent, bool Enabled) {
  FCanvas->RequiredState({csHandleValid, csFontValid});
  HDC DC = FCanvas->Handle();
  if (UseDrawText) {
    DrawText(DC, Text.data(), Integer(Text.size()), &Rect, gwTextFlagsToDrawText(Flags));
    return;
  }
  const Integer Disabled = Enabled ? 0 : 1;
  Integer X = Rect.Left;
  Integer Y = Rect.Top;
  if (Extent.cx < Rect.Right - Rect.Left) {
    if (Flags & tfRight)
      X = Rect.Right - Extent.cx - Disabled;
    else if (Flags & tfHCentre)
      X = (Rect.Left + Rect.Right - Extent.cx) / 2;
  }
  if (Extent.cy < Rect.Bottom - Rect.Top) {
    if (Flags & tfBottom)
      Y = Rect.Bottom - Extent.cy - Disabled;
    else if (Flags & tfVCentre)
      Y = (Rect.Top + Rect.Bottom - Extent.cy) / 2;
  }
  ExtTextOut(DC, X, Y, (Flags & tfNoClip) ? 0 : ETO_CLIPPED, &Rect, Text.data(), UINT(Text.size()),
             nullptr);
}

void TgwCanvas::FitTextRect(const String& Text, TRect& Rect, TgwTextFlags Flags) {
  const Integer Width = Rect.Right - Rect.Left;
  const Integer Height = Rect.Bottom - Rect.Top;
  if (Width <= 0 && !Text.empty()) Rect.Right = Rect.Left + 1;
  const UINT Format = gwTextFlagsToDrawText(Flags);
  FCanvas->RequiredState({csHandleValid, csFontValid});
  if (DrawText(DeviceHandle(), Text.data(), Integer(Text.size()), &Rect,
               (Format & ~DT_VCENTER) | DT_CALCRECT) == 0) {
    Rect.Right = Rect.Left;
    Rect.Bottom = Rect.Top;
  }
  const Integer SpareWidth = Width - (Rect.Right - Rect.Left);
  const Integer SpareHeight = Height - (Rect.Bottom - Rect.Top);
  Integer DX = 0, DY = 0;
  if (Format & DT_CENTER)
    DX = SpareWidth / 2;
  else if (Format & DT_RIGHT)
    DX = SpareWidth;
  if (Format & DT_VCENTER)
    DY = SpareHeight / 2;
  else if (Format & DT_BOTTOM)
    DY = SpareHeight;
  Rect = {Rect.Left + DX, Rect.Top + DY, Rect.Right + DX, Rect.Bottom + DY};
}

TSize TgwCanvas::MeasureText(const String& Text) {
  return FCanvas->TextExtent(Text);
}

Integer TgwCanvas::FontLineHeight(TFont* Font) {
  AssignFont(Font);
  return MeasureTextHeight("Qq");
}

void TgwCanvas::TiltFont(Integer Angle) {
  LOGFONT Record;
  GetObject(CurrentFont()->Handle(), sizeof(Record), &Record);
  Record.lfEscapement = Angle * 10;
  if (Angle != 0) Record.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  HFONT Tilted = CreateFontIndirect(&Record);
  CurrentFont()->SetHandle(Tilted);
  DeleteObject(Tilted);
}

void TgwCanvas::PlaceTextVertically(TRect& Rect, const String& Text, Integer Placement,
                                    bool WordBreak, bool ShowPrefix, bool Enabled,
                                    bool PlainWordBreak) {
  if (Placement != 1 && Placement != 2) return;
  TgwTextFlags Flags = 0;
  if (WordBreak) Flags |= tfWordBreak;
  if (ShowPrefix) Flags |= tfShowPrefix;
  if (PlainWordBreak) Flags |= tfPlainWordBreak;
  TRect Measured{Rect.Left, Rect.Top, Rect.Right - (Enabled ? 0 : 1), Rect.Bottom};
  FCanvas->RequiredState({csHandleValid, csFontValid});
  DrawText(DeviceHandle(), Text.data(), Integer(Text.size()), &Measured,
           gwTextFlagsToDrawText(Flags) | DT_CALCRECT);
  const Integer TextHeight = Measured.Bottom - Measured.Top;
  if (Placement == 1)
    Rect.Top = Rect.Bottom - TextHeight - (Enabled ? 0 : 1);
  else
    Rect.Top = (Rect.Top + Rect.Bottom - TextHeight) / 2;
}

namespace {

// A platform canvas on the desktop window's cached device context, which
// draws even while a window's updates are locked; released with it.
class TgwScreenDCCanvas : public TCanvas {
public:
  ~TgwScreenDCCanvas() override {
    if (!FDC) return;
    SetHandle(nullptr);
    ReleaseDC(GetDesktopWindow(), FDC);
  }

protected:
  void CreateHandle() override {
    FDC = GetDCEx(GetDesktopWindow(), nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    SetHandle(FDC);
  }

private:
  HDC FDC = nullptr;
};

TgwScreenCanvas* ScreenCanvas = nullptr;

} // namespace

TgwScreenCanvas::TgwScreenCanvas() : TgwCanvas(new TgwScreenDCCanvas()) {}

TgwScreenCanvas::~TgwScreenCanvas() {
  delete PlatformCanvas();
}

TgwScreenCanvas* gwScreenCanvas() {
  if (!ScreenCanvas) ScreenCanvas = TgwScreenCanvas::CreateForScreen();
  return ScreenCanvas;
}

void gwFreeScreenCanvas() {
  delete ScreenCanvas;
  ScreenCanvas = nullptr;
}
