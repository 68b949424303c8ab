#include "core/gwClasses.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace {

[[noreturn]] void RaiseListIndexError(Integer Index) {
  throw EListError(&SListIndexError, {Index});
}

} // namespace

// --- Base persistent objects --------------------------------------------------

GW_DEFINE_CLASS(TgwOwnedPersistent) {}

GW_DEFINE_CLASS(TgwOwnedInterfacedPersistent) {
  Class.Implements<IInterface>();
}

HRESULT TgwOwnedInterfacedPersistent::QueryInterface(const TGUID& IID, void** Obj) {
  return GetInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}

GW_DEFINE_CLASS(TgwInterfacedPersistent) {}

GW_DEFINE_CLASS(TgwComponent) {
  Class.Property("FakeComponentLink1", &TgwComponent::FakeComponentLink1,
                 &TgwComponent::SetFakeComponentLink1);
  Class.Property("FakeComponentLink2", &TgwComponent::FakeComponentLink2,
                 &TgwComponent::SetFakeComponentLink2);
  Class.Property("FakeComponentLink3", &TgwComponent::FakeComponentLink3,
                 &TgwComponent::SetFakeComponentLink3);
}

TgwComponent::~TgwComponent() {
  BeginDestruction();
  gwInvalidateObjectLinks(this);
}

void TgwComponent::BeforeDestruction() {
  if (!ComponentState().Contains(csDestroying)) Destroying();
  TComponent::BeforeDestruction();
}

void TgwComponent::Loaded() {
  TComponent::Loaded();
  RefreshDesignerLinks();
}

void TgwComponent::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  for (TComponent*& Link : FFakeComponentLinks)
    if (Link == AComponent) Link = nullptr;
}

void TgwComponent::ListDesignerLinkTargets(std::vector<TComponent*>&) {}

void TgwComponent::RefreshDesignerLinks() {
  if (!IsInDesigner() || ComponentState().Contains(csDestroying) || Owner() == nullptr) return;
  std::vector<TComponent*> Targets;
  ListDesignerLinkTargets(Targets);
  for (Integer I = 0; I < 3; ++I)
    SetFakeComponentLink(I, I < Integer(Targets.size()) ? Targets[I] : nullptr);
}

void TgwComponent::SetFakeComponentLink(Integer Index, TComponent* Value) {
  TComponent* Old = FFakeComponentLinks[Index];
  if (Old == Value) return;
  FFakeComponentLinks[Index] = Value;
  // Linked components tell us when they go, so no link is left dangling.
  if (Old && std::find(std::begin(FFakeComponentLinks), std::end(FFakeComponentLinks), Old) ==
                 std::end(FFakeComponentLinks))
    RemoveFreeNotification(Old);
  if (Value) FreeNotification(Value);
}

// --- Owning list --------------------------------------------------------------

TgwObjectList::~TgwObjectList() {
  Clear();
}

void TgwObjectList::Clear() {
  for (Integer I = 0; I < Count(); ++I)
    delete ObjectAt(I);
  TList::Clear();
}

// --- Free-notification relay --------------------------------------------------

GW_DEFINE_CLASS(TgwFreeNotificator) {}

void TgwFreeNotificator::Watch(TComponent* AComponent) {
  if (AComponent) AComponent->FreeNotification(this);
}

void TgwFreeNotificator::Unwatch(TComponent* AComponent) {
  if (AComponent) AComponent->RemoveFreeNotification(this);
}

void TgwFreeNotificator::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && OnFreeNotification) OnFreeNotification(AComponent);
}

// --- Most-recently-used list --------------------------------------------------

GW_DEFINE_CLASS(TgwMRUItem) {}

GW_DEFINE_CLASS(TgwMRUItems) {}

TgwMRUItems::~TgwMRUItems() {
  ClearEntries();
}

TgwMRUItem* TgwMRUItems::EntryAt(Integer Index) const {
  if (Index < 0 || Index >= EntryCount()) RaiseListIndexError(Index);
  return FEntries[Index];
}

void TgwMRUItems::AddOrPromote(TgwMRUItem* Item) {
  const auto Found = std::find_if(FEntries.begin(), FEntries.end(),
                                  [Item](const TgwMRUItem* Entry) { return Entry->IsEqual(Item); });
  if (Found != FEntries.end()) {
    TgwMRUItem* Entry = *Found;
    FEntries.erase(Found);
    FEntries.insert(FEntries.begin(), Entry);
    // The entry may be Item itself: then there is nothing to free.
    if (Entry != Item) delete Item;
    return;
  }
  FEntries.insert(FEntries.begin(), Item);
  // A maximum of 0 means no limit.
  if (FMaxCount > 0) TrimTo(FMaxCount);
}

void TgwMRUItems::DeleteEntry(Integer Index) {
  TgwMRUItem* Entry = EntryAt(Index);
  FEntries.erase(FEntries.begin() + Index);
  delete Entry;
}

void TgwMRUItems::ClearEntries() {
  while (!FEntries.empty())
    DeleteEntry(EntryCount() - 1);
}

void TgwMRUItems::SetMaxCount(Integer Value) {
  Value = std::max(Value, 0);
  if (Value == FMaxCount) return;
  FMaxCount = Value;
  if (FMaxCount != 0) TrimTo(FMaxCount);
}

void TgwMRUItems::TrimTo(Integer Count) {
  for (Integer I = EntryCount() - 1; I >= std::max(Count, 0); --I)
    DeleteEntry(I);
}

// --- Component naming ---------------------------------------------------------

namespace {

bool IsIdentifierChar(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_';
}

// Multi-byte characters go whole: every byte of them is outside ASCII.
String IdentifierCharsOf(const String& S) {
  String Result;
  for (char C : S)
    if (IsIdentifierChar(C)) Result += C;
  return Result;
}

String NameCandidate(TComponent* AComponent, const String& AClassPrefix, const String& ABaseName) {
  String Candidate = IdentifierCharsOf(ABaseName);
  const bool NeedsClassName = Candidate.empty() || (Candidate[0] >= '0' && Candidate[0] <= '9');
  if (!NeedsClassName || AComponent == nullptr || AComponent->ClassName().empty()) return Candidate;
  const String& ClassName = AComponent->ClassName();
  if (!AClassPrefix.empty() && AnsiStartsText(AClassPrefix, ClassName))
    return ClassName.substr(AClassPrefix.size()) + Candidate;
  Candidate = ClassName + Candidate;
  if (Candidate[0] == 'T') Candidate.erase(0, 1);
  return Candidate;
}

bool NameTakenByOther(TComponent* AOwner, TComponent* AComponent, const String& AName) {
  if (AOwner == nullptr) return false;
  for (Integer I = 0; I < AOwner->ComponentCount(); ++I) {
    TComponent* Other = AOwner->Components(I);
    if (Other != AComponent && SameText(Other->Name(), AName)) return true;
  }
  return false;
}

} // namespace

void gwMakeUniqueComponentName(TComponent* AOwner, TComponent* AParent, TComponent* AComponent,
                               const String& AClassPrefix, const String& ABaseName, String& AName) {
  const String Stem =
      (AParent ? AParent->Name() : String()) + NameCandidate(AComponent, AClassPrefix, ABaseName);
  for (Integer Counter = ABaseName.empty() ? 1 : 0;; ++Counter) {
    AName = Counter > 0 ? Stem + std::to_string(Counter) : Stem;
    if (!NameTakenByOther(AOwner, AComponent, AName) || Counter == INT_MAX) return;
  }
}

void gwRenameChildrenWithPrefix(TComponent* AParent, TComponent* AOwner, const String& ANewPrefix,
                                const String& AOldPrefix, Integer ACount,
                                TgwGetChildComponent AGetChild) {
  if (AParent == nullptr || AParent->ComponentState().Contains(csAncestor)) return;
  for (Integer I = 0; I < ACount; ++I) {
    TComponent* Child = AGetChild(AParent, I);
    if (Child == nullptr || Child->Owner() != AOwner) continue;
    const String& Name = Child->Name();
    if (Name.size() <= AOldPrefix.size() || !AnsiStartsText(AOldPrefix, Name)) continue;
    try {
      Child->SetName(ANewPrefix + Name.substr(AOldPrefix.size()));
    } catch (const EComponentError&) {
      // A taken or invalid name: the child keeps its own.
    }
  }
}

// --- Small helpers ------------------------------------------------------------

Pointer gwListItemAt(const TList* List, Integer Index) {
  return List->Get(Index);
}

void gwListStoreAt(TList* List, Integer Index, Pointer Item) {
  if (List->Count() <= Index) List->SetCount(Index + 1);
  List->Put(Index, Item);
}

void gwCopyListItems(const TList* Source, TList* Dest) {
  Dest->SetCount(Source->Count());
  for (Integer I = 0; I < Source->Count(); ++I)
    Dest->Put(I, Source->Get(I));
}

void gwInvokeIfAssigned(Pointer Value, TgwUserDataProc Proc, Pointer UserData) {
  if (Proc) Proc(UserData, Value);
}

TPersistent* gwOwnerOfPersistent(const TPersistent* P) {
  return P ? P->GetOwner() : nullptr;
}

bool gwStreamsEqual(TMemoryStream* A, TMemoryStream* B) {
  const Int64 Size = A->Size();
  if (Size != B->Size()) return false;
  return Size == 0 || std::memcmp(A->Memory(), B->Memory(), static_cast<size_t>(Size)) == 0;
}

Integer gwCharByteLengthAt(const String& S, Integer I) {
  if (I < 0 || static_cast<size_t>(I) >= S.size()) return 0;
  return static_cast<Integer>(Utf8CharLength(S, static_cast<size_t>(I)));
}

// --- Locale texts -----------------------------------------------------------------

namespace {

// The item's text; none when the locale has no such item.
std::optional<String> LocaleText(LCTYPE LCType) {
  const TFormatSettings& F = FormatSettings;
  switch (LCType) {
  case LOCALE_SLIST:
    return String(1, F.ListSeparator);
  case LOCALE_SDECIMAL:
    return String(1, F.DecimalSeparator);
  case LOCALE_STHOUSAND:
    return F.ThousandSeparator;
  case LOCALE_SCURRENCY:
    return F.CurrencyString;
  case LOCALE_ICURRDIGITS:
    return std::to_string(F.CurrencyDecimals);
  case LOCALE_ICURRENCY:
    return std::to_string(F.CurrencyFormat);
  case LOCALE_INEGCURR:
    return std::to_string(F.NegCurrFormat);
  case LOCALE_SDATE:
    return String(1, F.DateSeparator);
  case LOCALE_STIME:
    return String(1, F.TimeSeparator);
  case LOCALE_SSHORTDATE:
    return F.ShortDateFormat;
  case LOCALE_SLONGDATE:
    return F.LongDateFormat;
  case LOCALE_S1159:
    return F.TimeAMString;
  case LOCALE_S2359:
    return F.TimePMString;
  case LOCALE_IFIRSTDAYOFWEEK:
    return std::to_string(LocaleInfo.FirstDayOfWeek);
  case LOCALE_IFIRSTWEEKOFYEAR:
    return std::to_string(LocaleInfo.FirstWeekOfYear);
  default:
    return std::nullopt;
  }
}

} // namespace

String gwLocaleTextOrDefault(LCID Locale, LCTYPE LCType, const String& Default) {
  if (Locale != LOCALE_USER_DEFAULT && Locale != LOCALE_SYSTEM_DEFAULT) return Default;
  return LocaleText(LCType).value_or(Default);
}

// --- Class registries ---------------------------------------------------------

GW_DEFINE_CLASS(TgwRegisteredClassList) {}

bool TgwRegisteredClassList::LocateItemClass(TClass AItemClass, Integer& Index) const {
  for (Integer I = PairCount() - 1; I >= 0; --I) {
    const TClass ItemClass = FPairs[I].ItemClass;
    if (AItemClass->InheritsFrom(ItemClass)) {
      Index = I;
      return true;
    }
    if (ItemClass->InheritsFrom(AItemClass)) Index = I;
  }
  return false;
}

TClass TgwRegisteredClassList::FindRegisteredFor(TClass AItemClass) const {
  Integer Index = -1;
  return AItemClass && LocateItemClass(AItemClass, Index) ? FPairs[Index].RegisteredClass : nullptr;
}

void TgwRegisteredClassList::RegisterPair(TClass AItemClass, TClass ARegisteredClass) {
  const TgwRegisteredClassListItemData Pair{AItemClass, ARegisteredClass};
  Integer Index = -1;
  if (LocateItemClass(AItemClass, Index))
    FPairs.insert(FPairs.begin() + Index + 1, Pair);
  else if (Index == -1)
    FPairs.push_back(Pair);
  else
    FPairs.insert(FPairs.begin() + Index, Pair);
}

void TgwRegisteredClassList::UnregisterPair(TClass AItemClass, TClass ARegisteredClass) {
  std::erase_if(FPairs, [&](const TgwRegisteredClassListItemData& Pair) {
    return Pair.ItemClass == AItemClass && Pair.RegisteredClass == ARegisteredClass;
  });
}

const TgwRegisteredClassListItemData& TgwRegisteredClassList::PairAt(Integer Index) const {
  if (Index < 0 || Index >= PairCount()) RaiseListIndexError(Index);
  return FPairs[Index];
}

GW_DEFINE_CLASS(TgwRegisteredClassesStringList) {}

namespace {

// The string list keeps the classes in its object slots; they are only ever
// read back as classes.
TObject* ClassAsListObject(TClass AClass) {
  return reinterpret_cast<TObject*>(const_cast<TMetaClass*>(AClass));
}

TClass ListObjectAsClass(TObject* AObject) {
  return reinterpret_cast<TClass>(AObject);
}

Integer CompareRegisteredEntries(TStringList& List, Integer Index1, Integer Index2) {
  return static_cast<TgwRegisteredClassesStringList&>(List).Registry()->CompareEntries(Index1,
                                                                                       Index2);
}

} // namespace

GW_DEFINE_CLASS(TgwRegisteredClasses) {}

TgwRegisteredClasses::TgwRegisteredClasses(bool ARegisterClasses)
    : FRegisterClasses(ARegisterClasses),
      FEntries(std::make_unique<TgwRegisteredClassesStringList>(this)) {}

TgwRegisteredClasses::~TgwRegisteredClasses() {
  FEntries->Clear();
}

String TgwRegisteredClasses::DescriptionAt(Integer Index) const {
  const String Text = FEntries->Strings(Index);
  return Text.substr(0, Text.find('|'));
}

TClass TgwRegisteredClasses::ClassAt(Integer Index) const {
  return ListObjectAsClass(FEntries->Objects(Index));
}

Integer TgwRegisteredClasses::IndexOfClass(TClass AClass) const {
  return FEntries->IndexOfObject(ClassAsListObject(AClass));
}

void TgwRegisteredClasses::RegisterEntry(TClass AClass, const String& AText) {
  if (AClass == nullptr || IndexOfClass(AClass) >= 0) return;
  FEntries->AddObject(AText, ClassAsListObject(AClass));
  if (FSorted) SortEntries();
  if (FRegisterClasses) RegisterClass(AClass);
}

void TgwRegisteredClasses::UnregisterEntry(TClass AClass) {
  const Integer Index = IndexOfClass(AClass);
  if (Index >= 0) FEntries->Delete(Index);
}

TClass TgwRegisteredClasses::FindByClassName(const String& AName) const {
  for (Integer I = 0; I < Count(); ++I)
    if (ClassAt(I)->ClassName() == AName) return ClassAt(I);
  return nullptr;
}

void TgwRegisteredClasses::SwitchSorting(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  if (FSorted) SortEntries();
}

Integer TgwRegisteredClasses::CompareEntries(Integer Index1, Integer Index2) const {
  return AnsiCompareText(DescriptionAt(Index1), DescriptionAt(Index2));
}

void TgwRegisteredClasses::SortEntries() {
  FEntries->CustomSort(CompareRegisteredEntries);
}

// --- Resource-string lookup ---------------------------------------------------

namespace {

TgwStringOverrideMode StringOverrideMode = somNone;
// Index for index: the keys (texts, or records held as the list's objects)
// and their replacement texts.
std::unique_ptr<TStringList> StringOverrideKeys;
std::unique_ptr<TStringList> StringOverrideTexts;

void EnsureStringOverrideLists() {
  if (!StringOverrideKeys) StringOverrideKeys = std::make_unique<TStringList>();
  if (!StringOverrideTexts) StringOverrideTexts = std::make_unique<TStringList>();
}

// The record list stores records as the platform list's object pointers;
// they are never used as objects, only compared.
TObject* RecordAsListObject(PResStringRec ARecord) {
  return reinterpret_cast<TObject*>(const_cast<TResStringRec*>(ARecord));
}

PResStringRec ListObjectAsRecord(TObject* AObject) {
  return reinterpret_cast<PResStringRec>(AObject);
}

bool SameRecord(PResStringRec A, PResStringRec B) {
  if (A == B) return true;
  return A != nullptr && B != nullptr && A->Module == B->Module && A->Identifier == B->Identifier;
}

Integer IndexOfRecordKey(PResStringRec ARecord) {
  for (Integer I = 0; I < StringOverrideKeys->Count(); ++I)
    if (SameRecord(ListObjectAsRecord(StringOverrideKeys->Objects(I)), ARecord)) return I;
  return -1;
}

} // namespace

Integer gwFindStringOverride(PResStringRec ARecord) {
  if (StringOverrideMode == somNone || !StringOverrideKeys) return -1;
  if (StringOverrideMode == somByText) return StringOverrideKeys->IndexOf(LoadResString(ARecord));
  return IndexOfRecordKey(ARecord);
}

void gwLoadLocalizedString(PResStringRec ARecord, String& AText) {
  const Integer Index = gwFindStringOverride(ARecord);
  // A key without its text (lists out of step) falls back to the table.
  if (Index >= 0 && Index < StringOverrideTexts->Count())
    AText = StringOverrideTexts->Strings(Index);
  else
    AText = LoadResString(ARecord);
}

String gwLoadLocalizedString(PResStringRec ARecord) {
  String Text;
  gwLoadLocalizedString(ARecord, Text);
  return Text;
}

void gwDropStringOverrides() {
  StringOverrideMode = somNone;
  StringOverrideKeys.reset();
  StringOverrideTexts.reset();
}

TgwStringOverrideMode gwStringOverrideMode() {
  return StringOverrideMode;
}

void gwSetStringOverrideMode(TgwStringOverrideMode Mode) {
  StringOverrideMode = Mode;
}

void gwAddStringOverrideForText(const String& TableText, const String& Replacement) {
  EnsureStringOverrideLists();
  StringOverrideKeys->Add(TableText);
  StringOverrideTexts->Add(Replacement);
}

void gwAddStringOverrideForRecord(PResStringRec ARecord, const String& Replacement) {
  EnsureStringOverrideLists();
  StringOverrideKeys->AddObject(String(), RecordAsListObject(ARecord));
  StringOverrideTexts->Add(Replacement);
}

// --- Auto width ---------------------------------------------------------------

TgwAutoWidthObject::TgwAutoWidthObject(Integer ACount) {
  FItems.reserve(std::max(ACount, 0));
}

TgwAutoWidthItem* TgwAutoWidthObject::AppendEntry() {
  FItems.push_back(std::make_unique<TgwAutoWidthItem>());
  return FItems.back().get();
}

TgwAutoWidthItem* TgwAutoWidthObject::EntryAt(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(&SListIndexError, {Index});
  return FItems[Index].get();
}

Integer TgwAutoWidthObject::TotalWidth() const {
  Integer Total = 0;
  for (const auto& Item : FItems)
    Total += Item->Width;
  return Total;
}

bool TgwAutoWidthObject::DistributePass(bool Final, Integer& RemainingAvailable,
                                        Integer& RemainingWidth) {
  // Shares are differences of rounded prefix sums, so one pass hands out
  // exactly the available width: nothing is lost to rounding.
  const Integer Available = RemainingAvailable;
  const Integer Width = RemainingWidth;
  Integer RunningSum = 0;
  bool FixedAtMinimum = false;
  for (const auto& Item : FItems) {
    if (Item->AutoWidth != -1) continue;
    const Integer Share =
        MulDiv(RunningSum + Item->Width, Available, Width) - MulDiv(RunningSum, Available, Width);
    if (Final) {
      Item->AutoWidth = Share;
    } else if (Item->MinWidth >= Share) {
      Item->AutoWidth = Item->MinWidth;
      RemainingAvailable -= Item->MinWidth;
      RemainingWidth -= Item->Width;
      FixedAtMinimum = true;
    }
    RunningSum += Item->Width;
  }
  return FixedAtMinimum;
}

void TgwAutoWidthObject::Distribute() {
  Integer RemainingAvailable = FAvailableWidth;
  Integer RemainingWidth = TotalWidth();
  for (const auto& Item : FItems)
    if (Item->Fixed) {
      Item->AutoWidth = Item->Width;
      RemainingAvailable -= Item->Width;
      RemainingWidth -= Item->Width;
    }
  // Passes that fix items at their minimum repeat until one fixes none; a
  // final pass then shares the rest among the items still free.
  bool Final = false;
  bool Restart;
  do {
    Restart = DistributePass(Final, RemainingAvailable, RemainingWidth);
    if (!Restart) Final = !Final;
  } while (RemainingWidth != 0 && (Restart || Final));
  // Free items of natural width 0 left when the width ran out get their
  // minimum rather than staying unassigned.
  for (const auto& Item : FItems)
    if (Item->AutoWidth == -1) Item->AutoWidth = std::max(Item->MinWidth, 0);
}

// --- Unit ---------------------------------------------------------------------

TUnit gwClassesUnit() {
  // Form descriptions find the library's components beside the controls.
  return TUnit{"gwClasses",
               [] {
                 StartClassGroup(TControl::StaticClass());
                 GroupDescendentsWith(TgwComponent::StaticClass(), TControl::StaticClass());
               },
               gwDropStringOverrides};
}
