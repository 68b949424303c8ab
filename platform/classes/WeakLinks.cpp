#include "platform/classes/WeakLinks.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

struct TObjectLinkController {
  std::vector<TObjectLink*> Links;
  // Freed links kept for the next ones: a link is taken on every message.
  std::vector<TObjectLink*> Spare;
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
  }
  --LinksHandedOut;
  if (C.Spare.size() < SpareLimit) {
    ALink->Ref = nullptr;
    C.Spare.push_back(ALink);
  } else {
    delete ALink;
  }
}

void InvalidateObjectLinks(TObject* AObject) {
  if (LinksHandedOut == 0) return;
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
  return Integer(std::count_if(LinkController->Links.begin(), LinkController->Links.end(),
                               [&](const TObjectLink* Link) { return Link->Ref == AObject; }));
}
