#pragma once
// An in-memory SQLite database: the independent oracle the grid tests check
// their rows against.

#include <sqlite3.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/rtl/Types.h"

class TGridSqlite {
public:
  TGridSqlite() { EXPECT_EQ(sqlite3_open(":memory:", &FDb), SQLITE_OK); }
  ~TGridSqlite() { sqlite3_close(FDb); }
  TGridSqlite(const TGridSqlite&) = delete;
  TGridSqlite& operator=(const TGridSqlite&) = delete;

  void Exec(const std::string& Sql) {
    ASSERT_EQ(sqlite3_exec(FDb, Sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << Sql;
  }
  // Every row of the query, its columns as text (NULL as empty).
  std::vector<std::vector<std::string>> Texts(const std::string& Sql) {
    return Rows<std::string>(Sql, [](sqlite3_stmt* Statement, int C) {
      const unsigned char* Text = sqlite3_column_text(Statement, C);
      return Text ? std::string(reinterpret_cast<const char*>(Text)) : std::string();
    });
  }
  // Every row of the query, its columns as whole numbers.
  std::vector<std::vector<Integer>> Integers(const std::string& Sql) {
    return Rows<Integer>(Sql, [](sqlite3_stmt* Statement, int C) {
      return Integer(sqlite3_column_int(Statement, C));
    });
  }
  // The first column of every row as a whole number.
  std::vector<Integer> FirstIntegers(const std::string& Sql) {
    std::vector<Integer> Result;
    for (const std::vector<Integer>& Row : Integers(Sql))
      Result.push_back(Row.at(0));
    return Result;
  }

private:
  template <class T, class F> std::vector<std::vector<T>> Rows(const std::string& Sql, F Column) {
    std::vector<std::vector<T>> Result;
    sqlite3_stmt* Statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(FDb, Sql.c_str(), -1, &Statement, nullptr), SQLITE_OK) << Sql;
    while (Statement && sqlite3_step(Statement) == SQLITE_ROW) {
      std::vector<T> Row;
      for (int C = 0; C < sqlite3_column_count(Statement); ++C)
        Row.push_back(Column(Statement, C));
      Result.push_back(std::move(Row));
    }
    sqlite3_finalize(Statement);
    return Result;
  }

  sqlite3* FDb = nullptr;
};
