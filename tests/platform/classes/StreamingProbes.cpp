#include "StreamingProbes.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Streams.h"

Integer ProbeLoadedCounter = 0;

GW_DEFINE_CLASS(TProbeFont) {
  Class.Property("Height", &TProbeFont::Height, &TProbeFont::Height).Default(0);
  Class.Property("Name", &TProbeFont::Name, &TProbeFont::Name);
}

GW_DEFINE_CLASS(TProbeItem) {
  Class.Property("Caption", &TProbeItem::Caption, &TProbeItem::Caption);
  Class.Property("Width", &TProbeItem::Width, &TProbeItem::Width).Default(64);
}

GW_DEFINE_CLASS(TProbe) {
  Class.Property("Count", &TProbe::Count, &TProbe::Count).Default(0);
  Class.Property("Big", &TProbe::Big, &TProbe::Big).Default(0);
  Class.Property("Kind", &TProbe::Kind, &TProbe::Kind).Default(pkAlpha);
  Class.Property("Kinds", &TProbe::Kinds, &TProbe::Kinds).Default({});
  Class.Property("Numbers", &TProbe::Numbers, &TProbe::Numbers).Default({});
  Class.Property("Ratio", &TProbe::Ratio, &TProbe::Ratio);
  Class.Property("Title", &TProbe::Title, &TProbe::Title);
  Class.Property("WideTitle", &TProbe::WideTitle, &TProbe::WideTitle);
  Class.Property("Letter", &TProbe::Letter, &TProbe::Letter).Default('\0');
  Class.Property("Enabled", &TProbe::Enabled, &TProbe::Enabled).Default(true);
  Class.Property("Value", &TProbe::Value, &TProbe::Value);
  Class.Property("Font", &TProbe::Font);
  Class.Property("Items", &TProbe::Items);
  Class.Property("Link", &TProbe::Link, &TProbe::SetLink);
  Class.Property("OnClick", &TProbe::OnClick, &TProbe::OnClick);
  Class.Property("Lines", &TProbe::Lines);
  Class.Property("Color", &TProbe::Color, &TProbe::Color).Default(0).Type(ProbeColorTypeInfo());
  Class.Property("Price", &TProbe::Price, &TProbe::Price);
  Class.Property("Stamp", &TProbe::Stamp, &TProbe::Stamp).Type(DateTimeTypeInfo());
  Class.Property("Scale", &TProbe::Scale, &TProbe::Scale);
}

const TTypeInfo* ProbeColorTypeInfo() {
  static const TTypeInfo* const Info =
      gw_typinfo::MakeOrdinal(tkInteger, "TProbeColor", otSLong, INT32_MIN, INT32_MAX);
  return Info;
}

GW_DEFINE_CLASS(TProbeRoot) {
  Class.Method("ProbeClick", &TProbeRoot::ProbeClick);
}

GW_DEFINE_CLASS(TProbeBox) {}

TProbe::TProbe(TComponent* AOwner)
    : TComponent(AOwner), FFont(new TProbeFont),
      FItems(new TCollection(TCollectionItemClass(TProbeItem::StaticClass()))),
      FLines(new TStringList) {}

TProbe::~TProbe() {
  delete FLines;
  delete FItems;
  delete FFont;
}

void TProbe::SetLink(TComponent* Value) {
  if (FLink) FLink->RemoveFreeNotification(this);
  FLink = Value;
  if (FLink) FLink->FreeNotification(this);
}

void TProbe::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FLink) FLink = nullptr;
}

void TProbe::Loaded() {
  StateAtLoaded = ComponentState();
  LoadedOrder = ProbeLoadedCounter++;
  TComponent::Loaded();
}

void TProbe::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      "Data",
      [this](TStream& Stream) {
        Data.assign(static_cast<size_t>(Stream.Size()), 0);
        if (!Data.empty()) Stream.ReadBuffer(Data.data(), static_cast<Integer>(Data.size()));
      },
      [this](TStream& Stream) {
        if (!Data.empty()) Stream.WriteBuffer(Data.data(), static_cast<Integer>(Data.size()));
      },
      !Data.empty());
}

void TProbeRoot::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TProbe::GetChildren(Proc, Root);
  if (Root != this) return;
  for (Integer I = 0; I < ComponentCount(); ++I) {
    TComponent* Child = Components(I);
    if (!Child->HasParent() || Child->GetParentComponent() == this) Proc(Child);
  }
}

void TProbeBox::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TProbe::GetChildren(Proc, Root);
  for (Integer I = 0; Root && I < Root->ComponentCount(); ++I)
    if (Root->Components(I)->GetParentComponent() == this) Proc(Root->Components(I));
}

void TProbeRoot::ProbeClick(TObject*) {
  ++Clicks;
}

TProbeRegistration::TProbeRegistration() {
  RegisterClasses({TProbe::StaticClass(), TProbeRoot::StaticClass(), TProbeBox::StaticClass()});
}

TProbeRegistration::~TProbeRegistration() {
  UnRegisterClasses({TProbe::StaticClass(), TProbeRoot::StaticClass(), TProbeBox::StaticClass()});
}
