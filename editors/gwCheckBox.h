#pragma once
// The check box editor: its properties, view data and view info (which also
// paint check-box cells without a control), the control, its filter helper,
// and what the other check editors share: the check-mark painting, the check
// states and their encodings into one edit value, and the value tests.

#include <memory>
#include <vector>

#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwFilterEditHelpers.h"
#include "editors/framework/gwTextEdit.h"
#include "platform/classes/Objects.h"
#include "platform/rtl/Variants.h"

class TBitmap;

GW_ENUM(TgwCheckBoxState, cbsUnchecked, cbsChecked, cbsGrayed);
GW_ENUM(TgwCheckBoxNullValueShowingStyle, nssUnchecked, nssInactive, nssGrayedChecked);
GW_ENUM(TgwCheckStatesValueFormat, cvfCaptions, cvfIndices, cvfInteger, cvfStatesString);
using TgwCheckStates = std::vector<TgwCheckBoxState>;

// The items whose states are encoded: a count and a caption each.
class IgwCheckItems {
public:
  virtual ~IgwCheckItems() = default;
  virtual Integer CheckItemCount() const = 0;
  virtual String CheckItemCaption(Integer Index) const = 0;
};

// In the captions format, items that share a caption must share their
// state: otherwise EgwEditError, for the value could not tell them apart.
void gwEncodeCheckStates(const TgwCheckStates& AStates, const IgwCheckItems& AItems,
                         TgwCheckStatesValueFormat AFormat, Variant& AValue);
// Answers false, with every item unchecked, for a value that fits neither
// the format nor the items.
bool gwDecodeCheckStates(const Variant& AValue, const IgwCheckItems& AItems,
                         TgwCheckStatesValueFormat AFormat, TgwCheckStates& AStates);

bool gwIsEmptyVariant(const Variant& AValue);
bool gwIsIntegerText(const String& AText);
// Digits, the locale's decimal separator at most once and a leading minus.
bool gwIsFloatText(const String& AText);

// --- Check-mark painting ---------------------------------------------------------------

// The look of the check itself: 0 normal, 1 hot, 2 pressed, 3 disabled.
enum TgwCheckButtonState : Byte { cbbsNormal, cbbsHot, cbbsPressed, cbbsDisabled };

// A glyph strip is usable with a positive count and a non-empty bitmap.
bool gwIsCheckGlyphUsable(TBitmap* AGlyph, Integer AGlyphCount);
// One image of a usable glyph, else the skin painter's check box, else the
// themed one with the native look, else the system check box's cell.
TSize gwEditCheckSize(TgwLookAndFeelPainterClass APainter, bool ANative, TBitmap* AGlyph,
                      Integer AGlyphCount);
Integer gwEditCheckGlyphIndex(TgwCheckBoxState AState, TgwCheckButtonState AButtonState,
                              Integer AImageCount);
// The gap between the check's frame and its rectangle.
Integer gwEditCheckBorderOffset(TgwEditBorderStyle ABorderStyle, bool ANative, bool AHasGlyph,
                                bool AHasPainter);
Integer gwEditCheckListBorderOffset(TgwEditBorderStyle ABorderStyle, bool ANative, bool AHasGlyph,
                                    bool AHasPainter);

struct TgwEditCheckPaintArgs {
  TRect Rect;
  TgwCheckBoxState State = cbsUnchecked;
  TgwCheckBoxNullValueShowingStyle NullStyle = nssGrayedChecked;
  TgwLookAndFeelPainterClass Painter = nullptr;
  bool Focused = false;
  bool Designing = false;
  bool DrawBackground = true;
  TColor BackgroundColor = clWindow;
  TColor BorderColor = clBtnShadow;
  bool Native = false;
  TgwEditBorderStyle BorderStyle = ebs3D;
  Integer GlyphCount = 0;
  TBitmap* Glyph = nullptr;
  TgwCheckButtonState ButtonState = cbbsNormal;
};
void gwPaintEditCheck(TgwCanvas* ACanvas, const TgwEditCheckPaintArgs& AArgs);
// Black where the system check box's checked cell differs from its
// unchecked one; exists while the unit runs.
TBitmap* gwCheckMarkMask();

// --- Properties ------------------------------------------------------------------------

class TgwCustomCheckBoxProperties : public TgwCustomEditProperties {
  GW_CLASS(TgwCustomCheckBoxProperties, TgwCustomEditProperties)

public:
  explicit TgwCustomCheckBoxProperties(TPersistent* AOwner);
  ~TgwCustomCheckBoxProperties() override;
  void Assign(TPersistent* Source) override;

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value);
  // The legacy caption of old form descriptions: read, never written.
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool IsCaptionAssigned() const { return FCaptionAssigned; }
  // Hands the read caption over once.
  bool TakeCaption(String& ACaption);
  const String& DisplayChecked() const { return FDisplayChecked; }
  void SetDisplayChecked(const String& Value);
  const String& DisplayUnchecked() const { return FDisplayUnchecked; }
  void SetDisplayUnchecked(const String& Value);
  const String& DisplayGrayed() const { return FDisplayGrayed; }
  void SetDisplayGrayed(const String& Value);
  bool IsDisplayCheckedStored() const;
  bool IsDisplayUncheckedStored() const;
  bool IsDisplayGrayedStored() const;
  bool FullFocusRect() const { return FFullFocusRect; }
  void SetFullFocusRect(bool Value);
  // Created on first use.
  virtual TBitmap* GlyphBitmap();
  TBitmap* Glyph() { return GlyphBitmap(); }
  bool HasGlyph() const { return FGlyph != nullptr; }
  void SetGlyph(TBitmap* Value);
  Integer GlyphCount() const { return FGlyphCount; }
  void SetGlyphCount(Integer Value);
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value);
  TgwCheckBoxNullValueShowingStyle NullStyle() const { return FNullStyle; }
  void SetNullStyle(TgwCheckBoxNullValueShowingStyle Value);
  bool UseAlignmentWhenInplace() const { return FUseAlignmentWhenInplace; }
  void SetUseAlignmentWhenInplace(bool Value);
  const Variant& ValueChecked() const { return FValueChecked; }
  void SetValueChecked(const Variant& Value);
  const Variant& ValueGrayed() const { return FValueGrayed; }
  void SetValueGrayed(const Variant& Value);
  const Variant& ValueUnchecked() const { return FValueUnchecked; }
  void SetValueUnchecked(const Variant& Value);
  bool IsValueCheckedStored() const;
  bool IsValueGrayedStored() const;
  bool IsValueUncheckedStored() const;
  TAlignment HorzAlignment();
  void SetHorzAlignment(TAlignment Value);
  // Only three pairwise distinct values with checked and unchecked not Null.
  void SetValues(const Variant& AChecked, const Variant& AGrayed, const Variant& AUnchecked);

  virtual bool ShowsCaptionInplace() const { return false; }
  TgwCheckBoxState StateOfValue(const Variant& AEditValue) const;
  const Variant& ValueOfState(TgwCheckBoxState AState) const;
  // Equal to one of the three values with the same type.
  bool MatchesAnyValue(const Variant& AValue) const;
  // The next state of a toggle.
  TgwCheckBoxState NextState(TgwCheckBoxState AState) const;

  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditStyle> StyleType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
  bool HasValueComparer() const override { return true; }
  bool IsFilterable() const override { return true; }
  bool IsActivationChar(TKeyChar AChar) const override { return AChar == U' '; }
  bool NeedsValueCommit() const override { return true; }
  Cardinal CapabilityFlags() const override;
  Cardinal ButtonCapabilityFlags() const override { return 0x5AD; }
  bool AreValuesEqual(const Variant& AValue1, const Variant& AValue2) override;
  WideString ValueToDisplayText(const Variant& AEditValue) override;
  bool IsValueShowable(const Variant& AValue) const override;
  void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                             bool AIsInplace) override;

private:
  bool IsLoading() const;
  void GlyphChanged(TObject* Sender);
  bool FAllowGrayed = false;
  String FCaption;
  bool FCaptionAssigned = false;
  String FDisplayChecked;
  String FDisplayGrayed;
  String FDisplayUnchecked;
  bool FFullFocusRect = false;
  std::unique_ptr<TBitmap> FGlyph;
  Integer FGlyphCount = 6;
  bool FMultiLine = false;
  TgwCheckBoxNullValueShowingStyle FNullStyle = nssGrayedChecked;
  bool FUseAlignmentWhenInplace = false;
  Variant FValueChecked;
  Variant FValueGrayed;
  Variant FValueUnchecked;
};

class TgwCheckBoxProperties : public TgwCustomCheckBoxProperties {
  GW_CLASS(TgwCheckBoxProperties, TgwCustomCheckBoxProperties)

public:
  using TgwCustomCheckBoxProperties::TgwCustomCheckBoxProperties;
};

// The check box has no border of its own: the check draws the border style.
class TgwCheckBoxStyle : public TgwEditStyle {
  GW_CLASS(TgwCheckBoxStyle, TgwEditStyle)

public:
  using TgwEditStyle::TgwEditStyle;
  bool IsBorderShown() const override { return false; }
};

// --- View -------------------------------------------------------------------------------

// The caption is the text view info's Text, drawn in its TextRect.
class TgwCustomCheckBoxViewInfo : public TgwCustomTextEditViewInfo {
  GW_CLASS(TgwCustomCheckBoxViewInfo, TgwCustomTextEditViewInfo)

public:
  bool CopyFrom(TgwContainerViewInfo* Other) override;
  std::unique_ptr<TgwRegion> DiffRegion(TgwContainerViewInfo* Other) override;
  void ShiftBy(Integer DX, Integer DY) override;
  bool PaintFrame(TWinControl* AControl, const TRect& AInnerRect,
                  TgwCustomEditViewInfo* AOldViewInfo) override;
  void PaintContent(TgwCanvas* Canvas) override;
  // A click on the check reaches the editor a host opens by it: one click
  // ticks a cell.
  bool ClickReachesEditor(const TPoint& APoint) const override;

  // By size, the one-byte fields first (see the text view info's).
  TgwCheckButtonState ButtonState = cbbsNormal;
  bool GlyphInUse = false;
  bool TextColorAssigned = false;
  bool DrawsEnabledText = true;
  TAlignment Alignment = taLeftJustify;
  Integer CheckBorderOffset = 0;
  TgwEditBorderStyle CheckBorderStyle = ebs3D;
  Integer GlyphCount = 0;
  TgwCheckBoxNullValueShowingStyle NullStyle = nssGrayedChecked;
  TgwCheckBoxState State = cbsUnchecked;
  Integer DrawTextFlags = 0;
  TRect CheckRect;
  TRect FocusRect;
  TBitmap* Glyph = nullptr;
};

class TgwCustomCheckBoxViewData : public TgwCustomEditViewData {
  GW_CLASS(TgwCustomCheckBoxViewData, TgwCustomEditViewData)

public:
  using TgwCustomEditViewData::TgwCustomEditViewData;
  void LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos, Integer AButton,
              TShiftState AShift, TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  // The state of the value a cell paints.
  void AfterLayOut(TgwCanvas* ACanvas, const Variant& AValue,
                   TgwCustomEditViewInfo* AViewInfo) override;
  void MeasureTextHeight(TgwCanvas* ACanvas, const Variant& AValue,
                         const TgwEditSizeProperties& ASizeProperties,
                         TSize& AContentSize) override;
  // No frame around the control: only the shadow's margin.
  void GetClientArea(TRect& AExtent) override;
  // TgwTextFlags.
  virtual Integer CaptionDrawFlags() const;

  TgwCustomCheckBoxProperties* CheckProperties() const;
  // Set by the control while Space is held.
  bool SpacePressed = false;
  // The state to lay out (the control's; a cell's through AfterLayOut).
  TgwCheckBoxState State = cbsUnchecked;
  String Caption;

private:
  TgwCheckButtonState ComputeButtonState(const TPoint& AMousePos, Integer AButton,
                                         TShiftState AShift, bool AIsMouseEvent,
                                         TgwCheckButtonState APrevious) const;
  TgwEditBorderStyle CheckBorderStyleFor(TgwCustomEditViewInfo* AViewInfo) const;
  void PlaceCheck(TgwCanvas* ACanvas, TgwCustomCheckBoxViewInfo* AViewInfo);
};

// --- Control ------------------------------------------------------------------------------

class TgwCustomCheckBox : public TgwEditorOf<TgwCustomEdit, TgwCheckBoxProperties> {
  GW_CLASS(TgwCustomCheckBox, TgwCustomEdit)

public:
  explicit TgwCustomCheckBox(TComponent* AOwner) : TgwCustomCheckBox(AOwner, false) {}
  TgwCustomCheckBox(TComponent* AOwner, bool AIsInplace);

  TgwCustomCheckBoxProperties* ActiveProperties() const;
  TgwCheckBoxState State() const;
  void SetState(TgwCheckBoxState Value);
  bool Checked() const { return State() == cbsChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbsChecked : cbsUnchecked); }
  virtual void Toggle();
  // The look of the check now (0 normal .. 3 disabled).
  TgwCheckButtonState ButtonState() const;

  void StoreEditValue(const Variant& AValue, bool AIsUserChange) override;
  void EmptyEditValue() override;
  void DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue, bool) override;
  void CollectPaintState(TgwCustomEditViewData* AViewData) override;
  bool RefreshView(const TPoint& P, Integer Button, TShiftState Shift, bool IsMouseEvent) override;
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;
  bool ClickChangesValue() const override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void DoExit() override;
  // A linked action's Checked becomes the box's, without OnClick.
  void ActionChange(TBasicAction* Sender, bool CheckDefaults) override;
  // Not when a linked action's Checked gives the same state back.
  bool IsStateStored() const;

protected:
  void Loaded() override;
  void WMLButtonUp(TWMMouse& Message);
  void CMDialogCharOfCaption(TWMChar& Message);

private:
  void InvalidateCheck();
  bool FSpacePressed = false;
  bool FLoadingNow = false;
  bool FStateRead = false;
  TgwCheckBoxState FReadState = cbsUnchecked;
};

class TgwCheckBox : public TgwCustomCheckBox {
  GW_CLASS(TgwCheckBox, TgwCustomCheckBox)

public:
  using TgwCustomCheckBox::TgwCustomCheckBox;
  TgwCheckBoxProperties* Properties() const;
  void SetProperties(TgwCheckBoxProperties* Value) { TgwCustomEdit::SetProperties(Value); }
};

// --- Filter helper ------------------------------------------------------------------------

// Conditions on a check box: a combo box with a fixed list of the checked
// and the unchecked value's display texts.
class TgwFilterCheckBoxHelper : public TgwFilterFixedListHelper {
  GW_CLASS(TgwFilterCheckBoxHelper, TgwFilterFixedListHelper)

public:
  // Equal, not equal, blank and not blank.
  void CollectAllowedOperators(TgwCustomEditProperties* AProperties,
                               TgwValueTypeClass AValueTypeClass, bool ARangesAllowed,
                               TgwFilterControlOperators& AOperators) const override;
  // The list's items, checked first.
  static std::vector<String> ItemTexts(TgwCustomCheckBoxProperties* AProperties);
  // Item 0 checked, 1 unchecked, -1 Null with no text.
  static void ValueOfItem(TgwCustomCheckBoxProperties* AProperties, Integer AItemIndex,
                          Variant& AValue, String& ADisplayText);
  // Unchecked 1, checked 0, grayed no item.
  static Integer ItemOfValue(TgwCustomCheckBoxProperties* AProperties, const Variant& AValue);

protected:
  bool ListTexts(TgwCustomEditProperties* AProperties, std::vector<String>& ATexts) const override;
  // The item of the value's state.
  bool ListIndexOf(TgwCustomEditProperties* AProperties, const Variant& AValue,
                   Integer& AIndex) const override;
};

// Registers "CheckBox" with the editor kinds and its filter helper, and
// builds the check-mark mask.
TUnit gwCheckBoxUnit();
