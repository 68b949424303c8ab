#pragma once
// Weak links: a link reads nil once its object has begun its destruction.
// Code that fires events during which its own object (or the sender) may be
// destroyed takes a link first and checks it after each event: nil means the
// object is gone, return at once without touching it.
//
// Every TObject clears the links to it when its destruction begins (and, for
// one that never began it, in its last destructor), so no class needs to
// remember to. With no link handed out a destruction costs one test. Freed
// links are kept for the next ones (a link is taken for every message).

#include <utility>

#include "platform/rtl/Types.h"

class TObject;

class TObjectLink {
public:
  TObject* Ref = nullptr;
};

// A new link to AObject (nil for nil, then nothing is counted).
TObjectLink* LinkObject(TObject* AObject);
// Frees the link (nil is ignored).
void UnlinkObject(TObjectLink* ALink);
// Every link to AObject reads nil from now on.
void InvalidateObjectLinks(TObject* AObject);
// Whether any link is handed out.
bool ObjectLinksActive();
// How many live links point to AObject.
Integer ObjectLinkCount(const TObject* AObject);

// A link held for one scope: `TWeakRef<TgwControl> Self(this); ... if (!Self) return;`
// As a member, it is an object's link to another it does not own.
template <class T> class TWeakRef {
public:
  TWeakRef() = default;
  explicit TWeakRef(T* AObject) : FLink(LinkObject(AObject)) {}
  ~TWeakRef() { UnlinkObject(FLink); }
  TWeakRef(const TWeakRef&) = delete;
  TWeakRef& operator=(const TWeakRef&) = delete;

  // False once the object has begun its destruction (and for nil).
  bool Alive() const { return FLink && FLink->Ref; }
  explicit operator bool() const { return Alive(); }
  // The object, nil once it is gone.
  T* Get() const { return Alive() ? static_cast<T*>(FLink->Ref) : nullptr; }
  T* operator->() const { return Get(); }
  // Follows AObject from now on (nothing for nil).
  void Reset(T* AObject = nullptr) {
    UnlinkObject(std::exchange(FLink, nullptr));
    FLink = LinkObject(AObject);
  }

private:
  TObjectLink* FLink = nullptr;
};
