#pragma once
// A data controller's filter criteria prepared for one filtering pass. The
// tree is walked once into a flat list of nodes and every condition's value
// is prepared once. Conditions on integer, float and string fields whose
// values the storage holds are tested on the stored values without variants,
// by the same rules as the variant comparison; every other condition goes to
// the criteria's own test with its prepared value. The answers are the
// criteria's (Evaluate).

#include <cstddef>
#include <vector>

#include "platform/rtl/Types.h"

class TgwDataFilterCriteria;
class TgwFilterCriteriaItem;
class TgwFilterCriteriaItemList;
struct TgwCompiledFilterNode;

class TgwCompiledFilter {
public:
  explicit TgwCompiledFilter(TgwDataFilterCriteria* Criteria);
  ~TgwCompiledFilter();
  TgwCompiledFilter(const TgwCompiledFilter&) = delete;
  TgwCompiledFilter& operator=(const TgwCompiledFilter&) = delete;

  bool Accepts(Integer RecordIndex);
  // Whether every condition is tested on stored values: nothing of the
  // criteria runs, so records may be tested in any order and many at once.
  bool TestsStoredValuesOnly() const;
  // The answers for Count records at once (TestsStoredValuesOnly): Accepted[I]
  // for Records[I].
  void AcceptMany(const Integer* Records, size_t Count, Byte* Accepted);
  // How many conditions are tested on stored values (the rest: by the criteria).
  Integer StoredValueTests() const;

private:
  void AddList(TgwFilterCriteriaItemList* List);
  void AddCondition(TgwFilterCriteriaItem* Condition);
  // Fills in the node's test on stored values; false when it has none.
  bool CanTestStoredValues(TgwCompiledFilterNode& Node) const;
  bool EvaluateList(size_t Index, Integer RecordIndex);
  bool EvaluateNode(size_t Index, Integer RecordIndex);
  void EvaluateMany(size_t Index, const Integer* Records, size_t Count, Byte* Results);

  TgwDataFilterCriteria* FCriteria;
  std::vector<TgwCompiledFilterNode> FNodes;
};
