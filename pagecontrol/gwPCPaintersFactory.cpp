#include "pagecontrol/gwPCPaintersFactory.h"

#include <algorithm>
#include <memory>

#include "pagecontrol/gwPCCustomPainter.h"
#include "pagecontrol/gwPCStrs.h"
#include "platform/classes/TypInfo.h"

namespace {

std::unique_ptr<TgwPCPaintersFactory>& TheFactory() {
  static std::unique_ptr<TgwPCPaintersFactory> Factory;
  return Factory;
}

const std::vector<TgwPCPainterClass>& Classes() {
  static const std::vector<TgwPCPainterClass> None;
  return TheFactory() ? TheFactory()->PainterClasses() : None;
}

[[noreturn]] void RaiseFactoryError(const char* Method, PResStringRec Text) {
  throw Exception(String("TgwPCPaintersFactory.") + Method + ": " + LoadResString(Text));
}

} // namespace

GW_DEFINE_CLASS(TgwPCPaintersFactory) {}

void TgwPCPaintersFactory::RegisterPainterClass(TgwPCPainterClass PainterClass) {
  if (!TheFactory()) TheFactory().reset(new TgwPCPaintersFactory());
  auto& List = TheFactory()->FPainterClasses;
  if (std::find(List.begin(), List.end(), PainterClass) == List.end()) List.push_back(PainterClass);
}

void TgwPCPaintersFactory::UnregisterPainterClass(TgwPCPainterClass PainterClass) {
  if (!TheFactory()) return;
  auto& List = TheFactory()->FPainterClasses;
  List.erase(std::remove(List.begin(), List.end(), PainterClass), List.end());
  if (List.empty()) TheFactory().reset();
}

TgwPCPaintersFactory* TgwPCPaintersFactory::Instance() {
  return TheFactory().get();
}

TgwPCPainterClass TgwPCPaintersFactory::GetPainterClass(TgwPCStyleID StyleID) {
  for (TgwPCPainterClass Each : Classes())
    if (Each->GetStyleID() == StyleID) return Each;
  return nullptr;
}

TgwPCStyleID TgwPCPaintersFactory::GetStyleIDForLookAndFeel(TgwLookAndFeel* LookAndFeel) {
  const auto& List = Classes();
  for (auto It = List.rbegin(); It != List.rend(); ++It)
    if ((*It)->IsDefaultForLookAndFeel(LookAndFeel)) return (*It)->GetStyleID();
  return -1;
}

TgwPCStyleID TgwPCPaintersFactory::GetDefaultStyleID(TgwLookAndFeel* LookAndFeel) {
  const auto& List = Classes();
  if (List.empty()) RaiseFactoryError("GetDefaultStyleID", &sgwPCNoStylesRegistered);
  for (auto It = List.rbegin(); It != List.rend(); ++It)
    if ((*It)->IsNativeForLookAndFeel(LookAndFeel)) return (*It)->GetStyleID();
  return List.front()->GetStyleID();
}

TgwPCCustomPainter* TgwPCPaintersFactory::GetPainterInstance(TgwPCPainterClass PainterClass,
                                                             TgwPCPainterHost* Host) {
  if (!PainterClass) RaiseFactoryError("GetPainterInstance", &sgwPCPainterClassNil);
  return PainterClass->CreateForHost(Host);
}
