#pragma once
// The value part of a memory-table cell: its size per field type, its typed
// three-way comparison, and conversions between cells and variants. Values
// are kept in the record-buffer forms the dataset framework's fields read.

#include "platform/db/DB.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variants.h"

// UTF-8 needs up to four bytes per character: a record buffer's string cell
// of Size characters reserves room for any script plus the terminating zero
// (stored rows keep only the actual bytes).
constexpr Integer zbUtf8MaxCharBytes = 4;

// The largest row block: its offsets and sizes stay Integers.
constexpr Int64 zbMaxRowBytes = Int64(1) << 30;

// Bytes of a cell's value part for a field of this type; Size is the
// field's Size (characters for strings). NativeSize is the framework's
// buffer size for the other types. A string size past zbMaxRowBytes raises
// the platform's invalid-size error.
Integer zbCellDataSize(TFieldType DataType, Integer Size, Integer NativeSize);

// The fixed size of a type's value in the framework's record buffers (0 for
// strings and the blob types, which have none).
Integer zbNativeDataSize(TFieldType DataType);

// Three-way comparison of two value parts of one type (nullptr: no value;
// a missing value sorts first). Every type compares totally, so sorting
// with it is a strict weak ordering (a NaN sorts after every number).
Integer zbCompareCells(TFieldType DataType, const Byte* A, const Byte* B, bool CaseInsensitive);

// Locale string comparison under the current locale, for zero-terminated
// UTF-8 and UTF-16 values; -1, 0 or 1.
Integer zbCompareText(const char* A, const char* B, bool CaseInsensitive);
// Wide values are read unit by unit with memcpy: cells may sit at odd offsets.
Integer zbCompareWideText(const Byte* A, const Byte* B, bool CaseInsensitive);

// Whether a value part can be what its type says: date, time and time-stamp
// cells must hold a date of years 1 to 9999 and a time of day, BCD cells
// decimal digits (a BCD field's value within its currency range).
bool zbIsValidCell(TFieldType DataType, const Byte* Value);

// Copies at most MaxChars characters of Source (never splitting one) into
// Dest, zero-terminated; Dest has room for MaxChars * 4 + 1 bytes.
void zbStoreText(Byte* Dest, const char* Source, size_t SourceBytes, Integer MaxChars);
// The same for UTF-16: at most MaxUnits code units (a surrogate pair is not
// split), zero-terminated; Dest has room for MaxUnits + 1 units. Source and
// Dest need no alignment.
void zbStoreWideText(Byte* Dest, const Byte* Source, size_t SourceUnits, Integer MaxUnits);
// Units before the terminating zero (at most MaxUnits) of a wide value.
size_t zbWideLength(const Byte* Value, size_t MaxUnits);

// Characters of a zero-terminated value (strings), for the partial-key rule.
size_t zbTextLength(TFieldType DataType, const Byte* Value);
// Compares the first Count characters of Value with Key (both of the
// string's type); Key holds exactly Count characters.
Integer zbCompareTextPrefix(TFieldType DataType, const Byte* Key, const Byte* Value, size_t Count,
                            bool CaseInsensitive);

// A value converted into a cell's value part of the type; false for Null or
// Unassigned (no value). Size is the field's Size; Dest has
// zbCellDataSize bytes. Raises the platform's conversion errors.
bool zbVariantToCell(const Variant& Value, TFieldType DataType, Integer Size, Byte* Dest);
// The cell's value as a variant (Null for types without a conversion).
Variant zbCellToVariant(TFieldType DataType, const Byte* Value);
