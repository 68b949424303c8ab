#pragma once
// The time editor: a spin editor whose text is a time of day under a fixed
// mask. The buttons and stepping keys step the part under the caret (hour,
// minute, second or the AM/PM designator), typed digits are corrected part
// by part, and the date part of the value it was given stays.

#include <memory>

#include "editors/framework/gwSpinEdit.h"

GW_ENUM(TgwTimeEditTimeFormat, tfHourMinSec, tfHourMin, tfHour);

// The parts of a shown time.
enum TgwTimePart : Integer { tpHour = 0, tpMinute = 1, tpSecond = 2, tpAmPm = 3 };

// The designator pairs a part may take: "A"/"P", "AM"/"PM", the locale's.
enum TgwAmPmForm : Byte { apfLetter = 0, apfAmPm = 1, apfLocale = 2 };

// The time part at a position of a masked text.
struct TgwTimePartInfo {
  TgwTimePart Part = tpHour;
  Integer Start = 1; // 1-based
  Integer Length = 2;
  TgwAmPmForm AmPmForm = apfLocale;
  bool Use24Hour = true;
};

// --- The program's time formats ----------------------------------------------------------

// The display format and edit mask of a time format on a clock.
const String& gwTimeEditDisplayFormat(TgwTimeEditTimeFormat AFormat, bool AUse24Hour);
const String& gwTimeEditMask(TgwTimeEditTimeFormat AFormat, bool AUse24Hour);
// Fits the 12-hour masks' designator part to the locale's AM and PM
// strings: as many characters as the longer one, none when both are empty.
void gwRebuildTimeEditMasks();
// The seconds one step of a part moves.
Integer gwTimePartSeconds(TgwTimePart APart);
void gwAmPmStrings(TgwAmPmForm AForm, String& AAm, String& APm);
// Whether the locale has designators to tell the 12-hour clock's halves
// apart; without them the 24-hour clock is shown.
bool gwLocaleHasDesignators();

// Part input: AChar typed at APosition (1-based) inside the part AInfo of
// AHost's shown text. Out-of-range digits are corrected in place and a
// designator is completed from its first distinctive character. False
// refuses or eats the key (the text may have been written); true lets the
// mask type AChar, possibly replaced, at a caret possibly moved on.
bool gwTimePartInput(IgwMaskEditModeHost& AHost, const TgwTimePartInfo& AInfo, char32_t& AChar,
                     Integer APosition);

// --- Mask mode ---------------------------------------------------------------------------

// The mask engine of every time editor: the designator's blank is NUL, so
// an unfilled designator shows nothing; elsewhere the blank is "0".
class TgwTimeEditMaskMode : public TgwMaskEditStandardMode {
public:
  using TgwMaskEditStandardMode::TgwMaskEditStandardMode;
  char32_t BlankCharAt(Integer APos) const override;
};

// --- Properties --------------------------------------------------------------------------

class TgwCustomTimeEditProperties : public TgwCustomSpinEditProperties {
  GW_CLASS(TgwCustomTimeEditProperties, TgwCustomSpinEditProperties)

public:
  explicit TgwCustomTimeEditProperties(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  bool AutoCorrectHours() const { return FAutoCorrectHours; }
  void SetAutoCorrectHours(bool Value);
  bool ShowDate() const { return FShowDate; }
  void SetShowDate(bool Value);
  TgwTimeEditTimeFormat TimeFormat() const { return FTimeFormat; }
  void SetTimeFormat(TgwTimeEditTimeFormat Value);
  bool Use24HourFormat() const { return FUse24HourFormat; }
  void SetUse24HourFormat(bool Value);
  bool UseTimeFormatWhenUnfocused() const { return FUseTimeFormatWhenUnfocused; }
  void SetUseTimeFormatWhenUnfocused(bool Value);

  // Use24HourFormat, or a locale without designators.
  bool Uses24HourClock() const;
  const String& DisplayFormat() const;
  // The part under a 0-based caret position.
  virtual void TimePartInfo(Integer ACaret, TgwTimePartInfo& AInfo) const;
  virtual Integer PartLength(TgwTimePart) const { return 2; }
  // 1-based.
  virtual Integer PartStart(TgwTimePart APart) const;
  virtual TgwAmPmForm AmPmForm() const { return apfLocale; }
  // The display format applied to AValue (days), trailing blanks removed.
  String FormatTime(Double AValue) const;

  // --- Overrides -------------------------------------------------------------------------
  TClassOf<TgwCustomEdit> EditorType() const override;
  Byte DisplayFormatFlags() const override { return 3; }
  bool IsValueShowable(const Variant& AValue) const override;
  void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                             bool AEditing) override;
  void ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText, bool& AError,
                          TgwCustomEdit* AEdit) override;
  TgwEditValueSource IsRawTextEditing(bool AEditing) const override;
  void LocaleFormatsChanged() override;
  void EmptyTextValue(Variant& AValue) const override;
  // Text that reads as no time shows nothing, as Null does.
  void UnshowableDisplayValue(const Variant&, Variant& ADisplayValue) const override {
    ADisplayValue = String();
  }
  bool IsRangeEditor() const override { return false; }
  bool AcceptLookupValue(Variant& AValue, bool AEditing) const override;
  std::unique_ptr<TgwMaskEditCustomMode> CreateModeForKind(TgwMaskKind AKind,
                                                           IgwMaskEditModeHost* AHost) override;
  bool ClampsAtBounds() const override { return false; }
  bool RequiresNumericText() const override { return false; }
  void NormalizeValue(const Variant& AValue, Variant& AResult) const override;
  bool KeepsSelectionOnStep() const override { return true; }

private:
  void ApplyTimeMask();
  void SetFlag(bool& AField, bool AValue);

  bool FAutoCorrectHours = true;
  bool FShowDate = false;
  TgwTimeEditTimeFormat FTimeFormat = tfHourMinSec;
  bool FUse24HourFormat = true;
  bool FUseTimeFormatWhenUnfocused = true;
};

class TgwTimeEditProperties : public TgwCustomTimeEditProperties {
  GW_CLASS(TgwTimeEditProperties, TgwCustomTimeEditProperties)

public:
  using TgwCustomTimeEditProperties::TgwCustomTimeEditProperties;
};

// --- Editor ------------------------------------------------------------------------------

class TgwCustomTimeEdit : public TgwEditorOf<TgwCustomSpinEdit, TgwCustomTimeEditProperties> {
  GW_CLASS(TgwCustomTimeEdit, TgwCustomSpinEdit)

public:
  explicit TgwCustomTimeEdit(TComponent* AOwner) : TgwCustomTimeEdit(AOwner, false) {}
  TgwCustomTimeEdit(TComponent* AOwner, bool AIsInplace);

  // The time of day (0 <= Time < 1).
  TTime Time() const;
  // Changes the time of day only: the kept date part stays.
  void SetTime(TTime AValue);
  // The whole-day part of the last stored value.
  Double KeptDate() const { return FKeptDate; }
  // The seconds the shown text stands for.
  Integer ShownSeconds() const;

  // --- Overrides -------------------------------------------------------------------------
  void StoreEditValue(const Variant& AValue, bool AIsUserChange) override;
  void EmptyEditValue() override;
  void ReadEditingValue(Variant& AValue) const override;
  void ApplyDataValue(const Variant& AValue) override;
  bool IsCharValid(TKeyChar) const override { return true; }
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;
  void DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool AEditing) override;
  void CurrentText(String& AText) const override;
  bool AcceptsCharAt(char32_t& AChar, Integer APosition) override;
  Double StepAmount(TgwSpinStep AStep) const override;
  // Seconds: from the shown text while focused, else from Time.
  Variant Value() const override;
  void SetValue(const Variant& AValue) override;
  void ValueToText(const Variant& AValue, String& AText) override;
  bool StepValue(TgwSpinStep AStep) override;

protected:
  void SetUpTimeEditor();

private:
  TgwTimePartInfo PartAtCaret() const;

  Double FKeptDate = 0;
};

class TgwTimeEdit : public TgwEditorOf<TgwCustomTimeEdit, TgwTimeEditProperties> {
  GW_CLASS(TgwTimeEdit, TgwCustomTimeEdit)

public:
  explicit TgwTimeEdit(TComponent* AOwner) : TgwTimeEdit(AOwner, false) {}
  TgwTimeEdit(TComponent* AOwner, bool AIsInplace);
  bool IsTimeStored() const { return Time() != 0; }
};

// How the filter control edits time values: as spin values, in a time editor.
class TgwFilterTimeEditHelper : public TgwFilterSpinEditHelper {
  GW_CLASS(TgwFilterTimeEditHelper, TgwFilterSpinEditHelper)

public:
  TClassOf<TgwCustomEdit> GetValueEditClass() const override;
  // The spin preparation; a time editor that owns the properties then starts
  // at midnight.
  void AdjustValueEditProperties(TgwCustomEditProperties* AProperties,
                                 TgwCustomEditProperties* AItemProperties,
                                 bool AKeepButtons) const override;
};

// Registers "TimeEdit" with the editor kinds and its filter helper, and
// keeps the 12-hour masks in step with the locale through one format
// listener.
TUnit gwTimeEditUnit();
