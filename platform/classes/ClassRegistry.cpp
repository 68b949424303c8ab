#include "platform/classes/ClassRegistry.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/classes/ClassesConsts.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

namespace {

struct TAlias {
  String Name;
  TClass Class;
};

struct TRegGroup {
  std::vector<TClass> GroupClasses; // the first one started the group
  std::vector<TClass> Classes;
  std::vector<TAlias> Aliases;
  bool Active = true;

  TClass Find(const String& Name) const {
    for (TClass Each : Classes)
      if (Each->ClassNameIs(Name)) return Each;
    for (const TAlias& Alias : Aliases)
      if (SameText(Alias.Name, Name)) return Alias.Class;
    return nullptr;
  }
};

struct TRegistry {
  // Groups[0] is the TPersistent group, always active.
  std::vector<std::unique_ptr<TRegGroup>> Groups;
  TClass ActiveClass = nullptr;

  TRegistry() { Reset(); }

  void Reset() {
    Groups.clear();
    auto Default = std::make_unique<TRegGroup>();
    Default->GroupClasses.push_back(TPersistent::StaticClass());
    Groups.push_back(std::move(Default));
    ActiveClass = nullptr;
  }

  static Integer Depth(TClass AClass) {
    Integer Result = 0;
    for (; AClass; AClass = AClass->ClassParent())
      ++Result;
    return Result;
  }

  // The group whose closest group class AClass descends from.
  TRegGroup* FindGroup(TClass AClass) const {
    TRegGroup* Best = nullptr;
    Integer BestDepth = -1;
    for (const auto& Group : Groups)
      for (TClass GroupClass : Group->GroupClasses)
        if (AClass->InheritsFrom(GroupClass) && Depth(GroupClass) > BestDepth) {
          Best = Group.get();
          BestDepth = Depth(GroupClass);
        }
    return Best;
  }

  TRegGroup* Holding(TClass AClass) const {
    for (const auto& Group : Groups)
      if (std::find(Group->Classes.begin(), Group->Classes.end(), AClass) != Group->Classes.end())
        return Group.get();
    return nullptr;
  }

  TRegGroup* NeedGroup(TClass AClass) const {
    TRegGroup* Group = FindGroup(AClass);
    if (!Group) throw EFilerError(&SClassNotInGroup, {AClass->ClassName()});
    return Group;
  }
};

TRegistry& Registry() {
  static TRegistry Instance;
  return Instance;
}

} // namespace

void RegisterClass(TClass AClass) {
  TRegistry& Reg = Registry();
  const TClass Persistent = TPersistent::StaticClass();
  for (; AClass && AClass != TObject::StaticClass(); AClass = AClass->ClassParent()) {
    if (Reg.Holding(AClass)) break;
    // Classes outside TPersistent's line have no group of their own.
    TRegGroup* Group =
        AClass->InheritsFrom(Persistent) ? Reg.NeedGroup(AClass) : Reg.Groups[0].get();
    if (TClass Existing = Group->Find(AClass->ClassName()); Existing && Existing != AClass)
      throw EFilerError(&SDuplicateClass, {AClass->ClassName()});
    Group->Classes.push_back(AClass);
    if (AClass == Persistent) break;
  }
}

void RegisterClasses(std::initializer_list<TClass> Classes) {
  for (TClass Each : Classes)
    RegisterClass(Each);
}

void RegisterClassAlias(TClass AClass, const String& Alias) {
  TRegistry& Reg = Registry();
  TRegGroup* Group = AClass->InheritsFrom(TPersistent::StaticClass()) ? Reg.NeedGroup(AClass)
                                                                      : Reg.Groups[0].get();
  if (TClass Existing = Group->Find(Alias); Existing && Existing != AClass)
    throw EFilerError(&SDuplicateClass, {Alias});
  Group->Aliases.push_back(TAlias{Alias, AClass});
}

void UnRegisterClass(TClass AClass) {
  for (const auto& Group : Registry().Groups) {
    std::erase(Group->Classes, AClass);
    std::erase_if(Group->Aliases, [&](const TAlias& Alias) { return Alias.Class == AClass; });
  }
}

void UnRegisterClasses(std::initializer_list<TClass> Classes) {
  for (TClass Each : Classes)
    UnRegisterClass(Each);
}

TClass GetClass(const String& AClassName) {
  for (const auto& Group : Registry().Groups)
    if (Group->Active)
      if (TClass Found = Group->Find(AClassName)) return Found;
  return nullptr;
}

TClass FindClass(const String& AClassName) {
  TClass Result = GetClass(AClassName);
  if (!Result) throw EClassNotFound(&SClassNotFound, {AClassName});
  return Result;
}

void StartClassGroup(TClass AClass) {
  TRegistry& Reg = Registry();
  for (const auto& Group : Reg.Groups)
    if (std::find(Group->GroupClasses.begin(), Group->GroupClasses.end(), AClass) !=
        Group->GroupClasses.end())
      return;
  auto Group = std::make_unique<TRegGroup>();
  Group->GroupClasses.push_back(AClass);
  Reg.Groups.push_back(std::move(Group));
}

void GroupDescendentsWith(TClass AClass, TClass AClassGroup) {
  TRegGroup* Group = Registry().NeedGroup(AClassGroup);
  if (std::find(Group->GroupClasses.begin(), Group->GroupClasses.end(), AClass) ==
      Group->GroupClasses.end())
    Group->GroupClasses.push_back(AClass);
}

TClass ActivateClassGroup(TClass AClass) {
  TRegistry& Reg = Registry();
  TRegGroup* Target = Reg.NeedGroup(AClass);
  const TClass Previous = Reg.ActiveClass;
  Reg.ActiveClass = AClass;
  for (const auto& Group : Reg.Groups)
    Group->Active = Group.get() == Target || Group == Reg.Groups.front();
  return Previous;
}

TClass ClassGroupOf(TClass AClass) {
  if (!AClass) return nullptr;
  const TRegGroup* Group = Registry().FindGroup(AClass);
  return Group ? Group->GroupClasses.front() : nullptr;
}

TClass ClassGroupOf(const TObject* Instance) {
  return Instance ? ClassGroupOf(Instance->ClassType()) : nullptr;
}

void ResetClassRegistry() {
  Registry().Reset();
}
