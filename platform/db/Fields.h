#pragma once
// Fields: the typed view of one column of a dataset's current record, and
// the list of a dataset's fields.
//
// A field reads and writes through its dataset (GetFieldData/SetFieldData)
// in the record-buffer form of its type ("native" form):
//   String        UTF-8 characters (at most Size of them), then a zero byte;
//                 DataSize = 4 * Size + 1 so any script fits
//   WideString    UTF-16 units (at most Size), then a zero unit
//   Smallint/Word 16-bit; Integer/AutoInc 32-bit; Largeint 64-bit
//   Boolean       16-bit, 0 = False
//   Float/Currency  double
//   BCD, FMTBcd   TBcd (34 bytes)
//   Date          32-bit day number of the time stamp (TTimeStamp.Date)
//   Time          32-bit milliseconds since midnight
//   DateTime      double milliseconds of the time stamp
//   TimeStamp     TSQLTimeStamp (16 bytes)
//   Bytes         Size bytes; VarBytes: 16-bit length then Size bytes
//   Guid          38 characters and a zero byte
// The field form (NativeFormat false) differs for dates and times (a
// TDateTime double) and BCD (a Currency).

#include <memory>
#include <vector>

#include "platform/classes/Components.h"
#include "platform/db/DB.h"
#include "platform/rtl/FMTBcd.h"
#include "platform/rtl/SqlTimSt.h"
#include "platform/rtl/Variants.h"

class TDataSet;
class TFields;
class TStream;

class TField : public TComponent {
  GW_CLASS(TField, TComponent)

public:
  explicit TField(TComponent* AOwner);
  ~TField() override;

  // --- Identity -----------------------------------------------------------------
  TDataSet* DataSet() const { return FDataSet; }
  // Attaches to or detaches from a dataset; both must be inactive
  // ("Cannot perform this operation on an open dataset"); a name taken in
  // the new dataset raises "Duplicate field name '%s'".
  void SetDataSet(TDataSet* Value);
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  // The field definition's number (1-based); 0 for an unbound data field,
  // -1 for calculated and lookup fields.
  Integer FieldNo() const { return FFieldNo; }
  // Position among the dataset's fields (-1 without dataset).
  Integer Index() const;
  void SetIndex(Integer Value);
  TFieldType DataType() const { return FDataType; }
  TFieldKind FieldKind() const { return FFieldKind; }
  void SetFieldKind(TFieldKind Value);
  bool Calculated() const { return FFieldKind == fkCalculated; }
  void SetCalculated(bool Value) { SetFieldKind(Value ? fkCalculated : fkData); }
  bool Lookup() const { return FFieldKind == fkLookup; }
  void SetLookup(bool Value) { SetFieldKind(Value ? fkLookup : fkData); }
  Integer Size() const { return FSize; }
  void SetSize(Integer Value);
  // Bytes of the native form in a record buffer.
  Integer DataSize() const { return GetDataSize(); }
  // Set by the dataset when it binds: calculated fields' place in the
  // calculated area, blob fields' number among the blob fields.
  Integer Offset() const { return FOffset; }
  virtual bool IsBlob() const { return false; }
  const String& Origin() const { return FOrigin; }
  void SetOrigin(const String& Value) { FOrigin = Value; }
  const String& DefaultExpression() const { return FDefaultExpression; }
  void SetDefaultExpression(const String& Value) { FDefaultExpression = Value; }

  // --- Presentation -------------------------------------------------------------
  bool Required() const { return FRequired; }
  void SetRequired(bool Value) { FRequired = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // DisplayLabel falls back on FieldName; DisplayName is what messages show.
  String DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  void SetDisplayLabel(const String& Value);
  String DisplayName() const { return DisplayLabel(); }
  Integer DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : GetDefaultWidth(); }
  void SetDisplayWidth(Integer Value);
  // A width was set (otherwise the type's default width applies).
  bool DisplayWidthSet() const { return FDisplayWidth > 0; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  const String& EditMask() const { return FEditMask; }
  void SetEditMask(const String& Value);
  // Whether the field accepts writes now (not read-only, dataset modifiable).
  virtual bool CanModify() const;
  // Whether typing Ch into the field's text makes sense: any character for
  // text, digits and signs (with the decimal separator and exponent where
  // the type has them) for numbers.
  virtual bool IsValidChar(char32_t Ch) const;
  // Asks the controls to focus this field (deFocusControl).
  void FocusControl();

  // --- Values -------------------------------------------------------------------
  bool IsNull() const { return GetIsNull(); }
  virtual void Clear();
  // Null for a field without value.
  Variant Value() const { return GetAsVariant(); }
  void SetValue(const Variant& V);
  Variant AsVariant() const { return GetAsVariant(); }
  void SetAsVariant(const Variant& V) { SetValue(V); }
  String AsString() const { return GetAsString(); }
  void SetAsString(const String& V) { SetAsStringImpl(V); }
  WideString AsWideString() const { return GetAsWideString(); }
  void SetAsWideString(const WideString& V) { SetAsWideStringImpl(V); }
  Integer AsInteger() const { return GetAsInteger(); }
  void SetAsInteger(Integer V) { SetAsIntegerImpl(V); }
  Int64 AsLargeInt() const { return GetAsLargeInt(); }
  void SetAsLargeInt(Int64 V) { SetAsLargeIntImpl(V); }
  Double AsFloat() const { return GetAsFloat(); }
  void SetAsFloat(Double V) { SetAsFloatImpl(V); }
  ::Currency AsCurrency() const { return GetAsCurrency(); }
  void SetAsCurrency(::Currency V) { SetAsCurrencyImpl(V); }
  bool AsBoolean() const { return GetAsBoolean(); }
  void SetAsBoolean(bool V) { SetAsBooleanImpl(V); }
  TDateTime AsDateTime() const { return GetAsDateTime(); }
  void SetAsDateTime(TDateTime V) { SetAsDateTimeImpl(V); }
  TBcd AsBCD() const { return GetAsBCD(); }
  void SetAsBCD(const TBcd& V) { SetAsBCDImpl(V); }
  TSQLTimeStamp AsSQLTimeStamp() const { return GetAsSQLTimeStamp(); }
  void SetAsSQLTimeStamp(const TSQLTimeStamp& V) { SetAsSQLTimeStampImpl(V); }
  TBytes AsBytes() const { return GetAsBytes(); }
  void SetAsBytes(const TBytes& V) { SetAsBytesImpl(V); }
  // The text for editing and the text for display (OnGetText decides when set).
  String Text() const;
  void SetText(const String& Value);
  String DisplayText() const;
  // The old, current and new value of the record being edited (the
  // dataset's state-field values).
  Variant OldValue() const;
  Variant CurValue() const;
  Variant NewValue() const;
  void SetNewValue(const Variant& Value);

  // Raw access to the native form in the current record; false when null.
  bool GetData(void* Buffer, bool NativeFormat = true) const;
  void SetData(const void* Buffer, bool NativeFormat = true);
  // Runs OnValidate with Buffer as the value the field is about to take.
  void Validate(const void* Buffer);
  // Fires OnChange (the dataset calls it for every write).
  virtual void Change();

  // A blob field written through a stream since the record was read.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  // --- Lookup fields --------------------------------------------------------------
  TDataSet* LookupDataSet() const { return FLookupDataSet; }
  void SetLookupDataSet(TDataSet* Value);
  const String& KeyFields() const { return FKeyFields; }
  void SetKeyFields(const String& Value) { FKeyFields = Value; }
  const String& LookupKeyFields() const { return FLookupKeyFields; }
  void SetLookupKeyFields(const String& Value) { FLookupKeyFields = Value; }
  const String& LookupResultField() const { return FLookupResultField; }
  void SetLookupResultField(const String& Value) { FLookupResultField = Value; }
  bool LookupCache() const { return FLookupCache; }
  void SetLookupCache(bool Value);
  // Re-reads the cached key/result pairs from the lookup dataset.
  void RefreshLookupList();
  // The cached result for a key value (Null when not cached).
  Variant LookupCachedValue(const Variant& Key) const;

  // --- Events ---------------------------------------------------------------------
  GW_EVENT_PROPERTY(TFieldNotifyEvent, OnChange)
  GW_EVENT_PROPERTY(TFieldNotifyEvent, OnValidate)
  GW_EVENT_PROPERTY(TFieldGetTextEvent, OnGetText)
  GW_EVENT_PROPERTY(TFieldSetTextEvent, OnSetText)

  // --- Streaming ------------------------------------------------------------------
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  // A field read from a description joins its dataset only after its name
  // and kind have been read.
  void ReadState(TReader& Reader) override;

  // The dataset binds and unbinds its fields when it opens and closes.
  virtual void Bind(bool Binding);
  // For the definitions that create fields of several types from one class.
  void SetDataType(TFieldType Value) { FDataType = Value; }
  // The dataset's binding data.
  void SetFieldNo(Integer Value) { FFieldNo = Value; }
  void SetOffset(Integer Value) { FOffset = Value; }
  // Throws the "Cannot access field '%s' as type %s" error.
  [[noreturn]] void AccessError(const String& TypeName) const;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // "(Memo)", or "(MEMO)" when there is a value.
  String ClassDesc() const;
  // Layout changes rebuild the controls; others only repaint them.
  void PropertyChanged(bool LayoutAffected);

  virtual bool GetIsNull() const;
  virtual Integer GetDataSize() const { return 0; }
  virtual Integer GetDefaultWidth() const { return 10; }
  // Raises when Value is not a size this type takes.
  virtual void CheckTypeSize(Integer Value);
  virtual void GetText(String& Text, bool DisplayText) const;
  virtual void SetTextImpl(const String& Value) { SetAsStringImpl(Value); }
  virtual String GetAsString() const;
  virtual void SetAsStringImpl(const String& V);
  virtual WideString GetAsWideString() const;
  virtual void SetAsWideStringImpl(const WideString& V);
  virtual Integer GetAsInteger() const { AccessError("Integer"); }
  virtual void SetAsIntegerImpl(Integer) { AccessError("Integer"); }
  virtual Int64 GetAsLargeInt() const { AccessError("LargeInt"); }
  virtual void SetAsLargeIntImpl(Int64) { AccessError("LargeInt"); }
  virtual Double GetAsFloat() const { AccessError("Float"); }
  virtual void SetAsFloatImpl(Double) { AccessError("Float"); }
  virtual ::Currency GetAsCurrency() const { AccessError("Currency"); }
  virtual void SetAsCurrencyImpl(::Currency) { AccessError("Currency"); }
  virtual bool GetAsBoolean() const { AccessError("Boolean"); }
  virtual void SetAsBooleanImpl(bool) { AccessError("Boolean"); }
  virtual TDateTime GetAsDateTime() const { AccessError("DateTime"); }
  virtual void SetAsDateTimeImpl(TDateTime) { AccessError("DateTime"); }
  virtual TBcd GetAsBCD() const { AccessError("BCD"); }
  virtual void SetAsBCDImpl(const TBcd&) { AccessError("BCD"); }
  virtual TSQLTimeStamp GetAsSQLTimeStamp() const { AccessError("SQLTimeStamp"); }
  virtual void SetAsSQLTimeStampImpl(const TSQLTimeStamp&) { AccessError("SQLTimeStamp"); }
  virtual TBytes GetAsBytes() const;
  virtual void SetAsBytesImpl(const TBytes& V);
  virtual Variant GetAsVariant() const;
  // Value is never Null or Empty here (SetValue clears for those).
  virtual void SetVarValue(const Variant& Value);

private:
  friend class TDataSet;
  friend class TFields;

  Variant StateValue(TDataSetState AState) const;
  void ValidateLookupInfo() const;

  TDataSet* FDataSet = nullptr;
  String FFieldName;
  Integer FFieldNo = 0;
  TFieldType FDataType = ftUnknown;
  TFieldKind FFieldKind = fkData;
  Integer FSize = 0;
  Integer FOffset = 0;
  String FOrigin;
  String FDefaultExpression;
  bool FRequired = false;
  bool FReadOnly = false;
  bool FVisible = true;
  String FDisplayLabel;
  Integer FDisplayWidth = 0;
  TAlignment FAlignment = taLeftJustify;
  String FEditMask;
  bool FModified = false;
  // While OnValidate runs: the value about to be written (reads see it;
  // nullptr for a value being cleared).
  bool FValidating = false;
  const void* FValueBuffer = nullptr;
  TDataSet* FLookupDataSet = nullptr;
  String FKeyFields;
  String FLookupKeyFields;
  String FLookupResultField;
  bool FLookupCache = false;
  std::vector<std::pair<Variant, Variant>> FLookupList;
  TFieldNotifyEvent FOnChange;
  TFieldNotifyEvent FOnValidate;
  TFieldGetTextEvent FOnGetText;
  TFieldSetTextEvent FOnSetText;
};

using TFieldClass = TClassOf<TField>;

// --- Text -------------------------------------------------------------------------

class TStringField : public TField {
  GW_CLASS(TStringField, TField)

public:
  explicit TStringField(TComponent* AOwner);
  // A fixed-width column: trailing blanks are dropped when reading.
  bool FixedChar() const { return FFixedChar; }
  void SetFixedChar(bool Value) { FFixedChar = Value; }
  // The value as stored, without the null check: empty for null.
  String Value() const;

protected:
  Integer GetDataSize() const override;
  Integer GetDefaultWidth() const override { return Size(); }
  void CheckTypeSize(Integer Value) override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  Integer GetAsInteger() const override;
  void SetAsIntegerImpl(Integer V) override;
  Int64 GetAsLargeInt() const override;
  void SetAsLargeIntImpl(Int64 V) override;
  Double GetAsFloat() const override;
  void SetAsFloatImpl(Double V) override;
  ::Currency GetAsCurrency() const override;
  void SetAsCurrencyImpl(::Currency V) override;
  bool GetAsBoolean() const override;
  void SetAsBooleanImpl(bool V) override;
  TDateTime GetAsDateTime() const override;
  void SetAsDateTimeImpl(TDateTime V) override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;

private:
  bool FFixedChar = false;
};

class TWideStringField : public TStringField {
  GW_CLASS(TWideStringField, TStringField)

public:
  explicit TWideStringField(TComponent* AOwner);

protected:
  Integer GetDataSize() const override { return (Size() + 1) * 2; }
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  WideString GetAsWideString() const override;
  void SetAsWideStringImpl(const WideString& V) override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;
};

class TGuidField : public TStringField {
  GW_CLASS(TGuidField, TStringField)

public:
  explicit TGuidField(TComponent* AOwner);

protected:
  void CheckTypeSize(Integer Value) override;
  Integer GetDataSize() const override { return 39; }
};

// --- Numbers -------------------------------------------------------------------------

class TNumericField : public TField {
  GW_CLASS(TNumericField, TField)

public:
  explicit TNumericField(TComponent* AOwner);
  // FormatFloat patterns for display and for editing ("0," groups thousands).
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);
  const String& EditFormat() const { return FEditFormat; }
  void SetEditFormat(const String& Value);
  bool IsValidChar(char32_t Ch) const override;

private:
  String FDisplayFormat;
  String FEditFormat;
};

class TIntegerField : public TNumericField {
  GW_CLASS(TIntegerField, TNumericField)

public:
  explicit TIntegerField(TComponent* AOwner);
  // 0 and 0: no limit.
  Integer MinValue() const { return FMinValue; }
  void SetMinValue(Integer Value) { FMinValue = Value; }
  Integer MaxValue() const { return FMaxValue; }
  void SetMaxValue(Integer Value) { FMaxValue = Value; }

protected:
  Integer GetDataSize() const override { return 4; }
  Integer GetDefaultWidth() const override { return 11; }
  void GetText(String& Text, bool DisplayText) const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  Integer GetAsInteger() const override;
  void SetAsIntegerImpl(Integer V) override;
  Int64 GetAsLargeInt() const override { return GetAsInteger(); }
  void SetAsLargeIntImpl(Int64 V) override;
  Double GetAsFloat() const override { return GetAsInteger(); }
  void SetAsFloatImpl(Double V) override;
  ::Currency GetAsCurrency() const override;
  void SetAsCurrencyImpl(::Currency V) override;
  bool GetAsBoolean() const override { return GetAsInteger() != 0; }
  void SetAsBooleanImpl(bool V) override { SetAsIntegerImpl(V ? 1 : 0); }
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;

  // The value as read from the buffer, widened; false when null.
  virtual bool GetValue(Integer& Value) const;
  virtual void StoreValue(Integer Value);
  void CheckRange(Int64 Value, Int64 Min, Int64 Max) const;
  // The type's own limits (besides MinValue/MaxValue).
  virtual Int64 TypeMin() const { return -2147483647 - 1; }
  virtual Int64 TypeMax() const { return 2147483647; }

private:
  Integer FMinValue = 0;
  Integer FMaxValue = 0;
};

class TSmallintField : public TIntegerField {
  GW_CLASS(TSmallintField, TIntegerField)

public:
  explicit TSmallintField(TComponent* AOwner);

protected:
  Integer GetDataSize() const override { return 2; }
  Integer GetDefaultWidth() const override { return 6; }
  bool GetValue(Integer& Value) const override;
  void StoreValue(Integer Value) override;
  Int64 TypeMin() const override { return -32768; }
  Int64 TypeMax() const override { return 32767; }
};

class TWordField : public TIntegerField {
  GW_CLASS(TWordField, TIntegerField)

public:
  explicit TWordField(TComponent* AOwner);

protected:
  Integer GetDataSize() const override { return 2; }
  Integer GetDefaultWidth() const override { return 5; }
  bool GetValue(Integer& Value) const override;
  void StoreValue(Integer Value) override;
  Int64 TypeMin() const override { return 0; }
  Int64 TypeMax() const override { return 65535; }
};

class TAutoIncField : public TIntegerField {
  GW_CLASS(TAutoIncField, TIntegerField)

public:
  explicit TAutoIncField(TComponent* AOwner);
};

class TLargeintField : public TNumericField {
  GW_CLASS(TLargeintField, TNumericField)

public:
  explicit TLargeintField(TComponent* AOwner);
  Int64 MinValue() const { return FMinValue; }
  void SetMinValue(Int64 Value) { FMinValue = Value; }
  Int64 MaxValue() const { return FMaxValue; }
  void SetMaxValue(Int64 Value) { FMaxValue = Value; }

protected:
  Integer GetDataSize() const override { return 8; }
  Integer GetDefaultWidth() const override { return 15; }
  void GetText(String& Text, bool DisplayText) const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  Integer GetAsInteger() const override;
  void SetAsIntegerImpl(Integer V) override { SetAsLargeIntImpl(V); }
  Int64 GetAsLargeInt() const override;
  void SetAsLargeIntImpl(Int64 V) override;
  Double GetAsFloat() const override { return Double(GetAsLargeInt()); }
  void SetAsFloatImpl(Double V) override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;

private:
  Int64 FMinValue = 0;
  Int64 FMaxValue = 0;
};

class TFloatField : public TNumericField {
  GW_CLASS(TFloatField, TNumericField)

public:
  explicit TFloatField(TComponent* AOwner);
  // Also the decimal separator and the exponent letters.
  bool IsValidChar(char32_t Ch) const override;
  // Shows money: the locale's currency format when no DisplayFormat is set.
  bool Currency() const { return FCurrency; }
  void SetCurrency(bool Value);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer Value);
  Double MinValue() const { return FMinValue; }
  void SetMinValue(Double Value) { FMinValue = Value; }
  Double MaxValue() const { return FMaxValue; }
  void SetMaxValue(Double Value) { FMaxValue = Value; }

protected:
  Integer GetDataSize() const override { return 8; }
  void GetText(String& Text, bool DisplayText) const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  Integer GetAsInteger() const override;
  void SetAsIntegerImpl(Integer V) override { SetAsFloatImpl(V); }
  Int64 GetAsLargeInt() const override;
  void SetAsLargeIntImpl(Int64 V) override { SetAsFloatImpl(Double(V)); }
  Double GetAsFloat() const override;
  void SetAsFloatImpl(Double V) override;
  ::Currency GetAsCurrency() const override;
  void SetAsCurrencyImpl(::Currency V) override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;

private:
  bool FCurrency = false;
  Integer FPrecision = 15;
  Double FMinValue = 0;
  Double FMaxValue = 0;
};

class TCurrencyField : public TFloatField {
  GW_CLASS(TCurrencyField, TFloatField)

public:
  explicit TCurrencyField(TComponent* AOwner);
};

// A fixed-point value kept as TBcd in the buffer and read as Currency.
class TBCDField : public TNumericField {
  GW_CLASS(TBCDField, TNumericField)

public:
  explicit TBCDField(TComponent* AOwner);
  // Also the decimal separator.
  bool IsValidChar(char32_t Ch) const override;
  bool Currency() const { return FCurrency; }
  void SetCurrency(bool Value);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer Value) { FPrecision = Value; }
  ::Currency MinValue() const { return FMinValue; }
  void SetMinValue(::Currency Value) { FMinValue = Value; }
  ::Currency MaxValue() const { return FMaxValue; }
  void SetMaxValue(::Currency Value) { FMaxValue = Value; }

protected:
  Integer GetDataSize() const override { return sizeof(TBcd); }
  void CheckTypeSize(Integer Value) override;
  void GetText(String& Text, bool DisplayText) const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  Integer GetAsInteger() const override;
  void SetAsIntegerImpl(Integer V) override;
  Int64 GetAsLargeInt() const override;
  void SetAsLargeIntImpl(Int64 V) override;
  Double GetAsFloat() const override;
  void SetAsFloatImpl(Double V) override;
  ::Currency GetAsCurrency() const override;
  void SetAsCurrencyImpl(::Currency V) override;
  TBcd GetAsBCD() const override;
  void SetAsBCDImpl(const TBcd& V) override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;

private:
  bool FCurrency = false;
  Integer FPrecision = 0;
  ::Currency FMinValue;
  ::Currency FMaxValue;
};

class TFMTBCDField : public TNumericField {
  GW_CLASS(TFMTBCDField, TNumericField)

public:
  explicit TFMTBCDField(TComponent* AOwner);
  // Also the decimal separator.
  bool IsValidChar(char32_t Ch) const override;
  bool Currency() const { return FCurrency; }
  void SetCurrency(bool Value);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer Value) { FPrecision = Value; }

protected:
  Integer GetDataSize() const override { return sizeof(TBcd); }
  void CheckTypeSize(Integer Value) override;
  void GetText(String& Text, bool DisplayText) const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  Integer GetAsInteger() const override;
  void SetAsIntegerImpl(Integer V) override;
  Int64 GetAsLargeInt() const override;
  void SetAsLargeIntImpl(Int64 V) override;
  Double GetAsFloat() const override;
  void SetAsFloatImpl(Double V) override;
  ::Currency GetAsCurrency() const override;
  void SetAsCurrencyImpl(::Currency V) override;
  TBcd GetAsBCD() const override;
  void SetAsBCDImpl(const TBcd& V) override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;

private:
  bool FCurrency = false;
  Integer FPrecision = 15;
};

// --- Booleans and dates ---------------------------------------------------------------

class TBooleanField : public TField {
  GW_CLASS(TBooleanField, TField)

public:
  explicit TBooleanField(TComponent* AOwner);
  // "True;False" by default: the texts for the two values.
  const String& DisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const String& Value);

protected:
  Integer GetDataSize() const override { return 2; }
  Integer GetDefaultWidth() const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  bool GetAsBoolean() const override;
  void SetAsBooleanImpl(bool V) override;
  Integer GetAsInteger() const override { return GetAsBoolean() ? 1 : 0; }
  void SetAsIntegerImpl(Integer V) override { SetAsBooleanImpl(V != 0); }
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;

private:
  String FDisplayValues;
  String FTextTrue = "True";
  String FTextFalse = "False";
};

class TDateTimeField : public TField {
  GW_CLASS(TDateTimeField, TField)

public:
  explicit TDateTimeField(TComponent* AOwner);
  // A FormatDateTime pattern; empty uses the locale's short formats.
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);

protected:
  Integer GetDataSize() const override { return 8; }
  Integer GetDefaultWidth() const override { return 18; }
  void GetText(String& Text, bool DisplayText) const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  Double GetAsFloat() const override { return GetAsDateTime(); }
  void SetAsFloatImpl(Double V) override { SetAsDateTimeImpl(V); }
  TDateTime GetAsDateTime() const override;
  void SetAsDateTimeImpl(TDateTime V) override;
  TSQLTimeStamp GetAsSQLTimeStamp() const override;
  void SetAsSQLTimeStampImpl(const TSQLTimeStamp& V) override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;
  // The text used when DisplayFormat is empty.
  virtual String DefaultText(TDateTime Value) const;
  virtual TDateTime ParseText(const String& Text) const;

private:
  String FDisplayFormat;
};

class TDateField : public TDateTimeField {
  GW_CLASS(TDateField, TDateTimeField)

public:
  explicit TDateField(TComponent* AOwner);

protected:
  Integer GetDataSize() const override { return 4; }
  Integer GetDefaultWidth() const override { return 10; }
  String DefaultText(TDateTime Value) const override;
  TDateTime ParseText(const String& Text) const override;
};

class TTimeField : public TDateTimeField {
  GW_CLASS(TTimeField, TDateTimeField)

public:
  explicit TTimeField(TComponent* AOwner);

protected:
  Integer GetDataSize() const override { return 4; }
  Integer GetDefaultWidth() const override { return 10; }
  String DefaultText(TDateTime Value) const override;
  TDateTime ParseText(const String& Text) const override;
};

class TSQLTimeStampField : public TField {
  GW_CLASS(TSQLTimeStampField, TField)

public:
  explicit TSQLTimeStampField(TComponent* AOwner);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);

protected:
  Integer GetDataSize() const override { return sizeof(TSQLTimeStamp); }
  Integer GetDefaultWidth() const override { return 18; }
  void GetText(String& Text, bool DisplayText) const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  TDateTime GetAsDateTime() const override;
  void SetAsDateTimeImpl(TDateTime V) override;
  TSQLTimeStamp GetAsSQLTimeStamp() const override;
  void SetAsSQLTimeStampImpl(const TSQLTimeStamp& V) override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;

private:
  String FDisplayFormat;
};

// --- Bytes and blobs -----------------------------------------------------------------

class TBytesField : public TField {
  GW_CLASS(TBytesField, TField)

public:
  explicit TBytesField(TComponent* AOwner);

protected:
  Integer GetDataSize() const override { return Size(); }
  void CheckTypeSize(Integer Value) override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  TBytes GetAsBytes() const override;
  void SetAsBytesImpl(const TBytes& V) override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;
};

class TVarBytesField : public TBytesField {
  GW_CLASS(TVarBytesField, TBytesField)

public:
  explicit TVarBytesField(TComponent* AOwner);

protected:
  Integer GetDataSize() const override { return Size() + 2; }
  TBytes GetAsBytes() const override;
  void SetAsBytesImpl(const TBytes& V) override;
};

// Blob values live outside the record buffer: the dataset serves them
// through CreateBlobStream; GetFieldData only tells whether one exists.
class TBlobField : public TField {
  GW_CLASS(TBlobField, TField)

public:
  explicit TBlobField(TComponent* AOwner);
  bool IsBlob() const override { return true; }
  // ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary...
  TFieldType BlobType() const { return DataType(); }
  void SetBlobType(TFieldType Value);
  // Bytes of the current value.
  Integer BlobSize() const;
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream) const;

protected:
  void CheckTypeSize(Integer Value) override;
  void GetText(String& Text, bool DisplayText) const override;
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  TBytes GetAsBytes() const override;
  void SetAsBytesImpl(const TBytes& V) override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;

public:
  // Truncates the value through a write stream.
  void Clear() override;

protected:
  String ReadAll() const;
  void WriteAll(const String& Bytes);
};

class TMemoField : public TBlobField {
  GW_CLASS(TMemoField, TBlobField)

public:
  explicit TMemoField(TComponent* AOwner);

protected:
  // A memo shows its text only when asked for the edit text.
  void GetText(String& Text, bool DisplayText) const override;
};

class TWideMemoField : public TMemoField {
  GW_CLASS(TWideMemoField, TMemoField)

public:
  explicit TWideMemoField(TComponent* AOwner);

protected:
  // The stream holds UTF-16 units.
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override;
  WideString GetAsWideString() const override;
  void SetAsWideStringImpl(const WideString& V) override;
  Variant GetAsVariant() const override;
};

class TGraphicField : public TBlobField {
  GW_CLASS(TGraphicField, TBlobField)

public:
  explicit TGraphicField(TComponent* AOwner);
};

// Holds any Variant; the dataset keeps a constructed Variant in the buffer.
class TVariantField : public TField {
  GW_CLASS(TVariantField, TField)

public:
  explicit TVariantField(TComponent* AOwner);

protected:
  Integer GetDataSize() const override { return sizeof(Variant); }
  String GetAsString() const override;
  void SetAsStringImpl(const String& V) override { SetVarValue(V); }
  Integer GetAsInteger() const override { return GetAsVariant().AsInteger(); }
  void SetAsIntegerImpl(Integer V) override { SetVarValue(V); }
  Double GetAsFloat() const override { return GetAsVariant().AsDouble(); }
  void SetAsFloatImpl(Double V) override { SetVarValue(V); }
  bool GetAsBoolean() const override { return GetAsVariant().AsBoolean(); }
  void SetAsBooleanImpl(bool V) override { SetVarValue(V); }
  TDateTime GetAsDateTime() const override { return GetAsVariant().AsDateTime(); }
  void SetAsDateTimeImpl(TDateTime V) override { SetVarValue(Variant::FromDate(V)); }
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& V) override;
};

// A value worked out over many records (a sum, a count) that the field holds
// itself, outside every record buffer; the dataset that computes it stores it
// with SetAggregateValue. It is never written through the field.
class TAggregateField : public TField {
  GW_CLASS(TAggregateField, TField)

public:
  explicit TAggregateField(TComponent* AOwner);
  bool Currency() const { return FCurrency; }
  void SetCurrency(bool Value);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer Value);
  void SetAggregateValue(const Variant& Value);
  bool CanModify() const override { return false; }
  void Clear() override { SetVarValue(Variant()); }

protected:
  bool GetIsNull() const override;
  void GetText(String& Text, bool DisplayText) const override;
  String GetAsString() const override;
  Variant GetAsVariant() const override { return FValue; }
  void SetVarValue(const Variant&) override;

private:
  bool FCurrency = false;
  String FDisplayFormat;
  Integer FPrecision = 15;
  Variant FValue;
};

// The field class a dataset creates for a type (nullptr where none exists).
TFieldClass DefaultFieldClass(TFieldType DataType);

// --- The list of a dataset's fields -------------------------------------------------

class TFields {
public:
  explicit TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}
  TFields(const TFields&) = delete;
  TFields& operator=(const TFields&) = delete;

  TDataSet* DataSet() const { return FDataSet; }
  Integer Count() const { return Integer(FList.size()); }
  // Out of range: EListError "List index out of bounds (%d)".
  TField* Fields(Integer Index) const;
  TField* operator[](Integer Index) const { return Fields(Index); }
  // Case-insensitive; nullptr / "Field '%s' not found".
  TField* FindField(const String& FieldName) const;
  TField* FieldByName(const String& FieldName) const;
  // The field with that field definition number, or nullptr.
  TField* FieldByNumber(Integer FieldNo) const;
  Integer IndexOf(const TField* Field) const;
  void GetFieldNames(std::vector<String>& List) const;

  auto begin() const { return FList.begin(); }
  auto end() const { return FList.end(); }

private:
  friend class TField;
  friend class TDataSet;
  void Add(TField* Field);
  void Remove(TField* Field);
  void SetFieldIndex(TField* Field, Integer Value);
  void Changed();

  TDataSet* FDataSet;
  std::vector<TField*> FList;
};
