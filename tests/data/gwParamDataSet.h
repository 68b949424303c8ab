#pragma once
// A query-like dataset for detail tests: a published parameter collection,
// an open counter, and optionally only the rows whose field of a
// parameter's name holds that parameter's value.

#include "ArrayDataSet.h"
#include "platform/classes/Collections.h"
#include "platform/db/FieldDefs.h"

class TTestParam : public TCollectionItem {
  GW_CLASS(TTestParam, TCollectionItem)

public:
  using TCollectionItem::TCollectionItem;
  String Name;
  Variant Value;
};

class TParamDataSet : public TArrayDataSet {
  GW_CLASS(TParamDataSet, TArrayDataSet)

public:
  using TArrayDataSet::TArrayDataSet;
  TCollection* Params() { return &FParams; }
  void SetParams(TCollection*) {}
  TTestParam* AddParam(const String& Name, const Variant& Value);
  // Shows only the rows that match every parameter, as a query would.
  void FilterByParams();
  Integer Opens = 0;

protected:
  void InternalOpen() override;

private:
  void AcceptMatching(TDataSet* DataSet, bool& Accept);

  TCollection FParams{TTestParam::StaticClass()};
};
