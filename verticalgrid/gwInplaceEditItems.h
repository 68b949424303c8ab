#pragma once
// The items an editing control shows (edit containers): which editor
// properties paint and edit their values, which data-controller item holds
// them and of which value type, their options and styles, and how one cell
// of them is laid out, measured, read and written. Also the control's data
// controller, whose items are the containers, and the value-type names.

#include <memory>
#include <vector>

#include "core/gwStyles.h"
#include "data/gwDataController.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditPropertiesContainer.h"
#include "editors/framework/gwEditRepository.h"
#include "platform/classes/Collections.h"
#include "platform/classes/Components.h"
#include "platform/classes/WeakLinks.h"
#include "verticalgrid/gwVerticalGridFwd.h"

class TFont;
class TgwCanvas;

// --- Item options and styles ---------------------------------------------------------

GW_ENUM(TgwEditItemShowEditButtons, eisbDefault, eisbNever, eisbAlways);

class TgwCustomEditContainerItemOptions : public TgwOwnedPersistent {
  GW_CLASS(TgwCustomEditContainerItemOptions, TgwOwnedPersistent)

public:
  explicit TgwCustomEditContainerItemOptions(TPersistent* AOwner) : TgwOwnedPersistent(AOwner) {}
  void Assign(TPersistent* Source) override;
  TgwCustomInplaceEditContainer* Container() const;

  bool Editing() const { return FEditing; }
  // Off ends editing of this item without taking the editor's value.
  void SetEditing(bool Value);
  bool Filtering() const { return FFiltering; }
  void SetFiltering(bool Value);
  bool Focusing() const { return FFocusing; }
  // Off leaves the control without a focused item when this one was it.
  void SetFocusing(bool Value);
  bool IncSearch() const { return FIncSearch; }
  // Off first ends a search running in this item.
  void SetIncSearch(bool Value);
  TgwEditItemShowEditButtons ShowEditButtons() const { return FShowEditButtons; }
  void SetShowEditButtons(TgwEditItemShowEditButtons Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }

protected:
  // The container's Changed.
  virtual void Changed();

private:
  bool FEditing = true;
  bool FFiltering = true;
  bool FFocusing = true;
  bool FIncSearch = true;
  TgwEditItemShowEditButtons FShowEditButtons = eisbDefault;
  bool FTabStop = true;
};
using TgwCustomEditContainerItemOptionsClass = TClassOf<TgwCustomEditContainerItemOptions>;

// One style, Content; every change reaches the control's StylesChanged.
class TgwEditContainerStyles : public TgwStyles {
  GW_CLASS(TgwEditContainerStyles, TgwStyles)

public:
  static constexpr Integer ContentIndex = 0;

  explicit TgwEditContainerStyles(TPersistent* AOwner) : TgwStyles(AOwner) {}
  void Assign(TPersistent* Source) override;
  TgwStyle* Content() const;
  void SetContent(TgwStyle* Value);

protected:
  void StyleIndexChanged(Integer) override;
};
using TgwEditContainerStylesClass = TClassOf<TgwEditContainerStyles>;

// --- Data binding --------------------------------------------------------------------

// Never has a display format of its own.
class TgwContainerItemDefaultValuesProvider : public TgwCustomEditDefaultValuesProvider {
  GW_CLASS(TgwContainerItemDefaultValuesProvider, TgwCustomEditDefaultValuesProvider)

public:
  using TgwCustomEditDefaultValuesProvider::TgwCustomEditDefaultValuesProvider;
  bool HasDisplayFormat(bool) override { return false; }
};

class TgwCustomItemDataBinding : public TgwOwnedPersistent {
  GW_CLASS(TgwCustomItemDataBinding, TgwOwnedPersistent)

public:
  explicit TgwCustomItemDataBinding(TPersistent* AOwner);
  ~TgwCustomItemDataBinding() override;
  TgwCustomInplaceEditContainer* Container() const;

  // The editor kind registered for the value type.
  virtual TgwEditRepositoryItem* GetDefaultRepositoryItem() const;
  virtual String GetDefaultDisplayName() const { return {}; }
  virtual IgwEditDefaultValuesProvider* GetDefaultValuesProvider(TgwCustomEditProperties*) const;
  virtual TgwCustomEditDefaultValuesProviderClass GetDefaultValuesProviderClass() const;
  virtual TgwValueTypeClass GetValueTypeClass() const;
  virtual void DataChanged() {}
  // The data controller takes the value type, the container its properties.
  virtual void ValueTypeClassChanged();

protected:
  // The provider of its class: the constructor makes one, and a descendant
  // that changes the class makes it again at the end of its own.
  void CreateDefaultValuesProvider();

private:
  std::unique_ptr<TgwCustomEditDefaultValuesProvider> FDefaultValuesProvider;
};

class TgwItemDataBinding : public TgwCustomItemDataBinding {
  GW_CLASS(TgwItemDataBinding, TgwCustomItemDataBinding)

public:
  explicit TgwItemDataBinding(TPersistent* AOwner) : TgwCustomItemDataBinding(AOwner) {}
  // The value type by name, then by class.
  void Assign(TPersistent* Source) override;

  // Unassigned: the string type.
  TgwValueTypeClass GetValueTypeClass() const override;
  void SetValueTypeClass(TgwValueTypeClass Value);
  // The registered name of the value type; an unknown name is ignored.
  String ValueType() const;
  void SetValueType(const String& Value);
  // True unless the type is exactly the string type, so that a binding
  // never given one writes "String".
  virtual bool IsValueTypeStored() const;

private:
  TgwValueTypeClass FValueTypeClass = nullptr;
};
using TgwCustomItemDataBindingClass = TClassOf<TgwCustomItemDataBinding>;

// Whether a bound cell's text arrives formatted: its data controller keeps
// the item's text, or the container has a display-text handler (which then
// gets that text, not the editor's own formatting).
bool gwItemHasDisplayFormat(const TgwCustomItemDataBinding* ABinding);

// The value types by name, in registration order; names compare without
// regard to case.
class TgwValueTypeClassRepository {
public:
  // Adds the pair unless AClass is registered under any name; answers its
  // index.
  Integer Register(const String& AName, TgwValueTypeClass AClass);
  TgwValueTypeClass GetClassByName(const String& AName) const;
  String GetNameByClass(TgwValueTypeClass AClass) const;
  Integer Count() const { return Integer(FEntries.size()); }

private:
  struct TEntry {
    String Name;
    TgwValueTypeClass Class;
  };
  std::vector<TEntry> FEntries;
};

// Nil outside the vertical grid's unit.
TgwValueTypeClassRepository* gwValueTypeClassRepository();

// --- The container -------------------------------------------------------------------

using TgwGetEditPropertiesEvent =
    TEvent<void(TObject* Sender, Integer ARecordIndex, TgwCustomEditProperties*& AProperties)>;

class TgwCustomInplaceEditContainer : public TComponent,
                                      public IgwEditPropertiesContainer,
                                      public IgwEditRepositoryItemListener {
  GW_CLASS(TgwCustomInplaceEditContainer, TComponent)

public:
  explicit TgwCustomInplaceEditContainer(TComponent* AOwner);
  ~TgwCustomInplaceEditContainer() override;
  // Leaves the repository item and the control while still whole.
  void BeforeDestruction() override;
  void Assign(TPersistent* Source) override;

  HRESULT QueryInterface(const TGUID& IID, void** Obj) override {
    return TComponent::QueryInterface(IID, Obj);
  }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }
  TgwCustomEditProperties* GetProperties() override { return FProperties.get(); }
  TgwCustomEditPropertiesClass GetPropertiesClass() override { return FPropertiesClass; }
  void SetPropertiesClass(TgwCustomEditPropertiesClass Value) override;
  void ItemDestroying(TgwEditRepositoryItem* ASender) override;
  void ItemPropertiesModified(TgwEditRepositoryItem* ASender) override;

  TgwEditingControl* EditingControl() const;
  virtual void SetEditingControl(TgwEditingControl* AControl);
  Integer ItemIndex() const { return FItemIndex; }
  TgwCustomItemDataBinding* DataBinding() const { return FDataBinding.get(); }
  TgwCustomEditContainerItemOptions* Options() const { return FOptions.get(); }
  TgwEditContainerStyles* Styles() const { return FStyles.get(); }
  void SetStyles(TgwEditContainerStyles* Value);
  String PropertiesClassName() const;
  // An unknown name drops the own properties.
  void SetPropertiesClassName(const String& Value);
  TgwCustomEditProperties* Properties() const { return FProperties.get(); }
  // Copies Value into the own properties.
  void SetProperties(TgwCustomEditProperties* Value);
  TgwEditRepositoryItem* RepositoryItem() const { return FRepositoryItem; }
  void SetRepositoryItem(TgwEditRepositoryItem* Value);
  // The properties in use: the repository item's, the own, or the value
  // type's default editor's.
  TgwCustomEditProperties* CurrentProperties() const { return FCurrentProperties; }
  TgwCustomEditViewData* EditViewData() const { return FEditViewData.get(); }
  // What an editor of this item keeps between two edits.
  std::unique_ptr<TgwCustomEditData>& EditData() { return FEditData; }
  bool IsDestroying() const { return ComponentState().Contains(csDestroying); }

  // --- Focus ----------------------------------------------------------------------
  void SetFocused(bool Value);
  bool IsFocused() const;
  bool IsIncSearchItem() const;
  void CancelIncSearch();
  TgwEditCellViewInfo* FocusedCellViewInfo() const;
  bool HasVisibleFocusedCell() const;

  // --- Cells ----------------------------------------------------------------------
  virtual void CalculateEditViewInfo(const Variant& AValue, TgwEditCellViewInfo* ACell,
                                     const TPoint& AMousePos);
  virtual void InitEditViewInfo(TgwEditCellViewInfo* ACell);
  // Lays out visible cells of this container as each one's DoCalculate
  // would: its properties, options and look are taken once, each cell
  // then reads its value and is placed. Cells that calculate alone, a
  // properties handler or cell auto height lay out cell by cell. A
  // descendant overriding InitEditViewInfo or CalculateEditViewInfo
  // overrides this too.
  virtual void CalculateColumn(TgwEditCellViewInfo* const* ACells, std::size_t ACount);
  virtual Integer GetCellHeight(TgwEditCellViewInfo* ACell);
  virtual Integer GetCellWidth(TgwEditCellViewInfo* ACell);
  virtual Integer GetDefaultEditHeight(TFont* AFont);
  virtual bool CanEdit();
  virtual bool CanFocus() const;
  virtual bool CanInitEditing();
  virtual bool CanIncSearch() const;
  virtual bool CanTabStop() const;
  // The control's StylesChanged.
  virtual void Changed();
  virtual void DataChanged();
  virtual TgwCustomEditProperties* DoGetEditProperties(Integer ARecordIndex);
  virtual void DoGetEditingProperties(Integer ARecordIndex, TgwCustomEditProperties*& AProperties);
  virtual void PropertiesChanged();
  virtual void RefreshProperties();
  virtual TgwCanvas* GetCanvas() const;
  virtual TgwCustomControlController* GetController() const;
  virtual void GetValue(Variant& AValue);
  virtual void GetDisplayValue(TgwCustomEditProperties* AProperties, Integer ARecordIndex,
                               Variant& AValue);
  virtual TgwValueTypeClass GetValueTypeClass() const;
  virtual bool IsEditing() const;
  virtual TgwEditStyle* GetEditStyle(bool AFlag) const;
  virtual void GetEditValue(Variant& AValue);
  virtual void GetRecordValue(Integer ARecordIndex, Variant& AValue);
  virtual Integer RecordTotal() const;
  virtual bool HasDisplayTextHandler() const { return false; }
  virtual void SetValue(const Variant& AValue);
  virtual void SetEditing(bool Value);
  virtual bool SetEditValue(const Variant& AValue);
  virtual void SetRecordValue(Integer ARecordIndex, const Variant& AValue);
  // How an editor of this item exchanges its value: 0 the value, else the
  // display text.
  TgwEditValueSource EditValueSource() const { return FEditValueSource; }
  void SetEditValueSource(TgwEditValueSource Value) { FEditValueSource = Value; }
  // The control lets go of the container: its view data goes with the
  // control's edit style.
  void ForgetEditingControl();

  GW_EVENT_PROPERTY(TgwGetEditPropertiesEvent, OnGetEditProperties)
  GW_EVENT_PROPERTY(TgwGetEditPropertiesEvent, OnGetEditingProperties)
  GW_EVENT_PROPERTY(TNotifyEvent, PropertiesEvents)

protected:
  friend class TgwEditingControl;
  friend class TgwEditingController;

  virtual TgwCustomItemDataBindingClass GetDataBindingClass() const;
  virtual TgwCustomEditContainerItemOptionsClass GetOptionsClass() const;
  virtual TgwEditContainerStylesClass GetStylesClass() const;
  // Makes the binding, options and styles of their classes: the
  // constructor calls it, and a descendant that changes a class calls it
  // again at the end of its own.
  void CreateParts();
  virtual TgwCustomEditProperties* GetCurrentProperties() const;
  virtual std::unique_ptr<TgwCustomEditViewData>
  CreateEditViewData(TgwCustomEditProperties* AProperties, bool AFlag);
  virtual void DoGetDisplayText(Integer, String&) {}
  TgwCustomEditProperties* DoGetPropertiesFromEvent(Integer ARecordIndex,
                                                    TgwCustomEditProperties* AProperties,
                                                    const TgwGetEditPropertiesEvent& AEvent);
  virtual void InitProperties(TgwCustomEditProperties* AProperties);
  virtual void PropertiesRefreshed() { Changed(); }
  void SetItemIndex(Integer Value) { FItemIndex = Value; }
  // A cell's display text into its value; the same text keeps the variant
  // it has (every layout pass reads every cell again).
  static void AssignDisplayText(Variant& AValue, const String& AText);

private:
  void ViewDataGetDisplayText(TObject* Sender, String& AText);
  void CurrentPropertiesChanged(TObject* Sender);
  // Stops hearing the current properties and forgets them.
  void ReleaseCurrentProperties();
  // The control's cells of this item drop what they took from it.
  void ForgetCellsProperties();
  // After a refresh: the cells take the new view data, or are prepared again.
  void RebindCells(TgwCustomEditProperties* APrevious);
  void FreeOwnProperties();
  // The control's edit style takes the cell's colours, font and buttons.
  void ApplyCellAppearance(TgwEditCellViewInfo* ACell);
  TgwCustomDataController* DataController() const;

  TWeakRef<TgwEditingControl> FEditingControl;
  Integer FItemIndex = -1;
  std::unique_ptr<TgwCustomItemDataBinding> FDataBinding;
  std::unique_ptr<TgwCustomEditContainerItemOptions> FOptions;
  std::unique_ptr<TgwEditContainerStyles> FStyles;
  TgwCustomEditPropertiesClass FPropertiesClass;
  std::unique_ptr<TgwCustomEditProperties> FProperties;
  TgwEditRepositoryItem* FRepositoryItem = nullptr;
  TgwCustomEditProperties* FCurrentProperties = nullptr;
  std::unique_ptr<TgwCustomEditViewData> FEditViewData;
  std::unique_ptr<TgwCustomEditData> FEditData;
  TgwEditValueSource FEditValueSource = TgwEditValueSource::Value;
  Integer FDisplayTextRecordIndex = -1;
  TgwGetEditPropertiesEvent FOnGetEditProperties;
  TgwGetEditPropertiesEvent FOnGetEditingProperties;
  TNotifyEvent FPropertiesEvents;
};

// --- The control's data controller ----------------------------------------------------

// What a data controller whose items are a control's containers answers,
// shared by the unbound controller and the dataset-bound one.
namespace gwContainerItems {
// The control's container at Index; nil outside the list or without a control.
TObject* ObjectAt(TgwEditingControl* AControl, Integer AIndex);
// The container's item index; -1 for anything else.
Integer IDOf(TObject* AItem);
// The control updates once it has its controller.
void Notify(TgwEditingControl* AControl, TgwUpdateControlInfo* AInfo);
} // namespace gwContainerItems

// Its items are the control's containers.
class TgwControlDataController : public TgwDataController {
  GW_CLASS(TgwControlDataController, TgwDataController)

public:
  explicit TgwControlDataController(TComponent* AOwner) : TgwDataController(AOwner) {}
  TgwEditingControl* EditingControl() const;

  TObject* GetItemObject(Integer Index) const override;
  Integer GetItemID(TObject* Item) const override;
  void UpdateItemIndexes() override;
  void NotifyControl(TgwUpdateControlInfo* Info) override;
  void PushEditorValues() override;
  // Every container is: a value-edited kind (spin, check box) too.
  bool IsItemEditable(Integer ItemIndex) override;
};

// --- Collection items with their owner's interfaces ------------------------------------

class TgwInterfacedCollectionItem : public TCollectionItem, public virtual IInterface {
  GW_CLASS(TgwInterfacedCollectionItem, TCollectionItem)

public:
  explicit TgwInterfacedCollectionItem(TCollection* ACollection);
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  // The owner's count; -1 when the owner has no interface.
  Integer _AddRef() override;
  Integer _Release() override;

private:
  IInterface* FOwnerInterface = nullptr;
};
