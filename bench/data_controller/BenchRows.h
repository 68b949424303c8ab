#pragma once
// The rows both data-controller benchmarks work on, and the unbound
// controller that holds them: (integer, integer group key with 1,000
// values, float, string).

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/gwDataController.h"
#include "data/gwDataStorage.h"
#include "data/gwDataSummary.h"

struct TBenchRow {
  Integer I;
  Integer Key;
  Double F;
  std::string S;
};

inline std::vector<TBenchRow> MakeBenchRows(Integer Count, unsigned Seed) {
  std::vector<TBenchRow> Result(static_cast<size_t>(Count));
  std::mt19937 Random(Seed);
  static const char* const Words[] = {"Люди", "elves", "Dwarves", "hobbits", "Орки", "goblins"};
  for (TBenchRow& Row : Result) {
    const unsigned N = Random();
    Row = {Integer(N % 1000000), Integer(Random() % 1000), Double(Random() % 100000) / 7.0,
           std::string(Words[N % 6]) + " " + std::to_string(Random() % 100000)};
  }
  return Result;
}

// A footer sum and group sums of the float item, and a count per group.
inline void AddFloatSums(TgwCustomDataController& C, TObject* FloatItem) {
  C.Summary()->FooterSummaryItems()->AddItem(FloatItem, spFooter, skSum);
  C.Summary()->DefaultGroupSummaryItems()->AddItem(FloatItem, spGroup, skSum);
  C.Summary()->DefaultGroupSummaryItems()->AddItem(nullptr, spGroup, skCount);
}

class TBenchController : public TgwDataController {
public:
  explicit TBenchController(
      const TgwDataControllerParts& Parts = TgwDataControllerParts::Defaults())
      : TgwDataController(nullptr, Parts) {
    for (auto* Type : {TgwIntegerValueType::Class(), TgwIntegerValueType::Class(),
                       TgwFloatValueType::Class(), TgwStringValueType::Class()}) {
      FItems.push_back(std::make_unique<TObject>());
      LinkItem(FItems.back().get());
      SetItemValueTypeClass(Integer(FItems.size()) - 1, Type);
    }
  }
  TObject* GetItemObject(Integer Index) const override { return FItems.at(size_t(Index)).get(); }
  TObject* Item(Integer Index) const { return FItems.at(size_t(Index)).get(); }

  void Load(const std::vector<TBenchRow>& Rows) {
    LockChanges();
    SetStoredRecordCount(Integer(Rows.size()));
    Integer R = 0;
    for (const TBenchRow& Row : Rows) {
      WriteCellValue(R, 0, Row.I);
      WriteCellValue(R, 1, Row.Key);
      WriteCellValue(R, 2, Row.F);
      WriteCellValue(R, 3, String(Row.S));
      ++R;
    }
    UnlockChanges();
  }

private:
  std::vector<std::unique_ptr<TObject>> FItems;
};
