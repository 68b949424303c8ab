// The dataset-bound vertical grid over a memory table: rows bound by field
// name, their captions and editors from the fields, a name that finds no
// field, multi-editor cells' names, and the grid-mode answers the layouts
// ask while scrolling, with grid mode on and off.

#include "verticalgrid/gwDBVGrid.h"

#include <memory>

#include "editors/framework/gwTextEdit.h"
#include "editors/gwCheckBox.h"
#include "gwInplaceTestFixture.h"
#include "memdata/zbmdaset.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/windows/Painting.h"
#include "verticalgrid/gwVGridController.h"
#include "verticalgrid/gwVGridScroller.h"
#include "verticalgrid/gwVGridViewInfo.h"

namespace {

class gwDBVGridTest : public gwInplaceControlTestOf<TgwDBVerticalGrid> {
protected:
  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TzbMemData* Table = new TzbMemData(Root.get());
  TDataSource* Source = new TDataSource(Root.get());

  void SetUp() override {
    gwInplaceControlTestOf<TgwDBVerticalGrid>::SetUp();
    AddField<TIntegerField>("NUM")->SetDisplayLabel("Number");
    AddField<TBooleanField>("FLAG");
    AddField<TStringField>("NAME", 10);
    Table->Open();
    for (Integer I = 1; I <= 20; ++I) {
      Table->Append();
      Table->FieldByName("NUM")->SetAsInteger(I);
      Table->FieldByName("FLAG")->SetAsBoolean(I % 2 == 0);
      Table->FieldByName("NAME")->SetAsString("n" + IntToStr(I));
      Table->Post();
    }
    Table->First();
    Source->SetDataSet(Table);
    Control->DataController()->SetDataSource(Source);
  }
  void TearDown() override {
    delete Form;
    Form = nullptr;
    Root.reset();
    GridUnits.Finalize();
  }
  template <class T> T* AddField(const char* AName, Integer Size = 0) {
    auto* Field = new T(Root.get());
    Field->SetFieldName(AName);
    if (Size) Field->SetSize(Size);
    Field->SetDataSet(Table);
    return Field;
  }
  TgwDBEditorRow* AddRow(const String& AFieldName) {
    auto* Row = static_cast<TgwDBEditorRow*>(Control->AddRow(Control->GetEditorRowClass()));
    Row->Properties()->DataBinding()->SetFieldName(AFieldName);
    Process();
    return Row;
  }
  static TgwCellEdit* CellOf(TgwDBEditorRow* ARow) { return ARow->Properties()->EditContainer(); }
};

TEST_F(gwDBVGridTest, RowsTakeTheirFieldsCaptionEditorAndValue) {
  TgwDBEditorRow* Num = AddRow("NUM");
  TgwDBEditorRow* Flag = AddRow("FLAG");
  EXPECT_EQ(Num->Properties()->DataBinding()->FieldName(), "NUM");
  EXPECT_EQ(Num->Properties()->DataBinding()->Field(), Table->FieldByName("NUM"));
  // The field's display label until a caption is given.
  EXPECT_EQ(Num->Properties()->Caption(), "Number");
  Num->Properties()->SetCaption("Count");
  EXPECT_EQ(Num->Properties()->Caption(), "Count");
  EXPECT_EQ(Num->Properties()->Value(), Variant(1));
  EXPECT_EQ(CellOf(Num)->GetValueTypeClass(), TgwIntegerValueType::Class());
  // A Boolean field without an editor of its own gets the check box.
  EXPECT_TRUE(Is<TgwCheckBoxProperties>(CellOf(Flag)->CurrentProperties()));
  EXPECT_EQ(Flag->Properties()->Value(), Variant(false));
  // Moving the dataset moves the shown record.
  Table->Next();
  Process();
  EXPECT_EQ(Num->Properties()->Value(), Variant(2));
  EXPECT_EQ(Flag->Properties()->Value(), Variant(true));
}

TEST_F(gwDBVGridTest, ANameThatFindsNoFieldShowsItselfAndBindsNoType) {
  TgwDBEditorRow* Row = AddRow("MISSING");
  EXPECT_EQ(Row->Properties()->DataBinding()->FieldName(), "MISSING");
  EXPECT_EQ(Row->Properties()->DataBinding()->Field(), nullptr);
  EXPECT_EQ(Row->Properties()->Caption(), "MISSING");
  EXPECT_EQ(Row->Properties()->DataBinding()->GetValueTypeClass(), nullptr);
  // Renamed to a real field, it binds.
  Row->Properties()->DataBinding()->SetFieldName("NAME");
  EXPECT_EQ(Row->Properties()->Caption(), "NAME");
  EXPECT_EQ(Row->Properties()->Value(), Variant(String("n1")));
}

TEST_F(gwDBVGridTest, MultiEditorCellsNameTheirField) {
  auto* Row = static_cast<TgwDBMultiEditorRow*>(Control->AddRow(Control->GetMultiEditorRowClass()));
  auto* Cell =
      static_cast<TgwDBEditorRowItemProperties*>(Row->Properties()->Editors()->AddEditor());
  Cell->SetCaption("Cost");
  EXPECT_EQ(Cell->DisplayName(), "Cost");
  Cell->DataBinding()->SetFieldName("NUM");
  EXPECT_EQ(Cell->DisplayName(), "Cost [NUM]");
  EXPECT_EQ(Cell->Value(), Variant(1));
}

TEST_F(gwDBVGridTest, GridModeAnswersOnlyInSequencedGridMode) {
  AddRow("NUM");
  TgwDBVerticalGridDataController* Data = Control->DataController();
  ASSERT_TRUE(Table->IsSequenced());
  // Off: no position, no range, no taking over of scrolling.
  EXPECT_FALSE(Data->GridMode());
  EXPECT_EQ(Data->GetPosition(), -1);
  EXPECT_EQ(Data->GetScrollRange(), -1);
  EXPECT_FALSE(Data->SetPosition(5));
  EXPECT_FALSE(Data->ScrollByOne(true));
  EXPECT_EQ(Data->GetRecordCount(), 20);
  EXPECT_EQ(Table->RecNo(), 1);

  Data->SetGridMode(true);
  Process();
  EXPECT_EQ(Data->AutoBufferCount(), 1);
  EXPECT_EQ(Data->GetRecordCount(), 20);
  EXPECT_EQ(Data->GetPosition(), 0);
  EXPECT_EQ(Data->GetScrollRange(), 20 + Data->GetVisibleRecordCount() - 1);
  EXPECT_TRUE(Data->SetPosition(9));
  EXPECT_EQ(Table->RecNo(), 10);
  EXPECT_EQ(Data->GetPosition(), 9);
  EXPECT_TRUE(Data->ScrollByOne(true));
  EXPECT_EQ(Table->RecNo(), 11);
  EXPECT_TRUE(Data->ScrollByOne(false));
  EXPECT_EQ(Table->RecNo(), 10);
  Process();
  EXPECT_EQ(static_cast<TgwDBEditorRow*>(Control->Rows()->Items(0))->Properties()->Value(),
            Variant(10));
  // While a record is being inserted the last position stands.
  Table->Insert();
  EXPECT_EQ(Data->GetPosition(), 9);
  Table->Cancel();
}

// Records side by side: a field changed in the focused record repaints
// that record's value cells alone, without laying the grid out; the other
// records keep their cells.
TEST_F(gwDBVGridTest, AChangedRecordRepaintsOnlyItsOwnValues) {
  Control->SetLayoutStyle(lsMultiRecordView);
  Control->OptionsView()->SetValueWidth(60);
  TgwDBEditorRow* Num = AddRow("NUM");
  TgwDBEditorRow* Name = AddRow("NAME");
  Table->Next();
  Process();
  auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(Control->ViewInfo());
  TgwCustomRowViewInfo* NameInfo = ViewInfo->FindRowViewInfo(Name);
  ASSERT_NE(NameInfo, nullptr);
  ASSERT_GE(NameInfo->ValueInfoCount(), 3);
  const auto TextOf = [&](Integer AShown) {
    auto* Text = dynamic_cast<TgwCustomTextEditViewInfo*>(
        ViewInfo->FindRowViewInfo(Name)->ValueInfos(AShown)->EditViewInfo());
    return Text ? Text->Text : String("<none>");
  };
  EXPECT_EQ(TextOf(1), "n2");
  Integer Layouts = 0;
  struct TCounter {
    Integer* Count;
    void Changed(TObject*) { ++*Count; }
  } Counter{&Layouts};
  Control->SetOnLayoutChanged(TNotifyEvent(&Counter, &TCounter::Changed));
  const TRect Column = NameInfo->ValueInfos(1)->ClipRect();
  ASSERT_EQ(ViewInfo->FindRowViewInfo(Num)->ValueInfos(1)->ClipRect().Left, Column.Left);
  Table->Edit();
  Process();
  Layouts = 0;
  UpdateWindow(Control->Handle());
  Table->FieldByName("NAME")->SetAsString("changed");
  RECT Dirty{};
  EXPECT_TRUE(GetUpdateRect(Control->Handle(), &Dirty, false));
  EXPECT_GE(Dirty.Left, Column.Left);
  EXPECT_LE(Dirty.Right, Column.Right);
  Process();
  EXPECT_EQ(Layouts, 0);
  EXPECT_EQ(TextOf(1), "changed");
  EXPECT_EQ(TextOf(0), "n1");
  EXPECT_EQ(TextOf(2), "n3");
  Table->Cancel();
}

// A row whose text a handler shapes gets the data's own text, not the
// editor's formatting of the value.
TEST_F(gwDBVGridTest, ADisplayTextHandlerStartsFromTheDatasOwnText) {
  struct TAppend {
    void GetText(TgwCustomRowProperties*, Integer, String& AText) { AText += "!"; }
  } Append;
  TgwDBEditorRow* Num = AddRow("NUM");
  Num->Properties()->SetEditPropertiesClassName("TgwSpinEditProperties");
  static_cast<TgwCustomTextEditProperties*>(Num->Properties()->EditProperties())
      ->SetDisplayFormat("0.00");
  const auto Shown = [&] {
    Control->LayoutChanged();
    Process();
    auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(Control->ViewInfo());
    auto* Text = dynamic_cast<TgwCustomTextEditViewInfo*>(
        ViewInfo->FindRowViewInfo(Num)->ValueInfos(0)->EditViewInfo());
    return Text ? Text->Text : String("<none>");
  };
  EXPECT_EQ(Shown(), "1.00");
  Num->Properties()->SetOnGetDisplayText(
      TgwVerticalGridGetDisplayTextEvent(&Append, &TAppend::GetText));
  EXPECT_EQ(Shown(), "1!");
  Num->Properties()->SetOnGetDisplayText({});
  EXPECT_EQ(Shown(), "1.00");
}

TEST_F(gwDBVGridTest, TheGridFreedWhileItsDatasetLives) {
  TgwDBEditorRow* Row = AddRow("NUM");
  Row->Properties()->DataBinding()->SetFieldName("FLAG");
  delete Control;
  Control = nullptr;
  Table->Next();
  Table->Edit();
  Table->FieldByName("NUM")->SetAsInteger(99);
  Table->Post();
  EXPECT_EQ(Table->FieldByName("NUM")->AsInteger(), 99);
}

// --- What a navigator asks ---------------------------------------------------------------

TEST_F(gwDBVGridTest, NavigatorButtonsMoveEditAndPost) {
  TgwDBEditorRow* Num = AddRow("NUM");
  IgwNavigator* Navigator = nullptr;
  ASSERT_TRUE(Supports(Control, Navigator));
  EXPECT_EQ(Navigator->GetNotifier(), Control->NavigatorNotifier());
  for (Integer Index : {0, 15})
    EXPECT_TRUE(Navigator->IsActionSupported(Index)) << Index;
  for (Integer Index : {16, -1})
    EXPECT_FALSE(Navigator->IsActionSupported(Index)) << Index;
  EXPECT_TRUE(Navigator->IsActive());
  EXPECT_TRUE(Navigator->IsBof());
  const struct {
    Integer Button;
    Integer RecNo;
  } Moves[] = {{3, 2}, {4, 3}, {5, 20}, {2, 19}, {1, 18}, {0, 1}, {16, 1}};
  for (const auto& Move : Moves) {
    Navigator->DoAction(Move.Button);
    Process();
    EXPECT_EQ(Table->RecNo(), Move.RecNo) << Move.Button;
  }
  // Bookmark set on record 1, then moved away and back.
  Navigator->DoAction(13);
  EXPECT_TRUE(Navigator->IsBookmarkAvailable());
  Navigator->DoAction(5);
  Navigator->DoAction(14);
  EXPECT_EQ(Table->RecNo(), 1);
  Navigator->ClearBookmark();
  EXPECT_FALSE(Navigator->IsBookmarkAvailable());
  // Edit opens the editor of the focused cell; Post writes what it holds
  // first.
  Control->FocusRow(Num);
  EXPECT_TRUE(Navigator->CanEdit());
  Navigator->DoAction(9);
  EXPECT_TRUE(Navigator->IsEditing());
  ASSERT_TRUE(Control->Controller()->EditingController()->IsEditing());
  Headless::TypeText("77");
  Navigator->DoAction(10);
  EXPECT_FALSE(Navigator->IsEditing());
  EXPECT_EQ(Table->FieldByName("NUM")->AsInteger(), 77);
  // Cancel drops an edit.
  Num->Properties()->SetValue(5);
  Navigator->DoAction(11);
  EXPECT_EQ(Table->FieldByName("NUM")->AsInteger(), 77);
  // Without editing the edit button does nothing.
  Control->OptionsData()->SetEditing(false);
  EXPECT_FALSE(Navigator->CanEdit());
  Navigator->DoAction(9);
  EXPECT_FALSE(Navigator->IsEditing());
}

TEST_F(gwDBVGridTest, NavigatorPagesByTheShownRecordsInTheMultiRecordLayout) {
  AddRow("NUM");
  Control->SetLayoutStyle(lsMultiRecordView);
  Control->SetBounds(10, 10, 560, 150);
  Process();
  auto* Controller = static_cast<TgwvgController*>(Control->Controller());
  const Integer Shown = Controller->Scroller()->Strategy()->GetVisibleRecordCount();
  ASSERT_GT(Shown, 1);
  Control->DoAction(4);
  Process();
  EXPECT_EQ(Table->RecNo(), 1 + Shown);
  Control->DoAction(1);
  Process();
  EXPECT_EQ(Table->RecNo(), 1);
}

// The dataset goes first: the grid shows nothing and can still be freed.
TEST_F(gwDBVGridTest, TheDatasetFreedUnderTheGrid) {
  TgwDBEditorRow* Row = AddRow("NUM");
  delete Table;
  Table = nullptr;
  Process();
  EXPECT_EQ(Row->Properties()->DataBinding()->Field(), nullptr);
  EXPECT_TRUE(VarIsEmpty(Row->Properties()->Value()) || VarIsNull(Row->Properties()->Value()));
  Control->Invalidate();
  Process();
}

// A handler of the grid's OnEdited frees the grid, a row or the dataset
// while the grid runs it: nothing freed is touched afterwards.
enum class TFreedByEdit { Grid, Row, Dataset };

class gwDBVGridFreedByEditTest : public gwDBVGridTest,
                                 public ::testing::WithParamInterface<TFreedByEdit> {
public:
  bool Freed = false;
  void FreeParam(TObject*, TgwCustomEditorRowProperties*) {
    Freed = true;
    switch (GetParam()) {
    case TFreedByEdit::Grid:
      delete Control;
      Control = nullptr;
      break;
    case TFreedByEdit::Row:
      delete Control->Rows()->Items(0);
      break;
    case TFreedByEdit::Dataset:
      delete Table;
      Table = nullptr;
      break;
    }
  }
};

TEST_P(gwDBVGridFreedByEditTest, NothingFreedIsTouched) {
  TgwDBEditorRow* Row = AddRow("NUM");
  Row->Properties()->SetEditPropertiesClassName("TgwSpinEditProperties");
  Control->SetOnEdited(TgwVerticalGridChangedEvent(this, &gwDBVGridFreedByEditTest::FreeParam));
  Process();
  auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(Control->ViewInfo());
  const TRect R = ViewInfo->FindRowViewInfo(Row)->ValuesAreaRect();
  Click(Control, R.Left + 5, (R.Top + R.Bottom) / 2);
  Headless::Advance(GetDoubleClickTime() + 1);
  Headless::TypeText("5");
  Headless::PressKey(VK_RETURN);
  Process();
  EXPECT_TRUE(Freed);
  if (GetParam() != TFreedByEdit::Dataset) {
    EXPECT_EQ(Table->FieldByName("NUM")->AsInteger(), 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Each, gwDBVGridFreedByEditTest,
                         ::testing::Values(TFreedByEdit::Grid, TFreedByEdit::Row,
                                           TFreedByEdit::Dataset));

} // namespace
