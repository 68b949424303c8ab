// The main form made from its embedded description: settings, tables,
// fields, data sources and handlers bound by name, the stored rows as the
// independent writer lays them out, and how the form ends.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/db/DataSource.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/rtl/StoredRowsWriter.h"
#include "uVornMainTestSupport.h"

namespace {

using StartTest = VornMainTest;

TEST_F(StartTest, FormSettingsComeFromTheDescription) {
  EXPECT_EQ(Form->Name(), "fVornMain");
  EXPECT_EQ(Form->Caption(), "Генератор табличного поста");
  EXPECT_EQ(Form->ClientWidth(), 824);
  EXPECT_EQ(Form->ClientHeight(), 492);
  EXPECT_EQ(Form->Color(), clBtnFace);
  EXPECT_EQ(Form->Font()->Name(), "Tahoma");
  EXPECT_EQ(Form->Font()->Height(), -11);
  EXPECT_EQ(Form->Font()->Color(), clWindowText);
  EXPECT_EQ(Form->Font()->Charset(), DEFAULT_CHARSET);
  EXPECT_TRUE(Form->Font()->Style().Empty());
  EXPECT_EQ(Form->PixelsPerInch(), 96);
  EXPECT_EQ(Form->TextHeight(), 13);
}

TEST_F(StartTest, TablesFieldsAndSourcesAreBoundByName) {
  const TFieldNotifyEvent Battle(Form.get(), &TfVornMain::mdCalcBattleFieldChange);
  const TFieldNotifyEvent Influence(Form.get(), &TfVornMain::mdCalcInfFieldChange);
  const TFieldNotifyEvent None;
  struct TCase {
    TField* Bound;
    TzbMemData* Table;
    const char* Name;
    TFieldType Type;
    Integer Size;
    bool Required;
    const TFieldNotifyEvent& OnChange;
  };
  const TCase Cases[] = {
      {Form->mdCalcInfIS_NEUTRAL, Form->mdCalcInf, "IS_NEUTRAL", ftBoolean, 0, false, Influence},
      {Form->mdCalcInfOLD_INF, Form->mdCalcInf, "OLD_INF", ftInteger, 0, false, Influence},
      {Form->mdCalcInfMONEY_1, Form->mdCalcInf, "MONEY_1", ftInteger, 0, false, Influence},
      {Form->mdCalcInfMONEY_2, Form->mdCalcInf, "MONEY_2", ftInteger, 0, false, Influence},
      {Form->mdCalcInfNEW_INF, Form->mdCalcInf, "NEW_INF", ftInteger, 0, false, None},
      {Form->mdCalcBattleAA, Form->mdCalcBattle, "AA", ftInteger, 0, false, Battle},
      {Form->mdCalcBattleAB, Form->mdCalcBattle, "AB", ftInteger, 0, false, Battle},
      {Form->mdCalcBattleDA, Form->mdCalcBattle, "DA", ftInteger, 0, false, Battle},
      {Form->mdCalcBattleDB, Form->mdCalcBattle, "DB", ftInteger, 0, false, Battle},
      {Form->mdCalcBattleAL, Form->mdCalcBattle, "AL", ftInteger, 0, false, None},
      {Form->mdCalcBattleAR, Form->mdCalcBattle, "AR", ftInteger, 0, false, None},
      {Form->mdCalcBattleDL, Form->mdCalcBattle, "DL", ftInteger, 0, false, None},
      {Form->mdCalcBattleDR, Form->mdCalcBattle, "DR", ftInteger, 0, false, None},
      {Form->mdCalcBattleKK, Form->mdCalcBattle, "KK", ftInteger, 0, false, None},
      {Form->mdOrderR, Form->mdOrder, "R", ftString, 50, false, None},
      {Form->mdOrderM, Form->mdOrder, "M", ftInteger, 0, true, None},
      {Form->mdOrderA1, Form->mdOrder, "A1", ftBoolean, 0, true, None},
      {Form->mdOrderA2, Form->mdOrder, "A2", ftBoolean, 0, true, None},
      {Form->mdOrderA3, Form->mdOrder, "A3", ftBoolean, 0, true, None},
      {Form->mdOrderA4, Form->mdOrder, "A4", ftBoolean, 0, true, None},
      {Form->mdOrderA5, Form->mdOrder, "A5", ftBoolean, 0, true, None},
      {Form->mdOrderA6, Form->mdOrder, "A6", ftBoolean, 0, true, None},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ASSERT_NE(Case.Bound, nullptr);
    ASSERT_NE(Case.Table, nullptr);
    EXPECT_EQ(Case.Bound->Name(), Case.Table->Name() + Case.Name);
    EXPECT_EQ(Case.Bound->Owner(), Form.get());
    EXPECT_EQ(Case.Bound, Case.Table->FieldByName(Case.Name));
    EXPECT_EQ(Case.Bound->DataType(), Case.Type);
    if (Case.Size) {
      EXPECT_EQ(Case.Bound->Size(), Case.Size);
    }
    EXPECT_EQ(Case.Bound->Required(), Case.Required);
    EXPECT_TRUE(Case.Bound->OnChange() == Case.OnChange);
  }
  // Fields in the listed order, behind the hidden RecId.
  for (TzbMemData* Table : {Form->mdCalcInf, Form->mdCalcBattle, Form->mdOrder}) {
    SCOPED_TRACE(Table->Name());
    EXPECT_TRUE(Table->Active());
    EXPECT_EQ(Table->Fields()->Fields(0)->FieldName(), "RecId");
    EXPECT_FALSE(Table->Fields()->Fields(0)->Visible());
    Integer Index = 1;
    for (const TCase& Case : Cases)
      if (Case.Table == Table) {
        EXPECT_EQ(Table->Fields()->Fields(Index++), Case.Bound);
      }
    EXPECT_EQ(Table->FieldCount(), Index);
  }
  const std::pair<TDataSource*, TzbMemData*> Sources[] = {{Form->dsCalcInf, Form->mdCalcInf},
                                                          {Form->dsCalcBattle, Form->mdCalcBattle},
                                                          {Form->dsOrder, Form->mdOrder}};
  for (const auto& [Source, Table] : Sources) {
    ASSERT_NE(Source, nullptr);
    EXPECT_EQ(Source->DataSet(), Table);
    EXPECT_EQ(Source->Name(), "ds" + Table->Name().substr(2));
  }
}

TEST_F(StartTest, TablesHoldTheirStoredRows) {
  TzbMemData* Orders = Form->mdOrder;
  ASSERT_EQ(Orders->RecordCount(), 6);
  EXPECT_EQ(Orders->RecNo(), 1);
  Orders->First();
  for (Integer Row = 1; Row <= 6; ++Row, Orders->Next()) {
    SCOPED_TRACE(Row);
    EXPECT_EQ(Orders->FieldByName("RecId")->AsInteger(), Row);
    EXPECT_EQ(Form->mdOrderR->AsString(), RaceNames()[size_t(Row - 1)]);
    for (TField* Field :
         {static_cast<TField*>(Form->mdOrderR), static_cast<TField*>(Form->mdOrderM)})
      EXPECT_FALSE(Field->IsNull()) << Field->FieldName();
    EXPECT_EQ(Form->mdOrderM->AsInteger(), 0);
    for (int A = 1; A <= 6; ++A) {
      TField* Flag = Orders->FieldByName("A" + std::to_string(A));
      EXPECT_FALSE(Flag->IsNull()) << Flag->FieldName();
      EXPECT_FALSE(Flag->AsBoolean()) << Flag->FieldName();
    }
  }

  ASSERT_EQ(Form->mdCalcBattle->RecordCount(), 1);
  for (const auto& [Name, Stored] : BattleValues()) {
    EXPECT_FALSE(Form->mdCalcBattle->FieldByName(Name)->IsNull()) << Name;
    EXPECT_EQ(Value(Form->mdCalcBattle, Name), Stored) << Name;
  }

  ASSERT_EQ(Form->mdCalcInf->RecordCount(), 1);
  EXPECT_FALSE(Form->mdCalcInfIS_NEUTRAL->IsNull());
  EXPECT_FALSE(Form->mdCalcInfIS_NEUTRAL->AsBoolean());
  for (const char* Name : {"OLD_INF", "MONEY_1", "MONEY_2", "NEW_INF"}) {
    EXPECT_FALSE(Form->mdCalcInf->FieldByName(Name)->IsNull()) << Name;
    EXPECT_EQ(Value(Form->mdCalcInf, Name), 0) << Name;
  }
}

TEST_F(StartTest, StoredDataIsWhatTheIndependentWriterLaysOut) {
  const std::pair<TzbMemData*, TStoredRowsWriter> Cases[] = {{Form->mdCalcInf, InfluenceStream()},
                                                             {Form->mdCalcBattle, BattleStream()},
                                                             {Form->mdOrder, OrdersStream()}};
  for (const auto& [Table, Expected] : Cases) {
    SCOPED_TRACE(Table->Name());
    TMemoryStream* Stored = Table->Persistent()->Data();
    ASSERT_EQ(Stored->Size(), Int64(Expected.Size()));
    EXPECT_EQ(std::memcmp(Stored->Memory(), Expected.Data().data(), Expected.Size()), 0);
  }
}

TEST_F(StartTest, OpeningRunsNoChangeHandler) {
  // A stored battle row whose losses do not follow from its inputs keeps
  // them: reading the rows writes no field through its setter.
  TBattleValues Values = BattleValues();
  Values[4].second = 1;
  ASSERT_EQ(Values[4].first, "AL");
  TDescriptionCopy Copy([&](std::string& Text) {
    TDescriptionCopy::Replace(Text, "object mdCalcBattle:", "Persistent.Data = {", "}",
                              BattleStream(Values).Hex());
  });
  TfVornMain Opened(nullptr);
  EXPECT_EQ(Value(Opened.mdCalcBattle, "AL"), 1);
  EXPECT_EQ(Value(Opened.mdCalcBattle, "AR"), 75000);
  // The handlers are bound all the same: the first write works the losses out.
  Write(Opened.mdCalcBattle, "AA", 100000);
  EXPECT_EQ(Value(Opened.mdCalcBattle, "AL"), 25000);
}

using BadInputTest = VornMainTest;

TEST_F(BadInputTest, WritesOutsideAnEditFailBeforeAnyHandlerRuns) {
  struct TCase {
    TzbMemData* Table;
    const char* Field;
    Integer Value;
  };
  const TCase Cases[] = {{Form->mdCalcBattle, "AA", 0},
                         {Form->mdCalcBattle, "DB", 5000},
                         {Form->mdCalcInf, "MONEY_1", -1},
                         {Form->mdCalcInf, "OLD_INF", 500}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Field);
    std::vector<Integer> Before;
    for (Integer I = 0; I < Case.Table->FieldCount(); ++I)
      Before.push_back(Case.Table->Fields()->Fields(I)->AsInteger());
    try {
      Case.Table->FieldByName(Case.Field)->SetAsInteger(Case.Value);
      ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& E) {
      EXPECT_NE(E.Message().find("Dataset not in edit or insert mode"), String::npos)
          << E.Message();
    }
    EXPECT_EQ(Case.Table->State(), dsBrowse);
    EXPECT_FALSE(Case.Table->Modified());
    for (Integer I = 0; I < Case.Table->FieldCount(); ++I)
      EXPECT_EQ(Case.Table->Fields()->Fields(I)->AsInteger(), Before[size_t(I)]) << I;
  }
  // A flag outside an edit, likewise.
  EXPECT_THROW(Form->mdCalcInfIS_NEUTRAL->SetAsBoolean(true), EDatabaseError);
  EXPECT_FALSE(Form->mdCalcInfIS_NEUTRAL->AsBoolean());
}

using EndTest = VornMainTest;

TEST_F(EndTest, FormEndsWhileItsTablesAreEditing) {
  // Each table left mid-change: the battle record in an edit its handler
  // has written to, an order being inserted, the influence record edited.
  Form->mdCalcBattle->Edit();
  Form->mdCalcBattleAA->SetAsInteger(2000000);
  Form->mdOrder->Insert();
  Form->mdOrderR->SetAsString("7. Гости");
  Form->mdCalcInf->Edit();
  Form->mdCalcInfIS_NEUTRAL->SetAsBoolean(true);
  EXPECT_EQ(Value(Form->mdCalcBattle, "AA"), 1000000);
  Form.reset();

  // Freed by its owner, with a table editing.
  {
    TComponent Owner(nullptr);
    auto* Owned = new TfVornMain(&Owner);
    Owned->mdCalcInf->Edit();
    Owned->mdCalcInfOLD_INF->SetAsInteger(40);
  }
  // On the stack.
  TfVornMain Local(nullptr);
  Local.mdOrder->Edit();
  Local.mdOrderM->SetAsInteger(5);
}

} // namespace
