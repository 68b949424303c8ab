#pragma once
// The registered tab painter classes, in registration order, and the choice
// of a control's painter by style ID or by look and feel. The one factory is
// made by the first registration and freed when the last class goes.

#include <vector>

#include "pagecontrol/gwPCTypes.h"
#include "platform/classes/Objects.h"

class TgwLookAndFeel;
class TgwPCPainterHost;

class TgwPCPaintersFactory : public TObject {
  GW_CLASS(TgwPCPaintersFactory, TObject)

public:
  // Nothing for a class already registered.
  static void RegisterPainterClass(TgwPCPainterClass PainterClass);
  static void UnregisterPainterClass(TgwPCPainterClass PainterClass);
  // Null while no class is registered.
  static TgwPCPaintersFactory* Instance();

  // The first registered class with the ID; null when none has it.
  static TgwPCPainterClass GetPainterClass(TgwPCStyleID StyleID);
  // The last registered class that is the default for the look and feel; -1.
  static TgwPCStyleID GetStyleIDForLookAndFeel(TgwLookAndFeel* LookAndFeel);
  // The last registered class native for the look and feel, else the first
  // registered one; raises without registered classes.
  static TgwPCStyleID GetDefaultStyleID(TgwLookAndFeel* LookAndFeel);
  // A new painter of the class for the host's control (the caller's).
  static TgwPCCustomPainter* GetPainterInstance(TgwPCPainterClass PainterClass,
                                                TgwPCPainterHost* Host);

  const std::vector<TgwPCPainterClass>& PainterClasses() const { return FPainterClasses; }

private:
  TgwPCPaintersFactory() = default;

  std::vector<TgwPCPainterClass> FPainterClasses;
};
