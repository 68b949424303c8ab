#pragma once
// Shared by the form-description targets: the classes a description may
// name (components and the dataset fields), the two conversions and reading
// into objects, each checked to write back what reads the same.
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Components.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormText.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/db/DB.h"
#include "platform/rtl/Exceptions.h"

inline void FuzzRegisterFormClasses() {
  // Never finalised: the registries are static too and may go first at exit.
  static TUnitList* const Units = new TUnitList{ClassesUnit(), DBUnit()};
  static const bool Done = [] {
    Units->Initialize();
    RegisterClass(TComponent::StaticClass());
    return true;
  }();
  (void)Done;
}

inline String FuzzBinaryToText(const String& Binary) {
  TStringStream Input(Binary), Output;
  ObjectBinaryToText(Input, Output);
  return Output.DataString();
}

inline String FuzzTextToBinary(const String& Text) {
  TStringStream Input(Text), Output;
  ObjectTextToBinary(Input, Output);
  return Output.DataString();
}

inline String FuzzWriteBinary(TComponent* Root) {
  TStringStream Output;
  TWriter(Output).WriteRootComponent(Root);
  return Output.DataString();
}

inline TComponent* FuzzReadBinary(const String& Binary) {
  TStringStream Input(Binary);
  return TReader(Input).ReadRootComponent(nullptr);
}

// Objects read from a description write a description that reads to
// objects writing the same one.
inline void FuzzCheckObjectsRoundTrip(TComponent* Read) {
  std::unique_ptr<TComponent> First(Read);
  const String Written = WriteComponentToText(First.get());
  std::unique_ptr<TComponent> Second(ReadComponentFromText(Written, nullptr));
  FuzzCheck(WriteComponentToText(Second.get()) == Written, "objects write the same text");
  const String Binary = FuzzWriteBinary(Second.get());
  std::unique_ptr<TComponent> Third(FuzzReadBinary(Binary));
  FuzzCheck(FuzzWriteBinary(Third.get()) == Binary, "objects write the same binary");
}
