#pragma once
// Data sources and data links: how controls follow a dataset. A dataset
// sends its data events to the data sources attached to it; each source
// passes them to its links, which turn them into the notifications below.

#include <vector>

#include "platform/classes/Components.h"
#include "platform/db/DB.h"

class TDataLink;

using TDataChangeEvent = TEvent<void(TObject* Sender, TField* Field)>;

class TDataSource : public TComponent {
  GW_CLASS(TDataSource, TComponent)

public:
  explicit TDataSource(TComponent* AOwner);
  ~TDataSource() override;

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  // The dataset's state as this source last reported it (inactive when
  // disabled or without dataset).
  TDataSetState State() const { return FState; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Typing into a control puts the dataset into edit state.
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  // Puts the dataset into edit state when AutoEdit allows and it browses.
  void Edit();

  GW_EVENT_PROPERTY(TNotifyEvent, OnStateChange)
  GW_EVENT_PROPERTY(TDataChangeEvent, OnDataChange)
  GW_EVENT_PROPERTY(TNotifyEvent, OnUpdateData)

  Integer DataLinkCount() const { return Integer(FDataLinks.size()); }
  TDataLink* DataLinks(Integer Index) const { return FDataLinks.at(size_t(Index)); }

  // The dataset's event, passed on to the links and the source's own events.
  void DataEvent(TDataEvent Event, NativeInt Info);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TDataLink;
  friend class TDataSet;
  void AddDataLink(TDataLink* Link);
  void RemoveDataLink(TDataLink* Link);
  void NotifyLinks(TDataEvent Event, NativeInt Info);
  void NotifyState();
  void SetState(TDataSetState Value);
  void DoDataChange(TField* Field);

  TDataSet* FDataSet = nullptr;
  std::vector<TDataLink*> FDataLinks;
  TDataSetState FState = dsInactive;
  bool FEnabled = true;
  bool FAutoEdit = true;
  TNotifyEvent FOnStateChange;
  TDataChangeEvent FOnDataChange;
  TNotifyEvent FOnUpdateData;
};

// One control's view of a data source: a window of BufferCount records of
// the dataset's buffers, and the notifications a control overrides.
class TDataLink : public TPersistent {
  GW_CLASS(TDataLink, TPersistent)

public:
  TDataLink();
  ~TDataLink() override;

  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* Value);
  TDataSet* DataSet() const;
  // Linked to an active dataset through an enabled source.
  bool Active() const { return FActive; }
  // The dataset edits and the link is not read-only.
  bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // The dataset's current record within this link's window.
  virtual Integer ActiveRecord() const;
  virtual void SetActiveRecord(Integer Value);
  virtual Integer BufferCount() const { return FBufferCount; }
  virtual void SetBufferCount(Integer Value);
  // Records in this link's window (at most BufferCount).
  virtual Integer RecordCount() const;
  bool Bof() const;
  bool Eof() const;
  // A link that shows data in a control (grids and editors).
  bool VisualControl() const { return FVisualControl; }
  void SetVisualControl(bool Value) { FVisualControl = Value; }

  // Puts the dataset into edit state when the source allows; answers Editing.
  bool Edit();
  // Makes the controls write their pending values (deUpdateRecord).
  void UpdateRecord();
  virtual Integer MoveBy(Integer Distance);

  // The data source's event; the base turns it into the calls below.
  virtual void DataEvent(TDataEvent Event, NativeInt Info);

protected:
  virtual void ActiveChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(Integer) { DataSetChanged(); }
  virtual void EditingChanged() {}
  // Field points at the field to focus; clear it when focused.
  virtual void FocusControl(TField** Field) { (void)Field; }
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField*) {}
  virtual void UpdateData() {}

private:
  friend class TDataSource;
  friend class TDataSet;
  void UpdateState();
  void SetActive(bool Value);
  void SetEditing(bool Value);
  // Moves the window so that the dataset's active record is inside it;
  // answers how far it moved.
  Integer UpdateRange(NativeInt Shift);

  TDataSource* FDataSource = nullptr;
  Integer FFirstRecord = 0;
  Integer FBufferCount = 1;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  bool FUpdating = false;
  bool FVisualControl = false;
};
