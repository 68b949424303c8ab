#include "editors/gwMemo.h"

#include <algorithm>

#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditAlignment.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwListBox.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Controls.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowTree.h"

String gwCutToFirstLine(const String& AText, Integer AMaxChars) {
  const size_t Limit = AMaxChars > 0 ? Utf8ByteOffset(AText, size_t(AMaxChars)) : AText.size();
  const size_t Break = AText.find_first_of("\r\n");
  return AText.substr(0, std::min(Limit, Break));
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomMemoProperties) {}

TgwCustomMemoProperties::TgwCustomMemoProperties(TPersistent* AOwner)
    : TgwCustomTextEditProperties(AOwner) {
  Alignment()->SetVert(taTopJustify);
  SetAutoSelect(false);
}

template <class T> void TgwCustomMemoProperties::SetSetting(T& AField, T AValue) {
  if (AField == AValue) return;
  AField = AValue;
  RaiseChanged();
}

void TgwCustomMemoProperties::SetScrollBars(TScrollStyle Value) {
  SetSetting(FScrollBars, Value);
}

void TgwCustomMemoProperties::SetVisibleLineCount(Integer Value) {
  SetSetting(FVisibleLineCount, std::max(Value, 0));
}

void TgwCustomMemoProperties::SetWantReturns(bool Value) {
  SetSetting(FWantReturns, Value);
}

void TgwCustomMemoProperties::SetWantTabs(bool Value) {
  SetSetting(FWantTabs, Value);
}

void TgwCustomMemoProperties::SetWordWrap(bool Value) {
  SetSetting(FWordWrap, Value);
}

bool TgwCustomMemoProperties::WrapsText() const {
  return FWordWrap && FScrollBars != ssHorizontal && FScrollBars != ssBoth;
}

TAlignment TgwCustomMemoProperties::HorzAlignment() const {
  return const_cast<TgwCustomMemoProperties*>(this)->Alignment()->Horz();
}

void TgwCustomMemoProperties::SetHorzAlignment(TAlignment Value) {
  Alignment()->SetHorz(Value);
}

bool TgwCustomMemoProperties::IsHorzAlignmentStored() const {
  return IsAlignmentStored();
}

void TgwCustomMemoProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomMemoProperties*>(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomTextEditProperties::Assign(Source);
    if (!Other) return;
    SetScrollBars(Other->FScrollBars);
    SetVisibleLineCount(Other->FVisibleLineCount);
    SetWantReturns(Other->FWantReturns);
    SetWantTabs(Other->FWantTabs);
    SetWordWrap(Other->FWordWrap);
  });
}

void TgwCustomMemoProperties::MemoDisplayText(const Variant& AValue, bool AFullText,
                                              String& AText) {
  ValueToDisplayText(AValue, AText, false);
  if (!AFullText) AText = gwCutToFirstLine(AText, DisplayTextLimit);
}

WideString TgwCustomMemoProperties::ValueToDisplayText(const Variant& AEditValue) {
  String Text;
  MemoDisplayText(AEditValue, false, Text);
  return StringToWide(Text);
}

TgwEditValueSource TgwCustomMemoProperties::IsRawTextEditing(bool) const {
  IgwEditDefaultValuesProvider* Provider = ValuesProvider();
  return gwTextOrValueSource(!Provider || !Provider->IsSpecialFieldKind());
}

TClassOf<TgwCustomEdit> TgwCustomMemoProperties::EditorType() const {
  return TgwMemo::StaticClass();
}

TClassOf<TgwCustomEditViewData> TgwCustomMemoProperties::ViewDataType() const {
  return TgwCustomMemoViewData::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomMemoProperties::ViewInfoType() const {
  return TgwCustomMemoViewInfo::StaticClass();
}

GW_DEFINE_CLASS(TgwMemoProperties) {
  using T = TgwMemoProperties;
  Class.Property("Alignment", &T::HorzAlignment, &T::SetHorzAlignment)
      .Stored(&T::IsHorzAlignmentStored);
  Class.Property("AssignedValues", &T::AssignedValues, [](T*, TgwTextEditPropertiesValues*) {});
  Class.Property("AutoSelect", &T::AutoSelect, &T::SetAutoSelect).Default(false);
  Class.Property("CharCase", &T::CharCase, &T::SetCharCase).Default(ecNormal);
  Class.Property("ClearKey", &T::ClearKey, &T::SetClearKey).Default(0);
  Class.Property("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  Class.Property("ImeMode", &T::ImeMode, &T::SetImeMode).Default(imDontCare);
  Class.Property("ImeName", &T::ImeName, &T::SetImeName);
  Class.Property("MaxLength", &T::MaxLength, &T::SetMaxLength).Stored(&T::IsMaxLengthStored);
  Class.Property("OEMConvert", &T::OEMConvert, &T::SetOEMConvert).Default(false);
  Class.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Stored(&T::IsReadOnlyStored);
  Class.Property("ScrollBars", &T::ScrollBars, &T::SetScrollBars).Default(ssNone);
  Class.Property("VisibleLineCount", &T::VisibleLineCount, &T::SetVisibleLineCount).Default(0);
  Class.Property("WantReturns", &T::WantReturns, &T::SetWantReturns).Default(true);
  Class.Property("WantTabs", &T::WantTabs, &T::SetWantTabs).Default(false);
  Class.Property("WordWrap", &T::WordWrap, &T::SetWordWrap).Default(true);
  Class.Property("OnChange", &T::OnChange, &T::SetOnChange);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
  Class.Property("OnValidate", &T::OnValidate, &T::SetOnValidate);
}

// --- View data ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomMemoViewData) {}
GW_DEFINE_CLASS(TgwCustomMemoViewInfo) {}

TgwCustomMemoProperties* TgwCustomMemoViewData::MemoProperties() const {
  return static_cast<TgwCustomMemoProperties*>(Properties());
}

Integer TgwCustomMemoViewData::MaxLineCount() const {
  const Integer Visible = MemoProperties()->VisibleLineCount();
  return Visible > 0 ? Visible : TgwCustomTextEditViewData::MaxLineCount();
}

TgwTextOutputFlags TgwCustomMemoViewData::TextDrawFlags() const {
  TgwTextOutputFlags Flags = gwtoFullRowsOnly | gwtoNoLeftOverflow | gwtoExpandTabs;
  if (MemoProperties()->WrapsText()) Flags |= gwtoWordBreak | gwtoCharBreak;
  if (HorzAlignment() == taRightJustify)
    Flags |= gwtoRight;
  else if (HorzAlignment() == taCenter)
    Flags |= gwtoCentre;
  return Flags;
}

// Cells paint every line; only the grid's display text is cut.
void TgwCustomMemoViewData::TextForValue(const Variant& AValue, String& AText) {
  const bool Editing = Edit() ? gwEditCanStartEditing(Edit()) : Focused();
  MemoProperties()->ValueToDisplayText(AValue, AText, !Editing);
}

void TgwCustomMemoViewData::GetFrameSizes(TSize& ASize) const {
  TRect Insets;
  gwTextAreaMargins(IsInplace(), Insets);
  ASize = {Insets.Left + Insets.Right, Insets.Top + Insets.Bottom};
}

void TgwCustomMemoViewData::GetContentExtra(TgwCanvas* ACanvas, const Variant& AValue,
                                            const TgwEditSizeProperties& ASizeProperties,
                                            TSize& ASize) {
  gwMeasureEditTextExtent(ACanvas, this, DisplayTextOf(AValue), TextDrawFlags(), ASizeProperties,
                          MemoProperties()->VisibleLineCount(), true, ASize);
}

void TgwCustomMemoViewData::MeasureEditSize(TgwCanvas* ACanvas, bool AIsInplace,
                                            const TgwEditSizeProperties& ASizeProperties,
                                            TSize& AMinContentSize,
                                            TgwCustomEditViewInfo* AViewInfo, TSize& ASize) {
  TgwCustomTextEditViewData::MeasureEditSize(ACanvas, AIsInplace, ASizeProperties, AMinContentSize,
                                             AViewInfo, ASize);
  const TScrollStyle Bars = MemoProperties()->ScrollBars();
  if (Edit() && (Bars == ssHorizontal || Bars == ssBoth)) ASize.cy += gwScrollBarThickness().cy;
}

// --- Inner memo --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomInnerMemo) {}

TgwCustomInnerMemo::TgwCustomInnerMemo(TComponent* AOwner) : TgwCustomInnerTextEdit(AOwner) {
  SetMultiline(true);
  FControlStyle.Exclude(csFixedHeight);
  FWantReturns = true;
  FWordWrap = true;
  SetAutoSelect(false);
  if (!ComponentState().Contains(csDesigning)) SetCursor(crIBeam);
  SetParentFont(true);
  FLinesList = std::make_unique<TMemoStrings>(this);
}

TgwCustomInnerMemo::~TgwCustomInnerMemo() {
  BeginDestruction();
}

TgwCustomMemo* TgwCustomInnerMemo::Memo() const {
  return dynamic_cast<TgwCustomMemo*>(Owner());
}

// The editor's key-down handling adds the lines: the characters of Enter
// and Ctrl+Enter are no text.
void TgwCustomInnerMemo::KeyPress(TKeyChar& Key) {
  if (Key == 13 || Key == 10) {
    Key = 0;
    return;
  }
  if (Key == 9 && FWantTabs) {
    TWeakRef<TgwCustomInnerMemo> Self(this);
    if (TgwCustomMemo* Edit = Memo())
      Key = TKeyChar(Edit->Perform(TCMInnerKey::Make(CM_INNERKEYPRESS, Key, {})));
    if (Self && Key != 0) TCustomEdit::KeyPress(Key);
    return;
  }
  TgwCustomInnerTextEdit::KeyPress(Key);
}

void TgwCustomInnerMemo::KeyUp(Word& Key, TShiftState Shift) {
  if (Key == VK_TAB && FWantTabs) {
    TWeakRef<TgwCustomInnerMemo> Self(this);
    if (TgwCustomEdit* Edit = Container())
      Key = Word(Edit->Perform(TCMInnerKey::Make(CM_INNERKEYUP, Key, Shift)));
    if (Self && Key != 0) TCustomEdit::KeyUp(Key, Shift);
    return;
  }
  TgwCustomInnerTextEdit::KeyUp(Key, Shift);
}

void TgwCustomInnerMemo::CreateWnd() {
  TgwCustomInnerTextEdit::CreateWnd();
  if (TgwCustomMemo* Edit = Memo()) Edit->UpdateScrollBarsFromInner(false);
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomMemo) {
  Class.Message(CM_FONTCHANGED, &TgwCustomMemo::CMFontChanged);
  Class.Message(WM_COMMAND, &TgwCustomMemo::WMCommand);
  Class.Message(WM_WINDOWPOSCHANGED, &TgwCustomMemo::WMWindowPosChanged);
}

TgwCustomMemo::TgwCustomMemo(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) {
    Inner->SetColor(clWindow);
    Inner->SetOnSelChange(TNotifyEvent(this, &TgwCustomTextEdit::UpdateCaretHighlight));
  }
  SetWidth(185);
  SetHeight(89);
}

TClass TgwCustomMemo::InnerControlType() const {
  return TgwCustomInnerMemo::StaticClass();
}

TgwCustomInnerMemo* TgwCustomMemo::InnerMemo() const {
  return dynamic_cast<TgwCustomInnerMemo*>(InnerTextEdit());
}

TStrings* TgwCustomMemo::Lines() const {
  return InnerMemo() ? InnerMemo()->Lines() : nullptr;
}

void TgwCustomMemo::SetLines(TStrings* Value) {
  if (TgwCustomInnerMemo* Inner = InnerMemo()) Inner->SetLines(Value);
}

bool TgwCustomMemo::WantsMemoKey(Word AKey, TShiftState AShift, bool AForChar) const {
  TgwCustomMemoProperties* P = ActiveProperties();
  if (AKey == VK_RETURN) return P->WantReturns() || AShift.Contains(ssCtrl) || AForChar;
  if (AKey == VK_TAB) return P->WantTabs() || AForChar;
  return false;
}

void TgwCustomMemo::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  TgwCustomInnerMemo* Inner = InnerMemo();
  if (Inner && !HasNoInnerEditor()) {
    TgwCustomMemoProperties* P = ActiveProperties();
    if (Inner->ScrollBars() != P->ScrollBars()) {
      FScrollBarsApplied = true;
      RebuildScrollBars();
      Inner->SetScrollBars(P->ScrollBars());
      if (HandleAllocated()) RecreateWnd();
    }
    Inner->SetWantReturns(P->WantReturns());
    Inner->SetWantTabs(P->WantTabs());
    Inner->SetWordWrap(P->WordWrap());
  }
  TgwCustomTextEdit::RespondToPropertiesChange(AProperties);
}

bool TgwCustomMemo::UsesScrollBars() const {
  return FScrollBarsApplied && ActiveProperties()->ScrollBars() != ssNone;
}

bool TgwCustomMemo::AllowsWheelWithoutBars(Integer AStepCode) const {
  return AStepCode == 3 || AStepCode == 4;
}

void TgwCustomMemo::ScrollContent(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) {
  TgwCustomInnerMemo* Inner = InnerMemo();
  if (!Inner || !Inner->HandleAllocated()) return;
  const HWND Window = Inner->Handle();
  TWeakRef<TgwCustomMemo> Self(this);
  if (AKind == sbHorizontal) {
    SendMessage(Window, WM_HSCROLL, MAKEWPARAM(Word(ACode), Word(APosition)), 0);
  } else if (ACode == scLineUp || ACode == scLineDown) {
    SendMessage(Window, EM_LINESCROLL, 0, ACode == scLineUp ? -1 : 1);
  } else {
    SendMessage(Window, WM_VSCROLL, MAKEWPARAM(Word(ACode), Word(APosition)), 0);
  }
  if (!Self) return;
  APosition = GetScrollPos(Window, AKind == sbHorizontal ? SB_HORZ : SB_VERT);
  UpdateScrollBarsFromInner(false);
}

// The inner memo draws no edge of its own: it keeps inside the frame, with
// the text editor's margins, so that its text and scroll bars stay within.
void TgwCustomMemo::FitInnerEditToClient() {
  TgwCustomInnerMemo* Inner = InnerMemo();
  TgwCustomEditViewInfo* Info = EditViewInfo();
  if (FFittingMemo || !Inner || !Info) return;
  FFittingMemo = true;
  TryFinally(
      [&] {
        const TRect& Client = Info->ClientRect;
        TRect M;
        gwTextAreaMargins(IsInplace(), M);
        const TRect R{Client.Left + M.Left, Client.Top + M.Top, Client.Right + 1 - M.Right,
                      Client.Bottom + 1 - M.Top};
        if (Inner->BoundsRect() != R) Inner->SetBounds(R.Left, R.Top, R.Width(), R.Height());
      },
      [&] { FFittingMemo = false; });
}

void TgwCustomMemo::SyncInnerEditLook() {
  TgwCustomInnerMemo* Inner = InnerMemo();
  if (!Inner) return;
  Inner->LockBounds(true);
  TryFinally([&] { TgwCustomTextEdit::SyncInnerEditLook(); }, [&] { Inner->LockBounds(false); });
}

void TgwCustomMemo::CollectPaintState(TgwCustomEditViewData* AViewData) {
  TgwCustomTextEdit::CollectPaintState(AViewData);
  AViewData->SetHorzScrollBar(nullptr);
  AViewData->SetVertScrollBar(nullptr);
}

bool TgwCustomMemo::IsAutoSizing() const {
  return !IsInplace() && ActiveProperties()->VisibleLineCount() >= 1;
}

bool TgwCustomMemo::AcceptsNumericChar(Word AKey, TShiftState AShift) const {
  return TgwCustomTextEdit::AcceptsNumericChar(AKey, AShift) || WantsMemoKey(AKey, AShift, false);
}

bool TgwCustomMemo::IsTextChangingKey(TKeyChar AKey) const {
  return TgwCustomTextEdit::IsTextChangingKey(AKey) ||
         WantsMemoKey(AKey == 13  ? VK_RETURN
                      : AKey == 9 ? VK_TAB
                                  : 0,
                      KeyboardStateToShiftState(), true);
}

bool TgwCustomMemo::IsEmbedded() const {
  return TgwCustomTextEdit::IsEmbedded() || ActiveProperties()->WantTabs();
}

// In a cell one Enter leaves and the other adds a line: Ctrl+Enter adds
// one while WantReturns is on, plain Enter while it is off. Stand-alone,
// Enter adds one when the memo wants it.
void TgwCustomMemo::KeyDown(Word& Key, TShiftState Shift) {
  if (Key != VK_RETURN) return TgwCustomTextEdit::KeyDown(Key, Shift);
  const bool Ctrl = Shift.Contains(ssCtrl);
  TWeakRef<TgwCustomMemo> Self(this);
  if (IsInplace() && Ctrl != ActiveProperties()->WantReturns()) {
    ProcessNavigationKey(Key, Shift);
    if (!Self || Key == 0) return;
    gwEditFireKeyDown(this, Key, Shift);
    if (Self) Key = 0;
    return;
  }
  TgwCustomTextEdit::KeyDown(Key, Shift);
  if (!Self || Key == 0 || (!IsInplace() && !WantsMemoKey(Key, Shift, false))) return;
  Key = 0;
  AddLine();
}

void TgwCustomMemo::AddLine() {
  TgwCustomInnerMemo* Inner = InnerMemo();
  if (!Inner) return;
  if (Inner->HandleAllocated()) gwDrainMessages(Inner->Handle(), WM_CHAR, WM_CHAR, true);
  if (Inner->ReadOnly()) return;
  TWeakRef<TgwCustomMemo> Self(this);
  RunEditingInput([&] {
    if (CanModify()) Inner->SetSelText(sLineBreak);
  });
}

void TgwCustomMemo::ProcessNavigationKey(Word& AKey, TShiftState AShift) {
  TWeakRef<TgwCustomMemo> Self(this);
  TgwCustomTextEdit::ProcessNavigationKey(AKey, AShift);
  if (!Self || AKey != 'A' || AShift != TShiftState{ssCtrl}) return;
  TStrings* MemoLines = Lines();
  if (!MemoLines || MemoLines->Count() == 0) return;
  SelectWholeText();
  gwEditFireKeyDown(this, AKey, AShift);
  if (Self) AKey = 0;
}

void TgwCustomMemo::SelectWholeText() {
  if (TgwCustomInnerMemo* Inner = InnerMemo(); Inner && Inner->HandleAllocated())
    Inner->SelectAll();
}

void TgwCustomMemo::NoteContentChanged(TObject* Sender) {
  TWeakRef<TgwCustomMemo> Self(this);
  // Lines changed by code, neither typed nor shown from the value, are the
  // value at once: the editor shows its value again when it makes its window.
  if (!IsShowingText() && !IsEditing() && !Focused()) TakeLinesAsValue();
  if (!Self) return;
  TgwCustomTextEdit::NoteContentChanged(Sender);
  if (Self) PostDeferredUpdate();
}

void TgwCustomMemo::TakeLinesAsValue() {
  Variant Value;
  DisplayToEditValue(InnerMemo()->Text(), Value, false);
  StoreEditValue(Value, false);
}

void TgwCustomMemo::RefreshAfterInput() {
  if (IsEditing()) return;
  SyncLookupSelection();
  RefreshShownText();
}

void TgwCustomMemo::DeleteSelectedText() {
  TgwCustomInnerMemo* Inner = InnerMemo();
  if (!Inner || Inner->SelLength() == 0) return;
  if (Focused() && !CanModify()) return;
  TWeakRef<TgwCustomMemo> Self(this);
  RunEditingInput([&] {
    FDeletingSelection = true;
    TryFinally([&] { Inner->ClearSelection(); },
               [&] {
                 if (Self) FDeletingSelection = false;
               });
  });
  if (Self) RefreshAfterInput();
}

void TgwCustomMemo::CutToClipboard() {
  TgwCustomInnerMemo* Inner = InnerMemo();
  if (!Inner || Inner->SelLength() == 0) return;
  Inner->CopyToClipboard();
  DeleteSelectedText();
}

// Counts characters: what is before the caret plus the text stays within
// MaxLength.
void TgwCustomMemo::TypeInText(const String& AText) {
  TgwCustomInnerMemo* Inner = InnerMemo();
  if (!Inner) return;
  String Text = AText;
  const Integer MaxLength = ActiveProperties()->MaxLength();
  if (Focused() && MaxLength > 0) {
    const String Shown = Inner->Text();
    const Integer Before =
        Integer(Utf8Length(Shown.substr(0, Utf8ByteOffset(Shown, size_t(Inner->SelStart())))));
    const Integer Room = MaxLength - Before;
    if (Room <= 0) return;
    Text = Utf8Copy(Text, 0, size_t(Room));
  }
  if (Focused() && !CanModify()) return;
  ReplaceSelectionTyped(Text);
}

void TgwCustomMemo::ReplaceSelectionTyped(const String& AText) {
  TWeakRef<TgwCustomMemo> Self(this);
  RunEditingInput([&] { InnerMemo()->SetSelText(AText); });
  if (Self) RefreshAfterInput();
}

void TgwCustomMemo::CreateParams(TCreateParams& Params) {
  TgwCustomTextEdit::CreateParams(Params);
  TgwCustomMemoProperties* P = ActiveProperties();
  Params.WindowClass.style &= ~UINT(CS_VREDRAW);
  if (!P->WrapsText()) Params.WindowClass.style &= ~UINT(CS_HREDRAW);
}

void TgwCustomMemo::ReadState(TReader& Reader) {
  TgwCustomTextEdit::ReadState(Reader);
  TStrings* MemoLines = Lines();
  if (!MemoLines || MemoLines->Count() == 0) return;
  Variant Value;
  DisplayToEditValue(MemoLines->Text(), Value, false);
  SetEditValue(Value);
}

void TgwCustomMemo::CMFontChanged(TMessage& Message) {
  TWeakRef<TgwCustomMemo> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) UpdateScrollBarsFromInner(false);
}

void TgwCustomMemo::WMCommand(TWMCommand& Message) {
  TWeakRef<TgwCustomMemo> Self(this);
  DispatchInherited(StaticClass(), Message);
  TgwCustomInnerMemo* Inner = Self ? InnerMemo() : nullptr;
  if (!Inner || !Inner->HandleAllocated() || Message.Ctl() != Inner->Handle()) return;
  if (Message.NotifyCode() == EN_HSCROLL || Message.NotifyCode() == EN_VSCROLL)
    UpdateScrollBarsFromInner(false);
}

void TgwCustomMemo::WMWindowPosChanged(TMessage& Message) {
  TWeakRef<TgwCustomMemo> Self(this);
  DispatchInherited(StaticClass(), Message);
  if (Self) PostDeferredUpdate();
}

GW_DEFINE_CLASS(TgwMemo) {
  using T = TgwMemo;
  Class.Property("Lines", &T::Lines, &T::SetLines);
  Class.Property("Properties", &T::Properties, &T::SetProperties);
}

TgwMemo::TgwMemo(TComponent* AOwner, bool AIsInplace) : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) {
    Inner->SetColor(clWindow);
    Inner->SetOnSelChange(TNotifyEvent(this, &TgwCustomTextEdit::UpdateCaretHighlight));
  }
}

// --- Filter helper -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterMemoHelper) {}

void TgwFilterMemoHelper::CollectAllowedOperators(TgwCustomEditProperties*, TgwValueTypeClass, bool,
                                                  TgwFilterControlOperators& AOperators) const {
  AOperators.Clear();
  AOperators << fcopLike << fcopNotLike << fcopBlank << fcopNotBlank;
}

// --- Unit --------------------------------------------------------------------------------

namespace {

void InitializeMemo() {
  gwRegisterEditorKind<TgwMemo, TgwMemoProperties, TgwFilterMemoHelper>(
      gwLoadLocalizedString(&sgwMemoDescription));
}

void FinalizeMemo() {
  gwUnregisterEditorKind<TgwMemo, TgwMemoProperties, TgwFilterMemoHelper>();
}

} // namespace

TUnit gwMemoUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwMemo", Counter, InitializeMemo, FinalizeMemo);
}
