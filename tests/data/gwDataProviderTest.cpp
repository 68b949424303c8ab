#include "data/gwDataProvider.h"

#include <vector>

#include <gtest/gtest.h>

#include "data/gwDataController.h"
#include "gwDataControllerFixture.h"
#include "platform/classes/TypInfo.h"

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
  C.HandleDataChange(4, -1, -1);
  ASSERT_EQ(C.StoredRecordTotal(), 3);
  EXPECT_EQ(C.CellValue(2, 0).AsInteger(), 9);
  EXPECT_EQ(C.GetVisibleRecordIndex(0), 2);
  EXPECT_EQ(static_cast<TListProvider*>(C.Provider())->Loaded, (std::vector<Integer>{0, 1, 2}));
  SourceRows = {1};
  C.HandleDataChange(4, -1, -1);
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
  C.Provider()->NotifyDataChanged(4, -1, -1);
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
  EXPECT_THROW(C.Provider()->ReadEditValue(gwNoRecord, C.Fields()->FieldAt(0), 0, Value),
               EgwInvalidDataControllerOperation);
  EXPECT_TRUE(VarIsNull(Value));
}

} // namespace
