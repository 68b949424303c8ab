#pragma once
// The vertical grid's rows: a tree of category, editor and multi-editor
// rows under the grid's hidden root, their options and properties, the edit
// container of every editor cell, and the grid's flat list of its rows in
// depth-first order. Rows are components: the form owns them, the grid or a
// parent row is their parent component, and they stream as its children.

#include <memory>
#include <vector>

#include "core/gwClasses.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "platform/classes/Alignment.h"
#include "platform/classes/Collections.h"
#include "platform/classes/Components.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/Controls.h"
#include "platform/rtl/Finally.h"
#include "verticalgrid/gwInplaceEditItems.h"
#include "verticalgrid/gwVerticalGridFwd.h"

class TStrings;

GW_DECLARE_EXCEPTION(EgwVerticalGridError, Exception);
// Raises EgwVerticalGridError "Index error".
[[noreturn]] void gwRaiseRowIndexError();

// --- Row options ---------------------------------------------------------------------

class TgwRowOptions : public TgwOwnedPersistent {
  GW_CLASS(TgwRowOptions, TgwOwnedPersistent)

public:
  explicit TgwRowOptions(TPersistent* AOwner) : TgwOwnedPersistent(AOwner) {}
  void Assign(TPersistent* Source) override;
  TgwCustomRow* Row() const;

  bool CanAutoHeight() const { return FCanAutoHeight; }
  void SetCanAutoHeight(bool Value) { SetNotifying(FCanAutoHeight, Value); }
  bool CanMovedToCustomizationForm() const { return FCanMovedToCustomizationForm; }
  void SetCanMovedToCustomizationForm(bool Value) { FCanMovedToCustomizationForm = Value; }
  bool CanResized() const { return FCanResized; }
  void SetCanResized(bool Value) { FCanResized = Value; }
  bool Focusing() const { return FFocusing; }
  void SetFocusing(bool Value) { SetNotifying(FFocusing, Value); }
  bool Moving() const { return FMoving; }
  void SetMoving(bool Value) { FMoving = Value; }
  bool ShowExpandButton() const { return FShowExpandButton; }
  void SetShowExpandButton(bool Value) { SetNotifying(FShowExpandButton, Value); }
  bool ShowInCustomizationForm() const { return FShowInCustomizationForm; }
  void SetShowInCustomizationForm(bool Value) { SetNotifying(FShowInCustomizationForm, Value); }
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  // Every value True again.
  virtual void RestoreDefaults();

protected:
  // The row lays out again.
  virtual void Changed();

private:
  void SetNotifying(bool& AFlag, bool AValue);

  bool FCanAutoHeight = true;
  bool FCanMovedToCustomizationForm = true;
  bool FCanResized = true;
  bool FFocusing = true;
  bool FMoving = true;
  bool FShowExpandButton = true;
  bool FShowInCustomizationForm = true;
  bool FTabStop = true;
};
using TgwRowOptionsClass = TClassOf<TgwRowOptions>;

// The options of one editor cell.
class TgwEditorRowPropertiesOptions : public TgwCustomEditContainerItemOptions {
  GW_CLASS(TgwEditorRowPropertiesOptions, TgwCustomEditContainerItemOptions)

public:
  using TgwCustomEditContainerItemOptions::TgwCustomEditContainerItemOptions;
};

class TgwMultiEditorRowPropertiesOptions : public TgwEditorRowPropertiesOptions {
  GW_CLASS(TgwMultiEditorRowPropertiesOptions, TgwEditorRowPropertiesOptions)

public:
  using TgwEditorRowPropertiesOptions::TgwEditorRowPropertiesOptions;
};

GW_ENUM(TSeparatorKind, skVertLine, skString);

// --- Row properties ------------------------------------------------------------------

// A row's own properties, or one cell of a multi-editor row (then an item
// of the row's Editors).
class TgwCustomRowProperties : public TgwInterfacedCollectionItem {
  GW_CLASS(TgwCustomRowProperties, TgwInterfacedCollectionItem)

public:
  using TCreateArgs = std::tuple<TgwCustomRow*>;
  // A row's own properties (no collection).
  explicit TgwCustomRowProperties(TgwCustomRow* ARow);
  TgwCustomRow* Row() const { return FRow; }
  TPersistent* GetOwner() const override;

protected:
  // A cell of a multi-editor row: the row is the collection's.
  explicit TgwCustomRowProperties(TCollection* ACollection);
  // The collection's change for a cell, else the row's layout when shown.
  virtual void Changed();

private:
  TgwCustomRow* FRow;
};
using TgwCustomRowPropertiesClass = TClassOf<TgwCustomRowProperties>;

class TgwCaptionRowProperties : public TgwCustomRowProperties {
  GW_CLASS(TgwCaptionRowProperties, TgwCustomRowProperties)

public:
  explicit TgwCaptionRowProperties(TgwCustomRow* ARow) : TgwCustomRowProperties(ARow) {}
  // Inside one rows update.
  void Assign(TPersistent* Source) override;

  // While never assigned: the default caption.
  TCaption Caption() const;
  void SetCaption(const TCaption& Value);
  bool IsCaptionAssigned() const { return FCaptionAssigned; }
  bool IsCaptionStored() const;
  // The caption follows the default again.
  void ResetCaption();
  TAlignment HeaderAlignmentHorz() const { return FHeaderAlignmentHorz; }
  void SetHeaderAlignmentHorz(TAlignment Value);
  TgwAlignmentVert HeaderAlignmentVert() const { return FHeaderAlignmentVert; }
  void SetHeaderAlignmentVert(TgwAlignmentVert Value);
  String Hint() const { return FHint; }
  void SetHint(const String& Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  // The text-drawing flags of the two alignments.
  Integer HeaderTextFlags() const;

protected:
  explicit TgwCaptionRowProperties(TCollection* ACollection)
      : TgwCustomRowProperties(ACollection) {}
  // Empty here; a bound row answers its field's caption.
  virtual String GetDefaultCaption() const { return {}; }

private:
  TCaption FCaption;
  bool FCaptionAssigned = false;
  TAlignment FHeaderAlignmentHorz = taLeftJustify;
  TgwAlignmentVert FHeaderAlignmentVert = vaTop;
  String FHint;
  Integer FImageIndex = -1;
};

// The text-drawing flags of a pair of alignments: left 0, right 2, centre
// 1; top 0, bottom 32, centre 16.
Integer gwAlignmentTextFlags(TAlignment AHorz, TgwAlignmentVert AVert);

using TgwVerticalGridGetDisplayTextEvent =
    TEvent<void(TgwCustomRowProperties* Sender, Integer ARecord, String& AText)>;
using TgwVerticalGridGetEditPropertiesEvent = TgwGetEditPropertiesEvent;

// The edit container of an editor row or of one multi-editor cell: its
// records are the data controller's visible rows.
class TgwCellEdit : public TgwCustomInplaceEditContainer {
  GW_CLASS(TgwCellEdit, TgwCustomInplaceEditContainer)

public:
  // AOwner is the row.
  TgwCellEdit(TComponent* AOwner, TgwCustomEditorRowProperties* ARowProperties);
  TgwCustomEditorRowProperties* RowProperties() const { return FRowProperties; }
  TgwCustomRow* Row() const;
  Integer CellNumber() const { return FCellNumber; }
  void SetCellNumber(Integer Value) { FCellNumber = Value; }
  bool IsMeasuring() const { return FMeasuring; }

  bool CanEdit() override;
  bool CanFocus() const override;
  bool CanTabStop() const override;
  bool CanInitEditing() override;
  void GetValue(Variant& AValue) override;
  void GetRecordValue(Integer ARecordIndex, Variant& AValue) override;
  void GetDisplayValue(TgwCustomEditProperties* AProperties, Integer ARecordIndex,
                       Variant& AValue) override;
  void GetEditValue(Variant& AValue) override;
  void SetValue(const Variant& AValue) override;
  void SetRecordValue(Integer ARecordIndex, const Variant& AValue) override;
  Integer RecordTotal() const override;
  bool HasDisplayTextHandler() const override;
  // Lays a cell out for measuring, without dropping the row's cells.
  void MeasureCell(TgwEditCellViewInfo* ACell);
  using TCreateArgs = std::tuple<TComponent*, TgwCustomEditorRowProperties*>;

protected:
  TgwCustomEditContainerItemOptionsClass GetOptionsClass() const override;
  void DoGetDisplayText(Integer ARecordIndex, String& AText) override;

private:
  // The record at a visible position; -1 without visible records.
  Integer RecordAt(Integer APosition) const;
  Integer FocusedRecord() const;

  TgwCustomEditorRowProperties* FRowProperties;
  Integer FCellNumber = 0;
  bool FMeasuring = false;
};
using TgwCellEditClass = TClassOf<TgwCellEdit>;

class TgwCustomEditorRowProperties : public TgwCaptionRowProperties {
  GW_CLASS(TgwCustomEditorRowProperties, TgwCaptionRowProperties)

public:
  explicit TgwCustomEditorRowProperties(TgwCustomRow* ARow);
  ~TgwCustomEditorRowProperties() override;
  // The container first, then the caption part.
  void Assign(TPersistent* Source) override;

  TgwCellEdit* EditContainer() const { return FEditContainer.Get(); }
  String EditPropertiesClassName() const;
  void SetEditPropertiesClassName(const String& Value);
  TgwCustomEditProperties* EditProperties() const;
  void SetEditProperties(TgwCustomEditProperties* Value);
  TgwEditRepositoryItem* RepositoryItem() const;
  void SetRepositoryItem(TgwEditRepositoryItem* Value);
  TgwItemDataBinding* DataBinding() const;
  void SetDataBinding(TgwItemDataBinding* Value);
  TgwEditorRowPropertiesOptions* Options() const;
  void SetOptions(TgwEditorRowPropertiesOptions* Value);
  // The focused record's value.
  Variant Value() const;
  // Nothing without visible records; into the editing record while the
  // data controller edits one.
  void SetValue(const Variant& Value);
  TgwVerticalGridGetEditPropertiesEvent OnGetEditProperties() const;
  void SetOnGetEditProperties(const TgwVerticalGridGetEditPropertiesEvent& Value);
  TgwVerticalGridGetEditPropertiesEvent OnGetEditingProperties() const;
  void SetOnGetEditingProperties(const TgwVerticalGridGetEditPropertiesEvent& Value);
  void DoGetDisplayText(Integer ARecordIndex, String& AText);

  GW_EVENT_PROPERTY(TgwVerticalGridGetDisplayTextEvent, OnGetDisplayText)

protected:
  explicit TgwCustomEditorRowProperties(TCollection* ACollection);
  virtual TgwCellEditClass GetEditContainerClass() const;
  // The container of its class: the constructor makes one, and a
  // descendant that changes the class makes it again at the end of its own.
  void MakeContainer();

private:
  TOwnedRef<TgwCellEdit> FEditContainer;
  TgwVerticalGridGetDisplayTextEvent FOnGetDisplayText;
};

class TgwEditorRowProperties : public TgwCustomEditorRowProperties {
  GW_CLASS(TgwEditorRowProperties, TgwCustomEditorRowProperties)

public:
  explicit TgwEditorRowProperties(TgwCustomRow* ARow) : TgwCustomEditorRowProperties(ARow) {}
  // Also the value, unless the grid is the unbound one.
  void Assign(TPersistent* Source) override;
};

// One cell of a multi-editor row.
class TgwCollectionItemEditorRowProperties : public TgwCustomEditorRowProperties {
  GW_CLASS(TgwCollectionItemEditorRowProperties, TgwCustomEditorRowProperties)

public:
  using TCreateArgs = std::tuple<TCollection*>;
  explicit TgwCollectionItemEditorRowProperties(TCollection* ACollection);
  void Assign(TPersistent* Source) override;
  String DisplayName() const override { return Caption(); }
  // At least 20.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);

private:
  Integer FWidth = 50;
};

class TgwEditorRowItemProperties : public TgwCollectionItemEditorRowProperties {
  GW_CLASS(TgwEditorRowItemProperties, TgwCollectionItemEditorRowProperties)

public:
  using TgwCollectionItemEditorRowProperties::TgwCollectionItemEditorRowProperties;
  // Also the value.
  void Assign(TPersistent* Source) override;
};

class TgwEditorPropertiesCollection : public TCollection {
  GW_CLASS(TgwEditorPropertiesCollection, TCollection)

public:
  explicit TgwEditorPropertiesCollection(TgwCustomRow* ARow);
  TgwCustomRow* Row() const { return FRow; }
  TPersistent* GetOwner() const override;
  String GetNamePath() const override;
  TgwCollectionItemEditorRowProperties* Editor(Integer AIndex) const;
  TgwCollectionItemEditorRowProperties* AddEditor();

protected:
  TgwEditorPropertiesCollection(TgwCustomRow* ARow,
                                TClassOf<TgwCollectionItemEditorRowProperties> AItemClass);
  // Renumbers the cells, then tells the grid and the row.
  void Update(TCollectionItem* AItem) override;

private:
  TgwCustomRow* FRow;
};

class TgwMultiEditorRowProperties : public TgwCustomRowProperties {
  GW_CLASS(TgwMultiEditorRowProperties, TgwCustomRowProperties)

public:
  explicit TgwMultiEditorRowProperties(TgwCustomRow* ARow);
  ~TgwMultiEditorRowProperties() override;
  void Assign(TPersistent* Source) override;

  TgwEditorPropertiesCollection* Editors() const { return FEditors.get(); }
  void SetEditors(TgwEditorPropertiesCollection* Value);
  bool Fixed() const { return FFixed; }
  void SetFixed(bool Value);
  TgwAlignmentVert SeparatorAlignmentVert() const { return FSeparatorAlignmentVert; }
  void SetSeparatorAlignmentVert(TgwAlignmentVert Value);
  TSeparatorKind SeparatorKind() const { return FSeparatorKind; }
  void SetSeparatorKind(TSeparatorKind Value);
  String SeparatorString() const { return FSeparatorString; }
  void SetSeparatorString(const String& Value);
  // While locked the editors' changes reach nobody.
  bool IsLocked() const { return FLockCount > 0; }
  void Lock() { ++FLockCount; }
  void Unlock() { --FLockCount; }

protected:
  // A descendant's own collection of editors.
  TgwMultiEditorRowProperties(TgwCustomRow* ARow,
                              std::unique_ptr<TgwEditorPropertiesCollection> AEditors);

private:
  std::unique_ptr<TgwEditorPropertiesCollection> FEditors;
  bool FFixed = false;
  TgwAlignmentVert FSeparatorAlignmentVert = vaTop;
  TSeparatorKind FSeparatorKind = skVertLine;
  String FSeparatorString;
  Integer FLockCount = 0;
};

// --- Rows ----------------------------------------------------------------------------

class TgwCustomRow : public TComponent {
  GW_CLASS(TgwCustomRow, TComponent)

public:
  explicit TgwCustomRow(TComponent* AOwner);
  ~TgwCustomRow() override;
  // The grid lets the row go (or, without a grid, the row leaves its
  // parent and frees its children) while the row is whole.
  void BeforeDestruction() override;
  // Height, Visible, Expanded, then the properties and styles.
  void Assign(TPersistent* Source) override;

  // --- The tree -----------------------------------------------------------------
  TgwCustomVerticalGrid* Grid() const { return FGrid; }
  Integer ID() const { return FID; }
  // Nil for a top-level row.
  TgwCustomRow* Parent() const;
  Integer Index() const { return FIndex; }
  // Moves among the siblings; out of range or the same index: nothing.
  void SetIndex(Integer Value);
  // Becomes the last child of ARow (nil: the top level); nothing for
  // itself, its parent, or one of its descendants (a cycle).
  void SetParent(TgwCustomRow* ARow);
  Integer Count() const { return Integer(FChildren.size()); }
  TgwCustomRow* Children(Integer AIndex) const;
  Integer IndexOfChild(const TgwCustomRow* ARow) const;
  bool HasChildren() const { return !FChildren.empty(); }
  bool HasVisibleChildren() const;
  bool IsParentOf(const TgwCustomRow* ARow) const;
  TgwCustomRow* LastVisibleDescendant() const;
  // Ancestors below the root.
  Integer Level() const;
  // ARow's index among the children is AIndex (0 .. Count); ARow gets this
  // row's grid.
  void InsertChild(Integer AIndex, TgwCustomRow* ARow);
  void DeleteChild(Integer AIndex);
  void RemoveChild(TgwCustomRow* ARow);
  // Frees every child.
  void RemoveChildren();
  // Leaves the parent, then frees the children.
  void Detach();
  // Expanded without a notice for every row of it (with ARecursive, of the
  // whole subtree), inside one rows update.
  void Expand(bool ARecursive);

  // --- Published -----------------------------------------------------------------
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // -1: automatic; lower values become -1.
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value);
  TgwRowOptions* Options() const { return FOptions.get(); }
  void SetOptions(TgwRowOptions* Value) { FOptions->Assign(Value); }
  TgwCustomRowProperties* Properties() const { return FProperties.get(); }
  void SetProperties(TgwCustomRowProperties* Value) { FProperties->Assign(Value); }
  TgwStyles* Styles() const { return FStyles.get(); }
  void SetStyles(TgwStyles* Value);
  void SetName(const String& NewName) override;

  // --- Layout --------------------------------------------------------------------
  virtual bool CanFocus() const;
  // Height, never below the default height.
  Integer EffectiveHeight() const;
  virtual Integer GetDefaultHeight() const;
  virtual TgwCellEdit* GetEditContainer(Integer) const { return nullptr; }
  virtual Integer GetEditContainerCount() const { return 0; }
  // The layout's record of the row between calculations, or nil; the row
  // owns it.
  TObject* RowViewInfo() const { return FRowViewInfo.get(); }
  // Takes Value (the previous one is freed when different).
  void SetRowViewInfo(TObject* Value);
  // Nil without freeing: a row view info that goes tells its row so.
  void ForgetRowViewInfo() { (void)FRowViewInfo.release(); }
  // Kept by the view info: the position among the shown rows, or -1.
  Integer VisibleIndex() const { return FVisibleIndex; }
  void SetVisibleIndex(Integer Value) { FVisibleIndex = Value; }
  // The rows collection's change, when the row has a grid.
  virtual void Changed(bool ARebuildList = false);

  // --- Stored layout -------------------------------------------------------------
  virtual String GetStoredObjectName() const;
  virtual bool GetStoredProperties(TStrings* AList) const;
  virtual void GetStoredPropertyValue(const String& AName, Variant& AValue) const;
  virtual void SetStoredPropertyValue(const String& AName, const Variant& AValue);
  // Left by a restore by name; nothing applies them.
  String PendingParentName() const { return FPendingParentName; }
  Integer PendingIndex() const { return FPendingIndex; }

  // --- Streaming -----------------------------------------------------------------
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
  friend class TgwVerticalGridRows;
  friend class TgwCustomVerticalGrid;

  // Parts are made by the most derived class: its constructor calls this.
  void CreateParts();
  virtual TgwCustomRowPropertiesClass GetPropertiesClass() const;
  virtual TgwRowOptionsClass GetOptionsClass() const;
  virtual TClassOf<TgwStyles> GetStylesClass() const;
  // Stores the grid and takes the next row ID (nothing when unchanged).
  virtual void SetGrid(TgwCustomVerticalGrid* AGrid);
  // The header font's "Qq" height + 2, at least the grid's row height.
  Integer RowDefaultHeight() const;
  // The font a cell's editor is measured in.
  TFont* ContentFont() const;

private:
  void BecomeRootOf(TgwCustomVerticalGrid* AGrid);
  void RenumberChildren();
  void SetGridOfSubtree(TgwCustomVerticalGrid* AGrid);
  bool IsLoading() const { return ComponentState().Contains(csLoading); }

  TgwCustomVerticalGrid* FGrid = nullptr;
  Integer FID = -1;
  TgwCustomRow* FParent = nullptr;
  Integer FIndex = -1;
  std::vector<TgwCustomRow*> FChildren;
  bool FExpanded = true;
  bool FVisible = true;
  Integer FHeight = -1;
  Integer FVisibleIndex = -1;
  std::unique_ptr<TObject> FRowViewInfo;
  std::unique_ptr<TgwStyles> FStyles;
  std::unique_ptr<TgwCustomRowProperties> FProperties;
  std::unique_ptr<TgwRowOptions> FOptions;
  String FPendingParentName;
  Integer FPendingIndex = -1;
  bool FDestroyingChildren = false;
};
using TgwCustomRowClass = TClassOf<TgwCustomRow>;

class TgwCategoryRow : public TgwCustomRow {
  GW_CLASS(TgwCategoryRow, TgwCustomRow)

public:
  explicit TgwCategoryRow(TComponent* AOwner);
  TgwCaptionRowProperties* Properties() const;
  void SetProperties(TgwCaptionRowProperties* Value) { TgwCustomRow::SetProperties(Value); }
  // The category font's height + 4, at least the grid's row height.
  Integer GetDefaultHeight() const override;
  bool GetStoredProperties(TStrings* AList) const override;
  void GetStoredPropertyValue(const String& AName, Variant& AValue) const override;
  void SetStoredPropertyValue(const String& AName, const Variant& AValue) override;
};

class TgwCustomEditorRow : public TgwCustomRow {
  GW_CLASS(TgwCustomEditorRow, TgwCustomRow)

public:
  explicit TgwCustomEditorRow(TComponent* AOwner);
  TgwCustomEditorRowProperties* Properties() const;
  void SetProperties(TgwCustomEditorRowProperties* Value) { TgwCustomRow::SetProperties(Value); }
  bool CanFocus() const override;
  Integer GetDefaultHeight() const override;
  TgwCellEdit* GetEditContainer(Integer AIndex) const override;
  Integer GetEditContainerCount() const override { return 1; }

protected:
  TgwCustomRowPropertiesClass GetPropertiesClass() const override;
  void SetGrid(TgwCustomVerticalGrid* AGrid) override;
};

class TgwEditorRow : public TgwCustomEditorRow {
  GW_CLASS(TgwEditorRow, TgwCustomEditorRow)

public:
  explicit TgwEditorRow(TComponent* AOwner);
  TgwEditorRowProperties* Properties() const;

protected:
  TgwCustomRowPropertiesClass GetPropertiesClass() const override;
};

class TgwCustomMultiEditorRow : public TgwCustomRow {
  GW_CLASS(TgwCustomMultiEditorRow, TgwCustomRow)

public:
  explicit TgwCustomMultiEditorRow(TComponent* AOwner);
  TgwMultiEditorRowProperties* Properties() const;
  void SetProperties(TgwMultiEditorRowProperties* Value) { TgwCustomRow::SetProperties(Value); }
  // Some cell takes the focus.
  bool CanFocus() const override;
  Integer GetDefaultHeight() const override;
  TgwCellEdit* GetEditContainer(Integer AIndex) const override;
  Integer GetEditContainerCount() const override;

protected:
  TgwCustomRowPropertiesClass GetPropertiesClass() const override;
  void SetGrid(TgwCustomVerticalGrid* AGrid) override;
};

class TgwMultiEditorRow : public TgwCustomMultiEditorRow {
  GW_CLASS(TgwMultiEditorRow, TgwCustomMultiEditorRow)

public:
  explicit TgwMultiEditorRow(TComponent* AOwner);
};

// --- The rows collection ---------------------------------------------------------------

// The grid's rows in depth-first order (a row, its children, then its next
// sibling), rebuilt on demand after a change of the tree; the root is not
// in the list.
class TgwVerticalGridRows {
public:
  explicit TgwVerticalGridRows(TgwCustomVerticalGrid* AGrid) : FGrid(AGrid) {}
  TgwCustomVerticalGrid* Grid() const { return FGrid; }
  TgwCustomRow* Root() const;

  Integer Count();
  TgwCustomRow* Items(Integer AIndex);
  Integer IndexOf(const TgwCustomRow* ARow);
  void Add(TgwCustomRow* ARow);
  void AddChild(TgwCustomRow* AParent, TgwCustomRow* ARow);
  // The row leaves the list (it is going).
  void Remove(TgwCustomRow* ARow);
  // -1: the root; else the first row with that ID, or nil.
  TgwCustomRow* FindByID(Integer AID);
  void BeginUpdate() { ++FLockCount; }
  // The last one rebuilds the list and tells the grid.
  void EndUpdate();
  bool IsLocked() const { return FLockCount > 0; }
  void Changed(bool ARebuildList);
  // Frees every row.
  void Clear();
  void RestoreDefaults();
  // Copies ASource's rows (its tree, IDs, values) in place of these.
  void AssignRows(TgwVerticalGridRows* ASource);
  void MarkStale() { FStale = true; }
  Integer NextID() { return FNextID++; }

private:
  void Rebuild();
  void CopySubtree(TgwCustomRow* ASource, TgwCustomRow* AParent);

  TgwCustomVerticalGrid* FGrid;
  std::vector<TgwCustomRow*> FList;
  bool FStale = true;
  Integer FLockCount = 0;
  Integer FNextID = 0;
};

// Runs ABody inside one update of ARows.
template <class B> void gwInRowsUpdate(TgwVerticalGridRows* ARows, B&& ABody) {
  if (!ARows) return ABody();
  ARows->BeginUpdate();
  TryFinally(std::forward<B>(ABody), [ARows] { ARows->EndUpdate(); });
}

// The published properties every row kind and every editor cell share,
// for the class tables of the row classes here and of the bound ones (an
// unbound cell publishes its Value too).
template <class T> void gwPublishRow(TClassBuilder<T>& Class) {
  Class.Property("Expanded", &T::Expanded, &T::SetExpanded).Default(true);
  Class.Property("Height", &T::Height, &T::SetHeight).Default(-1);
  Class.Property("Options", &T::Options, &T::SetOptions);
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("Styles", &T::Styles, &T::SetStyles);
  Class.Property("Visible", &T::Visible, &T::SetVisible).Default(true);
}

template <class T> void gwPublishEditorCell(TClassBuilder<T>& Class) {
  Class.Property("EditPropertiesClassName", &T::EditPropertiesClassName,
                 &T::SetEditPropertiesClassName);
  Class.Property("EditProperties", &T::EditProperties, &T::SetEditProperties);
  Class.Property("RepositoryItem", &T::RepositoryItem, &T::SetRepositoryItem);
  Class.Property("DataBinding", &T::DataBinding, &T::SetDataBinding);
  Class.Property("Options", &T::Options, &T::SetOptions);
  Class.Property("OnGetDisplayText", &T::OnGetDisplayText, &T::SetOnGetDisplayText);
  Class.Property("OnGetEditProperties", &T::OnGetEditProperties, &T::SetOnGetEditProperties);
  Class.Property("OnGetEditingProperties", &T::OnGetEditingProperties,
                 &T::SetOnGetEditingProperties);
}
