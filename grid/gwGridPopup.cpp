#include "grid/gwGridPopup.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "grid/gwGrid.h"
#include "grid/gwGridCustomView.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ListBoxes.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WinMessages.h"

// --- Popup ------------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomGridPopup) {}

TgwCustomGridPopup::TgwCustomGridPopup(TgwCustomGridView* AGridView)
    : TgwCustomPopupWindow(AGridView->Site()), FGridView(AGridView) {
  SetColor(clWindow);
  // Grid drop-downs hand control back at once: the grid's own loop runs on.
  SetRunsLocalLoop(false);
  FitsContent = false;
  AnchorControl = AGridView->Site();
  EdgeColor = clBtnShadow;
  AdoptPainterFrame();
}

TgwCustomGridPopup::~TgwCustomGridPopup() = default;

void TgwCustomGridPopup::SetOwner(IgwCustomGridPopupOwner* Value) {
  IgwCustomGridPopupOwner* Old = Owner();
  FOwner = Value;
  FOwnerObject.Reset(dynamic_cast<TObject*>(Value));
  if (!Value && Visible() && Old && Old->ClosePopupOnRelease()) ClosePopup();
}

void TgwCustomGridPopup::PopupAnchorBounds(TRect& Rect) {
  if (IgwCustomGridPopupOwner* Cell = Owner())
    Cell->PopupOwnerBounds(Rect);
  else
    Rect = {};
}

Integer TgwCustomGridPopup::MinWidth() {
  TRect R;
  PopupAnchorBounds(R);
  return R.Width() - HorzInsetTotal();
}

Integer TgwCustomGridPopup::AvailableHeight() {
  TRect R;
  PopupAnchorBounds(R);
  if (TgwControl* Site = FGridView->Site()) {
    const TPoint TopLeft = Site->ClientToScreen(R.TopLeft());
    R = {TopLeft.X, TopLeft.Y, TopLeft.X + R.Width(), TopLeft.Y + R.Height()};
  }
  const TRect Area = gwWorkAreaAtPoint({R.Left, R.Bottom});
  return std::max(Area.Bottom - R.Bottom, R.Top - Area.Top);
}

void TgwCustomGridPopup::AdoptPainterFrame() {
  const auto Kind = Byte(FGridView->LookAndFeelPainter()->PopupFrameKind());
  if (Kind != FrameStyle()) ChangeFrameStyle(Kind);
}

void TgwCustomGridPopup::Popup() {
  AdoptPainterFrame();
  TgwControl* Site = FGridView->Site();
  if (Site) Site->AssignCaptureTarget(nullptr);
  AnchorControl = Site;
  PopupAnchorBounds(AnchorBounds);
  PopupFor(nullptr);
}

void TgwCustomGridPopup::OwnerScreenBounds(TRect& Rect) const {
  TgwPopupWindow::OwnerScreenBounds(Rect);
}

void TgwCustomGridPopup::AdoptOwnerFont() {
  if (TgwCustomGrid* Grid = FGridView->Control()) Font()->Assign(Grid->Font());
}

void TgwCustomGridPopup::PaintFrame() {
  FrameCanvas()->FillArea(ClientRect(), Color());
  TgwPopupWindow::PaintFrame();
}

void TgwCustomGridPopup::HandleVisibilityChange() {
  TWeakRef<TgwCustomGridPopup> Self(this);
  TgwCustomPopupWindow::HandleVisibilityChange();
  if (!Self) return;
  if (IgwCustomGridPopupOwner* Cell = Owner(); Cell && !Visible()) Cell->PopupClosed();
}

// --- Popup list box ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwGridPopupListBox) {}

namespace {

// The look-and-feel button state of a line's check box.
TgwButtonState PopupListCheckState(TOwnerDrawState State, bool IsPressedEntry) {
  const bool FocusedAndSelected = State.Contains(odFocused) && State.Contains(odSelected);
  if (!FocusedAndSelected) return gwbsNormal;
  return IsPressedEntry ? gwbsPressed : gwbsHot;
}

// Extent shrunk to fit Bounds with its proportions kept, centred there.
TRect PopupListFitCentred(TSize Extent, const TRect& Bounds) {
  Integer W = Extent.cx;
  Integer H = Extent.cy;
  if (W > Bounds.Width() || H > Bounds.Height()) {
    const double Scale =
        std::min(double(Bounds.Width()) / std::max(1, W), double(Bounds.Height()) / std::max(1, H));
    W = std::max(0, Integer(W * Scale));
    H = std::max(0, Integer(H * Scale));
  }
  const Integer X = Bounds.Left + (Bounds.Width() - W) / 2;
  const Integer Y = Bounds.Top + (Bounds.Height() - H) / 2;
  return {X, Y, X + W, Y + H};
}

} // namespace

TgwGridPopupListBox::TgwGridPopupListBox(TgwCustomGridPopup* APopup)
    : TgwListBox(APopup), FPopup(APopup) {
  InitStyle();
  SetParent(APopup);
}

TgwGridPopupListBox::~TgwGridPopupListBox() = default;

void TgwGridPopupListBox::InitStyle() {
  if (TgwCustomGrid* Grid = FPopup->GridView()->Control())
    Style()->LookAndFeel()->AttachMaster(Grid->LookAndFeel());
  SetListStyle(lbOwnerDrawFixed);
  Style()->SetBorderStyle(cbsNone);
  Style()->SetHotTrack(false);
  Style()->SetTransparentBorder(false);
  StyleFocused()->SetBorderStyle(cbsNone);
  StyleHot()->SetBorderStyle(cbsNone);
  SetParentFont(true);
}

void TgwGridPopupListBox::SetShowChecks(bool Value) {
  if (FShowChecks == Value) return;
  FShowChecks = Value;
  FCheckedIndexes.clear();
  InnerListBox()->Invalidate();
}

void TgwGridPopupListBox::SetCheckedIndexes(const std::vector<Integer>& Value) {
  FCheckedIndexes = Value;
  InnerListBox()->Invalidate();
}

bool TgwGridPopupListBox::Checked(Integer Index) const {
  return std::find(FCheckedIndexes.begin(), FCheckedIndexes.end(), Index) != FCheckedIndexes.end();
}

void TgwGridPopupListBox::SetChecked(Integer Index, bool Value) {
  if (Checked(Index) == Value) return;
  if (Value)
    FCheckedIndexes.push_back(Index);
  else
    std::erase(FCheckedIndexes, Index);
  RepaintEntry(Index);
}

Integer TgwGridPopupListBox::CheckColumnWidth() const {
  if (!ShowsChecks()) return 0;
  return Style()->LookAndFeel()->ActivePainter()->CheckBoxExtent().cx + 4;
}

Integer TgwGridPopupListBox::ItemHeightNeeded() {
  TgwCanvas* Canvas = InnerListBox()->GwCanvas();
  Canvas->AssignFont(Font());
  Integer Height = Canvas->MeasureTextHeight("Qq") + 2 * FTextMarginVert;
  if (ShowsChecks())
    Height = std::max(Height, Style()->LookAndFeel()->ActivePainter()->CheckBoxExtent().cy + 4);
  return Height;
}

void TgwGridPopupListBox::ItemClicked(Integer Index) {
  if (Index == -1) return;
  TWeakRef<TgwGridPopupListBox> Self(this);
  if (IsCheckable(Index))
    ToggleCheck(Index);
  else
    FPopup->ClosePopup();
  if (Self && FOnItemClick) FOnItemClick(this, Index);
}

void TgwGridPopupListBox::ToggleCheck(Integer Index) {
  SetChecked(Index, !Checked(Index));
}

Integer TgwGridPopupListBox::ShownRowCount(TStrings* AItems) {
  const Integer Count = AItems->Count();
  return FShownItemLimit > 0 && FShownItemLimit <= Count ? FShownItemLimit : Count;
}

void TgwGridPopupListBox::AdjustSize(TStrings* AItems) {
  if (!AItems) AItems = Items();
  TgwCanvas* Canvas = InnerListBox()->GwCanvas();
  Canvas->AssignFont(Font());
  const Integer RowHeight = ItemHeightNeeded();
  SetItemHeight(RowHeight);
  const Integer Rows = ShownRowCount(AItems);
  Integer TextWidth = 0;
  for (Integer I = 0; I < AItems->Count(); ++I)
    TextWidth = std::max(TextWidth, Canvas->MeasureTextWidth(AItems->Strings(I)));
  Integer W = TextWidth + FTextMarginLeft + FTextMarginRight + CheckColumnWidth();
  if (FShownWidthLimit > 0) W = std::min(W, FShownWidthLimit);
  if (Rows < AItems->Count()) W += gwScrollBarThickness().cx;
  FMinWidth = FPopup->MinWidth();
  W = std::max(W, FMinWidth);
  SetBounds(Left(), Top(), W, Rows * RowHeight);
}

void TgwGridPopupListBox::DrawCheck(TgwCanvas* Canvas, Integer Index, TOwnerDrawState State,
                                    const TRect& Rect) {
  TgwLookAndFeelPainterClass Painter = Style()->LookAndFeel()->ActivePainter();
  const TRect Box = PopupListFitCentred(Painter->CheckBoxExtent(), Rect);
  Painter->PaintCheckBox(Canvas, Box, PopupListCheckState(State, Index == FPressedEntryIndex),
                         Checked(Index));
}

void TgwGridPopupListBox::DrawItemText(TgwCanvas* Canvas, Integer Index, TOwnerDrawState,
                                       const TRect& Rect) {
  Canvas->FillArea(Rect, clDefault);
  TRect TextRect = Rect;
  TextRect.Left += FTextMarginLeft;
  Canvas->PaintText(Items()->Strings(Index), TextRect, tfLeft | tfVCentre | tfSingleLine);
}

bool TgwGridPopupListBox::FireDrawItem(TgwCanvas* ACanvas, Integer AIndex, const TRect& ARect,
                                       TOwnerDrawState AState) {
  if (TgwListBox::FireDrawItem(ACanvas, AIndex, ARect, AState)) return true;
  TRect TextRect = ARect;
  TRect CheckRect;
  const bool Checkable = ShowsChecks() && IsCheckable(AIndex);
  if (ShowsChecks()) {
    CheckRect = {ARect.Left, ARect.Top, ARect.Left + CheckColumnWidth(), ARect.Bottom};
    TextRect.Left = CheckRect.Right;
  }
  if (ShowsChecks()) {
    ACanvas->FillArea(CheckRect, clDefault);
    if (Checkable) DrawCheck(ACanvas, AIndex, AState, CheckRect);
  }
  if (Checkable && Checked(AIndex)) {
    ACanvas->ChangeBrushColor(clHighlight);
    ACanvas->CurrentFont()->SetColor(clHighlightText);
  }
  DrawItemText(ACanvas, AIndex, AState, TextRect);
  if (AState.Contains(odFocused)) ACanvas->PaintFocusRect(ARect);
  return true;
}

Integer TgwGridPopupListBox::EntryAt(Integer X, Integer Y) const {
  return ItemAtPos({X, Y}, true);
}

void TgwGridPopupListBox::RepaintEntry(Integer Index) {
  if (Index < 0 || Index >= Items()->Count() || !InnerListBox()->HandleAllocated()) return;
  const TRect R = InnerListBox()->ItemRect(Index);
  InvalidateRect(InnerListBox()->Handle(), &R, false);
}

void TgwGridPopupListBox::SetPressedEntryIndex(Integer Value) {
  if (FPressedEntryIndex == Value) return;
  RepaintEntry(std::exchange(FPressedEntryIndex, Value));
  RepaintEntry(FPressedEntryIndex);
}

void TgwGridPopupListBox::SetHotEntryIndex(Integer Value) {
  if (FHotEntryIndex == Value) return;
  RepaintEntry(std::exchange(FHotEntryIndex, Value));
  RepaintEntry(FHotEntryIndex);
}

void TgwGridPopupListBox::KeyDown(Word& Key, TShiftState Shift) {
  switch (Key) {
  case VK_RETURN:
  case VK_SPACE:
    Key = 0;
    ItemClicked(ItemIndexValue());
    return;
  case VK_ESCAPE:
    Key = 0;
    FPopup->ClosePopup();
    return;
  default:
    TgwListBox::KeyDown(Key, Shift);
  }
}

void TgwGridPopupListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwGridPopupListBox> Self(this);
  TgwListBox::MouseDown(Button, Shift, X, Y);
  if (Self && Button == mbLeft) SetPressedEntryIndex(EntryAt(X, Y));
}

void TgwGridPopupListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwGridPopupListBox> Self(this);
  TgwListBox::MouseMove(Shift, X, Y);
  if (!Self) return;
  const Integer Entry = EntryAt(X, Y);
  SetHotEntryIndex(Entry);
  if (Entry != FPressedEntryIndex) SetPressedEntryIndex(-1);
}

void TgwGridPopupListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwGridPopupListBox> Self(this);
  TgwListBox::MouseUp(Button, Shift, X, Y);
  if (!Self || Button != mbLeft) return;
  const Integer Entry = EntryAt(X, Y);
  const Integer Pressed = std::exchange(FPressedEntryIndex, -1);
  RepaintEntry(Pressed);
  if (Entry >= 0 && (!IsCheckable(Entry) || Entry == Pressed)) ItemClicked(Entry);
}

void TgwGridPopupListBox::EndHotTracking() {
  SetHotEntryIndex(-1);
  SetPressedEntryIndex(-1);
}

void TgwGridPopupListBox::DoMouseLeave(TControl* Control) {
  TWeakRef<TgwGridPopupListBox> Self(this);
  TgwListBox::DoMouseLeave(Control);
  if (Self) EndHotTracking();
}
