#include "gwParamDataSet.h"

#include "data/gwVariants.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/Fields.h"

GW_DEFINE_CLASS(TTestParam) {
  Class.Property("Name", &TTestParam::Name, &TTestParam::Name);
  Class.Property("Value", &TTestParam::Value, &TTestParam::Value);
}

GW_DEFINE_CLASS(TParamDataSet) {
  Class.Property("Params", &TParamDataSet::Params, &TParamDataSet::SetParams);
}

TTestParam* TParamDataSet::AddParam(const String& Name, const Variant& Value) {
  auto* Param = static_cast<TTestParam*>(FParams.Add());
  Param->Name = Name;
  Param->Value = Value;
  return Param;
}

void TParamDataSet::FilterByParams() {
  SetOnFilterRecord(TFilterRecordEvent(this, &TParamDataSet::AcceptMatching));
  SetFiltered(true);
}

void TParamDataSet::InternalOpen() {
  ++Opens;
  TArrayDataSet::InternalOpen();
}

void TParamDataSet::AcceptMatching(TDataSet*, bool& Accept) {
  for (Integer I = 0; I < FParams.Count() && Accept; ++I) {
    auto* Param = static_cast<TTestParam*>(FParams.Items(I));
    Accept = gwVariantsEqual(FieldByName(Param->Name)->Value(), Param->Value);
  }
}
