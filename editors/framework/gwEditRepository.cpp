#include "editors/framework/gwEditRepository.h"

#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Listeners.h"

namespace {

std::unique_ptr<TgwRegisteredClasses>& Registry() {
  static std::unique_ptr<TgwRegisteredClasses> Instance;
  return Instance;
}

std::unique_ptr<TgwEditRepository>& DefaultRepository() {
  // Freed when the units shut down, never at exit: a program that does not
  // shut them down would free the items' controls after the window system.
  static auto* Instance = new std::unique_ptr<TgwEditRepository>;
  return *Instance;
}

constexpr const char* ItemClassPrefix = "TgwEditRepository";

} // namespace

// --- Item -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwEditRepositoryItem) {
  Class.Property("PropertiesEvents", &TgwEditRepositoryItem::PropertiesEvents,
                 &TgwEditRepositoryItem::SetPropertiesEvents);
}

TgwEditRepositoryItem::TgwEditRepositoryItem(TComponent* AOwner) : TComponent(AOwner) {
  CreateProperties();
}

TgwEditRepositoryItem::~TgwEditRepositoryItem() {
  BeginDestruction();
  FProperties->SetOnPropertiesChanged(nullptr);
}

void TgwEditRepositoryItem::CreateProperties() {
  FProperties.reset(PropertiesType().Create(this));
  FProperties->SetOnPropertiesChanged(TNotifyEvent(this, &TgwEditRepositoryItem::NotifyListeners));
}

void TgwEditRepositoryItem::BeforeDestruction() {
  TComponent::BeforeDestruction();
  ForEachListed(
      FListeners, [this](IgwEditRepositoryItemListener* Each) { Each->ItemDestroying(this); },
      TWalkOrder::LastToFirst);
  SetRepository(nullptr);
}

TComponent* TgwEditRepositoryItem::GetParentComponent() const {
  return FRepository;
}

void TgwEditRepositoryItem::SetParentComponent(TComponent* Value) {
  if (ComponentState().Contains(csLoading)) return;
  if (auto* Repository = dynamic_cast<TgwEditRepository*>(Value)) SetRepository(Repository);
}

void TgwEditRepositoryItem::ReadState(TReader& Reader) {
  TComponent::ReadState(Reader);
  if (auto* Repository = dynamic_cast<TgwEditRepository*>(Reader.Parent()))
    SetRepository(Repository);
}

void TgwEditRepositoryItem::SetRepository(TgwEditRepository* Value) {
  if (Value == FRepository) return;
  if (FRepository) FRepository->RemoveItem(this);
  FRepository = Value;
  if (FRepository) FRepository->AddItem(this);
}

void TgwEditRepositoryItem::AssignProperties(TgwCustomEditProperties* AProperties) {
  FProperties->Assign(AProperties);
}

void TgwEditRepositoryItem::NotifyListeners(TObject*) {
  ForEachListed(
      FListeners,
      [this](IgwEditRepositoryItemListener* Each) { Each->ItemPropertiesModified(this); },
      TWalkOrder::LastToFirst);
}

void TgwEditRepositoryItem::AttachObserver(IgwEditRepositoryItemListener* AListener) {
  if (std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end())
    FListeners.push_back(AListener);
}

void TgwEditRepositoryItem::DetachObserver(IgwEditRepositoryItemListener* AListener) {
  std::erase(FListeners, AListener);
}

TgwCustomEditPropertiesClass TgwEditRepositoryItem::PropertiesType() const {
  return TgwCustomEditProperties::StaticClass();
}

void TgwEditRepositoryItem::MakeUniqueName(String& AName) const {
  AName = FRepository ? FRepository->Name() : String();
  const String& ClassText = ClassName();
  const std::size_t At = ClassText.find(ItemClassPrefix);
  if (At != String::npos)
    AName += ClassText.substr(At + std::char_traits<char>::length(ItemClassPrefix));
}

// --- Repository -------------------------------------------------------------------

GW_DEFINE_CLASS(TgwEditRepository) {}

TgwEditRepository::TgwEditRepository(TComponent* AOwner) : TComponent(AOwner) {}

TgwEditRepository::~TgwEditRepository() {
  BeginDestruction();
}

void TgwEditRepository::BeforeDestruction() {
  TComponent::BeforeDestruction();
  // An item's listeners may free other items while they are told.
  while (!FItems.empty())
    delete FItems.back();
}

void TgwEditRepository::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TgwEditRepositoryItem* Item : FItems)
    if (Item->Owner() == Root) Proc(Item);
}

TgwEditRepositoryItem* TgwEditRepository::AddNewItem(TgwEditRepositoryItemClass AItemClass) {
  return CreateOwnedItem(AItemClass, this);
}

TgwEditRepositoryItem* TgwEditRepository::CreateOwnedItem(TgwEditRepositoryItemClass AItemClass,
                                                          TComponent* AOwner) {
  TgwEditRepositoryItem* Item = AItemClass.Create(AOwner);
  Item->SetRepository(this);
  return Item;
}

void TgwEditRepository::AddItem(TgwEditRepositoryItem* AItem) {
  FItems.push_back(AItem);
}

void TgwEditRepository::RemoveItem(TgwEditRepositoryItem* AItem) {
  std::erase(FItems, AItem);
}

// --- Registries -------------------------------------------------------------------

TgwRegisteredClasses* gwEditorPropertiesRegistry() {
  if (!Registry()) {
    Registry() = std::make_unique<TgwRegisteredClasses>(false);
    Registry()->SwitchSorting(true);
  }
  return Registry().get();
}

TgwEditRepository* gwDefaultEditRepository() {
  if (!DefaultRepository()) DefaultRepository() = std::make_unique<TgwEditRepository>(nullptr);
  return DefaultRepository().get();
}

void gwFreeEditRegistries() {
  Registry().reset();
  DefaultRepository().reset();
}
