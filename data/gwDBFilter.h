#pragma once
// Dataset adapters of the filter (null tests of query datasets read IS NULL;
// detail datasets filtered through their parameters) and the small field
// helpers the dataset-bound controller and the dataset editors share.

#include <memory>
#include <vector>

#include "data/gwFilterOperators.h"
#include "platform/classes/Objects.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/rtl/Variants.h"

class TDataSet;
class TField;
class TStrings;
class TgwFilterCriteriaItem;

// An adapter registered for a dataset class.
class TgwDBAdapterItem : public TObject {
  GW_CLASS(TgwDBAdapterItem, TObject)

public:
  using TCreateArgs = std::tuple<TClass>;
  explicit TgwDBAdapterItem(TClass ADataSetClass) : FDataSetClass(ADataSetClass) {}
  TClass DataSetClass() const { return FDataSetClass; }

private:
  TClass FDataSetClass;
};
using TgwDBAdapterItemClass = TClassOf<TgwDBAdapterItem>;

// Adapters by dataset class; one for an ancestor class stands before those
// for its descendants, so the nearest registered ancestor answers.
class TgwDBAdapterList : public TObject {
  GW_CLASS(TgwDBAdapterList, TObject)

public:
  TgwDBAdapterList() = default;
  ~TgwDBAdapterList() override;

  virtual bool LocateDataSetClass(TClass DataSetClass, Integer& Index) const;
  virtual void RegisterAdapter(TClass DataSetClass, TgwDBAdapterItemClass AdapterClass);
  virtual void UnregisterAdapter(TClass DataSetClass, TgwDBAdapterItemClass AdapterClass);
  Integer Count() const { return Integer(FItems.size()); }
  TgwDBAdapterItem* Items(Integer Index) const { return FItems[size_t(Index)].get(); }

private:
  std::vector<std::unique_ptr<TgwDBAdapterItem>> FItems;
};

class TgwDBFilterOperatorAdapter : public TgwDBAdapterItem {
  GW_CLASS(TgwDBFilterOperatorAdapter, TgwDBAdapterItem)

public:
  using TgwDBAdapterItem::TgwDBAdapterItem;
  // Null tests on a dataset whose class name holds "QUERY" read IS / IS NOT.
  virtual void AdjustOperatorClass(TgwFilterCriteriaItem* Condition, TDataSet* DataSet,
                                   TgwFilterOperatorClass& OperatorClass);
};

// Filters a detail dataset through its published "Params": a collection
// whose items publish "Name" and "Value".
class TgwDBProviderDetailFilterAdapter : public TgwDBAdapterItem {
  GW_CLASS(TgwDBProviderDetailFilterAdapter, TgwDBAdapterItem)

public:
  using TgwDBAdapterItem::TgwDBAdapterItem;
  virtual bool IsCurrentDetail(TDataSet* DataSet, const String& FieldNames, const Variant& Values);
  virtual void ReopenForMaster(TDataSet* DataSet, const String& FieldNames, const Variant& Values,
                               bool& Reopened);
  // With UseParams the parameters, otherwise the dataset's Locate.
  virtual void ApplyDetailFilter(TDataSet* DataSet, const String& FieldNames, const Variant& Values,
                                 bool UseParams, bool& Reopened);
};

class TgwFilterSQLNullOperator : public TgwFilterNullOperator {
  GW_CLASS(TgwFilterSQLNullOperator, TgwFilterNullOperator)

public:
  using TgwFilterNullOperator::TgwFilterNullOperator;
  void FilterWord(String& Text) override { Text = "IS"; }
};

class TgwFilterSQLNotNullOperator : public TgwFilterNotNullOperator {
  GW_CLASS(TgwFilterSQLNotNullOperator, TgwFilterNotNullOperator)

public:
  using TgwFilterNotNullOperator::TgwFilterNotNullOperator;
  void FilterWord(String& Text) override { Text = "IS NOT"; }
};

// The operator-adapter list: created with TgwDBFilterOperatorAdapter for
// TDataSet by the unit's initialisation, freed by its finalisation.
TgwDBAdapterList* gwFilterOperatorAdapters();
TUnit gwDBFilterUnit();
TgwDBFilterOperatorAdapter* gwFindFilterOperatorAdapter(TDataSet* DataSet);

// --- Field helpers --------------------------------------------------------------------

bool gwHasSeveralFieldNames(const String& FieldNames);
Integer gwCountFieldNames(const String& FieldNames);
void gwSplitFieldNames(const String& FieldNames, TStrings* List);
// "[" Name "]" when Name is not an identifier.
void gwQuoteFieldName(String& Name);
void gwFieldFilterName(TField* Field, bool IgnoreOrigin, String& Name);
void gwReadFieldValue(TField* Field, Variant& Value);
void gwReadKeyValues(TDataSet* DataSet, const std::vector<TField*>& Fields, Variant& Value);
void gwWriteKeyValues(TDataSet* DataSet, const std::vector<TField*>& Fields, const Variant& Value);
bool gwSameTextUpper(const String& A, const String& B);
bool gwLookupKeysEditable(TField* Field);
bool gwFieldTextEditable(TField* Field, bool AnyType);
bool gwFieldFormatsText(TField* Field, bool BinaryAnswer);
bool gwIsPlainCurrencyField(TField* Field);
