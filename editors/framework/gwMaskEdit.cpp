#include "editors/framework/gwMaskEdit.h"

#include <algorithm>

#include "data/gwDataStorage.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStrs.h"
#include "editors/framework/gwStandardMask.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/EditMessages.h"
#include "platform/controls/Menus.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WinMessages.h"

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomMaskEditProperties) {}

TgwCustomMaskEditProperties::TgwCustomMaskEditProperties(TPersistent* AOwner)
    : TgwCustomTextEditProperties(AOwner) {
  SetValidateOnEnter(true);
}

TgwCustomMaskEditProperties::~TgwCustomMaskEditProperties() = default;

bool TgwCustomMaskEditProperties::IsBlankMask(const String& AText) {
  return gwIsBlankMask(AText);
}

TgwEditMask TgwCustomMaskEditProperties::EditMask() const {
  if (FMaskKind == emkStandard && IsBlankMask(FEditMask))
    return ValuesProvider() ? ValuesProvider()->DefaultEditMask() : String();
  return FEditMask;
}

void TgwCustomMaskEditProperties::SetEditMask(const TgwEditMask& Value) {
  if (Value == EditMask()) {
    FEditMask = Value;
    return;
  }
  if (!IsBlankMask(Value)) CreateModeForKind(FMaskKind, nullptr)->CompileMask(Value);
  FEditMask = Value;
  RaiseChanged();
}

void TgwCustomMaskEditProperties::SetAlwaysShowBlanksAndLiterals(bool Value) {
  if (FAlwaysShowBlanksAndLiterals == Value) return;
  FAlwaysShowBlanksAndLiterals = Value;
  RaiseChanged();
}

void TgwCustomMaskEditProperties::SetCaseInsensitive(bool Value) {
  FCaseInsensitive = CharCase() != ecNormal || Value;
  RaiseChanged();
}

void TgwCustomMaskEditProperties::SetIgnoreMaskBlank(bool Value) {
  if (FIgnoreMaskBlank == Value) return;
  FIgnoreMaskBlank = Value;
  RaiseChanged();
}

void TgwCustomMaskEditProperties::SetMaskKind(TgwMaskKind Value) {
  if (FMaskKind == Value) return;
  FMaskKind = Value;
  RaiseChanged();
}

void TgwCustomMaskEditProperties::SetCharCase(TEditCharCase Value) {
  if (Value != ecNormal) FCaseInsensitive = true;
  TgwCustomTextEditProperties::SetCharCase(Value);
}

void TgwCustomMaskEditProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomMaskEditProperties*>(Source);
  if (!Other) return TgwCustomTextEditProperties::Assign(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomTextEditProperties::Assign(Source);
    SetMaskKind(Other->MaskKind());
    SetEditMask(Other->EditMask());
    SetCaseInsensitive(Other->CaseInsensitive());
    SetIgnoreMaskBlank(Other->IgnoreMaskBlank());
    SetAlwaysShowBlanksAndLiterals(Other->AlwaysShowBlanksAndLiterals());
  });
}

std::unique_ptr<TgwMaskEditCustomMode>
TgwCustomMaskEditProperties::CreateModeForKind(TgwMaskKind AKind, IgwMaskEditModeHost* AHost) {
  switch (AKind) {
  case emkRegExpr:
    return std::make_unique<TgwMaskEditRegExprMode>(AHost, this);
  case emkRegExprEx:
    return std::make_unique<TgwMaskEditRegExprExMode>(AHost, this);
  default:
    return std::make_unique<TgwMaskEditStandardMode>(AHost, this);
  }
}

std::unique_ptr<TgwMaskEditCustomMode> TgwCustomMaskEditProperties::CreateCompiledMode() {
  if (!HasMask()) return nullptr;
  auto Mode = CreateModeForKind(FMaskKind, nullptr);
  Mode->CompileMask(EditMask());
  return Mode;
}

TgwMaskEditCustomMode* TgwCustomMaskEditProperties::DisplayModeFor() {
  if (!FDisplayMode || FDisplayMode->ModeMaskKind() != FMaskKind ||
      FDisplayMode->MaskText() != EditMask())
    FDisplayMode = CreateCompiledMode();
  return FDisplayMode.get();
}

void TgwCustomMaskEditProperties::RaiseChanged() {
  FDisplayMode.reset();
  TgwCustomTextEditProperties::RaiseChanged();
}

TClassOf<TgwCustomEdit> TgwCustomMaskEditProperties::EditorType() const {
  return TgwMaskEdit::StaticClass();
}

bool TgwCustomMaskEditProperties::IsValueShowable(const Variant& AValue) const {
  return HasMask() || TgwCustomTextEditProperties::IsValueShowable(AValue);
}

void TgwCustomMaskEditProperties::MaxLengthChanged() {
  if (!HasMask()) return TgwCustomTextEditProperties::MaxLengthChanged();
  if (FMaxLengthGuard) return;
  FMaxLengthGuard = true;
  TryFinally([&] { gwInUpdateBatch(this, [&] { SetMaxLength(0); }); },
             [&] { FMaxLengthGuard = false; });
}

void TgwCustomMaskEditProperties::ConvertToDisplayValue(const Variant& AEditValue,
                                                        Variant& ADisplayValue, bool AEditing) {
  const bool FieldFormats =
      !AEditing && ValuesProvider() && ValuesProvider()->HasDisplayFormat(false);
  if (!HasMask() || FieldFormats)
    return TgwCustomTextEditProperties::ConvertToDisplayValue(AEditValue, ADisplayValue, AEditing);
  const String Text = VarToStr(AEditValue);
  TgwMaskEditCustomMode* Mode = DisplayModeFor();
  String Display;
  if (AEditing || Mode->ModeMaskKind() != emkStandard || FAlwaysShowBlanksAndLiterals)
    Mode->FormatWithMask(Text, false, Display);
  else
    Mode->DisplayTextFor(Text, false, Display);
  ADisplayValue = Display;
}

void TgwCustomMaskEditProperties::ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText,
                                                     bool& AError, TgwCustomEdit* AEdit) {
  if (!AError && HasMask()) {
    auto* Edit = dynamic_cast<TgwCustomMaskEdit*>(AEdit);
    TgwMaskEditCustomMode* Mode = Edit && Edit->MaskMode() ? Edit->MaskMode() : DisplayModeFor();
    if (!Mode->IsTextComplete(VarToStr(ADisplayValue))) {
      AError = true;
      AErrorText = gwLoadLocalizedString(&sgwMaskEditInvalidEditValue);
    }
  }
  TgwCustomTextEditProperties::ValidateShownValue(ADisplayValue, AErrorText, AError, AEdit);
}

GW_DEFINE_CLASS(TgwMaskEditProperties) {
  gwPublishMaskEditSettings(Class);
}

// --- Inner edit --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwMaskInnerEdit) {}

TgwCustomMaskEdit* TgwMaskInnerEdit::MaskEdit() const {
  return dynamic_cast<TgwCustomMaskEdit*>(Owner());
}

void TgwMaskInnerEdit::DefaultHandler(TMessage& Message) {
  const Integer Start = SelStart(), Length = SelLength(), Caret = CaretPosition();
  TWeakRef<TgwMaskInnerEdit> Self(this);
  TgwCustomInnerTextEdit::DefaultHandler(Message);
  if (!Self) return;
  const bool Moved = SelStart() != Start || SelLength() != Length || CaretPosition() != Caret;
  if (Moved)
    if (TgwCustomMaskEdit* Edit = MaskEdit()) Edit->HighlightMaskCaret();
}

void TgwMaskInnerEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwMaskInnerEdit> Self(this);
  TgwCustomInnerTextEdit::MouseDown(Button, Shift, X, Y);
  if (Self && Button == mbLeft)
    if (TgwCustomMaskEdit* Edit = MaskEdit()) Edit->HighlightMaskCaret();
}

void TgwMaskInnerEdit::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TWeakRef<TgwMaskInnerEdit> Self(this);
  TgwCustomInnerTextEdit::MouseMove(Shift, X, Y);
  if (Self && Shift.Contains(ssLeft))
    if (TgwCustomMaskEdit* Edit = MaskEdit()) Edit->HighlightWhileDragging();
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomMaskEdit) {}

TgwCustomMaskEdit::TgwCustomMaskEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
}

TgwCustomMaskEdit::~TgwCustomMaskEdit() = default;

void TgwCustomMaskEdit::SetUpMaskEditor() {
  FMaskMode = std::make_unique<TgwMaskEditStandardMode>(this, nullptr);
  FShiftSelecting = false;
  Properties()->SetCachedEmptyMaskText(ModeEmptyText());
}

template <class F> auto TgwCustomMaskEdit::AsUserInput(F ABody) {
  const bool Was = FInUserInput;
  FInUserInput = true;
  decltype(ABody()) Result{};
  TWeakRef<TgwCustomMaskEdit> Self(this);
  TryFinally([&] { RunEditingInput([&] { Result = ABody(); }); },
             [&] {
               if (Self) FInUserInput = Was;
             });
  return Result;
}

// --- The modes' host ---------------------------------------------------------------------

const IgwMaskEditModeOptions& TgwCustomMaskEdit::ActiveOptions() const {
  return *ActiveProperties();
}

bool TgwCustomMaskEdit::HasWindow() const {
  auto* Inner = InnerTextEdit();
  return Inner && Inner->HandleAllocated();
}

void TgwCustomMaskEdit::ShowText(const String& AText) {
  const bool Was = FMaskSelectionGuard;
  FMaskSelectionGuard = true;
  // The user's keys change the text where they change it: the platform edit
  // then reports the change itself and leaves the caret behind it.
  const bool Typed = FInUserInput && HasWindow();
  TryFinally(
      [&] {
        if (Typed)
          ReplaceChangedRange(AText);
        else
          WriteBackValue(AText);
      },
      [&] { FMaskSelectionGuard = Was; });
  if (FInUserInput && !Typed) NoteContentChanged(this);
}

void TgwCustomMaskEdit::ReplaceChangedRange(const String& AText) {
  auto* Inner = InnerTextEdit();
  const String Old = Inner->Text();
  const size_t Limit = std::min(Old.size(), AText.size());
  size_t Head = 0;
  while (Head < Limit && Old[Head] == AText[Head])
    ++Head;
  size_t Tail = 0;
  while (Tail < Limit - Head && Old[Old.size() - 1 - Tail] == AText[AText.size() - 1 - Tail])
    ++Tail;
  // Whole characters only: back off to where a character starts.
  const auto IsContinuation = [](char C) { return (static_cast<unsigned char>(C) & 0xC0) == 0x80; };
  while (Head > 0 && Head < Old.size() && IsContinuation(Old[Head]))
    --Head;
  while (Tail > 0 && IsContinuation(Old[Old.size() - Tail]))
    --Tail;
  if (Head == Old.size() && Head == AText.size()) return;
  const auto Start = static_cast<Integer>(Utf8Length(Old.substr(0, Head)));
  const auto Length = static_cast<Integer>(Utf8Length(Old.substr(Head, Old.size() - Tail - Head)));
  const String Middle = AText.substr(Head, AText.size() - Tail - Head);
  // Typing at the caret needs no selection move (each move measures the text).
  if (Inner->SelStart() != Start || Inner->SelLength() != Length)
    Inner->Perform(TEMSetSel::Make(Start, Start + Length));
  Inner->Perform(TEMReplaceSel::Make(false, Middle.c_str()));
}

Integer TgwCustomMaskEdit::SelStart() const {
  auto* Inner = InnerTextEdit();
  return Inner ? Inner->SelStart() : 0;
}

Integer TgwCustomMaskEdit::SelLength() const {
  auto* Inner = InnerTextEdit();
  return Inner ? Inner->SelLength() : 0;
}

// One move of the platform edit's selection (each move measures the text
// to keep the caret in view).
void TgwCustomMaskEdit::SetSelection(Integer AStart, Integer ALength) {
  auto* Inner = InnerTextEdit();
  if (!Inner) return;
  if (Inner->SelStart() == AStart && Inner->SelLength() == ALength &&
      Inner->CaretPosition() == AStart + ALength)
    return;
  const bool Was = FMaskSelectionGuard;
  FMaskSelectionGuard = true;
  TryFinally([&] { Inner->Perform(TEMSetSel::Make(AStart, AStart + ALength)); },
             [&] { FMaskSelectionGuard = Was; });
}

void TgwCustomMaskEdit::SetMaskSelectionStart(Integer AValue) {
  auto* Inner = InnerTextEdit();
  if (!Inner) return;
  const bool Was = FMaskSelectionGuard;
  FMaskSelectionGuard = true;
  TryFinally([&] { Inner->SetSelStart(AValue); }, [&] { FMaskSelectionGuard = Was; });
}

void TgwCustomMaskEdit::SetMaskSelectionLength(Integer AValue) {
  auto* Inner = InnerTextEdit();
  if (!Inner) return;
  const bool Was = FMaskSelectionGuard;
  FMaskSelectionGuard = true;
  TryFinally([&] { Inner->SetSelLength(AValue); }, [&] { FMaskSelectionGuard = Was; });
}

void TgwCustomMaskEdit::Beep() {
  MessageBeep(0);
}

String TgwCustomMaskEdit::DisplayTextOfEditValue() const {
  Variant Display;
  auto* Self = const_cast<TgwCustomMaskEdit*>(this);
  Self->FormatDisplayValue(EditValue(), Display, Focused());
  return VarToStr(Display);
}

void TgwCustomMaskEdit::StoreEditValueChecked(const String& AValue) {
  TgwCustomTextEdit::StoreEditValueChecked(Variant(AValue));
}

// --- The mode's feed ---------------------------------------------------------------------

void TgwCustomMaskEdit::SimulateKeyDown(Word AKey) {
  auto* Inner = InnerTextEdit();
  if (!Inner || !Inner->HandleAllocated()) return;
  const bool Was = FSimulatingKey;
  FSimulatingKey = true;
  TryFinally(
      [&] {
        SendMessage(Inner->Handle(), TWMKey::Make(WM_KEYDOWN, AKey));
        // The platform edit erases on the character a Backspace key makes.
        if (AKey == VK_BACK) SendMessage(Inner->Handle(), TWMChar::Make(WM_CHAR, 8));
      },
      [&] { FSimulatingKey = Was; });
}

void TgwCustomMaskEdit::SimulateChar(char32_t AChar) {
  auto* Inner = InnerTextEdit();
  if (!Inner || !Inner->HandleAllocated()) return;
  const bool Was = FSimulatingKey;
  FSimulatingKey = true;
  TryFinally([&] { SendMessage(Inner->Handle(), TWMChar::Make(WM_CHAR, AChar)); },
             [&] { FSimulatingKey = Was; });
}

void TgwCustomMaskEdit::PassTextToMode(const String& AText) {
  if (FMaskMode && ActiveProperties()->HasMask() && AllowsTextToMode()) FMaskMode->TakeText(AText);
}

String TgwCustomMaskEdit::ModeEmptyText() const {
  return FMaskMode && ActiveProperties()->HasMask() ? FMaskMode->EmptyMaskText() : String();
}

void TgwCustomMaskEdit::HighlightMaskCaret() {
  if (FMaskSelectionGuard || !FMaskMode || !ActiveProperties()->HasMask()) return;
  FMaskMode->HighlightCaretChar();
}

void TgwCustomMaskEdit::HighlightWhileDragging() {
  const bool Was = FShiftSelecting;
  FShiftSelecting = true;
  TryFinally([&] { HighlightMaskCaret(); }, [&] { FShiftSelecting = Was; });
}

void TgwCustomMaskEdit::PushTextAsValue() {
  ApplyDataValue(Text());
}

const String& TgwCustomMaskEdit::MaskedValueText() const {
  if (FMaskedValueTextStale && FMaskMode) {
    FMaskMode->DisplayTextFor(Text(), true, FMaskedValueText);
    FMaskedValueTextStale = false;
  }
  return FMaskedValueText;
}

void TgwCustomMaskEdit::CurrentText(String& AText) const {
  if (ActiveProperties()->HasMask())
    AText = MaskedValueText();
  else
    TgwCustomTextEdit::CurrentText(AText);
}

// --- Properties change -------------------------------------------------------------------

void TgwCustomMaskEdit::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  auto* P = dynamic_cast<TgwCustomMaskEditProperties*>(AProperties);
  if (!P || !FMaskMode) return TgwCustomTextEdit::RespondToPropertiesChange(AProperties);
  bool Changed = false;
  const bool EchoChanged = P->EchoMode() != FMaskMode->RememberedEchoMode;
  Integer SavedStart = 0, SavedLength = 0;
  P->LockChangeNotify(true);
  TryFinally(
      [&] {
        const String Mask = P->EditMask();
        bool MaskChanged = FMaskMode->MaskText() != Mask || P->InLocaleChange();
        const bool KindChanged = FMaskMode->ModeMaskKind() != P->MaskKind();
        const bool CaseChanged = P->CharCase() != FMaskMode->RememberedCharCase;
        Changed = MaskChanged || KindChanged || CaseChanged;
        bool RestoreOwnMask = false;
        if (KindChanged) {
          const bool Crosses =
              (FMaskMode->ModeMaskKind() == emkStandard) != (P->MaskKind() == emkStandard);
          const Byte Case = FMaskMode->RememberedCharCase, Echo = FMaskMode->RememberedEchoMode;
          FMaskMode.reset();
          if (Crosses) {
            P->SetEditMask(String());
            MaskChanged = RestoreOwnMask = true;
          }
          FMaskMode = P->CreateModeForKind(P->MaskKind(), this);
          FMaskMode->RememberedCharCase = Case;
          FMaskMode->RememberedEchoMode = Echo;
          if (!TgwCustomMaskEditProperties::IsBlankMask(P->EditMask()))
            FMaskMode->CompileMask(P->EditMask());
          if (P->HasMask()) FMaskMode->SyncEditValueFromText();
          P->SetCachedEmptyMaskText(ModeEmptyText());
        }
        if (MaskChanged) {
          P->SetMaxLength(0);
          if (TgwCustomMaskEditProperties::IsBlankMask(Mask))
            FMaskMode->CompileMask(String());
          else
            FMaskMode->CompileMask(Mask);
          if (RestoreOwnMask) P->SetEditMask(Mask);
          if (P->HasMask())
            FMaskMode->SyncEditValueFromText();
          else if (FMaskMode->ModeMaskKind() == emkStandard && HasWindow() && SelLength() == 1)
            SetSelection(SelStart(), 0);
          P->SetCachedEmptyMaskText(ModeEmptyText());
        }
        if (CaseChanged) {
          if (P->CharCase() == ecNormal) {
            if (auto* Inner = InnerTextEdit()) Inner->SetCharCase(ecNormal);
            FMaskMode->SyncEditValueFromText();
          }
          FMaskMode->RememberedCharCase = P->CharCase();
        }
        if (EchoChanged && HasWindow()) {
          SavedStart = SelStart();
          SavedLength = SelLength();
        }
        if ((!InnerEdit() || !VarIsNull(EditValue())) && P->HasMask())
          FMaskMode->ApplyPendingEmptyText();
      },
      [&] { P->LockChangeNotify(false); });
  if (auto* Expression = dynamic_cast<TgwMaskEditRegExprMode*>(FMaskMode.get()))
    Expression->SetCaseInsensitive(P->CaseInsensitive());
  TgwCustomTextEdit::RespondToPropertiesChange(AProperties);
  if (EchoChanged) {
    if (HasWindow()) SetSelection(SavedStart, SavedLength);
    FMaskMode->RememberedEchoMode = P->EchoMode();
  }
  if (Changed) FMaskedValueTextStale = true;
}

// --- Values ------------------------------------------------------------------------------

void TgwCustomMaskEdit::ApplyDataValue(const Variant& AValue) {
  TgwCustomMaskEditProperties* P = ActiveProperties();
  if (!P->HasMask() || !FMaskMode || ComponentState().Contains(csLoading))
    return TgwCustomTextEdit::ApplyDataValue(AValue);
  const String Text = VarToStr(AValue);
  String Shown;
  if (Focused() || FMaskMode->ModeMaskKind() != emkStandard || P->AlwaysShowBlanksAndLiterals())
    FMaskMode->FormatWithMask(Text, true, Shown);
  else
    FMaskMode->DisplayTextFor(Text, true, Shown);
  TgwCustomTextEdit::ApplyDataValue(Shown);
  PassTextToMode(TgwCustomTextEdit::Text());
}

void TgwCustomMaskEdit::DisplayToEditValue(const Variant& ADisplay, Variant& AValue,
                                           bool AEditing) {
  TgwCustomMaskEditProperties* P = ActiveProperties();
  if (!P->HasMask() || !FMaskMode)
    return TgwCustomTextEdit::DisplayToEditValue(ADisplay, AValue, AEditing);
  const bool Standard = FMaskMode->ModeMaskKind() == emkStandard;
  auto* StandardMode = dynamic_cast<TgwMaskEditStandardMode*>(FMaskMode.get());
  const bool DropsLiterals = StandardMode && !StandardMode->Mask().KeepLiterals;
  // A focused editor shows the template with its literals, whoever asks.
  const bool Editing = AEditing || Focused();
  if (Editing || !Standard || (DropsLiterals && P->AlwaysShowBlanksAndLiterals())) {
    String Value;
    FMaskMode->DisplayTextFor(VarToStr(ADisplay), true, Value);
    AValue = Value;
  } else
    AValue = ADisplay;
}

void TgwCustomMaskEdit::NoteContentChanged(TObject* Sender) {
  FMaskedValueTextStale = true;
  TgwCustomTextEdit::NoteContentChanged(Sender);
}

bool TgwCustomMaskEdit::AssignTextInput(const String& AText) {
  if (!ActiveProperties()->HasMask() || !FMaskMode)
    return TgwCustomTextEdit::AssignTextInput(AText);
  TgwCustomTextEdit::StoreEditValueChecked(Variant(AText));
  FMaskedValueText = VarToStr(EditValue());
  FMaskedValueTextStale = false;
  return true;
}

void TgwCustomMaskEdit::SyncDisplayFromValue() {
  TgwCustomTextEdit::SyncDisplayFromValue();
  PassTextToMode(Text());
}

void TgwCustomMaskEdit::RefreshShownText() {
  TWeakRef<TgwCustomMaskEdit> Self(this);
  // Storing the value tells its change handler, which may free the editor.
  TgwCustomTextEdit::RefreshShownText();
  if (Self) PassTextToMode(Text());
}

void TgwCustomMaskEdit::BeginKeyActivation() {
  TgwCustomInnerTextEdit* Inner = InnerTextEdit();
  if (!Inner || !Inner->HandleAllocated() || FInnerRedrawOff) return;
  SendMessage(Inner->Handle(), WM_SETREDRAW, 0, 0);
  FInnerRedrawOff = true;
}

void TgwCustomMaskEdit::EndKeyActivation() {
  if (!FInnerRedrawOff) return;
  FInnerRedrawOff = false;
  TgwCustomInnerTextEdit* Inner = InnerTextEdit();
  if (!Inner || !Inner->HandleAllocated()) return;
  SendMessage(Inner->Handle(), WM_SETREDRAW, 1, 0);
  Inner->Invalidate();
}

void TgwCustomMaskEdit::Loaded() {
  TgwCustomTextEdit::Loaded();
  if (!ActiveProperties()->HasMask()) return;
  DroppingChangeNotices([&] { PushTextAsValue(); });
}

// --- Keys, clipboard and mouse -----------------------------------------------------------

void TgwCustomMaskEdit::EatKeyFiringOnKeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomMaskEdit> Self(this);
  TgwContainer::KeyDown(Key, Shift);
  if (Self && Key != 0) gwEditFireKeyDown(this, Key, Shift);
  Key = 0;
}

bool TgwCustomMaskEdit::HandleMaskKeyDown(Word& Key, TShiftState Shift) {
  if (!CanPassKey(Key, Shift)) {
    EatKeyFiringOnKeyDown(Key, Shift);
    return false;
  }
  if (Key != VK_TAB) FShiftSelecting = Shift.Contains(ssShift);
  TgwMaskEditCustomMode* Mode = FMaskMode.get();
  const bool Ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
  case VK_UP:
  case VK_DOWN:
    if (!HasOpenPopup()) EatKeyFiringOnKeyDown(Key, Shift);
    break;
  case VK_LEFT:
  case VK_RIGHT: {
    const bool Left = Key == VK_LEFT;
    if (Ctrl) {
      SimulateKeyDown(Left ? VK_HOME : VK_END);
      if (!AsUserInput([&] { return Left ? Mode->HandleHomeKey() : Mode->HandleEndKey(); }))
        Key = 0;
      break;
    }
    const bool AtEdge = Left ? Mode->IsCaretAtStart() : Mode->IsCaretAtEnd();
    if (!AsUserInput([&] { return Left ? Mode->StepCaretLeft() : Mode->StepCaretRight(); })) {
      if (AtEdge)
        EatKeyFiringOnKeyDown(Key, Shift);
      else
        Key = 0;
    }
    break;
  }
  case VK_DELETE:
    if (!Shift.Contains(ssShift)) {
      if (!AsUserInput([&] { return Mode->BlankSelection(); })) Key = 0;
    } else if (SelLength() == 0) {
      if (!AsUserInput([&] { return Mode->HandleBackspace(); })) Key = 0;
    }
    break;
  case VK_HOME:
    if (!AsUserInput([&] { return Mode->HandleHomeKey(); })) Key = 0;
    break;
  case VK_END:
    if (!AsUserInput([&] { return Mode->HandleEndKey(); })) Key = 0;
    break;
  default:
    break;
  }
  return Key != 0;
}

void TgwCustomMaskEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (FSimulatingKey) return;
  TgwCustomMaskEditProperties* P = ActiveProperties();
  const TShortCut Pressed = ShortCut(Key, Shift);
  const bool ButtonKey = (P->ClearKey() != 0 && Pressed == P->ClearKey()) || IsClickKey(Key, Shift);
  if (P->HasMask() && FMaskMode && !ButtonKey && !HandleMaskKeyDown(Key, Shift)) return;
  TgwCustomTextEdit::KeyDown(Key, Shift);
}

void TgwCustomMaskEdit::KeyPress(TKeyChar& Key) {
  if (!FSimulatingKey) TgwCustomTextEdit::KeyPress(Key);
}

void TgwCustomMaskEdit::KeyUp(Word& Key, TShiftState Shift) {
  if (!FSimulatingKey) TgwCustomTextEdit::KeyUp(Key, Shift);
}

void TgwCustomMaskEdit::FilterKeyPress(TKeyChar& AKey) {
  if (!ActiveProperties()->HasMask() || !FMaskMode) return TgwCustomTextEdit::FilterKeyPress(AKey);
  if (AKey == 9 || AKey == 27 || !CheckTypedChar(AKey)) {
    AKey = 0;
    return;
  }
  if (AKey == 13) return;
  // The platform edit would paste and cut by itself: the mode lays the
  // clipboard over the mask instead.
  if (AKey == 22 || AKey == 24) {
    AKey == 22 ? PasteFromClipboard() : CutToClipboard();
    AKey = 0;
    return;
  }
  if (AKey == 3) return TgwCustomTextEdit::FilterKeyPress(AKey);
  const bool Passes = AsUserInput([&] {
    if (AKey == 8) return FMaskMode->HandleBackspace();
    char32_t Ch = AKey;
    const bool Result = FMaskMode->HandleTypedChar(Ch);
    AKey = Ch;
    return Result;
  });
  if (!Passes) AKey = 0;
}

void TgwCustomMaskEdit::CutToClipboard() {
  if (!ActiveProperties()->HasMask() || !FMaskMode) return TgwCustomTextEdit::CutToClipboard();
  if (Focused() && !CanModify()) return;
  CopyToClipboard();
  if (AsUserInput([&] { return FMaskMode->BlankSelection(); })) SimulateKeyDown(VK_BACK);
}

void TgwCustomMaskEdit::PasteFromClipboard() {
  if (!ActiveProperties()->HasMask() || !FMaskMode) return TgwCustomTextEdit::PasteFromClipboard();
  if (Clipboard()->HasFormat(CF_TEXT)) TypeInThroughMode(Clipboard()->AsText());
}

void TgwCustomMaskEdit::TypeInText(const String& AText) {
  if (!ActiveProperties()->HasMask() || !FMaskMode) return TgwCustomTextEdit::TypeInText(AText);
  TypeInThroughMode(AText);
}

void TgwCustomMaskEdit::TypeInThroughMode(const String& AText) {
  FMaskMode->ClipboardLength = static_cast<Integer>(Utf8Length(AText));
  AsUserInput([&] {
    FMaskMode->PrepareForPaste();
    const Integer Start = SelStart();
    const Integer Kept = static_cast<Integer>(Utf8Length(Text())) - SelLength();
    TgwCustomTextEdit::TypeInText(AText);
    // The caret goes behind what went in, forced characters included: in
    // the middle of a run the extended mode would move it back to the
    // run's start.
    if (FMaskMode->ModeMaskKind() != emkStandard) {
      const Integer Length = static_cast<Integer>(Utf8Length(Text()));
      SetSelection(std::clamp(Start + Length - Kept, Start, Length), 0);
    }
    FMaskMode->PlaceCaretAfterPaste();
    return true;
  });
}

void TgwCustomMaskEdit::DblClick() {
  if (FMaskMode && ActiveProperties()->HasMask()) FMaskMode->ReplayTail();
  TgwCustomTextEdit::DblClick();
}

void TgwCustomMaskEdit::DoEnter() {
  if (FMaskMode && ActiveProperties()->HasMask() && ActiveProperties()->AutoSelect())
    FMaskMode->ReplayTail();
  TgwCustomTextEdit::DoEnter();
}

// --- Published kind ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwMaskEdit) {
  Class.Property("BeepOnEnter", &TgwMaskEdit::BeepOnEnter, &TgwMaskEdit::SetBeepOnEnter)
      .Default(true);
  Class.Property("Properties", &TgwMaskEdit::Properties, &TgwMaskEdit::SetProperties);
}

TgwMaskEdit::TgwMaskEdit(TComponent* AOwner, bool AIsInplace) : TgwEditorOf(AOwner, AIsInplace) {
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
}

// --- Filter helper and unit --------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterMaskEditHelper) {}

TClassOf<TgwCustomEdit> TgwFilterMaskEditHelper::GetValueEditClass() const {
  return TgwMaskEdit::StaticClass();
}

void TgwFilterMaskEditHelper::CollectAllowedOperators(TgwCustomEditProperties* AProperties,
                                                      TgwValueTypeClass AValueTypeClass,
                                                      bool ARangesAllowed,
                                                      TgwFilterControlOperators& AOperators) const {
  gwCollectComparisonOperators(ARangesAllowed, AOperators);
  auto* Mask = dynamic_cast<TgwCustomMaskEditProperties*>(AProperties);
  if ((!Mask || !Mask->HasMask()) && AValueTypeClass && AValueTypeClass->HoldsText())
    AOperators << fcopLike << fcopNotLike;
}

void TgwFilterMaskEditHelper::AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                                        TgwCustomEditProperties* AItemProperties,
                                                        bool AKeepButtons) const {
  TgwFilterTextEditHelper::AdjustValueEditProperties(AProperties, AItemProperties, AKeepButtons);
  auto* Mask = dynamic_cast<TgwCustomMaskEditProperties*>(AProperties);
  if (!Mask) return;
  auto* Source = dynamic_cast<TgwCustomMaskEditProperties*>(AItemProperties);
  if (Source && Source->MaskKind() == emkRegExpr) Mask->SetMaskKind(emkRegExprEx);
  Mask->SetAutoSelect(!Mask->HasMask());
}

namespace {

void InitializeMaskEdit() {
  gwRegisterEditorKind<TgwMaskEdit, TgwMaskEditProperties, TgwFilterMaskEditHelper>(
      "MaskEdit|Represents a generic masked edit control.");
}

void FinalizeMaskEdit() {
  gwUnregisterEditorKind<TgwMaskEdit, TgwMaskEditProperties, TgwFilterMaskEditHelper>();
}

} // namespace

TUnit gwMaskEditUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwMaskEdit", Counter, InitializeMaskEdit, FinalizeMaskEdit);
}
