#pragma once
// The picture editor: its value is a picture stored as the bytes of a
// graphic, shown stretched, centred or scrollable, and edited through a
// context menu (cut, copy, paste, delete, load, save and one custom
// command), the clipboard keys and the picture file dialogs. Also the
// picture values every kind shares: which graphic classes read them, and
// reading and writing a picture as a value.

#include <functional>
#include <memory>
#include <vector>

#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "platform/graphics/Pictures.h"

class TBitmap;
class TCustomImageList;
class TFiler;
class TPopupMenu;
class TReader;
class TWriter;

GW_ENUM(TgwImageTransparency, gtDefault, gtOpaque, gtTransparent);
GW_ENUM(TgwPopupMenuItem, pmiCut, pmiCopy, pmiPaste, pmiDelete, pmiLoad, pmiSave, pmiCustom);
using TgwPopupMenuItems = TSet<TgwPopupMenuItem>;
using TgwImageAssignPictureEvent = TEvent<void(TObject* Sender, TPicture* APicture)>;
using TgwImageGraphicClassEvent =
    TEvent<void(TObject* AItem, Integer ARecordIndex, bool APastingFromClipboard,
                TGraphicClass& AGraphicClass)>;
// How the load command ended: gwcuAccept a file was loaded, gwcuCancel none
// (the drop-down editors' reasons, declared with them).
enum TgwCloseUpReason : Byte;
using TgwImageLoadEndedEvent = TEvent<void(TObject* Sender, TgwCloseUpReason AReason)>;
using TgwImageEditGraphicClassEvent =
    TEvent<void(TObject* Sender, bool APastingFromClipboard, TGraphicClass& AGraphicClass)>;

// --- Picture values ----------------------------------------------------------------------

// The classes a picture value may be read with: TBitmap, TIcon, TMetafile,
// the PNG picture class when it is registered, TJPEGImage. Made on first
// use.
const std::vector<TGraphicClass>& gwGraphicClasses();
// Adds a class once.
void gwAddGraphicClass(TGraphicClass AClass);
// By class name, without regard to case; nil when not listed.
TGraphicClass gwFindGraphicClass(const String& AClassName);
// The class's name, or empty for none.
String gwGraphicClassName(TGraphicClass AClass);
// The class a picture is read with: AClass when the properties name one,
// else a bitmap when pasting and none otherwise, as AEvent (when assigned)
// leaves it; the properties' event for an item, the editor's for itself.
TGraphicClass gwAskGraphicClass(TGraphicClass AClass, const TgwImageGraphicClassEvent& AEvent,
                                TObject* AItem, Integer ARecordIndex, bool APastingFromClipboard);
TGraphicClass gwAskGraphicClass(TGraphicClass AClass, const TgwImageEditGraphicClassEvent& AEvent,
                                TObject* ASender, bool APastingFromClipboard);
// A graphic class property cleared to none writes no name, so the default
// would come back on reading: this streamed flag AName, written while
// AIsEmpty, clears it again through AClear.
void gwDefineGraphicClassEmptyFlag(TFiler* Filer, const String& AName, bool AIsEmpty,
                                   const std::function<void()>& AClear);
// Loads the bytes of a string value into APicture with AGraphicClass (a
// bitmap without one). An 8-byte header (1, 256, the length of the rest)
// is skipped. An empty or unreadable value, or one that is not a string,
// empties the picture: the reader's error goes no further.
void gwLoadPictureFromValue(TPicture* APicture, TGraphicClass AGraphicClass, const Variant& AValue);
// Makes the picture's graphic transparent or opaque (gtDefault leaves it)
// without a change notification.
void gwApplyTransparency(TPicture* APicture, TgwImageTransparency AMode);
// The graphic's own bytes; the empty string for an empty picture.
String gwPictureToValue(TPicture* APicture);
// With ImmediatePost, a change the user made goes to the data (or the
// cell's host) at once, once it validates. The picture and blob editors
// post so; a value only shown is never posted.
void gwEditPostAtOnce(TgwCustomEdit* AEdit);
// The shared images of the picture menu: cut, copy, paste, delete, load
// and save at 0 to 5 (made by the unit's start-up).
TCustomImageList* gwMenuImages();
// A new bitmap of a named menu picture ("GWMENUIMAGE_CUT" ...);
// EResNotFound for another name.
TBitmap* gwLoadMenuImage(const String& AName);

// --- Properties --------------------------------------------------------------------------

// Which items the picture menu shows, and the custom item's caption and
// glyph.
class TgwPopupMenuLayout : public TPersistent {
  GW_CLASS(TgwPopupMenuLayout, TPersistent)

public:
  explicit TgwPopupMenuLayout(TPersistent* AOwner);
  ~TgwPopupMenuLayout() override;
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override { return FOwner; }

  TgwPopupMenuItems MenuItems() const { return FMenuItems; }
  void SetMenuItems(TgwPopupMenuItems Value);
  String CustomMenuItemCaption() const { return FCustomMenuItemCaption; }
  void SetCustomMenuItemCaption(const String& Value);
  // Made on first read.
  virtual TBitmap* CustomMenuItemGlyph();
  // Nil frees the glyph; a bitmap is copied.
  void SetCustomMenuItemGlyph(TBitmap* Value);
  bool HasCustomMenuItemGlyph() const;

private:
  void Changed();
  TPersistent* FOwner;
  TgwPopupMenuItems FMenuItems{pmiCut, pmiCopy, pmiPaste, pmiDelete, pmiLoad, pmiSave};
  String FCustomMenuItemCaption;
  std::unique_ptr<TBitmap> FCustomMenuItemGlyph;
};

class TgwCustomImageProperties : public TgwCustomEditProperties {
  GW_CLASS(TgwCustomImageProperties, TgwCustomEditProperties)

public:
  explicit TgwCustomImageProperties(TPersistent* AOwner);
  ~TgwCustomImageProperties() override;
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  String Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  String CustomFilter() const { return FCustomFilter; }
  void SetCustomFilter(const String& Value) { FCustomFilter = Value; }
  Integer EmptyContentHeight() const { return FEmptyContentHeight; }
  TGraphicClass GraphicClass() const { return FGraphicClass; }
  void SetGraphicClass(TGraphicClass Value);
  // A listed class's name selects it; another is ignored; empty sets nil.
  String GraphicClassName() const;
  void SetGraphicClassName(const String& Value);
  bool IsGraphicClassNameStored() const;
  TgwImageTransparency GraphicTransparency() const { return FGraphicTransparency; }
  void SetGraphicTransparency(TgwImageTransparency Value);
  TgwPopupMenuLayout* PopupMenuLayout() const { return FPopupMenuLayout.get(); }
  void SetPopupMenuLayout(TgwPopupMenuLayout* Value) { FPopupMenuLayout->Assign(Value); }
  bool ShowFocusRect() const { return FShowFocusRect; }
  void SetShowFocusRect(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  GW_EVENT_PROPERTY(TgwImageAssignPictureEvent, OnAssignPicture)
  GW_EVENT_PROPERTY(TNotifyEvent, OnCustomClick)
  GW_EVENT_PROPERTY(TgwImageGraphicClassEvent, OnGetGraphicClass)
  // Unpublished: the blob editor hears how a load ended.
  GW_EVENT_PROPERTY(TgwImageLoadEndedEvent, OnLoadEnded)

  // The first listed class (TBitmap).
  virtual TGraphicClass DefaultGraphicClass() const;
  // GraphicClass, else a bitmap when pasting, offered to OnGetGraphicClass.
  virtual TGraphicClass GetGraphicClass(TObject* AItem, Integer ARecordIndex,
                                        bool APastingFromClipboard);

  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;
  bool HasTextualValue() const override { return true; }
  WideString ValueToDisplayText(const Variant& AEditValue) override;
  Cardinal CapabilityFlags() const override;
  Cardinal ButtonCapabilityFlags() const override;
  bool NeedsValueCommit() const override { return true; }
  TgwEditValueSource IsRawTextEditing(bool) const override { return TgwEditValueSource::Value; }
  // The picture is the value: the assign event fires and the editor's
  // modified-after-enter flag goes.
  void ValidateShownValue(Variant& ADisplayValue, TCaption& AErrorText, bool& AError,
                          TgwCustomEdit* AEdit) override;

  // Fires OnAssignPicture of these properties and, with a repository item,
  // of the item's.
  void FireAssignPicture(TgwCustomEdit* AEdit, TPicture* APicture);

private:
  template <class T> void SetSetting(T& AField, T AValue);
  void LayoutChanged(TObject* Sender);

  String FCaption;
  bool FCenter = true;
  String FCustomFilter;
  Integer FEmptyContentHeight = 15;
  TGraphicClass FGraphicClass;
  TgwImageTransparency FGraphicTransparency = gtDefault;
  std::unique_ptr<TgwPopupMenuLayout> FPopupMenuLayout;
  bool FShowFocusRect = true;
  bool FStretch = false;
  TgwImageAssignPictureEvent FOnAssignPicture;
  TNotifyEvent FOnCustomClick;
  TgwImageGraphicClassEvent FOnGetGraphicClass;
  TgwImageLoadEndedEvent FOnLoadEnded;
};

class TgwImageProperties : public TgwCustomImageProperties {
  GW_CLASS(TgwImageProperties, TgwCustomImageProperties)

public:
  using TgwCustomImageProperties::TgwCustomImageProperties;
};

// --- View --------------------------------------------------------------------------------

// Where a picture of AWidth x AHeight goes in R keeping its proportions:
// the full height when R is at least as wide in proportion, else the full
// width, at R's top-left.
TRect gwFitProportional(const TRect& R, Integer AWidth, Integer AHeight);

// A picture read from a cell value, shared by the cells showing that value.
class TgwCellPicture;

class TgwImageViewInfo : public TgwCustomEditViewInfo {
  GW_CLASS(TgwImageViewInfo, TgwCustomEditViewInfo)

public:
  ~TgwImageViewInfo() override;
  // The picture painted: the editor's, or one of the view info's own.
  TPicture* Picture() const { return FPicture; }
  void ShowPicture(TPicture* APicture);
  // A cell's picture, shared with the other cells of the same value.
  void ShowCellPicture(std::shared_ptr<TgwCellPicture> APicture);
  // Where the picture goes in the client area.
  TRect PictureRect() const;
  void PaintContent(TgwCanvas* Canvas) override;

  String Caption;
  bool Center = true;
  bool FocusRect = false;
  bool Proportional = false;
  TPoint TopLeft;

private:
  bool HasPicture() const;
  void PaintCaption(TgwCanvas* Canvas);
  void DrawPicture(TCanvas* Canvas, const TRect& P);
  TPicture* FPicture = nullptr;
  std::shared_ptr<TgwCellPicture> FCellPicture;
};

class TgwImageViewData : public TgwCustomEditViewData {
  GW_CLASS(TgwImageViewData, TgwCustomEditViewData)

public:
  using TgwCustomEditViewData::TgwCustomEditViewData;
  TgwCustomImageProperties* ImageProperties() const;

  void LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos, Integer AButton,
              TShiftState AShift, TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  // A cell's value is read into the view info's own picture.
  void AfterLayOut(TgwCanvas* ACanvas, const Variant& AValue,
                   TgwCustomEditViewInfo* AViewInfo) override;
  void GetContentExtra(TgwCanvas* ACanvas, const Variant& AValue,
                       const TgwEditSizeProperties& ASizeProperties, TSize& ASize) override;

private:
  TGraphicClass CellGraphicClass() const;
  std::shared_ptr<TgwCellPicture> CellPicture(const Variant& AValue) const;
};

// --- Editor ------------------------------------------------------------------------------

class TgwCustomImage : public TgwCustomEdit {
  GW_CLASS(TgwCustomImage, TgwCustomEdit)

public:
  // The menu's commands, each item's tag.
  enum TCommand : Integer { icCut, icCopy, icPaste, icDelete, icLoad, icSave, icCustom };

  explicit TgwCustomImage(TComponent* AOwner) : TgwCustomImage(AOwner, false) {}
  TgwCustomImage(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomImage() override;

  TgwCustomImageProperties* ActiveProperties() const;
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
  UINT ClipboardFormat() const { return FClipboardFormat; }
  void SetClipboardFormat(UINT Value) { FClipboardFormat = Value; }
  // The context menu, made on first use.
  TPopupMenu* PictureMenu();
  GW_EVENT_PROPERTY(TgwImageEditGraphicClassEvent, OnGetGraphicClass)

  virtual bool CanPasteFromClipboard();
  virtual void FireCustomClick();
  virtual TGraphicClass GetEditGraphicClass(bool APastingFromClipboard);
  // Runs a menu command as the user does.
  void RunCommand(TCommand ACommand);

  Variant EditValue() const override;
  TgwCustomEditPropertiesClass PropertiesType() const override;
  void StoreEditValue(const Variant& AValue, bool AIsUserChange) override;
  void EmptyEditValue() override;
  void CopyToClipboard() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;
  bool IsAutoSizing() const override;
  bool HasAutoWidthButtons() const override { return true; }
  bool UsesScrollBars() const override { return true; }
  void SupplyScrollBarParams() override;
  void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) override;
  bool Focused() const override;
  void CollectPaintState(TgwCustomEditViewData* AViewData) override;
  bool AcceptsSpecialChar(Word AKey, TShiftState AShift) const override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;

protected:
  void SetUpImage();
  void DoContextPopup(TPoint MousePos, bool& Handled) override;

private:
  void PictureChanged(TObject* Sender);
  void MenuClick(TObject* Sender);
  void RefreshMenu();
  void LoadPicture();
  void SavePicture();
  void FireLoadEnded(TgwCloseUpReason AReason);
  void ApplyTransparency();
  void ApplyScrollOffset();
  bool CanEditNow();
  template <class F> void AsUser(F Body);

  std::unique_ptr<TPicture> FPicture;
  TPopupMenu* FMenu = nullptr;
  UINT FClipboardFormat = 0;
  bool FDialogOpen = false;
  bool FSettingValue = false;
  bool FInPictureChange = false;
  // The control character of a Ctrl+letter already run on key down.
  TKeyChar FCharRunOnKeyDown = 0;
  TPoint FScrollOffset;
  TgwImageEditGraphicClassEvent FOnGetGraphicClass;
};

class TgwImage : public TgwCustomImage {
  GW_CLASS(TgwImage, TgwCustomImage)

public:
  explicit TgwImage(TComponent* AOwner) : TgwImage(AOwner, false) {}
  TgwImage(TComponent* AOwner, bool AIsInplace);
  TgwImageProperties* Properties() const;
  TgwCustomEditPropertiesClass PropertiesType() const override;
};

// Builds the menu images and registers "Image" with the editor kinds.
TUnit gwImageUnit();
