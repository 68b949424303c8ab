#pragma once
// Footer and group summaries of a data controller: sums, minimums, maximums,
// counts and averages over the visible records and over every group row,
// and their display texts.

#include <memory>
#include <vector>

#include "data/gwDataUtils.h"
#include "platform/classes/Events.h"
#include "platform/classes/Sets.h"
#include "platform/rtl/Variants.h"

class TgwCustomDataController;
class TgwCustomDataField;
class TgwDataSummary;
class TgwDataSummaryItem;
class TgwDataSummaryItems;
struct TgwNativeSummary;
struct TgwNativeSummaryItem;
struct TgwNotedChange;
struct TgwRegroupResult;
struct TgwSummaryStates;
class TgwValueDef;

enum TgwSummaryKind : Byte { skNone, skSum, skMin, skMax, skCount, skAverage };
GW_ENUM_INFO(TgwSummaryKind, skNone, skSum, skMin, skMax, skCount, skAverage)
enum TgwSummaryPosition : Byte { spGroup, spFooter };
GW_ENUM_INFO(TgwSummaryPosition, spGroup, spFooter)
// Stored as one byte: bits 1, 2 and 4.
enum TgwSummaryOption : Byte { soNullIgnore, soSelectedRecords, soMultipleSelectedRecords };
GW_ENUM_INFO(TgwSummaryOption, soNullIgnore, soSelectedRecords, soMultipleSelectedRecords)
using TgwSummaryOptions = TSet<TgwSummaryOption>;

struct TgwSummaryEventArguments {
  Integer RecordIndex;
  TgwDataSummaryItem* SummaryItem;
};

struct TgwSummaryEventOutArguments {
  Variant Value;
  Variant SummaryValue;
  Integer CountValue;
  bool Done;
};

using TgwSummaryEvent = TEvent<void(TgwDataSummaryItems*, const TgwSummaryEventArguments&,
                                    TgwSummaryEventOutArguments&)>;
using TgwDataSummaryItemGetTextEvent =
    TEvent<void(TgwDataSummaryItem*, const Variant&, bool, String&)>;
using TgwAfterSummaryEvent = TEvent<void(TgwDataSummary*)>;

class TgwDataSummaryItem : public TCollectionItem {
  GW_CLASS(TgwDataSummaryItem, TCollectionItem)

public:
  explicit TgwDataSummaryItem(TCollection* Collection);
  ~TgwDataSummaryItem() override;
  // Another item's settings; its linked item is mapped into this controller.
  void Assign(TPersistent* Source) override;

  virtual bool IsCurrencyType(TVarType AType) const;
  virtual bool CanCalculate() const;
  // Whether a form description stores Position: the collection decides.
  virtual bool StoresPosition() const;
  virtual TgwCustomDataField* GetSourceField() const { return FField; }
  virtual void FormatValue(const Variant& Value, bool AIsFooter, String& Text);
  // A field of the controller is going: answers whether the item used it.
  virtual bool ForgetField(TgwCustomDataField* Field);

  TgwDataSummaryItems* Items() const;
  TgwCustomDataController* DataController() const;
  TgwCustomDataField* Field() const { return FField; }
  TObject* GetLinkedItem() const;
  void SetLinkedItem(TObject* Item);
  const String& Format() const { return FFormat; }
  void SetFormat(const String& Value);
  TgwSummaryKind Kind() const { return FKind; }
  void SetKind(TgwSummaryKind Value);
  TgwSummaryPosition Position() const;
  void SetPosition(TgwSummaryPosition Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  GW_EVENT_PROPERTY(TgwDataSummaryItemGetTextEvent, OnGetText)

private:
  friend class TgwDataSummaryItems;
  friend class TgwDataSummary;
  TgwCustomDataField* FField = nullptr;
  TgwDataSummaryItemGetTextEvent FOnGetText;
  String FFormat;
  TgwSummaryKind FKind = skNone;
  TgwSummaryPosition FPosition = spGroup;
  bool FSorted = false;
};

class TgwDataSummaryItems : public TgwCollection {
  GW_CLASS(TgwDataSummaryItems, TgwCollection)

public:
  using TCreateArgs = std::tuple<TgwDataSummary*, TCollectionItemClass>;

  // AOwner is what a form description stores the collection under (a summary
  // group); nil for the summary's own collections.
  TgwDataSummaryItems(TgwDataSummary* ASummary, TCollectionItemClass ItemClass,
                      TPersistent* AOwner = nullptr);
  // Items go while the collection is still whole: they reach the summary.
  ~TgwDataSummaryItems() override { Clear(); }
  TPersistent* GetOwner() const override;

  virtual void PrepareSortedChange(TgwDataSummaryItem*, bool) {}
  virtual TgwSummaryPosition PositionOf(const TgwDataSummaryItem* Item) const {
    return Item->FPosition;
  }
  virtual bool StoresPositionOf(const TgwDataSummaryItem* Item) const {
    return PositionOf(Item) != spGroup;
  }
  virtual String GetDefaultFormat(Integer ValueClass, TgwSummaryKind Kind, bool AIsFooter) const;
  virtual void BuildGroupRowText(const Variant& Values, String& Text);
  virtual TgwDataSummaryItem* FindItemFor(Integer ItemIndex, TgwSummaryPosition Position,
                                          bool MatchKind, TgwSummaryKind Kind) const;
  // Which: 1 Format, 2 Kind, 4 Sorted; true when none of the selected ones is set.
  virtual bool PropertiesAreDefault(Integer Which, const String& Format, TgwSummaryKind Kind,
                                    bool Sorted) const;
  virtual void CopyEvents(const TgwDataSummaryItems* Source);
  void BeginUpdate() override;
  void EndUpdate() override;

  TgwDataSummary* Summary() const { return FSummary; }
  TgwDataSummaryItem* AppendItem();
  TgwDataSummaryItem* AddItem(TObject* Item, TgwSummaryPosition Position, TgwSummaryKind Kind,
                              const String& Format = String());
  TgwDataSummaryItem* ItemAt(Integer Index) const;
  Integer IndexOfField(const TgwCustomDataField* Field) const;
  TgwDataSummaryItem* SortingSummaryItem() const;
  // The property of the item FindItemFor finds, or the default.
  String ReadItemFormat(Integer ItemIndex, TgwSummaryPosition Position) const;
  TgwSummaryKind ReadItemKind(Integer ItemIndex, TgwSummaryPosition Position) const;
  bool ReadItemSorted(Integer ItemIndex, TgwSummaryPosition Position) const;
  // Sets the property, adding an item when none exists and freeing one whose
  // properties are all back at their defaults.
  void WriteItemFormat(Integer ItemIndex, TgwSummaryPosition Position, const String& Value);
  void WriteItemKind(Integer ItemIndex, TgwSummaryPosition Position, TgwSummaryKind Value);
  void WriteItemSorted(Integer ItemIndex, TgwSummaryPosition Position, bool Value);
  const TgwSummaryEvent& OnSummary() const { return FOnSummary; }
  void SetOnSummary(const TgwSummaryEvent& Value);

protected:
  void Update(TCollectionItem* Item) override;

private:
  template <class TSetter>
  void WriteItem(Integer ItemIndex, TgwSummaryPosition Position, bool IsDefault, TSetter&& Set);

  TgwDataSummary* FSummary;
  TPersistent* FOwner;
  TgwSummaryEvent FOnSummary;
};

class TgwDataFooterSummaryItems : public TgwDataSummaryItems {
  GW_CLASS(TgwDataFooterSummaryItems, TgwDataSummaryItems)

public:
  using TgwDataSummaryItems::TgwDataSummaryItems;
  TgwSummaryPosition PositionOf(const TgwDataSummaryItem*) const override { return spFooter; }
  bool StoresPositionOf(const TgwDataSummaryItem*) const override { return false; }
};

class TgwDataGroupSummaryItems : public TgwDataSummaryItems {
  GW_CLASS(TgwDataGroupSummaryItems, TgwDataSummaryItems)

public:
  using TgwDataSummaryItems::TgwDataSummaryItems;
  // Another collection's items, and its texts when it has them.
  void Assign(TPersistent* Source) override;
  void PrepareSortedChange(TgwDataSummaryItem* Item, bool Value) override;
  void BuildGroupRowText(const Variant& Values, String& Text) override;

  // What a group row puts around and between its summaries.
  const String& BeginText() const { return FBeginText; }
  void SetBeginText(const String& Value);
  const String& EndText() const { return FEndText; }
  void SetEndText(const String& Value);
  const String& Separator() const { return FSeparator; }
  void SetSeparator(const String& Value);

private:
  void SetText(String& Text, const String& Value);

  String FBeginText = "(";
  String FEndText = ")";
  String FSeparator = ",";
};

// A summary group's link to one grouping item.
class TgwDataSummaryGroupItemLink : public TCollectionItem {
  GW_CLASS(TgwDataSummaryGroupItemLink, TCollectionItem)

public:
  explicit TgwDataSummaryGroupItemLink(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(TPersistent* Source) override;
  TgwCustomDataField* Field() const { return FField; }
  TObject* GetLinkedItem() const;
  // An item belongs to one summary group at most: other links to it go.
  void SetLinkedItem(TObject* Item);

private:
  friend class TgwDataSummary;
  TgwCustomDataField* FField = nullptr;
};

class TgwDataSummaryGroup;

class TgwDataSummaryGroupItemLinks : public TgwCollection {
  GW_CLASS(TgwDataSummaryGroupItemLinks, TgwCollection)

public:
  TgwDataSummaryGroupItemLinks(TgwDataSummaryGroup* AGroup, TCollectionItemClass LinkClass)
      : TgwCollection(LinkClass), FGroup(AGroup) {}
  ~TgwDataSummaryGroupItemLinks() override { Clear(); }
  TPersistent* GetOwner() const override;
  TgwDataSummaryGroupItemLink* AppendLink() {
    return static_cast<TgwDataSummaryGroupItemLink*>(Add());
  }
  TgwDataSummaryGroupItemLink* LinkAt(Integer Index) const {
    return static_cast<TgwDataSummaryGroupItemLink*>(Items(Index));
  }
  Integer IndexOfField(const TgwCustomDataField* Field) const;
  TgwDataSummaryGroup* Group() const { return FGroup; }
  void BeginUpdate() override;
  void EndUpdate() override;

protected:
  void Update(TCollectionItem* Item) override;

private:
  TgwDataSummaryGroup* FGroup;
};

class TgwDataSummaryGroups;

class TgwDataSummaryGroup : public TCollectionItem {
  GW_CLASS(TgwDataSummaryGroup, TCollectionItem)

public:
  explicit TgwDataSummaryGroup(TCollection* Collection);
  ~TgwDataSummaryGroup() override;
  void Assign(TPersistent* Source) override;
  TgwDataSummaryGroupItemLinks* Links() const { return FLinks.get(); }
  // The setters copy the given collection.
  void SetLinks(TgwDataSummaryGroupItemLinks* Value);
  TgwDataGroupSummaryItems* SummaryItems() const { return FSummaryItems.get(); }
  void SetSummaryItems(TgwDataSummaryItems* Value);
  TgwDataSummaryGroups* Groups() const;

private:
  std::unique_ptr<TgwDataSummaryGroupItemLinks> FLinks;
  std::unique_ptr<TgwDataGroupSummaryItems> FSummaryItems;
};

class TgwDataSummaryGroups : public TgwCollection {
  GW_CLASS(TgwDataSummaryGroups, TgwCollection)

public:
  explicit TgwDataSummaryGroups(TgwDataSummary* ASummary);
  ~TgwDataSummaryGroups() override { Clear(); }
  TPersistent* GetOwner() const override;
  TgwDataSummaryGroup* AppendGroup() { return static_cast<TgwDataSummaryGroup*>(Add()); }
  TgwDataSummaryGroup* GroupAt(Integer Index) const {
    return static_cast<TgwDataSummaryGroup*>(Items(Index));
  }
  // The group whose links hold the field, or nullptr.
  TgwDataSummaryGroup* GroupOfField(const TgwCustomDataField* Field) const;
  TgwDataSummary* Summary() const { return FSummary; }
  void BeginUpdate() override;
  void EndUpdate() override;

protected:
  void Update(TCollectionItem* Item) override;

private:
  TgwDataSummary* FSummary;
};

class TgwDataSummary : public TPersistent {
  GW_CLASS(TgwDataSummary, TPersistent)

public:
  using TCreateArgs = std::tuple<TgwCustomDataController*>;

  explicit TgwDataSummary(TgwCustomDataController* AController);
  ~TgwDataSummary() override;
  // The three collections, the options and OnAfterSummary of another summary.
  void Assign(TPersistent* Source) override;
  // The data controller.
  TPersistent* GetOwner() const override;

  virtual void NotifyChanged(bool RedrawOnly);
  virtual void FireAfterSummary();
  virtual void FinishValue(TgwDataSummaryItem* Item, Variant& Value, Integer Count);
  virtual void AccumulateRecord(TgwDataSummaryItem* Item, Integer RecordIndex, Variant& Value,
                                Integer& Count);
  virtual Integer RecordForSummary(Integer Position);
  virtual void RunFooterCalculation() { CalculateFooterValues(); }
  virtual void RunGroupCalculation();
  virtual void RunFullCalculation();
  // Brings the footer and group values up to the value changes noted since
  // the last calculation (a full calculation where they cannot follow
  // them), then fires OnAfterSummary.
  virtual void RunChangeCalculation();
  void CalculateFooterValues();
  void CalculateGroupValues();

  // A stored value of Field in a record is written between these two calls:
  // the old and the new value are noted when the summaries can follow the
  // change by its difference instead of a full calculation.
  void BeforeValueWrite(Integer RecordIndex, TgwCustomDataField* Field);
  void AfterValueWrite();
  // Whether the last write, of Field, was noted; answers once.
  bool TakeNotedWrite(const TgwCustomDataField* Field);
  // The end of a recalculation pass: noted changes it did not apply leave
  // the kept states behind, so they are forgotten.
  void DropValueChanges();
  void ForgetStates();
  // A record moved to other groups (Move; the groups' generation before it
  // was FormerGeneration): the kept states follow it, with the old values
  // noted for it, and the touched values are set again. False where they
  // cannot follow: a full calculation is then due.
  bool FollowRegroupedRecord(Integer RecordIndex, const TgwRegroupResult& Move,
                             Cardinal FormerGeneration);

  TgwCustomDataController* DataController() const { return FController; }
  // The collection setters copy the given collection.
  TgwDataGroupSummaryItems* DefaultGroupSummaryItems() const { return FDefaultGroupItems.get(); }
  void SetDefaultGroupSummaryItems(TgwDataSummaryItems* Value);
  TgwDataFooterSummaryItems* FooterSummaryItems() const { return FFooterItems.get(); }
  void SetFooterSummaryItems(TgwDataSummaryItems* Value);
  TgwDataSummaryGroups* SummaryGroups() const { return FSummaryGroups.get(); }
  void SetSummaryGroups(TgwDataSummaryGroups* Value);
  TgwSummaryOptions Options() const { return FOptions; }
  void SetOptions(TgwSummaryOptions Value);
  // Whether an option makes the summaries depend on the selection.
  bool FollowsSelection() const {
    return FOptions.Contains(soSelectedRecords) || FOptions.Contains(soMultipleSelectedRecords);
  }
  bool CountsSelectionOnly() const;
  const Variant& FooterSummaryValues() const { return FFooterValues; }
  Variant FooterSummaryValue(Integer Index) const;
  String FooterSummaryText(Integer Index);
  TgwDataSummaryItems* GroupItemsOfLevel(Integer Level) const;
  // The collection of Other that stands where Items stands here; nil when none.
  TgwDataSummaryItems* MatchingItemsOf(const TgwDataSummary* Other,
                                       const TgwDataSummaryItems* Items) const;
  void CopyEventsFrom(const TgwDataSummary* Source) { FOnAfterSummary = Source->FOnAfterSummary; }
  bool FindGroupRowSummary(Integer RowIndex, TgwDataSummaryItems*& Items, Variant& Values) const;
  String GroupRowSummaryText(Integer RowIndex);
  String GroupFooterSummaryText(Integer RowIndex, Integer Level, Integer Index);
  void RemoveField(TgwCustomDataField* Field);
  // Every summary item collection: footer, default group, each group's.
  std::vector<TgwDataSummaryItems*> AllItemCollections() const;
  // Whether a value of Field can change a summary (an OnSummary handler may
  // read any value).
  bool UsesField(const TgwCustomDataField* Field) const;
  // Whether a collection has an OnSummary handler.
  bool HasSummaryHandler() const;
  void LockUpdates();
  void UnlockUpdates();
  // Items, their collections, handlers and options tell every change here
  // (an update of a collection from its start to its end): the native items
  // kept at the same count need no check item by item.
  void NoteSettingsChanged() { ++FSettingsGeneration; }
  void SettingsUpdateBegins();
  void SettingsUpdateEnds();
  // A stored value of Field (Def) in RecordIndex is about to be written with
  // no other change waiting: where every item over the field follows it
  // natively, its value before is noted and true comes back; EndLoneWrite,
  // after the write, takes its difference into the footer and the groups of
  // the record (deepest group DeepestGroup, -1 without groups), no pass.
  bool BeginLoneWrite(Integer RecordIndex, TgwCustomDataField* Field, TgwValueDef* Def);
  void EndLoneWrite(Integer DeepestGroup);
  GW_EVENT_PROPERTY(TgwAfterSummaryEvent, OnAfterSummary)
  // Waiting because the owner was loading when the summaries were computed.
  bool AfterSummaryPending() const { return FAfterSummaryPending; }

private:
  // Integer and float fields are read straight from the storage (see the
  // .cpp); the others take the variant path.
  std::vector<TgwNativeSummaryItem> NativeItemsOf(TgwDataSummaryItems* Items) const;
  // Whether Items still give the kept native items (built again one by one).
  bool GivesNativeItems(TgwDataSummaryItems* Items,
                        const std::vector<TgwNativeSummaryItem>& Kept) const;
  bool NativeItemsPossible(TgwDataSummaryItems* Items) const;
  void AccumulateNatively(const TgwNativeSummaryItem& N, Integer From, Integer To,
                          TgwNativeSummary& S) const;
  void Accumulate(TgwDataSummaryItems* Items, const std::vector<TgwNativeSummaryItem>& Natives,
                  Integer From, Integer To, std::vector<Integer>& Counts,
                  std::vector<Variant>& Values, TgwNativeSummary* States);
  Variant Finish(TgwDataSummaryItems* Items, const std::vector<TgwNativeSummaryItem>& Natives,
                 std::vector<Integer>& Counts, std::vector<Variant>& Values,
                 const TgwNativeSummary* States);
  Variant FinishedValue(const TgwNativeSummaryItem& N, const TgwNativeSummary& S);
  void RangeOfGroup(Integer Group, Integer& From, Integer& To) const;
  // Whether the kept native items were made at the current settings count.
  bool NativeItemsCurrent() const;
  bool KeepsNativeItems();
  bool FollowsChanges();
  bool ApplyValueChanges();
  // One noted change over the footer and the group chain up from
  // DeepestGroup: whether the footer's states changed (the groups whose
  // states changed are gathered in the kept states).
  bool ApplyChange(const TgwNotedChange& Change, Integer DeepestGroup);
  // The change in the states of one collection (the footer: Group -1):
  // whether an item took it.
  bool ApplyChangeTo(const std::vector<TgwNativeSummaryItem>& Natives, TgwNativeSummary* States,
                     const TgwNotedChange& Change, Integer Group) const;
  // An extreme lost: the item's states over the group (the footer: -1) again.
  [[gnu::noinline, gnu::cold]] void Rescan(const TgwNativeSummaryItem& N, TgwNativeSummary& S,
                                           Integer Group) const;
  void PutValues(const std::vector<TgwNativeSummaryItem>& Natives, const TgwNativeSummary* States,
                 Variant& Values, const TgwCustomDataField* Field);
  // The values of the native items (over Field only, when given) from their states.
  void PutFooterValues(const TgwCustomDataField* Field);
  void PutGroupValues(Integer Group, const TgwCustomDataField* Field);
  // Whether every item is native and the kept states belong to the
  // collections as they are and to the groups of generation Generation.
  bool KeepsNativeStatesOf(Cardinal Generation, Integer GroupCount);
  // The kept group states in the group order after a move (new groups empty).
  void RemapGroupStates(const TgwRegroupResult& Move, std::vector<Integer>& FormerIndexOf);

  TgwCustomDataController* FController;
  // Before the collections: they report to these while they go.
  Cardinal FSettingsGeneration = 1;
  Integer FSettingsUpdates = 0;
  std::unique_ptr<TgwDataGroupSummaryItems> FDefaultGroupItems;
  std::unique_ptr<TgwDataFooterSummaryItems> FFooterItems;
  std::unique_ptr<TgwDataSummaryGroups> FSummaryGroups;
  bool FDestroying = false;
  Variant FFooterValues;
  bool FInAfterSummary = false;
  bool FAfterSummaryPending = false;
  Integer FLockCount = 0;
  TgwSummaryOptions FOptions;
  TgwAfterSummaryEvent FOnAfterSummary;
  std::unique_ptr<TgwSummaryStates> FStates;
};
