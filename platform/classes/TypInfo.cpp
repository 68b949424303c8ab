#include "platform/classes/TypInfo.h"

#include "platform/classes/ClassesConsts.h"
#include "platform/classes/Components.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"

// --- Type information -------------------------------------------------------------

String TTypeInfo::Name() const {
  if (Kind == tkClass && ClassTypeFn) return ClassTypeFn()->ClassName();
  return FName;
}

namespace {

// Type information lives for the program; the registry owns it.
const TTypeInfo* Keep(std::unique_ptr<TTypeInfo> Info) {
  static std::vector<std::unique_ptr<TTypeInfo>> All;
  All.push_back(std::move(Info));
  return All.back().get();
}

std::vector<String> SplitNames(const char* CommaSeparated) {
  std::vector<String> Names;
  String Current;
  for (const char* P = CommaSeparated;; ++P) {
    if (*P == ',' || *P == '\0') {
      Names.push_back(Trim(Current));
      Current.clear();
      if (*P == '\0') break;
    } else {
      Current += *P;
    }
  }
  return Names;
}

[[noreturn]] void RaiseUnknownProperty(const String& PropName) {
  throw EPropertyError(&SUnknownProperty, {PropName});
}

[[noreturn]] void RaiseInvalidElement(const String& Element) {
  throw EPropertyConvertError(&SInvalidPropertyElement, {Element});
}

const TPropInfo* NeedProp(const TObject* Instance, const String& PropName) {
  const TPropInfo* Prop = GetPropInfo(Instance, PropName);
  if (!Prop) RaiseUnknownProperty(PropName);
  return Prop;
}

bool IsDateType(const TTypeInfo* Info) {
  return Info == DateTimeTypeInfo() || Info == DateTypeInfo() || Info == TimeTypeInfo();
}

// The one character of a one-character string (a char property given as text).
Int64 CharOrdinal(const Variant& Value, TTypeKind Kind) {
  if (Kind == tkWChar) {
    const WideString Text = Value.AsWideString();
    if (Text.size() != 1) throw EPropertyConvertError(&SInvalidPropertyValue);
    return Text[0];
  }
  const String Text = Value.AsString();
  if (Text.size() != 1) throw EPropertyConvertError(&SInvalidPropertyValue);
  return Byte(Text[0]);
}

} // namespace

const TTypeInfo* MakeEnumTypeInfo(const char* Name, const char* CommaSeparatedNames) {
  auto Info = std::make_unique<TTypeInfo>(tkEnumeration, Name);
  Info->EnumNames = SplitNames(CommaSeparatedNames);
  Info->OrdType = otUByte;
  Info->MinValue = 0;
  Info->MaxValue = Int64(Info->EnumNames.size()) - 1;
  return Keep(std::move(Info));
}

namespace gw_typinfo {

const TTypeInfo* MakeOrdinal(TTypeKind Kind, const char* Name, TOrdType OrdType, Int64 Min,
                             Int64 Max) {
  auto Info = std::make_unique<TTypeInfo>(Kind, Name);
  Info->OrdType = OrdType;
  Info->MinValue = Min;
  Info->MaxValue = Max;
  if (Kind == tkBool) Info->EnumNames = {"False", "True"};
  return Keep(std::move(Info));
}

const TTypeInfo* MakeFloat(const char* Name, TFloatType FloatType) {
  auto Info = std::make_unique<TTypeInfo>(tkFloat, Name);
  Info->FloatType = FloatType;
  return Keep(std::move(Info));
}

const TTypeInfo* MakeSimple(TTypeKind Kind, const char* Name) {
  return Keep(std::make_unique<TTypeInfo>(Kind, Name));
}

const TTypeInfo* MakeSet(const TTypeInfo* CompType) {
  auto Info = std::make_unique<TTypeInfo>(tkSet, "set of " + CompType->Name());
  Info->CompType = CompType;
  return Keep(std::move(Info));
}

const TTypeInfo* MakeClass(TClass (*ClassTypeFn)()) {
  auto Info = std::make_unique<TTypeInfo>(tkClass, String());
  Info->ClassTypeFn = ClassTypeFn;
  return Keep(std::move(Info));
}

const TTypeInfo* MakeMethod(const std::type_info& Signature) {
  auto Info = std::make_unique<TTypeInfo>(tkMethod, "TMethod");
  Info->Signature = &Signature;
  return Keep(std::move(Info));
}

void RaisePropertyType(const String& TypeName) {
  throw EPropertyConvertError(&SInvalidPropertyTypeOf, {TypeName});
}

void RaiseRange(const String& PropName) {
  if (PropName.empty()) throw ERangeError(&SRangeError);
  throw ERangeError(&SRangeErrorOf, {PropName});
}

} // namespace gw_typinfo

const TTypeInfo* DateTimeTypeInfo() {
  static const TTypeInfo* const Info = gw_typinfo::MakeFloat("TDateTime", ftDouble);
  return Info;
}
const TTypeInfo* DateTypeInfo() {
  static const TTypeInfo* const Info = gw_typinfo::MakeFloat("TDate", ftDouble);
  return Info;
}
const TTypeInfo* TimeTypeInfo() {
  static const TTypeInfo* const Info = gw_typinfo::MakeFloat("TTime", ftDouble);
  return Info;
}

// --- Property infos -------------------------------------------------------------------

bool TPropInfo::IsComponentReference() const {
  const TClass Class = Kind() == tkClass ? FPropType->ClassType() : nullptr;
  return Class && Class->InheritsFrom(TComponent::StaticClass());
}

void TPropInfo::WrongKind() const {
  gw_typinfo::RaisePropertyType(FPropType->Name());
}
void TPropInfo::ReadOnly() const {
  throw EPropertyError(&SPropertyReadOnly, {FName});
}

Int64 TPropInfo::GetOrd(TObject*) const {
  WrongKind();
}
void TPropInfo::SetOrd(TObject*, Int64) const {
  WrongKind();
}
Extended TPropInfo::GetFloat(TObject*) const {
  WrongKind();
}
void TPropInfo::SetFloat(TObject*, Extended) const {
  WrongKind();
}
Currency TPropInfo::GetCurrency(TObject*) const {
  WrongKind();
}
void TPropInfo::SetCurrency(TObject*, Currency) const {
  WrongKind();
}
String TPropInfo::GetStr(TObject*) const {
  WrongKind();
}
void TPropInfo::SetStr(TObject*, const String&) const {
  WrongKind();
}
WideString TPropInfo::GetWideStr(TObject*) const {
  WrongKind();
}
void TPropInfo::SetWideStr(TObject*, const WideString&) const {
  WrongKind();
}
Variant TPropInfo::GetVariant(TObject*) const {
  WrongKind();
}
void TPropInfo::SetVariant(TObject*, const Variant&) const {
  WrongKind();
}
TObject* TPropInfo::GetObject(TObject*) const {
  WrongKind();
}
void TPropInfo::SetObject(TObject*, TObject*) const {
  WrongKind();
}
TMethod TPropInfo::GetMethod(TObject*) const {
  WrongKind();
}
void TPropInfo::SetMethod(TObject*, const TMethod&) const {
  WrongKind();
}

// --- Lookup -----------------------------------------------------------------------------

const TPropInfo* GetPropInfo(TClass AClass, const String& PropName) {
  return AClass ? AClass->FindProperty(PropName) : nullptr;
}

const TPropInfo* GetPropInfo(const TObject* Instance, const String& PropName) {
  return Instance ? GetPropInfo(Instance->ClassType(), PropName) : nullptr;
}

TPropList GetPropList(TClass AClass, TTypeKinds Kinds) {
  TPropList Result;
  if (!AClass) return Result;
  for (const TPropInfo* Prop : AClass->Properties())
    if (Kinds.Empty() || Kinds.Contains(Prop->Kind())) Result.push_back(Prop);
  return Result;
}

TPropList GetPropList(const TObject* Instance, TTypeKinds Kinds) {
  return GetPropList(Instance ? Instance->ClassType() : nullptr, Kinds);
}

bool IsPublishedProp(const TObject* Instance, const String& PropName) {
  return GetPropInfo(Instance, PropName) != nullptr;
}

TTypeKind PropType(const TObject* Instance, const String& PropName) {
  return NeedProp(Instance, PropName)->Kind();
}

// --- Ordinals ------------------------------------------------------------------------------

Int64 GetOrdProp(TObject* Instance, const TPropInfo* PropInfo) {
  return PropInfo->GetOrd(Instance);
}
Int64 GetOrdProp(TObject* Instance, const String& PropName) {
  return GetOrdProp(Instance, NeedProp(Instance, PropName));
}
void SetOrdProp(TObject* Instance, const TPropInfo* PropInfo, Int64 Value) {
  PropInfo->SetOrd(Instance, Value);
}
void SetOrdProp(TObject* Instance, const String& PropName, Int64 Value) {
  SetOrdProp(Instance, NeedProp(Instance, PropName), Value);
}

String GetEnumProp(TObject* Instance, const String& PropName) {
  const TPropInfo* Prop = NeedProp(Instance, PropName);
  return GetEnumName(Prop->PropType(), Integer(Prop->GetOrd(Instance)));
}

void SetEnumProp(TObject* Instance, const String& PropName, const String& Value) {
  const TPropInfo* Prop = NeedProp(Instance, PropName);
  const Integer Ordinal = GetEnumValue(Prop->PropType(), Value);
  if (Ordinal < 0) RaiseInvalidElement(Value);
  Prop->SetOrd(Instance, Ordinal);
}

String GetSetProp(TObject* Instance, const String& PropName, bool Brackets) {
  const TPropInfo* Prop = NeedProp(Instance, PropName);
  return SetToString(Prop, Prop->GetOrd(Instance), Brackets);
}

void SetSetProp(TObject* Instance, const String& PropName, const String& Value) {
  const TPropInfo* Prop = NeedProp(Instance, PropName);
  Prop->SetOrd(Instance, StringToSet(Prop, Value));
}

Int64 GetInt64Prop(TObject* Instance, const String& PropName) {
  return GetOrdProp(Instance, PropName);
}
void SetInt64Prop(TObject* Instance, const String& PropName, Int64 Value) {
  SetOrdProp(Instance, PropName, Value);
}

// --- Strings, floats, variants ----------------------------------------------------------------

String GetStrProp(TObject* Instance, const TPropInfo* PropInfo) {
  switch (PropInfo->Kind()) {
  case tkWString:
    return WideToString(PropInfo->GetWideStr(Instance));
  case tkChar:
    return String(1, char(PropInfo->GetOrd(Instance)));
  default:
    return PropInfo->GetStr(Instance);
  }
}
String GetStrProp(TObject* Instance, const String& PropName) {
  return GetStrProp(Instance, NeedProp(Instance, PropName));
}
void SetStrProp(TObject* Instance, const TPropInfo* PropInfo, const String& Value) {
  if (PropInfo->Kind() == tkWString)
    PropInfo->SetWideStr(Instance, StringToWide(Value));
  else
    PropInfo->SetStr(Instance, Value);
}
void SetStrProp(TObject* Instance, const String& PropName, const String& Value) {
  SetStrProp(Instance, NeedProp(Instance, PropName), Value);
}

WideString GetWideStrProp(TObject* Instance, const String& PropName) {
  const TPropInfo* Prop = NeedProp(Instance, PropName);
  if (Prop->Kind() == tkString) return StringToWide(Prop->GetStr(Instance));
  return Prop->GetWideStr(Instance);
}
void SetWideStrProp(TObject* Instance, const String& PropName, const WideString& Value) {
  const TPropInfo* Prop = NeedProp(Instance, PropName);
  if (Prop->Kind() == tkString)
    Prop->SetStr(Instance, WideToString(Value));
  else
    Prop->SetWideStr(Instance, Value);
}

Extended GetFloatProp(TObject* Instance, const TPropInfo* PropInfo) {
  return PropInfo->GetFloat(Instance);
}
Extended GetFloatProp(TObject* Instance, const String& PropName) {
  return GetFloatProp(Instance, NeedProp(Instance, PropName));
}
void SetFloatProp(TObject* Instance, const TPropInfo* PropInfo, Extended Value) {
  PropInfo->SetFloat(Instance, Value);
}
void SetFloatProp(TObject* Instance, const String& PropName, Extended Value) {
  SetFloatProp(Instance, NeedProp(Instance, PropName), Value);
}

Variant GetVariantProp(TObject* Instance, const String& PropName) {
  return NeedProp(Instance, PropName)->GetVariant(Instance);
}
void SetVariantProp(TObject* Instance, const String& PropName, const Variant& Value) {
  NeedProp(Instance, PropName)->SetVariant(Instance, Value);
}

// --- Objects and methods ----------------------------------------------------------------------

TObject* GetObjectProp(TObject* Instance, const TPropInfo* PropInfo, TClass MinClass) {
  TObject* Value = PropInfo->GetObject(Instance);
  if (MinClass && Value && !Value->InheritsFrom(MinClass)) return nullptr;
  return Value;
}
TObject* GetObjectProp(TObject* Instance, const String& PropName, TClass MinClass) {
  return GetObjectProp(Instance, NeedProp(Instance, PropName), MinClass);
}
void SetObjectProp(TObject* Instance, const TPropInfo* PropInfo, TObject* Value) {
  PropInfo->SetObject(Instance, Value);
}
void SetObjectProp(TObject* Instance, const String& PropName, TObject* Value) {
  SetObjectProp(Instance, NeedProp(Instance, PropName), Value);
}

TMethod GetMethodProp(TObject* Instance, const TPropInfo* PropInfo) {
  return PropInfo->GetMethod(Instance);
}
TMethod GetMethodProp(TObject* Instance, const String& PropName) {
  return GetMethodProp(Instance, NeedProp(Instance, PropName));
}
void SetMethodProp(TObject* Instance, const TPropInfo* PropInfo, const TMethod& Value) {
  PropInfo->SetMethod(Instance, Value);
}
void SetMethodProp(TObject* Instance, const String& PropName, const TMethod& Value) {
  SetMethodProp(Instance, NeedProp(Instance, PropName), Value);
}

// --- Values as variants ------------------------------------------------------------------------

Variant GetPropValue(TObject* Instance, const String& PropName, bool PreferStrings) {
  const TPropInfo* Prop = NeedProp(Instance, PropName);
  switch (Prop->Kind()) {
  case tkInteger:
    if (Prop->PropType()->OrdType == otULong) return Variant(Cardinal(Prop->GetOrd(Instance)));
    return Variant(Integer(Prop->GetOrd(Instance)));
  case tkChar:
    return Variant(String(1, char(Prop->GetOrd(Instance))));
  case tkWChar:
    return Variant(WideString(1, char16_t(Prop->GetOrd(Instance))));
  case tkBool:
    return Variant(Prop->GetOrd(Instance) != 0);
  case tkEnumeration:
    if (PreferStrings)
      return Variant(GetEnumName(Prop->PropType(), Integer(Prop->GetOrd(Instance))));
    return Variant(Integer(Prop->GetOrd(Instance)));
  case tkSet:
    if (PreferStrings) return Variant(SetToString(Prop, Prop->GetOrd(Instance)));
    return Variant(Int64(Prop->GetOrd(Instance)));
  case tkInt64:
    if (Prop->PropType()->OrdType == otUQWord) return Variant(UInt64(Prop->GetOrd(Instance)));
    return Variant(Int64(Prop->GetOrd(Instance)));
  case tkFloat:
    if (Prop->PropType()->FloatType == ftCurr) return Variant(Prop->GetCurrency(Instance));
    if (IsDateType(Prop->PropType())) return VarFromDateTime(TDateTime(Prop->GetFloat(Instance)));
    return Variant(Prop->GetFloat(Instance));
  case tkString:
    return Variant(Prop->GetStr(Instance));
  case tkWString:
    return Variant(Prop->GetWideStr(Instance));
  case tkVariant:
    return Prop->GetVariant(Instance);
  case tkClass:
    return Variant(Int64(reinterpret_cast<NativeInt>(Prop->GetObject(Instance))));
  default:
    gw_typinfo::RaisePropertyType(Prop->PropType()->Name());
  }
}

void SetPropValue(TObject* Instance, const String& PropName, const Variant& Value) {
  const TPropInfo* Prop = NeedProp(Instance, PropName);
  const bool IsText = VarIsStr(Value);
  switch (Prop->Kind()) {
  case tkInteger:
    Prop->SetOrd(Instance, Value.AsInt64());
    break;
  case tkChar:
  case tkWChar:
    Prop->SetOrd(Instance, IsText ? CharOrdinal(Value, Prop->Kind()) : Value.AsInt64());
    break;
  case tkBool:
    Prop->SetOrd(Instance, Value.AsBoolean() ? 1 : 0);
    break;
  case tkEnumeration:
    if (IsText)
      SetEnumProp(Instance, PropName, Value.AsString());
    else
      Prop->SetOrd(Instance, Value.AsInt64());
    break;
  case tkSet:
    if (IsText)
      Prop->SetOrd(Instance, StringToSet(Prop, Value.AsString()));
    else
      Prop->SetOrd(Instance, Value.AsInt64());
    break;
  case tkInt64:
    if (Prop->PropType()->OrdType == otUQWord)
      Prop->SetOrd(Instance, Int64(Value.AsUInt64()));
    else
      Prop->SetOrd(Instance, Value.AsInt64());
    break;
  case tkFloat:
    if (Prop->PropType()->FloatType == ftCurr)
      Prop->SetCurrency(Instance, Value.AsCurrency());
    else if (IsDateType(Prop->PropType()))
      Prop->SetFloat(Instance, VarToDateTime(Value));
    else
      Prop->SetFloat(Instance, Value.AsDouble());
    break;
  case tkString:
    Prop->SetStr(Instance, Value.AsString());
    break;
  case tkWString:
    Prop->SetWideStr(Instance, Value.AsWideString());
    break;
  case tkVariant:
    Prop->SetVariant(Instance, Value);
    break;
  default:
    gw_typinfo::RaisePropertyType(Prop->PropType()->Name());
  }
}

// --- Enumerations and sets -------------------------------------------------------------------

String GetEnumName(const TTypeInfo* TypeInfo, Integer Value) {
  if (!TypeInfo) return String();
  // Integer types (sets of small numbers) name their values by number.
  if (TypeInfo->Kind == tkInteger) return IntToStr(Value);
  const Int64 Index = Int64(Value) - TypeInfo->MinValue;
  if (Index < 0 || Index >= Int64(TypeInfo->EnumNames.size())) return String();
  return TypeInfo->EnumNames[size_t(Index)];
}

Integer GetEnumValue(const TTypeInfo* TypeInfo, const String& Name) {
  if (!TypeInfo) return -1;
  if (TypeInfo->Kind == tkInteger) {
    Integer Value = -1;
    return TryStrToInt(Name, Value) ? Value : -1;
  }
  for (size_t I = 0; I < TypeInfo->EnumNames.size(); ++I)
    if (SameText(TypeInfo->EnumNames[I], Name)) return Integer(TypeInfo->MinValue + Int64(I));
  return -1;
}

String SetToString(const TTypeInfo* SetType, Int64 Value, bool Brackets) {
  const TTypeInfo* Elements = SetType->CompType;
  String Result;
  for (Int64 Ordinal = 0; Ordinal < 64; ++Ordinal) {
    if ((UInt64(Value) >> Ordinal & 1) == 0) continue;
    if (!Result.empty()) Result += ',';
    String Name = GetEnumName(Elements, Integer(Ordinal));
    Result += Name.empty() ? IntToStr(Ordinal) : Name;
  }
  return Brackets ? "[" + Result + "]" : Result;
}

String SetToString(const TPropInfo* PropInfo, Int64 Value, bool Brackets) {
  return SetToString(PropInfo->PropType(), Value, Brackets);
}

Int64 StringToSet(const TTypeInfo* SetType, const String& Value) {
  String Text = Trim(Value);
  if (!Text.empty() && Text.front() == '[') {
    if (Text.back() != ']') RaiseInvalidElement(Text);
    Text = Text.substr(1, Text.size() - 2);
  }
  UInt64 Result = 0;
  size_t Start = 0;
  while (Start <= Text.size()) {
    size_t Comma = Text.find(',', Start);
    if (Comma == String::npos) Comma = Text.size();
    const String Name = Trim(Text.substr(Start, Comma - Start));
    if (!Name.empty()) {
      const Integer Ordinal = GetEnumValue(SetType->CompType, Name);
      if (Ordinal < 0 || Ordinal >= 64) RaiseInvalidElement(Name);
      Result |= UInt64(1) << Ordinal;
    } else if (Comma < Text.size()) {
      RaiseInvalidElement(Text);
    }
    Start = Comma + 1;
  }
  return Int64(Result);
}

Int64 StringToSet(const TPropInfo* PropInfo, const String& Value) {
  return StringToSet(PropInfo->PropType(), Value);
}

// --- Stored and default ----------------------------------------------------------------------

bool IsStoredProp(TObject* Instance, const TPropInfo* PropInfo) {
  return PropInfo->IsStored(Instance);
}
bool IsStoredProp(TObject* Instance, const String& PropName) {
  return IsStoredProp(Instance, NeedProp(Instance, PropName));
}
bool IsDefaultPropValue(TObject* Instance, const TPropInfo* PropInfo) {
  return PropInfo->IsDefaultValue(Instance);
}
