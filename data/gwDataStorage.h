#pragma once
// Typed value storage of the data controller: the value types (stateless
// classes that size, store, compare and stream one kind of value), their
// registry, the value definitions that lay out a record, the storage of all
// records with its record stream, the value-definition reader base and the
// sorted lookup list.
//
// The definitions compute the documented record layout (a header of a flags
// byte and, when ids are kept, a 4-byte record id, then per kept definition
// a null-flag byte, the value part of the type's size and, when it keeps
// display texts, a pointer-sized text reference). The storage keeps the same
// values by definition instead: each kept definition has a column with one
// value part per record, a bit per record telling which hold a value, and
// the text references when it keeps texts; records have a bit telling
// whether they have a buffer, and their ids. Holder types (variants,
// objects) keep a pointer-sized reference in their value part; a string part
// keeps a short text itself (see gwStringPartSize). Texts are compact
// holders of gwStoredText: a resolved string value is such a holder, read
// with gwStoredTextBytes.

#include <algorithm>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "data/gwDataFwd.h"
#include "platform/classes/Objects.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/rtl/OwningList.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variants.h"

class TStream;
class TgwValueDefs;
class TgwInternalValueDefs;

// Bytes of a reference kept in a buffer (holders, display texts, objects).
inline constexpr Integer gwBufferRefSize = Integer(sizeof(void*));
// Bytes of a string value part: a text of up to 15 bytes is kept in it.
inline constexpr Integer gwStringPartSize = 16;
// The bytes a string (or wide string) value part holds.
std::string_view gwStringPartBytes(const Byte* Part);

// --- Value types ------------------------------------------------------------------
// "Class methods" are the virtual members of the type's single instance,
// reached through TgwXxxValueType::Class(). A value part is the address of a
// value in a record buffer (unaligned: read and written byte-wise).

class TgwValueType : public TObject {
  GW_CLASS(TgwValueType, TObject)

public:
  TgwValueType() = default;

  // Three-way comparison of two stored values (holder types follow their
  // references first).
  virtual Integer CompareStored(const Byte* A, const Byte* B) const;
  // Frees what the value part owns and zeroes the reference.
  virtual void ReleaseValue(Byte* Part) const;
  virtual void ReleaseText(Byte* TextSlot) const;
  virtual Integer ValueByteSize() const;
  virtual Variant LoadAsVariant(const Byte* Part) const;
  // The value's string form; a conversion error gives the empty text.
  virtual String DefaultText(const Byte* Part) const;
  // DefaultText of each of Parts into Texts (a null part has the empty
  // text), for a column's values read at once; a type overriding it writes
  // the texts DefaultText would.
  virtual void DefaultTexts(std::span<const Byte* const> Parts, std::span<String> Texts) const;
  virtual String LoadText(const Byte* TextSlot) const;
  // Record-stream form. Readers raise EReadError on anything malformed and
  // then leave the part as it was.
  virtual void ReadValueFromStream(Byte* Part, TStream* Stream) const;
  virtual void ReadTextFromStream(Byte* TextSlot, TStream* Stream) const;
  // Never sees Null (the definition's null flag handles that). A value that
  // does not convert raises the platform's conversion error and leaves the
  // part as it was.
  virtual void StoreFromVariant(Byte* Part, const Variant& Value) const;
  virtual void StoreText(Byte* TextSlot, const String& Text) const;
  virtual void WriteValueToStream(const Byte* Part, TStream* Stream) const;
  virtual void WriteTextToStream(const Byte* TextSlot, TStream* Stream) const;
  // The class name without a leading "Tgw" and the first "ValueType".
  virtual String Caption() const;
  // Comparison of two resolved values (see ResolveBuffer).
  virtual Integer CompareRaw(const void* A, const void* B) const;
  virtual Variant PeekValue(const void* Resolved) const;
  virtual TVarType VariantKind() const;
  // True for Null and, for the variant kind, anything; otherwise converts
  // Value in place to the kind and answers whether that worked.
  virtual bool AcceptsValue(Variant& Value) const;
  virtual bool HoldsText() const;
  // The address of the value to compare: the part itself, or for holder
  // types the holder it refers to (nullptr when none).
  virtual const void* ResolveBuffer(const void* Part) const;
};

#define GW_VALUE_TYPE(Class_, Parent_)                                                             \
  GW_CLASS(Class_, Parent_)                                                                        \
                                                                                                   \
public:                                                                                            \
  static TgwValueTypeClass Class();                                                                \
                                                                                                   \
private:

class TgwStringValueType : public TgwValueType {
  GW_VALUE_TYPE(TgwStringValueType, TgwValueType)

public:
  void ReleaseValue(Byte* Part) const override;
  Integer ValueByteSize() const override { return gwStringPartSize; }
  Variant LoadAsVariant(const Byte* Part) const override;
  // The stored text itself, without a variant in between.
  String DefaultText(const Byte* Part) const override;
  void ReadValueFromStream(Byte* Part, TStream* Stream) const override;
  void StoreFromVariant(Byte* Part, const Variant& Value) const override;
  void WriteValueToStream(const Byte* Part, TStream* Stream) const override;
  Integer CompareRaw(const void* A, const void* B) const override;
  Variant PeekValue(const void* Resolved) const override;
  TVarType VariantKind() const override { return varString; }
  bool HoldsText() const override { return true; }
  const void* ResolveBuffer(const void* Part) const override;
};

class TgwWideStringValueType : public TgwStringValueType {
  GW_VALUE_TYPE(TgwWideStringValueType, TgwStringValueType)

public:
  void ReleaseValue(Byte* Part) const override;
  Variant LoadAsVariant(const Byte* Part) const override;
  // Wide texts convert through their variant.
  String DefaultText(const Byte* Part) const override;
  void ReadValueFromStream(Byte* Part, TStream* Stream) const override;
  void StoreFromVariant(Byte* Part, const Variant& Value) const override;
  void WriteValueToStream(const Byte* Part, TStream* Stream) const override;
  Integer CompareRaw(const void* A, const void* B) const override;
  Variant PeekValue(const void* Resolved) const override;
  TVarType VariantKind() const override { return varOleStr; }
};

// The fixed-size types share one shape: a raw value R in the part and a
// variant of kind K, converted, streamed and compared by the rules of that
// kind (see the .cpp).
template <class R, TVarType K> class TgwFixedValueType : public TgwValueType {
public:
  Integer ValueByteSize() const override { return Integer(sizeof(R)); }
  Variant LoadAsVariant(const Byte* Part) const override;
  // Integers and floats straight from the stored bytes (the text their
  // variant gives); other kinds through the variant.
  String DefaultText(const Byte* Part) const override;
  void ReadValueFromStream(Byte* Part, TStream* Stream) const override;
  void StoreFromVariant(Byte* Part, const Variant& Value) const override;
  void WriteValueToStream(const Byte* Part, TStream* Stream) const override;
  Integer CompareRaw(const void* A, const void* B) const override;
  TVarType VariantKind() const override { return K; }
};
extern template class TgwFixedValueType<SmallInt, varSmallint>;
extern template class TgwFixedValueType<Integer, varInteger>;
extern template class TgwFixedValueType<Word, varWord>;
extern template class TgwFixedValueType<Byte, varBoolean>;
extern template class TgwFixedValueType<Double, varDouble>;
extern template class TgwFixedValueType<Int64, varCurrency>;
extern template class TgwFixedValueType<Double, varDate>;
extern template class TgwFixedValueType<Int64, varInt64>;

class TgwSmallintValueType : public TgwFixedValueType<SmallInt, varSmallint> {
  GW_VALUE_TYPE(TgwSmallintValueType, TgwValueType)
};

class TgwIntegerValueType : public TgwFixedValueType<Integer, varInteger> {
  GW_VALUE_TYPE(TgwIntegerValueType, TgwValueType)
};

class TgwWordValueType : public TgwFixedValueType<Word, varWord> {
  GW_VALUE_TYPE(TgwWordValueType, TgwValueType)
};

// Only the bytes 0 and 1 are read from a stream.
class TgwBooleanValueType : public TgwFixedValueType<Byte, varBoolean> {
  GW_VALUE_TYPE(TgwBooleanValueType, TgwValueType)

public:
  String DefaultText(const Byte* Part) const override;
};

// Compared: 0 when equal or unordered, 1 when A >= B, else -1.
class TgwFloatValueType : public TgwFixedValueType<Double, varDouble> {
  GW_VALUE_TYPE(TgwFloatValueType, TgwValueType)
};

class TgwCurrencyValueType : public TgwFixedValueType<Int64, varCurrency> {
  GW_VALUE_TYPE(TgwCurrencyValueType, TgwValueType)
};

class TgwDateTimeValueType : public TgwFixedValueType<Double, varDate> {
  GW_VALUE_TYPE(TgwDateTimeValueType, TgwValueType)

public:
  String DefaultText(const Byte* Part) const override;
  void DefaultTexts(std::span<const Byte* const> Parts, std::span<String> Texts) const override;
};

class TgwLargeIntValueType : public TgwFixedValueType<Int64, varInt64> {
  GW_VALUE_TYPE(TgwLargeIntValueType, TgwValueType)
};

class TgwFMTBcdValueType : public TgwValueType {
  GW_VALUE_TYPE(TgwFMTBcdValueType, TgwValueType)

public:
  Integer ValueByteSize() const override; // the 34-byte BCD record
  Variant LoadAsVariant(const Byte* Part) const override;
  String DefaultText(const Byte* Part) const override;
  void StoreFromVariant(Byte* Part, const Variant& Value) const override;
  Integer CompareRaw(const void* A, const void* B) const override;
  TVarType VariantKind() const override;
};

class TgwSQLTimeStampValueType : public TgwValueType {
  GW_VALUE_TYPE(TgwSQLTimeStampValueType, TgwValueType)

public:
  Integer ValueByteSize() const override; // the 16-byte time-stamp record
  // The date-time equivalent as a date variant.
  Variant LoadAsVariant(const Byte* Part) const override;
  void StoreFromVariant(Byte* Part, const Variant& Value) const override;
  // Field by field (year, month, day, hour, minute, second, fractions).
  Integer CompareRaw(const void* A, const void* B) const override;
  TVarType VariantKind() const override;
};

class TgwVariantValueType : public TgwValueType {
  GW_VALUE_TYPE(TgwVariantValueType, TgwValueType)

public:
  void ReleaseValue(Byte* Part) const override;
  Integer ValueByteSize() const override { return gwBufferRefSize; }
  Variant LoadAsVariant(const Byte* Part) const override;
  void StoreFromVariant(Byte* Part, const Variant& Value) const override;
  Integer CompareRaw(const void* A, const void* B) const override;
  Variant PeekValue(const void* Resolved) const override;
  const void* ResolveBuffer(const void* Part) const override;
};

// An owned object, kept as a pointer-sized integer (a 64-bit integer
// variant). Storing another object frees the one held before; nothing is
// streamed.
class TgwObjectValueType : public TgwIntegerValueType {
  GW_VALUE_TYPE(TgwObjectValueType, TgwIntegerValueType)

public:
  void ReleaseValue(Byte* Part) const override;
  Integer ValueByteSize() const override { return gwBufferRefSize; }
  Variant LoadAsVariant(const Byte* Part) const override;
  void ReadValueFromStream(Byte* Part, TStream* Stream) const override;
  void StoreFromVariant(Byte* Part, const Variant& Value) const override;
  void WriteValueToStream(const Byte* Part, TStream* Stream) const override;
  Integer CompareRaw(const void* A, const void* B) const override;
  TVarType VariantKind() const override { return varInt64; }
};

#undef GW_VALUE_TYPE

// The object a value of TgwObjectValueType refers to (nullptr for 0 and for
// Null, which both mean none), and the variant that stores one.
TObject* gwObjectFromValue(const Variant& Value);
Variant gwObjectToValue(TObject* Object);

bool gwIsDateTimeValueType(TgwValueTypeClass AClass);

// --- Value type registry ----------------------------------------------------------

class TgwValueTypeClassList {
public:
  // Adds the class unless it is listed already.
  void RegisterClass(TgwValueTypeClass AClass);
  void UnregisterClass(TgwValueTypeClass AClass);
  // Exact, case-sensitive; nullptr when none.
  TgwValueTypeClass FindByCaption(const String& Caption) const;
  Integer Count() const { return Integer(FItems.size()); }
  TgwValueTypeClass Items(Integer Index) const { return FItems.at(size_t(Index)); }

private:
  std::vector<TgwValueTypeClass> FItems;
};

// Created on first call; the unit's finalisation frees it.
TgwValueTypeClassList* gwValueTypeRegistry();

// --- Columns ----------------------------------------------------------------------

// One bit per record.
class TgwRecordBits {
public:
  bool Get(Integer Index) const { return (FWords[size_t(Index) >> 6] >> (Index & 63)) & 1; }
  void Set(Integer Index) { FWords[size_t(Index) >> 6] |= UInt64(1) << (Index & 63); }
  void Reset(Integer Index) { FWords[size_t(Index) >> 6] &= ~(UInt64(1) << (Index & 63)); }
  void Resize(Integer Count);
  // A clear bit goes in at Index; the bits from there move up.
  void Insert(Integer Index, Integer Count);
  void Erase(Integer Index, Integer Count);
  void ClearAll() { std::fill(FWords.begin(), FWords.end(), 0); }
  void ShrinkToFit() { FWords.shrink_to_fit(); }

private:
  std::vector<UInt64> FWords;
};

// The values one kept definition holds for the records of its kind: the
// value parts side by side (slot = record index, or -1 - index for internal
// records), which records hold a value, and the display-text references
// when the definition keeps texts. Passes over many records (sorting,
// filtering, summaries) read it directly.
class TgwValueColumn {
public:
  TgwValueColumn(Integer PartSize, bool KeepsTexts, Integer Count);

  bool HasValue(Integer Slot) const { return FPresent.Get(Slot); }
  const Byte* Part(Integer Slot) const { return FParts.data() + size_t(Slot) * size_t(FPartSize); }
  Byte* Part(Integer Slot) { return FParts.data() + size_t(Slot) * size_t(FPartSize); }
  Integer PartSize() const { return FPartSize; }
  bool KeepsTexts() const { return FKeepsTexts; }
  Byte* TextSlot(Integer Slot) { return FTexts.data() + size_t(Slot) * size_t(gwBufferRefSize); }
  const Byte* TextSlot(Integer Slot) const {
    return FTexts.data() + size_t(Slot) * size_t(gwBufferRefSize);
  }

private:
  friend class TgwDataStorage;
  Integer FPartSize;
  bool FKeepsTexts;
  std::vector<Byte> FParts;
  TgwRecordBits FPresent;
  std::vector<Byte> FTexts;
};

// --- Value definitions ------------------------------------------------------------

class TgwValueDef : public TObject {
  GW_CLASS(TgwValueDef, TObject)

public:
  using TCreateArgs = std::tuple<TgwValueDefs*, TgwValueTypeClass>;

  TgwValueDef(TgwValueDefs* AOwner, TgwValueTypeClass AValueTypeClass);
  // Detaches from the list: the buffers lose this definition's part (a main
  // definition first drops its internal twin).
  ~TgwValueDef() override;

  virtual TObject* LinkedObject() const { return FLink; }
  // Stored, or the storage does not restrict itself to stored values.
  virtual bool KeepsValue() const;
  virtual void LinkTo(TObject* AObject) { FLink = AObject; }
  // Copies the stored and text-stored flags.
  virtual void CopySettings(const TgwValueDef* Source);

  TgwValueDefs* Owner() const { return FOwner; }
  TgwDataStorage* Storage() const;
  TgwValueTypeClass ValueTypeClass() const { return FValueTypeClass; }
  Integer Index() const;

  bool Stored() const { return FStored; }
  void SetKeepsValue(bool Value);
  bool TextStored() const { return FTextStored; }
  void SetKeepsText(bool Value);
  // Kept and text-stored.
  bool KeepsText() const { return KeepsValue() && FTextStored; }
  // Whether the definition takes part in the record stream.
  bool StreamStored() const { return FStreamStored; }
  void SetStreamStored(bool Value) { FStreamStored = Value; }

  // The layout last computed (and the one the buffers follow).
  Integer Offset() const { return FOffset; }
  Integer ValueSize() const { return FValueSize; }
  Integer PartSize() const { return FPartSize; }
  bool HasPart() const { return FPartSize > 0; }
  bool HasTextSlot() const { return FHasTextSlot; }
  void LayOut(Integer& Offset);

  // Null first (both null 0), then the type's CompareRaw of resolved values.
  Integer CompareWithFlags(bool AIsNull, bool BIsNull, const void* A, const void* B) const;

private:
  friend class TgwValueDefs;
  friend class TgwDataStorage;

  TgwValueDefs* FOwner;
  TgwValueTypeClass FValueTypeClass;
  bool FStored = true;
  bool FTextStored = false;
  bool FStreamStored = true;
  TObject* FLink = nullptr;
  TgwValueDef* FTwin = nullptr;            // the internal twin of a main definition, and back
  std::unique_ptr<TgwValueColumn> FColumn; // while the definition has a part
  Integer FOffset = 0;
  Integer FValueSize = 0;
  Integer FPartSize = 0;
  bool FHasTextSlot = false;
};

// Always kept; its link is the main definition it twins, and it answers
// that definition's linked object.
class TgwInternalValueDef : public TgwValueDef {
  GW_CLASS(TgwInternalValueDef, TgwValueDef)

public:
  using TgwValueDef::TgwValueDef;
  TObject* LinkedObject() const override;
  bool KeepsValue() const override { return true; }
  TgwValueDef* MainDef() const;
};

class TgwValueDefs : public TObject {
  GW_CLASS(TgwValueDefs, TObject)

public:
  using TCreateArgs = std::tuple<TgwDataStorage*>;

  explicit TgwValueDefs(TgwDataStorage* AStorage) : FStorage(AStorage) {}
  ~TgwValueDefs() override;

  // Tells the storage (its DefsChanged hook).
  virtual void DefChanged(TgwValueDef* Def, bool NeedsRelayout);
  virtual TClassOf<TgwValueDef> DefClass() const;
  // Lays every definition out from StartOffset and moves the values of
  // existing buffers to the new layout.
  virtual void LayOutAll(Integer StartOffset);

  // Appends a new definition (a main one after its internal twin) and widens
  // the buffers for it.
  TgwValueDef* AddDef(TgwValueTypeClass AValueTypeClass, bool AStored, bool ATextStored,
                      TObject* ALink);
  // Destroys the definitions from the last to the first.
  void FreeAll();
  Integer DefCount() const { return FDefs.Count(); }
  // In the stream order while the storage has one.
  TgwValueDef* DefAt(Integer Index) const;
  Integer IndexOf(const TgwValueDef* Def) const;
  Integer KeptCount() const;
  TgwDataStorage* Storage() const { return FStorage; }
  Integer StartOffset() const { return FStartOffset; }
  Integer RecordSize() const { return FRecordSize; }
  bool IsInternal() const { return FInternal; }

protected:
  bool FInternal = false;

private:
  friend class TgwValueDef;
  friend class TgwDataStorage;
  void Detach(TgwValueDef* Def);

  TgwDataStorage* FStorage;
  TOwningList<TgwValueDef> FDefs;
  Integer FStartOffset = 0;
  Integer FRecordSize = 0;
};

class TgwInternalValueDefs : public TgwValueDefs {
  GW_CLASS(TgwInternalValueDefs, TgwValueDefs)

public:
  explicit TgwInternalValueDefs(TgwDataStorage* AStorage) : TgwValueDefs(AStorage) {
    FInternal = true;
  }
  TClassOf<TgwValueDef> DefClass() const override;
  // The last internal definition linked to AObject, or nullptr.
  TgwInternalValueDef* FindForLink(const TObject* AObject) const;
  void DropForLink(const TObject* AObject);
};

// --- Value-definition readers -----------------------------------------------------

class TgwValueDefReader : public TObject {
  GW_CLASS(TgwValueDefReader, TObject)

public:
  TgwValueDefReader() = default;
  virtual String TextFor(TgwValueDef* Def);
  virtual Variant ValueFor(TgwValueDef* Def);
  virtual bool SkipsDef(TgwValueDef* Def);
};

// --- Data storage -----------------------------------------------------------------

using TgwValueDefCompare = Integer (*)(TgwValueDef* A, TgwValueDef* B);
using TgwValueDefProc = void (*)(TObject* Controller, TgwValueDef* Def, Integer RecordIndex,
                                 TgwValueDefReader* Reader, Pointer Extra);

// Record indexes 0, 1, ... address data records; -1, -2, ... internal
// records. An index outside the records raises EListError.
class TgwDataStorage : public TObject {
  GW_CLASS(TgwDataStorage, TObject)

public:
  TgwDataStorage();
  ~TgwDataStorage() override;

  virtual void LayOutDefs(TgwValueDefs* Defs);
  virtual void DefsChanged(TgwValueDef* Def, bool NeedsRelayout);
  virtual TgwValueDefs* DefsForRecord(Integer RecordIndex) const;

  TgwValueDefs* ValueDefs() const { return FValueDefs.get(); }
  TgwInternalValueDefs* InternalValueDefs() const { return FInternalDefs.get(); }
  // Grows with every change of the records or their values: what is built
  // from the values is fresh while it stays the same.
  Cardinal ChangeCount() const { return FChangeCount; }
  Integer HeaderSize() const { return FKeepsRecordIds ? 5 : 1; }

  // --- Records ---
  Integer CountOfRecords() const { return FRecords.Count; }
  Integer CountOfInternalRecords() const { return FInternalRecords.Count; }
  void ResizeRecords(Integer Count);
  Integer AddRecordSlot();
  void InsertRecordSlot(Integer Index);
  void RemoveRecord(Integer Index);
  Integer NewInternalRecord();
  void FreeInternalRecord(Integer Index);
  void DropInternalRecords();
  void DropRecordBuffers(bool EmptyList);
  void Reset(bool KeepInternal);
  bool HasBuffer(Integer RecordIndex) const;
  bool KeepsRecordIds() const { return FKeepsRecordIds; }
  void SetKeepsRecordIds(bool Value);
  bool ValuesKeptOnly() const { return FValuesKeptOnly; }
  void SetValuesKeptOnly(bool Value);
  void PrepareLoad() {}
  // Gives back what the columns reserved while records were appended.
  void FinishLoad();

  // --- Values ---
  Variant ReadValue(Integer RecordIndex, TgwValueDef* Def) const;
  void WriteValue(Integer RecordIndex, TgwValueDef* Def, const Variant& Value);
  String ReadText(Integer RecordIndex, TgwValueDef* Def) const;
  // ReadText of many records (Texts as long as RecordIndexes).
  void ReadTexts(TgwValueDef* Def, std::span<const Integer> RecordIndexes,
                 std::span<String> Texts) const;
  void WriteText(Integer RecordIndex, TgwValueDef* Def, const String& Text);
  Integer CompareRecordValues(Integer RecordA, Integer RecordB, TgwValueDef* Def) const;
  // True when the value is null; otherwise Value is the resolved address for
  // TgwValueDef::CompareWithFlags.
  bool ValueForCompare(Integer RecordIndex, TgwValueDef* Def, const void*& Value) const;
  // The column of a main definition for a pass over the data records
  // (nullptr when the definition keeps no value); valid until the storage
  // changes.
  const TgwValueColumn* ColumnOf(const TgwValueDef* Def) const;
  Integer RecordIdOf(Integer RecordIndex);
  void SetRecordIdOf(Integer RecordIndex, Integer Id);
  void FillRecord(Integer RecordIndex, TgwValueDefReader* Reader);
  void ForEachValueDef(Integer RecordIndex, Pointer Extra, TgwValueDefReader* Reader,
                       TObject* Controller, TgwValueDefProc Callback);

  // --- Record stream ---
  // Sorts a copy of the main definitions (the platform list's sort); while it
  // exists DefAt and the record stream follow it.
  void OpenStreamOrder(TgwValueDefCompare Compare);
  void CloseStreamOrder();
  bool HasStreamOrder() const { return FStreamOrder != nullptr; }
  void SaveToStream(Integer RecordIndex, TStream* Stream);
  // Reads one record whole before changing anything: a malformed record
  // raises EReadError "Stream read error" and leaves the record as it was.
  // Object values are not in the stream: a loaded record keeps its objects.
  void LoadFromStream(Integer RecordIndex, TStream* Stream);

  // Fired after DropInternalRecords (Sender = the storage).
  GW_EVENT_PROPERTY(TNotifyEvent, OnInternalRecordsDropped)

private:
  friend class TgwValueDefs;
  friend class TgwValueDef;

  // The records of one kind (data or internal), beside their columns.
  struct TRecordSlots {
    Integer Count = 0;
    TgwRecordBits Buffers;    // the record has a buffer
    std::vector<Integer> Ids; // while ids are kept
    std::vector<Byte> Flags;  // internal records: in use
  };
  // A definition's part is there or gone, with its text slots, as its
  // layout says.
  void MatchColumns(TgwValueDefs* Defs);
  void DropColumn(TgwValueDef* Def);
  TRecordSlots& SlotsOf(bool Internal) { return Internal ? FInternalRecords : FRecords; }
  const TRecordSlots& SlotsOf(bool Internal) const {
    return Internal ? FInternalRecords : FRecords;
  }
  // The slot of a record in its kind; raises EListError outside the records.
  Integer SlotOf(Integer RecordIndex) const;
  void InsertSlots(bool Internal, Integer At, Integer Count);
  void EraseSlot(bool Internal, Integer At);
  // Releases the slots from Count on and drops them.
  void TruncateSlots(bool Internal, Integer Count);
  void ReleaseSlot(bool Internal, Integer Slot);
  void ReleaseBuffer(Integer RecordIndex);
  void ReleaseAll(bool Internal);
  bool HasBufferAt(bool Internal, Integer Slot) const {
    return SlotsOf(Internal).Buffers.Get(Slot);
  }
  void MakeBuffer(Integer RecordIndex);
  // The definition serving RecordIndex's kind (a main definition's twin for an
  // internal record), or nullptr when it has none there or keeps no value.
  TgwValueDef* DefFor(Integer RecordIndex, TgwValueDef* Def) const;
  // The text of a slot of Target (the definition DefFor gives; nil: none).
  String TextAt(const TgwValueDef* Target, bool Internal, Integer Slot) const;
  void AssignNewId(Integer RecordIndex);
  void GiveIdsAgain();
  void ResizeIds();

  std::unique_ptr<TgwValueDefs> FValueDefs;
  std::unique_ptr<TgwInternalValueDefs> FInternalDefs;
  TRecordSlots FRecords;
  TRecordSlots FInternalRecords;
  Integer FRecordIdCounter = 1;
  bool FKeepsRecordIds = false;
  bool FValuesKeptOnly = false;
  Cardinal FChangeCount = 0;
  bool FDestroying = false;
  std::unique_ptr<std::vector<TgwValueDef*>> FStreamOrder;
  TNotifyEvent FOnInternalRecordsDropped;
};

// --- Lookup list ------------------------------------------------------------------

struct TgwLookupListItem {
  Variant Value;
  String Text;
};

// Value-to-text entries kept sorted by value (gwCompareVariants).
class TgwLookupList {
public:
  Integer Count() const { return Integer(FEntries.size()); }
  void DropAllEntries() { FEntries.clear(); }
  // Binary search: true and the entry's index, or false and the index where
  // the value would go.
  bool LocateValue(const Variant& Value, Integer& Index) const;
  void InsertEntry(Integer Index, const Variant& Value, const String& Text);
  TgwLookupListItem* EntryAt(Integer Index) const;

private:
  std::vector<std::unique_ptr<TgwLookupListItem>> FEntries;
};

// --- Unit -------------------------------------------------------------------------

// Registers the fourteen value types; finalisation unregisters them in reverse
// and frees the registry.
TUnit gwDataStorageUnit();
