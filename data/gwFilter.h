#pragma once
// Filter criteria: a tree of lists (AND, OR, NOT AND, NOT OR) and conditions
// that test one target against a value. The same object tests records,
// composes the filter as text and is stored in a stream. Descendants supply
// record values, target names and captions and the stream ids of targets.
//
// The stream (little-endian): Int32 version id (-1 version 2, -2 version 3,
// otherwise version 1 and the number of root children), then lists as
// junction byte, Int32 count and children (an is-list byte and the node);
// conditions as kind byte, caption string, Int32 target id, the target name
// string (version 3), and the value in the variant value stream. A damaged
// stream raises EReadError "Stream read error" and leaves the criteria as
// they were.

#include <memory>
#include <tuple>

#include "data/gwFilterOperators.h"
#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/Sets.h"
#include "platform/rtl/OwningList.h"
#include "platform/rtl/Variants.h"

class TStream;
class TgwFilterCriteria;
class TgwFilterCriteriaItem;
class TgwFilterCriteriaItemList;
class TgwFilterValueList;

enum TgwFilterJunction : Byte { fjAnd = 0, fjOr = 1, fjNotAnd = 2, fjNotOr = 3 };

// A list's result after one more child: the first child starts it, and the
// NOT junctions take each child negated.
inline bool gwJoinFilterResult(TgwFilterJunction Junction, bool First, bool Result, bool Child) {
  const bool Term = (Junction == fjNotAnd || Junction == fjNotOr) ? !Child : Child;
  if (First) return Term;
  return (Junction == fjAnd || Junction == fjNotOr) ? Result && Term : Result || Term;
}

GW_ENUM(TgwFilterCriteriaOption, fcoCaseInsensitive, fcoShowOperatorDescription, fcoSoftNull,
        fcoSoftCompare, fcoIgnoreNull);
using TgwFilterCriteriaOptions = TSet<TgwFilterCriteriaOption>;

class TgwCustomFilterCriteriaItem : public TObject {
  GW_CLASS(TgwCustomFilterCriteriaItem, TObject)

public:
  explicit TgwCustomFilterCriteriaItem(TgwFilterCriteriaItemList* AParent) : FParent(AParent) {}
  // Leaves its parent list.
  ~TgwCustomFilterCriteriaItem() override;

  TgwFilterCriteriaItemList* Parent() const { return FParent; }
  virtual void MarkChanged();
  virtual TgwFilterCriteria* GetCriteria() const;
  virtual bool IsList() const;
  virtual void LoadItem(TStream*) {}
  virtual void StoreItem(TStream*) {}

private:
  friend class TgwFilterCriteriaItemList;
  TgwFilterCriteriaItemList* FParent;
};

class TgwFilterCriteriaItemList : public TgwCustomFilterCriteriaItem {
  GW_CLASS(TgwFilterCriteriaItemList, TgwCustomFilterCriteriaItem)

public:
  using TCreateArgs = std::tuple<TgwFilterCriteriaItemList*, Byte>;

  TgwFilterCriteriaItemList(TgwFilterCriteriaItemList* AParent, Byte AJunction);
  ~TgwFilterCriteriaItemList() override;

  TgwFilterCriteria* GetCriteria() const override;
  bool IsList() const override { return true; }
  // Takes a child off the list (it is not freed).
  virtual void RemoveChild(TgwCustomFilterCriteriaItem* Item);

  TgwFilterJunction Junction() const { return FJunction; }
  void SetJunction(TgwFilterJunction Value);
  Integer ChildCount() const { return FChildren.Count(); }
  // nullptr outside 0..ChildCount-1.
  TgwCustomFilterCriteriaItem* ChildAt(Integer Index) const;
  TgwFilterCriteriaItemList* AddList(TgwFilterJunction AJunction);
  TgwFilterCriteriaItem* AppendCondition(TObject* Target, Byte Kind, const Variant& Value,
                                         const String& Caption);
  void DeleteChildren();
  void LoadItem(TStream* Stream) override;
  void StoreItem(TStream* Stream) override;
  void LoadChild(TStream* Stream);
  void StoreChild(TStream* Stream, TgwCustomFilterCriteriaItem* Child);

private:
  friend class TgwFilterCriteria;
  void AdoptChild(TgwCustomFilterCriteriaItem* Child);
  Integer Depth() const;

  TgwFilterJunction FJunction;
  TOwningList<TgwCustomFilterCriteriaItem> FChildren;
  TgwFilterCriteria* FCriteria = nullptr; // the root's only
};
using TgwFilterCriteriaItemListClass = TClassOf<TgwFilterCriteriaItemList>;

class TgwFilterCriteriaItem : public TgwCustomFilterCriteriaItem {
  GW_CLASS(TgwFilterCriteriaItem, TgwCustomFilterCriteriaItem)

public:
  using TCreateArgs = std::tuple<TgwFilterCriteriaItemList*, TObject*, Byte, Variant, String>;

  TgwFilterCriteriaItem(TgwFilterCriteriaItemList* AParent, TObject* ATarget, Byte AKind,
                        Variant AValue, String ACaption);
  ~TgwFilterCriteriaItem() override;

  bool IsList() const override { return false; }
  // The target's value in a record; descendants supply it.
  virtual void FetchRecordValue(Integer RecordIndex, Variant& Value);
  virtual String ComposeValueCaption();
  virtual String ComposeValueText();
  virtual String ReadFieldCaption();
  // The target's name in filter text (names separated by ';' for a key).
  virtual String ReadFieldName();
  virtual TgwFilterOperatorClass ChooseOperatorClass();
  virtual TObject* GetTarget() const { return FTarget; }
  virtual void SetTarget(TObject* Value);
  virtual void RebuildOperator();
  virtual bool IsBlankValue(const Variant& Value) const;
  void LoadItem(TStream* Stream) override;
  void StoreItem(TStream* Stream) override;

  Byte ConditionKind() const { return FKind; }
  // Raises ERangeError for a kind outside 0..35.
  void SetCondition(Byte Value);
  const Variant& Value() const { return FValue; }
  void AssignConditionValue(const Variant& Value);
  const String& ValueCaption() const { return FValueCaption; }
  void SetValueCaption(const String& Value);
  TgwFilterOperator* Operator() const { return FOperator.get(); }

private:
  friend class TgwFilterCriteriaItemList;
  // A null test without a caption reads "blank".
  void ApplyBlankCaption();

  String FValueCaption;
  TObject* FTarget;
  std::unique_ptr<TgwFilterOperator> FOperator;
  Byte FKind;
  Variant FValue;
};
using TgwFilterCriteriaItemClass = TClassOf<TgwFilterCriteriaItem>;

class TgwFilterCriteria : public TPersistent {
  GW_CLASS(TgwFilterCriteria, TPersistent)

public:
  TgwFilterCriteria();
  ~TgwFilterCriteria() override;

  void Assign(TPersistent* Source) override;

  TgwFilterCriteriaItemList* Root() const { return FRoot.get(); }
  bool Evaluate(Integer RecordIndex);
  // One condition's test of a record, its value prepared already
  // (PrepareCompareValue of the condition's value).
  bool EvaluatePrepared(TgwFilterCriteriaItem* Condition, const Variant& PreparedValue,
                        Integer RecordIndex);
  // The test of a record value, both sides prepared.
  bool TestPrepared(TgwFilterCriteriaItem* Condition, const Variant& PreparedRecordValue,
                    const Variant& PreparedValue);

  // --- Building the tree ------------------------------------------------------------
  // List nullptr means the root.
  virtual TgwFilterCriteriaItem* AppendCondition(TgwFilterCriteriaItemList* List, TObject* Target,
                                                 Byte Kind, const Variant& Value,
                                                 const String& Caption);
  void DeleteAllItems();
  // Frees every condition on Target and tidies the lists it leaves behind.
  void RemoveItemsOfTarget(TObject* Target);
  virtual TgwFilterCriteriaItem* FindItemOfTarget(TObject* Target);
  virtual bool HasNoConditions();
  bool HasContent() const;

  // --- Change bracketing -------------------------------------------------------------
  void HoldChanges() { ++FHoldCount; }
  void ReleaseChanges();
  void CancelHold() { --FHoldCount; }
  virtual void MarkChanged();
  virtual void ApplyPendingChange();

  // --- Text ---------------------------------------------------------------------------
  virtual String ValueToText(const Variant& Value);
  virtual String DateToText(const Variant& Value);
  virtual void CustomizeValueText(TgwFilterCriteriaItem* Condition, const Variant& Value,
                                  String& Text);
  virtual String ComposeCaptionText();
  virtual String ComposeText(bool AsCaption);
  virtual String ComposeFilterText();
  virtual String ComposeItemText(TgwFilterCriteriaItem* Condition, bool AsCaption);
  virtual String ComposeItemFieldText(TgwFilterCriteriaItem* Condition, bool AsCaption);
  virtual String ComposeItemOperatorText(TgwFilterCriteriaItem* Condition, bool AsCaption);
  virtual String ComposeItemValueText(TgwFilterCriteriaItem* Condition, bool AsCaption);

  // --- Targets in streams (descendants supply them) -------------------------------------
  virtual Integer TargetToID(TObject* Target);
  virtual String TargetToName(TObject* Target);
  virtual TObject* TargetFromID(Integer ID);
  virtual TObject* TargetFromName(const String& Name);

  // --- Class factories ------------------------------------------------------------------
  virtual TgwFilterCriteriaItemClass ConditionClass();
  virtual TgwFilterCriteriaItemListClass GetItemListClass();
  virtual TClassOf<TgwFilterValueList> GetValueListClass();

  // --- Evaluation helpers ----------------------------------------------------------------
  virtual void PrepareOperators();
  virtual Variant PrepareCompareValue(const Variant& Value);
  virtual bool IsBlankValue(const Variant& Value);
  virtual void FireChanged();

  // --- Assignment and streams -----------------------------------------------------------
  virtual void AssignCriteria(TPersistent* Source, bool IgnoreTargetNames);
  virtual void CopyEventHandlers(TgwFilterCriteria* Source);
  virtual void AssignItems(TgwFilterCriteria* Source, bool IgnoreTargetNames);
  virtual void ResetSettings();
  virtual void ReadCriteria(TStream* Stream);
  // Version 0: the own version; otherwise the smaller of the two.
  virtual void WriteCriteria(TStream* Stream, Byte Version);
  void StoreToStream(TStream* Stream) { WriteCriteria(Stream, 0); }
  bool IsSameAs(TgwFilterCriteria* Other);
  // The component form: a wrapper component whose property "Filter" is this.
  virtual void ReadWrappedStream(TStream* Stream);
  virtual void WriteWrappedStream(TStream* Stream);

  // --- Settings -------------------------------------------------------------------------
  const String& DateTimeFormat() const { return FDateTimeFormat; }
  void SetDateTimeFormat(const String& Value);
  Integer MaxValueListCount() const { return FMaxValueListCount; }
  void SetMaxValueListCount(Integer Value) { FMaxValueListCount = Value; }
  TgwFilterCriteriaOptions Options() const { return FOptions; }
  void SetOptions(TgwFilterCriteriaOptions Value);
  char PercentWildcard() const { return FPercentWildcard; }
  void SetPercentWildcard(char Value);
  char UnderscoreWildcard() const { return FUnderscoreWildcard; }
  void SetUnderscoreWildcard(char Value);
  bool SupportedLike() const { return FSupportedLike; }
  void SetSupportedLike(bool Value) { FSupportedLike = Value; }
  bool TranslateBetween() const { return FTranslateBetween; }
  void SetTranslateBetween(bool Value) { FTranslateBetween = Value; }
  bool TranslateLike() const { return FTranslateLike; }
  void SetTranslateLike(bool Value) { FTranslateLike = Value; }
  bool TranslateIn() const { return FTranslateIn; }
  void SetTranslateIn(bool Value) { FTranslateIn = Value; }
  Byte Version() const { return FVersion; }
  void SetVersion(Byte Value) { FVersion = Value; }
  Byte ReadingVersion() const { return FReadingVersion; }
  Byte WritingVersion() const { return FWritingVersion; }
  const TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(const TNotifyEvent& Value) { FOnChanged = Value; }

private:
  bool EvaluateList(TgwFilterCriteriaItemList* List, Integer RecordIndex);
  bool EvaluateCondition(TgwFilterCriteriaItem* Condition, Integer RecordIndex);
  String ComposeListText(TgwFilterCriteriaItemList* List, bool AsCaption);
  void PrepareListOperators(TgwFilterCriteriaItemList* List);
  TgwFilterCriteriaItem* FindInList(TgwFilterCriteriaItemList* List, TObject* Target);
  void RemoveCondition(TgwFilterCriteriaItem* Condition);
  void ReadRoot(TStream* Stream, TgwFilterCriteriaItemList* Root);

  std::unique_ptr<TgwFilterCriteriaItemList> FRoot;
  String FDateTimeFormat;
  Byte FReadingVersion = 0;
  Integer FMaxValueListCount = 0;
  char FPercentWildcard = '%';
  char FUnderscoreWildcard = '_';
  Byte FWritingVersion = 0;
  bool FSupportedLike = true;
  bool FTranslateBetween = false;
  bool FTranslateLike = false;
  bool FTranslateIn = false;
  Byte FVersion = 2;
  TNotifyEvent FOnChanged;
  bool FChanged = false;
  Integer FHoldCount = 0;
  bool FWritingComponentForm = false;
  TgwFilterCriteriaOptions FOptions;
};
using TgwFilterCriteriaClass = TClassOf<TgwFilterCriteria>;
