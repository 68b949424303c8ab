#pragma once
// The dataset framework's shared vocabulary: field types, dataset states,
// data events, the small option sets, bookmarks and the database error.

#include <initializer_list>

#include "platform/classes/Alignment.h"
#include "platform/classes/Objects.h"
#include "platform/classes/Sets.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Types.h"

class TComponent;
class TDataSet;
class TField;

GW_DECLARE_EXCEPTION(EDatabaseError, Exception);

// Raises EDatabaseError; a named Component prefixes the message ("Name: ...").
[[noreturn]] void DatabaseError(const String& Message, TComponent* Component = nullptr);
[[noreturn]] void DatabaseErrorFmt(const String& Message, std::initializer_list<TVarRec> Args,
                                   TComponent* Component = nullptr);

// In the platform's ordinal order (streams and tables index by it).
GW_ENUM(TFieldType, ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat,
        ftCurrency, ftBCD, ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob,
        ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor,
        ftFixedChar, ftWideString, ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob,
        ftOraClob, ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd,
        ftFixedWideChar, ftWideMemo, ftOraTimeStamp, ftOraInterval);
using TFieldTypes = TSet<TFieldType>;
// "String", "Integer", ... as the platform names the types in messages.
extern const char* const FieldTypeNames[ftOraInterval + 1];

GW_ENUM(TDataSetState, dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter,
        dsNewValue, dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening);
using TDataSetStates = TSet<TDataSetState>;
inline constexpr TDataSetStates dsEditModes{dsEdit, dsInsert, dsSetKey};
inline constexpr TDataSetStates dsWriteModes{dsEdit,   dsInsert,   dsSetKey,      dsCalcFields,
                                             dsFilter, dsNewValue, dsInternalCalc};

GW_ENUM(TDataEvent, deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
        deUpdateRecord, deUpdateState, deCheckBrowseMode, dePropertyChange, deFieldListChange,
        deFocusControl, deParentScroll, deConnectChange, deReconcileError, deDisabledStateChange);

// What DataEvent's Info carries, typed at both ends: deFieldChange and
// deRecordChange the changed field (nil: the whole record), deFocusControl
// the address of the field to focus (a link that focused it sets it to nil).
class TField;
inline NativeInt DataEventInfo(TField* Field) {
  return reinterpret_cast<NativeInt>(Field);
}
inline NativeInt DataEventInfo(TField** FocusField) {
  return reinterpret_cast<NativeInt>(FocusField);
}
inline TField* DataEventField(NativeInt Info) {
  return reinterpret_cast<TField*>(Info);
}
inline TField** DataEventFocusField(NativeInt Info) {
  return reinterpret_cast<TField**>(Info);
}

GW_ENUM(TFieldKind, fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate);
using TFieldKinds = TSet<TFieldKind>;

GW_ENUM(TLocateOption, loCaseInsensitive, loPartialKey);
using TLocateOptions = TSet<TLocateOption>;
GW_ENUM(TFilterOption, foCaseInsensitive, foNoPartialCompare);
using TFilterOptions = TSet<TFilterOption>;

enum TGetMode { gmCurrent, gmNext, gmPrior };
enum TGetResult { grOK, grBOF, grEOF, grError };
enum TResyncModeItem { rmExact, rmCenter };
using TResyncMode = TSet<TResyncModeItem>;
enum TBookmarkFlag { bfCurrent, bfBOF, bfEOF, bfInserted };
enum TDataAction { daFail, daAbort, daRetry };
GW_ENUM(TBlobStreamMode, bmRead, bmWrite, bmReadWrite);

// A record buffer: raw bytes laid out by the dataset.
using TRecordBuffer = Byte*;
// Bookmarks are opaque bytes (empty: none). Their text form compares the
// same way, for holders that keep them in strings.
using TBookmark = TBytes;

// Event signatures.
using TDataSetNotifyEvent = TEvent<void(TDataSet* DataSet)>;
using TDataSetErrorEvent = TEvent<void(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action)>;
using TFilterRecordEvent = TEvent<void(TDataSet* DataSet, bool& Accept)>;
using TFieldNotifyEvent = TEvent<void(TField* Sender)>;
using TFieldGetTextEvent = TEvent<void(TField* Sender, String& Text, bool DisplayText)>;
using TFieldSetTextEvent = TEvent<void(TField* Sender, const String& Text)>;

struct TUnit;
// The unit's initialisation registers the data source and the field classes
// for form descriptions; its finalisation takes them out again.
TUnit DBUnit();

// Splits "A;B; C" at each ';' (names are trimmed): the platform's field-name
// extraction. Pos is the byte position to start at; it moves past the name.
String ExtractFieldName(const String& Fields, Integer& Pos);
