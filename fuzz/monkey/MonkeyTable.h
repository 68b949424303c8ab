#pragma once
// A memory table under a data-aware subject, and the changes a program or
// another user makes to it meanwhile: field values, inserts, deletes,
// moves, a closed dataset, a filter.

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Components.h"
#include "platform/db/DB.h"

class TDataSet;
class TDataSource;
class TField;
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

// One change to a table's records, as a program or another user makes it:
// a stored field's value, a record added (its first stored field set),
// deleted or moved to, the table closed or opened, Filter switched on or
// off, a post or a cancel. Answers what it did.
std::string MonkeyChangeTable(TDataSet* Table, const TMonkeyStep& Step,
                              const TFilterRecordEvent& Filter);

// The fields a program writes: the stored ones, in order, not a table's own
// calculated record number.
std::vector<TField*> MonkeyDataFields(TDataSet* Table);
