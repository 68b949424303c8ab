#include "platform/controls/ListBoxes.h"

#include <algorithm>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Input.h"
#include "platform/windows/ObjectInstances.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinApi.h"

namespace {

bool IsListKeyHeld(Integer Key) {
  return GetKeyState(Key) < 0;
}

} // namespace

// --- TListBoxStrings --------------------------------------------------------------------

GW_DEFINE_CLASS(TListBoxStrings) {}

Integer TListBoxStrings::Count() const {
  return FListBox->Count();
}

String TListBoxStrings::Get(Integer Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  return FListBox->ItemText(Index);
}

TObject* TListBoxStrings::GetObject(Integer Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  if (!FListBox->IsVirtual()) return FListBox->FList[size_t(Index)].Object;
  TObject* Object = nullptr;
  if (FListBox->FOnDataObject) FListBox->FOnDataObject(FListBox, Index, Object);
  return Object;
}

void TListBoxStrings::Put(Integer Index, const String& S) {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  if (FListBox->IsVirtual()) return;
  TObject* Object = GetObject(Index);
  const bool Selected = FListBox->Selected(Index);
  FListBox->DeleteItem(Index);
  const Integer At = FListBox->InsertItem(Index, S, Object);
  if (Selected) FListBox->SetSelected(At, true);
}

void TListBoxStrings::PutObject(Integer Index, TObject* AObject) {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  if (!FListBox->IsVirtual()) FListBox->FList[size_t(Index)].Object = AObject;
}

Integer TListBoxStrings::Add(const String& S) {
  return AddObject(S, nullptr);
}

Integer TListBoxStrings::AddObject(const String& S, TObject* AObject) {
  return FListBox->InsertItem(-1, S, AObject);
}

void TListBoxStrings::Insert(Integer Index, const String& S) {
  if (Index < 0 || Index > Count()) IndexError(Index);
  FListBox->InsertItem(Index, S, nullptr);
}

void TListBoxStrings::Delete(Integer Index) {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  FListBox->DeleteItem(Index);
}

void TListBoxStrings::Clear() {
  FListBox->ResetContent();
}

Integer TListBoxStrings::IndexOf(const String& S) const {
  return FListBox->FindString(S, -1, true);
}

// --- TCustomListBox -----------------------------------------------------------------------

GW_DEFINE_CLASS(TCustomListBox) {
  Class.Message(CN_COMMAND, &TCustomListBox::CNCommand);
  Class.Message(CN_DRAWITEM, &TCustomListBox::CNDrawItem);
  Class.Message(CN_MEASUREITEM, &TCustomListBox::CNMeasureItem);
  Class.Message(WM_ERASEBKGND, &TCustomListBox::WMEraseBkgnd);
  Class.Property("Items", &TCustomListBox::Items, &TCustomListBox::SetItems);
  Class.Property("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight);
  Class.Property("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect)
      .Default(false);
  Class
      .Property("ExtendedSelect", &TCustomListBox::ExtendedSelect,
                &TCustomListBox::SetExtendedSelect)
      .Default(true);
  Class.Property("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).Default(false);
  Class.Property("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle).Default(lbStandard);
  Class.Property("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle)
      .Default(bsSingle);
  Class.Property("ScrollWidth", &TCustomListBox::ScrollWidth, &TCustomListBox::SetScrollWidth)
      .Default(0);
  Class.Property("Columns", &TCustomListBox::Columns, &TCustomListBox::SetColumns).Default(0);
  Class.Property("TabWidth", &TCustomListBox::TabWidth, &TCustomListBox::SetTabWidth).Default(0);
  Class.Property("AutoComplete", &TCustomListBox::AutoComplete, &TCustomListBox::SetAutoComplete)
      .Default(true);
  Class
      .Property("AutoCompleteDelay", &TCustomListBox::AutoCompleteDelay,
                &TCustomListBox::SetAutoCompleteDelay)
      .Default(1000);
  Class.Property("OnDrawItem", &TCustomListBox::OnDrawItem, &TCustomListBox::SetOnDrawItem);
  Class.Property("OnMeasureItem", &TCustomListBox::OnMeasureItem,
                 &TCustomListBox::SetOnMeasureItem);
  Class.Property("OnData", &TCustomListBox::OnData, &TCustomListBox::SetOnData);
  Class.Property("OnDataObject", &TCustomListBox::OnDataObject, &TCustomListBox::SetOnDataObject);
  Class.Property("OnDataFind", &TCustomListBox::OnDataFind, &TCustomListBox::SetOnDataFind);
}

GW_DEFINE_CLASS(TListBox) {}

TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = {csSetCaption, csDoubleClicks, csCaptureMouse};
  FColor = clWindow;
  SetParentColor(false);
  SetTabStop(true);
  SetBounds(0, 0, 121, 97);
  FItems = std::make_unique<TListBoxStrings>(this);
}

TCustomListBox::~TCustomListBox() {
  BeginDestruction();
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  static constexpr DWORD Styles[] = {0, LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE, LBS_NODATA,
                                     LBS_OWNERDRAWFIXED | LBS_NODATA};
  Params.Style |= WS_HSCROLL | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | Styles[FStyle];
  if (FStyle == lbStandard || FStyle == lbVirtual) Params.Style |= LBS_HASSTRINGS;
  if (FSorted) Params.Style |= LBS_SORT;
  if (FTabWidth > 0) Params.Style |= LBS_USETABSTOPS;
  if (IsMultiColumn()) Params.Style |= LBS_MULTICOLUMN;
  if (FMultiSelect) Params.Style |= FExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateWnd() {
  TCustomControl::CreateWnd();
  if (!FItemHeightSet) FItemHeight = StandardItemHeight();
  if (FTabWidth > 0) SetTabStops(1, &FTabWidth);
  RemeasureAll();
  FitColumnWidth();
  UpdateScrollBar();
}

Integer TCustomListBox::StandardItemHeight() {
  Canvas()->Font()->Assign(Font());
  return std::max<Integer>(Canvas()->TextHeight("Wg"), 1);
}

void TCustomListBox::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(&SListIndexError, {Index});
}

Integer TCustomListBox::Count() const {
  return IsVirtual() ? FVirtualCount : Integer(FList.size());
}

void TCustomListBox::SetCount(Integer Value) {
  if (!IsVirtual()) return;
  FVirtualCount = std::max<Integer>(Value, 0);
  FVirtualSelected.assign(size_t(FVirtualCount), false);
  if (FCaret >= FVirtualCount) FCaret = -1;
  if (FAnchor >= FVirtualCount) FAnchor = -1;
  // Fewer items may no longer reach the top row.
  SetTopIndex(FTopIndex);
}

String TCustomListBox::ItemText(Integer Index) const {
  if (!IsVirtual()) return FList[size_t(Index)].Text;
  String Data;
  if (FOnData) FOnData(const_cast<TCustomListBox*>(this), Index, Data);
  return Data;
}

Integer TCustomListBox::HeightOf(Integer Index) const {
  // Columns line their items up in rows, so all are one height there.
  if (FStyle == lbOwnerDrawVariable && !IsMultiColumn() && Index < Integer(FList.size()))
    return FList[size_t(Index)].Height;
  return FItemHeight;
}

Integer TCustomListBox::SortedIndex(const String& S) const {
  auto It = std::upper_bound(FList.begin(), FList.end(), S, [](const String& V, const TItem& I) {
    return AnsiCompareText(V, I.Text) < 0;
  });
  return Integer(It - FList.begin());
}

void TCustomListBox::ReserveItems(Integer Count) {
  if (!IsVirtual()) FList.reserve(size_t(std::max<Integer>(Count, 0)));
}

Integer TCustomListBox::InsertItem(Integer Index, const String& S, TObject* Object) {
  if (IsVirtual()) return -1;
  if (FSorted || Index < 0) Index = FSorted ? SortedIndex(S) : Integer(FList.size());
  FList.insert(FList.begin() + Index, TItem{S, Object, FItemHeight, false});
  if (FCaret >= Index) ++FCaret;
  if (FAnchor >= Index) ++FAnchor;
  Measure(Index);
  UpdateScrollBar();
  Invalidate();
  return Index;
}

void TCustomListBox::DeleteItem(Integer Index) {
  FList.erase(FList.begin() + Index);
  if (FCaret == Index) FCaret = -1;
  if (FCaret > Index) --FCaret;
  if (FAnchor >= Index) --FAnchor;
  SetTopIndex(FTopIndex);
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::ResetContent() {
  FList.clear();
  FVirtualCount = 0;
  FVirtualSelected.clear();
  FCaret = FAnchor = -1;
  FTopIndex = 0;
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::Measure(Integer Index) {
  if (FStyle != lbOwnerDrawVariable || !HandleAllocated()) return;
  MEASUREITEMSTRUCT Item;
  Item.CtlType = ODT_LISTBOX;
  Item.itemID = UINT(Index);
  Item.itemHeight = UINT(FItemHeight);
  Item.itemData = ULONG_PTR(FList[size_t(Index)].Object);
  if (Parent() && Parent()->HandleAllocated())
    SendMessage(Parent()->Handle(), TWMMeasureItem::Make(&Item));
  FList[size_t(Index)].Height = std::max<Integer>(Integer(Item.itemHeight), 1);
}

void TCustomListBox::RemeasureAll() {
  for (Integer I = 0; I < Integer(FList.size()); ++I)
    Measure(I);
}

void TCustomListBox::CNMeasureItem(TWMMeasureItem& Message) {
  MEASUREITEMSTRUCT* Item = Message.MeasureItemStruct();
  Integer Height = Integer(Item->itemHeight);
  MeasureItem(Integer(Item->itemID), Height);
  Item->itemHeight = UINT(Height);
  Message.SetResult(1);
}

void TCustomListBox::MeasureItem(Integer Index, Integer& Height) {
  if (FOnMeasureItem) FOnMeasureItem(this, Index, Height);
}

Integer TCustomListBox::ItemIndex() const {
  if (FMultiSelect) return FCaret;
  return FCaret >= 0 && Selected(FCaret) ? FCaret : -1;
}

void TCustomListBox::SetItemIndex(Integer Value) {
  if (Value < -1 || Value >= Count()) Value = -1;
  if (!FMultiSelect) {
    for (Integer I = 0; I < Count(); ++I)
      if (I != Value && Selected(I)) SetSelected(I, false);
    if (Value >= 0) SetSelected(Value, true);
  }
  FAnchor = Value;
  SetCaret(Value);
}

bool TCustomListBox::Selected(Integer Index) const {
  CheckIndex(Index);
  return IsVirtual() ? bool(FVirtualSelected[size_t(Index)]) : FList[size_t(Index)].Selected;
}

void TCustomListBox::SetSelected(Integer Index, bool Value) {
  CheckIndex(Index);
  if (IsVirtual())
    FVirtualSelected[size_t(Index)] = Value;
  else
    FList[size_t(Index)].Selected = Value;
  if (Value && !FMultiSelect) {
    for (Integer I = 0; I < Count(); ++I)
      if (I != Index && Selected(I)) SetSelected(I, false);
    FCaret = Index;
  }
  Invalidate();
}

Integer TCustomListBox::SelCount() const {
  if (!FMultiSelect) return -1;
  Integer N = 0;
  for (Integer I = 0; I < Count(); ++I)
    N += Selected(I) ? 1 : 0;
  return N;
}

void TCustomListBox::SelectAll() {
  if (!FMultiSelect) return;
  for (Integer I = 0; I < Count(); ++I)
    SetSelected(I, true);
}

void TCustomListBox::ClearSelection() {
  for (Integer I = 0; I < Count(); ++I)
    if (Selected(I)) SetSelected(I, false);
}

void TCustomListBox::SetTopIndex(Integer Value) {
  if (IsMultiColumn()) {
    // The top item heads the leftmost visible column.
    const Integer Rows = RowsPerColumn();
    const Integer Last = std::max<Integer>(ColumnCount() - VisibleColumns(), 0) * Rows;
    Value = std::clamp<Integer>(Value, 0, Last) / Rows * Rows;
  } else {
    Value = std::clamp<Integer>(Value, 0, LastTopIndex());
  }
  FTopIndex = Value;
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::SetItemHeight(Integer Value) {
  if (Value <= 0) return;
  FItemHeight = Value;
  FItemHeightSet = true;
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::SetMultiSelect(bool Value) {
  if (FMultiSelect == Value) return;
  FMultiSelect = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomListBox::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  if (!Value) return;
  std::stable_sort(FList.begin(), FList.end(), [](const TItem& A, const TItem& B) {
    return AnsiCompareText(A.Text, B.Text) < 0;
  });
  FCaret = FAnchor = -1;
  Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (FStyle == Value) return;
  const bool WasVirtual = IsVirtual();
  FStyle = Value;
  if (WasVirtual != IsVirtual()) ResetContent();
  if (HandleAllocated()) RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomListBox::SetColumns(Integer Value) {
  Value = std::max<Integer>(Value, 0);
  if (Value == FColumns) return;
  const bool Was = IsMultiColumn();
  FColumns = Value;
  if (!HandleAllocated()) return;
  if (Was != IsMultiColumn())
    RecreateWnd();
  else
    FitColumnWidth();
}

// The columns share the client width evenly.
void TCustomListBox::FitColumnWidth() {
  if (IsMultiColumn() && HandleAllocated())
    Perform(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max<Integer>(ClientWidth() / FColumns, 1)),
            0);
}

Integer TCustomListBox::RowsPerColumn() const {
  return std::max<Integer>(ClientHeight() / std::max<Integer>(FItemHeight, 1), 1);
}

Integer TCustomListBox::VisibleColumns() const {
  return std::max<Integer>(ClientWidth() / FColumnWidth, 1);
}

Integer TCustomListBox::ColumnCount() const {
  const Integer Rows = RowsPerColumn();
  return (Count() + Rows - 1) / Rows;
}

void TCustomListBox::ScrollColumns(Integer Column) {
  SetTopIndex(std::clamp<Integer>(Column, 0, ColumnCount()) * RowsPerColumn());
}

Integer TCustomListBox::VisibleCount() const {
  if (IsMultiColumn()) return RowsPerColumn() * VisibleColumns();
  return RowsShownIn(FTopIndex, ClientHeight());
}

// The largest top row: the one from which the last rows fill the list.
Integer TCustomListBox::LastTopIndex() const {
  Integer Y = 0, I = Count() - 1;
  for (; I >= 0 && Y + HeightOf(I) <= ClientHeight(); --I)
    Y += HeightOf(I);
  return std::clamp<Integer>(I + 1, 0, std::max<Integer>(Count() - 1, 0));
}

Integer TCustomListBox::RowsShownIn(Integer First, Integer Height) const {
  Integer N = 0, Y = 0;
  for (Integer I = First; I < Count() && Y + HeightOf(I) <= Height; ++I, ++N)
    Y += HeightOf(I);
  return std::max<Integer>(N, 1);
}

TRect TCustomListBox::ItemRect(Integer Index) const {
  // Columns and items above the top are the rare ways: out of the line a
  // repaint of a plain list runs for each item.
  if (IsMultiColumn() || Index < FTopIndex) [[unlikely]]
    return RareItemRect(Index);
  Integer Y = 0;
  for (Integer I = FTopIndex; I < Index; ++I)
    Y += HeightOf(I);
  return {-FScrollX, Y, std::max(ClientWidth(), FScrollWidth) - FScrollX, Y + HeightOf(Index)};
}

TRect TCustomListBox::RareItemRect(Integer Index) const {
  if (IsMultiColumn()) {
    const Integer Rows = RowsPerColumn();
    const Integer Column = Index / Rows - FTopIndex / Rows, Row = Index % Rows;
    return {Column * FColumnWidth, Row * FItemHeight, (Column + 1) * FColumnWidth,
            (Row + 1) * FItemHeight};
  }
  Integer Y = 0;
  for (Integer I = Index; I < FTopIndex; ++I)
    Y -= HeightOf(I);
  return {-FScrollX, Y, std::max(ClientWidth(), FScrollWidth) - FScrollX, Y + HeightOf(Index)};
}

Integer TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const {
  if (IsMultiColumn()) {
    const Integer Rows = RowsPerColumn();
    if (Pos.X >= 0 && Pos.X < ClientWidth() && Pos.Y >= 0 && Pos.Y < Rows * FItemHeight) {
      const Integer Index = FTopIndex + Pos.X / FColumnWidth * Rows + Pos.Y / FItemHeight;
      if (Index < Count()) return Index;
    }
    return Existing ? -1 : Count();
  }
  if (Pos.X >= 0 && Pos.X < ClientWidth() && Pos.Y >= 0) {
    Integer Y = 0;
    for (Integer I = FTopIndex; I < Count(); ++I) {
      Y += HeightOf(I);
      if (Pos.Y < Y) return I;
    }
  }
  return Existing ? -1 : Count();
}

void TCustomListBox::SetCaret(Integer Index) {
  FCaret = Index;
  if (Index >= 0) MakeVisible(Index);
  Invalidate();
}

void TCustomListBox::MakeVisible(Integer Index) {
  if (IsMultiColumn()) {
    const Integer Rows = RowsPerColumn(), Column = Index / Rows, First = FTopIndex / Rows;
    if (Column < First) return ScrollColumns(Column);
    if (Column >= First + VisibleColumns()) ScrollColumns(Column - VisibleColumns() + 1);
    return;
  }
  if (Index < FTopIndex) return SetTopIndex(Index);
  Integer Y = 0;
  for (Integer I = FTopIndex; I <= Index; ++I)
    Y += HeightOf(I);
  Integer Top = FTopIndex;
  while (Y > ClientHeight() && Top < Index)
    Y -= HeightOf(Top++);
  SetTopIndex(Top);
}

void TCustomListBox::SetScrollWidth(Integer Value) {
  Value = std::max<Integer>(Value, 0);
  if (Value == FScrollWidth) return;
  FScrollWidth = Value;
  ScrollHorizontally(FScrollX);
}

void TCustomListBox::SetTabWidth(Integer Value) {
  Value = std::max<Integer>(Value, 0);
  if (Value == FTabWidth) return;
  FTabWidth = Value;
  if (HandleAllocated()) RecreateWnd();
}

// Tab stops at even spacing only: none given is every 32 units, one is the spacing.
bool TCustomListBox::SetTabStops(WPARAM Count, const Integer* Stops) {
  if (Count > 1 || (Count == 1 && (!Stops || *Stops <= 0))) return false;
  FTabStop = Count == 0 ? 32 : *Stops;
  Invalidate();
  return true;
}

void TCustomListBox::ScrollHorizontally(Integer X) {
  FScrollX = std::clamp<Integer>(X, 0, std::max<Integer>(FScrollWidth - ClientWidth(), 0));
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  SCROLLINFO Info;
  Info.fMask = SIF_ALL;
  Info.nMin = 0;
  // Columns scroll sideways a column at a time and never up and down.
  if (IsMultiColumn()) {
    Info.nMax = std::max<Integer>(ColumnCount() - 1, 0);
    Info.nPage = UINT(VisibleColumns());
    Info.nPos = FTopIndex / RowsPerColumn();
    SetScrollInfo(FHandle, SB_HORZ, &Info, 1);
    Info.nMax = Info.nPos = 0;
    Info.nPage = 1;
    SetScrollInfo(FHandle, SB_VERT, &Info, 1);
    return;
  }
  // Both bars are decided on the area without them: otherwise a bar shown
  // while the list was small takes room that keeps the other one showing.
  const DWORD Style = DWORD(GetWindowLong(FHandle, GWL_STYLE));
  const Integer VBar = GetSystemMetrics(SM_CXVSCROLL), HBar = GetSystemMetrics(SM_CYHSCROLL);
  const Integer Width = ClientWidth() + ((Style & WS_VSCROLL) ? VBar : 0);
  const Integer Height = ClientHeight() + ((Style & WS_HSCROLL) ? HBar : 0);
  const auto AllFit = [&](Integer H) { return Count() == 0 || RowsShownIn(0, H) >= Count(); };
  bool Vert = !AllFit(Height);
  const bool Horz = FScrollWidth > Width - (Vert ? VBar : 0);
  if (Horz && !Vert) Vert = !AllFit(Height - HBar);
  Info.nMax = std::max<Integer>(FScrollWidth - 1, 0);
  Info.nPage = UINT(Horz ? std::max<Integer>(Width - (Vert ? VBar : 0), 0) : FScrollWidth);
  Info.nPos = FScrollX;
  SetScrollInfo(FHandle, SB_HORZ, &Info, 1);
  Info.fMask = SIF_ALL;
  Info.nMax = std::max<Integer>(Count() - 1, 0);
  Info.nPage = UINT(Vert ? RowsShownIn(FTopIndex, Height - (Horz ? HBar : 0)) : Count());
  Info.nPos = FTopIndex;
  SetScrollInfo(FHandle, SB_VERT, &Info, 1);
}

void TCustomListBox::NotifyParent(WORD Code) {
  if (HandleAllocated() && Parent() && Parent()->HandleAllocated())
    SendMessage(Parent()->Handle(), TWMCommand::Make(0, Code, FHandle));
}

void TCustomListBox::CNCommand(TWMCommand& Message) {
  switch (Message.NotifyCode()) {
  case LBN_SELCHANGE:
    Click();
    break;
  case LBN_DBLCLK:
    DblClick();
    break;
  default:
    break;
  }
}

void TCustomListBox::SelectRange(Integer From, Integer To) {
  if (From > To) std::swap(From, To);
  for (Integer I = 0; I < Count(); ++I) {
    const bool Inside = I >= From && I <= To;
    if (Selected(I) != Inside) SetSelected(I, Inside);
  }
}

void TCustomListBox::Choose(Integer Index, bool Shift, bool Ctrl) {
  if (Index < 0 || Index >= Count()) return;
  if (!FMultiSelect) {
    SetSelected(Index, true);
    FAnchor = Index;
  } else if (!FExtendedSelect) {
    // Multiple selection: each click toggles one item.
    SetSelected(Index, !Selected(Index));
    FAnchor = Index;
  } else if (Shift && FAnchor >= 0) {
    SelectRange(FAnchor, Index);
  } else if (Ctrl) {
    SetSelected(Index, !Selected(Index));
    FAnchor = Index;
  } else {
    SelectRange(Index, Index);
    FAnchor = Index;
  }
  SetCaret(Index);
  NotifyParent(LBN_SELCHANGE);
}

Integer TCustomListBox::FindString(const String& S, Integer After, bool Exact) const {
  if (IsVirtual() && FOnDataFind) return FOnDataFind(const_cast<TCustomListBox*>(this), S);
  const Integer N = Count();
  for (Integer Step = 1; Step <= N; ++Step) {
    const Integer I = (After + Step) % N;
    const String Text = ItemText(I);
    const String Head = Exact ? Text : Utf8Copy(Text, 0, Utf8Length(S));
    if (AnsiCompareText(Head, S) == 0) return I;
  }
  return -1;
}

void TCustomListBox::TypeSearch(char32_t Char) {
  const std::int64_t Now = std::int64_t(GetTickCount64());
  if (Now - FSearchTime >= std::int64_t(FAutoCompleteDelay)) FSearch.clear();
  FSearchTime = Now;
  FSearch += Utf8EncodeChar(Char);
  const Integer Found = FindString(FSearch, std::max<Integer>(FCaret, 0) - 1, false);
  if (Found >= 0) Choose(Found, false, false);
}

void TCustomListBox::DefaultHandler(TMessage& Message) {
  const WPARAM W = Message.WParam;
  const LPARAM L = Message.LParam;
  switch (Message.Msg) {
  case WM_GETDLGCODE:
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    return;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: {
    // Focusing runs the enter handlers, which may free the list box.
    TWeakRef<TObject> Alive(this);
    if (FHandle && GetFocus() != FHandle && CanFocus()) ::SetFocus(FHandle);
    if (!Alive) return;
    const Integer Index = ItemAtPos({SHORT(LOWORD(L)), SHORT(HIWORD(L))}, true);
    if (Message.Msg == WM_LBUTTONDBLCLK) {
      if (Index >= 0) NotifyParent(LBN_DBLCLK);
      return;
    }
    Choose(Index, (W & MK_SHIFT) != 0, (W & MK_CONTROL) != 0);
    return;
  }
  case WM_KEYDOWN: {
    if (Count() == 0) return;
    const Integer Page = std::max<Integer>(VisibleCount() - 1, 1);
    const Integer From = std::max<Integer>(FCaret, 0);
    Integer Target = -1;
    switch (W) {
    case VK_UP:
      Target = FCaret < 0 ? 0 : From - 1;
      break;
    case VK_DOWN:
      Target = FCaret < 0 ? 0 : From + 1;
      break;
    case VK_LEFT:
    case VK_RIGHT:
      // Sideways moves only between columns, to the same row.
      if (!IsMultiColumn()) return;
      Target = FCaret < 0 ? 0 : From + (W == VK_LEFT ? -1 : 1) * RowsPerColumn();
      break;
    case VK_PRIOR:
      Target = From - Page;
      break;
    case VK_NEXT:
      Target = From + Page;
      break;
    case VK_HOME:
      Target = 0;
      break;
    case VK_END:
      Target = Count() - 1;
      break;
    case VK_SPACE:
      if (FMultiSelect && FCaret >= 0) Choose(FCaret, false, true);
      return;
    default:
      return;
    }
    Target = std::clamp<Integer>(Target, 0, Count() - 1);
    if (FMultiSelect && !FExtendedSelect) return SetCaret(Target);
    if (FMultiSelect && IsListKeyHeld(VK_CONTROL) && !IsListKeyHeld(VK_SHIFT))
      return SetCaret(Target);
    Choose(Target, IsListKeyHeld(VK_SHIFT), false);
    return;
  }
  case WM_CHAR:
    if (FAutoComplete && W >= 32) TypeSearch(char32_t(W));
    return;
  case WM_VSCROLL: {
    const Integer Page = VisibleCount();
    switch (LOWORD(W)) {
    case SB_LINEUP:
      SetTopIndex(FTopIndex - 1);
      break;
    case SB_LINEDOWN:
      SetTopIndex(FTopIndex + 1);
      break;
    case SB_PAGEUP:
      SetTopIndex(FTopIndex - Page);
      break;
    case SB_PAGEDOWN:
      SetTopIndex(FTopIndex + Page);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      SetTopIndex(SHORT(HIWORD(W)));
      break;
    case SB_TOP:
      SetTopIndex(0);
      break;
    case SB_BOTTOM:
      SetTopIndex(Count());
      break;
    default:
      break;
    }
    return;
  }
  case WM_MOUSEWHEEL: {
    // A signed division: WHEEL_DELTA is unsigned, as the platform's.
    const Integer Notches = GET_WHEEL_DELTA_WPARAM(W) / Integer(WHEEL_DELTA);
    const Integer Step = WheelScrollStep(VisibleCount());
    if (IsMultiColumn())
      ScrollColumns(FTopIndex / RowsPerColumn() - Notches);
    else
      SetTopIndex(FTopIndex - Notches * Step);
    Message.Result = 0;
    return;
  }
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    Invalidate();
    NotifyParent(Message.Msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
    break;
  case WM_ERASEBKGND:
    Message.Result = 1;
    return;
  case LB_ADDSTRING:
  case LB_INSERTSTRING: {
    if (IsVirtual()) return void(Message.Result = LB_ERR);
    const TLBString Add(Message);
    const String S = Add.Text() ? Add.Text() : "";
    const Integer At = Message.Msg == LB_ADDSTRING ? -1 : Add.Index();
    if (At > Count()) return void(Message.Result = LB_ERR);
    Message.Result = InsertItem(At, S, nullptr);
    return;
  }
  case LB_DELETESTRING:
    if (Integer(W) >= Count()) return void(Message.Result = LB_ERR);
    DeleteItem(Integer(W));
    Message.Result = Count();
    return;
  case LB_RESETCONTENT:
    ResetContent();
    return;
  case LB_GETCOUNT:
    Message.Result = Count();
    return;
  case LB_SETCOUNT:
    if (!IsVirtual()) return void(Message.Result = LB_ERR);
    SetCount(Integer(W));
    return;
  case LB_GETTEXT:
  case LB_GETTEXTLEN: {
    if (Integer(W) >= Count()) return void(Message.Result = LB_ERR);
    const String S = ItemText(Integer(W));
    if (char* Buffer = Message.Msg == LB_GETTEXT ? TLBGetText(Message).Buffer() : nullptr) {
      std::copy(S.begin(), S.end(), Buffer);
      Buffer[S.size()] = 0;
    }
    Message.Result = static_cast<LRESULT>(S.size());
    return;
  }
  case LB_GETITEMDATA:
    if (Integer(W) >= Count() || IsVirtual()) return void(Message.Result = LB_ERR);
    TLBItemData(Message).SetResultData(FList[size_t(W)].Object);
    return;
  case LB_SETITEMDATA:
    if (Integer(W) >= Count() || IsVirtual()) return void(Message.Result = LB_ERR);
    FList[size_t(W)].Object = TLBItemData(Message).Data();
    return;
  case LB_SETCURSEL:
    if (FMultiSelect) return void(Message.Result = LB_ERR);
    SetItemIndex(Integer(std::int32_t(W)));
    Message.Result = Integer(std::int32_t(W)) < 0 ? LB_ERR : ItemIndex();
    return;
  case LB_GETCURSEL:
    Message.Result = FMultiSelect ? FCaret : ItemIndex();
    return;
  case LB_SETSEL: {
    if (!FMultiSelect) return void(Message.Result = LB_ERR);
    const Integer Index = Integer(std::int32_t(L));
    for (Integer I = 0; I < Count(); ++I)
      if (Index == -1 || I == Index) SetSelected(I, W != 0);
    return;
  }
  case LB_GETSEL:
    if (Integer(W) >= Count()) return void(Message.Result = LB_ERR);
    Message.Result = Selected(Integer(W)) ? 1 : 0;
    return;
  case LB_GETSELCOUNT:
    Message.Result = FMultiSelect ? SelCount() : LB_ERR;
    return;
  case LB_GETSELITEMS: {
    if (!FMultiSelect) return void(Message.Result = LB_ERR);
    Integer* Out = TLBGetSelItems(Message).Items();
    Integer N = 0;
    for (Integer I = 0; I < Count() && N < Integer(W); ++I)
      if (Selected(I)) Out[N++] = I;
    Message.Result = N;
    return;
  }
  case LB_GETTOPINDEX:
    Message.Result = FTopIndex;
    return;
  case LB_SETTOPINDEX:
    SetTopIndex(Integer(W));
    return;
  case LB_SETCARETINDEX:
    if (Integer(W) >= Count()) return void(Message.Result = LB_ERR);
    SetCaret(Integer(W));
    return;
  case LB_GETCARETINDEX:
    Message.Result = FCaret;
    return;
  case LB_SETANCHORINDEX:
    FAnchor = Integer(W);
    return;
  case LB_GETANCHORINDEX:
    Message.Result = FAnchor;
    return;
  case LB_GETITEMHEIGHT:
    Message.Result = HeightOf(Integer(W));
    return;
  case LB_SETITEMHEIGHT:
    if (FStyle == lbOwnerDrawVariable && Integer(W) < Integer(FList.size()))
      FList[size_t(W)].Height = std::max<Integer>(LOWORD(L), 1), Invalidate();
    else
      SetItemHeight(LOWORD(L));
    return;
  case LB_GETITEMRECT:
    if (Integer(W) >= Count()) return void(Message.Result = LB_ERR);
    *TLBGetItemRect(Message).Rect() = ItemRect(Integer(W));
    Message.Result = 1;
    return;
  case LB_ITEMFROMPOINT: {
    const Integer Index = ItemAtPos({SHORT(LOWORD(L)), SHORT(HIWORD(L))}, true);
    Message.Result =
        Index >= 0 ? MAKELONG(Index, 0) : MAKELONG(std::max<Integer>(Count() - 1, 0), 1);
    return;
  }
  case LB_FINDSTRING:
  case LB_FINDSTRINGEXACT:
  case LB_SELECTSTRING: {
    const TLBString Find(Message);
    const String S = Find.Text() ? Find.Text() : "";
    const Integer Found =
        Count() == 0 ? -1 : FindString(S, Find.Index(), Message.Msg == LB_FINDSTRINGEXACT);
    if (Message.Msg == LB_SELECTSTRING && Found >= 0) SetItemIndex(Found);
    Message.Result = Found;
    return;
  }
  case LB_SETHORIZONTALEXTENT:
    SetScrollWidth(Integer(W));
    return;
  case LB_SETTABSTOPS:
    Message.Result = SetTabStops(W, TLBSetTabStops(Message).Stops()) ? 1 : 0;
    return;
  case LB_GETHORIZONTALEXTENT:
    Message.Result = FScrollWidth;
    return;
  case LB_SETCOLUMNWIDTH:
    FColumnWidth = std::max<Integer>(Integer(std::int32_t(W)), 1);
    SetTopIndex(FTopIndex);
    return;
  case WM_HSCROLL: {
    // Columns scroll by whole columns, anything else by pixels.
    const bool ByColumn = IsMultiColumn();
    const Integer Pos = ByColumn ? FTopIndex / RowsPerColumn() : FScrollX;
    const Integer Line = ByColumn ? 1 : std::max<Integer>(FItemHeight / 2, 1);
    const Integer Page = ByColumn ? VisibleColumns() : ClientWidth();
    Integer To = Pos;
    switch (LOWORD(W)) {
    case SB_LINELEFT:
      To = Pos - Line;
      break;
    case SB_LINERIGHT:
      To = Pos + Line;
      break;
    case SB_PAGELEFT:
      To = Pos - Page;
      break;
    case SB_PAGERIGHT:
      To = Pos + Page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      To = SHORT(HIWORD(W));
      break;
    case SB_LEFT:
      To = 0;
      break;
    case SB_RIGHT:
      To = ByColumn ? ColumnCount() : FScrollWidth;
      break;
    default:
      return;
    }
    if (ByColumn)
      ScrollColumns(To);
    else
      ScrollHorizontally(To);
    return;
  }
  case WM_SIZE:
    FitColumnWidth();
    ScrollHorizontally(FScrollX);
    // A list grown below its last row shows the rows above instead.
    SetTopIndex(FTopIndex);
    break;
  default:
    break;
  }
  TCustomControl::DefaultHandler(Message);
}

// --- Painting --------------------------------------------------------------------------------

void TCustomListBox::FetchPaintAhead() const {
  // The items a paint shows, their texts mostly held in them.
  const std::size_t Top = std::size_t(FTopIndex);
  if (Top >= FList.size()) return;
  const std::size_t Rows = std::size_t(FHeight / std::max(FItemHeight, 1) + 1);
  FetchObjectAhead(&FList[Top], std::min(Rows, FList.size() - Top) * sizeof(TItem));
}

void TCustomListBox::Paint() {
  TCanvas* C = Canvas();
  const bool Focus = FHandle && GetFocus() == FHandle;
  const TRect Client = ClientRect();
  if (ShowsPlainRows(Client, Focus)) [[likely]]
    return PaintPlainRows(Client);
  if (IsMultiColumn()) {
    C->Brush()->SetColor(Color());
    C->FillRect(Client);
  }
  const bool Plain = DrawsItemsItself();
  // Taken once, before the items: taken after an item's fill, it would
  // select the fill's brush, which the items' own drawing does not need.
  const HDC DC = C->Handle();
  // A row's rectangle follows the last one's (as ItemRect gives it, without
  // summing the rows above and asking the window's size for each).
  const Integer Right = std::max(Client.Width(), FScrollWidth) - FScrollX;
  Integer Y = 0;
  for (Integer I = FTopIndex; I < Count(); ++I) {
    const TRect R = IsMultiColumn() ? RareItemRect(I) : TRect{-FScrollX, Y, Right, Y + HeightOf(I)};
    if (R.Top >= Client.Bottom || R.Left >= Client.Right) break;
    Y = R.Bottom;
    UINT State = 0;
    if (Selected(I)) State |= ODS_SELECTED;
    if (Focus && I == FCaret) State |= ODS_FOCUS;
    if (!IsEnabledInTree()) State |= ODS_DISABLED;
    DRAWITEMSTRUCT Item;
    Item.CtlType = ODT_LISTBOX;
    Item.itemID = UINT(I);
    Item.itemAction = ODA_DRAWENTIRE;
    Item.itemState = State;
    Item.hwndItem = FHandle;
    Item.hDC = DC;
    Item.rcItem = R;
    Item.itemData = IsVirtual() ? 0 : ULONG_PTR(FList[size_t(I)].Object);
    // Items that nothing else could see skip the message.
    if (Plain) [[likely]]
      PaintItem(Item);
    else
      SendDrawItem(Item);
  }
  if (!IsMultiColumn() && Y < Client.Bottom) {
    C->Brush()->SetColor(Color());
    C->FillRect({0, Y, Client.Right, Client.Bottom});
  }
}

bool TCustomListBox::ShowsPlainRows(const TRect& Client, bool Focus) {
  if (IsMultiColumn() || IsVirtual() || !DrawsItemsItself()) return false;
  for (Integer I = FTopIndex, Y = 0; I < Count() && Y < Client.Bottom; ++I, Y += FItemHeight) {
    const TItem& Item = FList[size_t(I)];
    if (Item.Selected || (Focus && I == FCaret) || Item.Text.find('\t') != String::npos)
      return false;
  }
  return true;
}

void TCustomListBox::PaintPlainRows(const TRect& Client) {
  TControlCanvas* C = Canvas();
  C->AssignFont(Font(), FontStamp());
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  if (!IsEnabledInTree()) [[unlikely]]
    C->Font()->SetColor(clGrayText);
  C->RequiredState({csHandleValid, csFontValid});
  const HDC DC = C->HandleWithBrushPending();
  const Integer OldMode = SetBkMode(DC, TRANSPARENT);
  // Each text is cut at its row's bottom, as the next row's fill cut it.
  const UINT Options = ETO_CLIPPED | (UINT(C->TextFlags()) & ~UINT(ETO_OPAQUE));
  for (Integer I = FTopIndex, Y = 0; I < Count() && Y < Client.Bottom; ++I, Y += FItemHeight) {
    const String& Text = FList[size_t(I)].Text;
    const RECT Row{Client.Left, Client.Top, Client.Right, Y + FItemHeight};
    ExtTextOut(DC, 2 - FScrollX, Y, Options, &Row, Text.data(), UINT(Text.size()), nullptr);
  }
  SetBkMode(DC, OldMode);
}

void TCustomListBox::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  if (PaintsWholeClient()) return Message.SetResult(1);
  DispatchInherited(StaticClass(), Message);
}

bool TCustomListBox::ClassLeavesPaintingToDefault() const {
  // Its own WMEraseBkgnd answers at once when its paint fills the client,
  // and it leaves WM_PAINT and WM_NCPAINT alone.
  return ClassType() == TCustomListBox::StaticClass() || ClassType() == TListBox::StaticClass();
}

bool TCustomListBox::PaintsWholeClient() const {
  // A plain list box of this class fills every item and the space below
  // them itself; owner-drawn items and classes with their own item drawing
  // may rely on the background. Its style changes make the window again.
  return (!IsOwnerDrawn() && ClassType() == TListBox::StaticClass()) ||
         TCustomControl::PaintsWholeClient();
}

void TCustomListBox::SendDrawItem(DRAWITEMSTRUCT& Item) {
  // Owner-drawn items reach CN_DRAWITEM by way of the parent, as the window
  // system sends them; others go to it straight.
  if (IsOwnerDrawn() && Parent() && Parent()->HandleAllocated())
    SendMessage(Parent()->Handle(), TWMDrawItem::Make(&Item));
  else
    Perform(TWMDrawItem::Make(&Item, CN_DRAWITEM));
}

bool TCustomListBox::DrawsItemsItself() {
  // Of the plain class no override can draw an item or see its message; a
  // replaced window procedure may.
  return !IsOwnerDrawn() && ClassType() == TListBox::StaticClass() &&
         WindowProc() == TWndMethod(this, &TControl::WndProc);
}

void TCustomListBox::CNDrawItem(TWMDrawItem& Message) {
  PaintItem(*Message.DrawItemStruct());
  Message.SetResult(1);
}

void TCustomListBox::PaintItem(const DRAWITEMSTRUCT& Item) {
  TOwnerDrawState State;
  if (Item.itemState & ODS_SELECTED) State.Include(odSelected);
  if (Item.itemState & ODS_FOCUS) State.Include(odFocused);
  if (Item.itemState & ODS_DISABLED) State.Include(odDisabled);
  // Skipped unless the last item or the control changed the font.
  TControlCanvas* C = Canvas();
  C->AssignFont(Font(), FontStamp());
  C->Brush()->SetStyle(bsSolid);
  if (State.Contains(odSelected)) [[unlikely]]
    UseSelectedColors(C);
  else
    C->Brush()->SetColor(Color());
  const Integer Index = Integer(Item.itemID);
  const TRect R = Item.rcItem;
  if (IsOwnerDrawn() && FOnDrawItem) [[unlikely]]
    FOnDrawItem(this, Index, R, State);
  else
    DrawItem(Index, R, State);
  if (State.Contains(odFocused)) [[unlikely]]
    DrawItemFocus(C, R);
}

void TCustomListBox::UseSelectedColors(TCanvas* C) {
  C->Brush()->SetColor(clHighlight);
  C->Font()->SetColor(clHighlightText);
}

void TCustomListBox::DrawItemFocus(TCanvas* C, const TRect& R) {
  C->Brush()->SetColor(clWindow);
  C->Font()->SetColor(clWindowText);
  C->DrawFocusRect(R);
}

void TCustomListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  TCanvas* C = Canvas();
  if (!IsEnabledInTree() && !State.Contains(odSelected)) [[unlikely]]
    C->Font()->SetColor(clGrayText);
  C->FillRect(Rect);
  const String Text = ItemText(Index);
  if (Text.find('\t') != String::npos) [[unlikely]]
    DrawItemWithTabs(Rect, Text);
  else
    DrawFilledItemText(C, Rect.Left + 2, Rect.Top, Text);
}

void TCustomListBox::DrawItemWithTabs(TRect Rect, const String& Text) {
  if (FHandle && (GetWindowLong(FHandle, GWL_STYLE) & LBS_USETABSTOPS))
    DrawTabbedText(Rect, Text);
  else
    DrawFilledItemText(Canvas(), Rect.Left + 2, Rect.Top, Text);
}

void TCustomListBox::DrawFilledItemText(TCanvas* C, Integer X, Integer Y, const String& Text) {
  // The item is filled in the brush's colour already: its text goes on
  // without filling its own box again, so the brush need not be selected.
  // Nothing follows on from the text's end, so it is not measured to move
  // the pen there.
  C->RequiredState({csHandleValid, csFontValid});
  const HDC DC = C->HandleWithBrushPending();
  const Integer OldMode = SetBkMode(DC, TRANSPARENT);
  ExtTextOut(DC, X, Y, UINT(C->TextFlags()), nullptr, Text.data(), UINT(Text.size()), nullptr);
  SetBkMode(DC, OldMode);
}

void TCustomListBox::DrawTabbedText(TRect Rect, const String& Text) {
  TCanvas* C = Canvas();
  // A dialog unit is a quarter of the font's average character width.
  static const String Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const Integer AveWidth = (C->TextWidth(Alphabet) / 26 + 1) / 2;
  const Integer Spacing = std::max<Integer>(FTabStop * AveWidth / 4, 1);
  const Integer Left = Rect.Left + 2;
  Integer X = 0;
  for (size_t From = 0;;) {
    const size_t Tab = Text.find('\t', From);
    const String Piece = Text.substr(From, Tab == String::npos ? String::npos : Tab - From);
    DrawFilledItemText(C, Left + X, Rect.Top, Piece);
    X += C->TextWidth(Piece);
    if (Tab == String::npos) return;
    X = (X / Spacing + 1) * Spacing;
    From = Tab + 1;
  }
}

TUnit ListBoxesUnit() {
  return {"ListBoxes", [] { RegisterClasses({TListBox::StaticClass()}); },
          [] { UnRegisterClasses({TListBox::StaticClass()}); }};
}
