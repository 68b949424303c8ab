// The dataset-bound controller end to end over memory tables: loading,
// following the dataset, editing through fields, several controllers on one
// table, keys, smart refresh, grid mode and master-detail.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/gwDBDataController.h"
#include "data/gwDBDataFilter.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataRelations.h"
#include "data/gwDataStrs.h"
#include "data/gwFilterOperators.h"
#include "data/gwVariants.h"
#include "gwDBDataTestSupport.h"
#include "gwParamDataSet.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"

namespace {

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

TEST_F(DBDataController, ATableFreedBeforeItsControllerLeavesItEmpty) {
  TTable Other(3);
  auto C = MakeController(Other);
  EXPECT_EQ(C->StoredRecordTotal(), 3);
  Other.Root.reset();
  EXPECT_EQ(C->DataSource(), nullptr);
  EXPECT_EQ(C->StoredRecordTotal(), 0);
  EXPECT_EQ(C->FieldOfItem(1), nullptr);
}

TEST_F(DBDataController, FocusAndDatasetFollowEachOther) {
  auto C = MakeController(T);
  T.Table->Next();
  T.Table->Next();
  EXPECT_EQ(C->GetFocusedRowIndex(), 2);
  C->FocusRow(4);
  EXPECT_EQ(T["ID"]->AsInteger(), 5);
  T.Table->First();
  EXPECT_EQ(C->GetFocusedRowIndex(), 0);
  auto Plain = MakeController(T, "");
  T.Table->MoveBy(3);
  EXPECT_EQ(Plain->GetFocusedRowIndex(), 3);
  Plain->FocusRow(1);
  EXPECT_EQ(T["ID"]->AsInteger(), 2);
  EXPECT_EQ(C->GetFocusedRowIndex(), 1);
}

TEST_F(DBDataController, DatasetEventsBecomeNotices) {
  auto C = MakeController(T);
  TNoticeRecorder Notices(C.get());
  T.Table->Next();
  auto Sent = Notices.Take();
  EXPECT_NE(std::find(Sent.begin(), Sent.end(), "row 0 1"), Sent.end());
  EXPECT_NE(std::find(Sent.begin(), Sent.end(), "record 0 1"), Sent.end());
  T.Table->Edit();
  T["Name"]->SetAsString("changed");
  Sent = Notices.Take();
  EXPECT_NE(std::find(Sent.begin(), Sent.end(), "data 1 -1 1"), Sent.end());
  EXPECT_EQ(NameOfRow(C.get(), 1), "changed");
  T.Table->Post();
  Sent = Notices.Take();
  EXPECT_EQ(std::count(Sent.begin(), Sent.end(), "data 4 -1 -1"), 1);
  T.Table->Delete();
  EXPECT_EQ(C->StoredRecordTotal(), 4);
  EXPECT_EQ(VarToInt(C->CellValue(C->GetFocusedRecordIndex(), 0)), 3);
}

TEST_F(DBDataController, CellEditReachesTheFieldOnceAndShowsInTheOtherController) {
  auto A = MakeController(T);
  auto B = MakeController(T);
  TNoticeRecorder BNotices(B.get());
  A->FocusRow(1);
  ASSERT_TRUE(A->PutEditingValue(1, Variant(String("typed"))));
  EXPECT_EQ(T.Table->State(), dsEdit);
  EXPECT_EQ(T["Name"]->AsString(), "typed");
  EXPECT_EQ(T.NameChanges, 1);
  EXPECT_EQ(NameOfRow(A.get(), 1), "typed");
  EXPECT_EQ(NameOfRow(B.get(), 1), "typed");
  EXPECT_TRUE(B->IsEditingRecord());
  BNotices.Take();
  A->Post();
  EXPECT_EQ(T.Table->State(), dsBrowse);
  EXPECT_EQ(T.NameChanges, 1);
  EXPECT_EQ(NameOfRow(B.get(), 1), "typed");
  EXPECT_EQ(B->GetFocusedRowIndex(), 1);
  const auto Notices = BNotices.Take();
  EXPECT_EQ(std::count(Notices.begin(), Notices.end(), "data 4 -1 -1"), 1);
}

TEST_F(DBDataController, DisplayTextEditsGoThroughTheFieldText) {
  auto C = MakeController(T);
  ASSERT_TRUE(C->PutEditingValue(2, Variant(String("12.5")), TgwEditValueSource::Text));
  EXPECT_DOUBLE_EQ(T["Amount"]->AsFloat(), 12.5);
  Variant Value;
  C->EditingValueOf(2, TgwEditValueSource::Text, Value);
  EXPECT_EQ(VarToStr(Value), "12.5");
  C->Cancel();
  EXPECT_DOUBLE_EQ(T["Amount"]->AsFloat(), 10);
  EXPECT_DOUBLE_EQ(VarToDouble(C->CellValue(0, 2)), 10);
}

TEST_F(DBDataController, TextThatIsNoNumberIsRefusedAndTheRecordStaysEditable) {
  auto C = MakeController(T);
  ASSERT_TRUE(C->PutEditingValue(1, Variant(String("kept"))));
  EXPECT_THROW(C->PutEditingValue(2, Variant(String("abc")), TgwEditValueSource::Text), Exception);
  EXPECT_EQ(T.Table->State(), dsEdit);
  EXPECT_DOUBLE_EQ(T["Amount"]->AsFloat(), 10);
  C->Post();
  EXPECT_EQ(NameOfRow(C.get(), 0), "kept");
  EXPECT_DOUBLE_EQ(VarToDouble(C->CellValue(0, 2)), 10);
}

TEST_F(DBDataController, ImmediatePostPostsEveryWrite) {
  auto C = MakeController(T);
  C->SetOptions(C->Options() | dcoImmediatePost);
  C->FocusRow(3);
  ASSERT_TRUE(C->PutEditingValue(1, Variant(String("now"))));
  EXPECT_EQ(T.Table->State(), dsBrowse);
  EXPECT_EQ(T.NameChanges, 1);
  T.Table->First();
  T.Table->MoveBy(3);
  EXPECT_EQ(T["Name"]->AsString(), "now");
  EXPECT_EQ(NameOfRow(C.get(), 3), "now");
}

TEST_F(DBDataController, AReadOnlyTableTakesNoWrite) {
  auto C = MakeController(T);
  T.Table->SetReadOnly(true);
  EXPECT_FALSE(C->PutEditingValue(1, Variant(String("x"))));
  EXPECT_EQ(T.Table->State(), dsBrowse);
  EXPECT_EQ(T["Name"]->AsString(), "n1");
  EXPECT_EQ(T.NameChanges, 0);
}

TEST_F(DBDataController, LeavingAnUnchangedRecordCancelsAndAChangedOnePosts) {
  auto C = MakeController(T);
  T.Table->Edit();
  C->FocusRow(2);
  EXPECT_EQ(T.Table->State(), dsBrowse);
  EXPECT_EQ(T["ID"]->AsInteger(), 3);
  ASSERT_TRUE(C->PutEditingValue(1, Variant(String("kept"))));
  C->FocusRow(0);
  EXPECT_EQ(T.Table->State(), dsBrowse);
  EXPECT_EQ(NameOfRow(C.get(), 2), "kept");
  T.Table->First();
  T.Table->MoveBy(2);
  EXPECT_EQ(T["Name"]->AsString(), "kept");
}

TEST_F(DBDataController, LockingDataPostsWhatWasTyped) {
  auto C = MakeController(T);
  ASSERT_TRUE(C->PutEditingValue(1, Variant(String("typed"))));
  C->Provider()->LockData();
  C->Provider()->UnlockData();
  EXPECT_EQ(T.Table->State(), dsBrowse);
  EXPECT_EQ(T["Name"]->AsString(), "typed");
  EXPECT_EQ(NameOfRow(C.get(), 0), "typed");
}

TEST_F(DBDataController, NothingTypedIsLostWhenTheModeChangesOrTheDataRefreshes) {
  auto C = MakeController(T);
  ASSERT_TRUE(C->PutEditingValue(1, Variant(String("before grid mode"))));
  C->DataModeController()->SetGridMode(true);
  EXPECT_EQ(T.Table->State(), dsBrowse);
  EXPECT_EQ(T["Name"]->AsString(), "before grid mode");
  ASSERT_TRUE(C->PutEditingValue(1, Variant(String("before full load"))));
  C->DataModeController()->SetGridMode(false);
  EXPECT_EQ(NameOfRow(C.get(), 0), "before full load");
  ASSERT_TRUE(C->PutEditingValue(1, Variant(String("before refresh"))));
  C->RefreshData();
  EXPECT_EQ(T.Table->State(), dsBrowse);
  EXPECT_EQ(NameOfRow(C.get(), 0), "before refresh");
  EXPECT_EQ(T.NameChanges, 3);
}

TEST_F(DBDataController, ControlsDisabledAroundAReopenRebuildTheStructure) {
  auto C = MakeController(T);
  T.Table->DisableControls();
  T.Table->Close();
  T.Table->Open();
  T.Table->EnableControls();
  EXPECT_EQ(C->StoredRecordTotal(), 0);
  EXPECT_FALSE(C->GetDBProvider()->DataLink()->LayoutChangedFlag());
  // An insert begun while the controls were off: the layout change is handled
  // as a data-set change once, and the controller takes its new record.
  T.Table->DisableControls();
  T.Table->Close();
  T.Table->Open();
  T.Table->Append();
  T.Table->EnableControls();
  EXPECT_EQ(T.Table->State(), dsInsert);
  EXPECT_FALSE(C->GetDBProvider()->DataLink()->LayoutChangedFlag());
  EXPECT_EQ(C->StoredRecordTotal(), 1);
  EXPECT_TRUE(C->GetDBProvider()->IsInserting());
  T.Table->Cancel();
  EXPECT_EQ(C->StoredRecordTotal(), 0);
}

TEST_F(DBDataController, TheDatasetAsksTheViewToFocusAFieldsCell) {
  auto C = MakeController(T);
  TField* Field = T["Amount"];
  T.Table->DataEvent(deFocusControl, NativeInt(&Field));
  EXPECT_EQ(C->FocusedItem, 2);
  EXPECT_EQ(Field, nullptr);
}

TEST_F(DBDataController, LocateByKeyFocusesTheRecordAndMovesTheDataset) {
  auto C = MakeController(T);
  EXPECT_TRUE(C->LocateByKey(4));
  EXPECT_EQ(C->GetFocusedRowIndex(), 3);
  EXPECT_EQ(T["ID"]->AsInteger(), 4);
  EXPECT_FALSE(C->LocateByKey(42));
  EXPECT_EQ(C->FindRecordIndexByKey(VarArrayOf({2, 3})), -1);
  EXPECT_EQ(C->FindRecordIndexByKey(2), 1);
}

void AppendRow(TTable& T, const Variant& AId, const String& AName) {
  T.Table->Append();
  T["ID"]->SetValue(AId);
  T["Name"]->SetAsString(AName);
  T.Table->Post();
}

TEST_F(DBDataController, KeySearchesAnswerTheFirstRecordAfterEveryChange) {
  auto C = MakeController(T, "Name");
  // Duplicates: the first record of a key, as a scan finds it.
  T.Table->SetRecNo(4);
  T.Table->Edit();
  T["Name"]->SetAsString("n2");
  T.Table->Post();
  EXPECT_EQ(C->FindRecordIndexByKey("n2"), 1);
  EXPECT_EQ(C->FindRecordIndexByKey("n4"), -1);
  // A changed value, an inserted and a deleted record are seen at once.
  T.Table->SetRecNo(1);
  T.Table->Edit();
  T["Name"]->SetAsString("n9");
  T.Table->Post();
  EXPECT_EQ(C->FindRecordIndexByKey("n1"), -1);
  EXPECT_EQ(C->FindRecordIndexByKey("n9"), 0);
  AppendRow(T, 6, "n6");
  EXPECT_EQ(C->FindRecordIndexByKey("n6"), 5);
  T.Table->SetRecNo(2);
  T.Table->Delete();
  EXPECT_EQ(C->FindRecordIndexByKey("n2"), 2); // the later duplicate, now first
  // Keys of another type than the stored ones, and Null, go by comparison.
  C->SetKeyFieldNames("ID");
  EXPECT_EQ(C->FindRecordIndexByKey(3), 1);
  EXPECT_EQ(C->FindRecordIndexByKey(Variant(Int64(3))), 1);
  EXPECT_EQ(C->FindRecordIndexByKey(3.0), 1);
  EXPECT_EQ(C->FindRecordIndexByKey(Null()), -1);
  AppendRow(T, Null(), "none");
  EXPECT_EQ(C->FindRecordIndexByKey(Null()), 5);
  EXPECT_EQ(C->FindRecordIndexByKey(6), 4);
}

// The first record a scan of the stored keys finds equal, -1 when none.
Integer ScannedRecord(TgwDBDataController* C, const Variant& Key) {
  for (Integer R = 0; R < C->StoredRecordTotal(); ++R) {
    Variant Stored;
    C->FetchRecordKey(R, Stored);
    if (gwCompareVariants(Stored, Key) == 0) return R;
  }
  return -1;
}

String KeyText(const Variant& Key) {
  if (!VarIsArray(Key)) return VarToStrDef(Key, "null");
  String Text;
  for (Integer I = VarArrayLowBound(Key, 1); I <= VarArrayHighBound(Key, 1); ++I)
    Text += KeyText(Key[I]) + ";";
  return Text;
}

TEST_F(DBDataController, KeySearchesOfEveryTypeAnswerWhatTheScanFinds) {
  TTable Keys(0);
  Keys.Table->Close();
  Keys.Add<TLargeintField>("L");
  Keys.Add<TBooleanField>("B");
  Keys.Add<TDateTimeField>("D");
  Keys.Add<TCurrencyField>("C");
  Keys.Add<TFMTBCDField>("Bcd");
  Keys.Table->Open();
  // Duplicates, Nulls, -0 beside 0, and integers 1024 apart (one hash slot
  // apart would be a long probe).
  const std::vector<std::vector<Variant>> Rows = {
      {1, "a", 1.5, Int64(1) << 40, true, 45000.5, 2.5, 1},
      {1024, "b", 0.0, Int64(-1), false, 45001.0, 0.0, 2},
      {2048, "a", -0.0, Null(), Null(), 45000.5, 2.5, 1},
      {Null(), Null(), Null(), Int64(1024), true, Null(), Null(), Null()},
      {3072, "Ä", 1.5, Int64(1) << 40, false, 45002.0, 1.25, 3},
      {1024, "b", 7.0, Int64(5), true, 45001.0, 0.0, 2},
  };
  const char* const Columns[] = {"ID", "Name", "Amount", "L", "B", "D", "C", "Bcd"};
  for (const std::vector<Variant>& Row : Rows) {
    Keys.Table->Append();
    for (size_t I = 0; I < Row.size(); ++I)
      Keys[Columns[I]]->SetValue(Row[I]);
    Keys.Table->Post();
  }
  struct TKeys {
    const char* Names;
    std::vector<Variant> Searched;
  };
  const std::vector<TKeys> Cases = {
      {"ID",
       {1024, 3072, 5, Variant(Int64(2048)), Variant(SmallInt(1)), Variant(Byte(1)),
        Variant(LongWord(3072)), 1024.0, "1024", Null()}},
      {"Name", {"a", "b", "Ä", "ä", "A", "", Null(), 1}},
      {"Amount", {0.0, -0.0, 1.5, 7.0, 7, Null()}},
      {"L", {Variant(Int64(1) << 40), Variant(Int64(-1)), -1, 1024, 5, Null()}},
      {"B", {true, false, Null(), 1}},
      {"D", {Variant::FromDate(45000.5), Variant::FromDate(45001.0), 45000.5, Null()}},
      {"C", {Variant(Currency::FromScaled(25000)), Variant(Currency::FromScaled(0)), 2.5}},
      {"Bcd", {1, 2, 3, 4, Null()}},
      {"Name;ID",
       {VarArrayOf({"b", 1024}), VarArrayOf({"a", 2048}), VarArrayOf({Null(), Null()}),
        VarArrayOf({"a", Variant(Int64(1))}), VarArrayOf({"a", 3}), "a"}},
      {"B;Amount",
       {VarArrayOf({true, 1.5}), VarArrayOf({Null(), -0.0}), VarArrayOf({true, Null()}),
        VarArrayOf({false, 7.0})}},
  };
  auto C = MakeController(Keys);
  for (const TKeys& Case : Cases) {
    C->SetKeyFieldNames(Case.Names);
    std::vector<Variant> Searched = Case.Searched;
    for (Integer R = 0; R < C->StoredRecordTotal(); ++R) {
      Searched.emplace_back();
      C->FetchRecordKey(R, Searched.back());
    }
    for (const Variant& Key : Searched) {
      SCOPED_TRACE(Case.Names + String(" ") + KeyText(Key));
      EXPECT_EQ(C->FindRecordIndexByKey(Key), ScannedRecord(C.get(), Key));
    }
  }
  // Every stored key is found, the first of its duplicates.
  C->SetKeyFieldNames("ID");
  EXPECT_EQ(C->FindRecordIndexByKey(1024), 1);
  C->SetKeyFieldNames("Name;ID");
  EXPECT_EQ(C->FindRecordIndexByKey(VarArrayOf({"b", 1024})), 1);
}

// A key named like an item follows the item's field; when the item goes, the
// key keeps that field, not the one it was bound to before.
TEST_F(DBDataController, AKeyFollowingAnItemKeepsTheItemsFieldWhenTheItemGoes) {
  auto C = MakeController(T);
  C->SetKeyFieldNames("Amount");
  C->RemoveLastItem();
  ASSERT_NE(C->KeyField(), nullptr);
  EXPECT_EQ(C->KeyField()->DataSetField(), T["Amount"]);
  Variant Key;
  C->FetchRecordKey(2, Key);
  EXPECT_EQ(VarToStr(Key), VarToStr(T["Amount"]->DataSet()->Lookup("ID", 3, "Amount")));
}

TEST_F(DBDataController, TwoNameKeysGiveTwoSubFieldsAndArrayKeys) {
  auto C = MakeController(T, "ID;Name");
  ASSERT_NE(C->KeyField(), nullptr);
  EXPECT_EQ(C->KeyField()->SubFieldCount(), 2);
  Variant Key;
  C->FetchRecordKey(2, Key);
  ASSERT_TRUE(VarIsArray(Key));
  EXPECT_EQ(VarToInt(VarArrayGet(Key, 0)), 3);
  EXPECT_EQ(VarToStr(VarArrayGet(Key, 1)), "n3");
  C->SetKeyFieldNames("ID;Missing");
  EXPECT_THROW(C->ReadDataSetKeyValues(Key), EgwInvalidDataControllerOperation);
}

TEST_F(DBDataController, UnknownFieldNameStaysUnboundAndNull) {
  auto C = MakeController(T);
  const Integer Item = C->AddItem("Nope");
  EXPECT_EQ(C->FieldOfItem(Item), nullptr);
  EXPECT_TRUE(VarIsNull(C->CellValue(0, Item)));
  EXPECT_FALSE(C->PutEditingValue(Item, 1));
}

// Items bound while changes are locked over loaded data: the rebuild put
// off until the unlock runs then, even though nothing else changed.
TEST_F(DBDataController, ItemsBoundUnderALockShowTheirValuesAfterIt) {
  auto C = std::make_unique<TTestDBController>(nullptr);
  C->SetDataSource(T.Source);
  C->LockChanges();
  const Integer Name = C->AddItem("Name");
  const Integer Amount = C->AddItem("Amount");
  C->UnlockChanges();
  ASSERT_EQ(C->VisibleRowTotal(), 5);
  EXPECT_EQ(VarToStr(C->CellValue(C->RowInfoAt(3).RecordIndex, Name)), "n4");
  EXPECT_EQ(VarToDouble(C->CellValue(C->RowInfoAt(1).RecordIndex, Amount)), 20.0);
}

TEST_F(DBDataController, SelectionByKeySurvivesInsertsAndDeletes) {
  auto C = MakeController(T);
  C->SwitchMultiSelection(true);
  C->ClearSelection();
  C->SetRowSelected(1, true);
  C->SetRowSelected(3, true);
  T.Table->Append();
  T["ID"]->SetAsInteger(9);
  T.Table->Post();
  T.Table->Locate("ID", 3, TLocateOptions());
  T.Table->Delete();
  std::vector<Integer> Ids;
  for (Integer I = 0; I < C->GetSelectedCount(); ++I)
    Ids.push_back(VarToInt(C->CellValue(C->RowInfoAt(C->GetSelectedRowIndex(I)).RecordIndex, 0)));
  EXPECT_EQ(Ids, (std::vector<Integer>{2, 4}));
}

TEST_F(DBDataController, SmartRefreshReReadsOnlyThePostedRecordEvenWhenItsKeyChanged) {
  auto C = MakeController(T);
  C->DataModeController()->SetSmartRefresh(true);
  C->FocusRow(2);
  ASSERT_TRUE(C->PutEditingValue(0, 33));
  ASSERT_TRUE(C->PutEditingValue(1, Variant(String("renamed"))));
  T.CountScrolls();
  C->Post();
  EXPECT_EQ(T.Scrolls, 0);
  EXPECT_EQ(C->StoredRecordTotal(), 5);
  EXPECT_EQ(VarToInt(C->CellValue(2, 0)), 33);
  EXPECT_EQ(VarToStr(C->CellValue(2, 1)), "renamed");
  EXPECT_EQ(C->GetFocusedRecordIndex(), 2);
  // Without smart refresh the same post reloads the whole table.
  C->DataModeController()->SetSmartRefresh(false);
  ASSERT_TRUE(C->PutEditingValue(1, Variant(String("again"))));
  C->Post();
  EXPECT_GE(T.Scrolls, 5);
}

TEST_F(DBDataController, SettingAPatternWithClonesInUseIsRefused) {
  auto C = MakeController(T);
  TTestDBController Master(nullptr);
  TObject Level;
  TgwCustomDataRelation* Relation = Master.GetRelations()->AddRelationFor(&Level);
  C->SetMasterRelation(Relation, -1);
  C->SetCloneUseCount(1);
  try {
    C->SetIsPattern(true);
    FAIL();
  } catch (const EgwInvalidDataControllerOperation& E) {
    EXPECT_EQ(E.Message(), LoadResString(&sgwPatternHasClones));
  }
  C->SetCloneUseCount(0);
  C->SetMasterRelation(nullptr, -1);
  EXPECT_EQ(Relation->DetailDataController(), nullptr);
  C->SetIsPattern(true);
  EXPECT_TRUE(C->IsPatternController());
  EXPECT_EQ(C->StoredRecordTotal(), 0);
  C->SetIsPattern(false);
  EXPECT_EQ(C->StoredRecordTotal(), 5);
}

TEST_F(DBDataController, ASummaryItemSumsTheDatasetFieldItNames) {
  static_cast<TFloatField*>(T["Amount"])->SetCurrency(true);
  auto C = std::make_unique<TTestDBController>(nullptr);
  C->AddItem("ID");
  C->SetKeyFieldNames("ID");
  C->SetDataSource(T.Source);
  TgwDataSummary* S = C->Summary();
  auto* Item = dynamic_cast<TgwDBDataSummaryItem*>(S->FooterSummaryItems()->AppendItem());
  ASSERT_NE(Item, nullptr);
  EXPECT_NE(dynamic_cast<TgwDBDataSummaryItem*>(S->DefaultGroupSummaryItems()->AppendItem()),
            nullptr);
  Item->SetKind(skSum);
  Item->SetFieldName("Amount");
  C->Refresh();
  EXPECT_DOUBLE_EQ(S->FooterSummaryValue(0).AsDouble(), 150.0);
  EXPECT_TRUE(Item->IsCurrencyType(varDouble));
  EXPECT_EQ(C->GetItemCount(), 1); // the item's field is internal

  // A copy names the same field; an empty name frees it.
  auto* Copy = static_cast<TgwDBDataSummaryItem*>(S->FooterSummaryItems()->AppendItem());
  Copy->Assign(Item);
  EXPECT_EQ(Copy->FieldName(), "Amount");
  const Integer Fields = C->Fields()->FieldCount();
  Item->SetFieldName("");
  EXPECT_EQ(Item->GetSourceField(), nullptr);
  EXPECT_FALSE(Item->CanCalculate());
  EXPECT_EQ(C->Fields()->FieldCount(), Fields - 1);
  C->Refresh();
  EXPECT_DOUBLE_EQ(S->FooterSummaryValue(1).AsDouble(), 150.0);
  // An item that goes lets its field go; one left goes with the controller.
  auto* Third = static_cast<TgwDBDataSummaryItem*>(S->FooterSummaryItems()->AppendItem());
  Third->SetFieldName("Amount");
  ASSERT_EQ(C->Fields()->FieldCount(), Fields);
  delete Copy;
  EXPECT_EQ(C->Fields()->FieldCount(), Fields - 1);
}

class DBDataControllerGridMode : public DBDataController {
protected:
  std::unique_ptr<TTestDBController> MakeGridController(Integer Rows) {
    auto C = std::make_unique<TTestDBController>(nullptr);
    C->BufferRows = Rows;
    C->AddItem("ID");
    C->AddItem("Name");
    C->SetKeyFieldNames("ID");
    C->DataModeController()->SetGridMode(true);
    C->SetDataSource(T.Source);
    return C;
  }
  static std::vector<Integer> BookmarkIds(TTestDBController* C, TTable& Table) {
    std::vector<Integer> Ids;
    const TBookmark Saved = Table.Table->Bookmark();
    for (Integer I = 0; I < C->DBSelection()->BookmarkCount(); ++I) {
      Table.Table->GotoBookmark(C->DBSelection()->BookmarkAt(I));
      Ids.push_back(Table["ID"]->AsInteger());
    }
    Table.Table->GotoBookmark(Saved);
    return Ids;
  }
};

TEST_F(DBDataControllerGridMode, KeepsOnlyTheBufferAndReadsItOnDemand) {
  auto C = MakeGridController(3);
  ASSERT_TRUE(C->IsGridMode());
  EXPECT_FALSE(C->UsesKeyNavigation());
  EXPECT_EQ(C->StoredRecordTotal(), 3);
  const Integer Active = C->GetDBProvider()->DataLink()->ActiveRecord();
  EXPECT_EQ(VarToStr(C->CellValue(2, 1)), "n3");
  EXPECT_EQ(C->CellText(1, 1), "n2");
  EXPECT_EQ(C->GetDBProvider()->DataLink()->ActiveRecord(), Active);
  T.Table->Last();
  EXPECT_EQ(C->StoredRecordTotal(), 3);
  EXPECT_EQ(VarToStr(C->CellValue(C->GetFocusedRecordIndex(), 1)), "n5");
  EXPECT_EQ(VarToStr(C->CellValue(0, 1)), "n3");
  C->FocusFirstRow();
  EXPECT_EQ(T["ID"]->AsInteger(), 1);
  C->GetDBProvider()->ScrollBuffer(1);
  EXPECT_EQ(T["ID"]->AsInteger(), 4);
  C->DataModeController()->SetGridModeBufferCount(-5);
  EXPECT_EQ(C->DataModeController()->GridModeBufferCount(), 0);
  C->DataModeController()->SetGridModeBufferCount(2);
  EXPECT_EQ(C->StoredRecordTotal(), 2);
}

TEST_F(DBDataControllerGridMode, GroupingSwitchesGridModeOffAndBackOn) {
  auto C = MakeGridController(2);
  C->SetItemGroupIndex(1, 0); // the recalculation switches by itself
  EXPECT_FALSE(C->IsGridMode());
  EXPECT_EQ(C->StoredRecordTotal(), 5);
  EXPECT_EQ(C->GetDBProvider()->DataLink()->BufferCount(), 1);
  C->ClearGrouping();
  EXPECT_TRUE(C->IsGridMode());
  EXPECT_EQ(C->StoredRecordTotal(), 2);
  // A pattern never runs in grid mode.
  C->SetIsPattern(true);
  EXPECT_FALSE(C->IsGridMode());
}

TEST_F(DBDataControllerGridMode, LocateByKeyBeyondTheBufferGoesToTheDataset) {
  auto C = MakeGridController(2);
  EXPECT_TRUE(C->LocateByKey(5));
  EXPECT_EQ(T["ID"]->AsInteger(), 5);
  EXPECT_EQ(VarToStr(C->CellValue(C->GetFocusedRecordIndex(), 1)), "n5");
  EXPECT_FALSE(C->LocateByKey(77));
  EXPECT_FALSE(C->LocateByKey(VarArrayOf({1, 2})));
  EXPECT_EQ(C->DataSetRecordCount(), 5);
  C->MoveDataSetToRecNo(2);
  EXPECT_EQ(C->DataSetRecNo(), 2);
  EXPECT_EQ(VarToStr(C->CellValue(C->GetFocusedRecordIndex(), 1)), "n2");
  T.Table->Close();
  EXPECT_EQ(C->DataSetRecNo(), -1);
  EXPECT_EQ(C->DataSetRecordCount(), 0);
}

// The lookup editors listen to data changes; a grid-mode locate reloads the
// buffer on its way, and only the view's own data event hears of that.
TEST_F(DBDataControllerGridMode, ListenersHearNothingWhileALocateWalksTheDataset) {
  auto C = MakeGridController(2);
  struct TCounts {
    TgwDBDataProvider* Provider;
    Integer DataWhileLocating = 0, ListenerWhileLocating = 0, Listener = 0;
    void DataChanged(TObject*) { DataWhileLocating += Provider->IsLocating(); }
    void Heard(TObject*) {
      ListenerWhileLocating += Provider->IsLocating();
      ++Listener;
    }
  } Got{C->GetDBProvider()};
  C->SetOnDataChanged(TNotifyEvent(&Got, &TCounts::DataChanged));
  C->AddDataChangedListener(TNotifyEvent(&Got, &TCounts::Heard), nullptr);
  ASSERT_TRUE(C->LocateByKey(5));
  EXPECT_GT(Got.DataWhileLocating, 0);
  EXPECT_EQ(Got.ListenerWhileLocating, 0);
  // Outside a locate the listeners hear the buffer move as before.
  const Integer Before = Got.Listener;
  T.Table->First();
  EXPECT_GT(Got.Listener, Before);
  C->SetOnDataChanged(nullptr);
  C->RemoveDataChangedListener(TNotifyEvent(&Got, &TCounts::Heard));
}

TEST_F(DBDataControllerGridMode, TextLocateWalksTheDatasetAndWrapsUnlessFindingNext) {
  auto C = MakeGridController(2);
  TgwDBDataProvider* P = C->GetDBProvider();
  EXPECT_TRUE(P->LocateByText(1, "N4", true, false));
  EXPECT_EQ(T["ID"]->AsInteger(), 4);
  EXPECT_EQ(VarToStr(C->CellValue(C->GetFocusedRecordIndex(), 1)), "n4");
  EXPECT_TRUE(P->LocateByText(1, "n", true, true));
  EXPECT_EQ(T["ID"]->AsInteger(), 5);
  EXPECT_FALSE(P->LocateByText(1, "n", true, true));
  EXPECT_EQ(T["ID"]->AsInteger(), 5);
  EXPECT_TRUE(P->LocateByText(1, "n2", true, false));
  EXPECT_EQ(T["ID"]->AsInteger(), 2);
  EXPECT_FALSE(P->LocateByText(1, "zz", false, false));
  EXPECT_EQ(T["ID"]->AsInteger(), 2);
  EXPECT_FALSE(T.Table->ControlsDisabled());
}

TEST_F(DBDataControllerGridMode, CellEditsGoToTheDatasetAndTheBufferShowsThem) {
  auto C = MakeGridController(3);
  C->FocusRow(1);
  ASSERT_TRUE(C->PutEditingValue(1, Variant(String("grid"))));
  EXPECT_EQ(T.NameChanges, 1);
  C->Post();
  EXPECT_EQ(T.Table->State(), dsBrowse);
  EXPECT_EQ(VarToStr(C->CellValue(1, 1)), "grid");
}

TEST_F(DBDataControllerGridMode, BookmarkSelectionSurvivesInsertsAndDeletes) {
  auto C = MakeGridController(3);
  C->SwitchMultiSelection(true);
  C->SelectAllRecords();
  EXPECT_EQ(C->GetSelectedCount(), 5);
  EXPECT_EQ(BookmarkIds(C.get(), T), (std::vector<Integer>{1, 2, 3, 4, 5}));
  T.Table->Locate("ID", 3, TLocateOptions());
  T.Table->Delete();
  EXPECT_EQ(C->GetSelectedCount(), 4);
  T.Table->Append();
  T["ID"]->SetAsInteger(6);
  T.Table->Post();
  EXPECT_EQ(BookmarkIds(C.get(), T), (std::vector<Integer>{1, 2, 4, 5}));
  TBookmark Bookmark;
  C->GetSelectedBookmark(2, Bookmark);
  EXPECT_EQ(C->DBSelection()->CompareBookmarks(Bookmark, C->DBSelection()->BookmarkAt(2)), 0);
}

TEST_F(DBDataControllerGridMode, AnotherViewWaitsForTheWalkAndDoesNotReload) {
  auto A = MakeGridController(3);
  auto B = MakeController(T);
  T.Table->Locate("ID", 2, TLocateOptions());
  TNoticeRecorder BNotices(B.get());
  A->SwitchMultiSelection(true);
  A->SelectAllRecords();
  EXPECT_EQ(A->GetSelectedCount(), 5);
  const auto Sent = BNotices.Take();
  EXPECT_EQ(std::count(Sent.begin(), Sent.end(), "data 4 -1 -1"), 0);
  EXPECT_EQ(T["ID"]->AsInteger(), 2);
  EXPECT_EQ(B->GetFocusedRowIndex(), 1);
}

TEST_F(DBDataControllerGridMode, RangesStepByOneAndWalkOtherwise) {
  auto C = MakeGridController(5);
  C->SwitchMultiSelection(true);
  C->SetAnchorRow(1);
  C->SelectRangeToRow(2, false);
  EXPECT_EQ(BookmarkIds(C.get(), T), (std::vector<Integer>{2, 3}));
  C->SelectRangeToRow(3, false);
  EXPECT_EQ(BookmarkIds(C.get(), T), (std::vector<Integer>{2, 3, 4}));
  C->SelectRangeToRow(2, false);
  EXPECT_EQ(BookmarkIds(C.get(), T), (std::vector<Integer>{2, 3}));
  C->SelectRangeToRow(0, false);
  EXPECT_EQ(BookmarkIds(C.get(), T), (std::vector<Integer>{1, 2}));
  C->SetAnchorRow(4);
  C->SelectRangeToRow(3, true);
  EXPECT_EQ(BookmarkIds(C.get(), T), (std::vector<Integer>{1, 2, 4, 5}));
  C->RefusedId = 3;
  C->SetAnchorRow(0);
  C->SelectRangeToRow(4, false);
  EXPECT_EQ(BookmarkIds(C.get(), T), (std::vector<Integer>{1, 2, 4, 5}));
}

TEST_F(DBDataControllerGridMode, AFailedWalkLeavesNoSelectionAndTheDatasetWhereItWas) {
  auto C = MakeGridController(5);
  C->SwitchMultiSelection(true);
  T.Table->Locate("ID", 2, TLocateOptions());
  C->RefusedId = 4;
  C->ThrowOnRefused = true;
  C->SetAnchorRow(0);
  EXPECT_THROW(C->SelectRangeToRow(4, false), Exception);
  EXPECT_EQ(C->GetSelectedCount(), 0);
  EXPECT_EQ(T["ID"]->AsInteger(), 2);
  EXPECT_FALSE(T.Table->ControlsDisabled());
  EXPECT_THROW(C->SelectAllRecords(), Exception);
  EXPECT_EQ(T["ID"]->AsInteger(), 2);
  EXPECT_EQ(C->GetSelectedCount(), 0);
}

TEST_F(DBDataControllerGridMode, BookmarksOutsideGridModeAreRefused) {
  auto C = MakeController(T);
  TBookmark Bookmark;
  EXPECT_THROW(C->GetSelectedBookmark(0, Bookmark), EgwInvalidDataControllerOperation);
  EXPECT_THROW(C->GetAnchorBookmark(Bookmark), EgwInvalidDataControllerOperation);
}

TEST_F(DBDataControllerMasterDetail, EachDetailShowsTheRowsOfItsMasterKey) {
  auto M = MakeController(Master);
  auto D1 = MakeDetail(1);
  auto D2 = MakeDetail(2);
  EXPECT_EQ(Ids(M.get()), (std::vector<Integer>{1, 2, 3}));
  EXPECT_EQ(Ids(D1.get()), (std::vector<Integer>{11, 12}));
  EXPECT_EQ(Ids(D2.get()), (std::vector<Integer>{21, 22}));
  EXPECT_EQ(D2->GetDetailMode(), 2);
  auto D9 = MakeDetail(9);
  EXPECT_EQ(D9->StoredRecordTotal(), 0);
}

TEST_F(DBDataControllerMasterDetail, ClonesOfADatasetRelationShowTheirMasterRecordsRows) {
  TMasterView View(*this, true);
  TDBMasterController& M = View.M;
  TgwDBDataRelation* Relation = View.Relation;
  TTestDBController& Pattern = View.Pattern;
  EXPECT_EQ(Pattern.GetDetailMode(), 1);
  EXPECT_EQ(Pattern.StoredRecordTotal(), 0); // a pattern holds no rows
  ASSERT_TRUE(Relation->IsLinked());
  Variant Key;
  Relation->GetMasterKeyValues(1, Key);
  EXPECT_EQ(VarToInt(Key), 2);

  TgwCustomDataController* Second = M.GetDetailDataController(1, 0);
  TgwCustomDataController* First = M.GetDetailDataController(0, 0);
  ASSERT_TRUE(Second && First);
  EXPECT_EQ(Second->GetDetailMode(), 2);
  EXPECT_EQ(Ids(Second), (std::vector<Integer>{21, 22}));
  EXPECT_EQ(Ids(First), (std::vector<Integer>{11, 12}));
  EXPECT_EQ(M.GetDetailDataController(1, 0), Second);

  // The pattern's key names travel to the master's key field.
  Pattern.SetMasterKeyFieldNames("");
  EXPECT_FALSE(Relation->IsLinked());
  Pattern.SetMasterKeyFieldNames("ID");
  EXPECT_TRUE(Relation->IsLinked());
}

TEST_F(DBDataControllerMasterDetail, MovingTheMasterPostsTheDetailAndFocusesItsActiveDetail) {
  TMasterView View(*this, false);
  TDBMasterController& M = View.M;
  M.FocusRecord(0);
  TgwCustomDataController* First = M.GetDetailDataController(0, 0);
  ASSERT_NE(First, nullptr);
  First->FocusRow(1);
  ASSERT_TRUE(First->PutEditingValue(2, Variant(String("typed"))));
  ASSERT_EQ(Detail->State(), dsEdit);
  M.FocusRecord(1); // the detail posts before its master moves
  EXPECT_EQ(Detail->State(), dsBrowse);
  EXPECT_EQ(VarToStr(First->CellValue(First->RowInfoAt(1).RecordIndex, 2)), "typed");
  First->FocusRow(-1);
  M.FocusRecord(0); // the active detail focuses its first row
  EXPECT_EQ(First->GetFocusedRowIndex(), 0);
}

TEST_F(DBDataControllerMasterDetail, ExpandingADetailPostsTheMastersTypedValueFirst) {
  TMasterView View(*this, true);
  TDBMasterController& M = View.M;
  M.FocusRecord(1);
  ASSERT_TRUE(M.PutEditingValue(1, Variant(String("typed"))));
  ASSERT_EQ(Master.Table->State(), dsEdit);
  EXPECT_TRUE(M.ChangeDetailExpanding(1, true));
  EXPECT_EQ(Master.Table->State(), dsBrowse);
  EXPECT_EQ(Master["Name"]->AsString(), "typed");
  EXPECT_TRUE(M.IsDetailExpanded(1));
  TgwCustomDataController* Clone = M.GetDetailDataController(1, 0);
  ASSERT_NE(Clone, nullptr);
  EXPECT_EQ(Ids(Clone), (std::vector<Integer>{21, 22}));
}

TEST_F(DBDataControllerMasterDetail, HasChildrenLooksUpTheDetailWithoutMovingIt) {
  Master.Table->Append();
  Master["ID"]->SetAsInteger(4); // a master without detail rows
  Master.Table->Post();
  TMasterView View(*this, false);
  TDBMasterController& M = View.M;
  Detail->Last();
  const Integer Standing = Detail->FieldByName("ID")->AsInteger();
  for (auto [Record, Expected] : {std::pair{0, true}, {2, true}, {3, false}})
    EXPECT_EQ(M.DetailHasChildren(Record, 0), Expected) << Record;
  EXPECT_EQ(Detail->FieldByName("ID")->AsInteger(), Standing);

  // The answer is kept per record until the details are refreshed.
  Detail->Append();
  Detail->FieldByName("ID")->SetAsInteger(41);
  Detail->FieldByName("MasterID")->SetAsInteger(4);
  Detail->Post();
  EXPECT_FALSE(M.DetailHasChildren(3, 0));
  M.RefreshDetailObjects();
  EXPECT_TRUE(M.DetailHasChildren(3, 0));
}

TEST_F(DBDataControllerMasterDetail, TheHasChildrenEventDecidesWithTheMasterKey) {
  TMasterView View(*this, false);
  TDBMasterController& M = View.M;
  struct THandler {
    std::vector<String> Calls;
    void Ask(TgwDBDataController*, Integer RecordIndex, Integer RelationIndex, const String& Names,
             const Variant& Values, bool& HasChildren) {
      Calls.push_back(std::to_string(RecordIndex) + "/" + std::to_string(RelationIndex) + " " +
                      Names + "=" + std::to_string(VarToInt(Values)));
      HasChildren = VarToInt(Values) == 3;
    }
  } Handler;
  M.SetOnDetailHasChildren(TgwDBDataDetailHasChildrenEvent(&Handler, &THandler::Ask));
  EXPECT_FALSE(M.DetailHasChildren(1, 0));
  EXPECT_TRUE(M.DetailHasChildren(2, 0));
  EXPECT_TRUE(M.DetailHasChildren(2, 0)); // kept: asked once
  EXPECT_EQ(Handler.Calls, (std::vector<String>{"1/0 MasterID=2", "2/0 MasterID=3"}));
}

TEST_F(DBDataControllerMasterDetail, TheDetailFirstEventReplacesPositioning) {
  auto D = std::make_unique<TTestDBController>(nullptr);
  D->AddItem("ID");
  D->SetKeyFieldNames("ID");
  D->SetDetailKeyFieldNames("MasterID");
  Integer Calls = 0;
  struct THandler {
    Integer* Calls;
    void First(TgwDBDataModeController*, TDataSet* DataSet, const String& Names,
               const Variant& Values, bool& Reopened) {
      ++*Calls;
      EXPECT_EQ(Names, "MasterID");
      DataSet->Locate(Names, Values, TLocateOptions());
      Reopened = false;
    }
  } Handler{&Calls};
  D->DataModeController()->SetOnDetailFirst(
      TgwDBDataModeControllerDetailFirstEvent(&Handler, &THandler::First));
  D->SetDataSource(DetailSource);
  D->SetMasterDetailKeyValues(1);
  EXPECT_GT(Calls, 0);
  EXPECT_EQ(Ids(D.get()), (std::vector<Integer>{11, 12}));
  Units.Finalize();
  EXPECT_THROW(D->FindDetailFilterAdapter(), EgwInvalidDataControllerOperation);
  Units.Initialize();
}

TEST_F(DBDataControllerMasterDetail, AnSQLModeDetailRequeriesOnlyWhenItsQueryIsStale) {
  auto D = std::make_unique<TTestDBController>(nullptr);
  D->AddItem("ID");
  D->SetKeyFieldNames("ID");
  D->SetDetailKeyFieldNames("MasterID");
  D->SetMasterKeyFieldNames("ID");
  struct THandler {
    Integer Firsts = 0;
    bool Current = true;
    std::vector<String> Asked;
    void First(TgwDBDataModeController*, TDataSet* DataSet, const String& Names,
               const Variant& Values, bool& Reopened) {
      ++Firsts;
      DataSet->Locate(Names, Values, TLocateOptions());
      Reopened = false;
    }
    bool IsCurrent(TgwDBDataModeController*, TDataSet*, const String& Names,
                   const Variant& Values) {
      Asked.push_back(Names + "=" + std::to_string(VarToInt(Values)));
      return Current;
    }
  } Handler;
  TgwDBDataModeController* Mode = D->DataModeController();
  Mode->SetDetailInSQLMode(true);
  Mode->SetOnDetailFirst(TgwDBDataModeControllerDetailFirstEvent(&Handler, &THandler::First));
  Mode->SetOnDetailIsCurrentQuery(
      TgwDBDataModeControllerDetailIsCurrentQueryEvent(&Handler, &THandler::IsCurrent));
  D->SetDataSource(DetailSource);
  D->SetMasterDetailKeyValues(2);
  ASSERT_EQ(Ids(D.get()), (std::vector<Integer>{21, 22}));
  Detail->Last();
  const Integer Firsts = Handler.Firsts;
  D->RefreshDetailSync(); // the query still holds key 2: left alone
  EXPECT_EQ(Handler.Firsts, Firsts);
  EXPECT_EQ(Detail->FieldByName("ID")->AsInteger(), 31);
  Handler.Current = false;
  D->RefreshDetailSync();
  EXPECT_EQ(Handler.Firsts, Firsts + 1);
  EXPECT_EQ(Detail->FieldByName("ID")->AsInteger(), 21);
  EXPECT_EQ(D->GetDBProvider()->RecordIndex(), 0);
  EXPECT_FALSE(D->IsCheckingCurrentQuery());
  EXPECT_EQ(Handler.Asked, (std::vector<String>{"MasterID=2", "MasterID=2"}));

  Mode->SetDetailInSQLMode(false); // locating mode never asks
  D->RefreshDetailSync();
  EXPECT_EQ(Handler.Asked.size(), 2u);
}

TEST_F(DBDataControllerMasterDetail, ANewDetailRowTakesItsMasterKey) {
  auto D2 = MakeDetail(2);
  D2->Append();
  ASSERT_EQ(Detail->State(), dsInsert);
  EXPECT_EQ(Detail->FieldByName("MasterID")->AsInteger(), 2);
  ASSERT_TRUE(D2->PutEditingValue(0, 23));
  D2->Post();
  EXPECT_EQ(Ids(D2.get()), (std::vector<Integer>{21, 22, 23}));
  auto D1 = MakeDetail(1);
  EXPECT_EQ(Ids(D1.get()), (std::vector<Integer>{11, 12}));
}

TEST_F(DBDataControllerMasterDetail, AnUntouchedNewRowWithOnlyItsMasterKeyIsNotPosted) {
  auto D2 = MakeDetail(2);
  D2->Append();
  ASSERT_EQ(Detail->State(), dsInsert);
  EXPECT_FALSE(D2->GetDBProvider()->IsDataSetModified());
  D2->FocusRow(0);
  EXPECT_EQ(Detail->State(), dsBrowse);
  EXPECT_EQ(Detail->RecordCount(), 5);
  EXPECT_EQ(Ids(D2.get()), (std::vector<Integer>{21, 22}));
}

TEST_F(DBDataControllerMasterDetail, CancellingAnInsertAtTheEndReturnsToTheLastDetailRow) {
  auto D1 = MakeDetail(1);
  D1->FocusRow(1);
  D1->Append();
  ASSERT_EQ(Detail->State(), dsInsert);
  D1->Cancel();
  EXPECT_EQ(Detail->State(), dsBrowse);
  EXPECT_EQ(Detail->FieldByName("ID")->AsInteger(), 12);
  EXPECT_EQ(Ids(D1.get()), (std::vector<Integer>{11, 12}));
}

TEST_F(DBDataControllerMasterDetail, OnlyTheCloneHoldingTheDatasetTakesItsNewRow) {
  TMasterView View(*this, false);
  TDBMasterController& M = View.M;
  auto* First = static_cast<TTestDBController*>(M.GetDetailDataController(0, 0));
  auto* Second = static_cast<TTestDBController*>(M.GetDetailDataController(1, 0));
  ASSERT_TRUE(First && Second);
  First->FocusRow(1);
  First->Append();
  ASSERT_EQ(Detail->State(), dsInsert);
  EXPECT_EQ(Second->StoredRecordTotal(), 2); // the row is not the other master's
  ASSERT_TRUE(First->PutEditingValue(0, 13));
  First->Post();
  EXPECT_EQ(Ids(First), (std::vector<Integer>{11, 12, 13}));
  EXPECT_EQ(Ids(Second), (std::vector<Integer>{21, 22}));
  ASSERT_TRUE(Second->FocusRow(1));
  EXPECT_EQ(Detail->FieldByName("ID")->AsInteger(), 22);
  EXPECT_TRUE(Second->GetDBProvider()->IsDataSetCurrent());
}

TEST_F(DBDataControllerMasterDetail, FocusingADetailPostsTheMastersTypedValueFirst) {
  TMasterView View(*this, true);
  TDBMasterController& M = View.M;
  M.FocusRecord(1);
  TgwCustomDataController* Clone = M.GetDetailDataController(1, 0);
  ASSERT_TRUE(M.PutEditingValue(1, Variant(String("typed"))));
  ASSERT_EQ(Master.Table->State(), dsEdit);
  // The master's post reloads it and frees its details: this clone is gone.
  EXPECT_FALSE(Clone->FocusRow(1));
  EXPECT_EQ(Master.Table->State(), dsBrowse);
  EXPECT_EQ(Master["Name"]->AsString(), "typed");
  TgwCustomDataController* Again = M.GetDetailDataController(1, 0);
  ASSERT_NE(Again, nullptr);
  EXPECT_TRUE(Again->FocusRow(1));
  EXPECT_EQ(Detail->FieldByName("ID")->AsInteger(), 22);
}

// A detail query re-opened per master: ID, MasterID, Text rows of three
// masters, showing only those of its MasterID parameter.
class DBDataControllerDetailQuery : public DBDataController {
protected:
  TUnitList Units{gwDBDataUnit()};
  TTable Master{3};
  TParamDataSet Query{nullptr};
  TDataSource QuerySource{nullptr};

  // Records when it takes and loses the shared query.
  class TClone : public TTestDBController {
  public:
    using TTestDBController::TTestDBController;
    void DataSetCurrentToggled(bool Current) override { Toggles.push_back(Current); }
    std::vector<bool> Toggles;
  };
  class TMaster : public TDBMasterController {
  public:
    using TDBMasterController::TDBMasterController;
    std::unique_ptr<TTestDBController> NewClone() const override {
      return std::make_unique<TClone>(nullptr);
    }
    void SetUpClone(TTestDBController* C) const override {
      TDBMasterController::SetUpClone(C);
      C->DataModeController()->SetDetailInSQLMode(true);
    }
    TClone* Clone(Integer RecordIndex) {
      return static_cast<TClone*>(GetDetailDataController(RecordIndex, 0));
    }
  };

  void SetUp() override {
    Units.Initialize();
    Query.FieldDefs()->Add("ID", ftInteger);
    Query.FieldDefs()->Add("MasterID", ftInteger);
    Query.FieldDefs()->Add("Text", ftString, 20);
    Query.AddParam("MasterID", 0);
    Query.FilterByParams();
    Query.Open();
    Query.SetFiltered(false);
    for (auto [Id, MasterId] : {std::pair{11, 1}, {12, 1}, {21, 2}, {22, 2}, {31, 3}})
      Query.AppendRecord({Id, MasterId, Variant("d" + IntToStr(Id))});
    Query.SetFiltered(true);
    QuerySource.SetDataSet(&Query);
  }
  void TearDown() override { Units.Finalize(); }
  Variant Param() { return static_cast<TTestParam*>(Query.Params()->Items(0))->Value; }
  // What the query holds for a row, read behind the controllers' backs.
  String TextOfRow(Integer Id) {
    Query.DisableControls();
    Query.SetFiltered(false);
    const String Text = VarToStr(Query.Lookup("ID", Id, "Text"));
    Query.SetFiltered(true);
    Query.EnableControls();
    return Text;
  }
};

TEST_F(DBDataControllerDetailQuery, TheQueryFollowsTheFocusedCloneAndTheOthersKeepTheirRows) {
  TMaster M(&QuerySource);
  M.AddItem("ID");
  M.SetKeyFieldNames("ID");
  M.SetDataSource(Master.Source);
  TClone Pattern(nullptr);
  M.SetUpClone(&Pattern);
  TObject Level;
  Pattern.AttachAsPattern(M.GetRelations()->AddRelationFor(&Level), true);
  const Integer Opens = Query.Opens;
  EXPECT_TRUE(M.DetailHasChildren(2, 0)); // no query is run to look ahead
  EXPECT_EQ(Query.Opens, Opens);

  M.FocusRecord(2);
  TClone* First = M.Clone(0);
  TClone* Second = M.Clone(1);
  ASSERT_TRUE(First && Second);
  EXPECT_EQ(M.GetFocusedRecordIndex(), 2); // loading other details moves no master
  EXPECT_EQ(Ids(First), (std::vector<Integer>{11, 12}));
  EXPECT_EQ(Ids(Second), (std::vector<Integer>{21, 22}));
  EXPECT_EQ(Query.Opens, Opens + 2);
  EXPECT_EQ(Param(), Variant(2));
  ASSERT_FALSE(First->Toggles.empty() || Second->Toggles.empty());
  EXPECT_FALSE(First->Toggles.back());
  EXPECT_TRUE(Second->Toggles.back());
  EXPECT_FALSE(First->GetDBProvider()->IsSyncMode());
  // The re-open made new fields; the clone that let go is bound to them.
  EXPECT_EQ(First->FieldOfItem(2), Query.FieldByName("Text"));

  // An edit of the query's own rows leaves the other clone alone.
  Second->FocusRow(1);
  ASSERT_TRUE(Second->PutEditingValue(2, Variant(String("two"))));
  Second->Post();
  EXPECT_EQ(Query.Opens, Opens + 2);
  EXPECT_EQ(Ids(First), (std::vector<Integer>{11, 12}));
  EXPECT_EQ(VarToStr(Second->CellValue(Second->RowInfoAt(1).RecordIndex, 2)), "two");

  // Focusing the other clone re-queries for its master and passes the mark.
  ASSERT_TRUE(First->FocusRow(1));
  EXPECT_EQ(Query.Opens, Opens + 3);
  EXPECT_EQ(Param(), Variant(1));
  EXPECT_EQ(Query.FieldByName("ID")->AsInteger(), 12);
  EXPECT_TRUE(First->GetDBProvider()->IsDataSetCurrent());
  EXPECT_FALSE(Second->GetDBProvider()->IsDataSetCurrent());
  EXPECT_EQ(Second->GetFocusedRowIndex(), -1);
  ASSERT_TRUE(First->PutEditingValue(2, Variant(String("one"))));
  First->Post();
  EXPECT_EQ(Ids(Second), (std::vector<Integer>{21, 22}));
  EXPECT_EQ(TextOfRow(12), "one");
  EXPECT_EQ(TextOfRow(22), "two");
}

class DBDataControllerFilter : public DBDataController {
public:
  String BeforeText;
  Integer BeforeCalls = 0;
  void BeforeChange(TgwDBDataFilterCriteria*, TDataSet*, const String& Text) {
    BeforeText = Text;
    ++BeforeCalls;
  }
};

TEST_F(DBDataControllerFilter, AutoDataSetFilterHandsTheExpressionToTheDataset) {
  auto C = MakeController(T);
  TgwDBDataFilterCriteria* F = C->DBFilter();
  EXPECT_TRUE(F->IgnoreOrigin());
  F->SetAutoDataSetFilter(true);
  F->AppendCondition(nullptr, C->GetItemObject(1), fokEqual, String("n2"), "");
  F->SetActive(true);
  EXPECT_NE(T.Table->Filter().find("n2"), String::npos);
  EXPECT_TRUE(T.Table->Filtered());
  EXPECT_FALSE(F->IsFilteringRecords());
  const String Expression = T.Table->Filter();
  T.CountScrolls();
  F->MarkChanged();
  EXPECT_EQ(T.Scrolls, 0);
  F->SetActive(false);
  EXPECT_FALSE(T.Table->Filtered());
  EXPECT_EQ(T.Table->Filter(), Expression);
  // With smart refresh the controller filters the loaded records itself.
  C->DataModeController()->SetSmartRefresh(true);
  EXPECT_FALSE(F->UsesDataSetFilter());
  F->SetActive(true);
  EXPECT_TRUE(F->IsFilteringRecords());
  EXPECT_EQ(C->VisibleRowTotal(), 1);
}

TEST_F(DBDataControllerFilter, AFilterChangePostsWhatWasTypedAndTellsTheApplication) {
  auto C = MakeController(T);
  TgwDBDataFilterCriteria* F = C->DBFilter();
  F->SetOnBeforeChange(TgwDBDataFilterBeforeChangeEvent(static_cast<DBDataControllerFilter*>(this),
                                                        &DBDataControllerFilter::BeforeChange));

  ASSERT_TRUE(C->PutEditingValue(1, Variant(String("typed"))));
  F->AppendCondition(nullptr, C->GetItemObject(0), fokGreater, 1, "");
  F->SetActive(true);
  EXPECT_EQ(T.Table->State(), dsBrowse);
  EXPECT_EQ(NameOfRow(C.get(), 0), "typed");
  EXPECT_GT(BeforeCalls, 0);
  EXPECT_EQ(BeforeText, F->ComposeFilterText());
  EXPECT_FALSE(F->IsFilteringRecords());
  EXPECT_EQ(C->VisibleRowTotal(), 5);
}

} // namespace

// The provider tells the controller that its load came with the dataset's
// activation: asked to, the controller then focuses its top row.
TEST_F(DBDataController, BindingAnOpenDatasetFocusesTheTopRowWhenAsked) {
  for (const bool Asked : {false, true}) {
    SCOPED_TRACE(Asked ? "asked" : "not asked");
    T.Table->Locate("ID", 3, TLocateOptions());
    TTestDBController C(nullptr);
    C.AddItem("ID");
    C.SetKeyFieldNames("ID");
    if (Asked) C.SetOptions(C.Options() | dcoFocusTopRowAfterSorting);
    C.ChangeSortOrder(0, soDescending);
    C.SetDataSource(T.Source);
    EXPECT_EQ(C.GetFocusedRowIndex(), Asked ? 0 : 2);
    EXPECT_EQ(T["ID"]->AsInteger(), Asked ? 5 : 3);
  }
}

// Enabling the dataset's controls again after a failed delete tells every
// view; a view whose handler fails then reports that failure, and the
// controls are enabled all the same.
TEST_F(DBDataController, AViewFailingAsTheControlsComeBackAfterAFailedDeleteIsReported) {
  auto Deleting = MakeController(T);
  auto Watching = MakeController(T);
  struct THandlers {
    void RefuseDelete(TDataSet*) { throw Exception("no delete"); }
    void FailOnChange(TObject*) { throw Exception("view failed"); }
  } Handlers;
  T.Table->SetBeforeDelete(TDataSetNotifyEvent(&Handlers, &THandlers::RefuseDelete));
  Watching->SetOnDataChanged(TNotifyEvent(&Handlers, &THandlers::FailOnChange));
  Deleting->FocusRow(1);
  try {
    Deleting->DeleteFocused();
    ADD_FAILURE();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "view failed");
  }
  EXPECT_FALSE(T.Table->ControlsDisabled());
  EXPECT_EQ(T.Table->RecordCount(), 5);
  Watching->SetOnDataChanged(nullptr);
  T.Table->SetBeforeDelete(nullptr);
  Deleting->DeleteFocused();
  EXPECT_EQ(Deleting->StoredRecordTotal(), 4);
}
