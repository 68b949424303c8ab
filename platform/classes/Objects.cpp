#include "platform/classes/Objects.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "platform/classes/ClassFactories.h"
#include "platform/classes/ClassesConsts.h"
#include "platform/classes/Messages.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

String GUIDToString(const TGUID& Guid) {
  char Buffer[40];
  std::snprintf(Buffer, sizeof Buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                unsigned(Guid.D1), unsigned(Guid.D2), unsigned(Guid.D3), Guid.D4[0], Guid.D4[1],
                Guid.D4[2], Guid.D4[3], Guid.D4[4], Guid.D4[5], Guid.D4[6], Guid.D4[7]);
  return Buffer;
}

TMetaClass::TMetaClass(const char* Name, TClass Parent) : FName(Name), FParent(Parent) {
  if (!FParent) return;
  FProperties = FParent->FProperties;
  FAncestors.reserve(FParent->FAncestors.size() + 1);
  FAncestors.assign(FParent->FAncestors.begin(), FParent->FAncestors.end());
  FAncestors.push_back(FParent);
}

TMetaClass::TMetaClass(TMetaClass&&) noexcept = default;
TMetaClass::~TMetaClass() = default;

bool TMetaClass::ClassNameIs(const String& Name) const {
  return SameText(FName, Name);
}

TMetaClass::TAnyFactory TMetaClass::CheckFactory(const std::type_info& Signature) const {
  if (FFactory && *FFactorySignature == Signature) return FFactory;
  if (TClassFactory Further = FindClassFactory(this, Signature)) return Further;
  throw EInvalidOperation(&SCannotCreateInstance, {FName});
}

void TMetaClass::AddProperty(std::unique_ptr<TPropInfo> Prop) {
  const TPropInfo* Added = Prop.get();
  FOwnProperties.push_back(std::move(Prop));
  for (const TPropInfo*& Existing : FProperties)
    if (SameText(Existing->Name(), Added->Name())) {
      Existing = Added;
      return;
    }
  FProperties.push_back(Added);
}

const TPropInfo* TMetaClass::FindProperty(const String& Name) const {
  for (const TPropInfo* Prop : FProperties)
    if (SameText(Prop->Name(), Name)) return Prop;
  return nullptr;
}

const TMethodEntry* TMetaClass::FindMethod(const String& Name) const {
  for (TClass Each = this; Each; Each = Each->FParent)
    for (const TMethodEntry& Entry : Each->FMethods)
      if (SameText(Entry.Name, Name)) return &Entry;
  return nullptr;
}

const TMethodEntry* TMetaClass::FindMethodByCode(const TMethodCode& Code) const {
  for (TClass Each = this; Each; Each = Each->FParent)
    for (const TMethodEntry& Entry : Each->FMethods)
      if (Entry.Code == Code) return &Entry;
  return nullptr;
}

void* TMetaClass::FindInterface(TObject* Instance, const TGUID& IID) const {
  for (TClass Each = this; Each; Each = Each->FParent)
    for (const TInterfaceEntry& Entry : Each->FInterfaces)
      if (Entry.IID == IID) return Entry.Cast(Instance);
  return nullptr;
}

namespace {

// The entry of Msg in a table sorted by Msg, or nullptr. Halved without a
// branch on the comparison: the messages a window gets one after another
// follow no pattern, so a branching search mispredicts at most steps.
template <class TEntry>
const TEntry* FindSortedByMsg(const std::vector<TEntry>& Table, Cardinal Msg) {
  std::size_t Count = Table.size();
  if (Count == 0) return nullptr;
  const TEntry* Base = Table.data();
  while (Count > 1) {
    const std::size_t Half = Count / 2;
    Base = Base[Half].Msg <= Msg ? Base + Half : Base;
    Count -= Half;
  }
  return Base->Msg == Msg ? Base : nullptr;
}

// Message ids come in runs (the window system's, the controls' notices):
// Fibonacci hashing spreads a run over the slots.
std::size_t HandlerSlotOf(Cardinal Msg, std::size_t Mask) {
  return (Cardinal(Msg * 0x9E3779B1u) >> 16) & Mask;
}

} // namespace

const TMetaClass::TMessageEntry* TMetaClass::FindOwnMessageHandler(Cardinal Msg) const {
  return FindSortedByMsg(FMessageHandlers, Msg);
}

const TMetaClass::TMessageEntry* TMetaClass::FindMessageHandler(Cardinal Msg) const {
  for (std::size_t At = HandlerSlotOf(Msg, FSlotMask);; At = (At + 1) & FSlotMask) {
    const THandlerRef& Slot = FSlots[At];
    if (!Slot.Entry || Slot.Msg == Msg) return Slot.Entry;
  }
}

void TMetaClass::HashChainHandlers() {
  if (FParent && FMessageHandlers.empty()) {
    FSlots = FParent->FSlots;
    FSlotMask = FParent->FSlotMask;
    return;
  }
  FHandlerSlots.assign(std::bit_ceil(FChainHandlers.size() * 2 + 1), THandlerRef{0, nullptr});
  FSlotMask = FHandlerSlots.size() - 1;
  for (const THandlerRef& Ref : FChainHandlers) {
    std::size_t At = HandlerSlotOf(Ref.Msg, FSlotMask);
    while (FHandlerSlots[At].Entry)
      At = (At + 1) & FSlotMask;
    FHandlerSlots[At] = Ref;
  }
  // A vector's move keeps its buffer: the slots stay where FSlots points.
  FSlots = FHandlerSlots.data();
}

void TMetaClass::FoldMessageHandlers() {
  // A vector's move keeps its buffer, so the references stay good when the
  // built class is moved into its static.
  std::vector<THandlerRef> Folded;
  const std::vector<THandlerRef> None;
  const std::vector<THandlerRef>& Inherited = FParent ? FParent->FChainHandlers : None;
  Folded.reserve(Inherited.size() + FMessageHandlers.size());
  auto Own = FMessageHandlers.begin();
  auto Up = Inherited.begin();
  while (Own != FMessageHandlers.end() || Up != Inherited.end()) {
    if (Up == Inherited.end() || (Own != FMessageHandlers.end() && Own->Msg <= Up->Msg)) {
      if (Up != Inherited.end() && Up->Msg == Own->Msg) ++Up; // overridden here
      Folded.push_back({Own->Msg, &*Own});
      ++Own;
    } else {
      Folded.push_back(*Up++);
    }
  }
  FChainHandlers = std::move(Folded);
  HashChainHandlers();
}

GW_DEFINE_CLASS(TObject) {}

const String& TObject::ClassName() const {
  return ClassType()->ClassName();
}
bool TObject::ClassNameIs(const String& Name) const {
  return ClassType()->ClassNameIs(Name);
}
TClass TObject::ClassParent() const {
  return ClassType()->ClassParent();
}
bool TObject::InheritsFrom(TClass AClass) const {
  return ClassType()->InheritsFrom(AClass);
}

TMethod TObject::MethodAddress(const String& Name) {
  const TMethodEntry* Entry = ClassType()->FindMethod(Name);
  return Entry ? Entry->Bind(this) : TMethod();
}

String TObject::MethodName(const TMethod& Method) const {
  if (!Method.Assigned()) return String();
  const TMethodEntry* Entry = ClassType()->FindMethodByCode(Method.Code);
  if (!Entry || Entry->Adjust(const_cast<TObject*>(this)) != Method.Data) return String();
  return Entry->Name;
}

bool TObject::GetInterface(const TGUID& IID, void** Obj) {
  void* Found = ClassType()->FindInterface(this, IID);
  if (Obj) *Obj = Found;
  return Found != nullptr;
}

[[gnu::hot]] void TObject::Dispatch(TMessage& Message) {
  DispatchFrom(ClassType(), Message);
}

void TObject::DefaultHandler(TMessage&) {}

void TObject::DispatchInherited(TClass HandlerClass, TMessage& Message) {
  DispatchFrom(HandlerClass ? HandlerClass->ClassParent() : nullptr, Message);
}

void TObject::DispatchFrom(TClass First, TMessage& Message) {
  if (const TMetaClass::TMessageEntry* Entry =
          First ? First->FindMessageHandler(Message.Msg) : nullptr) {
    Entry->Stub(this, Message, Entry->Target);
    return;
  }
  DefaultHandler(Message);
}

TObject::~TObject() {
  InvalidateObjectLinks(this);
}

void TObject::BeginDestruction() {
  if (FDestructionBegun) return;
  FDestructionBegun = true;
  InvalidateObjectLinks(this);
  BeforeDestruction();
}

void TObject::operator delete(TObject* Object, std::destroying_delete_t) {
  Object->BeginDestruction();
  // The allocation starts at the most-derived object, which need not be
  // where the TObject part lies.
  void* Memory = dynamic_cast<void*>(Object);
  const bool Pooled = Object->AllocatedFromPool();
  Object->~TObject();
  if (Pooled)
    PoolRelease(Memory);
  else
    ::operator delete(Memory);
}

void RaiseInvalidCast() {
  throw EInvalidCast(&SInvalidCast);
}
