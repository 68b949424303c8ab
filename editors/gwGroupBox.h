#pragma once
// The group box: a container control with a frame and a caption in one of
// thirteen places, built on the editor control so that it shares the
// editors' styles, look and feel and painting. The button group is a group
// box whose items become one child button each, laid out in columns.

#include <memory>
#include <vector>

#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwCheckBox.h"
#include "editors/gwEditorsFwd.h"
#include "platform/classes/Collections.h"
#include "platform/controls/Buttons.h"
#include "platform/rtl/OwningList.h"

class TBitmap;
class TFont;

GW_ENUM(TgwCaptionAlignment, alTopLeft, alTopCenter, alTopRight, alBottomLeft, alBottomCenter,
        alBottomRight, alLeftTop, alLeftCenter, alLeftBottom, alRightTop, alRightCenter,
        alRightBottom, alCenterCenter);

// The side a caption sits on: 0 top, 1 bottom, 2 left, 3 right, 4 centre.
enum TgwCaptionPosition : Integer { cpTop, cpBottom, cpLeft, cpRight, cpCenter };
TgwCaptionPosition gwGroupBoxCaptionPosition(TgwCaptionAlignment AAlignment);

class TgwCustomGroupBoxProperties : public TgwCustomEditProperties {
  GW_CLASS(TgwCustomGroupBoxProperties, TgwCustomEditProperties)

public:
  using TgwCustomEditProperties::TgwCustomEditProperties;
  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
};

// The caption's text goes into the text view info's TextRect.
class TgwGroupBoxViewInfo : public TgwCustomTextEditViewInfo {
  GW_CLASS(TgwGroupBoxViewInfo, TgwCustomTextEditViewInfo)

public:
  TgwGroupBoxViewInfo();
  ~TgwGroupBoxViewInfo() override;
  void PaintContent(TgwCanvas* Canvas) override;

  TRect CaptionRect;
  // The caption drawn off-screen, the size of the caption rectangle.
  std::unique_ptr<TBitmap> CaptionBitmap;

private:
  TgwCustomGroupBox* Box() const;
  void PaintNativeFrame(TgwCanvas* Canvas);
  void PaintOwnFrame(TgwCanvas* Canvas);
  void PaintBoxFrame(TgwCanvas* Canvas);
  void PaintCaptionText(TgwCanvas* Canvas, bool AOnBitmap);
};

class TgwGroupBoxViewData : public TgwCustomEditViewData {
  GW_CLASS(TgwGroupBoxViewData, TgwCustomEditViewData)

public:
  using TgwCustomEditViewData::TgwCustomEditViewData;
  void LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos, Integer AButton,
              TShiftState AShift, TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  Integer HitTestButtons(TgwCanvas* ACanvas, const TPoint& AMousePos, Integer AButton,
                         TShiftState AShift, bool AIsMouseEvent) override;
  TColor GetFrameState(TgwCustomEditViewInfo* AViewInfo) override;
  void GetClientArea(TRect& AExtent) override;
  void MeasureContent(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo,
                      TRect& AExtent) override;
  bool HasOwnerEdit() const override;
  bool IsNativeLookAvailable(TgwLookAndFeel* ALookAndFeel) const override;

  TgwCustomGroupBox* Box() const;
  TgwCaptionAlignment Alignment() const;

private:
  void LayOutCaption(TgwCanvas* ACanvas, TgwGroupBoxViewInfo* AInfo);
  void LayOutSkinCaption(TgwCanvas* ACanvas, TgwGroupBoxViewInfo* AInfo,
                         TgwLookAndFeelPainterClass ASkin);
};

class TgwCustomGroupBox : public TgwEditorOf<TgwCustomEdit, TgwCustomGroupBoxProperties> {
  GW_CLASS(TgwCustomGroupBox, TgwCustomEdit)

public:
  explicit TgwCustomGroupBox(TComponent* AOwner) : TgwCustomGroupBox(AOwner, false) {}
  TgwCustomGroupBox(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomGroupBox() override;

  TgwCaptionAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TgwCaptionAlignment Value);
  // Kept for old form descriptions only.
  TColor CaptionBkColor() const { return FCaptionBkColor; }
  void SetCaptionBkColor(TColor Value) { FCaptionBkColor = Value; }
  TFont* CaptionFont() const { return FCaptionFont.get(); }
  // The control's text; vertical captions without the accelerator prefix.
  const String& CaptionText() const { return FCaptionText; }
  TgwGroupBoxViewInfo* GroupViewInfo() const;

  // Copies the style's font, turned for vertical captions.
  void RebuildCaptionFont();
  void RebuildCaptionText();
  // Puts the caption font on a canvas, in the theme's text colour when native.
  void ApplyCaptionFont(TgwCanvas* ACanvas);
  // TextHeight("Qq") of the caption font on the screen canvas.
  Integer CaptionTextHeight() const;

  bool IsAutoSizing() const override { return false; }
  bool ShouldFocusOnClick() const override { return false; }
  bool UsesParentBackground() const override { return true; }
  bool HostsChildControls() const override { return true; }
  // Set while an accelerator moves the focus to the first child.
  bool SelectingFirst() const { return FSelectingFirst; }
  void GetOuterFrameRect(TRect& R) override;
  TgwContainerStyle* SelectStateStyle() override;
  TgwContainerStyleValues StyleValueMask() const override;
  bool PaintsParentBackground() const override;
  void ApplyStyleChange(TgwContainerStyle* Sender) override;
  void BroadcastFontChange() override;
  void HandleTextChange() override;
  void LookAndFeelModified(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values) override;

protected:
  void AdjustClientRect(TRect& Rect) override;
  void CMDialogChar(TWMChar& Message);

private:
  TgwCaptionAlignment FAlignment = alTopLeft;
  TColor FCaptionBkColor = clBtnFace;
  std::unique_ptr<TFont> FCaptionFont;
  bool FSelectingFirst = false;
  String FCaptionText;
};

class TgwGroupBox : public TgwCustomGroupBox {
  GW_CLASS(TgwGroupBox, TgwCustomGroupBox)

public:
  using TgwCustomGroupBox::TgwCustomGroupBox;
};

// --- Button group ------------------------------------------------------------------------------

class TgwButtonGroupItem : public TCollectionItem {
  GW_CLASS(TgwButtonGroupItem, TCollectionItem)

public:
  explicit TgwButtonGroupItem(TCollection* ACollection) : TCollectionItem(ACollection) {}
  void Assign(TPersistent* Source) override;
  String DisplayName() const override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }

protected:
  void NotifyChanged() { Changed(false); }

private:
  String FCaption;
  bool FEnabled = true;
  Integer FTag = 0;
};

// What an item notification tells: one item added, deleted or changed.
enum TgwButtonGroupItemChange : Integer { bgicAdded, bgicDeleted, bgicChanged };

class TgwButtonGroupItems : public TOwnedCollection, public IgwCheckItems {
  GW_CLASS(TgwButtonGroupItems, TOwnedCollection)

public:
  using TOwnedCollection::TOwnedCollection;
  ~TgwButtonGroupItems() override;

  TgwButtonGroupItem* Items(Integer Index) const {
    return static_cast<TgwButtonGroupItem*>(TCollection::Items(Index));
  }
  TgwButtonGroupItem* AddItem() { return static_cast<TgwButtonGroupItem*>(Add()); }
  Integer CheckItemCount() const override { return Count(); }
  String CheckItemCaption(Integer Index) const override { return Items(Index)->Caption(); }

  // Set only while one item notification is delivered.
  bool IsNotifying() const { return FNotifying; }
  Integer NotifiedIndex() const { return FNotifiedIndex; }
  TgwButtonGroupItemChange NotifiedChange() const { return FNotifiedChange; }

protected:
  void Update(TCollectionItem* Item) override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
  TgwCustomEditProperties* OwnerProperties() const;
  void NotifyItem(Integer AIndex, TgwButtonGroupItemChange AChange);
  Integer FNotifiedIndex = -1;
  TgwButtonGroupItemChange FNotifiedChange = bgicChanged;
  bool FNotifying = false;
  bool FDestroying = false;
  // The collection's own change that follows an item notification.
  bool FSkipNextWholeChange = false;
};

class TgwCustomButtonGroupProperties : public TgwCustomGroupBoxProperties {
  GW_CLASS(TgwCustomButtonGroupProperties, TgwCustomGroupBoxProperties)

public:
  explicit TgwCustomButtonGroupProperties(TPersistent* AOwner);
  ~TgwCustomButtonGroupProperties() override;
  void Assign(TPersistent* Source) override;

  Integer Columns() const { return FColumns; }
  void SetColumns(Integer Value);
  TgwButtonGroupItems* Items() const { return FItems.get(); }
  void SetItems(TgwButtonGroupItems* Value) { FItems->Assign(Value); }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

  virtual TgwButtonGroupItems* CreateItems();
  // No column is left empty; 0 without items.
  virtual Integer EffectiveColumns() const;

  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
  Cardinal CapabilityFlags() const override;
  Cardinal ButtonCapabilityFlags() const override;
  TgwCustomEditProperties* NewSameKind() const override;

protected:
  // The constructor of a kind whose items are of another class calls it.
  void RecreateItems();

private:
  Integer FColumns = 1;
  std::unique_ptr<TgwButtonGroupItems> FItems;
  bool FWordWrap = false;
};

// Rows of the grid: ceil(item count / EffectiveColumns); only with items.
Integer gwButtonGroupRowCount(const TgwCustomButtonGroupProperties* AProperties);

// One item's button as laid out: its column and row in the grid.
class TgwGroupBoxButtonViewInfo : public TgwEditButtonViewInfo {
  GW_CLASS(TgwGroupBoxButtonViewInfo, TgwEditButtonViewInfo)

public:
  void Assign(TPersistent* Source) override;
  // The glyph's rectangle: vertically centred at the leading side, or at
  // the trailing side for a caption aligned to the left of it.
  TRect GlyphRect(const TSize& AGlyphSize, bool APaintCopy, TLeftRight AAlignment) const;

  Integer Column = 0;
  Integer Row = 0;
};

class TgwButtonGroupViewInfo : public TgwGroupBoxViewInfo {
  GW_CLASS(TgwButtonGroupViewInfo, TgwGroupBoxViewInfo)

public:
  TgwEditButtonViewInfoClass ButtonViewInfoType() const override;
  void PaintButton(TgwCanvas* ACanvas, Integer AIndex) override;
  // A cell (no control) paints its buttons itself.
  void PaintContent(TgwCanvas* Canvas) override;

  // The descendant's; a plain button group (made while a descendant is
  // constructed) paints no glyphs or captions.
  virtual void PaintButtonCaption(TgwCanvas*, TgwGroupBoxButtonViewInfo*, const TRect&) {}
  virtual void PaintButtonGlyph(TgwCanvas*, TgwGroupBoxButtonViewInfo*, const TRect&) {}
  virtual TSize ButtonGlyphSize() const { return GlyphSize; }
  virtual bool NeedsGlyphBackground(TgwGroupBoxButtonViewInfo*) const { return false; }
  TgwGroupBoxButtonViewInfo* GroupButton(Integer AIndex) const;

  TRect ButtonAreaMargins;
  TSize GlyphSize;
  Integer CaptionFlags = 0;
};

// The descendant's figures for laying out and measuring the buttons.
struct TgwButtonGroupMetrics {
  Integer CaptionReserve = 0;
  Integer WidthCorrection = 0;
  Integer CaptionGap = 0;
  Integer ExtraWidth = 0;
  Integer ButtonIndent = 0;
  Integer LayoutWidthCorrection = 0;
  Integer ColumnSpacing = 0;
  Integer GlyphWidth = 0;
  Integer GlyphHeight = 0;
};

class TgwButtonGroupViewData : public TgwGroupBoxViewData {
  GW_CLASS(TgwButtonGroupViewData, TgwGroupBoxViewData)

public:
  using TgwGroupBoxViewData::TgwGroupBoxViewData;
  void LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos, Integer AButton,
              TShiftState AShift, TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void ComputeButtonStates(TgwCanvas* ACanvas, const TRect& ARect, const TPoint& AMousePos,
                           Integer AButton, TShiftState AShift, TgwCustomEditViewInfo* AViewInfo,
                           bool AIsMouseEvent) override;
  // The size of the whole grid of buttons.
  void MeasureButtonsWidth(TgwCanvas* ACanvas, const TgwEditSizeProperties& ASizeProperties,
                           TSize& AMinContentSize, TgwCustomEditViewInfo* AViewInfo,
                           TSize& ASize) override;

  virtual void CalculateButtonBounds(TgwButtonGroupViewInfo* AViewInfo);
  virtual void InitButtonInfos(TgwButtonGroupViewInfo* AViewInfo);
  // TgwTextFlags of the captions.
  virtual Integer CaptionDrawFlags() const;
  // The descendant's; without a canvas only the indent, the width
  // correction and the spacing. A plain button group's are all 0.
  virtual void ButtonMetrics(TgwCanvas*, TgwButtonGroupMetrics& AMetrics) const { AMetrics = {}; }
  virtual TRect ContentMargins() const { return {}; }
  virtual void InitButtonNativeState(TgwGroupBoxButtonViewInfo*) {}
  virtual bool IsButtonNativeLook(TgwLookAndFeel* ALookAndFeel) const;

  TgwCustomButtonGroupProperties* GroupProperties() const;

private:
  bool FMeasuring = false;
};

class TgwCustomButtonGroup : public TgwEditorOf<TgwCustomGroupBox, TgwCustomButtonGroupProperties> {
  GW_CLASS(TgwCustomButtonGroup, TgwCustomGroupBox)

public:
  explicit TgwCustomButtonGroup(TComponent* AOwner) : TgwCustomButtonGroup(AOwner, false) {}
  TgwCustomButtonGroup(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomButtonGroup() override;
  void BeforeDestruction() override;

  TgwCustomButtonGroupProperties* ButtonGroupProperties() const;
  Integer ButtonCount() const { return FButtons.Count(); }
  TWinControl* Buttons(Integer AIndex) const { return FButtons[AIndex]; }
  Integer IndexOfButton(const TWinControl* AButton) const;
  // A child button joins at the end when made and leaves when freed.
  void AddButton(TWinControl* AButton);
  void RemoveButton(TWinControl* AButton);
  // The item a button stands for (they differ while an item is deleted).
  Integer ItemOfButton(Integer AButtonIndex) const;
  // The focused child button's index, -1 when none has the focus.
  Integer FocusedButtonIndex() const;
  TgwButtonGroupViewInfo* ButtonGroupViewInfo() const;
  bool IsButtonNativeLook() const;

  virtual void PlaceButtons();
  virtual HDC ButtonHandle(Integer AIndex) const = 0;
  virtual void CreateButton() = 0;
  virtual void InitButton(TWinControl* AButton);
  virtual void SyncButtonCount(Integer ACount);
  virtual void UpdateButtonsLook();
  virtual void UpdateButtons();

  bool IsAutoSizing() const override;
  bool HostsChildControls() const override;
  bool Focused() const override;
  bool IsOwnChildWindow(HWND AWindow) const override;
  bool RefreshView(const TPoint& P, Integer Button, TShiftState Shift, bool IsMouseEvent) override;
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;
  void ApplyStyleChange(TgwContainerStyle* Sender) override;
  void RememberDefaultCursor() override;
  void ActivateWithMouse(TShiftState AShift, Integer X, Integer Y,
                         std::unique_ptr<TgwCustomEditData>& AEditData) override;
  void ProcessNavigationKey(Word& AKey, TShiftState AShift) override;
  void GetTabOrderList(std::vector<TWinControl*>& List) const override;

protected:
  void ReadState(TReader& Reader) override;
  void CreateHandle() override;
  void CMEnabledChanged(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  // The buttons' mouse and key events, handed on as the group's own.
  void ButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                       Integer Y);
  void ButtonMouseMove(TObject* Sender, TShiftState Shift, Integer X, Integer Y);
  void ButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void ButtonKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void ButtonKeyPress(TObject* Sender, TKeyChar& Key);
  void ButtonKeyUp(TObject* Sender, Word& Key, TShiftState Shift);

private:
  TPoint ToGroup(TObject* Sender, Integer X, Integer Y) const;
  TOwningList<TWinControl> FButtons;
};

// Registers the group box class for form descriptions.
TUnit gwGroupBoxUnit();
