#pragma once
// The blob editor: one line for a large value (a memo, a picture, an OLE
// object or plain binary data), shown as an icon, a label or the first
// line of its text. Its popup edits a memo or a picture, with OK and
// Cancel (or Close) in the popup's panel; what the user changed goes back
// to the value when the popup closes for the right reason.

#include <memory>

#include "editors/framework/gwDropDownEdit.h"
#include "editors/gwEditorsFwd.h"
#include "editors/gwImage.h"
#include "editors/gwMemo.h"

GW_ENUM(TgwBlobEditKind, bekAuto, bekMemo, bekPict, bekOle, bekBlob);
GW_ENUM(TgwBlobPaintStyle, bpsDefault, bpsIcon, bpsText);

// --- Properties --------------------------------------------------------------------------

class TgwCustomBlobEditProperties : public TgwCustomPopupEditProperties {
  GW_CLASS(TgwCustomBlobEditProperties, TgwCustomPopupEditProperties)

public:
  explicit TgwCustomBlobEditProperties(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  bool AlwaysSaveData() const { return FAlwaysSaveData; }
  void SetAlwaysSaveData(bool Value) { FAlwaysSaveData = Value; }
  TgwBlobEditKind BlobEditKind() const { return FBlobEditKind; }
  // A memo or picture kind opens by a drop-down button, the others by an
  // ellipsis button.
  void SetBlobEditKind(TgwBlobEditKind Value);
  TgwBlobPaintStyle BlobPaintStyle() const { return FBlobPaintStyle; }
  void SetBlobPaintStyle(TgwBlobPaintStyle Value);
  bool MemoAutoReplace() const { return FMemoAutoReplace; }
  void SetMemoAutoReplace(bool Value) { FMemoAutoReplace = Value; }
  TEditCharCase MemoCharCase() const { return FMemoCharCase; }
  void SetMemoCharCase(TEditCharCase Value) { FMemoCharCase = Value; }
  Integer MemoMaxLength() const { return FMemoMaxLength; }
  void SetMemoMaxLength(Integer Value) { FMemoMaxLength = Value; }
  bool MemoOEMConvert() const { return FMemoOEMConvert; }
  void SetMemoOEMConvert(bool Value) { FMemoOEMConvert = Value; }
  TScrollStyle MemoScrollBars() const { return FMemoScrollBars; }
  void SetMemoScrollBars(TScrollStyle Value) { FMemoScrollBars = Value; }
  bool MemoWantReturns() const { return FMemoWantReturns; }
  void SetMemoWantReturns(bool Value) { FMemoWantReturns = Value; }
  bool MemoWantTabs() const { return FMemoWantTabs; }
  void SetMemoWantTabs(bool Value) { FMemoWantTabs = Value; }
  bool MemoWordWrap() const { return FMemoWordWrap; }
  void SetMemoWordWrap(bool Value) { FMemoWordWrap = Value; }
  bool PictureAutoSize() const { return FPictureAutoSize; }
  void SetPictureAutoSize(bool Value) { FPictureAutoSize = Value; }
  String PictureFilter() const { return FPictureFilter; }
  void SetPictureFilter(const String& Value) { FPictureFilter = Value; }
  TGraphicClass PictureGraphicClass() const { return FPictureGraphicClass; }
  void SetPictureGraphicClass(TGraphicClass Value);
  // A listed class's name selects it; another is ignored; empty sets nil.
  String PictureGraphicClassName() const;
  void SetPictureGraphicClassName(const String& Value);
  bool IsPictureGraphicClassNameStored() const;
  TgwImageTransparency PictureTransparency() const { return FPictureTransparency; }
  void SetPictureTransparency(TgwImageTransparency Value) { FPictureTransparency = Value; }
  bool ShowExPopupItems() const { return FShowExPopupItems; }
  void SetShowExPopupItems(bool Value) { FShowExPopupItems = Value; }
  bool ShowPicturePopup() const { return FShowPicturePopup; }
  void SetShowPicturePopup(bool Value) { FShowPicturePopup = Value; }
  GW_EVENT_PROPERTY(TgwImageAssignPictureEvent, OnAssignPicture)
  GW_EVENT_PROPERTY(TgwImageGraphicClassEvent, OnGetGraphicClass)

  // The first listed graphic class (TBitmap).
  virtual TGraphicClass DefaultPictureGraphicClass() const;
  // PictureGraphicClass, else a bitmap when pasting, offered to
  // OnGetGraphicClass.
  TGraphicClass GetPictureGraphicClass(TObject* AItem, Integer ARecordIndex,
                                       bool APastingFromClipboard);
  // An automatic kind takes the bound data's kind once the data is active
  // (binary without a provider), and keeps it.
  void ResolveKind();

  bool HasTextualValue() const override { return FBlobEditKind == bekMemo; }
  Byte DisplayFormatFlags() const override { return 0; }
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;
  bool IsFilterable() const override { return false; }
  TClassOf<TgwCustomEdit> EditorType() const override;
  bool AreValuesEqual(const Variant& AValue1, const Variant& AValue2) override;
  WideString ValueToDisplayText(const Variant& AEditValue) override;
  Cardinal CapabilityFlags() const override;
  Cardinal ButtonCapabilityFlags() const override;
  bool IsValueShowable(const Variant&) const override { return true; }
  TgwEditValueSource IsRawTextEditing(bool) const override;
  bool OpensOnTextClick() const override { return true; }
  TgwCustomEditPopupWindowClass PopupWindowClass() const override;

private:
  bool FAlwaysSaveData = true;
  TgwBlobEditKind FBlobEditKind = bekAuto;
  TgwBlobPaintStyle FBlobPaintStyle = bpsIcon;
  bool FMemoAutoReplace = false;
  bool FMemoWantReturns = true;
  bool FMemoWantTabs = true;
  bool FMemoOEMConvert = false;
  bool FMemoWordWrap = true;
  Integer FMemoMaxLength = 0;
  TEditCharCase FMemoCharCase = ecNormal;
  TScrollStyle FMemoScrollBars = ssNone;
  bool FPictureAutoSize = true;
  String FPictureFilter;
  TGraphicClass FPictureGraphicClass;
  TgwImageTransparency FPictureTransparency = gtDefault;
  bool FShowExPopupItems = true;
  bool FShowPicturePopup = true;
  TgwImageAssignPictureEvent FOnAssignPicture;
  TgwImageGraphicClassEvent FOnGetGraphicClass;
};

class TgwBlobEditProperties : public TgwCustomBlobEditProperties {
  GW_CLASS(TgwBlobEditProperties, TgwCustomBlobEditProperties)

public:
  using TgwCustomBlobEditProperties::TgwCustomBlobEditProperties;
};

// What a value shows by the paint style: "(MEMO)", "(memo)", "(PICTURE)",
// "(picture)", the first line of a memo, or nothing. With AFullText a
// memo's whole text.
String gwBlobDisplayText(const Variant& AValue, TgwCustomBlobEditProperties* AProperties,
                         bool AFullText);
// The eight blob icons (binary, memo, picture, OLE; blank then present).
TCustomImageList* gwBlobImages();
// A new bitmap of a named blob icon ("GWBMBLOB_MEMO" ...); EResNotFound for
// another name.
TBitmap* gwLoadBlobImage(const String& AName);

// --- View --------------------------------------------------------------------------------

class TgwBlobEditViewInfo : public TgwCustomTextEditViewInfo {
  GW_CLASS(TgwBlobEditViewInfo, TgwCustomTextEditViewInfo)

public:
  void PaintContent(TgwCanvas* Canvas) override;
  void ShiftBy(Integer DX, Integer DY) override;
  bool GetHintArea(TgwCanvas*, const TPoint&, const TRect&, bool&, String& AText,
                   TRect& ATextRect) override {
    AText.clear();
    ATextRect = {};
    return false;
  }

  TRect IconRect;
  // -1: no icon, the text is painted.
  Integer IconIndex = -1;
};

class TgwBlobEditViewData : public TgwCustomDropDownEditViewData {
  GW_CLASS(TgwBlobEditViewData, TgwCustomDropDownEditViewData)

public:
  using TgwCustomDropDownEditViewData::TgwCustomDropDownEditViewData;
  TgwCustomBlobEditProperties* BlobProperties() const;

  void LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos, Integer AButton,
              TShiftState AShift, TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void AfterLayOut(TgwCanvas* ACanvas, const Variant& AValue,
                   TgwCustomEditViewInfo* AViewInfo) override;
  void TextForValue(const Variant& AValue, String& AText) override;
  void MeasureEditSize(TgwCanvas* ACanvas, bool AIsInplace,
                       const TgwEditSizeProperties& ASizeProperties, TSize& AMinContentSize,
                       TgwCustomEditViewInfo* AViewInfo, TSize& ASize) override;
  void PrepareTextOutput(TgwCanvas* ACanvas, TgwCustomTextEditViewInfo* AViewInfo) override;
};

// --- The popup's content -----------------------------------------------------------------

// The memo of a blob popup: Enter, Esc, F4 and Alt+Up/Down close the popup
// with OK or Cancel.
class TgwPopupMemo : public TgwMemo {
  GW_CLASS(TgwPopupMemo, TgwMemo)

public:
  TgwPopupMemo(TComponent* AOwner, TgwCustomBlobEdit* ABlobEdit);
  TgwCustomBlobEdit* BlobEdit() const { return FBlobEdit.Get(); }
  void KeyDown(Word& Key, TShiftState Shift) override;

private:
  TWeakRef<TgwCustomBlobEdit> FBlobEdit;
};

// The picture editor of a blob popup, closed by the same keys.
class TgwPopupImage : public TgwImage {
  GW_CLASS(TgwPopupImage, TgwImage)

public:
  TgwPopupImage(TComponent* AOwner, TgwCustomBlobEdit* ABlobEdit);
  TgwCustomBlobEdit* BlobEdit() const { return FBlobEdit.Get(); }
  void KeyDown(Word& Key, TShiftState Shift) override;

private:
  TWeakRef<TgwCustomBlobEdit> FBlobEdit;
};

// The character that opened a memo popup may replace the memo's text.
class TgwBlobEditPopupWindow : public TgwPopupEditPopupWindow {
  GW_CLASS(TgwBlobEditPopupWindow, TgwPopupEditPopupWindow)

public:
  using TgwPopupEditPopupWindow::TgwPopupEditPopupWindow;
  void ForwardCharToFocus(char32_t AChar) override;
};

// --- Editor ------------------------------------------------------------------------------

class TgwCustomBlobEdit : public TgwEditorOf<TgwCustomPopupEdit, TgwCustomBlobEditProperties> {
  GW_CLASS(TgwCustomBlobEdit, TgwCustomPopupEdit)

public:
  explicit TgwCustomBlobEdit(TComponent* AOwner) : TgwCustomBlobEdit(AOwner, false) {}
  TgwCustomBlobEdit(TComponent* AOwner, bool AIsInplace);
  ~TgwCustomBlobEdit() override;
  void BeforeDestruction() override;

  // The memo or picture editor of the popup, nil before the first one.
  TgwCustomEdit* PopupEdit() const { return FPopupEdit.get(); }
  TgwPopupMemo* PopupMemo() const;
  TgwPopupImage* PopupImage() const;
  TgwButton* OkButton() const { return FOkButton.get(); }
  TgwButton* CancelButton() const { return FCancelButton.get(); }
  Integer ButtonWidth() const { return FButtonWidth; }
  GW_EVENT_PROPERTY(TgwImageEditGraphicClassEvent, OnGetGraphicClass)

  virtual void CreatePopupContent();
  virtual void DestroyPopupContent();
  virtual void HandleContentEditing(TObject* Sender, bool& CanEdit);
  // Closes the popup as OK (mrOk) or Cancel (mrCancel) did.
  void CloseWithResult(TModalResult AResult);
  TGraphicClass GetPictureGraphicClass(bool APastingFromClipboard);

  void PreparePopup() override;
  void PositionPopup() override;
  TWinControl* PopupFocusControl() override;
  TSize CalcPopupContentSize() override;
  bool HasPopupContent() override { return FPopupEdit != nullptr; }
  void SyncDisplayFromValue() override;
  bool KeepsDrawValue() const override { return false; }
  void RespondToPropertiesChange(TgwCustomEditProperties* AProperties) override;
  void ReadShownText(Variant& AValue) const override;
  void ReadCurrentValue(Variant& AValue) const override;
  void CurrentText(String& AText) const override;
  bool AssignTextInput(const String& AText) override;
  void ReplaceText(const String& AText) override;
  void ApplyDataValueLocked(const Variant& AValue) override;
  void RefreshShownText() override;

protected:
  void SetUpBlobEdit();
  void HandlePopupClosed() override;

private:
  bool IsMemoKind() const { return ActiveProperties()->BlobEditKind() == bekMemo; }
  template <class T> T* EnsurePopupEdit();
  void PrepareMemo();
  void PrepareImage();
  void PrepareButtons();
  TgwButton* PrepareButton(std::unique_ptr<TgwButton>& AButton, const String& ACaption,
                           TModalResult AResult);
  void PlaceButtons();
  void ContentChanged(TObject* Sender);
  void ButtonClicked(TObject* Sender);
  void ImageLoadEnded(TObject* Sender, TgwCloseUpReason AReason);
  void AnswerGraphicClass(TObject* Sender, bool APasting, TGraphicClass& AClass);
  void AnswerItemGraphicClass(TObject* AItem, Integer ARecordIndex, bool APasting,
                              TGraphicClass& AClass);
  bool IsReadOnlyPopup();
  void SavePopupValue();
  void FireValueChanging(TgwCloseUpReason AReason);
  void FireAssignPicture(TPicture* APicture);

  Integer FButtonWidth = 0;
  std::unique_ptr<TgwButton> FCancelButton;
  std::unique_ptr<TgwButton> FOkButton;
  std::unique_ptr<TgwCustomEdit> FPopupEdit;
  TgwImageEditGraphicClassEvent FOnGetGraphicClass;
};

class TgwBlobEdit : public TgwEditorOf<TgwCustomBlobEdit, TgwBlobEditProperties> {
  GW_CLASS(TgwBlobEdit, TgwCustomBlobEdit)

public:
  explicit TgwBlobEdit(TComponent* AOwner) : TgwBlobEdit(AOwner, false) {}
  TgwBlobEdit(TComponent* AOwner, bool AIsInplace);
};

// Builds the blob icons and registers "BlobEdit" with the editor kinds.
TUnit gwBlobEditUnit();
