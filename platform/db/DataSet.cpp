#include "platform/db/DataSet.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/TypInfo.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/Streams.h"

GW_DEFINE_CLASS(TDataSet) {
  Class.Property("Active", &TDataSet::Active, &TDataSet::SetActive).Default(false);
  Class.Property("Filter", &TDataSet::Filter, &TDataSet::SetFilter);
  Class.Property("Filtered", &TDataSet::Filtered, &TDataSet::SetFiltered).Default(false);
  Class.Property("BeforeOpen", &TDataSet::BeforeOpen, &TDataSet::SetBeforeOpen);
  Class.Property("AfterOpen", &TDataSet::AfterOpen, &TDataSet::SetAfterOpen);
  Class.Property("BeforeClose", &TDataSet::BeforeClose, &TDataSet::SetBeforeClose);
  Class.Property("AfterClose", &TDataSet::AfterClose, &TDataSet::SetAfterClose);
  Class.Property("BeforeInsert", &TDataSet::BeforeInsert, &TDataSet::SetBeforeInsert);
  Class.Property("AfterInsert", &TDataSet::AfterInsert, &TDataSet::SetAfterInsert);
  Class.Property("BeforeEdit", &TDataSet::BeforeEdit, &TDataSet::SetBeforeEdit);
  Class.Property("AfterEdit", &TDataSet::AfterEdit, &TDataSet::SetAfterEdit);
  Class.Property("BeforePost", &TDataSet::BeforePost, &TDataSet::SetBeforePost);
  Class.Property("AfterPost", &TDataSet::AfterPost, &TDataSet::SetAfterPost);
  Class.Property("BeforeCancel", &TDataSet::BeforeCancel, &TDataSet::SetBeforeCancel);
  Class.Property("AfterCancel", &TDataSet::AfterCancel, &TDataSet::SetAfterCancel);
  Class.Property("BeforeDelete", &TDataSet::BeforeDelete, &TDataSet::SetBeforeDelete);
  Class.Property("AfterDelete", &TDataSet::AfterDelete, &TDataSet::SetAfterDelete);
  Class.Property("BeforeScroll", &TDataSet::BeforeScroll, &TDataSet::SetBeforeScroll);
  Class.Property("AfterScroll", &TDataSet::AfterScroll, &TDataSet::SetAfterScroll);
  Class.Property("BeforeRefresh", &TDataSet::BeforeRefresh, &TDataSet::SetBeforeRefresh);
  Class.Property("AfterRefresh", &TDataSet::AfterRefresh, &TDataSet::SetAfterRefresh);
  Class.Property("OnCalcFields", &TDataSet::OnCalcFields, &TDataSet::SetOnCalcFields);
  Class.Property("OnDeleteError", &TDataSet::OnDeleteError, &TDataSet::SetOnDeleteError);
  Class.Property("OnEditError", &TDataSet::OnEditError, &TDataSet::SetOnEditError);
  Class.Property("OnFilterRecord", &TDataSet::OnFilterRecord, &TDataSet::SetOnFilterRecord);
  Class.Property("OnNewRecord", &TDataSet::OnNewRecord, &TDataSet::SetOnNewRecord);
  Class.Property("OnPostError", &TDataSet::OnPostError, &TDataSet::SetOnPostError);
}

namespace {

// The native form of dates, times and BCD against the field form.
bool NeedsConversion(TFieldType Type) {
  return Type == ftDate || Type == ftTime || Type == ftDateTime || Type == ftBCD;
}

void NativeToField(TFieldType Type, const void* Native, void* Out) {
  switch (Type) {
  case ftDate: {
    Integer Day;
    std::memcpy(&Day, Native, sizeof Day);
    const TDateTime Value = TimeStampToDateTime(TTimeStamp{0, Day});
    std::memcpy(Out, &Value, sizeof Value);
    break;
  }
  case ftTime: {
    Integer MSecs;
    std::memcpy(&MSecs, Native, sizeof MSecs);
    const TDateTime Value = TDateTime(MSecs) / MSecsPerDay;
    std::memcpy(Out, &Value, sizeof Value);
    break;
  }
  case ftDateTime: {
    double MSecs;
    std::memcpy(&MSecs, Native, sizeof MSecs);
    const TDateTime Value = TimeStampToDateTime(MSecsToTimeStamp(Int64(MSecs)));
    std::memcpy(Out, &Value, sizeof Value);
    break;
  }
  case ftBCD: {
    TBcd Bcd;
    std::memcpy(&Bcd, Native, sizeof Bcd);
    Currency Value;
    if (!BCDToCurr(Bcd, Value)) throw EBcdOverflowException(&SBcdOverflow);
    std::memcpy(Out, &Value, sizeof Value);
    break;
  }
  default:
    break;
  }
}

void FieldToNative(TFieldType Type, const void* Value, void* Native) {
  switch (Type) {
  case ftDate: {
    TDateTime DateTime;
    std::memcpy(&DateTime, Value, sizeof DateTime);
    const Integer Day = DateTimeToTimeStamp(DateTime).Date;
    std::memcpy(Native, &Day, sizeof Day);
    break;
  }
  case ftTime: {
    TDateTime DateTime;
    std::memcpy(&DateTime, Value, sizeof DateTime);
    const Integer MSecs = DateTimeToTimeStamp(DateTime).Time;
    std::memcpy(Native, &MSecs, sizeof MSecs);
    break;
  }
  case ftDateTime: {
    TDateTime DateTime;
    std::memcpy(&DateTime, Value, sizeof DateTime);
    const double MSecs = double(TimeStampToMSecs(DateTimeToTimeStamp(DateTime)));
    std::memcpy(Native, &MSecs, sizeof MSecs);
    break;
  }
  case ftBCD: {
    Currency Curr;
    std::memcpy(&Curr, Value, sizeof Curr);
    TBcd Bcd;
    CurrToBCD(Curr, Bcd, 32, 4);
    std::memcpy(Native, &Bcd, sizeof Bcd);
    break;
  }
  default:
    break;
  }
}

bool SameFieldType(TFieldType A, TFieldType B) {
  auto Family = [](TFieldType T) {
    switch (T) {
    case ftFixedChar:
      return ftString;
    case ftFixedWideChar:
      return ftWideString;
    default:
      return T;
    }
  };
  return Family(A) == Family(B);
}

} // namespace

void TDataSet::ConvertNativeToField(TFieldType Type, const void* Native, void* Out, Integer Size) {
  if (NeedsConversion(Type))
    NativeToField(Type, Native, Out);
  else
    std::memcpy(Out, Native, size_t(Size));
}

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {
  FFields = std::make_unique<TFields>(this);
  FFieldDefs = std::make_unique<TFieldDefs>(this);
}

TDataSet::~TDataSet() {
  // Normally BeforeDestruction has let the sources go. A concrete dataset
  // whose destructor did not begin the destruction has lost its protocol by
  // now, so the sources are let go of directly (detaching through SetDataSet
  // would ask the cursor for buffer counts).
  while (!FDataSources.empty()) {
    TDataSource* Source = FDataSources.back();
    FDataSources.pop_back();
    Source->FDataSet = nullptr;
    Source->RemoveFreeNotification(this);
    Source->NotifyState();
  }
  DestroyFields();
}

void TDataSet::BeforeDestruction() {
  // Closing and freeing the buffers and fields need the concrete dataset:
  // do it while it is still whole.
  Destroying();
  SetActive(false);
  while (!FDataSources.empty())
    FDataSources.back()->SetDataSet(nullptr);
  DestroyFields();
  TComponent::BeforeDestruction();
}

// --- Opening and closing -----------------------------------------------------------------

bool TDataSet::Active() const {
  return FState != dsInactive && FState != dsOpening;
}

void TDataSet::SetActive(bool Value) {
  if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) {
    FStreamedActive = Value;
    return;
  }
  if (Active() == Value) return;
  const bool Destroying = ComponentState().Contains(csDestroying);
  if (Value) {
    DoBeforeOpen();
    try {
      OpenCursor(false);
    } catch (...) {
      SetState(dsInactive);
      CloseCursor();
      throw;
    }
    SetState(dsBrowse);
    DoAfterOpen();
    if (!IsEmpty()) DoAfterScroll();
  } else {
    if (!Destroying) DoBeforeClose();
    SetState(dsInactive);
    CloseCursor();
    if (!Destroying) DoAfterClose();
  }
}

void TDataSet::OpenCursor(bool InfoQuery) {
  if (InfoQuery)
    InternalInitFieldDefs();
  else
    DoInternalOpen();
}

void TDataSet::DoInternalOpen() {
  FDefaultFields = FieldCount() == 0;
  FInternalOpenComplete = false;
  InternalOpen();
  FInternalOpenComplete = true;
  UpdateBufferCount();
  FBOF = true;
}

void TDataSet::CloseCursor() {
  FInternalOpenComplete = false;
  FreeFieldBuffers();
  ClearBuffers();
  SetBufListSize(0);
  FBufferCount = 0;
  InternalClose();
  BindFields(false);
  if (FDefaultFields) DestroyFields();
  FDefaultFields = false;
}

void TDataSet::InitFieldDefs() {
  if (IsCursorOpen()) {
    InternalInitFieldDefs();
    return;
  }
  TryFinally([&] { OpenCursor(true); }, [&] { CloseCursor(); });
}

void TDataSet::CheckActive() const {
  if (!Active()) DatabaseError(LoadResString(&SDataSetClosed), const_cast<TDataSet*>(this));
}

void TDataSet::CheckInactive() const {
  if (Active()) DatabaseError(LoadResString(&SDataSetOpen), const_cast<TDataSet*>(this));
}

void TDataSet::CheckCanModify() const {
  if (!CanModify()) DatabaseError(LoadResString(&SDataSetReadOnly), const_cast<TDataSet*>(this));
}

void TDataSet::Loaded() {
  TComponent::Loaded();
  if (FStreamedActive) SetActive(true);
}

// --- State and data events ---------------------------------------------------------------

void TDataSet::SetState(TDataSetState Value) {
  if (FState == Value) return;
  FState = Value;
  FModified = false;
  DataEvent(deUpdateState, 0);
}

TDataSetState TDataSet::SetTempState(TDataSetState Value) {
  const TDataSetState Previous = FState;
  FState = Value;
  ++FDisableCount;
  return Previous;
}

void TDataSet::RestoreState(TDataSetState Value) {
  FState = Value;
  --FDisableCount;
}

void TDataSet::DataEvent(TDataEvent Event, NativeInt Info) {
  bool NotifySources = !(ControlsDisabled() || FState == dsBlockRead);
  switch (Event) {
  case deFieldChange: {
    TField* Field = DataEventField(Info);
    if (Field->FieldKind() == fkData || Field->FieldKind() == fkInternalCalc) SetModified(true);
    // Only a data value can change what the calculated fields show. They
    // are worked out in the record's own state, so that what OnCalcFields
    // writes belongs to the edited record (and their own writes, which
    // come back here, do not start it again).
    if (Field->FieldKind() == fkData && CalcFieldsEnabled() &&
        (FState == dsEdit || FState == dsInsert))
      CalculateFields(ActiveBuffer());
    Field->Change();
    break;
  }
  case dePropertyChange:
    FFieldDefs->SetUpdated(false);
    break;
  case deLayoutChange:
    if (ControlsDisabled()) FEnableEvent = deLayoutChange;
    break;
  case deUpdateState:
    if (ControlsDisabled()) {
      // The controls still learn that the state changed, and rebuild at
      // the re-enabling.
      Event = deDisabledStateChange;
      Info = FState != dsInactive ? 1 : 0;
      NotifySources = true;
      FEnableEvent = deLayoutChange;
    }
    break;
  default:
    break;
  }
  if (!NotifySources) return;
  // A handler may detach sources.
  ForEachListed(FDataSources, [&](TDataSource* Source) { Source->DataEvent(Event, Info); });
}

void TDataSet::DisableControls() {
  if (FDisableCount == 0) {
    FDisableState = FState;
    FEnableEvent = deDataSetChange;
  }
  ++FDisableCount;
}

void TDataSet::EnableControls() {
  if (FDisableCount == 0) return;
  if (--FDisableCount != 0) return;
  if (FDisableState != FState) DataEvent(deUpdateState, 0);
  if (FDisableState != dsInactive && FState != dsInactive) DataEvent(FEnableEvent, 0);
}

void TDataSet::AddDataSource(TDataSource* Source) {
  FDataSources.push_back(Source);
  UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* Source) {
  std::erase(FDataSources, Source);
  UpdateBufferCount();
}

// --- Buffers ------------------------------------------------------------------------------

void TDataSet::SetBufListSize(Integer Value) {
  const size_t Wanted = size_t(std::max(Value, 0));
  while (FBuffers.size() > Wanted) {
    FreeRecordBuffer(FBuffers.back());
    FBuffers.pop_back();
  }
  while (FBuffers.size() < Wanted)
    FBuffers.push_back(AllocRecordBuffer());
}

void TDataSet::UpdateBufferCount() {
  if (!IsCursorOpen()) return;
  Integer Wanted = 1;
  for (TDataSource* Source : FDataSources)
    for (TDataLink* Link : Source->FDataLinks)
      Wanted = std::max(Wanted, Link->FBufferCount);
  SetBufferCountImpl(Wanted);
}

void TDataSet::SetBufferCountImpl(Integer Value) {
  if (FBufferCount == Value) return;
  auto AdjustFirstRecords = [this](Integer Delta) {
    if (Delta == 0) return;
    for (TDataSource* Source : FDataSources)
      for (TDataLink* Link : Source->FDataLinks)
        if (Link->FActive) Link->FFirstRecord += Delta;
  };
  if (FBufferCount > Value && FRecordCount > 0) {
    // Keep the active record inside the smaller window.
    const Integer Drop = std::max(0, FActiveRecord - (Value - 1));
    for (Integer I = 0; I < Drop; ++I)
      MoveBuffer(0, Integer(FBuffers.size()) - 1);
    FActiveRecord -= Drop;
    FRecordCount = std::min(FRecordCount - Drop, Value);
    const Integer Current = FCurrentRecord - Drop;
    FCurrentRecord = FCurrentRecord >= 0 && Current >= 0 && Current < FRecordCount ? Current : -1;
    AdjustFirstRecords(-Drop);
  }
  SetBufListSize(Value + 1);
  FBufferCount = Value;
  if (!ComponentState().Contains(csDestroying)) {
    GetNextRecords();
    AdjustFirstRecords(GetPriorRecords());
  }
}

void TDataSet::MoveBuffer(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  const TRecordBuffer Buffer = FBuffers[size_t(CurIndex)];
  if (CurIndex < NewIndex)
    std::move(FBuffers.begin() + CurIndex + 1, FBuffers.begin() + NewIndex + 1,
              FBuffers.begin() + CurIndex);
  else
    std::move_backward(FBuffers.begin() + NewIndex, FBuffers.begin() + CurIndex,
                       FBuffers.begin() + CurIndex + 1);
  FBuffers[size_t(NewIndex)] = Buffer;
}

TRecordBuffer TDataSet::ActiveBuffer() const {
  return FBuffers.empty() ? nullptr : FBuffers[size_t(FActiveRecord)];
}

TRecordBuffer TDataSet::Buffers(Integer Index) const {
  return FBuffers.at(size_t(Index));
}

TRecordBuffer TDataSet::GetActiveRecBuf() const {
  switch (FState) {
  case dsBrowse:
    return IsEmpty() ? nullptr : ActiveBuffer();
  case dsEdit:
  case dsInsert:
  case dsNewValue:
  case dsOldValue:
  case dsCurValue:
    return ActiveBuffer();
  case dsCalcFields:
  case dsInternalCalc:
    return FCalcBuffer;
  default:
    return nullptr;
  }
}

void TDataSet::ClearBuffers() {
  FRecordCount = 0;
  FActiveRecord = 0;
  FCurrentRecord = -1;
  FBOF = true;
  FEOF = true;
}

void TDataSet::ActivateBuffers() {
  FRecordCount = 1;
  FActiveRecord = 0;
  FBOF = false;
  FEOF = false;
}

void TDataSet::UpdateCursorPos() {
  if (FRecordCount <= 0 || FCurrentRecord == FActiveRecord) return;
  const TRecordBuffer Buffer = FBuffers[size_t(FActiveRecord)];
  SetCurrentRecordFrom(Buffer);
  FCurrentRecord = FActiveRecord;
}

void TDataSet::SetCurrentRecordFrom(TRecordBuffer Buffer) {
  if (FIsUniDirectional) return;
  switch (GetBookmarkFlag(Buffer)) {
  case bfCurrent:
  case bfInserted:
    InternalSetToRecord(Buffer);
    break;
  case bfBOF:
    InternalFirst();
    break;
  case bfEOF:
    InternalLast();
    break;
  }
}

void TDataSet::SetCurrentRecord(Integer Index) {
  if (FCurrentRecord == Index) return;
  SetCurrentRecordFrom(FBuffers[size_t(Index)]);
  FCurrentRecord = Index;
}

bool TDataSet::GetNextRecord() {
  TGetMode Mode = gmNext;
  if (FRecordCount > 0) {
    SetCurrentRecord(FRecordCount - 1);
    if (FState == dsInsert && FCurrentRecord == FActiveRecord &&
        GetBookmarkFlag(ActiveBuffer()) == bfCurrent)
      Mode = gmCurrent;
  }
  if (GetRecord(FBuffers[size_t(FRecordCount)], Mode, true) != grOK) {
    CursorPosChanged();
    return false;
  }
  if (FRecordCount == 0)
    ActivateBuffers();
  else if (FRecordCount < FBufferCount)
    ++FRecordCount;
  else
    MoveBuffer(0, FRecordCount);
  FCurrentRecord = FRecordCount - 1;
  return true;
}

bool TDataSet::GetPriorRecord() {
  if (FRecordCount > 0) SetCurrentRecord(0);
  if (GetRecord(FBuffers[size_t(FRecordCount)], gmPrior, true) != grOK) {
    CursorPosChanged();
    return false;
  }
  if (FRecordCount == 0) {
    ActivateBuffers();
  } else {
    MoveBuffer(FRecordCount, 0);
    if (FRecordCount < FBufferCount) {
      ++FRecordCount;
      ++FActiveRecord;
    }
  }
  FCurrentRecord = 0;
  return true;
}

Integer TDataSet::GetNextRecords() {
  Integer Result = 0;
  while (FRecordCount < FBufferCount && GetNextRecord())
    ++Result;
  return Result;
}

Integer TDataSet::GetPriorRecords() {
  Integer Result = 0;
  while (FRecordCount < FBufferCount && GetPriorRecord())
    ++Result;
  return Result;
}

void TDataSet::Resync(TResyncMode Mode) {
  const TRecordBuffer Scratch = FBuffers[size_t(FRecordCount)];
  if (Mode.Contains(rmExact)) {
    CursorPosChanged();
    if (GetRecord(Scratch, gmCurrent, true) != grOK)
      DatabaseError(LoadResString(&SRecordNotFound), this);
  } else if (GetRecord(Scratch, gmCurrent, false) != grOK &&
             GetRecord(Scratch, gmNext, false) != grOK &&
             GetRecord(Scratch, gmPrior, false) != grOK) {
    ClearBuffers();
    DataEvent(deDataSetChange, 0);
    return;
  }
  Integer Count = Mode.Contains(rmCenter) ? (FBufferCount - 1) / 2 : FActiveRecord;
  MoveBuffer(FRecordCount, 0);
  ActivateBuffers();
  FCurrentRecord = 0;
  TryFinally(
      [&] {
        while (Count > 0 && GetPriorRecord())
          --Count;
        GetNextRecords();
        GetPriorRecords();
      },
      [&] { DataEvent(deDataSetChange, 0); });
}

void TDataSet::FreeFieldBuffers() {
  for (TField* Field : *FFields) {
    Field->FValidating = false;
    Field->FValueBuffer = nullptr;
    // A blob written while editing is done with once the record is posted or
    // cancelled.
    if (Field->FModified) {
      CloseBlob(Field);
      Field->FModified = false;
    }
  }
}

// --- Navigation --------------------------------------------------------------------------------

void TDataSet::First() {
  CheckBrowseMode();
  DoBeforeScroll();
  ClearBuffers();
  TryFinally(
      [&] {
        InternalFirst();
        GetNextRecord();
        GetNextRecords();
      },
      [&] {
        FBOF = true;
        DataEvent(deDataSetChange, 0);
      });
  DoAfterScroll();
}

void TDataSet::Last() {
  CheckBrowseMode();
  DoBeforeScroll();
  ClearBuffers();
  TryFinally(
      [&] {
        InternalLast();
        GetPriorRecord();
        GetPriorRecords();
      },
      [&] {
        FEOF = true;
        DataEvent(deDataSetChange, 0);
      });
  DoAfterScroll();
}

Integer TDataSet::MoveBy(Integer Distance) {
  CheckBrowseMode();
  Integer Result = 0;
  DoBeforeScroll();
  if (!((Distance > 0 && !FEOF) || (Distance < 0 && !FBOF))) return Result;
  FBOF = false;
  FEOF = false;
  // How far the buffers' records moved: the links follow by it.
  Integer Shift = 0;
  TryFinally(
      [&] {
        while (Distance > 0) {
          if (FActiveRecord < FRecordCount - 1) {
            ++FActiveRecord;
          } else {
            const Integer Full = FRecordCount < FBufferCount ? 0 : 1;
            if (!GetNextRecord()) {
              FEOF = true;
              break;
            }
            Shift -= Full;
            FActiveRecord = FRecordCount - 1;
          }
          --Distance;
          ++Result;
        }
        while (Distance < 0) {
          if (FActiveRecord > 0) {
            --FActiveRecord;
          } else {
            const Integer Full = FRecordCount < FBufferCount ? 0 : 1;
            if (!GetPriorRecord()) {
              FBOF = true;
              break;
            }
            Shift += Full;
            FActiveRecord = 0;
          }
          ++Distance;
          --Result;
        }
      },
      [&] { DataEvent(deDataSetScroll, Shift); });
  DoAfterScroll();
  return Result;
}

bool TDataSet::IsEmpty() const {
  return FActiveRecord >= FRecordCount;
}

void TDataSet::Refresh() {
  DoBeforeRefresh();
  CheckBrowseMode();
  UpdateCursorPos();
  InternalRefresh();
  Resync({});
  DoAfterRefresh();
}

// --- Editing -----------------------------------------------------------------------------------

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode, 0);
  switch (FState) {
  case dsEdit:
  case dsInsert:
    UpdateRecord();
    if (FModified)
      Post();
    else
      Cancel();
    break;
  case dsSetKey:
    Post();
    break;
  default:
    break;
  }
}

void TDataSet::UpdateRecord() {
  if (!dsEditModes.Contains(FState)) DatabaseError(LoadResString(&SNotEditing), this);
  DataEvent(deUpdateRecord, 0);
}

void TDataSet::Edit() {
  if (FState == dsEdit || FState == dsInsert) return;
  if (FRecordCount == 0) {
    Insert();
    return;
  }
  CheckBrowseMode();
  CheckCanModify();
  DoBeforeEdit();
  CheckOperation(&TDataSet::InternalEditWrapper, FOnEditError);
  GetCalcFields(ActiveBuffer());
  SetState(dsEdit);
  DataEvent(deRecordChange, 0);
  DoAfterEdit();
}

void TDataSet::InitRecord(TRecordBuffer Buffer) {
  InternalInitRecord(Buffer);
  ClearCalcFields(Buffer);
  SetBookmarkFlag(Buffer, bfInserted);
}

void TDataSet::BeginInsertAppend() {
  CheckBrowseMode();
  CheckCanModify();
  DoBeforeInsert();
  DoBeforeScroll();
}

void TDataSet::EndInsertAppend() {
  SetState(dsInsert);
  try {
    DoOnNewRecord();
  } catch (...) {
    UpdateCursorPos();
    FreeFieldBuffers();
    SetState(dsBrowse);
    Resync({});
    throw;
  }
  FModified = false;
  DataEvent(deDataSetChange, 0);
  DoAfterInsert();
  DoAfterScroll();
}

void TDataSet::Insert() {
  BeginInsertAppend();
  const TBookmark OldCurrent = Bookmark();
  MoveBuffer(FRecordCount, FActiveRecord);
  const TRecordBuffer Buffer = ActiveBuffer();
  InitRecord(Buffer);
  if (FRecordCount == 0)
    SetBookmarkFlag(Buffer, bfBOF);
  else if (!OldCurrent.empty())
    SetBookmarkData(Buffer, OldCurrent.data());
  if (FRecordCount < FBufferCount) ++FRecordCount;
  InternalInsert();
  EndInsertAppend();
}

void TDataSet::Append() {
  BeginInsertAppend();
  ClearBuffers();
  const TRecordBuffer Buffer = FBuffers[0];
  InitRecord(Buffer);
  SetBookmarkFlag(Buffer, bfEOF);
  FRecordCount = 1;
  FBOF = false;
  GetPriorRecords();
  InternalInsert();
  EndInsertAppend();
}

void TDataSet::Post() {
  UpdateRecord();
  if (FState != dsEdit && FState != dsInsert) return;
  DataEvent(deCheckBrowseMode, 0);
  DoBeforePost();
  CheckOperation(&TDataSet::InternalPostWrapper, FOnPostError);
  FreeFieldBuffers();
  SetState(dsBrowse);
  Resync({});
  DoAfterPost();
}

void TDataSet::Cancel() {
  if (FState != dsEdit && FState != dsInsert) return;
  DataEvent(deCheckBrowseMode, 0);
  DoBeforeCancel();
  // Leaving a new record moves the current record back.
  const bool ScrollEvents = FState == dsInsert;
  if (ScrollEvents) DoBeforeScroll();
  UpdateCursorPos();
  InternalCancel();
  FreeFieldBuffers();
  SetState(dsBrowse);
  Resync({});
  DoAfterCancel();
  if (ScrollEvents) DoAfterScroll();
}

void TDataSet::Delete() {
  CheckActive();
  if (FState == dsInsert || FState == dsSetKey) {
    Cancel();
    return;
  }
  if (FRecordCount == 0) DatabaseError(LoadResString(&SDataSetEmpty), this);
  DataEvent(deCheckBrowseMode, 0);
  DoBeforeDelete();
  DoBeforeScroll();
  CheckOperation(&TDataSet::InternalDeleteWrapper, FOnDeleteError);
  FreeFieldBuffers();
  SetState(dsBrowse);
  Resync({});
  DoAfterDelete();
  DoAfterScroll();
}

void TDataSet::InternalPost() {
  CheckRequiredFields();
}

void TDataSet::InternalHandleException() {
  throw;
}

void TDataSet::CheckRequiredFields() {
  for (TField* Field : *FFields)
    if (Field->Required() && !Field->ReadOnly() && Field->FieldKind() == fkData &&
        Field->IsNull()) {
      Field->FocusControl();
      DatabaseErrorFmt(LoadResString(&SFieldRequired), {Field->DisplayName()});
    }
}

void TDataSet::CheckOperation(void (TDataSet::*Operation)(), const TDataSetErrorEvent& ErrorEvent) {
  for (;;) {
    try {
      UpdateCursorPos();
      (this->*Operation)();
      return;
    } catch (EDatabaseError& E) {
      TDataAction Action = daFail;
      if (ErrorEvent) ErrorEvent(this, E, Action);
      if (Action == daFail) throw;
      if (Action == daAbort) Abort();
    }
  }
}

void TDataSet::AddRecord(std::initializer_list<Variant> Values, bool Append) {
  BeginInsertAppend();
  if (!Append) UpdateCursorPos();
  DisableControls();
  TryFinally(
      [&] {
        // The scratch buffer takes the new values in a quiet insert state.
        MoveBuffer(FRecordCount, FActiveRecord);
        const TDataSetState Saved = FState;
        TryFinally(
            [&] {
              InitRecord(ActiveBuffer());
              FState = dsInsert;
              SetFieldValuesFrom(Values);
              DoBeforePost();
              InternalAddRecord(ActiveBuffer(), Append);
            },
            [&] {
              FreeFieldBuffers();
              FState = Saved;
              // The values went straight into the new row: the record shown is not modified.
              FModified = false;
              MoveBuffer(FActiveRecord, FRecordCount);
            });
      },
      [&] { EnableControls(); });
  Resync({});
  DoAfterPost();
  DoAfterScroll();
}

void TDataSet::AppendRecord(std::initializer_list<Variant> Values) {
  AddRecord(Values, true);
}

void TDataSet::InsertRecord(std::initializer_list<Variant> Values) {
  AddRecord(Values, false);
}

void TDataSet::SetFieldValuesFrom(std::initializer_list<Variant> Values) {
  Integer Index = 0;
  for (const Variant& Value : Values) {
    TField* Field = FFields->Fields(Index++);
    if (!VarIsEmpty(Value)) Field->SetValue(Value);
  }
}

void TDataSet::SetFields(std::initializer_list<Variant> Values) {
  SetFieldValuesFrom(Values);
}

void TDataSet::ClearFields() {
  if (!dsEditModes.Contains(FState)) DatabaseError(LoadResString(&SNotEditing), this);
  DataEvent(deCheckBrowseMode, 0);
  InternalInitRecord(ActiveBuffer());
  if (FState != dsSetKey) GetCalcFields(ActiveBuffer());
  DataEvent(deRecordChange, 0);
}

void TDataSet::DoOnNewRecord() {
  if (FOnNewRecord) FOnNewRecord(this);
}

// --- Bookmarks --------------------------------------------------------------------------------

TBookmark TDataSet::Bookmark() const {
  const bool Available = (FState == dsBrowse || FState == dsEdit || FState == dsInsert) &&
                         !IsEmpty() && GetBookmarkFlag(ActiveBuffer()) == bfCurrent;
  if (!Available || FBookmarkSize <= 0) return {};
  TBookmark Result(static_cast<size_t>(FBookmarkSize));
  GetBookmarkData(ActiveBuffer(), Result.data());
  return Result;
}

void TDataSet::GotoBookmark(const TBookmark& Value) {
  if (Value.empty()) return;
  CheckBrowseMode();
  DoBeforeScroll();
  InternalGotoBookmark(Value.data());
  Resync({rmExact, rmCenter});
  DoAfterScroll();
}

bool TDataSet::BookmarkValid(const TBookmark&) {
  return false;
}

Integer TDataSet::CompareBookmarks(const TBookmark& A, const TBookmark& B) {
  if (A.empty() || B.empty()) return A.empty() == B.empty() ? 0 : A.empty() ? -1 : 1;
  const Integer Result = std::memcmp(A.data(), B.data(), std::min(A.size(), B.size()));
  if (Result != 0) return Result < 0 ? -1 : 1;
  return A.size() == B.size() ? 0 : A.size() < B.size() ? -1 : 1;
}

// --- Searching and filtering ----------------------------------------------------------------

bool TDataSet::Locate(const String&, const Variant&, TLocateOptions) {
  return false;
}

Variant TDataSet::Lookup(const String&, const Variant&, const String&) {
  return Null();
}

void TDataSet::SetFiltered(bool Value) {
  FFiltered = Value;
}

void TDataSet::SetFilterText(const String& Value) {
  FFilterText = Value;
}

void TDataSet::SetFilterOptions(TFilterOptions Value) {
  FFilterOptions = Value;
}

void TDataSet::SetOnFilterRecord(const TFilterRecordEvent& Value) {
  FOnFilterRecord = Value;
}

// --- Fields -------------------------------------------------------------------------------------

Integer TDataSet::FieldCount() const {
  return FFields->Count();
}

TField* TDataSet::FindField(const String& FieldName) const {
  return FFields->FindField(FieldName);
}

TField* TDataSet::FieldByName(const String& FieldName) const {
  TField* Field = FindField(FieldName);
  if (!Field)
    DatabaseErrorFmt(LoadResString(&SFieldNotFound), {FieldName}, const_cast<TDataSet*>(this));
  return Field;
}

TField* TDataSet::FieldByNumber(Integer FieldNo) const {
  return FFields->FieldByNumber(FieldNo);
}

void TDataSet::GetFieldList(std::vector<TField*>& List, const String& FieldNames) const {
  Integer Pos = 0;
  while (size_t(Pos) < FieldNames.size()) {
    const String Name = ExtractFieldName(FieldNames, Pos);
    List.push_back(FieldByName(Name));
  }
}

void TDataSet::GetFieldNames(std::vector<String>& List) const {
  FFields->GetFieldNames(List);
}

Variant TDataSet::FieldValues(const String& FieldNames) const {
  std::vector<TField*> List;
  GetFieldList(List, FieldNames);
  if (List.size() == 1) return List[0]->Value();
  Variant Result = VarArrayCreate({0, Integer(List.size()) - 1}, varVariant);
  for (size_t I = 0; I < List.size(); ++I)
    Result[Integer(I)] = List[I]->Value();
  return Result;
}

void TDataSet::SetFieldValues(const String& FieldNames, const Variant& Value) {
  std::vector<TField*> List;
  GetFieldList(List, FieldNames);
  if (List.size() == 1 && !VarIsArray(Value)) {
    List[0]->SetValue(Value);
    return;
  }
  for (size_t I = 0; I < List.size(); ++I)
    List[I]->SetValue(Value[Integer(I)]);
}

void TDataSet::CreateFields() {
  for (Integer I = 0; I < FFieldDefs->Count(); ++I) {
    TFieldDef* Def = FFieldDefs->Items(I);
    if (Def->DataType() != ftUnknown) Def->CreateField(this);
  }
}

void TDataSet::DestroyFields() {
  while (FFields->Count() > 0) {
    TField* Field = FFields->Fields(FFields->Count() - 1);
    FFields->Remove(Field);
    delete Field;
  }
}

void TDataSet::BindFields(bool Binding) {
  FCalcFieldsSize = 0;
  FBlobFieldCount = 0;
  FHasLookupFields = false;
  for (TField* Field : *FFields) {
    if (Binding) {
      if (Field->FieldKind() == fkCalculated || Field->FieldKind() == fkLookup) {
        Field->FFieldNo = -1;
        Field->FOffset = FCalcFieldsSize;
        FCalcFieldsSize += Field->DataSize() + 1;
        if (Field->FieldKind() == fkLookup) FHasLookupFields = true;
      } else if (Field->FieldKind() == fkData || Field->FieldKind() == fkInternalCalc) {
        const Integer DefIndex = FFieldDefs->IndexOf(Field->FieldName());
        if (DefIndex < 0)
          DatabaseErrorFmt(LoadResString(&SFieldNotFound), {Field->DisplayName()}, this);
        TFieldDef* Def = FFieldDefs->Items(DefIndex);
        if (!SameFieldType(Def->DataType(), Field->DataType()))
          DatabaseErrorFmt(LoadResString(&SFieldTypeMismatch),
                           {Field->DisplayName(), FieldTypeNames[Field->DataType()],
                            FieldTypeNames[Def->DataType()]},
                           this);
        Field->FFieldNo = Def->FieldNo();
        if (Field->IsBlob()) Field->FOffset = FBlobFieldCount++;
      }
    }
    Field->Bind(Binding);
  }
}

void TDataSet::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TField* Field : *FFields)
    if (Field->Owner() == Root) Proc(Field);
}

void TDataSet::SetChildOrder(TComponent* Child, Integer Order) {
  if (TField* Field = dynamic_cast<TField*>(Child); Field && Field->DataSet() == this)
    Field->SetIndex(Order);
}

// --- Field data ---------------------------------------------------------------------------------

bool TDataSet::GetFieldData(TField*, void*) {
  return false;
}

bool TDataSet::GetFieldData(TField* Field, void* Buffer, bool NativeFormat) {
  if (NativeFormat || !Buffer || !NeedsConversion(Field->DataType()))
    return GetFieldData(Field, Buffer);
  std::vector<Byte> Native(size_t(std::max(Field->DataSize(), 1)));
  if (!GetFieldData(Field, Native.data())) return false;
  NativeToField(Field->DataType(), Native.data(), Buffer);
  return true;
}

void TDataSet::SetFieldData(TField*, const void*) {}

void TDataSet::SetFieldData(TField* Field, const void* Buffer, bool NativeFormat) {
  if (NativeFormat || !Buffer || !NeedsConversion(Field->DataType())) {
    SetFieldData(Field, Buffer);
    return;
  }
  std::vector<Byte> Native(size_t(std::max(Field->DataSize(), 1)));
  FieldToNative(Field->DataType(), Buffer, Native.data());
  SetFieldData(Field, Native.data());
}

bool TDataSet::GetCurrentRecord(TRecordBuffer) {
  return false;
}

std::unique_ptr<TStream> TDataSet::CreateBlobStream(TField*, TBlobStreamMode) {
  return nullptr;
}

// --- Calculated fields
// ----------------------------------------------------------------------------

void TDataSet::GetCalcFields(TRecordBuffer Buffer) {
  if (!CalcFieldsEnabled() || !Buffer) return;
  const TDataSetState Saved = FState;
  FState = dsCalcFields;
  TryFinally([&] { CalculateFields(Buffer); }, [&] { FState = Saved; });
}

void TDataSet::CalculateFields(TRecordBuffer Buffer) {
  FCalcBuffer = Buffer;
  if (FState != dsInternalCalc) {
    ClearCalcFields(Buffer);
    CalculateLookupFields();
  }
  if (FOnCalcFields) FOnCalcFields(this);
}

void TDataSet::CalculateLookupFields() {
  for (TField* Field : *FFields) {
    if (Field->FieldKind() != fkLookup) continue;
    const Variant Key = FieldValues(Field->KeyFields());
    if (Field->LookupCache()) {
      Field->SetValue(Field->LookupCachedValue(Key));
    } else if (TDataSet* Source = Field->LookupDataSet(); Source && Source->Active()) {
      Field->SetValue(Source->Lookup(Field->LookupKeyFields(), Key, Field->LookupResultField()));
    }
  }
}

void TDataSet::ClearCalcFields(TRecordBuffer Buffer) {
  if (FCalcFieldsSize > 0) std::memset(Buffer + GetRecordSize(), 0, size_t(FCalcFieldsSize));
}

Variant TDataSet::GetStateFieldValue(TDataSetState AState, TField* Field) {
  if (Field->FieldKind() != fkData && Field->FieldKind() != fkInternalCalc) return Null();
  const TDataSetState Saved = FState;
  FState = AState;
  Variant Result;
  TryFinally([&] { Result = Field->AsVariant(); }, [&] { FState = Saved; });
  return Result;
}

void TDataSet::SetStateFieldValue(TDataSetState AState, TField* Field, const Variant& Value) {
  const TDataSetState Saved = FState;
  FState = AState;
  TryFinally([&] { Field->SetAsVariant(Value); }, [&] { FState = Saved; });
}

// --- Events
// -----------------------------------------------------------------------------------------

#define GW_FIRE(Name)                                                                              \
  void TDataSet::Do##Name() {                                                                      \
    if (F##Name) F##Name(this);                                                                    \
  }
GW_FIRE(BeforeOpen)
GW_FIRE(AfterOpen)
GW_FIRE(BeforeClose)
GW_FIRE(AfterClose)
GW_FIRE(BeforeInsert)
GW_FIRE(AfterInsert)
GW_FIRE(BeforeEdit)
GW_FIRE(AfterEdit)
GW_FIRE(BeforePost)
GW_FIRE(AfterPost)
GW_FIRE(BeforeCancel)
GW_FIRE(AfterCancel)
GW_FIRE(BeforeDelete)
GW_FIRE(AfterDelete)
GW_FIRE(BeforeScroll)
GW_FIRE(AfterScroll)
GW_FIRE(BeforeRefresh)
GW_FIRE(AfterRefresh)
#undef GW_FIRE
