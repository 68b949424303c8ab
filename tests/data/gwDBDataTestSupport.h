#pragma once
// Fixtures of the dataset-bound controller tests: a controller over plain
// items bound by field name, memory tables, and a master whose view makes a
// dataset-bound clone per master record.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/gwDBDataController.h"
#include "gwDataControllerFixture.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"

inline Integer VarToInt(const Variant& V) {
  return StrToInt(VarToStr(V));
}
inline Double VarToDouble(const Variant& V) {
  return Double(StrToFloat(VarToStr(V)));
}

class TTestDBController : public TgwDBDataController {
public:
  using TgwDBDataController::TgwDBDataController;
  TObject* GetItemObject(Integer Index) const override { return FItems.at(size_t(Index)).get(); }
  Integer AddItem(const String& FieldName) {
    FItems.push_back(std::make_unique<TObject>());
    LinkItem(FItems.back().get());
    const Integer Index = Integer(FItems.size()) - 1;
    BindItemToField(Index, FieldName);
    return Index;
  }
  void RemoveLastItem() {
    UnlinkItem(FItems.back().get());
    FItems.pop_back();
  }
  Integer AutoBufferCount() const override { return BufferRows; }
  bool AcceptsRecord(Integer RecordIndex) override {
    if (RefusedId != 0 && GetDataSet()->FieldByName("ID")->AsInteger() == RefusedId) {
      if (ThrowOnRefused) throw Exception("refused");
      return false;
    }
    return TgwDBDataController::AcceptsRecord(RecordIndex);
  }
  void AskViewFlag(Integer ItemIndex, bool& Handled) override {
    FocusedItem = ItemIndex;
    Handled = true;
  }
  Integer BufferRows = 100;
  Integer FocusedItem = -1;
  Integer RefusedId = 0;
  bool ThrowOnRefused = false;

private:
  std::vector<std::unique_ptr<TObject>> FItems;
};

// A table of ID, Name, Amount with a data source, and a field change counter.
struct TTable {
  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TzbMemData* Table = new TzbMemData(Root.get());
  TDataSource* Source = new TDataSource(Root.get());
  Integer NameChanges = 0;

  template <class F> F* Add(const String& Name, Integer Size = 0) {
    auto* Field = new F(Root.get());
    Field->SetFieldName(Name);
    if (Size > 0) Field->SetSize(Size);
    Field->SetDataSet(Table);
    return Field;
  }
  explicit TTable(Integer Rows = 5);
  void NameChanged(TField*) { ++NameChanges; }
  // A full load walks the table; counting scrolls tells it from a re-read.
  Integer Scrolls = 0;
  void Scrolled(TDataSet*) { ++Scrolls; }
  void CountScrolls() { Table->SetAfterScroll(TDataSetNotifyEvent(this, &TTable::Scrolled)); }
  TField* operator[](const String& Name) const { return Table->FieldByName(Name); }
};

class DBDataController : public ::testing::Test {
protected:
  TDataUnits Units;
  TTable T;

  std::unique_ptr<TTestDBController> MakeController(TTable& Table, const String& Key = "ID") {
    auto C = std::make_unique<TTestDBController>(nullptr);
    C->AddItem("ID");
    C->AddItem("Name");
    C->AddItem("Amount");
    C->SetKeyFieldNames(Key);
    C->SetDataSource(Table.Source);
    return C;
  }
  static String NameOfRow(TgwCustomDataController* C, Integer Row) {
    return VarToStr(C->CellValue(C->RowInfoAt(Row).RecordIndex, 1));
  }
  // The first item's values, row by row.
  static std::vector<Integer> Ids(TgwCustomDataController* C) {
    std::vector<Integer> Result;
    for (Integer Row = 0; Row < C->VisibleRowTotal(); ++Row)
      Result.push_back(VarToInt(C->CellValue(C->RowInfoAt(Row).RecordIndex, 0)));
    return Result;
  }
};

// A master whose view makes a dataset-bound clone per master record.
class TDBMasterController : public TTestDBController {
public:
  explicit TDBMasterController(TDataSource* ADetailSource, TComponent* AOwner = nullptr)
      : TTestDBController(AOwner), DetailSource(ADetailSource) {}
  // Its overrides answer in the teardown, however it ends.
  ~TDBMasterController() override { BeginDestruction(); }
  static void SetUpDetail(TTestDBController* C, TDataSource* Source) {
    C->AddItem("ID");
    C->AddItem("MasterID");
    C->AddItem("Text");
    C->SetKeyFieldNames("ID");
    C->SetDetailKeyFieldNames("MasterID");
    C->SetMasterKeyFieldNames("ID");
    C->SetDataSource(Source);
  }
  TObject* GetDetailLinkObject(TgwCustomDataRelation* Relation, Integer RecordIndex) override;
  virtual std::unique_ptr<TTestDBController> NewClone() const {
    return std::make_unique<TTestDBController>(nullptr);
  }
  virtual void SetUpClone(TTestDBController* C) const { SetUpDetail(C, DetailSource); }
  TgwCustomDataController* GetDetailDataControllerOf(TObject* Link) override {
    return static_cast<TLink*>(Link)->Clone.get();
  }
  bool SyncsDetailFocus() const override { return true; }

private:
  class TLink : public TObject {
  public:
    std::unique_ptr<TTestDBController> Clone;
  };
  TDataSource* DetailSource;
};

// Masters 1..3; details of master 1 (ids 11, 12), 2 (21, 22), 3 (31), kept
// in MasterID order by the table's sorted field.
class DBDataControllerMasterDetail : public DBDataController {
protected:
  TTable Master{3};
  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TzbMemData* Detail = new TzbMemData(Root.get());
  TDataSource* DetailSource = new TDataSource(Root.get());

  TUnitList Units{gwDBDataUnit()};

  void SetUp() override;
  void TearDown() override { Units.Finalize(); }
  std::unique_ptr<TTestDBController> MakeDetail(Integer MasterId) {
    auto C = std::make_unique<TTestDBController>(nullptr);
    TDBMasterController::SetUpDetail(C.get(), DetailSource);
    C->SetMasterDetailKeyValues(MasterId);
    return C;
  }
  // The master table's view (ID, and Name when asked) with a pattern of the
  // detail table as its first relation.
  struct TMasterView {
    TMasterView(DBDataControllerMasterDetail& Fixture, bool WithName);
    TDBMasterController M;
    TTestDBController Pattern{nullptr};
    TObject Level;
    TgwDBDataRelation* Relation;
  };
};
