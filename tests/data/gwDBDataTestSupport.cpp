#include "gwDBDataTestSupport.h"

TTable::TTable(Integer Rows) {
  Add<TIntegerField>("ID");
  Add<TStringField>("Name", 20)->SetOnChange(TFieldNotifyEvent(this, &TTable::NameChanged));
  Add<TFloatField>("Amount");
  Source->SetDataSet(Table);
  Table->Open();
  for (Integer I = 1; I <= Rows; ++I) {
    Table->Append();
    Table->FieldByName("ID")->SetAsInteger(I);
    Table->FieldByName("Name")->SetAsString("n" + std::to_string(I));
    Table->FieldByName("Amount")->SetAsFloat(Double(I) * 10);
    Table->Post();
  }
  Table->First();
  NameChanges = 0;
}

void DBDataControllerMasterDetail::SetUp() {
  Units.Initialize();
  for (const char* Name : {"ID", "MasterID"}) {
    auto* Field = new TIntegerField(Root.get());
    Field->SetFieldName(Name);
    Field->SetDataSet(Detail);
  }
  auto* Text = new TStringField(Root.get());
  Text->SetFieldName("Text");
  Text->SetSize(20);
  Text->SetDataSet(Detail);
  Detail->SetSortedField("MasterID");
  DetailSource->SetDataSet(Detail);
  Detail->Open();
  for (auto [Id, MasterId] : {std::pair{31, 3}, {11, 1}, {21, 2}, {12, 1}, {22, 2}}) {
    Detail->Append();
    Detail->FieldByName("ID")->SetAsInteger(Id);
    Detail->FieldByName("MasterID")->SetAsInteger(MasterId);
    Detail->FieldByName("Text")->SetAsString("d" + std::to_string(Id));
    Detail->Post();
  }
  Detail->First();
}

TObject* TDBMasterController::GetDetailLinkObject(TgwCustomDataRelation* Relation,
                                                  Integer RecordIndex) {
  auto* Link = new TLink;
  Link->Clone = NewClone();
  SetUpClone(Link->Clone.get());
  Link->Clone->SetMasterRelation(Relation, RecordIndex);
  return Link;
}

DBDataControllerMasterDetail::TMasterView::TMasterView(DBDataControllerMasterDetail& Fixture,
                                                       bool WithName)
    : M(Fixture.DetailSource) {
  M.AddItem("ID");
  if (WithName) M.AddItem("Name");
  M.SetKeyFieldNames("ID");
  M.SetDataSource(Fixture.Master.Source);
  TDBMasterController::SetUpDetail(&Pattern, Fixture.DetailSource);
  Relation = static_cast<TgwDBDataRelation*>(M.GetRelations()->AddRelationFor(&Level));
  Pattern.AttachAsPattern(Relation, true);
}
