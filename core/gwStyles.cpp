#include "core/gwStyles.h"

#include <algorithm>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StrUtils.h"

// --- Styles -------------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomStyle) {}

void TgwCustomStyle::BeforeDestruction() {
  TComponent::BeforeDestruction();
  DropListeners();
}

TgwCustomStyle::~TgwCustomStyle() {
  BeginDestruction();
  SetStyleRepository(nullptr);
}

void TgwCustomStyle::DropListeners() {
  // Each listener drops every use of the style and detaches itself; one that
  // does not is detached here so the loop always ends.
  while (!FListeners.empty()) {
    IgwStyleListener* Listener = FListeners.back();
    Listener->StyleRemoved(this);
    if (!FListeners.empty() && FListeners.back() == Listener) FListeners.pop_back();
  }
}

void TgwCustomStyle::NotifyListeners() {
  // A listener may detach others while it is told.
  ForEachListed(
      FListeners, [this](IgwStyleListener* Each) { Each->StyleChanged(this); },
      TWalkOrder::LastToFirst);
}

void TgwCustomStyle::AttachListener(IgwStyleListener* AListener) {
  if (std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end())
    FListeners.push_back(AListener);
}

void TgwCustomStyle::DetachListener(IgwStyleListener* AListener) {
  std::erase(FListeners, AListener);
}

void TgwCustomStyle::SetStyleRepository(TgwStyleRepository* Value) {
  if (Value == FStyleRepository) return;
  if (FStyleRepository) std::erase(FStyleRepository->FStyles, this);
  FStyleRepository = Value;
  if (FStyleRepository) FStyleRepository->FStyles.push_back(this);
}

TComponent* TgwCustomStyle::GetParentComponent() const {
  return FStyleRepository;
}

void TgwCustomStyle::SetParentComponent(TComponent* Value) {
  SetStyleRepository(dynamic_cast<TgwStyleRepository*>(Value));
}

GW_DEFINE_CLASS(TgwStyle) {
  Class.Property("AssignedValues", &TgwStyle::AssignedValues, &TgwStyle::SetAssignedValues)
      .Default(TgwStyleValues{});
  Class.Property("Color", &TgwStyle::Color, &TgwStyle::SetColor)
      .Type(ColorTypeInfo())
      .Stored([](TgwStyle* S) { return S->IsValueAssigned(svColor); });
  Class.Property("Bitmap", &TgwStyle::Bitmap, &TgwStyle::SetBitmap).Stored([](TgwStyle* S) {
    return S->IsValueAssigned(svBitmap);
  });
  Class.Property("Font", &TgwStyle::Font, &TgwStyle::SetFont).Stored([](TgwStyle* S) {
    return S->IsValueAssigned(svFont);
  });
  Class.Property("TextColor", &TgwStyle::TextColor, &TgwStyle::SetTextColor)
      .Type(ColorTypeInfo())
      .Stored([](TgwStyle* S) { return S->IsValueAssigned(svTextColor); });
}

TgwStyle::TgwStyle(TComponent* AOwner)
    : TgwCustomStyle(AOwner), FBitmap(std::make_unique<TBitmap>()),
      FFont(std::make_unique<TFont>()) {
  FBitmap->SetOnChange(TNotifyEvent(this, &TgwStyle::BitmapChanged));
  FFont->SetOnChange(TNotifyEvent(this, &TgwStyle::FontChanged));
}

TgwStyle::~TgwStyle() {
  FBitmap->SetOnChange(nullptr);
  FFont->SetOnChange(nullptr);
}

void TgwStyle::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwStyle*>(Source);
  if (!Other) return TgwCustomStyle::Assign(Source);
  SetBitmap(Other->Bitmap());
  SetColor(Other->Color());
  SetFont(Other->Font());
  SetTextColor(Other->TextColor());
  SetAssignedValues(Other->AssignedValues());
}

void TgwStyle::ResetValues() {
  FAssignedValues.Clear();
  // Quietly: one notice follows for the whole reset.
  FBitmap->SetOnChange(nullptr);
  FBitmap->Assign(nullptr);
  FBitmap->SetOnChange(TNotifyEvent(this, &TgwStyle::BitmapChanged));
  FColor = clDefault;
  FTextColor = clDefault;
  NotifyListeners();
}

void TgwStyle::Loaded() {
  TgwCustomStyle::Loaded();
  // Fonts stored at another screen resolution are rescaled; an unassigned
  // font is not stored, so it is left alone.
  if (!StyleRepository() || !IsValueAssigned(svFont)) return;
  const Integer Height = StyleRepository()->ScaleValue(FFont->Height());
  if (Height != FFont->Height()) FFont->SetHeight(Height);
}

void TgwStyle::SetAssignedValues(TgwStyleValues Value) {
  if (Value == FAssignedValues) return;
  FAssignedValues = Value;
  NotifyListeners();
}

void TgwStyle::SetColorValue(TColor& Field, TgwStyleValue Value, TColor NewColor) {
  if (NewColor == Field) return;
  Field = NewColor;
  if (NewColor == clDefault)
    FAssignedValues.Exclude(Value);
  else
    FAssignedValues.Include(Value);
  NotifyListeners();
}

void TgwStyle::SetColor(TColor Value) {
  SetColorValue(FColor, svColor, Value);
}

void TgwStyle::SetTextColor(TColor Value) {
  SetColorValue(FTextColor, svTextColor, Value);
}

void TgwStyle::SetBitmap(TBitmap* Value) {
  FBitmap->Assign(Value);
}

void TgwStyle::SetFont(TFont* Value) {
  FFont->Assign(Value);
}

void TgwStyle::BitmapChanged(TObject*) {
  if (FBitmap->Empty())
    FAssignedValues.Exclude(svBitmap);
  else
    FAssignedValues.Include(svBitmap);
  NotifyListeners();
}

void TgwStyle::FontChanged(TObject*) {
  FAssignedValues.Include(svFont);
  NotifyListeners();
}

// --- Styles collections -------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomStyles) {}

TgwCustomStyles::~TgwCustomStyles() {
  FDestroying = true;
  ClearItems();
  SetStyleSheet(nullptr);
}

void TgwCustomStyles::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCustomStyles*>(Source))
    SetStyleSheet(Other->StyleSheet());
  else
    TgwInterfacedPersistent::Assign(Source);
}

bool TgwCustomStyles::FindItem(Integer Index, Integer& ItemIndex) const {
  const auto It = std::lower_bound(
      FItems.begin(), FItems.end(), Index,
      [](const TgwCustomStylesItem& Item, Integer Value) { return Item.Index < Value; });
  ItemIndex = static_cast<Integer>(It - FItems.begin());
  return It != FItems.end() && It->Index == Index;
}

bool TgwCustomStyles::OwnerIsBeingWritten() const {
  const auto* Owner = dynamic_cast<const TComponent*>(GetOwner());
  return Owner && Owner->ComponentState().Contains(csWriting);
}

TgwCustomStyle* TgwCustomStyles::StyleAt(Integer Index) const {
  Integer ItemIndex;
  if (FindItem(Index, ItemIndex)) return FItems[ItemIndex].Style;
  if (!FStyleSheet || OwnerIsBeingWritten()) return nullptr;
  const TgwCustomStyles* SheetStyles = FStyleSheet->ExistingStyles();
  return SheetStyles ? SheetStyles->StyleAt(Index) : nullptr;
}

TgwCustomStyle* TgwCustomStyles::InheritedFormStyle(TgwCustomStyle* Style) const {
  // A form inherited from the form that owns Style uses its own copy, found
  // by name.
  TPersistent* Top = GetOwner();
  while (Top && Top->GetOwner())
    Top = Top->GetOwner();
  auto* TopComponent = dynamic_cast<TComponent*>(Top);
  TComponent* StyleOwner = Style->Owner();
  if (!TopComponent || !StyleOwner || TopComponent == StyleOwner ||
      !TopComponent->InheritsFrom(StyleOwner->ClassType()))
    return Style;
  return dynamic_cast<TgwCustomStyle*>(TopComponent->FindComponent(Style->Name()));
}

bool TgwCustomStyles::UsesStyle(const TgwCustomStyle* AStyle) const {
  return std::any_of(FItems.begin(), FItems.end(),
                     [AStyle](const TgwCustomStylesItem& Item) { return Item.Style == AStyle; });
}

void TgwCustomStyles::StopListeningUnlessUsed(TgwCustomStyle* AStyle) {
  // A style may serve several indexes: keep listening while one still uses it.
  if (!UsesStyle(AStyle)) AStyle->DetachListener(this);
}

void TgwCustomStyles::SetStyle(Integer Index, TgwCustomStyle* Style) {
  if (Style && !Style->Name().empty()) Style = InheritedFormStyle(Style);
  if (Style == StyleAt(Index)) return;
  Integer ItemIndex;
  if (FindItem(Index, ItemIndex)) {
    TgwCustomStyle* Old = FItems[ItemIndex].Style;
    if (Style) {
      FItems[ItemIndex].Style = Style;
      Style->AttachListener(this);
    } else {
      FItems.erase(FItems.begin() + ItemIndex);
    }
    StopListeningUnlessUsed(Old);
  } else {
    if (!Style) return;
    FItems.insert(FItems.begin() + ItemIndex, TgwCustomStylesItem{Index, Style});
    Style->AttachListener(this);
  }
  NotifyIndexChanged(Index);
}

void TgwCustomStyles::DeleteItem(Integer ItemIndex) {
  const TgwCustomStylesItem Item = FItems.at(ItemIndex);
  FItems.erase(FItems.begin() + ItemIndex);
  StopListeningUnlessUsed(Item.Style);
  NotifyIndexChanged(Item.Index);
}

void TgwCustomStyles::ClearItems() {
  while (!FItems.empty())
    DeleteItem(ItemCount() - 1);
}

void TgwCustomStyles::NotifyIndexChanged(Integer Index) {
  if (FDestroying) return;
  StyleIndexChanged(Index);
  if (FOwningStyleSheet) {
    FOwningStyleSheet->NotifyUsers(Index);
    FOwningStyleSheet->RefreshDesignerLinks();
  }
}

void TgwCustomStyles::StyleChanged(TgwCustomStyle* AStyle) {
  // Snapshot: a handler may change the items.
  const std::vector<TgwCustomStylesItem> Items = FItems;
  for (const TgwCustomStylesItem& Item : Items)
    if (Item.Style == AStyle) NotifyIndexChanged(Item.Index);
}

void TgwCustomStyles::StyleRemoved(TgwCustomStyle* AStyle) {
  // Every item goes before any index is announced, so that no handler meets
  // the style on its way out.
  std::vector<Integer> Indexes;
  for (Integer I = ItemCount() - 1; I >= 0; --I)
    if (FItems[I].Style == AStyle) {
      Indexes.push_back(FItems[I].Index);
      FItems.erase(FItems.begin() + I);
    }
  AStyle->DetachListener(this);
  for (Integer Index : Indexes)
    NotifyIndexChanged(Index);
}

bool TgwCustomStyles::IsStyleSheetAcceptable(const TgwCustomStyleSheet* Value) const {
  if (!Value) return true;
  if (Value == FOwningStyleSheet || Value->StylesClassOf().Class() != ClassType()) return false;
  if (!FOwningStyleSheet) return true;
  // The chain from Value must not lead back to the sheet owning this collection.
  for (const TgwCustomStyleSheet* Sheet = Value; Sheet;
       Sheet = Sheet->ExistingStyles() ? Sheet->ExistingStyles()->StyleSheet() : nullptr)
    if (Sheet == FOwningStyleSheet) return false;
  return true;
}

namespace {

// The indexes a sheet chain defines, each once, in chain order.
void CollectChainIndexes(TgwCustomStyleSheet* Sheet, std::vector<Integer>& Indexes) {
  std::vector<TgwCustomStyleSheet*> Visited;
  while (Sheet && std::find(Visited.begin(), Visited.end(), Sheet) == Visited.end()) {
    Visited.push_back(Sheet);
    const TgwCustomStyles* Styles = Sheet->ExistingStyles();
    if (!Styles) return;
    Sheet = Styles->StyleSheet();
    for (Integer I = 0; I < Styles->ItemCount(); ++I) {
      const Integer Index = Styles->ItemAt(I).Index;
      if (std::find(Indexes.begin(), Indexes.end(), Index) == Indexes.end())
        Indexes.push_back(Index);
    }
  }
}

} // namespace

void TgwCustomStyles::SetStyleSheet(TgwCustomStyleSheet* Value) {
  if (Value == FStyleSheet || !IsStyleSheetAcceptable(Value)) return;
  std::vector<Integer> Indexes;
  if (!FDestroying) CollectChainIndexes(FStyleSheet, Indexes);
  CollectChainIndexes(Value, Indexes);
  if (FStyleSheet) FStyleSheet->RemoveUser(this);
  FStyleSheet = Value;
  if (FStyleSheet) FStyleSheet->AddUser(this);
  for (Integer Index : Indexes)
    NotifyIndexChanged(Index);
}

GW_DEFINE_CLASS(TgwStyles) {}

namespace {

const TgwStyle* AsStyle(const TgwCustomStyle* AStyle) {
  return dynamic_cast<const TgwStyle*>(AStyle);
}

} // namespace

TBitmap* TgwStyles::StyleBitmapAt(Integer Index) const {
  const TgwStyle* Style = AsStyle(StyleAt(Index));
  if (!Style || !Style->IsValueAssigned(svBitmap) || Style->Bitmap()->Empty()) return nullptr;
  return Style->Bitmap();
}

void TgwStyles::DefaultViewParamsFor(Integer Index, TObject*, TgwViewParams& AParams) {
  AParams.Bitmap = nullptr;
  FMaxDefaultIndex = std::max(FMaxDefaultIndex, Index);
}

bool TgwStyles::FollowsDefaultFont(Integer Index) const {
  return !gwStyleHasValue(StyleAt(Index), svFont);
}

void TgwStyles::ResolveViewParams(Integer Index, TObject* AData, TgwCustomStyle* GivenStyle,
                                  TgwViewParams& AParams) {
  const TgwStyle* Given = AsStyle(GivenStyle);
  const TgwStyle* Indexed = AsStyle(StyleAt(Index));
  // The first of the given and the indexed style that assigns a value wins.
  auto Source = [&](TgwStyleValue Value) -> const TgwStyle* {
    if (gwStyleHasValue(Given, Value)) return Given;
    if (gwStyleHasValue(Indexed, Value)) return Indexed;
    return nullptr;
  };
  const TgwStyle* S = FUseBitmaps ? Source(svBitmap) : nullptr;
  AParams.Bitmap = S ? S->Bitmap() : nullptr;
  AParams.Color = (S = Source(svColor)) ? S->Color() : clDefault;
  AParams.Font = (S = Source(svFont)) ? S->Font() : nullptr;
  AParams.TextColor = (S = Source(svTextColor)) ? S->TextColor() : clDefault;

  const bool Complete = (!FUseBitmaps || AParams.Bitmap) && AParams.Color != clDefault &&
                        AParams.Font && AParams.TextColor != clDefault;
  if (Complete) return;
  TgwViewParams Defaults;
  DefaultViewParamsFor(Index, AData, Defaults);
  if (FUseBitmaps && !AParams.Bitmap) AParams.Bitmap = Defaults.Bitmap;
  if (AParams.Color == clDefault) AParams.Color = Defaults.Color;
  if (!AParams.Font) AParams.Font = Defaults.Font;
  if (AParams.TextColor == clDefault) AParams.TextColor = Defaults.TextColor;
}

void TgwStyles::FontChanged(TFont* AFont) {
  for (Integer Index = 0; Index <= FMaxDefaultIndex; ++Index) {
    if (!FollowsDefaultFont(Index)) continue;
    TgwViewParams Defaults;
    DefaultViewParamsFor(Index, nullptr, Defaults);
    if (Defaults.Font == AFont) NotifyIndexChanged(Index);
  }
}

TgwStyleValues gwMergeStyleIntoViewParams(const TgwCustomStyle* AStyle, TgwStyleValues ATaken,
                                          TgwViewParams& AParams) {
  const TgwStyle* Style = AsStyle(AStyle);
  if (!Style || Style->ComponentState().Contains(csDestroying)) return ATaken;
  auto Take = [&](TgwStyleValue Value) {
    if (ATaken == gwAllStyleValues || ATaken.Contains(Value) || !Style->IsValueAssigned(Value))
      return false;
    ATaken.Include(Value);
    return true;
  };
  if (Take(svColor)) AParams.Color = Style->Color();
  if (Style->Font() && Take(svFont)) AParams.Font = Style->Font();
  if (Take(svTextColor)) AParams.TextColor = Style->TextColor();
  if (Take(svBitmap)) AParams.Bitmap = Style->Bitmap();
  return ATaken;
}

// --- Style sheets -------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomStyleSheet) {
  Class.Property("Caption", &TgwCustomStyleSheet::Caption, &TgwCustomStyleSheet::SetCaption)
      .Stored(&TgwCustomStyleSheet::IsCaptionStored);
}

TgwCustomStyleSheet::TgwCustomStyleSheet(TComponent* AOwner)
    : TgwComponent(AOwner), FBuiltIn(ComponentState().Contains(csDesigning)) {}

void TgwCustomStyleSheet::BeforeDestruction() {
  TgwComponent::BeforeDestruction();
  DropUsers();
}

TgwCustomStyleSheet::~TgwCustomStyleSheet() {
  BeginDestruction();
  SetStyleRepository(nullptr);
  FStyles.reset();
}

void TgwCustomStyleSheet::DropUsers() {
  while (!FUsers.empty()) {
    TgwCustomStyles* User = FUsers.back();
    User->SetStyleSheet(nullptr);
    RemoveUser(User); // in case the user kept the sheet
  }
}

TgwCustomStyles* TgwCustomStyleSheet::Styles() {
  if (!FStyles) {
    FStyles.reset(StylesClassOf().Create(static_cast<TPersistent*>(this)));
    FStyles->FOwningStyleSheet = this;
  }
  return FStyles.get();
}

void TgwCustomStyleSheet::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwCustomStyleSheet*>(Source);
  if (!Other) return TgwComponent::Assign(Source);
  SetCaption(Other->Caption());
  Styles()->Assign(Other->Styles());
}

String TgwCustomStyleSheet::Caption() const {
  return FCaption.empty() ? Name() : FCaption;
}

void TgwCustomStyleSheet::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  FCaption = AnsiSameText(Value, Name()) ? String() : Value;
}

void TgwCustomStyleSheet::DefineProperties(TFiler* Filer) {
  TgwComponent::DefineProperties(Filer);
  Filer->DefineProperty(
      "BuiltIn", [this](TReader& Reader) { FBuiltIn = Reader.ReadBoolean(); },
      [this](TWriter& Writer) { Writer.WriteBoolean(FBuiltIn); }, true);
}

void TgwCustomStyleSheet::SetStyleRepository(TgwStyleRepository* Value) {
  if (Value == FStyleRepository) return;
  if (FStyleRepository) std::erase(FStyleRepository->FStyleSheets, this);
  FStyleRepository = Value;
  if (FStyleRepository) FStyleRepository->FStyleSheets.push_back(this);
}

TComponent* TgwCustomStyleSheet::GetParentComponent() const {
  return FStyleRepository;
}

void TgwCustomStyleSheet::SetParentComponent(TComponent* Value) {
  SetStyleRepository(dynamic_cast<TgwStyleRepository*>(Value));
}

void TgwCustomStyleSheet::ListDesignerLinkTargets(std::vector<TComponent*>& List) {
  if (!FStyles) return;
  for (Integer I = 0; I < FStyles->ItemCount(); ++I) {
    TComponent* StyleOwner = FStyles->ItemAt(I).Style->Owner();
    if (StyleOwner && StyleOwner != Owner() &&
        std::find(List.begin(), List.end(), StyleOwner) == List.end())
      List.push_back(StyleOwner);
  }
}

void TgwCustomStyleSheet::AddUser(TgwCustomStyles* AStyles) {
  FUsers.push_back(AStyles);
}

void TgwCustomStyleSheet::RemoveUser(TgwCustomStyles* AStyles) {
  std::erase(FUsers, AStyles);
}

void TgwCustomStyleSheet::NotifyUsers(Integer Index) {
  ForEachListed(FUsers, [&](TgwCustomStyles* User) { User->NotifyIndexChanged(Index); });
}

// --- Repository -----------------------------------------------------------------

GW_DEFINE_CLASS(TgwStyleRepository) {
  Class.Property("Scalable", &TgwStyleRepository::Scalable, &TgwStyleRepository::SetScalable)
      .Default(false);
}

TgwStyleRepository::~TgwStyleRepository() {
  while (!FStyles.empty())
    delete FStyles.back();
  while (!FStyleSheets.empty())
    delete FStyleSheets.back();
}

TgwCustomStyle* TgwStyleRepository::AddNewStyle(TgwCustomStyleClass StyleClass) {
  return AddNewStyleOwnedBy(StyleClass, this);
}

TgwCustomStyle* TgwStyleRepository::AddNewStyleOwnedBy(TgwCustomStyleClass StyleClass,
                                                       TComponent* AOwner) {
  TgwCustomStyle* Style = StyleClass.Create(AOwner);
  Style->SetStyleRepository(this);
  return Style;
}

TgwCustomStyleSheet* TgwStyleRepository::AddNewStyleSheet(TgwCustomStyleSheetClass SheetClass) {
  return AddNewStyleSheetOwnedBy(SheetClass, this);
}

TgwCustomStyleSheet*
TgwStyleRepository::AddNewStyleSheetOwnedBy(TgwCustomStyleSheetClass SheetClass,
                                            TComponent* AOwner) {
  TgwCustomStyleSheet* Sheet = SheetClass.Create(AOwner);
  Sheet->SetStyleRepository(this);
  return Sheet;
}

Integer TgwStyleRepository::ScaleValue(Integer N) const {
  const Integer Screen = gwScreenPixelsPerInch();
  if (!FScalable || FPixelsPerInch == 0 || FPixelsPerInch == Screen) return N;
  return MulDiv(N, Screen, FPixelsPerInch);
}

void TgwStyleRepository::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TgwCustomStyle* Style : FStyles)
    if (Style->Owner() == Root) Proc(Style);
  for (TgwCustomStyleSheet* Sheet : FStyleSheets)
    if (Sheet->Owner() == Root) Proc(Sheet);
}

void TgwStyleRepository::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  Filer->DefineProperty(
      "PixelsPerInch",
      [this](TReader& Reader) { FPixelsPerInch = static_cast<Integer>(Reader.ReadInteger()); },
      [](TWriter& Writer) { Writer.WriteInteger(gwScreenPixelsPerInch()); },
      Filer->Ancestor() == nullptr);
}

Integer gwScreenPixelsPerInch() {
  HDC DC = GetDC(0);
  const Integer Result = GetDeviceCaps(DC, LOGPIXELSY);
  ReleaseDC(0, DC);
  return Result;
}

TUnit gwStylesUnit() {
  return TUnit{"gwStyles",
               [] {
                 StartClassGroup(TControl::StaticClass());
                 for (TClass Each :
                      {TgwCustomStyle::StaticClass(), TgwCustomStyleSheet::StaticClass(),
                       TgwStyleRepository::StaticClass()})
                   GroupDescendentsWith(Each, TControl::StaticClass());
                 RegisterClasses({TgwStyle::StaticClass()});
               },
               [] { UnRegisterClasses({TgwStyle::StaticClass()}); }};
}
