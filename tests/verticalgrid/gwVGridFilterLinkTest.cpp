// What the vertical grid offers the filter builder: the filterable cells
// numbered without gaps, empty answers for an index that finds none, a
// filter built on the second editor row that a filter file brings back to
// the same row, and the builder dialog run by the navigator's filter button.

#include <filesystem>

#include "data/gwDataFilter.h"
#include "data/gwFilterOperators.h"
#include "editors/gwButtons.h"
#include "editors/gwCheckBox.h"
#include "editors/gwImage.h"
#include "editors/gwNavigator.h"
#include "filtercontrol/gwFilterControl.h"
#include "filtercontrol/gwFilterControlDialog.h"
#include "gwVGridTestFixture.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Labels.h"
#include "platform/controls/Screen.h"
#include "verticalgrid/gwVGridViewInfo.h"

namespace {

namespace fs = std::filesystem;

class gwVGridFilterLinkTest : public gwVGridTest {
protected:
  TgwEditorRow* AddKindRow(const String& ACaption, const String& AKind,
                           TgwCustomRow* AParent = nullptr) {
    TgwEditorRow* Row = AddEditor(ACaption, AParent);
    if (!AKind.empty()) Row->Properties()->SetEditPropertiesClassName(AKind);
    return Row;
  }
  std::vector<String> Captions() {
    std::vector<String> Result;
    for (Integer I = 0; I < Grid->GetCount(); ++I) {
      String Caption;
      Grid->GetCaption(I, Caption);
      Result.push_back(Caption);
    }
    return Result;
  }
  static TgwCellEdit* CellOf(TgwEditorRow* ARow) { return ARow->Properties()->EditContainer(); }
};

TEST_F(gwVGridFilterLinkTest, NoItemsAnswerEmpty) {
  EXPECT_EQ(Grid->GetCount(), 0);
  TgwEditorRow* Row = AddKindRow("a", "");
  Row->Properties()->Options()->SetFiltering(false);
  EXPECT_EQ(Grid->GetCount(), 0);
  for (Integer Index : {0, -1, 5}) {
    SCOPED_TRACE(Index);
    String Caption = "x", FieldName = "x", LinkName = "x";
    Grid->GetCaption(Index, Caption);
    Grid->GetFieldName(Index, FieldName);
    Grid->GetItemLinkName(Index, LinkName);
    EXPECT_EQ(Caption, "");
    EXPECT_EQ(FieldName, "");
    EXPECT_EQ(LinkName, "");
    EXPECT_EQ(Grid->GetItemLink(Index), nullptr);
    EXPECT_EQ(Grid->GetItemLinkID(Index), -1);
    EXPECT_EQ(Grid->GetProperties(Index), nullptr);
    EXPECT_EQ(Grid->GetValueType(Index), nullptr);
  }
  IgwFilterControl* Link = nullptr;
  EXPECT_TRUE(Supports(Grid, Link));
  EXPECT_EQ(Link->GetCriteria(), Grid->DataController()->Filter());
}

TEST_F(gwVGridFilterLinkTest, ItemsAreNumberedWithoutGapsOverRowsAndCells) {
  TgwCategoryRow* Category = AddCategory("category");
  TgwEditorRow* First = AddKindRow("first", "", Category);
  AddKindRow("picture", "TgwImageProperties", Category); // cannot filter
  TgwEditorRow* Off = AddKindRow("off", "");
  Off->Properties()->Options()->SetFiltering(false);
  auto* Multi = static_cast<TgwMultiEditorRow*>(Grid->AddRow(ClassOf<TgwMultiEditorRow>()));
  Multi->Properties()->Editors()->AddEditor()->SetCaption("left");
  Multi->Properties()->Editors()->AddEditor()->SetCaption("right");
  TgwEditorRow* Last = AddKindRow("last", "TgwCheckBoxProperties");
  EXPECT_EQ(Captions(), (std::vector<String>{"first", "left", "right", "last"}));
  EXPECT_EQ(Grid->GetItemLink(0), CellOf(First));
  EXPECT_EQ(Grid->GetItemLinkID(3), CellOf(Last)->ItemIndex());
  EXPECT_TRUE(Is<TgwCheckBoxProperties>(Grid->GetProperties(3)));
  // Field names: an editor row's own properties have ID 0, cells count
  // within their row.
  const std::vector<String> Expected{"Item0", "Item0", "Item1", "Item0"};
  for (Integer I = 0; I < 4; ++I) {
    String Name;
    Grid->GetFieldName(I, Name);
    EXPECT_EQ(Name, Expected[size_t(I)]) << I;
  }
  // The image row switched to a filtering editor joins in its place.
  static_cast<TgwEditorRow*>(Grid->Rows()->Items(2))->Properties()->SetEditPropertiesClassName("");
  EXPECT_EQ(Captions(), (std::vector<String>{"first", "picture", "left", "right", "last"}));
}

TEST_F(gwVGridFilterLinkTest, AFilterFileBringsTheConditionBackToTheSecondRow) {
  AddKindRow("first", "");
  TgwEditorRow* Second = AddKindRow("second", "");
  AddKindRow("third", "");
  Grid->DataController()->SetStoredRecordCount(1);
  auto* Builder = new TgwFilterControl(Form);
  Builder->SetBounds(300, 10, 250, 150);
  Builder->SetParent(Form);
  Builder->SetLinkComponent(Grid);
  Process();
  Builder->AddCondition(nullptr);
  auto* Condition = dynamic_cast<TgwCustomFilterControl::TConditionRow*>(Builder->Rows(1));
  ASSERT_NE(Condition, nullptr);
  Condition->SetItemIndex(1);
  Condition->SetOperator(fcopEqual);
  Condition->Values(0) = gwFilterControl::TgwValueInfo("b", "b");
  Builder->ApplyFilter();
  TgwFilterCriteriaItemList* Root = Grid->DataController()->Filter()->Root();
  ASSERT_EQ(Root->ChildCount(), 1);
  EXPECT_EQ(static_cast<TgwFilterCriteriaItem*>(Root->ChildAt(0))->GetTarget(), CellOf(Second));

  const fs::path File = fs::temp_directory_path() / "gw_vgrid_second_row.flt";
  Builder->SaveToFile(File.string());
  Grid->DataController()->Filter()->DeleteAllItems();
  Builder->Clear();
  Builder->LoadFromFile(File.string());
  fs::remove(File);
  Condition = dynamic_cast<TgwCustomFilterControl::TConditionRow*>(Builder->Rows(1));
  ASSERT_NE(Condition, nullptr);
  EXPECT_EQ(Condition->ItemLink(), CellOf(Second));
  EXPECT_EQ(Condition->ItemText(), "second");
  Builder->ApplyFilter();
  Root = Grid->DataController()->Filter()->Root();
  ASSERT_EQ(Root->ChildCount(), 1);
  EXPECT_EQ(static_cast<TgwFilterCriteriaItem*>(Root->ChildAt(0))->GetTarget(), CellOf(Second));
}

// The navigator's filter button runs the builder over the grid's cells; a
// condition made there and confirmed filters the records, Cancel changes
// nothing.
TEST_F(gwVGridFilterLinkTest, TheFilterButtonRunsTheBuilderDialogOverTheCells) {
  TUnitList DialogUnits{ExtCtrlsUnit(), LabelsUnit(), DialogsUnit(), gwFilterControlDialogUnit()};
  DialogUnits.Initialize();
  AddKindRow("first", "");
  TgwEditorRow* Second = AddKindRow("second", "");
  Grid->DataController()->SetStoredRecordCount(3);
  const char* Values[] = {"a", "b", "c"};
  for (Integer R = 0; R < 3; ++R)
    CellOf(Second)->SetRecordValue(R, Values[R]);
  Process();
  Integer Shown = 0;
  struct TCounter {
    Integer* Count;
    void Shown(TObject*) { ++*Count; }
  } Counter{&Shown};
  Grid->SetOnFilterControlDialogShow(TNotifyEvent(&Counter, &TCounter::Shown));
  IgwNavigator* Navigator = nullptr;
  ASSERT_TRUE(Supports(Grid, Navigator));

  std::vector<String> Listed;
  Headless::WhenIdle([&] {
    auto* Dialog = dynamic_cast<TfmFilterControlDialog*>(Screen->ActiveForm());
    ASSERT_NE(Dialog, nullptr);
    TgwCustomFilterControl* Control = Dialog->FilterControl();
    for (Integer I = 0; I < Grid->GetCount(); ++I) {
      String Caption;
      Grid->GetCaption(I, Caption);
      Listed.push_back(Caption);
    }
    Control->AddCondition(nullptr);
    auto* Condition = dynamic_cast<TgwCustomFilterControl::TConditionRow*>(Control->Rows(1));
    ASSERT_NE(Condition, nullptr);
    Condition->SetItemIndex(1);
    Condition->SetOperator(fcopEqual);
    Condition->Values(0) = gwFilterControl::TgwValueInfo("b", "b");
    Click(Dialog->btOk, 10, 10);
  });
  Navigator->DoAction(gwnbFilter);
  Process();
  EXPECT_EQ(Listed, (std::vector<String>{"first", "second"}));
  EXPECT_EQ(Shown, 1);
  EXPECT_TRUE(Grid->DataController()->Filter()->Active());
  ASSERT_EQ(Grid->DataController()->VisibleRowTotal(), 1);
  EXPECT_EQ(Second->Properties()->Value(), Variant(String("b")));

  Headless::WhenIdle([&] {
    auto* Dialog = dynamic_cast<TfmFilterControlDialog*>(Screen->ActiveForm());
    ASSERT_NE(Dialog, nullptr);
    Dialog->FilterControl()->Clear();
    Click(Dialog->btCancel, 10, 10);
  });
  Grid->ShowFilterBuilder();
  Process();
  EXPECT_EQ(Shown, 2);
  EXPECT_EQ(Grid->DataController()->VisibleRowTotal(), 1);
  DialogUnits.Finalize();
}

} // namespace
