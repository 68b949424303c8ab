#include "editors/gwLookupEdit.h"

#include <algorithm>

#include "data/gwDataController.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataUtils.h"
#include "editors/framework/gwEditDataBinding.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"

// --- Lookup data -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomLookupEditLookupData) {}

TgwCustomLookupEditLookupData::TgwCustomLookupEditLookupData(TPersistent* AOwner)
    : TgwCustomTextEditLookupData(AOwner), FKey(Null()) {}

TgwCustomLookupEdit* TgwCustomLookupEditLookupData::Edit() const {
  return static_cast<TgwCustomLookupEdit*>(OwnerEdit());
}

TgwCustomLookupEditProperties* TgwCustomLookupEditLookupData::LookupProperties() const {
  return As<TgwCustomLookupEditProperties>(gwEditActiveProperties(OwnerEdit()));
}

TgwCustomDataController* TgwCustomLookupEditLookupData::DataController() const {
  return LookupProperties()->ListDataController();
}

template <class F> void TgwCustomLookupEditLookupData::Locked(F ABody) {
  TgwCustomLookupEditProperties* P = LookupProperties();
  TWeakRef<TgwCustomLookupEditProperties> Alive(P);
  P->BeginLock();
  TryFinally(ABody, [&] {
    if (Alive) P->EndLock();
  });
}

bool TgwCustomLookupEditLookupData::HasDisplayColumn() const {
  return LookupProperties()->EffectiveDisplayColumnIndex() != -1;
}

void TgwCustomLookupEditLookupData::MarkFocusedRow(bool ASelected) {
  if (TgwCustomDataController* C = DataController()) C->SetFocusedSelected(ASelected);
}

void TgwCustomLookupEditLookupData::TakeRecord(Integer ARecordIndex) {
  DataController()->FocusRecord(ARecordIndex);
  SetCurrentKeyFromRecord(ARecordIndex);
}

Integer TgwCustomLookupEditLookupData::ItemCount() const {
  TgwCustomDataController* C = DataController();
  return C ? C->StoredRecordTotal() : 0;
}

bool TgwCustomLookupEditLookupData::CalcListSize(TSize& ASize, Integer AMaxHeight, Integer) {
  TgwCustomLookupEditProperties* P = LookupProperties();
  if (AMaxHeight > 0 && AMaxHeight < ASize.cy) ASize.cy = AMaxHeight;
  if (P->AdjustsListHeight()) ASize.cy = P->FitListHeight(ASize.cy);
  return true;
}

void TgwCustomLookupEditLookupData::HookA() {
  LookupProperties()->ListHookB(FKey);
}

bool TgwCustomLookupEditLookupData::ContainsText(const String& AText) {
  return LookupProperties()->IsLookupItemText(AText);
}

TWinControl* TgwCustomLookupEditLookupData::ActiveControl() {
  return LookupProperties()->ListActiveControl();
}

void TgwCustomLookupEditLookupData::GetDisplayText(const Variant& AKey, String& AText) {
  LookupProperties()->DisplayTextOfKey(AKey, AText);
}

TPoint TgwCustomLookupEditLookupData::ListExtent() {
  TgwCustomLookupEditProperties* P = LookupProperties();
  TgwCustomDataController* C = DataController();
  const Integer Rows =
      C ? std::max(1, std::min(P->DropDownRows(), C->VisibleRowTotal())) : P->DropDownRows();
  return {P->ListContentWidth(), P->ListHeightForRows(Rows)};
}

void TgwCustomLookupEditLookupData::PrepareList(TWinControl* AParent) {
  if (TgwCustomLookupGrid* Grid = LookupProperties()->ListGrid()) Grid->SetParent(AParent);
}

bool TgwCustomLookupEditLookupData::IsMouseOverList(const TPoint& P) {
  TgwCustomLookupGrid* Grid = LookupProperties()->ListGrid();
  return Grid && LookupProperties()->IsPointOnListRow(Grid->ScreenToClient(P));
}

void TgwCustomLookupEditLookupData::PositionList(const TRect& ARect) {
  TgwCustomLookupGrid* Grid = LookupProperties()->ListGrid();
  if (!Grid) return;
  Grid->SetBounds(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
  Grid->HandleNeeded();
  LookupProperties()->ShowListFocusedRow();
}

bool TgwCustomLookupEditLookupData::HasNoRecords() {
  TgwCustomDataController* C = DataController();
  return !HasDisplayColumn() || !C || C->StoredRecordTotal() == 0;
}

void TgwCustomLookupEditLookupData::CloseList() {
  TgwCustomLookupEditProperties* P = LookupProperties();
  ClearListFilter();
  FVisible = false;
  P->SetListHandlers(nullptr, nullptr, nullptr);
  P->ReleaseListCapture();
  P->ListClosingHook();
  P->UnlockListData();
}

void TgwCustomLookupEditLookupData::DetachList() {
  LookupProperties()->DetachList();
}

void TgwCustomLookupEditLookupData::OpenList() {
  TgwCustomLookupEditProperties* P = LookupProperties();
  P->LockListData();
  P->ListOpeningHook();
  P->SetListHandlers(TgwLookupGridCloseUpEvent(this, &TgwCustomLookupEditLookupData::ListClosedUp),
                     TNotifyEvent(this, &TgwCustomLookupEditLookupData::ListFocusedRowChanged),
                     TNotifyEvent(this, &TgwCustomLookupEditLookupData::ListClicked));
  TgwCustomLookupEdit* E = Edit();
  TgwContainerStyle* Style = gwContainerCurrentStyle(E);
  P->InitializeListLook(E->PopupLookAndFeel(), Style->Color(), Style->VisibleFont());
  P->ListShowing();
  FVisible = true;
  SyncListFocus();
  TextChanged();
}

void TgwCustomLookupEditLookupData::StepTo(Integer ADirection, bool ACycle) {
  TgwCustomDataController* C = DataController();
  if (!C || C->StoredRecordTotal() == 0) return;
  TgwCustomLookupEditProperties* P = LookupProperties();
  Locked([&] {
    ClearListFilter();
    ResizeListIfNeeded();
    P->LockListData();
    TryFinally(
        [&] {
          if (ADirection == 0) return C->FocusFirstRow();
          if (ADirection == 1) return C->FocusLastRow();
          FocusKeyRecord();
          const bool Forward = ADirection == 2 || ADirection == 5;
          if (Forward && ACycle && C->IsLastRowFocused()) return C->FocusFirstRow();
          if (!Forward && ACycle && C->IsFirstRowFocused()) return C->FocusLastRow();
          if (ADirection == 2) return C->FocusNextRow();
          if (ADirection == 3) return C->GoToPrior();
          C->MoveFocusBy(Forward ? P->DropDownRows() : -P->DropDownRows());
        },
        [&] { P->UnlockListData(); });
    const Integer Record = C->GetFocusedRecordIndex();
    SetCurrentKeyFromRecord(Record);
    MarkFocusedRow(Record != -1);
  });
  // While the list shows, Enter or a click takes the row; Esc leaves the value.
  if (!FVisible) FireSelectItem();
}

bool TgwCustomLookupEditLookupData::SearchText(String& AText, String& ATail) {
  TgwCustomLookupEditProperties* P = LookupProperties();
  TgwCustomDataController* C = DataController();
  if (!HasDisplayColumn() || !C) return false;
  const Integer Column = P->EffectiveDisplayColumnIndex();
  bool Found = false;
  Locked([&] {
    const bool Filtering = FVisible && P->UsesIncrementalFiltering();
    Integer Record = -1;
    if (Filtering && !AText.empty()) {
      const String Previous = C->GetIncrementalFilterText();
      Record = C->SetIncrementalFilter(Column, AText);
      if (Record == -1 && P->DropDownListStyle() != lsEditList)
        C->SetIncrementalFilter(Column, Previous);
    } else {
      if (Filtering) C->ClearIncrementalFilter();
      Record = P->LocateRecordByText(Column, AText, true);
    }
    if (Filtering) ResizeListIfNeeded();
    if (Record == -1) return MarkFocusedRow(false);
    TakeRecord(Record);
    String Shown;
    C->ReadCellText(Record, Column, Shown);
    const size_t Length = Utf8Length(AText);
    AText = Utf8Copy(Shown, 0, Length);
    ATail = Utf8Copy(Shown, Length, Utf8Length(Shown));
    MarkFocusedRow(true);
    Found = true;
  });
  return Found;
}

void TgwCustomLookupEditLookupData::SelectFocusedItem() {
  TgwCustomDataController* C = DataController();
  if (!C || C->GetSelectedCount() != 1 || !C->IsRowSelected(C->GetFocusedRowIndex())) return;
  SetCurrentKeyFromRecord(C->GetFocusedRecordIndex());
  FireSelectItem();
}

void TgwCustomLookupEditLookupData::AssignCurrentKey(const Variant& AKey) {
  FKey = AKey;
  SyncListFocus();
}

void TgwCustomLookupEditLookupData::TextChangedIfSearchable() {
  if (Edit()->TextNeedsListSync()) Locked([&] { TextChanged(); });
}

void TgwCustomLookupEditLookupData::TextChanged() {
  TgwCustomLookupEditProperties* P = LookupProperties();
  if (P->IsInListDataChanged()) return;
  TgwCustomDataController* C = DataController();
  const String Text = Edit()->Text();
  if (FVisible && P->UsesIncrementalFiltering() && C && C->ApplyIncrementalFilterText(Text))
    ResizeListIfNeeded();
  bool Found = false;
  if (HasDisplayColumn() && C) {
    const Integer Record = C->GetFocusedRecordIndex();
    if (Record != -1)
      Found =
          gwSameTextOrPrefix(C->CellText(Record, P->EffectiveDisplayColumnIndex()), Text, false);
    if (!Found || !FVisible) {
      const Integer Exact = P->LocateRecordByText(P->EffectiveDisplayColumnIndex(), Text, false);
      if (Exact != -1) {
        TakeRecord(Exact);
        Found = true;
      }
    }
  }
  MarkFocusedRow(Found);
}

void TgwCustomLookupEditLookupData::FireCurrentKeyChanged() {
  if (TNotifyEvent Handler = GetOnCurrentKeyChanged()) Handler(this);
}

void TgwCustomLookupEditLookupData::SetCurrentKeyFromRecord(Integer ARecordIndex) {
  FKey = ARecordIndex;
}

void TgwCustomLookupEditLookupData::FocusKeyRecord() {
  TgwCustomDataController* C = DataController();
  if (!C) return;
  C->FocusRecord(VarIsNull(FKey) || VarIsEmpty(FKey) ? -1 : FKey.AsInteger());
}

void TgwCustomLookupEditLookupData::ListClicked(TObject*) {
  SelectFocusedItem();
}

void TgwCustomLookupEditLookupData::ListClosedUp(TObject*, bool AAccept) {
  Edit()->CloseUpWithReason(AAccept ? gwcuAccept : gwcuCancel);
}

bool TgwCustomLookupEditLookupData::IsFocusedSelectedItem() {
  TgwCustomDataController* C = DataController();
  return C && C->GetFocusedRowIndex() != -1 && C->IsRowSelected(C->GetFocusedRowIndex());
}

bool TgwCustomLookupEditLookupData::LocateExactText(const String& AText) {
  TgwCustomLookupEditProperties* P = LookupProperties();
  if (!HasDisplayColumn() || !DataController()) return false;
  const Integer Record = P->LocateRecordByText(P->EffectiveDisplayColumnIndex(), AText, false);
  if (Record == -1) {
    MarkFocusedRow(false);
    return false;
  }
  TakeRecord(Record);
  MarkFocusedRow(true);
  return true;
}

void TgwCustomLookupEditLookupData::ClearListFilter() {
  if (TgwCustomDataController* C = DataController()) C->ClearIncrementalFilter();
}

void TgwCustomLookupEditLookupData::SyncListFocus() {
  FocusKeyRecord();
  LookupProperties()->ShowListFocusedRow();
}

void TgwCustomLookupEditLookupData::ResizeListIfNeeded() {
  TgwCustomLookupEdit* E = Edit();
  TgwCustomDataController* C = DataController();
  if (!FVisible || !C || !E->PopupWindow() || !gwIsPopupShown(E->PopupWindow())) return;
  TgwCustomLookupEditProperties* P = LookupProperties();
  const Integer Rows = std::max(1, std::min(C->VisibleRowTotal(), P->DropDownRows()));
  TgwCustomLookupGrid* Grid = P->ListGrid();
  if (!Grid || P->ListHeightForRows(Rows) == Grid->ClientHeight()) return;
  if (!E->PopupUserResized()) E->GiveUpPopupHeight();
  E->PositionPopup();
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomLookupEditProperties) {}

TgwCustomLookupEditProperties::TgwCustomLookupEditProperties(TPersistent* AOwner)
    : TgwCustomComboBoxProperties(AOwner) {
  FPopupAutoSize = false;
  FPopupHeight = 0;
  FPopupWidth = 0;
  FPopupSizeable = false;
  SetDropDownListStyle(lsEditFixedList);
}

void TgwCustomLookupEditProperties::Assign(TPersistent* Source) {
  auto* From = dynamic_cast<TgwCustomLookupEditProperties*>(Source);
  if (!From) return TgwCustomComboBoxProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomComboBoxProperties::Assign(Source);
    if (!IsBoundToLookupField()) SetDisplayColumnIndex(From->DisplayColumnIndex());
    FIncrementalFiltering = From->FIncrementalFiltering;
  });
}

bool TgwCustomLookupEditProperties::IsListDataChangeLocked() const {
  TgwCustomDataController* C = ListDataController();
  return C && C->IsDataChangeLocked();
}

Integer TgwCustomLookupEditProperties::EffectiveDisplayColumnIndex() const {
  const Integer Index = DisplayColumnIndex();
  return Index < ListColumnCount() ? Index : ListColumnCount() - 1;
}

TWinControl* TgwCustomLookupEditProperties::ListActiveControl() const {
  return ListGrid();
}

void TgwCustomLookupEditProperties::StopListDataListening() {
  if (TgwCustomDataController* C = ListDataController())
    C->RemoveDataChangedListener(
        TNotifyEvent(this, &TgwCustomLookupEditProperties::HandleListDataChanged));
}

void TgwCustomLookupEditProperties::StartListDataListening() {
  if (TgwCustomDataController* C = ListDataController())
    C->AddDataChangedListener(
        TNotifyEvent(this, &TgwCustomLookupEditProperties::HandleListDataChanged), this);
}

Integer TgwCustomLookupEditProperties::LocateRecordByText(Integer AItemIndex, const String& AText,
                                                          bool APartial) {
  TgwCustomDataController* C = ListDataController();
  return C ? C->FindRecordByText(0, AItemIndex, AText, APartial, false, true) : -1;
}

void TgwCustomLookupEditProperties::DisplayTextOfKey(const Variant&, String& AText) {
  AText.clear();
}

void TgwCustomLookupEditProperties::EmptyKeyValue(Variant& AValue) const {
  AValue = Null();
}

void TgwCustomLookupEditProperties::HandleListDataChanged(TObject*) {
  if (FInListDataChanged || IsLocked() || IsListDataChangeLocked()) return;
  TgwFlagGuard Busy(this, FInListDataChanged);
  RaiseChanged();
}

void TgwCustomLookupEditProperties::LockListData() {
  if (TgwCustomDataController* C = ListDataController()) C->LockDataChanged();
}

void TgwCustomLookupEditProperties::UnlockListData() {
  if (TgwCustomDataController* C = ListDataController()) C->UnlockDataChanged();
}

void TgwCustomLookupEditProperties::SetDisplayColumnIndex(Integer AIndex) {
  const Integer Clamped = std::max(0, std::min(AIndex, ListColumnCount() - 1));
  if (Clamped == FDisplayColumnIndex) return;
  FDisplayColumnIndex = Clamped;
  RaiseChanged();
}

void TgwCustomLookupEditProperties::DetachList() {
  if (TgwCustomLookupGrid* Grid = ListGrid()) Grid->SetParent(nullptr);
}

Cardinal TgwCustomLookupEditProperties::ButtonCapabilityFlags() const {
  const Cardinal Flags = TgwCustomComboBoxProperties::ButtonCapabilityFlags();
  return IsRawTextEditing(false) != TgwEditValueSource::Value ? Flags : Flags | 512;
}

TgwKeyShowing TgwCustomLookupEditProperties::KeyShowing(bool AEditing) const {
  return KeyIsListText() || (HasLookupField() && !AEditing) ? ksConverted : ksListText;
}

void TgwCustomLookupEditProperties::ConvertToDisplayValue(const Variant& AEditValue,
                                                          Variant& ADisplayValue, bool AEditing) {
  const TgwKeyShowing Showing = KeyShowing(AEditing);
  if (Showing == ksConverted)
    return TgwCustomComboBoxProperties::ConvertToDisplayValue(AEditValue, ADisplayValue, AEditing);
  String Text;
  ReadShownKeyText(AEditValue, Showing, Text);
  ADisplayValue = Text;
}

// A cell shows a key for every row painted: its text without a display Variant.

void TgwCustomLookupEditProperties::DisplayTextOfValue(const Variant& AValue, bool AEditing,
                                                       String& AText) {
  const TgwKeyShowing Showing = KeyShowing(AEditing);
  // A key shown through its row is always showable.
  if (Showing == ksConverted ||
      (Showing == ksKey && !TgwCustomTextEditProperties::IsValueShowable(AValue, AEditing)))
    return TgwCustomComboBoxProperties::DisplayTextOfValue(AValue, AEditing, AText);
  ReadShownKeyText(AValue, Showing, AText);
}

void TgwCustomLookupEditProperties::ReadShownKeyText(const Variant& AKey, TgwKeyShowing AShowing,
                                                     String& AText) {
  if (AShowing == ksKey)
    AText = VarToStr(AKey);
  else
    DisplayTextOfKey(AKey, AText);
}

bool TgwCustomLookupEditProperties::IsLookupItemText(const String& AText) const {
  auto* Self = const_cast<TgwCustomLookupEditProperties*>(this);
  return EffectiveDisplayColumnIndex() != -1 && ListDataController() &&
         Self->LocateRecordByText(EffectiveDisplayColumnIndex(), AText, false) != -1;
}

bool TgwCustomLookupEditProperties::IsSpecialInputChar(Word AChar, TShiftState AShift) const {
  switch (AChar) {
  case '!':
  case '&':
  case '(':
  case '"':
    return !AShift.Contains(ssAlt);
  case '#':
  case '$':
    return AShift.Contains(ssCtrl);
  default:
    return false;
  }
}

TClassOf<TgwCustomEdit> TgwCustomLookupEditProperties::EditorType() const {
  return TgwCustomLookupEdit::StaticClass();
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomLookupEdit) {}

TgwCustomLookupEdit::TgwCustomLookupEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetUpLookupEdit();
}

TgwCustomLookupEdit::~TgwCustomLookupEdit() {
  BeginDestruction();
}

void TgwCustomLookupEdit::SetUpLookupEdit() {
  SetUpEditor();
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
  SetUpComboBox();
  ReplaceLookupData(std::make_unique<TgwCustomLookupEditLookupData>(this));
  SetWidth(145);
}

TgwCustomLookupEditLookupData* TgwCustomLookupEdit::LookupEditData() const {
  return LookupData() ? static_cast<TgwCustomLookupEditLookupData*>(LookupData()->Instance())
                      : nullptr;
}

void TgwCustomLookupEdit::BeforeDestruction() {
  TgwCustomLookupGrid* Grid = ActiveProperties()->ListGrid();
  if (Grid && PopupWindow() && Grid->Parent() == PopupWindow()) ActiveProperties()->DetachList();
  TgwCustomComboBox::BeforeDestruction();
}

void TgwCustomLookupEdit::BeginPosting() {
  ActiveProperties()->BeginLock();
  TgwCustomComboBox::BeginPosting();
}

void TgwCustomLookupEdit::EndPosting() {
  TgwCustomComboBox::EndPosting();
  ActiveProperties()->EndLock();
}

void TgwCustomLookupEdit::HandleEnter() {
  TWeakRef<TgwCustomLookupEdit> Self(this);
  TgwCustomComboBox::HandleEnter();
  if (Self) LookupEditData()->TextChangedIfSearchable();
}

void TgwCustomLookupEdit::OpenPopup() {
  TWeakRef<TgwCustomLookupEdit> Self(this);
  TgwCustomComboBox::OpenPopup();
  if (Self) LookupEditData()->AssignCurrentKey(EditValue());
}

void TgwCustomLookupEdit::ReadEditingValue(Variant& AValue) const {
  auto* Self = const_cast<TgwCustomLookupEdit*>(this);
  Self->DisplayToEditValue(Text(), AValue, gwEditCanStartEditing(Self));
}

void TgwCustomLookupEdit::ReloadListSource() {
  ActiveProperties()->DetachList();
}

void TgwCustomLookupEdit::SyncDisplayFromValue() {
  TWeakRef<TgwCustomLookupEdit> Self(this);
  TgwCustomComboBox::SyncDisplayFromValue();
  if (Self && HasOpenPopup()) LookupEditData()->AssignCurrentKey(EditValue());
}

void TgwCustomLookupEdit::DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool) {
  TgwCustomLookupEditProperties* P = ActiveProperties();
  if (P->KeyIsListText()) {
    AValue = ADisplay;
    return;
  }
  TgwCustomLookupEditLookupData* Data = LookupEditData();
  String Current;
  P->DisplayTextOfKey(Data->Key(), Current);
  const String Text = VarToStr(ADisplay);
  if (Current == Text)
    AValue = Data->Key();
  else if (Data->LocateExactText(Text))
    AValue = Data->Key();
  else
    P->EmptyKeyValue(AValue);
}

Integer TgwCustomLookupEdit::IsEmptyVariant(const Variant& AValue) const {
  return VarIsNull(AValue) || VarIsEmpty(AValue) ? -1 : AValue.AsInteger();
}

TSize TgwCustomLookupEdit::CalcPopupContentSize() {
  TgwCustomLookupEditLookupData* Data = LookupEditData();
  if (!Data || !PopupWindow()) return {0, 0};
  const TPoint Extent = Data->ListExtent();
  TSize Size{Extent.X, Extent.Y};
  Data->CalcListSize(Size, PopupWindow()->LargestContentSize().cy, 0);
  return Size;
}

void TgwCustomLookupEdit::PlaceLookupList(const TRect& ARect) {
  if (TgwCustomLookupEditLookupData* Data = LookupEditData()) Data->PositionList(ARect);
}
