#include "platform/db/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

GW_DEFINE_CLASS(TField) {
  // Each kind of field has its own alignment: only another one is written.
  Class.Property("Alignment", &TField::Alignment, &TField::SetAlignment).Stored([](TField* Field) {
    return Field->Alignment() !=
           (dynamic_cast<TNumericField*>(Field) ? taRightJustify : taLeftJustify);
  });
  Class.Property("DefaultExpression", &TField::DefaultExpression, &TField::SetDefaultExpression);
  Class.Property("DisplayLabel", &TField::DisplayLabel, &TField::SetDisplayLabel)
      .Stored([](TField* Field) { return Field->DisplayLabel() != Field->FieldName(); });
  Class.Property("DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth)
      .Stored(&TField::DisplayWidthSet);
  Class.Property("EditMask", &TField::EditMask, &TField::SetEditMask);
  Class.Property("FieldKind", &TField::FieldKind, &TField::SetFieldKind).Default(fkData);
  Class.Property("FieldName", &TField::FieldName, &TField::SetFieldName);
  Class.Property("KeyFields", &TField::KeyFields, &TField::SetKeyFields);
  Class.Property("LookupCache", &TField::LookupCache, &TField::SetLookupCache).Default(false);
  Class.Property("LookupDataSet", &TField::LookupDataSet, &TField::SetLookupDataSet);
  Class.Property("LookupKeyFields", &TField::LookupKeyFields, &TField::SetLookupKeyFields);
  Class.Property("LookupResultField", &TField::LookupResultField, &TField::SetLookupResultField);
  Class.Property("Origin", &TField::Origin, &TField::SetOrigin);
  Class.Property("ReadOnly", &TField::ReadOnly, &TField::SetReadOnly).Default(false);
  Class.Property("Required", &TField::Required, &TField::SetRequired).Default(false);
  Class.Property("Visible", &TField::Visible, &TField::SetVisible).Default(true);
  Class.Property("OnChange", &TField::OnChange, &TField::SetOnChange);
  Class.Property("OnGetText", &TField::OnGetText, &TField::SetOnGetText);
  Class.Property("OnSetText", &TField::OnSetText, &TField::SetOnSetText);
  Class.Property("OnValidate", &TField::OnValidate, &TField::SetOnValidate);
}

GW_DEFINE_CLASS(TStringField) {
  Class.Property("FixedChar", &TStringField::FixedChar, &TStringField::SetFixedChar).Default(false);
  Class.Property("Size", &TStringField::Size, &TStringField::SetSize).Default(20);
}
GW_DEFINE_CLASS(TWideStringField) {}
GW_DEFINE_CLASS(TGuidField) {}
GW_DEFINE_CLASS(TNumericField) {
  Class.Property("DisplayFormat", &TNumericField::DisplayFormat, &TNumericField::SetDisplayFormat);
  Class.Property("EditFormat", &TNumericField::EditFormat, &TNumericField::SetEditFormat);
}
GW_DEFINE_CLASS(TIntegerField) {
  Class.Property("MaxValue", &TIntegerField::MaxValue, &TIntegerField::SetMaxValue).Default(0);
  Class.Property("MinValue", &TIntegerField::MinValue, &TIntegerField::SetMinValue).Default(0);
}
GW_DEFINE_CLASS(TSmallintField) {}
GW_DEFINE_CLASS(TWordField) {}
GW_DEFINE_CLASS(TAutoIncField) {}
GW_DEFINE_CLASS(TLargeintField) {
  Class.Property("MaxValue", &TLargeintField::MaxValue, &TLargeintField::SetMaxValue).Default(0);
  Class.Property("MinValue", &TLargeintField::MinValue, &TLargeintField::SetMinValue).Default(0);
}
GW_DEFINE_CLASS(TFloatField) {
  Class.Property("Currency", &TFloatField::Currency, &TFloatField::SetCurrency).Default(false);
  Class.Property("MaxValue", &TFloatField::MaxValue, &TFloatField::SetMaxValue);
  Class.Property("MinValue", &TFloatField::MinValue, &TFloatField::SetMinValue);
  Class.Property("Precision", &TFloatField::Precision, &TFloatField::SetPrecision).Default(15);
}
GW_DEFINE_CLASS(TCurrencyField) {}
GW_DEFINE_CLASS(TBCDField) {
  Class.Property("Currency", &TBCDField::Currency, &TBCDField::SetCurrency).Default(false);
  Class.Property("Precision", &TBCDField::Precision, &TBCDField::SetPrecision).Default(0);
  Class.Property("Size", &TBCDField::Size, &TBCDField::SetSize).Default(4);
}
GW_DEFINE_CLASS(TFMTBCDField) {
  Class.Property("Currency", &TFMTBCDField::Currency, &TFMTBCDField::SetCurrency).Default(false);
  Class.Property("Precision", &TFMTBCDField::Precision, &TFMTBCDField::SetPrecision).Default(15);
  Class.Property("Size", &TFMTBCDField::Size, &TFMTBCDField::SetSize).Default(8);
}
GW_DEFINE_CLASS(TBooleanField) {
  Class.Property("DisplayValues", &TBooleanField::DisplayValues, &TBooleanField::SetDisplayValues);
}
GW_DEFINE_CLASS(TDateTimeField) {
  Class.Property("DisplayFormat", &TDateTimeField::DisplayFormat,
                 &TDateTimeField::SetDisplayFormat);
}
GW_DEFINE_CLASS(TDateField) {}
GW_DEFINE_CLASS(TTimeField) {}
GW_DEFINE_CLASS(TSQLTimeStampField) {
  Class.Property("DisplayFormat", &TSQLTimeStampField::DisplayFormat,
                 &TSQLTimeStampField::SetDisplayFormat);
}
GW_DEFINE_CLASS(TBytesField) {
  Class.Property("Size", &TBytesField::Size, &TBytesField::SetSize).Default(16);
}
GW_DEFINE_CLASS(TVarBytesField) {}
GW_DEFINE_CLASS(TBlobField) {
  Class.Property("BlobType", &TBlobField::BlobType, &TBlobField::SetBlobType).Default(ftBlob);
  Class.Property("Size", &TBlobField::Size, &TBlobField::SetSize).Default(0);
}
GW_DEFINE_CLASS(TMemoField) {}
GW_DEFINE_CLASS(TWideMemoField) {}
GW_DEFINE_CLASS(TGraphicField) {}
GW_DEFINE_CLASS(TVariantField) {}
GW_DEFINE_CLASS(TAggregateField) {
  Class.Property("Currency", &TAggregateField::Currency, &TAggregateField::SetCurrency)
      .Default(false);
  Class.Property("DisplayFormat", &TAggregateField::DisplayFormat,
                 &TAggregateField::SetDisplayFormat);
  Class.Property("Precision", &TAggregateField::Precision, &TAggregateField::SetPrecision)
      .Default(15);
}

namespace {

[[noreturn]] void RangeError(const TField* Field, const String& Value, const String& Min,
                             const String& Max) {
  DatabaseErrorFmt(LoadResString(&SFieldRangeError), {Value, Field->DisplayName(), Min, Max});
}

Integer RoundToInteger(const TField* Field, Double Value) {
  const Double Rounded = std::nearbyint(Value); // halves to even
  if (!(Rounded >= -2147483648.0 && Rounded <= 2147483647.0))
    RangeError(Field, FloatToStr(Value), IntToStr(-2147483647 - 1), IntToStr(2147483647));
  return Integer(Rounded);
}

::Currency DoubleToCurrency(Double Value) {
  const Double Scaled = std::nearbyint(Value * 10000.0);
  if (!(Scaled >= -9.2233720368547758e18 && Scaled < 9.2233720368547758e18))
    throw EOverflow(&SFloatOverflow);
  return ::Currency::FromScaled(Int64(Scaled));
}

Double CurrencyToDouble(::Currency Value) {
  return Double(Value.Scaled) / 10000.0;
}

bool SameKey(const Variant& A, const Variant& B) {
  if (VarIsArray(A) || VarIsArray(B)) {
    if (!VarIsArray(A) || !VarIsArray(B)) return false;
    const Integer Low = VarArrayLowBound(A, 1);
    const Integer High = VarArrayHighBound(A, 1);
    if (VarArrayLowBound(B, 1) != Low || VarArrayHighBound(B, 1) != High) return false;
    for (Integer I = Low; I <= High; ++I)
      if (!VarSameValue(A[I], B[I])) return false;
    return true;
  }
  return VarSameValue(A, B);
}

} // namespace

// --- TField ---------------------------------------------------------------------------------

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

TField::~TField() {
  if (FDataSet) FDataSet->FFields->Remove(this);
  if (FLookupDataSet) RemoveFreeNotification(FLookupDataSet);
}

void TField::SetDataSet(TDataSet* Value) {
  if (Value == FDataSet) return;
  if (FDataSet) FDataSet->CheckInactive();
  if (Value) {
    Value->CheckInactive();
    if (FFieldName.empty()) DatabaseError(LoadResString(&SFieldNameMissing), Value);
    if (Value->FindField(FFieldName))
      DatabaseErrorFmt(LoadResString(&SDuplicateFieldName), {FFieldName}, Value);
  }
  if (FDataSet) FDataSet->FFields->Remove(this);
  if (Value) Value->FFields->Add(this);
}

void TField::SetFieldName(const String& Value) {
  if (FDataSet && !AnsiSameText(Value, FFieldName)) {
    FDataSet->CheckInactive();
    if (FDataSet->FindField(Value))
      DatabaseErrorFmt(LoadResString(&SDuplicateFieldName), {Value}, FDataSet);
  }
  FFieldName = Value;
  if (FDataSet) FDataSet->FFields->Changed();
}

Integer TField::Index() const {
  return FDataSet ? FDataSet->FFields->IndexOf(this) : -1;
}

void TField::SetIndex(Integer Value) {
  if (FDataSet) FDataSet->FFields->SetFieldIndex(this, Value);
}

void TField::SetFieldKind(TFieldKind Value) {
  if (FFieldKind == Value) return;
  if (FDataSet) FDataSet->CheckInactive();
  FFieldKind = Value;
}

void TField::SetSize(Integer Value) {
  if (FDataSet) FDataSet->CheckInactive();
  CheckTypeSize(Value);
  FSize = Value;
}

void TField::CheckTypeSize(Integer Value) {
  if (Value != 0) DatabaseError(LoadResString(&SInvalidFieldSize));
}

void TField::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  PropertyChanged(true);
}

void TField::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  PropertyChanged(true);
}

void TField::SetDisplayLabel(const String& Value) {
  const String NewLabel = Value == FFieldName ? String() : Value;
  if (FDisplayLabel == NewLabel) return;
  FDisplayLabel = NewLabel;
  PropertyChanged(true);
}

void TField::SetDisplayWidth(Integer Value) {
  if (FDisplayWidth == Value) return;
  FDisplayWidth = Value;
  PropertyChanged(true);
}

void TField::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  PropertyChanged(false);
}

void TField::SetEditMask(const String& Value) {
  FEditMask = Value;
  PropertyChanged(false);
}

void TField::PropertyChanged(bool LayoutAffected) {
  if (FDataSet && FDataSet->Active())
    FDataSet->DataEvent(LayoutAffected ? deLayoutChange : deDataSetChange, 0);
}

bool TField::IsValidChar(char32_t) const {
  return true;
}

bool TField::CanModify() const {
  if (!FDataSet || FReadOnly) return false;
  switch (FFieldKind) {
  case fkData:
  case fkInternalCalc:
    return FDataSet->CanModify();
  case fkLookup: {
    if (FKeyFields.empty()) return false;
    std::vector<TField*> Keys;
    FDataSet->GetFieldList(Keys, FKeyFields);
    return std::all_of(Keys.begin(), Keys.end(), [](TField* Key) { return Key->CanModify(); });
  }
  default:
    return false;
  }
}

void TField::FocusControl() {
  if (!FDataSet || !FDataSet->Active()) return;
  TField* Field = this;
  FDataSet->DataEvent(deFocusControl, DataEventInfo(&Field));
}

String TField::ClassDesc() const {
  String Name = ClassName();
  if (!Name.empty() && Name[0] == 'T') Name.erase(0, 1);
  if (Name.size() >= 5 && SameText(Name.substr(Name.size() - 5), "Field"))
    Name.erase(Name.size() - 5);
  const String Result = "(" + Name + ")";
  return IsNull() ? Result : AnsiUpperCase(Result);
}

void TField::AccessError(const String& TypeName) const {
  DatabaseErrorFmt(LoadResString(&SFieldAccessError), {DisplayName(), TypeName});
}

// --- Values ----------------------------------------------------------------------------------

bool TField::GetData(void* Buffer, bool NativeFormat) const {
  if (!FDataSet) DatabaseErrorFmt(LoadResString(&SDataSetMissing), {DisplayName()});
  if (FValidating) {
    if (!FValueBuffer) return false;
    if (Buffer) {
      if (NativeFormat)
        std::memcpy(Buffer, FValueBuffer, size_t(DataSize()));
      else
        TDataSet::ConvertNativeToField(FDataType, FValueBuffer, Buffer, DataSize());
    }
    return true;
  }
  return FDataSet->GetFieldData(const_cast<TField*>(this), Buffer, NativeFormat);
}

void TField::SetData(const void* Buffer, bool NativeFormat) {
  if (!FDataSet) DatabaseErrorFmt(LoadResString(&SDataSetMissing), {DisplayName()});
  const TDataSetState State = FDataSet->State();
  if (!dsWriteModes.Contains(State)) DatabaseError(LoadResString(&SNotEditing), FDataSet);
  const bool Computing = State == dsCalcFields || State == dsInternalCalc || State == dsFilter ||
                         State == dsSetKey || State == dsNewValue;
  // Calculated and lookup values are the dataset's own work, written in
  // whatever state it computes them.
  const bool Stored = FFieldKind == fkData || FFieldKind == fkInternalCalc;
  if (FReadOnly && Stored && !Computing)
    DatabaseErrorFmt(LoadResString(&SFieldReadOnly), {DisplayName()});
  FDataSet->SetFieldData(this, Buffer, NativeFormat);
}

void TField::Validate(const void* Buffer) {
  if (!FOnValidate) return;
  FValueBuffer = Buffer;
  FValidating = true;
  TryFinally([&] { FOnValidate(this); },
             [&] {
               FValidating = false;
               FValueBuffer = nullptr;
             });
}

void TField::Change() {
  if (FOnChange) FOnChange(this);
}

bool TField::GetIsNull() const {
  return !GetData(nullptr);
}

void TField::Clear() {
  SetData(nullptr);
}

void TField::SetValue(const Variant& V) {
  if (VarIsNull(V) || VarIsEmpty(V))
    Clear();
  else
    SetVarValue(V);
}

String TField::Text() const {
  String Result;
  if (FOnGetText)
    FOnGetText(const_cast<TField*>(this), Result, false);
  else
    GetText(Result, false);
  return Result;
}

void TField::SetText(const String& Value) {
  if (FOnSetText)
    FOnSetText(this, Value);
  else
    SetTextImpl(Value);
}

String TField::DisplayText() const {
  String Result;
  if (FOnGetText)
    FOnGetText(const_cast<TField*>(this), Result, true);
  else
    GetText(Result, true);
  return Result;
}

void TField::GetText(String& Text, bool) const {
  Text = GetAsString();
}

Variant TField::StateValue(TDataSetState AState) const {
  if (!FDataSet) DatabaseErrorFmt(LoadResString(&SDataSetMissing), {DisplayName()});
  return FDataSet->GetStateFieldValue(AState, const_cast<TField*>(this));
}

Variant TField::OldValue() const {
  return StateValue(dsOldValue);
}

Variant TField::CurValue() const {
  return StateValue(dsCurValue);
}

Variant TField::NewValue() const {
  return StateValue(dsNewValue);
}

void TField::SetNewValue(const Variant& Value) {
  if (!FDataSet) DatabaseErrorFmt(LoadResString(&SDataSetMissing), {DisplayName()});
  FDataSet->SetStateFieldValue(dsNewValue, this, Value);
}

String TField::GetAsString() const {
  return ClassDesc();
}

void TField::SetAsStringImpl(const String&) {
  AccessError("String");
}

WideString TField::GetAsWideString() const {
  return StringToWide(GetAsString());
}

void TField::SetAsWideStringImpl(const WideString& V) {
  SetAsStringImpl(WideToString(V));
}

TBytes TField::GetAsBytes() const {
  AccessError("Bytes");
}

void TField::SetAsBytesImpl(const TBytes&) {
  AccessError("Bytes");
}

Variant TField::GetAsVariant() const {
  AccessError("Variant");
}

void TField::SetVarValue(const Variant&) {
  AccessError("Variant");
}

// --- Lookup ------------------------------------------------------------------------------------

void TField::SetLookupDataSet(TDataSet* Value) {
  if (Value == FLookupDataSet) return;
  if (FDataSet) FDataSet->CheckInactive();
  if (FLookupDataSet) RemoveFreeNotification(FLookupDataSet);
  FLookupDataSet = Value;
  if (Value) FreeNotification(Value);
}

void TField::SetLookupCache(bool Value) {
  if (FLookupCache == Value) return;
  FLookupCache = Value;
  FLookupList.clear();
  if (Value && FDataSet && FDataSet->Active() && FFieldKind == fkLookup) RefreshLookupList();
}

void TField::ValidateLookupInfo() const {
  if (!FLookupDataSet || FKeyFields.empty() || FLookupKeyFields.empty() ||
      FLookupResultField.empty())
    DatabaseErrorFmt(LoadResString(&SLookupInfoError), {DisplayName()}, FDataSet);
  if (FLookupDataSet == FDataSet) DatabaseError(LoadResString(&SCircularDataLink), FDataSet);
}

void TField::RefreshLookupList() {
  FLookupList.clear();
  ValidateLookupInfo();
  TDataSet* Source = FLookupDataSet;
  if (!Source->Active()) return;
  Source->DisableControls();
  TryFinally(
      [&] {
        const TBookmark Saved = Source->Bookmark();
        Source->First();
        while (!Source->Eof()) {
          FLookupList.emplace_back(Source->FieldValues(FLookupKeyFields),
                                   Source->FieldValues(FLookupResultField));
          Source->Next();
        }
        if (!Saved.empty()) Source->GotoBookmark(Saved);
      },
      [&] { Source->EnableControls(); });
}

Variant TField::LookupCachedValue(const Variant& Key) const {
  for (const auto& [EachKey, Result] : FLookupList)
    if (SameKey(EachKey, Key)) return Result;
  return Null();
}

void TField::Bind(bool Binding) {
  if (FFieldKind != fkLookup) return;
  if (!Binding) {
    FLookupList.clear();
    return;
  }
  if (FLookupCache)
    RefreshLookupList();
  else
    ValidateLookupInfo();
}

void TField::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FLookupDataSet) {
    FLookupDataSet = nullptr;
    FLookupList.clear();
  }
}

TComponent* TField::GetParentComponent() const {
  return FDataSet;
}

void TField::SetParentComponent(TComponent* Value) {
  SetDataSet(As<TDataSet>(Value));
}

void TField::ReadState(TReader& Reader) {
  Reader.ReadData(this);
  if (auto* Parent = dynamic_cast<TDataSet*>(Reader.Parent())) SetDataSet(Parent);
}

// --- TStringField ------------------------------------------------------------------------------

TStringField::TStringField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftString);
  TField::SetSize(20);
}

Integer TStringField::GetDataSize() const {
  // Room for Size characters of any script.
  return Size() * 4 + 1;
}

void TStringField::CheckTypeSize(Integer Value) {
  // The data size (4 bytes a character) must stay an Integer.
  if (Value < 0 || Value > (std::numeric_limits<Integer>::max() - 1) / 4)
    DatabaseError(LoadResString(&SInvalidFieldSize));
}

String TStringField::Value() const {
  return GetAsString();
}

String TStringField::GetAsString() const {
  std::vector<char> Buffer(size_t(DataSize()) + 1, '\0');
  if (!GetData(Buffer.data())) return String();
  String Result(Buffer.data());
  return FFixedChar ? TrimRight(Result) : Result;
}

void TStringField::SetAsStringImpl(const String& V) {
  const String Kept = Utf8Copy(V, 0, size_t(Size()));
  std::vector<char> Buffer(size_t(DataSize()), '\0');
  std::memcpy(Buffer.data(), Kept.data(), std::min(Kept.size(), Buffer.size() - 1));
  SetData(Buffer.data());
}

Integer TStringField::GetAsInteger() const {
  return StrToInt(GetAsString());
}

void TStringField::SetAsIntegerImpl(Integer V) {
  SetAsStringImpl(IntToStr(V));
}

Int64 TStringField::GetAsLargeInt() const {
  return StrToInt64(GetAsString());
}

void TStringField::SetAsLargeIntImpl(Int64 V) {
  SetAsStringImpl(IntToStr(V));
}

Double TStringField::GetAsFloat() const {
  return Double(StrToFloat(GetAsString()));
}

void TStringField::SetAsFloatImpl(Double V) {
  SetAsStringImpl(FloatToStr(V));
}

::Currency TStringField::GetAsCurrency() const {
  return StrToCurr(GetAsString());
}

void TStringField::SetAsCurrencyImpl(::Currency V) {
  SetAsStringImpl(CurrToStr(V));
}

bool TStringField::GetAsBoolean() const {
  const String S = GetAsString();
  return !S.empty() && (S[0] == 'T' || S[0] == 't' || S[0] == 'Y' || S[0] == 'y');
}

void TStringField::SetAsBooleanImpl(bool V) {
  SetAsStringImpl(V ? "T" : "F");
}

TDateTime TStringField::GetAsDateTime() const {
  return StrToDateTime(GetAsString());
}

void TStringField::SetAsDateTimeImpl(TDateTime V) {
  SetAsStringImpl(FormatDateTime("c", V));
}

Variant TStringField::GetAsVariant() const {
  if (IsNull()) return Null();
  return Variant(GetAsString());
}

void TStringField::SetVarValue(const Variant& V) {
  SetAsStringImpl(V.AsString());
}

// --- TWideStringField ----------------------------------------------------------------------------

TWideStringField::TWideStringField(TComponent* AOwner) : TStringField(AOwner) {
  SetDataType(ftWideString);
}

WideString TWideStringField::GetAsWideString() const {
  std::vector<char16_t> Buffer(size_t(Size()) + 2, u'\0');
  if (!GetData(Buffer.data())) return WideString();
  return WideString(Buffer.data());
}

void TWideStringField::SetAsWideStringImpl(const WideString& V) {
  size_t Kept = std::min(V.size(), size_t(Size()));
  // Never keep half of a surrogate pair.
  if (Kept > 0 && Kept < V.size() && V[Kept - 1] >= 0xD800 && V[Kept - 1] <= 0xDBFF) --Kept;
  std::vector<char16_t> Buffer(size_t(Size()) + 1, u'\0');
  std::copy_n(V.begin(), Kept, Buffer.begin());
  SetData(Buffer.data());
}

String TWideStringField::GetAsString() const {
  return WideToString(GetAsWideString());
}

void TWideStringField::SetAsStringImpl(const String& V) {
  SetAsWideStringImpl(StringToWide(V));
}

Variant TWideStringField::GetAsVariant() const {
  if (IsNull()) return Null();
  return Variant(GetAsWideString());
}

void TWideStringField::SetVarValue(const Variant& V) {
  SetAsWideStringImpl(V.AsWideString());
}

// --- TGuidField
// -------------------------------------------------------------------------------------

TGuidField::TGuidField(TComponent* AOwner) : TStringField(AOwner) {
  SetDataType(ftGuid);
  TField::SetSize(38);
}

void TGuidField::CheckTypeSize(Integer Value) {
  if (Value != 38) DatabaseError(LoadResString(&SInvalidFieldSize));
}

// --- Numeric fields
// ----------------------------------------------------------------------------------

TNumericField::TNumericField(TComponent* AOwner) : TField(AOwner) {
  SetAlignment(taRightJustify);
}

bool TNumericField::IsValidChar(char32_t Ch) const {
  return (Ch >= '0' && Ch <= '9') || Ch == '+' || Ch == '-';
}

namespace {

bool IsDecimalSeparator(char32_t Ch) {
  return Ch == char32_t(static_cast<unsigned char>(FormatSettings.DecimalSeparator));
}

} // namespace

void TNumericField::SetDisplayFormat(const String& Value) {
  FDisplayFormat = Value;
  PropertyChanged(false);
}

void TNumericField::SetEditFormat(const String& Value) {
  FEditFormat = Value;
  PropertyChanged(false);
}

TIntegerField::TIntegerField(TComponent* AOwner) : TNumericField(AOwner) {
  SetDataType(ftInteger);
}

bool TIntegerField::GetValue(Integer& Value) const {
  return GetData(&Value);
}

void TIntegerField::StoreValue(Integer Value) {
  SetData(&Value);
}

void TIntegerField::CheckRange(Int64 Value, Int64 Min, Int64 Max) const {
  if (FMinValue != 0 || FMaxValue != 0) {
    Min = FMinValue;
    Max = FMaxValue;
  }
  if (Value < Min || Value > Max) RangeError(this, IntToStr(Value), IntToStr(Min), IntToStr(Max));
}

void TIntegerField::GetText(String& Text, bool DisplayText) const {
  Integer Value = 0;
  if (!GetValue(Value)) {
    Text.clear();
    return;
  }
  const String& Fmt = DisplayText || EditFormat().empty() ? DisplayFormat() : EditFormat();
  Text = Fmt.empty() ? IntToStr(Value) : FormatFloat(Fmt, Extended(Value));
}

String TIntegerField::GetAsString() const {
  Integer Value = 0;
  return GetValue(Value) ? IntToStr(Value) : String();
}

void TIntegerField::SetAsStringImpl(const String& V) {
  if (V.empty()) {
    Clear();
    return;
  }
  Int64 Value = 0;
  if (!TryStrToInt64(Trim(V), Value))
    DatabaseErrorFmt(LoadResString(&SInvalidIntegerValue), {V, DisplayName()});
  SetAsLargeIntImpl(Value);
}

Integer TIntegerField::GetAsInteger() const {
  Integer Value = 0;
  GetValue(Value);
  return Value;
}

void TIntegerField::SetAsIntegerImpl(Integer V) {
  CheckRange(V, TypeMin(), TypeMax());
  StoreValue(V);
}

void TIntegerField::SetAsLargeIntImpl(Int64 V) {
  CheckRange(V, TypeMin(), TypeMax());
  StoreValue(Integer(V));
}

void TIntegerField::SetAsFloatImpl(Double V) {
  SetAsIntegerImpl(RoundToInteger(this, V));
}

::Currency TIntegerField::GetAsCurrency() const {
  return ::Currency::FromScaled(Int64(GetAsInteger()) * ::Currency::Scale);
}

void TIntegerField::SetAsCurrencyImpl(::Currency V) {
  SetAsFloatImpl(CurrencyToDouble(V));
}

Variant TIntegerField::GetAsVariant() const {
  Integer Value = 0;
  if (!GetValue(Value)) return Null();
  return Variant(Value);
}

void TIntegerField::SetVarValue(const Variant& V) {
  if (VarIsOrdinal(V))
    SetAsLargeIntImpl(V.AsInt64());
  else
    SetAsIntegerImpl(V.AsInteger());
}

namespace {

// Small integer fields keep their values in a narrower native type.
template <class T> bool ReadNarrow(const TField& Field, Integer& Value) {
  T Data = 0;
  if (!Field.GetData(&Data)) return false;
  Value = Data;
  return true;
}

template <class T> void WriteNarrow(TField& Field, Integer Value) {
  const T Data = T(Value);
  Field.SetData(&Data);
}

} // namespace

TSmallintField::TSmallintField(TComponent* AOwner) : TIntegerField(AOwner) {
  SetDataType(ftSmallint);
}

bool TSmallintField::GetValue(Integer& Value) const {
  return ReadNarrow<SmallInt>(*this, Value);
}

void TSmallintField::StoreValue(Integer Value) {
  WriteNarrow<SmallInt>(*this, Value);
}

TWordField::TWordField(TComponent* AOwner) : TIntegerField(AOwner) {
  SetDataType(ftWord);
}

bool TWordField::GetValue(Integer& Value) const {
  return ReadNarrow<Word>(*this, Value);
}

void TWordField::StoreValue(Integer Value) {
  WriteNarrow<Word>(*this, Value);
}

TAutoIncField::TAutoIncField(TComponent* AOwner) : TIntegerField(AOwner) {
  SetDataType(ftAutoInc);
}

TLargeintField::TLargeintField(TComponent* AOwner) : TNumericField(AOwner) {
  SetDataType(ftLargeint);
}

void TLargeintField::GetText(String& Text, bool DisplayText) const {
  Int64 Value = 0;
  if (!GetData(&Value)) {
    Text.clear();
    return;
  }
  const String& Fmt = DisplayText || EditFormat().empty() ? DisplayFormat() : EditFormat();
  Text = Fmt.empty() ? IntToStr(Value) : FormatFloat(Fmt, Extended(Value));
}

String TLargeintField::GetAsString() const {
  Int64 Value = 0;
  return GetData(&Value) ? IntToStr(Value) : String();
}

void TLargeintField::SetAsStringImpl(const String& V) {
  if (V.empty()) {
    Clear();
    return;
  }
  Int64 Value = 0;
  if (!TryStrToInt64(Trim(V), Value))
    DatabaseErrorFmt(LoadResString(&SInvalidIntegerValue), {V, DisplayName()});
  SetAsLargeIntImpl(Value);
}

Integer TLargeintField::GetAsInteger() const {
  const Int64 Value = GetAsLargeInt();
  if (Value < -2147483648LL || Value > 2147483647LL)
    RangeError(this, IntToStr(Value), IntToStr(-2147483647 - 1), IntToStr(2147483647));
  return Integer(Value);
}

Int64 TLargeintField::GetAsLargeInt() const {
  Int64 Value = 0;
  GetData(&Value);
  return Value;
}

void TLargeintField::SetAsLargeIntImpl(Int64 V) {
  if ((FMinValue != 0 || FMaxValue != 0) && (V < FMinValue || V > FMaxValue))
    RangeError(this, IntToStr(V), IntToStr(FMinValue), IntToStr(FMaxValue));
  SetData(&V);
}

void TLargeintField::SetAsFloatImpl(Double V) {
  const Double Rounded = std::nearbyint(V);
  if (!(Rounded >= -9.2233720368547758e18 && Rounded < 9.2233720368547758e18))
    RangeError(this, FloatToStr(V), IntToStr(INT64_MIN), IntToStr(INT64_MAX));
  SetAsLargeIntImpl(Int64(Rounded));
}

Variant TLargeintField::GetAsVariant() const {
  Int64 Value = 0;
  if (!GetData(&Value)) return Null();
  return Variant(Value);
}

void TLargeintField::SetVarValue(const Variant& V) {
  SetAsLargeIntImpl(V.AsInt64());
}

// --- TFloatField
// -------------------------------------------------------------------------------------

TFloatField::TFloatField(TComponent* AOwner) : TNumericField(AOwner) {
  SetDataType(ftFloat);
}

bool TFloatField::IsValidChar(char32_t Ch) const {
  return TNumericField::IsValidChar(Ch) || IsDecimalSeparator(Ch) || Ch == 'E' || Ch == 'e';
}

void TFloatField::SetCurrency(bool Value) {
  if (FCurrency == Value) return;
  FCurrency = Value;
  PropertyChanged(false);
}

void TFloatField::SetPrecision(Integer Value) {
  FPrecision = std::clamp(Value < 2 ? 2 : Value, 2, 18);
  PropertyChanged(false);
}

void TFloatField::GetText(String& Text, bool DisplayText) const {
  Double Value = 0;
  if (!GetData(&Value)) {
    Text.clear();
    return;
  }
  const String& Fmt = DisplayText || EditFormat().empty() ? DisplayFormat() : EditFormat();
  if (!Fmt.empty()) {
    Text = FormatFloat(Fmt, Value);
  } else if (FCurrency) {
    Text = FloatToStrF(Value, DisplayText ? ffCurrency : ffFixed, FPrecision,
                       FormatSettings.CurrencyDecimals);
  } else {
    Text = FloatToStrF(Value, ffGeneral, FPrecision, 0);
  }
}

String TFloatField::GetAsString() const {
  Double Value = 0;
  return GetData(&Value) ? FloatToStr(Value) : String();
}

void TFloatField::SetAsStringImpl(const String& V) {
  if (V.empty()) {
    Clear();
    return;
  }
  Extended Value = 0;
  if (!TextToFloat(V, Value))
    DatabaseErrorFmt(LoadResString(&SInvalidFloatValue), {V, DisplayName()});
  SetAsFloatImpl(Double(Value));
}

Integer TFloatField::GetAsInteger() const {
  return RoundToInteger(this, GetAsFloat());
}

Int64 TFloatField::GetAsLargeInt() const {
  return Int64(std::nearbyint(GetAsFloat()));
}

Double TFloatField::GetAsFloat() const {
  Double Value = 0;
  GetData(&Value);
  return Value;
}

void TFloatField::SetAsFloatImpl(Double V) {
  if ((FMinValue != 0 || FMaxValue != 0) && (V < FMinValue || V > FMaxValue))
    RangeError(this, FloatToStr(V), FloatToStr(FMinValue), FloatToStr(FMaxValue));
  SetData(&V);
}

::Currency TFloatField::GetAsCurrency() const {
  return DoubleToCurrency(GetAsFloat());
}

void TFloatField::SetAsCurrencyImpl(::Currency V) {
  SetAsFloatImpl(CurrencyToDouble(V));
}

Variant TFloatField::GetAsVariant() const {
  Double Value = 0;
  if (!GetData(&Value)) return Null();
  return Variant(Value);
}

void TFloatField::SetVarValue(const Variant& V) {
  SetAsFloatImpl(V.AsDouble());
}

TCurrencyField::TCurrencyField(TComponent* AOwner) : TFloatField(AOwner) {
  SetDataType(ftCurrency);
  SetCurrency(true);
}

// --- TBCDField
// ------------------------------------------------------------------------------------------

TBCDField::TBCDField(TComponent* AOwner) : TNumericField(AOwner) {
  SetDataType(ftBCD);
  TField::SetSize(4);
}

bool TBCDField::IsValidChar(char32_t Ch) const {
  return TNumericField::IsValidChar(Ch) || IsDecimalSeparator(Ch);
}

void TBCDField::SetCurrency(bool Value) {
  if (FCurrency == Value) return;
  FCurrency = Value;
  PropertyChanged(false);
}

void TBCDField::CheckTypeSize(Integer Value) {
  if (Value < 0 || Value > 32) DatabaseError(LoadResString(&SInvalidFieldSize));
}

void TBCDField::GetText(String& Text, bool DisplayText) const {
  ::Currency Value;
  if (!GetData(&Value, false)) {
    Text.clear();
    return;
  }
  const String& Fmt = DisplayText || EditFormat().empty() ? DisplayFormat() : EditFormat();
  if (!Fmt.empty())
    Text = FormatCurr(Fmt, Value);
  else if (FCurrency)
    Text = CurrToStrF(Value, DisplayText ? ffCurrency : ffFixed, FormatSettings.CurrencyDecimals);
  else
    Text = CurrToStrF(Value, ffGeneral, 0);
}

String TBCDField::GetAsString() const {
  ::Currency Value;
  return GetData(&Value, false) ? CurrToStr(Value) : String();
}

void TBCDField::SetAsStringImpl(const String& V) {
  if (V.empty()) {
    Clear();
    return;
  }
  ::Currency Value;
  if (!TextToFloat(V, Value))
    DatabaseErrorFmt(LoadResString(&SInvalidFloatValue), {V, DisplayName()});
  SetAsCurrencyImpl(Value);
}

Integer TBCDField::GetAsInteger() const {
  return RoundToInteger(this, GetAsFloat());
}

void TBCDField::SetAsIntegerImpl(Integer V) {
  SetAsCurrencyImpl(::Currency::FromScaled(Int64(V) * ::Currency::Scale));
}

Int64 TBCDField::GetAsLargeInt() const {
  return Int64(std::nearbyint(GetAsFloat()));
}

void TBCDField::SetAsLargeIntImpl(Int64 V) {
  SetAsFloatImpl(Double(V));
}

Double TBCDField::GetAsFloat() const {
  return CurrencyToDouble(GetAsCurrency());
}

void TBCDField::SetAsFloatImpl(Double V) {
  SetAsCurrencyImpl(DoubleToCurrency(V));
}

::Currency TBCDField::GetAsCurrency() const {
  ::Currency Value;
  GetData(&Value, false);
  return Value;
}

void TBCDField::SetAsCurrencyImpl(::Currency V) {
  if ((FMinValue.Scaled != 0 || FMaxValue.Scaled != 0) && (V < FMinValue || V > FMaxValue))
    RangeError(this, CurrToStr(V), CurrToStr(FMinValue), CurrToStr(FMaxValue));
  SetData(&V, false);
}

TBcd TBCDField::GetAsBCD() const {
  TBcd Value = NullBcd();
  GetData(&Value);
  return Value;
}

void TBCDField::SetAsBCDImpl(const TBcd& V) {
  SetAsCurrencyImpl(BcdToCurrency(V));
}

Variant TBCDField::GetAsVariant() const {
  ::Currency Value;
  if (!GetData(&Value, false)) return Null();
  return Variant(Value);
}

void TBCDField::SetVarValue(const Variant& V) {
  SetAsCurrencyImpl(V.AsCurrency());
}

// --- TFMTBCDField
// -----------------------------------------------------------------------------------------

TFMTBCDField::TFMTBCDField(TComponent* AOwner) : TNumericField(AOwner) {
  SetDataType(ftFMTBcd);
  TField::SetSize(8);
}

bool TFMTBCDField::IsValidChar(char32_t Ch) const {
  return TNumericField::IsValidChar(Ch) || IsDecimalSeparator(Ch);
}

void TFMTBCDField::SetCurrency(bool Value) {
  if (FCurrency == Value) return;
  FCurrency = Value;
  PropertyChanged(false);
}

void TFMTBCDField::CheckTypeSize(Integer Value) {
  if (Value < 0 || Value > 64) DatabaseError(LoadResString(&SInvalidFieldSize));
}

void TFMTBCDField::GetText(String& Text, bool DisplayText) const {
  TBcd Value;
  if (!GetData(&Value)) {
    Text.clear();
    return;
  }
  const String& Fmt = DisplayText || EditFormat().empty() ? DisplayFormat() : EditFormat();
  if (!Fmt.empty())
    Text = FormatFloat(Fmt, BcdToDouble(Value));
  else if (FCurrency)
    Text = BcdToStrF(Value, DisplayText ? ffCurrency : ffFixed, FPrecision,
                     FormatSettings.CurrencyDecimals);
  else
    Text = BcdToStr(Value);
}

String TFMTBCDField::GetAsString() const {
  TBcd Value;
  return GetData(&Value) ? BcdToStr(Value) : String();
}

void TFMTBCDField::SetAsStringImpl(const String& V) {
  if (V.empty()) {
    Clear();
    return;
  }
  TBcd Value;
  if (!TryStrToBcd(V, Value))
    DatabaseErrorFmt(LoadResString(&SInvalidFloatValue), {V, DisplayName()});
  SetAsBCDImpl(Value);
}

Integer TFMTBCDField::GetAsInteger() const {
  return RoundToInteger(this, GetAsFloat());
}

void TFMTBCDField::SetAsIntegerImpl(Integer V) {
  SetAsBCDImpl(IntegerToBcd(V));
}

Int64 TFMTBCDField::GetAsLargeInt() const {
  return BcdToInt64(GetAsBCD());
}

void TFMTBCDField::SetAsLargeIntImpl(Int64 V) {
  SetAsBCDImpl(Int64ToBcd(V));
}

Double TFMTBCDField::GetAsFloat() const {
  return BcdToDouble(GetAsBCD());
}

void TFMTBCDField::SetAsFloatImpl(Double V) {
  SetAsBCDImpl(DoubleToBcd(V));
}

::Currency TFMTBCDField::GetAsCurrency() const {
  return BcdToCurrency(GetAsBCD());
}

void TFMTBCDField::SetAsCurrencyImpl(::Currency V) {
  SetAsBCDImpl(CurrencyToBcd(V));
}

TBcd TFMTBCDField::GetAsBCD() const {
  TBcd Value = NullBcd();
  GetData(&Value);
  return Value;
}

void TFMTBCDField::SetAsBCDImpl(const TBcd& V) {
  SetData(&V);
}

Variant TFMTBCDField::GetAsVariant() const {
  TBcd Value;
  if (!GetData(&Value)) return Null();
  return VarFMTBcdCreate(Value);
}

void TFMTBCDField::SetVarValue(const Variant& V) {
  SetAsBCDImpl(VarToBcd(V));
}

// --- TBooleanField
// -----------------------------------------------------------------------------------------

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftBoolean);
  FTextTrue = LoadResString(&STextTrue);
  FTextFalse = LoadResString(&STextFalse);
}

void TBooleanField::SetDisplayValues(const String& Value) {
  FDisplayValues = Value;
  if (Value.empty()) {
    FTextTrue = LoadResString(&STextTrue);
    FTextFalse = LoadResString(&STextFalse);
  } else {
    const size_t Split = Value.find(';');
    FTextTrue = Value.substr(0, Split);
    FTextFalse = Split == String::npos ? String() : Value.substr(Split + 1);
  }
  PropertyChanged(true);
}

Integer TBooleanField::GetDefaultWidth() const {
  return Integer(std::max(Utf8Length(FTextTrue), Utf8Length(FTextFalse)));
}

bool TBooleanField::GetAsBoolean() const {
  Word Value = 0;
  return GetData(&Value) && Value != 0;
}

void TBooleanField::SetAsBooleanImpl(bool V) {
  const Word Value = V ? 0xFFFF : 0;
  SetData(&Value);
}

String TBooleanField::GetAsString() const {
  Word Value = 0;
  if (!GetData(&Value)) return String();
  return Value != 0 ? FTextTrue : FTextFalse;
}

void TBooleanField::SetAsStringImpl(const String& V) {
  if (V.empty()) {
    if (FTextFalse.empty())
      SetAsBooleanImpl(false);
    else if (FTextTrue.empty())
      SetAsBooleanImpl(true);
    else
      Clear();
    return;
  }
  // A prefix of either text is enough.
  const size_t Length = Utf8Length(V);
  if (AnsiSameText(V, Utf8Copy(FTextFalse, 0, Length)))
    SetAsBooleanImpl(false);
  else if (AnsiSameText(V, Utf8Copy(FTextTrue, 0, Length)))
    SetAsBooleanImpl(true);
  else
    DatabaseErrorFmt(LoadResString(&SInvalidBoolValue), {V, DisplayName()});
}

Variant TBooleanField::GetAsVariant() const {
  Word Value = 0;
  if (!GetData(&Value)) return Null();
  return Variant(Value != 0);
}

void TBooleanField::SetVarValue(const Variant& V) {
  SetAsBooleanImpl(V.AsBoolean());
}

// --- Dates and times
// ------------------------------------------------------------------------------------------

TDateTimeField::TDateTimeField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftDateTime);
}

void TDateTimeField::SetDisplayFormat(const String& Value) {
  FDisplayFormat = Value;
  PropertyChanged(false);
}

void TDateTimeField::GetText(String& Text, bool DisplayText) const {
  TDateTime Value = 0;
  if (!GetData(&Value, false)) {
    Text.clear();
    return;
  }
  Text = DisplayText && !FDisplayFormat.empty() ? FormatDateTime(FDisplayFormat, Value)
                                                : DefaultText(Value);
}

String TDateTimeField::DefaultText(TDateTime Value) const {
  return FormatDateTime("c", Value);
}

TDateTime TDateTimeField::ParseText(const String& Text) const {
  return StrToDateTime(Text);
}

String TDateTimeField::GetAsString() const {
  String Text;
  GetText(Text, false);
  return Text;
}

void TDateTimeField::SetAsStringImpl(const String& V) {
  if (V.empty())
    Clear();
  else
    SetAsDateTimeImpl(ParseText(V));
}

TDateTime TDateTimeField::GetAsDateTime() const {
  TDateTime Value = 0;
  GetData(&Value, false);
  return Value;
}

void TDateTimeField::SetAsDateTimeImpl(TDateTime V) {
  SetData(&V, false);
}

TSQLTimeStamp TDateTimeField::GetAsSQLTimeStamp() const {
  return DateTimeToSQLTimeStamp(GetAsDateTime());
}

void TDateTimeField::SetAsSQLTimeStampImpl(const TSQLTimeStamp& V) {
  SetAsDateTimeImpl(SQLTimeStampToDateTime(V));
}

Variant TDateTimeField::GetAsVariant() const {
  TDateTime Value = 0;
  if (!GetData(&Value, false)) return Null();
  return Variant::FromDate(Value);
}

void TDateTimeField::SetVarValue(const Variant& V) {
  SetAsDateTimeImpl(V.AsDateTime());
}

TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner) {
  SetDataType(ftDate);
}

String TDateField::DefaultText(TDateTime Value) const {
  return FormatDateTime(FormatSettings.ShortDateFormat, Value);
}

TDateTime TDateField::ParseText(const String& Text) const {
  return StrToDate(Text);
}

TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner) {
  SetDataType(ftTime);
}

String TTimeField::DefaultText(TDateTime Value) const {
  return FormatDateTime(FormatSettings.LongTimeFormat, Value);
}

TDateTime TTimeField::ParseText(const String& Text) const {
  return StrToTime(Text);
}

TSQLTimeStampField::TSQLTimeStampField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftTimeStamp);
}

void TSQLTimeStampField::SetDisplayFormat(const String& Value) {
  FDisplayFormat = Value;
  PropertyChanged(false);
}

void TSQLTimeStampField::GetText(String& Text, bool DisplayText) const {
  TSQLTimeStamp Value;
  if (!GetData(&Value)) {
    Text.clear();
    return;
  }
  Text = SQLTimeStampToStr(DisplayText ? FDisplayFormat : String(), Value);
}

String TSQLTimeStampField::GetAsString() const {
  String Text;
  GetText(Text, false);
  return Text;
}

void TSQLTimeStampField::SetAsStringImpl(const String& V) {
  if (V.empty())
    Clear();
  else
    SetAsSQLTimeStampImpl(StrToSQLTimeStamp(V));
}

TDateTime TSQLTimeStampField::GetAsDateTime() const {
  TSQLTimeStamp Value;
  if (!GetData(&Value)) return 0;
  return SQLTimeStampToDateTime(Value);
}

void TSQLTimeStampField::SetAsDateTimeImpl(TDateTime V) {
  SetAsSQLTimeStampImpl(DateTimeToSQLTimeStamp(V));
}

TSQLTimeStamp TSQLTimeStampField::GetAsSQLTimeStamp() const {
  TSQLTimeStamp Value;
  GetData(&Value);
  return Value;
}

void TSQLTimeStampField::SetAsSQLTimeStampImpl(const TSQLTimeStamp& V) {
  SetData(&V);
}

Variant TSQLTimeStampField::GetAsVariant() const {
  TSQLTimeStamp Value;
  if (!GetData(&Value)) return Null();
  return VarSQLTimeStampCreate(Value);
}

void TSQLTimeStampField::SetVarValue(const Variant& V) {
  SetAsSQLTimeStampImpl(VarToSQLTimeStamp(V));
}

// --- Bytes
// ---------------------------------------------------------------------------------------------------------

namespace {

Variant BytesToVariant(const TBytes& Bytes) {
  Variant Result = VarArrayCreate({0, Integer(Bytes.size()) - 1}, varByte);
  for (size_t I = 0; I < Bytes.size(); ++I)
    Result[Integer(I)] = Bytes[I];
  return Result;
}

TBytes VariantToBytes(const Variant& V) {
  if (!VarIsArray(V)) {
    const String S = V.AsString();
    return TBytes(S.begin(), S.end());
  }
  TBytes Result;
  for (Integer I = VarArrayLowBound(V, 1); I <= VarArrayHighBound(V, 1); ++I)
    Result.push_back(V[I].AsByte());
  return Result;
}

} // namespace

TBytesField::TBytesField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftBytes);
  TField::SetSize(16);
}

void TBytesField::CheckTypeSize(Integer Value) {
  if (Value < 0) DatabaseError(LoadResString(&SInvalidFieldSize));
}

TBytes TBytesField::GetAsBytes() const {
  TBytes Buffer(static_cast<size_t>(DataSize()));
  if (!GetData(Buffer.data())) return {};
  return Buffer;
}

void TBytesField::SetAsBytesImpl(const TBytes& V) {
  TBytes Buffer(size_t(DataSize()), 0);
  std::copy_n(V.begin(), std::min(V.size(), Buffer.size()), Buffer.begin());
  SetData(Buffer.data());
}

String TBytesField::GetAsString() const {
  const TBytes Bytes = GetAsBytes();
  return String(Bytes.begin(), Bytes.end());
}

void TBytesField::SetAsStringImpl(const String& V) {
  SetAsBytesImpl(TBytes(V.begin(), V.end()));
}

Variant TBytesField::GetAsVariant() const {
  if (IsNull()) return Null();
  return BytesToVariant(GetAsBytes());
}

void TBytesField::SetVarValue(const Variant& V) {
  SetAsBytesImpl(VariantToBytes(V));
}

TVarBytesField::TVarBytesField(TComponent* AOwner) : TBytesField(AOwner) {
  SetDataType(ftVarBytes);
}

TBytes TVarBytesField::GetAsBytes() const {
  TBytes Buffer(static_cast<size_t>(DataSize()));
  if (!GetData(Buffer.data())) return {};
  Word Length = 0;
  std::memcpy(&Length, Buffer.data(), sizeof Length);
  const size_t Kept = std::min(size_t(Length), Buffer.size() - 2);
  return TBytes(Buffer.begin() + 2, Buffer.begin() + 2 + std::ptrdiff_t(Kept));
}

void TVarBytesField::SetAsBytesImpl(const TBytes& V) {
  TBytes Buffer(size_t(DataSize()), 0);
  const Word Length = Word(std::min(V.size(), size_t(Size())));
  std::memcpy(Buffer.data(), &Length, sizeof Length);
  std::copy_n(V.begin(), Length, Buffer.begin() + 2);
  SetData(Buffer.data());
}

// --- Blobs
// -----------------------------------------------------------------------------------------------------------

TBlobField::TBlobField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftBlob);
}

void TBlobField::SetBlobType(TFieldType Value) {
  SetDataType(Value);
}

void TBlobField::CheckTypeSize(Integer Value) {
  if (Value < 0) DatabaseError(LoadResString(&SInvalidFieldSize));
}

String TBlobField::ReadAll() const {
  if (!DataSet()) DatabaseErrorFmt(LoadResString(&SDataSetMissing), {DisplayName()});
  const std::unique_ptr<TStream> Stream =
      DataSet()->CreateBlobStream(const_cast<TBlobField*>(this), bmRead);
  if (!Stream) return String();
  String Result;
  char Chunk[4096];
  for (Integer Got; (Got = Stream->Read(Chunk, Integer(sizeof Chunk))) > 0;)
    Result.append(Chunk, size_t(Got));
  return Result;
}

void TBlobField::WriteAll(const String& Bytes) {
  if (!DataSet()) DatabaseErrorFmt(LoadResString(&SDataSetMissing), {DisplayName()});
  const std::unique_ptr<TStream> Stream = DataSet()->CreateBlobStream(this, bmWrite);
  if (!Stream) AccessError("Blob");
  if (!Bytes.empty()) Stream->WriteBuffer(Bytes.data(), Integer(Bytes.size()));
}

Integer TBlobField::BlobSize() const {
  return Integer(ReadAll().size());
}

void TBlobField::LoadFromStream(TStream* Stream) {
  Stream->SetPosition(0);
  WriteAll(Stream->ReadString(Integer(Stream->Size())));
}

void TBlobField::SaveToStream(TStream* Stream) const {
  Stream->WriteString(ReadAll());
}

void TBlobField::Clear() {
  WriteAll(String());
}

void TBlobField::GetText(String& Text, bool) const {
  Text = ClassDesc();
}

String TBlobField::GetAsString() const {
  return ReadAll();
}

void TBlobField::SetAsStringImpl(const String& V) {
  WriteAll(V);
}

TBytes TBlobField::GetAsBytes() const {
  const String S = ReadAll();
  return TBytes(S.begin(), S.end());
}

void TBlobField::SetAsBytesImpl(const TBytes& V) {
  WriteAll(String(V.begin(), V.end()));
}

Variant TBlobField::GetAsVariant() const {
  if (IsNull()) return Null();
  return Variant(GetAsString());
}

void TBlobField::SetVarValue(const Variant& V) {
  const TBytes Bytes = VariantToBytes(V);
  WriteAll(String(Bytes.begin(), Bytes.end()));
}

TMemoField::TMemoField(TComponent* AOwner) : TBlobField(AOwner) {
  SetDataType(ftMemo);
}

void TMemoField::GetText(String& Text, bool DisplayText) const {
  Text = DisplayText ? ClassDesc() : GetAsString();
}

TWideMemoField::TWideMemoField(TComponent* AOwner) : TMemoField(AOwner) {
  SetDataType(ftWideMemo);
}

WideString TWideMemoField::GetAsWideString() const {
  const String Bytes = ReadAll();
  WideString Result(Bytes.size() / 2, u'\0');
  std::memcpy(Result.data(), Bytes.data(), Result.size() * 2);
  return Result;
}

void TWideMemoField::SetAsWideStringImpl(const WideString& V) {
  WriteAll(String(reinterpret_cast<const char*>(V.data()), V.size() * 2));
}

String TWideMemoField::GetAsString() const {
  return WideToString(GetAsWideString());
}

void TWideMemoField::SetAsStringImpl(const String& V) {
  SetAsWideStringImpl(StringToWide(V));
}

Variant TWideMemoField::GetAsVariant() const {
  if (IsNull()) return Null();
  return Variant(GetAsWideString());
}

TGraphicField::TGraphicField(TComponent* AOwner) : TBlobField(AOwner) {
  SetDataType(ftGraphic);
}

// --- TVariantField
// ----------------------------------------------------------------------------------------------------

TVariantField::TVariantField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftVariant);
}

Variant TVariantField::GetAsVariant() const {
  // The buffer holds the dataset's Variant: copy it as a Variant (adding a
  // reference), never as bytes.
  alignas(Variant) Byte Raw[sizeof(Variant)];
  if (!GetData(Raw)) return Null();
  return *std::launder(reinterpret_cast<const Variant*>(Raw));
}

void TVariantField::SetVarValue(const Variant& V) {
  SetData(&V);
}

String TVariantField::GetAsString() const {
  return VarToStr(GetAsVariant());
}

// --- Field classes
// ------------------------------------------------------------------------------------------------------

TFieldClass DefaultFieldClass(TFieldType DataType) {
  switch (DataType) {
  case ftString:
  case ftFixedChar:
    return TFieldClass(TStringField::StaticClass());
  case ftSmallint:
    return TFieldClass(TSmallintField::StaticClass());
  case ftInteger:
    return TFieldClass(TIntegerField::StaticClass());
  case ftWord:
    return TFieldClass(TWordField::StaticClass());
  case ftBoolean:
    return TFieldClass(TBooleanField::StaticClass());
  case ftFloat:
    return TFieldClass(TFloatField::StaticClass());
  case ftCurrency:
    return TFieldClass(TCurrencyField::StaticClass());
  case ftBCD:
    return TFieldClass(TBCDField::StaticClass());
  case ftDate:
    return TFieldClass(TDateField::StaticClass());
  case ftTime:
    return TFieldClass(TTimeField::StaticClass());
  case ftDateTime:
    return TFieldClass(TDateTimeField::StaticClass());
  case ftBytes:
    return TFieldClass(TBytesField::StaticClass());
  case ftVarBytes:
    return TFieldClass(TVarBytesField::StaticClass());
  case ftAutoInc:
    return TFieldClass(TAutoIncField::StaticClass());
  case ftBlob:
  case ftFmtMemo:
  case ftParadoxOle:
  case ftDBaseOle:
  case ftTypedBinary:
  case ftOraBlob:
    return TFieldClass(TBlobField::StaticClass());
  case ftMemo:
  case ftOraClob:
    return TFieldClass(TMemoField::StaticClass());
  case ftGraphic:
    return TFieldClass(TGraphicField::StaticClass());
  case ftWideString:
  case ftFixedWideChar:
    return TFieldClass(TWideStringField::StaticClass());
  case ftLargeint:
    return TFieldClass(TLargeintField::StaticClass());
  case ftVariant:
    return TFieldClass(TVariantField::StaticClass());
  case ftGuid:
    return TFieldClass(TGuidField::StaticClass());
  case ftTimeStamp:
  case ftOraTimeStamp:
    return TFieldClass(TSQLTimeStampField::StaticClass());
  case ftFMTBcd:
    return TFieldClass(TFMTBCDField::StaticClass());
  case ftWideMemo:
    return TFieldClass(TWideMemoField::StaticClass());
  default:
    return nullptr;
  }
}

// --- TFields
// ---------------------------------------------------------------------------------------------------------------

TField* TFields::Fields(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(&SListIndexError, {Index});
  return FList[size_t(Index)];
}

TField* TFields::FindField(const String& FieldName) const {
  for (TField* Field : FList)
    if (AnsiSameText(Field->FieldName(), FieldName)) return Field;
  return nullptr;
}

TField* TFields::FieldByName(const String& FieldName) const {
  TField* Field = FindField(FieldName);
  if (!Field) DatabaseErrorFmt(LoadResString(&SFieldNotFound), {FieldName}, FDataSet);
  return Field;
}

TField* TFields::FieldByNumber(Integer FieldNo) const {
  for (TField* Field : FList)
    if (Field->FieldNo() == FieldNo) return Field;
  return nullptr;
}

Integer TFields::IndexOf(const TField* Field) const {
  const auto Found = std::find(FList.begin(), FList.end(), Field);
  return Found == FList.end() ? -1 : Integer(Found - FList.begin());
}

void TFields::GetFieldNames(std::vector<String>& List) const {
  for (TField* Field : FList)
    List.push_back(Field->FieldName());
}

void TFields::Add(TField* Field) {
  FList.push_back(Field);
  Field->FDataSet = FDataSet;
  Changed();
}

void TFields::Remove(TField* Field) {
  const auto Found = std::find(FList.begin(), FList.end(), Field);
  if (Found == FList.end()) return;
  FList.erase(Found);
  Field->FDataSet = nullptr;
  Changed();
}

void TFields::SetFieldIndex(TField* Field, Integer Value) {
  const Integer Current = IndexOf(Field);
  if (Current < 0) return;
  Value = std::clamp(Value, 0, Count() - 1);
  if (Value == Current) return;
  FList.erase(FList.begin() + Current);
  FList.insert(FList.begin() + Value, Field);
  Changed();
}

void TFields::Changed() {
  if (FDataSet && !FDataSet->ComponentState().Contains(csDestroying))
    FDataSet->DataEvent(deFieldListChange, 0);
}

// --- TAggregateField

TAggregateField::TAggregateField(TComponent* AOwner) : TField(AOwner) {
  SetFieldKind(fkAggregate);
}

void TAggregateField::SetCurrency(bool Value) {
  if (FCurrency == Value) return;
  FCurrency = Value;
  PropertyChanged(false);
}

void TAggregateField::SetDisplayFormat(const String& Value) {
  if (FDisplayFormat == Value) return;
  FDisplayFormat = Value;
  PropertyChanged(false);
}

void TAggregateField::SetPrecision(Integer Value) {
  FPrecision = std::clamp(Value, 2, 18);
  PropertyChanged(false);
}

void TAggregateField::SetAggregateValue(const Variant& Value) {
  FValue = Value;
}

bool TAggregateField::GetIsNull() const {
  return VarIsNull(FValue) || VarIsEmpty(FValue);
}

void TAggregateField::GetText(String& Text, bool DisplayText) const {
  if (GetIsNull()) {
    Text.clear();
  } else if (!VarIsNumeric(FValue)) {
    Text = FValue.AsString();
  } else if (!FDisplayFormat.empty()) {
    Text = FormatFloat(FDisplayFormat, FValue.AsDouble());
  } else if (FCurrency) {
    Text = FloatToStrF(FValue.AsDouble(), DisplayText ? ffCurrency : ffFixed, FPrecision,
                       FormatSettings.CurrencyDecimals);
  } else {
    Text = FloatToStrF(FValue.AsDouble(), ffGeneral, FPrecision, 0);
  }
}

String TAggregateField::GetAsString() const {
  String Text;
  GetText(Text, false);
  return Text;
}

void TAggregateField::SetVarValue(const Variant&) {
  DatabaseErrorFmt(LoadResString(&SFieldReadOnly), {DisplayName()}, DataSet());
}
