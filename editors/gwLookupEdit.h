#pragma once
// The lookup editor: a combo box whose edit value is a key and whose text
// is the display text of that key in a list (the rows of a data
// controller, dropped down as a lookup grid). Typing searches the list by
// its display column, optionally filtering it down to the matching rows;
// the arrow and page keys step through the records; closing the list with
// a row takes that row's key. This unit has no list of its own: every list
// operation answers empty until a descendant supplies one.

#include "editors/framework/gwDropDownEdit.h"
#include "editors/gwEditorsFwd.h"
#include "editors/gwLookupGrid.h"

// How a key value shows: the text of its list row, the key itself, or
// through the editor's own conversion.
enum TgwKeyShowing { ksListText, ksKey, ksConverted };

// The editor's side of the list: the current key, whether the list shows,
// and the search, stepping and filtering the editor drives through the
// lookup-data contract.
class TgwCustomLookupEditLookupData : public TgwCustomTextEditLookupData {
  GW_CLASS(TgwCustomLookupEditLookupData, TgwCustomTextEditLookupData)

public:
  explicit TgwCustomLookupEditLookupData(TPersistent* AOwner);

  TgwCustomLookupEdit* Edit() const;
  // The owner editor's active properties.
  TgwCustomLookupEditProperties* LookupProperties() const;
  TgwCustomDataController* DataController() const;
  const Variant& Key() const { return FKey; }
  bool IsListVisible() const { return FVisible; }

  // The text editor's search and stepping test reach the list through these.
  bool LocateByPrefix(String& AText, String& ATail, bool, bool) override {
    return SearchText(AText, ATail);
  }
  Integer ItemCount() const override;

  // --- The contract ----------------------------------------------------------------------
  bool CalcListSize(TSize& ASize, Integer AMaxHeight, Integer AMaxWidth) override;
  void RestoreItemIndex() override {}
  void HookA() override;
  bool ContainsText(const String& AText) override;
  TWinControl* ActiveControl() override;
  void GetCurrentKey(Variant& AKey) override { AKey = FKey; }
  void GetDisplayText(const Variant& AKey, String& AText) override;
  TPoint ListExtent() override;
  void Go(Integer ADirection, bool ACycle) override { StepTo(ADirection, ACycle); }
  void PrepareList(TWinControl* AParent) override;
  bool IsEmpty() override { return HasNoRecords(); }
  bool IsMouseOverList(const TPoint& P) override;
  void PositionList(const TRect& ARect) override;
  void Refresh() override {}
  void SelectItem() override { SelectFocusedItem(); }
  void SetCurrentKey(const Variant& AKey) override { AssignCurrentKey(AKey); }
  void TextChanged() override;
  void CloseList() override;
  void DetachList() override;
  void OpenList() override;

  void StepTo(Integer ADirection, bool ACycle);
  bool HasNoRecords();
  bool SearchText(String& AText, String& ATail);
  void SelectFocusedItem();
  void AssignCurrentKey(const Variant& AKey);
  void TextChangedIfSearchable();

  virtual void FireCurrentKeyChanged();
  virtual void SetCurrentKeyFromRecord(Integer ARecordIndex);
  virtual void FocusKeyRecord();
  virtual void ListClicked(TObject* Sender);
  virtual void ListClosedUp(TObject* Sender, bool AAccept);
  virtual void ListFocusedRowChanged(TObject*) {}
  virtual bool IsFocusedSelectedItem();
  virtual bool LocateExactText(const String& AText);
  virtual void ClearListFilter();
  virtual void SyncListFocus();
  virtual void ResizeListIfNeeded();

protected:
  void SetKey(const Variant& AKey) { FKey = AKey; }
  // Runs ABody with the properties locked (IsLocked inside).
  template <class F> void Locked(F ABody);
  // The focused row's selection follows the search's outcome.
  void MarkFocusedRow(bool ASelected);
  bool HasDisplayColumn() const;
  // Focuses the record and takes its key.
  void TakeRecord(Integer ARecordIndex);

private:
  Variant FKey;
  bool FVisible = false;
};

class TgwCustomLookupEditProperties : public TgwCustomComboBoxProperties {
  GW_CLASS(TgwCustomLookupEditProperties, TgwCustomComboBoxProperties)

public:
  explicit TgwCustomLookupEditProperties(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  bool IncrementalFiltering() const { return FIncrementalFiltering; }
  void SetIncrementalFiltering(bool Value) { FIncrementalFiltering = Value; }
  // The published names of the popup's size settings.
  bool DropDownAutoSize() const { return PopupAutoSize(); }
  void SetDropDownAutoSize(bool Value) { SetPopupAutoSize(Value); }
  Integer DropDownHeight() const { return PopupHeight(); }
  void SetDropDownHeight(Integer Value) { SetPopupHeight(Value); }

  void BeginLock() { ++FLockCount; }
  void EndLock() { --FLockCount; }
  bool IsLocked() const { return FLockCount > 0; }
  // Inside HandleListDataChanged.
  bool IsInListDataChanged() const { return FInListDataChanged; }
  bool IsListDataChangeLocked() const;
  Integer EffectiveDisplayColumnIndex() const;

  // --- The list (empty here) ----------------------------------------------------------------
  virtual TWinControl* ListActiveControl() const;
  virtual bool AdjustsListHeight() const { return true; }
  virtual Integer ListColumnCount() const { return 0; }
  virtual TgwCustomLookupGrid* ListGrid() const { return nullptr; }
  virtual TgwCustomDataController* ListDataController() const { return nullptr; }
  virtual Integer ListContentWidth() const { return 0; }
  virtual Integer FitListHeight(Integer AHeight) const { return AHeight; }
  virtual Integer ListHeightForRows(Integer) const { return 0; }
  virtual bool IsPointOnListRow(const TPoint&) const { return false; }
  virtual void ListClosingHook() {}
  virtual void ListHookB(const Variant&) {}
  virtual void SetListHandlers(const TgwLookupGridCloseUpEvent&, const TNotifyEvent&,
                               const TNotifyEvent&) {}
  virtual void ListOpeningHook() {}
  virtual void InitializeListLook(TgwLookAndFeel*, TColor, TFont*) {}
  virtual void ListShowing() {}
  virtual void ShowListFocusedRow() {}
  virtual void ReleaseListCapture() {}
  virtual void StopListDataListening();
  virtual void StartListDataListening();
  virtual Integer LocateRecordByText(Integer AItemIndex, const String& AText, bool APartial);
  virtual Integer DisplayColumnIndex() const { return FDisplayColumnIndex; }
  virtual void DisplayTextOfKey(const Variant& AKey, String& AText);
  virtual bool UsesIncrementalFiltering() const { return FIncrementalFiltering; }
  virtual void EmptyKeyValue(Variant& AValue) const;
  virtual void HandleListDataChanged(TObject* Sender);
  virtual bool KeyIsListText() const { return false; }
  // How a key value shows (the editor's own conversion when ksConverted).
  virtual TgwKeyShowing KeyShowing(bool AEditing) const;
  virtual void LockListData();
  virtual void UnlockListData();
  virtual void SetDisplayColumnIndex(Integer AIndex);
  virtual void DetachList();
  virtual bool IsBoundToLookupField() const { return HasLookupField(); }
  virtual bool HasLookupField() const { return false; }

  // --- Overrides -------------------------------------------------------------------------
  TgwEditValueSource IsRawTextEditing(bool) const override {
    return gwTextOrValueSource(KeyIsListText());
  }
  Cardinal ButtonCapabilityFlags() const override;
  void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                             bool AEditing) override;
  void DisplayTextOfValue(const Variant& AValue, bool AEditing, String& AText) override;
  bool ValuesAreListTexts(bool AEditing) const override {
    return KeyShowing(AEditing) != ksListText;
  }
  bool IsLookupItemText(const String& AText) const override;
  bool IsSpecialInputChar(Word AChar, TShiftState AShift) const override;
  Byte DisplayFormatFlags() const override { return 0; }
  bool CompareByDisplayText() const override { return false; }
  TClassOf<TgwCustomEdit> EditorType() const override;

protected:
  // Stores the index without the clamp (the lookup field's binding).
  void StoreDisplayColumnIndex(Integer AIndex) { FDisplayColumnIndex = AIndex; }

private:
  void ReadShownKeyText(const Variant& AKey, TgwKeyShowing AShowing, String& AText);

  Integer FDisplayColumnIndex = 0;
  bool FInListDataChanged = false;
  bool FIncrementalFiltering = true;
  Integer FLockCount = 0;
};

class TgwCustomLookupEdit : public TgwEditorOf<TgwCustomComboBox, TgwCustomLookupEditProperties> {
  GW_CLASS(TgwCustomLookupEdit, TgwCustomComboBox)

public:
  explicit TgwCustomLookupEdit(TComponent* AOwner) : TgwCustomLookupEdit(AOwner, false) {}
  TgwCustomLookupEdit(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomLookupEdit() override;

  TgwCustomLookupEditLookupData* LookupEditData() const;

  // The list outlives the popup that shows it.
  void BeforeDestruction() override;
  void BeginPosting() override;
  void EndPosting() override;
  void HandleEnter() override;
  void OpenPopup() override;
  void ReadEditingValue(Variant& AValue) const override;
  bool ValueNeedsPosting() const override { return false; }
  void ReloadListSource() override;
  void SyncDisplayFromValue() override;
  void DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool AEditing) override;
  // The record index of a key; -1 for an empty key.
  Integer IsEmptyVariant(const Variant& AValue) const override;
  TSize CalcPopupContentSize() override;
  void PlaceLookupList(const TRect& ARect) override;

protected:
  void SetUpLookupEdit();
};
