// The vertical grid control: its defaults and category font, the row
// classes it accepts, visibility, the stored layout, renaming, copying,
// reading rows from a form description and letting go of removed rows.

#include <gtest/gtest.h>

#include "editors/gwNavigator.h"
#include "gwVGridTestFixture.h"
#include "platform/classes/FormText.h"
#include "platform/classes/StringLists.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/windows/WinMessages.h"

namespace {

using gwVGridControlTest = gwVGridTest;

TEST_F(gwVGridControlTest, ANewGridAndItsCategoryFont) {
  auto* Fresh = new TgwVirtualVerticalGrid(Form);
  EXPECT_EQ(Fresh->Width(), 200);
  EXPECT_EQ(Fresh->Height(), 150);
  EXPECT_EQ(Fresh->LayoutStyle(), lsSingleRecordView);
  EXPECT_EQ(Fresh->CategoryFont()->Style(), TFontStyles{fsBold});
  EXPECT_FALSE(Fresh->HasRows());
  EXPECT_EQ(Fresh->FirstRow(), nullptr);
  Fresh->Font()->SetStyle(TFontStyles{fsItalic});
  EXPECT_EQ(Fresh->CategoryFont()->Style(), (TFontStyles{fsItalic, fsBold}));
  Fresh->Font()->SetSize(14);
  EXPECT_EQ(Fresh->CategoryFont()->Size(), 14);
  // Band sizing is never on in the single-record layout.
  Fresh->OptionsBehavior()->SetBandSizing(true);
  Fresh->OptionsView()->SetAutoScaleBands(false);
  EXPECT_FALSE(Fresh->CanBandSizing());
  Fresh->SetLayoutStyle(lsMultiRecordView);
  EXPECT_TRUE(Fresh->CanBandSizing());
  delete Fresh;
}

TEST_F(gwVGridControlTest, OnlyTheThreeRowFamiliesAreCreated) {
  EXPECT_NE(Grid->AddRow(ClassOf<TgwCategoryRow>()), nullptr);
  TgwCustomRow* Editor = Grid->AddRow(ClassOf<TgwEditorRow>());
  EXPECT_EQ(Editor->Owner(), Form);
  EXPECT_EQ(Grid->AddChildRow(Editor, ClassOf<TgwMultiEditorRow>())->Parent(), Editor);
  const Integer Components = Form->ComponentCount();
  for (TgwCustomRowClass Class : {TgwCustomRowClass(), TgwCustomRowClass(ClassOf<TgwCustomRow>()),
                                  TgwCustomRowClass(ClassOf<TgwCustomEditorRow>())}) {
    try {
      Grid->AddRow(Class);
      ADD_FAILURE() << "accepted";
    } catch (const EgwVerticalGridError& E) {
      EXPECT_EQ(E.Message(), "Can't create row");
    }
  }
  EXPECT_EQ(Form->ComponentCount(), Components);
  EXPECT_EQ(Grid->Rows()->Count(), 3);
}

TEST_F(gwVGridControlTest, VisibleRowsFollowVisibleAndExpanded) {
  TgwCategoryRow* K = AddCategory("K");
  TgwEditorRow* Inner = AddEditor("Inner", K);
  TgwEditorRow* Hidden = AddEditor("Hidden");
  TgwEditorRow* Last = AddEditor("Last");
  Hidden->SetVisible(false);
  EXPECT_TRUE(Grid->IsRowVisible(K));
  EXPECT_TRUE(Grid->IsRowVisible(Inner));
  EXPECT_FALSE(Grid->IsRowVisible(Hidden));
  EXPECT_EQ(Grid->NextVisibleRow(Inner), Last);
  K->SetExpanded(false);
  EXPECT_FALSE(Grid->IsRowVisible(Inner));
  EXPECT_TRUE(Inner->Visible());
  EXPECT_EQ(Grid->FirstVisibleRow(), K);
  EXPECT_EQ(Grid->NextVisibleRow(K), Last);
  EXPECT_EQ(Grid->NextVisibleRow(nullptr), K);
  EXPECT_EQ(Grid->LastVisibleRow(), Last);
  EXPECT_EQ(Grid->PrevVisibleRow(Last), K);
  EXPECT_EQ(Grid->PrevVisibleRow(nullptr), Last);
  K->SetVisible(false);
  EXPECT_EQ(Grid->FirstVisibleRow(), Last);
}

TEST_F(gwVGridControlTest, StoredGridKeys) {
  TStringList Keys;
  EXPECT_TRUE(Grid->GetStoredProperties(&Keys));
  EXPECT_EQ(Keys.CommaText(), "PaintStyle,HeaderWidth,ValueWidth,NewLoad");
  EXPECT_EQ(Grid->GetStoredObjectName(), "vg");
  Grid->SetStoredPropertyValue("PaintStyle", 1);
  Grid->SetStoredPropertyValue("HeaderWidth", 160);
  Grid->SetStoredPropertyValue("ValueWidth", 10);
  Grid->SetStoredPropertyValue("Unknown", 1);
  EXPECT_EQ(Grid->OptionsView()->PaintStyle(), psClassic);
  EXPECT_EQ(Grid->OptionsView()->RowHeaderWidth(), 160);
  EXPECT_EQ(Grid->OptionsView()->ValueWidth(), 40);
  Variant Value;
  Grid->GetStoredPropertyValue("PaintStyle", Value);
  EXPECT_EQ(Value.AsInteger(), 1);
  Grid->GetStoredPropertyValue("HeaderWidth", Value);
  EXPECT_EQ(Value.AsInteger(), 160);
  Grid->GetStoredPropertyValue("NewLoad", Value);
  EXPECT_TRUE(Value.AsBoolean());
  Grid->GetStoredPropertyValue("Unknown", Value);
  EXPECT_TRUE(VarIsEmpty(Value));
  // A style this grid does not know is left out.
  Grid->SetStoredPropertyValue("PaintStyle", 7);
  Grid->SetStoredPropertyValue("PaintStyle", -1);
  EXPECT_EQ(Grid->OptionsView()->PaintStyle(), psClassic);
}

TEST_F(gwVGridControlTest, StoredChildrenAndMissingCategories) {
  TgwEditorRow* Row = AddEditor("Row");
  Row->SetName("rowFirst");
  TStringList Children;
  Grid->GetStoredChildren(&Children);
  ASSERT_EQ(Children.Count(), 1);
  EXPECT_EQ(Children.Strings(0), "");
  EXPECT_EQ(Children.Objects(0), Row);

  Grid->SetStoredPropertyValue("NewLoad", true);
  auto* First = dynamic_cast<TgwCategoryRow*>(Grid->CreateStoredChild("x", "tgwcategoryrow"));
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(First->Name(), "vgRuntimeCreatedRow");
  EXPECT_EQ(First->Parent(), nullptr);
  auto* Second = dynamic_cast<TgwCategoryRow*>(Grid->CreateStoredChild("y", "TgwCategoryRow"));
  ASSERT_NE(Second, nullptr);
  EXPECT_EQ(Second->Name(), "vgRuntimeCreatedRow1");
  EXPECT_EQ(Grid->CreateStoredChild("z", "TgwEditorRow"), nullptr);
  Children.Clear();
  Grid->GetStoredChildren(&Children);
  EXPECT_EQ(Children.CommaText(), "rowFirst,vgRuntimeCreatedRow,vgRuntimeCreatedRow1");
}

TEST_F(gwVGridControlTest, RenamingTheGridRenamesItsRows) {
  Grid->SetName("vg1");
  TgwEditorRow* Own = AddEditor("Own");
  Own->SetName("vg1Row3");
  TgwEditorRow* Plain = AddEditor("Plain");
  Plain->SetName("Row4");
  Grid->SetName("vg2");
  EXPECT_EQ(Own->Name(), "vg2Row3");
  EXPECT_EQ(Plain->Name(), "Row4");
}

TEST_F(gwVGridControlTest, SettingTheSameLayoutStyleKeepsTheViewInfo) {
  TgwCustomControlViewInfo* ViewInfo = Grid->ViewInfo();
  const Integer Before = LayoutChanges;
  Grid->SetLayoutStyle(lsSingleRecordView);
  EXPECT_EQ(Grid->ViewInfo(), ViewInfo);
  EXPECT_EQ(LayoutChanges, Before);
}

// Copying from another grid takes its layout style, options and rows, and
// leaves no update lock behind, whether it succeeds or is refused.
TEST_F(gwVGridControlTest, GridToGridAssign) {
  // Wide enough for a header of 160 beside the values' minimum.
  auto* Source = NewChild<TgwVirtualVerticalGrid>(Form, {300, 10, 560, 160});
  Source->SetLayoutStyle(lsBandsView);
  Source->OptionsView()->SetRowHeaderWidth(160);
  Source->OptionsData()->SetAppending(false);
  auto* K = static_cast<TgwCategoryRow*>(Source->AddRow(ClassOf<TgwCategoryRow>()));
  K->Properties()->SetCaption("Battle");
  auto* Inner = static_cast<TgwEditorRow*>(Source->AddChildRow(K, ClassOf<TgwEditorRow>()));
  Inner->Properties()->SetCaption("Attack");
  Inner->SetHeight(30);

  Grid->Assign(Source);
  EXPECT_EQ(Grid->UpdateLockCount(), 0);
  EXPECT_EQ(Grid->LayoutStyle(), lsBandsView);
  EXPECT_EQ(Grid->OptionsView()->RowHeaderWidth(), 160);
  EXPECT_FALSE(Grid->OptionsData()->Appending());
  EXPECT_EQ(TreeOf(Grid->Root()), "Battle:0(Attack:0)");
  TgwCustomRow* Copied = Grid->Rows()->Items(1);
  EXPECT_EQ(Copied->ID(), Inner->ID());
  EXPECT_EQ(Copied->Height(), 30);
  EXPECT_NE(Copied, Inner);
  EXPECT_EQ(Grid->ContainerCount(), 1);
  // Later rows never take a copied ID.
  EXPECT_GT(AddEditor("New")->ID(), Inner->ID());

  TStringList NotAGrid;
  EXPECT_ANY_THROW(Grid->Assign(&NotAGrid));
  EXPECT_EQ(Grid->UpdateLockCount(), 0);
}

// A row's container left behind as the search item would be read by the
// next typed character after the row went.
TEST_F(gwVGridControlTest, TheIncrementalSearchForgetsARemovedRow) {
  TgwEditorRow* Row = AddEditor("Row");
  AddEditor("Other");
  Grid->DataController()->SetStoredRecordCount(1);
  Grid->OptionsBehavior()->SetIncSearch(true);
  Grid->OptionsBehavior()->SetIncSearchItem(Row->Properties()->EditContainer());
  delete Row;
  EXPECT_EQ(Grid->OptionsBehavior()->IncSearchItem(), nullptr);
  Grid->SetFocus();
  Process();
  Grid->Perform(TWMChar::Make(WM_CHAR, 'a'));
  Process();
}

TEST_F(gwVGridControlTest, RemovingTheFocusedRowClearsTheFocus) {
  TgwEditorRow* Row = AddEditor("Row");
  TgwEditorRow* Other = AddEditor("Other");
  Grid->DataController()->SetStoredRecordCount(1);
  Grid->FocusRow(Row);
  EXPECT_EQ(Grid->FocusedRow(), Row);
  delete Row;
  EXPECT_EQ(Grid->FocusedRow(), nullptr);
  EXPECT_EQ(Grid->ContainerCount(), 1);
  Grid->FocusRow(Other);
  EXPECT_EQ(Grid->FocusedRow(), Other);
  Grid->ClearRows();
  EXPECT_EQ(Grid->FocusedRow(), nullptr);
  EXPECT_FALSE(Grid->HasRows());
  EXPECT_EQ(Grid->ContainerCount(), 0);
}

TEST_F(gwVGridControlTest, AValueThroughTheRowProperties) {
  TgwEditorRow* Row = AddEditor("Strength");
  Row->Properties()->DataBinding()->SetValueType("Integer");
  EXPECT_TRUE(VarIsEmpty(Row->Properties()->Value()) || VarIsNull(Row->Properties()->Value()));
  // Without a record the value goes nowhere.
  Row->Properties()->SetValue(5);
  Grid->DataController()->SetStoredRecordCount(1);
  Grid->DataController()->FocusRow(0);
  Row->Properties()->SetValue(100000);
  EXPECT_EQ(Row->Properties()->Value().AsInteger(), 100000);
  Variant Shown;
  Row->Properties()->EditContainer()->GetDisplayValue(nullptr, 0, Shown);
  EXPECT_EQ(Shown.AsInteger(), 100000);
}

// Rows are written under the grid and come back as the same tree.
TEST_F(gwVGridControlTest, RowsWithChildrenFromAFormDescription) {
  TgwCategoryRow* K = AddCategory("Battle");
  K->SetName("catBattle");
  TgwEditorRow* Inner = AddEditor("Attack", K);
  Inner->SetName("rowAttack");
  Inner->SetHeight(30);
  auto* Multi = static_cast<TgwMultiEditorRow*>(Grid->AddRow(ClassOf<TgwMultiEditorRow>()));
  Multi->SetName("rowRange");
  Multi->Properties()->Editors()->AddEditor()->SetCaption("Min");
  Multi->Properties()->Editors()->AddEditor()->SetCaption("Max");
  TgwEditorRow* Last = AddEditor("Defence");
  Last->SetName("rowDefence");
  Last->SetVisible(false);
  Form->SetName("CalcForm");

  const String Text = WriteComponentToText(Form);
  const size_t GridAt = Text.find("object vg: TgwVirtualVerticalGrid");
  const size_t CategoryAt = Text.find("object catBattle: TgwCategoryRow");
  const size_t InnerAt = Text.find("object rowAttack: TgwEditorRow");
  ASSERT_NE(GridAt, String::npos) << Text;
  EXPECT_LT(GridAt, CategoryAt);
  EXPECT_LT(CategoryAt, InnerAt);
  EXPECT_LT(InnerAt, Text.find("object rowRange: TgwMultiEditorRow"));

  Form->SetName("Source");
  TForm* Copy = NewForm(100, 100, 600, 400);
  ReadComponentFromText(Text, Copy);
  auto* CopyGrid = dynamic_cast<TgwVirtualVerticalGrid*>(Copy->FindComponent("vg"));
  ASSERT_NE(CopyGrid, nullptr);
  EXPECT_EQ(TreeOf(CopyGrid->Root()), "Battle:0(Attack:0) rowRange:1 Defence:2");
  auto* CopyInner = dynamic_cast<TgwEditorRow*>(Copy->FindComponent("rowAttack"));
  ASSERT_NE(CopyInner, nullptr);
  EXPECT_EQ(CopyInner->Height(), 30);
  EXPECT_EQ(CopyInner->Grid(), CopyGrid);
  auto* CopyMulti = dynamic_cast<TgwMultiEditorRow*>(Copy->FindComponent("rowRange"));
  ASSERT_NE(CopyMulti, nullptr);
  EXPECT_EQ(CopyMulti->Properties()->Editors()->Count(), 2);
  EXPECT_EQ(CopyMulti->Properties()->Editors()->Editor(1)->Caption(), "Max");
  EXPECT_FALSE(dynamic_cast<TgwEditorRow*>(Copy->FindComponent("rowDefence"))->Visible());
  EXPECT_EQ(CopyGrid->ContainerCount(), 4);
  delete Copy;
}

TEST_F(gwVGridControlTest, TheGridGoesBeforeOrAfterItsRows) {
  // Freed before its rows: the rows go with it.
  auto* First = NewChild<TgwVirtualVerticalGrid>(Form, {300, 10, 500, 160});
  TWeakRef<TgwCustomRow> Row(First->AddRow(ClassOf<TgwCategoryRow>()));
  First->AddChildRow(Row.Get(), ClassOf<TgwEditorRow>());
  delete First;
  EXPECT_FALSE(Row);
  // Rows freed one by one leave the grid whole.
  TgwCategoryRow* K = AddCategory("K");
  AddEditor("Inner", K);
  delete K;
  EXPECT_FALSE(Grid->HasRows());
  EXPECT_EQ(Grid->ContainerCount(), 0);
}

// A navigator showing the grid counts the times it is told to show its
// state again.
class TCountingNavigatorOwner : public TObject, public IgwNavigatorOwner {
public:
  HRESULT QueryInterface(const TGUID&, void**) override { return E_NOINTERFACE; }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  void NavigatorChanged(TgwNavigatorChangeType) override {}
  TRect GetNavigatorBounds() override { return {}; }
  TgwCustomNavigatorButtons* GetNavigatorButtons() override { return nullptr; }
  TCanvas* GetNavigatorCanvas() override { return nullptr; }
  TWinControl* GetNavigatorControl() override { return nullptr; }
  bool GetNavigatorFocused() override { return false; }
  TgwLookAndFeel* GetNavigatorLookAndFeel() override { return nullptr; }
  TComponent* GetNavigatorOwner() override { return nullptr; }
  bool GetNavigatorShowHint() override { return false; }
  bool GetNavigatorTabStop() override { return false; }
  void RefreshNavigator() override { ++Refreshes; }
  void NavigatorStateChanged() override {}
  Integer Refreshes = 0;
};

TEST_F(gwVGridControlTest, NavigatorsFollowDataNoticesAndDataOptions) {
  TCountingNavigatorOwner Navigator;
  Grid->NavigatorNotifier()->AddNavigator(&Navigator);
  AddEditor("Row");
  Grid->DataController()->SetStoredRecordCount(2);
  const Integer AfterRecords = Navigator.Refreshes;
  EXPECT_GT(AfterRecords, 0);
  Grid->OptionsData()->SetDeleting(false);
  EXPECT_EQ(Navigator.Refreshes, AfterRecords + 1);
  Grid->OptionsData()->SetDeleting(false);
  EXPECT_EQ(Navigator.Refreshes, AfterRecords + 1);
  Grid->NavigatorNotifier()->RemoveNavigator(&Navigator);
}

} // namespace
