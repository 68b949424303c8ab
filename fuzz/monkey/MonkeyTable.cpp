#include "fuzz/monkey/MonkeyTable.h"

#include "fuzz/monkey/MonkeyProgram.h"
#include "fuzz/monkey/MonkeyValues.h"
#include "memdata/zbmdaset.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"

namespace {

template <class T>
T* AddField(TzbMemData* Table, TComponent* Root, const char* Name, Integer Size = 0) {
  auto* Field = new T(Root);
  Field->SetFieldName(Name);
  if (Size) Field->SetSize(Size);
  Field->SetDataSet(Table);
  return Field;
}

} // namespace

std::vector<TField*> MonkeyDataFields(TDataSet* Table) {
  std::vector<TField*> Fields;
  for (Integer I = 0; I < Table->FieldCount(); ++I)
    if (TField* Field = Table->Fields()->Fields(I); Field->FieldKind() == fkData)
      Fields.push_back(Field);
  return Fields;
}

TMonkeyTable::TMonkeyTable()
    : FRoot(std::make_unique<TComponent>(nullptr)), FTable(new TzbMemData(FRoot.get())),
      FSource(new TDataSource(FRoot.get())) {
  auto* Id = AddField<TIntegerField>(FTable, FRoot.get(), "ID");
  auto* Name = AddField<TStringField>(FTable, FRoot.get(), "NAME", 20);
  auto* Amount = AddField<TFloatField>(FTable, FRoot.get(), "AMOUNT");
  auto* When = AddField<TDateTimeField>(FTable, FRoot.get(), "WHEN");
  auto* Flag = AddField<TBooleanField>(FTable, FRoot.get(), "FLAG");
  auto* Note = AddField<TMemoField>(FTable, FRoot.get(), "NOTE");
  FTable->Open();
  for (Integer I = 0; I < 12; ++I) {
    FTable->Append();
    Id->SetAsInteger(I);
    Name->SetAsString("name " + std::to_string(I));
    Amount->SetAsFloat(I * 1.5);
    When->SetAsDateTime(EncodeDateTime(2026, 1 + I, 1, 0, 0, 0, 0));
    Flag->SetAsBoolean(I % 2 == 0);
    Note->SetAsString("note\r\n" + std::to_string(I));
    FTable->Post();
  }
  FTable->First();
  FSource->SetDataSet(FTable);
}

TMonkeyTable::~TMonkeyTable() = default;

void TMonkeyTable::EvenRecords(TDataSet* DataSet, bool& Accept) {
  TField* Id = DataSet->FieldByName("ID");
  Accept = Id->IsNull() || Id->AsInteger() % 2 == 0;
}

std::string TMonkeyTable::Change(const TMonkeyStep& Step) {
  return MonkeyChangeTable(FTable, Step, TFilterRecordEvent(this, &TMonkeyTable::EvenRecords));
}

std::string MonkeyChangeTable(TDataSet* Table, const TMonkeyStep& Step,
                              const TFilterRecordEvent& Filter) {
  const auto* A = Step.Args;
  switch (A[0] % 10) {
  case 0:
  case 1: {
    const std::vector<TField*> Fields = MonkeyDataFields(Table);
    if (!Table->Active() || Fields.empty()) return "no change: closed";
    TField* Field = Fields[A[1] % Fields.size()];
    if (Table->State() == dsBrowse) Table->Edit();
    try {
      Field->SetValue(MonkeyValue(A[2]));
    } catch (const EConvertError&) {
      return "a value the field refuses";
    } catch (const EVariantError&) {
      return "a value the field refuses";
    }
    if (A[3] & 1) Table->Post();
    return "set " + Field->FieldName() + " to " + MonkeyValueName(A[2]);
  }
  case 2:
    if (A[1] & 1)
      Table->Insert();
    else
      Table->Append();
    if (const std::vector<TField*> Fields = MonkeyDataFields(Table); !Fields.empty())
      Fields[0]->SetAsInteger(100 + A[2]);
    if (A[3] & 1) Table->Post();
    return "add a record";
  case 3:
    Table->Delete();
    return "delete the record";
  case 4:
    Table->Close();
    return "close";
  case 5:
    Table->Open();
    return "open";
  case 6:
    Table->SetOnFilterRecord(Filter);
    Table->SetFiltered(!Table->Filtered());
    return "toggle the filter";
  case 7:
    Table->MoveBy(Integer(A[1] % 9) - 4);
    return "move";
  case 8:
    if (A[1] & 1)
      Table->Post();
    else
      Table->Cancel();
    return "post or cancel";
  default:
    A[1] & 1 ? Table->First() : Table->Last();
    return "first or last";
  }
}
