#include "platform/classes/Components.h"

#include <algorithm>

#include "platform/classes/ClassesConsts.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Listeners.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"

GW_DEFINE_CLASS(TComponent) {
  // The writer puts the name in the object header, not among the properties.
  Class.Property("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
  Class.Property("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
  Class.Implements<IInterface>();
}

namespace {

bool Contains(const std::vector<TComponent*>& List, const TComponent* Item) {
  return std::find(List.begin(), List.end(), Item) != List.end();
}

bool Erase(std::vector<TComponent*>& List, const TComponent* Item) {
  const auto Found = std::find(List.begin(), List.end(), Item);
  if (Found == List.end()) return false;
  List.erase(Found);
  return true;
}

Word LowWord(Integer Value) {
  return Word(Cardinal(Value) & 0xFFFF);
}
Word HighWord(Integer Value) {
  return Word(Cardinal(Value) >> 16);
}
Integer MakeLong(Word Low, Word High) {
  return Integer(Cardinal(Low) | (Cardinal(High) << 16));
}

} // namespace

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Members, the stack and a constructor that threw reach here without delete.
  BeginDestruction();
  DestroyComponents();
  // Links stay until here, so that a component dying meanwhile still tells us.
  while (FCold && !FCold->FFreeNotifies.empty()) {
    TComponent* Holder = FCold->FFreeNotifies.back();
    FCold->FFreeNotifies.pop_back();
    Erase(Holder->Cold().FFreeNotifies, this);
  }
  if (FOwner) FOwner->Remove(this);
}

TComponent::TColdState& TComponent::Cold() {
  if (!FCold) FCold = std::make_unique<TColdState>();
  return *FCold;
}

const String& TComponent::NoName() {
  // Never destroyed: components may outlive the program's statics.
  static const String* const None = new String;
  return *None;
}

void TComponent::BeforeDestruction() {
  Destroying();
  AnnounceRemoval();
}

void TComponent::AnnounceRemoval() {
  // Holders may die or unlink while hearing it. The owner and the holders it
  // owns hear it from the owner below.
  if (FCold)
    ForEachListed(
        FCold->FFreeNotifies,
        [this](TComponent* Holder) {
          if (!FOwner || (Holder != FOwner && Holder->FOwner != FOwner))
            Holder->Notification(this, opRemove);
        },
        TWalkOrder::LastToFirst);
  if (FOwner) FOwner->Notification(this, opRemove);
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  if (FCold)
    for (TComponent* Each : FCold->FComponents)
      Each->Destroying();
}

void TComponent::DestroyComponents() {
  // Each deletion may delete others: always take the current last one.
  if (!FCold) return;
  std::vector<TComponent*>& Owned = FCold->FComponents;
  while (!Owned.empty()) {
    TComponent* Last = Owned.back();
    delete Last;
    // A component whose destructor did not detach it (cannot happen with
    // TComponent's destructor) must not be deleted twice.
    if (!Owned.empty() && Owned.back() == Last) Owned.pop_back();
  }
}

// --- Ownership ---------------------------------------------------------------------

TComponent* TComponent::Components(Integer Index) const {
  if (Index < 0 || Index >= ComponentCount()) throw EListError(&SListIndexError, {Index});
  return FCold->FComponents[size_t(Index)];
}

Integer TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const auto& Siblings = FOwner->FCold->FComponents; // made when this one joined
  return Integer(std::find(Siblings.begin(), Siblings.end(), this) - Siblings.begin());
}

void TComponent::SetComponentIndex(Integer Value) {
  if (!FOwner) return;
  auto& Siblings = FOwner->FCold->FComponents;
  const Integer Current = ComponentIndex();
  Value = std::clamp(Value, 0, Integer(Siblings.size()) - 1);
  if (Value == Current) return;
  Siblings.erase(Siblings.begin() + Current);
  Siblings.insert(Siblings.begin() + Value, this);
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner == this) return;
  // An owner cycle would never be freed (or be freed twice).
  for (const TComponent* Each = this; Each; Each = Each->FOwner)
    if (Each == AComponent)
      throw EComponentError(&SOwnerCycle, {AComponent->Name().empty() ? AComponent->ClassName()
                                                                      : AComponent->Name()});
  AComponent->ValidateContainer(this);
  ValidateRename(AComponent, String(), AComponent->Name());
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  Insert(AComponent);
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  ValidateRename(AComponent, AComponent->Name(), String());
  Notification(AComponent, opRemove);
  // The notification may have freed it.
  if (FCold && Contains(FCold->FComponents, AComponent)) Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
  Cold().FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  Erase(FCold->FComponents, AComponent);
  AComponent->FOwner = nullptr;
}

TComponent* TComponent::FindComponent(const String& AName) const {
  if (AName.empty() || !FCold) return nullptr;
  for (TComponent* Each : FCold->FComponents)
    if (SameText(Each->Name(), AName)) return Each;
  return nullptr;
}

// --- Names ---------------------------------------------------------------------------

void TComponent::SetName(const String& NewName) {
  if (Name() == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName)) throw EComponentError(&SInvalidName, {NewName});
  if (FOwner)
    FOwner->ValidateRename(this, Name(), NewName);
  else
    ValidateRename(nullptr, Name(), NewName);
  ChangeName(NewName);
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName,
                                const String& NewName) {
  if (AComponent && !NewName.empty() && !SameText(CurName, NewName)) {
    const TComponent* Existing = FindComponent(NewName);
    if (Existing && Existing != AComponent) throw EComponentError(&SDuplicateName, {NewName});
  }
  if (FComponentState.Contains(csDesigning) && FOwner)
    FOwner->ValidateRename(AComponent, CurName, NewName);
}

void TComponent::ValidateContainer(TComponent* AComponent) {
  AComponent->ValidateInsert(this);
}

// --- State ------------------------------------------------------------------------------

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value)
    FComponentState.Include(csDesigning);
  else
    FComponentState.Exclude(csDesigning);
  if (SetChildren && FCold)
    for (TComponent* Each : FCold->FComponents)
      Each->SetDesigning(Value);
}

void TComponent::SetAncestor(bool Value) {
  if (Value)
    FComponentState.Include(csAncestor);
  else
    FComponentState.Exclude(csAncestor);
  if (FCold)
    for (TComponent* Each : FCold->FComponents)
      Each->SetAncestor(Value);
}

void TComponent::SetInline(bool Value) {
  if (Value)
    FComponentState.Include(csInline);
  else
    FComponentState.Exclude(csInline);
}

void TComponent::SetSubComponent(bool Value) {
  if (Value)
    FComponentStyle.Include(csSubComponent);
  else
    FComponentStyle.Exclude(csSubComponent);
}

void TComponent::Loaded() {
  FComponentState.Exclude(csLoading);
}

// --- Notifications ------------------------------------------------------------------------

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // A component being destroyed unlinks itself when it is gone; until then
  // it must still hear about holders that die first.
  if (Operation == opRemove && AComponent && !AComponent->FComponentState.Contains(csDestroying))
    RemoveFreeNotification(AComponent);
  // Handlers may free owned components.
  if (FCold)
    ForEachListed(
        FCold->FComponents, [&](TComponent* Each) { Each->Notification(AComponent, Operation); },
        TWalkOrder::LastToFirst);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent && AComponent != this) {
    std::vector<TComponent*>& Mine = Cold().FFreeNotifies;
    std::vector<TComponent*>& Theirs = AComponent->Cold().FFreeNotifies;
    if (!Contains(Mine, AComponent)) Mine.push_back(AComponent);
    if (!Contains(Theirs, this)) Theirs.push_back(this);
    AComponent->FComponentState.Include(csFreeNotification);
  }
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  if (FCold) Erase(FCold->FFreeNotifies, AComponent);
  if (AComponent->FCold) Erase(AComponent->FCold->FFreeNotifies, this);
}

void TComponent::ReadState(TReader& Reader) {
  if (HasParent() && Reader.Parent()) SetParentComponent(Reader.Parent());
  Reader.ReadData(this);
}

void TComponent::GetChildren(const TGetChildProc&, TComponent*) {}

// --- Streaming ---------------------------------------------------------------------------

void TComponent::DefineProperties(TFiler* Filer) {
  const auto* Ancestor = dynamic_cast<const TComponent*>(Filer->Ancestor());
  const Integer Inherited = Ancestor ? Ancestor->DesignInfo() : 0;
  Filer->DefineProperty(
      "Left",
      [this](TReader& Reader) {
        SetDesignInfo(MakeLong(Word(Reader.ReadInteger()), HighWord(DesignInfo())));
      },
      [this](TWriter& Writer) { Writer.WriteInteger(LowWord(DesignInfo())); },
      LowWord(DesignInfo()) != LowWord(Inherited));
  Filer->DefineProperty(
      "Top",
      [this](TReader& Reader) {
        SetDesignInfo(MakeLong(LowWord(DesignInfo()), Word(Reader.ReadInteger())));
      },
      [this](TWriter& Writer) { Writer.WriteInteger(HighWord(DesignInfo())); },
      HighWord(DesignInfo()) != HighWord(Inherited));
}

HRESULT TComponent::QueryInterface(const TGUID& IID, void** Obj) {
  return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}
