#pragma once
// Weak links: a link reads nil once its object has begun its destruction.
// Code that fires events during which its own object (or the sender) may be
// destroyed takes a link first and checks it after each event: nil means the
// object is gone, return at once without touching it.
//
// Every TObject clears the links to it when its destruction begins (and, for
// one that never began it, in its last destructor), so no class needs to
// remember to. With no link handed out a destruction costs two tests. Freed
// links are kept for the next ones.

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
  // Whether it was given an object, gone or not.
  bool Assigned() const { return FLink != nullptr; }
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

// A link held for one scope, kept on a stack of such links instead of being
// counted: taking and dropping one costs a few stores (a window procedure
// takes one for every message). Only a local variable, never a member: the
// stack needs the links dropped in the reverse order they were taken.
//   TScopeLink Alive(this); ... if (!Alive) return;
class TScopeLink {
public:
  explicit TScopeLink(TObject* AObject) : FRef(AObject), FBelow(Top) { Top = this; }
  ~TScopeLink() { Top = FBelow; }
  TScopeLink(const TScopeLink&) = delete;
  TScopeLink& operator=(const TScopeLink&) = delete;

  // False once the object has begun its destruction (and for nil).
  explicit operator bool() const { return FRef != nullptr; }

private:
  friend void InvalidateObjectLinks(TObject* AObject);
  static TScopeLink* Top; // the link taken last, null when none is held
  TObject* FRef;
  TScopeLink* FBelow;
};

// Runs the steps in order (events to fire, calls that may free AObject) and
// stops after the first one that leaves AObject gone; true when it is still
// there at the end. One guard for a run of steps instead of a check after each:
//   FireWhileAlive(this, [&] { Click(); }, [&] { Changed(); });
template <class... TSteps> bool FireWhileAlive(TObject* AObject, TSteps&&... Steps) {
  const TWeakRef<TObject> Alive(AObject);
  return ((Steps(), Alive.Alive()) && ...);
}

// A part its holder owns that something else may free first: a window freed
// with its parent window, an object a handler frees. It reads nil once gone,
// and the holder frees it (Reset, Free, or when the holder goes) only while
// it is still there. A part whose teardown reaches back into its holder is
// freed by the holder's own teardown with Free().
template <class T> class TOwnedRef {
public:
  TOwnedRef() = default;
  explicit TOwnedRef(T* APart) : FPart(APart) {}
  ~TOwnedRef() { Free(); }
  TOwnedRef(const TOwnedRef&) = delete;
  TOwnedRef& operator=(const TOwnedRef&) = delete;
  TOwnedRef(TOwnedRef&& Other) noexcept : FPart(Other.Release()) {}

  T* Get() const { return FPart.Get(); }
  T* operator->() const { return FPart.Get(); }
  explicit operator bool() const { return FPart.Alive(); }
  // Frees the part held, if any is left, and takes APart over.
  void Reset(T* APart = nullptr) {
    Free();
    FPart.Reset(APart);
  }
  // Frees the part unless it is gone already.
  void Free() { delete Release(); }
  // Hands the part over without freeing it (nil once gone).
  T* Release() {
    T* Part = FPart.Get();
    FPart.Reset();
    return Part;
  }

private:
  TWeakRef<T> FPart;
};
