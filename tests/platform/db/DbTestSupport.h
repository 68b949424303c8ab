#pragma once
// Shared fixtures: a named array dataset with fields of every common type,
// and a data link that records what it hears.

#include <memory>

#include <gtest/gtest.h>

#include "ArrayDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Locale.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

// Runs Body and answers the EDatabaseError message ("" when none was raised).
template <class F> String DatabaseErrorOf(F Body) {
  try {
    Body();
  } catch (const EDatabaseError& E) {
    return E.Message();
  }
  return "<no error>";
}

// "Table": ID integer, NAME string(10), QTY integer, with rows 1..Count
// (NAME "n<i>", QTY i*10), open with default fields.
inline std::unique_ptr<TArrayDataSet> MakeTable(Integer Count = 5) {
  auto Table = std::make_unique<TArrayDataSet>(nullptr);
  Table->SetName("Table");
  Table->FieldDefs()->Add("ID", ftInteger);
  Table->FieldDefs()->Add("NAME", ftString, 10);
  Table->FieldDefs()->Add("QTY", ftInteger);
  Table->Open();
  for (Integer I = 1; I <= Count; ++I)
    Table->AppendRecord({I, Variant("n" + IntToStr(I)), I * 10});
  Table->First();
  return Table;
}

class TLogLink : public TDataLink {
public:
  std::vector<String> Log;

protected:
  void ActiveChanged() override { Log.push_back(Active() ? "active" : "inactive"); }
  void DataSetChanged() override { Log.push_back("changed"); }
  void DataSetScrolled(Integer Distance) override {
    Log.push_back("scrolled " + IntToStr(Distance));
  }
  void EditingChanged() override { Log.push_back(Editing() ? "editing" : "browsing"); }
  void LayoutChanged() override { Log.push_back("layout"); }
  void RecordChanged(TField* Field) override {
    Log.push_back("record " + (Field ? Field->FieldName() : String("nil")));
  }
  void FocusControl(TField** Field) override { Log.push_back("focus " + (*Field)->FieldName()); }
};

// Every test starts from the neutral English settings.
using DbTest = NeutralLocaleTest;
