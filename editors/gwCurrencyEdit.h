#pragma once
// The currency editor: a text editor for one amount of money held as a
// double. Unfocused it shows the locale's currency format; focused it lets
// through only characters that keep the text a number with at most
// DecimalPlaces decimals. It may be empty (Nullable, shown as NullString)
// and held between MinValue and MaxValue.

#include "editors/framework/gwTextEdit.h"

// The locale's thousand separators removed, the text read as a float: an
// empty text is 0; otherwise 0 or a magnitude within 5.0e-324..1.7e308.
bool gwCurrencyTextToNumber(const String& AText, Double& AValue);

class TgwCurrencyEditPropertiesValues
    : public TgwTextEditPropertiesValuesWith<TgwCurrencyEditPropertiesValues, 1> {
  GW_CLASS(TgwCurrencyEditPropertiesValues, TgwTextEditPropertiesValues)

public:
  using TgwTextEditPropertiesValuesWith::TgwTextEditPropertiesValuesWith;
  bool DecimalPlaces() const { return Added(0); }
  void SetDecimalPlaces(bool Value) { SetAdded(0, Value); }
};

class TgwCustomCurrencyEditProperties
    : public TgwPropertiesWithValues<TgwCustomTextEditProperties, TgwCurrencyEditPropertiesValues> {
  GW_CLASS(TgwCustomCurrencyEditProperties, TgwCustomTextEditProperties)

public:
  explicit TgwCustomCurrencyEditProperties(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  // Assigned, else the locale's currency decimals.
  Integer DecimalPlaces() const;
  void SetDecimalPlaces(Integer Value);
  bool IsDecimalPlacesStored() const { return AssignedValues()->DecimalPlaces(); }
  bool Nullable() const { return FNullable; }
  void SetNullable(bool Value);
  const String& NullString() const { return FNullString; }
  void SetNullString(const String& Value);
  bool UseThousandSeparator() const { return FUseThousandSeparator; }
  void SetUseThousandSeparator(bool Value);

  // An edit format or the field's edit mask decides the editing text.
  bool HasEditingFormat() const;
  // The decimals and readability check of a text being typed (an exponent
  // still without digits is left out of the reading).
  bool IsAcceptableText(const String& AText) const;

  // --- Overrides -------------------------------------------------------------------------
  Byte DisplayFormatFlags() const override { return 3; }
  TClassOf<TgwCustomEdit> EditorType() const override;
  void DefaultDisplayFormat(String& AFormat) const override;
  bool UsesThousandSeparator(bool AFlag) const override { return !AFlag && FUseThousandSeparator; }
  bool IsRangeEditor() const override { return true; }
  TgwEditValueSource IsRawTextEditing(bool AEditing) const override;
  void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                             bool AEditing) override;
  void ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText, bool& AError,
                          TgwCustomEdit* AEdit) override;
  bool AcceptLookupValue(Variant& AValue, bool AEditing) const override;

private:
  Integer FDecimalPlaces = 2;
  bool FNullable = true;
  String FNullString;
  bool FUseThousandSeparator = false;
};

class TgwCurrencyEditProperties : public TgwCustomCurrencyEditProperties {
  GW_CLASS(TgwCurrencyEditProperties, TgwCustomCurrencyEditProperties)

public:
  using TgwCustomCurrencyEditProperties::TgwCustomCurrencyEditProperties;
};

class TgwCustomCurrencyEdit
    : public TgwEditorOf<TgwCustomTextEdit, TgwCustomCurrencyEditProperties> {
  GW_CLASS(TgwCustomCurrencyEdit, TgwCustomTextEdit)

public:
  explicit TgwCustomCurrencyEdit(TComponent* AOwner) : TgwCustomCurrencyEdit(AOwner, false) {}
  TgwCustomCurrencyEdit(TComponent* AOwner, bool AIsInplace);

  Double Value() const;
  // Clamped to the bounds in force, stored as a double.
  void SetValue(Double AValue);

  void ReadEditingValue(Variant& AValue) const override;
  bool IsCharValid(TKeyChar AChar) const override;
  void KeyPress(TKeyChar& Key) override;
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;
  void PasteFromClipboard() override;
  void DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool AEditing) override;
  void EnforceValueBounds() override;
};

class TgwCurrencyEdit : public TgwEditorOf<TgwCustomCurrencyEdit, TgwCurrencyEditProperties> {
  GW_CLASS(TgwCurrencyEdit, TgwCustomCurrencyEdit)

public:
  explicit TgwCurrencyEdit(TComponent* AOwner) : TgwCurrencyEdit(AOwner, false) {}
  TgwCurrencyEdit(TComponent* AOwner, bool AIsInplace);
};

// How the filter control edits currency values: comparisons, blanks and,
// where allowed, ranges and lists; no bounds, empty allowed.
class TgwFilterCurrencyEditHelper
    : public TgwKindSettingsFilterHelper<
          TgwComparisonFilterHelperFor<TgwFilterTextEditHelper, TgwCurrencyEdit>,
          TgwCustomCurrencyEditProperties> {
  GW_CLASS(TgwFilterCurrencyEditHelper, TgwFilterTextEditHelper)

protected:
  void AdjustKindProperties(TgwCustomCurrencyEditProperties& AProperties) const override;
};

// Registers "CurrencyEdit" with the editor kinds and its filter helper.
TUnit gwCurrencyEditUnit();
