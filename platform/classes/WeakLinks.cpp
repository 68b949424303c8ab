#include "platform/classes/WeakLinks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/rtl/PointerMap.h"

namespace {

// How many live links each linked object has, so that ending an object that
// has none (almost every object) costs a lookup instead of a walk over every
// link handed out. Most of those lookups end at a count of the linked
// objects per a few bits of the address: a miss in the map costs a walk
// along a run of its slots, long for the addresses that land in one (a
// painter on the stack, made and ended a thousand times a paint).
class TLinkCounts {
public:
  void Add(const TObject* Key) {
    if (++FCounts[Key] == 1) ++FNear[NearOf(Key)];
  }
  // Counts one link to Key less (Key must have one).
  void Remove(const TObject* Key) {
    if (--*FCounts.Find(Key) == 0) Erase(Key);
  }
  // Key's links forgotten (Key must have one).
  void Clear(const TObject* Key) { Erase(Key); }
  Integer Count(const TObject* Key) const {
    if (FNear[NearOf(Key)] == 0) return 0;
    const Integer* Found = FCounts.Find(Key);
    return Found ? *Found : 0;
  }

private:
  static constexpr int NearBits = 10;
  static std::size_t NearOf(const TObject* Key) {
    const auto Bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(Key));
    return std::size_t((Bits * 0xD6E8FEB86659FD93ull) >> (64 - NearBits));
  }
  void Erase(const TObject* Key) {
    FCounts.Erase(Key);
    --FNear[NearOf(Key)];
  }

  TPointerMap<const TObject*, Integer> FCounts;
  std::array<std::uint32_t, std::size_t(1) << NearBits> FNear{};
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
