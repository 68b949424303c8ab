#include "editors/gwDBEdit.h"

#include <optional>

#include "platform/classes/TypInfo.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

GW_DEFINE_CLASS(TgwCustomDBEditDefaultValuesProvider) {}

namespace {

// The Currency flag of the field classes that have one, else nullopt.
std::optional<bool> CurrencyOf(TField* AField) {
  if (auto* Float = dynamic_cast<TFloatField*>(AField)) return Float->Currency();
  if (auto* Bcd = dynamic_cast<TBCDField*>(AField)) return Bcd->Currency();
  if (auto* Aggregate = dynamic_cast<TAggregateField*>(AField)) return Aggregate->Currency();
  if (auto* FmtBcd = dynamic_cast<TFMTBCDField*>(AField)) return FmtBcd->Currency();
  return std::nullopt;
}

// A lookup field can be changed when it names key fields and all of them
// can be.
bool LookupKeysModifiable(TField* AField) {
  TDataSet* DataSet = AField->DataSet();
  Integer Pos = 0;
  Integer Named = 0;
  while (Pos < Integer(AField->KeyFields().size())) {
    TField* Key = DataSet->FindField(ExtractFieldName(AField->KeyFields(), Pos));
    if (!Key || !Key->CanModify()) return false;
    ++Named;
  }
  return Named > 0;
}

} // namespace

TgwCustomDBEditDefaultValuesProvider::TgwCustomDBEditDefaultValuesProvider(TPersistent* AOwner)
    : TgwCustomEditDefaultValuesProvider(AOwner) {}

TDataSource* TgwCustomDBEditDefaultValuesProvider::DataSource() const {
  return FDataSource.Get();
}

TField* TgwCustomDBEditDefaultValuesProvider::Field() const {
  return FField.Get();
}

void TgwCustomDBEditDefaultValuesProvider::BindDataSource(TDataSource* ADataSource) {
  if (ADataSource != FDataSource.Get()) FDataSource.Reset(ADataSource);
}

void TgwCustomDBEditDefaultValuesProvider::SetField(TField* AField) {
  if (AField != FField.Get()) FField.Reset(AField);
}

TField* TgwCustomDBEditDefaultValuesProvider::ActiveField() {
  return IsDataActive() ? FField.Get() : nullptr;
}

bool TgwCustomDBEditDefaultValuesProvider::IsDataActive() {
  TField* Field = FField.Get();
  return Field && Field->DataSet() && Field->DataSet()->State() != dsInactive;
}

bool TgwCustomDBEditDefaultValuesProvider::AllowsEditMode() {
  TDataSource* Source = FDataSource.Get();
  return Source && (Source->AutoEdit() || Source->State() == dsEdit || Source->State() == dsInsert);
}

TAlignment TgwCustomDBEditDefaultValuesProvider::DefaultAlignment() {
  TField* Field = ActiveField();
  return Field ? Field->Alignment() : TgwCustomEditDefaultValuesProvider::DefaultAlignment();
}

TgwEditValueKind TgwCustomDBEditDefaultValuesProvider::DefaultValueKind() {
  TField* Field = ActiveField();
  if (!Field) return evkUnknown;
  switch (Field->DataType()) {
  case ftMemo:
  case ftFmtMemo:
    return evkText;
  case ftGraphic:
    return evkPicture;
  case ftParadoxOle:
  case ftDBaseOle:
    return evkOle;
  default:
    return evkUnknown;
  }
}

bool TgwCustomDBEditDefaultValuesProvider::IsFieldModifiable() {
  if (IsFieldReadOnly()) return false;
  TField* Field = ActiveField();
  if (!Field) return false;
  // A lookup field's own answer raises on a key name its dataset lacks.
  return Field->Lookup() ? LookupKeysModifiable(Field) : Field->CanModify();
}

String TgwCustomDBEditDefaultValuesProvider::DefaultDisplayFormat() {
  if (auto* Numeric = dynamic_cast<TNumericField*>(ActiveField())) return Numeric->DisplayFormat();
  return TgwCustomEditDefaultValuesProvider::DefaultDisplayFormat();
}

String TgwCustomDBEditDefaultValuesProvider::DefaultEditFormat() {
  if (auto* Numeric = dynamic_cast<TNumericField*>(ActiveField())) return Numeric->EditFormat();
  return TgwCustomEditDefaultValuesProvider::DefaultEditFormat();
}

String TgwCustomDBEditDefaultValuesProvider::DefaultEditMask() {
  TField* Field = ActiveField();
  return Field ? Field->EditMask() : TgwCustomEditDefaultValuesProvider::DefaultEditMask();
}

bool TgwCustomDBEditDefaultValuesProvider::IsFloatValue() {
  TField* Field = ActiveField();
  if (!Field) return TgwCustomEditDefaultValuesProvider::IsFloatValue();
  const TFieldType Type = Field->DataType();
  return Type == ftFloat || Type == ftCurrency || Type == ftBCD;
}

Integer TgwCustomDBEditDefaultValuesProvider::DefaultMaxLength() {
  TField* Field = ActiveField();
  if (Field && (Field->DataType() == ftString || Field->DataType() == ftWideString))
    return Field->Size();
  return TgwCustomEditDefaultValuesProvider::DefaultMaxLength();
}

Double TgwCustomDBEditDefaultValuesProvider::BoundOf(Double AInherited, bool AMax) {
  TField* Field = ActiveField();
  if (auto* Integral = dynamic_cast<TIntegerField*>(Field))
    return AMax ? Integral->MaxValue() : Integral->MinValue();
  if (auto* Float = dynamic_cast<TFloatField*>(Field)) {
    const Double Bound = AMax ? Float->MaxValue() : Float->MinValue();
    return StrToFloat(FloatToStrF(Bound, ffGeneral, Float->Precision(), Float->Precision()));
  }
  if (auto* Bcd = dynamic_cast<TBCDField*>(Field))
    return CurrToDouble(AMax ? Bcd->MaxValue() : Bcd->MinValue());
  return AInherited;
}

Double TgwCustomDBEditDefaultValuesProvider::DefaultMaxValue() {
  return BoundOf(TgwCustomEditDefaultValuesProvider::DefaultMaxValue(), true);
}

Double TgwCustomDBEditDefaultValuesProvider::DefaultMinValue() {
  return BoundOf(TgwCustomEditDefaultValuesProvider::DefaultMinValue(), false);
}

Integer TgwCustomDBEditDefaultValuesProvider::DefaultPrecision() {
  TField* Field = FField.Get();
  if (auto* Float = dynamic_cast<TFloatField*>(Field)) return Float->Precision();
  if (auto* Bcd = dynamic_cast<TBCDField*>(Field)) return Bcd->Precision();
  if (auto* Aggregate = dynamic_cast<TAggregateField*>(Field)) return Aggregate->Precision();
  if (auto* FmtBcd = dynamic_cast<TFMTBCDField*>(Field)) return FmtBcd->Precision();
  return TgwCustomEditDefaultValuesProvider::DefaultPrecision();
}

bool TgwCustomDBEditDefaultValuesProvider::IsFieldReadOnly() {
  TField* Field = ActiveField();
  return Field ? Field->ReadOnly() : TgwCustomEditDefaultValuesProvider::IsFieldReadOnly();
}

bool TgwCustomDBEditDefaultValuesProvider::IsFieldRequired() {
  TField* Field = ActiveField();
  return Field ? Field->Required() : TgwCustomEditDefaultValuesProvider::IsFieldRequired();
}

bool TgwCustomDBEditDefaultValuesProvider::IsSpecialFieldKind() {
  TField* Field = ActiveField();
  return Field && Field->IsBlob();
}

bool TgwCustomDBEditDefaultValuesProvider::IsCurrencyValue() {
  if (const std::optional<bool> Currency = CurrencyOf(ActiveField())) return *Currency;
  return TgwCustomEditDefaultValuesProvider::IsCurrencyValue();
}

bool TgwCustomDBEditDefaultValuesProvider::HasDisplayFormat(bool ACurrencyCounts) {
  TField* Field = ActiveField();
  if (!Field) return false;
  if (Field->OnGetText().Assigned()) return true;
  if (ACurrencyCounts && CurrencyOf(Field).value_or(false)) return true;
  if (auto* DateTime = dynamic_cast<TDateTimeField*>(Field))
    return !DateTime->DisplayFormat().empty();
  if (auto* Aggregate = dynamic_cast<TAggregateField*>(Field))
    return !Aggregate->DisplayFormat().empty();
  if (auto* Stamp = dynamic_cast<TSQLTimeStampField*>(Field))
    return !Stamp->DisplayFormat().empty();
  if (auto* Numeric = dynamic_cast<TNumericField*>(Field)) return !Numeric->DisplayFormat().empty();
  return false;
}

bool TgwCustomDBEditDefaultValuesProvider::HasEditMask() {
  return HasDisplayFormat(false) && DefaultDisplayFormat().empty();
}

bool TgwCustomDBEditDefaultValuesProvider::HasSetTextHandler() {
  TField* Field = ActiveField();
  return Field && Field->OnSetText().Assigned();
}

bool TgwCustomDBEditDefaultValuesProvider::IsCharValid(TKeyChar AChar) {
  TField* Field = ActiveField();
  return Field ? Field->IsValidChar(AChar) : TgwCustomEditDefaultValuesProvider::IsCharValid(AChar);
}
