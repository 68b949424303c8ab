#include "data/gwDBFilter.h"

#include "data/gwFilter.h"
#include "data/gwVariants.h"
#include "platform/classes/Collections.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/DB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"

GW_DEFINE_CLASS(TgwDBAdapterItem) {}
GW_DEFINE_CLASS(TgwDBAdapterList) {}
GW_DEFINE_CLASS(TgwDBFilterOperatorAdapter) {}
GW_DEFINE_CLASS(TgwDBProviderDetailFilterAdapter) {}
GW_DEFINE_CLASS(TgwFilterSQLNullOperator) {}
GW_DEFINE_CLASS(TgwFilterSQLNotNullOperator) {}

namespace {

std::unique_ptr<TgwDBAdapterList> GOperatorAdapters;

std::vector<String> FieldNameList(const String& FieldNames) {
  std::vector<String> Names;
  Integer Pos = 0;
  while (Pos < Integer(FieldNames.size()))
    Names.push_back(ExtractFieldName(FieldNames, Pos));
  return Names;
}

// The dataset's parameter collection: its published "Params", when that is
// a collection.
TCollection* ParamsOf(TDataSet* DataSet) {
  if (!DataSet || !GetPropInfo(DataSet, "Params")) return nullptr;
  return dynamic_cast<TCollection*>(GetObjectProp(DataSet, "Params"));
}

TCollectionItem* ParamByName(TCollection* Params, const String& Name) {
  for (Integer I = 0; I < Params->Count(); ++I)
    if (AnsiSameText(GetStrProp(Params->Items(I), "Name"), Name)) return Params->Items(I);
  return nullptr;
}

// The parameters' values for Names: one value, or an array for several.
bool ReadParamValues(TCollection* Params, const std::vector<String>& Names, Variant& Values) {
  std::vector<Variant> Found;
  for (const String& Name : Names) {
    TCollectionItem* Param = ParamByName(Params, Name);
    if (!Param) return false;
    Found.push_back(GetPropValue(Param, "Value", false));
  }
  if (Found.size() == 1) {
    Values = Found.front();
    return true;
  }
  Values = VarArrayCreate({0, Integer(Found.size()) - 1}, varVariant);
  for (size_t I = 0; I < Found.size(); ++I)
    VarArrayPut(Values, Found[I], Integer(I));
  return true;
}

bool IsBinaryOrStructured(TFieldType Type) {
  static const TFieldTypes Types = {ftBytes,   ftVarBytes,   ftBlob,      ftMemo,        ftGraphic,
                                    ftFmtMemo, ftParadoxOle, ftDBaseOle,  ftTypedBinary, ftCursor,
                                    ftADT,     ftArray,      ftReference, ftDataSet};
  return Types.Contains(Type);
}

bool HasCurrencyFlag(TField* Field) {
  if (auto* Float = dynamic_cast<TFloatField*>(Field)) return Float->Currency();
  if (auto* Bcd = dynamic_cast<TBCDField*>(Field)) return Bcd->Currency();
  if (auto* FmtBcd = dynamic_cast<TFMTBCDField*>(Field)) return FmtBcd->Currency();
  return false;
}

} // namespace

// --- TgwDBAdapterList ---------------------------------------------------------------------

TgwDBAdapterList::~TgwDBAdapterList() = default;

bool TgwDBAdapterList::LocateDataSetClass(TClass DataSetClass, Integer& Index) const {
  for (Integer I = Count() - 1; I >= 0; --I) {
    const TClass Registered = FItems[size_t(I)]->DataSetClass();
    if (DataSetClass && DataSetClass->InheritsFrom(Registered)) {
      Index = I;
      return true;
    }
    if (Registered->InheritsFrom(DataSetClass)) Index = I; // a descendant's entry
  }
  return false;
}

void TgwDBAdapterList::RegisterAdapter(TClass DataSetClass, TgwDBAdapterItemClass AdapterClass) {
  Integer Index = -1;
  if (LocateDataSetClass(DataSetClass, Index))
    ++Index; // after the ancestor's entry
  else if (Index < 0)
    Index = Count();
  FItems.insert(FItems.begin() + Index,
                std::unique_ptr<TgwDBAdapterItem>(AdapterClass.Create(DataSetClass)));
}

void TgwDBAdapterList::UnregisterAdapter(TClass DataSetClass, TgwDBAdapterItemClass AdapterClass) {
  for (Integer I = Count() - 1; I >= 0; --I) {
    const TgwDBAdapterItem* Item = FItems[size_t(I)].get();
    if (Item->DataSetClass() == DataSetClass && Item->ClassType() == AdapterClass.Class())
      FItems.erase(FItems.begin() + I);
  }
}

// --- Adapters -----------------------------------------------------------------------------

void TgwDBFilterOperatorAdapter::AdjustOperatorClass(TgwFilterCriteriaItem*, TDataSet* DataSet,
                                                     TgwFilterOperatorClass& OperatorClass) {
  if (!OperatorClass || !OperatorClass->InheritsFrom(TgwFilterNullOperator::StaticClass())) return;
  if (!DataSet || UpperCase(DataSet->ClassName()).find("QUERY") == String::npos) return;
  OperatorClass = OperatorClass->InheritsFrom(TgwFilterNotNullOperator::StaticClass())
                      ? TgwFilterOperatorClass(TgwFilterSQLNotNullOperator::StaticClass())
                      : TgwFilterOperatorClass(TgwFilterSQLNullOperator::StaticClass());
}

bool TgwDBProviderDetailFilterAdapter::IsCurrentDetail(TDataSet* DataSet, const String& FieldNames,
                                                       const Variant& Values) {
  TCollection* Params = ParamsOf(DataSet);
  Variant Current;
  return Params && ReadParamValues(Params, FieldNameList(FieldNames), Current) &&
         gwVariantsEqual(Current, Values);
}

void TgwDBProviderDetailFilterAdapter::ReopenForMaster(TDataSet* DataSet, const String& FieldNames,
                                                       const Variant& Values, bool& Reopened) {
  TCollection* Params = ParamsOf(DataSet);
  if (!Params) return;
  if (IsCurrentDetail(DataSet, FieldNames, Values)) {
    DataSet->First();
    return;
  }
  const std::vector<String> Names = FieldNameList(FieldNames);
  DataSet->DisableControls();
  TryFinally(
      [&] {
        DataSet->Close();
        for (size_t I = 0; I < Names.size(); ++I)
          if (TCollectionItem* Param = ParamByName(Params, Names[I]))
            SetPropValue(Param, "Value",
                         Names.size() == 1 ? Values : VarArrayGet(Values, Integer(I)));
        DataSet->Open();
        Reopened = true;
      },
      [&] { DataSet->EnableControls(); });
}

void TgwDBProviderDetailFilterAdapter::ApplyDetailFilter(TDataSet* DataSet,
                                                         const String& FieldNames,
                                                         const Variant& Values, bool UseParams,
                                                         bool& Reopened) {
  // The arguments in the order ReopenForMaster declares them.
  if (UseParams)
    ReopenForMaster(DataSet, FieldNames, Values, Reopened);
  else
    DataSet->Locate(FieldNames, Values, {});
}

TgwDBAdapterList* gwFilterOperatorAdapters() {
  return GOperatorAdapters.get();
}

TUnit gwDBFilterUnit() {
  return {"gwDBFilter",
          [] {
            GOperatorAdapters = std::make_unique<TgwDBAdapterList>();
            GOperatorAdapters->RegisterAdapter(
                TDataSet::StaticClass(),
                TgwDBAdapterItemClass(TgwDBFilterOperatorAdapter::StaticClass()));
          },
          [] { GOperatorAdapters.reset(); }};
}

TgwDBFilterOperatorAdapter* gwFindFilterOperatorAdapter(TDataSet* DataSet) {
  Integer Index = -1;
  if (!DataSet || !GOperatorAdapters ||
      !GOperatorAdapters->LocateDataSetClass(DataSet->ClassType(), Index))
    return nullptr;
  return As<TgwDBFilterOperatorAdapter>(GOperatorAdapters->Items(Index));
}

// --- Field helpers ------------------------------------------------------------------------

bool gwHasSeveralFieldNames(const String& FieldNames) {
  Integer Pos = 0;
  ExtractFieldName(FieldNames, Pos);
  return Pos < Integer(FieldNames.size());
}

Integer gwCountFieldNames(const String& FieldNames) {
  return Integer(FieldNameList(FieldNames).size());
}

void gwSplitFieldNames(const String& FieldNames, TStrings* List) {
  List->Clear();
  for (const String& Name : FieldNameList(FieldNames))
    List->Add(Name);
}

void gwQuoteFieldName(String& Name) {
  if (!IsValidIdent(Name)) Name = "[" + Name + "]";
}

void gwFieldFilterName(TField* Field, bool IgnoreOrigin, String& Name) {
  Name.clear();
  if (!Field) return;
  if (!IgnoreOrigin && !Field->Origin().empty()) {
    Name = Field->Origin();
    return;
  }
  Name = Field->FieldName();
  gwQuoteFieldName(Name);
}

void gwReadFieldValue(TField* Field, Variant& Value) {
  if (Field->IsNull())
    Value = Null();
  else if (Field->DataType() == ftWideString)
    Value = Field->AsWideString();
  else
    Value = Field->Value();
}

void gwReadKeyValues(TDataSet*, const std::vector<TField*>& Fields, Variant& Value) {
  if (Fields.empty()) {
    Value = Null();
    return;
  }
  if (Fields.size() == 1) {
    gwReadFieldValue(Fields.front(), Value);
    return;
  }
  Value = VarArrayCreate({0, Integer(Fields.size()) - 1}, varVariant);
  for (size_t I = 0; I < Fields.size(); ++I) {
    Variant Element;
    gwReadFieldValue(Fields[I], Element);
    VarArrayPut(Value, Element, Integer(I));
  }
}

void gwWriteKeyValues(TDataSet*, const std::vector<TField*>& Fields, const Variant& Value) {
  if (Fields.size() == 1) {
    Fields.front()->SetAsVariant(Value);
    return;
  }
  for (size_t I = 0; I < Fields.size(); ++I)
    Fields[I]->SetAsVariant(VarArrayGet(Value, Integer(I)));
}

bool gwSameTextUpper(const String& A, const String& B) {
  return AnsiUpperCase(A) == AnsiUpperCase(B);
}

bool gwLookupKeysEditable(TField* Field) {
  if (!Field || !Field->DataSet()) return false;
  for (const String& Name : FieldNameList(Field->KeyFields())) {
    TField* Key = Field->DataSet()->FindField(Name);
    if (!Key || !Key->CanModify()) return false;
  }
  return true;
}

bool gwFieldTextEditable(TField* Field, bool AnyType) {
  if (!Field->CanModify()) return false;
  if (AnyType) return true;
  return !IsBinaryOrStructured(Field->DataType()) || Field->OnSetText().Assigned();
}

bool gwFieldFormatsText(TField* Field, bool BinaryAnswer) {
  if (Field->OnGetText().Assigned() || !Field->EditMask().empty()) return true;
  if (IsBinaryOrStructured(Field->DataType()) || Field->DataType() == ftBoolean)
    return BinaryAnswer;
  if (auto* Numeric = dynamic_cast<TNumericField*>(Field))
    return !Numeric->DisplayFormat().empty() || !Numeric->EditFormat().empty() ||
           HasCurrencyFlag(Field);
  if (auto* DateTime = dynamic_cast<TDateTimeField*>(Field))
    return !DateTime->DisplayFormat().empty();
  if (auto* Stamp = dynamic_cast<TSQLTimeStampField*>(Field))
    return !Stamp->DisplayFormat().empty();
  if (auto* Aggregate = dynamic_cast<TAggregateField*>(Field))
    return !Aggregate->DisplayFormat().empty() || Aggregate->Currency();
  return false;
}

bool gwIsPlainCurrencyField(TField* Field) {
  auto* Numeric = dynamic_cast<TNumericField*>(Field);
  return Numeric && HasCurrencyFlag(Field) && Numeric->DisplayFormat().empty() &&
         !Field->OnGetText().Assigned();
}
