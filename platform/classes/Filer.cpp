#include "platform/classes/Filer.h"

#include <algorithm>
#include <map>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ClassesConsts.h"
#include "platform/classes/Collections.h"
#include "platform/classes/Components.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Variants.h"

namespace {

constexpr char Signature[4] = {'T', 'P', 'F', '0'};

struct TIntegerConsts {
  TIdentToInt IdentToInt;
  TIntToIdent IntToIdent;
};

std::map<const TTypeInfo*, TIntegerConsts>& IntegerConsts() {
  static std::map<const TTypeInfo*, TIntegerConsts> Registry;
  return Registry;
}

std::map<Integer, TFindGlobalComponent>& GlobalFinders() {
  static std::map<Integer, TFindGlobalComponent> Finders;
  return Finders;
}

const TIntegerConsts* FindIntegerConsts(const TTypeInfo* Type) {
  auto Found = IntegerConsts().find(Type);
  return Found == IntegerConsts().end() ? nullptr : &Found->second;
}

} // namespace

void RegisterIntegerConsts(const TTypeInfo* IntegerType, TIdentToInt IdentToInt,
                           TIntToIdent IntToIdent) {
  IntegerConsts()[IntegerType] = TIntegerConsts{std::move(IdentToInt), std::move(IntToIdent)};
}

void UnregisterIntegerConsts(const TTypeInfo* IntegerType) {
  IntegerConsts().erase(IntegerType);
}

Integer RegisterFindGlobalComponent(TFindGlobalComponent Finder) {
  static Integer NextId = 0;
  GlobalFinders()[++NextId] = std::move(Finder);
  return NextId;
}

void UnregisterFindGlobalComponent(Integer Id) {
  GlobalFinders().erase(Id);
}

TComponent* FindGlobalComponent(const String& Name) {
  for (auto& [Id, Finder] : GlobalFinders())
    if (TComponent* Found = Finder(Name)) return Found;
  return nullptr;
}

// --- TWriter: components and properties ------------------------------------------

void TWriter::WriteSignature() {
  Write(Signature, sizeof Signature);
}

void TWriter::WritePrefix(TFilerFlags Flags, Integer ChildPos, const String& ClassName) {
  if (Flags == 0 && ClassName.size() < 0xF0) return;
  Byte Prefix = static_cast<Byte>(0xF0 | Flags);
  Write(&Prefix, 1);
  if (Flags & ffChildPos) WriteInteger(ChildPos);
}

void TWriter::WriteRootComponent(TComponent* Root) {
  WriteDescendent(Root, nullptr);
}

void TWriter::WriteDescendent(TComponent* Root, TComponent* AAncestor) {
  FRoot = Root;
  FLookupRoot = Root;
  FAncestor = AAncestor;
  WriteSignature();
  WriteComponent(Root);
}

void TWriter::WriteComponent(TComponent* Component) {
  Component->IncludeState(csWriting);
  TryFinally(
      [&] {
        WritePrefix(0, 0, Component->ClassName());
        WriteStr(Component->ClassName());
        WriteStr(Component->Name());
        WriteProperties(Component);
        WriteListEnd();
        Component->GetChildren([this](TComponent* Child) { WriteComponent(Child); }, FRoot);
        WriteListEnd();
      },
      [&] { Component->ExcludeState(csWriting); });
}

void TWriter::WriteProperties(TPersistent* Instance) {
  for (const TPropInfo* Prop : Instance->ClassType()->Properties())
    if (Prop->IsStored(Instance) && !Prop->IsDefaultValue(Instance)) WriteProperty(Instance, Prop);
  Instance->DefineProperties(this);
}

void TWriter::WritePropName(const String& Name) {
  WriteStr(FPropPath + Name);
}

String TWriter::ReferenceName(TComponent* Value) const {
  if (Value == FLookupRoot) return "Owner";
  if (Value->Owner() && Value->Owner() == FLookupRoot) return Value->Name();
  if (Value->Owner() && !Value->Owner()->Name().empty())
    return Value->Owner()->Name() + "." + Value->Name();
  if (!Value->Name().empty()) return Value->Name() + ".Owner";
  return String();
}

void TWriter::WriteSubObject(const String& Name, TObject* Value) {
  if (auto* Collection = dynamic_cast<TCollection*>(Value)) {
    // A collection's own settings (a group row's texts) go before its items.
    WriteNestedProperties(Name, Collection);
    WritePropName(Name);
    WriteCollection(Collection);
  } else if (auto* Persistent = dynamic_cast<TPersistent*>(Value);
             Persistent && !dynamic_cast<TComponent*>(Value)) {
    WriteNestedProperties(Name, Persistent);
  }
}

void TWriter::WriteNestedProperties(const String& Name, TPersistent* Value) {
  String SavedPath = FPropPath;
  FPropPath += Name + ".";
  TryFinally([&] { WriteProperties(Value); }, [&] { FPropPath = SavedPath; });
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo* Prop) {
  const TTypeInfo* Type = Prop->PropType();
  switch (Prop->Kind()) {
  case tkInteger: {
    auto Value = static_cast<Integer>(Prop->GetOrd(Instance));
    String Ident;
    if (const TIntegerConsts* Consts = FindIntegerConsts(Type);
        Consts && Consts->IntToIdent && Consts->IntToIdent(Value, Ident)) {
      WritePropName(Prop->Name());
      WriteIdent(Ident);
    } else {
      WritePropName(Prop->Name());
      WriteInteger(Value);
    }
    return;
  }
  case tkInt64:
    WritePropName(Prop->Name());
    WriteInteger(Prop->GetOrd(Instance));
    return;
  case tkChar:
    WritePropName(Prop->Name());
    WriteChar(static_cast<char>(Prop->GetOrd(Instance)));
    return;
  case tkWChar:
    WritePropName(Prop->Name());
    WriteWideString(WideString(1, static_cast<WideChar>(Prop->GetOrd(Instance))));
    return;
  case tkBool:
    WritePropName(Prop->Name());
    WriteBoolean(Prop->GetOrd(Instance) != 0);
    return;
  case tkEnumeration:
    WritePropName(Prop->Name());
    WriteIdent(GetEnumName(Type, static_cast<Integer>(Prop->GetOrd(Instance))));
    return;
  case tkSet: {
    WritePropName(Prop->Name());
    WriteValue(vaSet);
    auto Bits = static_cast<UInt64>(Prop->GetOrd(Instance));
    for (Integer I = 0; I < 64; ++I)
      if (Bits & (UInt64(1) << I)) WriteStr(GetEnumName(Type->CompType, I));
    WriteStr(String());
    return;
  }
  case tkFloat:
    WritePropName(Prop->Name());
    if (Type == DateTimeTypeInfo() || Type == DateTypeInfo() || Type == TimeTypeInfo())
      WriteDate(static_cast<TDateTime>(Prop->GetFloat(Instance)));
    else if (Type->FloatType == ftCurr)
      WriteCurrency(Prop->GetCurrency(Instance));
    else if (Type->FloatType == ftSingle)
      WriteSingle(static_cast<Single>(Prop->GetFloat(Instance)));
    else
      WriteFloat(Prop->GetFloat(Instance));
    return;
  case tkString:
  case tkLString:
  case tkUString:
    WritePropName(Prop->Name());
    WriteString(Prop->GetStr(Instance));
    return;
  case tkWString:
    WritePropName(Prop->Name());
    WriteWideString(Prop->GetWideStr(Instance));
    return;
  case tkVariant:
    WritePropName(Prop->Name());
    WriteVariant(Prop->GetVariant(Instance));
    return;
  case tkClass: {
    TObject* Value = Prop->GetObject(Instance);
    if (!Value) return;
    if (!Prop->IsComponentReference()) {
      WriteSubObject(Prop->Name(), Value);
      return;
    }
    String Name = ReferenceName(static_cast<TComponent*>(Value));
    if (Name.empty()) return;
    WritePropName(Prop->Name());
    WriteIdent(Name);
    return;
  }
  case tkMethod: {
    String Name = FLookupRoot ? FLookupRoot->MethodName(Prop->GetMethod(Instance)) : String();
    if (Name.empty()) return;
    WritePropName(Prop->Name());
    WriteIdent(Name);
    return;
  }
  default:
    return;
  }
}

void TWriter::WriteCollection(TCollection* Value) {
  WriteValue(vaCollection);
  String SavedPath = FPropPath;
  FPropPath.clear();
  TryFinally(
      [&] {
        for (Integer I = 0; I < Value->Count(); ++I) {
          WriteListBegin();
          WriteProperties(Value->Items(I));
          WriteListEnd();
        }
      },
      [&] { FPropPath = SavedPath; });
  WriteListEnd();
}

void TWriter::DefineProperty(const String& Name, TReaderProc, TWriterProc WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  WriteData(*this);
}

void TWriter::DefineBinaryProperty(const String& Name, TStreamProc, TStreamProc WriteData,
                                   bool HasData) {
  if (!HasData || !WriteData) return;
  TMemoryStream Data;
  WriteData(Data);
  WritePropName(Name);
  WriteBinary(Data.Memory(), static_cast<Integer>(Data.Size()));
}

// --- TWriter: values ------------------------------------------------------------

void TWriter::Write(const void* Data, size_t Count) {
  if (Count > 0) FStream.WriteBuffer(Data, static_cast<Integer>(Count));
}

void TWriter::WriteValue(TValueType Value) {
  Byte B = Value;
  Write(&B, 1);
}

void TWriter::WriteInteger(Int64 Value) {
  if (Value >= -128 && Value <= 127) {
    WriteValue(vaInt8);
    auto V = static_cast<ShortInt>(Value);
    Write(&V, 1);
  } else if (Value >= -32768 && Value <= 32767) {
    WriteValue(vaInt16);
    auto V = static_cast<SmallInt>(Value);
    Write(&V, 2);
  } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
    WriteValue(vaInt32);
    auto V = static_cast<Integer>(Value);
    Write(&V, 4);
  } else {
    WriteValue(vaInt64);
    Write(&Value, 8);
  }
}

void TWriter::WriteString(const String& Value) {
  if (Value.size() <= 255) {
    WriteValue(vaString);
    Byte Length = static_cast<Byte>(Value.size());
    Write(&Length, 1);
  } else {
    WriteValue(vaLString);
    auto Length = static_cast<Integer>(Value.size());
    Write(&Length, 4);
  }
  Write(Value.data(), Value.size());
}

void TWriter::WriteUTF8String(const String& Value) {
  WriteValue(vaUTF8String);
  auto Length = static_cast<Integer>(Value.size());
  Write(&Length, 4);
  Write(Value.data(), Value.size());
}

void TWriter::WriteWideString(const WideString& Value) {
  WriteValue(vaWString);
  auto Length = static_cast<Integer>(Value.size());
  Write(&Length, 4);
  Write(Value.data(), Value.size() * sizeof(WideChar));
}

void TWriter::WriteFloat(Extended Value) {
  WriteValue(vaExtended);
  TExtended80Rec Bytes = ExtendedToBytes(Value);
  Write(Bytes.data(), Bytes.size());
}

void TWriter::WriteSingle(Single Value) {
  WriteValue(vaSingle);
  Write(&Value, 4);
}

void TWriter::WriteDouble(Double Value) {
  WriteValue(vaDouble);
  Write(&Value, 8);
}

void TWriter::WriteCurrency(Currency Value) {
  WriteValue(vaCurrency);
  Write(&Value.Scaled, 8);
}

void TWriter::WriteDate(TDateTime Value) {
  WriteValue(vaDate);
  Write(&Value, 8);
}

void TWriter::WriteIdent(const String& Ident) {
  if (SameText(Ident, "nil"))
    WriteValue(vaNil);
  else if (SameText(Ident, "False"))
    WriteValue(vaFalse);
  else if (SameText(Ident, "True"))
    WriteValue(vaTrue);
  else if (SameText(Ident, "Null"))
    WriteValue(vaNull);
  else {
    WriteValue(vaIdent);
    WriteStr(Ident);
  }
}

void TWriter::WriteStr(const String& Value) {
  Byte Length = static_cast<Byte>(std::min<size_t>(Value.size(), 255));
  Write(&Length, 1);
  Write(Value.data(), Length);
}

void TWriter::WriteBinary(const void* Data, Integer Size) {
  WriteValue(vaBinary);
  Write(&Size, 4);
  Write(Data, static_cast<size_t>(Size));
}

void TWriter::WriteVariant(const Variant& Value) {
  switch (Value.VType()) {
  case varEmpty:
    WriteValue(vaNil);
    break;
  case varNull:
    WriteValue(vaNull);
    break;
  case varBoolean:
    WriteBoolean(Value.AsBoolean());
    break;
  case varShortInt:
  case varByte:
  case varSmallint:
  case varWord:
  case varInteger:
  case varLongWord:
  case varInt64:
    WriteInteger(Value.AsInt64());
    break;
  case varUInt64:
    if (Value.AsUInt64() > UInt64(INT64_MAX)) throw EWriteError(&SWriteError);
    WriteInteger(Value.AsInt64());
    break;
  case varSingle:
    WriteSingle(Value.AsSingle());
    break;
  case varDouble:
    WriteFloat(Value.AsDouble());
    break;
  case varCurrency:
    WriteCurrency(Value.AsCurrency());
    break;
  case varDate:
    WriteDate(Value.AsDateTime());
    break;
  case varOleStr:
    WriteWideString(Value.AsWideString());
    break;
  case varString:
    WriteString(Value.AsString());
    break;
  default:
    throw EWriteError(&SWriteError);
  }
}

// --- TReader: values ------------------------------------------------------------

Int64 TReader::Remaining() const {
  return FStream.Size() - FStream.Position();
}

void TReader::Read(void* Data, size_t Count) {
  if (Count == 0) return;
  if (static_cast<Int64>(Count) > Remaining()) Error(&SReadError);
  FStream.ReadBuffer(Data, static_cast<Integer>(Count));
}

TValueType TReader::ReadValue() {
  Byte B = 0;
  Read(&B, 1);
  if (B > vaDouble) Error(&SInvalidStreamFormat);
  return static_cast<TValueType>(B);
}

TValueType TReader::NextValue() {
  TValueType Result = ReadValue();
  FStream.Seek(-1, soCurrent);
  return Result;
}

TReader::TNesting::TNesting(TReader& Reader) : FReader(Reader) {
  if (++FReader.FNesting > MaxNesting) {
    --FReader.FNesting;
    FReader.Error(&SReadError);
  }
}

// A raw peek: a component's flags prefix (0xFn) is no value tag.
bool TReader::EndOfList() {
  Byte B = 0;
  Read(&B, 1);
  FStream.Seek(-1, soCurrent);
  return B == vaNull;
}

void TReader::CheckValue(TValueType Value) {
  if (ReadValue() != Value) {
    FStream.Seek(-1, soCurrent);
    SkipValue();
    Error(&SInvalidPropertyValue);
  }
}

void TReader::ReadListBegin() {
  CheckValue(vaList);
}

void TReader::ReadListEnd() {
  CheckValue(vaNull);
}

namespace {

template <class T> T ReadRaw(TReader& Reader) {
  T Value{};
  Reader.Read(&Value, sizeof(T));
  return Value;
}

} // namespace

Int64 TReader::ReadInt64() {
  switch (ReadValue()) {
  case vaInt8:
    return ReadRaw<ShortInt>(*this);
  case vaInt16:
    return ReadRaw<SmallInt>(*this);
  case vaInt32:
    return ReadRaw<Integer>(*this);
  case vaInt64:
    return ReadRaw<Int64>(*this);
  default:
    Error(&SInvalidPropertyValue);
  }
}

Integer TReader::ReadInteger() {
  if (NextValue() == vaInt64) Error(&SInvalidPropertyValue);
  return static_cast<Integer>(ReadInt64());
}

bool TReader::ReadBoolean() {
  switch (ReadValue()) {
  case vaTrue:
    return true;
  case vaFalse:
    return false;
  default:
    Error(&SInvalidPropertyValue);
  }
}

char TReader::ReadChar() {
  String S = ReadString();
  if (S.size() != 1) Error(&SInvalidPropertyValue);
  return S[0];
}

String TReader::ReadString() {
  Integer Length = 0;
  switch (ReadValue()) {
  case vaString:
    Length = ReadRaw<Byte>(*this);
    break;
  case vaLString:
  case vaUTF8String:
    Length = ReadRaw<Integer>(*this);
    break;
  case vaWString:
    FStream.Seek(-1, soCurrent);
    return WideToString(ReadWideString());
  default:
    Error(&SInvalidPropertyValue);
  }
  if (Length < 0 || Length > Remaining()) Error(&SReadError);
  String Result(static_cast<size_t>(Length), '\0');
  Read(Result.data(), Result.size());
  return Result;
}

WideString TReader::ReadWideString() {
  if (NextValue() != vaWString) return StringToWide(ReadString());
  ReadValue();
  Integer Length = ReadRaw<Integer>(*this);
  if (Length < 0 || Int64(Length) * 2 > Remaining()) Error(&SReadError);
  WideString Result(static_cast<size_t>(Length), u'\0');
  Read(Result.data(), Result.size() * sizeof(WideChar));
  return Result;
}

Extended TReader::ReadFloat() {
  switch (NextValue()) {
  case vaExtended: {
    ReadValue();
    TExtended80Rec Bytes{};
    Read(Bytes.data(), Bytes.size());
    return BytesToExtended(Bytes);
  }
  case vaDouble:
    ReadValue();
    return ReadRaw<Double>(*this);
  case vaSingle:
    ReadValue();
    return ReadRaw<Single>(*this);
  case vaCurrency:
    ReadValue();
    return static_cast<Extended>(ReadRaw<Int64>(*this)) / Currency::Scale;
  case vaDate:
    ReadValue();
    return ReadRaw<Double>(*this);
  case vaInt8:
  case vaInt16:
  case vaInt32:
  case vaInt64:
    return static_cast<Extended>(ReadInt64());
  default:
    ReadValue();
    Error(&SInvalidPropertyValue);
  }
}

Single TReader::ReadSingle() {
  return static_cast<Single>(ReadFloat());
}

Double TReader::ReadDouble() {
  return static_cast<Double>(ReadFloat());
}

Currency TReader::ReadCurrency() {
  if (NextValue() == vaCurrency) {
    ReadValue();
    return Currency::FromScaled(ReadRaw<Int64>(*this));
  }
  Currency Result;
  if (!TryDoubleToCurr(ReadFloat(), Result)) Error(&SInvalidPropertyValue);
  return Result;
}

TDateTime TReader::ReadDate() {
  return static_cast<TDateTime>(ReadFloat());
}

String TReader::ReadStr() {
  Byte Length = ReadRaw<Byte>(*this);
  String Result(Length, '\0');
  Read(Result.data(), Length);
  return Result;
}

String TReader::ReadIdent() {
  switch (ReadValue()) {
  case vaIdent:
    return ReadStr();
  case vaFalse:
    return "False";
  case vaTrue:
    return "True";
  case vaNil:
    return "nil";
  case vaNull:
    return "Null";
  default:
    Error(&SInvalidPropertyValue);
  }
}

TBytes TReader::ReadBinary() {
  CheckValue(vaBinary);
  Integer Size = ReadRaw<Integer>(*this);
  if (Size < 0 || Size > Remaining()) Error(&SReadError);
  TBytes Result(static_cast<size_t>(Size));
  Read(Result.data(), Result.size());
  return Result;
}

Variant TReader::ReadVariant() {
  switch (NextValue()) {
  case vaNil:
    ReadValue();
    return Unassigned();
  case vaNull:
    ReadValue();
    return Null();
  case vaFalse:
  case vaTrue:
    return Variant(ReadBoolean());
  case vaInt8:
  case vaInt16:
  case vaInt32:
    return Variant(ReadInteger());
  case vaInt64:
    return Variant(ReadInt64());
  case vaExtended:
  case vaDouble:
    return Variant(static_cast<Double>(ReadFloat()));
  case vaSingle:
    return Variant(ReadSingle());
  case vaCurrency:
    return Variant(ReadCurrency());
  case vaDate:
    return Variant::FromDate(ReadDate());
  case vaWString:
    return Variant(ReadWideString());
  case vaString:
  case vaLString:
  case vaUTF8String:
    return Variant(ReadString());
  default:
    ReadValue();
    Error(&SInvalidPropertyValue);
  }
}

void TReader::SkipValue() {
  switch (ReadValue()) {
  case vaNull:
  case vaFalse:
  case vaTrue:
  case vaNil:
    break;
  case vaList: {
    TNesting Nesting(*this);
    while (!EndOfList())
      SkipValue();
    ReadValue();
    break;
  }
  case vaInt8:
    FStream.Seek(1, soCurrent);
    break;
  case vaInt16:
    FStream.Seek(2, soCurrent);
    break;
  case vaInt32:
  case vaSingle:
    FStream.Seek(4, soCurrent);
    break;
  case vaInt64:
  case vaCurrency:
  case vaDate:
  case vaDouble:
    FStream.Seek(8, soCurrent);
    break;
  case vaExtended:
    FStream.Seek(10, soCurrent);
    break;
  case vaString:
  case vaIdent:
    FStream.Seek(ReadRaw<Byte>(*this), soCurrent);
    break;
  case vaLString:
  case vaUTF8String:
  case vaBinary: {
    Integer Length = ReadRaw<Integer>(*this);
    if (Length < 0 || Length > Remaining()) Error(&SReadError);
    FStream.Seek(Length, soCurrent);
    break;
  }
  case vaWString: {
    Integer Length = ReadRaw<Integer>(*this);
    if (Length < 0 || Int64(Length) * 2 > Remaining()) Error(&SReadError);
    FStream.Seek(Int64(Length) * 2, soCurrent);
    break;
  }
  case vaSet:
    while (!ReadStr().empty()) {
    }
    break;
  case vaCollection: {
    TNesting Nesting(*this);
    while (!EndOfList()) {
      if (NextValue() >= vaInt8 && NextValue() <= vaInt32) SkipValue();
      ReadListBegin();
      while (!EndOfList())
        SkipProperty();
      ReadListEnd();
    }
    ReadListEnd();
    break;
  }
  }
  if (Remaining() < 0) Error(&SReadError);
}

void TReader::SkipProperty() {
  ReadStr();
  SkipValue();
}
// --- TReader: components and properties --------------------------------------------

Integer TReader::LineAt(Int64 Position) const {
  auto After =
      std::upper_bound(FLineMap.begin(), FLineMap.end(), Position,
                       [](Int64 P, const std::pair<Int64, Integer>& E) { return P < E.first; });
  return After == FLineMap.begin() ? 0 : std::prev(After)->second;
}

void TReader::Error(const String& Message) {
  String Where = FComponentPath;
  if (!FPropName.empty()) Where += (Where.empty() ? "" : ".") + FPropName;
  String Text = Where.empty() ? Message : Format(LoadResString(&SErrorReading), {Where, Message});
  Integer Line = LineAt(FPropPosition >= 0 ? FPropPosition : FStream.Position());
  if (Line > 0) Text = Format(LoadResString(&SAtLine), {Text, Line});
  throw EReadError(Text);
}

void TReader::Error(const TResStringRec* Message, std::initializer_list<TVarRec> Args) {
  Error(Args.size() == 0 ? LoadResString(Message) : Format(LoadResString(Message), Args));
}

void TReader::ReadSignature() {
  char Bytes[4] = {};
  if (Remaining() < 4) Error(&SInvalidStreamFormat);
  Read(Bytes, 4);
  if (!std::equal(Bytes, Bytes + 4, Signature)) Error(&SInvalidStreamFormat);
}

void TReader::ReadPrefix(TFilerFlags& Flags, Integer& ChildPos) {
  Flags = 0;
  ChildPos = 0;
  Byte Prefix = 0;
  Read(&Prefix, 1);
  if ((Prefix & 0xF0) != 0xF0) {
    FStream.Seek(-1, soCurrent);
    return;
  }
  Flags = Prefix & 0x0F;
  if (Flags & ffChildPos) ChildPos = ReadInteger();
}

TComponent* TReader::ReadRootComponent(TComponent* Root) {
  bool RootCreated = false;
  FPropPosition = FStream.Position();
  try {
    ReadSignature();
    TFilerFlags Flags = 0;
    Integer ChildPos = 0;
    ReadPrefix(Flags, ChildPos);
    String ClassName = ReadStr();
    String Name = ReadStr();
    FComponentPath = Name;
    if (!Root) {
      TClass RootClass = FindClass(ClassName);
      if (!RootClass->InheritsFrom(TComponent::StaticClass()))
        Error(&SNotAComponentClass, {ClassName});
      try {
        Root = TComponentClass(RootClass).Create(nullptr);
      } catch (const EInvalidOperation& E) {
        Error(E.Message());
      }
      RootCreated = true;
    }
    FRoot = Root;
    FLookupRoot = Root;
    FOwner = Root;
    FParent = Root;
    Root->IncludeState(csLoading);
    Root->IncludeState(csReading);
    if (!Name.empty() && Root->Name() != Name) {
      try {
        Root->SetName(Name);
      } catch (const EComponentError& E) {
        Error(E.Message());
      }
    }
    FLoaded.push_back(Root);
    ReadData(Root);
    ResolveFixups();
  } catch (const EClassNotFound& E) {
    Abandon(Root, RootCreated);
    String Text = FComponentPath.empty()
                      ? E.Message()
                      : Format(LoadResString(&SErrorReading), {FComponentPath, E.Message()});
    if (Integer Line = LineAt(FPropPosition); Line > 0)
      Text = Format(LoadResString(&SAtLine), {Text, Line});
    throw EClassNotFound(Text);
  } catch (...) {
    Abandon(Root, RootCreated);
    throw;
  }
  for (TComponent* Each : FLoaded)
    Each->ExcludeState(csReading);
  std::vector<TComponent*> Loaded = std::move(FLoaded);
  FLoaded.clear();
  FCreated.clear();
  try {
    for (TComponent* Each : Loaded)
      Each->Loaded();
  } catch (...) {
    if (RootCreated) delete Root;
    throw;
  }
  return Root;
}

void TReader::Abandon(TComponent* Root, bool RootCreated) {
  // What stays (components that existed before) is left unloaded.
  for (TComponent* Each : FLoaded)
    if (std::find(FCreated.begin(), FCreated.end(), Each) == FCreated.end()) {
      Each->ExcludeState(csReading);
      Each->ExcludeState(csLoading);
    }
  // Free what this read created, newest first; an owner frees its own.
  for (auto It = FCreated.rbegin(); It != FCreated.rend(); ++It)
    delete *It;
  FCreated.clear();
  FLoaded.clear();
  FFixups.clear();
  if (!Root) return;
  if (RootCreated) {
    delete Root;
  } else {
    Root->ExcludeState(csReading);
    Root->ExcludeState(csLoading);
  }
}

TComponent* TReader::CreateComponent(const String& ClassName, const String& Name) {
  TClass Class = FindClass(ClassName);
  if (!Class->InheritsFrom(TComponent::StaticClass())) Error(&SNotAComponentClass, {ClassName});
  // Created with its owner, as components expect; the owner checks the name.
  TComponent* Result = nullptr;
  try {
    Result = TComponentClass(Class).Create(FOwner);
  } catch (const EInvalidOperation& E) {
    Error(E.Message());
  }
  FCreated.push_back(Result);
  Result->IncludeState(csLoading);
  Result->IncludeState(csReading);
  try {
    Result->SetName(Name);
  } catch (const EComponentError& E) {
    Error(E.Message());
  }
  return Result;
}

TComponent* TReader::ReadComponent(TComponent* Component) {
  TNesting Nesting(*this);
  String SavedPath = FComponentPath;
  FPropName.clear();
  FPropPosition = FStream.Position();
  TFilerFlags Flags = 0;
  Integer ChildPos = 0;
  ReadPrefix(Flags, ChildPos);
  String ClassName = ReadStr();
  String Name = ReadStr();
  FComponentPath = Name.empty() ? SavedPath + "." + ClassName : Name;
  if (!Component && (Flags & ffInherited) && FOwner) {
    Component = FOwner->FindComponent(Name);
    if (!Component) Error(&SAncestorNotFound, {Name});
  }
  if (!Component) Component = CreateComponent(ClassName, Name);
  // A component that already existed loads like a new one: its setters
  // must see csLoading too.
  Component->IncludeState(csLoading);
  Component->IncludeState(csReading);
  FLoaded.push_back(Component);
  Component->ReadState(*this);
  FComponentPath = SavedPath;
  return Component;
}

void TReader::ReadData(TComponent* Instance) {
  while (!EndOfList())
    ReadProperty(Instance);
  ReadListEnd();
  FPropName.clear();
  TComponent* SavedParent = FParent;
  FParent = Instance;
  while (!EndOfList())
    ReadComponent(nullptr);
  ReadListEnd();
  FParent = SavedParent;
}

void TReader::ReadProperty(TPersistent* Instance) {
  FPropPosition = FStream.Position();
  String Path = ReadStr();
  FPropName = Path;
  // "Font.Height": walk the owned sub-objects to the last part.
  TPersistent* Target = Instance;
  size_t Start = 0;
  for (size_t Dot = Path.find('.'); Dot != String::npos; Dot = Path.find('.', Start)) {
    String Part = Path.substr(Start, Dot - Start);
    const TPropInfo* Prop = Target->ClassType()->FindProperty(Part);
    if (!Prop) break;
    auto* Sub =
        dynamic_cast<TPersistent*>(Prop->Kind() == tkClass ? Prop->GetObject(Target) : nullptr);
    if (!Sub) Error(&SInvalidPropertyPath);
    Target = Sub;
    Start = Dot + 1;
  }
  String Name = Path.substr(Start);
  try {
    if (const TPropInfo* Prop = Target->ClassType()->FindProperty(Name)) {
      ReadPropValue(Target, Prop);
    } else {
      FDefinedName = Name;
      FDefinedFound = false;
      Target->DefineProperties(this);
      FDefinedName.clear();
      if (!FDefinedFound) Error(&SUnknownProperty, {Name});
    }
  } catch (const EReadError&) {
    throw;
  } catch (const EClassNotFound&) {
    throw;
  } catch (const Exception& E) {
    // Setters and converters raise their own classes; the reader names the place.
    Error(E.Message());
  }
  FPropName.clear();
}

void TReader::DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc, bool) {
  if (FDefinedFound || !ReadData || !SameText(Name, FDefinedName)) return;
  FDefinedFound = true;
  ReadData(*this);
}

void TReader::DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc, bool) {
  if (FDefinedFound || !ReadData || !SameText(Name, FDefinedName)) return;
  FDefinedFound = true;
  TBytesStream Data(ReadBinary());
  ReadData(Data);
}

void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo* Prop) {
  const TTypeInfo* Type = Prop->PropType();
  if (!Prop->IsWritable() && Prop->Kind() != tkClass) Error(&SPropertyReadOnly, {Prop->Name()});
  switch (Prop->Kind()) {
  case tkInteger: {
    if (NextValue() == vaIdent) {
      String Ident = ReadIdent();
      Integer Value = 0;
      const TIntegerConsts* Consts = FindIntegerConsts(Type);
      if (!Consts || !Consts->IdentToInt || !Consts->IdentToInt(Ident, Value))
        Error(&SInvalidPropertyValue);
      Prop->SetOrd(Instance, Value);
    } else {
      Integer Value = ReadInteger();
      // Unsigned 32-bit values travel as their signed bit pattern.
      Prop->SetOrd(Instance, Type->OrdType == otULong ? Int64(Cardinal(Value)) : Int64(Value));
    }
    return;
  }
  case tkInt64:
    Prop->SetOrd(Instance, ReadInt64());
    return;
  case tkChar: {
    if (NextValue() >= vaInt8 && NextValue() <= vaInt32) {
      Prop->SetOrd(Instance, ReadInteger());
      return;
    }
    String S = ReadString();
    if (S.size() != 1) Error(&SInvalidPropertyValue);
    Prop->SetOrd(Instance, static_cast<unsigned char>(S[0]));
    return;
  }
  case tkWChar: {
    WideString S = ReadWideString();
    if (S.size() != 1) Error(&SInvalidPropertyValue);
    Prop->SetOrd(Instance, S[0]);
    return;
  }
  case tkBool:
  case tkEnumeration: {
    TValueType Next = NextValue();
    if (Next != vaIdent && Next != vaFalse && Next != vaTrue) Error(&SInvalidPropertyValue);
    String Ident = ReadIdent();
    Integer Value = GetEnumValue(Type, Ident);
    if (Value < 0) Error(&SInvalidPropertyValueOf, {Ident});
    Prop->SetOrd(Instance, Value);
    return;
  }
  case tkSet:
    ReadSet(Instance, Prop);
    return;
  case tkFloat:
    if (Type->FloatType == ftCurr)
      Prop->SetCurrency(Instance, ReadCurrency());
    else
      Prop->SetFloat(Instance, ReadFloat());
    return;
  case tkString:
  case tkLString:
  case tkUString:
    Prop->SetStr(Instance, ReadString());
    return;
  case tkWString:
    Prop->SetWideStr(Instance, ReadWideString());
    return;
  case tkVariant:
    Prop->SetVariant(Instance, ReadVariant());
    return;
  case tkClass:
    ReadObjectValue(Instance, Prop);
    return;
  case tkMethod:
    ReadMethodValue(Instance, Prop);
    return;
  default:
    Error(&SInvalidPropertyType);
  }
}

void TReader::ReadSet(TPersistent* Instance, const TPropInfo* Prop) {
  if (ReadValue() != vaSet) Error(&SInvalidPropertyValue);
  UInt64 Bits = 0;
  for (String Element = ReadStr(); !Element.empty(); Element = ReadStr()) {
    Integer Value = GetEnumValue(Prop->PropType()->CompType, Element);
    if (Value < 0 || Value >= 64) Error(&SInvalidPropertyValueOf, {Element});
    Bits |= UInt64(1) << Value;
  }
  Prop->SetOrd(Instance, static_cast<Int64>(Bits));
}

void TReader::ReadObjectValue(TPersistent* Instance, const TPropInfo* Prop) {
  if (Prop->IsComponentReference()) {
    if (NextValue() != vaIdent && NextValue() != vaNil) Error(&SInvalidPropertyValue);
    String Name = ReadIdent();
    if (Name == "nil")
      Prop->SetObject(Instance, nullptr);
    else
      FFixups.push_back(TFixup{Instance, Prop, Name, FComponentPath, FPropName, FPropPosition});
    return;
  }
  auto* Collection = dynamic_cast<TCollection*>(Prop->GetObject(Instance));
  if (!Collection || NextValue() != vaCollection) Error(&SInvalidPropertyValue);
  ReadValue();
  ReadCollection(Collection);
}

void TReader::ReadCollection(TCollection* Collection) {
  TNesting Nesting(*this);
  String SavedProp = FPropName;
  Collection->BeginUpdate();
  TryFinally(
      [&] {
        // A collection read twice frees the items read first: references still
        // waiting for them (or for objects they own) go with them.
        std::erase_if(FFixups, [Collection](const TFixup& Fixup) {
          for (const TPersistent* Each = Fixup.Instance; Each; Each = Each->GetOwner())
            if (const auto* Item = dynamic_cast<const TCollectionItem*>(Each);
                Item && Item->Collection() == Collection)
              return true;
          return false;
        });
        Collection->Clear();
        while (!EndOfList()) {
          TValueType Next = NextValue();
          if (Next == vaInt8 || Next == vaInt16 || Next == vaInt32) ReadInteger();
          ReadListBegin();
          TCollectionItem* Item = Collection->Add();
          String ItemPath = SavedProp + "[" + std::to_string(Item->Index()) + "]";
          String SavedComponent = FComponentPath;
          FComponentPath += (FComponentPath.empty() ? "" : ".") + ItemPath;
          while (!EndOfList())
            ReadProperty(Item);
          FComponentPath = SavedComponent;
          FPropName = SavedProp;
          ReadListEnd();
        }
        ReadListEnd();
      },
      [&] { Collection->EndUpdate(); });
}

void TReader::ReadMethodValue(TPersistent* Instance, const TPropInfo* Prop) {
  if (NextValue() != vaIdent && NextValue() != vaNil) Error(&SInvalidPropertyValue);
  String Name = ReadIdent();
  if (Name == "nil") {
    Prop->SetMethod(Instance, TMethod{});
    return;
  }
  TMethod Method = FLookupRoot ? FLookupRoot->MethodAddress(Name) : TMethod{};
  if (!Method.Assigned()) Error(&SMethodNotFound, {Name});
  Prop->SetMethod(Instance, Method);
}

TComponent* TReader::FindReference(const String& Name) const {
  if (SameText(Name, "Owner")) return FLookupRoot;
  size_t Dot = Name.find('.');
  String First = Name.substr(0, Dot);
  TComponent* Found = nullptr;
  if (Dot == String::npos) {
    Found = FRoot->FindComponent(First);
    if (!Found && SameText(First, FRoot->Name())) Found = FRoot;
    return Found;
  }
  Found = SameText(First, FRoot->Name()) ? FRoot : FindGlobalComponent(First);
  for (size_t Start = Dot + 1; Found && Start <= Name.size();) {
    size_t Next = Name.find('.', Start);
    String Part = Name.substr(Start, Next == String::npos ? String::npos : Next - Start);
    Found = SameText(Part, "Owner") ? Found : Found->FindComponent(Part);
    if (Next == String::npos) break;
    Start = Next + 1;
  }
  return Found;
}

void TReader::ResolveFixups() {
  std::vector<TFixup> Fixups = std::move(FFixups);
  FFixups.clear();
  for (const TFixup& Fixup : Fixups) {
    FComponentPath = Fixup.Component;
    FPropName = Fixup.Property;
    FPropPosition = Fixup.Position;
    TComponent* Target = FindReference(Fixup.Name);
    if (!Target) Error(&SUnresolvedReference, {Fixup.Name});
    if (!Target->InheritsFrom(Fixup.Prop->PropType()->ClassType()))
      Error(&SInvalidPropertyValueOf, {Fixup.Name});
    Fixup.Prop->SetObject(Fixup.Instance, Target);
  }
  FPropName.clear();
}

void WriteComponentToStream(TStream& Stream, TComponent* Instance) {
  TWriter(Stream).WriteRootComponent(Instance);
}

TComponent* ReadComponentFromStream(TStream& Stream, TComponent* Instance) {
  return TReader(Stream).ReadRootComponent(Instance);
}
