#include "editors/gwImageComboBox.h"

#include <algorithm>

#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "data/gwVariants.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwListBox.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageLists.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/StrUtils.h"

namespace {

TgwCustomImageComboBoxProperties* OwnerProperties(const TCollection* ACollection) {
  auto* Owned = dynamic_cast<const TOwnedCollection*>(ACollection);
  return Owned ? dynamic_cast<TgwCustomImageComboBoxProperties*>(Owned->Owner()) : nullptr;
}

bool SameVariant(const Variant& A, const Variant& B) {
  return VarType(A) == VarType(B) && (VarIsNull(A) || VarIsEmpty(A) || A == B);
}

} // namespace

// --- Items -------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwImageComboBoxItem) {
  using T = TgwImageComboBoxItem;
  Class.Property("Description", &T::Description, &T::SetDescription).Stored(true);
  Class.Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex).Default(-1);
  Class.Property("Tag", &T::Tag, &T::SetTag).Stored(&T::IsTagStored);
  Class.Property("Value", &T::Value, &T::SetValue).Stored(&T::IsValueStored);
}

TgwImageComboBoxItem::TgwImageComboBoxItem(TCollection* ACollection)
    : TCollectionItem(ACollection), FValue(Null()) {
  TgwCustomImageComboBoxProperties* Owner = OwnerProperties(ACollection);
  TCustomImageList* Images = Owner ? Owner->Images() : nullptr;
  if (Images && ACollection && Images->Count() >= ACollection->Count())
    FImageIndex = ACollection->Count() - 1;
}

void TgwImageComboBoxItem::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwImageComboBoxItem*>(Source);
  if (!Other) return TCollectionItem::Assign(Source);
  SetDescription(Other->FDescription);
  SetImageIndex(Other->FImageIndex);
  SetTag(Other->FTag);
  SetValue(Other->FValue);
}

void TgwImageComboBoxItem::SetDescription(const String& Value) {
  if (FDescription == Value) return;
  FDescription = Value;
  Changed(false);
}

void TgwImageComboBoxItem::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

void TgwImageComboBoxItem::SetValue(const Variant& Value) {
  if (SameVariant(FValue, Value)) return;
  FValue = Value;
  Changed(false);
}

bool TgwImageComboBoxItem::IsValueStored() const {
  return !VarIsNull(FValue);
}

GW_DEFINE_CLASS(TgwImageComboBoxItems) {}

void TgwImageComboBoxItems::Update(TCollectionItem*) {
  if (auto* Owner = dynamic_cast<TgwCustomEditProperties*>(this->Owner())) Owner->RaiseChanged();
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomImageComboBoxProperties) {}

TgwCustomImageComboBoxProperties::TgwCustomImageComboBoxProperties(TPersistent* AOwner)
    : TgwCustomComboBoxProperties(AOwner), FImagesLink(std::make_unique<TChangeLink>()),
      FItems(std::make_unique<TgwImageComboBoxItems>(this, TgwImageComboBoxItem::StaticClass())),
      FLargeImagesLink(std::make_unique<TChangeLink>()) {
  SetDropDownListStyle(lsFixedList);
  FImagesLink->SetOnChange(TNotifyEvent(this, &TgwCustomImageComboBoxProperties::ImageListChanged));
  FLargeImagesLink->SetOnChange(
      TNotifyEvent(this, &TgwCustomImageComboBoxProperties::ImageListChanged));
}

TgwCustomImageComboBoxProperties::~TgwCustomImageComboBoxProperties() {
  FImagesLink->SetOnChange(nullptr);
  FLargeImagesLink->SetOnChange(nullptr);
}

void TgwCustomImageComboBoxProperties::ImageListChanged(TObject*) {
  RaiseChanged();
}

void TgwCustomImageComboBoxProperties::SetDefaultDescription(const String& Value) {
  if (FDefaultDescription == Value) return;
  FDefaultDescription = Value;
  RaiseChanged();
}

void TgwCustomImageComboBoxProperties::SetDefaultImageIndex(Integer Value) {
  if (FDefaultImageIndex == Value) return;
  FDefaultImageIndex = Value;
  RaiseChanged();
}

void TgwCustomImageComboBoxProperties::SetImageAlign(TgwImageAlign Value) {
  if (FImageAlign == Value) return;
  FImageAlign = Value;
  RaiseChanged();
}

void TgwCustomImageComboBoxProperties::SetImages(TCustomImageList* Value) {
  gwAssignImageListField(Value, FImages, FImagesLink.get(), FreeNotificator());
}

void TgwCustomImageComboBoxProperties::SetLargeImages(TCustomImageList* Value) {
  gwAssignImageListField(Value, FLargeImages, FLargeImagesLink.get(), FreeNotificator());
}

void TgwCustomImageComboBoxProperties::SetItems(TgwImageComboBoxItems* Value) {
  FItems->Assign(Value);
  RaiseChanged();
}

void TgwCustomImageComboBoxProperties::SetMultiLineText(bool Value) {
  if (FMultiLineText == Value) return;
  FMultiLineText = Value;
  RaiseChanged();
}

void TgwCustomImageComboBoxProperties::SetShowDescriptions(bool Value) {
  if (FShowDescriptions == Value) return;
  FShowDescriptions = Value;
  RaiseChanged();
}

void TgwCustomImageComboBoxProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomImageComboBoxProperties*>(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomComboBoxProperties::Assign(Source);
    if (!Other) return;
    SetDefaultDescription(Other->FDefaultDescription);
    SetDefaultImageIndex(Other->FDefaultImageIndex);
    SetImageAlign(Other->FImageAlign);
    SetImages(Other->FImages);
    SetItems(Other->FItems.get());
    SetLargeImages(Other->FLargeImages);
    SetMultiLineText(Other->FMultiLineText);
    SetShowDescriptions(Other->FShowDescriptions);
  });
}

TgwImageComboBoxItem* TgwCustomImageComboBoxProperties::ItemByValue(const Variant& AValue) const {
  for (Integer I = 0; I < FItems->Count(); ++I)
    if (gwVariantsIdentical(FItems->Item(I)->Value(), AValue)) return FItems->Item(I);
  return nullptr;
}

TgwImageComboBoxItem*
TgwCustomImageComboBoxProperties::ItemByDescription(const String& AText) const {
  if (!FShowDescriptions) return nullptr;
  for (Integer I = 0; I < FItems->Count(); ++I)
    if (gwTextsEqual(FItems->Item(I)->Description(), AText, false)) return FItems->Item(I);
  return nullptr;
}

void TgwCustomImageComboBoxProperties::GetItemDisplay(TgwImageComboBoxItem* AItem, String& AText,
                                                      bool AForEditing,
                                                      Integer& AImageIndex) const {
  AText.clear();
  if (AForEditing || FShowDescriptions) AText = AItem ? AItem->Description() : FDefaultDescription;
  AImageIndex = AItem ? AItem->ImageIndex() : FDefaultImageIndex;
}

void TgwCustomImageComboBoxProperties::GetDisplayTextAndImage(const Variant& AValue, String& AText,
                                                              Integer& AImageIndex) const {
  GetItemDisplay(ItemByValue(AValue), AText, false, AImageIndex);
}

void TgwCustomImageComboBoxProperties::ForgetComponent(TComponent* AComponent) {
  TgwCustomComboBoxProperties::ForgetComponent(AComponent);
  bool Changed = false;
  for (TCustomImageList** Field : {&FImages, &FLargeImages})
    if (*Field && *Field == AComponent) {
      *Field = nullptr;
      Changed = true;
    }
  if (Changed) RaiseChanged();
}

TClassOf<TgwCustomEditViewData> TgwCustomImageComboBoxProperties::ViewDataType() const {
  return TgwImageComboBoxViewData::StaticClass();
}

TClassOf<TgwCustomEdit> TgwCustomImageComboBoxProperties::EditorType() const {
  return TgwImageComboBox::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomImageComboBoxProperties::ViewInfoType() const {
  return TgwImageComboBoxViewInfo::StaticClass();
}

bool TgwCustomImageComboBoxProperties::AreValuesEqual(const Variant& AValue1,
                                                      const Variant& AValue2) {
  String Text1, Text2;
  Integer Image1 = -1, Image2 = -1;
  GetDisplayTextAndImage(AValue1, Text1, Image1);
  GetDisplayTextAndImage(AValue2, Text2, Image2);
  return Text1 == Text2 && (!FImages || Image1 == Image2);
}

WideString TgwCustomImageComboBoxProperties::ValueToDisplayText(const Variant& AEditValue) {
  Variant Display;
  ConvertToDisplayValue(AEditValue, Display, false);
  return StringToWide(VarToStr(Display));
}

Cardinal TgwCustomImageComboBoxProperties::ButtonCapabilityFlags() const {
  Cardinal Flags = Buttons()->Count() > 0 ? 0x33C : 0x31C;
  if (FShowDescriptions) Flags |= 0x40;
  return Flags;
}

void TgwCustomImageComboBoxProperties::ConvertToDisplayValue(const Variant& AEditValue,
                                                             Variant& ADisplayValue, bool) {
  String Text;
  Integer Image = -1;
  GetItemDisplay(ItemByValue(AEditValue), Text, true, Image);
  ADisplayValue = Text;
}

bool TgwCustomImageComboBoxProperties::IsLookupItemText(const String& AText) const {
  return ItemByDescription(AText) != nullptr;
}

GW_DEFINE_CLASS(TgwImageComboBoxProperties) {
  using T = TgwImageComboBoxProperties;
  Class.Property("Alignment", &T::Alignment, &T::SetAlignment).Stored(&T::IsAlignmentStored);
  Class.Property("AssignedValues", &T::AssignedValues,
                 [](T* P, TgwTextEditPropertiesValues* V) { P->SetAssignedValues(V); });
  Class.Property("ClearKey", &T::ClearKey, &T::SetClearKey).Default(0);
  Class.Property("DefaultDescription", &T::DefaultDescription, &T::SetDefaultDescription);
  Class.Property("DefaultImageIndex", &T::DefaultImageIndex, &T::SetDefaultImageIndex).Default(-1);
  Class.Property("DropDownRows", &T::DropDownRows, &T::SetDropDownRows).Default(8);
  Class.Property("ImageAlign", &T::ImageAlign, &T::SetImageAlign).Default(iaLeft);
  Class.Property("Images", &T::Images, &T::SetImages);
  Class.Property("ImeMode", &T::ImeMode, &T::SetImeMode).Default(imDontCare);
  Class.Property("ImeName", &T::ImeName, &T::SetImeName);
  gwPublishDropDownSettings(Class);
  Class.Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost).Default(false);
  Class.Property("ImmediateUpdateText", &T::ImmediateUpdateText, &T::SetImmediateUpdateText)
      .Default(false);
  Class.Property("Items", &T::Items, &T::SetItems);
  Class.Property("LargeImages", &T::LargeImages, &T::SetLargeImages);
  Class.Property("MultiLineText", &T::MultiLineText, &T::SetMultiLineText).Default(false);
  Class.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Stored(&T::IsReadOnlyStored);
  Class.Property("Revertable", &T::Revertable, &T::SetRevertable).Default(false);
  Class.Property("ShowDescriptions", &T::ShowDescriptions, &T::SetShowDescriptions).Default(true);
  Class.Property("ValidateOnEnter", &T::ValidateOnEnter, &T::SetValidateOnEnter).Default(true);
  Class.Property("OnButtonClick", &T::OnButtonClick, &T::SetOnButtonClick);
  Class.Property("OnChange", &T::OnChange, &T::SetOnChange);
  Class.Property("OnCloseQuery", &T::OnCloseQuery, &T::SetOnCloseQuery);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
  Class.Property("OnValidate", &T::OnValidate, &T::SetOnValidate);
}

// --- View info ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwImageComboBoxViewInfo) {}

void TgwImageComboBoxViewInfo::PaintContent(TgwCanvas* Canvas) {
  if (!Canvas->IsAreaVisible(Bounds)) return;
  TgwCustomTextEditViewInfo::PaintContent(Canvas);
  if (!gwHasListImage(Images, ImageIndex)) return;
  Canvas->PushClipRegion();
  TryFinally(
      [&] {
        TRect Clip;
        gwIntersectRects(Clip, ImageRect, BorderRect);
        Canvas->IntersectClip(Clip);
        if (IsTransparentNow())
          Images->Draw(Canvas->PlatformCanvas(), ImageRect.Left, ImageRect.Top, ImageIndex,
                       Enabled);
        else
          gwDrawImageListGlyph(Canvas, Images, ImageIndex, ImageRect, BackgroundColor, Enabled,
                               nullptr);
      },
      [&] { Canvas->PopClipRegion(); });
}

void TgwImageComboBoxViewInfo::ShiftBy(Integer DX, Integer DY) {
  TgwCustomTextEditViewInfo::ShiftBy(DX, DY);
  ImageRect = gwShiftRect(ImageRect, DX, DY);
}

bool TgwImageComboBoxViewInfo::CopyFrom(TgwContainerViewInfo* Other) {
  const bool Result = TgwCustomTextEditViewInfo::CopyFrom(Other);
  if (auto* From = dynamic_cast<TgwImageComboBoxViewInfo*>(Other)) {
    ImageRect = From->ImageRect;
    ShowDescriptions = From->ShowDescriptions;
    ImageAlign = From->ImageAlign;
    ImageIndex = From->ImageIndex;
    Images = From->Images;
  }
  return Result;
}

// --- View data ---------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwImageComboBoxViewData) {}

TgwCustomImageComboBoxProperties* TgwImageComboBoxViewData::ImageProperties() const {
  return static_cast<TgwCustomImageComboBoxProperties*>(Properties());
}

void TgwImageComboBoxViewData::LayOut(TgwCanvas* ACanvas, const TRect& ABounds,
                                      const TPoint& AMousePos, Integer AButton, TShiftState AShift,
                                      TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  TgwCustomDropDownEditViewData::LayOut(ACanvas, ABounds, AMousePos, AButton, AShift, AViewInfo,
                                        AIsMouseEvent);
  auto* Info = static_cast<TgwImageComboBoxViewInfo*>(AViewInfo);
  TgwCustomImageComboBoxProperties* P = ImageProperties();
  Info->ImageAlign = P->ImageAlign();
  Info->Images = P->Images();
  Info->ShowDescriptions = P->ShowDescriptions();
  const TRect K = Info->ClientRect;
  TRect T = K;
  Info->ImageRect = {};
  if (TCustomImageList* Images = P->Images()) {
    TRect& I = Info->ImageRect;
    I = {K.Left + 2, K.Top, K.Right - 2, K.Bottom};
    const Integer W = Images->Width();
    const Integer H = Images->Height();
    if (W >= I.Width())
      T.Left = T.Right;
    else if (!P->ShowDescriptions()) {
      I.Left += (I.Width() - W) / 2;
      I.Right = I.Left + W;
    } else if (P->ImageAlign() == iaRight) {
      I.Left = I.Right - W;
      T.Right = I.Right - W - 2;
    } else {
      I.Right = I.Left + W;
      T.Left = I.Left + W + 2;
    }
    if (H < I.Height()) {
      I.Top += (I.Height() - H) / 2;
      I.Bottom = I.Top + H;
    }
  }
  Info->TextRect = {T.Left + 2, T.Top + 1, std::max(T.Left + 2, T.Right - 2), T.Bottom - 1};
  if (!P->ShowDescriptions()) Info->Text.clear();
}

void TgwImageComboBoxViewData::AfterLayOut(TgwCanvas* ACanvas, const Variant& AValue,
                                           TgwCustomEditViewInfo* AViewInfo) {
  TgwCustomDropDownEditViewData::AfterLayOut(ACanvas, AValue, AViewInfo);
  auto* Info = static_cast<TgwImageComboBoxViewInfo*>(AViewInfo);
  String Text;
  ImageProperties()->GetDisplayTextAndImage(AValue, Text, Info->ImageIndex);
}

void TgwImageComboBoxViewData::DisplayValueToText(const Variant&,
                                                  TgwCustomTextEditViewInfo* AViewInfo) {
  auto* Edit = dynamic_cast<TgwCustomImageComboBox*>(this->Edit());
  auto* Info = dynamic_cast<TgwImageComboBoxViewInfo*>(AViewInfo);
  if (!Edit || !Info) return;
  TgwCustomImageComboBoxProperties* P = ImageProperties();
  const Integer Key = Edit->ItemIndex();
  TgwImageComboBoxItem* Item = Key >= 0 && Key < P->Items()->Count()
                                   ? P->Items()->Item(Key)
                                   : P->ItemByValue(Edit->EditValue());
  P->GetItemDisplay(Item, Info->Text, false, Info->ImageIndex);
  Info->ForgetTextRows();
}

void TgwImageComboBoxViewData::TextForValue(const Variant& AValue, String& AText) {
  Integer Image = -1;
  ImageProperties()->GetDisplayTextAndImage(AValue, AText, Image);
}

void TgwImageComboBoxViewData::GetContentExtra(TgwCanvas* ACanvas, const Variant& AValue,
                                               const TgwEditSizeProperties& ASizeProperties,
                                               TSize& ASize) {
  TgwCustomDropDownEditViewData::GetContentExtra(ACanvas, AValue, ASizeProperties, ASize);
  if (TCustomImageList* Images = ImageProperties()->Images()) {
    ASize.cy = std::max(ASize.cy, Images->Height());
    ASize.cx += Images->Width() + 5;
  } else {
    ASize.cx += 1;
  }
}

// --- Popup list --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwImageComboBoxListBox) {}

TgwCustomImageComboBoxProperties* TgwImageComboBoxListBox::ImageProperties() const {
  return ComboBox()
             ? dynamic_cast<TgwCustomImageComboBoxProperties*>(ComboBox()->ActiveProperties())
             : nullptr;
}

TRect TgwImageComboBoxListBox::ImageCell(const TRect& ARow) const {
  TgwCustomImageComboBoxProperties* P = ImageProperties();
  TCustomImageList* Images = P ? P->RowImages() : nullptr;
  if (!Images) return {};
  TRect Cell = ARow;
  if (P->ImageAlign() == iaRight)
    Cell.Left = Cell.Right - (Images->Width() + 4);
  else
    Cell.Right = Cell.Left + Images->Width() + 4;
  return Cell;
}

void TgwImageComboBoxListBox::MeasureItem(Integer Index, Integer& Height) {
  TgwCustomImageComboBoxProperties* P = ImageProperties();
  if (!P || Index < 0 || Index >= P->Items()->Count()) return;
  Integer Width = FMeasuringWidth - 2;
  Integer ImageHeight = 0;
  if (TCustomImageList* Images = P->RowImages()) {
    Width -= Images->Width() + 4;
    ImageHeight = Images->Height() + 2;
  }
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  if (P->MultiLineText() && Width > 0) {
    TRect R{0, 0, Width, 0};
    String Text = P->Items()->Item(Index)->Description();
    DrawText(C->Handle(), Text, &R, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    Height = std::max(ImageHeight, R.Height() + 2);
  } else {
    Height = std::max(C->TextHeight("Wg") + 2, ImageHeight);
  }
}

void TgwImageComboBoxListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  TgwCustomImageComboBoxProperties* P = ImageProperties();
  if (OnDrawItem() || !P) return TgwComboBoxListBox::DrawItem(Index, Rect, State);
  TCanvas* C = Canvas();
  C->FillRect(Rect);
  if (Index < 0 || Index >= P->Items()->Count()) return;
  TgwImageComboBoxItem* Item = P->Items()->Item(Index);
  const UINT Flags =
      UINT(DrawTextBiDiModeFlags(P->MultiLineText() ? DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX
                                                    : DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX));
  TRect Text = Rect;
  if (BiDiMode() != bdLeftToRight)
    Text.Right -= 2;
  else
    Text.Left += 2;
  if (TCustomImageList* Images = P->RowImages()) {
    const TRect Cell = ImageCell(Rect);
    if (gwHasListImage(Images, Item->ImageIndex()))
      Images->Draw(C, Cell.Left + 1, (Cell.Top + Cell.Bottom - Images->Height()) / 2,
                   Item->ImageIndex(), Enabled());
    if (Cell.Left > Text.Left)
      Text.Right = Cell.Left;
    else if (Cell.Right < Text.Right)
      Text.Left = Cell.Right;
  }
  if (Text.Width() <= 0 || Text.Height() <= 0) return;
  C->Brush()->SetStyle(bsClear);
  String Description = Item->Description();
  TRect R = Text;
  DrawText(C->Handle(), Description, &R, Flags);
}

void TgwImageComboBoxListBox::ApplyRowSettings() {
  SetStyle(lbOwnerDrawVariable);
  HandleNeeded();
}

Integer TgwImageComboBoxListBox::HeightForRows(Integer ACount, Integer AMaxHeight) {
  TgwCustomImageComboBoxProperties* P = ImageProperties();
  TgwCustomComboBox* Combo = ComboBox();
  if (!P || !Combo) return 0;
  FMeasuringWidth = 0;
  if (P->MultiLineText() && Combo->PopupWindow()) {
    const TRect E = Combo->PopupWindow()->PopupViewInfo()->GetClientExtent();
    FMeasuringWidth = Combo->PopupAnchorRect().Width() - E.Left - E.Right;
  }
  Integer Height = TgwComboBoxListBox::HeightForRows(ACount);
  if (P->MultiLineText() && (Height > AMaxHeight || ACount < P->Items()->Count())) {
    FMeasuringWidth -= gwScrollBarThickness().cx;
    Height = TgwComboBoxListBox::HeightForRows(ACount);
  }
  return Height;
}

Integer TgwImageComboBoxListBox::WidestRowWidth() {
  TgwCustomImageComboBoxProperties* P = ImageProperties();
  if (!P) return 0;
  TgwComboBoxLookupData* Lookup = ComboBox() ? ComboBox()->ComboLookupData() : nullptr;
  TCustomImageList* Images = P->RowImages();
  const Integer Cell = Images ? Images->Width() + 8 : 4;
  // The descriptions are the lookup's texts: measured there, not at every opening.
  Integer Result = Cell + (Lookup ? Lookup->WidestItemWidth(Font()) : 0);
  if (P->DropDownRows() < P->Items()->Count()) Result += gwScrollBarThickness().cx;
  return Result;
}

// --- Lookup data -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwImageComboBoxLookupData) {}

TgwCustomImageComboBoxProperties* TgwImageComboBoxLookupData::ImageProperties() const {
  return OwnerEdit()
             ? dynamic_cast<TgwCustomImageComboBoxProperties*>(gwEditActiveProperties(OwnerEdit()))
             : nullptr;
}

void TgwImageComboBoxLookupData::ItemText(Integer AIndex, String& AText) const {
  TgwCustomImageComboBoxProperties* P = ImageProperties();
  AText.clear();
  if (P && AIndex >= 0 && AIndex < P->Items()->Count())
    AText = P->Items()->Item(AIndex)->Description();
}

Integer TgwImageComboBoxLookupData::ItemCount() const {
  TgwCustomImageComboBoxProperties* P = ImageProperties();
  return P ? P->Items()->Count() : 0;
}

TgwCustomEditListBoxClass TgwImageComboBoxLookupData::ListBoxClass() const {
  return TgwImageComboBoxListBox::StaticClass();
}

void TgwImageComboBoxLookupData::SyncItemIndexWithText() {
  TgwCustomTextEdit* Edit = OwnerEdit();
  TgwCustomImageComboBoxProperties* P = ImageProperties();
  if (!Edit || !P || Edit->IsInCanModify()) return;
  TgwImageComboBoxItem* Item = P->ItemByValue(Edit->EditValue());
  SetCurrentKeyIndex(Item ? Item->Index() : -1);
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomImageComboBox) {}

TgwCustomImageComboBox::TgwCustomImageComboBox(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetUpImageComboBox();
}

void TgwCustomImageComboBox::SetUpImageComboBox() {
  SetUpEditor();
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
  SetUpComboBox();
  ReplaceLookupData(std::make_unique<TgwImageComboBoxLookupData>(this));
}

bool TgwCustomImageComboBox::IsCharValid(TKeyChar AChar) const {
  return gwIsPrintableChar(AChar);
}

TgwImageComboBoxItem* TgwCustomImageComboBox::CurrentItem() const {
  const Integer Key = LookupData() ? LookupData()->Instance()->CurrentKey() : -1;
  TgwImageComboBoxItems* Items = ActiveProperties()->Items();
  return Key >= 0 && Key < Items->Count() ? Items->Item(Key) : nullptr;
}

void TgwCustomImageComboBox::ValueForItemIndex(Integer AIndex, Variant& AValue) {
  TgwImageComboBoxItems* Items = ActiveProperties()->Items();
  AValue = AIndex >= 0 && AIndex < Items->Count() ? Items->Item(AIndex)->Value() : Null();
}

void TgwCustomImageComboBox::DisplayToEditValue(const Variant&, Variant& AValue, bool) {
  TgwImageComboBoxItem* Item = CurrentItem();
  AValue = Item ? Item->Value() : Null();
}

void TgwCustomImageComboBox::ReadEditingValue(Variant& AValue) const {
  TgwImageComboBoxItem* Item = CurrentItem();
  AValue = Item ? Item->Value() : Null();
}

void TgwCustomImageComboBox::SyncDisplayFromValue() {
  TWeakRef<TgwCustomImageComboBox> Self(this);
  PushModifiedFlags();
  TryFinally(
      [&] {
        const Integer Old = ItemIndex();
        LockValueNotify(true);
        TryFinally([&] { LookupData()->Instance()->SyncItemIndexWithText(); },
                   [&] {
                     if (!Self) return;
                     LockValueNotify(false);
                     if (ItemIndex() != Old) gwEditMarkModifiedAndChange(this);
                   });
      },
      [&] {
        if (!Self) return;
        PopModifiedFlags();
        SyncLookupSelection();
        UpdateDrawValue();
      });
}

void TgwCustomImageComboBox::UpdateDrawValue() {
  TgwCustomComboBox::UpdateDrawValue();
  if (TgwCustomTextEditViewInfo* Info = TextViewInfo()) WriteBackValue(Info->Text);
}

TSize TgwCustomImageComboBox::CalcPopupContentSize() {
  TgwComboBoxLookupData* Lookup = ComboLookupData();
  auto* List = Lookup ? dynamic_cast<TgwImageComboBoxListBox*>(Lookup->List()) : nullptr;
  TgwCustomImageComboBoxProperties* P = ActiveProperties();
  if (List && P->MultiLineText() && PopupWindow()) {
    const Integer Rows = std::min(P->DropDownRows(), P->Items()->Count());
    List->HeightForRows(Rows, PopupWindow()->LargestContentSize().cy);
    List->RecreateWnd();
  }
  TSize Size = TgwCustomComboBox::CalcPopupContentSize();
  if (P->MultiLineText())
    Size.cx = 0;
  else if (List)
    Size.cx = std::max(List->WidestRowWidth(), Size.cx);
  return Size;
}

GW_DEFINE_CLASS(TgwImageComboBox) {
  using T = TgwImageComboBox;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(true);
  Class.Property("EditValue", &T::EditValue, &T::SetEditValue);
  Class.Property("ItemIndex", &T::ItemIndex, &T::SetItemIndex).Stored(false);
}

TgwImageComboBox::TgwImageComboBox(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetUpImageComboBox();
}

// --- Filter helper -----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwFilterImageComboBoxHelper) {}

void TgwFilterImageComboBoxHelper::CollectAllowedOperators(
    TgwCustomEditProperties*, TgwValueTypeClass, bool ARangesAllowed,
    TgwFilterControlOperators& AOperators) const {
  AOperators = {fcopEqual, fcopNotEqual, fcopBlank, fcopNotBlank};
  if (ARangesAllowed) AOperators += {fcopInList, fcopNotInList};
}

void TgwFilterImageComboBoxHelper::AdjustKindProperties(
    TgwCustomImageComboBoxProperties& AProperties) const {
  AProperties.SetDropDownListStyle(lsFixedList);
  AProperties.SetImmediateDropDown(true);
  AProperties.SetShowDescriptions(true);
}

// --- Unit --------------------------------------------------------------------------------

namespace {

void InitializeImageComboBox() {
  gwRegisterEditorKind<TgwImageComboBox, TgwImageComboBoxProperties, TgwFilterImageComboBoxHelper>(
      gwLoadLocalizedString(&sgwImageComboBoxDescription));
}

void FinalizeImageComboBox() {
  gwUnregisterEditorKind<TgwImageComboBox, TgwImageComboBoxProperties,
                         TgwFilterImageComboBoxHelper>();
}

} // namespace

TUnit gwImageComboBoxUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwImageComboBox", Counter, InitializeImageComboBox, FinalizeImageComboBox);
}
