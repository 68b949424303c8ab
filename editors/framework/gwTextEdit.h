#pragma once
// The single-line text editor's settings (TgwCustomTextEditProperties): case
// and password echo, lookup items with incremental search, display and edit
// formats of numbers (the bound field's as fallbacks), a maximum length, IME
// settings and the range check of the numeric and date kinds. Every
// text-based editor kind derives its properties from these. Also the small
// value helpers those kinds share: which values were assigned, character
// case, and thousand separators in typed numbers.

#include <bitset>
#include <memory>

#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwFormats.h"
#include "platform/controls/StdCtrls.h"

class TStringList;
class TStrings;
class TFiler;
class TReader;

GW_ENUM(TgwEditEchoMode, eemNormal, eemPassword);
GW_ENUM(TImeMode, imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata,
        imKata, imChinese, imSHanguel, imHanguel);
using TImeName = String;
GW_ENUM(TgwTextEditViewStyle, vsNormal, vsHideCursor, vsButtonsOnly, vsButtonsAutoWidth);
using TgwNewLookupDisplayTextEvent = TEvent<void(TObject* Sender, const TCaption& AText)>;
// Bytes of typed input that are always accepted.
using TgwTextEditCharSet = std::bitset<256>;

// --- Value helpers -----------------------------------------------------------------------

// The assigned flags of the text kinds: the base ones plus the display
// format, the edit format and the maximum length.
class TgwTextEditPropertiesValues : public TgwCustomEditPropertiesValues {
  GW_CLASS(TgwTextEditPropertiesValues, TgwCustomEditPropertiesValues)

public:
  explicit TgwTextEditPropertiesValues(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;
  void ResetFlags() override;

  bool DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(bool Value);
  bool EditFormat() const { return FEditFormat; }
  void SetEditFormat(bool Value);
  bool MaxLength() const { return FMaxLength; }
  void SetMaxLength(bool Value);
  // Written only when set, the owner's own text empty and the owner's class
  // publishing the property.
  bool IsDisplayFormatStored() const;
  bool IsEditFormatStored() const;

private:
  bool IsFormatFlagStored(bool AFlag, const char* AName) const;

  bool FDisplayFormat = false;
  bool FEditFormat = false;
  bool FMaxLength = false;
};

// Upper or lower case by the locale; ecNormal leaves the text.
void gwApplyCharCase(String& S, TEditCharCase ACharCase);
// Moves the part from the first "E" or "e" on into AExponent.
void gwSplitExponent(String& S, String& AExponent);
void gwRemoveThousandSeparators(String& S);
// Groups the digits before the decimal separator (or the end) by three,
// keeping surrounding blanks and an exponent apart.
void gwInsertThousandSeparators(String& S);
// A number once the thousand separators are gone; False for an empty text.
bool gwIsNumberText(const String& S);

// --- Properties --------------------------------------------------------------------------

class TgwCustomTextEditProperties : public TgwCustomEditProperties,
                                    public IgwFormatControllerListener {
  GW_CLASS(TgwCustomTextEditProperties, TgwCustomEditProperties)

public:
  explicit TgwCustomTextEditProperties(TPersistent* AOwner);
  ~TgwCustomTextEditProperties() override;
  void BeforeDestruction() override;
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  // --- Values ----------------------------------------------------------------------------
  TgwTextEditPropertiesValues* AssignedValues() const;
  TEditCharCase CharCase() const { return FCharCase; }
  virtual void SetCharCase(TEditCharCase Value);
  // Own when assigned, else the field's, else DefaultDisplayFormat.
  String DisplayFormat() const;
  void SetDisplayFormat(const String& Value);
  bool IsDisplayFormatStored() const;
  TgwEditEchoMode EchoMode() const { return FEchoMode; }
  void SetEchoMode(TgwEditEchoMode Value);
  // The format editing would use.
  String EditFormat() const;
  void SetEditFormat(const String& Value);
  bool IsEditFormatStored() const;
  bool ExactMatchLookup() const { return FExactMatchLookup; }
  void SetExactMatchLookup(bool Value);
  const TgwTextEditCharSet& ExtraValidChars() const { return FExtraValidChars; }
  void SetExtraValidChars(const TgwTextEditCharSet& Value);
  bool HideCursor() const { return FHideCursor; }
  void SetHideCursor(bool Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  TImeMode ImeMode() const { return FImeMode; }
  void SetImeMode(TImeMode Value);
  TImeName ImeName() const { return FImeName; }
  void SetImeName(const TImeName& Value);
  bool ImmediateUpdateText() const { return FImmediateUpdateText; }
  void SetImmediateUpdateText(bool Value);
  bool IncrementalSearch() const { return FIncrementalSearch; }
  void SetIncrementalSearch(bool Value);
  // True only while a locale change is being raised.
  bool InLocaleChange() const { return FInLocaleChange; }
  bool ListSearchHighlight() const { return FListSearchHighlight; }
  void SetListSearchHighlight(bool Value);
  TStrings* LookupItems() const;
  void SetLookupItems(TStrings* Value);
  bool LookupItemsSorted() const;
  void SetLookupItemsSorted(bool Value);
  // Own when assigned, else DefaultMaxLength.
  Integer MaxLength() const;
  void SetMaxLength(Integer Value);
  bool IsMaxLengthStored() const;
  bool OEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool Value);
  TKeyChar PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(TKeyChar Value);
  bool UseDisplayFormatWhenEditing() const { return FUseDisplayFormatWhenEditing; }
  void SetUseDisplayFormatWhenEditing(bool Value);
  TgwTextEditViewStyle ViewStyle() const;
  void SetViewStyle(TgwTextEditViewStyle Value);
  GW_EVENT_PROPERTY(TgwNewLookupDisplayTextEvent, OnNewLookupDisplayText)

  // --- Kind-specific behaviour -----------------------------------------------------------
  void LocaleFormatsChanged() override;
  virtual void CheckValueBounds(const Variant& ADisplayValue, TCaption& AErrorText,
                                TgwCustomEdit* AEdit, bool& AError);
  virtual void EmptyTextValue(Variant& AValue) const;
  virtual bool IsLookupItemText(const String& AText) const;
  virtual void DefaultDisplayFormat(String& AFormat) const;
  virtual Integer DefaultMaxLength() const;
  virtual Integer LookupRowCount() const { return 8; }
  // 0 free text, 1 editable list-bound text, 2 fixed list, 3 no caret.
  virtual Integer TextEditingStyle() const { return FHideCursor ? 3 : 0; }
  virtual bool UsesThousandSeparator(bool) const { return false; }
  virtual void EffectiveEditFormat(bool& AIsCurrency, bool& AHasFieldMask, String& AFormat,
                                   TgwCustomEdit* AEdit) const;
  // The kinds that hold numbers or dates between MinValue and MaxValue.
  virtual bool IsRangeEditor() const { return false; }
  virtual bool HasLookupPopup() const { return false; }
  virtual bool IsMultiLineEditor() const { return false; }
  virtual bool IsSpecialInputChar(Word, TShiftState) const { return false; }
  // 0 the minimum, 1 the maximum.
  virtual bool IsBoundInForce(Integer AKind) const;
  virtual bool HasBoundsInForce() const;
  virtual void FormatChanged();
  virtual void MaxLengthChanged();
  virtual bool UsesLookupData() const { return true; }
  virtual void ApplyEchoAndCase(String& AText) const;
  // A text the lookup refuses (list styles) gives False; an accepted one is
  // written back with the character case applied.
  virtual bool AcceptLookupValue(Variant& AValue, bool AEditing) const;

  void MakeDisplayValue(const Variant& AEditValue, bool AEditing, Variant& ADisplayValue);
  void ValueToDisplayText(const Variant& AValue, String& AText, bool ANotEditing);
  bool IsValueShowable(const Variant& AValue, bool AEditing) const;
  bool CanIncrementalSearch() const;

  // --- Overrides -------------------------------------------------------------------------
  void ReapplyAlignment(TObject* Sender) override;
  void SetAlignment(TgwEditAlignment* Value) override;
  bool HasTextualValue() const override { return true; }
  TgwCustomEditPropertiesValuesClass AssignedValuesType() const override;
  Byte DisplayFormatFlags() const override { return 1; }
  bool IsFilterable() const override { return true; }
  bool HasValueComparer() const override { return true; }
  bool AreValuesEqual(const Variant& AValue1, const Variant& AValue2) override;
  WideString ValueToDisplayText(const Variant& AEditValue) override;
  Cardinal ButtonCapabilityFlags() const override;
  bool IsValueShowable(const Variant& AValue) const override;
  bool NeedsValueCommit() const override { return TextEditingStyle() != 3; }
  void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                             bool AEditing) override;
  void ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText, bool& AError,
                          TgwCustomEdit* AEdit) override;
  bool IsRawTextEditing(bool) const override { return true; }

private:
  void LookupItemsChanged(TObject* Sender);
  void ReadDisplayFormatAssigned(TReader& Reader);
  void SetFlagValue(bool& AField, bool AValue);
  void EditingDisplayText(const Variant& AValue, Variant& ADisplayValue);

  TEditCharCase FCharCase = ecNormal;
  String FDisplayFormat;
  TgwEditEchoMode FEchoMode = eemNormal;
  String FEditFormat;
  bool FListSearchHighlight = true;
  bool FInLocaleChange = false;
  bool FHideCursor = false;
  bool FHideSelection = true;
  TImeMode FImeMode = imDontCare;
  TImeName FImeName;
  bool FImmediateUpdateText = false;
  bool FIncrementalSearch = true;
  std::unique_ptr<TStringList> FLookupItems;
  Integer FMaxLength = 0;
  bool FExactMatchLookup = false;
  bool FOEMConvert = false;
  TKeyChar FPasswordChar = 0;
  bool FUseDisplayFormatWhenEditing = false;
  TgwTextEditCharSet FExtraValidChars;
  TgwNewLookupDisplayTextEvent FOnNewLookupDisplayText;
};

// What a form publishes of the text kind.
class TgwTextEditProperties : public TgwCustomTextEditProperties {
  GW_CLASS(TgwTextEditProperties, TgwCustomTextEditProperties)

public:
  using TgwCustomTextEditProperties::TgwCustomTextEditProperties;
};
