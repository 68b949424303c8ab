#pragma once
// Declarations of the run-time library's classes and records.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class Exception;
class TBytesStream;
class TCustomMemoryStream;
class TFileStream;
class TList;
class TMemoryStream;
class TStream;
class TStringStream;
class TVarRec;
class Variant;
struct Currency;
struct TBcd;
struct TFormatSettings;
struct TLocaleInfo;
struct TPoint;
struct TRect;
struct TResStringRec;
struct TSize;
struct TSQLTimeStamp;
struct TTimeStamp;
