#include "core/gwLookAndFeelPainters.h"

#include <algorithm>

#include "core/gwLookAndFeels.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/StrUtils.h"

GW_DEFINE_CLASS(TgwCustomLookAndFeelPainter) {}
GW_DEFINE_CLASS(TgwStandardLookAndFeelPainter) {}
GW_DEFINE_CLASS(TgwFlatLookAndFeelPainter) {}
GW_DEFINE_CLASS(TgwUltraFlatLookAndFeelPainter) {}
GW_DEFINE_CLASS(TgwOffice11LookAndFeelPainter) {}
GW_DEFINE_CLASS(TgwWinXPLookAndFeelPainter) {}
GW_DEFINE_CLASS(TgwExtendedStylePainters) {}

namespace {

TgwExtendedStylePainters* GRegistry = nullptr;

} // namespace

bool TgwExtendedStylePainters::FindPainter(const String& Name,
                                           TgwLookAndFeelPainterClass& Painter) const {
  Painter = nullptr;
  if (Name.empty()) return false;
  const auto It = std::find_if(FEntries.begin(), FEntries.end(),
                               [&](const TEntry& Each) { return AnsiSameText(Each.Name, Name); });
  if (It == FEntries.end()) return false;
  Painter = It->Painter;
  return true;
}

void TgwExtendedStylePainters::RegisterPainter(const String& Name,
                                               TgwLookAndFeelPainterClass Painter) {
  const auto It = std::find_if(FEntries.begin(), FEntries.end(),
                               [&](const TEntry& Each) { return AnsiSameText(Each.Name, Name); });
  if (It != FEntries.end())
    It->Painter = Painter;
  else
    FEntries.push_back({Name, Painter});
  NotifyListeners();
}

void TgwExtendedStylePainters::UnregisterPainter(const String& Name) {
  if (std::erase_if(FEntries, [&](const TEntry& Each) { return AnsiSameText(Each.Name, Name); }))
    NotifyListeners();
}

void TgwExtendedStylePainters::AddListener(IgwSkinPainterObserver* Listener) {
  if (!HasListener(Listener)) FListeners.push_back(Listener);
}

void TgwExtendedStylePainters::RemoveListener(IgwSkinPainterObserver* Listener) {
  std::erase(FListeners, Listener);
}

bool TgwExtendedStylePainters::HasListener(IgwSkinPainterObserver* Listener) const {
  return std::find(FListeners.begin(), FListeners.end(), Listener) != FListeners.end();
}

void TgwExtendedStylePainters::NotifyListeners() {
  // A listener told of the change re-registers or leaves: walk a snapshot and
  // skip the ones that left meanwhile.
  const std::vector<IgwSkinPainterObserver*> Snapshot = FListeners;
  for (IgwSkinPainterObserver* Each : Snapshot)
    if (HasListener(Each)) Each->PainterChanged();
}

TgwExtendedStylePainters* gwExtendedStylePainters() {
  return GRegistry;
}

TUnit gwLookAndFeelPaintersUnit() {
  return {"gwLookAndFeelPainters", [] { GRegistry = new TgwExtendedStylePainters; },
          [] { FreeAndNil(GRegistry); }};
}
