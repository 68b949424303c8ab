#include "platform/db/FieldDefs.h"

#include "platform/classes/TypInfo.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/StrUtils.h"

GW_DEFINE_CLASS(TFieldDef) {
  Class.Property("Name", &TFieldDef::Name, &TFieldDef::SetName);
  Class.Property("DataType", &TFieldDef::DataType, &TFieldDef::SetDataType).Default(ftUnknown);
  Class.Property("Size", &TFieldDef::Size, &TFieldDef::SetSize).Default(0);
  Class.Property("Precision", &TFieldDef::Precision, &TFieldDef::SetPrecision).Default(0);
  Class.Property("Required", &TFieldDef::Required, &TFieldDef::SetRequired).Default(false);
}

GW_DEFINE_CLASS(TFieldDefs) {}

TFieldDef::TFieldDef(TCollection* Collection) : TCollectionItem(Collection) {}

TFieldDefs* TFieldDef::FieldDefs() const {
  return static_cast<TFieldDefs*>(Collection());
}

void TFieldDef::SetName(const String& Value) {
  if (FName == Value) return;
  if (TFieldDefs* Defs = FieldDefs()) {
    const Integer Found = Defs->IndexOf(Value);
    if (Found >= 0 && Found != Index())
      DatabaseErrorFmt(LoadResString(&SDuplicateFieldName), {Value}, Defs->DataSet());
  }
  FName = Value;
  Changed(false);
}

void TFieldDef::SetDataType(TFieldType Value) {
  FDataType = Value;
  Changed(false);
}

void TFieldDef::SetSize(Integer Value) {
  FSize = Value;
  Changed(false);
}

void TFieldDef::SetPrecision(Integer Value) {
  FPrecision = Value;
  Changed(false);
}

void TFieldDef::SetRequired(bool Value) {
  FRequired = Value;
  Changed(false);
}

TClass TFieldDef::FieldClass() const {
  const TFieldClass Result = DefaultFieldClass(FDataType);
  if (!Result) DatabaseErrorFmt(LoadResString(&SUnknownFieldType), {FName});
  return Result;
}

TField* TFieldDef::CreateField(TComponent* Owner) {
  TField* Field = TFieldClass(FieldClass()).Create(Owner);
  try {
    Field->SetFieldName(FName);
    if (Field->IsBlob())
      static_cast<TBlobField*>(Field)->SetBlobType(FDataType);
    else
      Field->SetDataType(FDataType);
    if (FSize != 0 || Field->Size() != 0) Field->SetSize(FSize);
    Field->SetRequired(FRequired);
    if (FDataType == ftFixedChar || FDataType == ftFixedWideChar)
      static_cast<TStringField*>(Field)->SetFixedChar(true);
    if (FDataType == ftBCD && FPrecision > 0)
      static_cast<TBCDField*>(Field)->SetPrecision(FPrecision);
    if (FDataType == ftFMTBcd && FPrecision > 0)
      static_cast<TFMTBCDField*>(Field)->SetPrecision(FPrecision);
    Field->SetDataSet(FieldDefs()->DataSet());
  } catch (...) {
    delete Field;
    throw;
  }
  return Field;
}

void TFieldDef::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TFieldDef*>(Source)) {
    FName = Other->FName;
    FDataType = Other->FDataType;
    FSize = Other->FSize;
    FPrecision = Other->FPrecision;
    FRequired = Other->FRequired;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(Source);
}

TFieldDefs::TFieldDefs(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TClassOf<TCollectionItem>(TFieldDef::StaticClass())) {}

TDataSet* TFieldDefs::DataSet() const {
  return dynamic_cast<TDataSet*>(GetOwner());
}

TFieldDef* TFieldDefs::Items(Integer Index) const {
  return static_cast<TFieldDef*>(TCollection::Items(Index));
}

TFieldDef* TFieldDefs::AddFieldDef() {
  TFieldDef* Def = static_cast<TFieldDef*>(TCollection::Add());
  Def->SetFieldNo(Count());
  return Def;
}

TFieldDef* TFieldDefs::Add(const String& Name, TFieldType DataType, Integer Size, bool Required) {
  if (IndexOf(Name) >= 0) DatabaseErrorFmt(LoadResString(&SDuplicateFieldName), {Name}, DataSet());
  TFieldDef* Def = AddFieldDef();
  Def->SetName(Name);
  Def->SetDataType(DataType);
  Def->SetSize(Size);
  Def->SetRequired(Required);
  return Def;
}

Integer TFieldDefs::IndexOf(const String& Name) const {
  for (Integer I = 0; I < Count(); ++I)
    if (AnsiSameText(Items(I)->Name(), Name)) return I;
  return -1;
}

TFieldDef* TFieldDefs::Find(const String& Name) const {
  const Integer Index = IndexOf(Name);
  if (Index < 0) DatabaseErrorFmt(LoadResString(&SFieldNotFound), {Name}, DataSet());
  return Items(Index);
}

void TFieldDefs::Update() {
  if (FUpdated) return;
  if (TDataSet* DS = DataSet()) DS->InitFieldDefs();
  FUpdated = true;
}

void TFieldDefs::Update(TCollectionItem*) {
  FUpdated = false;
}
