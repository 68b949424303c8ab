#pragma once
// Test editor kinds and an in-place host for the editor framework and the
// editor kinds built on it.
//
// TTestTextEdit keeps a platform edit as its inner control and shows its
// value as text there; TTestPlainEdit has no inner control. Both take their
// kind's properties (which compare values and notice typing, as text kinds
// do). TTestFieldBinding binds a stand-alone editor to a fake field that is
// data-aware and may refuse writes. TTestInplaceHost is a grid of cells that
// keeps an in-place editor list and per-cell edit data, and activates
// plainly, with a key or with the mouse, as the grid does.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwInplaceEditList.h"
#include "platform/controls/StdCtrls.h"

class TTestTextEdit;

// The inner edit: hands its keys to the editor first, as the text kinds'
// inner edit does, and takes Tab and Enter while it is inside an in-place
// editor.
class TTestInnerEdit : public TEdit, public IgwCustomInnerEdit {
  GW_CLASS(TTestInnerEdit, TEdit)

public:
  explicit TTestInnerEdit(TComponent* AOwner);

  TWinControl* InnerControlObject() override { return this; }
  TgwContainer* InnerControlContainer() override { return Container(); }
  TWinControl* Control() override { return this; }
  TgwCustomEdit* Container() override;
  LRESULT CallDefaultHandler(UINT AMsg, WPARAM AWParam, LPARAM ALParam) override;
  void GetEditValue(Variant& AValue) override { AValue = Text(); }
  TNotifyEvent GetOnChange() override { return OnChange(); }
  bool GetReadOnly() override { return ReadOnly(); }
  void LockBounds(bool) override {}
  void SafelySetFocus() override;
  void SetEditValue(const Variant& AValue) override { SetText(VarToStr(AValue)); }
  void SetParent(TWinControl* AParent) override { TEdit::SetParent(AParent); }
  void SetOnChange(const TNotifyEvent& AHandler) override { TEdit::SetOnChange(AHandler); }
  void SetReadOnly(bool AValue) override { TEdit::SetReadOnly(AValue); }

  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  // An action the edit does not take goes to the editor's data binding.
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

protected:
  void WMGetDlgCode(TMessage& Message);
  // The editor hears of the edit's focus (as the text kinds' inner edit
  // tells it).
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
};

// Properties of the test kinds: textual values, compared by type and value
// (unless Comparer is off), typing noticed through the inner edit.
class TTestTextEditProperties : public TgwCustomEditProperties {
  GW_CLASS(TTestTextEditProperties, TgwCustomEditProperties)

public:
  explicit TTestTextEditProperties(TPersistent* AOwner) : TgwCustomEditProperties(AOwner) {}
  void Assign(TPersistent* Source) override;
  TClassOf<TgwCustomEdit> EditorType() const override;
  bool HasTextualValue() const override { return true; }
  bool IsFilterable() const override { return true; }
  bool HasValueComparer() const override { return Comparer; }
  bool NeedsValueCommit() const override { return true; }

  bool Comparer = true;
};

class TTestPlainEditProperties : public TTestTextEditProperties {
  GW_CLASS(TTestPlainEditProperties, TTestTextEditProperties)

public:
  using TTestTextEditProperties::TTestTextEditProperties;
  TClassOf<TgwCustomEdit> EditorType() const override;
};

// Per-cell state of the test kinds: how often the editor set it up.
class TTestEditData : public TgwCustomEditData {
  GW_CLASS(TTestEditData, TgwCustomEditData)

public:
  using TgwCustomEditData::TgwCustomEditData;
  Integer Initialised = 0;
};

// A data-aware provider: the host's or the fake field's.
class TTestDataProvider : public TgwCustomEditDefaultValuesProvider {
  GW_CLASS(TTestDataProvider, TgwCustomEditDefaultValuesProvider)

public:
  using TgwCustomEditDefaultValuesProvider::TgwCustomEditDefaultValuesProvider;
  bool IsDataAware() override { return true; }
  bool IsFieldReadOnly() override { return ReadOnly; }
  bool IsFieldModifiable() override { return !ReadOnly; }

  bool ReadOnly = false;
};

// The test text kind: its value shown as text in a platform edit.
class TTestTextEdit : public TgwCustomEdit {
  GW_CLASS(TTestTextEdit, TgwCustomEdit)

public:
  explicit TTestTextEdit(TComponent* AOwner) : TTestTextEdit(AOwner, false) {}
  TTestTextEdit(TComponent* AOwner, bool AIsInplace);

  TTestInnerEdit* Inner() const;
  // What the user sees: the inner edit's text (the value's text without one).
  String ShownText() const;
  TTestEditData* CurrentData() const;

  TgwCustomEditPropertiesClass PropertiesType() const override;
  TClass InnerControlType() const override;
  TgwCustomEditDataClass EditDataType() const override;
  bool HasInnerTextEditor() const override { return Inner() != nullptr; }
  bool IsTextChangingKey(TKeyChar AKey) const override { return AKey >= 32 || AKey == 8; }
  void ReadShownText(Variant& AValue) const override;
  void WriteBackValue(const Variant& AValue) override;
  void SyncDisplayFromValue() override;
  void ApplyDataValue(const Variant& AValue) override;
  void SelectWholeText() override;
  void StoreEditData(TgwCustomEditData* AEditData) override;
  void NoteContentChanged(TObject* Sender) override;
  bool AcceptsActivationKey(TKeyChar AKey) const override { return AKey != RefusedKey; }

  // A key the kind does not type on activation.
  TKeyChar RefusedKey = U'~';
  Integer Syncs = 0;

protected:
  // A character sent to the editor's window goes on to the inner edit.
  void WMChar(TMessage& Message);

private:
  void ShowText(const String& Text);
  bool FShowing = false;
};

// The same kind without an inner control: arrows and paging keys go to the
// host.
class TTestPlainEdit : public TTestTextEdit {
  GW_CLASS(TTestPlainEdit, TTestTextEdit)

public:
  explicit TTestPlainEdit(TComponent* AOwner) : TTestPlainEdit(AOwner, false) {}
  TTestPlainEdit(TComponent* AOwner, bool AIsInplace);
  TgwCustomEditPropertiesClass PropertiesType() const override;
  TClass InnerControlType() const override { return nullptr; }
};

// Binds a stand-alone editor to a fake data-aware field: the editor shows
// the field's value, posting writes it (or raises PostError).
class TTestFieldBinding : public TgwEditDataBinding {
  GW_CLASS(TTestFieldBinding, TgwEditDataBinding)

public:
  explicit TTestFieldBinding(TgwCustomEdit* AEdit);
  TgwCustomEditDefaultValuesProviderClass ProviderType() const override;
  void ReadEditValue(Variant& AValue) const override { AValue = Field; }
  // The field is in edit state from the user's first change to its write.
  bool EnterEditMode() override;
  bool IsEditModifiedAlt() const override;
  bool IsModifiedNow() const override { return FFieldEditing; }
  void PutStoredValue(const Variant& AValue) override;
  void RefreshEditDisplay() override;
  // Actions that take the binding as their target (as a data source's
  // actions take the data source) run and update on it.
  bool IsDataSourceAware(TComponent* AAction) const override;
  bool CanPostNow(TComponent* AAction) const override;

  Variant Field;
  String PostError;
  std::vector<Variant> Writes;

private:
  bool FFieldEditing = false;
};

class TTestBoundEdit : public TTestTextEdit {
  GW_CLASS(TTestBoundEdit, TTestTextEdit)

public:
  explicit TTestBoundEdit(TComponent* AOwner, bool AIsInplace = false);
  TgwEditDataBindingClass DataBindingType() const override;
  TTestFieldBinding* Field() const;
};

// A grid of cells edited in place. Columns own their properties; the host
// keeps an in-place editor list, each cell's edit data and value, and
// writes what an editor posts (or raises PostError). Keys the editor leaves
// are recorded; arrows move to the next cell, Tab is taken when TakeTab.
class TTestInplaceHost : public TCustomControl {
  GW_CLASS(TTestInplaceHost, TCustomControl)

public:
  static constexpr Integer CellWidth = 80;
  static constexpr Integer CellHeight = 20;

  explicit TTestInplaceHost(TComponent* AOwner);
  ~TTestInplaceHost() override;
  // The editors go before the host's children.
  void BeforeDestruction() override;

  // Adds a column of the properties class (owned by the host).
  TgwCustomEditProperties* AddColumn(TgwCustomEditPropertiesClass AClass);
  void DeleteColumn(Integer ACol);
  Integer ColumnCount() const { return Integer(FColumns.size()); }
  TgwCustomEditProperties* Column(Integer ACol) const {
    return FColumns.at(std::size_t(ACol)).get();
  }
  TgwInplaceEditList* Editors() const { return FEditors.get(); }
  TTestDataProvider* Provider() const { return FProvider.get(); }

  Variant Value(Integer ACol, Integer ARow) const;
  void SetValue(Integer ACol, Integer ARow, const Variant& AValue);
  TgwCustomEditData* CellData(Integer ACol, Integer ARow) const;
  void ClearCellData(Integer ACol, Integer ARow);
  TRect CellRect(Integer ACol, Integer ARow) const;

  // The three activations; each answers the editor.
  TgwCustomEdit* Edit(Integer ACol, Integer ARow);
  TgwCustomEdit* EditWithKey(Integer ACol, Integer ARow, TKeyChar AKey);
  // X, Y in the host's client coordinates.
  TgwCustomEdit* EditWithMouse(Integer ACol, Integer ARow, TShiftState AShift, Integer X,
                               Integer Y);
  // Validates, posts and hides; False (the editor stays) when validation
  // refuses the value.
  bool HideEditor();
  TgwCustomEdit* ActiveEditor() const { return FActive; }
  Integer ActiveCol() const { return FCol; }
  Integer ActiveRow() const { return FRow; }

  String PostError;
  bool TakeTab = false;
  std::vector<Word> LeftKeys;
  Integer Posts = 0;

protected:
  void Paint() override;

private:
  TgwCustomEdit* Prepare(Integer ACol, Integer ARow);
  void HostKey(TObject* Sender, Word& AKey, TShiftState AShift);
  void HostPost(TObject* Sender);
  std::unique_ptr<TgwCustomEditData>& Slot(Integer ACol, Integer ARow);

  std::unique_ptr<TTestDataProvider> FProvider;
  std::vector<std::unique_ptr<TgwCustomEditProperties>> FColumns;
  std::unique_ptr<TgwInplaceEditList> FEditors;
  std::map<std::pair<TgwCustomEditProperties*, Integer>, Variant> FValues;
  std::map<std::pair<TgwCustomEditProperties*, Integer>, std::unique_ptr<TgwCustomEditData>> FData;
  TgwCustomEdit* FActive = nullptr;
  Integer FCol = -1;
  Integer FRow = -1;
};
