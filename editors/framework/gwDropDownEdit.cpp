#include "editors/framework/gwDropDownEdit.h"

#include <algorithm>
#include <tuple>

#include "core/gwCanvas.h"
#include "core/gwDWMApi.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStrs.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"
#include "platform/themes/SystemLibraries.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/Painting.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowTree.h"

namespace {

// Theme parts of the window and scroll-bar classes the sys panel draws.
constexpr Integer WindowSmallCloseButtonPart = 19;
constexpr Integer ScrollBarSizeBoxPart = 10;
constexpr Integer SizeBoxRightAlignState = 1;
constexpr Integer ShadowWidth = 3;

TRect Shrunk(const TRect& R, Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return {R.Left + Left, R.Top + Top, R.Right - Right, R.Bottom - Bottom};
}

TRect Shrunk(const TRect& R, Integer By) {
  return Shrunk(R, By, By, By, By);
}

TSize ThemedPartSize(TzbThemeObjectKind Kind, Integer Part, Integer State) {
  SIZE Size{0, 0};
  if (HTHEME Theme = zbOpenThemeHandle(Kind))
    zbGetThemePartSizeNoRect(Theme, nullptr, Part, State, TS_TRUE, &Size);
  return {Size.cx, Size.cy};
}

// The state of a resize by the mouse: one popup holds the capture at a time.
struct TResizeState {
  TgwCustomEditPopupWindow* Window = nullptr;
  bool CursorShown = false;
  TPoint Offset;    // the pointer less the dragged edges
  Integer Horz = 0; // drag directions
  Integer Vert = 0;
  TRect DrawnFrame; // the drag frame on the screen, empty when none
  TRect LastRect;   // the rectangle the release commits
  Integer FrameLines = 2;
};

TResizeState& ResizeState() {
  static TResizeState State;
  return State;
}

// Draws (and, drawn again, erases) the drag frame on the screen.
void ToggleDragFrame(const TRect& R, Integer Lines) {
  if (IsRectEmpty(&R)) return;
  HDC DC = GetDC(nullptr);
  TRect Line = R;
  for (Integer I = 0; I < Lines; ++I) {
    RECT Raw = Line;
    DrawFocusRect(DC, &Raw);
    Line = Shrunk(Line, 1);
  }
  ReleaseDC(nullptr, DC);
}

void DropResizeState(TgwCustomEditPopupWindow* Window) {
  TResizeState& S = ResizeState();
  if (S.Window != Window) return;
  ToggleDragFrame(S.DrawnFrame, S.FrameLines);
  S = TResizeState();
}

} // namespace

TCursor gwSizingCursor(Integer AHorz, Integer AVert) {
  if (AHorz != 0 && AVert != 0) return AHorz == AVert ? crSizeNWSE : crSizeNESW;
  if (AHorz != 0) return crSizeWE;
  if (AVert != 0) return crSizeNS;
  return crDefault;
}

// ---- View info ----

GW_DEFINE_CLASS(TgwCustomEditPopupWindowViewInfo) {}

TgwCustomEditPopupWindowViewInfo::TgwCustomEditPopupWindowViewInfo() {
  SizingZoneWidth = std::max(GetSystemMetrics(SM_CYHSCROLL), GetSystemMetrics(SM_CYSIZE));
}

Integer TgwCustomEditPopupWindowViewInfo::FrameWidth() const {
  if (NativeStyle || Painter) return 1;
  switch (PopupBorderStyle) {
  case epbsSingle:
    return 1;
  case epbsFrame3D:
    return 4;
  case epbsFlat:
    return 2;
  default:
    return 0;
  }
}

Integer TgwCustomEditPopupWindowViewInfo::ClientEdgeWidth() const {
  if (!ClientEdge) return 0;
  if (NativeStyle || Painter) return 2;
  switch (PopupBorderStyle) {
  case epbsSingle:
  case epbsFrame3D:
    return 2;
  case epbsFlat:
    return 1;
  default:
    return 0;
  }
}

bool TgwCustomEditPopupWindowViewInfo::WindowPartThemed() const {
  return gwIsThemeAvailable(NativeStyle, totWindow);
}

Integer TgwCustomEditPopupWindowViewInfo::GetSysPanelHeight() const {
  Integer Height = std::max(GetSystemMetrics(SM_CYHSCROLL), GetSystemMetrics(SM_CYSIZE));
  if (WindowPartThemed()) {
    Height = std::max<Integer>(Height, ThemedPartSize(totWindow, WindowSmallCloseButtonPart, 1).cy);
    Height = std::max<Integer>(
        Height, ThemedPartSize(totScrollBar, ScrollBarSizeBoxPart, SizeBoxRightAlignState).cy);
  }
  Height = std::max(Height, RequestedSysPanelHeight);
  if (NativeStyle || PopupBorderStyle == epbsSingle || Painter) ++Height;
  return Height;
}

TRect TgwCustomEditPopupWindowViewInfo::GetBorderExtents() const {
  const Integer Side = FrameWidth() + ClientEdgeWidth();
  TRect Extents{Side, Side, Side, Side};
  if (Shadow) {
    Extents.Right += ShadowWidth;
    Extents.Bottom += ShadowWidth;
  }
  if (ShowSysPanel) (GripAtTop() ? Extents.Top : Extents.Bottom) += GetSysPanelHeight();
  return Extents;
}

Integer TgwCustomEditPopupWindowViewInfo::GripWidth() const {
  if (!HasSysPanel() || !Sizeable) return 0;
  Integer Side = SysPanelHeight - 2;
  if (WindowPartThemed())
    Side = std::max<Integer>(
        Side, ThemedPartSize(totScrollBar, ScrollBarSizeBoxPart, SizeBoxRightAlignState).cx + 2);
  return Side;
}

Integer TgwCustomEditPopupWindowViewInfo::CloseButtonWidth() const {
  if (!HasSysPanel() || !CloseButton) return 0;
  if (WindowPartThemed()) return ThemedPartSize(totWindow, WindowSmallCloseButtonPart, 1).cx;
  return SysPanelHeight - 4;
}

TRect TgwCustomEditPopupWindowViewInfo::SysPanelRect() const {
  if (!HasSysPanel()) return {};
  if (GripAtTop())
    return {InnerRect.Left, InnerRect.Top, InnerRect.Right, InnerRect.Top + SysPanelHeight};
  return {InnerRect.Left, InnerRect.Bottom - SysPanelHeight, InnerRect.Right, InnerRect.Bottom};
}

void TgwCustomEditPopupWindowViewInfo::Calculate() {
  SysPanelHeight = ShowSysPanel ? GetSysPanelHeight() : 0;
  const TRect Extents = GetBorderExtents();
  ClientRect = Shrunk(Bounds, Extents.Left, Extents.Top, Extents.Right, Extents.Bottom);
  const Integer Frame = FrameWidth();
  const Integer Edge = HasSysPanel() ? 0 : ClientEdgeWidth();
  const Integer Shade = Shadow ? ShadowWidth : 0;
  InnerRect =
      Shrunk(Bounds, Frame + Edge, Frame + Edge, Frame + Edge + Shade, Frame + Edge + Shade);
  ThemedCloseButtonState = HasSysPanel() && WindowPartThemed() ? CloseButtonState : 0;
  GripArea = GripRect = CloseButtonRect = {};
  if (!HasSysPanel()) return;
  const TRect Panel = SysPanelRect();
  if (Sizeable) {
    const Integer Side = GripWidth();
    const Integer Left = GripAtRight() ? InnerRect.Right - Side : InnerRect.Left;
    const Integer Top = GripAtTop() ? InnerRect.Top : InnerRect.Bottom - Side;
    GripArea = {Left, Top, Left + Side, Top + Side};
    // The grip drawing keeps 2 pixels off its inner sides.
    GripRect = Shrunk(GripArea, GripAtRight() ? 2 : 0, GripAtTop() ? 0 : 2, GripAtRight() ? 0 : 2,
                      GripAtTop() ? 2 : 0);
  }
  if (CloseButton) {
    TSize Size;
    Integer Inset;
    Integer Top;
    if (CloseButtonThemed()) {
      Size = ThemedPartSize(totWindow, WindowSmallCloseButtonPart, 1);
      Inset = 1;
      Top = (Panel.Top + Panel.Bottom - Size.cy) / 2;
    } else {
      Size = {SysPanelHeight - 4, SysPanelHeight - 4};
      Inset = 2;
      Top = GripAtTop() ? Panel.Top + 2 : Panel.Bottom - 2 - Size.cy;
    }
    const Integer Left = GripAtRight() ? Panel.Left + Inset : Panel.Right - Inset - Size.cx;
    CloseButtonRect = {Left, Top, Left + Size.cx, Top + Size.cy};
  }
}

void TgwCustomEditPopupWindowViewInfo::PaintBorder(TgwCanvas* Canvas, TRect& R) {
  if (NativeStyle || Painter) {
    Canvas->PaintFrameSides(R, Painter ? Painter->ContainerFrameColor(false) : clBtnText);
    R = Shrunk(R, 1);
    return;
  }
  switch (PopupBorderStyle) {
  case epbsSingle:
    Canvas->PaintFrameSides(R, clBtnText);
    R = Shrunk(R, 1);
    break;
  case epbsFrame3D:
    Canvas->PaintBevelEdge(R, false, true);
    R = Shrunk(R, 1);
    Canvas->PaintBevelEdge(R, false, false);
    R = Shrunk(R, 1);
    if (FourLineFrame3D) {
      Canvas->PaintFrameSides(R, clInactiveBorder);
      R = Shrunk(R, 1);
      Canvas->PaintFrameSides(R, clBtnFace);
    } else {
      Canvas->PaintFrameSides(R, ClientEdge ? clInactiveBorder : clBtnFace);
      R = Shrunk(R, 1);
      if (ClientEdge)
        Canvas->PaintFrameSides(R, clBtnFace);
      else
        Canvas->PaintBevelEdge(R, true, true);
    }
    R = Shrunk(R, 1);
    break;
  case epbsFlat:
    Canvas->PaintBevelEdge(R, false, true);
    R = Shrunk(R, 1);
    Canvas->PaintBevelEdge(R, false, false);
    R = Shrunk(R, 1);
    break;
  default:
    break;
  }
}

void TgwCustomEditPopupWindowViewInfo::PaintSysPanelParts(TgwCanvas* Canvas) {
  HDC DC = Canvas->DeviceHandle();
  if (!IsRectEmpty(&GripArea)) {
    HTHEME Theme = WindowPartThemed() ? zbOpenThemeHandle(totScrollBar) : nullptr;
    if (Theme) {
      zbDrawThemeBackgroundRect(Theme, DC, ScrollBarSizeBoxPart, SizeBoxRightAlignState, GripRect);
    } else {
      Canvas->FillArea(GripArea, clBtnFace);
      // The grip's lines run towards its corner.
      RECT R = GripRect;
      DrawFrameControl(DC, &R, DFC_SCROLL,
                       GripAtRight() ? DFCS_SCROLLSIZEGRIP : DFCS_SCROLLSIZEGRIPRIGHT);
    }
    Canvas->ExcludeFromClip(GripArea);
  }
  if (!IsRectEmpty(&CloseButtonRect)) {
    if (CloseButtonThemed()) {
      zbDrawThemeBackgroundRect(zbOpenThemeHandle(totWindow), DC, WindowSmallCloseButtonPart,
                                ThemedCloseButtonState, CloseButtonRect);
    } else {
      static constexpr TgwButtonState States[] = {gwbsNormal, gwbsNormal, gwbsHot, gwbsPressed};
      TgwLookAndFeelPainterClass Using = Painter ? Painter : KindPainter;
      if (Using)
        Using->PaintFilterCloseButton(Canvas, CloseButtonRect,
                                      States[std::clamp(CloseButtonState, 0, 3)]);
    }
    Canvas->ExcludeFromClip(CloseButtonRect);
  }
}

void TgwCustomEditPopupWindowViewInfo::PaintContent(TgwCanvas* Canvas) {
  TRect R = Bounds;
  if (Shadow) {
    R.Right -= ShadowWidth;
    R.Bottom -= ShadowWidth;
    gwPaintShadowStrips(Canvas, R);
  }
  PaintBorder(Canvas, R);
  const TColor Face = Painter ? Painter->ContainerFrameColor(false) : clBtnFace;
  const TColor Line = Painter ? Painter->ContainerFrameColor(false) : clBtnText;
  const Integer Edge = ClientEdgeWidth();
  if (HasSysPanel() && (PopupBorderStyle == epbsSingle || CloseButtonThemed() || NativeStyle)) {
    // The separator between the content and the panel.
    const Integer Y = GripAtTop() ? ClientRect.Top - Edge - 1 : ClientRect.Bottom + Edge;
    Canvas->FillArea({InnerRect.Left, Y, InnerRect.Right, Y + 1}, Line);
  }
  if (Edge > 0) {
    TRect E = Shrunk(ClientRect, -Edge);
    Canvas->PaintBevelEdge(E, true, true);
    if (Edge > 1) Canvas->PaintBevelEdge(Shrunk(E, 1), true, false);
  }
  if (HasSysPanel()) PaintSysPanelParts(Canvas);
  Canvas->FillArea(ClientRect, Painter ? Face : clBtnFace);
  if (HasSysPanel()) {
    TRect Panel = SysPanelRect();
    // The separator line stays.
    if (PopupBorderStyle == epbsSingle || CloseButtonThemed() || NativeStyle)
      (GripAtTop() ? Panel.Bottom : Panel.Top) += GripAtTop() ? -1 : 1;
    Canvas->FillArea(Panel, Painter ? Face : clBtnFace);
  }
}

bool TgwCustomEditPopupWindowViewInfo::SizingHitTest(const TPoint& P, Integer& AHorz,
                                                     Integer& AVert) const {
  AHorz = AVert = 0;
  if (!Sizeable || !PtInRect(&Bounds, P)) return false;
  if (PtInRect(&GripArea, P)) {
    AHorz = GripAtRight() ? 1 : -1;
    AVert = GripAtTop() ? -1 : 1;
    return true;
  }
  if (PtInRect(&InnerRect, P)) return false;
  const Integer Shade = Shadow ? ShadowWidth : 0;
  if (!GripAtRight() && P.X < Bounds.Left + SizingZoneWidth) AHorz = -1;
  if (GripAtRight() && P.X >= Bounds.Right - Shade - SizingZoneWidth) AHorz = 1;
  if (GripAtTop() && P.Y < Bounds.Top + SizingZoneWidth) AVert = -1;
  if (!GripAtTop() && P.Y >= Bounds.Bottom - Shade - SizingZoneWidth) AVert = 1;
  return true;
}

// ---- Window ----

GW_DEFINE_CLASS(TgwCustomEditPopupWindow) {
  Class.Message(GW_DROPDOWN_POPUP_CHAR, &TgwCustomEditPopupWindow::PopupCharMessage);
  Class.Message(GW_POPUP_OPEN_REQUEST, &TgwCustomEditPopupWindow::OpenRequestMessage);
}

TgwCustomEditPopupWindow::TgwCustomEditPopupWindow(TComponent* AOwner)
    : TgwCustomPopupWindow(AOwner) {
  CreateViewInfo();
  PopupViewInfo()->CloseButtonState = 1;
}

TgwCustomEditPopupWindow::~TgwCustomEditPopupWindow() {
  BeginDestruction();
}

void TgwCustomEditPopupWindow::BeforeDestruction() {
  DropResizeState(this);
  TgwCustomPopupWindow::BeforeDestruction();
}

TgwContainerViewInfoClass TgwCustomEditPopupWindow::ViewInfoType() const {
  return TgwCustomEditPopupWindowViewInfo::StaticClass();
}

void TgwCustomEditPopupWindow::HandleStyleChange(TgwContainerStyle*) {
  if (HandleAllocated() && Visible()) RelayOut();
}

IgwEditPopupWindowHost* TgwCustomEditPopupWindow::Host() const {
  return dynamic_cast<IgwEditPopupWindowHost*>(PopupOwner());
}

TgwCustomEditPopupWindowViewInfo* TgwCustomEditPopupWindow::PopupViewInfo() const {
  return static_cast<TgwCustomEditPopupWindowViewInfo*>(ViewInfo());
}

void TgwCustomEditPopupWindow::SetBorderStyle(TgwEditPopupBorderStyle Value) {
  PopupViewInfo()->PopupBorderStyle = Value;
}

void TgwCustomEditPopupWindow::SetClientEdge(bool Value) {
  PopupViewInfo()->ClientEdge = Value;
}

void TgwCustomEditPopupWindow::SetCloseButton(bool Value) {
  PopupViewInfo()->CloseButton = Value;
}

void TgwCustomEditPopupWindow::SetNativeStyle(bool Value) {
  PopupViewInfo()->NativeStyle = Value;
}

void TgwCustomEditPopupWindow::SetShadow(bool Value) {
  PopupViewInfo()->Shadow = Value;
}

void TgwCustomEditPopupWindow::SetSizeable(bool Value) {
  PopupViewInfo()->Sizeable = Value;
}

void TgwCustomEditPopupWindow::SetShowSysPanel(bool Value) {
  PopupViewInfo()->ShowSysPanel = Value;
}

void TgwCustomEditPopupWindow::SetSysPanelHeight(Integer Value) {
  PopupViewInfo()->RequestedSysPanelHeight = Value;
}

bool TgwCustomEditPopupWindow::Resizing() const {
  return ResizeState().Window == this;
}

bool TgwCustomEditPopupWindow::IsResizable() const {
  IgwEditPopupWindowHost* H = Host();
  return !H || H->PopupWindowQuery();
}

void TgwCustomEditPopupWindow::CalcPopupViewInfo() {
  TgwCustomEditPopupWindowViewInfo* V = PopupViewInfo();
  V->Bounds = {0, 0, Width(), Height()};
  if (TgwLookAndFeel* Own = Style()->LookAndFeel(); Own->Master()) {
    V->KindPainter = Own->ActivePainter();
    V->Painter = Own->SkinPainter();
  } else if (TgwContainer* Editor = gwFindContainer(EditorControl())) {
    TgwLookAndFeel* LookAndFeel = Editor->Style()->LookAndFeel();
    V->KindPainter = LookAndFeel->ActivePainter();
    V->Painter = LookAndFeel->SkinPainter();
  } else if (!V->KindPainter) {
    V->KindPainter = gwPainterClass<TgwStandardLookAndFeelPainter>();
  }
  V->Calculate();
}

void TgwCustomEditPopupWindow::ForwardCharToFocus(char32_t AChar) {
  if (HWND Focus = GetFocus()) SendMessage(Focus, TWMChar::Make(WM_CHAR, AChar));
}

TPoint TgwCustomEditPopupWindow::MinimumPopupSize() {
  TgwCustomEditPopupWindowViewInfo* V = PopupViewInfo();
  const TRect E = V->GetClientExtent();
  TPoint Size{E.Left + E.Right, E.Top + E.Bottom};
  if (Sizeable() && ShowSysPanel()) {
    // The panel is laid out at its height before its parts are measured.
    V->SysPanelHeight = V->GetSysPanelHeight();
    Size.X += V->CloseButtonWidth() + V->GripWidth() + 10;
  }
  return Size;
}

TRect TgwCustomEditPopupWindow::EditorScreenRect() const {
  TWinControl* Editor = EditorControl();
  if (!Editor) return {};
  const TPoint TopLeft = Editor->ClientToScreen({0, 0});
  return Bounds(TopLeft.X, TopLeft.Y, Editor->Width(), Editor->Height());
}

TRect TgwCustomEditPopupWindow::AnchorScreenRect() const {
  TRect R;
  OwnerScreenBounds(R);
  return R;
}

TSize TgwCustomEditPopupWindow::LargestContentSize() const {
  const TRect Editor = EditorScreenRect();
  const TRect Area = gwWorkAreaAtPoint(Editor.TopLeft());
  const TRect E = PopupViewInfo()->GetClientExtent();
  const Integer Shade = Shadow() ? ShadowWidth : 0;
  TSize Size;
  if (OpensVertically) {
    Size.cx = Area.Width();
    Size.cy = std::max(Area.Bottom - Editor.Bottom, Editor.Top - Area.Top + Shade);
  } else {
    Size.cx = std::max(Area.Right - Editor.Right, Editor.Left - Area.Left + Shade) + 1;
    Size.cy = Area.Height();
  }
  Size.cx -= E.Left + E.Right;
  Size.cy -= E.Top + E.Bottom;
  return Size;
}

void TgwCustomEditPopupWindow::PopupFor(TWinControl* FocusControl) {
  TWinControl* Editor = EditorControl();
  if (IgwEditPopupWindowHost* H = Host(); H && !(Editor && Editor->Visible())) H->EndPopupSession();
  TgwCustomPopupWindow::PopupFor(FocusControl);
}

void TgwCustomEditPopupWindow::ComputePlacement(TPoint& Point) {
  if (IgwEditPopupWindowHost* H = Host()) AnchorBounds = H->PopupAnchorRect();
  TgwCustomPopupWindow::ComputePlacement(Point);
  const TRect O = AnchorScreenRect();
  const TRect W = gwWorkAreaAtPoint(Point);
  const Integer X = Point.X, Y = Point.Y, Wd = Width(), Ht = Height();
  const bool Leftwards = (HorzPlacement == phpRight && X + Wd == O.Right && X > W.Left) ||
                         X + Wd == O.Left || (X + Wd == W.Right && X < O.Right);
  const bool Upwards = (VertPlacement == pvpBottom && Y + Ht == O.Bottom && Y > W.Top) ||
                       Y + Ht == O.Top || (Y + Ht == W.Bottom && Y < O.Bottom);
  PopupViewInfo()->GripCorner = Upwards ? (Leftwards ? 0 : 1) : (Leftwards ? 2 : 3);
  if (Shadow() && Upwards) Point.Y += ShadowWidth;
  CalcPopupViewInfo();
}

void TgwCustomEditPopupWindow::FitToChildren() {
  TgwCustomEditPopupWindowViewInfo* V = PopupViewInfo();
  V->GripCorner = 3;
  IgwEditPopupWindowHost* H = Host();
  const TRect E = V->GetClientExtent();
  const TPoint Minimum = MinimumPopupSize();
  const TSize Content = H && FFitContent ? H->CalcPopupContentSize() : TSize{0, 0};
  const Integer AnchorWidth = H ? H->PopupAnchorRect().Width() : AnchorBounds.Width();
  Integer W = FFitContent ? E.Left + E.Right + Content.cx
                          : (FPreferredWidth > 0 ? FPreferredWidth : AnchorWidth);
  Integer Ht = FFitContent
                   ? E.Top + E.Bottom + Content.cy
                   : (FPreferredHeight > 0 ? FPreferredHeight : std::max(Minimum.Y, FMinHeight));
  if (Sizeable()) {
    if (FMinWidth > 0) W = std::max(W, FMinWidth);
    if (FMinHeight > 0) Ht = std::max(Ht, FMinHeight);
  }
  W = std::max(W, Minimum.X);
  Ht = std::max(Ht, Minimum.Y);
  const bool Was = FFitting;
  FFitting = true;
  TryFinally([&] { SetBounds(Left(), Top(), W, Ht); }, [&] { FFitting = Was; });
}

void TgwCustomEditPopupWindow::RequestClose(TModalResult Result) {
  const TgwCloseUpReason Reason =
      Result == mrOk ? gwcuAccept : (Result == mrCancel ? gwcuCancel : gwcuNone);
  if (IgwEditPopupWindowHost* H = Host())
    H->CloseUpWithReason(Reason);
  else
    ClosePopup();
}

void TgwCustomEditPopupWindow::FireClosed() {
  DropResizeState(this);
  TgwCustomPopupWindow::FireClosed();
}

void TgwCustomEditPopupWindow::FireClosing() {
  DropResizeState(this);
  TgwCustomPopupWindow::FireClosing();
}

void TgwCustomEditPopupWindow::CreateParams(TCreateParams& Params) {
  TgwCustomPopupWindow::CreateParams(Params);
  TgwContainer* Editor = gwFindContainer(EditorControl());
  if (Editor && Editor->IsNativeLookAvailable() && DesktopCompositionEnabled())
    Params.WindowClass.style |= CS_DROPSHADOW;
}

void TgwCustomEditPopupWindow::KeyDown(Word& Key, TShiftState Shift) {
  IgwEditPopupWindowHost* H = Host();
  const bool Alt = Shift.Contains(ssAlt);
  const bool Toggle = ((Key == VK_UP || Key == VK_DOWN) && Alt) || (Key == VK_F4 && !Alt);
  if (H && ClosesOnKeys() && TakesFocus() && !HoldsCapture() &&
      (Toggle || (Key == VK_ESCAPE && !Alt))) {
    H->CloseUpWithReason(Toggle ? gwcuToggle : gwcuCancel);
    Key = 0;
    return;
  }
  TgwCustomPopupWindow::KeyDown(Key, Shift);
}

void TgwCustomEditPopupWindow::AdjustClientRect(TRect& Rect) {
  TgwCustomEditPopupWindowViewInfo* V = PopupViewInfo();
  if (V->Bounds.Width() != Width() || V->Bounds.Height() != Height()) CalcPopupViewInfo();
  TgwCustomPopupWindow::AdjustClientRect(Rect);
}

bool TgwCustomEditPopupWindow::CanResize(Integer& NewWidth, Integer& NewHeight) {
  if (!Sizeable() || FFitting) return TgwCustomPopupWindow::CanResize(NewWidth, NewHeight);
  const TPoint Minimum = MinimumPopupSize();
  const Integer LeastWidth = std::max(Minimum.X, FMinWidth);
  const Integer LeastHeight = std::max(Minimum.Y, FMinHeight);
  NewWidth = std::max(NewWidth, LeastWidth);
  NewHeight = std::max(NewHeight, LeastHeight);
  IgwEditPopupWindowHost* H = Host();
  if ((NewWidth == Width() && NewHeight == Height()) || !H || !H->ProvidesLookupContent())
    return true;
  const TRect E = PopupViewInfo()->GetClientExtent();
  TSize Content{NewWidth - E.Left - E.Right, NewHeight - E.Top - E.Bottom};
  if (!H->FitLookupList(Content, LargestContentSize())) {
    NewWidth = Width();
    NewHeight = Height();
    return true;
  }
  NewWidth = std::max(Content.cx + E.Left + E.Right, LeastWidth);
  NewHeight = std::max(Content.cy + E.Top + E.Bottom, LeastHeight);
  return true;
}

void TgwCustomEditPopupWindow::UpdateShape() {
  if (!HandleAllocated()) return;
  const bool HasShadow = Shadow();
  const Integer Shade = HasShadow ? ShadowWidth : 0;
  const TRect R{0, 0, Width() - Shade, Height() - Shade};
  TRect Hole;
  const TRect Editor = EditorScreenRect();
  if (HasShadow && Top() < Editor.Top) {
    // Above the editor the bottom shadow would lie over it.
    Hole = {std::max(ShadowWidth, Editor.Left - Left()), Height() - ShadowWidth,
            std::min(Width(), Editor.Right - Left()), Height()};
    if (Hole.Left >= Hole.Right) Hole = {};
  }
  gwSetWindowShape(Handle(), R, !HasShadow, HasShadow, Hole);
}

void TgwCustomEditPopupWindow::Resize() {
  TgwCustomPopupWindow::Resize();
  CalcPopupViewInfo();
  UpdateShape();
}

void TgwCustomEditPopupWindow::RelayOut() {
  CalcPopupViewInfo();
  Realign();
  if (IgwEditPopupWindowHost* H = Host()) H->PlaceLookupList(PopupViewInfo()->ClientRect);
  UpdateShape();
  Invalidate();
}

void TgwCustomEditPopupWindow::SetCloseButtonState(Integer State) {
  TgwCustomEditPopupWindowViewInfo* V = PopupViewInfo();
  if (V->CloseButtonState == State) return;
  V->CloseButtonState = State;
  CalcPopupViewInfo();
  if (HandleAllocated()) {
    RECT R = V->CloseButtonRect;
    InvalidateRect(Handle(), &R, false);
  }
}

void TgwCustomEditPopupWindow::ShowSizingCursor(Integer AHorz, Integer AVert) {
  const TCursor Wanted = gwSizingCursor(AHorz, AVert);
  ResizeState().CursorShown = Wanted != crDefault;
  SetCursor(Wanted);
}

void TgwCustomEditPopupWindow::MouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                         Integer Y) {
  TWeakRef<TgwCustomEditPopupWindow> Self(this);
  TgwCustomPopupWindow::MouseDown(Button, Shift, X, Y);
  if (!Self || Button != mbLeft) return;
  TgwCustomEditPopupWindowViewInfo* V = PopupViewInfo();
  const TPoint P{X, Y};
  if (PtInRect(&V->CloseButtonRect, P)) {
    SetCloseButtonState(3);
    SetCapture(Handle());
    return;
  }
  Integer Horz = 0, Vert = 0;
  if (V->SizingHitTest(P, Horz, Vert) && (Horz != 0 || Vert != 0)) {
    SetCapture(Handle());
    BeginResizing(ClientToScreen(P), Horz, Vert);
  }
}

void TgwCustomEditPopupWindow::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomEditPopupWindow> Self(this);
  TgwCustomPopupWindow::MouseMove(Shift, X, Y);
  if (!Self) return;
  const TPoint P{X, Y};
  if (Resizing()) {
    TrackResizing(ClientToScreen(P));
    return;
  }
  TgwCustomEditPopupWindowViewInfo* V = PopupViewInfo();
  if (!IsRectEmpty(&V->CloseButtonRect)) {
    const bool Over = PtInRect(&V->CloseButtonRect, P);
    const bool Held =
        V->CloseButtonState == 3 || (Shift.Contains(ssLeft) && GetCapture() == Handle());
    if (V->CloseButtonState == 3 && !Over)
      SetCloseButtonState(1);
    else if (Held && Over && GetCapture() == Handle())
      SetCloseButtonState(3);
    else if (!Shift.Contains(ssLeft))
      SetCloseButtonState(Over ? 2 : 1);
  }
  Integer Horz = 0, Vert = 0;
  V->SizingHitTest(P, Horz, Vert);
  ShowSizingCursor(Horz, Vert);
}

void TgwCustomEditPopupWindow::MouseUp(TMouseButton Button, TShiftState Shift, Integer X,
                                       Integer Y) {
  TWeakRef<TgwCustomEditPopupWindow> Self(this);
  TgwCustomPopupWindow::MouseUp(Button, Shift, X, Y);
  if (!Self || Button != mbLeft) return;
  const TPoint P{X, Y};
  if (Resizing()) {
    EndResizing();
    if (!Self) return;
    Integer Horz = 0, Vert = 0;
    PopupViewInfo()->SizingHitTest(ScreenToClient(gwGetCursorPos()), Horz, Vert);
    ShowSizingCursor(Horz, Vert);
    return;
  }
  TgwCustomEditPopupWindowViewInfo* V = PopupViewInfo();
  const bool WasPressed = V->CloseButtonState == 3;
  if (GetCapture() == Handle()) ReleaseCapture();
  if (!Self) return;
  if (!WasPressed || !PtInRect(&V->CloseButtonRect, P)) {
    if (WasPressed) SetCloseButtonState(1);
    return;
  }
  SetCloseButtonState(2);
  if (!CloseQuery() || !Self) return;
  if (IgwEditPopupWindowHost* H = Host())
    H->CloseUpWithReason(gwcuNone);
  else
    ClosePopup();
  if (Self && Visible()) SetCloseButtonState(2);
}

void TgwCustomEditPopupWindow::PointerLeft(TControl* Control) {
  TgwCustomPopupWindow::PointerLeft(Control);
  if (Control != this || Resizing()) return;
  if (PopupViewInfo()->CloseButtonState != 1) SetCloseButtonState(1);
  if (ResizeState().CursorShown) ShowSizingCursor(0, 0);
}

void TgwCustomEditPopupWindow::BeginResizing(const TPoint& ScreenPoint, Integer AHorz,
                                             Integer AVert) {
  DropResizeState(ResizeState().Window);
  TResizeState& S = ResizeState();
  const TRect R = BoundsRect();
  S.Window = this;
  S.Horz = AHorz;
  S.Vert = AVert;
  S.Offset = {AHorz < 0 ? ScreenPoint.X - R.Left : (AHorz > 0 ? ScreenPoint.X - R.Right : 0),
              AVert < 0 ? ScreenPoint.Y - R.Top : (AVert > 0 ? ScreenPoint.Y - R.Bottom : 0)};
  S.FrameLines = std::max(2, PopupViewInfo()->FrameWidth());
  S.LastRect = R;
  ShowSizingCursor(AHorz, AVert);
  if (WindowBackEnd().ShowsScreenDrawing()) {
    S.DrawnFrame = Shrunk(R, 0, 0, Shadow() ? ShadowWidth : 0, Shadow() ? ShadowWidth : 0);
    ToggleDragFrame(S.DrawnFrame, S.FrameLines);
  }
}

TRect TgwCustomEditPopupWindow::ProposedResizeRect(const TPoint& ScreenPoint) {
  TResizeState& S = ResizeState();
  const TRect Current = BoundsRect();
  TRect R = S.LastRect;
  if (S.Horz < 0) R.Left = ScreenPoint.X - S.Offset.X;
  if (S.Horz > 0) R.Right = ScreenPoint.X - S.Offset.X;
  if (S.Vert < 0) R.Top = ScreenPoint.Y - S.Offset.Y;
  if (S.Vert > 0) R.Bottom = ScreenPoint.Y - S.Offset.Y;
  if (PtInRect(&Current, ScreenPoint)) {
    // Inside the window a far edge grows only while the pointer is over the grip.
    const TRect Grip = PopupViewInfo()->GripArea;
    const TPoint P{ScreenPoint.X - Current.Left, ScreenPoint.Y - Current.Top};
    if (S.Horz > 0 && R.Right > S.LastRect.Right && !(P.X >= Grip.Left && P.X < Grip.Right))
      R.Right = S.LastRect.Right;
    if (S.Vert > 0 && R.Bottom > S.LastRect.Bottom && !(P.Y >= Grip.Top && P.Y < Grip.Bottom))
      R.Bottom = S.LastRect.Bottom;
  }
  Integer W = R.Width();
  Integer H = R.Height();
  CanResize(W, H);
  if (S.Horz < 0)
    R.Left = R.Right - W;
  else
    R.Right = R.Left + W;
  if (S.Vert < 0)
    R.Top = R.Bottom - H;
  else
    R.Bottom = R.Top + H;
  // The popup keeps at least one pixel of the editor's width.
  const TRect Editor = EditorScreenRect();
  if (EditorControl()) {
    if (R.Left > Editor.Right - 1) R.Left = Editor.Right - 1;
    if (R.Right < Editor.Left + 1) R.Right = Editor.Left + 1;
  }
  const TRect Area = gwWorkAreaAtPoint(ScreenPoint);
  IntersectRect(&R, &R, &Area);
  return R;
}

void TgwCustomEditPopupWindow::TrackResizing(const TPoint& ScreenPoint) {
  TResizeState& S = ResizeState();
  const TRect R = ProposedResizeRect(ScreenPoint);
  if (R == S.LastRect) return;
  S.LastRect = R;
  if (IgwEditPopupWindowHost* H = Host()) H->NotePopupUserResized();
  if (!WindowBackEnd().ShowsScreenDrawing()) {
    // Without screen drawing the popup follows the pointer itself.
    SetBounds(R.Left, R.Top, R.Width(), R.Height());
    RelayOut();
    return;
  }
  ToggleDragFrame(S.DrawnFrame, S.FrameLines);
  S.DrawnFrame = Shrunk(R, 0, 0, Shadow() ? ShadowWidth : 0, Shadow() ? ShadowWidth : 0);
  ToggleDragFrame(S.DrawnFrame, S.FrameLines);
}

void TgwCustomEditPopupWindow::EndResizing() {
  const TRect R = ResizeState().LastRect;
  DropResizeState(this);
  if (GetCapture() == Handle()) ReleaseCapture();
  if (R != BoundsRect()) {
    const bool Was = FFitting;
    FFitting = true;
    TryFinally([&] { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }, [&] { FFitting = Was; });
  }
  RelayOut();
}

void TgwCustomEditPopupWindow::RequestOpen(TWinControl* AFocusControl) {
  FPendingFocus.Reset(AFocusControl);
  FOpenPending = true;
  PostMessage(Handle(), GW_POPUP_OPEN_REQUEST, 0, 0);
}

bool TgwCustomEditPopupWindow::CancelOpenRequest() {
  if (!FOpenPending) return false;
  FOpenPending = false;
  if (HandleAllocated())
    gwDrainMessages(Handle(), GW_POPUP_OPEN_REQUEST, GW_POPUP_OPEN_REQUEST, true);
  return true;
}

void TgwCustomEditPopupWindow::OpenRequestMessage(TMessage&) {
  if (!FOpenPending) return;
  FOpenPending = false;
  TWinControl* Focus = FPendingFocus.Get();
  FPendingFocus.Reset();
  PopupFor(Focus);
}

bool TgwCustomEditPopupWindow::OwnsMouseTarget(HWND Wnd, UINT, const TPoint&, TShiftState) {
  return EditorControl() && gwIsControlWindow(EditorControl(), Wnd, true);
}

void TgwCustomEditPopupWindow::PopupCharMessage(TWMChar& Message) {
  if (Visible()) ForwardCharToFocus(Message.CharCode());
}

// ---- Drop-down properties ----

GW_DEFINE_CLASS(TgwCustomDropDownEditProperties) {}

TgwCustomDropDownEditProperties::TgwCustomDropDownEditProperties(TPersistent* AOwner)
    : TgwCustomMaskEditProperties(AOwner) {
  Buttons()->AddButton();
  Buttons()->ButtonAt(0)->SetKind(bkDown);
}

TClassOf<TgwCustomEdit> TgwCustomDropDownEditProperties::EditorType() const {
  return TgwCustomDropDownEdit::StaticClass();
}

TgwEditButton* TgwCustomDropDownEditProperties::GlyphButton() const {
  const bool Exists = FButtonGlyphIndex >= 0 && FButtonGlyphIndex < Buttons()->Count();
  return Exists ? Buttons()->ButtonAt(FButtonGlyphIndex) : nullptr;
}

TBitmap* TgwCustomDropDownEditProperties::ButtonGlyph() const {
  TgwEditButton* Button = GlyphButton();
  return Button ? Button->Glyph() : nullptr;
}

void TgwCustomDropDownEditProperties::SetButtonGlyph(TBitmap* Value) {
  if (TgwEditButton* Button = GlyphButton()) Button->SetGlyph(Value);
}

bool TgwCustomDropDownEditProperties::IsButtonGlyphStored() const {
  TgwEditButton* Button = GlyphButton();
  return Button && Button->IsGlyphStored();
}

void TgwCustomDropDownEditProperties::SetGlyphButtonIndex(Integer Value) {
  if (Value == FButtonGlyphIndex) return;
  TgwEditButton* Old = GlyphButton();
  std::unique_ptr<TBitmap> Glyph;
  if (Old && Old->IsGlyphStored()) {
    Glyph = std::make_unique<TBitmap>();
    Glyph->Assign(Old->Glyph());
  }
  gwInUpdateBatch(this, [&] {
    if (Old) Old->SetGlyph(nullptr);
    FButtonGlyphIndex = Value;
    if (TgwEditButton* New = GlyphButton()) {
      New->SetGlyph(Glyph.get());
      if (Glyph) New->SetKind(bkGlyph);
    }
    RaiseChanged();
  });
}

void TgwCustomDropDownEditProperties::SyncGlyphButtonKind() {
  TgwEditButton* Button = GlyphButton();
  if (!Button) return;
  if (Button->IsGlyphStored())
    Button->SetKind(bkGlyph);
  else if (Button->Kind() == bkGlyph)
    Button->SetKind(bkDown);
}

void TgwCustomDropDownEditProperties::RaiseChanged() {
  if (!FInRaiseChanged) {
    FInRaiseChanged = true;
    TryFinally([&] { SyncGlyphButtonKind(); }, [&] { FInRaiseChanged = false; });
  }
  TgwCustomMaskEditProperties::RaiseChanged();
}

TClassOf<TgwCustomEditViewData> TgwCustomDropDownEditProperties::ViewDataType() const {
  return TgwCustomDropDownEditViewData::StaticClass();
}

GW_DEFINE_CLASS(TgwCustomDropDownEditViewData) {}

void TgwCustomDropDownEditViewData::ComputeButtonStates(TgwCanvas* ACanvas, const TRect& ARect,
                                                        const TPoint& AMousePos, Integer AButton,
                                                        TShiftState AShift,
                                                        TgwCustomEditViewInfo* AViewInfo,
                                                        bool AIsMouseEvent) {
  TgwCustomTextEditViewData::ComputeButtonStates(ACanvas, ARect, AMousePos, AButton, AShift,
                                                 AViewInfo, AIsMouseEvent);
  if (!PopupOpen && !HotWhileOpen) return;
  auto* P = dynamic_cast<TgwCustomDropDownEditProperties*>(Properties());
  const Integer Drop = P ? P->DropDownButtonIndex() : 0;
  for (Integer I = 0; I < AViewInfo->ButtonCount(); ++I) {
    TgwEditButtonViewInfo* B = AViewInfo->Button(I);
    if (B->Index != Drop || B->State == ebstDisabled) continue;
    if (DropButtonHeld)
      B->State = ebstPressed;
    else if (PopupOpen && HotWhileOpen && B->State == ebstHot)
      B->State = ebstNormal;
  }
}

void TgwCustomDropDownEditViewData::LayOut(TgwCanvas* ACanvas, const TRect& ABounds,
                                           const TPoint& AMousePos, Integer AButton,
                                           TShiftState AShift, TgwCustomEditViewInfo* AViewInfo,
                                           bool AIsMouseEvent) {
  TgwCustomTextEditViewData::LayOut(ACanvas, ABounds, AMousePos, AButton, AShift, AViewInfo,
                                    AIsMouseEvent);
  auto* Info = static_cast<TgwCustomTextEditViewInfo*>(AViewInfo);
  Info->DrawSelectionBar = DrawsSelectionBar(Info);
}

bool TgwCustomDropDownEditViewData::DrawsSelectionBar(TgwCustomTextEditViewInfo* AViewInfo) const {
  if (TextProperties()->TextEditingStyle() != 2 || !Edit() || IsInplace() || !Focused() ||
      PopupOpen || AViewInfo->IsTransparentNow())
    return false;
  if (AViewInfo->NativeStyle && gwIsDesktopCompositionOn()) return false;
  auto* Text = dynamic_cast<TgwCustomTextEdit*>(Edit());
  return !(TextProperties()->HideCursor() && Text && Text->SearchSelectionShown());
}

TgwCustomEditPopupWindowClass TgwCustomDropDownEditProperties::PopupWindowClass() const {
  return TgwCustomEditPopupWindow::StaticClass();
}

TAlignment TgwCustomDropDownEditProperties::PopupAlignment() const {
  switch (FPopupAlignHorz) {
  case phpCentre:
    return taCenter;
  case phpRight:
    return taRightJustify;
  default:
    return taLeftJustify;
  }
}

void TgwCustomDropDownEditProperties::SetPopupAlignment(TAlignment Value) {
  const TgwPopupHorzPlacement Horz =
      Value == taCenter ? phpCentre : (Value == taRightJustify ? phpRight : phpLeft);
  if (Horz == FPopupAlignHorz) return;
  FPopupAlignHorz = Horz;
  RaiseChanged();
}

void TgwCustomDropDownEditProperties::SetPopupClientEdge(bool Value) {
  if (Value == FPopupClientEdge) return;
  FPopupClientEdge = Value;
  RaiseChanged();
}

void TgwCustomDropDownEditProperties::SetPopupHeight(Integer Value) {
  FPopupHeight = std::max(Value, FPopupMinHeight);
}

void TgwCustomDropDownEditProperties::SetPopupMinHeight(Integer Value) {
  FPopupMinHeight = std::max(Value, 0);
  SetPopupHeight(FPopupHeight);
}

void TgwCustomDropDownEditProperties::SetPopupMinWidth(Integer Value) {
  FPopupMinWidth = std::max(Value, 0);
  SetPopupWidth(FPopupWidth);
}

void TgwCustomDropDownEditProperties::SetPopupWidth(Integer Value) {
  // 0 stands for the editor's width.
  FPopupWidth = Value <= 0 ? 0 : std::max(Value, FPopupMinWidth);
}

void TgwCustomDropDownEditProperties::SetPopupSizeable(bool Value) {
  if (Value == FPopupSizeable) return;
  FPopupSizeable = Value;
  RaiseChanged();
}

void TgwCustomDropDownEditProperties::SetPopupSysPanelStyle(bool Value) {
  if (Value == FPopupSysPanelStyle) return;
  FPopupSysPanelStyle = Value;
  RaiseChanged();
}

void TgwCustomDropDownEditProperties::Assign(TPersistent* Source) {
  auto* From = dynamic_cast<TgwCustomDropDownEditProperties*>(Source);
  if (!From) return TgwCustomMaskEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomMaskEditProperties::Assign(Source);
    FButtonGlyphIndex = From->FButtonGlyphIndex;
    SetButtonGlyph(From->IsButtonGlyphStored() ? From->ButtonGlyph() : nullptr);
    FImmediateDropDown = From->FImmediateDropDown;
    FImmediatePopup = From->FImmediatePopup;
    FPopupAutoSize = From->FPopupAutoSize;
    FPopupClientEdge = From->FPopupClientEdge;
    FPopupDirection = From->FPopupDirection;
    FPopupHeight = From->FPopupHeight;
    FPopupAlignHorz = From->FPopupAlignHorz;
    FPopupMinHeight = From->FPopupMinHeight;
    FPopupMinWidth = From->FPopupMinWidth;
    FPopupSizeable = From->FPopupSizeable;
    FPopupSysPanelStyle = From->FPopupSysPanelStyle;
    FPopupAlignVert = From->FPopupAlignVert;
    FPopupWidth = From->FPopupWidth;
    FPostPopupValueOnTab = From->FPostPopupValueOnTab;
    FOnCloseUpWithReason = From->FOnCloseUpWithReason;
    FOnCloseQuery = From->FOnCloseQuery;
    FOnCloseUp = From->FOnCloseUp;
    FOnInitPopup = From->FOnInitPopup;
    FOnPopup = From->FOnPopup;
    RaiseChanged();
  });
}

// ---- Drop-down editor ----

GW_DEFINE_CLASS(TgwCustomDropDownEditData) {}
GW_DEFINE_CLASS(TgwFilterDropDownEditHelper) {}
GW_DEFINE_CLASS(TgwCustomDropDownEdit) {
  Class.Message(GW_DROPDOWN_SYNC_LIST, &TgwCustomDropDownEdit::WMSyncList);
}

GW_DEFINE_CLASS(TgwEditPopupControlLookAndFeel) {}

TgwEditPopupControlLookAndFeel::TgwEditPopupControlLookAndFeel(TgwCustomDropDownEdit* AEdit)
    : TgwLookAndFeel(AEdit), FEdit(AEdit) {
  InitializeCurrentState();
  SaveState();
}

TgwLookAndFeel* TgwEditPopupControlLookAndFeel::EditorLook() const {
  return FEdit->Style()->LookAndFeel();
}

TgwLookAndFeelKind TgwEditPopupControlLookAndFeel::ResolveKind() const {
  return EditorLook()->Kind();
}

bool TgwEditPopupControlLookAndFeel::ResolveNativeStyle() const {
  return EditorLook()->NativeStyle();
}

TzbSkinName TgwEditPopupControlLookAndFeel::ResolveSkinName() const {
  return EditorLook()->SkinName();
}

TgwLookAndFeelPainterClass TgwEditPopupControlLookAndFeel::ResolveSkinPainter() const {
  return EditorLook()->SkinPainter();
}

TgwCustomDropDownEdit::TgwCustomDropDownEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
  SetUpDropDownEditor();
}

TgwCustomDropDownEdit::~TgwCustomDropDownEdit() {
  BeginDestruction();
}

// Each set-up level may bring properties that want another window class: a
// window made by an earlier level (never shown yet) is made again.
void TgwCustomDropDownEdit::SetUpDropDownEditor() {
  if (!FPopupLookAndFeel) {
    FPopupLookAndFeel = std::make_unique<TgwEditPopupControlLookAndFeel>(this);
    FPopupLookAndFeel->SetOnChanged(
        TgwLookAndFeelChangedEvent(this, &TgwCustomDropDownEdit::PopupLookChanged));
  }
  if (ComponentState().Contains(csDesigning)) return;
  if (FPopupWindow) {
    if (FPopupWindow->ClassType() == ActiveProperties()->PopupWindowClass().Class()) return;
    FPopupWindow.Free();
  }
  CreatePopupWindow();
}

// The popup's frame and size follow the look: an open popup is placed
// again, as it would open now.
void TgwCustomDropDownEdit::PopupLookChanged(TgwLookAndFeel*, TgwLookAndFeelValues) {
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  PopupLookAndFeelChanged();
  if (Self && PopupOpen()) PositionPopup();
}

void TgwCustomDropDownEdit::ApplyStyleChange(TgwContainerStyle* Sender) {
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  TgwCustomMaskEdit::ApplyStyleChange(Sender);
  if (Self && FPopupLookAndFeel && !IsBeingDestroyed()) FPopupLookAndFeel->Refresh();
}

bool TgwCustomDropDownEdit::RefreshView(const TPoint& P, Integer Button, TShiftState Shift,
                                        bool IsMouseEvent) {
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  const bool Result = TgwCustomMaskEdit::RefreshView(P, Button, Shift, IsMouseEvent);
  if (Self && FPopupLookAndFeel && !IsBeingDestroyed()) FPopupLookAndFeel->Refresh();
  return Result;
}

void TgwCustomDropDownEdit::BeforeDestruction() {
  if (FPopupWindow) {
    CloseUpWithReason(gwcuNone);
    if (FPopupWindow->CancelOpenRequest()) PopupClosed(FPopupWindow.Get());
    EndPopupSession();
    FPopupWindow.Free();
  }
  FPopupLookAndFeel.reset();
  TgwCustomMaskEdit::BeforeDestruction();
}

TgwCustomEditDataClass TgwCustomDropDownEdit::EditDataType() const {
  return TgwCustomDropDownEditData::StaticClass();
}

TgwCustomDropDownEditData* TgwCustomDropDownEdit::DropDownEditData() const {
  return dynamic_cast<TgwCustomDropDownEditData*>(EditData());
}

void TgwCustomDropDownEdit::StoreEditData(TgwCustomEditData* AEditData) {
  auto* Data = dynamic_cast<TgwCustomDropDownEditData*>(AEditData);
  if (!Data) return;
  Data->Sized = false;
  Data->Width = ActiveProperties()->PopupWidth();
  Data->Height = ActiveProperties()->PopupHeight();
}

// The own properties, then the repository item's: a handler may free the
// editor.
template <class F> void TgwCustomDropDownEdit::ForEachProperties(F ACall) {
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  ACall(Properties());
  if (!Self || !RepositoryItem()) return;
  if (auto* Item = dynamic_cast<TgwCustomDropDownEditProperties*>(RepositoryItem()->Properties()))
    ACall(Item);
}

bool TgwCustomDropDownEdit::PopupOpen() const {
  return FPopupWindow && gwIsPopupShown(FPopupWindow.Get());
}

void TgwCustomDropDownEdit::SetPopupOpen(bool Value) {
  if (Value == PopupOpen()) return;
  if (!Value) return CloseUpWithReason(gwcuNone);
  if (!FPopupWindow || !FPopupWindow->OpenRequestPending()) OpenPopup();
}

bool TgwCustomDropDownEdit::Focused() const {
  return PopupOpen() || TgwCustomMaskEdit::Focused();
}

void TgwCustomDropDownEdit::CreatePopupWindow() {
  FPopupWindow.Reset(ActiveProperties()->PopupWindowClass().Create(this));
  FPopupWindow->FreeNotification(this);
  FPopupWindow->SetRunsLocalLoop(false);
  FPopupWindow->SetTakesFocus(ActiveProperties()->PopupTakesFocus());
  FPopupWindow->SetTopMostState(!IsInplace());
  FPopupWindow->SetOnCloseQuery(TCloseQueryEvent(this, &TgwCustomDropDownEdit::PopupCloseQuery));
  FPopupWindow->SetOnClosed(TNotifyEvent(this, &TgwCustomDropDownEdit::PopupClosed));
  FPopupWindow->SetOnShown(TNotifyEvent(this, &TgwCustomDropDownEdit::PopupShown));
  FPopupWindow->Style()->LookAndFeel()->AttachMaster(FPopupLookAndFeel.get());
}

void TgwCustomDropDownEdit::PopupCloseQuery(TObject*, bool& CanClose) {
  ForEachProperties([&](TgwCustomDropDownEditProperties* P) {
    if (P->OnCloseQuery()) P->OnCloseQuery()(this, CanClose);
  });
}

void TgwCustomDropDownEdit::PreparePopup() {
  const bool Opening = !FPopupCycleOpen;
  if (Opening) {
    FPopupCycleOpen = true;
    try {
      ForEachProperties([&](TgwCustomDropDownEditProperties* P) {
        if (P->OnInitPopup()) P->OnInitPopup()(this);
      });
    } catch (...) {
      FPopupCycleOpen = false;
      throw;
    }
  }
  if (!ActiveProperties()->UsesLookupData() || !LookupData()) return;
  // The session's list stays open until EndPopupSession.
  if (Opening) LookupData()->OpenList();
  LookupData()->HookA();
}

void TgwCustomDropDownEdit::OpenPopup() {
  if (!HandleAllocated() || !IsWindowVisible(Handle()) || !FPopupWindow) return;
  FPopupWindow->SetClosedByOwnerClick(false);
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  PreparePopup();
  if (!Self) return;
  if (!HasPopupContent()) return EndPopupSession();
  PositionPopup();
  if (!Self || !FPopupWindow) return;
  FPopupWindow->HandleNeeded();
  FPopupWindow->RequestOpen(PopupFocusControl());
}

void TgwCustomDropDownEdit::EndPopupSession() {
  if (!FPopupCycleOpen) return;
  FPopupCycleOpen = false;
  if (!ActiveProperties()->UsesLookupData() || !LookupData()) return;
  LookupData()->CloseList();
  LookupData()->RestoreItemIndex();
}

void TgwCustomDropDownEdit::AttachLookupList() {
  if (ComponentState().Contains(csDesigning) || !ActiveProperties()->HasLookupPopup()) return;
  if (ActiveProperties()->UsesLookupData() && LookupData())
    LookupData()->PrepareList(FPopupWindow.Get());
}

TRect TgwCustomDropDownEdit::PopupAnchorRect() {
  TRect R;
  if (IsInplace() && !IsRectEmpty(&InplaceCellBounds())) {
    R = InplaceCellBounds();
  } else {
    GetInnerAreaRect(R);
    OffsetRect(&R, Left(), Top());
  }
  if (HasShadow()) R.Right += 3;
  return R;
}

void TgwCustomDropDownEdit::ApplyPopupSettings() {
  TgwCustomDropDownEditProperties* P = ActiveProperties();
  TgwCustomEditPopupWindow* W = FPopupWindow.Get();
  W->OpensVertically = P->PopupDirection() == gwpdVertical;
  W->HorzPlacement = P->PopupAlignHorz();
  W->VertPlacement = P->PopupAlignVert();
  W->SetClientEdge(P->PopupClientEdge());
  W->SetMinHeight(P->PopupMinHeight());
  W->SetMinWidth(P->PopupMinWidth());
  W->SetFitContent(P->PopupAutoSize());
  W->SetSizeable(P->PopupSizeable());
  W->SetShowSysPanel(P->PopupSysPanelStyle());
  TgwCustomDropDownEditData* Data = DropDownEditData();
  if (IsInplace() && P->PopupSizeable() && Data) {
    W->SetPreferredWidth(Data->Width);
    W->SetPreferredHeight(Data->Height);
  } else {
    W->SetPreferredWidth(P->PopupWidth());
    W->SetPreferredHeight(P->PopupHeight());
  }
  W->SetCloseButton(ActiveStyle()->ShowsPopupCloseButton());
  TgwCustomEditViewInfo* V = EditViewInfo();
  W->SetBorderStyle(V->PopupBorderStyle);
  W->SetNativeStyle(V->NativeStyle);
  W->SetShadow(V->Shadow);
}

void TgwCustomDropDownEdit::PositionPopup() {
  TgwCustomEditPopupWindow* W = FPopupWindow.Get();
  W->SetTakesFocus(ActiveProperties()->PopupTakesFocus());
  AttachLookupList();
  ApplyPopupSettings();
  TPoint P{W->Left(), W->Top()};
  W->SetFitting(true);
  TryFinally(
      [&] {
        W->FitToChildren();
        W->ComputePlacement(P);
        W->FitToWorkArea(P);
        W->SetBounds(P.X, P.Y, W->Width(), W->Height());
      },
      [&] { W->SetFitting(false); });
  W->CalcPopupViewInfo();
  PlaceLookupList(W->PopupViewInfo()->ClientRect);
  // A see-through form gets a see-through popup.
  if (TCustomForm* Form = GetParentForm(this); Form && Form != W) {
    W->SetAlphaBlendValue(Form->AlphaBlendValue());
    W->SetAlphaBlend(Form->AlphaBlend());
    W->SetTransparentColorValue(Form->TransparentColorValue());
    W->SetTransparentColor(Form->TransparentColor());
  }
}

void TgwCustomDropDownEdit::GiveUpPopupHeight() {
  TgwCustomDropDownEditData* Data = DropDownEditData();
  if (IsInplace() && ActiveProperties()->PopupSizeable() && Data) {
    Data->Sized = false;
    Data->Height = 0;
  } else {
    Properties()->SetPopupHeight(0);
  }
}

void TgwCustomDropDownEdit::FirePopup() {
  FCloseUpReason = gwcuNone;
  ForEachProperties([&](TgwCustomDropDownEditProperties* P) {
    if (P->OnPopup()) P->OnPopup()(this);
  });
}

void TgwCustomDropDownEdit::CollectPaintState(TgwCustomEditViewData* AViewData) {
  TgwCustomMaskEdit::CollectPaintState(AViewData);
  if (auto* V = dynamic_cast<TgwCustomDropDownEditViewData*>(AViewData)) {
    V->PopupOpen = PopupOpen();
    V->HotWhileOpen = FHotWhileOpen;
    V->DropButtonHeld = ViewInfo() && ViewInfo()->NativeStyle && gwIsDesktopCompositionOn();
  }
}

void TgwCustomDropDownEdit::PopupShown(TObject*) {
  FHotWhileOpen = (ViewInfo()->ContainerState & gwcsfHot) != 0 || gwIsMouseOverControl(this);
  FPopupWindow->CalcPopupViewInfo();
  PlaceLookupList(FPopupWindow->PopupViewInfo()->ClientRect);
  if (!FireWhileAlive(
          this, [&] { FirePopup(); }, [&] { RefreshHotTracking(); }))
    return;
  Invalidate();
  FResizedThisShowing = false;
}

void TgwCustomDropDownEdit::CloseUpWithReason(TgwCloseUpReason AReason) {
  if (!PopupOpen()) return;
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  HoldingChangeNotices([&] {
    const bool Takes = AReason == gwcuTab || AReason == gwcuToggle || AReason == gwcuAccept;
    if (!Takes) return;
    IgwTextEditLookupData* Lookup = ActiveProperties()->UsesLookupData() ? LookupData() : nullptr;
    if (Lookup) {
      Variant Before, After;
      Lookup->GetCurrentKey(Before);
      LockValueNotify(true);
      TryFinally([&] { Lookup->SelectItem(); },
                 [&] {
                   if (Self) LockValueNotify(false);
                 });
      if (!Self) return;
      Lookup->GetCurrentKey(After);
      if (!VarSameValue(Before, After)) gwEditMarkModifiedAndChange(this);
    }
    if (Self && !ActiveProperties()->PostsAfterPopupClosed() &&
        ActiveProperties()->ImmediatePost() && IsDataBound())
      PostValue(true);
  });
  if (!Self) return;
  FCloseUpReason = AReason;
  if (FPopupWindow) FPopupWindow->ClosePopup();
}

void TgwCustomDropDownEdit::PopupClosed(TObject*) {
  HandlePopupClosed();
}

void TgwCustomDropDownEdit::HandlePopupClosed() {
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  TgwCustomDropDownEditProperties* P = ActiveProperties();
  if (P->PopupSizeable() && FResizedThisShowing && FPopupWindow) {
    if (IsInplace()) {
      if (TgwCustomDropDownEditData* Data = DropDownEditData()) {
        Data->Sized = true;
        Data->Width = FPopupWindow->Width();
        Data->Height = FPopupWindow->Height();
      }
    } else {
      Properties()->SetPopupWidth(FPopupWindow->Width());
      Properties()->SetPopupHeight(FPopupWindow->Height());
    }
  }
  const bool Alive = FireWhileAlive(
      this,
      [&] {
        EndPopupSession();
        if (P->TextEditingStyle() == 2) RefreshHotTracking();
      },
      [&] { FireCloseUp(); });
  if (!Alive) return;
  // A handler may have freed the repository item whose properties these were.
  P = ActiveProperties();
  if (P->PostsAfterPopupClosed() && P->ImmediatePost() && IsDataBound()) {
    HoldingChangeNotices([&] {
      if (ValidateEdit(false)) PostValue(false);
    });
  }
  if (Self)
    FireWhileAlive(
        this, [&] { RefreshHotTracking(); }, [&] { Invalidate(); });
}

void TgwCustomDropDownEdit::FireCloseUp() {
  const TgwCloseUpReason Reason = FCloseUpReason;
  ForEachProperties([&](TgwCustomDropDownEditProperties* P) {
    if (P->OnCloseUpWithReason()) P->OnCloseUpWithReason()(this, Reason);
  });
  ForEachProperties([&](TgwCustomDropDownEditProperties* P) {
    if (P->OnCloseUp()) P->OnCloseUp()(this);
  });
}

void TgwCustomDropDownEdit::NotePopupUserResized() {
  FUserResized = FResizedThisShowing = true;
}

bool TgwCustomDropDownEdit::PopupWindowQuery() {
  return ActiveProperties()->PopupWindowQuery();
}

bool TgwCustomDropDownEdit::ProvidesLookupContent() {
  return ActiveProperties()->UsesLookupData() && LookupData() &&
         ActiveProperties()->HasLookupPopup() && LookupData()->ActiveControl();
}

bool TgwCustomDropDownEdit::FitLookupList(TSize& ASize, const TSize& AMaxSize) {
  return LookupData() && LookupData()->CalcListSize(ASize, AMaxSize.cy, AMaxSize.cx);
}

void TgwCustomDropDownEdit::OnButtonPressed(Integer AIndex) {
  TgwCustomMaskEdit::OnButtonPressed(AIndex);
  if (AIndex != ActiveProperties()->DropDownButtonIndex() || !FPopupWindow) return;
  // The press that closed the popup does not open it again.
  if (FPopupWindow->ClosedByOwnerClick()) {
    FPopupWindow->SetClosedByOwnerClick(false);
    return;
  }
  if (PopupOpen())
    CloseUpWithReason(gwcuNone);
  else
    OpenPopup();
}

void TgwCustomDropDownEdit::KeyDown(Word& Key, TShiftState Shift) {
  const bool Alt = Shift.Contains(ssAlt);
  if (((Key == VK_UP || Key == VK_DOWN) && Alt) || (Key == VK_F4 && !Alt)) {
    if (PopupOpen())
      CloseUpWithReason(gwcuToggle);
    else
      OpenPopup();
    Key = 0;
    return;
  }
  if (PopupOpen() && !Alt && (Key == VK_RETURN || Key == VK_ESCAPE)) {
    TWeakRef<TgwCustomDropDownEdit> Self(this);
    SetPopupClosedByKey(true);
    TgwCloseUpReason Reason = gwcuCancel;
    if (Key == VK_RETURN && CanModify()) Reason = gwcuAccept;
    if (!Self) return;
    RunEditingInput([&] { CloseUpWithReason(Reason); });
    if (!Self) return;
    if (!PopupOpen()) {
      if (Key == VK_ESCAPE && GetCapture()) ReleaseCapture();
      Key = 0;
    }
    return;
  }
  TgwCustomMaskEdit::KeyDown(Key, Shift);
}

bool TgwCustomDropDownEdit::IsEmbedded() const {
  return TgwCustomMaskEdit::IsEmbedded() ||
         (PopupOpen() && ActiveProperties()->PostPopupValueOnTab());
}

void TgwCustomDropDownEdit::BeforeTabLeave(TShiftState AShift) {
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  if (PopupOpen() && ActiveProperties()->PostPopupValueOnTab()) CloseUpWithReason(gwcuTab);
  if (Self) TgwCustomMaskEdit::BeforeTabLeave(AShift);
}

void TgwCustomDropDownEdit::KeyPress(TKeyChar& Key) {
  TgwCustomDropDownEditProperties* P = ActiveProperties();
  if (Key >= 32 && P->ImmediateDropDown() && !PopupOpen() && FPopupWindow &&
      !FPopupWindow->OpenRequestPending()) {
    TWeakRef<TgwCustomDropDownEdit> Self(this);
    OpenPopup();
    if (!Self) return;
    if (P->PopupTakesFocus() && HasPopupContent() && PopupFocusControl() && Key != VK_RETURN &&
        FPopupWindow && FPopupWindow->HandleAllocated()) {
      PostMessage(FPopupWindow->Handle(), TWMChar::Make(GW_DROPDOWN_POPUP_CHAR, Key));
      Key = 0;
      return;
    }
  }
  TgwCustomMaskEdit::KeyPress(Key);
}

void TgwCustomDropDownEdit::PasteFromClipboard() {
  const String Before = Text();
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  TgwCustomMaskEdit::PasteFromClipboard();
  if (!Self || Text() == Before) return;
  if (ActiveProperties()->ImmediateDropDown() && !PopupOpen()) {
    OpenPopup();
    if (!Self) return;
  }
  if (LookupData() && HandleAllocated()) PostMessage(Handle(), GW_DROPDOWN_SYNC_LIST, 0, 0);
}

void TgwCustomDropDownEdit::WMSyncList(TMessage&) {
  IgwTextEditLookupData* Lookup = LookupData();
  if (!Lookup || !PopupOpen()) return;
  const Integer Old = ItemIndex();
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  LockValueNotify(true);
  TryFinally([&] { Lookup->TextChanged(); },
             [&] {
               if (Self) LockValueNotify(false);
             });
  if (!Self) return;
  if (ItemIndex() != Old) FireChange();
  if (!Self) return;
  const Integer Style = ActiveProperties()->TextEditingStyle();
  const String Shown = Text();
  if (Style == 2 ||
      (Style == 0 && SelectionLength() == 0 &&
       SelectionStart() == static_cast<Integer>(Utf8Length(Shown)) && Lookup->ContainsText(Shown)))
    SetSearchSelection(true);
}

bool TgwCustomDropDownEdit::IsClickKey(Word AKey, TShiftState AShift) {
  if (IsInplace() && PopupOpen() &&
      (AShift.Contains(ssAlt) || AShift.Contains(ssCtrl) || AKey < 32 || AKey > 255))
    return true;
  return TgwCustomMaskEdit::IsClickKey(AKey, AShift);
}

void TgwCustomDropDownEdit::DoExit() {
  CloseUpWithReason(gwcuNone);
  TgwCustomMaskEdit::DoExit();
}

void TgwCustomDropDownEdit::FireFocusChanged() {
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  TgwCustomMaskEdit::FireFocusChanged();
  if (!Self || !PopupOpen() || ActiveProperties()->PopupTakesFocus()) return;
  TgwCustomInnerTextEdit* Inner = InnerTextEdit();
  if (Inner && Inner->HandleAllocated() && GetFocus() != Inner->Handle())
    CloseUpWithReason(gwcuNone);
}

bool TgwCustomDropDownEdit::RunValidation() {
  CloseUpWithReason(gwcuNone);
  if (TgwCustomDropDownEditData* Data = DropDownEditData()) Data->Sized = FUserResized;
  const bool Valid = TgwCustomMaskEdit::RunValidation();
  if (FPopupWindow && FPopupWindow->CancelOpenRequest()) PopupClosed(FPopupWindow.Get());
  return Valid;
}

void TgwCustomDropDownEdit::ActivateInplace(std::unique_ptr<TgwCustomEditData>& AEditData) {
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  TgwCustomMaskEdit::ActivateInplace(AEditData);
  if (!Self) return;
  TgwCustomDropDownEditData* Data = DropDownEditData();
  if (ActiveProperties()->PopupSizeable() && Data) FUserResized = Data->Sized;
  if (ActiveProperties()->ImmediatePopup()) OpenPopup();
}

bool TgwCustomDropDownEdit::AcceptsActivationKey(TKeyChar AKey) const {
  TgwCustomDropDownEditProperties* P = ActiveProperties();
  if (!P->ImmediateDropDown()) return true;
  return !(P->PopupTakesFocus() && AKey != VK_RETURN);
}

void TgwCustomDropDownEdit::ActivateWithKey(TKeyChar AKey,
                                            std::unique_ptr<TgwCustomEditData>& AEditData) {
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  TgwCustomMaskEdit::ActivateWithKey(AKey, AEditData);
  if (!Self) return;
  TgwCustomDropDownEditProperties* P = ActiveProperties();
  if (!P->ImmediateDropDown() || P->ImmediatePopup() || AKey < 32 || AcceptsActivationKey(AKey))
    return;
  OpenPopup();
  if (Self && HasPopupContent() && PopupFocusControl() && FPopupWindow &&
      FPopupWindow->HandleAllocated())
    PostMessage(FPopupWindow->Handle(), TWMChar::Make(GW_DROPDOWN_POPUP_CHAR, AKey));
}

void TgwCustomDropDownEdit::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  TgwCustomMaskEdit::RespondToPropertiesChange(AProperties);
  if (!ActiveProperties()->PopupSizeable()) FUserResized = false;
  if (PopupOpen()) PositionPopup();
}

void TgwCustomDropDownEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                      Integer Y) {
  TWeakRef<TgwCustomDropDownEdit> Self(this);
  const bool WasFocused = Focused();
  TgwCustomMaskEdit::MouseDown(Button, Shift, X, Y);
  if (Self && Button == mbLeft && WasFocused && !EditViewInfo()->IsPointOnButtons({X, Y}))
    TextClicked();
}

void TgwCustomDropDownEdit::TextClicked() {
  if (!ActiveProperties()->OpensOnTextClick() || !FPopupWindow) return;
  // The press that closed the popup does not open it again.
  if (FPopupWindow->ClosedByOwnerClick()) {
    FPopupWindow->SetClosedByOwnerClick(false);
    return;
  }
  if (!PopupOpen() && !FPopupWindow->OpenRequestPending()) OpenPopup();
}

bool TgwCustomDropDownEdit::AllowsLookupStepping(bool AByWheel) const {
  // In a cell with the popup closed the arrows are the host's.
  return AByWheel || !IsInplace() || PopupOpen();
}

// ---- Combo box properties ----

GW_DEFINE_CLASS(TgwCustomComboBoxProperties) {}

GW_DEFINE_CLASS(TgwComboBoxProperties) {
  using T = TgwComboBoxProperties;
  gwPublishMaskEditSettings(Class);
  gwPublishDropDownSettings(Class);
  Class.Property("DropDownAutoWidth", &T::DropDownAutoWidth, &T::SetDropDownAutoWidth)
      .Default(true);
  Class.Property("DropDownListStyle", &T::DropDownListStyle, &T::SetDropDownListStyle)
      .Default(lsEditList);
  Class.Property("DropDownRows", &T::DropDownRows, &T::SetDropDownRows).Default(8);
  Class.Property("DropDownSizeable", &T::DropDownSizeable, &T::SetDropDownSizeable).Default(false);
  Class.Property("DropDownWidth", &T::DropDownWidth, &T::SetDropDownWidth).Default(0);
  Class.Property("ImmediateUpdateText", &T::ImmediateUpdateText, &T::SetImmediateUpdateText)
      .Default(false);
  Class.Property("ItemHeight", &T::ItemHeight, &T::SetItemHeight).Default(0);
  Class.Property("Items", &T::Items, &T::SetItems);
  Class.Property("Revertable", &T::Revertable, &T::SetRevertable).Default(false);
  Class.Property("Sorted", &T::Sorted, &T::SetSorted).Default(false);
  Class.Property("OnDrawItem", &T::OnDrawItem, &T::SetOnDrawItem);
  Class.Property("OnMeasureItem", &T::OnMeasureItem, &T::SetOnMeasureItem);
}

TgwCustomComboBoxProperties::TgwCustomComboBoxProperties(TPersistent* AOwner)
    : TgwCustomDropDownEditProperties(AOwner) {}

void TgwCustomComboBoxProperties::SetDropDownListStyle(TgwEditDropDownListStyle Value) {
  if (Value == FDropDownListStyle) return;
  FDropDownListStyle = Value;
  RaiseChanged();
}

void TgwCustomComboBoxProperties::SetDropDownRows(Integer Value) {
  if (Value < 1 || Value == FDropDownRows) return;
  FDropDownRows = Value;
  RaiseChanged();
}

void TgwCustomComboBoxProperties::SetItemHeight(Integer Value) {
  if (Value == FItemHeight) return;
  FItemHeight = Value;
  RaiseChanged();
}

Integer TgwCustomComboBoxProperties::TextEditingStyle() const {
  switch (FDropDownListStyle) {
  case lsEditFixedList:
    return 1;
  case lsFixedList:
    return 2;
  default:
    return TgwCustomDropDownEditProperties::TextEditingStyle();
  }
}

TgwCustomEditPopupWindowClass TgwCustomComboBoxProperties::PopupWindowClass() const {
  return TgwComboBoxPopupWindow::StaticClass();
}

TClassOf<TgwCustomEdit> TgwCustomComboBoxProperties::EditorType() const {
  return TgwComboBox::StaticClass();
}

void TgwCustomComboBoxProperties::Assign(TPersistent* Source) {
  auto* From = dynamic_cast<TgwCustomComboBoxProperties*>(Source);
  if (!From) return TgwCustomDropDownEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomDropDownEditProperties::Assign(Source);
    FDropDownListStyle = From->FDropDownListStyle;
    FDropDownRows = From->FDropDownRows;
    FItemHeight = From->FItemHeight;
    FRevertable = From->FRevertable;
    FOnDrawItem = From->FOnDrawItem;
    FOnMeasureItem = From->FOnMeasureItem;
    RaiseChanged();
  });
}

TClassOf<TgwCustomEditViewData> TgwCustomComboBoxProperties::ViewDataType() const {
  return TgwCustomComboBoxViewData::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomComboBoxProperties::ViewInfoType() const {
  return TgwCustomComboBoxViewInfo::StaticClass();
}

// ---- Combo box look ----

GW_DEFINE_CLASS(TgwCustomComboBoxViewData) {}

bool TgwCustomComboBoxViewData::OwnerDrawsText() const {
  auto* P = static_cast<TgwCustomComboBoxProperties*>(Properties());
  return P->DropDownListStyle() == lsFixedList && P->OnDrawItem();
}

void TgwCustomComboBoxViewData::ShowItem(TgwCustomEditViewInfo* AViewInfo, Integer AIndex) const {
  auto* Info = static_cast<TgwCustomComboBoxViewInfo*>(AViewInfo);
  Info->ItemIndex = AIndex;
  Info->OwnerDrawing = AIndex >= 0;
}

void TgwCustomComboBoxViewData::LayOut(TgwCanvas* ACanvas, const TRect& ABounds,
                                       const TPoint& AMousePos, Integer AButton, TShiftState AShift,
                                       TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  TgwCustomDropDownEditViewData::LayOut(ACanvas, ABounds, AMousePos, AButton, AShift, AViewInfo,
                                        AIsMouseEvent);
  auto* Combo = dynamic_cast<TgwCustomComboBox*>(Edit());
  ShowItem(AViewInfo, Combo && OwnerDrawsText() ? Combo->ItemIndex() : -1);
}

void TgwCustomComboBoxViewData::AfterLayOut(TgwCanvas* ACanvas, const Variant& AValue,
                                            TgwCustomEditViewInfo* AViewInfo) {
  TgwCustomDropDownEditViewData::AfterLayOut(ACanvas, AValue, AViewInfo);
  if (Edit() || !OwnerDrawsText()) return;
  auto* P = static_cast<TgwCustomComboBoxProperties*>(Properties());
  ShowItem(AViewInfo, P->Items()->IndexOf(VarToStr(AValue)));
}

GW_DEFINE_CLASS(TgwCustomComboBoxViewInfo) {}

void TgwCustomComboBoxViewInfo::DrawTextArea(TgwCanvas* ACanvas, TRect& ARect) {
  auto* P = static_cast<TgwCustomComboBoxProperties*>(Properties);
  if (!P || !P->OnDrawItem()) return;
  TOwnerDrawState State{odComboBoxEdit};
  if (Focused) State += TOwnerDrawState{odFocused, odSelected};
  TCanvas* C = ACanvas->PlatformCanvas();
  C->Font()->Assign(Font);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(DrawSelectionBar ? clHighlight : BackgroundColor);
  C->Font()->SetColor(DrawSelectionBar ? clHighlightText : TextColor);
  P->OnDrawItem()(dynamic_cast<TgwCustomComboBox*>(Edit), ACanvas, ItemIndex, ARect, State);
}

// ---- Combo box list ----

GW_DEFINE_CLASS(TgwCustomComboBoxListBox) {
  Class.Message(WM_LBUTTONDOWN, &TgwCustomComboBoxListBox::WMLButtonDown);
}

TgwCustomComboBoxListBox::TgwCustomComboBoxListBox(TComponent* AOwner)
    : TgwCustomEditListBox(AOwner) {
  // Its own tracking: the highlight stays when the pointer leaves the rows.
  SetHotTrack(false);
}

TgwCustomComboBox* TgwCustomComboBoxListBox::ComboBox() const {
  return dynamic_cast<TgwCustomComboBox*>(Edit());
}

void TgwCustomComboBoxListBox::ItemCaption(Integer AIndex, String& AText) {
  TgwComboBoxLookupData* Lookup = ComboBox() ? ComboBox()->ComboLookupData() : nullptr;
  if (Lookup)
    Lookup->ItemText(AIndex, AText);
  else
    AText.clear();
}

bool TgwCustomComboBoxListBox::DrawItemCustom(Integer AIndex, const TRect& ARect,
                                              TOwnerDrawState AState) {
  TgwCustomComboBoxProperties* P = ComboBox() ? ComboBox()->ActiveProperties() : nullptr;
  if (!P || !P->OnDrawItem()) return false;
  TgwCanvas Canvas(this->Canvas());
  P->OnDrawItem()(ComboBox(), &Canvas, AIndex, ARect, AState);
  return true;
}

Integer TgwCustomComboBoxListBox::HeightForRows(Integer ACount) {
  Integer Sum = 0;
  for (Integer I = 0; I < ACount; ++I)
    Sum += RowHeight(I);
  return Sum;
}

void TgwCustomComboBoxListBox::WMLButtonDown(TWMMouse& Message) {
  // The editor keeps the focus: the row under the pointer is only highlighted.
  if (HandleAllocated()) SetCapture(Handle());
  const Integer Row = ItemAtPos({Message.XPos(), Message.YPos()}, true);
  if (Row >= 0 && ComboBox()) ComboBox()->ComboLookupData()->Highlight(Row);
}

void TgwCustomComboBoxListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomComboBoxListBox> Self(this);
  TgwCustomEditListBox::MouseMove(Shift, X, Y);
  if (!Self) return;
  if (FSkipMouseMove) {
    FSkipMouseMove = false;
    return;
  }
  const Integer Row = ItemAtPos({X, Y}, true);
  if (Row >= 0 && Row != ItemIndex() && ComboBox()) {
    ComboBox()->ComboLookupData()->Highlight(Row);
    FSkipMouseMove = false;
  }
}

void TgwCustomComboBoxListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X,
                                       Integer Y) {
  TWeakRef<TgwCustomComboBoxListBox> Self(this);
  TgwCustomEditListBox::MouseUp(Button, Shift, X, Y);
  TgwCustomComboBox* Combo = Self ? ComboBox() : nullptr;
  if (Button != mbLeft || !Combo) return;
  const Integer Row = ItemAtPos({X, Y}, true);
  if (Row < 0) return;
  if (GetCapture() == Handle()) ReleaseCapture();
  Combo->ComboLookupData()->MoveItemIndex(Row);
  Combo->CloseUpWithReason(gwcuAccept);
}

GW_DEFINE_CLASS(TgwComboBoxListBox) {}

Integer TgwComboBoxListBox::RowHeight(Integer AIndex) {
  Integer Height = ItemHeight();
  MeasureItem(AIndex, Height);
  return Height;
}

void TgwComboBoxListBox::ApplyRowSettings() {
  TgwCustomComboBoxProperties* P = ComboBox() ? ComboBox()->ActiveProperties() : nullptr;
  if (!P) return;
  // The style before the window: a window made with measured rows would ask
  // each item's height, only to be made again with fixed ones.
  SetStyle(P->OnMeasureItem() ? lbOwnerDrawVariable : lbVirtualOwnerDraw);
  HandleNeeded();
  // The standard height is re-read: the font may have changed.
  SetItemHeight(P->ItemHeight() > 0 ? P->ItemHeight() : TgwCustomEditListBox::RowHeight(-1));
}

void TgwComboBoxListBox::MeasureItem(Integer Index, Integer& Height) {
  TgwCustomComboBoxProperties* P = ComboBox() ? ComboBox()->ActiveProperties() : nullptr;
  if (!P) return;
  if (P->ItemHeight() > 0) Height = P->ItemHeight();
  if (Index >= 0 && P->OnMeasureItem()) {
    TgwCanvas Canvas(this->Canvas());
    P->OnMeasureItem()(ComboBox(), Index, &Canvas, Height);
  }
}

// ---- Combo box lookup data ----

GW_DEFINE_CLASS(TgwComboBoxLookupData) {}

TgwComboBoxLookupData::TgwComboBoxLookupData(TPersistent* AOwner)
    : TgwCustomTextEditLookupData(AOwner) {}

TgwComboBoxLookupData::~TgwComboBoxLookupData() = default;

TgwCustomComboBox* TgwComboBoxLookupData::ComboBox() const {
  return dynamic_cast<TgwCustomComboBox*>(OwnerEdit());
}

TgwComboBoxListBox* TgwComboBoxLookupData::List() const {
  return static_cast<TgwComboBoxListBox*>(ListBox());
}

TgwCustomEditListBoxClass TgwComboBoxLookupData::ListBoxClass() const {
  return TgwComboBoxListBox::StaticClass();
}

void TgwComboBoxLookupData::PrepareListBox(TWinControl* AParent) {
  TgwCustomTextEditLookupData::PrepareListBox(AParent);
  TgwComboBoxListBox* L = List();
  if (!L) return;
  MeasureWidestItem(L->Font());
  // The list opens on the item the text shows.
  if (TgwCustomTextEdit* Edit = OwnerEdit()) {
    String Current;
    if (ItemIndex() >= 0) ItemText(ItemIndex(), Current);
    if (!AnsiSameText(Current, Edit->Text())) {
      const Integer Found = FindItemText(Edit->Text());
      if (Found >= 0) MoveItemIndex(Found);
    }
  }
  L->SetItemIndex(ItemIndex());
}

namespace {

bool SameTextFont(const TFont* A, const TFont* B) {
  const auto Key = [](const TFont* F) {
    return std::make_tuple(F->Name(), F->Height(), F->Style(), F->Charset(), F->Pitch(),
                           F->Quality(), F->Orientation(), F->PixelsPerInch());
  };
  return Key(A) == Key(B);
}

} // namespace

void TgwComboBoxLookupData::MeasureWidestItem(TFont* AFont) {
  if (FWidthsKnown && FMeasuredFont && SameTextFont(FMeasuredFont.get(), AFont)) return;
  TgwScreenCanvas* Canvas = gwScreenCanvas();
  Canvas->AssignFont(AFont);
  FWidestText = 0;
  String Text;
  for (Integer I = 0; I < ItemCount(); ++I) {
    ItemText(I, Text);
    FWidestText = std::max(FWidestText, Canvas->MeasureTextWidth(Text));
  }
  if (!FMeasuredFont) FMeasuredFont = std::make_unique<TFont>();
  FMeasuredFont->Assign(AFont);
  FWidthsKnown = true;
}

void TgwComboBoxLookupData::RefreshList() {
  TgwCustomTextEditLookupData::RefreshList();
  FWidthsKnown = false;
}

void TgwComboBoxLookupData::Highlight(Integer AIndex) {
  MoveItemIndex(AIndex);
  if (!List()) return;
  List()->SetItemIndex(ItemIndex());
  List()->SkipNextMouseMove();
}

void TgwComboBoxLookupData::TextChanged() {
  TgwCustomTextEditLookupData::TextChanged();
  if (!List() || !List()->HandleAllocated()) return;
  List()->SetItemIndex(ItemIndex());
  List()->SkipNextMouseMove();
}

void TgwComboBoxLookupData::RestoreItemIndex() {
  TgwCustomTextEditLookupData::RestoreItemIndex();
  if (List()) List()->SetItemIndex(ItemIndex());
}

void TgwComboBoxLookupData::Go(Integer ADirection, bool ACycle) {
  TgwCustomComboBox* Combo = ComboBox();
  if (!Combo || !Combo->PopupOpen() || ItemCount() == 0)
    return TgwCustomTextEditLookupData::Go(ADirection, ACycle);
  // While the list shows, keys move its highlight only.
  const Integer Last = ItemCount() - 1;
  const Integer Page = std::max<Integer>(Combo->ActiveProperties()->DropDownRows() - 1, 1);
  const Integer From = ItemIndex();
  Integer To = From;
  switch (ADirection) {
  case 0:
    To = 0;
    break;
  case 1:
    To = Last;
    break;
  case 2:
    To = From < 0 ? 0 : From + 1;
    break;
  case 3:
    To = From < 0 ? 0 : From - 1;
    break;
  case 4:
    To = From - Page;
    break;
  case 5:
    To = From + Page;
    break;
  default:
    break;
  }
  Highlight(std::clamp(To, 0, Last));
}

TSize TgwComboBoxLookupData::ListBoxExtent(Integer AMaxHeight, Integer AMaxWidth) {
  TgwCustomComboBox* Combo = ComboBox();
  TgwComboBoxListBox* L = List();
  if (!L || !Combo) return {0, 0};
  const Integer RowsShown = Combo->ActiveProperties()->DropDownRows();
  const Integer Rows = std::min(RowsShown, ItemCount());
  TSize Size{WidestItem() + 4, L->HeightForRows(Rows)};
  L->SetScrollWidth(0);
  L->SetScrollWidth(Size.cx);
  if (ItemCount() > RowsShown || (AMaxHeight > 0 && Size.cy > AMaxHeight)) {
    Size.cx += GetSystemMetrics(SM_CXVSCROLL);
    if (AMaxHeight > 0) Size.cy = std::min(Size.cy, AMaxHeight);
  }
  if (AMaxWidth > 0 && Size.cx > AMaxWidth) {
    Size.cx = AMaxWidth;
    Size.cy += GetSystemMetrics(SM_CYHSCROLL);
  }
  return Size;
}

bool TgwComboBoxLookupData::CalcListSize(TSize& ASize, Integer AMaxHeight, Integer AMaxWidth) {
  TgwComboBoxListBox* L = List();
  if (!L || (ASize.cx == L->Width() && ASize.cy == L->Height())) return true;
  const Integer VBar = GetSystemMetrics(SM_CXVSCROLL);
  const Integer HBar = GetSystemMetrics(SM_CYHSCROLL);
  const Integer Widest = WidestItem() + 4;
  const Integer Count = ItemCount();
  const bool Enlarging = ASize.cy >= L->Height();
  // The horizontal bar's allowance when rows remain below the shown ones.
  const auto HorzBar = [&](bool RowsBelow) {
    const Integer Room = ASize.cx - (RowsBelow ? VBar : 0);
    return Widest > Room || (AMaxWidth > 0 && ASize.cx > AMaxWidth) ? HBar : 0;
  };
  Integer Sum = 0, Height = -1, Shown = Count;
  for (Integer I = 0; I < Count; ++I) {
    const Integer Row = L->RowHeight(I);
    const Integer Candidate = Sum + Row + HorzBar(I < Count - 1);
    const bool PastMax = AMaxHeight > 0 && Candidate > AMaxHeight;
    if (Candidate == ASize.cy && !PastMax) {
      Height = Candidate;
      Shown = I + 1;
      break;
    }
    if (Candidate > ASize.cy || PastMax) {
      if (PastMax || Enlarging) {
        Height = Sum + HorzBar(true);
        Shown = I;
      } else {
        Height = Candidate;
        Shown = I + 1;
      }
      break;
    }
    Sum += Row;
  }
  if (Height < 0) Height = Sum + HorzBar(false);
  const bool Hidden = Shown < Count;
  Integer Least = Hidden ? VBar : 0;
  if (HorzBar(Hidden) > 0) Least += VBar;
  ASize = {std::max<Integer>(ASize.cx, Least), Height};
  return true;
}

// ---- Combo box popup ----

GW_DEFINE_CLASS(TgwComboBoxPopupWindow) {}

void TgwComboBoxPopupWindow::FitToChildren() {
  SetShowSysPanel(Sizeable());
  PopupViewInfo()->GripCorner = 3;
  IgwEditPopupWindowHost* H = Host();
  const TRect E = PopupViewInfo()->GetClientExtent();
  const TSize Content = H ? H->CalcPopupContentSize() : TSize{0, 0};
  const Integer AnchorWidth = H ? H->PopupAnchorRect().Width() : AnchorBounds.Width();
  const bool UserSized = H && H->PopupUserResized() && Sizeable();
  Integer W;
  if (UserSized || (!FitContent() && PreferredWidth() > 0))
    W = PreferredWidth();
  else if (FitContent())
    W = std::max(Content.cx + E.Left + E.Right, AnchorWidth);
  else
    W = AnchorWidth;
  Integer Ht;
  if ((UserSized || PreferredHeight() > 0) && (Sizeable() || !FitContent()) &&
      PreferredHeight() > 0)
    Ht = PreferredHeight();
  else
    Ht = Content.cy + E.Top + E.Bottom;
  if (Sizeable()) {
    W = std::max(W, MinWidth());
    Ht = std::max(Ht, MinHeight());
  }
  const TPoint Minimum = MinimumPopupSize();
  W = std::max(W, Minimum.X);
  Ht = std::max(Ht, Minimum.Y);
  const bool Was = Fitting();
  SetFitting(true);
  TryFinally([&] { SetBounds(Left(), Top(), W, Ht); }, [&] { SetFitting(Was); });
}

// ---- Combo box ----

GW_DEFINE_CLASS(TgwCustomComboBox) {}

TgwCustomComboBox::TgwCustomComboBox(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
  SetUpComboBox();
}

void TgwCustomComboBox::SetUpComboBox() {
  ReplaceLookupData(std::make_unique<TgwComboBoxLookupData>(this));
  // The popup of the combo box's own class.
  if (PopupWindow() && !Is<TgwComboBoxPopupWindow>(PopupWindow())) {
    delete PopupWindow();
    SetUpDropDownEditor();
  }
}

TgwComboBoxLookupData* TgwCustomComboBox::ComboLookupData() const {
  return LookupData() ? dynamic_cast<TgwComboBoxLookupData*>(LookupData()->Instance()) : nullptr;
}

void TgwCustomComboBox::SetItemIndex(Integer Value) {
  if (TgwComboBoxLookupData* Lookup = ComboLookupData()) Lookup->SelectKey(Value);
}

bool TgwCustomComboBox::HasPopupContent() {
  return !LookupData() || !LookupData()->IsEmpty();
}

TSize TgwCustomComboBox::CalcPopupContentSize() {
  TgwComboBoxLookupData* Lookup = ComboLookupData();
  if (!Lookup || !PopupWindow()) return {0, 0};
  TgwCustomComboBoxProperties* P = ActiveProperties();
  const TSize Max = PopupWindow()->LargestContentSize();
  Integer WidthLimit = Max.cx;
  if (!P->PopupSizeable() && !P->PopupAutoSize()) {
    const TRect E = PopupWindow()->PopupViewInfo()->GetClientExtent();
    const Integer Width = P->PopupWidth() < 1 ? PopupAnchorRect().Width() : P->PopupWidth();
    WidthLimit = std::min(Width - E.Left - E.Right, Max.cx);
  }
  return Lookup->ListBoxExtent(Max.cy, WidthLimit);
}

void TgwCustomComboBox::ActivateInplace(std::unique_ptr<TgwCustomEditData>& AEditData) {
  TWeakRef<TgwCustomComboBox> Self(this);
  TgwCustomDropDownEdit::ActivateInplace(AEditData);
  if (Self && LookupData() && !PopupOpen()) LookupData()->TextChanged();
}

void TgwCustomComboBox::NoteContentChanged(TObject* Sender) {
  TWeakRef<TgwCustomComboBox> Self(this);
  const Integer Old = ItemIndex();
  LockChangeNotices();
  LockValueNotify(true);
  TryFinally(
      [&] {
        TgwCustomDropDownEdit::NoteContentChanged(Sender);
        if (Self && LookupData() && TextNeedsListSync()) LookupData()->TextChanged();
      },
      [&] {
        if (!Self) return;
        LockValueNotify(false);
        UnlockChangeNotices(true);
      });
  if (Self && ItemIndex() != Old) FireChange();
}

bool TgwCustomComboBox::TextNeedsListSync() const {
  if (LookupTextFlag()) return false;
  if (PopupOpen()) return true;
  TgwCustomComboBoxProperties* P = ActiveProperties();
  const Integer Style = P->TextEditingStyle();
  if (PopupWindow() && PopupWindow()->OpenRequestPending() && Style == 0 && !P->IncrementalSearch())
    return true;
  if (Style != 0) return true;
  if (!Focused()) return false;
  IgwTextEditLookupData* Lookup = LookupData();
  if (!Lookup) return false;
  Variant Key;
  Lookup->GetCurrentKey(Key);
  String Current;
  Lookup->GetDisplayText(Key, Current);
  return !AnsiSameText(Current, Text());
}

void TgwCustomComboBox::PlaceLookupList(const TRect& ARect) {
  if (TgwComboBoxLookupData* Lookup = ComboLookupData()) Lookup->PositionList(ARect);
}

void TgwCustomComboBox::DblClick() {
  TWeakRef<TgwCustomComboBox> Self(this);
  TgwCustomDropDownEdit::DblClick();
  if (!Self || !ActiveProperties()->Revertable() || PopupOpen() || !LookupData()) return;
  HoldingChangeNotices([&] {
    const Integer Before = ItemIndex();
    LookupData()->Go(2, true);
    if (Self && ItemIndex() != Before && IsDataBound() && ActiveProperties()->ImmediatePost() &&
        ValidateEdit(false))
      PostValue(false);
  });
}

GW_DEFINE_CLASS(TgwComboBox) {
  Class.Property("Properties", &TgwComboBox::Properties, &TgwComboBox::SetProperties);
}

TgwComboBox::TgwComboBox(TComponent* AOwner, bool AIsInplace) : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
  SetUpComboBox();
}

GW_DEFINE_CLASS(TgwFilterComboBoxHelper) {}

TClassOf<TgwCustomEdit> TgwFilterComboBoxHelper::GetValueEditClass() const {
  return TgwComboBox::StaticClass();
}

void TgwFilterComboBoxHelper::AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                                        TgwCustomEditProperties* AItemProperties,
                                                        bool AKeepButtons) const {
  TgwFilterDropDownEditHelper::AdjustValueEditProperties(AProperties, AItemProperties,
                                                         AKeepButtons);
  auto* P = dynamic_cast<TgwCustomComboBoxProperties*>(AProperties);
  if (!P) return;
  P->SetButtonGlyph(nullptr);
  P->SetDropDownRows(8);
  P->SetDropDownListStyle(lsEditList);
  P->SetImmediateDropDown(false);
  P->SetPopupAlignment(taLeftJustify);
  P->SetRevertable(false);
}

GW_DEFINE_CLASS(TgwFilterFixedListHelper) {}

void TgwFilterFixedListHelper::AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                                         TgwCustomEditProperties* AItemProperties,
                                                         bool) const {
  auto* Combo = dynamic_cast<TgwCustomComboBoxProperties*>(AProperties);
  std::vector<String> Texts;
  if (!Combo || !AItemProperties || !ListTexts(AItemProperties, Texts)) return;
  gwInUpdateBatch(Combo, [&] {
    Combo->Items()->Clear();
    for (const String& Text : Texts)
      Combo->Items()->Add(Text);
    Combo->SetDropDownListStyle(lsFixedList);
    gwAttachValuesProvider(Combo, nullptr);
    ClearPropertiesEvents(Combo);
  });
}

void TgwFilterFixedListHelper::WriteFilterValue(TgwCustomEdit* AEdit,
                                                TgwCustomEditProperties* AProperties,
                                                const Variant& AValue) const {
  auto* Combo = dynamic_cast<TgwCustomTextEdit*>(AEdit);
  Integer Index = -1;
  if (Combo && AProperties && ListIndexOf(AProperties, AValue, Index))
    Combo->SetItemIndex(Index);
  else
    TgwFilterComboBoxHelper::WriteFilterValue(AEdit, AProperties, AValue);
}

// ---- Popup editor ----

GW_DEFINE_CLASS(TgwCustomPopupEditProperties) {}

TgwCustomPopupEditProperties::TgwCustomPopupEditProperties(TPersistent* AOwner)
    : TgwCustomDropDownEditProperties(AOwner) {
  FPopupAutoSize = true;
  FPopupMinHeight = 100;
  FPopupMinWidth = 100;
  FPopupHeight = 200;
  FPopupWidth = 250;
  FPopupSizeable = true;
}

void TgwCustomPopupEditProperties::Assign(TPersistent* Source) {
  auto* From = dynamic_cast<TgwCustomPopupEditProperties*>(Source);
  if (!From) return TgwCustomDropDownEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomDropDownEditProperties::Assign(Source);
    SetPopupControl(From->PopupControl());
  });
}

TClassOf<TgwCustomEdit> TgwCustomPopupEditProperties::EditorType() const {
  return TgwPopupEdit::StaticClass();
}

TgwCustomEditPopupWindowClass TgwCustomPopupEditProperties::PopupWindowClass() const {
  return TgwPopupEditPopupWindow::StaticClass();
}

GW_DEFINE_CLASS(TgwPopupEditProperties) {
  using T = TgwPopupEditProperties;
  gwPublishMaskEditSettings(Class);
  gwPublishDropDownSettings(Class);
  Class.Property("PopupControl", &T::PopupControl, &T::SetPopupControl);
  Class.Property("ImmediatePopup", &T::ImmediatePopup, &T::SetImmediatePopup).Default(true);
  Class.Property("PopupAutoSize", &T::PopupAutoSize, &T::SetPopupAutoSize).Default(true);
  Class.Property("PopupClientEdge", &T::PopupClientEdge, &T::SetPopupClientEdge).Default(false);
  Class.Property("PopupHeight", &T::PopupHeight, &T::SetPopupHeight).Default(200);
  Class.Property("PopupMinHeight", &T::PopupMinHeight, &T::SetPopupMinHeight).Default(100);
  Class.Property("PopupMinWidth", &T::PopupMinWidth, &T::SetPopupMinWidth).Default(100);
  Class.Property("PopupSizeable", &T::PopupSizeable, &T::SetPopupSizeable).Default(true);
  Class.Property("PopupSysPanelStyle", &T::PopupSysPanelStyle, &T::SetPopupSysPanelStyle)
      .Default(false);
  Class.Property("PopupWidth", &T::PopupWidth, &T::SetPopupWidth).Default(250);
  Class.Property("OnCloseQuery", &T::OnCloseQuery, &T::SetOnCloseQuery);
}

TgwPopupEditProperties::TgwPopupEditProperties(TPersistent* AOwner)
    : TgwCustomPopupEditProperties(AOwner) {
  SetImmediateDropDown(true);
  FImmediatePopup = true;
}

GW_DEFINE_CLASS(TgwPopupEditPopupWindowViewInfo) {}
GW_DEFINE_CLASS(TgwPopupEditPopupWindow) {}

TgwPopupEditPopupWindow::TgwPopupEditPopupWindow(TComponent* AOwner)
    : TgwCustomEditPopupWindow(AOwner) {
  CreateViewInfo();
  PopupViewInfo()->CloseButtonState = 1;
}

TgwContainerViewInfoClass TgwPopupEditPopupWindow::ViewInfoType() const {
  return TgwPopupEditPopupWindowViewInfo::StaticClass();
}

GW_DEFINE_CLASS(TgwCustomPopupEdit) {}

TgwCustomPopupEdit::TgwCustomPopupEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
  // The popup of the popup editor's own class.
  if (PopupWindow() && !Is<TgwPopupEditPopupWindow>(PopupWindow())) {
    delete PopupWindow();
    SetUpDropDownEditor();
  }
}

TWinControl* TgwCustomPopupEdit::PopupFocusControl() {
  return dynamic_cast<TWinControl*>(ActiveProperties()->PopupControl());
}

TSize TgwCustomPopupEdit::CalcPopupContentSize() {
  TControl* Control = ActiveProperties()->PopupControl();
  return Control ? TSize{Control->Width(), Control->Height()} : TSize{0, 0};
}

void TgwCustomPopupEdit::PlaceLookupList(const TRect& ARect) {
  if (TControl* Control = FHosted.Get())
    Control->SetBounds(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
}

void TgwCustomPopupEdit::PreparePopup() {
  TControl* Control = ActiveProperties()->PopupControl();
  bool Circular = Control && (Control == PopupWindow() || Control == this);
  for (TWinControl* P = Parent(); P && !Circular; P = P->Parent())
    Circular = Control == P;
  if (Circular) throw EgwEditError(&sgwEditCircularReference);
  TgwCustomDropDownEdit::PreparePopup();
}

void TgwCustomPopupEdit::SavePopupControl() {
  TControl* Control = ActiveProperties()->PopupControl();
  if (!Control) return;
  FHosted.Reset(Control);
  FSavedAlign = Control->Align();
  if (auto* Form = dynamic_cast<TCustomForm*>(Control)) {
    FSavedBorderStyle = Form->BorderStyle();
    Form->SetBorderStyle(bsNone);
  }
  FSavedBounds = Control->BoundsRect();
  FSavedParent.Reset(Control->Parent());
  FSavedVisible = Control->Visible();
}

void TgwCustomPopupEdit::PositionPopup() {
  SavePopupControl();
  if (TControl* Control = FHosted.Get()) {
    Control->SetParent(PopupWindow());
    Control->SetVisible(true);
  }
  TgwCustomDropDownEdit::PositionPopup();
  if (TControl* Control = FHosted.Get()) Control->SetAlign(alClient);
}

void TgwCustomPopupEdit::RestorePopupControl() {
  TControl* Control = FHosted.Get();
  FHosted.Reset();
  if (!Control) return;
  Control->SetVisible(false);
  if (PopupWindow()) PopupWindow()->SetFocusedControl(PopupWindow());
  Control->SetAlign(FSavedAlign);
  // A parent freed meanwhile leaves the control hidden without one.
  TWinControl* Parent = FSavedParent.Get();
  FSavedParent.Reset();
  Control->SetParent(Parent);
  Control->SetBounds(FSavedBounds.Left, FSavedBounds.Top, FSavedBounds.Width(),
                     FSavedBounds.Height());
  if (auto* Form = dynamic_cast<TCustomForm*>(Control)) Form->SetBorderStyle(FSavedBorderStyle);
  Control->SetVisible(Parent ? FSavedVisible : false);
}

void TgwCustomPopupEdit::HandlePopupClosed() {
  RestorePopupControl();
  TgwCustomDropDownEdit::HandlePopupClosed();
}

void TgwCustomPopupEdit::ClosePopupWindow(TgwCloseUpReason AReason) {
  SetCloseUpReason(AReason);
  if (PopupWindow()) PopupWindow()->PostCloseAndRefocus();
}

GW_DEFINE_CLASS(TgwPopupEdit) {
  Class.Property("Properties", &TgwPopupEdit::Properties, &TgwPopupEdit::SetProperties);
}

TgwPopupEdit::TgwPopupEdit(TComponent* AOwner, bool AIsInplace) : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
}

namespace {

Integer DropDownEditUnitCounter = 0;

void InitializeDropDownEdit() {
  gwRegisterEditorKind<TgwComboBox, TgwComboBoxProperties, TgwFilterComboBoxHelper>(
      gwLoadLocalizedString(&sgwComboBoxDescription));
  gwRegisterEditorKind<TgwPopupEdit, TgwPopupEditProperties>(
      gwLoadLocalizedString(&sgwPopupEditDescription));
}

void FinalizeDropDownEdit() {
  ResizeState() = TResizeState();
  gwUnregisterEditorKind<TgwPopupEdit, TgwPopupEditProperties>();
  gwUnregisterEditorKind<TgwComboBox, TgwComboBoxProperties, TgwFilterComboBoxHelper>();
}

} // namespace

TUnit gwDropDownEditUnit() {
  return gwCountedUnit("gwDropDownEdit", DropDownEditUnitCounter, InitializeDropDownEdit,
                       FinalizeDropDownEdit);
}
