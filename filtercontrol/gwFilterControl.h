#pragma once
// The filter control: a filter edited as a tree of rows (groups joining
// their children with a junction word, conditions of item, operator and
// values) over the criteria of a linked component, applied back to it and
// kept in filter files.

#include <array>
#include <memory>
#include <vector>

#include "core/gwControls.h"
#include "core/gwLookAndFeelPainters.h"
#include "data/gwFilter.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwFilterEditHelpers.h"
#include "editors/framework/gwFormats.h"
#include "filtercontrol/gwFilterControlFwd.h"
#include "platform/rtl/OwningList.h"

// The editor class a helper edits filter values with; nil: the item's own
// kind.
TClassOf<TgwCustomEdit> gwFilterValueEditClass(TgwFilterEditHelperClass AHelper);
// A value editor's value and the text it shows for it.
void gwReadFilterEditValue(TgwCustomEdit* AEdit, Variant& AValue, String& AText);

// The capability bit of editor properties that can filter.
inline constexpr Cardinal gwFilteringCapability = 8;

// What a component implements so that the filter control filters its items.
class IgwFilterControl : public virtual IInterface {
  GW_INTERFACE("{B9890E09-5400-428D-8F72-1FF8FD15937C}")
  virtual void GetCaption(Integer AIndex, String& ACaption) = 0;
  virtual Integer GetCount() = 0;
  // The component's own filter; nil allowed.
  virtual TgwFilterCriteria* GetCriteria() = 0;
  virtual TObject* GetItemLink(Integer AIndex) = 0;
  virtual Integer GetItemLinkID(Integer AIndex) = 0;
  virtual void GetItemLinkName(Integer AIndex, String& AName) = 0;
  virtual void GetFieldName(Integer AIndex, String& AName) = 0;
  // Nil allowed.
  virtual TgwCustomEditProperties* GetProperties(Integer AIndex) = 0;
  // Nil allowed.
  virtual TgwValueTypeClass GetValueType(Integer AIndex) = 0;
};

// The control's own criteria: targets are the link's item links, written
// with the items' ids and names.
class TgwFilterControlCriteria : public TgwFilterCriteria {
  GW_CLASS(TgwFilterControlCriteria, TgwFilterCriteria)

public:
  using TCreateArgs = std::tuple<TgwCustomFilterControl*>;

  explicit TgwFilterControlCriteria(TgwCustomFilterControl* AControl);

  TgwCustomFilterControl* Control() const { return FControl; }
  Integer TargetToID(TObject* Target) override;
  String TargetToName(TObject* Target) override;
  TObject* TargetFromID(Integer ID) override;
  TObject* TargetFromName(const String& Name) override;
  TgwFilterCriteriaItemClass ConditionClass() override;
  void CopyEventHandlers(TgwFilterCriteria*) override {}

private:
  TgwCustomFilterControl* FControl;
};
using TgwFilterControlCriteriaClass = TClassOf<TgwFilterControlCriteria>;

class TgwFilterControlCriteriaItem : public TgwFilterCriteriaItem {
  GW_CLASS(TgwFilterControlCriteriaItem, TgwFilterCriteriaItem)

public:
  using TgwFilterCriteriaItem::TgwFilterCriteriaItem;

  // The first link index whose item link is the target; -1 when none.
  Integer LinkIndex() const;
  // These criteria never test records.
  void FetchRecordValue(Integer, Variant& Value) override { Value = Null(); }
  String ReadFieldCaption() override;
  String ReadFieldName() override;
  TgwFilterOperatorClass ChooseOperatorClass() override;

private:
  TgwCustomFilterControl* Control() const;
  bool IsLinkIndexValid(Integer AIndex) const;
};

GW_ENUM(TgwFilterControlHitPart, fhpNone, fhpRowButton, fhpBoolOperator, fhpItem, fhpOperator,
        fhpValue, fhpAddCondition, fhpAddValue);
GW_ENUM(TgwFilterControlEditMode, femNone, femRowMenu, femItemList, femBoolOperatorList,
        femOperatorList, femValueEditor);

// The row classes. The vertical grid has an unrelated row view info of the
// same name, so these live in the unit's namespace.
namespace gwFilterControl {

class TgwGroupViewInfo;

class TgwCustomRowViewInfo : public TObject {
  GW_CLASS(TgwCustomRowViewInfo, TObject)

public:
  // Joins AParent's children, last.
  TgwCustomRowViewInfo(TgwCustomFilterControl* AControl, TgwGroupViewInfo* AParent);
  // Leaves the parent's children.
  ~TgwCustomRowViewInfo() override;

  TgwCustomFilterControl* Control() const { return FControl; }
  TgwGroupViewInfo* Parent() const { return FParent; }
  Integer Level() const;
  bool IsLastChild() const;
  virtual bool IsComplete() const { return true; }

  // --- Layout ------------------------------------------------------------------------
  // "..." on every row but the root, whose button reads "Filter".
  String ButtonCaption() const;
  const TRect& RowRect() const { return FRowRect; }
  const TRect& ButtonRect() const { return FButtonRect; }
  TgwButtonState ButtonState() const { return FButtonState; }
  Integer Indent() const { return FIndent; }
  // Lays the row out in ARect, one row high.
  virtual void CalculateRowLayout(TgwFilterControlViewInfo* AViewInfo, const TRect& ARect);
  virtual Integer MeasureRowWidth(TgwFilterControlViewInfo* AViewInfo) const;
  // The row's part under APoint into AInfo (its part, and value index).
  virtual void LocateHitPart(const TPoint& APoint, TgwFilterControlHitTestInfo& AInfo) const;

protected:
  // The button state of APart of this row (the row button, add-value).
  TgwButtonState PartButtonState(TgwFilterControlViewInfo* AViewInfo,
                                 TgwFilterControlHitPart APart) const;

private:
  TgwCustomFilterControl* FControl;
  TgwGroupViewInfo* FParent;
  TRect FRowRect;
  TRect FButtonRect;
  TgwButtonState FButtonState = gwbsNormal;
  Integer FIndent = 0;
};

class TgwGroupViewInfo : public TgwCustomRowViewInfo {
  GW_CLASS(TgwGroupViewInfo, TgwCustomRowViewInfo)

public:
  TgwGroupViewInfo(TgwCustomFilterControl* AControl, TgwFilterCriteriaItemList* AList,
                   TgwGroupViewInfo* AParent);
  // Frees the children first.
  ~TgwGroupViewInfo() override;

  TgwFilterJunction Junction() const { return FJunction; }
  void SetJunction(TgwFilterJunction Value) { FJunction = Value; }
  Integer ChildCount() const { return FChildren.Count(); }
  TgwCustomRowViewInfo* Children(Integer Index) const { return FChildren[Index]; }
  void DeleteChildren() { FChildren.Clear(); }
  String JunctionText() const { return JunctionCaption(FJunction); }
  static String JunctionCaption(TgwFilterJunction AJunction);
  // "applies to the following conditions"; the root's "<root>".
  String Caption() const;
  const TRect& JunctionRect() const { return FJunctionRect; }
  const TRect& CaptionRect() const { return FCaptionRect; }

  void CalculateRowLayout(TgwFilterControlViewInfo* AViewInfo, const TRect& ARect) override;
  Integer MeasureRowWidth(TgwFilterControlViewInfo* AViewInfo) const override;
  void LocateHitPart(const TPoint& APoint, TgwFilterControlHitTestInfo& AInfo) const override;

private:
  friend class TgwCustomRowViewInfo;
  TgwFilterJunction FJunction = fjAnd;
  TOwningList<TgwCustomRowViewInfo> FChildren;
  TRect FJunctionRect;
  TRect FCaptionRect;
};

// One value of a condition: Null with an empty text when new; its place
// and painted look come from the last layout.
struct TgwValueInfo {
  TgwValueInfo() = default;
  TgwValueInfo(Variant AValue, String AText)
      : Value(std::move(AValue)), ValueText(std::move(AText)) {}

  Variant Value = Null();
  String ValueText;
  TRect Rect;
  std::shared_ptr<TgwCustomEditViewInfo> ViewInfo;
};

class TgwConditionViewInfo : public TgwCustomRowViewInfo {
  GW_CLASS(TgwConditionViewInfo, TgwCustomRowViewInfo)

public:
  // From a criteria condition; raises EgwFilterControlError "Can't build
  // filter from source" when its target is none of the link's items. Nil
  // makes a new row with the default item and operator.
  TgwConditionViewInfo(TgwCustomFilterControl* AControl, TgwFilterCriteriaItem* ACondition,
                       TgwGroupViewInfo* AParent);
  ~TgwConditionViewInfo() override;

  bool IsComplete() const override { return !FItemText.empty() && !OperatorText().empty(); }
  bool HasValues() const;

  Integer ItemIndex() const { return FItemIndex; }
  // A negative index takes the default item; the row's own item is kept.
  void SetItemIndex(Integer Index);
  TObject* ItemLink() const { return FItemLink; }
  const String& ItemText() const { return FItemText; }
  TgwFilterControlOperator Operator() const { return FOperator; }
  // Keeps the values that still fit the new operator.
  void SetOperator(TgwFilterControlOperator Value);
  String OperatorText() const;
  TgwFilterControlOperators AllowedOperators() const { return FAllowedOperators; }
  TgwFilterEditHelperClass Helper() const { return FHelper; }
  TgwCustomEditProperties* ValueProperties() const { return FValueProperties.get(); }
  TgwValueTypeClass ValueType() const { return FValueType; }
  // The properties the item edits its values with (the link's, else the
  // control's null-value properties).
  TgwCustomEditProperties* ItemProperties() const;

  Integer ValueCount() const { return Integer(FValues.size()); }
  TgwValueInfo& Values(Integer Index) { return FValues.at(size_t(Index)); }
  const TgwValueInfo& Values(Integer Index) const { return FValues.at(size_t(Index)); }
  void AddValue() { FValues.push_back({}); }
  void DeleteValue(Integer Index) { FValues.erase(FValues.begin() + Index); }
  // Fits the values to the operator, keeping what fits with AKeep.
  void ShapeValues(bool AKeep);
  // The condition this row writes into AList.
  void WriteCondition(TgwFilterCriteria* ACriteria, TgwFilterCriteriaItemList* AList) const;
  TgwCustomEditData* EditData() const { return FEditData.get(); }
  // The value editor's state kept between its activations.
  std::unique_ptr<TgwCustomEditData>& EditDataSlot() { return FEditData; }

  const TRect& ItemRect() const { return FItemRect; }
  const TRect& OperatorRect() const { return FOperatorRect; }
  const TRect& AddValueRect() const { return FAddValueRect; }
  TgwButtonState AddValueState() const { return FAddValueState; }
  // ", " between the values of a list, "and" between those of a range.
  String ValueSeparator() const;
  void CalculateRowLayout(TgwFilterControlViewInfo* AViewInfo, const TRect& ARect) override;
  Integer MeasureRowWidth(TgwFilterControlViewInfo* AViewInfo) const override;
  void LocateHitPart(const TPoint& APoint, TgwFilterControlHitTestInfo& AInfo) const override;

private:
  void ReadCondition(TgwFilterCriteriaItem* ACondition);
  void CreateValueProperties();
  String ValueCaption(Integer Index, bool AStrict) const;
  void CalculateValuesLayout(TgwFilterControlViewInfo* AViewInfo);
  void CalculateValueLayout(TgwFilterControlViewInfo* AViewInfo, Integer AIndex, Integer AX);
  bool IsValueActive(Integer AIndex) const;

  TgwFilterControlOperator FOperator = fcopNone;
  Integer FItemIndex = -1;
  TObject* FItemLink = nullptr;
  String FItemText;
  TgwFilterEditHelperClass FHelper = nullptr;
  std::unique_ptr<TgwCustomEditProperties> FValueProperties;
  TgwFilterControlOperators FAllowedOperators;
  TgwValueTypeClass FValueType = nullptr;
  std::vector<TgwValueInfo> FValues;
  std::unique_ptr<TgwCustomEditData> FEditData;
  TRect FItemRect;
  TRect FOperatorRect;
  TRect FAddValueRect;
  TgwButtonState FAddValueState = gwbsNormal;
};

} // namespace gwFilterControl

// Where the focus, a hot part or a press is.
struct TgwFilterControlHitTestInfo {
  TgwFilterControlHitPart HitPart = fhpNone;
  TPoint MousePos{0, 0};
  TShiftState Shift;
  gwFilterControl::TgwCustomRowViewInfo* Row = nullptr;
  Integer ValueIndex = -1;
};

// The control's layout, painting and hit testing.
class TgwFilterControlViewInfo : public TObject {
  GW_CLASS(TgwFilterControlViewInfo, TObject)

public:
  explicit TgwFilterControlViewInfo(TgwCustomFilterControl* AControl);
  ~TgwFilterControlViewInfo() override;

  TgwCustomFilterControl* Control() const { return FControl; }
  void Calculate();
  // The add-condition button's state again (after the hot part moved).
  void RefreshAddConditionState();
  void Paint(TgwCanvas* ACanvas);
  virtual void HitTest(TShiftState AShift, const TPoint& APoint,
                       TgwFilterControlHitTestInfo& AInfo) const;

  Integer RowHeight() const { return FRowHeight; }
  Integer MinValueWidth() const { return FMinValueWidth; }
  Integer MaxRowWidth() const { return FMaxRowWidth; }
  bool Enabled() const { return FEnabled; }
  const TRect& AddConditionRect() const { return FAddConditionRect; }
  TgwButtonState AddConditionState() const { return FAddConditionState; }
  const TRect& FocusRect() const { return FFocusRect; }
  // The extent of AText in AFont.
  TSize TextSize(TFont* AFont, const String& AText) const;
  // A rectangle of ASize at AX, centred in ARow vertically.
  static TRect CentredIn(const TRect& ARow, Integer AX, TSize ASize);

private:
  void CalculateFocusRect();
  void PaintRow(TgwCanvas* ACanvas, gwFilterControl::TgwCustomRowViewInfo* ARow);
  void PaintGroup(TgwCanvas* ACanvas, gwFilterControl::TgwGroupViewInfo* ARow);
  void PaintCondition(TgwCanvas* ACanvas, gwFilterControl::TgwConditionViewInfo* ARow);
  void PaintLevelLines(TgwCanvas* ACanvas, gwFilterControl::TgwCustomRowViewInfo* ARow);
  void PaintText(TgwCanvas* ACanvas, Integer AX, Integer AY, const String& AText, TFont* AFont);
  void PaintButton(TgwCanvas* ACanvas, const TRect& ARect, const String& ACaption,
                   TgwButtonState AState);

  TgwCustomFilterControl* FControl;
  TRect FAddConditionRect;
  TgwButtonState FAddConditionState = gwbsNormal;
  TRect FFocusRect;
  Integer FMaxRowWidth = 0;
  Integer FRowHeight = 0;
  Integer FMinValueWidth = 0;
  bool FEnabled = false;
};

class TgwCustomFilterControl : public TgwControl, public IgwFormatControllerListener {
  GW_CLASS(TgwCustomFilterControl, TgwControl)

public:
  using TRow = gwFilterControl::TgwCustomRowViewInfo;
  using TGroupRow = gwFilterControl::TgwGroupViewInfo;
  using TConditionRow = gwFilterControl::TgwConditionViewInfo;

  explicit TgwCustomFilterControl(TComponent* AOwner);
  ~TgwCustomFilterControl() override;
  void BeforeDestruction() override;

  // --- The link ------------------------------------------------------------------------
  virtual IgwFilterControl* GetLink() const { return nullptr; }
  // A link that reports items.
  bool HasLink() const;
  // Takes the link's criteria and builds the rows from them; clears without.
  void LinkChanged();

  // --- Criteria and rows ---------------------------------------------------------------
  TgwFilterControlCriteria* Criteria() const { return FCriteria.get(); }
  virtual TgwFilterControlCriteriaClass CriteriaClass() const;
  // Rows from the control's criteria. A condition on no item of the link
  // raises EgwFilterControlError and leaves the rows as they were.
  virtual void BuildFromCriteria();
  // The control's criteria from the rows; nothing is written while a
  // condition is incomplete.
  void ApplyRowsToCriteria();
  // The rows into the linked component's filter.
  void ApplyFilter() { DoApplyFilter(); }
  virtual void Clear();
  void ClearRows();
  virtual bool IsValid() const;
  virtual String FilterCaption();
  virtual String FilterText();

  TGroupRow* Root() const { return FRoot.get(); }
  // The rows in display order: the root, then depth first.
  Integer RowCount() const { return Integer(FRows.size()); }
  TRow* Rows(Integer Index) const { return FRows.at(size_t(Index)); }
  Integer RowIndex(const TRow* ARow) const;

  // --- Structural edits (nothing without a link) -----------------------------------------
  // Into ARow when it is a group, else into its group; nil: the last row's.
  void AddCondition(TRow* ARow);
  void AddGroup();
  void AddValue();
  void RemoveFocused();
  void RemoveRow();
  void RemoveValue();

  // --- Focus ---------------------------------------------------------------------------
  const TgwFilterControlHitTestInfo& FocusedInfo() const { return FFocused; }
  TRow* FocusedRow() const { return FFocused.Row; }
  // The row's junction word (group) or item (condition).
  void FocusRow(TRow* ARow);
  void SetFocusPart(TgwFilterControlHitPart APart, Integer AValueIndex = -1);
  // Along the row's words; with ATab on to the next or previous row.
  void FocusNextPart(bool ATab);
  void FocusPrevPart(bool ATab);
  void FocusNextRow(bool ATab);
  void FocusPrevRow(bool ATab);
  // Scrolls the focused part into view.
  void MakeFocusedVisible();
  // What Enter, Space or a click does on APart.
  void ActivatePart(TgwFilterControlHitPart APart, bool AByMouse);
  TgwFilterControlEditMode EditMode() const { return FEditMode; }
  TPopupMenu* RowMenu() const;
  virtual void ShowRowMenu();
  // The drop-down lists of an item, an operator or a junction.
  virtual void EditItem();
  virtual void EditOperator();
  virtual void EditBoolOperator();
  TgwComboBox* ListEditor() const { return FListEditor.get(); }
  // AMode 1 with AKey typed, 2 by the press that the focus remembers, else
  // plain.
  virtual void ShowValueEditor(Integer AMode, TKeyChar AKey);
  // With AAccept the editor's value goes into the focused value: a value
  // the editor or the operator refuses raises and keeps the editor.
  void HideValueEditor(bool AAccept);
  TgwCustomEdit* ValueEditor() const { return FValueEditor; }
  TgwInplaceEditList* InplaceEditList() const { return FInplaceEditList.get(); }

  // --- Filter files ----------------------------------------------------------------------
  // A bad stream raises and changes nothing.
  void LoadFromStream(TStream* AStream);
  void SaveToStream(TStream* AStream);
  void LoadFromFile(const String& AFileName);
  // The bytes go to a file beside the target that then replaces it, so a
  // failure leaves the old file whole.
  void SaveToFile(const String& AFileName);

  // --- Look -----------------------------------------------------------------------------
  // Index 0 FontBoolOperator, 1 FontItem, 2 FontCondition, 3 FontValue.
  TFont* PartFont(Integer AIndex) const { return FPartFonts.at(size_t(AIndex)).get(); }
  void SetPartFont(Integer AIndex, TFont* Value);
  // Stored when it differs from the control font or from its own default.
  bool IsPartFontStored(Integer AIndex) const;
  TFont* FontBoolOperator() const { return PartFont(0); }
  void SetFontBoolOperator(TFont* Value) { SetPartFont(0, Value); }
  TFont* FontItem() const { return PartFont(1); }
  void SetFontItem(TFont* Value) { SetPartFont(1, Value); }
  TFont* FontCondition() const { return PartFont(2); }
  void SetFontCondition(TFont* Value) { SetPartFont(2, Value); }
  TFont* FontValue() const { return PartFont(3); }
  void SetFontValue(TFont* Value) { SetPartFont(3, Value); }
  bool HotTrackOnUnfocused() const { return FHotTrackOnUnfocused; }
  void SetHotTrackOnUnfocused(bool Value);
  const String& NullString() const { return FNullString; }
  void SetNullString(const String& Value);
  bool IsNullStringStored() const;
  bool ShowLevelLines() const { return FShowLevelLines; }
  void SetShowLevelLines(bool Value);
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value);
  TgwCustomEditStyle* ValueStyle() const { return FValueStyle.get(); }
  TgwFilterControlViewInfo* ViewInfo() const { return FViewInfo.get(); }
  const TgwFilterControlHitTestInfo& HotInfo() const { return FHot; }
  // Enabled, with a link, and focused unless HotTrackOnUnfocused.
  bool CanHotTrack() const;
  // The control or its value editor has the focus.
  bool HasFocusWithin() const;
  Integer TopRow() const { return FTopRow; }
  void SetTopRow(Integer Value);
  Integer LeftPos() const { return FLeftPos; }
  void SetLeftPos(Integer Value);
  // Recomputes the layout, scroll bars and picture, unless updating,
  // loading, destroying or without a window.
  void LayoutChanged();
  // Values are shown in the locale's formats.
  void LocaleFormatsChanged() override { LayoutChanged(); }

  // --- Settings --------------------------------------------------------------------------
  bool SortItems() const { return FSortItems; }
  void SetSortItems(bool Value) { FSortItems = Value; }
  virtual TgwTextEditProperties* NullValueProperties() const { return FNullValueProperties.get(); }
  // Removes like and not like when the criteria do not support them.
  virtual void AdjustAllowedOperators(TgwFilterControlOperators& AOperators) const;
  virtual void AdjustOperatorClass(TgwFilterCriteriaItem*, TgwFilterOperatorClass&) {}
  // The default item: the first, or with SortItems the first by caption.
  Integer DefaultItemIndex() const;

  // A condition row is about to drop its value properties.
  virtual void ValuePropertiesChanging(TConditionRow* ARow);

  void BeginUpdate() { ++FLockCount; }
  void EndUpdate();
  bool IsUpdateLocked() const { return FLockCount > 0; }

  GW_EVENT_PROPERTY(TNotifyEvent, OnApplyFilter)

protected:
  virtual void DoApplyFilter();
  virtual void UpdateLayout();
  void CreateWnd() override;
  void Paint() override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  TCursor CursorAtPoint(Integer X, Integer Y) const override;
  void FirePointerLeave(TControl* Control) override;
  void FireFocusChanged() override;
  void ReactToResize() override;
  void BroadcastFontChange() override;
  void SupplyScrollBarParams() override;
  void ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) override;
  void LookAndFeelModified(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values) override;
  void CMEnabledChanged(TMessage& Message);

private:
  std::unique_ptr<TGroupRow> BuildRows(TgwFilterControlCriteria* ACriteria);
  void TakeRows(std::unique_ptr<TGroupRow> ARoot);
  void RebuildRowList();
  void AddRowsOf(TGroupRow* AGroup);
  TGroupRow* GroupOf(TRow* ARow) const;
  void WriteGroup(TGroupRow* AGroup, TgwFilterCriteriaItemList* AList);
  // Focuses the first incomplete condition and raises.
  void CheckComplete();
  void CheckRowsBuilt() const;
  void PartFontChanged(TObject* Sender);
  // Lays out again and invalidates the rows whose hot look changed.
  void UpdateHotPart(const TgwFilterControlHitTestInfo& APrevious);
  void InvalidateRow(TRow* ARow);
  TRect FocusedPartRect() const;
  void CreateRowMenu();
  void RowMenuClick(TObject* Sender);
  void CreateListEditor();
  void FillItemList();
  void FillOperatorList();
  void ShowListEditor(TgwFilterControlEditMode AMode, const TRect& ARect, const String& AText,
                      TFont* AFont, bool ASorted);
  void HideListEditor();
  void ListEditorExit(TObject* Sender);
  void ListEditorCloseUp(TObject* Sender);
  void TakeListValue(TRow* ARow, Integer AValue);
  void PrepareValueEditor();
  void ValueEditorKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void ValueEditorHostKey(TObject* Sender, Word& Key, TShiftState Shift);
  void ValueEditorExit(TObject* Sender);
  // Accepts the value; a refusal gives the editor the focus back.
  void AcceptValueEditor();

  std::unique_ptr<TgwFilterControlCriteria> FCriteria;
  TgwFilterControlHitTestInfo FFocused;
  Integer FLockCount = 0;
  std::unique_ptr<TGroupRow> FRoot;
  std::vector<TRow*> FRows;
  bool FSortItems = false;
  TgwFilterControlEditMode FEditMode = femNone;
  TOwnedRef<TPopupMenu> FRowMenu;
  std::unique_ptr<TgwComboBox> FListEditor;
  // The list editor's entries with the link index, junction or operator
  // each stands for.
  std::vector<std::pair<String, Integer>> FListEntries;
  // The row the list editor opened on; nil once it is gone. Code may move
  // the focus to another row while the list is open.
  TRow* FListRow = nullptr;
  std::unique_ptr<TgwInplaceEditList> FInplaceEditList;
  TgwCustomEdit* FValueEditor = nullptr; // the in-place edit list's
  // The last value check raised: presses do nothing until the next close.
  bool FValueError = false;
  std::array<std::unique_ptr<TFont>, 4> FPartFonts;
  TgwFilterControlHitTestInfo FHot;
  Integer FLeftPos = 0;
  Integer FTopRow = 0;
  std::unique_ptr<TgwCustomEditStyle> FValueStyle;
  std::unique_ptr<TgwFilterControlViewInfo> FViewInfo;
  bool FHotTrackOnUnfocused = true;
  String FNullString;
  bool FShowLevelLines = true;
  bool FWantTabs = false;
  std::unique_ptr<TgwTextEditProperties> FNullValueProperties;
  // The last build from the link failed: applying would write partial rows.
  bool FBuildFailed = false;
  TNotifyEvent FOnApplyFilter;
};

using TgwFilterControlClass = TClassOf<TgwCustomFilterControl>;

// What a filter control class implements so that the filter builder dialog
// links it to the component whose filter it edits.
class IgwFilterControlDialogLink : public virtual IInterface {
  GW_INTERFACE("{D2369F8D-3B22-41A8-881E-B01BEB624B7D}")
  virtual void SetLinkComponent(TComponent* AComponent) = 0;
};

// The published control, filtering the items of LinkComponent.
class TgwFilterControl : public TgwCustomFilterControl, public IgwFilterControlDialogLink {
  GW_CLASS(TgwFilterControl, TgwCustomFilterControl)

public:
  using TgwCustomFilterControl::TgwCustomFilterControl;

  IgwFilterControl* GetLink() const override;
  TComponent* LinkComponent() const { return FLinkComponent; }
  // A component without the filter interface is taken as nil.
  void SetLinkComponent(TComponent* Value) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TComponent* FLinkComponent = nullptr;
};
