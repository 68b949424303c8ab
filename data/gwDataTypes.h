#pragma once
// Values the data library's units and the views over them share.

#include "platform/rtl/Types.h"

// What a data change touched, from the narrowest to the whole data.
enum TgwDataChangeKind : Byte {
  dckValue = 0,          // one value of one record
  dckRecord = 1,         // one record
  dckRecordsAdded = 2,   // appended, inserted, a grown record count, a load
  dckRecordsDeleted = 3, // deleted, a shrunk record count
  dckAll = 4,            // the whole data
};

enum TgwDataSortOrder : Byte { soNone, soAscending, soDescending };

// How an edited value goes to and comes from the data: as the value itself,
// as the text the field shows and takes, or as the values of a lookup
// field's key fields.
enum class TgwEditValueSource : Byte { Value = 0, Text = 1, LookupKeys = 2 };

// The text source when IsText holds, else the value itself.
constexpr TgwEditValueSource gwTextOrValueSource(bool IsText) {
  return IsText ? TgwEditValueSource::Text : TgwEditValueSource::Value;
}

// Who reports a change of the data's layout.
enum class TgwLayoutChangeKind : Byte {
  Field = 1,      // a field's value type or text storage
  Controller = 2, // the controller's own structure or relation
  DataSet = 3,    // the bound dataset's fields
};
