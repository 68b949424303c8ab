#include "platform/classes/WeakLinks.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// How many live links each linked object has, so that ending an object that
// has none (almost every object) costs a lookup instead of a walk over every
// link handed out. Open addressing with linear probing; a removal shifts the
// entries behind it back, so lookups never meet a gap inside a run.
class TLinkCounts {
public:
  void Add(const TObject* Key) {
    if ((FUsed + 1) * 2 > FSlots.size()) Grow();
    TSlot& Slot = FSlots[Find(Key)];
    if (!Slot.Key) {
      Slot.Key = Key;
      ++FUsed;
    }
    ++Slot.Count;
  }
  // Counts one link to Key less (Key must have one).
  void Remove(const TObject* Key) {
    const std::size_t At = Find(Key);
    if (--FSlots[At].Count == 0) Erase(At);
  }
  void Clear(const TObject* Key) {
    if (FUsed == 0) return;
    const std::size_t At = Find(Key);
    if (FSlots[At].Key) Erase(At);
  }
  Integer Count(const TObject* Key) const {
    if (FUsed == 0) return 0;
    return FSlots[Find(Key)].Count;
  }

private:
  struct TSlot {
    const TObject* Key = nullptr;
    Integer Count = 0;
  };

  std::size_t Home(const TObject* Key) const {
    const auto Bits = reinterpret_cast<std::uintptr_t>(Key) >> 4;
    return (Bits * 0x9E3779B97F4A7C15ull >> 20) & (FSlots.size() - 1);
  }
  // The slot holding Key, else the empty slot where it would go.
  std::size_t Find(const TObject* Key) const {
    std::size_t At = Home(Key);
    while (FSlots[At].Key && FSlots[At].Key != Key)
      At = (At + 1) & (FSlots.size() - 1);
    return At;
  }
  void Erase(std::size_t At) {
    const std::size_t Mask = FSlots.size() - 1;
    FSlots[At] = {};
    --FUsed;
    // Moves back every entry of the run whose home lies at or before the gap.
    for (std::size_t Next = (At + 1) & Mask; FSlots[Next].Key; Next = (Next + 1) & Mask) {
      const std::size_t Wanted = Home(FSlots[Next].Key);
      if (((Next - Wanted) & Mask) >= ((Next - At) & Mask)) {
        FSlots[At] = FSlots[Next];
        FSlots[Next] = {};
        At = Next;
      }
    }
  }
  void Grow() {
    std::vector<TSlot> Old(FSlots.empty() ? 16 : FSlots.size() * 2);
    Old.swap(FSlots);
    for (const TSlot& Slot : Old)
      if (Slot.Key) FSlots[Find(Slot.Key)] = Slot;
  }

  std::vector<TSlot> FSlots;
  std::size_t FUsed = 0;
};

struct TObjectLinkController {
  std::vector<TObjectLink*> Links;
  // Freed links kept for the next ones.
  std::vector<TObjectLink*> Spare;
  TLinkCounts Counts;
};

constexpr std::size_t SpareLimit = 64;

// A plain pointer, not a unique_ptr: objects with static storage clear their
// links during program exit, after this unit's statics would be destroyed.
// Made on the first link and kept, with its lists, for the links to come.
TObjectLinkController* LinkController = nullptr;
Integer LinksHandedOut = 0;

} // namespace

TObjectLink* LinkObject(TObject* AObject) {
  if (AObject == nullptr) return nullptr;
  if (!LinkController) LinkController = new TObjectLinkController;
  auto& Spare = LinkController->Spare;
  TObjectLink* Link;
  if (Spare.empty()) {
    Link = new TObjectLink;
  } else {
    Link = Spare.back();
    Spare.pop_back();
  }
  Link->Ref = AObject;
  LinkController->Links.push_back(Link);
  LinkController->Counts.Add(AObject);
  ++LinksHandedOut;
  return Link;
}

void UnlinkObject(TObjectLink* ALink) {
  if (ALink == nullptr) return;
  auto& C = *LinkController;
  if (ALink->Ref) {
    // Links are mostly freed last-in first-out.
    const auto It = std::find(C.Links.rbegin(), C.Links.rend(), ALink);
    if (It != C.Links.rend()) C.Links.erase(std::next(It).base());
    C.Counts.Remove(ALink->Ref);
  }
  --LinksHandedOut;
  if (C.Spare.size() < SpareLimit) {
    ALink->Ref = nullptr;
    C.Spare.push_back(ALink);
  } else {
    delete ALink;
  }
}

TScopeLink* TScopeLink::Top = nullptr;

void InvalidateObjectLinks(TObject* AObject) {
  for (TScopeLink* Link = TScopeLink::Top; Link; Link = Link->FBelow)
    if (Link->FRef == AObject) Link->FRef = nullptr;
  if (LinksHandedOut == 0 || LinkController->Counts.Count(AObject) == 0) return;
  LinkController->Counts.Clear(AObject);
  auto& Links = LinkController->Links;
  // From the last, as the links are taken last-in first-out.
  for (auto It = Links.rbegin(); It != Links.rend();) {
    if ((*It)->Ref == AObject) {
      (*It)->Ref = nullptr;
      It = std::make_reverse_iterator(Links.erase(std::next(It).base()));
    } else {
      ++It;
    }
  }
}

bool ObjectLinksActive() {
  return LinksHandedOut > 0;
}

Integer ObjectLinkCount(const TObject* AObject) {
  if (LinksHandedOut == 0) return 0;
  return LinkController->Counts.Count(AObject);
}
