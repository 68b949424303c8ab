#include "core/gwLookAndFeels.h"

#include <algorithm>
#include <exception>

#include "core/gwCoreStrs.h"
#include "core/zbOffice11.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Listeners.h"
#include "platform/windows/ObjectInstances.h"
#include "platform/windows/WinApi.h"

namespace {

TgwLookAndFeel* GRoot = nullptr;
Integer GControllerCount = 0;
TgwSystemPaletteChangedListener* GPaletteListener = nullptr;
Integer GPaletteListenerRefs = 0;

TgwLookAndFeelPainterClass PainterOfKind(TgwLookAndFeelKind Kind) {
  switch (Kind) {
  case lfFlat:
    return gwPainterClass<TgwFlatLookAndFeelPainter>();
  case lfStandard:
    return gwPainterClass<TgwStandardLookAndFeelPainter>();
  case lfOffice11:
    return gwPainterClass<TgwOffice11LookAndFeelPainter>();
  default:
    return gwPainterClass<TgwUltraFlatLookAndFeelPainter>();
  }
}

} // namespace

// --- TgwLookAndFeel -------------------------------------------------------------------

GW_DEFINE_CLASS(TgwLookAndFeel) {
  Class
      .Property("AssignedValues", &TgwLookAndFeel::AssignedValues,
                &TgwLookAndFeel::SetAssignedValues)
      .Stored(false);
  Class.Property("Kind", &TgwLookAndFeel::Kind, &TgwLookAndFeel::SetKind)
      .Stored([](TgwLookAndFeel* L) { return L->AssignedValues().Contains(lfvKind); });
  Class.Property("NativeStyle", &TgwLookAndFeel::NativeStyle, &TgwLookAndFeel::SetNativeStyle)
      .Stored([](TgwLookAndFeel* L) { return L->AssignedValues().Contains(lfvNativeStyle); });
  Class
      .Property(
          "SkinName", [](TgwLookAndFeel* L) { return L->SkinName(); },
          [](TgwLookAndFeel* L, String Value) { L->SetSkinName(Value); })
      .Stored([](TgwLookAndFeel* L) { return L->AssignedValues().Contains(lfvSkinName); });
  Class.Implements<IgwLookAndFeelObserver>();
  Class.Implements<IgwSkinPainterObserver>();
}

TgwLookAndFeel::TgwLookAndFeel(TPersistent* AOwner) : TgwInterfacedPersistent(AOwner) {
  FCurrentState = FAssignedData;
  FSystemPaletteNotifier = std::make_unique<TgwSystemPaletteChangedNotifier>(false);
  FSystemPaletteNotifier->SetOnColorsChanged(
      TNotifyEvent(this, &TgwLookAndFeel::HandleSystemColorsChange));
  if (GRoot) GRoot->AddChangeListener(this);
  InitializeCurrentState();
}

TgwLookAndFeel::~TgwLookAndFeel() {
  gwInvalidateObjectLinks(this);
  if (TgwExtendedStylePainters* Registry = gwExtendedStylePainters())
    Registry->RemoveListener(this);
  FSystemPaletteNotifier.reset();
  FDestroying = true;
  // Each child follows the root again; one freed meanwhile is skipped.
  ForEachListed(FChangeListeners,
                [&](IgwLookAndFeelObserver* Listener) { Listener->MasterDestroying(this); });
  FDestroying = false;
  FChangeListeners.clear();
  if (TgwLookAndFeel* Master = EffectiveMaster()) Master->RemoveChangeListener(this);
  if (GRoot == this) GRoot = nullptr;
}

void TgwLookAndFeel::InitializeCurrentState() {
  if (GRoot) {
    FCurrentState.Kind = ResolveKind();
    FCurrentState.NativeStyle = ResolveNativeStyle();
    FCurrentState.SkinName = ResolveSkinName();
    FSkinPainter = FCurrentState.NativeStyle ? nullptr : ResolveSkinPainter();
  }
  FCurrentState.Painter = PainterForThemeParts({});
}

void TgwLookAndFeel::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgwLookAndFeel*>(Source);
  if (!Other) {
    TgwInterfacedPersistent::Assign(Source);
    return;
  }
  TgwLookAndFeel* NewMaster = Other->EffectiveMaster();
  if (NewMaster != this) CheckMasterChain(NewMaster);
  SaveState();
  FAssignedData.Kind = Other->FAssignedData.Kind;
  FAssignedData.NativeStyle = Other->FAssignedData.NativeStyle;
  FAssignedData.SkinName = Other->FAssignedData.SkinName;
  FAssignedValues = Other->FAssignedValues;
  AttachMaster(NewMaster);
  CompareWithSaved();
}

void TgwLookAndFeel::SetAssignedValues(TgwLookAndFeelValues Value) {
  if (Value == FAssignedValues) return;
  SaveState();
  FAssignedValues = Value;
  CompareWithSaved();
}

void TgwLookAndFeel::SetKind(TgwLookAndFeelKind Value) {
  const TgwLookAndFeelKind Old = FCurrentState.Kind;
  FAssignedValues.Include(lfvKind);
  FAssignedData.Kind = Value;
  if (ResolveKind() != Old) PropagateChange({lfvKind});
}

void TgwLookAndFeel::SetNativeStyle(bool Value) {
  const bool Old = FCurrentState.NativeStyle;
  FAssignedValues.Include(lfvNativeStyle);
  FAssignedData.NativeStyle = Value;
  if (ResolveNativeStyle() != Old) PropagateChange({lfvNativeStyle});
}

void TgwLookAndFeel::SetSkinName(const TzbSkinName& Value) {
  const TzbSkinName Old = FCurrentState.SkinName;
  FAssignedValues.Include(lfvSkinName);
  FAssignedData.SkinName = Value;
  if (ResolveSkinName() != Old) PropagateChange({lfvSkinName});
}

TgwLookAndFeelPainterClass TgwLookAndFeel::ActivePainter() const {
  return FOverridePainter ? FOverridePainter : FCurrentState.Painter;
}

TgwLookAndFeelPainterClass TgwLookAndFeel::PainterForThemeParts(TzbThemeObjectKinds Parts) const {
  if (FCurrentState.NativeStyle && zbThemesUsable(Parts))
    return gwPainterClass<TgwWinXPLookAndFeelPainter>();
  return FSkinPainter ? FSkinPainter : PainterOfKind(FCurrentState.Kind);
}

TgwLookAndFeelPainterClass TgwLookAndFeel::PainterForThemePart(TzbThemeObjectKind Part) const {
  if (FCurrentState.NativeStyle && zbThemedObjectAvailable(Part))
    return gwPainterClass<TgwWinXPLookAndFeelPainter>();
  return FSkinPainter ? FSkinPainter : PainterOfKind(FCurrentState.Kind);
}

TgwLookAndFeel* TgwLookAndFeel::EffectiveMaster() const {
  if (FIsRoot) return nullptr;
  return FMaster ? FMaster : GRoot;
}

void TgwLookAndFeel::CheckMasterChain(const TgwLookAndFeel* AMaster) const {
  for (const TgwLookAndFeel* Each = AMaster; Each; Each = Each->FMaster)
    if (Each == this) throw EInvalidOperation(gwLoadLocalizedString(&sgwLookAndFeelMasterCycle));
}

void TgwLookAndFeel::AttachMaster(TgwLookAndFeel* AMaster) {
  if (FIsRoot || AMaster == this) return;
  TgwLookAndFeel* NewEffective = AMaster ? AMaster : GRoot;
  if (NewEffective == EffectiveMaster()) return;
  CheckMasterChain(AMaster);
  SaveState();
  if (TgwLookAndFeel* Old = EffectiveMaster()) Old->RemoveChangeListener(this);
  FMaster = AMaster;
  if (NewEffective) NewEffective->AddChangeListener(this);
  CompareWithSaved();
}

bool TgwLookAndFeel::IsController(IgwLookAndFeelObserver* Listener) {
  // Through the class table: a failed dynamic_cast walks the whole hierarchy,
  // and every look and feel made or attached asks this.
  return Is<TgwLookAndFeelController>(Listener->GetObject());
}

void TgwLookAndFeel::AddChangeListener(IgwLookAndFeelObserver* Listener) {
  if (!Listener) return;
  const bool Controller = IsController(Listener);
  if (Controller && !FIsRoot) return;
  if (std::find(FChangeListeners.begin(), FChangeListeners.end(), Listener) !=
      FChangeListeners.end())
    return;
  FChangeListeners.push_back(Listener);
  if (Controller) ++GControllerCount;
}

void TgwLookAndFeel::RemoveChangeListener(IgwLookAndFeelObserver* Listener) {
  if (!std::erase(FChangeListeners, Listener)) return;
  if (FIsRoot && IsController(Listener) && GControllerCount > 0 && --GControllerCount == 0 &&
      !FDestroying)
    ClearAssignedValues();
}

void TgwLookAndFeel::SaveState() {
  FPreviousState.Kind = FCurrentState.Kind;
  FPreviousState.NativeStyle = FCurrentState.NativeStyle;
  FPreviousState.SkinName = FCurrentState.SkinName;
}

TgwLookAndFeelValues TgwLookAndFeel::ChangedSinceSaved() const {
  TgwLookAndFeelValues Result;
  if (ResolveKind() != FPreviousState.Kind) Result.Include(lfvKind);
  if (ResolveNativeStyle() != FPreviousState.NativeStyle) Result.Include(lfvNativeStyle);
  if (ResolveSkinName() != FPreviousState.SkinName) Result.Include(lfvSkinName);
  return Result;
}

void TgwLookAndFeel::CompareWithSaved() {
  const TgwLookAndFeelValues Changed = ChangedSinceSaved();
  // A nested batch (Assign attaching a master) has then told the change
  // already, and the outer comparison finds nothing left to tell.
  FPreviousState.Kind = ResolveKind();
  FPreviousState.NativeStyle = ResolveNativeStyle();
  FPreviousState.SkinName = ResolveSkinName();
  PropagateChange(Changed);
}

void TgwLookAndFeel::UpdateSkinRegistration() {
  TgwExtendedStylePainters* Registry = gwExtendedStylePainters();
  if (!Registry) return;
  if (FSkinPainter)
    Registry->AddListener(this);
  else
    Registry->RemoveListener(this);
}

void TgwLookAndFeel::PropagateChange(TgwLookAndFeelValues ChangedValues) {
  if (ChangedValues.Empty() || FDestroying) return;
  FCurrentState.Kind = ResolveKind();
  FCurrentState.NativeStyle = ResolveNativeStyle();
  FCurrentState.SkinName = ResolveSkinName();
  FSkinPainter = FCurrentState.NativeStyle ? nullptr : ResolveSkinPainter();
  FCurrentState.Painter = PainterForThemeParts({});
  UpdateSkinRegistration();
  // A listener may add or remove listeners, or free this object: walk a
  // snapshot, skip the ones removed meanwhile and stop once this is gone.
  TgwObjectLinkGuard Self(this);
  ForEachListed(FChangeListeners, [&](IgwLookAndFeelObserver* Listener) {
    Listener->MasterChanged(this, ChangedValues);
    return Self.Alive();
  });
  if (!Self) return;
  if (FOnChanged) FOnChanged(this, ChangedValues);
}

void TgwLookAndFeel::MasterChanged(TgwLookAndFeel*, TgwLookAndFeelValues ChangedValues) {
  PropagateChange(ChangedValues - FAssignedValues);
}

void TgwLookAndFeel::MasterDestroying(TgwLookAndFeel*) {
  AttachMaster(nullptr);
}

void TgwLookAndFeel::PainterChanged() {
  PropagateChange(gwAllLookAndFeelValues);
}

TgwLookAndFeelKind TgwLookAndFeel::ResolveKind() const {
  if (FAssignedValues.Contains(lfvKind)) return FAssignedData.Kind;
  if (FIsRoot) return lfUltraFlat;
  const TgwLookAndFeel* Source = EffectiveMaster();
  return Source ? Source->Kind() : lfUltraFlat;
}

bool TgwLookAndFeel::ResolveNativeStyle() const {
  if (FAssignedValues.Contains(lfvNativeStyle)) return FAssignedData.NativeStyle;
  if (FIsRoot) return false;
  const TgwLookAndFeel* Source = EffectiveMaster();
  return Source && Source->NativeStyle();
}

TzbSkinName TgwLookAndFeel::ResolveSkinName() const {
  if (FAssignedValues.Contains(lfvSkinName)) return FAssignedData.SkinName;
  if (FIsRoot) return TzbSkinName();
  const TgwLookAndFeel* Source = EffectiveMaster();
  return Source ? Source->SkinName() : TzbSkinName();
}

TgwLookAndFeelPainterClass TgwLookAndFeel::ResolveSkinPainter() const {
  TgwLookAndFeelPainterClass Painter = nullptr;
  if (FAssignedValues.Contains(lfvSkinName)) {
    FindSkinPainter(FAssignedData.SkinName, Painter);
    return Painter;
  }
  const TgwLookAndFeel* Source = EffectiveMaster();
  if (Source) Source->FindSkinPainter(Source->SkinName(), Painter);
  return Painter;
}

bool TgwLookAndFeel::FindSkinPainter(const TzbSkinName& Name,
                                     TgwLookAndFeelPainterClass& Painter) const {
  Painter = nullptr;
  const TgwExtendedStylePainters* Registry = gwExtendedStylePainters();
  return Registry && Registry->FindPainter(Name, Painter);
}

void TgwLookAndFeel::HandleSystemColorsChange(TObject*) {
  PropagateChange({lfvNativeStyle});
}

TgwLookAndFeel* gwRootLookAndFeel() {
  return GRoot;
}

Integer gwLookAndFeelControllerCount() {
  return GControllerCount;
}

// --- TgwLookAndFeelController ------------------------------------------------------------

GW_DEFINE_CLASS(TgwLookAndFeelController) {
  Class.Property("Kind", &TgwLookAndFeelController::Kind, &TgwLookAndFeelController::SetKind)
      .Default(lfUltraFlat);
  Class
      .Property("NativeStyle", &TgwLookAndFeelController::NativeStyle,
                &TgwLookAndFeelController::SetNativeStyle)
      .Default(false);
  Class
      .Property(
          "SkinName", [](TgwLookAndFeelController* C) { return C->SkinName(); },
          [](TgwLookAndFeelController* C, String Value) { C->SetSkinName(Value); })
      .Stored([](TgwLookAndFeelController* C) { return !C->SkinName().empty(); });
  Class.Implements<IgwLookAndFeelObserver>();
}

TgwLookAndFeelController::TgwLookAndFeelController(TComponent* AOwner) : TComponent(AOwner) {
  if (GRoot) GRoot->AddChangeListener(this);
}

TgwLookAndFeelController::~TgwLookAndFeelController() {
  if (GRoot) GRoot->RemoveChangeListener(this);
}

TgwLookAndFeelKind TgwLookAndFeelController::Kind() const {
  return GRoot ? GRoot->Kind() : lfUltraFlat;
}

void TgwLookAndFeelController::SetKind(TgwLookAndFeelKind Value) {
  if (GRoot) GRoot->SetKind(Value);
}

bool TgwLookAndFeelController::NativeStyle() const {
  return GRoot && GRoot->NativeStyle();
}

void TgwLookAndFeelController::SetNativeStyle(bool Value) {
  if (GRoot) GRoot->SetNativeStyle(Value);
}

TzbSkinName TgwLookAndFeelController::SkinName() const {
  return GRoot ? GRoot->SkinName() : TzbSkinName();
}

void TgwLookAndFeelController::SetSkinName(const TzbSkinName& Value) {
  if (GRoot) GRoot->SetSkinName(Value);
}

// --- System colours ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwSystemPaletteChangedNotifier) {}
GW_DEFINE_CLASS(TgwSystemPaletteChangedListener) {
  Class.Message(WM_SYSCOLORCHANGE, &TgwSystemPaletteChangedListener::WMSysColorChange);
}

TgwSystemPaletteChangedNotifier::TgwSystemPaletteChangedNotifier(bool IsPrimary)
    : FIsPrimary(IsPrimary) {
  if (!GPaletteListener) GPaletteListener = new TgwSystemPaletteChangedListener;
  ++GPaletteListenerRefs;
  GPaletteListener->Add(this);
}

TgwSystemPaletteChangedNotifier::~TgwSystemPaletteChangedNotifier() {
  GPaletteListener->Remove(this);
  if (--GPaletteListenerRefs == 0) FreeAndNil(GPaletteListener);
}

void TgwSystemPaletteChangedNotifier::FireSystemColorsChanged() {
  if (FOnColorsChanged) FOnColorsChanged(this);
}

TgwSystemPaletteChangedListener::TgwSystemPaletteChangedListener() {
  zbAcquireOffice11Colors();
  FWindow = AllocateHWnd(*this);
}

TgwSystemPaletteChangedListener::~TgwSystemPaletteChangedListener() {
  DeallocateHWnd(FWindow);
  zbReleaseOffice11Colors();
}

void TgwSystemPaletteChangedListener::DefaultHandler(TMessage& Message) {
  Message.Result = DefWindowProc(FWindow, Message.Msg, Message.WParam, Message.LParam);
}

void TgwSystemPaletteChangedListener::WMSysColorChange(TMessage& Message) {
  // The last notifier may go in a handler and take this listener along:
  // nothing of it is touched after the walk.
  const HWND Window = FWindow;
  std::exception_ptr Raised;
  try {
    SystemColorsChanged();
  } catch (...) {
    Raised = std::current_exception();
  }
  Message.Result = DefWindowProc(Window, Message.Msg, Message.WParam, Message.LParam);
  if (Raised) {
    try {
      std::rethrow_exception(Raised);
    } catch (...) {
      if (Application) Application->HandleException(nullptr);
    }
  }
}

void TgwSystemPaletteChangedListener::Add(TgwSystemPaletteChangedNotifier* Notifier) {
  (Notifier->IsPrimary() ? FPrimary : FNormal).push_back(Notifier);
}

void TgwSystemPaletteChangedListener::Remove(TgwSystemPaletteChangedNotifier* Notifier) {
  std::erase(FPrimary, Notifier);
  std::erase(FNormal, Notifier);
}

void TgwSystemPaletteChangedListener::SystemColorsChanged() {
  // A handler may free notifiers, even the last one: the walk holds the
  // listener alive and frees it at the end when nothing else does.
  ++GPaletteListenerRefs;
  TryFinally(
      [&] {
        zbRecomputeOffice11Colors();
        for (auto* List : {&FPrimary, &FNormal})
          ForEachListed(
              *List, [](TgwSystemPaletteChangedNotifier* Each) { Each->FireSystemColorsChanged(); },
              TWalkOrder::LastToFirst);
      },
      [] {
        if (--GPaletteListenerRefs == 0) FreeAndNil(GPaletteListener);
      });
}

TgwSystemPaletteChangedListener* gwSystemPaletteChangedListener() {
  return GPaletteListener;
}

// --- Unit ----------------------------------------------------------------------------------

TUnit gwLookAndFeelsUnit() {
  return {"gwLookAndFeels",
          [] {
            GControllerCount = 0;
            auto* Root = new TgwLookAndFeel(nullptr);
            Root->FIsRoot = true;
            GRoot = Root;
            StartClassGroup(TControl::StaticClass());
            GroupDescendentsWith(TgwLookAndFeelController::StaticClass(), TForm::StaticClass());
          },
          [] {
            delete GRoot;
            GControllerCount = 0;
          }};
}
