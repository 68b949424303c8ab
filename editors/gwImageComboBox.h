#pragma once
// The image combo box: a fixed-list combo box whose items pair a
// description and an image with a value. The edit value is the chosen
// item's Value; the text area shows its image and description, the popup
// every item with its image (from LargeImages when given). In cells it
// paints image and description without a control.

#include <memory>

#include "editors/framework/gwDropDownEdit.h"
#include "editors/gwEditorsFwd.h"
#include "platform/classes/Collections.h"

class TChangeLink;
class TCustomImageList;

GW_ENUM(TgwImageAlign, iaLeft, iaRight);

class TgwImageComboBoxItem : public TCollectionItem {
  GW_CLASS(TgwImageComboBoxItem, TCollectionItem)

public:
  // Numbered after its position when the owner's Images hold an image for
  // every item, the new one included; otherwise -1.
  explicit TgwImageComboBoxItem(TCollection* ACollection);
  void Assign(TPersistent* Source) override;

  const String& Description() const { return FDescription; }
  void SetDescription(const String& Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }
  const Variant& Value() const { return FValue; }
  // Only a value of another type or content counts as a change.
  void SetValue(const Variant& Value);
  bool IsTagStored() const { return FTag != 0; }
  bool IsValueStored() const;

private:
  String FDescription;
  Integer FImageIndex = -1;
  Integer FTag = 0;
  Variant FValue;
};

class TgwImageComboBoxItems : public TOwnedCollection {
  GW_CLASS(TgwImageComboBoxItems, TOwnedCollection)

public:
  using TOwnedCollection::TOwnedCollection;
  TgwImageComboBoxItem* Add() { return static_cast<TgwImageComboBoxItem*>(TCollection::Add()); }
  TgwImageComboBoxItem* Item(Integer AIndex) const {
    return static_cast<TgwImageComboBoxItem*>(Items(AIndex));
  }

protected:
  void Update(TCollectionItem* Item) override;
};

class TgwCustomImageComboBoxProperties : public TgwCustomComboBoxProperties {
  GW_CLASS(TgwCustomImageComboBoxProperties, TgwCustomComboBoxProperties)

public:
  explicit TgwCustomImageComboBoxProperties(TPersistent* AOwner);
  ~TgwCustomImageComboBoxProperties() override;
  void Assign(TPersistent* Source) override;

  const String& DefaultDescription() const { return FDefaultDescription; }
  void SetDefaultDescription(const String& Value);
  Integer DefaultImageIndex() const { return FDefaultImageIndex; }
  void SetDefaultImageIndex(Integer Value);
  TgwImageAlign ImageAlign() const { return FImageAlign; }
  void SetImageAlign(TgwImageAlign Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TgwImageComboBoxItems* Items() const { return FItems.get(); }
  // Copies the given items; always a change.
  void SetItems(TgwImageComboBoxItems* Value);
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* Value);
  bool MultiLineText() const { return FMultiLineText; }
  void SetMultiLineText(bool Value);
  bool ShowDescriptions() const { return FShowDescriptions; }
  void SetShowDescriptions(bool Value);
  // The popup rows' images: LargeImages when given, else Images.
  TCustomImageList* RowImages() const { return FLargeImages ? FLargeImages : FImages; }

  // The first item whose Value is identical (Null finds a Null item).
  TgwImageComboBoxItem* ItemByValue(const Variant& AValue) const;
  // Compared without case; nothing while descriptions are hidden.
  TgwImageComboBoxItem* ItemByDescription(const String& AText) const;
  // Text and image of an item, or of the defaults without one; the text is
  // empty unless for editing or shown.
  virtual void GetItemDisplay(TgwImageComboBoxItem* AItem, String& AText, bool AForEditing,
                              Integer& AImageIndex) const;
  void GetDisplayTextAndImage(const Variant& AValue, String& AText, Integer& AImageIndex) const;

  void ForgetComponent(TComponent* AComponent) override;
  Byte DisplayFormatFlags() const override { return 0; }
  TClassOf<TgwCustomEditViewData> ViewDataType() const override;
  bool IsFilterable() const override { return false; }
  TClassOf<TgwCustomEdit> EditorType() const override;
  TClassOf<TgwCustomEditViewInfo> ViewInfoType() const override;
  // Equal texts, and with Images equal image indexes too.
  bool AreValuesEqual(const Variant& AValue1, const Variant& AValue2) override;
  WideString ValueToDisplayText(const Variant& AEditValue) override;
  Cardinal ButtonCapabilityFlags() const override;
  bool IsValueShowable(const Variant&) const override { return true; }
  // The description, shown or not.
  void ConvertToDisplayValue(const Variant& AEditValue, Variant& ADisplayValue,
                             bool AIsInplace) override;
  TgwEditValueSource IsRawTextEditing(bool) const override { return TgwEditValueSource::Value; }
  bool IsLookupItemText(const String& AText) const override;

private:
  void ImageListChanged(TObject* Sender);

  String FDefaultDescription;
  Integer FDefaultImageIndex = -1;
  TgwImageAlign FImageAlign = iaLeft;
  TCustomImageList* FImages = nullptr;
  std::unique_ptr<TChangeLink> FImagesLink;
  std::unique_ptr<TgwImageComboBoxItems> FItems;
  TCustomImageList* FLargeImages = nullptr;
  std::unique_ptr<TChangeLink> FLargeImagesLink;
  bool FMultiLineText = false;
  bool FShowDescriptions = true;
};

class TgwImageComboBoxProperties : public TgwCustomImageComboBoxProperties {
  GW_CLASS(TgwImageComboBoxProperties, TgwCustomImageComboBoxProperties)

public:
  using TgwCustomImageComboBoxProperties::TgwCustomImageComboBoxProperties;
};

// The text area: the image beside the description (or centred alone).
class TgwImageComboBoxViewInfo : public TgwCustomTextEditViewInfo {
  GW_CLASS(TgwImageComboBoxViewInfo, TgwCustomTextEditViewInfo)

public:
  void PaintContent(TgwCanvas* Canvas) override;
  void ShiftBy(Integer DX, Integer DY) override;
  bool CopyFrom(TgwContainerViewInfo* Other) override;

  TRect ImageRect;
  bool ShowDescriptions = true;
  TgwImageAlign ImageAlign = iaLeft;
  Integer ImageIndex = -1;
  TCustomImageList* Images = nullptr;
};

class TgwImageComboBoxViewData : public TgwCustomDropDownEditViewData {
  GW_CLASS(TgwImageComboBoxViewData, TgwCustomDropDownEditViewData)

public:
  using TgwCustomDropDownEditViewData::TgwCustomDropDownEditViewData;
  TgwCustomImageComboBoxProperties* ImageProperties() const;

  bool DrawsAsComboBox() const override { return true; }
  void LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos, Integer AButton,
              TShiftState AShift, TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void AfterLayOut(TgwCanvas* ACanvas, const Variant& AValue,
                   TgwCustomEditViewInfo* AViewInfo) override;
  void DisplayValueToText(const Variant& AValue, TgwCustomTextEditViewInfo* AViewInfo) override;
  void TextForValue(const Variant& AValue, String& AText) override;
  void GetContentExtra(TgwCanvas* ACanvas, const Variant& AValue,
                       const TgwEditSizeProperties& ASizeProperties, TSize& ASize) override;
};

// The popup list: owner-drawn rows of image and description, wrapped when
// MultiLineText is on.
class TgwImageComboBoxListBox : public TgwComboBoxListBox {
  GW_CLASS(TgwImageComboBoxListBox, TgwComboBoxListBox)

public:
  using TgwComboBoxListBox::TgwComboBoxListBox;
  // The row width wrapped descriptions are measured against.
  Integer MeasuringWidth() const { return FMeasuringWidth; }
  void SetMeasuringWidth(Integer Value) { FMeasuringWidth = Value; }
  // The widest row: image cell and description.
  virtual Integer WidestRowWidth();
  // The height of the first ACount rows, the measuring width narrowed by
  // the scroll bar when it will show.
  Integer HeightForRows(Integer ACount, Integer AMaxHeight);
  using TgwComboBoxListBox::HeightForRows;
  // Rows of their own heights, always.
  void ApplyRowSettings() override;

protected:
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  void MeasureItem(Integer Index, Integer& Height) override;

private:
  TgwCustomImageComboBoxProperties* ImageProperties() const;
  // The row's image cell at the image side; empty without row images.
  TRect ImageCell(const TRect& ARow) const;

  Integer FMeasuringWidth = 0;
};

class TgwImageComboBoxLookupData : public TgwComboBoxLookupData {
  GW_CLASS(TgwImageComboBoxLookupData, TgwComboBoxLookupData)

public:
  using TgwComboBoxLookupData::TgwComboBoxLookupData;
  void ItemText(Integer AIndex, String& AText) const override;
  Integer ItemCount() const override;
  TgwCustomEditListBoxClass ListBoxClass() const override;
  // The current item follows the edit value; the text plays no part.
  void SyncItemIndexWithText() override;

private:
  TgwCustomImageComboBoxProperties* ImageProperties() const;
};

class TgwCustomImageComboBox
    : public TgwEditorOf<TgwCustomComboBox, TgwCustomImageComboBoxProperties> {
  GW_CLASS(TgwCustomImageComboBox, TgwCustomComboBox)

public:
  explicit TgwCustomImageComboBox(TComponent* AOwner) : TgwCustomImageComboBox(AOwner, false) {}
  TgwCustomImageComboBox(TComponent* AOwner, bool AIsInplace);

  bool IsCharValid(TKeyChar AChar) const override;
  TObject* CurrentLookupEntry() const override { return nullptr; }
  void ValueForItemIndex(Integer AIndex, Variant& AValue) override;
  // The value of the current item; the shown text plays no part.
  void DisplayToEditValue(const Variant& ADisplay, Variant& AValue, bool AFocused) override;
  void ReadEditingValue(Variant& AValue) const override;
  void SyncDisplayFromValue() override;
  void UpdateDrawValue() override;
  TSize CalcPopupContentSize() override;

protected:
  void SetUpImageComboBox();

private:
  TgwImageComboBoxItem* CurrentItem() const;
};

class TgwImageComboBox : public TgwEditorOf<TgwCustomImageComboBox, TgwImageComboBoxProperties> {
  GW_CLASS(TgwImageComboBox, TgwCustomImageComboBox)

public:
  explicit TgwImageComboBox(TComponent* AOwner) : TgwImageComboBox(AOwner, false) {}
  TgwImageComboBox(TComponent* AOwner, bool AIsInplace);
};

// Filter values of an image combo column are picked from its items.
class TgwFilterImageComboBoxHelper
    : public TgwKindSettingsFilterHelper<
          TgwFilterHelperFor<TgwFilterComboBoxHelper, TgwImageComboBox>,
          TgwCustomImageComboBoxProperties> {
  GW_CLASS(TgwFilterImageComboBoxHelper, TgwFilterComboBoxHelper)

public:
  void CollectAllowedOperators(TgwCustomEditProperties* AProperties,
                               TgwValueTypeClass AValueTypeClass, bool ARangesAllowed,
                               TgwFilterControlOperators& AOperators) const override;

protected:
  void AdjustKindProperties(TgwCustomImageComboBoxProperties& AProperties) const override;
};

// Registers "ImageComboBox" with the editor kinds and its filter helper.
TUnit gwImageComboBoxUnit();
