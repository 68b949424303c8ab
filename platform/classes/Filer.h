#pragma once
// The binary component stream: a root component with its published
// properties, the properties its classes define themselves (DefineProperties)
// and the components it owns, as the platform writes it ("TPF0", then values
// tagged by type code).

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/rtl/Types.h"

class TStream;
class TPersistent;
class TComponent;
class TCollection;
class TObject;
class TPropInfo;
class TTypeInfo;
class Variant;
class TVarRec;
struct TResStringRec;

// The value tags of the stream, numbered as the platform numbers them.
enum TValueType : Byte {
  vaNull,
  vaList,
  vaInt8,
  vaInt16,
  vaInt32,
  vaExtended,
  vaString,
  vaIdent,
  vaFalse,
  vaTrue,
  vaBinary,
  vaSet,
  vaLString,
  vaNil,
  vaCollection,
  vaSingle,
  vaCurrency,
  vaDate,
  vaWString,
  vaInt64,
  vaUTF8String,
  vaDouble
};

// Flags in front of a component header (high nibble 0xF0 marks the prefix).
enum TFilerFlag : Byte { ffInherited = 1, ffChildPos = 2, ffInline = 4 };
using TFilerFlags = Byte;

class TReader;
class TWriter;
using TReaderProc = std::function<void(TReader&)>;
using TWriterProc = std::function<void(TWriter&)>;
using TStreamProc = std::function<void(TStream&)>;

class TFiler {
public:
  explicit TFiler(TStream& Stream) : FStream(Stream) {}
  TFiler(const TFiler&) = delete;
  TFiler& operator=(const TFiler&) = delete;
  virtual ~TFiler() = default;

  // A property a class stores itself, under Name, read and written by the
  // procedures; HasData false means "nothing to write".
  virtual void DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc WriteData,
                              bool HasData) = 0;
  // The same for raw bytes (vaBinary): the procedures see a stream holding
  // exactly the property's bytes.
  virtual void DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc WriteData,
                                    bool HasData) = 0;

  TComponent* Root() const { return FRoot; }
  void SetRoot(TComponent* Value) { FRoot = Value; }
  // The ancestor given to WriteDescendent (nullptr otherwise). Values are
  // written when they differ from their defaults, whatever the ancestor.
  TPersistent* Ancestor() const { return FAncestor; }
  TComponent* LookupRoot() const { return FLookupRoot; }
  TStream& Stream() const { return FStream; }

protected:
  TStream& FStream;
  TComponent* FRoot = nullptr;
  TComponent* FLookupRoot = nullptr;
  TPersistent* FAncestor = nullptr;
};

class TWriter : public TFiler {
public:
  explicit TWriter(TStream& Stream) : TFiler(Stream) {}

  void DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc WriteData,
                            bool HasData) override;

  // Signature, then Root with its properties and owned components.
  void WriteRootComponent(TComponent* Root);
  void WriteDescendent(TComponent* Root, TComponent* AAncestor);
  void WriteSignature();
  // The flags byte and the child position, before the class name. Without
  // flags the byte is left out, unless the class name is so long that its
  // length byte would read as a flags byte.
  void WritePrefix(TFilerFlags Flags, Integer ChildPos, const String& ClassName);
  // One component (header, properties, children) inside the current root.
  void WriteComponent(TComponent* Component);
  // Published properties that are stored and not at their default, then the
  // defined ones.
  void WriteProperties(TPersistent* Instance);
  void WriteCollection(TCollection* Value);

  void WriteListBegin() { WriteValue(vaList); }
  void WriteListEnd() { WriteValue(vaNull); }
  void WriteValue(TValueType Value);
  // Smallest of vaInt8, vaInt16, vaInt32 (vaInt64 past 32 bits).
  void WriteInteger(Int64 Value);
  void WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }
  void WriteChar(char Value) { WriteString(String(1, Value)); }
  // vaString up to 255 bytes, vaLString beyond.
  void WriteString(const String& Value);
  void WriteUTF8String(const String& Value);
  void WriteWideString(const WideString& Value);
  void WriteFloat(Extended Value);
  void WriteSingle(Single Value);
  void WriteDouble(Double Value);
  void WriteCurrency(Currency Value);
  void WriteDate(TDateTime Value);
  // nil, False, True and Null get their own tags, as the platform's.
  void WriteIdent(const String& Ident);
  void WriteVariant(const Variant& Value);
  void WriteBinary(const void* Data, Integer Size);
  // A length byte and at most 255 bytes (names in the stream).
  void WriteStr(const String& Value);
  void Write(const void* Data, size_t Count);

private:
  void WriteProperty(TPersistent* Instance, const TPropInfo* Prop);
  void WriteSubObject(const String& Name, TObject* Value);
  // An owned object's published properties as "Name.Property".
  void WriteNestedProperties(const String& Name, TPersistent* Value);
  String ReferenceName(TComponent* Value) const;
  void WritePropName(const String& Name);

  String FPropPath;
};

// Where a component is found by the name a stream gives ("Form2.Table1"):
// the application registers its roots' finder here.
using TFindGlobalComponent = std::function<TComponent*(const String& Name)>;
Integer RegisterFindGlobalComponent(TFindGlobalComponent Finder);
void UnregisterFindGlobalComponent(Integer Id);
TComponent* FindGlobalComponent(const String& Name);

class TReader : public TFiler {
public:
  explicit TReader(TStream& Stream) : TFiler(Stream) {}

  void DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc WriteData,
                            bool HasData) override;

  // Reads a whole stream into Root (or into a new instance of the stream's
  // root class when Root is nullptr, found by FindClass). Components are
  // created owned by the root, references resolved, events bound to the
  // root's published methods, then Loaded runs on each, in order. On an
  // error everything created is freed, the root keeps no loading state and
  // EReadError (or EClassNotFound) names the component, property and, when
  // known, the line.
  TComponent* ReadRootComponent(TComponent* Root);
  void ReadSignature();
  void ReadPrefix(TFilerFlags& Flags, Integer& ChildPos);
  // One component of the current root (created unless Component is given).
  TComponent* ReadComponent(TComponent* Component);
  void ReadCollection(TCollection* Collection);
  // The properties and then the child components of Instance, with Instance
  // as the children's parent (what TComponent::ReadState calls).
  void ReadData(TComponent* Instance);

  TValueType NextValue();
  TValueType ReadValue();
  bool EndOfList();
  void ReadListBegin();
  void ReadListEnd();
  void CheckValue(TValueType Value);
  Int64 ReadInt64();
  Integer ReadInteger();
  bool ReadBoolean();
  char ReadChar();
  String ReadString(); // any string tag, as UTF-8
  WideString ReadWideString();
  Extended ReadFloat(); // any number tag
  Single ReadSingle();
  Double ReadDouble();
  Currency ReadCurrency();
  TDateTime ReadDate();
  String ReadIdent(); // also nil/False/True/Null tags
  Variant ReadVariant();
  TBytes ReadBinary();
  String ReadStr();
  void SkipValue();
  void Read(void* Data, size_t Count);

  // Held while reading a nested list, collection or component: a damaged
  // stream nesting deeper than MaxNesting raises instead of exhausting the
  // stack.
  static constexpr Integer MaxNesting = 256;
  class TNesting {
  public:
    explicit TNesting(TReader& Reader);
    ~TNesting() { --FReader.FNesting; }
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;

  private:
    TReader& FReader;
  };

  // Owner and parent of the components being read.
  TComponent* Owner() const { return FOwner; }
  TComponent* Parent() const { return FParent; }

  // Source lines by stream position, for messages when the stream came from
  // a text description (ascending positions).
  void SetLineMap(std::vector<std::pair<Int64, Integer>> Map) { FLineMap = std::move(Map); }

  // Raises EReadError with Message and the context: component, property and
  // line when known.
  [[noreturn]] void Error(const String& Message);
  // The same with the text of a string-table entry, formatted with Args.
  [[noreturn]] void Error(const TResStringRec* Message, std::initializer_list<TVarRec> Args = {});

private:
  struct TFixup {
    TPersistent* Instance;
    const TPropInfo* Prop;
    String Name;
    String Component;
    String Property;
    Int64 Position;
  };

  void ReadProperty(TPersistent* Instance);
  void ReadPropValue(TPersistent* Instance, const TPropInfo* Prop);
  void ReadSet(TPersistent* Instance, const TPropInfo* Prop);
  void ReadObjectValue(TPersistent* Instance, const TPropInfo* Prop);
  void ReadMethodValue(TPersistent* Instance, const TPropInfo* Prop);
  TComponent* CreateComponent(const String& ClassName, const String& Name);
  TComponent* FindReference(const String& Name) const;
  void ResolveFixups();
  void SkipProperty();
  void Abandon(TComponent* Root, bool RootCreated);
  Integer LineAt(Int64 Position) const;
  Int64 Remaining() const;

  TComponent* FOwner = nullptr;
  TComponent* FParent = nullptr;
  std::vector<TComponent*> FCreated;
  std::vector<TComponent*> FLoaded;
  std::vector<TFixup> FFixups;
  std::vector<std::pair<Int64, Integer>> FLineMap;
  // The defined property DefineProperty/DefineBinaryProperty look for.
  String FDefinedName;
  bool FDefinedFound = false;
  // What Error names.
  String FComponentPath;
  String FPropName;
  Int64 FPropPosition = -1;
  Integer FNesting = 0;
};

// Names for the values of integer types such as colours and cursors
// ("clBtnFace"): readers accept the name, writers write it.
using TIdentToInt = std::function<bool(const String& Ident, Integer& Value)>;
using TIntToIdent = std::function<bool(Integer Value, String& Ident)>;
void RegisterIntegerConsts(const TTypeInfo* IntegerType, TIdentToInt IdentToInt,
                           TIntToIdent IntToIdent);
void UnregisterIntegerConsts(const TTypeInfo* IntegerType);

// The platform's stream helpers: a component (with the signature) in binary.
void WriteComponentToStream(TStream& Stream, TComponent* Instance);
TComponent* ReadComponentFromStream(TStream& Stream, TComponent* Instance);
