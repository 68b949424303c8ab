#include "gwFilterSqlVectors.h"

#include "platform/rtl/Format.h"

std::vector<String> SplitVectorLine(const String& Line) {
  std::vector<String> Parts;
  size_t Start = 0;
  for (;;) {
    const size_t At = Line.find(' ', Start);
    Parts.push_back(Line.substr(Start, At - Start));
    if (At == String::npos) return Parts;
    Start = At + 1;
  }
}

Variant VectorScalar(const String& Code) {
  if (Code == "n") return Null();
  const String Text = Code.substr(2);
  switch (Code[0]) {
  case 'i':
    return StrToInt(Text);
  case 'r':
    return StrToFloat(Text);
  default:
    return Text;
  }
}

Variant VectorValue(const String& Code) {
  if (!Code.starts_with("a:")) return VectorScalar(Code);
  std::vector<Variant> Elements;
  size_t Start = 2;
  for (;;) {
    const size_t At = Code.find(',', Start);
    Elements.push_back(VectorScalar(Code.substr(Start, At - Start)));
    if (At == String::npos) break;
    Start = At + 1;
  }
  Variant Array = VarArrayCreate({0, Integer(Elements.size()) - 1}, varVariant);
  for (size_t I = 0; I < Elements.size(); ++I)
    VarArrayPut(Array, Elements[I], Integer(I));
  return Array;
}
