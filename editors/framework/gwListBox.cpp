#include "editors/framework/gwListBox.h"

#include "core/gwCanvas.h"
#include "data/gwDataUtils.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditDataBinding.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Actions.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/Painting.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"

TSize gwScrollBarThickness() {
  return {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

// --- Inner list box ---------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomInnerListBox) {
  Class.Implements<IgwContainerInnerControl>();
  Class.Message(WM_GETDLGCODE, &TgwCustomInnerListBox::WMGetDlgCode);
  Class.Message(WM_SETFOCUS, &TgwCustomInnerListBox::WMSetFocus);
  Class.Message(WM_KILLFOCUS, &TgwCustomInnerListBox::WMKillFocus);
  Class.Message(WM_SETREDRAW, &TgwCustomInnerListBox::WMSetRedraw);
  Class.Message(WM_NCCALCSIZE, &TgwCustomInnerListBox::WMNCCalcSize);
  Class.Message(WM_WINDOWPOSCHANGED, &TgwCustomInnerListBox::WMWindowPosChanged);
  Class.Message(WM_LBUTTONDOWN, &TgwCustomInnerListBox::WMLButtonDown);
  Class.Message(WM_NCPAINT, &TgwCustomInnerListBox::WMNCPaint);
  Class.Message(WM_PRINT, &TgwCustomInnerListBox::WMPrint);
  for (UINT Msg : {WM_HSCROLL, WM_VSCROLL, LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING,
                   LB_RESETCONTENT, LB_SETCURSEL, LB_SETHORIZONTALEXTENT, LB_SETTOPINDEX,
                   LB_SETCARETINDEX, WM_MOUSEWHEEL, CM_WININICHANGE})
    Class.Message(Msg, &TgwCustomInnerListBox::ScrollingMessage);
}

TgwCustomInnerListBox::TgwCustomInnerListBox(TComponent* AOwner)
    : TListBox(AOwner), FCanvas(std::make_unique<TgwCanvas>(Canvas())) {
  SetBorderStyle(bsNone);
  SetControlStyle((ControlStyle() - TControlStyle{csOpaque}) + TControlStyle{csDoubleClicks});
  SetParentColor(false);
  SetParentFont(true);
}

TgwCustomInnerListBox::~TgwCustomInnerListBox() {
  BeginDestruction();
}

bool TgwCustomInnerListBox::UsesDefaultDrawing() const {
  return !OnDrawItem();
}

void TgwCustomInnerListBox::RepaintIfShown() {
  if (HandleAllocated()) Invalidate();
}

void TgwCustomInnerListBox::UpdateScrollBarsNow() {
  if (!FContainer || ComponentState().Contains(csDestroying) || FContainer->IsBeingDestroyed() ||
      FScrollBarsLock > 0 || !gwIsScrollMirroringEnabled() || FRedrawLocked ||
      FCalculatingScrollBars)
    return;
  FCalculatingScrollBars = true;
  TryFinally([&] { FContainer->UpdateScrollBarsFromInner(false); },
             [&] { FCalculatingScrollBars = false; });
}

void TgwCustomInnerListBox::SearchOnKeyPress(TKeyChar& Key) {
  if (!AutoComplete()) return;
  const Cardinal Now = GetTickCount();
  if (Now - FLastKeyTime >= AutoCompleteDelay()) FSearchText.clear();
  FLastKeyTime = Now;
  if (Key == 8) {
    // Whole characters: the last one with all its bytes.
    if (!FSearchText.empty()) FSearchText = Utf8Copy(FSearchText, 0, Utf8Length(FSearchText) - 1);
  } else {
    FSearchText += Utf8EncodeChar(Key);
  }
  Integer Found = 0;
  if (!FSearchText.empty()) {
    const std::string Text = FSearchText;
    Found = Integer(Perform(TLBString::Make(LB_FINDSTRING, -1, Text.c_str())));
  }
  if (Found >= 0) {
    TWeakRef<TgwCustomInnerListBox> Self(this);
    if (MultiSelect()) ClearSelection();
    if (MultiSelect()) SetSelected(Found, true);
    SetItemIndex(Found);
    Click();
    if (!Self) return;
  }
  if (!FSearchText.empty() && Key != 8 && Key != 13 && Key != 27) Key = 0;
}

void TgwCustomInnerListBox::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  if (FContainer) Key = Word(FContainer->Perform(TCMInnerKey::Make(CM_INNERKEYDOWN, Key, Shift)));
  if (Self && Key != 0) TListBox::KeyDown(Key, Shift);
}

void TgwCustomInnerListBox::KeyPress(TKeyChar& Key) {
  if (Key == 9) Key = 0;
  TWeakRef<TgwCustomInnerListBox> Self(this);
  if (Key != 0 && FContainer)
    Key = TKeyChar(FContainer->Perform(TCMInnerKey::Make(CM_INNERKEYPRESS, Key, {})));
  if (!Self) return;
  if (Key == 13) Key = 0;
  if (Key != 0 && OnKeyPress()) OnKeyPress()(this, Key);
  if (Self && Key != 0) SearchOnKeyPress(Key);
}

void TgwCustomInnerListBox::KeyUp(Word& Key, TShiftState Shift) {
  if (Key == VK_TAB) Key = 0;
  TWeakRef<TgwCustomInnerListBox> Self(this);
  if (FContainer) Key = Word(FContainer->Perform(TCMInnerKey::Make(CM_INNERKEYUP, Key, Shift)));
  if (Self && Key != 0) TListBox::KeyUp(Key, Shift);
}

void TgwCustomInnerListBox::DefaultHandler(TMessage& Message) {
  if (FContainer && FContainer->PreviewInnerMessage(Message)) return;
  // The typing search is SearchOnKeyPress's: the platform's own never runs.
  if (Message.Msg == WM_CHAR) return;
  TListBox::DefaultHandler(Message);
}

void TgwCustomInnerListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X,
                                      Integer Y) {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  TListBox::MouseDown(Button, Shift, X, Y);
  if (Self && FContainer) gwTellContainerMouseDown(FContainer, this, Button, Shift, X, Y);
}

void TgwCustomInnerListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  TListBox::MouseMove(Shift, X, Y);
  if (Self && FContainer) gwTellContainerMouseMove(FContainer, this, Shift, X, Y);
}

void TgwCustomInnerListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  TListBox::MouseUp(Button, Shift, X, Y);
  if (Self && FContainer) gwTellContainerMouseUp(FContainer, this, Button, Shift, X, Y);
}

void TgwCustomInnerListBox::Click() {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  TListBox::Click();
  if (!Self) return;
  UpdateScrollBarsNow();
  if (Self && FContainer) FContainer->Click();
}

void TgwCustomInnerListBox::DblClick() {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  TListBox::DblClick();
  if (Self && FContainer) FContainer->DblClick();
}

bool TgwCustomInnerListBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  if (FContainer &&
      FContainer->Perform(TCMMouseWheel::Make(CM_MOUSEWHEEL, gwShiftStateToKeys(Shift), WheelDelta,
                                              MousePos.X, MousePos.Y)))
    return true;
  return Self && TListBox::DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TgwCustomInnerListBox::ScrollByContainerBar(TScrollBarKind Kind, TScrollCode Code,
                                                 Integer& Position) {
  if (!HandleAllocated()) return;
  TWeakRef<TgwCustomInnerListBox> Self(this);
  if (Kind == sbHorizontal) {
    SendMessage(Handle(), WM_HSCROLL, MAKEWPARAM(Word(Code), Word(Position)), 0);
    if (Self) Position = GetScrollPos(Handle(), SB_HORZ);
    return;
  }
  switch (Code) {
  case scLineUp:
    SetTopIndex(TopIndex() - 1);
    break;
  case scLineDown:
    SetTopIndex(TopIndex() + 1);
    break;
  case scPosition:
  case scTrack:
    SetTopIndex(Position);
    break;
  default:
    SendMessage(Handle(), WM_VSCROLL, MAKEWPARAM(Word(Code), Word(Position)), 0);
    break;
  }
  if (!Self) return;
  Position = TopIndex();
  UpdateScrollBarsNow();
}

void TgwCustomInnerListBox::ScrollingMessage(TMessage& Message) {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) UpdateScrollBarsNow();
}

void TgwCustomInnerListBox::WMWindowPosChanged(TMessage& Message) {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  ScrollingMessage(Message);
  TRect Corner;
  // The whole frame: the corner is in it.
  if (Self && HandleAllocated() && BarsCorner(Corner)) SendMessage(Handle(), WM_NCPAINT, 1, 0);
}

bool TgwCustomInnerListBox::DragsWithContainer() const {
  return FContainer && DragMode() == dmAutomatic && !FContainer->InDesignMode();
}

bool TgwCustomInnerListBox::BeginsAutoDragOnPress() const {
  return !DragsWithContainer() && TListBox::BeginsAutoDragOnPress();
}

void TgwCustomInnerListBox::WMLButtonDown(TWMMouse& Message) {
  if (!DragsWithContainer()) return DispatchInherited(StaticClass(), Message.Message());
  // Manual while the list takes the press, so that nothing but the
  // container's drag starts.
  TWeakRef<TgwCustomInnerListBox> Self(this);
  TWeakRef<TgwContainer> Container(FContainer);
  const TShiftState Shift = KeysToShiftState(Message.Keys());
  const bool Extending = Shift.Contains(ssCtrl) || Shift.Contains(ssShift);
  SetDragMode(dmManual);
  TryFinally(
      [&] {
        if (MultiSelect() && (Shift.Contains(ssCtrl) || !Shift.Contains(ssShift))) {
          // A press on a selected item drags the whole selection.
          const Integer Item = ItemAtPos({Message.XPos(), Message.YPos()}, true);
          if (Item >= 0 && Selected(Item)) return Container->BeginDrag(false, -1);
        }
        DispatchInherited(StaticClass(), Message.Message());
        if (Self && Container && !(MultiSelect() && Extending)) Container->BeginDrag(false, -1);
      },
      [&] {
        if (Self) SetDragMode(dmAutomatic);
      });
}

bool TgwCustomInnerListBox::BarsCorner(TRect& R) const {
  if (!gwIsScrollMirroringEnabled() || !FContainer) return false;
  TgwControlScrollBar* H = FContainer->HorzScrollBar();
  TgwControlScrollBar* V = FContainer->VertScrollBar();
  if (!H || !V || !H->Visible() || !V->Visible()) return false;
  R = Bounds(V->Left() - Left(), H->Top() - Top(), V->Width(), H->Height());
  return true;
}

void TgwCustomInnerListBox::PaintBarsCorner(HDC DC) {
  TRect Corner;
  if (!BarsCorner(Corner)) return;
  const TColor Face = FContainer ? FContainer->CurrentPainter()->SizeGripFaceColor() : clBtnFace;
  HBRUSH Brush = CreateSolidBrush(ColorToRGB(Face));
  RECT R = Corner;
  FillRect(DC, &R, Brush);
  DeleteObject(Brush);
}

void TgwCustomInnerListBox::WMNCPaint(TMessage& Message) {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self || !HandleAllocated()) return;
  HDC DC = GetWindowDC(Handle());
  PaintBarsCorner(DC);
  ReleaseDC(Handle(), DC);
}

void TgwCustomInnerListBox::WMPrint(TMessage& Message) {
  TWMPrint Print(Message);
  if (Print.Flags() & PRF_NONCLIENT) {
    // The corner here, the rest of the frame by the default handling.
    Print.SetFlags(Print.Flags() & ~DWORD(PRF_NONCLIENT));
    PaintBarsCorner(Print.DC());
  }
  DispatchInherited(StaticClass(), Message);
}

void TgwCustomInnerListBox::WMGetDlgCode(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  if (!FContainer) return;
  Message.Result |= DLGC_WANTCHARS;
  if (!(GetKeyState(VK_CONTROL) < 0)) Message.Result |= DLGC_WANTTAB;
}

void TgwCustomInnerListBox::WMSetFocus(TMessage& Message) {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self || !FContainer || FContainer->IsBeingDestroyed() ||
      ComponentState().Contains(csDestroying))
    return;
  const HWND From = TWMSetFocus(Message).FocusedWnd();
  if (FContainer->HandleAllocated() && From == FContainer->Handle()) return;
  FContainer->FireFocusChanged();
}

void TgwCustomInnerListBox::WMKillFocus(TMessage& Message) {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self && FContainer && !FContainer->IsBeingDestroyed()) FContainer->FireFocusChanged();
}

void TgwCustomInnerListBox::WMSetRedraw(TWMSetRedraw& Message) {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (!Self) return;
  FRedrawLocked = !Message.Redraw();
  if (!FRedrawLocked && !ComponentState().Contains(csDestroying)) UpdateScrollBarsNow();
}

void TgwCustomInnerListBox::WMNCCalcSize(TMessage& Message) {
  TWeakRef<TgwCustomInnerListBox> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self && !FCalculatingScrollBars) UpdateScrollBarsNow();
}

// --- Inner list box of the list box -----------------------------------------------------

GW_DEFINE_CLASS(TgwInnerListBox) {
  Class.Message(WM_LBUTTONDOWN, &TgwInnerListBox::WMLButtonDown);
}

TgwListBox* TgwInnerListBox::ListBox() const {
  return dynamic_cast<TgwListBox*>(Container());
}

bool TgwInnerListBox::CanFocus() const {
  TgwListBox* Owner = ListBox();
  return Owner ? Owner->CanFocusWithForm() : TgwCustomInnerListBox::CanFocus();
}

void TgwInnerListBox::Click() {
  TgwListBox* Owner = ListBox();
  if (!Owner || Owner->DataBinding()->TryBeginEdit()) TgwCustomInnerListBox::Click();
}

bool TgwInnerListBox::ExecuteAction(TBasicAction* Action) {
  TWeakRef<TgwInnerListBox> Self(this);
  if (!Action) return false;
  if (TgwCustomInnerListBox::ExecuteAction(Action) || (Self && Action->ExecuteOn(this)))
    return true;
  TgwListBox* Owner = Self ? ListBox() : nullptr;
  return Owner && Owner->DataBinding()->PerformAction(Action);
}

bool TgwInnerListBox::UpdateAction(TBasicAction* Action) {
  TWeakRef<TgwInnerListBox> Self(this);
  if (!Action) return false;
  if (TgwCustomInnerListBox::UpdateAction(Action) || (Self && Action->UpdateOn(this))) return true;
  TgwListBox* Owner = Self ? ListBox() : nullptr;
  return Owner && Owner->DataBinding()->RefreshActionState(Action);
}

void TgwInnerListBox::WMLButtonDown(TWMMouse& Message) {
  TgwListBox* Owner = ListBox();
  if (!Owner || Owner->DataBinding()->TryBeginEdit())
    return DispatchInherited(StaticClass(), Message.Message());
  // A read-only list keeps its selection: it takes the focus and tells the
  // press, nothing more.
  TWeakRef<TgwInnerListBox> Self(this);
  if (CanFocus()) SetFocus();
  if (Self)
    MouseDown(mbLeft, KeysToShiftState(Message.Keys()) + TShiftState{ssLeft}, Message.XPos(),
              Message.YPos());
}

void TgwInnerListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  TgwListBox* Owner = ListBox();
  if (Owner && Owner->FireDrawItem(GwCanvas(), Index, Rect, State)) return;
  TgwCustomInnerListBox::DrawItem(Index, Rect, State);
}

// --- List box ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwListBox) {
  for (UINT Msg = LB_ADDSTRING; Msg <= 432; ++Msg)
    Class.Message(Msg, &TgwListBox::LBMessage);
  Class.Message(WM_COMMAND, &TgwListBox::WMCommand);
  Class.Property("AutoComplete", &TgwListBox::AutoComplete, &TgwListBox::SetAutoComplete)
      .Default(true);
  Class
      .Property("AutoCompleteDelay", &TgwListBox::AutoCompleteDelay,
                &TgwListBox::SetAutoCompleteDelay)
      .Default(Cardinal(1000));
  Class.Property("Columns", &TgwListBox::Columns, &TgwListBox::SetColumns).Default(0);
  Class.Property("ExtendedSelect", &TgwListBox::ExtendedSelect, &TgwListBox::SetExtendedSelect)
      .Default(true);
  Class.Property("IntegralHeight", &TgwListBox::IntegralHeight, &TgwListBox::SetIntegralHeight)
      .Default(false);
  Class.Property("ItemHeight", &TgwListBox::ItemHeight, &TgwListBox::SetItemHeight);
  Class.Property("Items", &TgwListBox::Items, &TgwListBox::SetItems);
  Class.Property("ListStyle", &TgwListBox::ListStyle, &TgwListBox::SetListStyle)
      .Default(lbStandard);
  Class.Property("MultiSelect", &TgwListBox::MultiSelect, &TgwListBox::SetMultiSelect)
      .Default(false);
  Class.Property("ReadOnly", &TgwListBox::ReadOnly, &TgwListBox::SetReadOnly).Default(false);
  Class.Property("ScrollWidth", &TgwListBox::ScrollWidth, &TgwListBox::SetScrollWidth).Default(0);
  Class.Property("Sorted", &TgwListBox::Sorted, &TgwListBox::SetSorted).Default(false);
  Class.Property("TabWidth", &TgwListBox::TabWidth, &TgwListBox::SetTabWidth).Default(0);
  Class.Property("OnDrawItem", &TgwListBox::OnDrawItem, &TgwListBox::SetOnDrawItem);
  Class.Property("OnMeasureItem", &TgwListBox::OnMeasureItem, &TgwListBox::SetOnMeasureItem);
}

TgwListBox::TgwListBox(TComponent* AOwner) : TgwContainer(AOwner) {
  CreateParts();
  SetBounds(Left(), Top(), 121, 97);
}

void TgwListBox::CreateParts() {
  FDataBinding.reset(DataBindingType().Create(this, this));
  FDataBinding->SetOnValueChange(TgwDataBindingNotify(this, &TgwListBox::ValueChanged));
  FDataBinding->SetOnStateChange(TgwDataBindingNotify(this, &TgwListBox::StateChanged));
  FDataBinding->SetOnWriteBack(TgwDataBindingNotify(this, &TgwListBox::WriteBack));
  TgwInnerListBox* Old = FInnerListBox;
  FInnerListBox = InnerListBoxType().Create(this);
  FInnerListBox->SetBorderStyle(bsNone);
  FInnerListBox->SetParent(this);
  FInnerListBox->SetContainer(this);
  SetInnerControl(FInnerListBox);
  delete Old;
}

TgwListBox::~TgwListBox() {
  BeginDestruction();
}

void TgwListBox::BeforeDestruction() {
  TgwInnerListBox* Inner = FInnerListBox;
  FInnerListBox = nullptr;
  SetInnerControl(nullptr);
  delete Inner;
  FDataBinding.reset();
  TgwContainer::BeforeDestruction();
}

TgwCustomDataBindingClass TgwListBox::DataBindingType() const {
  return TgwDataBinding::StaticClass();
}

TgwInnerListBoxClass TgwListBox::InnerListBoxType() const {
  return TgwInnerListBox::StaticClass();
}

bool TgwListBox::FireDrawItem(TgwCanvas* ACanvas, Integer AIndex, const TRect& ARect,
                              TOwnerDrawState AState) {
  if (!FOnDrawItem) return false;
  FOnDrawItem(this, ACanvas, AIndex, ARect, AState);
  return true;
}

Integer TgwListBox::ItemIndexValue() const {
  return FInnerListBox->ItemIndex();
}

void TgwListBox::SetItemIndexValue(Integer Value) {
  FInnerListBox->SetItemIndex(Value);
}

void TgwListBox::Clear() {
  FInnerListBox->Clear();
}

Integer TgwListBox::ItemAtPos(TPoint P, bool Existing) const {
  return FInnerListBox->ItemAtPos({P.X - FInnerListBox->Left(), P.Y - FInnerListBox->Top()},
                                  Existing);
}

TRect TgwListBox::ItemRect(Integer Index) const {
  const TRect R = FInnerListBox->ItemRect(Index);
  const Integer DX = FInnerListBox->Left(), DY = FInnerListBox->Top();
  return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

// --- Forwarded properties -----------------------------------------------------------------

bool TgwListBox::AutoComplete() const {
  return FInnerListBox->AutoComplete();
}
void TgwListBox::SetAutoComplete(bool Value) {
  FInnerListBox->SetAutoComplete(Value);
}
Cardinal TgwListBox::AutoCompleteDelay() const {
  return FInnerListBox->AutoCompleteDelay();
}
void TgwListBox::SetAutoCompleteDelay(Cardinal Value) {
  FInnerListBox->SetAutoCompleteDelay(Value);
}
Integer TgwListBox::Columns() const {
  return FInnerListBox->Columns();
}
void TgwListBox::SetColumns(Integer Value) {
  FInnerListBox->SetColumns(Value);
  FInnerListBox->UpdateScrollBarsNow();
}
bool TgwListBox::ExtendedSelect() const {
  return FInnerListBox->ExtendedSelect();
}
void TgwListBox::SetExtendedSelect(bool Value) {
  FInnerListBox->SetExtendedSelect(Value);
}
Integer TgwListBox::ItemHeight() const {
  return FInnerListBox->ItemHeight();
}
void TgwListBox::SetItemHeight(Integer Value) {
  FInnerListBox->SetItemHeight(Value);
}
TStrings* TgwListBox::Items() const {
  return FInnerListBox->Items();
}
void TgwListBox::SetItems(TStrings* Value) {
  FInnerListBox->SetItems(Value);
  PullDataValue();
}
TListBoxStyle TgwListBox::ListStyle() const {
  return FInnerListBox->Style();
}
void TgwListBox::SetListStyle(TListBoxStyle Value) {
  FInnerListBox->SetStyle(Value);
}
bool TgwListBox::MultiSelect() const {
  return FInnerListBox->MultiSelect();
}
void TgwListBox::SetMultiSelect(bool Value) {
  FInnerListBox->SetMultiSelect(Value);
}
bool TgwListBox::ReadOnly() const {
  return FDataBinding->QueryReadOnly();
}
void TgwListBox::SetReadOnly(bool Value) {
  FDataBinding->ApplyReadOnly(Value);
}
Integer TgwListBox::ScrollWidth() const {
  return FInnerListBox->ScrollWidth();
}
void TgwListBox::SetScrollWidth(Integer Value) {
  FInnerListBox->SetScrollWidth(Value);
}
bool TgwListBox::Sorted() const {
  return FInnerListBox->Sorted();
}
void TgwListBox::SetSorted(bool Value) {
  FInnerListBox->SetSorted(Value);
}
Integer TgwListBox::TabWidth() const {
  return FInnerListBox->TabWidth();
}
void TgwListBox::SetTabWidth(Integer Value) {
  FInnerListBox->SetTabWidth(Value);
}

void TgwListBox::SetIntegralHeight(bool Value) {
  if (FIntegralHeight == Value) return;
  FIntegralHeight = Value;
  if (Value) SetHeight(Height());
}

void TgwListBox::SetOnMeasureItem(const TgwListBoxMeasureItemEvent& Value) {
  FOnMeasureItem = Value;
  FInnerListBox->SetOnMeasureItem(Value ? TMeasureItemEvent(this, &TgwListBox::MeasureRelay)
                                        : TMeasureItemEvent());
}

void TgwListBox::MeasureRelay(TWinControl*, Integer Index, Integer& Height) {
  if (FOnMeasureItem) FOnMeasureItem(this, Index, Height);
}

// --- Data ---------------------------------------------------------------------------------

void TgwListBox::PullDataValue() {
  if (!FInnerListBox) return;
  if (!FDataBinding->HasDataToShow()) return FInnerListBox->SetItemIndex(-1);
  const String Text = VarToStr(FDataBinding->ReadStoredValue(TgwEditValueSource::Value, Focused()));
  FInnerListBox->SetItemIndex(FInnerListBox->Items()->IndexOf(Text));
}

void TgwListBox::PushDataValue() {
  const Integer Index = FInnerListBox->ItemIndex();
  FDataBinding->WriteStoredValue(TgwEditValueSource::Value,
                                 Index >= 0 ? FInnerListBox->Items()->Strings(Index) : String());
}

bool TgwListBox::IsInReadOnlyState() const {
  return FDataBinding->IsControlReadOnly();
}

void TgwListBox::ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) {
  if (FInnerListBox) FInnerListBox->ScrollByContainerBar(Kind, Code, Position);
}

// --- Keys and exit ------------------------------------------------------------------------

void TgwListBox::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwListBox> Self(this);
  TgwContainer::KeyDown(Key, Shift);
  if (Self && Key >= VK_PRIOR && Key <= VK_DOWN && !FDataBinding->TryBeginEdit()) Key = 0;
}

void TgwListBox::KeyPress(TKeyChar& Key) {
  TWeakRef<TgwListBox> Self(this);
  TgwContainer::KeyPress(Key);
  if (!Self) return;
  if (Key >= 32 && !FDataBinding->TryBeginEdit())
    Key = 0;
  else if (Key == 27)
    FDataBinding->RevertValue();
}

void TgwListBox::DoExit() {
  if (IsBeingDestroyed() || FExiting) return;
  if (gwCommitBoundValueOnExit(this, FDataBinding.get(), FExiting)) TgwContainer::DoExit();
}

bool TgwListBox::ExecuteAction(TBasicAction* Action) {
  TWeakRef<TgwListBox> Self(this);
  if (!Action) return false;
  if (TgwContainer::ExecuteAction(Action) || (Self && Action->ExecuteOn(this))) return true;
  return Self && FDataBinding->PerformAction(Action);
}

bool TgwListBox::UpdateAction(TBasicAction* Action) {
  TWeakRef<TgwListBox> Self(this);
  if (!Action) return false;
  if (TgwContainer::UpdateAction(Action) || (Self && Action->UpdateOn(this))) return true;
  return Self && FDataBinding->RefreshActionState(Action);
}

void TgwListBox::BroadcastFontChange() {
  TWeakRef<TgwListBox> Self(this);
  TgwContainer::BroadcastFontChange();
  if (!Self || !FInnerListBox) return;
  PlaceInnerControl();
  if (Self && FInnerListBox && FInnerListBox->HandleAllocated()) FInnerListBox->RecreateWnd();
}

void TgwListBox::LBMessage(TMessage& Message) {
  if (FInnerListBox && FInnerListBox->HandleAllocated())
    Message.Result = SendMessage(FInnerListBox->Handle(), Message);
  else
    DispatchInherited(StaticClass(), Message);
}

void TgwListBox::WMCommand(TWMCommand& Message) {
  TWeakRef<TgwListBox> Self(this);
  DispatchInherited(StaticClass(), Message.Message());
  if (Self && FInnerListBox && Message.NotifyCode() == LBN_SELCHANGE)
    FInnerListBox->UpdateScrollBarsNow();
}

// --- Integral height ----------------------------------------------------------------------

bool TgwListBox::FitsIntegrally() const {
  return FIntegralHeight && !ComponentState().Contains(csLoading) && Align() != alLeft &&
         Align() != alRight && Align() != alClient;
}

Integer TgwListBox::ItemHeightAt(Integer Index) {
  switch (ListStyle()) {
  case lbOwnerDrawFixed:
  case lbVirtualOwnerDraw:
    return ItemHeight();
  case lbOwnerDrawVariable: {
    Integer Height = ItemHeight();
    if (Index < Items()->Count() && FOnMeasureItem) FOnMeasureItem(this, Index, Height);
    return Height;
  }
  default:
    return MeasureCanvas()->FontLineHeight(Font());
  }
}

Integer TgwListBox::FittedHeight(Integer AHeight) {
  TRect E;
  GetBorderExtent(E);
  const TSize Bars = gwScrollBarThickness();
  const Integer Wanted = ScrollWidth() > 0 ? ScrollWidth() + 4 : ScrollWidth();
  const Integer Count = Items()->Count();
  const auto WithBars = [&](Integer Sum, Integer I) {
    Integer Available = Width() - E.Left - E.Right;
    if (I + 1 < Count) Available -= Bars.cx;
    return Available < Wanted ? Sum + Bars.cy : Sum;
  };
  Integer Sum = E.Top + E.Bottom;
  Integer I = 0;
  for (;; ++I) {
    const Integer Item = ItemHeightAt(I);
    // Items past the list that take no room would never end the fit.
    if (Item <= 0 && I >= Count) return AHeight;
    Sum += Item;
    const Integer Candidate = WithBars(Sum, I);
    if (Candidate == AHeight) return AHeight;
    if (Candidate > AHeight) break;
  }
  if (I == 0) return WithBars(Sum, 0);
  Sum -= ItemHeightAt(I);
  return WithBars(Sum, I - 1);
}

bool TgwListBox::CanResize(Integer& NewWidth, Integer& NewHeight) {
  if (FInnerListBox && FitsIntegrally()) NewHeight = FittedHeight(NewHeight);
  return TgwContainer::CanResize(NewWidth, NewHeight);
}

void TgwListBox::PlaceInnerControl() {
  if (ComponentState().Contains(csLoading) || !FInnerListBox) return;
  if (FitsIntegrally()) {
    const Integer Fitted = FittedHeight(Height());
    if (Fitted != Height()) SetHeight(Fitted);
  }
  const TRect Before = FInnerListBox->BoundsRect();
  TgwContainer::PlaceInnerControl();
  if (FInnerListBox->BoundsRect() != Before && FInnerListBox->HandleAllocated())
    gwDrainMessages(FInnerListBox->Handle(), WM_MOUSEMOVE, WM_MOUSEMOVE, true);
}

TUnit gwListBoxUnit() {
  static Integer Counter = 0;
  return gwCountedUnit(
      "gwListBox", Counter, [] {}, [] {});
}
