#pragma once
// A memory table under a data-aware subject, and the changes a program or
// another user makes to it meanwhile: field values, inserts, deletes,
// moves, a closed dataset, a filter.

#include <memory>
#include <string>

#include "platform/classes/Components.h"

class TDataSet;
class TDataSource;
class TzbMemData;
struct TMonkeyStep;

class TMonkeyTable {
public:
  TMonkeyTable();
  ~TMonkeyTable();
  TMonkeyTable(const TMonkeyTable&) = delete;
  TMonkeyTable& operator=(const TMonkeyTable&) = delete;

  TDataSource* Source() const { return FSource; }
  TzbMemData* Table() const { return FTable; }
  // Answers what it did.
  std::string Change(const TMonkeyStep& Step);

private:
  void EvenRecords(TDataSet* DataSet, bool& Accept);

  std::unique_ptr<TComponent> FRoot;
  TzbMemData* FTable;
  TDataSource* FSource;
};
