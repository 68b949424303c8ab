#include "tests/support/editors/gwEditTestHost.h"

#include "platform/classes/TypInfo.h"
#include "platform/controls/Actions.h"
#include "platform/controls/ControlMessages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WinMessages.h"

// --- Inner edit -------------------------------------------------------------------------

GW_DEFINE_CLASS(TTestInnerEdit) {
  Class.Implements<IgwCustomInnerEdit>();
  Class.Message(WM_GETDLGCODE, &TTestInnerEdit::WMGetDlgCode);
  Class.Message(WM_SETFOCUS, &TTestInnerEdit::WMSetFocus);
  Class.Message(WM_KILLFOCUS, &TTestInnerEdit::WMKillFocus);
}

TTestInnerEdit::TTestInnerEdit(TComponent* AOwner) : TEdit(AOwner) {
  SetBorderStyle(bsNone);
}

TgwCustomEdit* TTestInnerEdit::Container() {
  return dynamic_cast<TgwCustomEdit*>(Owner());
}

LRESULT TTestInnerEdit::CallDefaultHandler(UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  TMessage Message{AMsg, AWParam, ALParam, 0};
  TEdit::DefaultHandler(Message);
  return Message.Result;
}

void TTestInnerEdit::SafelySetFocus() {
  const bool Select = AutoSelect();
  SetAutoSelect(false);
  SetFocus();
  SetAutoSelect(Select);
}

void TTestInnerEdit::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TTestInnerEdit> Self(this);
  if (TgwCustomEdit* Edit = Container())
    Key = Word(Edit->Perform(TCMInnerKey::Make(CM_INNERKEYDOWN, Key, Shift)));
  if (Self && Key != 0) TEdit::KeyDown(Key, Shift);
}

void TTestInnerEdit::KeyPress(TKeyChar& Key) {
  if (Key == 9) Key = 0;
  TWeakRef<TTestInnerEdit> Self(this);
  if (TgwCustomEdit* Edit = Container(); Edit && Key != 0)
    Key = TKeyChar(Edit->Perform(TCMInnerKey::Make(CM_INNERKEYPRESS, Key, {})));
  if (Self && Key == 13) Key = 0;
  if (Self && Key != 0) TEdit::KeyPress(Key);
}

void TTestInnerEdit::KeyUp(Word& Key, TShiftState Shift) {
  if (Key == VK_TAB) Key = 0;
  TWeakRef<TTestInnerEdit> Self(this);
  if (TgwCustomEdit* Edit = Container())
    Key = Word(Edit->Perform(TCMInnerKey::Make(CM_INNERKEYUP, Key, Shift)));
  if (Self && Key != 0) TEdit::KeyUp(Key, Shift);
}

bool TTestInnerEdit::ExecuteAction(TBasicAction* Action) {
  TWeakRef<TTestInnerEdit> Self(this);
  if (!Action) return false;
  if (TEdit::ExecuteAction(Action) || (Self && Action->ExecuteOn(this))) return true;
  TgwCustomEdit* Edit = Self ? Container() : nullptr;
  return Edit && Edit->DataBinding()->IsDataSourceAware(Action);
}

bool TTestInnerEdit::UpdateAction(TBasicAction* Action) {
  TWeakRef<TTestInnerEdit> Self(this);
  if (!Action) return false;
  if (TEdit::UpdateAction(Action) || (Self && Action->UpdateOn(this))) return true;
  TgwCustomEdit* Edit = Self ? Container() : nullptr;
  return Edit && Edit->DataBinding()->CanPostNow(Action);
}

void TTestInnerEdit::WMSetFocus(TMessage& Message) {
  TWeakRef<TTestInnerEdit> Self(this);
  DispatchInherited(StaticClass(), Message);
  TgwCustomEdit* Edit = Self ? Container() : nullptr;
  if (!Edit || Edit->IsBeingDestroyed() || ComponentState().Contains(csDestroying)) return;
  if (Edit->HandleAllocated() && TWMSetFocus(Message).FocusedWnd() == Edit->Handle()) return;
  Edit->FireFocusChanged();
}

void TTestInnerEdit::WMKillFocus(TMessage& Message) {
  TWeakRef<TTestInnerEdit> Self(this);
  DispatchInherited(StaticClass(), Message);
  TgwCustomEdit* Edit = Self ? Container() : nullptr;
  if (Edit && !Edit->IsBeingDestroyed() && !ComponentState().Contains(csDestroying))
    Edit->FireFocusChanged();
}

void TTestInnerEdit::WMGetDlgCode(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  TgwCustomEdit* Edit = Container();
  if (Edit && Edit->IsInplace()) Message.Result |= DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

// --- Properties -------------------------------------------------------------------------

GW_DEFINE_CLASS(TTestTextEditProperties) {}
GW_DEFINE_CLASS(TTestPlainEditProperties) {}
GW_DEFINE_CLASS(TTestEditData) {}
GW_DEFINE_CLASS(TTestDataProvider) {}

void TTestTextEditProperties::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TTestTextEditProperties*>(Source)) Comparer = Other->Comparer;
  TgwCustomEditProperties::Assign(Source);
}

TClassOf<TgwCustomEdit> TTestTextEditProperties::EditorType() const {
  return TTestTextEdit::StaticClass();
}

TClassOf<TgwCustomEdit> TTestPlainEditProperties::EditorType() const {
  return TTestPlainEdit::StaticClass();
}

// --- Text kind --------------------------------------------------------------------------

GW_DEFINE_CLASS(TTestTextEdit) {
  Class.Message(WM_CHAR, &TTestTextEdit::WMChar);
}

void TTestTextEdit::WMChar(TMessage& Message) {
  if (Inner() && Inner()->HandleAllocated())
    Message.Result = SendMessage(Inner()->Handle(), Message);
  else
    DispatchInherited(StaticClass(), Message);
}
GW_DEFINE_CLASS(TTestPlainEdit) {}

TTestTextEdit::TTestTextEdit(TComponent* AOwner, bool AIsInplace)
    : TgwCustomEdit(AOwner, AIsInplace) {
  SetUpEditor();
}

TTestPlainEdit::TTestPlainEdit(TComponent* AOwner, bool AIsInplace)
    : TTestTextEdit(AOwner, AIsInplace) {
  SetUpEditor();
}

TgwCustomEditPropertiesClass TTestTextEdit::PropertiesType() const {
  return TTestTextEditProperties::StaticClass();
}

TgwCustomEditPropertiesClass TTestPlainEdit::PropertiesType() const {
  return TTestPlainEditProperties::StaticClass();
}

TClass TTestTextEdit::InnerControlType() const {
  return TTestInnerEdit::StaticClass();
}

TgwCustomEditDataClass TTestTextEdit::EditDataType() const {
  return TTestEditData::StaticClass();
}

TTestInnerEdit* TTestTextEdit::Inner() const {
  return InnerEdit() ? static_cast<TTestInnerEdit*>(InnerEdit()->Control()) : nullptr;
}

TTestEditData* TTestTextEdit::CurrentData() const {
  return static_cast<TTestEditData*>(EditData());
}

String TTestTextEdit::ShownText() const {
  Variant Shown;
  ReadShownText(Shown);
  return VarToStr(Shown);
}

void TTestTextEdit::ReadShownText(Variant& AValue) const {
  if (Inner())
    AValue = Inner()->Text();
  else
    AValue = VarToStr(EditValue());
}

void TTestTextEdit::ShowText(const String& Text) {
  if (!Inner()) return;
  FShowing = true;
  Inner()->SetText(Text);
  FShowing = false;
}

void TTestTextEdit::WriteBackValue(const Variant& AValue) {
  ShowText(VarToStr(AValue));
}

void TTestTextEdit::SyncDisplayFromValue() {
  ++Syncs;
  Variant Display;
  FormatDisplayValue(EditValue(), Display, Focused());
  ShowText(VarToStr(Display));
}

void TTestTextEdit::ApplyDataValue(const Variant& AValue) {
  StoreEditValue(AValue, true);
}

void TTestTextEdit::SelectWholeText() {
  if (Inner()) Inner()->SelectAll();
}

void TTestTextEdit::StoreEditData(TgwCustomEditData* AEditData) {
  ++static_cast<TTestEditData*>(AEditData)->Initialised;
}

void TTestTextEdit::NoteContentChanged(TObject* Sender) {
  if (!FShowing) TgwCustomEdit::NoteContentChanged(Sender);
}

// --- Field binding ----------------------------------------------------------------------

GW_DEFINE_CLASS(TTestFieldBinding) {}
GW_DEFINE_CLASS(TTestBoundEdit) {}

TTestFieldBinding::TTestFieldBinding(TgwCustomEdit* AEdit) : TgwEditDataBinding(AEdit) {
  CreateProvider();
}

TgwCustomEditDefaultValuesProviderClass TTestFieldBinding::ProviderType() const {
  return TTestDataProvider::StaticClass();
}

bool TTestFieldBinding::EnterEditMode() {
  FFieldEditing = true;
  return TgwEditDataBinding::EnterEditMode();
}

bool TTestFieldBinding::IsEditModifiedAlt() const {
  return FFieldEditing || TgwEditDataBinding::IsEditModifiedAlt();
}

void TTestFieldBinding::PutStoredValue(const Variant& AValue) {
  if (!PostError.empty()) throw Exception(PostError);
  Field = AValue;
  Writes.push_back(AValue);
  FFieldEditing = false;
}

void TTestFieldBinding::RefreshEditDisplay() {
  TWeakRef<TgwCustomEdit> Edited(Edit());
  Edit()->LockValueNotify(true);
  Edit()->StoreEditValue(Field, false);
  if (Edited) Edited->LockValueNotify(false);
}

bool TTestFieldBinding::IsDataSourceAware(TComponent* AAction) const {
  auto* Action = dynamic_cast<TBasicAction*>(AAction);
  auto* Target = const_cast<TTestFieldBinding*>(this);
  if (!Action || !Action->HandlesTarget(Target)) return false;
  Action->ExecuteTarget(Target);
  return true;
}

bool TTestFieldBinding::CanPostNow(TComponent* AAction) const {
  auto* Action = dynamic_cast<TBasicAction*>(AAction);
  auto* Target = const_cast<TTestFieldBinding*>(this);
  if (!Action || !Action->HandlesTarget(Target)) return false;
  Action->UpdateTarget(Target);
  return true;
}

TTestBoundEdit::TTestBoundEdit(TComponent* AOwner, bool AIsInplace)
    : TTestTextEdit(AOwner, AIsInplace) {
  SetUpEditor();
}

TgwEditDataBindingClass TTestBoundEdit::DataBindingType() const {
  return TTestFieldBinding::StaticClass();
}

TTestFieldBinding* TTestBoundEdit::Field() const {
  return static_cast<TTestFieldBinding*>(DataBinding());
}

// --- Host -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TTestInplaceHost) {}

TTestInplaceHost::TTestInplaceHost(TComponent* AOwner)
    : TCustomControl(AOwner), FProvider(std::make_unique<TTestDataProvider>(nullptr)),
      FEditors(std::make_unique<TgwInplaceEditList>()) {
  SetTabStop(true);
}

TTestInplaceHost::~TTestInplaceHost() {
  BeginDestruction();
  FEditors.reset();
  FData.clear();
  FColumns.clear();
  FProvider.reset();
}

void TTestInplaceHost::BeforeDestruction() {
  // The editors are this window's children and go with it; the list frees
  // the others when the host's members go.
  FActive = nullptr;
  TCustomControl::BeforeDestruction();
}

TgwCustomEditProperties* TTestInplaceHost::AddColumn(TgwCustomEditPropertiesClass AClass) {
  FColumns.emplace_back(AClass.Create(nullptr));
  gwAttachValuesProvider(FColumns.back().get(), FProvider.get());
  return FColumns.back().get();
}

void TTestInplaceHost::DeleteColumn(Integer ACol) {
  TgwCustomEditProperties* Properties = Column(ACol);
  if (FActive && FCol == ACol) {
    FActive->SetVisible(false);
    FActive = nullptr;
  }
  std::erase_if(FData, [&](const auto& Each) { return Each.first.first == Properties; });
  FColumns.erase(FColumns.begin() + ACol);
}

Variant TTestInplaceHost::Value(Integer ACol, Integer ARow) const {
  const auto It = FValues.find({Column(ACol), ARow});
  return It == FValues.end() ? Null() : It->second;
}

void TTestInplaceHost::SetValue(Integer ACol, Integer ARow, const Variant& AValue) {
  FValues[{Column(ACol), ARow}] = AValue;
  if (!HandleAllocated()) return;
  const TRect R = CellRect(ACol, ARow);
  const RECT Cell{R.Left, R.Top, R.Right, R.Bottom};
  InvalidateRect(Handle(), &Cell, false);
}

std::unique_ptr<TgwCustomEditData>& TTestInplaceHost::Slot(Integer ACol, Integer ARow) {
  return FData[{Column(ACol), ARow}];
}

TgwCustomEditData* TTestInplaceHost::CellData(Integer ACol, Integer ARow) const {
  const auto It = FData.find({Column(ACol), ARow});
  return It == FData.end() ? nullptr : It->second.get();
}

void TTestInplaceHost::ClearCellData(Integer ACol, Integer ARow) {
  if (TgwCustomEditData* Data = CellData(ACol, ARow)) Data->Clear();
}

TRect TTestInplaceHost::CellRect(Integer ACol, Integer ARow) const {
  return {ACol * CellWidth, ARow * CellHeight, (ACol + 1) * CellWidth, (ARow + 1) * CellHeight};
}

TgwCustomEdit* TTestInplaceHost::Prepare(Integer ACol, Integer ARow) {
  if (FActive && !HideEditor()) return nullptr;
  TgwCustomEdit* Edit = FEditors->AcquireEditor(Column(ACol));
  FActive = Edit;
  FCol = ACol;
  FRow = ARow;
  const TRect R = CellRect(ACol, ARow);
  Edit->SetInplaceCellBounds(R);
  Edit->SetInplaceItem(Column(ACol));
  Edit->SetInplaceRecordIndex(ARow);
  Edit->SetParent(this);
  Edit->SetBounds(R.Left, R.Top, R.Width(), R.Height());
  Edit->SetEditValue(Value(ACol, ARow));
  Edit->SetHostKeyHook(TgwEditHostKeyEvent(this, &TTestInplaceHost::HostKey));
  Edit->SetHostPostHook(TNotifyEvent(this, &TTestInplaceHost::HostPost));
  return Edit;
}

TgwCustomEdit* TTestInplaceHost::Edit(Integer ACol, Integer ARow) {
  TgwCustomEdit* Edit = Prepare(ACol, ARow);
  if (Edit) Edit->ActivateInplace(Slot(ACol, ARow));
  return Edit;
}

TgwCustomEdit* TTestInplaceHost::EditWithKey(Integer ACol, Integer ARow, TKeyChar AKey) {
  TgwCustomEdit* Edit = Prepare(ACol, ARow);
  if (Edit) Edit->ActivateWithKey(AKey, Slot(ACol, ARow));
  return Edit;
}

TgwCustomEdit* TTestInplaceHost::EditWithMouse(Integer ACol, Integer ARow, TShiftState AShift,
                                               Integer X, Integer Y) {
  TgwCustomEdit* Edit = Prepare(ACol, ARow);
  if (Edit) Edit->ActivateWithMouse(AShift, X, Y, Slot(ACol, ARow));
  return Edit;
}

bool TTestInplaceHost::HideEditor() {
  if (!FActive) return true;
  // The editor's handlers may free the editor or the host.
  const TWeakRef<TTestInplaceHost> Self(this);
  const TWeakRef<TgwCustomEdit> Edit(FActive);
  if (!Edit->RunValidation() || !Self || !Edit) return false;
  Edit->PostValue(false);
  if (!Self || !Edit) return false;
  if (Edit->IsModified()) return false; // the post failed: the host's error stands
  // What the editor learned while editing goes back to the column.
  Edit->Properties()->CopyExtraFrom(Column(FCol));
  Edit->SetVisible(false);
  FActive = nullptr;
  if (CanFocus()) SetFocus();
  return true;
}

void TTestInplaceHost::HostKey(TObject*, Word& AKey, TShiftState) {
  LeftKeys.push_back(AKey);
  if (AKey == VK_TAB && !TakeTab) return;
  const Integer Col = FCol, Row = FRow;
  switch (AKey) {
  case VK_TAB:
    AKey = 0;
    break;
  case VK_DOWN:
    AKey = 0;
    if (HideEditor()) Edit(Col, Row + 1);
    break;
  case VK_UP:
    AKey = 0;
    if (Row > 0 && HideEditor()) Edit(Col, Row - 1);
    break;
  default:
    break;
  }
}

void TTestInplaceHost::HostPost(TObject* Sender) {
  ++Posts;
  if (!PostError.empty()) throw Exception(PostError);
  SetValue(FCol, FRow, static_cast<TgwCustomEdit*>(Sender)->EditValue());
}

void TTestInplaceHost::Paint() {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(clWindow);
  C->FillRect(ClientRect());
  // Not a structured binding: the clang of the fuzz build cannot capture one.
  for (const auto& Cell : FValues) {
    const auto It = std::find_if(FColumns.begin(), FColumns.end(),
                                 [&](const auto& Each) { return Each.get() == Cell.first.first; });
    if (It == FColumns.end()) continue;
    const TRect R = CellRect(Integer(It - FColumns.begin()), Cell.first.second);
    C->TextOut(R.Left + 2, R.Top + 2, VarToStr(Cell.second));
  }
}
