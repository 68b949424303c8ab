#pragma once
// The class registry: classes found by name when reading form descriptions.
// Registration is grouped: the classes of an inactive group are not found.
// A group starts at a class (StartClassGroup) and takes the registered
// descendants of the classes grouped with it; the group of TPersistent is
// always active.

#include <initializer_list>

#include "platform/classes/Persistent.h"
#include "platform/rtl/Exceptions.h"

GW_DECLARE_EXCEPTION(EClassNotFound, EFilerError);

// Registers AClass and its ancestors up to TPersistent (again: nothing). A
// different class of the same name in the same group raises EFilerError
// "A class named %s already exists".
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
// Registers AClass under another name too.
void RegisterClassAlias(TClass AClass, const String& Alias);
void UnRegisterClass(TClass AClass);
void UnRegisterClasses(std::initializer_list<TClass> Classes);

// Case-insensitive, among the active groups; GetClass answers nullptr,
// FindClass raises EClassNotFound "Class %s not found".
TClass GetClass(const String& AClassName);
TClass FindClass(const String& AClassName);

// Starts a group at AClass (nothing when a group already has it).
void StartClassGroup(TClass AClass);
// Puts AClass (and its descendants) in the group of AClassGroup; a class in
// no group raises EFilerError "%s not in a class registration group".
void GroupDescendentsWith(TClass AClass, TClass AClassGroup);
// Activates the group AClass belongs to (with the TPersistent group);
// answers the class activated before.
TClass ActivateClassGroup(TClass AClass);
// The class that started AClass's group (nullptr for a class in no group).
TClass ClassGroupOf(TClass AClass);
TClass ClassGroupOf(const TObject* Instance);

// Back to one empty TPersistent group (unit finalisation, tests).
void ResetClassRegistry();
