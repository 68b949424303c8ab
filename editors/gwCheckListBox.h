#pragma once
// The check list box: items with a three-state check, an optional image and
// a text in a container around an owner-drawn list box. The item states are
// also one edit value in one of the check-state encodings.

#include <memory>

#include "core/gwControls.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwListBox.h"
#include "editors/gwCheckBox.h"
#include "editors/gwEditorsFwd.h"
#include "platform/classes/Collections.h"

class TChangeLink;
class TCustomImageList;

GW_ENUM(TgwCheckListBoxImageLayout, ilBeforeChecks, ilAfterChecks);

using TgwClickCheckEvent = TEvent<void(TObject* Sender, Integer AIndex, TgwCheckBoxState APrevState,
                                       TgwCheckBoxState ANewState)>;
using TgwCheckStatesToEditValueEvent =
    TEvent<void(TObject* Sender, const TgwCheckStates& ACheckStates, Variant& AEditValue)>;
using TgwEditValueToCheckStatesEvent =
    TEvent<void(TObject* Sender, const Variant& AEditValue, TgwCheckStates& ACheckStates)>;
using TgwCheckListBoxDrawItemEvent =
    TEvent<void(TObject* Sender, Integer AIndex, TRect ARect, TOwnerDrawState AState)>;

class TgwCheckListBoxItem : public TCollectionItem {
  GW_CLASS(TgwCheckListBoxItem, TCollectionItem)

public:
  explicit TgwCheckListBoxItem(TCollection* ACollection) : TCollectionItem(ACollection) {}
  void Assign(TPersistent* Source) override;
  String DisplayName() const override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  TObject* ItemObject() const { return FItemObject; }
  void SetItemObject(TObject* Value) { FItemObject = Value; }
  TgwCheckBoxState State() const { return FState; }
  void SetState(TgwCheckBoxState Value);
  bool Checked() const { return FState == cbsChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbsChecked : cbsUnchecked); }
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }
  const String& Text() const { return FText; }
  void SetText(const String& Value);

private:
  TgwCustomCheckListBox* Box() const;
  bool FEnabled = true;
  Integer FImageIndex = -1;
  TObject* FItemObject = nullptr;
  TgwCheckBoxState FState = cbsUnchecked;
  Integer FTag = 0;
  String FText;
};

class TgwCheckListBoxItems : public TOwnedCollection, public IgwCheckItems {
  GW_CLASS(TgwCheckListBoxItems, TOwnedCollection)

public:
  TgwCheckListBoxItems(TgwCustomInnerCheckListBox* AListBox, TCollectionItemClass AItemClass);
  ~TgwCheckListBoxItems() override;

  TgwCheckListBoxItem* Items(Integer Index) const {
    return static_cast<TgwCheckListBoxItem*>(TCollection::Items(Index));
  }
  TgwCheckListBoxItem* AddItem() { return static_cast<TgwCheckListBoxItem*>(Add()); }
  TObject* ItemObjectAt(Integer Index) const { return Items(Index)->ItemObject(); }
  // Ignoring case; -1 when none.
  Integer IndexOfText(const String& AText) const;
  Integer IndexOfObject(TObject* AObject) const;
  // Unlocking the last lock with ANotify reports a change of the whole.
  void LockUpdate(bool ALock, bool ANotify);
  bool IsLocked() const { return FLockCount > 0; }
  TgwCustomInnerCheckListBox* ListBox() const { return FListBox; }

  Integer CheckItemCount() const override { return Count(); }
  String CheckItemCaption(Integer Index) const override { return Items(Index)->Text(); }

protected:
  void Update(TCollectionItem* Item) override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
  Integer FLockCount = 0;
  TgwCustomInnerCheckListBox* FListBox;
};

// The pixel figures of an item's parts.
struct TgwCheckListBoxMetrics {
  Integer CheckFrame = 1;
  Integer ContentOffset = 0;
  Integer ImageFrame = 1;
  Integer TextAreaOffset = 1;
  Integer TextOffset = 2;
  Integer TextWidthCorrection = 3;
};

class TgwCustomInnerCheckListBox : public TgwCustomInnerListBox, public IgwMouseTrackingCaller {
  GW_CLASS(TgwCustomInnerCheckListBox, TgwCustomInnerListBox)

public:
  explicit TgwCustomInnerCheckListBox(TComponent* AOwner);
  ~TgwCustomInnerCheckListBox() override;
  void BeforeDestruction() override;

  TgwCustomCheckListBox* Box() const;
  TgwCheckListBoxItems* CheckItems() const { return FItems.get(); }
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  bool AllowDblClickToggle() const { return FAllowDblClickToggle; }
  void SetAllowDblClickToggle(bool Value) { FAllowDblClickToggle = Value; }
  // Created on first read.
  TBitmap* Glyph();
  void SetGlyph(TBitmap* Value);
  bool HasGlyph() const { return FGlyph != nullptr; }
  Integer GlyphCount() const { return FGlyphCount; }
  void SetGlyphCount(Integer Value);
  const TgwCheckListBoxMetrics& Metrics() const { return FMetrics; }
  Integer HotCheck() const { return FHotCheck; }
  Integer PressedCheck() const { return FPressedCheck; }
  TSize CheckSize();
  // The check's rectangle in an item rectangle; AWithBorder adds its border.
  TRect CheckRectOf(const TRect& AItemRect, bool AWithBorder);
  TRect ImageRectOf(const TRect& AItemRect);
  // The item whose check (with its border) holds the point, -1 when none.
  Integer CheckAt(const TPoint& APoint);
  void ToggleCheck(Integer AIndex);

  virtual Integer CheckAreaWidth();
  virtual void InitMetrics(TgwCheckListBoxMetrics& AMetrics) const;
  virtual Integer ItemHeightFor();
  virtual void InvalidateClient();
  virtual void InvalidateItem(Integer AIndex);
  virtual void FireClickCheck(Integer AIndex, TgwCheckBoxState APrevState,
                              TgwCheckBoxState ANewState);
  // Item height, scroll bars and a repaint after a change of the looks.
  void RefreshLooks();

  GW_EVENT_PROPERTY(TgwClickCheckEvent, OnClickCheck)

  bool CanFocus() const override;
  void Click() override;
  void DblClick() override;
  void KeyPress(TKeyChar& Key) override;
  void MouseLeft() override;
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void WMLButtonDown(TWMMouse& Message);
  void CheckScrolled(TMessage& Message);
  void CMMouseLeave(TCMMouseLeave& Message);
  void CMFontChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);

private:
  void SetHotAndPressed(Integer AHot, Integer APressed);
  void RecheckAtCursor();
  void GlyphChanged(TObject* Sender);
  std::unique_ptr<TgwCheckListBoxItems> FItems;
  bool FAllowGrayed = false;
  bool FAllowDblClickToggle = true;
  Integer FCapturedCheck = -1;
  Integer FHotCheck = -1;
  Integer FPressedCheck = -1;
  Integer FNewPressedCheck = -1;
  bool FNewPressedFullyVisible = false;
  std::unique_ptr<TBitmap> FGlyph;
  Integer FGlyphCount = 6;
  TgwCheckListBoxMetrics FMetrics;
  TgwClickCheckEvent FOnClickCheck;
};

using TgwInnerCheckListBoxClass = TClassOf<TgwCustomInnerCheckListBox>;

class TgwCustomCheckListBox : public TgwContainer {
  GW_CLASS(TgwCustomCheckListBox, TgwContainer)

public:
  explicit TgwCustomCheckListBox(TComponent* AOwner);
  ~TgwCustomCheckListBox() override;
  void BeforeDestruction() override;

  TgwCustomInnerCheckListBox* InnerCheckListBox() const { return FInnerListBox; }
  TgwCustomDataBinding* DataBinding() const { return FDataBinding.get(); }
  TgwCheckListBoxItems* Items() const { return FInnerListBox->CheckItems(); }
  void SetItems(TgwCheckListBoxItems* Value);
  TgwCheckListBoxItem* GetCheckItem(Integer AIndex) const { return Items()->Items(AIndex); }
  TgwCheckListBoxItem* AddItem() { return Items()->AddItem(); }
  Integer IndexOfObject(TObject* AObject) const { return Items()->IndexOfObject(AObject); }
  void ClearItems() { Items()->Clear(); }
  Integer GetListItemCount() const { return FInnerListBox->Items()->Count(); }

  const Variant& EditValue() const { return FEditValue; }
  virtual void SetEditValue(const Variant& Value);
  TgwCheckStatesValueFormat EditValueFormat() const { return FEditValueFormat; }
  void SetEditValueFormat(TgwCheckStatesValueFormat Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TgwCheckListBoxImageLayout ImageLayout() const { return FImageLayout; }
  void SetImageLayout(TgwCheckListBoxImageLayout Value);
  bool IntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool Value);
  bool ShowChecks() const { return FShowChecks; }
  void SetShowChecks(bool Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  // The inner list box's settings.
  bool AllowDblClickToggle() const { return FInnerListBox->AllowDblClickToggle(); }
  void SetAllowDblClickToggle(bool Value) { FInnerListBox->SetAllowDblClickToggle(Value); }
  bool AllowGrayed() const { return FInnerListBox->AllowGrayed(); }
  void SetAllowGrayed(bool Value) { FInnerListBox->SetAllowGrayed(Value); }
  bool AutoComplete() const { return FInnerListBox->AutoComplete(); }
  void SetAutoComplete(bool Value) { FInnerListBox->SetAutoComplete(Value); }
  Cardinal AutoCompleteDelay() const { return FInnerListBox->AutoCompleteDelay(); }
  void SetAutoCompleteDelay(Cardinal Value) { FInnerListBox->SetAutoCompleteDelay(Value); }
  Integer Columns() const { return FInnerListBox->Columns(); }
  void SetColumns(Integer Value);
  TBitmap* Glyph() const { return FInnerListBox->Glyph(); }
  void SetGlyph(TBitmap* Value) { FInnerListBox->SetGlyph(Value); }
  Integer GlyphCount() const { return FInnerListBox->GlyphCount(); }
  void SetGlyphCount(Integer Value) { FInnerListBox->SetGlyphCount(Value); }
  Integer ScrollWidth() const { return FInnerListBox->ScrollWidth(); }
  void SetScrollWidth(Integer Value) { FInnerListBox->SetScrollWidth(Value); }
  Integer TabWidth() const { return FInnerListBox->TabWidth(); }
  void SetTabWidth(Integer Value) { FInnerListBox->SetTabWidth(Value); }
  Integer ItemIndex() const { return FInnerListBox->ItemIndex(); }
  void SetItemIndex(Integer Value) { FInnerListBox->SetItemIndex(Value); }
  bool Selected(Integer AIndex) const { return FInnerListBox->Selected(AIndex); }
  void SetSelected(Integer AIndex, bool Value) { FInnerListBox->SetSelected(AIndex, Value); }
  Integer TopIndex() const { return FInnerListBox->TopIndex(); }
  void SetTopIndex(Integer Value) { FInnerListBox->SetTopIndex(Value); }
  const TgwClickCheckEvent& OnClickCheck() const { return FInnerListBox->OnClickCheck(); }
  void SetOnClickCheck(const TgwClickCheckEvent& Value) { FInnerListBox->SetOnClickCheck(Value); }

  // Border style of the checks, from the look and feel's kind.
  TgwEditBorderStyle CheckBorderStyle() const { return FCheckBorderStyle; }
  bool NativeCheck() const { return FNativeCheck; }
  bool HasImages() const;
  // The grid's calls: the item under a point of the box, an item's
  // rectangle in the box, and the width the widest item needs.
  Integer FindItemAtPoint(const TPoint& APoint, bool AExisting = true) const;
  TRect ItemBounds(Integer AIndex) const;
  Integer CalculateAutoWidth();

  virtual TgwCustomDataBindingClass GetDataBindingClass() const;
  virtual void FireEditValueChanged();
  virtual TgwInnerCheckListBoxClass GetInnerListBoxClass() const;
  virtual bool IsEditValueAcceptable(const Variant& AValue, bool AEmptyAllowed) const;
  virtual Integer CalculateHeightForRows(Integer ARowCount);
  virtual Integer CalculateItemWidth(Integer AIndex);

  // What the items and the list tell the box.
  void ItemsChanged(TgwCheckListBoxItem* AItem);
  void StatesChanged();
  void SortCheckItems();
  void DrawItem(Integer AIndex, TRect ARect, TOwnerDrawState AState);

  GW_EVENT_PROPERTY(TgwCheckStatesToEditValueEvent, OnCheckStatesToEditValue)
  GW_EVENT_PROPERTY(TgwCheckListBoxDrawItemEvent, OnDrawItem)
  GW_EVENT_PROPERTY(TNotifyEvent, OnEditValueChanged)
  GW_EVENT_PROPERTY(TgwEditValueToCheckStatesEvent, OnEditValueToCheckStates)
  GW_EVENT_PROPERTY(TMeasureItemEvent, OnMeasureItem)

  void PullDataValue() override;
  void PushDataValue() override;
  bool IsInReadOnlyState() const override;
  void PlaceInnerControl() override;
  void LookAndFeelModified(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values) override;
  void BroadcastFontChange() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void DoExit() override;
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;
  // The container's painted bars and its wheel scroll the list.
  void ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) override;
  // The inner list box is the box's own: it is not streamed.
  void GetChildren(const TGetChildProc&, TComponent*) override {}

protected:
  // Makes the data binding and the inner list box of their classes, dropping
  // what there was: the constructor calls it, and a descendant that
  // changes a class calls it again at the end of its own.
  void CreateParts();
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void LBMessage(TMessage& Message);
  void WMCommand(TWMCommand& Message);

private:
  void UpdateCheckStyle();
  void ImagesChanged(TObject* Sender);
  void ReadStates();
  void WriteValue();
  bool FitsIntegrally() const;
  Integer FittedHeight(Integer AHeight);
  Integer TextWidth(const String& AText);
  void ValueChanged() { PullDataValue(); }
  void StateChanged() { RefreshHotTracking(); }
  void WriteBack() { PushDataValue(); }

  TgwEditBorderStyle FCheckBorderStyle = ebs3D;
  Variant FEditValue;
  TgwCheckStatesValueFormat FEditValueFormat = cvfInteger;
  TCustomImageList* FImages = nullptr;
  std::unique_ptr<TChangeLink> FImagesLink;
  TgwCheckListBoxImageLayout FImageLayout = ilBeforeChecks;
  TgwCustomInnerCheckListBox* FInnerListBox = nullptr;
  bool FIntegralHeight = false;
  bool FExiting = false;
  bool FValueFromStates = false;
  bool FNativeCheck = false;
  bool FShowChecks = true;
  bool FSorted = false;
  TgwCheckStatesToEditValueEvent FOnCheckStatesToEditValue;
  TgwCheckListBoxDrawItemEvent FOnDrawItem;
  TNotifyEvent FOnEditValueChanged;
  TgwEditValueToCheckStatesEvent FOnEditValueToCheckStates;
  TMeasureItemEvent FOnMeasureItem;
  std::unique_ptr<TgwCustomDataBinding> FDataBinding;
};

class TgwCheckListBox : public TgwCustomCheckListBox {
  GW_CLASS(TgwCheckListBox, TgwCustomCheckListBox)

public:
  using TgwCustomCheckListBox::TgwCustomCheckListBox;
};

// Registers the check list box class for form descriptions.
TUnit gwCheckListBoxUnit();
