// Evaluation against SQLite: random criteria over random rows (nulls
// included); tests/data/gwFilterSqlVectors.py wrote the rows SQLite selected
// with the same criteria as a WHERE clause.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "data/gwFilter.h"
#include "gwFilterFixture.h"
#include "gwFilterSqlVectors.h"
#include "platform/rtl/Format.h"
#include "tests/support/rtl/SourceTree.h"

namespace {

class TVectorReader {
public:
  explicit TVectorReader(std::istream& In) : FIn(In) {}
  bool Next(std::vector<String>& Parts) {
    String Line;
    if (!std::getline(FIn, Line)) return false;
    Parts = SplitVectorLine(Line);
    return true;
  }

private:
  std::istream& FIn;
};

void ReadList(TTestCriteria& Criteria, TgwFilterCriteriaItemList* List, Integer Count,
              TVectorReader& Reader) {
  std::vector<String> Parts;
  for (Integer I = 0; I < Count; ++I) {
    ASSERT_TRUE(Reader.Next(Parts));
    if (Parts[0] == "L") {
      TgwFilterCriteriaItemList* Child = List->AddList(TgwFilterJunction(StrToInt(Parts[1])));
      ReadList(Criteria, Child, StrToInt(Parts[2]), Reader);
    } else {
      Criteria.AppendCondition(List, Criteria.FieldByName(Parts[1]), Byte(StrToInt(Parts[2])),
                               VectorValue(Parts[3]), "");
    }
  }
}

} // namespace

TEST(FilterSqlOracle, SelectsTheRowsSqliteSelects) {
  std::ifstream In(SourceTreePath("tests/data/gwFilterSqlVectors.txt"));
  ASSERT_TRUE(In.good());
  TVectorReader Reader(In);
  std::vector<std::vector<Variant>> Rows;
  std::vector<String> Parts;
  Integer Cases = 0;
  while (Reader.Next(Parts)) {
    if (Parts[0] == "ROW") {
      auto Cell = [&](size_t I, char Kind) -> Variant {
        if (Parts[I] == "null") return Null();
        return VectorScalar(String(1, Kind) + ":" + Parts[I]);
      };
      Rows.push_back({Cell(2, 'i'), Cell(3, 's'), Cell(4, 'r'), Variant()});
      continue;
    }
    ASSERT_EQ(Parts[0], "CASE");
    TTestCriteria Criteria;
    Criteria.SetOptions({fcoIgnoreNull});
    Criteria.Rows = Rows;
    ASSERT_TRUE(Reader.Next(Parts));
    ASSERT_EQ(Parts[0], "L");
    Criteria.Root()->SetJunction(TgwFilterJunction(StrToInt(Parts[1])));
    ReadList(Criteria, Criteria.Root(), StrToInt(Parts[2]), Reader);
    ASSERT_TRUE(Reader.Next(Parts));
    ASSERT_EQ(Parts[0], "TEXT");
    String Text;
    for (size_t I = 1; I < Parts.size(); ++I)
      Text += (I > 1 ? " " : "") + Parts[I];
    EXPECT_EQ(Criteria.ComposeFilterText(), Text);
    ASSERT_TRUE(Reader.Next(Parts));
    ASSERT_EQ(Parts[0], "IDS");
    String Expected, Selected;
    for (size_t I = 1; I < Parts.size(); ++I)
      Expected += Parts[I] + " ";
    for (size_t Row = 0; Row < Rows.size(); ++Row)
      if (Criteria.Evaluate(Integer(Row))) Selected += IntToStr(Integer(Row)) + " ";
    if (Expected == " ") Expected.clear();
    EXPECT_EQ(Selected, Expected) << Text;
    ++Cases;
  }
  EXPECT_EQ(Cases, 400);
}
