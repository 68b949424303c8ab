#pragma once
// The painter classes a look and feel chooses from, and the registry of
// named skin painters. A painter has no state: each painter class is one
// shared instance, and a painter class reference points at it.

#include <vector>

#include "platform/classes/Objects.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/rtl/Types.h"

class IgwSkinPainterObserver;

class TgwCustomLookAndFeelPainter : public TObject {
  GW_CLASS(TgwCustomLookAndFeelPainter, TObject)
};

class TgwStandardLookAndFeelPainter : public TgwCustomLookAndFeelPainter {
  GW_CLASS(TgwStandardLookAndFeelPainter, TgwCustomLookAndFeelPainter)
};

class TgwFlatLookAndFeelPainter : public TgwCustomLookAndFeelPainter {
  GW_CLASS(TgwFlatLookAndFeelPainter, TgwCustomLookAndFeelPainter)
};

class TgwUltraFlatLookAndFeelPainter : public TgwCustomLookAndFeelPainter {
  GW_CLASS(TgwUltraFlatLookAndFeelPainter, TgwCustomLookAndFeelPainter)
};

class TgwOffice11LookAndFeelPainter : public TgwUltraFlatLookAndFeelPainter {
  GW_CLASS(TgwOffice11LookAndFeelPainter, TgwUltraFlatLookAndFeelPainter)
};

// Draws with the platform's visual styles.
class TgwWinXPLookAndFeelPainter : public TgwStandardLookAndFeelPainter {
  GW_CLASS(TgwWinXPLookAndFeelPainter, TgwStandardLookAndFeelPainter)
};

// A painter class: the shared instance of the class (null for none).
using TgwLookAndFeelPainterClass = const TgwCustomLookAndFeelPainter*;

template <class TPainter> TgwLookAndFeelPainterClass gwPainterClass() {
  static const TPainter Instance;
  return &Instance;
}

// Skin painters by name, and the look and feels that use one of them.
class TgwExtendedStylePainters : public TObject {
  GW_CLASS(TgwExtendedStylePainters, TObject)

public:
  TgwExtendedStylePainters() = default;

  // The first painter registered under Name (compared without regard to
  // case); false and null when there is none or Name is empty.
  bool FindPainter(const String& Name, TgwLookAndFeelPainterClass& Painter) const;
  // A name registered again replaces its painter; each listener hears of it.
  void RegisterPainter(const String& Name, TgwLookAndFeelPainterClass Painter);
  void UnregisterPainter(const String& Name);
  // Adding a present listener or removing an absent one does nothing.
  void AddListener(IgwSkinPainterObserver* Listener);
  void RemoveListener(IgwSkinPainterObserver* Listener);
  bool HasListener(IgwSkinPainterObserver* Listener) const;

private:
  struct TEntry {
    String Name;
    TgwLookAndFeelPainterClass Painter;
  };
  void NotifyListeners();

  std::vector<TEntry> FEntries;
  std::vector<IgwSkinPainterObserver*> FListeners;
};

// The registry; null outside the painters unit's lifetime.
TgwExtendedStylePainters* gwExtendedStylePainters();

// Makes and frees the skin registry.
TUnit gwLookAndFeelPaintersUnit();
