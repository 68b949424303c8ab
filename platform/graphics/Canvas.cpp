#include "platform/graphics/Canvas.h"

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Blit.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GraphicsConsts.h"
#include "platform/graphics/Raster.h"

GW_DEFINE_CLASS(TCanvas) {}

TCanvas::TCanvas() {
  FFont.SetOnChange(TNotifyEvent(this, &TCanvas::FontChanged));
  FPen.SetOnChange(TNotifyEvent(this, &TCanvas::PenChanged));
  FBrush.SetOnChange(TNotifyEvent(this, &TCanvas::BrushChanged));
}

TCanvas::~TCanvas() {
  SetHandle(nullptr);
}

[[gnu::hot]] HDC TCanvas::Handle() {
  // Mostly the handle is there (a paint gave it): nothing to require.
  if (FBrushPending) [[unlikely]]
    RequiredState({csHandleValid, csBrushValid});
  else if (!FHandle)
    RequiredState({csHandleValid});
  return FHandle;
}

HDC TCanvas::HandleWithBrushPending() {
  if (!FHandle) RequiredState({csHandleValid});
  return FHandle;
}

[[gnu::hot]] void TCanvas::SetHandle(HDC Value) {
  if (Value == FHandle) return;
  if (FHandle) {
    // A paint that drew only through the handle selected nothing.
    if (!(FState * TCanvasState{csFontValid, csPenValid, csBrushValid}).Empty()) DeselectHandles();
    FState.Exclude(csHandleValid);
  }
  FHandle = Value;
  FBrushPending = false;
  if (FHandle) FState.Include(csHandleValid);
}

// Out of line: SetHandle, which every control's paint runs twice, calls it
// only when something was selected.
[[gnu::noinline]] void TCanvas::DeselectHandles() {
  if (!FHandle) return;
  if (FState.Contains(csFontValid)) SelectObject(FHandle, FOldFont);
  if (FState.Contains(csPenValid)) SelectObject(FHandle, FOldPen);
  if (FState.Contains(csBrushValid)) SelectObject(FHandle, FOldBrush);
  FState.Exclude(csFontValid).Exclude(csPenValid).Exclude(csBrushValid);
}

// The handle is in the state exactly while there is one.
[[gnu::noinline]] void TCanvas::MakeState(TCanvasState Required) {
  if (!FHandle) [[unlikely]] {
    CreateHandle();
    if (!FHandle) throw EInvalidOperation(&SNoCanvasHandle);
  }
  if (Required.Contains(csFontValid) && !FState.Contains(csFontValid)) CreateFont();
  if (Required.Contains(csPenValid) && !FState.Contains(csPenValid)) CreatePen();
  if (Required.Contains(csBrushValid) && !FState.Contains(csBrushValid)) CreateBrush();
}

void TCanvas::CreateFont() {
  HGDIOBJ Old = SelectObject(FHandle, FFont.Handle());
  if (!FState.Contains(csFontValid)) FOldFont = Old;
  SetTextColor(FHandle, ColorToRGB(FFont.Color()));
  FState.Include(csFontValid);
}

void TCanvas::CreatePen() {
  HGDIOBJ Old = SelectObject(FHandle, FPen.Handle());
  if (!FState.Contains(csPenValid)) FOldPen = Old;
  SetROP2(FHandle, PenModeToRop2(FPen.Mode()));
  FState.Include(csPenValid);
}

void TCanvas::CreateBrush() {
  HGDIOBJ Old = SelectObject(FHandle, FBrush.Handle());
  if (!FState.Contains(csBrushValid)) FOldBrush = Old;
  FBrushPending = false;
  if (FBrush.Style() == bsSolid) {
    SetBkColor(FHandle, ColorToRGB(FBrush.Color()));
    SetBkMode(FHandle, OPAQUE);
  } else {
    // Hatches show the brush colour as background behind their lines.
    SetBkColor(FHandle, ~ColorToRGB(FBrush.Color()) & 0xFFFFFF);
    SetBkMode(FHandle, TRANSPARENT);
  }
  FState.Include(csBrushValid);
}

void TCanvas::FontChanged(TObject*) {
  if (FHandle && FState.Contains(csFontValid)) CreateFont();
}

void TCanvas::PenChanged(TObject*) {
  if (FHandle && FState.Contains(csPenValid)) CreatePen();
}

void TCanvas::BrushChanged(TObject*) {
  if (FHandle && FState.Contains(csBrushValid)) CreateBrush();
}

TCanvas::TChangeEvents& TCanvas::Events() {
  if (!FEvents) FEvents = std::make_unique<TChangeEvents>();
  return *FEvents;
}

const TNotifyEvent& TCanvas::OnChange() const {
  static const TNotifyEvent None;
  return FEvents ? FEvents->OnChange : None;
}

void TCanvas::SetOnChange(const TNotifyEvent& Value) {
  Events().OnChange = Value;
}

const TNotifyEvent& TCanvas::OnChanging() const {
  static const TNotifyEvent None;
  return FEvents ? FEvents->OnChanging : None;
}

void TCanvas::SetOnChanging(const TNotifyEvent& Value) {
  Events().OnChanging = Value;
}

void TCanvas::Changing() {
  if (FEvents && FEvents->OnChanging) FEvents->OnChanging(this);
}

void TCanvas::Changed() {
  if (FEvents && FEvents->OnChange) FEvents->OnChange(this);
}

TPoint TCanvas::PenPos() {
  RequiredState({csHandleValid});
  POINT P;
  GetCurrentPositionEx(FHandle, &P);
  return P;
}

TColor TCanvas::Pixels(Integer X, Integer Y) {
  RequiredState({csHandleValid});
  return TColor(GetPixel(FHandle, X, Y));
}

void TCanvas::SetPixels(Integer X, Integer Y, TColor Value) {
  Changing();
  RequiredState({csHandleValid, csPenValid});
  SetPixel(FHandle, X, Y, ColorToRGB(Value));
  Changed();
}

TRect TCanvas::ClipRect() {
  RequiredState({csHandleValid});
  RECT R;
  GetClipBox(FHandle, &R);
  return R;
}

void TCanvas::MoveTo(Integer X, Integer Y) {
  RequiredState({csHandleValid});
  MoveToEx(FHandle, X, Y, nullptr);
}

void TCanvas::LineTo(Integer X, Integer Y) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::LineTo(FHandle, X, Y);
  Changed();
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Rectangle(FHandle, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::FillRect(const TRect& Rect) {
  Changing();
  RequireBrushPending();
  ::FillRect(FHandle, &Rect, FBrush.Handle());
  Changed();
}

void TCanvas::FrameRect(const TRect& Rect) {
  Changing();
  RequireBrushPending();
  ::FrameRect(FHandle, &Rect, FBrush.Handle());
  Changed();
}

void TCanvas::RequireBrushPending() {
  RequiredState({csHandleValid});
  if (!FState.Contains(csBrushValid)) FBrushPending = true;
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  ::DrawFocusRect(FHandle, &Rect);
  Changed();
}

void TCanvas::Polygon(const TPoint* Points, Integer Count) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Polygon(FHandle, Points, Count);
  Changed();
}

void TCanvas::Polyline(const TPoint* Points, Integer Count) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Polyline(FHandle, Points, Count);
  Changed();
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Ellipse(FHandle, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3);
  Changed();
}

void TCanvas::TextOut(Integer X, Integer Y, const String& Text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  ExtTextOut(FHandle, X, Y, UINT(FTextFlags), nullptr, Text.data(), UINT(Text.size()), nullptr);
  MoveToEx(FHandle, X + TextWidth(Text), Y, nullptr);
  Changed();
}

void TCanvas::TextRect(const TRect& Rect, Integer X, Integer Y, const String& Text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  UINT Options = ETO_CLIPPED | UINT(FTextFlags);
  if (FBrush.Style() != bsClear) Options |= ETO_OPAQUE;
  ExtTextOut(FHandle, X, Y, Options, &Rect, Text.data(), UINT(Text.size()), nullptr);
  Changed();
}

TSize TCanvas::TextExtent(const String& Text) {
  RequiredState({csHandleValid, csFontValid});
  SIZE Size;
  GetTextExtentPoint32(FHandle, Text.data(), Integer(Text.size()), &Size);
  return Size;
}

void TCanvas::Draw(Integer X, Integer Y, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  RequiredState({csHandleValid});
  Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
  Changed();
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  RequiredState({csHandleValid});
  Graphic->Draw(this, Rect);
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  Source->RequiredState({csHandleValid, csBrushValid});
  StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Source->FHandle,
             SourceRect.Left, SourceRect.Top, SourceRect.Width(), SourceRect.Height(),
             DWORD(FCopyMode));
  Changed();
}

void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Source, const TRect& SourceRect, TColor Color) {
  if (!Source || Source->Empty()) return;
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  const Integer W = SourceRect.Width(), H = SourceRect.Height();
  HDC SourceDC = Source->Canvas()->Handle();
  // A clear brush paints nothing: the pixels of Color let the canvas show through.
  if (FBrush.Style() == bsClear) {
    TransparentBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), SourceDC,
                   SourceRect.Left, SourceRect.Top, W, H, ColorToRGB(Color));
    Changed();
    return;
  }
  // A mask that is 1 where the source shows Color.
  HDC MaskDC = CreateCompatibleDC(nullptr);
  HBITMAP Mask = CreateBitmap(W, H, 1, 1, nullptr);
  HGDIOBJ OldMask = SelectObject(MaskDC, Mask);
  const COLORREF OldBk = SetBkColor(SourceDC, ColorToRGB(Color));
  BitBlt(MaskDC, 0, 0, W, H, SourceDC, SourceRect.Left, SourceRect.Top, SRCCOPY);
  SetBkColor(SourceDC, OldBk);
  // Source where the mask is 0, the brush where it is 1.
  HDC Work = CreateCompatibleDC(FHandle);
  HBITMAP WorkBitmap = CreateBitmap(W, H, 1, 32, nullptr);
  HGDIOBJ OldWork = SelectObject(Work, WorkBitmap);
  HGDIOBJ OldBrush = SelectObject(Work, FBrush.Handle());
  BitBlt(Work, 0, 0, W, H, SourceDC, SourceRect.Left, SourceRect.Top, SRCCOPY);
  SetTextColor(Work, 0x000000);
  SetBkColor(Work, 0xFFFFFF);
  // Pattern where the mask is white, the work pixels elsewhere.
  BitBlt(Work, 0, 0, W, H, MaskDC, 0, 0, 0x00E20746);
  StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Work, 0, 0, W, H, SRCCOPY);
  SelectObject(Work, OldBrush);
  SelectObject(Work, OldWork);
  DeleteObject(WorkBitmap);
  DeleteDC(Work);
  SelectObject(MaskDC, OldMask);
  DeleteObject(Mask);
  DeleteDC(MaskDC);
  Changed();
}

namespace {

// A disabled text's light copy, one pixel down and right; the text goes on
// in the shadow colour after it. Out of the common path of every caption.
[[gnu::cold]] [[gnu::noinline]] void
DrawDisabledTextLight(TCanvas* Canvas, HDC DC, const String& Text, const TRect& R, UINT Format) {
  TRect Light = Rect(R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1);
  Canvas->Font()->SetColor(clBtnHighlight);
  DrawText(DC, Text.data(), Integer(Text.size()), &Light, Format);
  Canvas->Font()->SetColor(clBtnShadow);
}

} // namespace

void DrawStateText(TCanvas* Canvas, const String& Text, TRect R, UINT Format, bool Enabled) {
  // The text goes on without a background, so the brush need not be
  // selected; it is left solid. Only the background mode is switched around
  // the text: a brush made clear and solid again is selected twice on every
  // caption drawn.
  // A font colour set in between is selected into the same DC at once.
  // Drawn as characters: what DT_MODIFYSTRING would write back is not kept.
  Canvas->RequiredState({csHandleValid, csFontValid});
  const HDC DC = Canvas->HandleWithBrushPending();
  const Integer OldMode = SetBkMode(DC, TRANSPARENT);
  if (!Enabled) [[unlikely]]
    DrawDisabledTextLight(Canvas, DC, Text, R, Format);
  DrawText(DC, Text.data(), Integer(Text.size()), &R, Format);
  SetBkMode(DC, OldMode);
  Canvas->Brush()->SetStyle(bsSolid);
}
