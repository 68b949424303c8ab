#pragma once
// A small four-function calculator drawn as one control with 27 keys, and
// the numeric editor that drops it down. The calculator has no display of
// its own: it reads and writes its display text through two virtual
// operations, and the popup calculator uses the editor's text. Every
// operation works on the value read back from the display, so intermediate
// results carry only the digits that are shown.

#include <array>

#include "core/gwControls.h"
#include "core/gwLookAndFeelPainters.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/gwEditorsFwd.h"

GW_ENUM(TgwCalcKeyKind, ckBack, ckClearEntry, ckClear, ckMemoryClear, ckMemoryRecall, ckMemoryStore,
        ckMemoryAdd, ckDigit0, ckDigit1, ckDigit2, ckDigit3, ckDigit4, ckDigit5, ckDigit6, ckDigit7,
        ckDigit8, ckDigit9, ckSign, ckDecimal, ckDivide, ckMultiply, ckSubtract, ckAdd, ckSqrt,
        ckPercent, ckReciprocal, ckEquals, ckNone);
GW_ENUM(TgwCalcEntryState, cesAwaitingOperand, cesOperandEntered, cesError);

inline constexpr Integer gwCalcKeyCount = ckNone;

struct TgwCalcKeyInfo {
  TgwCalcKeyKind Kind = ckNone;
  String Caption;
  TColor FontColor = clBtnText;
  TRect Bounds;
  bool Down = false;
  bool Grayed = false;
};

using TgwCalcKeyEvent = TEvent<void(TObject* Sender, TgwCalcKeyKind& AKey)>;
using TgwCalcCloseRequestEvent = TEvent<void(TObject* Sender, Byte AReason)>;

class TgwCustomCalculator : public TgwControl {
  GW_CLASS(TgwCustomCalculator, TgwControl)

public:
  explicit TgwCustomCalculator(TComponent* AOwner);

  bool BeepOnError() const { return FBeepOnError; }
  void SetBeepOnError(bool Value) { FBeepOnError = Value; }
  bool DrawsFocusRect() const { return FDrawsFocusRect; }
  void SetDrawsFocusRect(bool Value) { FDrawsFocusRect = Value; }
  bool FitFontToSize() const { return FFitFontToSize; }
  void SetFitFontToSize(bool Value) { FFitFontToSize = Value; }
  bool InPopup() const { return FInPopup; }
  Byte Precision() const { return FPrecision; }
  void SetPrecision(Byte Value) { FPrecision = Value; }
  TgwCalcEntryState EntryState() const { return FEntryState; }
  TgwCalcKeyKind PendingOperator() const { return FPendingOperator; }
  Extended MemoryValue() const { return FMemoryValue; }
  Extended FirstOperand() const { return FFirstOperand; }
  const TgwCalcKeyInfo& Key(TgwCalcKeyKind AKind) const { return FKeys[AKind]; }
  TgwCalcKeyKind HotKey() const { return FHotKey; }
  TgwCalcKeyKind KeyboardPressedKey() const { return FKeyboardPressedKey; }
  Integer ButtonWidth() const { return FButtonWidth; }
  Integer ButtonHeight() const { return FButtonHeight; }
  Integer WideButtonWidth() const { return FWideButtonWidth; }
  Integer Gap() const { return FGap; }
  Integer ButtonFontSize() const { return FButtonFontSize; }
  Integer CalcWidth() const { return FCalcWidth; }
  Integer CalcHeight() const { return FCalcHeight; }

  GW_EVENT_PROPERTY(TNotifyEvent, OnDisplayChanged)
  GW_EVENT_PROPERTY(TgwCalcKeyEvent, OnCalcKey)
  GW_EVENT_PROPERTY(TNotifyEvent, OnCalcResult)
  GW_EVENT_PROPERTY(TgwCalcCloseRequestEvent, OnClosePopupRequest)

  virtual TgwLookAndFeelPainterClass ButtonPainter() const;
  virtual void ReadDisplayText(String& AText) const;
  virtual void WriteDisplayText(const String& AText);
  virtual void RequestClosePopup(Byte AReason);

  // What a key does to the display, the memory and the pending operation.
  void ExecuteKey(TgwCalcKeyKind AKey);
  // The display read as a number: 0 in the error state and for a text that
  // is not a number (a lone "-" reaches here).
  Extended DisplayValue() const;
  void SetDisplayValue(Extended AValue);
  void CopyDisplay();
  void PasteDisplay();
  // The key whose bounds hold the client point, ckNone elsewhere.
  TgwCalcKeyKind KeyAt(Integer X, Integer Y) const;
  // The keys' layout for a client size (the control then snaps to it).
  void FitToClientSize(Integer AWidth, Integer AHeight);
  void LayoutKeys();
  // Lays the keys out for the client size and snaps the control to them.
  void Refit();
  void SetEnabled(bool Value) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void Resize() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DoEnter() override;
  void DoExit() override;
  void FirePointerLeave(TControl* Control) override;
  void CMFontChanged(TMessage& Message);
  // Presses a mapped key as the keyboard does: a new key is drawn down and
  // executed (Back only by KeyPress, so that it alone repeats).
  void PressKeyboardKey(TgwCalcKeyKind AKey);
  void ReleaseKeyboardKey();
  TgwCalcKeyKind FKeyboardPressedKey = ckNone;

private:
  String DisplayText() const;
  void WriteDirectly(const String& AText);
  void StartOperandIfNeeded();
  void ShowError();
  void ResetCalculation();
  void UpdateMemoryKeys();
  void RepaintKey(TgwCalcKeyKind AKey);
  void ComputeOperator(TgwCalcKeyKind AKey);
  void AppendDigit(Integer ADigit);
  void DoBack();
  void Beep() const;
  TgwButtonState KeyState(const TgwCalcKeyInfo& AKey) const;
  void SetHotKey(TgwCalcKeyKind AKey);

  bool FFitFontToSize = true;
  Integer FButtonFontSize = 8;
  Integer FButtonWidth = 28;
  Integer FButtonHeight = 22;
  Integer FWideButtonWidth = 47;
  Integer FGap = 3;
  Integer FCalcWidth = 198;
  Integer FCalcHeight = 131;
  bool FBeepOnError = true;
  bool FDrawsFocusRect = true;
  bool FFitting = false;
  Extended FMemoryValue = 0;
  TgwCalcKeyKind FPendingOperator = ckEquals;
  Extended FFirstOperand = 0;
  Byte FPrecision = 15;
  TgwCalcEntryState FEntryState = cesAwaitingOperand;
  std::array<TgwCalcKeyInfo, gwCalcKeyCount> FKeys;
  TgwCalcKeyKind FHotKey = ckNone;
  TgwCalcKeyKind FMouseDownKey = ckNone;
  bool FTrackingMouse = false;
  TNotifyEvent FOnDisplayChanged;
  TgwCalcKeyEvent FOnCalcKey;
  TNotifyEvent FOnCalcResult;
  TgwCalcCloseRequestEvent FOnClosePopupRequest;

protected:
  bool FInPopup = false;
};

// The calculator in a calculator editor's popup: the editor's text is its
// display, and the popup's keys close it.
class TgwPopupCalculator : public TgwCustomCalculator {
  GW_CLASS(TgwPopupCalculator, TgwCustomCalculator)

public:
  explicit TgwPopupCalculator(TComponent* AOwner);

  TgwCustomCalcEdit* OwnerEdit() const { return FOwnerEdit.Get(); }
  void SetOwnerEdit(TgwCustomCalcEdit* Value) { FOwnerEdit.Reset(Value); }
  virtual void ResetKeyboardPress() { FKeyboardPressedKey = ckNone; }

  TgwLookAndFeelPainterClass ButtonPainter() const override;
  void ReadDisplayText(String& AText) const override;
  void WriteDisplayText(const String& AText) override;

protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;

private:
  TWeakRef<TgwCustomCalcEdit> FOwnerEdit;
};

// --- Calculator editor -------------------------------------------------------------------

// The calculator's reading of a text: thousand separators removed, then 0
// or a magnitude within 5e-324..1.7e308.
bool gwCalcTryStrToFloat(const String& AText, Extended& AValue);
// Trailing zeros of the mantissa (and a separator left last) go; the
// exponent stays.
void gwTrimExponentZeros(String& AText);

class TgwCalcEditPropertiesValues
    : public TgwTextEditPropertiesValuesWith<TgwCalcEditPropertiesValues, 1> {
  GW_CLASS(TgwCalcEditPropertiesValues, TgwTextEditPropertiesValues)

public:
  using TgwTextEditPropertiesValuesWith::TgwTextEditPropertiesValuesWith;
  bool Precision() const { return Added(0); }
  void SetPrecision(bool Value) { SetAdded(0, Value); }
};

class TgwCustomCalcEditProperties
    : public TgwPropertiesWithValues<TgwCustomPopupEditProperties, TgwCalcEditPropertiesValues> {
  GW_CLASS(TgwCustomCalcEditProperties, TgwCustomPopupEditProperties)

public:
  explicit TgwCustomCalcEditProperties(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  bool BeepOnError() const override { return FCalcBeepOnError; }
  void SetBeepOnError(bool Value);
  // Own when assigned, else the provider's, else 15; never above 15.
  Byte Precision() const;
  void SetPrecision(Byte Value);
  bool IsPrecisionStored() const { return AssignedValues()->Precision(); }
  bool QuickClose() const { return FQuickClose; }
  void SetQuickClose(bool Value);
  bool ScientificFormat() const { return FScientificFormat; }
  void SetScientificFormat(bool Value);
  bool UseThousandSeparator() const { return FUseThousandSeparator; }
  void SetUseThousandSeparator(bool Value);

  // Text to value: empty is Null; an unreadable text fails with Null.
  bool TextToEditValue(const String& AText, Variant& AValue) const;

  TClassOf<TgwCustomEdit> EditorType() const override;
  bool IsValueShowable(const Variant& AValue) const override;
  void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                             bool AEditing) override;
  void ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText, bool& AError,
                          TgwCustomEdit* AEdit) override;
  TgwEditValueSource IsRawTextEditing(bool AFlag) const override;
  bool UsesThousandSeparator(bool) const override;
  bool AcceptLookupValue(Variant&, bool) const override { return true; }
  bool PostsAfterPopupClosed() const override { return true; }
  bool PopupWindowQuery() const override { return false; }

private:
  bool FCalcBeepOnError = true;
  Byte FPrecision = 15;
  bool FQuickClose = false;
  bool FScientificFormat = false;
  bool FUseThousandSeparator = false;
};

class TgwCalcEditProperties : public TgwCustomCalcEditProperties {
  GW_CLASS(TgwCalcEditProperties, TgwCustomCalcEditProperties)

public:
  using TgwCustomCalcEditProperties::TgwCustomCalcEditProperties;
};

class TgwCustomCalcEdit : public TgwEditorOf<TgwCustomPopupEdit, TgwCustomCalcEditProperties> {
  GW_CLASS(TgwCustomCalcEdit, TgwCustomPopupEdit)

public:
  explicit TgwCustomCalcEdit(TComponent* AOwner) : TgwCustomCalcEdit(AOwner, false) {}
  TgwCustomCalcEdit(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomCalcEdit() override;

  TgwPopupCalculator* Calculator() const { return FCalculator.Get(); }
  Extended Value() const;
  void SetValue(Extended AValue);

  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;
  void PreparePopup() override;
  void ApplyPopupSettings() override;
  bool HasPopupContent() override;
  void FirePopup() override;
  void KeyPress(TKeyChar& Key) override;
  bool IsCharValid(TKeyChar AChar) const override;
  void ReadEditingValue(Variant& AValue) const override;
  void DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool AEditing) override;
  void PasteFromClipboard() override;
  void ReapplyProperties() override;
  void ClosePopupWindow(TgwCloseUpReason AReason) override;
  void CloseUpWithReason(TgwCloseUpReason AReason) override;
  void DoEnter() override;
  void DoExit() override;

protected:
  void SetUpCalcEditor();
  void HandlePopupClosed() override;

private:
  void CalculatorCloseRequest(TObject* Sender, Byte AReason);
  // A cancel gives back the text and modified flag of the opening; an
  // "Error" left in the text becomes the value 0.
  void SettleTextOnClose(TgwCloseUpReason AReason);

  // Owned as a component; its parent, the popup window, may free it first.
  TOwnedRef<TgwPopupCalculator> FCalculator;
  // The text and modified flag when the popup opened: a cancelled popup
  // gives them back.
  String FTextAtPopup;
  bool FModifiedAtPopup = false;
};

class TgwCalcEdit : public TgwEditorOf<TgwCustomCalcEdit, TgwCalcEditProperties> {
  GW_CLASS(TgwCalcEdit, TgwCustomCalcEdit)

public:
  explicit TgwCalcEdit(TComponent* AOwner) : TgwCalcEdit(AOwner, false) {}
  TgwCalcEdit(TComponent* AOwner, bool AIsInplace);
};

// How the filter control edits numbers with a calculator: comparisons and
// blanks, ranges and lists where allowed; "=" closes the popup.
class TgwFilterCalcEditHelper
    : public TgwKindSettingsFilterHelper<
          TgwComparisonFilterHelperFor<TgwFilterDropDownEditHelper, TgwCalcEdit>,
          TgwCustomCalcEditProperties> {
  GW_CLASS(TgwFilterCalcEditHelper, TgwFilterDropDownEditHelper)

protected:
  void AdjustKindProperties(TgwCustomCalcEditProperties& AProperties) const override;
};

// Registers "CalcEdit" with the editor kinds and its filter helper.
TUnit gwCalcUnit();
