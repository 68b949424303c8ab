#include "data/gwCompiledFilter.h"

#include <cstring>
#include <string_view>

#include "data/gwDBDataFilter.h"
#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataFilter.h"
#include "data/gwDataNotices.h"
#include "data/gwDataStorage.h"
#include "data/gwFilterOperators.h"
#include "data/gwLike.h"
#include "platform/classes/TypInfo.h"

// One node of the flat tree, in preorder: a list, a condition tested on the
// stored values, or a condition the criteria test.
struct TgwCompiledFilterNode {
  enum TKind : Byte { nkList, nkStored, nkCriteria };
  enum TTest : Byte {
    ttCompare,
    ttBetween,
    ttNotBetween,
    ttInList,
    ttNotInList,
    ttBlank,
    ttNotBlank,
    ttLike,
    ttNotLike
  };
  enum TField : Byte { vfInteger, vfFloat, vfString };
  // A condition value as the record values of one field meet it: exactly as
  // an integer, as a double, as bytes, or as Null or Empty (which every
  // value follows and equals none).
  struct TConstant {
    enum TKind : Byte { ckExact, ckReal, ckText, ckNothing } Kind = ckNothing;
    Int64 I = 0;
    Double D = 0;
    String T;
  };

  TKind Kind = nkCriteria;
  TgwFilterJunction Junction = fjAnd;
  size_t End = 0;   // past the node's subtree
  bool Pure = true; // nothing below goes to the criteria: the node may be skipped
  TgwFilterCriteriaItem* Condition = nullptr;
  Variant Prepared;
  bool Unprepared = false; // preparing the value raised: every test does it again
  TTest Test = ttCompare;
  Byte Relation = fokEqual; // ttCompare: the comparison kind
  TField Field = vfInteger;
  const TgwValueColumn* Column = nullptr;
  bool NullResult = false;   // the answer for a record without a value
  bool EmptyIsBlank = false; // fcoSoftNull on a string field
  bool IgnoreBlank = false;  // fcoIgnoreNull and no blank test: a blank value fails
  std::vector<TConstant> Constants;
  char AnyRun = '%', OneChar = '_';
};

namespace {

using TNode = TgwCompiledFilterNode;

Integer LoadInteger(const Byte* Part) {
  Integer Value;
  std::memcpy(&Value, Part, sizeof Value);
  return Value;
}

Double LoadFloat(const Byte* Part) {
  Double Value;
  std::memcpy(&Value, Part, sizeof Value);
  return Value;
}

struct TRecordValue {
  Int64 I = 0;
  Double D = 0;
  std::string_view T;
};

// As the variant comparison has it: unordered values compare as 1.
Integer Order(Double X, Double Y) {
  return X == Y ? 0 : (X < Y ? -1 : 1);
}

Integer Sign(int X) {
  return X < 0 ? -1 : (X > 0 ? 1 : 0);
}

Double AsDouble(TNode::TField Field, const TRecordValue& V) {
  return Field == TNode::vfFloat ? V.D : Double(V.I);
}

// gwCompareVariants(record value, constant).
Integer Compare(TNode::TField Field, const TRecordValue& V, const TNode::TConstant& C) {
  switch (C.Kind) {
  case TNode::TConstant::ckExact:
    return V.I < C.I ? -1 : (V.I > C.I ? 1 : 0);
  case TNode::TConstant::ckReal:
    return Order(AsDouble(Field, V), C.D);
  case TNode::TConstant::ckText:
    return Sign(V.T.compare(C.T));
  default:
    return 1;
  }
}

// gwCompareVariants(constant, record value).
Integer CompareReversed(TNode::TField Field, const TRecordValue& V, const TNode::TConstant& C) {
  switch (C.Kind) {
  case TNode::TConstant::ckExact:
    return V.I < C.I ? 1 : (V.I > C.I ? -1 : 0);
  case TNode::TConstant::ckReal:
    return Order(C.D, AsDouble(Field, V));
  case TNode::TConstant::ckText:
    return Sign(std::string_view(C.T).compare(V.T));
  default:
    return -1;
  }
}

// record value == constant, as the platform's equality has it.
bool Equal(TNode::TField Field, const TRecordValue& V, const TNode::TConstant& C) {
  switch (C.Kind) {
  case TNode::TConstant::ckExact:
    return V.I == C.I;
  case TNode::TConstant::ckReal:
    return AsDouble(Field, V) == C.D;
  case TNode::TConstant::ckText:
    return V.T == C.T;
  default:
    return false;
  }
}

// The constant for a field's values; false where the variant rules need
// more than numbers and bytes (texts read as numbers, currencies, dates,
// Booleans, arrays).
bool ConstantOf(TNode::TField Field, const Variant& Value, TNode::TConstant& C) {
  switch (VarType(Value)) {
  case varNull:
  case varEmpty:
    C.Kind = TNode::TConstant::ckNothing;
    return true;
  case varSmallint:
  case varInteger:
  case varShortInt:
  case varByte:
  case varWord:
  case varLongWord:
  case varInt64:
    if (Field == TNode::vfString) return false;
    if (Field == TNode::vfInteger) {
      C.Kind = TNode::TConstant::ckExact;
      C.I = Value.AsInt64();
    } else {
      C.Kind = TNode::TConstant::ckReal;
      C.D = Double(Value.AsInt64());
    }
    return true;
  case varSingle:
  case varDouble:
    if (Field == TNode::vfString) return false;
    C.Kind = TNode::TConstant::ckReal;
    C.D = Value.AsDouble();
    return true;
  case varString:
    if (Field != TNode::vfString) return false;
    C.Kind = TNode::TConstant::ckText;
    C.T = Value.AsString();
    return true;
  default:
    return false;
  }
}

// The elements of an array value, from its low bound.
bool ElementsOf(const Variant& Value, std::vector<Variant>& Elements) {
  if (!VarIsArray(Value)) return false;
  for (Integer I = VarArrayLowBound(Value, 1); I <= VarArrayHighBound(Value, 1); ++I)
    Elements.push_back(VarArrayGet(Value, I));
  return true;
}

template <class T> bool IsExactly(const TObject* Object) {
  return Object->ClassType() == T::StaticClass();
}

// A condition on stored values, for one record.
bool TestStored(const TNode& Node, Integer RecordIndex) {
  if (!Node.Column || !Node.Column->HasValue(RecordIndex)) return Node.NullResult;
  const Byte* const Part = Node.Column->Part(RecordIndex);
  TRecordValue V;
  switch (Node.Field) {
  case TNode::vfInteger:
    V.I = LoadInteger(Part);
    break;
  case TNode::vfFloat:
    V.D = LoadFloat(Part);
    break;
  case TNode::vfString:
    V.T = gwStringPartBytes(Part);
    break;
  }
  const bool Blank = Node.EmptyIsBlank && V.T.empty();
  if (Node.IgnoreBlank && Blank) return false;
  const std::vector<TNode::TConstant>& C = Node.Constants;
  switch (Node.Test) {
  case TNode::ttCompare: {
    const Integer Order = Compare(Node.Field, V, C[0]);
    switch (Node.Relation) {
    case fokEqual:
      return Order == 0;
    case fokNotEqual:
      return Order != 0;
    case fokLess:
      return Order < 0;
    case fokLessEqual:
      return Order <= 0;
    case fokGreater:
      return Order > 0;
    default:
      return Order >= 0;
    }
  }
  case TNode::ttBetween:
  case TNode::ttNotBetween: {
    const bool Inside =
        CompareReversed(Node.Field, V, C[0]) <= 0 && Compare(Node.Field, V, C[1]) <= 0;
    return Inside == (Node.Test == TNode::ttBetween);
  }
  case TNode::ttInList:
  case TNode::ttNotInList: {
    bool Found = false;
    for (const TNode::TConstant& Each : C)
      if ((Found = Equal(Node.Field, V, Each))) break;
    return Found == (Node.Test == TNode::ttInList);
  }
  case TNode::ttBlank:
    return Blank;
  case TNode::ttNotBlank:
    return !Blank;
  case TNode::ttLike:
  case TNode::ttNotLike:
    return gwMatchLikeCore(V.T.data(), V.T.size(), C[0].T.data(), C[0].T.size(), Node.AnyRun,
                           Node.OneChar) == (Node.Test == TNode::ttLike);
  }
  return false;
}

// Where a comparison meets an integer or float constant (the everyday case),
// the records are tested in a loop of their own.
template <class TOrder>
void CompareMany(const TNode& Node, const Integer* Records, size_t Count, Byte* Results,
                 TOrder Order) {
  bool Accept[3]; // by order -1, 0, 1
  for (Integer O = -1; O <= 1; ++O) {
    switch (Node.Relation) {
    case fokEqual:
      Accept[O + 1] = O == 0;
      break;
    case fokNotEqual:
      Accept[O + 1] = O != 0;
      break;
    case fokLess:
      Accept[O + 1] = O < 0;
      break;
    case fokLessEqual:
      Accept[O + 1] = O <= 0;
      break;
    case fokGreater:
      Accept[O + 1] = O > 0;
      break;
    default:
      Accept[O + 1] = O >= 0;
      break;
    }
  }
  const TgwValueColumn& Column = *Node.Column;
  for (size_t I = 0; I < Count; ++I) {
    const Integer Record = Records[I];
    Results[I] = Column.HasValue(Record) ? Accept[Order(Column.Part(Record)) + 1] : Node.NullResult;
  }
}

void TestStoredMany(const TNode& Node, const Integer* Records, size_t Count, Byte* Results) {
  if (!Node.Column) {
    std::memset(Results, Node.NullResult, Count);
    return;
  }
  if (Node.Test == TNode::ttCompare) {
    const TNode::TConstant& C = Node.Constants[0];
    if (Node.Field == TNode::vfInteger && C.Kind == TNode::TConstant::ckExact) {
      CompareMany(Node, Records, Count, Results, [&C](const Byte* Part) {
        const Int64 V = LoadInteger(Part);
        return V < C.I ? -1 : (V > C.I ? 1 : 0);
      });
      return;
    }
    if (Node.Field != TNode::vfString && C.Kind == TNode::TConstant::ckReal) {
      const bool Float = Node.Field == TNode::vfFloat;
      CompareMany(Node, Records, Count, Results, [&C, Float](const Byte* Part) {
        return Order(Float ? LoadFloat(Part) : Double(LoadInteger(Part)), C.D);
      });
      return;
    }
  }
  for (size_t I = 0; I < Count; ++I)
    Results[I] = TestStored(Node, Records[I]);
}

} // namespace

TgwCompiledFilter::TgwCompiledFilter(TgwDataFilterCriteria* Criteria) : FCriteria(Criteria) {
  AddList(Criteria->Root());
}

TgwCompiledFilter::~TgwCompiledFilter() = default;

Integer TgwCompiledFilter::StoredValueTests() const {
  Integer Count = 0;
  for (const TNode& Node : FNodes)
    if (Node.Kind == TNode::nkStored) ++Count;
  return Count;
}

void TgwCompiledFilter::AddList(TgwFilterCriteriaItemList* List) {
  const size_t Index = FNodes.size();
  FNodes.emplace_back();
  FNodes[Index].Kind = TNode::nkList;
  FNodes[Index].Junction = List->Junction();
  bool Pure = true;
  for (Integer I = 0; I < List->ChildCount(); ++I) {
    TgwCustomFilterCriteriaItem* Child = List->ChildAt(I);
    const size_t At = FNodes.size();
    if (Child->IsList())
      AddList(static_cast<TgwFilterCriteriaItemList*>(Child));
    else
      AddCondition(static_cast<TgwFilterCriteriaItem*>(Child));
    Pure = Pure && FNodes[At].Pure;
  }
  FNodes[Index].Pure = Pure;
  FNodes[Index].End = FNodes.size();
}

void TgwCompiledFilter::AddCondition(TgwFilterCriteriaItem* Condition) {
  TNode Node;
  Node.Condition = Condition;
  Node.End = FNodes.size() + 1;
  Node.Pure = false;
  try {
    Node.Prepared = FCriteria->PrepareCompareValue(Condition->Value());
  } catch (const EVariantError&) {
    Node.Unprepared = true;
  }
  if (!Node.Unprepared && CanTestStoredValues(Node)) {
    Node.Kind = TNode::nkStored;
    Node.Pure = true;
  }
  FNodes.push_back(std::move(Node));
}

bool TgwCompiledFilter::CanTestStoredValues(TgwCompiledFilterNode& Node) const {
  // Only the controller's own criteria and conditions read the values this
  // tests: descendants may prepare, fetch or test them otherwise.
  TgwCustomDataController* Controller = FCriteria->DataController();
  if (!(IsExactly<TgwDataFilterCriteria>(FCriteria) ||
        IsExactly<TgwDBDataFilterCriteria>(FCriteria)) ||
      !(IsExactly<TgwDataFilterCriteriaItem>(Node.Condition) ||
        IsExactly<TgwDBDataFilterCriteriaItem>(Node.Condition)) ||
      !Controller->FiltersStoredValues())
    return false;
  TgwCustomDataField* Field = static_cast<TgwDataFilterCriteriaItem*>(Node.Condition)->Field();
  TgwValueDef* Def = Field ? Field->ValueDefinition() : nullptr;
  if (!Def) return false;
  const TgwFilterCriteriaOptions Options = FCriteria->Options();
  if (Def->ValueTypeClass() == TgwIntegerValueType::Class())
    Node.Field = TNode::vfInteger;
  else if (Def->ValueTypeClass() == TgwFloatValueType::Class())
    Node.Field = TNode::vfFloat;
  else if (Def->ValueTypeClass() == TgwStringValueType::Class() &&
           !Options.Contains(fcoCaseInsensitive))
    Node.Field = TNode::vfString;
  else
    return false;

  const TgwFilterOperator* Operator = Node.Condition->Operator();
  auto Constants = [&](const std::vector<Variant>& Values) {
    Node.Constants.resize(Values.size());
    for (size_t I = 0; I < Values.size(); ++I)
      if (!ConstantOf(Node.Field, Values[I], Node.Constants[I])) return false;
    return true;
  };
  std::vector<Variant> Elements;
  if (IsExactly<TgwFilterEqualOperator>(Operator) ||
      IsExactly<TgwFilterNotEqualOperator>(Operator) ||
      IsExactly<TgwFilterLessOperator>(Operator) ||
      IsExactly<TgwFilterLessEqualOperator>(Operator) ||
      IsExactly<TgwFilterGreaterOperator>(Operator) ||
      IsExactly<TgwFilterGreaterEqualOperator>(Operator)) {
    Node.Test = TNode::ttCompare;
    Node.Relation = Node.Condition->ConditionKind();
    if (!Constants({Node.Prepared})) return false;
  } else if (IsExactly<TgwFilterBetweenOperator>(Operator) ||
             IsExactly<TgwFilterNotBetweenOperator>(Operator)) {
    Node.Test =
        IsExactly<TgwFilterBetweenOperator>(Operator) ? TNode::ttBetween : TNode::ttNotBetween;
    if (!ElementsOf(Node.Prepared, Elements) || Elements.size() < 2 ||
        VarArrayLowBound(Node.Prepared, 1) != 0)
      return false;
    Elements.resize(2);
    if (!Constants(Elements)) return false;
  } else if (IsExactly<TgwFilterInListOperator>(Operator) ||
             IsExactly<TgwFilterNotInListOperator>(Operator)) {
    Node.Test = IsExactly<TgwFilterInListOperator>(Operator) ? TNode::ttInList : TNode::ttNotInList;
    if (!ElementsOf(Node.Prepared, Elements) || !Constants(Elements)) return false;
  } else if (IsExactly<TgwFilterNullOperator>(Operator) ||
             IsExactly<TgwFilterNotNullOperator>(Operator)) {
    Node.Test = IsExactly<TgwFilterNullOperator>(Operator) ? TNode::ttBlank : TNode::ttNotBlank;
  } else if (IsExactly<TgwFilterLikeOperator>(Operator) ||
             IsExactly<TgwFilterNotLikeOperator>(Operator)) {
    if (Node.Field != TNode::vfString) return false;
    Node.Test = IsExactly<TgwFilterLikeOperator>(Operator) ? TNode::ttLike : TNode::ttNotLike;
    Node.Constants.resize(1);
    try {
      Node.Constants[0].T = VarToStr(Node.Prepared);
    } catch (const Exception&) {
      return false;
    }
    Node.AnyRun = FCriteria->PercentWildcard();
    Node.OneChar = FCriteria->UnderscoreWildcard();
  } else {
    return false;
  }
  // A record without a value answers what the criteria answer for Null.
  try {
    Node.NullResult = FCriteria->TestPrepared(Node.Condition, Null(), Node.Prepared);
  } catch (const EVariantError&) {
    return false;
  }
  Node.Column = Controller->DataStorage()->ColumnOf(Def);
  Node.EmptyIsBlank = Node.Field == TNode::vfString && Options.Contains(fcoSoftNull);
  Node.IgnoreBlank = Options.Contains(fcoIgnoreNull) && !Operator->TestsForNull();
  return true;
}

bool TgwCompiledFilter::Accepts(Integer RecordIndex) {
  return EvaluateList(0, RecordIndex);
}

bool TgwCompiledFilter::TestsStoredValuesOnly() const {
  return FNodes[0].Pure;
}

void TgwCompiledFilter::AcceptMany(const Integer* Records, size_t Count, Byte* Accepted) {
  if (Count > 0) EvaluateMany(0, Records, Count, Accepted);
}

void TgwCompiledFilter::EvaluateMany(size_t Index, const Integer* Records, size_t Count,
                                     Byte* Results) {
  const TNode& Node = FNodes[Index];
  if (Node.Kind != TNode::nkList) {
    TestStoredMany(Node, Records, Count, Results);
    return;
  }
  // The fold of a list, child by child over all the records.
  std::memset(Results, 1, Count);
  std::vector<Byte> Child(Count);
  bool First = true;
  for (size_t C = Index + 1; C < Node.End; C = FNodes[C].End) {
    EvaluateMany(C, Records, Count, Child.data());
    for (size_t I = 0; I < Count; ++I)
      Results[I] = gwJoinFilterResult(Node.Junction, First, Results[I], Child[I]);
    First = false;
  }
}

bool TgwCompiledFilter::EvaluateList(size_t Index, Integer RecordIndex) {
  const TgwFilterJunction Junction = FNodes[Index].Junction;
  // Where AND or NOT OR met a false result, or OR or NOT AND a true one, the
  // rest cannot change it: pure children are skipped, the others are tested
  // as the criteria test them (all of them).
  const bool StopsOnFalse = Junction == fjAnd || Junction == fjNotOr;
  bool Result = true;
  bool First = true;
  for (size_t Child = Index + 1; Child < FNodes[Index].End; Child = FNodes[Child].End) {
    if (!First && Result != StopsOnFalse && FNodes[Child].Pure) continue;
    Result = gwJoinFilterResult(Junction, First, Result, EvaluateNode(Child, RecordIndex));
    First = false;
  }
  return Result;
}

bool TgwCompiledFilter::EvaluateNode(size_t Index, Integer RecordIndex) {
  const TNode& Node = FNodes[Index];
  if (Node.Kind == TNode::nkList) return EvaluateList(Index, RecordIndex);
  if (Node.Kind == TNode::nkCriteria) {
    if (!Node.Unprepared)
      return FCriteria->EvaluatePrepared(Node.Condition, Node.Prepared, RecordIndex);
    try {
      return FCriteria->EvaluatePrepared(
          Node.Condition, FCriteria->PrepareCompareValue(Node.Condition->Value()), RecordIndex);
    } catch (const EVariantError&) {
      if (FCriteria->Options().Contains(fcoSoftCompare)) return false;
      throw;
    }
  }
  return TestStored(Node, RecordIndex);
}
