#include "editors/gwBlobEdit.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "data/gwVariants.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/gwButtons.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ControlsConsts.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/ImageLists.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowTree.h"

// --- Icons -------------------------------------------------------------------------------

namespace {

constexpr Integer BlobIconWidth = 18;
constexpr Integer BlobIconHeight = 16;

// '.' the mask colour (grey), '#' black, 'w' white, 'b' navy, 'y' olive, 'r'
// maroon, 's' silver. A blank value's icon is the empty page.
constexpr TgwPixelIcon<BlobIconHeight> BlobIconMaps[] = {
    {"GWBMBLOB_BLOB_NULL",
     {"..................", "...##########.....", "...#wwwwwwww##....", "...#wwwwwwww#w#...",
      "...#wwwwwwww####..", "...#wwwwwwwwwww#..", "...#wwwwwwwwwww#..", "...#wwwwwwwwwww#..",
      "...#wwwwwwwwwww#..", "...#wwwwwwwwwww#..", "...#wwwwwwwwwww#..", "...#wwwwwwwwwww#..",
      "...#wwwwwwwwwww#..", "...#############..", "..................", ".................."}},
    {"GWBMBLOB_BLOB",
     {"..................", "...##########.....", "...#wwwwwwww##....", "...#w#w##w#w#w#...",
      "...#wwwwwwww####..", "...#w##w#w##w#w#..", "...#wwwwwwwwwww#..", "...#w#w##ww#w#w#..",
      "...#wwwwwwwwwww#..", "...#w##w#w#w##w#..", "...#wwwwwwwwwww#..", "...#w#w##w##w#w#..",
      "...#wwwwwwwwwww#..", "...#############..", "..................", ".................."}},
    {"GWBMBLOB_MEMO_NULL",
     {"..................", "...##########.....", "...#ssssssss##....", "...#ssssssss#s#...",
      "...#ssssssss####..", "...#sssssssssss#..", "...#sssssssssss#..", "...#sssssssssss#..",
      "...#sssssssssss#..", "...#sssssssssss#..", "...#sssssssssss#..", "...#sssssssssss#..",
      "...#sssssssssss#..", "...#############..", "..................", ".................."}},
    {"GWBMBLOB_MEMO",
     {"..................", "...##########.....", "...#wwwwwwww##....", "...#wbbbbbbw#w#...",
      "...#wwwwwwww####..", "...#wbbbbbbbbbw#..", "...#wwwwwwwwwww#..", "...#wbbbbbbbbbw#..",
      "...#wwwwwwwwwww#..", "...#wbbbbbbbbbw#..", "...#wwwwwwwwwww#..", "...#wbbbbbbwwww#..",
      "...#wwwwwwwwwww#..", "...#############..", "..................", ".................."}},
    {"GWBMBLOB_PICT_NULL",
     {"..................", ".################.", ".#ssssssssssssss#.", ".#ssssssssssssss#.",
      ".#ssssssssssssss#.", ".#ssssssssssssss#.", ".#ssssssssssssss#.", ".#ssssssssssssss#.",
      ".#ssssssssssssss#.", ".#ssssssssssssss#.", ".#ssssssssssssss#.", ".#ssssssssssssss#.",
      ".#ssssssssssssss#.", ".################.", "..................", ".................."}},
    {"GWBMBLOB_PICT",
     {"..................", ".################.", ".#bbbbbbbbbbbbbb#.", ".#bbbbbbbbbyybbb#.",
      ".#bbbbbbbbyyyybb#.", ".#bbbbbbbbbyybbb#.", ".#bbbbbbbbbbbbbb#.", ".#bbbbbrbbbbbbbb#.",
      ".#bbbbrrrbbbbbbb#.", ".#bbbrrrrrbbrbbb#.", ".#bbrrrrrrrrrrbb#.", ".#brrrrrrrrrrrrb#.",
      ".#rrrrrrrrrrrrrr#.", ".################.", "..................", ".................."}},
    {"GWBMBLOB_OLE_NULL",
     {"..................", "..................", "....##########....", "...#ssssssssss#...",
      "..#ssssssssssss#..", "..#ssssssssssss#..", "..#ssssssssssss#..", "..#ssssssssssss#..",
      "..#ssssssssssss#..", "..#ssssssssssss#..", "..#ssssssssssss#..", "...#ssssssssss#...",
      "....##########....", "..................", "..................", ".................."}},
    {"GWBMBLOB_OLE",
     {"..................", "..................", "....##########....", "...#yyyyyyyyyy#...",
      "..#yy###yy#yyyy#..", "..#y#yyy#y#yyyy#..", "..#y#yyy#y#yyyy#..", "..#y#yyy#y#yyyy#..",
      "..#y#yyy#y#yyyy#..", "..#y#yyy#y#yyyy#..", "..#yy###yy####y#..", "...#yyyyyyyyyy#...",
      "....##########....", "..................", "..................", ".................."}},
};

TgwPixelIconSet& BlobIcons() {
  static TgwPixelIconSet Icons(BlobIconMaps, BlobIconWidth, clGray);
  return Icons;
}

} // namespace

TCustomImageList* gwBlobImages() {
  return BlobIcons().Images();
}

TBitmap* gwLoadBlobImage(const String& AName) {
  return BlobIcons().Load(AName);
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomBlobEditProperties) {}

TgwCustomBlobEditProperties::TgwCustomBlobEditProperties(TPersistent* AOwner)
    : TgwCustomPopupEditProperties(AOwner), FPictureGraphicClass(DefaultPictureGraphicClass()) {
  SetImmediatePopup(true);
  FPopupMinWidth = 160;
  FPopupMinHeight = 140;
}

TGraphicClass TgwCustomBlobEditProperties::DefaultPictureGraphicClass() const {
  const auto& Classes = gwGraphicClasses();
  return Classes.empty() ? TGraphicClass() : Classes.front();
}

void TgwCustomBlobEditProperties::SetBlobEditKind(TgwBlobEditKind Value) {
  if (FBlobEditKind == Value) return;
  FBlobEditKind = Value;
  if (Buttons()->Count() > 0)
    Buttons()->ButtonAt(0)->SetKind(Value == bekMemo || Value == bekPict ? bkDown : bkEllipsis);
  RaiseChanged();
}

void TgwCustomBlobEditProperties::SetBlobPaintStyle(TgwBlobPaintStyle Value) {
  if (FBlobPaintStyle == Value) return;
  FBlobPaintStyle = Value;
  RaiseChanged();
}

void TgwCustomBlobEditProperties::SetPictureGraphicClass(TGraphicClass Value) {
  if (FPictureGraphicClass.Class() == Value.Class()) return;
  FPictureGraphicClass = Value;
  RaiseChanged();
}

String TgwCustomBlobEditProperties::PictureGraphicClassName() const {
  return gwGraphicClassName(FPictureGraphicClass);
}

void TgwCustomBlobEditProperties::SetPictureGraphicClassName(const String& Value) {
  if (Value.empty()) return SetPictureGraphicClass(nullptr);
  if (TGraphicClass Found = gwFindGraphicClass(Value)) SetPictureGraphicClass(Found);
}

bool TgwCustomBlobEditProperties::IsPictureGraphicClassNameStored() const {
  return FPictureGraphicClass.Class() != DefaultPictureGraphicClass().Class();
}

void TgwCustomBlobEditProperties::DefineProperties(TFiler* Filer) {
  TgwCustomPopupEditProperties::DefineProperties(Filer);
  gwDefineGraphicClassEmptyFlag(Filer, "IsPictureGraphicClassNameEmpty", !FPictureGraphicClass,
                                [this] { SetPictureGraphicClass(nullptr); });
}

TGraphicClass TgwCustomBlobEditProperties::GetPictureGraphicClass(TObject* AItem,
                                                                  Integer ARecordIndex,
                                                                  bool APastingFromClipboard) {
  return gwAskGraphicClass(FPictureGraphicClass, FOnGetGraphicClass, AItem, ARecordIndex,
                           APastingFromClipboard);
}

void TgwCustomBlobEditProperties::ResolveKind() {
  if (FBlobEditKind != bekAuto) return;
  IgwEditDefaultValuesProvider* Provider = ValuesProvider();
  if (Provider && !Provider->IsDataActive()) return;
  static constexpr TgwBlobEditKind Kinds[] = {bekBlob, bekBlob, bekPict, bekMemo, bekOle};
  const Integer Kind = Provider ? Provider->DefaultValueKind() : evkBinary;
  LockChangeNotify(true);
  TryFinally([&] { SetBlobEditKind(Kind >= 0 && Kind <= 4 ? Kinds[Kind] : bekBlob); },
             [&] { LockChangeNotify(false); });
}

void TgwCustomBlobEditProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomBlobEditProperties*>(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomPopupEditProperties::Assign(Source);
    if (!Other) return;
    FAlwaysSaveData = Other->FAlwaysSaveData;
    SetBlobEditKind(Other->FBlobEditKind);
    SetBlobPaintStyle(Other->FBlobPaintStyle);
    FMemoAutoReplace = Other->FMemoAutoReplace;
    FMemoWantReturns = Other->FMemoWantReturns;
    FMemoWantTabs = Other->FMemoWantTabs;
    FMemoOEMConvert = Other->FMemoOEMConvert;
    FMemoWordWrap = Other->FMemoWordWrap;
    FMemoMaxLength = Other->FMemoMaxLength;
    FMemoCharCase = Other->FMemoCharCase;
    FMemoScrollBars = Other->FMemoScrollBars;
    FPictureAutoSize = Other->FPictureAutoSize;
    FPictureFilter = Other->FPictureFilter;
    SetPictureGraphicClass(Other->FPictureGraphicClass);
    FPictureTransparency = Other->FPictureTransparency;
    FShowExPopupItems = Other->FShowExPopupItems;
    FShowPicturePopup = Other->FShowPicturePopup;
    FOnAssignPicture = Other->FOnAssignPicture;
    FOnGetGraphicClass = Other->FOnGetGraphicClass;
  });
}

TClassOf<TgwCustomEditViewData> TgwCustomBlobEditProperties::ViewDataType() const {
  return TgwBlobEditViewData::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomBlobEditProperties::ViewInfoType() const {
  return TgwBlobEditViewInfo::StaticClass();
}

TClassOf<TgwCustomEdit> TgwCustomBlobEditProperties::EditorType() const {
  return TgwBlobEdit::StaticClass();
}

TgwCustomEditPopupWindowClass TgwCustomBlobEditProperties::PopupWindowClass() const {
  return TgwBlobEditPopupWindow::StaticClass();
}

bool TgwCustomBlobEditProperties::AreValuesEqual(const Variant& AValue1, const Variant& AValue2) {
  ResolveKind();
  return FBlobPaintStyle == bpsText && FBlobEditKind == bekMemo && VarIsStr(AValue1) &&
         VarIsStr(AValue2) && VarToStr(AValue1) == VarToStr(AValue2);
}

WideString TgwCustomBlobEditProperties::ValueToDisplayText(const Variant& AEditValue) {
  if (VarIsNull(AEditValue)) return {};
  switch (FBlobEditKind) {
  case bekMemo:
    return StringToWide(gwBlobDisplayText(AEditValue, this, false));
  case bekPict:
    return StringToWide(gwLoadLocalizedString(&sgwBlobPictureValue));
  case bekOle:
    return StringToWide("OLE");
  case bekBlob:
    return StringToWide("BLOB");
  default:
    return {};
  }
}

Cardinal TgwCustomBlobEditProperties::CapabilityFlags() const {
  return TgwCustomPopupEditProperties::CapabilityFlags() | (FBlobEditKind == bekPict ? 1 : 0);
}

Cardinal TgwCustomBlobEditProperties::ButtonCapabilityFlags() const {
  return Buttons()->Count() > 0 ? 36 : 4;
}

TgwEditValueSource TgwCustomBlobEditProperties::IsRawTextEditing(bool) const {
  const_cast<TgwCustomBlobEditProperties*>(this)->ResolveKind();
  IgwEditDefaultValuesProvider* Provider = ValuesProvider();
  return gwTextOrValueSource(FBlobEditKind == bekMemo &&
                             (!Provider || !Provider->IsSpecialFieldKind()));
}

GW_DEFINE_CLASS(TgwBlobEditProperties) {
  using T = TgwBlobEditProperties;
  Class.Property("AssignedValues", &T::AssignedValues,
                 [](T* P, TgwCustomEditPropertiesValues* V) { P->SetAssignedValues(V); });
  Class.Property("OnButtonClick", &T::OnButtonClick, &T::SetOnButtonClick);
  Class.Property("AlwaysSaveData", &T::AlwaysSaveData, &T::SetAlwaysSaveData).Default(true);
  Class.Property("BlobEditKind", &T::BlobEditKind, &T::SetBlobEditKind).Default(bekAuto);
  Class.Property("BlobPaintStyle", &T::BlobPaintStyle, &T::SetBlobPaintStyle).Default(bpsIcon);
  Class.Property("ClearKey", &T::ClearKey, &T::SetClearKey).Default(0);
  Class.Property("ImeMode", &T::ImeMode, &T::SetImeMode).Default(imDontCare);
  Class.Property("ImeName", &T::ImeName, &T::SetImeName);
  Class.Property("ImmediatePopup", &T::ImmediatePopup, &T::SetImmediatePopup).Default(true);
  Class.Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost).Default(false);
  Class.Property("MemoAutoReplace", &T::MemoAutoReplace, &T::SetMemoAutoReplace).Default(false);
  Class.Property("MemoCharCase", &T::MemoCharCase, &T::SetMemoCharCase).Default(ecNormal);
  Class.Property("MemoMaxLength", &T::MemoMaxLength, &T::SetMemoMaxLength).Default(0);
  Class.Property("MemoOEMConvert", &T::MemoOEMConvert, &T::SetMemoOEMConvert).Default(false);
  Class.Property("MemoScrollBars", &T::MemoScrollBars, &T::SetMemoScrollBars).Default(ssNone);
  Class.Property("MemoWantReturns", &T::MemoWantReturns, &T::SetMemoWantReturns).Default(true);
  Class.Property("MemoWantTabs", &T::MemoWantTabs, &T::SetMemoWantTabs).Default(true);
  Class.Property("MemoWordWrap", &T::MemoWordWrap, &T::SetMemoWordWrap).Default(true);
  Class.Property("PictureAutoSize", &T::PictureAutoSize, &T::SetPictureAutoSize).Default(true);
  Class.Property("PictureFilter", &T::PictureFilter, &T::SetPictureFilter);
  Class
      .Property("PictureGraphicClassName", &T::PictureGraphicClassName,
                &T::SetPictureGraphicClassName)
      .Stored(&T::IsPictureGraphicClassNameStored);
  Class.Property("PictureTransparency", &T::PictureTransparency, &T::SetPictureTransparency)
      .Default(gtDefault);
  Class.Property("PopupHeight", &T::PopupHeight, &T::SetPopupHeight).Default(200);
  Class.Property("PopupWidth", &T::PopupWidth, &T::SetPopupWidth).Default(250);
  Class.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Stored(&T::IsReadOnlyStored);
  Class.Property("ShowExPopupItems", &T::ShowExPopupItems, &T::SetShowExPopupItems).Default(true);
  Class.Property("ShowPicturePopup", &T::ShowPicturePopup, &T::SetShowPicturePopup).Default(true);
  Class.Property("OnAssignPicture", &T::OnAssignPicture, &T::SetOnAssignPicture);
  Class.Property("OnChange", &T::OnChange, &T::SetOnChange);
  Class.Property("OnCloseQuery", &T::OnCloseQuery, &T::SetOnCloseQuery);
  Class.Property("OnCloseUp", &T::OnCloseUp, &T::SetOnCloseUp);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
  Class.Property("OnGetGraphicClass", &T::OnGetGraphicClass, &T::SetOnGetGraphicClass);
  Class.Property("OnInitPopup", &T::OnInitPopup, &T::SetOnInitPopup);
  Class.Property("OnPopup", &T::OnPopup, &T::SetOnPopup);
  Class.Property("OnValidate", &T::OnValidate, &T::SetOnValidate);
}

String gwBlobDisplayText(const Variant& AValue, TgwCustomBlobEditProperties* AProperties,
                         bool AFullText) {
  const TgwBlobEditKind Kind = AProperties->BlobEditKind();
  if (AFullText && Kind == bekMemo && VarIsStr(AValue)) return VarToStr(AValue);
  switch (AProperties->BlobPaintStyle()) {
  case bpsDefault:
    if (Kind == bekMemo)
      return gwLoadLocalizedString(VarIsNull(AValue) ? &sgwBlobMemoNull : &sgwBlobMemoValue);
    if (Kind == bekPict)
      return gwLoadLocalizedString(VarIsNull(AValue) ? &sgwBlobPictureNull : &sgwBlobPictureValue);
    return {};
  case bpsText:
    return Kind == bekMemo && VarIsStr(AValue) ? gwCutToFirstLine(VarToStr(AValue), 0) : String();
  default:
    return {};
  }
}

// --- View --------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwBlobEditViewInfo) {}

void TgwBlobEditViewInfo::ShiftBy(Integer DX, Integer DY) {
  TgwCustomTextEditViewInfo::ShiftBy(DX, DY);
  OffsetRect(&IconRect, DX, DY);
}

void TgwBlobEditViewInfo::PaintContent(TgwCanvas* Canvas) {
  if (IconIndex == -1 && !Text.empty()) {
    gwPaintEditBackground(Canvas, this, true);
    Canvas->AssignFont(Font);
    Canvas->CurrentFont()->SetColor(TextColor);
    TRect R = TextRect;
    gwDrawTextInRect(Canvas, Text, R, DrawFlags, 0, 0, 0, TextVersion);
  } else {
    TCustomImageList* Images = gwBlobImages();
    if (Images && IconIndex != -1) {
      TRect Icon;
      gwIntersectRects(Icon, IconRect, ClientRect);
      Canvas->PushClipRegion();
      TryFinally(
          [&] {
            Canvas->IntersectClip(Icon);
            gwDrawImageListGlyph(Canvas, Images, IconIndex, IconRect, BackgroundColor, Enabled,
                                 nullptr);
          },
          [&] { Canvas->PopClipRegion(); });
      Canvas->ExcludeFromClip(Icon);
    }
    gwPaintEditBackground(Canvas, this, true);
  }
  if (Focused && !IsInplace && !HasPopup) {
    TRect R = ClientRect;
    InflateRect(&R, -1, -1);
    Canvas->CurrentFont()->SetColor(clWhite);
    Canvas->ChangeBrushColor(clBlack);
    Canvas->PlatformCanvas()->DrawFocusRect(R);
  }
}

GW_DEFINE_CLASS(TgwBlobEditViewData) {}

TgwCustomBlobEditProperties* TgwBlobEditViewData::BlobProperties() const {
  return static_cast<TgwCustomBlobEditProperties*>(Properties());
}

void TgwBlobEditViewData::LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos,
                                 Integer AButton, TShiftState AShift,
                                 TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  TgwCustomDropDownEditViewData::LayOut(ACanvas, ABounds, AMousePos, AButton, AShift, AViewInfo,
                                        AIsMouseEvent);
  auto* Info = static_cast<TgwBlobEditViewInfo*>(AViewInfo);
  TCustomImageList* Images = gwBlobImages();
  const Integer W = Images ? Images->Width() : 0, H = Images ? Images->Height() : 0;
  const TRect& C = Info->ClientRect;
  Info->IconRect = ::Bounds(C.Left + (C.Width() - W) / 2, C.Top + (C.Height() - H) / 2, W, H);
  if (Edit()) AfterLayOut(ACanvas, Edit()->EditValue(), Info);
  PrepareTextOutput(ACanvas, Info);
}

void TgwBlobEditViewData::AfterLayOut(TgwCanvas* ACanvas, const Variant& AValue,
                                      TgwCustomEditViewInfo* AViewInfo) {
  TgwCustomBlobEditProperties* P = BlobProperties();
  P->ResolveKind();
  auto* Info = static_cast<TgwBlobEditViewInfo*>(AViewInfo);
  if (P->BlobPaintStyle() != bpsIcon) {
    TgwCustomDropDownEditViewData::AfterLayOut(ACanvas, AValue, AViewInfo);
    Info->IconIndex = -1;
    return;
  }
  Info->Text.clear();
  static constexpr Integer Icons[] = {-1, 2, 4, 6, 0};
  Info->IconIndex = Icons[P->BlobEditKind()];
  if (Info->IconIndex != -1 && !gwIsBlankVariant(AValue)) ++Info->IconIndex;
}

void TgwBlobEditViewData::TextForValue(const Variant& AValue, String& AText) {
  AText = gwBlobDisplayText(AValue, BlobProperties(), false);
}

void TgwBlobEditViewData::MeasureEditSize(TgwCanvas* ACanvas, bool AIsInplace,
                                          const TgwEditSizeProperties& ASizeProperties,
                                          TSize& AMinContentSize, TgwCustomEditViewInfo* AViewInfo,
                                          TSize& ASize) {
  TgwCustomEditViewData::MeasureEditSize(ACanvas, AIsInplace, ASizeProperties, AMinContentSize,
                                         AViewInfo, ASize);
  if (BlobProperties()->BlobPaintStyle() == bpsIcon && gwBlobImages())
    ASize.cx += gwBlobImages()->Width();
}

void TgwBlobEditViewData::PrepareTextOutput(TgwCanvas*, TgwCustomTextEditViewInfo* AViewInfo) {
  const bool Ellipsis = !IsInplace() || (PaintOptions() & 8);
  AViewInfo->DrawFlags = Ellipsis ? 0xA10 : 0x210;
}

// --- The popup's content -----------------------------------------------------------------

namespace {

// The close a key asks for in a blob popup: mrOk, mrCancel or none.
TModalResult PopupKeyResult(Word AKey, TShiftState AShift, bool AAlwaysSave, bool AEnterCloses) {
  const bool Alt = AShift.Contains(ssAlt);
  if ((AKey == VK_F4 && !Alt) || ((AKey == VK_UP || AKey == VK_DOWN) && Alt))
    return AAlwaysSave ? mrOk : mrCancel;
  if (AKey == VK_ESCAPE) return mrCancel;
  if (AKey == VK_RETURN && AEnterCloses) return mrOk;
  return mrNone;
}

} // namespace

GW_DEFINE_CLASS(TgwPopupMemo) {}

TgwPopupMemo::TgwPopupMemo(TComponent* AOwner, TgwCustomBlobEdit* ABlobEdit)
    : TgwMemo(AOwner), FBlobEdit(ABlobEdit) {}

void TgwPopupMemo::KeyDown(Word& Key, TShiftState Shift) {
  TgwCustomBlobEdit* Blob = BlobEdit();
  const bool EnterCloses = !ActiveProperties()->WantReturns() || Shift.Contains(ssCtrl);
  const TModalResult Result =
      Blob ? PopupKeyResult(Key, Shift, Blob->ActiveProperties()->AlwaysSaveData(), EnterCloses)
           : mrNone;
  if (Result == mrNone) return TgwMemo::KeyDown(Key, Shift);
  Key = 0;
  if (InnerMemo() && InnerMemo()->HandleAllocated())
    gwDrainMessages(InnerMemo()->Handle(), WM_CHAR, WM_CHAR, true);
  Blob->CloseWithResult(Result);
}

GW_DEFINE_CLASS(TgwPopupImage) {}

TgwPopupImage::TgwPopupImage(TComponent* AOwner, TgwCustomBlobEdit* ABlobEdit)
    : TgwImage(AOwner), FBlobEdit(ABlobEdit) {}

void TgwPopupImage::KeyDown(Word& Key, TShiftState Shift) {
  TgwCustomBlobEdit* Blob = BlobEdit();
  const TModalResult Result =
      Blob ? PopupKeyResult(Key, Shift, Blob->ActiveProperties()->AlwaysSaveData(), true) : mrNone;
  if (Result != mrNone) {
    Key = 0;
    TWeakRef<TgwPopupImage> Self(this);
    Blob->CloseWithResult(Result);
    if (!Self) return;
  }
  TgwImage::KeyDown(Key, Shift);
}

GW_DEFINE_CLASS(TgwBlobEditPopupWindow) {}

void TgwBlobEditPopupWindow::ForwardCharToFocus(char32_t AChar) {
  auto* Blob = dynamic_cast<TgwCustomBlobEdit*>(EditorControl());
  TgwPopupMemo* Memo = Blob ? Blob->PopupMemo() : nullptr;
  if (!Memo || Memo->ActiveProperties()->ReadOnly() || !Blob->ActiveProperties()->MemoAutoReplace())
    return TgwPopupEditPopupWindow::ForwardCharToFocus(AChar);
  Memo->InnerMemo()->SetText(Utf8EncodeChar(AChar));
  Memo->SetSelectionStart(1);
  Memo->MarkModified();
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomBlobEdit) {}

TgwCustomBlobEdit::TgwCustomBlobEdit(TComponent* AOwner, bool AIsInplace)
    : TgwEditorOf(AOwner, AIsInplace) {
  SetUpBlobEdit();
}

void TgwCustomBlobEdit::SetUpBlobEdit() {
  SetUpEditor();
  if (auto* Inner = InnerTextEdit()) Inner->SetColor(clWindow);
  SetUpMaskEditor();
  SetUpDropDownEditor();
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
  SetTabStop(true);
}

TgwCustomBlobEdit::~TgwCustomBlobEdit() {
  BeginDestruction();
}

void TgwCustomBlobEdit::BeforeDestruction() {
  DestroyPopupContent();
  TgwCustomPopupEdit::BeforeDestruction();
}

TgwPopupMemo* TgwCustomBlobEdit::PopupMemo() const {
  return dynamic_cast<TgwPopupMemo*>(FPopupEdit.get());
}

TgwPopupImage* TgwCustomBlobEdit::PopupImage() const {
  return dynamic_cast<TgwPopupImage*>(FPopupEdit.get());
}

void TgwCustomBlobEdit::DestroyPopupContent() {
  if (TgwCustomPopupEditProperties* P = Properties()) P->SetPopupControl(nullptr);
  FOkButton.reset();
  FCancelButton.reset();
  FPopupEdit.reset();
}

void TgwCustomBlobEdit::HandleContentEditing(TObject*, bool& CanEdit) {
  CanEdit = CanBeginDataEdit();
}

template <class T> T* TgwCustomBlobEdit::EnsurePopupEdit() {
  if (FPopupEdit && !dynamic_cast<T*>(FPopupEdit.get())) DestroyPopupContent();
  if (!FPopupEdit) {
    auto Edit = std::make_unique<T>(nullptr, this);
    Edit->SetOnEditing(TgwEditEditingEvent(this, &TgwCustomBlobEdit::HandleContentEditing));
    Edit->Style()->SetBorderStyle(ebsNone);
    Edit->ActiveProperties()->SetOnChange(TNotifyEvent(this, &TgwCustomBlobEdit::ContentChanged));
    FPopupEdit = std::move(Edit);
  }
  auto* Edit = static_cast<T*>(FPopupEdit.get());
  Edit->ActiveProperties()->SetReadOnly(!CanBeginDataEdit());
  Properties()->SetPopupControl(Edit);
  Properties()->SetPopupSysPanelStyle(true);
  Edit->SetParent(PopupWindow());
  return Edit;
}

void TgwCustomBlobEdit::PrepareMemo() {
  TgwCustomBlobEditProperties* P = ActiveProperties();
  auto* Memo = EnsurePopupEdit<TgwPopupMemo>();
  TgwMemoProperties* M = Memo->Properties();
  M->SetCharCase(P->MemoCharCase());
  M->SetImeMode(P->ImeMode());
  M->SetImeName(P->ImeName());
  M->SetMaxLength(P->MemoMaxLength());
  M->SetOEMConvert(P->MemoOEMConvert());
  M->SetScrollBars(P->MemoScrollBars());
  M->SetWantReturns(P->MemoWantReturns());
  M->SetWantTabs(P->MemoWantTabs());
  M->SetWordWrap(P->MemoWordWrap());
  Properties()->SetPopupAutoSize(false);
  Memo->SetEditValue(EditValue());
  Memo->Style()->SetFont(ActiveStyle()->VisibleFont());
  Memo->Style()->SetColor(ActiveStyle()->Color());
}

void TgwCustomBlobEdit::PrepareImage() {
  TgwCustomBlobEditProperties* P = ActiveProperties();
  auto* Image = EnsurePopupEdit<TgwPopupImage>();
  TgwImageProperties* I = Image->Properties();
  I->SetShowFocusRect(false);
  I->SetStretch(true);
  I->SetCustomFilter(P->PictureFilter());
  I->SetGraphicTransparency(P->PictureTransparency());
  I->SetOnLoadEnded(TgwImageLoadEndedEvent(this, &TgwCustomBlobEdit::ImageLoadEnded));
  TgwPopupMenuLayout* Layout = I->PopupMenuLayout();
  TgwPopupMenuItems Items = Layout->MenuItems();
  if (!P->ShowPicturePopup())
    Items.Clear();
  else if (!P->ShowExPopupItems())
    Items >> pmiLoad >> pmiSave;
  Layout->SetMenuItems(Items);
  I->SetGraphicClass(P->PictureGraphicClass());
  Image->SetOnGetGraphicClass(
      TgwImageEditGraphicClassEvent(this, &TgwCustomBlobEdit::AnswerGraphicClass));
  I->SetOnGetGraphicClass(
      TgwImageGraphicClassEvent(this, &TgwCustomBlobEdit::AnswerItemGraphicClass));
  gwLoadPictureFromValue(Image->Picture(), GetPictureGraphicClass(false), EditValue());
  Image->MarkUnmodified();
  Properties()->SetPopupAutoSize(P->PictureAutoSize());
}

void TgwCustomBlobEdit::AnswerGraphicClass(TObject*, bool APasting, TGraphicClass& AClass) {
  AClass = GetPictureGraphicClass(APasting);
}

void TgwCustomBlobEdit::AnswerItemGraphicClass(TObject*, Integer, bool APasting,
                                               TGraphicClass& AClass) {
  AClass = GetPictureGraphicClass(APasting);
}

TGraphicClass TgwCustomBlobEdit::GetPictureGraphicClass(bool APastingFromClipboard) {
  if (IsInplace())
    return ActiveProperties()->GetPictureGraphicClass(InplaceItem(), InplaceRecordIndex(),
                                                      APastingFromClipboard);
  return gwAskGraphicClass(ActiveProperties()->PictureGraphicClass(), FOnGetGraphicClass, this,
                           APastingFromClipboard);
}

// A kind that resolved to OLE or binary drops what an earlier kind made:
// stale memo text must never be saved into a binary value.
void TgwCustomBlobEdit::CreatePopupContent() {
  ActiveProperties()->ResolveKind();
  switch (ActiveProperties()->BlobEditKind()) {
  case bekMemo:
    PrepareMemo();
    break;
  case bekPict:
    PrepareImage();
    break;
  default:
    DestroyPopupContent();
    return;
  }
  PrepareButtons();
}

bool TgwCustomBlobEdit::IsReadOnlyPopup() {
  return ActiveProperties()->ReadOnly() || !DataBinding()->IsDataAvailable();
}

TgwButton* TgwCustomBlobEdit::PrepareButton(std::unique_ptr<TgwButton>& AButton,
                                            const String& ACaption, TModalResult AResult) {
  if (!AButton) {
    AButton = std::make_unique<TgwButton>(nullptr);
    AButton->SetUseSystemPaint(false);
    AButton->SetOnClick(TNotifyEvent(this, &TgwCustomBlobEdit::ButtonClicked));
  }
  TgwButton* Button = AButton.get();
  Button->SetCaption(ACaption);
  Button->Font()->Assign(ActiveStyle()->VisibleFont());
  Button->SetModalResult(AResult);
  Button->SetParent(PopupWindow());
  return Button;
}

void TgwCustomBlobEdit::PrepareButtons() {
  const bool ReadOnly = IsReadOnlyPopup();
  const String First = gwLoadLocalizedString(ReadOnly ? &SCloseButton : &sgwBlobCancel);
  const String Ok = gwLoadLocalizedString(&sgwBlobOk);
  TFont* Font = ActiveStyle()->VisibleFont();
  FButtonWidth = std::max(gwFontTextWidth(Font, Ok + "00"), gwFontTextWidth(Font, First + "00"));
  const Integer C = MulDiv(gwFontTextHeight(Font, "Wg"), 20, 13);
  TgwButton* Cancel = PrepareButton(FCancelButton, First, mrCancel);
  Cancel->SetBounds(0, 0, FButtonWidth, C);
  Cancel->SetCancel(true);
  if (ReadOnly) {
    FOkButton.reset();
  } else {
    TgwButton* Ok = PrepareButton(FOkButton, gwLoadLocalizedString(&sgwBlobOk), mrOk);
    Ok->SetBounds(0, 0, FButtonWidth, C);
    Ok->SetEnabled(FPopupEdit->IsModifiedAfterEnter());
    Ok->SetDefault(Ok->Enabled());
  }
  PopupWindow()->SetSysPanelHeight(C + C / 3);
  Properties()->SetPopupMinWidth(GetSystemMetrics(SM_CXVSCROLL) +
                                 (C / 3 + FButtonWidth) * (FOkButton ? 2 : 1) + C / 2);
}

void TgwCustomBlobEdit::ContentChanged(TObject*) {
  if (!FOkButton) return;
  FOkButton->SetEnabled(true);
  FOkButton->SetDefault(true);
}

void TgwCustomBlobEdit::ButtonClicked(TObject* Sender) {
  if (auto* Button = dynamic_cast<TgwButton*>(Sender)) CloseWithResult(Button->ModalResult());
}

void TgwCustomBlobEdit::CloseWithResult(TModalResult AResult) {
  if (!PopupWindow() || !PopupOpen()) return;
  PopupWindow()->SetModalResult(AResult);
  CloseUpWithReason(AResult == mrOk ? gwcuAccept : gwcuCancel);
}

void TgwCustomBlobEdit::PreparePopup() {
  TgwCustomPopupEdit::PreparePopup();
  CreatePopupContent();
}

TWinControl* TgwCustomBlobEdit::PopupFocusControl() {
  return FPopupEdit ? FPopupEdit.get() : TgwCustomPopupEdit::PopupFocusControl();
}

TSize TgwCustomBlobEdit::CalcPopupContentSize() {
  if (ActiveProperties()->BlobEditKind() == bekPict && ActiveProperties()->PictureAutoSize())
    if (TgwPopupImage* Image = PopupImage())
      return {Image->Picture()->Width() + 4, Image->Picture()->Height() + 4};
  return TgwCustomPopupEdit::CalcPopupContentSize();
}

void TgwCustomBlobEdit::PositionPopup() {
  if (!FCancelButton) return TgwCustomPopupEdit::PositionPopup();
  ActiveStyle()->SetShowsPopupCloseButton(false);
  TgwCustomPopupEdit::PositionPopup();
  PlaceButtons();
}

// The buttons at the panel's side away from the grip, OK left of the other.
void TgwCustomBlobEdit::PlaceButtons() {
  TgwCustomEditPopupWindow* W = PopupWindow();
  TgwCustomEditPopupWindowViewInfo* V = W->PopupViewInfo();
  const Integer A = FCancelButton->Height(), Wd = FButtonWidth;
  const TRect G = V->GripRect;
  const Integer H = W->SysPanelHeight(), WW = W->Width();
  const bool GripRight = V->GripCorner == 1 || V->GripCorner == 3;
  const Integer D = GripRight ? Wd + A / 6 + (WW - G.Left) : Wd + std::max(2 * (A / 6), G.Left);
  const bool PanelTop = V->GripCorner == 0 || V->GripCorner == 1;
  const Integer Top = PanelTop ? G.Top + (H - A) / 2 - 2 : G.Bottom - A - (H - A) / 2 + 2;
  const TAnchors Anchors = PanelTop ? TAnchors{akRight, akTop} : TAnchors{akRight, akBottom};
  FCancelButton->SetBounds(WW - D, Top, Wd, A);
  FCancelButton->SetAnchors(Anchors);
  if (!FOkButton) return;
  FOkButton->SetBounds(WW - D - A / 3 - Wd, Top, Wd, A);
  FOkButton->SetAnchors(Anchors);
}

void TgwCustomBlobEdit::ImageLoadEnded(TObject*, TgwCloseUpReason AReason) {
  if (PopupOpen()) return;
  TWeakRef<TgwCustomBlobEdit> Self(this);
  if (AReason == gwcuAccept) SavePopupValue();
  if (Self) FireValueChanging(AReason);
}

// The close-up event with the load's reason, of the editor's properties and
// then of its repository item's.
void TgwCustomBlobEdit::FireValueChanging(TgwCloseUpReason AReason) {
  TWeakRef<TgwCustomBlobEdit> Self(this);
  TgwCustomBlobEditProperties* Own = Properties();
  if (const auto& Handler = Own->OnCloseUpWithReason()) Handler(this, AReason);
  if (!Self) return;
  TgwCustomBlobEditProperties* Active = ActiveProperties();
  if (Active != Own)
    if (const auto& Handler = Active->OnCloseUpWithReason()) Handler(this, AReason);
}

// What the user changed goes back for OK, or with AlwaysSaveData for any
// close but Cancel.
void TgwCustomBlobEdit::SavePopupValue() {
  if (!FPopupEdit || !FPopupEdit->IsModifiedAfterEnter()) return;
  const TModalResult Result = PopupWindow() ? PopupWindow()->ModalResult() : mrNone;
  const bool Ok = Result == mrOk || CloseUpReason() == gwcuAccept;
  const bool Cancelled = Result == mrCancel || CloseUpReason() == gwcuCancel;
  if (!(Ok || (!Cancelled && ActiveProperties()->AlwaysSaveData())) || !CanModify()) return;
  TWeakRef<TgwCustomBlobEdit> Self(this);
  if (TgwPopupMemo* Memo = PopupMemo())
    StoreEditValueChecked(Memo->Lines()->Text());
  else
    StoreEditValueChecked(FPopupEdit->EditValue());
  if (!Self) return;
  MarkModified();
  if (TgwPopupImage* Image = PopupImage()) {
    LockValueStore(true);
    TryFinally([&] { FireAssignPicture(Image->Picture()); },
               [&] {
                 if (Self) LockValueStore(false);
               });
    if (!Self) return;
    KeepingModifiedFlags([&] {
      FPopupEdit.get()->MarkUnmodified();
      CanModify();
    });
  }
  if (Self) gwEditPostAtOnce(this);
}

void TgwCustomBlobEdit::FireAssignPicture(TPicture* APicture) {
  TWeakRef<TgwCustomBlobEdit> Self(this);
  TgwCustomBlobEditProperties* Own = Properties();
  if (const auto& Handler = Own->OnAssignPicture()) Handler(this, APicture);
  if (!Self || !RepositoryItem()) return;
  auto* Item = dynamic_cast<TgwCustomBlobEditProperties*>(RepositoryItem()->Properties());
  if (Item && Item != Own && Item->OnAssignPicture()) Item->OnAssignPicture()(this, APicture);
}

void TgwCustomBlobEdit::HandlePopupClosed() {
  TWeakRef<TgwCustomBlobEdit> Self(this);
  HoldingChangeNotices([&] {
    SavePopupValue();
    if (Self) TgwCustomPopupEdit::HandlePopupClosed();
  });
  if (Self) TrackHotState();
}

void TgwCustomBlobEdit::SyncDisplayFromValue() {
  TrackHotState();
}

void TgwCustomBlobEdit::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  if (IsBeingDestroyed()) return;
  TgwCustomPopupEdit::RespondToPropertiesChange(AProperties);
  TrackHotState();
  if (!PopupOpen()) return;
  if (TgwPopupImage* Image = PopupImage())
    Image->Properties()->SetGraphicClass(ActiveProperties()->PictureGraphicClass());
  if (TgwPopupMemo* Memo = PopupMemo()) {
    Memo->Properties()->SetImeMode(ActiveProperties()->ImeMode());
    Memo->Properties()->SetImeName(ActiveProperties()->ImeName());
  }
}

void TgwCustomBlobEdit::ReadShownText(Variant& AValue) const {
  if (IsMemoKind() && PopupMemo())
    AValue = PopupMemo()->Text();
  else
    TgwCustomPopupEdit::ReadShownText(AValue);
}

void TgwCustomBlobEdit::ReadCurrentValue(Variant& AValue) const {
  if (PopupOpen() && PopupMemo() && IsMemoKind())
    AValue = PopupMemo()->Text();
  else if (PopupOpen() && PopupImage() && ActiveProperties()->BlobEditKind() == bekPict)
    AValue = PopupImage()->EditValue();
  else
    AValue = EditValue();
}

void TgwCustomBlobEdit::CurrentText(String& AText) const {
  AText.clear();
  if (ComponentState().Contains(csDesigning)) {
    AText = VarToStr(EditValue());
  } else if (IsMemoKind()) {
    if (PopupOpen() && PopupMemo())
      AText = PopupMemo()->Text();
    else if (VarIsStr(EditValue()))
      AText = VarToStr(EditValue());
  }
}

bool TgwCustomBlobEdit::AssignTextInput(const String& AText) {
  if (ComponentState().Contains(csDesigning)) {
    SetEditValue(AText);
    return true;
  }
  if (!IsMemoKind()) return false;
  if (PopupOpen() && PopupMemo())
    PopupMemo()->ReplaceText(AText);
  else
    SetEditValue(AText);
  return true;
}

void TgwCustomBlobEdit::ReplaceText(const String& AText) {
  if (!IsMemoKind()) return;
  if (PopupOpen())
    TgwCustomPopupEdit::SetText(AText);
  else
    TgwCustomPopupEdit::ReplaceText(AText);
}

void TgwCustomBlobEdit::ApplyDataValueLocked(const Variant& AValue) {
  if (IsMemoKind() && PopupMemo()) PopupMemo()->SetText(VarToStr(AValue));
  TgwCustomPopupEdit::ApplyDataValueLocked(AValue);
}

void TgwCustomBlobEdit::RefreshShownText() {
  if (IsMemoKind() && PopupMemo()) TgwCustomPopupEdit::RefreshShownText();
}

GW_DEFINE_CLASS(TgwBlobEdit) {
  using T = TgwBlobEdit;
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(true);
  Class.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(true);
}

TgwBlobEdit::TgwBlobEdit(TComponent* AOwner, bool AIsInplace) : TgwEditorOf(AOwner, AIsInplace) {
  SetUpBlobEdit();
}

// --- Unit --------------------------------------------------------------------------------

namespace {

void InitializeBlobEdit() {
  BlobIcons().BuildImages();
  gwRegisterEditorKind<TgwBlobEdit, TgwBlobEditProperties>(LoadResString(&sgwBlobEditDescription));
}

void FinalizeBlobEdit() {
  gwUnregisterEditorKind<TgwBlobEdit, TgwBlobEditProperties>();
  BlobIcons().FreeImages();
}

} // namespace

TUnit gwBlobEditUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwBlobEdit", Counter, InitializeBlobEdit, FinalizeBlobEdit);
}
