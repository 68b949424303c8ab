// The dataset-bound table view over memory tables: columns found by field
// name, default widths from the field's display width, one column made per
// missing field with its generated name, a moved column that keeps showing,
// sorting, filtering and writing its own field, columns of one type showing
// their own fields' display formats, grid-mode scrolling by
// record number, the registered kind, and freeing in either order.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwGraphics.h"
#include "core/gwStyles.h"
#include "grid/gwGridCustomTableController.h"
#include "grid/gwGridCustomTableViewInfo.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/FormText.h"
#include "platform/classes/WeakLinks.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "tests/grid/gwGridDBTestSupport.h"
#include "tests/grid/gwGridFixedCalendar.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

class gwGridDBTableViewTest : public gwGridDBTest {
protected:
  void SetUp() override {
    gwGridDBTest::SetUp();
    View = NewDBTableView("tvOrders");
  }
  // A table of the given string fields, open, with Rows rows: row R holds
  // "<field><R>" in each.
  TzbMemData* NewNamesTable(const std::vector<const char*>& Fields, Integer Rows) {
    TzbMemData* Table = NewTable("mdNames");
    for (const char* Name : Fields)
      AddField<TStringField>(Table, Name)->SetSize(20);
    Table->Open();
    for (Integer R = 0; R < Rows; ++R) {
      Table->Append();
      for (const char* Name : Fields)
        Table->FieldByName(Name)->SetAsString(std::string(Name) + std::to_string(R));
      Table->Post();
    }
    Table->First();
    View->DataController()->SetDataSource(NewSource(Table));
    return Table;
  }
  IgwGridDataControllerDesign* Design() const {
    IgwGridDataControllerDesign* Result = nullptr;
    EXPECT_TRUE(Supports(View->DataController(), Result));
    return Result;
  }

  TgwGridDBTableView* View = nullptr;
};

TEST_F(gwGridDBTableViewTest, AColumnIsFoundByItsFieldNameInAnyCaseTheFirstCreatedWinning) {
  NewNamesTable({"NAME", "CITY", "ÄRGER"}, 1);
  TgwGridDBColumn* City = AddDBColumn(View, "cCity", "CITY");
  TgwGridDBColumn* Name = AddDBColumn(View, "cName", "NAME");
  TgwGridDBColumn* SecondName = AddDBColumn(View, "cName2", "NAME");
  TgwGridDBColumn* Both = AddDBColumn(View, "cBoth", "NAME;CITY");
  TgwGridDBColumn* Anger = AddDBColumn(View, "cAnger", "ÄRGER");
  // Hidden and grouped columns are found like the others.
  City->SetVisible(false);
  Anger->SetGroupIndex(0);
  struct TFindCase {
    const char* Name;
    TgwGridDBColumn* Found;
  };
  const std::vector<TFindCase> Cases = {
      {"name", Name},      {"Name", Name},      {"NAME", Name},          {"city", City},
      {"ärger", Anger},    {"name;city", Both}, {"NAME; CITY", nullptr}, {"NAM", nullptr},
      {"nobody", nullptr}, {"", nullptr},
  };
  for (const TFindCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(View->FindColumnByFieldName(Case.Name), Case.Found);
  }
  EXPECT_NE(SecondName, Name);
  EXPECT_EQ(SecondName->DataBinding()->Field(), Name->DataBinding()->Field());
}

TEST_F(gwGridDBTableViewTest, ColumnCaptionsComeFromTheColumnsAndNoneForAnUnboundName) {
  TzbMemData* Table = NewNamesTable({"NAME", "CITY"}, 1);
  Table->FieldByName("CITY")->SetDisplayLabel("Town");
  TgwGridDBColumn* Name = AddDBColumn(View, "cName", "NAME");
  AddDBColumn(View, "cCity", "CITY");
  Name->SetCaption("Customer");
  IgwFieldColumnCaptions* Captions = nullptr;
  ASSERT_TRUE(Supports(View, Captions));
  String Caption = "untouched";
  EXPECT_TRUE(Captions->ColumnCaption("name", Caption));
  EXPECT_EQ(Caption, "Customer");
  // An unassigned caption is the field's display name.
  EXPECT_TRUE(Captions->ColumnCaption("CITY", Caption));
  EXPECT_EQ(Caption, "Town");
  Caption = "untouched";
  EXPECT_FALSE(Captions->ColumnCaption("RecId", Caption));
  EXPECT_EQ(Caption, "untouched");
}

TEST_F(gwGridDBTableViewTest, TheDefaultWidthIsDisplayWidthZerosPlusFourNeverBelowTheMinimum) {
  TzbMemData* Table = NewNamesTable({"NAME"}, 1);
  TgwGridDBColumn* Column = AddDBColumn(View, "cName", "NAME");
  TgwViewParams Params;
  View->Styles()->GetContentParams(nullptr, Column, Params);
  const Integer Zero = gwFontTextWidth(Params.Font, "0");
  ASSERT_GT(Zero, 2);
  struct TWidthCase {
    Integer DisplayWidth;
    Integer MinWidth;
    Integer Width;
  };
  const std::vector<TWidthCase> Cases = {
      {10, 20, 10 * Zero + 4},
      {1, 20, 20},
      {10, 10 * Zero + 30, 10 * Zero + 30},
      {3, 0, 3 * Zero + 4},
  };
  for (const TWidthCase& Case : Cases) {
    SCOPED_TRACE(Case.DisplayWidth);
    Table->FieldByName("NAME")->SetDisplayWidth(Case.DisplayWidth);
    Column->SetMinWidth(Case.MinWidth);
    EXPECT_FALSE(Column->IsWidthAssigned());
    EXPECT_EQ(Column->Width(), Case.Width);
  }
  // A name that finds no field: the plain 64, or the minimum above it.
  Column->DataBinding()->SetFieldName("MISSING");
  Column->SetMinWidth(20);
  EXPECT_EQ(Column->Width(), 64);
  Column->SetMinWidth(80);
  EXPECT_EQ(Column->Width(), 80);
}

TEST_F(gwGridDBTableViewTest, CreateAllItemsAddsColumnsForTheMissingFieldsOnly) {
  TzbMemData* Table = NewTable("mdPeople");
  AddField<TStringField>(Table, "NAME");
  AddField<TIntegerField>(Table, "1st");
  AddField<TStringField>(Table, "CITY");
  AddField<TStringField>(Table, "NOTE")->SetVisible(false);
  Table->Open();
  // Without a dataset nothing happens.
  Design()->CreateAllItems();
  EXPECT_EQ(View->ColumnCount(), 0);
  EXPECT_TRUE(Design()->HasAllItems());

  View->DataController()->SetDataSource(NewSource(Table));
  TgwGridDBColumn* City = AddDBColumn(View, "tvOrdersNAME", "CITY");
  City->SetCaption("Town");
  City->SetWidth(123);
  EXPECT_FALSE(Design()->HasAllItems());
  Design()->CreateAllItems();
  EXPECT_TRUE(Design()->HasAllItems());

  struct TMadeCase {
    const char* Field;
    const char* Name;
    bool Visible;
  };
  // The table's own RecId field comes first, hidden; NAME finds its name
  // taken by the CITY column and gets the next number.
  const std::vector<TMadeCase> Cases = {
      {"RecId", "tvOrdersRecId", false},
      {"NAME", "tvOrdersNAME1", true},
      {"1st", "tvOrdersDBColumn1st", true},
      {"NOTE", "tvOrdersNOTE", false},
  };
  ASSERT_EQ(View->ColumnCount(), Integer(Cases.size()) + 1);
  EXPECT_EQ(View->Columns(0), City);
  EXPECT_EQ(City->Caption(), "Town");
  EXPECT_EQ(City->Width(), 123);
  for (size_t I = 0; I < Cases.size(); ++I) {
    SCOPED_TRACE(Cases[I].Field);
    TgwGridDBColumn* Made = View->Columns(Integer(I) + 1);
    EXPECT_EQ(Made->DataBinding()->FieldName(), Cases[I].Field);
    EXPECT_EQ(Made->Name(), Cases[I].Name);
    EXPECT_EQ(Made->Owner(), Form);
    EXPECT_EQ(Made->Visible(), Cases[I].Visible);
    EXPECT_EQ(View->FindColumnByFieldName(Cases[I].Field), Made);
  }
  // Asked again, nothing is missing.
  Design()->CreateAllItems();
  EXPECT_EQ(View->ColumnCount(), Integer(Cases.size()) + 1);

  Design()->DeleteAllItems();
  EXPECT_EQ(View->ColumnCount(), 0);
  EXPECT_EQ(View->NextID(), 0);
}

TEST_F(gwGridDBTableViewTest, AMovedColumnShowsSortsFiltersAndWritesItsOwnField) {
  TzbMemData* Table = NewTable("mdMoved");
  AddField<TIntegerField>(Table, "NUM");
  AddField<TStringField>(Table, "WORD");
  Table->Open();
  const std::vector<std::pair<Integer, const char*>> Rows = {
      {1, "delta"}, {2, "alpha"}, {3, "charlie"}, {4, "bravo"}};
  for (const auto& [Number, Word] : Rows) {
    Table->Append();
    Table->FieldByName("NUM")->SetAsInteger(Number);
    Table->FieldByName("WORD")->SetAsString(Word);
    Table->Post();
  }
  Table->First();
  View->DataController()->SetDataSource(NewSource(Table));
  TgwGridDBColumn* Num = AddDBColumn(View, "cNum", "NUM");
  TgwGridDBColumn* Word = AddDBColumn(View, "cWord", "WORD");
  View->ChangeItemIndex(Word, 0);
  ASSERT_EQ(View->Columns(0), Word);
  EXPECT_EQ(Word->DataBinding()->FieldName(), "WORD");
  EXPECT_EQ(Num->DataBinding()->FieldName(), "NUM");

  EXPECT_EQ(ShownRowTexts(View),
            (std::vector<std::string>{"delta|1", "alpha|2", "charlie|3", "bravo|4"}));

  Word->SetSortOrder(soAscending);
  EXPECT_EQ(ShownRowTexts(View),
            (std::vector<std::string>{"alpha|2", "bravo|4", "charlie|3", "delta|1"}));

  View->FilterRow()->SetVisible(true);
  View->ViewData()->FilterRow()->SetValue(Word->Index(), "c%");
  EXPECT_EQ(ShownRowTexts(View), (std::vector<std::string>{"charlie|3"}));
  View->ViewData()->FilterRow()->SetValue(Word->Index(), Null());
  Word->SetSortOrder(soNone);

  // The focused row's cell of the moved column writes its own field.
  TgwCustomDataController* Data = View->DataController();
  Data->FocusRecord(2);
  Data->Edit();
  ASSERT_TRUE(Data->PutEditingValue(Word->Index(), "echo"));
  Data->Post();
  ASSERT_EQ(Table->RecNo(), 3);
  EXPECT_EQ(Table->FieldByName("WORD")->AsString(), "echo");
  EXPECT_EQ(Table->FieldByName("NUM")->AsInteger(), 3);
  EXPECT_EQ(ShownRowTexts(View)[2], "echo|3");
}

TEST_F(gwGridDBTableViewTest, ColumnsOfOneTypeShowTheirOwnFieldsDisplayFormats) {
  // Columns of one value type share their editor properties; each cell must
  // still format with its own column's field, painted as when laid out.
  TSavedLocale SavedLocale;
  FormatSettings = DefaultFormatSettings();
  TzbMemData* Table = NewTable("mdFormats");
  AddField<TFloatField>(Table, "ONE")->SetDisplayFormat("0.0");
  AddField<TFloatField>(Table, "THREE")->SetDisplayFormat("0.000");
  AddField<TFloatField>(Table, "PLAIN");
  Table->Open();
  for (const double Value : {1.5, 2.75, 10.0}) {
    Table->Append();
    for (const char* Name : {"ONE", "THREE", "PLAIN"})
      Table->FieldByName(Name)->SetAsFloat(Value);
    Table->Post();
  }
  Table->First();
  View->DataController()->SetDataSource(NewSource(Table));
  for (const char* Name : {"ONE", "THREE", "PLAIN"})
    AddDBColumn(View, (std::string("c") + Name).c_str(), Name);
  Form->Show();
  Process();
  const std::vector<std::string> Expected{"1.5|1.500|1.5", "2.8|2.750|2.75", "10.0|10.000|10"};
  TgwGridRowsViewInfo* Painted = View->TableViewInfo()->RowsViewInfo();
  ASSERT_EQ(Painted->PlacedCount(), 3);
  for (Integer Position = 0; Position < 3; ++Position) {
    TgwCustomGridRowViewInfo* Row = Painted->Rows(Position);
    String Text;
    for (Integer I = 0; I < Row->CellCount(); ++I)
      Text += (I ? "|" : "") + Row->Cells(I)->Text();
    EXPECT_EQ(Text, Expected[size_t(Position)]);
  }
  EXPECT_EQ(ShownRowTexts(View), Expected);
}

TEST_F(gwGridDBTableViewTest, InGridModeTheScrollPositionIsTheRecordNumberLessOne) {
  TzbMemData* Table = NewNamesTable({"NAME"}, 40);
  AddDBColumn(View, "cName", "NAME");
  Form->Show();
  Process();
  TgwGridDBDataController* Data = View->DataController();
  ASSERT_TRUE(Table->IsSequenced());
  // Out of grid mode the controller leaves the scroll bar to the rows.
  EXPECT_FALSE(Data->CanScrollByRecNo());
  EXPECT_EQ(Data->GridModeScrollBarPosition(), -1);
  EXPECT_EQ(Data->GridModeLastVisibleRecord(), -1);
  EXPECT_FALSE(Data->GridModeScrollTo(9));
  EXPECT_EQ(Table->RecNo(), 1);

  Data->DataModeController()->SetGridMode(true);
  Process();
  ASSERT_TRUE(Data->CanScrollByRecNo());
  const Integer Shown = View->TableViewInfo()->RowsViewInfo()->VisibleCount();
  ASSERT_GT(Shown, 1);
  EXPECT_EQ(Data->AutoBufferCount(), Shown);
  EXPECT_EQ(Data->GridModeLastVisibleRecord(), 40 + Shown - 1);
  for (Integer Position : {9, 0, 39, 20}) {
    SCOPED_TRACE(Position);
    EXPECT_TRUE(Data->GridModeScrollTo(Position));
    EXPECT_EQ(Table->RecNo(), Position + 1);
    EXPECT_EQ(Data->GridModeScrollBarPosition(), Position);
    EXPECT_EQ(Table->FieldByName("NAME")->AsString(), "NAME" + std::to_string(Position));
  }
  EXPECT_TRUE(Data->GridModeStep(true));
  EXPECT_EQ(Table->RecNo(), 22);
  EXPECT_TRUE(Data->GridModeStep(false));
  EXPECT_EQ(Table->RecNo(), 21);

  // Cells that grow with their content: the rows are no longer one height.
  View->OptionsView()->SetCellAutoHeight(true);
  EXPECT_FALSE(Data->CanScrollByRecNo());
  EXPECT_FALSE(Data->GridModeScrollTo(3));
  EXPECT_EQ(Table->RecNo(), 21);
}

TEST_F(gwGridDBTableViewTest, TheKindIsRegisteredAndAFormDescriptionKeepsTheBindings) {
  TgwGridRegisteredViews* Kinds = gwGridRegisteredViews();
  const Integer Kind = Kinds->IndexOfClass(TgwGridDBTableView::StaticClass());
  ASSERT_GE(Kind, 0);
  EXPECT_EQ(Kinds->DescriptionAt(Kind), "DB Table");
  TzbMemData* Table = NewNamesTable({"NAME", "CITY"}, 3);
  TDataSource* Source = View->DataController()->DataSource();
  Source->SetName("dsNames");
  AddDBColumn(View, "cCity", "CITY");
  AddDBColumn(View, "cName", "NAME")->SetCaption("Customer");
  View->DataController()->SetKeyFieldNames("NAME");
  const String Text = WriteComponentToText(Form);
  for (const char* Line :
       {"DataController.DataSource = dsNames", "DataController.KeyFieldNames = 'NAME'",
        "DataBinding.FieldName = 'CITY'", "DataBinding.FieldName = 'NAME'"})
    EXPECT_NE(Text.find(Line), String::npos) << Line << "\n" << Text;
  // The type comes from the field, and the options are the defaults: neither is stored.
  EXPECT_EQ(Text.find("ValueType"), String::npos) << Text;
  EXPECT_EQ(Text.find("DataController.Options"), String::npos) << Text;
  (void)Table;
}

TEST_F(gwGridDBTableViewTest, TheControllerOptionsAreStoredByNameAsTheirBits) {
  TgwGridDBDataController* Data = View->DataController();
  EXPECT_EQ(Data->Options(),
            dcoAssignGroupingValues | dcoAssignMasterDetailKeys | dcoSaveExpanding);
  Data->SetOptions(dcoImmediatePost);
  const String Text = WriteComponentToText(Form);
  EXPECT_NE(Text.find("DataController.Options = [dcoImmediatePost]"), String::npos) << Text;

  TgwGridDBTableView Read(nullptr);
  ReadComponentFromText("object tvRead: TgwGridDBTableView\n"
                        "  DataController.Options = [dcoAnsiSort, dcoGroupsAlwaysExpanded]\n"
                        "end\n",
                        &Read);
  EXPECT_EQ(Read.DataController()->Options(), dcoAnsiSort | dcoGroupsAlwaysExpanded);
}

// The view's own navigator acts on the view and, unlike a stand-alone
// one, deletes without asking: the view stores that, and a description
// can ask for the question back.
TEST_F(gwGridDBTableViewTest, TheNavigatorButtonsActOnTheViewAndAskOnlyWhenStoredSo) {
  TgwNavigatorControlButtons* Buttons = View->NavigatorButtons();
  EXPECT_EQ(Buttons->Navigator(), static_cast<IgwNavigator*>(View));
  EXPECT_EQ(Buttons->GetOwner(), View);
  EXPECT_FALSE(Buttons->ConfirmDelete());
  EXPECT_NE(WriteComponentToText(Form).find("NavigatorButtons.ConfirmDelete = False"),
            String::npos);

  TgwGridDBTableView Read(nullptr);
  ReadComponentFromText("object tvRead: TgwGridDBTableView\n"
                        "  NavigatorButtons.ConfirmDelete = True\n"
                        "end\n",
                        &Read);
  EXPECT_TRUE(Read.NavigatorButtons()->ConfirmDelete());
  EXPECT_EQ(WriteComponentToText(&Read).find("ConfirmDelete"), String::npos);
  View->NavigatorButtons()->Assign(Read.NavigatorButtons());
  EXPECT_TRUE(Buttons->ConfirmDelete());
}

// A required field left empty: the post fails and the grid edits that
// field's cell of the new row, as the dataset asks its controls to.
TEST_F(gwGridDBTableViewTest, APostMissingARequiredFieldEditsItsCell) {
  TzbMemData* Table = NewNamesTable({"NAME", "CITY"}, 2);
  AddDBColumn(View, "cName", "NAME");
  TgwGridDBColumn* City = AddDBColumn(View, "cCity", "CITY");
  Table->FieldByName("CITY")->SetRequired(true);
  Form->Show();
  Process();
  View->Site()->SetFocus();
  Table->Append();
  Table->FieldByName("NAME")->SetAsString("new");
  EXPECT_THROW(Table->Post(), Exception);
  Process();
  TgwGridEditingController* Editing = View->TableController()->EditingController();
  EXPECT_EQ(Editing->EditingItem(), City);
  EXPECT_EQ(View->TableController()->FocusedItem(), City);
  EXPECT_TRUE(View->DataController()->IsEditingRecord());
}

TEST_F(gwGridDBTableViewTest, TheTableOrTheViewGoesFirstWhileARowIsFocused) {
  for (bool TableFirst : {true, false}) {
    SCOPED_TRACE(TableFirst);
    TgwGridDBTableView* Shown = NewDBTableView(TableFirst ? "tvA" : "tvB");
    TzbMemData* Table = NewTable(TableFirst ? "mdA" : "mdB");
    AddField<TStringField>(Table, "NAME");
    Table->Open();
    for (const char* Name : {"x", "y", "z"}) {
      Table->Append();
      Table->FieldByName("NAME")->SetAsString(Name);
      Table->Post();
    }
    Shown->DataController()->SetDataSource(NewSource(Table));
    AddDBColumn(Shown, TableFirst ? "cA" : "cB", "NAME");
    Shown->DataController()->FocusRecord(1);
    Form->Show();
    Process();
    TWeakRef<TgwGridDBTableView> Alive(Shown);
    if (TableFirst) {
      delete Table;
      Process();
      EXPECT_EQ(Shown->DataController()->GetDataSet(), nullptr);
      EXPECT_EQ(Shown->DataController()->StoredRecordTotal(), 0);
    } else {
      delete Shown;
      Process();
      EXPECT_FALSE(Alive);
      Table->Next();
    }
  }
}

// A dataset's date field groups by periods relative to today and its
// filter drops the time, as an unbound column does.
TEST_F(gwGridDBTableViewTest, ADateFieldGroupsByPeriodsAndFiltersByDay) {
  TFixedCalendar Calendar;
  const TDateTime Today = EncodeDate(2024, 1, 10);
  Calendar.Set(Today + EncodeTime(12, 0, 0, 0), 1);
  TzbMemData* Table = NewTable("mdDays");
  AddField<TIntegerField>(Table, "NUM");
  AddField<TDateTimeField>(Table, "DAY");
  Table->Open();
  const TDateTime Moments[] = {Today - 1 + EncodeTime(23, 0, 0, 0),
                               Today + EncodeTime(8, 0, 0, 0),
                               Today + 2,
                               Today - 2 + EncodeTime(6, 0, 0, 0),
                               Today - 21,
                               Today - 7 + EncodeTime(1, 0, 0, 0)};
  for (Integer R = 0; R < 6; ++R) {
    Table->Append();
    Table->FieldByName("NUM")->SetAsInteger(R);
    Table->FieldByName("DAY")->SetAsDateTime(Moments[R]);
    Table->Post();
  }
  View->DataController()->SetDataSource(NewSource(Table));
  AddDBColumn(View, "cNum", "NUM");
  TgwGridDBColumn* Day = AddDBColumn(View, "cDay", "DAY");
  Day->SetCaption("Day");
  Day->SetDateTimeGrouping(dtgRelativeToToday);
  Day->SetGroupIndex(0);
  Process();
  TgwCustomDataController* Data = View->DataController();
  Data->ExpandAllGroups();
  std::vector<std::string> Listed;
  for (Integer I = 0; I < View->ViewData()->RecordCount(); ++I) {
    TgwCustomGridRecord* Record = View->ViewData()->RecordOfRow(I);
    String Text;
    if (auto* Group = dynamic_cast<TgwGridGroupRow*>(Record))
      Group->GroupText(Text);
    else
      Text = "#" + std::to_string(Data->CellValue(Record->RecordIndex(), 0).AsInteger());
    Listed.push_back(Text);
  }
  EXPECT_EQ(Listed, (std::vector<std::string>{"Day : Last month", "#4", "Day : Last week", "#5",
                                              "Day : This week", "#3", "#2", "Day : Yesterday",
                                              "#0", "Day : Today", "#1"}));
  View->DateTimeHandling()->SetIgnoreTimeForFiltering(true);
  TgwCustomDataField* Field = Data->FieldOfItemIndex(Day->Index());
  EXPECT_EQ(VarToDateTime(Data->GetFilterDataValue(0, Field)), Today - 1);
  View->DateTimeHandling()->SetIgnoreTimeForFiltering(false);
  EXPECT_EQ(VarToDateTime(Data->GetFilterDataValue(0, Field)), Moments[0]);
}

} // namespace
