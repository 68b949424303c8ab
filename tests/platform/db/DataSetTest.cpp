#include <functional>
#include <tuple>

#include "DbTestSupport.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/UnitRegistry.h"

namespace {

using DataSetTest = DbTest;

std::vector<Integer> Ids(TDataSet& Table) {
  std::vector<Integer> Result;
  Table.First();
  while (!Table.Eof()) {
    Result.push_back(Table.FieldByName("ID")->AsInteger());
    Table.Next();
  }
  return Result;
}

TEST_F(DataSetTest, ClosedAndEmptyDataSetsRefuseWithTheirMessages) {
  TArrayDataSet Table(nullptr);
  Table.SetName("Table");
  Table.FieldDefs()->Add("ID", ftInteger);
  EXPECT_EQ(DatabaseErrorOf([&] { Table.Next(); }),
            "Table: Cannot perform this operation on a closed dataset");
  Table.Open();
  EXPECT_TRUE(Table.IsEmpty());
  EXPECT_TRUE(Table.Bof() && Table.Eof());
  EXPECT_EQ(Table.RecNo(), 0);
  EXPECT_EQ(DatabaseErrorOf([&] { Table.Delete(); }),
            "Table: Cannot perform this operation on an empty dataset");
  EXPECT_EQ(DatabaseErrorOf([&] { Table.Post(); }), "Table: Dataset not in edit or insert mode");
  EXPECT_EQ(DatabaseErrorOf([&] { Table.FieldByName("NOPE"); }), "Table: Field 'NOPE' not found");
  EXPECT_EQ(Table.FindField("nope"), nullptr);
  EXPECT_EQ(Table.FindField("id"), Table.Fields()->Fields(0));
  // Editing an empty dataset inserts.
  Table.Edit();
  EXPECT_EQ(Table.State(), dsInsert);
}

TEST_F(DataSetTest, FieldsAttachOnlyToClosedDataSets) {
  auto Table = MakeTable(1);
  TIntegerField Extra(nullptr);
  Extra.SetFieldName("EXTRA");
  EXPECT_EQ(DatabaseErrorOf([&] { Extra.SetDataSet(Table.get()); }),
            "Table: Cannot perform this operation on an open dataset");
  Table->Close();
  EXPECT_EQ(Table->FieldCount(), 0) << "default fields go with the cursor";
  TIntegerField Id(nullptr);
  Id.SetFieldName("ID");
  Id.SetDataSet(Table.get());
  TIntegerField Twin(nullptr);
  Twin.SetFieldName("id");
  EXPECT_EQ(DatabaseErrorOf([&] { Twin.SetDataSet(Table.get()); }),
            "Table: Duplicate field name 'id'");
  Table->Open();
  EXPECT_FALSE(Table->DefaultFields());
  EXPECT_EQ(Table->FieldCount(), 1);
  EXPECT_EQ(Id.AsInteger(), 1);
  Table->Close();
  EXPECT_EQ(Table->FieldCount(), 1) << "persistent fields stay";

  TStringField Wrong(nullptr);
  Wrong.SetFieldName("QTY");
  Wrong.SetDataSet(Table.get());
  EXPECT_EQ(DatabaseErrorOf([&] { Table->Open(); }),
            "Table: Type mismatch for field 'QTY', expecting: String actual: Integer");
  EXPECT_FALSE(Table->Active());
  Wrong.SetDataSet(nullptr);
  Id.SetDataSet(nullptr);
}

TEST_F(DataSetTest, NavigationAndRecordNumbers) {
  auto Table = MakeTable();
  EXPECT_EQ(Ids(*Table), (std::vector<Integer>{1, 2, 3, 4, 5}));
  Table->Last();
  EXPECT_TRUE(Table->Eof());
  EXPECT_EQ(Table->RecNo(), 5);
  EXPECT_EQ(Table->MoveBy(-10), -4);
  EXPECT_TRUE(Table->Bof());
  EXPECT_EQ(Table->RecordCount(), 5);
  Table->SetRecNo(3);
  EXPECT_EQ(Table->FieldByName("ID")->AsInteger(), 3);
  Table->SetRecNo(9);
  EXPECT_EQ(Table->RecNo(), 3) << "out of range changes nothing";
}

TEST_F(DataSetTest, InsertAppendDeleteAndTheirPositions) {
  auto Table = MakeTable(3);
  Table->SetRecNo(2);
  Table->InsertRecord({20, "x", 0});
  EXPECT_EQ(Table->FieldByName("ID")->AsInteger(), 20);
  Table->AppendRecord({30});
  EXPECT_TRUE(Table->FieldByName("NAME")->IsNull());
  EXPECT_FALSE(Table->Modified()) << "the added record is stored, not pending";
  EXPECT_EQ(Ids(*Table), (std::vector<Integer>{1, 20, 2, 3, 30}));
  Table->SetRecNo(2);
  Table->Delete();
  EXPECT_EQ(Table->FieldByName("ID")->AsInteger(), 2) << "the next record becomes current";
  Table->Last();
  Table->Delete();
  EXPECT_EQ(Table->FieldByName("ID")->AsInteger(), 3) << "the previous one when the last goes";
  Table->Edit();
  Table->SetFields({Variant(), "y", Null()});
  Table->Post();
  EXPECT_EQ(Table->FieldByName("ID")->AsInteger(), 3);
  EXPECT_EQ(Table->FieldByName("NAME")->AsString(), "y");
  EXPECT_TRUE(Table->FieldByName("QTY")->IsNull());
  Table->Edit();
  Table->ClearFields();
  EXPECT_TRUE(Table->FieldByName("ID")->IsNull());
  Table->Cancel();
  EXPECT_EQ(Table->FieldByName("ID")->AsInteger(), 3);
}

TEST_F(DataSetTest, CheckBrowseModePostsOnlyModifiedRecords) {
  auto Table = MakeTable(2);
  Integer Posts = 0, Cancels = 0;
  struct TCounter {
    Integer* Count;
    void Fire(TDataSet*) { ++*Count; }
  } PostCounter{&Posts}, CancelCounter{&Cancels};
  Table->SetAfterPost(TDataSetNotifyEvent(&PostCounter, &TCounter::Fire));
  Table->SetAfterCancel(TDataSetNotifyEvent(&CancelCounter, &TCounter::Fire));
  Table->Edit();
  Table->CheckBrowseMode();
  Table->Edit();
  Table->FieldByName("QTY")->SetAsInteger(7);
  Table->CheckBrowseMode();
  Table->Insert();
  Table->Next(); // leaving an untouched new record drops it
  EXPECT_EQ(Posts, 1);
  EXPECT_EQ(Cancels, 2);
  EXPECT_EQ(Table->RecordCount(), 2);
}

TEST_F(DataSetTest, ErrorEventsRetryOrAbort) {
  auto Table = MakeTable(1);
  Table->FieldByName("NAME")->SetRequired(true);
  struct THandler {
    TDataAction Answer;
    Integer Calls = 0;
    void Failed(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action) {
      ++Calls;
      EXPECT_EQ(E.Message(), "Field 'NAME' must have a value");
      if (Answer == daRetry) DataSet->FieldByName("NAME")->SetAsString("fixed");
      Action = Answer;
    }
  } Retry{daRetry}, Quiet{daAbort};
  Table->SetOnPostError(TDataSetErrorEvent(&Retry, &THandler::Failed));
  Table->Append();
  Table->Post();
  EXPECT_EQ(Retry.Calls, 1);
  EXPECT_EQ(Table->FieldByName("NAME")->AsString(), "fixed");
  Table->SetOnPostError(TDataSetErrorEvent(&Quiet, &THandler::Failed));
  Table->Append();
  EXPECT_THROW(Table->Post(), EAbort);
  EXPECT_EQ(Table->State(), dsInsert) << "the record stays for the user to complete";
  Table->Cancel();
  EXPECT_EQ(Table->RecordCount(), 2);
}

TEST_F(DataSetTest, BookmarksFollowTheirRecord) {
  auto Table = MakeTable();
  Table->SetRecNo(3);
  const TBookmark Third = Table->Bookmark();
  ASSERT_FALSE(Third.empty());
  Table->First();
  const TBookmark First = Table->Bookmark();
  Table->InsertRecord({99, "new", 0});
  Table->GotoBookmark(Third);
  EXPECT_EQ(Table->FieldByName("ID")->AsInteger(), 3);
  EXPECT_EQ(Table->RecNo(), 4);
  EXPECT_LT(Table->CompareBookmarks(First, Third), 0);
  EXPECT_GT(Table->CompareBookmarks(Third, First), 0);
  EXPECT_EQ(Table->CompareBookmarks(Third, Table->Bookmark()), 0);
  EXPECT_LT(Table->CompareBookmarks({}, Third), 0);
  EXPECT_EQ(Table->CompareBookmarks({}, {}), 0);
  Table->Delete();
  EXPECT_FALSE(Table->BookmarkValid(Third));
  Table->Append();
  EXPECT_TRUE(Table->Bookmark().empty()) << "a new record has no bookmark yet";
  Table->Cancel();
}

TEST_F(DataSetTest, FieldListsAndValues) {
  auto Table = MakeTable(2);
  std::vector<TField*> List;
  Table->GetFieldList(List, "QTY; id");
  ASSERT_EQ(List.size(), 2u);
  EXPECT_EQ(List[0]->FieldName(), "QTY");
  EXPECT_EQ(List[1]->FieldName(), "ID");
  const Variant Values = Table->FieldValues("ID;NAME");
  ASSERT_TRUE(VarIsArray(Values));
  EXPECT_EQ(Values[0].AsInteger(), 1);
  EXPECT_EQ(Values[1].AsString(), "n1");
  EXPECT_EQ(Table->FieldValues("QTY").AsInteger(), 10);
  EXPECT_EQ(DatabaseErrorOf([&] { Table->GetFieldList(List, "ID;X"); }),
            "Table: Field 'X' not found");
  std::vector<String> Names;
  Table->GetFieldNames(Names);
  EXPECT_EQ(Names, (std::vector<String>{"ID", "NAME", "QTY"}));
}

TEST_F(DataSetTest, CalculatedAndLookupFields) {
  auto Names = MakeTable(3); // the lookup source: ID -> NAME
  TArrayDataSet Orders(nullptr);
  Orders.FieldDefs()->Add("ID", ftInteger);
  Orders.FieldDefs()->Add("QTY", ftInteger);
  for (Integer I = 0; I < 2; ++I)
    Orders.FieldDefs()->Items(I)->CreateField(&Orders);
  auto* Double = new TIntegerField(&Orders);
  Double->SetFieldName("DOUBLE");
  Double->SetFieldKind(fkCalculated);
  Double->SetDataSet(&Orders);
  auto* Name = new TStringField(&Orders);
  Name->SetFieldName("NAME");
  Name->SetFieldKind(fkLookup);
  Name->SetLookupDataSet(Names.get());
  Name->SetKeyFields("ID");
  Name->SetLookupKeyFields("ID");
  Name->SetLookupResultField("NAME");
  Name->SetDataSet(&Orders);
  struct TCalc {
    std::vector<TDataSetState> States;
    void Calc(TDataSet* DataSet) {
      States.push_back(DataSet->State());
      DataSet->FieldByName("DOUBLE")->SetAsInteger(DataSet->FieldByName("QTY")->AsInteger() * 2);
    }
  } Calc;
  Orders.SetOnCalcFields(TDataSetNotifyEvent(&Calc, &TCalc::Calc));
  Orders.Open();
  EXPECT_EQ(Orders.CalcFieldsSize(), Double->DataSize() + Name->DataSize() + 2);
  Orders.AppendRecord({2, 21});
  EXPECT_EQ(Double->AsInteger(), 42);
  EXPECT_EQ(Name->AsString(), "n2");
  EXPECT_EQ(Calc.States.back(), dsCalcFields) << "a record read is computed apart";
  Orders.Edit();
  // A change of a data value computes the record again, once, in the
  // record's own state; what the handler writes there stays with the record.
  Name->SetReadOnly(true);
  Calc.States.clear();
  Orders.FieldByName("ID")->SetAsInteger(3);
  EXPECT_EQ(Name->AsString(), "n3") << "recalculated on every change while editing";
  Orders.FieldByName("QTY")->SetAsInteger(5);
  EXPECT_EQ(Double->AsInteger(), 10);
  EXPECT_EQ(Calc.States, (std::vector<TDataSetState>{dsEdit, dsEdit}));
  Double->SetAsInteger(1);
  Name->SetAsString("by hand");
  EXPECT_EQ(Calc.States.size(), 2u) << "calculated and lookup writes start no new pass";
  Orders.Post();
  Name->SetReadOnly(false);

  Orders.Close();
  Name->SetLookupCache(true);
  Orders.Open();
  Names->Close(); // the cache answers now
  Orders.Refresh();
  EXPECT_EQ(Name->AsString(), "n3");
  Names->Open();

  Name->SetLookupCache(false);
  Orders.Close();
  Name->SetLookupResultField("");
  EXPECT_EQ(DatabaseErrorOf([&] { Orders.Open(); }),
            "Lookup information for field 'NAME' is incomplete");
}

TEST_F(DataSetTest, LinksSeeAWindowOfTheBuffers) {
  auto Table = MakeTable();
  TDataSource Source(nullptr);
  Source.SetDataSet(Table.get());
  TLogLink Link;
  Link.SetBufferCount(3);
  Link.SetDataSource(&Source);
  EXPECT_TRUE(Link.Active());
  EXPECT_EQ(Table->BufferCount(), 3);
  auto Window = [&] {
    std::vector<Integer> Result;
    const Integer Saved = Link.ActiveRecord();
    for (Integer I = 0; I < Link.RecordCount(); ++I) {
      Link.SetActiveRecord(I);
      Result.push_back(Table->FieldByName("ID")->AsInteger());
    }
    Link.SetActiveRecord(Saved);
    return Result;
  };
  EXPECT_EQ(Window(), (std::vector<Integer>{1, 2, 3}));
  Table->Last();
  EXPECT_EQ(Window(), (std::vector<Integer>{3, 4, 5}));
  EXPECT_EQ(Link.ActiveRecord(), 2);
  EXPECT_EQ(Table->FieldByName("ID")->AsInteger(), 5) << "the window read leaves the record";
  Link.Log.clear();
  Table->MoveBy(-3);
  EXPECT_EQ(Link.Log, (std::vector<String>{"scrolled -1"}));
  EXPECT_EQ(Window(), (std::vector<Integer>{2, 3, 4}));

  // A second, smaller link follows without moving the first one's window.
  TLogLink Small;
  Small.SetDataSource(&Source);
  EXPECT_EQ(Small.RecordCount(), 1);
  EXPECT_EQ(Small.ActiveRecord(), 0);
  Small.SetDataSource(nullptr);
  EXPECT_EQ(Table->BufferCount(), 3);
  Link.SetBufferCount(1);
  EXPECT_EQ(Table->BufferCount(), 1);
  EXPECT_EQ(Table->FieldByName("ID")->AsInteger(), 2);
  Link.SetDataSource(nullptr);
}

TEST_F(DataSetTest, DataSourcesGateTheLinks) {
  auto Table = MakeTable(2);
  TDataSource Source(nullptr);
  TLogLink Link;
  Link.SetDataSource(&Source);
  Source.SetDataSet(Table.get());
  EXPECT_EQ(Link.Log, (std::vector<String>{"active"}));
  Source.SetEnabled(false);
  EXPECT_FALSE(Link.Active());
  EXPECT_EQ(Source.State(), dsInactive);
  Source.SetEnabled(true);

  EXPECT_TRUE(Link.Edit());
  EXPECT_EQ(Table->State(), dsEdit);
  Table->Cancel();
  Source.SetAutoEdit(false);
  EXPECT_FALSE(Link.Edit());
  EXPECT_EQ(Table->State(), dsBrowse);
  Source.SetAutoEdit(true);
  Link.SetReadOnly(true);
  EXPECT_FALSE(Link.Edit());
  Table->Edit();
  EXPECT_FALSE(Link.Editing()) << "a read-only link never edits";
  Table->Cancel();
  Link.SetDataSource(nullptr);
}

TEST_F(DataSetTest, DisabledControlsHearStateChangesAndRebuildAfterwards) {
  auto Table = MakeTable(3);
  TDataSource Source(nullptr);
  Source.SetDataSet(Table.get());
  struct TEventLink : TLogLink {
    void DataEvent(TDataEvent Event, NativeInt Info) override {
      if (Event == deDisabledStateChange)
        Log.push_back("disabled-state " + IntToStr(Integer(Info)));
      TLogLink::DataEvent(Event, Info);
    }
  } Link;
  Link.SetDataSource(&Source);
  Link.Log.clear();
  Table->DisableControls();
  Table->DisableControls();
  Table->Next();
  Table->Close();
  Table->EnableControls();
  EXPECT_TRUE(Table->ControlsDisabled());
  Table->EnableControls();
  EXPECT_FALSE(Table->ControlsDisabled());
  // Closing while disabled: the links learn it at once (Info 0) and once
  // more when the controls come back.
  EXPECT_EQ(Link.Log, (std::vector<String>{"disabled-state 0", "inactive"}));
  Link.SetDataSource(nullptr);
}

TEST_F(DataSetTest, RequiredFieldsAskForFocusBeforeFailing) {
  auto Table = MakeTable(1);
  Table->FieldByName("NAME")->SetRequired(true);
  TDataSource Source(nullptr);
  Source.SetDataSet(Table.get());
  TLogLink Link;
  Link.SetDataSource(&Source);
  Table->Append();
  Link.Log.clear();
  EXPECT_EQ(DatabaseErrorOf([&] { Table->Post(); }), "Field 'NAME' must have a value");
  EXPECT_EQ(Link.Log, (std::vector<String>{"focus NAME"}));
  EXPECT_EQ(Table->State(), dsInsert);
  Table->FieldByName("NAME")->SetReadOnly(true);
  Table->Post() /* read-only required fields are not checked */;
  Link.SetDataSource(nullptr);
}

TEST_F(DataSetTest, ControlLinksHearEachEventAfterTheOtherLinks) {
  auto Table = MakeTable(3);
  TDataSource Source(nullptr);
  Source.SetDataSet(Table.get());
  std::vector<String> Heard;
  struct TNamedLink : TDataLink {
    std::vector<String>* Heard = nullptr;
    String Name;
    void DataEvent(TDataEvent Event, NativeInt Info) override {
      if (Event == deDataSetScroll) Heard->push_back(Name);
      TDataLink::DataEvent(Event, Info);
    }
  };
  TNamedLink Grid, Detail, Editor;
  for (auto [Link, Name, Visual] :
       {std::tuple{&Grid, "grid", true}, std::tuple{&Detail, "detail", false},
        std::tuple{&Editor, "editor", true}}) {
    Link->Heard = &Heard;
    Link->Name = Name;
    Link->SetVisualControl(Visual);
    Link->SetDataSource(&Source);
  }
  Table->Next();
  EXPECT_EQ(Heard, (std::vector<String>{"detail", "editor", "grid"}));
  for (TNamedLink* Link : {&Grid, &Detail, &Editor})
    Link->SetDataSource(nullptr);
}

// A link freed by another while its source tells them, and a source freed
// while the dataset tells its sources, hear nothing.
TEST_F(DataSetTest, LinksAndSourcesFreedByAnotherWhileTheyAreToldHearNothing) {
  struct TActingLink : TDataLink {
    Integer* Scrolls = nullptr;
    std::function<void()> Action;
    void DataEvent(TDataEvent Event, NativeInt Info) override {
      if (Event == deDataSetScroll) {
        ++*Scrolls;
        if (Action) Action();
      }
      TDataLink::DataEvent(Event, Info);
    }
  };
  auto Table = MakeTable(3);
  TDataSource Source(nullptr);
  Source.SetDataSet(Table.get());
  auto* Other = new TDataSource(nullptr); // registered after Source: told after it
  Other->SetDataSet(Table.get());
  Integer FirstScrolls = 0, VictimScrolls = 0, OtherScrolls = 0;
  auto* Victim = new TActingLink;
  Victim->Scrolls = &VictimScrolls;
  Victim->SetDataSource(&Source);
  TActingLink First, OnOther; // the most recent link of a source hears first
  First.Scrolls = &FirstScrolls;
  OnOther.Scrolls = &OtherScrolls;
  First.SetDataSource(&Source);
  OnOther.SetDataSource(Other);
  First.Action = [&] {
    delete Victim;
    Victim = nullptr;
    FreeAndNil(Other);
  };
  Table->Next();
  EXPECT_EQ(Victim, nullptr);
  EXPECT_EQ(Other, nullptr);
  EXPECT_EQ(FirstScrolls, 1);
  EXPECT_EQ(VictimScrolls, 0);
  EXPECT_EQ(OtherScrolls, 0);
  EXPECT_EQ(OnOther.DataSource(), nullptr);
  First.SetDataSource(nullptr);
}

TEST_F(DataSetTest, DestructionInAnyOrderLeavesNoDanglingLinks) {
  auto Table = MakeTable(2);
  auto* Source = new TDataSource(nullptr);
  Source->SetDataSet(Table.get());
  TLogLink Link;
  Link.SetDataSource(Source);
  Table.reset();
  EXPECT_EQ(Source->DataSet(), nullptr);
  EXPECT_FALSE(Link.Active());
  delete Source;
  EXPECT_EQ(Link.DataSource(), nullptr);

  // A dataset that ends without delete (a member, the stack) before its
  // source lets go of it too.
  TDataSource Outliving(nullptr);
  TLogLink Follower;
  Follower.SetDataSource(&Outliving);
  {
    TArrayDataSet Local(nullptr);
    Local.FieldDefs()->Add("ID", ftInteger);
    Local.Open();
    Outliving.SetDataSet(&Local);
    EXPECT_TRUE(Follower.Active());
  }
  EXPECT_EQ(Outliving.DataSet(), nullptr);
  EXPECT_FALSE(Follower.Active());
  Follower.SetDataSource(nullptr);

  // A field owned elsewhere and freed leaves its dataset's list.
  TComponent Form(nullptr);
  auto* Orders = new TArrayDataSet(&Form);
  Orders->FieldDefs()->Add("ID", ftInteger);
  auto* Id = new TIntegerField(&Form);
  Id->SetFieldName("ID");
  Id->SetDataSet(Orders);
  delete Id;
  EXPECT_EQ(Orders->FieldCount(), 0);
  auto* Kept = new TIntegerField(&Form);
  Kept->SetFieldName("ID");
  Kept->SetDataSet(Orders);
  Orders->Open();
  Orders->AppendRecord({1});
  delete Orders; // takes its fields along, wherever they are owned
  EXPECT_EQ(Form.ComponentCount(), 0);
}

} // namespace

namespace {

TEST(DBUnit, RegistersTheClassesFormsCreate) {
  const TUnit Unit = DBUnit();
  Unit.Initialization();
  EXPECT_EQ(GetClass("TIntegerField"), TIntegerField::StaticClass());
  EXPECT_EQ(GetClass("tdatasource"), TDataSource::StaticClass());
  // Created by name with an owner, as the form reader does.
  TComponent Form(nullptr);
  TField* Field = TFieldClass(FindClass("TWideMemoField")).Create(&Form);
  EXPECT_EQ(Field->DataType(), ftWideMemo);
  Unit.Finalization();
  EXPECT_EQ(GetClass("TIntegerField"), nullptr);
}

} // namespace
