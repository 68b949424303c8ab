#include "editors/gwImage.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwDrawTextUtils.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwEditorKind.h"
#include "editors/gwEditorsStrs.h"
#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/ControlsConsts.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/ImageLists.h"
#include "platform/graphics/Images.h"
#include "platform/graphics/Metafiles.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/windows/Input.h"
#include "platform/windows/WindowTree.h"

// --- Picture values ----------------------------------------------------------------------

namespace {

std::vector<TGraphicClass>* GraphicClasses = nullptr;

void FreeGraphicClasses() {
  delete GraphicClasses;
  GraphicClasses = nullptr;
}

// The value's bytes after the header a stored picture may carry: Int16 1,
// Int16 256 and Int32 the length of what follows.
std::size_t PictureDataStart(const String& Bytes) {
  if (Bytes.size() < 8) return 0;
  const auto* P = reinterpret_cast<const unsigned char*>(Bytes.data());
  const std::uint32_t Length = std::uint32_t(P[4]) | std::uint32_t(P[5]) << 8 |
                               std::uint32_t(P[6]) << 16 | std::uint32_t(P[7]) << 24;
  const bool Header = P[0] == 1 && P[1] == 0 && P[2] == 0 && P[3] == 1;
  return Header && Length == Bytes.size() - 8 ? 8 : 0;
}

} // namespace

const std::vector<TGraphicClass>& gwGraphicClasses() {
  if (!GraphicClasses) {
    GraphicClasses = new std::vector<TGraphicClass>;
    gwAddGraphicClass(TGraphicClass(TBitmap::StaticClass()));
    gwAddGraphicClass(TGraphicClass(TIcon::StaticClass()));
    gwAddGraphicClass(TGraphicClass(TMetafile::StaticClass()));
    if (TClass Png = GetClass("TzbPNGImage"); Png && Png->InheritsFrom(TGraphic::StaticClass()))
      gwAddGraphicClass(TGraphicClass(Png));
    gwAddGraphicClass(TGraphicClass(TJPEGImage::StaticClass()));
  }
  return *GraphicClasses;
}

void gwAddGraphicClass(TGraphicClass AClass) {
  gwGraphicClasses();
  if (!AClass) return;
  for (const TGraphicClass& Class : *GraphicClasses)
    if (Class.Class() == AClass.Class()) return;
  GraphicClasses->push_back(AClass);
}

TGraphicClass gwFindGraphicClass(const String& AClassName) {
  for (const TGraphicClass& Class : gwGraphicClasses())
    if (SameText(Class->ClassName(), AClassName)) return Class;
  return nullptr;
}

String gwGraphicClassName(TGraphicClass AClass) {
  return AClass ? AClass->ClassName() : String();
}

namespace {

TGraphicClass UnnamedGraphicClass(bool APastingFromClipboard) {
  return APastingFromClipboard ? TGraphicClass(TBitmap::StaticClass()) : TGraphicClass();
}

} // namespace

TGraphicClass gwAskGraphicClass(TGraphicClass AClass, const TgwImageGraphicClassEvent& AEvent,
                                TObject* AItem, Integer ARecordIndex, bool APastingFromClipboard) {
  if (AClass) return AClass;
  TGraphicClass Result = UnnamedGraphicClass(APastingFromClipboard);
  if (AEvent) AEvent(AItem, ARecordIndex, APastingFromClipboard, Result);
  return Result;
}

TGraphicClass gwAskGraphicClass(TGraphicClass AClass, const TgwImageEditGraphicClassEvent& AEvent,
                                TObject* ASender, bool APastingFromClipboard) {
  if (AClass) return AClass;
  TGraphicClass Result = UnnamedGraphicClass(APastingFromClipboard);
  if (AEvent) AEvent(ASender, APastingFromClipboard, Result);
  return Result;
}

void gwDefineGraphicClassEmptyFlag(TFiler* Filer, const String& AName, bool AIsEmpty,
                                   const std::function<void()>& AClear) {
  Filer->DefineProperty(
      AName,
      [AClear](TReader& Reader) {
        Reader.ReadBoolean();
        AClear();
      },
      [](TWriter& Writer) { Writer.WriteBoolean(true); }, AIsEmpty);
}

void gwLoadPictureFromValue(TPicture* APicture, TGraphicClass AGraphicClass,
                            const Variant& AValue) {
  if (!VarIsStr(AValue)) return APicture->SetGraphic(nullptr);
  const String Bytes = VarToStr(AValue);
  const std::size_t Start = PictureDataStart(Bytes);
  if (Bytes.size() <= Start) return APicture->SetGraphic(nullptr);
  TMemoryStream Stream;
  Stream.WriteBuffer(Bytes.data() + Start, Integer(Bytes.size() - Start));
  Stream.SetPosition(0);
  try {
    if (AGraphicClass) {
      std::unique_ptr<TGraphic> Graphic(AGraphicClass.Create());
      Graphic->LoadFromStream(&Stream);
      APicture->SetGraphic(Graphic.get());
    } else {
      APicture->Bitmap()->LoadFromStream(&Stream);
    }
  } catch (const Exception&) {
    // Bytes no reader takes show as no picture.
    APicture->SetGraphic(nullptr);
  }
}

void gwEditPostAtOnce(TgwCustomEdit* AEdit) {
  if (gwEditActiveProperties(AEdit)->ImmediatePost() && gwEditCanPost(AEdit) &&
      AEdit->ValidateEdit(false))
    AEdit->PostValue(false);
}

void gwApplyTransparency(TPicture* APicture, TgwImageTransparency AMode) {
  TGraphic* Graphic = APicture->Graphic();
  if (AMode == gtDefault || !Graphic || Graphic->Empty()) return;
  const TNotifyEvent Handler = APicture->OnChange();
  APicture->SetOnChange(nullptr);
  TryFinally([&] { Graphic->SetTransparent(AMode == gtTransparent); },
             [&] { APicture->SetOnChange(Handler); });
}

String gwPictureToValue(TPicture* APicture) {
  TGraphic* Graphic = APicture->Graphic();
  if (!Graphic || Graphic->Empty()) return {};
  TMemoryStream Stream;
  Graphic->SaveToStream(&Stream);
  return String(static_cast<const char*>(Stream.Memory()), std::size_t(Stream.Size()));
}

// --- Menu images -------------------------------------------------------------------------

namespace {

constexpr Integer MenuImageSize = 16;

// '.' the mask colour (transparent), '#' black, 'w' white, 'b' navy, 'y'
// olive, 'g' grey, 'r' maroon.
constexpr TgwPixelIcon<MenuImageSize> MenuImageMaps[] = {
    {"GWMENUIMAGE_CUT",
     {"................", "....#.....#.....", "....#.....#.....", "....#.....#.....",
      "....##...##.....", ".....#...#......", ".....##.##......", "......#.#.......",
      ".......#........", "......#.#.......", "...bbb#.#bbb....", "..b...b.b...b...",
      "..b...b.b...b...", "..b...b.b...b...", "...bbb...bbb....", "................"}},
    {"GWMENUIMAGE_COPY",
     {"................", "######..........", "#wwww##.........", "#wwww#w#........",
      "#w##w######.....", "#wwww#wwww##....", "#w###wwwww#w#...", "#wwww#w##w####..",
      "#w###wwwwwwww#..", "#wwww#w#####w#..", "######wwwwwww#..", ".....#w#####w#..",
      ".....#wwwwwww#..", ".....#########..", "................", "................"}},
    {"GWMENUIMAGE_PASTE",
     {"................", ".....####.......", "yyyy#wwww#yyy...", "y##########.y...",
      "y.........y.y...", "y.....bbbbbbb...", "y.....bwwwwwbb..", "y.....bw###wbwb.",
      "y.....bwwwwwbbbb", "y.....bw####wwb.", "y.....bwwwwwwwb.", "y.....bw######b.",
      "yyyyyybwwwwwwwb.", "......bbbbbbbbb.", "................", "................"}},
    {"GWMENUIMAGE_DELETE",
     {"................", "................", "..rr........rr..", "..rrr......rrr..",
      "...rrr....rrr...", "....rrr..rrr....", ".....rrrrrr.....", "......rrrr......",
      "......rrrr......", ".....rrrrrr.....", "....rrr..rrr....", "...rrr....rrr...",
      "..rrr......rrr..", "..rr........rr..", "................", "................"}},
    {"GWMENUIMAGE_LOAD",
     {"................", "................", "..........###...", ".........#...#.#",
      "..............##", ".###.........###", "#yyy#######.....", "#yyyyyyyyy#.....",
      "#yyy##########..", "#yy#gggggggg#...", "#y#gggggggg#....", "##gggggggg#.....",
      "###########.....", "................", "................", "................"}},
    {"GWMENUIMAGE_SAVE",
     {"................", ".##############.", ".#b#wwwwwwww#b#.", ".#b#wwwwwwww#b#.",
      ".#b#wwwwwwww#b#.", ".#b#wwwwwwww#b#.", ".#bb########bb#.", ".#bbbbbbbbbbbb#.",
      ".#bb########bb#.", ".#bb#gg#www#bb#.", ".#bb#gg#www#bb#.", ".#bb#gg#www#bb#.",
      "..#############.", "................", "................", "................"}},
};

TgwPixelIconSet& MenuIcons() {
  static TgwPixelIconSet Icons(MenuImageMaps, MenuImageSize, clFuchsia);
  return Icons;
}

} // namespace

TCustomImageList* gwMenuImages() {
  return MenuIcons().Images();
}

TBitmap* gwLoadMenuImage(const String& AName) {
  return MenuIcons().Load(AName);
}

// --- Menu layout -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwPopupMenuLayout) {
  using T = TgwPopupMenuLayout;
  Class.Property("MenuItems", &T::MenuItems, &T::SetMenuItems)
      .Default(TgwPopupMenuItems{pmiCut, pmiCopy, pmiPaste, pmiDelete, pmiLoad, pmiSave});
  Class.Property("CustomMenuItemCaption", &T::CustomMenuItemCaption, &T::SetCustomMenuItemCaption);
  Class.Property("CustomMenuItemGlyph", &T::CustomMenuItemGlyph, &T::SetCustomMenuItemGlyph)
      .Stored(&T::HasCustomMenuItemGlyph);
}

TgwPopupMenuLayout::TgwPopupMenuLayout(TPersistent* AOwner) : FOwner(AOwner) {}

TgwPopupMenuLayout::~TgwPopupMenuLayout() = default;

void TgwPopupMenuLayout::Changed() {
  if (auto* Properties = dynamic_cast<TgwCustomEditProperties*>(FOwner)) Properties->RaiseChanged();
}

void TgwPopupMenuLayout::SetMenuItems(TgwPopupMenuItems Value) {
  if (FMenuItems == Value) return;
  FMenuItems = Value;
  Changed();
}

void TgwPopupMenuLayout::SetCustomMenuItemCaption(const String& Value) {
  if (FCustomMenuItemCaption == Value) return;
  FCustomMenuItemCaption = Value;
  Changed();
}

TBitmap* TgwPopupMenuLayout::CustomMenuItemGlyph() {
  if (!FCustomMenuItemGlyph) FCustomMenuItemGlyph = std::make_unique<TBitmap>();
  return FCustomMenuItemGlyph.get();
}

void TgwPopupMenuLayout::SetCustomMenuItemGlyph(TBitmap* Value) {
  if (Value)
    CustomMenuItemGlyph()->Assign(Value);
  else
    FCustomMenuItemGlyph.reset();
  Changed();
}

bool TgwPopupMenuLayout::HasCustomMenuItemGlyph() const {
  return FCustomMenuItemGlyph && !FCustomMenuItemGlyph->Empty();
}

void TgwPopupMenuLayout::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwPopupMenuLayout*>(Source);
  if (!Other) return TPersistent::Assign(Source);
  FMenuItems = Other->FMenuItems;
  FCustomMenuItemCaption = Other->FCustomMenuItemCaption;
  SetCustomMenuItemGlyph(Other->HasCustomMenuItemGlyph() ? Other->FCustomMenuItemGlyph.get()
                                                         : nullptr);
}

// --- Properties --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomImageProperties) {}

TgwCustomImageProperties::TgwCustomImageProperties(TPersistent* AOwner)
    : TgwCustomEditProperties(AOwner), FGraphicClass(DefaultGraphicClass()),
      FPopupMenuLayout(std::make_unique<TgwPopupMenuLayout>(this)) {}

TgwCustomImageProperties::~TgwCustomImageProperties() = default;

template <class T> void TgwCustomImageProperties::SetSetting(T& AField, T AValue) {
  if (AField == AValue) return;
  AField = AValue;
  RaiseChanged();
}

void TgwCustomImageProperties::SetCaption(const String& Value) {
  SetSetting(FCaption, Value);
}

void TgwCustomImageProperties::SetCenter(bool Value) {
  SetSetting(FCenter, Value);
}

void TgwCustomImageProperties::SetGraphicClass(TGraphicClass Value) {
  if (FGraphicClass.Class() == Value.Class()) return;
  FGraphicClass = Value;
  RaiseChanged();
}

String TgwCustomImageProperties::GraphicClassName() const {
  return gwGraphicClassName(FGraphicClass);
}

void TgwCustomImageProperties::SetGraphicClassName(const String& Value) {
  if (Value.empty()) return SetGraphicClass(nullptr);
  if (TGraphicClass Found = gwFindGraphicClass(Value)) SetGraphicClass(Found);
}

bool TgwCustomImageProperties::IsGraphicClassNameStored() const {
  return FGraphicClass.Class() != DefaultGraphicClass().Class();
}

void TgwCustomImageProperties::DefineProperties(TFiler* Filer) {
  TgwCustomEditProperties::DefineProperties(Filer);
  gwDefineGraphicClassEmptyFlag(Filer, "IsGraphicClassNameEmpty", !FGraphicClass,
                                [this] { SetGraphicClass(nullptr); });
}

void TgwCustomImageProperties::SetGraphicTransparency(TgwImageTransparency Value) {
  SetSetting(FGraphicTransparency, Value);
}

void TgwCustomImageProperties::SetShowFocusRect(bool Value) {
  SetSetting(FShowFocusRect, Value);
}

void TgwCustomImageProperties::SetStretch(bool Value) {
  SetSetting(FStretch, Value);
}

TGraphicClass TgwCustomImageProperties::DefaultGraphicClass() const {
  const auto& Classes = gwGraphicClasses();
  return Classes.empty() ? TGraphicClass() : Classes.front();
}

TGraphicClass TgwCustomImageProperties::GetGraphicClass(TObject* AItem, Integer ARecordIndex,
                                                        bool APastingFromClipboard) {
  return gwAskGraphicClass(FGraphicClass, FOnGetGraphicClass, AItem, ARecordIndex,
                           APastingFromClipboard);
}

void TgwCustomImageProperties::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomImageProperties*>(Source);
  gwInUpdateBatch(this, [&] {
    TgwCustomEditProperties::Assign(Source);
    if (!Other) return;
    SetCaption(Other->FCaption);
    SetCenter(Other->FCenter);
    SetCustomFilter(Other->FCustomFilter);
    SetGraphicClass(Other->FGraphicClass);
    SetGraphicTransparency(Other->FGraphicTransparency);
    FPopupMenuLayout->Assign(Other->FPopupMenuLayout.get());
    SetShowFocusRect(Other->FShowFocusRect);
    SetStretch(Other->FStretch);
    FOnAssignPicture = Other->FOnAssignPicture;
    FOnCustomClick = Other->FOnCustomClick;
    FOnGetGraphicClass = Other->FOnGetGraphicClass;
  });
}

TClassOf<TgwCustomEdit> TgwCustomImageProperties::EditorType() const {
  return TgwImage::StaticClass();
}

TClassOf<TgwCustomEditViewData> TgwCustomImageProperties::ViewDataType() const {
  return TgwImageViewData::StaticClass();
}

TClassOf<TgwCustomEditViewInfo> TgwCustomImageProperties::ViewInfoType() const {
  return TgwImageViewInfo::StaticClass();
}

WideString TgwCustomImageProperties::ValueToDisplayText(const Variant& AEditValue) {
  return VarIsNull(AEditValue) ? WideString() : StringToWide(FCaption);
}

Cardinal TgwCustomImageProperties::CapabilityFlags() const {
  return TgwCustomEditProperties::CapabilityFlags() | 1;
}

Cardinal TgwCustomImageProperties::ButtonCapabilityFlags() const {
  return TgwCustomEditProperties::ButtonCapabilityFlags() | 6;
}

void TgwCustomImageProperties::FireAssignPicture(TgwCustomEdit* AEdit, TPicture* APicture) {
  TWeakRef<TgwCustomEdit> Edit(AEdit);
  if (FOnAssignPicture) FOnAssignPicture(AEdit, APicture);
  if (!Edit || !AEdit->RepositoryItem()) return;
  auto* Item = dynamic_cast<TgwCustomImageProperties*>(AEdit->RepositoryItem()->Properties());
  if (Item && Item != this && Item->FOnAssignPicture) Item->FOnAssignPicture(AEdit, APicture);
}

void TgwCustomImageProperties::ValidateShownValue(Variant&, TCaption&, bool&,
                                                  TgwCustomEdit* AEdit) {
  auto* Image = dynamic_cast<TgwCustomImage*>(AEdit);
  if (!Image) return;
  TWeakRef<TgwCustomEdit> Edit(AEdit);
  AEdit->LockValueStore(true);
  TryFinally([&] { FireAssignPicture(AEdit, Image->Picture()); },
             [&] {
               if (Edit) AEdit->LockValueStore(false);
             });
  if (!Edit) return;
  AEdit->KeepingModifiedFlags([&] {
    AEdit->MarkUnmodified();
    AEdit->CanModify();
  });
}

GW_DEFINE_CLASS(TgwImageProperties) {
  using T = TgwImageProperties;
  Class.Property("AssignedValues", &T::AssignedValues, [](T*, TgwCustomEditPropertiesValues*) {});
  Class.Property("Caption", &T::Caption, &T::SetCaption);
  Class.Property("Center", &T::Center, &T::SetCenter).Default(true);
  Class.Property("ClearKey", &T::ClearKey, &T::SetClearKey).Default(0);
  Class.Property("CustomFilter", &T::CustomFilter, &T::SetCustomFilter);
  Class.Property("GraphicClassName", &T::GraphicClassName, &T::SetGraphicClassName)
      .Stored(&T::IsGraphicClassNameStored);
  Class.Property("GraphicTransparency", &T::GraphicTransparency, &T::SetGraphicTransparency)
      .Default(gtDefault);
  Class.Property("ImmediatePost", &T::ImmediatePost, &T::SetImmediatePost).Default(false);
  Class.Property("PopupMenuLayout", &T::PopupMenuLayout, &T::SetPopupMenuLayout);
  Class.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Stored(&T::IsReadOnlyStored);
  Class.Property("ShowFocusRect", &T::ShowFocusRect, &T::SetShowFocusRect).Default(true);
  Class.Property("Stretch", &T::Stretch, &T::SetStretch).Default(false);
  Class.Property("OnAssignPicture", &T::OnAssignPicture, &T::SetOnAssignPicture);
  Class.Property("OnChange", &T::OnChange, &T::SetOnChange);
  Class.Property("OnCustomClick", &T::OnCustomClick, &T::SetOnCustomClick);
  Class.Property("OnEditValueChanged", &T::OnEditValueChanged, &T::SetOnEditValueChanged);
  Class.Property("OnGetGraphicClass", &T::OnGetGraphicClass, &T::SetOnGetGraphicClass);
}

// --- Cell pictures -----------------------------------------------------------------------

// The picture of a cell value and copies of it drawn at the sizes its cells
// last shrank it to: shrinking a large picture at every paint costs more
// than a frame. Only opaque pictures drawn by a plain copy are kept, so a
// copy shows the pixels a fresh drawing would.
class TgwCellPicture {
public:
  TPicture* Picture() { return &FPicture; }
  // The picture drawn at W x H; nil where no copy is kept.
  TBitmap* ShrunkTo(Integer W, Integer H) {
    TGraphic* Graphic = FPicture.Graphic();
    if (!Graphic || !Opaque(Graphic) || W <= 0 || H <= 0) return nullptr;
    if (Int64(W) * H >= Int64(Graphic->Width()) * Graphic->Height()) return nullptr;
    for (const auto& Each : FShrunk)
      if (Each->Width() == W && Each->Height() == H) return Each.get();
    auto Shrunk = std::make_unique<TBitmap>(W, H);
    Shrunk->SetPixelFormat(pf32bit);
    Shrunk->Canvas()->StretchDraw({0, 0, W, H}, Graphic);
    if (FShrunk.size() == MaxSizes) FShrunk.erase(FShrunk.begin());
    FShrunk.push_back(std::move(Shrunk));
    return FShrunk.back().get();
  }
  // The bytes the pixels of the picture and its copies take.
  Int64 PixelBytes() const {
    Int64 Pixels = Int64(FPicture.Width()) * FPicture.Height();
    for (const auto& Each : FShrunk)
      Pixels += Int64(Each->Width()) * Each->Height();
    return Pixels * 4;
  }

private:
  static constexpr std::size_t MaxSizes = 2;

  static bool Opaque(TGraphic* AGraphic) {
    if (AGraphic->Transparent()) return false;
    if (auto* Alpha = dynamic_cast<TAlphaImageGraphic*>(AGraphic)) return !Alpha->HasAlpha();
    return Is<TBitmap>(AGraphic);
  }

  TPicture FPicture;
  std::vector<std::unique_ptr<TBitmap>> FShrunk;
};

namespace {

// Pictures read from cell values, kept by the value's bytes: a cell lays
// out at every paint, and reading a large JPEG costs more than a frame. The
// same bytes read with the same class show the same pixels, so cells share
// one picture. The least recently used go past 64 pictures or 256 MB of
// values and pixels.
class TCellPictures {
public:
  std::shared_ptr<TgwCellPicture> Get(const String& ABytes, TGraphicClass AClass,
                                      TgwImageTransparency ATransparency) {
    ++FClock;
    for (TEntry& Entry : FEntries)
      if (Entry.Class == AClass.Class() && Entry.Transparency == ATransparency &&
          Entry.Bytes == ABytes) {
        Entry.LastUse = FClock;
        return Entry.Picture;
      }
    auto Cell = std::make_shared<TgwCellPicture>();
    gwLoadPictureFromValue(Cell->Picture(), AClass, ABytes);
    gwApplyTransparency(Cell->Picture(), ATransparency);
    FEntries.push_back({AClass.Class(), ATransparency, ABytes, Cell, FClock});
    Trim();
    return Cell;
  }
  void Clear() { FEntries.clear(); }

private:
  struct TEntry {
    TClass Class;
    TgwImageTransparency Transparency;
    String Bytes;
    std::shared_ptr<TgwCellPicture> Picture;
    UInt64 LastUse;
    Int64 Cost() const { return Int64(Bytes.size()) + Picture->PixelBytes(); }
  };
  static constexpr std::size_t MaxEntries = 64;
  static constexpr Int64 MaxCost = Int64(256) << 20;

  // Never the newest: a picture larger than the budget is still shown.
  // Counted afresh, since copies shrunk since the last count add to it.
  void Trim() {
    Int64 Total = 0;
    for (const TEntry& Entry : FEntries)
      Total += Entry.Cost();
    while (FEntries.size() > 1 && (FEntries.size() > MaxEntries || Total > MaxCost)) {
      auto Oldest =
          std::min_element(FEntries.begin(), FEntries.end() - 1,
                           [](const TEntry& A, const TEntry& B) { return A.LastUse < B.LastUse; });
      Total -= Oldest->Cost();
      FEntries.erase(Oldest);
    }
  }

  std::vector<TEntry> FEntries;
  UInt64 FClock = 0;
};

TCellPictures& CellPictures() {
  static TCellPictures Pictures;
  return Pictures;
}

} // namespace

// --- View --------------------------------------------------------------------------------

TRect gwFitProportional(const TRect& R, Integer AWidth, Integer AHeight) {
  if (AWidth <= 0 || AHeight <= 0) return {R.Left, R.Top, R.Left, R.Top};
  const Int64 W = R.Width(), H = R.Height();
  if (W * AHeight >= H * AWidth)
    return ::Bounds(R.Left, R.Top, Integer(H * AWidth / AHeight), Integer(H));
  return ::Bounds(R.Left, R.Top, Integer(W), Integer(W * AHeight / AWidth));
}

GW_DEFINE_CLASS(TgwImageViewInfo) {}

TgwImageViewInfo::~TgwImageViewInfo() = default;

void TgwImageViewInfo::ShowPicture(TPicture* APicture) {
  FCellPicture.reset();
  FPicture = APicture;
}

void TgwImageViewInfo::ShowCellPicture(std::shared_ptr<TgwCellPicture> APicture) {
  FCellPicture = std::move(APicture);
  FPicture = FCellPicture ? FCellPicture->Picture() : nullptr;
}

bool TgwImageViewInfo::HasPicture() const {
  return FPicture && FPicture->Graphic() && !FPicture->Graphic()->Empty();
}

TRect TgwImageViewInfo::PictureRect() const {
  const TRect& R = ClientRect;
  if (!HasPicture()) return {R.Left, R.Top, R.Left, R.Top};
  const Integer PW = FPicture->Width(), PH = FPicture->Height();
  TRect P = Proportional ? gwFitProportional(R, PW, PH) : ::Bounds(R.Left, R.Top, PW, PH);
  if (Center || Proportional) {
    if (Center) OffsetRect(&P, (R.Width() - P.Width()) / 2, (R.Height() - P.Height()) / 2);
  } else {
    OffsetRect(&P, -TopLeft.X, -TopLeft.Y);
  }
  return P;
}

void TgwImageViewInfo::PaintCaption(TgwCanvas* Canvas) {
  if (Caption.empty()) return;
  Canvas->AssignFont(Font);
  Canvas->CurrentFont()->SetColor(TextColor);
  TRect R = ClientRect;
  gwDrawTextInRect(Canvas, Caption, R, gwtoCentre | gwtoVCentre | gwtoSingleLine);
}

void TgwImageViewInfo::PaintContent(TgwCanvas* Canvas) {
  const TRect R = ClientRect;
  if (!HasPicture()) {
    TgwCustomEditViewInfo::PaintContent(Canvas);
    PaintCaption(Canvas);
    if (FocusRect) Canvas->PlatformCanvas()->DrawFocusRect(R);
    return;
  }
  const TRect P = PictureRect();
  Canvas->PushClipRegion();
  TryFinally(
      [&] {
        Canvas->ExcludeFromClip(R);
        gwPaintEditBackground(Canvas, this, true);
      },
      [&] { Canvas->PopClipRegion(); });
  TRect PictureClip = R;
  if (FocusRect) {
    Canvas->PlatformCanvas()->DrawFocusRect(R);
    InflateRect(&PictureClip, -1, -1);
  }
  Canvas->PushClipRegion();
  TryFinally(
      [&] {
        Canvas->IntersectClip(PictureClip);
        if (!IsTransparentNow()) {
          Canvas->PushClipRegion();
          Canvas->ExcludeFromClip(P);
          Canvas->FillArea(PictureClip, BackgroundColor);
          Canvas->PopClipRegion();
        }
        DrawPicture(Canvas->PlatformCanvas(), P);
      },
      [&] { Canvas->PopClipRegion(); });
}

// A cell's picture shrunk once per size, drawn as a plain copy.
void TgwImageViewInfo::DrawPicture(TCanvas* Canvas, const TRect& P) {
  TBitmap* Shrunk = FCellPicture && Canvas->CopyMode() == cmSrcCopy
                        ? FCellPicture->ShrunkTo(P.Width(), P.Height())
                        : nullptr;
  if (Shrunk)
    Canvas->Draw(P.Left, P.Top, Shrunk);
  else
    Canvas->StretchDraw(P, FPicture->Graphic());
}

GW_DEFINE_CLASS(TgwImageViewData) {}

TgwCustomImageProperties* TgwImageViewData::ImageProperties() const {
  return static_cast<TgwCustomImageProperties*>(Properties());
}

void TgwImageViewData::LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos,
                              Integer AButton, TShiftState AShift, TgwCustomEditViewInfo* AViewInfo,
                              bool AIsMouseEvent) {
  TgwCustomEditViewData::LayOut(ACanvas, ABounds, AMousePos, AButton, AShift, AViewInfo,
                                AIsMouseEvent);
  if (IsRectEmpty(&ABounds)) return;
  auto* Info = static_cast<TgwImageViewInfo*>(AViewInfo);
  TgwCustomImageProperties* P = ImageProperties();
  Info->Caption = P->Caption();
  Info->Center = P->Center();
  Info->FocusRect = P->ShowFocusRect() && Focused() && !IsInplace();
  Info->Proportional = P->Stretch();
  if (P->Center() || P->Stretch()) Info->TopLeft = {0, 0};
}

// The class of the cell's editor, or of a cell with no editor.
TGraphicClass TgwImageViewData::CellGraphicClass() const {
  TgwCustomEdit* Editor = Edit();
  return ImageProperties()->GetGraphicClass(Editor ? Editor->InplaceItem() : nullptr,
                                            Editor ? Editor->InplaceRecordIndex() : -1, false);
}

void TgwImageViewData::AfterLayOut(TgwCanvas*, const Variant& AValue,
                                   TgwCustomEditViewInfo* AViewInfo) {
  auto* Info = static_cast<TgwImageViewInfo*>(AViewInfo);
  Info->ShowCellPicture(CellPicture(AValue));
}

// The picture of a cell's value, read once per value; none for a value
// without bytes.
std::shared_ptr<TgwCellPicture> TgwImageViewData::CellPicture(const Variant& AValue) const {
  if (!VarIsStr(AValue)) return nullptr;
  const String Bytes = VarToStr(AValue);
  if (Bytes.empty()) return nullptr;
  return CellPictures().Get(Bytes, CellGraphicClass(), ImageProperties()->GraphicTransparency());
}

void TgwImageViewData::GetContentExtra(TgwCanvas* ACanvas, const Variant& AValue,
                                       const TgwEditSizeProperties& ASizeProperties, TSize& ASize) {
  ASize = {0, 0};
  TgwCustomImageProperties* P = ImageProperties();
  auto* Image = dynamic_cast<TgwCustomImage*>(Edit());
  if (!IsInplace()) {
    if (Image) ASize = {Image->Picture()->Width(), Image->Picture()->Height()};
    return;
  }
  const bool Bytes = VarIsStr(AValue) && !VarToStr(AValue).empty();
  if (!Bytes) {
    if (P->Caption().empty()) {
      ASize = {0, P->EmptyContentHeight()};
    } else {
      ACanvas->AssignFont(Style()->VisibleFont());
      ASize = {ACanvas->MeasureTextWidth(P->Caption()), ACanvas->MeasureTextHeight(P->Caption())};
    }
    return;
  }
  const std::shared_ptr<TgwCellPicture> Cell = CellPicture(AValue);
  const Integer W = Cell->Picture()->Width(), H = Cell->Picture()->Height();
  ASize = {W, H};
  if (!P->Stretch() || W <= 0 || H <= 0) return;
  if (ASizeProperties.Width >= 0)
    ASize = {ASizeProperties.Width, Integer((Int64(ASizeProperties.Width) * H + W / 2) / W)};
  else if (ASizeProperties.Height >= 0)
    ASize = {Integer((Int64(ASizeProperties.Height) * W + H / 2) / H), ASizeProperties.Height};
}

// --- Editor ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomImage) {}

TgwCustomImage::TgwCustomImage(TComponent* AOwner, bool AIsInplace)
    : TgwCustomEdit(AOwner, AIsInplace) {
  SetUpImage();
}

// The picture comes first: setting up the editor answers a change of its
// properties, which reads the picture.
void TgwCustomImage::SetUpImage() {
  if (!FPicture) {
    FPicture = std::make_unique<TPicture>();
    FPicture->SetOnChange(TNotifyEvent(this, &TgwCustomImage::PictureChanged));
  }
  SetUpEditor();
  SetAutoSize(false);
  SetWidth(140);
  SetHeight(100);
  FClipboardFormat = CF_PICTURE;
}

TgwCustomImage::~TgwCustomImage() {
  BeginDestruction();
  if (FPicture) FPicture->SetOnChange(nullptr);
}

TgwCustomImageProperties* TgwCustomImage::ActiveProperties() const {
  return static_cast<TgwCustomImageProperties*>(
      gwEditActiveProperties(const_cast<TgwCustomImage*>(this)));
}

TgwCustomEditPropertiesClass TgwCustomImage::PropertiesType() const {
  return TgwCustomImageProperties::StaticClass();
}

Variant TgwCustomImage::EditValue() const {
  TGraphic* Graphic = FPicture ? FPicture->Graphic() : nullptr;
  if (!Graphic || Graphic->Empty()) return Null();
  return gwPictureToValue(FPicture.get());
}

void TgwCustomImage::StoreEditValue(const Variant& AValue, bool) {
  TWeakRef<TgwCustomImage> Self(this);
  const bool Was = FSettingValue;
  FSettingValue = true;
  TryFinally(
      [&] {
        if (VarIsStr(AValue))
          gwLoadPictureFromValue(FPicture.get(), GetEditGraphicClass(false), AValue);
        else
          FPicture->SetGraphic(nullptr);
      },
      [&] {
        if (Self) FSettingValue = Was;
      });
}

TGraphicClass TgwCustomImage::GetEditGraphicClass(bool APastingFromClipboard) {
  if (IsInplace())
    return ActiveProperties()->GetGraphicClass(InplaceItem(), InplaceRecordIndex(),
                                               APastingFromClipboard);
  return gwAskGraphicClass(ActiveProperties()->GraphicClass(), FOnGetGraphicClass, this,
                           APastingFromClipboard);
}

bool TgwCustomImage::CanPasteFromClipboard() {
  const TGraphicClass Class = ActiveProperties()->GraphicClass();
  if (!Class) return Clipboard()->HasFormat(CF_PICTURE);
  // A JPEG or PNG copied sits on the board as a picture of its own bytes.
  if (Class->InheritsFrom(TBitmap::StaticClass()) || Class->InheritsFrom(TJPEGImage::StaticClass()))
    return Clipboard()->HasFormat(CF_BITMAP) ||
           (Clipboard()->HasFormat(CF_PICTURE) && !Clipboard()->HasFormat(CF_METAFILEPICT));
  if (Class->InheritsFrom(TMetafile::StaticClass())) return Clipboard()->HasFormat(CF_METAFILEPICT);
  if (Class->InheritsFrom(TIcon::StaticClass())) return false;
  return Clipboard()->HasFormat(FClipboardFormat);
}

void TgwCustomImage::FireCustomClick() {
  TWeakRef<TgwCustomImage> Self(this);
  TgwCustomImageProperties* Own = static_cast<TgwCustomImageProperties*>(Properties());
  if (Own->OnCustomClick()) Own->OnCustomClick()(this);
  if (!Self || !RepositoryItem()) return;
  auto* Item = dynamic_cast<TgwCustomImageProperties*>(RepositoryItem()->Properties());
  if (Item && Item != Own && Item->OnCustomClick()) Item->OnCustomClick()(this);
}

bool TgwCustomImage::CanEditNow() {
  return CanModify();
}

void TgwCustomImage::EmptyEditValue() {
  if (CanEditNow()) FPicture->SetGraphic(nullptr);
}

void TgwCustomImage::CopyToClipboard() {
  if (FPicture->Graphic()) Clipboard()->Assign(FPicture.get());
}

void TgwCustomImage::CutToClipboard() {
  TWeakRef<TgwCustomImage> Self(this);
  CopyToClipboard();
  if (Self) EmptyEditValue();
}

void TgwCustomImage::PasteFromClipboard() {
  if (!CanPasteFromClipboard() || !CanEditNow()) return;
  const TGraphicClass Wanted = GetEditGraphicClass(true);
  const bool Raster = Wanted && (Wanted->InheritsFrom(TBitmap::StaticClass()) ||
                                 Wanted->InheritsFrom(TJPEGImage::StaticClass()));
  TBitmap Pasted;
  if (Clipboard()->HasFormat(CF_BITMAP)) {
    Pasted.Assign(Clipboard());
  } else {
    TPicture Picture;
    Picture.Assign(Clipboard());
    // A picture of the class wanted keeps its bytes; another is converted.
    TGraphic* Graphic = Picture.Graphic();
    if (!Graphic) return;
    if (!Raster || Graphic->ClassType() == Wanted.Class()) return FPicture->Assign(&Picture);
    Pasted.Assign(Graphic);
  }
  // One change of the picture: an empty step between would be posted.
  if (Wanted.Class() == TJPEGImage::StaticClass()) {
    TJPEGImage Jpeg;
    Jpeg.Assign(&Pasted);
    // Compressed now: the value holds JPEG bytes from here on.
    TMemoryStream Compressed;
    Jpeg.SaveToStream(&Compressed);
    Compressed.SetPosition(0);
    Jpeg.LoadFromStream(&Compressed);
    FPicture->SetGraphic(&Jpeg);
    return;
  }
  FPicture->SetGraphic(&Pasted);
}

template <class F> void TgwCustomImage::AsUser(F Body) {
  TWeakRef<TgwCustomImage> Self(this);
  const bool Was = IsEditing();
  SetEditingFlag(true);
  TryFinally(Body, [&] {
    if (Self) SetEditingFlag(Was);
  });
}

void TgwCustomImage::RunCommand(TCommand ACommand) {
  AsUser([&] {
    switch (ACommand) {
    case icCut:
      return CutToClipboard();
    case icCopy:
      return CopyToClipboard();
    case icPaste:
      return PasteFromClipboard();
    case icDelete:
      return EmptyEditValue();
    case icLoad:
      return LoadPicture();
    case icSave:
      return SavePicture();
    case icCustom:
      return FireCustomClick();
    }
  });
}

void TgwCustomImage::ApplyTransparency() {
  gwApplyTransparency(FPicture.get(), ActiveProperties()->GraphicTransparency());
}

// A picture the user changed is marked and, with ImmediatePost, posted; a
// value only being shown is never posted back.
void TgwCustomImage::PictureChanged(TObject*) {
  if (FInPictureChange) return;
  TWeakRef<TgwCustomImage> Self(this);
  FInPictureChange = true;
  LockChangeNotices();
  TryFinally(
      [&] {
        ApplyTransparency();
        if (!ComponentState().Contains(csLoading)) {
          FScrollOffset = {0, 0};
          ApplyScrollOffset();
          PlaceInnerControl();
        }
        if (FSettingValue) return;
        if (IsEditing()) MarkModified();
        ShowValue();
        if (!Self) return;
        TrackHotState();
        if (IsEditing()) gwEditPostAtOnce(this);
      },
      [&] {
        if (!Self) return;
        FInPictureChange = false;
        UnlockChangeNotices(true);
      });
  if (Self) RecalculateScrollBars();
}

// Stretching, centring or a caption change where the picture goes: the
// whole client area is painted again.
void TgwCustomImage::RespondToPropertiesChange(TgwCustomEditProperties* AProperties) {
  if (!HasNoInnerEditor()) {
    ApplyTransparency();
    RecalculateScrollBars();
    if (HandleAllocated()) Invalidate();
  }
  TgwCustomEdit::RespondToPropertiesChange(AProperties);
}

bool TgwCustomImage::IsAutoSizing() const {
  TGraphic* Graphic = FPicture ? FPicture->Graphic() : nullptr;
  return TgwCustomEdit::IsAutoSizing() && Graphic && !Graphic->Empty();
}

void TgwCustomImage::SupplyScrollBarParams() {
  TgwCustomImageProperties* P = ActiveProperties();
  TgwCustomEditViewInfo* Info = EditViewInfo();
  const bool Scrolls = !IsInplace() && !AutoSize() && Info && !IsRectEmpty(&Info->ClientRect) &&
                       FPicture->Graphic() && !FPicture->Graphic()->Empty() && !P->Center() &&
                       !P->Stretch();
  const Integer PW = Scrolls ? FPicture->Width() : 0, PH = Scrolls ? FPicture->Height() : 0;
  const Integer CW = Info ? Info->ClientRect.Width() : 0, CH = Info ? Info->ClientRect.Height() : 0;
  // Bars only for a picture that scrolls: an empty client area would
  // otherwise take any range.
  DefineScrollBarRange(sbHorizontal, 0, std::max(PW - 1, 0), 8, CW, FScrollOffset.X, Scrolls, true);
  DefineScrollBarRange(sbVertical, 0, std::max(PH - 1, 0), 8, CH, FScrollOffset.Y, Scrolls, true);
}

void TgwCustomImage::ScrollContent(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) {
  TgwCustomEditViewInfo* Info = EditViewInfo();
  if (!Info) return;
  const bool Horizontal = AKind == sbHorizontal;
  Integer& Offset = Horizontal ? FScrollOffset.X : FScrollOffset.Y;
  const Integer Page = Horizontal ? Info->ClientRect.Width() : Info->ClientRect.Height();
  const Integer Size = Horizontal ? FPicture->Width() : FPicture->Height();
  switch (ACode) {
  case scLineUp:
    APosition = Offset - 8;
    break;
  case scLineDown:
    APosition = Offset + 8;
    break;
  case scPageUp:
    APosition = Offset - Page;
    break;
  case scPageDown:
    APosition = Offset + Page;
    break;
  default:
    break;
  }
  APosition = std::clamp(APosition, 0, std::max(Size - Page, 0));
  Offset = APosition;
  ApplyScrollOffset();
}

void TgwCustomImage::ApplyScrollOffset() {
  if (auto* Info = dynamic_cast<TgwImageViewInfo*>(EditViewInfo())) {
    Info->TopLeft = {HasVisibleHorzBar() ? FScrollOffset.X : 0,
                     HasVisibleVertBar() ? FScrollOffset.Y : 0};
    if (HandleAllocated()) Invalidate();
  }
}

bool TgwCustomImage::Focused() const {
  return FDialogOpen || TgwCustomEdit::Focused();
}

void TgwCustomImage::CollectPaintState(TgwCustomEditViewData* AViewData) {
  TgwCustomEdit::CollectPaintState(AViewData);
  if (auto* Info = dynamic_cast<TgwImageViewInfo*>(EditViewInfo())) {
    Info->ShowPicture(FPicture.get());
    Info->TopLeft = {HasVisibleHorzBar() ? FScrollOffset.X : 0,
                     HasVisibleVertBar() ? FScrollOffset.Y : 0};
  }
}

bool TgwCustomImage::AcceptsSpecialChar(Word AKey, TShiftState AShift) const {
  if (AKey == VK_INSERT && !AShift.Contains(ssShift) && !AShift.Contains(ssCtrl)) return true;
  if (AKey == VK_DELETE && !AShift.Contains(ssShift)) return true;
  return TgwCustomEdit::AcceptsSpecialChar(AKey, AShift);
}

namespace {

struct TClipboardKey {
  Word Key;
  TShiftState Shift;
  TgwCustomImage::TCommand Command;
};

// Ctrl with a letter is a key too: not every back end follows it with a
// control character.
const TClipboardKey ClipboardKeys[] = {
    {VK_INSERT, TShiftState{ssShift}, TgwCustomImage::icPaste},
    {VK_INSERT, TShiftState{ssCtrl}, TgwCustomImage::icCopy},
    {VK_DELETE, TShiftState{ssShift}, TgwCustomImage::icCut},
    {'V', TShiftState{ssCtrl}, TgwCustomImage::icPaste},
    {'C', TShiftState{ssCtrl}, TgwCustomImage::icCopy},
    {'X', TShiftState{ssCtrl}, TgwCustomImage::icCut},
};

// The control character Ctrl makes with a letter key; 0 for other keys.
TKeyChar ControlCharOf(Word AKey) {
  return AKey >= 'A' && AKey <= 'Z' ? TKeyChar(AKey - 'A' + 1) : 0;
}

const TClipboardKey* ClipboardKeyOfChar(TKeyChar AChar) {
  for (const TClipboardKey& Each : ClipboardKeys)
    if (AChar && ControlCharOf(Each.Key) == AChar) return &Each;
  return nullptr;
}

} // namespace

void TgwCustomImage::KeyDown(Word& Key, TShiftState Shift) {
  TWeakRef<TgwCustomImage> Self(this);
  FCharRunOnKeyDown = 0;
  TgwCustomEdit::KeyDown(Key, Shift);
  if (!Self || Key == 0) return;
  for (const TClipboardKey& Each : ClipboardKeys) {
    if (Each.Key != Key || Each.Shift != Shift) continue;
    FCharRunOnKeyDown = ControlCharOf(Key);
    RunCommand(Each.Command);
    return;
  }
}

void TgwCustomImage::KeyPress(TKeyChar& Key) {
  TWeakRef<TgwCustomImage> Self(this);
  TgwCustomEdit::KeyPress(Key);
  if (!Self) return;
  const TClipboardKey* Found = ClipboardKeyOfChar(Key);
  if (!Found) return;
  // The character of a key already run is dropped, so it never runs twice.
  const bool RunAlready = Key == FCharRunOnKeyDown;
  FCharRunOnKeyDown = 0;
  Key = 0;
  if (!RunAlready) RunCommand(Found->Command);
}

// --- The menu and the dialogs ------------------------------------------------------------

TPopupMenu* TgwCustomImage::PictureMenu() {
  if (FMenu) return FMenu;
  FMenu = new TPopupMenu(this);
  FMenu->SetImages(gwMenuImages());
  const TResStringRec* Captions[] = {&SEditCut,     &SEditCopy, &SEditPaste,
                                     &SEditDelete,  nullptr,    &sgwImageLoad,
                                     &sgwImageSave, nullptr,    nullptr};
  const Integer Commands[] = {icCut, icCopy, icPaste, icDelete, -1, icLoad, icSave, -1, icCustom};
  for (std::size_t I = 0; I < std::size(Commands); ++I) {
    auto* Item = new TMenuItem(FMenu);
    if (Commands[I] < 0) {
      Item->SetCaption("-");
    } else {
      if (Captions[I]) Item->SetCaption(gwLoadLocalizedString(Captions[I]));
      Item->SetTag(Commands[I]);
      if (Commands[I] != icCustom) Item->SetImageIndex(Commands[I]);
      Item->SetOnClick(TNotifyEvent(this, &TgwCustomImage::MenuClick));
    }
    FMenu->Items()->Add(Item);
  }
  return FMenu;
}

void TgwCustomImage::RefreshMenu() {
  TPopupMenu* Menu = PictureMenu();
  TgwPopupMenuLayout* Layout = ActiveProperties()->PopupMenuLayout();
  const TgwPopupMenuItems Shown = Layout->MenuItems();
  TGraphic* Graphic = FPicture->Graphic();
  const bool HasPicture = Graphic && !Graphic->Empty();
  const bool NotIcon = !dynamic_cast<TIcon*>(Graphic);
  const bool CanEdit = CanBeginDataEdit();
  const bool Enabled[] = {CanEdit && HasPicture && NotIcon,
                          HasPicture && NotIcon,
                          CanEdit && CanPasteFromClipboard(),
                          HasPicture && CanEdit,
                          false,
                          CanEdit,
                          HasPicture,
                          false,
                          true};
  const bool Visible[] = {Shown.Contains(pmiCut),
                          Shown.Contains(pmiCopy),
                          Shown.Contains(pmiPaste),
                          Shown.Contains(pmiDelete),
                          Shown.Contains(pmiLoad) || Shown.Contains(pmiSave),
                          Shown.Contains(pmiLoad),
                          Shown.Contains(pmiSave),
                          Shown.Contains(pmiCustom),
                          Shown.Contains(pmiCustom)};
  for (Integer I = 0; I < Menu->Items()->Count(); ++I) {
    TMenuItem* Item = Menu->Items()->Items(I);
    Item->SetVisible(Visible[I]);
    if (Item->Caption() != "-") Item->SetEnabled(Enabled[I]);
  }
  TMenuItem* Custom = Menu->Items()->Items(Menu->Items()->Count() - 1);
  Custom->SetCaption(Layout->CustomMenuItemCaption());
  if (Layout->HasCustomMenuItemGlyph()) {
    TBitmap* Glyph = Layout->CustomMenuItemGlyph();
    Glyph->SetTransparent(true);
    Custom->Bitmap()->Assign(Glyph);
  } else {
    Custom->Bitmap()->Assign(nullptr);
  }
}

void TgwCustomImage::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (PopupMenu() || ActiveProperties()->PopupMenuLayout()->MenuItems().Empty()) {
    TgwCustomEdit::DoContextPopup(MousePos, Handled);
    return;
  }
  Handled = true;
  RefreshMenu();
  const TPoint At =
      MousePos.X == -1 && MousePos.Y == -1 ? ClientToScreen({10, 10}) : ClientToScreen(MousePos);
  PictureMenu()->SetPopupComponent(this);
  PictureMenu()->Popup(At.X, At.Y);
}

void TgwCustomImage::MenuClick(TObject* Sender) {
  if (auto* Item = dynamic_cast<TMenuItem*>(Sender)) RunCommand(TCommand(Item->Tag()));
}

namespace {

bool TakesAnyPictureAsBitmap(TGraphicClass AClass) {
  return !AClass || AClass->InheritsFrom(TBitmap::StaticClass());
}

// The picture as a bitmap of its size, so that its value reads back as one.
void DrawIntoBitmap(TPicture& APicture) {
  TGraphic* Graphic = APicture.Graphic();
  if (!Graphic) return;
  TBitmap Drawn;
  Drawn.SetPixelFormat(pf32bit);
  Drawn.SetSize(Graphic->Width(), Graphic->Height());
  Drawn.Canvas()->Draw(0, 0, Graphic);
  APicture.SetGraphic(&Drawn);
}

} // namespace

void TgwCustomImage::LoadPicture() {
  if (!CanBeginDataEdit()) return;
  TgwCustomImageProperties* P = ActiveProperties();
  // A bitmap (also the class of a value without one) takes any picture
  // drawn into it: every readable format is offered.
  const bool TakesAnyPicture = TakesAnyPictureAsBitmap(GetEditGraphicClass(false));
  TOpenPictureDialog Dialog(nullptr);
  Dialog.SetFilter(!P->CustomFilter().empty() ? P->CustomFilter()
                   : TakesAnyPicture
                       ? TPicture::GraphicFilter(TGraphicClass(TGraphic::StaticClass()))
                       : TPicture::GraphicFilter(P->GraphicClass()));
  TWeakRef<TgwCustomImage> Self(this);
  bool Chosen = false;
  FDialogOpen = true;
  TryFinally([&] { Chosen = Dialog.Execute(); },
             [&] {
               if (Self) FDialogOpen = false;
             });
  if (!Self) return;
  if (Chosen && CanEditNow()) {
    // A file no reader takes leaves the picture as it was.
    TPicture Loaded;
    Loaded.LoadFromFile(Dialog.FileName());
    if (TakesAnyPicture && !Is<TBitmap>(Loaded.Graphic())) DrawIntoBitmap(Loaded);
    FPicture->Assign(&Loaded);
    if (Self) FireLoadEnded(gwcuAccept);
  } else {
    FireLoadEnded(gwcuCancel);
  }
}

void TgwCustomImage::FireLoadEnded(TgwCloseUpReason AReason) {
  if (const auto& Handler = ActiveProperties()->OnLoadEnded()) Handler(this, AReason);
}

void TgwCustomImage::SavePicture() {
  TGraphic* Graphic = FPicture->Graphic();
  if (!Graphic) return;
  TgwCustomImageProperties* P = ActiveProperties();
  const TGraphicClass Class(Graphic->ClassType());
  TSavePictureDialog Dialog(Application);
  Dialog.SetFilter(!P->CustomFilter().empty() ? P->CustomFilter() : TPicture::GraphicFilter(Class));
  Dialog.SetDefaultExt(TPicture::GraphicExtension(Class));
  TWeakRef<TgwCustomImage> Self(this);
  bool Chosen = false;
  FDialogOpen = true;
  TryFinally([&] { Chosen = Dialog.Execute(); },
             [&] {
               if (Self) FDialogOpen = false;
             });
  if (Self && Chosen) FPicture->SaveToFile(Dialog.FileName());
}

// --- Published kind ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwImage) {
  using T = TgwImage;
  Class.Property("Picture", &T::Picture, &T::SetPicture);
  Class.Property("Properties", &T::Properties, &T::SetProperties);
  Class.Property("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(false);
  Class.Property("OnGetGraphicClass", &T::OnGetGraphicClass, &T::SetOnGetGraphicClass);
}

TgwImage::TgwImage(TComponent* AOwner, bool AIsInplace) : TgwCustomImage(AOwner, AIsInplace) {
  SetUpImage();
}

TgwImageProperties* TgwImage::Properties() const {
  return static_cast<TgwImageProperties*>(TgwCustomEdit::Properties());
}

TgwCustomEditPropertiesClass TgwImage::PropertiesType() const {
  return TgwImageProperties::StaticClass();
}

// --- Unit --------------------------------------------------------------------------------

namespace {

void InitializeImage() {
  // The load and save dialogs list, and read by, the registered formats.
  RegisterStandardGraphicFormats();
  MenuIcons().BuildImages();
  gwRegisterEditorKind<TgwImage, TgwImageProperties>(gwLoadLocalizedString(&sgwImageDescription));
}

void FinalizeImage() {
  CellPictures().Clear();
  gwUnregisterEditorKind<TgwImage, TgwImageProperties>();
  MenuIcons().FreeImages();
  FreeGraphicClasses();
}

} // namespace

TUnit gwImageUnit() {
  static Integer Counter = 0;
  return gwCountedUnit("gwImage", Counter, InitializeImage, FinalizeImage);
}
