#pragma once
/* Resource strings: every user-visible text of a library is an entry of that
   library's one string table, named by a record {module, identifier}.

   A library lists all its texts in one header, one line each, and declares
   the table and the records from that list:

     #define GW_CORE_RESOURCE_STRINGS(X, T)                \
       X(T, sgwToday, 65000, "Today")                      \
       X(T, sgwValueOutOfBounds, 65001, "Value out of bounds")
     GW_DECLARE_RESOURCE_STRINGS(gwCoreStrings, GW_CORE_RESOURCE_STRINGS)

   (T hands the table to each line: the records are built from it.)
   This defines the table `gwCoreStrings` and one `TResStringRec` per line
   (`sgwToday`...), all constant-initialised: nothing runs at start-up, each
   record has one address in the whole program (so it can serve as a key),
   and `LoadResString(&sgwToday)` reads the table. Identifiers must be unique
   within a table (checked at compile time). */

#include <cstddef>

#include "platform/rtl/Types.h"

struct TResStringEntry {
  Integer Identifier;
  const char* Text; // UTF-8
};

// One library's string table.
struct TResStringTable {
  const char* Name;
  const TResStringEntry* Entries;
  std::size_t Count;
};

struct TResStringRec {
  const TResStringTable* Module;
  Integer Identifier;
};
using PResStringRec = const TResStringRec*;

// The text of the record's entry; empty for a null record, a record without a
// module, or an identifier the module does not hold.
String LoadResString(PResStringRec ResStringRec);

// Whether no identifier appears twice in Entries.
template <std::size_t N>
constexpr bool ResStringIdentifiersUnique(const TResStringEntry (&Entries)[N]) {
  for (std::size_t I = 0; I < N; ++I)
    for (std::size_t J = I + 1; J < N; ++J)
      if (Entries[I].Identifier == Entries[J].Identifier) return false;
  return true;
}

#define GW_RESSTRING_ENTRY_(Table, Name, Id, Text) TResStringEntry{Id, Text},
#define GW_RESSTRING_RECORD_(Table, Name, Id, Text) inline constexpr TResStringRec Name{&Table, Id};

#define GW_DECLARE_RESOURCE_STRINGS(Table, List)                                                   \
  inline constexpr TResStringEntry Table##Entries[] = {List(GW_RESSTRING_ENTRY_, Table)};          \
  static_assert(ResStringIdentifiersUnique(Table##Entries),                                        \
                "two resource strings of " #Table " share an identifier");                         \
  inline constexpr TResStringTable Table{#Table, Table##Entries,                                   \
                                         sizeof(Table##Entries) / sizeof(TResStringEntry)};        \
  List(GW_RESSTRING_RECORD_, Table)
