#pragma once
// The radio button the library draws itself, and the radio group editor: a
// button group whose items carry values and whose edit value is the value
// of the checked item; cells paint the marks without buttons.

#include <memory>

#include "core/gwControls.h"
#include "core/gwLookAndFeelPainters.h"
#include "editors/gwEditorsFwd.h"
#include "editors/gwGroupBox.h"
#include "platform/controls/Buttons.h"

class TControlCanvas;

// --- Radio button ----------------------------------------------------------------------------

// How the mouse sees the button, and the painter state it paints with.
enum TgwRadioMouseState : Byte { rmsDisabled, rmsHot, rmsNormal, rmsPressed };

class TgwRadioButton : public TRadioButton, public IgwMouseTrackingCaller {
  GW_CLASS(TgwRadioButton, TRadioButton)

public:
  explicit TgwRadioButton(TComponent* AOwner);
  ~TgwRadioButton() override;
  void BeforeDestruction() override;

  TgwLookAndFeel* LookAndFeel() const { return FLookAndFeel.get(); }
  void SetLookAndFeel(TgwLookAndFeel* Value);
  // A TPopupMenu or a menu provider; anything else counts as none.
  TComponent* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TComponent* Value);
  bool ParentBackground() const { return FParentBackground; }
  void SetParentBackground(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  TgwRadioMouseState MouseState() const { return FMouseState; }
  // Where the mark was last painted.
  const TRect& ButtonRect() const { return FButtonRect; }

  bool Focused() const override;
  void Invalidate() override;
  void Click() override;
  // Checks or unchecks as the user's click does (the group's buttons report it).
  virtual void ApplyChecked(bool Value);

  virtual void DrawCaption(TgwCanvas* ACanvas, bool ANative);
  virtual void AdjustCaptionRect(TRect& ARect, bool ANative) const;
  virtual bool ShowPopupMenu(TComponent* AMenu, Integer X, Integer Y);
  virtual void PaintBackground(TgwCanvas* ACanvas);
  virtual bool IsGroupButton() const { return false; }
  virtual bool HasNativeBackground() const;
  virtual bool IsNativeStyle() const;
  virtual bool IsTransparentNow() const;
  virtual bool IsBackgroundTransparent() const;
  virtual void LookAndFeelChanged(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values);
  virtual void PaintOn(TgwCanvas* ACanvas);
  virtual void UpdateMouseState(TShiftState AShift, const TPoint& APoint);

  // IgwMouseTrackingCaller: the cursor left.
  void MouseLeft() override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateHandle() override;
  void Clicked() override { ApplyChecked(true); }
  void DoEnter() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CNDrawItem(TWMDrawItem& Message);
  void CNMeasureItem(TWMMeasureItem& Message);
  void WMEraseBkgnd(TWMEraseBkgnd& Message);
  void WMWindowPosChanged(TMessage& Message);
  void BMSetCheck(TMessage& Message);
  void CMMouseEnter(TCMMouseEnter& Message);
  void CMMouseLeave(TCMMouseLeave& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMSysColorChange(TMessage& Message);
  // Sets the check without the click (a stand-alone button still turns its
  // siblings off).
  void SetCheckedQuietly(bool Value);
  void UpdateStateFromCursor();
  bool FClickSuppressed = false;

private:
  TgwLookAndFeelPainterClass Painter() const;
  TRect FButtonRect;
  std::unique_ptr<TgwLookAndFeel> FLookAndFeel;
  TComponent* FPopupMenu = nullptr;
  TgwRadioMouseState FMouseState = rmsNormal;
  bool FParentBackground = true;
  bool FTransparent = false;
};

// --- Radio group properties ---------------------------------------------------------------------

class TgwRadioGroupItem : public TgwButtonGroupItem {
  GW_CLASS(TgwRadioGroupItem, TgwButtonGroupItem)

public:
  using TgwButtonGroupItem::TgwButtonGroupItem;
  void Assign(TPersistent* Source) override;
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& Value);
  bool IsValueStored() const { return !VarIsNull(FValue); }

private:
  Variant FValue = Null();
};

class TgwRadioGroupItems : public TgwButtonGroupItems {
  GW_CLASS(TgwRadioGroupItems, TgwButtonGroupItems)

public:
  using TgwButtonGroupItems::TgwButtonGroupItems;
  TgwRadioGroupItem* Items(Integer Index) const {
    return static_cast<TgwRadioGroupItem*>(TCollection::Items(Index));
  }
  TgwRadioGroupItem* AddItem() { return static_cast<TgwRadioGroupItem*>(Add()); }
};

class TgwCustomRadioGroupProperties : public TgwCustomButtonGroupProperties {
  GW_CLASS(TgwCustomRadioGroupProperties, TgwCustomButtonGroupProperties)

public:
  explicit TgwCustomRadioGroupProperties(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  const String& DefaultCaption() const { return FDefaultCaption; }
  void SetDefaultCaption(const String& Value) { FDefaultCaption = Value; }
  bool IsDefaultCaptionStored() const;
  const Variant& DefaultValue() const { return FDefaultValue; }
  void SetDefaultValue(const Variant& Value);
  bool IsDefaultValueStored() const { return !VarIsNull(FDefaultValue); }
  TgwRadioGroupItems* RadioItems() const { return static_cast<TgwRadioGroupItems*>(Items()); }
  void SetRadioItems(TgwRadioGroupItems* Value) { Items()->Assign(Value); }

  // The first item whose value is identical, or, for an item without a
  // value, whose caption equals the value's text; -1 when none.
  Integer ItemIndexOf(const Variant& AValue) const;
  // -1 gives DefaultValue; an item without a value gives its caption.
  Variant ValueOfIndex(Integer AIndex) const;

  TgwButtonGroupItems* CreateItems() override;
  // min(Columns, item count), and 1 without items.
  Integer EffectiveColumns() const override;
  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
  bool IsFilterable() const override { return true; }
  bool HasValueComparer() const override { return true; }
  bool NeedsValueCommit() const override { return true; }
  Cardinal ButtonCapabilityFlags() const override;
  bool AreValuesEqual(const Variant& AValue1, const Variant& AValue2) override;
  WideString ValueToDisplayText(const Variant& AEditValue) override;
  void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                             bool AIsInplace) override;

private:
  String FDefaultCaption;
  Variant FDefaultValue = Null();
};

class TgwRadioGroupProperties : public TgwCustomRadioGroupProperties {
  GW_CLASS(TgwRadioGroupProperties, TgwCustomRadioGroupProperties)

public:
  using TgwCustomRadioGroupProperties::TgwCustomRadioGroupProperties;
};

// --- Radio group view
// ------------------------------------------------------------------------------

class TgwCustomRadioGroupViewInfo : public TgwButtonGroupViewInfo {
  GW_CLASS(TgwCustomRadioGroupViewInfo, TgwButtonGroupViewInfo)

public:
  TgwCustomRadioGroupViewInfo();
  bool CopyFrom(TgwContainerViewInfo* Other) override;
  void PaintButtonCaption(TgwCanvas* ACanvas, TgwGroupBoxButtonViewInfo* AButton,
                          const TRect& AGlyphRect) override;
  void PaintButtonGlyph(TgwCanvas* ACanvas, TgwGroupBoxButtonViewInfo* AButton,
                        const TRect& AGlyphRect) override;
  bool NeedsGlyphBackground(TgwGroupBoxButtonViewInfo* AButton) const override;

  Integer CheckedIndex = -1;
};

class TgwCustomRadioGroupViewData : public TgwButtonGroupViewData {
  GW_CLASS(TgwCustomRadioGroupViewData, TgwButtonGroupViewData)

public:
  using TgwButtonGroupViewData::TgwButtonGroupViewData;
  void LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos, Integer AButton,
              TShiftState AShift, TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  // The checked item of the value a cell paints.
  void AfterLayOut(TgwCanvas* ACanvas, const Variant& AValue,
                   TgwCustomEditViewInfo* AViewInfo) override;
  void ButtonMetrics(TgwCanvas* ACanvas, TgwButtonGroupMetrics& AMetrics) const override;
  void InitButtonNativeState(TgwGroupBoxButtonViewInfo* AButton) override;

  TgwCustomRadioGroupProperties* RadioProperties() const;
};

// --- Radio group control
// --------------------------------------------------------------------------

// One item's button inside a radio group.
class TgwCustomRadioGroupButton : public TgwRadioButton {
  GW_CLASS(TgwCustomRadioGroupButton, TgwRadioButton)

public:
  explicit TgwCustomRadioGroupButton(TComponent* AOwner);
  ~TgwCustomRadioGroupButton() override;

  TgwCustomRadioGroup* Group() const;
  // Checks or unchecks without telling the group.
  void SetCheckedInternally(bool Value);

  void ApplyChecked(bool Value) override;
  void Click() override;
  bool IsGroupButton() const override;
  bool HasNativeBackground() const override;
  bool IsNativeStyle() const override;
  bool IsTransparentNow() const override;
  bool CanFocus() const override;
  void DefaultHandler(TMessage& Message) override;

protected:
  void DoEnter() override;
  void DoExit() override;
  void KeyPress(TKeyChar& Key) override;
  void WMLButtonDown(TWMMouse& Message);
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void CNCommand(TWMCommand& Message);

private:
  bool FInternalSetting = false;
  bool FFocusingByMouse = false;
};

class TgwCustomRadioGroup : public TgwEditorOf<TgwCustomButtonGroup, TgwRadioGroupProperties> {
  GW_CLASS(TgwCustomRadioGroup, TgwCustomButtonGroup)

public:
  explicit TgwCustomRadioGroup(TComponent* AOwner) : TgwCustomRadioGroup(AOwner, false) {}
  TgwCustomRadioGroup(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomRadioGroup() override;

  TgwCustomRadioGroupProperties* ActiveProperties() const;
  TgwCustomRadioGroupButton* RadioButton(Integer AIndex) const;
  Integer ItemIndex() const;
  void SetItemIndex(Integer Value);
  // The index of the first checked button, -1 when none is.
  Integer CheckedIndex() const;
  // Stores the value and checks its item (forced: only moves the focus).
  void ApplyEditValue(const Variant& AValue, bool AValidate, bool AForced);
  // A button the user checked.
  void ButtonClicked(TgwCustomRadioGroupButton* AButton);

  HDC ButtonHandle(Integer AIndex) const override;
  void CreateButton() override;
  void PlaceButtons() override;
  void UpdateButtonsLook() override;
  void UpdateButtons() override;

  void StoreEditValue(const Variant& AValue, bool AIsUserChange) override;
  void DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue, bool) override;
  void EmptyEditValue() override;
  void ActivateInplace(std::unique_ptr<TgwCustomEditData>& AEditData) override;
  void SetFocus() override;
  bool IsSelfFocused() const override;
  void GetTabOrderList(std::vector<TWinControl*>& List) const override;
  void SetDragMode(TDragMode Value) override;
  void SetDragKind(TDragKind Value) override;
  // The buttons are the group's own: none is streamed.
  void GetChildren(const TGetChildProc&, TComponent*) override {}

protected:
  void Loaded() override;
  void CMDialogCharOfCaption(TWMChar& Message);

private:
  bool IsLoadingOrUpdating() const;
  void FocusButton(Integer AIndex);
  void SyncButtonsLookAndFeel();
  Integer FStoredIndex = -1;
  bool FEditValueSet = false;
  bool FInButtonClick = false;
};

class TgwRadioGroup : public TgwCustomRadioGroup {
  GW_CLASS(TgwRadioGroup, TgwCustomRadioGroup)

public:
  using TgwCustomRadioGroup::TgwCustomRadioGroup;
  TgwRadioGroupProperties* Properties() const;
  void SetProperties(TgwRadioGroupProperties* Value) { TgwCustomEdit::SetProperties(Value); }
};

// --- Filter helper -----------------------------------------------------------------------------

// Conditions on a radio group: a combo box with a fixed list of the items'
// captions.
class TgwFilterRadioGroupHelper : public TgwFilterFixedListHelper {
  GW_CLASS(TgwFilterRadioGroupHelper, TgwFilterFixedListHelper)

public:
  // Equal, not equal, blank, not blank; in and not in when lists are allowed.
  void CollectAllowedOperators(TgwCustomEditProperties* AProperties,
                               TgwValueTypeClass AValueTypeClass, bool ARangesAllowed,
                               TgwFilterControlOperators& AOperators) const override;
  // Item -1 gives DefaultValue and DefaultCaption; item i its value (even
  // Null) and caption.
  static void ValueOfItem(TgwCustomRadioGroupProperties* AProperties, Integer AItemIndex,
                          Variant& AValue, String& ADisplayText);

protected:
  // The items' captions.
  bool ListTexts(TgwCustomEditProperties* AProperties, std::vector<String>& ATexts) const override;
  bool ListIndexOf(TgwCustomEditProperties* AProperties, const Variant& AValue,
                   Integer& AIndex) const override;
};

// Registers "RadioGroup" with the editor kinds and its filter helper.
TUnit gwRadioGroupUnit();
