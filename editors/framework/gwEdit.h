#pragma once
// The base of every editor control (TgwCustomEdit), stand-alone on a form
// or made by a host to edit one cell in place: its properties (its own or a
// repository item's), its data binding, its edit value and the two status
// flags. Here are the fields the cell path reads and the base answers of
// the editor's operations; the value flow, validation, posting and in-place
// activation build on them. The editor unit's start-up is here too.

#include <memory>
#include <vector>

#include "editors/framework/gwContainer.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditRepository.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/rtl/Variants.h"

class TgwCustomEditData;
class TgwEditDataBinding;
class TgwEditStyle;
class TgwCustomEditStyle;
using TgwEditDataBindingClass = TClassOf<TgwEditDataBinding>;
using TgwCustomEditDataClass = TClassOf<TgwCustomEditData>;

using TgwEditEditingEvent = TEvent<void(TObject* Sender, bool& ACanEdit)>;

class TgwCustomEdit : public TgwContainer, public IgwEditRepositoryItemListener {
  GW_CLASS(TgwCustomEdit, TgwContainer)

public:
  // The virtual constructor of the in-place editor lists.
  using TCreateArgs = std::tuple<TComponent*, bool>;

  explicit TgwCustomEdit(TComponent* AOwner);
  TgwCustomEdit(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomEdit() override;
  void BeforeDestruction() override;

  // --- Values and state ------------------------------------------------------------
  // A copy of the stored edit value.
  virtual Variant EditValue() const { return FEditValue; }
  TgwCustomEditProperties* Properties() const { return FProperties.get(); }
  void SetProperties(TgwCustomEditProperties* Value) { FProperties->Assign(Value); }
  TgwEditDataBinding* DataBinding() const { return FDataBinding.get(); }
  TgwEditRepositoryItem* RepositoryItem() const { return FRepositoryItem; }
  // Raises EgwEditError when the item's kind does not fit; the old item
  // stays then.
  void SetRepositoryItem(TgwEditRepositoryItem* Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool AutoSize() const { return FAutoSize; }
  bool IsInplace() const { return FInplace; }
  bool IsModified() const { return FModified; }
  bool IsModifiedAfterEnter() const { return FModifiedAfterEnter; }
  bool IsValidatedSinceChange() const { return FValidatedSinceChange; }
  bool IsPosting() const { return FPosting; }
  bool IsEditing() const { return FEditing; }
  // The button under the mouse when the left button went down (-1 none).
  Integer PressedButtonIndex() const { return FPressedButtonIndex; }
  TgwCustomEditData* EditData() const { return FEditData; }
  // The cached content offsets of the last layout.
  const TgwEditContentOffsets& ContentOffsets() const { return FContentOffsets; }
  void CacheContentOffsets(const TgwEditContentOffsets& Value);
  bool HasCachedContentOffsets() const { return FContentOffsetsCached; }
  const Variant& ValueOnEntry() const { return FValueOnEntry; }

  GW_EVENT_PROPERTY(TNotifyEvent, PropertiesEvents)
  GW_EVENT_PROPERTY(TgwEditEditingEvent, OnEditing)

  // --- Base answers --------------------------------------------------------------------
  virtual void EndPosting() { FPosting = false; }
  virtual void BeginPosting() { FPosting = true; }
  virtual bool IsAutoSizing() const { return !FInplace && FAutoSize; }
  virtual bool HasAutoWidthButtons() const;
  virtual bool AcceptsNumericChar(Word, TShiftState) const { return false; }
  virtual bool IsTextChangingKey(TKeyChar) const { return false; }
  virtual bool CanBeginDataEdit();
  virtual void FireButtonClick(Integer AIndex);
  virtual void OnButtonPressed(Integer) {}
  virtual void OnButtonReleased(Integer) {}
  virtual void AfterKeyUp() {}
  virtual void BeforeTabLeave() {}
  virtual void FireChange();
  virtual void FireEditValueChanged();
  virtual void AfterEnter() {}
  virtual void GetDefaultSizeInfo(TgwEditSizeProperties& ASizeProperties) const;
  virtual void MakeEmptyEditValue(Variant& AValue) const;
  virtual TgwEditDataBindingClass DataBindingType() const;
  // The text the user sees.
  virtual void ReadShownText(Variant& AValue) const;
  // None in the base.
  virtual TgwCustomEditDataClass EditDataType() const;
  virtual void ReadCurrentValue(Variant& AValue) const;
  virtual TClass InnerControlType() const { return nullptr; }
  virtual void StoreEditData(TgwCustomEditData*) {}
  virtual bool AllowsTyping() const { return true; }
  virtual void ReadEditingValue(Variant& AValue) const;
  virtual void ApplyDataValue(const Variant&) {}
  virtual void ApplyDataValueLocked(const Variant& AValue);
  virtual bool IsOwnChildWindow(HWND) const { return false; }
  virtual bool ClickChangesValue() const { return false; }
  virtual bool IsBoundAndFlagged() const;
  virtual bool ShouldStoreEditValue() const;
  virtual bool PaintsParentBackground() const { return false; }
  virtual bool IsTransparentNow() const { return !FInplace && FTransparent; }
  virtual bool IsCharValid(TKeyChar AChar) const;
  virtual bool AcceptsSpecialChar(Word, TShiftState) const { return false; }
  virtual void FormatDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                                  bool AEditFocused);
  virtual void RespondToPropertiesChange(TgwCustomEditProperties* AProperties);
  virtual bool IsReadOnlyNow() const;
  virtual void AfterPropertiesChange() {}
  virtual void ReloadListSource() {}
  virtual bool AcceptsActivationKey(Word) const { return true; }
  virtual void AssignText() {}
  virtual void WriteBackValue(const Variant&) {}
  virtual void SyncDisplayFromValue() {}
  virtual void RefreshShownText() {}
  virtual bool IsEmbedded() const { return FInplace; }
  virtual bool CanShowHint() const { return true; }
  virtual void UpdateDrawValue() {}
  virtual bool HasInnerTextEditor() const { return false; }
  virtual void CopyToClipboard() {}
  virtual void CutToClipboard() {}
  virtual void PasteFromClipboard() {}
  virtual TgwCustomEditPropertiesClass PropertiesType() const;
  virtual bool KeepsDrawValue() const { return false; }
  virtual bool AcceptsPropertiesClass(TgwEditRepositoryItem* AItem) const;
  virtual void DisplayToEditValue(const Variant&, Variant&, bool) {}
  virtual void SelectWholeText() {}
  virtual Integer GetInnerTextIndent() const { return 0; }
  virtual bool IsTextBased() const { return false; }
  // Puts back the value the editor had when it got the focus (the bound
  // value when data-aware), for properties that ask for it.
  virtual void CommitModifiedValue();

  // The edit data of the cell being edited (the host owns it): a cleared
  // one is initialised through StoreEditData.
  void RefreshEditData(TgwCustomEditData* AEditData);
  void SetEditData(TgwCustomEditData* AEditData);
  // Whether the data binding's provider is data-aware.
  bool IsDataBound() const;

  // --- Container ---------------------------------------------------------------------------
  bool IsHostedInplace() const override { return FInplace; }
  TgwContainerStyleClass StyleType() const override;
  TgwCustomEditStyle* ActiveStyle() const;

  // --- Repository item listener -------------------------------------------------------
  void ItemDestroying(TgwEditRepositoryItem* ASender) override;
  void ItemPropertiesModified(TgwEditRepositoryItem* ASender) override;

protected:
  void Loaded() override;
  // Makes the editor's parts of their types (style, properties, data
  // binding): the constructor calls it, and a kind that changes a type calls
  // it again at the end of its own.
  void SetUpEditor();

private:
  friend void gwEditSetModified(TgwCustomEdit* AEdit, bool AValue);
  friend void gwEditSetModifiedAfterEnter(TgwCustomEdit* AEdit, bool AValue);
  friend void gwEditPushChangeLock(TgwCustomEdit* AEdit);
  friend void gwEditPopChangeLock(TgwCustomEdit* AEdit);
  void OwnPropertiesChanged(TObject* Sender);
  void RefreshLook();
  bool IsLoadingOrDestroying() const;

  bool FAutoSize = true;
  Integer FPressedButtonIndex = -1;
  TgwCustomEditData* FEditData = nullptr; // the host's
  bool FContentOffsetsCached = false;
  TgwEditContentOffsets FContentOffsets;
  bool FValidatedSinceChange = false;
  bool FInplace = false;
  bool FPosting = false;
  bool FEditing = false;
  bool FModifiedAfterEnter = false;
  bool FModified = false;
  // Pairs of (modified after enter, modified) around nested operations.
  std::vector<std::pair<bool, bool>> FChangeLocks;
  TNotifyEvent FPropertiesEvents;
  TgwEditRepositoryItem* FRepositoryItem = nullptr;
  bool FTransparent = false;
  TgwEditEditingEvent FOnEditing;
  std::unique_ptr<TgwEditDataBinding> FDataBinding;
  Variant FEditValue;
  Variant FValueOnEntry;
  std::unique_ptr<TgwCustomEditProperties> FProperties;
};

using TgwCustomEditClass = TClassOf<TgwCustomEdit>;

// The repository item's properties (given the binding's provider) when the
// editor uses one, else its own.
TgwCustomEditProperties* gwEditActiveProperties(TgwCustomEdit* AEdit);
TgwCustomEditProperties* gwEditProperties(TgwCustomEdit* AEdit);
// Modified also clears validated-since-change and sets modified-after-enter;
// clearing modified-after-enter clears modified.
void gwEditSetModified(TgwCustomEdit* AEdit, bool AValue);
void gwEditSetModifiedAfterEnter(TgwCustomEdit* AEdit, bool AValue);
void gwEditPushChangeLock(TgwCustomEdit* AEdit);
void gwEditPopChangeLock(TgwCustomEdit* AEdit);

// The editor unit: the mouse-wheel cursor (screen cursor 4101), the default
// edit style controller, and the filter captions read through the library's
// localised lookup; shutdown frees the registries and the controller.
TUnit gwEditUnit();
// Screen cursor of the editors' mouse-wheel panning.
inline constexpr Integer crgwEditMouseWheel = 4101;
