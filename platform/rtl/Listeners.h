#pragma once
// Telling a list of listeners while the listeners may add or remove entries
// (or destroy one another): walk a snapshot of the list and skip the entries
// no longer in it when their turn comes. Entries added meanwhile are not
// told this time.
//
//   ForEachListed(FListeners, [&](IListener* Each) { Each->Changed(this); });
//
// Call may answer bool: false stops the walk (a handler destroyed the owner
// of Live: check a weak link and stop, since Live is gone with it).

#include <algorithm>
#include <type_traits>
#include <vector>

enum class TWalkOrder { FirstToLast, LastToFirst };

namespace gw_listeners {
template <class T, class F> bool Tell(F& Call, const T& Item) {
  if constexpr (std::is_same_v<std::invoke_result_t<F&, const T&>, bool>) {
    return Call(Item);
  } else {
    Call(Item);
    return true;
  }
}
} // namespace gw_listeners

template <class T, class F>
void ForEachListed(const std::vector<T>& Live, F&& Call,
                   TWalkOrder Order = TWalkOrder::FirstToLast) {
  const std::vector<T> Snapshot = Live;
  const size_t Count = Snapshot.size();
  for (size_t Step = 0; Step < Count; ++Step) {
    const size_t I = Order == TWalkOrder::FirstToLast ? Step : Count - 1 - Step;
    const T& Item = Snapshot[I];
    // Unchanged list: the entry is where it was, no search needed.
    const bool Listed = (Live.size() == Count && Live[I] == Item) ||
                        std::find(Live.begin(), Live.end(), Item) != Live.end();
    if (Listed && !gw_listeners::Tell(Call, Item)) return;
  }
}

// The same walk for entries kept where they cannot be compared (listeners
// kept by id): Snapshot is taken by the caller, IsListed(Item) tells whether
// an entry is still there.
template <class T, class L, class F>
void ForEachStillListed(const std::vector<T>& Snapshot, L&& IsListed, F&& Call) {
  for (const T& Item : Snapshot)
    if (IsListed(Item) && !gw_listeners::Tell(Call, Item)) return;
}
