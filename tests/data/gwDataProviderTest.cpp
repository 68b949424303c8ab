#include "data/gwDataProvider.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "data/gwCustomDataSource.h"
#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "gwDataControllerFixture.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Streams.h"

namespace {

// A data side of three rows that the controller loads through its provider.
std::vector<Integer> SourceRows;
Integer SourceCursor = 0;

class TListReader : public TgwValueDefReader {
  GW_CLASS(TListReader, TgwValueDefReader)

public:
  TListReader() = default;
  Variant ValueFor(TgwValueDef*) override { return SourceRows.at(size_t(SourceCursor)); }
};

class TListProvider : public TgwCustomDataProvider {
  GW_CLASS(TListProvider, TgwCustomDataProvider)

public:
  using TgwCustomDataProvider::TgwCustomDataProvider;
  bool IsDataAvailable() const override { return true; }
  bool HasFieldDefinitions() const override { return true; }
  bool IsAtLast() const override { return SourceCursor >= Integer(SourceRows.size()); }
  void GoFirst() override { SourceCursor = 0; }
  void GoNext() override { ++SourceCursor; }
  void MatchSavedPosition(Integer RecordIndex) override { Loaded.push_back(RecordIndex); }
  TClassOf<TgwValueDefReader> GetValueDefReaderClass() const override {
    return TClassOf<TgwValueDefReader>(TListReader::StaticClass());
  }
  std::vector<Integer> Loaded;
};

} // namespace

GW_DEFINE_CLASS(TListReader) {}
GW_DEFINE_CLASS(TListProvider) {}

namespace {

TgwDataControllerParts ListParts() {
  TgwDataControllerParts Parts = TgwDataControllerParts::Defaults();
  Parts.ProviderClass = TListProvider::StaticClass();
  return Parts;
}

class TLoadingController : public TTestDataController {
public:
  TLoadingController() : TTestDataController(nullptr, ListParts()) {}
  bool CanRebuildFields() const override { return true; }
};

TEST(DataProviderTest, AWholeDataChangeReloadsEveryRowThroughTheReader) {
  TDataUnits Units;
  SourceRows = {5, 7, 9};
  TLoadingController C;
  C.AddItem(TgwIntegerValueType::Class());
  C.ChangeSortOrder(0, soDescending);
  C.HandleDataChange(dckAll, -1, -1);
  ASSERT_EQ(C.StoredRecordTotal(), 3);
  EXPECT_EQ(C.CellValue(2, 0).AsInteger(), 9);
  EXPECT_EQ(C.GetVisibleRecordIndex(0), 2);
  EXPECT_EQ(static_cast<TListProvider*>(C.Provider())->Loaded, (std::vector<Integer>{0, 1, 2}));
  SourceRows = {1};
  C.HandleDataChange(dckAll, -1, -1);
  EXPECT_EQ(C.StoredRecordTotal(), 1);
}

TEST(DataProviderTest, NotifyDataChangedWhileLockedStillEndsTheEdit) {
  TDataUnits Units;
  TTestDataController C(nullptr);
  C.AddItem(TgwIntegerValueType::Class());
  C.SetStoredRecordCount(2);
  C.FocusRow(0);
  C.PutEditingValue(0, 3);
  ASSERT_TRUE(C.IsEditingRecord());
  C.Provider()->LockData();
  C.Provider()->NotifyDataChanged(dckAll, -1, -1);
  C.Provider()->UnlockData();
  EXPECT_FALSE(C.IsEditingRecord());
}

TEST(DataProviderTest, PrepareEditingChecksTheRecord) {
  TDataUnits Units;
  TTestDataController C(nullptr);
  C.AddItem(TgwIntegerValueType::Class());
  C.SetStoredRecordCount(1);
  try {
    C.Provider()->PrepareEditing(4);
    ADD_FAILURE();
  } catch (const EgwInvalidDataControllerOperation& E) {
    EXPECT_EQ(E.Message(), "RecordIndex out of range");
  }
  Variant Value = 1;
  EXPECT_THROW(C.Provider()->ReadEditValue(gwNoRecord, C.Fields()->FieldAt(0),
                                           TgwEditValueSource::Value, Value),
               EgwInvalidDataControllerOperation);
  EXPECT_TRUE(VarIsNull(Value));
}

} // namespace

namespace {

// A source of (integer, text) rows kept by handle.
class TRowSource : public TgwCustomDataSource {
  GW_CLASS(TRowSource, TgwCustomDataSource)

public:
  TRowSource() = default;
  struct TRow {
    Integer Handle;
    Variant Values[2];
  };
  Integer AppendRecord() override {
    Rows.push_back({NextHandle, {Null(), Null()}});
    return NextHandle++;
  }
  void DeleteRecord(Integer Handle) override {
    Rows.erase(std::remove_if(Rows.begin(), Rows.end(),
                              [&](const TRow& Row) { return Row.Handle == Handle; }),
               Rows.end());
    DataChanged();
  }
  Variant GetValue(Integer Handle, Integer Item) override { return Find(Handle).Values[Item]; }
  void SetValue(Integer Handle, Integer Item, const Variant& Value) override {
    Find(Handle).Values[Item] = Value;
  }
  void LoadRecords() override {
    for (const TRow& Row : Rows)
      CurrentProvider()->StoreRecordHandle(Row.Handle);
  }
  TRow& Find(Integer Handle) {
    return *std::find_if(Rows.begin(), Rows.end(),
                         [&](const TRow& R) { return R.Handle == Handle; });
  }
  std::vector<TRow> Rows;
  Integer NextHandle = 100;
};

} // namespace

GW_DEFINE_CLASS(TRowSource) {}

namespace {

TEST(DataProviderTest, ACustomSourceSuppliesAndTakesTheValues) {
  TDataUnits Units;
  TRowSource Source;
  for (Integer I = 0; I < 3; ++I) {
    const Integer Handle = Source.AppendRecord();
    Source.SetValue(Handle, 0, 30 - I * 10);
    Source.SetValue(Handle, 1, String("row ") + std::to_string(I));
  }
  TTestDataController C(nullptr);
  C.AddItem(TgwIntegerValueType::Class());
  C.AddItem(TgwStringValueType::Class());
  C.Provider()->SetCustomDataSource(&Source);
  ASSERT_TRUE(C.IsProviderMode());
  ASSERT_EQ(C.StoredRecordTotal(), 3);
  EXPECT_EQ(C.CellValue(2, 0).AsInteger(), 10);
  EXPECT_EQ(C.CellText(1, 1), "row 1");
  C.ChangeSortOrder(0, soAscending);
  EXPECT_EQ(C.GetVisibleRecordIndex(0), 2);
  C.WriteCellValue(0, 0, 5); // goes to the source
  EXPECT_EQ(Source.Rows[0].Values[0].AsInteger(), 5);
  EXPECT_EQ(C.GetVisibleRecordIndex(0), 0);
  C.DeleteRecord(1); // the source drops it and reports the change
  EXPECT_EQ(C.StoredRecordTotal(), 2);
  TMemoryStream Stream;
  try {
    C.ReadUnboundData(&Stream);
    ADD_FAILURE();
  } catch (const EgwInvalidDataControllerOperation& E) {
    EXPECT_EQ(E.Message(), "This operation is not supported in provider mode");
  }
  C.Provider()->SetCustomDataSource(nullptr);
  EXPECT_FALSE(C.IsProviderMode());
  EXPECT_EQ(C.RecordHandleField(), nullptr);
}

} // namespace
