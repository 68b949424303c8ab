#pragma once
// The lookup editor over a dataset: keys are key-field values of a list
// dataset, texts the values of a list field. The editor follows a platform
// lookup field when it edits one, caches key texts of lists too large to
// load (GridMode), refuses circular data links and converts keys.

#include <memory>

#include "editors/gwLookupEdit.h"
#include "platform/db/DBFwd.h"

class TgwDBDataController;
class TgwFreeNotificator;
class TgwLookupList;

class TgwCustomDBLookupEditLookupData : public TgwCustomLookupEditLookupData {
  GW_CLASS(TgwCustomDBLookupEditLookupData, TgwCustomLookupEditLookupData)

public:
  using TgwCustomLookupEditLookupData::TgwCustomLookupEditLookupData;
  void SetCurrentKeyFromRecord(Integer ARecordIndex) override;
  void FocusKeyRecord() override;
};

class TgwCustomDBLookupEditProperties : public TgwCustomLookupEditProperties {
  GW_CLASS(TgwCustomDBLookupEditProperties, TgwCustomLookupEditProperties)

public:
  explicit TgwCustomDBLookupEditProperties(TPersistent* AOwner);
  ~TgwCustomDBLookupEditProperties() override;
  void Assign(TPersistent* Source) override;

  bool CaseSensitiveSearch() const { return FCaseSensitiveSearch; }
  void SetCaseSensitiveSearch(bool Value);
  // Whether the key cache exists.
  bool GridMode() const { return FCache != nullptr; }
  void SetGridMode(bool Value);
  // The list data controller's key fields; fixed while bound to a lookup field.
  String KeyFieldNames() const;
  void SetKeyFieldNames(const String& Value);
  // The list columns' field names joined with ";".
  String ListFieldNames() const;
  void SetListFieldNames(const String& Value);
  // The display column; fixed while bound to a lookup field.
  Integer ListFieldIndex() const { return DisplayColumnIndex(); }
  void SetListFieldIndex(Integer Value) { SetDisplayColumnIndex(Value); }

  // The lookup field the editor edits, nil when none.
  TField* BoundLookupField() const;
  // The field of the display column.
  TField* DisplayField() const;
  bool KeyFieldIsDisplayField() const;
  // The cache forgets every key; the list follows GridMode.
  void ResetListCache();
  const TgwLookupList* ListCache() const { return FCache.get(); }
  // "Circular datalinks are not allowed" when ASource is upstream of the
  // edited field's dataset.
  void CheckCircularListSource(TDataSource* ASource) const;

  virtual void BeginListColumnsUpdate() {}
  virtual void EnsureListColumn(const String&) {}
  virtual void SetListColumnsFromNames(const String&) {}
  virtual void EndListColumnsUpdate() {}
  virtual TField* ListColumnField(Integer) const { return nullptr; }
  virtual void ListColumnFieldName(Integer, String& AName) const { AName.clear(); }
  virtual Integer FindListColumn(const String&) const { return -1; }
  virtual TgwDBDataController* ListDBDataController() const { return nullptr; }
  virtual void BindToLookupField();
  virtual void EnsureResultFieldColumn();
  virtual void LookupFieldFreed(TComponent* AComponent);

  // --- Overrides -------------------------------------------------------------------------
  void RaiseChanged() override;
  void DropValuesProvider() override;
  TAlignment EffectiveHorzAlignment() const override;
  Integer DefaultMaxLength() const override;
  TgwEditValueSource IsRawTextEditing(bool AFlag) const override;
  TgwKeyShowing KeyShowing(bool AEditing) const override;
  Integer DisplayColumnIndex() const override;
  bool UsesIncrementalFiltering() const override;
  void EmptyKeyValue(Variant& AValue) const override;
  bool KeyIsListText() const override;
  void LockListData() override;
  void UnlockListData() override;
  void SetDisplayColumnIndex(Integer AIndex) override;
  bool HasLookupField() const override { return BoundLookupField() != nullptr; }
  Integer LocateRecordByText(Integer AItemIndex, const String& AText, bool APartial) override;
  void DisplayTextOfKey(const Variant& AKey, String& AText) override;
  TClassOf<TgwCustomEdit> EditorType() const override;

protected:
  // "Property already defined by lookup field" while bound, unless the
  // properties copy the field's settings themselves.
  void CheckNotDefinedByLookupField() const;
  bool InInternalBinding() const { return FInternalBinding; }
  // Re-clamps the display column after the columns changed.
  void ReclampDisplayColumn();

private:
  // The bound field: the field of a dataset defaults provider.
  TField* BoundField() const;
  void AttachLookupField(TField* AField);
  TDataSet* ListDataSet() const;
  // The key's text from the dataset itself (GridMode).
  String LocateKeyText(const Variant& AKey);

  bool FCaseSensitiveSearch = false;
  Integer FLocateModeCount = 0;
  TField* FLookupField = nullptr;
  std::unique_ptr<TgwLookupList> FCache;
  std::unique_ptr<TDataSource> FInternalSource;
  std::unique_ptr<TgwFreeNotificator> FFieldWatch;
  bool FInternalBinding = false;
};

class TgwCustomDBLookupEdit
    : public TgwEditorOf<TgwCustomLookupEdit, TgwCustomDBLookupEditProperties> {
  GW_CLASS(TgwCustomDBLookupEdit, TgwCustomLookupEdit)

public:
  explicit TgwCustomDBLookupEdit(TComponent* AOwner) : TgwCustomDBLookupEdit(AOwner, false) {}
  TgwCustomDBLookupEdit(TComponent* AOwner, bool AIsInplace);

  void MakeEmptyEditValue(Variant& AValue) const override;
  bool IsCharValid(TKeyChar AChar) const override;
  void FormatDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                          bool AEditing) override;
  void ItemIndexToValue(Integer AIndex, Variant& AValue) override;
  Integer IsEmptyVariant(const Variant& AValue) const override;

protected:
  void SetUpDBLookupEdit();
  void HandlePopupClosed() override;
};

// Whether ASource feeds ADataSet: its dataset is ADataSet, or the dataset
// of ADataSet's nesting field, or feeds ADataSet's master.
bool gwIsDataSourceUpstream(TDataSource* ASource, TDataSet* ADataSet);
