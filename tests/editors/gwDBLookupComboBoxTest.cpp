// The lookup combo box over memory tables: an orders table with a lookup
// field and a list table of names. Typing, filtering against SQLite's LIKE,
// stepping and taking keys by keys and clicks; the key-text cache of grid
// mode; several key fields; the list field names; the lookup-field binding
// and its errors; circular sources through masters and nesting fields; the
// filter helper; the default lookup item; freeing things under the editor.

#include "editors/gwDBLookupComboBox.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "data/gwDBDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "data/gwDataStorage.h"
#include "editors/gwDBEdit.h"
#include "editors/gwDBEditRepository.h"
#include "editors/gwEditDBRegisteredRepositoryItems.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/db/DB.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "tests/editors/gwEditorsTestFixture.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

// Counts the dataset's own searches, and reports a master source and a
// nesting field as a dataset that follows another would.
class TCountingTable : public TzbMemData {
public:
  using TzbMemData::TzbMemData;
  bool Locate(const String& AKeys, const Variant& AValues, TLocateOptions AOptions) override {
    ++Locates;
    return TzbMemData::Locate(AKeys, AValues, AOptions);
  }
  TDataSource* DataSource() const override { return Master; }
  TField* DataSetField() const override { return Nest; }

  Integer Locates = 0;
  TDataSource* Master = nullptr;
  TField* Nest = nullptr;
};

const char* const Cities[] = {"Berlin", "Bern", "Москва", "Минск", "Oslo"};

} // namespace

class gwDBLookupComboBoxTest : public EditorsControlTest {
protected:
  void SetUp() override {
    EditorsControlTest::SetUp();
    ListId = AddField<TIntegerField>(List, "ID");
    ListName = AddField<TStringField>(List, "NAME", 40);
    ListCity = AddField<TStringField>(List, "CITY", 20);
    List->Open();
    ListSource->SetDataSet(List);
    OrderId = AddField<TIntegerField>(Orders, "ID");
    OrderCustomer = AddField<TIntegerField>(Orders, "CUST");
    Shown = AddField<TStringField>(Orders, "CUSTNAME", 40);
    Shown->SetFieldKind(fkLookup);
    Shown->SetLookupDataSet(List);
    Shown->SetLookupKeyFields("ID");
    Shown->SetLookupResultField("NAME");
    Shown->SetKeyFields("CUST");
    Orders->Open();
    OrdersSource->SetDataSet(Orders);
  }
  void TearDown() override {
    EditorsControlTest::TearDown();
    Root.reset();
  }
  template <class T> T* AddField(TDataSet* ATable, const char* AName, Integer ASize = 0) {
    auto* Field = new T(Root.get());
    Field->SetFieldName(AName);
    if (ASize) Field->SetSize(ASize);
    Field->SetDataSet(ATable);
    return Field;
  }
  void AddRow(Integer AId, const String& AName, const String& ACity = "") {
    List->Append();
    ListId->SetAsInteger(AId);
    ListName->SetAsString(AName);
    ListCity->SetAsString(ACity);
    List->Post();
  }
  // Ten names: Latin and Cyrillic, ids 1..10.
  void FillNames() {
    const char* Names[] = {"Anna", "anton", "Boris", "Bella", "Clara",
                           "Анна", "Антон", "Борис", "Вера",  "Zoe"};
    for (Integer I = 0; I < 10; ++I)
      AddRow(I + 1, Names[I], Cities[I % 5]);
    List->First();
  }
  TgwLookupComboBox* NewCombo(const String& AFields = "NAME") {
    auto* Edit = NewEdit<TgwLookupComboBox>({10, 10, 200, 31});
    TgwLookupComboBoxProperties* P = Edit->Properties();
    P->SetListSource(ListSource);
    P->SetKeyFieldNames("ID");
    P->SetListFieldNames(AFields);
    Process();
    return Edit;
  }
  // A column of a new test host whose cells show the list's NAME for an ID.
  TgwLookupComboBoxProperties* NewHostColumn(TTestInplaceHost*& AHost) {
    AHost = NewHost();
    auto* P = static_cast<TgwLookupComboBoxProperties*>(
        AHost->AddColumn(TgwLookupComboBoxProperties::StaticClass()));
    P->SetListSource(ListSource);
    P->SetKeyFieldNames("ID");
    P->SetListFieldNames("NAME");
    return P;
  }
  static TgwCustomDataController* Data(TgwLookupComboBox* AEdit) {
    return AEdit->Properties()->ListDataController();
  }
  static std::vector<String> VisibleNames(TgwLookupComboBox* AEdit) {
    std::vector<String> Shown;
    TgwCustomDataController* C = Data(AEdit);
    const Integer Column = AEdit->Properties()->EffectiveDisplayColumnIndex();
    for (Integer Row = 0; Row < C->VisibleRowTotal(); ++Row)
      Shown.push_back(C->CellText(C->RowInfoAt(Row).RecordIndex, Column));
    return Shown;
  }
  void Open(TgwLookupComboBox* AEdit) {
    AEdit->SetFocus();
    Process();
    Press(VK_F4);
    ASSERT_TRUE(AEdit->PopupOpen());
  }
  // Binds the editor's properties to a field as a dataset-bound column does.
  void Bind(TgwLookupComboBox* AEdit, TField* AField) {
    Provider.SetField(AField);
    gwAttachValuesProvider(AEdit->Properties(), &Provider);
    Process();
  }
  static String DisplayText(TgwCustomLookupEditProperties* P, const Variant& AKey) {
    String Text;
    P->DisplayTextOfKey(AKey, Text);
    return Text;
  }

  std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
  TCountingTable* List = new TCountingTable(Root.get());
  TDataSource* ListSource = new TDataSource(Root.get());
  TCountingTable* Orders = new TCountingTable(Root.get());
  TDataSource* OrdersSource = new TDataSource(Root.get());
  TIntegerField* ListId = nullptr;
  TStringField* ListName = nullptr;
  TStringField* ListCity = nullptr;
  TIntegerField* OrderId = nullptr;
  TIntegerField* OrderCustomer = nullptr;
  TStringField* Shown = nullptr;
  TgwCustomDBEditDefaultValuesProvider Provider{nullptr};
};

TEST_F(gwDBLookupComboBoxTest, TypingSearchesFiltersAndTakesTheKey) {
  FillNames();
  TgwLookupComboBox* Edit = NewCombo("NAME;CITY");
  std::vector<Integer> Reasons;
  THandler<void(TObject*, TgwCloseUpReason)> Note{
      [&](TObject*, TgwCloseUpReason R) { Reasons.push_back(R); }};
  Edit->Properties()->SetOnCloseUpWithReason(Note.Event<TgwEditCloseUpEvent>());
  Open(Edit);
  TgwCustomLookupDBGrid* Grid = Edit->Properties()->Grid();
  EXPECT_EQ(Grid->Height(), Grid->HeightForRows(8));
  Type("an");
  EXPECT_EQ(VisibleNames(Edit), (std::vector<String>{"Anna", "anton"}));
  EXPECT_EQ(Edit->Text(), "Anna");
  EXPECT_EQ(Grid->Height(), Grid->HeightForRows(2)); // the list follows
  Type("t");
  EXPECT_EQ(Edit->Text(), "anton");
  Press(VK_RETURN);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Edit->EditValue().AsInteger(), 2);
  Press(VK_F4);
  Edit->SelectRange(0, 5);
  Type("ан");
  EXPECT_EQ(VisibleNames(Edit), (std::vector<String>{"Анна", "Антон"}));
  EXPECT_EQ(Edit->Text(), "Анна"); // the list's letter case
  Press(VK_BACK);
  Press(VK_BACK);
  EXPECT_EQ(Edit->Text(), "");
  EXPECT_EQ(VisibleNames(Edit).size(), 10u);
  Press(VK_ESCAPE);
  EXPECT_FALSE(Edit->PopupOpen());
  EXPECT_EQ(Reasons, (std::vector<Integer>{gwcuAccept, gwcuCancel}));
}

TEST_F(gwDBLookupComboBoxTest, FilteredRowsMatchSqliteLike) {
  std::ifstream File(SourceTreePath("tests/oracles/vectors/lookup_like.txt"));
  ASSERT_TRUE(File.good());
  struct TCase {
    String Prefix;
    std::vector<Integer> Ids;
  };
  std::vector<TCase> Cases;
  String Line;
  while (std::getline(File, Line)) {
    if (Line.rfind("N ", 0) == 0) {
      const size_t Space = Line.find(' ', 2);
      AddRow(StrToInt(Line.substr(2, Space - 2)), Line.substr(Space + 1));
    } else if (Line.rfind("P ", 0) == 0) {
      Cases.push_back({Line.substr(2), {}});
    } else if (Line.rfind("R", 0) == 0) {
      std::istringstream Ids(Line.substr(1));
      for (Integer Id; Ids >> Id;)
        Cases.back().Ids.push_back(Id);
    }
  }
  ASSERT_EQ(Cases.size(), 25u);
  List->First();
  TgwLookupComboBox* Edit = NewCombo();
  Edit->Properties()->SetDropDownListStyle(lsEditList);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Prefix);
    Edit->SetText("");
    Process();
    Open(Edit);
    Type(Case.Prefix);
    std::vector<Integer> Ids;
    TgwCustomDataController* C = Data(Edit);
    for (Integer Row = 0; Row < C->VisibleRowTotal(); ++Row) {
      Variant Key;
      C->FetchRecordKey(C->RowInfoAt(Row).RecordIndex, Key);
      Ids.push_back(Key.AsInteger());
    }
    std::sort(Ids.begin(), Ids.end());
    EXPECT_EQ(Ids, Case.Ids);
    Press(VK_ESCAPE);
  }
}

TEST_F(gwDBLookupComboBoxTest, GridModeLocatesEachKeyOnce) {
  FillNames();
  TgwLookupComboBox* Edit = NewCombo();
  TgwLookupComboBoxProperties* P = Edit->Properties();
  P->SetGridMode(true);
  List->Locates = 0;
  EXPECT_EQ(DisplayText(P, 3), "Boris");
  EXPECT_EQ(DisplayText(P, 3), "Boris");
  EXPECT_EQ(List->Locates, 1);
  EXPECT_EQ(DisplayText(P, 99), ""); // missing: cached empty
  EXPECT_EQ(DisplayText(P, 99), "");
  EXPECT_EQ(List->Locates, 2);
  EXPECT_EQ(DisplayText(P, "x"), ""); // not convertible: empty, no escape
  EXPECT_GE(P->ListCache()->Count(), 2);
  P->SetCaseSensitiveSearch(true); // a change notice resets the cache
  List->Locates = 0;
  EXPECT_EQ(DisplayText(P, 3), "Boris");
  EXPECT_EQ(List->Locates, 1);
  // Forty key cells of twenty distinct keys: twenty searches, none again.
  P->SetCaseSensitiveSearch(false);
  List->Locates = 0;
  for (Integer Pass = 0; Pass < 2; ++Pass)
    for (Integer Cell = 0; Cell < 40; ++Cell) {
      Variant Shown;
      P->ConvertToDisplayValue(Cell % 20 + 1, Shown, false);
    }
  EXPECT_EQ(List->Locates, 20);
  P->SetGridMode(false);
  EXPECT_EQ(P->ListCache(), nullptr);
  EXPECT_EQ(DisplayText(P, 4), "Bella");
}

TEST_F(gwDBLookupComboBoxTest, GridModeSearchFollowsCaseSensitiveSearch) {
  FillNames();
  TgwLookupComboBox* Edit = NewCombo();
  TgwLookupComboBoxProperties* P = Edit->Properties();
  P->SetGridMode(true);
  EXPECT_FALSE(P->UsesIncrementalFiltering());
  const struct {
    bool CaseSensitive;
    const char* Prefix;
    Integer Id;
  } Cases[] = {{false, "bor", 3}, {true, "bor", -1}, {true, "Bor", 3}, {false, "ВЕР", 9}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Prefix);
    P->SetCaseSensitiveSearch(Case.CaseSensitive);
    const Integer Record = P->LocateRecordByText(0, Case.Prefix, true);
    if (Case.Id == -1) {
      EXPECT_EQ(Record, -1);
      continue;
    }
    ASSERT_NE(Record, -1);
    Variant Key;
    Data(Edit)->FetchRecordKey(Record, Key);
    EXPECT_EQ(Key.AsInteger(), Case.Id);
  }
}

TEST_F(gwDBLookupComboBoxTest, SeveralKeyFieldsMakeArrayKeys) {
  FillNames();
  TgwLookupComboBox* Edit = NewCombo();
  TgwLookupComboBoxProperties* P = Edit->Properties();
  P->SetKeyFieldNames("ID;CITY");
  Variant Empty;
  P->EmptyKeyValue(Empty);
  ASSERT_TRUE(VarIsArray(Empty));
  EXPECT_EQ(VarArrayHighBound(Empty, 1), 1);
  EXPECT_TRUE(VarIsNull(VarArrayGet(Empty, 0)));
  EXPECT_TRUE(VarIsNull(VarArrayGet(Empty, 1)));
  // A text of no row gives that empty key; a row's text gives its pair.
  Variant Key;
  Edit->DisplayToEditValue(String("nobody"), Key, true);
  EXPECT_TRUE(VarIsArray(Key) && VarIsNull(VarArrayGet(Key, 0)));
  Edit->DisplayToEditValue(String("Clara"), Key, true);
  ASSERT_TRUE(VarIsArray(Key));
  EXPECT_EQ(VarArrayGet(Key, 0).AsInteger(), 5);
  EXPECT_EQ(VarToStr(VarArrayGet(Key, 1)), "Oslo");
  EXPECT_EQ(DisplayText(P, Key), "Clara");
  // A single value for two key fields finds nothing and raises nothing.
  EXPECT_EQ(DisplayText(P, 5), "");
}

TEST_F(gwDBLookupComboBoxTest, ListFieldNamesMakeColumnsInOrder) {
  FillNames();
  TgwLookupComboBox* Edit = NewCombo();
  TgwLookupComboBoxProperties* P = Edit->Properties();
  Integer Notices = 0;
  THandler<void(TObject*)> Count{[&](TObject*) { ++Notices; }};
  P->SetOnPropertiesChanged(Count.Event<TNotifyEvent>());
  P->SetListFieldNames("NAME");
  EXPECT_EQ(Notices, 0);
  P->SetListFieldNames("CITY;NAME");
  EXPECT_EQ(Notices, 1);
  ASSERT_EQ(P->ListColumnCount(), 2);
  EXPECT_EQ(P->Grid()->Column(0)->FieldName(), "CITY");
  EXPECT_EQ(P->Grid()->Column(1)->FieldName(), "NAME");
  EXPECT_EQ(P->ListFieldNames(), "CITY;NAME");
  P->SetListFieldIndex(1);
  EXPECT_EQ(DisplayText(P, 6), "Анна");
  P->SetListFieldNames("CITY");
  EXPECT_EQ(P->ListFieldIndex(), 0); // re-clamped
}

// The list's sync mode and its columns' sort orders reach the list's data
// controller, go along when the properties are copied, and are stored with a
// repository item and read back.
TEST_F(gwDBLookupComboBoxTest, ListSyncModeAndSortOrdersAreCopiedAndStored) {
  FillNames();
  TgwLookupComboBox* Edit = NewCombo("CITY;NAME");
  TgwLookupComboBoxProperties* P = Edit->Properties();
  EXPECT_FALSE(P->ListOptions()->SyncMode());
  P->ListOptions()->SetSyncMode(true);
  EXPECT_TRUE(P->ListDBDataController()->DataModeController()->SyncMode());
  P->ListColumns()->Items(1)->SetSortOrder(soDescending);
  TgwCustomDataController* List = Data(Edit);
  EXPECT_EQ(List->CellText(List->RowInfoAt(0).RecordIndex, 1), "Вера"); // Cyrillic last
  TgwLookupComboBoxProperties* Copy = NewCombo()->Properties();
  Copy->Assign(P);
  EXPECT_TRUE(Copy->ListOptions()->SyncMode());
  EXPECT_EQ(Copy->ListColumns()->Items(1)->SortOrder(), soDescending);

  RegisterClasses({TgwEditRepository::StaticClass()});
  TgwEditRepository Repository(nullptr);
  Repository.SetName("Repository");
  auto* Item = Repository.AddNewItem(TgwEditRepositoryLookupComboBoxItem::StaticClass());
  Item->SetName("Names");
  Item->Properties()->Assign(P);
  const String Text = WriteComponentToText(&Repository);
  EXPECT_NE(Text.find("Properties.ListOptions.SyncMode = True"), String::npos) << Text;
  EXPECT_NE(Text.find("SortOrder = soDescending"), String::npos) << Text;
  TgwEditRepository Read(nullptr);
  ReadComponentFromText(Text, &Read);
  ASSERT_EQ(Read.Count(), 1) << Text;
  auto* Q = static_cast<TgwLookupComboBoxProperties*>(Read.Items(0)->Properties());
  EXPECT_TRUE(Q->ListOptions()->SyncMode());
  ASSERT_EQ(Q->ListColumnCount(), 2);
  EXPECT_EQ(Q->ListColumns()->Items(1)->FieldName(), "NAME");
  EXPECT_EQ(Q->ListColumns()->Items(1)->SortOrder(), soDescending);
  EXPECT_EQ(WriteComponentToText(&Read), Text);
}

TEST_F(gwDBLookupComboBoxTest, ALookupFieldDefinesTheList) {
  FillNames();
  auto* Edit = NewEdit<TgwLookupComboBox>({10, 10, 200, 31});
  TgwLookupComboBoxProperties* P = Edit->Properties();
  Bind(Edit, Shown);
  EXPECT_TRUE(P->HasLookupField());
  EXPECT_EQ(P->ListFieldNames(), "NAME");
  P->SetListFieldNames("CITY");
  ASSERT_EQ(P->ListColumnCount(), 2);
  EXPECT_EQ(P->Grid()->Column(0)->FieldName(), "NAME"); // inserted first
  EXPECT_EQ(P->ListFieldIndex(), 0);
  EXPECT_EQ(P->KeyFieldNames(), "ID");
  EXPECT_EQ(P->ListSource(), nullptr);
  EXPECT_EQ(P->ListDBDataController()->GetDataSet(), List);
  EXPECT_EQ(DisplayText(P, 7), "Антон");
  EXPECT_EQ(P->IsRawTextEditing(true), TgwEditValueSource::LookupKeys);
  EXPECT_EQ(P->IsRawTextEditing(false), TgwEditValueSource::Text);
  const std::function<void()> Setters[] = {
      [&] { P->SetKeyFieldNames("NAME"); },
      [&] { P->SetListSource(OrdersSource); },
      [&] { P->SetListFieldIndex(1); },
  };
  for (const auto& Set : Setters) {
    try {
      Set();
      ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& E) {
      EXPECT_EQ(String(E.Message()), "Property already defined by lookup field");
    }
  }
  EXPECT_EQ(P->KeyFieldNames(), "ID");
  EXPECT_EQ(P->ListFieldIndex(), 0);
  EXPECT_EQ(P->ListDBDataController()->GetDataSet(), List);
  // The field goes: the binding goes with it and the properties are free.
  delete Shown;
  Shown = nullptr;
  EXPECT_FALSE(P->HasLookupField());
  P->SetListSource(ListSource);
  P->SetKeyFieldNames("ID");
  EXPECT_EQ(DisplayText(P, 1), "Anna");
}

TEST_F(gwDBLookupComboBoxTest, CircularSourcesAreRefused) {
  FillNames();
  auto* Detail = new TCountingTable(Root.get());
  AddField<TIntegerField>(Detail, "ID");
  Detail->Open();
  auto* DetailSource = new TDataSource(Root.get());
  DetailSource->SetDataSet(Detail);
  auto* Edit = NewEdit<TgwLookupComboBox>({10, 10, 200, 31});
  TgwLookupComboBoxProperties* P = Edit->Properties();
  P->SetListSource(ListSource);
  Bind(Edit, OrderId); // an editor of the orders' ID field
  struct TCase {
    const char* Name;
    std::function<void()> Arrange;
    TDataSource* Source;
  };
  const TCase Cases[] = {
      {"the edited dataset itself", [] {}, OrdersSource},
      {"the master of the edited dataset", [&] { Orders->Master = DetailSource; }, DetailSource},
      {"the dataset holding the nesting field",
       [&] {
         Orders->Master = nullptr;
         Orders->Nest = Detail->FieldByName("ID");
       },
       DetailSource},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Case.Arrange();
    EXPECT_THROW(P->SetListSource(Case.Source), EDatabaseError);
    EXPECT_EQ(P->ListSource(), ListSource);
  }
  Orders->Nest = nullptr;
  P->SetListSource(DetailSource);
  EXPECT_EQ(P->ListSource(), DetailSource);
  try {
    P->SetListSource(OrdersSource);
  } catch (const EDatabaseError& E) {
    EXPECT_EQ(String(E.Message()), "Circular datalinks are not allowed");
  }
}

TEST_F(gwDBLookupComboBoxTest, FilterConditionsOfferEqualityAndBlanks) {
  TgwLookupComboBoxProperties P(nullptr);
  TgwFilterEditHelperClass Helper =
      gwFilterEditsControllerInstance()->HelperForPropertiesClass(P.ClassType());
  ASSERT_EQ(Helper, gwFilterEditHelper<TgwFilterLookupComboBoxHelper>());
  for (bool Ranges : {false, true}) {
    TgwFilterControlOperators Operators;
    Helper->CollectAllowedOperators(&P, TgwIntegerValueType::Class(), Ranges, Operators);
    EXPECT_EQ(Operators,
              TgwFilterControlOperators({fcopEqual, fcopNotEqual, fcopBlank, fcopNotBlank}));
  }
  EXPECT_EQ(static_cast<const TgwFilterLookupComboBoxHelper*>(Helper)->GetValueEditClass(),
            TClassOf<TgwCustomEdit>(TgwLookupComboBox::StaticClass()));
  TgwLookupComboBoxProperties Value(nullptr);
  Helper->AdjustValueEditProperties(&Value, &P, false);
  EXPECT_EQ(Value.DropDownListStyle(), lsFixedList);
  EXPECT_TRUE(Value.DropDownAutoSize());
  EXPECT_TRUE(Value.DropDownSizeable());
  EXPECT_EQ(gwEditorPropertiesRegistry()->FindByClassName("TgwLookupComboBoxProperties"),
            TgwLookupComboBoxProperties::StaticClass());
}

TEST_F(gwDBLookupComboBoxTest, LookupFieldsGetTheLookupItemWhateverTheirType) {
  TgwEditDBRegisteredRepositoryItems* Registry = gwEditDBRepositoryItemsInstance();
  auto* Item = dynamic_cast<TgwEditRepositoryLookupComboBoxItem*>(Registry->LookupItem());
  ASSERT_TRUE(Item);
  EXPECT_EQ(Item->Properties()->ListOptions()->GridLines(), glNone);
  EXPECT_FALSE(Item->Properties()->ListOptions()->ShowHeader());
  EXPECT_EQ(Item->Properties()->DropDownListStyle(), lsEditFixedList);
  TBooleanField Flag(nullptr);
  Flag.SetFieldKind(fkLookup);
  for (TField* Field : std::initializer_list<TField*>{Shown, &Flag})
    EXPECT_EQ(Registry->FindItemForField(Field), Item);
  EXPECT_NE(Registry->FindItemForField(OrderId), Item);
}

TEST_F(gwDBLookupComboBoxTest, InTheHostCellsShowTheTextsOfTheirKeys) {
  FillNames();
  TTestInplaceHost* Host = nullptr;
  TgwLookupComboBoxProperties* P = NewHostColumn(Host);
  Host->SetValue(0, 0, 3);
  Host->SetValue(0, 1, 8);
  EXPECT_EQ(P->ValueToDisplayText(3), WideString(u"Boris"));
  auto* Edit = dynamic_cast<TgwLookupComboBox*>(Host->Edit(0, 1));
  ASSERT_TRUE(Edit);
  Process();
  EXPECT_EQ(Edit->Text(), "Борис");
  Press(VK_F4);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(Edit->Text(), "Вера");
  ASSERT_TRUE(Host->HideEditor());
  EXPECT_EQ(Host->Value(0, 1).AsInteger(), 9);
}

TEST_F(gwDBLookupComboBoxTest, CellsShowTheirKeysAsEachListStyleShowsThem) {
  FillNames();
  TTestInplaceHost* Host = NewHost();
  struct TCase {
    TgwEditDropDownListStyle Style;
    const char* Keys;
    const char* ListFields;
    Integer ListFieldIndex;
    Variant Key;
    const char* Shown;
  };
  const TCase Cases[] = {
      {lsEditFixedList, "ID", "NAME", 0, 3, "Boris"},
      {lsEditFixedList, "ID", "NAME", 0, Variant(Int64(8)), "Борис"},
      {lsEditFixedList, "ID", "NAME", 0, Variant(SmallInt(1)), "Anna"},
      {lsEditFixedList, "ID", "NAME", 0, 99, ""},
      {lsEditFixedList, "ID", "NAME", 0, Null(), ""},
      {lsFixedList, "ID", "NAME", 0, 8, "Борис"},
      {lsEditList, "ID", "NAME", 0, 3, "Boris"},
      {lsEditFixedList, "ID", "NAME;CITY", 1, 3, "Москва"},
      // A text key shown in its own column shows as itself, listed or not.
      {lsEditFixedList, "NAME", "NAME", 0, "Boris", "Boris"},
      {lsEditFixedList, "NAME", "NAME", 0, "Nobody", "Nobody"},
      {lsEditList, "NAME", "NAME", 0, "Boris", "Boris"},
      // A text key shows the text of its row like any other key.
      {lsEditFixedList, "NAME", "CITY", 0, "Boris", "Москва"},
      {lsFixedList, "NAME", "CITY", 0, "Zoe", "Oslo"},
      {lsEditList, "NAME", "CITY", 0, "Anna", "Berlin"},
  };
  const auto Show = [](TgwLookupComboBoxProperties* P, const TCase& Case) {
    P->SetDropDownListStyle(Case.Style);
    P->SetKeyFieldNames(Case.Keys);
    P->SetListFieldNames(Case.ListFields);
    P->SetListFieldIndex(Case.ListFieldIndex);
    P->SetCharCase(ecNormal);
    EXPECT_EQ(P->ValueToDisplayText(Case.Key), StringToWide(Case.Shown));
    if (Case.ListFieldIndex == 0) {
      P->SetCharCase(ecUpperCase);
      EXPECT_EQ(P->ValueToDisplayText(Case.Key), StringToWide(AnsiUpperCase(Case.Shown)));
    }
  };
  const auto NewColumn = [&] {
    auto* P = static_cast<TgwLookupComboBoxProperties*>(
        Host->AddColumn(TgwLookupComboBoxProperties::StaticClass()));
    P->SetListSource(ListSource);
    return P;
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(String(Case.Keys) + " / " + Case.ListFields + " / " + VarToStr(Case.Key));
    Show(NewColumn(), Case);
  }
  // One column changed from case to case, forwards and back, binds its key and
  // list fields afresh each time.
  TgwLookupComboBoxProperties* Reused = NewColumn();
  for (const bool Back : {false, true})
    for (size_t I = 0; I < std::size(Cases); ++I) {
      const TCase& Case = Cases[Back ? std::size(Cases) - 1 - I : I];
      SCOPED_TRACE(String("reused: ") + Case.Keys + " / " + Case.ListFields + " / " +
                   VarToStr(Case.Key));
      Show(Reused, Case);
    }
  // The editor itself shows a text key's row, focused or not.
  auto* Edit = NewEdit<TgwLookupComboBox>({10, 10, 200, 31});
  TgwLookupComboBoxProperties* P = Edit->Properties();
  P->SetListSource(ListSource);
  P->SetDropDownListStyle(lsEditFixedList);
  P->SetKeyFieldNames("NAME");
  P->SetListFieldNames("CITY");
  Edit->SetEditValue("Bella");
  Process();
  EXPECT_EQ(Edit->Text(), "Минск");
  Edit->SetFocus();
  Process();
  EXPECT_EQ(Edit->Text(), "Минск");
}

TEST_F(gwDBLookupComboBoxTest, AHundredThousandRowsStandAloneInTheHostAndForALookupField) {
  List->DisableControls();
  for (Integer I = 1; I <= 100000; ++I)
    AddRow(I, (I % 2 ? "Name " : "Имя ") + IntToStr(I));
  List->EnableControls();
  List->First();
  TgwLookupComboBox* Edit = NewCombo();
  Open(Edit);
  Type("name 9999");
  // 9999 and the odd ones of 99990..99999.
  EXPECT_EQ(VisibleNames(Edit), (std::vector<String>{"Name 9999", "Name 99991", "Name 99993",
                                                     "Name 99995", "Name 99997", "Name 99999"}));
  Press(VK_RETURN);
  EXPECT_EQ(Edit->EditValue().AsInteger(), 9999);
  EXPECT_EQ(Edit->Text(), "Name 9999");
  Press(VK_DOWN);
  EXPECT_EQ(Edit->EditValue().AsInteger(), 10000);
  EXPECT_EQ(Edit->Text(), "Имя 10000");
  Edit->SetEditValue(100000);
  Process();
  EXPECT_EQ(Edit->Text(), "Имя 100000");
  {
    SCOPED_TRACE("in the host");
    TTestInplaceHost* Host = nullptr;
    TgwLookupComboBoxProperties* P = NewHostColumn(Host);
    Host->SetValue(0, 0, 77777);
    EXPECT_EQ(P->ValueToDisplayText(77777), WideString(u"Name 77777"));
    auto* Cell = dynamic_cast<TgwLookupComboBox*>(Host->Edit(0, 0));
    ASSERT_TRUE(Cell);
    Process();
    EXPECT_EQ(Cell->Text(), "Name 77777");
    Press(VK_F4);
    Type("имя 5000");
    Press(VK_RETURN);
    ASSERT_TRUE(Host->HideEditor());
    EXPECT_EQ(Host->Value(0, 0).AsInteger(), 5000);
  }
  {
    SCOPED_TRACE("as the default editor of a lookup field");
    TgwEditRepositoryItem* Default = gwEditDBRepositoryItemsInstance()->FindItemForField(Shown);
    auto* Bound = NewEdit<TgwLookupComboBox>({10, 10, 200, 31});
    Bound->Properties()->Assign(Default->Properties());
    Bind(Bound, Shown);
    EXPECT_EQ(Bound->Properties()->DropDownListStyle(), lsEditFixedList);
    Open(Bound);
    Type("name 4243");
    Press(VK_RETURN);
    EXPECT_EQ(Bound->Text(), "Name 4243");
    Press(VK_DOWN);
    EXPECT_EQ(Bound->Text(), "Имя 4244");
  }
}

// A press on the open list's scroll bar scrolls it and leaves the focus in
// the editor (the list never takes it, as for a press on its rows). The
// focus moved into the list by code closes the list, and the focus coming
// back to the editor runs its entry handler, which frees the form with the
// editor and the popup: the closing stops there.
TEST_F(gwDBLookupComboBoxTest, TheListsScrollBarAndAFormFreedWhileTheListCloses) {
  FillNames();
  TgwLookupComboBox* Edit = NewCombo();
  Edit->Properties()->SetDropDownRows(4);
  Open(Edit);
  TgwCustomLookupGrid* Grid = Edit->Properties()->ListGrid();
  ASSERT_TRUE(Grid->VertScrollBar()->Visible());
  const TRect Bar = Grid->VertScrollBar()->BoundsRect();
  Click(Grid, Bar.Left + 3, Bar.Bottom - 3);
  Process();
  EXPECT_TRUE(Edit->PopupOpen());
  EXPECT_EQ(Grid->VertScrollBar()->Position(), 1);
  EXPECT_TRUE(Edit->Focused());
  THandler<void(TObject*)> FreeForm{[&](TObject*) {
    delete Form;
    Form = nullptr;
  }};
  Edit->SetOnEnter(FreeForm.Event<TNotifyEvent>());
  Grid->SetFocus();
  Process();
  EXPECT_EQ(Form, nullptr);
}

TEST_F(gwDBLookupComboBoxTest, ThingsFreedUnderTheEditor) {
  FillNames();
  {
    SCOPED_TRACE("the properties in OnCloseUp");
    auto* Item = new TgwEditRepositoryLookupComboBoxItem(Root.get());
    auto* Edit = NewEdit<TgwLookupComboBox>({10, 10, 200, 31});
    Edit->SetRepositoryItem(Item);
    THandler<void(TObject*)> Free{[&](TObject*) { delete Item; }};
    Item->Properties()->SetOnCloseUp(Free.Event<TNotifyEvent>());
    Item->Properties()->SetListSource(OrdersSource);
    Orders->AppendRecord({1, 1});
    Item->Properties()->SetKeyFieldNames("ID");
    Item->Properties()->SetListFieldNames("ID");
    Open(Edit);
    Press(VK_ESCAPE);
    EXPECT_FALSE(Edit->PopupOpen());
    delete Edit;
  }
  {
    SCOPED_TRACE("the list dataset while the list is open");
    TgwLookupComboBox* Edit = NewCombo();
    Open(Edit);
    delete List;
    List = nullptr;
    Process();
    Press(VK_ESCAPE);
    EXPECT_EQ(Edit->Properties()->ListDBDataController()->GetDataSet(), nullptr);
    delete Edit;
  }
}
