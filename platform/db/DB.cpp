#include "platform/db/DB.h"

#include <vector>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Components.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

const char* const FieldTypeNames[ftOraInterval + 1] = {
    "Unknown",    "String",     "SmallInt",      "Integer",     "Word",         "Boolean",
    "Float",      "Currency",   "BCD",           "Date",        "Time",         "DateTime",
    "Bytes",      "VarBytes",   "AutoInc",       "Blob",        "Memo",         "Graphic",
    "FmtMemo",    "ParadoxOle", "dBaseOle",      "TypedBinary", "Cursor",       "FixedChar",
    "WideString", "LargeInt",   "ADT",           "Array",       "Reference",    "DataSet",
    "OraBlob",    "OraClob",    "Variant",       "Interface",   "IDispatch",    "Guid",
    "TimeStamp",  "FMTBcd",     "FixedWideChar", "WideMemo",    "OraTimeStamp", "OraInterval"};

void DatabaseError(const String& Message, TComponent* Component) {
  if (Component && !Component->Name().empty())
    throw EDatabaseError(Component->Name() + ": " + Message);
  throw EDatabaseError(Message);
}

void DatabaseErrorFmt(const String& Message, std::initializer_list<TVarRec> Args,
                      TComponent* Component) {
  DatabaseError(Format(Message, Args), Component);
}

String ExtractFieldName(const String& Fields, Integer& Pos) {
  size_t Start = size_t(Pos);
  size_t End = Start;
  while (End < Fields.size() && Fields[End] != ';')
    ++End;
  String Name = Trim(Fields.substr(Start, End - Start));
  Pos = Integer(End < Fields.size() ? End + 1 : End);
  return Name;
}

namespace {

std::vector<TClass> StreamedClasses() {
  return {TDataSource::StaticClass(),      TStringField::StaticClass(),
          TWideStringField::StaticClass(), TGuidField::StaticClass(),
          TSmallintField::StaticClass(),   TIntegerField::StaticClass(),
          TWordField::StaticClass(),       TAutoIncField::StaticClass(),
          TLargeintField::StaticClass(),   TFloatField::StaticClass(),
          TCurrencyField::StaticClass(),   TBCDField::StaticClass(),
          TFMTBCDField::StaticClass(),     TBooleanField::StaticClass(),
          TDateField::StaticClass(),       TTimeField::StaticClass(),
          TDateTimeField::StaticClass(),   TSQLTimeStampField::StaticClass(),
          TBytesField::StaticClass(),      TVarBytesField::StaticClass(),
          TBlobField::StaticClass(),       TMemoField::StaticClass(),
          TWideMemoField::StaticClass(),   TGraphicField::StaticClass(),
          TVariantField::StaticClass(),    TAggregateField::StaticClass()};
}

} // namespace

TUnit DBUnit() {
  return TUnit{"DB",
               [] {
                 for (TClass Each : StreamedClasses())
                   RegisterClass(Each);
               },
               [] {
                 for (TClass Each : StreamedClasses())
                   UnRegisterClass(Each);
               }};
}
