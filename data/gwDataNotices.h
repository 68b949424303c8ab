#pragma once
// What a data controller tells the control that shows it (one notice object
// per change, freed right after the control has read it), the objects that
// locate records by values, and the value readers that fill storage records.

#include <vector>

#include "data/gwDataStorage.h"
#include "data/gwDataTypes.h"
#include "platform/classes/Components.h"

class TgwCustomDataController;
class TgwCustomDataField;

// --- Change notices ------------------------------------------------------------------

class TgwUpdateControlInfo : public TObject {
  GW_CLASS(TgwUpdateControlInfo, TObject)

public:
  TgwUpdateControlInfo() = default;
};

class TgwDataChangedInfo : public TgwUpdateControlInfo {
  GW_CLASS(TgwDataChangedInfo, TgwUpdateControlInfo)

public:
  TgwDataChangedInfo(TgwDataChangeKind AKind, Integer AItemIndex, Integer ARecordIndex,
                     bool ARowsKept = false, bool ASummariesChanged = false)
      : Kind(AKind), ItemIndex(AItemIndex), RecordIndex(ARecordIndex), RowsKept(ARowsKept),
        SummariesChanged(ASummariesChanged) {}
  TgwDataChangedInfo(const TgwDataChangedInfo&) = delete;
  TgwDataChangedInfo& operator=(const TgwDataChangedInfo&) = delete;
  TgwDataChangeKind Kind;
  Integer ItemIndex;
  Integer RecordIndex;
  // Only values of RecordIndex were written: every row stays where it was,
  // nothing was hidden, moved, regrouped or laid out again.
  bool RowsKept;
  // With RowsKept: the summaries took the written values in.
  bool SummariesChanged;
};

class TgwLayoutChangedInfo : public TgwUpdateControlInfo {
  GW_CLASS(TgwLayoutChangedInfo, TgwUpdateControlInfo)
};

class TgwUpdateRecordInfo : public TgwUpdateControlInfo {
  GW_CLASS(TgwUpdateRecordInfo, TgwUpdateControlInfo)

public:
  explicit TgwUpdateRecordInfo(Integer ARecordIndex) : RecordIndex(ARecordIndex) {}
  Integer RecordIndex;
};

class TgwFocusedRowChangedInfo : public TgwUpdateControlInfo {
  GW_CLASS(TgwFocusedRowChangedInfo, TgwUpdateControlInfo)

public:
  TgwFocusedRowChangedInfo(Integer APrevFocusedRowIndex, Integer AFocusedRowIndex)
      : FocusedRowIndex(AFocusedRowIndex), PrevFocusedRowIndex(APrevFocusedRowIndex) {}
  Integer FocusedRowIndex;
  Integer PrevFocusedRowIndex;
};

class TgwFocusedRecordChangedInfo : public TgwUpdateControlInfo {
  GW_CLASS(TgwFocusedRecordChangedInfo, TgwUpdateControlInfo)

public:
  TgwFocusedRecordChangedInfo(Integer APrevRecord, Integer ARecord, Integer APrevRow, Integer ARow,
                              bool ANewItemRowFocusingChanged)
      : PrevFocusedRecordIndex(APrevRecord), FocusedRecordIndex(ARecord), FocusedRowIndex(ARow),
        PrevFocusedRowIndex(APrevRow), NewItemRowFocusingChanged(ANewItemRowFocusingChanged) {}
  Integer PrevFocusedRecordIndex;
  Integer FocusedRecordIndex;
  Integer FocusedRowIndex;
  Integer PrevFocusedRowIndex;
  bool NewItemRowFocusingChanged;
};

// The rows whose selected state changed; empty when any row may have.
class TgwSelectionChangedInfo : public TgwUpdateControlInfo {
  GW_CLASS(TgwSelectionChangedInfo, TgwUpdateControlInfo)

public:
  TgwSelectionChangedInfo() = default;
  TgwSelectionChangedInfo(Integer Row1, Integer Row2);
  Integer ChangedRowTotal() const { return Integer(FRowIndexes.size()); }
  Integer GetRowIndex(Integer Index) const { return FRowIndexes.at(size_t(Index)); }

private:
  std::vector<Integer> FRowIndexes;
};

class TgwSearchChangedInfo : public TgwUpdateControlInfo {
  GW_CLASS(TgwSearchChangedInfo, TgwUpdateControlInfo)
};

class TgwBookmarkChangedInfo : public TgwUpdateControlInfo {
  GW_CLASS(TgwBookmarkChangedInfo, TgwUpdateControlInfo)
};

class TgwGroupingChangingInfo : public TgwUpdateControlInfo {
  GW_CLASS(TgwGroupingChangingInfo, TgwUpdateControlInfo)
};

// --- Locate objects ------------------------------------------------------------------

class TgwDataControllerLocateObject : public TObject {
  GW_CLASS(TgwDataControllerLocateObject, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomDataController*>;

  explicit TgwDataControllerLocateObject(TgwCustomDataController* AController)
      : FController(AController) {}
  ~TgwDataControllerLocateObject() override;

  virtual void Clear();
  virtual Integer FindRecordIndex() = 0;

  // The values to find, read into an internal storage record.
  void ReadValues(TgwValueDefReader* Reader);
  Integer InternalRecordIndex() const { return FRecordIndex; }
  TgwCustomDataController* Controller() const { return FController; }

private:
  TgwCustomDataController* FController;
  Integer FRecordIndex = 0;
};

class TgwDataControllerKeyLocateObject : public TgwDataControllerLocateObject {
  GW_CLASS(TgwDataControllerKeyLocateObject, TgwDataControllerLocateObject)

public:
  using TgwDataControllerLocateObject::TgwDataControllerLocateObject;
  Integer FindRecordIndex() override;
  std::vector<TgwCustomDataField*>& KeyFields() { return FKeyFields; }
  // A record tried before the scan (-1: none), where the values usually are.
  void SetLikelyRecord(Integer Value) { FLikelyRecord = Value; }

private:
  std::vector<TgwCustomDataField*> FKeyFields;
  Integer FLikelyRecord = -1;
};

class TgwDataControllerGroupLocateObject : public TgwDataControllerLocateObject {
  GW_CLASS(TgwDataControllerGroupLocateObject, TgwDataControllerLocateObject)

public:
  explicit TgwDataControllerGroupLocateObject(TgwCustomDataController* AController);
  Integer FindRecordIndex() override;
  void SetLevel(Integer Value);
  Integer Level() const { return FLevel; }
  bool BinarySearch() const { return FBinarySearch; }

private:
  std::vector<TgwCustomDataField*> FGroupingFields;
  std::vector<TgwCustomDataField*> FFindFields;
  bool FBinarySearch = true;
  Integer FLevel = -1;
};

// --- Readers -------------------------------------------------------------------------

// Values given per definition; definitions of internal fields are skipped.
class TgwValueDefUnboundReader : public TgwValueDefReader {
  GW_CLASS(TgwValueDefUnboundReader, TgwValueDefReader)

public:
  TgwValueDefUnboundReader() = default;
  Variant ValueFor(TgwValueDef* Def) override;
  bool SkipsDef(TgwValueDef* Def) override;

  void SetValue(TgwValueDef* Def, const Variant& Value);
  void Truncate(Integer Count);
  void Clear() { Truncate(0); }

private:
  std::vector<TgwValueDef*> FDefs;
  std::vector<Variant> FValues;
};

// The values of one record of the controller.
class TgwValueDefRecordReader : public TgwValueDefReader {
  GW_CLASS(TgwValueDefRecordReader, TgwValueDefReader)

public:
  TgwValueDefRecordReader(TgwCustomDataController* AController, Integer ARecordIndex)
      : FController(AController), FRecordIndex(ARecordIndex) {}
  String TextFor(TgwValueDef* Def) override;
  Variant ValueFor(TgwValueDef* Def) override;
  bool SkipsDef(TgwValueDef* Def) override;

private:
  TgwCustomDataController* FController;
  Integer FRecordIndex;
};

// The field of a definition (through an internal twin), or nullptr.
TgwCustomDataField* gwFieldOfValueDef(TgwValueDef* Def);

// --- Notifier ------------------------------------------------------------------------

class TgwDataControllerNotifier : public TComponent {
  GW_CLASS(TgwDataControllerNotifier, TComponent)

public:
  explicit TgwDataControllerNotifier(TgwCustomDataController* AController)
      : TComponent(nullptr), FController(AController) {}

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TgwCustomDataController* FController;
};
