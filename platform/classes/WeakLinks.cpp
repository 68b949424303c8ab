#include "platform/classes/WeakLinks.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

struct TObjectLinkController {
  std::vector<TObjectLink*> Links;
};

// A plain pointer, not a unique_ptr: objects with static storage clear their
// links during program exit, after this unit's statics would be destroyed.
TObjectLinkController* LinkController = nullptr;
Integer LinksHandedOut = 0;

} // namespace

TObjectLink* LinkObject(TObject* AObject) {
  if (AObject == nullptr) return nullptr;
  if (!LinkController) LinkController = new TObjectLinkController;
  auto Link = std::make_unique<TObjectLink>();
  Link->Ref = AObject;
  LinkController->Links.push_back(Link.get());
  ++LinksHandedOut;
  return Link.release();
}

void UnlinkObject(TObjectLink* ALink) {
  if (ALink == nullptr) return;
  if (ALink->Ref && LinkController) std::erase(LinkController->Links, ALink);
  delete ALink;
  if (--LinksHandedOut == 0) {
    delete LinkController;
    LinkController = nullptr;
  }
}

void InvalidateObjectLinks(TObject* AObject) {
  if (!LinkController) return;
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
  return LinkController != nullptr;
}

Integer ObjectLinkCount(const TObject* AObject) {
  if (!LinkController) return 0;
  return Integer(std::count_if(LinkController->Links.begin(), LinkController->Links.end(),
                               [&](const TObjectLink* Link) { return Link->Ref == AObject; }));
}
