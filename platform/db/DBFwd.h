#pragma once
// Declarations of the dataset framework's classes.
// A header that only names these (pointers, references, parameters) includes
// this one instead of their full headers.

class TBlobField;
class TDataLink;
class TDataSet;
class TDataSource;
class TField;
class TFieldDef;
class TFieldDefs;
class TFields;
class TNumericField;
class TStringField;
