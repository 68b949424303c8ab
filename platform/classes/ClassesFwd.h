#pragma once
// Declarations of the object model's classes and records.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TCollection;
class TCollectionItem;
class TComponent;
class TFiler;
class TInterfacedObject;
class TInterfacedPersistent;
class TMetaClass;
class TObject;
class TOwnedCollection;
class TPersistent;
class TPropInfo;
class TReader;
class TResourceStream;
class TStringList;
class TStrings;
class TTypeInfo;
class TUnitList;
class TWriter;
struct TGUID;
struct TMessage;
struct TMethod;
struct TUnit;
