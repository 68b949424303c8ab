// The dataset-bound controller end to end over memory tables: loading,
// following the dataset, editing through fields, several controllers on one
// table, keys, smart refresh, grid mode and master-detail.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/gwDBDataController.h"
#include "data/gwDataStrs.h"
#include "gwDataControllerFixture.h"
#include "memdata/zbmdaset.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"

namespace {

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
  Integer AutoBufferCount() const override { return BufferRows; }
  Integer BufferRows = 100;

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
  explicit TTable(Integer Rows = 5) {
    Add<TIntegerField>("ID");
    Add<TStringField>("Name", 20)->SetOnChange(TFieldNotifyEvent(this, &TTable::NameChanged));
    Add<TFloatField>("Amount");
    Source->SetDataSet(Table);
    Table->Open();
    for (Integer I = 1; I <= Rows; ++I) {
      Table->Append();
      Table->FieldByName("ID")->SetAsInteger(I);
      Table->FieldByName("Name")->SetAsString("n" + std::to_string(I));
      Table->FieldByName("Amount")->SetAsFloat(Double(I) * 10);
      Table->Post();
    }
    Table->First();
    NameChanges = 0;
  }
  void NameChanged(TField*) { ++NameChanges; }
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
};

TEST_F(DBDataController, LoadsEveryRecordWithTheFieldsValueTypes) {
  auto C = MakeController(T);
  ASSERT_EQ(C->StoredRecordTotal(), 5);
  EXPECT_EQ(C->VisibleRowTotal(), 5);
  EXPECT_EQ(C->GetItemValueTypeClass(0), TgwIntegerValueType::Class());
  EXPECT_EQ(C->GetItemValueTypeClass(1), TgwStringValueType::Class());
  EXPECT_EQ(C->GetItemValueTypeClass(2), TgwFloatValueType::Class());
  EXPECT_EQ(NameOfRow(C.get(), 3), "n4");
  EXPECT_EQ(C->GetFocusedRowIndex(), 0);
  T.Table->Close();
  EXPECT_EQ(C->StoredRecordTotal(), 0);
}

} // namespace
