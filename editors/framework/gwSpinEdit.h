#pragma once
// The spin editor: a text editor for one number, integer or float, with
// spin buttons beside the text. The number steps by the buttons (repeating
// while held), by Up, Down, Page Up and Page Down and by the wheel, and is
// held inside MinValue/MaxValue by clamping when it is validated or stepped.

#include <memory>

#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwMaskEdit.h"

GW_ENUM(TgwSpinEditValueType, vtInt, vtFloat);
GW_ENUM(TgwSpinEditButtonsPosition, sbpHorzLeftRight, sbpHorzRight, sbpVert);

// What a step does at a limit: refuse it, land on the limit, or wrap.
enum TgwSpinBoundMode : Integer { sbmRefuse = 0, sbmClamp = 1, sbmWrap = 2 };

// Which way a step goes. A spin button's index is its step: the two plain
// buttons come first, the two fast ones after them.
enum class TgwSpinStep : Byte { Down, Up, FastDown, FastUp };

inline bool gwIsDownStep(TgwSpinStep AStep) {
  return AStep == TgwSpinStep::Down || AStep == TgwSpinStep::FastDown;
}
inline bool gwIsFastStep(TgwSpinStep AStep) {
  return AStep == TgwSpinStep::FastDown || AStep == TgwSpinStep::FastUp;
}

// --- Arithmetic --------------------------------------------------------------------------

// Halves to the even integer, as every integer step and limit rounds.
Double gwSpinRoundToValueType(Double AValue);
// ALimit - AValue without leaving the 64-bit range: a distance that does
// not fit gives AExtreme (the type's end on the limit's side).
Int64 gwSpinLimitDistance(Int64 ALimit, Int64 AValue, Int64 AExtreme);
Double gwSpinLimitDistance(Double ALimit, Double AValue, Double AExtreme);
// AValue + AStep held by ALower..AUpper in AMode; False when refused. A
// wrap goes round the span as often as needed, so it ends inside.
bool gwSpinApplyStep(Int64 AValue, Int64 AStep, Int64 ALower, Int64 AUpper, TgwSpinBoundMode AMode,
                     Int64& AResult);
bool gwSpinApplyStep(Double AValue, Double AStep, Double ALower, Double AUpper,
                     TgwSpinBoundMode AMode, Double& AResult);
// TryStrToInt64 for integers; the locale's float text within +-1.7e308.
bool gwSpinParseText(const String& AText, TgwSpinEditValueType AType, Variant& AValue);
// A numeric variant as an Int64 or Double variant (Null stays Null).
Variant gwSpinTypedValue(const Variant& AValue, TgwSpinEditValueType AType);

// --- Properties --------------------------------------------------------------------------

class TgwSpinEditButtons : public TPersistent {
  GW_CLASS(TgwSpinEditButtons, TPersistent)

public:
  explicit TgwSpinEditButtons(TgwCustomSpinEditProperties* AOwner) : FOwner(AOwner) {}
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override;

  TgwSpinEditButtonsPosition Position() const { return FPosition; }
  void SetPosition(TgwSpinEditButtonsPosition Value);
  bool ShowFastButtons() const { return FShowFastButtons; }
  void SetShowFastButtons(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

private:
  void Changed();

  TgwCustomSpinEditProperties* FOwner;
  TgwSpinEditButtonsPosition FPosition = sbpVert;
  bool FShowFastButtons = false;
  bool FVisible = true;
};

class TgwSpinEditPropertiesValues
    : public TgwTextEditPropertiesValuesWith<TgwSpinEditPropertiesValues, 1> {
  GW_CLASS(TgwSpinEditPropertiesValues, TgwTextEditPropertiesValues)

public:
  using TgwTextEditPropertiesValuesWith::TgwTextEditPropertiesValuesWith;
  bool ValueType() const { return Added(0); }
  void SetValueType(bool Value) { SetAdded(0, Value); }
};

using TgwSpinEditGetValueEvent = TEvent<void(TObject* Sender, const TCaption& AText,
                                             Variant& AValue, TCaption& ErrorText, bool& Error)>;

class TgwCustomSpinEditProperties
    : public TgwPropertiesWithValues<TgwCustomMaskEditProperties, TgwSpinEditPropertiesValues> {
  GW_CLASS(TgwCustomSpinEditProperties, TgwCustomMaskEditProperties)

public:
  explicit TgwCustomSpinEditProperties(TPersistent* AOwner);
  ~TgwCustomSpinEditProperties() override;
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  void SetAssignedValues(TgwSpinEditPropertiesValues* Value);
  TgwSpinEditButtons* SpinButtons() const { return FSpinButtons.get(); }
  void SetSpinButtons(TgwSpinEditButtons* Value) { FSpinButtons->Assign(Value); }
  bool CanEdit() const { return FCanEdit; }
  void SetCanEdit(bool Value);
  bool Circular() const { return FCircular; }
  void SetCircular(bool Value);
  bool ExceptionOnInvalidInput() const { return FExceptionOnInvalidInput; }
  void SetExceptionOnInvalidInput(bool Value);
  Double Increment() const { return FIncrement; }
  void SetIncrement(Double Value);
  Double LargeIncrement() const { return FLargeIncrement; }
  void SetLargeIncrement(Double Value);
  bool UseCtrlIncrement() const { return FUseCtrlIncrement; }
  void SetUseCtrlIncrement(bool Value);
  // Assigned, else by the bound field (float or integer), else vtFloat.
  TgwSpinEditValueType ValueType() const;
  void SetValueType(TgwSpinEditValueType Value);
  bool IsValueTypeStored() const { return AssignedValues()->ValueType(); }
  GW_EVENT_PROPERTY(TgwSpinEditGetValueEvent, OnGetValue)

  // --- Kind-specific ---------------------------------------------------------------------
  virtual bool ClampsAtBounds() const { return true; }
  TgwSpinBoundMode BoundStepMode() const;
  void UpperLimit(Variant& AValue) const;
  void LowerLimit(Variant& AValue) const;
  virtual bool RequiresNumericText() const { return true; }
  virtual void NormalizeValue(const Variant& AValue, Variant& AResult) const;
  virtual bool KeepsSelectionOnStep() const { return false; }
  // A number below the minimum in force is the minimum, else one above the
  // maximum in force the maximum; anything else is returned as it is.
  Variant ClampToBounds(const Variant& AValue) const;
  // 0 clamped and typed: what an empty or unreadable value stands for.
  Variant ClampedZero() const;
  bool ParseText(const String& AText, Variant& AValue) const;

  // --- Overrides -------------------------------------------------------------------------
  void RaiseChanged() override;
  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;
  bool IsRangeEditor() const override { return true; }
  bool IsValueShowable(const Variant& AValue) const override;
  void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                             bool AEditing) override;
  bool AcceptLookupValue(Variant& AValue, bool AEditing) const override;
  void EmptyTextValue(Variant& AValue) const override;
  TgwEditValueSource IsRawTextEditing(bool AEditing) const override;
  // Empty: text that is not a number fails silently unless
  // ExceptionOnInvalidInput asks for the message.
  String ValidationErrorCaption() const override { return String(); }
  void ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText, bool& AError,
                          TgwCustomEdit* AEdit) override;
  TgwCustomEditViewData* BuildViewData(TgwCustomEditStyle* AStyle, bool AIsInplace,
                                       bool APreview = false) override;
  // The typed number a value shows as, Null when it shows as nothing.
  bool ShowableValue(const Variant& AValue, Variant& AResult) const;

private:
  void ReadZeroIncrement(TReader& Reader);
  void WriteZeroIncrement(TWriter& Writer);
  void ReadZeroLargeIncrement(TReader& Reader);
  void WriteZeroLargeIncrement(TWriter& Writer);
  void SetFlag(bool& AField, bool AValue);

  std::unique_ptr<TgwSpinEditButtons> FSpinButtons;
  bool FCanEdit = true;
  bool FCircular = false;
  Double FIncrement = 1.0;
  Double FLargeIncrement = 10.0;
  bool FExceptionOnInvalidInput = false;
  bool FUseCtrlIncrement = false;
  TgwSpinEditValueType FValueType = vtFloat;
  TgwSpinEditGetValueEvent FOnGetValue;
};

class TgwSpinEditProperties : public TgwCustomSpinEditProperties {
  GW_CLASS(TgwSpinEditProperties, TgwCustomSpinEditProperties)

public:
  using TgwCustomSpinEditProperties::TgwCustomSpinEditProperties;
};

// --- View data and view info -------------------------------------------------------------

class TgwSpinEditViewInfo : public TgwCustomTextEditViewInfo {
  GW_CLASS(TgwSpinEditViewInfo, TgwCustomTextEditViewInfo)

public:
  void PaintButtonWithPainter(TgwCanvas* ACanvas, Integer AIndex, const TRect& AContentRect,
                              TColor ATextColor, TColor ABackground, bool AShifted) override;
  // A skin draws each spin button whole, its arrow included.
  void PaintSkinnedButton(TgwCanvas* ACanvas, const TgwEditButtonViewInfo* AButton,
                          TgwButtonState AState) override;
  TzbThemeObjectKind ButtonThemeKind(const TgwEditButtonViewInfo* AButton) const override;
  // The down button, then the delimiter line beside it.
  void ClipButton(TgwCanvas* ACanvas, Integer AIndex) override;
  // An active small button of the vertical arrangement also draws the line
  // it shares with the other one.
  void PaintOffice11ButtonBorder(TgwCanvas* ACanvas, Integer AIndex, TRect& ARect,
                                 TRect& AContentRect, TColor& ABackground,
                                 bool AIsOffice11) override;

  Integer ArrowSize = 0;
  TgwSpinEditButtonsPosition ButtonsPosition = sbpVert;
  // From the first point up to the second (excluded); empty without one.
  TPoint DelimiterLine[2] = {};
};

class TgwSpinEditViewData : public TgwCustomTextEditViewData {
  GW_CLASS(TgwSpinEditViewData, TgwCustomTextEditViewData)

public:
  using TgwCustomTextEditViewData::TgwCustomTextEditViewData;
  // The edit button of a stepping key held down (kind + 1), 0 for none.
  Byte KeyboardPressedButton = 0;

  void PlaceButton(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo, TRect& ARect,
                   Integer AIndex) override;
  // The native look lays the buttons out again once the down button's
  // state is known: an active one has no delimiter.
  void ComputeButtonStates(TgwCanvas* ACanvas, const TRect& ARect, const TPoint& AMousePos,
                           Integer AButton, TShiftState AShift, TgwCustomEditViewInfo* AViewInfo,
                           bool AIsMouseEvent) override;
  // Native buttons take the spin class's parts.
  void InitViewInfoTheme(TgwEditButtonViewInfo* AButtonViewInfo) override;
  bool GetExtraWidth(TgwCustomEditViewInfo* AViewInfo, Integer AIndex) override;
  bool AllowsHotParts(TgwCustomEditViewInfo*, Integer) override {
    return KeyboardPressedButton == 0;
  }

private:
  // With ADelimiter the buttons are kept one pixel apart.
  void LayOutSpinButtons(TgwSpinEditViewInfo* AViewInfo, const TRect& ARect, bool ADelimiter);
  // Half, rounded up, of the editor's natural height in the native look.
  Integer NativeButtonWidth(TgwCanvas* ACanvas);
  // A small horizontal button's width: the native look's, a skin's from its
  // metric, else from the arrow.
  Integer SmallButtonWidth(TgwLookAndFeelPainterClass ASkin, Integer AArrowSize) const;

  TRect FButtonsArea;
  Integer FNativeWidth = 0;
  TgwSpinEditButtonsPosition FPosition = sbpVert;
};

// --- Editor ------------------------------------------------------------------------------

class TgwCustomSpinEdit : public TgwEditorOf<TgwCustomMaskEdit, TgwCustomSpinEditProperties> {
  GW_CLASS(TgwCustomSpinEdit, TgwCustomMaskEdit)

public:
  explicit TgwCustomSpinEdit(TComponent* AOwner) : TgwCustomSpinEdit(AOwner, false) {}
  TgwCustomSpinEdit(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomSpinEdit() override;

  virtual Double StepAmount(TgwSpinStep AStep) const;
  // Never Null: what cannot be read is 0 clamped.
  virtual Variant Value() const;
  virtual void ValueToText(const Variant& AValue, String& AText);
  // A value that is not numeric is ignored.
  virtual void SetValue(const Variant& AValue);
  // One step; whether the shown text changed.
  virtual bool StepValue(TgwSpinStep AStep);

  // Display text to value: False on failure (with ARaise and
  // ExceptionOnInvalidInput, EgwEditError).
  bool TextToValue(const Variant& ADisplay, bool ARaise, TCaption& AErrorText, Variant& AValue);
  bool ComputeSteppedValue(TgwSpinStep AStep, Variant& AValue);
  // False for a step that would leave the shown text as it is (at a bound).
  bool StepChangesText(TgwSpinStep AStep);
  void ReleaseSpinButtons();
  Byte KeyboardPressedButton() const { return FKeyboardPressedButton; }
  bool TextEdited() const { return FTextEdited; }
  const Variant& CurrentValue() const { return FCurrentValue; }
  TgwPressRepeatTimer* RepeatTimer() const { return FRepeatTimer.get(); }

  // --- Overrides -------------------------------------------------------------------------
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  bool IsCharValid(TKeyChar AChar) const override;
  void NoteContentChanged(TObject* Sender) override;
  void OnButtonPressed(Integer AIndex) override;
  void ReadEditingValue(Variant& AValue) const override;
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;
  void SyncDisplayFromValue() override;
  void RefreshShownText() override;
  void DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool AEditing) override;
  void EnforceValueBounds() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void DeleteSelectedText() override;
  bool RefreshView(const TPoint& P, Integer Button, TShiftState Shift, bool IsMouseEvent) override;
  void DblClick() override;
  void FireFocusChanged() override;
  void DoExit() override;
  void CollectPaintState(TgwCustomEditViewData* AViewData) override;

protected:
  void SetUpSpinEditor();
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  static bool IsSteppingKey(Word AKey);
  bool HandleSteppingKey(Word& Key, TShiftState Shift);
  void RepeatTick(TObject* Sender);
  void StartRepeat();
  bool RunGetValue(const String& AText, Variant& AValue, TCaption& AErrorText, bool& AError,
                   bool ARaise);
  template <class F> void AsPendingEdit(F ABody);

  Variant FCurrentValue;
  bool FTextEdited = false;
  bool FPendingEdit = false;
  Byte FKeyboardPressedButton = 0;
  std::unique_ptr<TgwPressRepeatTimer> FRepeatTimer;
};

class TgwSpinEdit : public TgwEditorOf<TgwCustomSpinEdit, TgwSpinEditProperties> {
  GW_CLASS(TgwSpinEdit, TgwCustomSpinEdit)

public:
  explicit TgwSpinEdit(TComponent* AOwner) : TgwSpinEdit(AOwner, false) {}
  TgwSpinEdit(TComponent* AOwner, bool AIsInplace);
  bool IsValueStored() const;
};

// How the filter control edits values with a spin editor: comparisons and
// blanks, the spin buttons kept and typing allowed.
class TgwFilterSpinEditHelper
    : public TgwComparisonFilterHelperFor<TgwFilterMaskEditHelper, TgwSpinEdit> {
  GW_CLASS(TgwFilterSpinEditHelper, TgwFilterMaskEditHelper)

public:
  void AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                 TgwCustomEditProperties* AItemProperties,
                                 bool AKeepButtons) const override;
};

// Registers "SpinEdit" with the editor kinds and its filter helper.
TUnit gwSpinEditUnit();
