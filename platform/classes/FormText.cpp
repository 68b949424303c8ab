#include "platform/classes/FormText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/classes/ClassesConsts.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Resources.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace {

// --- Text to binary -------------------------------------------------------------

enum class TToken { End, Symbol, Ident, Integer, Float, String };

class TTextParser {
public:
  explicit TTextParser(const String& Text) : FText(Text) { Next(); }

  TToken Token() const { return FToken; }
  char Symbol() const { return FToken == TToken::Symbol ? FSymbol : '\0'; }
  const String& Text() const { return FTokenText; }
  Int64 IntValue() const { return FInt; }
  Extended FloatValue() const { return FFloat; }
  char FloatSuffix() const { return FSuffix; }
  Integer Line() const { return FTokenLine; }
  bool IsIdent(const char* Word) const {
    return FToken == TToken::Ident && SameText(FTokenText, Word);
  }

  void Next();
  // Hex digits up to '}' (the '{' already taken); the token after it is read.
  TBytes BinaryUntilBrace();

  // The object and property being converted, for messages.
  String Context;

  [[noreturn]] void Error(const String& Message) const {
    String Text = Format(LoadResString(&SSyntaxError), {Message});
    if (!Context.empty()) Text = Format(LoadResString(&SErrorReading), {Context, Text});
    throw EReadError(Format(LoadResString(&SAtLine), {Text, FTokenLine}));
  }
  [[noreturn]] void Error(const TResStringRec* Message) const { Error(LoadResString(Message)); }
  [[noreturn]] void Expected(const String& What) const {
    Error(Format(LoadResString(&SExpectedFound), {What, Describe()}));
  }
  [[noreturn]] void Expected(const TResStringRec* What) const { Expected(LoadResString(What)); }
  String Describe() const {
    switch (FToken) {
    case TToken::End:
      return LoadResString(&SEndOfFile);
    case TToken::Symbol:
      return String("'") + FSymbol + "'";
    case TToken::String:
      return LoadResString(&SStringToken);
    default:
      return "'" + FTokenText + "'";
    }
  }

private:
  char At(size_t P) const { return P < FText.size() ? FText[P] : '\0'; }
  void SkipBlanks();
  void ReadNumber();
  void ReadString();

  const String& FText;
  size_t FPos = 0;
  Integer FLine = 1;
  TToken FToken = TToken::End;
  char FSymbol = '\0';
  String FTokenText;
  Int64 FInt = 0;
  Extended FFloat = 0;
  char FSuffix = '\0';
  Integer FTokenLine = 1;
};

bool IsIdentStart(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}
bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}
bool IsHexDigit(char C) {
  return IsDigit(C) || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
}
int HexValue(char C) {
  return IsDigit(C) ? C - '0' : (C >= 'a' ? C - 'a' + 10 : C - 'A' + 10);
}

void TTextParser::SkipBlanks() {
  while (FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) <= ' ') {
    if (FText[FPos] == '\n') ++FLine;
    ++FPos;
  }
}

void TTextParser::Next() {
  SkipBlanks();
  FTokenLine = FLine;
  FTokenText.clear();
  char C = At(FPos);
  if (FPos >= FText.size()) {
    FToken = TToken::End;
  } else if (IsIdentStart(C)) {
    size_t Start = FPos;
    while (IsIdentStart(At(FPos)) || IsDigit(At(FPos)) ||
           (At(FPos) == '.' && IsIdentStart(At(FPos + 1))))
      ++FPos;
    FTokenText = FText.substr(Start, FPos - Start);
    FToken = TToken::Ident;
    // The binary form keeps names in at most 255 bytes.
    if (FTokenText.size() > 255) Error(&SIdentifierTooLong);
  } else if (IsDigit(C) || C == '$' ||
             ((C == '-' || C == '+') && (IsDigit(At(FPos + 1)) || At(FPos + 1) == '$'))) {
    ReadNumber();
  } else if (C == '\'' || C == '#') {
    ReadString();
  } else {
    FToken = TToken::Symbol;
    FSymbol = C;
    ++FPos;
  }
}

void TTextParser::ReadNumber() {
  size_t Start = FPos;
  bool Negative = At(FPos) == '-';
  if (At(FPos) == '-' || At(FPos) == '+') ++FPos;
  if (At(FPos) == '$') {
    ++FPos;
    size_t Digits = FPos;
    UInt64 Value = 0;
    while (IsHexDigit(At(FPos))) {
      if (FPos - Digits >= 16) Error(&SNumberTooLarge);
      Value = Value * 16 + UInt64(HexValue(At(FPos++)));
    }
    if (FPos == Digits) Error(&SHexDigitsExpected);
    FInt = static_cast<Int64>(Value);
    if (Negative) FInt = -FInt;
    FToken = TToken::Integer;
    return;
  }
  while (IsDigit(At(FPos)))
    ++FPos;
  bool IsFloat = false;
  if (At(FPos) == '.' && IsDigit(At(FPos + 1))) {
    IsFloat = true;
    ++FPos;
    while (IsDigit(At(FPos)))
      ++FPos;
  }
  if ((At(FPos) == 'e' || At(FPos) == 'E') &&
      (IsDigit(At(FPos + 1)) ||
       ((At(FPos + 1) == '+' || At(FPos + 1) == '-') && IsDigit(At(FPos + 2))))) {
    IsFloat = true;
    FPos += 2;
    while (IsDigit(At(FPos)))
      ++FPos;
  }
  const char* First = FText.data() + Start + (At(Start) == '+' ? 1 : 0);
  const char* Last = FText.data() + FPos;
  // Kept for values that must not pass through a binary float (currency).
  FTokenText.assign(First, Last);
  // A type suffix may follow any number and makes it a float: a whole date
  // reads as "45000d", a whole currency value as "5c".
  FSuffix = '\0';
  if (char S = At(FPos); S == 's' || S == 'S' || S == 'c' || S == 'C' || S == 'd' || S == 'D') {
    FSuffix = static_cast<char>(S | 0x20);
    IsFloat = true;
    ++FPos;
  }
  if (IsFloat) {
    auto [Ptr, Ec] = std::from_chars(First, Last, FFloat);
    if (Ec != std::errc() || Ptr != Last) Error(&SInvalidNumber);
    FToken = TToken::Float;
  } else {
    auto [Ptr, Ec] = std::from_chars(First, Last, FInt);
    if (Ec != std::errc() || Ptr != Last) Error(&SInvalidNumber);
    FToken = TToken::Integer;
  }
  if (IsIdentStart(At(FPos)) || IsDigit(At(FPos))) Error(&SInvalidNumber);
}

// Quoted parts, #nnn codes and '+' joins make one string (UTF-8). Codes
// count UTF-16 units: a character beyond them comes as a surrogate pair of
// codes, which makes one character.
void TTextParser::ReadString() {
  String Result;
  char32_t HighSurrogate = 0;
  for (;;) {
    char C = At(FPos);
    if (C == '\'') {
      if (HighSurrogate) Error(&SInvalidCharCode);
      ++FPos;
      for (;;) {
        if (FPos >= FText.size() || At(FPos) == '\n' || At(FPos) == '\r')
          Error(&SUnterminatedString);
        if (At(FPos) == '\'') {
          if (At(FPos + 1) != '\'') break;
          ++FPos;
        }
        Result += FText[FPos++];
      }
      ++FPos;
    } else if (C == '#') {
      ++FPos;
      UInt64 Code = 0;
      size_t Digits = FPos;
      if (At(FPos) == '$') {
        Digits = ++FPos;
        while (IsHexDigit(At(FPos)) && Code <= 0x10FFFF)
          Code = Code * 16 + UInt64(HexValue(At(FPos++)));
      } else {
        while (IsDigit(At(FPos)) && Code <= 0x10FFFF)
          Code = Code * 10 + UInt64(At(FPos++) - '0');
      }
      if (FPos == Digits || Code > 0x10FFFF) Error(&SInvalidCharCode);
      const bool IsHigh = Code >= 0xD800 && Code <= 0xDBFF;
      const bool IsLow = Code >= 0xDC00 && Code <= 0xDFFF;
      if (IsLow != (HighSurrogate != 0)) Error(&SInvalidCharCode);
      if (IsHigh) {
        HighSurrogate = static_cast<char32_t>(Code);
        continue;
      }
      if (IsLow) {
        Code = 0x10000 + ((HighSurrogate - 0xD800) << 10) + (Code - 0xDC00);
        HighSurrogate = 0;
      }
      Result += Code < 0x80 ? String(1, static_cast<char>(Code))
                            : Utf8EncodeChar(static_cast<char32_t>(Code));
    } else {
      // A '+' joins the next part, possibly on the next line.
      size_t SavedPos = FPos;
      Integer SavedLine = FLine;
      SkipBlanks();
      if (At(FPos) == '+') {
        ++FPos;
        SkipBlanks();
        if (At(FPos) == '\'' || At(FPos) == '#') continue;
        Error(&SStringExpectedAfterPlus);
      }
      if (HighSurrogate) Error(&SInvalidCharCode);
      FPos = SavedPos;
      FLine = SavedLine;
      break;
    }
  }
  FTokenText = std::move(Result);
  FToken = TToken::String;
}

TBytes TTextParser::BinaryUntilBrace() {
  TBytes Result;
  int High = -1;
  for (;;) {
    char C = At(FPos);
    if (FPos >= FText.size()) Error(&SBraceExpected);
    ++FPos;
    if (C == '}') break;
    if (C == '\n') ++FLine;
    if (static_cast<unsigned char>(C) <= ' ') continue;
    if (!IsHexDigit(C)) Error(&SInvalidBinary);
    if (High < 0) {
      High = HexValue(C);
    } else {
      Result.push_back(static_cast<Byte>(High * 16 + HexValue(C)));
      High = -1;
    }
  }
  if (High >= 0) Error(&SOddHexDigits);
  Next();
  return Result;
}

class TTextToBinary {
public:
  TTextToBinary(TTextParser& Parser, TWriter& Writer, TStream& Output,
                std::vector<std::pair<Int64, Integer>>* LineMap)
      : FParser(Parser), FWriter(Writer), FOutput(Output), FLineMap(LineMap) {}

  void ConvertObject(const String& OwnerPath);

private:
  void Mark() {
    if (FLineMap) FLineMap->emplace_back(FOutput.Position(), FParser.Line());
  }
  bool AtObject() const {
    return FParser.IsIdent("object") || FParser.IsIdent("inherited") || FParser.IsIdent("inline");
  }
  void ExpectSymbol(char C) {
    if (FParser.Symbol() != C) FParser.Expected(String("'") + C + "'");
    FParser.Next();
  }
  String ExpectIdent() {
    if (FParser.Token() != TToken::Ident) FParser.Expected(&SIdentifierToken);
    String Result = FParser.Text();
    FParser.Next();
    return Result;
  }
  void ConvertProperty(const String& ObjectPath);
  void ConvertValue();
  void ConvertCollection();

  TTextParser& FParser;
  TWriter& FWriter;
  TStream& FOutput;
  std::vector<std::pair<Int64, Integer>>* FLineMap;
  Integer FNesting = 0;
};

// Objects, lists and collections nest no deeper than the binary reader
// accepts, so that no input exhausts the stack.
class TTextNesting {
public:
  TTextNesting(Integer& Nesting, const TTextParser& Parser) : FNesting(Nesting) {
    if (++FNesting > TReader::MaxNesting) {
      --FNesting;
      Parser.Error(&SNestingTooDeep);
    }
  }
  ~TTextNesting() { --FNesting; }
  TTextNesting(const TTextNesting&) = delete;
  TTextNesting& operator=(const TTextNesting&) = delete;

private:
  Integer& FNesting;
};

void TTextToBinary::ConvertObject(const String& OwnerPath) {
  TTextNesting Nesting(FNesting, FParser);
  if (!AtObject()) FParser.Expected("'object'");
  TFilerFlags Flags = 0;
  if (FParser.IsIdent("inherited")) Flags |= ffInherited;
  if (FParser.IsIdent("inline")) Flags |= ffInline;
  Mark();
  FParser.Next();
  String Name, ClassName = ExpectIdent();
  if (FParser.Symbol() == ':') {
    FParser.Next();
    Name = ClassName;
    // A component's name is one identifier (dots are for the class).
    if (!IsValidIdent(Name)) FParser.Error(Format(LoadResString(&SInvalidName), {Name}));
    ClassName = ExpectIdent();
  }
  String Path = OwnerPath.empty() ? Name : OwnerPath + "." + Name;
  FParser.Context = Path;
  Integer ChildPos = 0;
  if (FParser.Symbol() == '[') {
    FParser.Next();
    if (FParser.Token() != TToken::Integer) FParser.Expected(&SIntegerToken);
    ChildPos = static_cast<Integer>(FParser.IntValue());
    Flags |= ffChildPos;
    FParser.Next();
    ExpectSymbol(']');
  }
  FWriter.WritePrefix(Flags, ChildPos, ClassName);
  FWriter.WriteStr(ClassName);
  FWriter.WriteStr(Name);
  while (!AtObject() && !FParser.IsIdent("end"))
    ConvertProperty(Path);
  FWriter.WriteListEnd();
  while (AtObject())
    ConvertObject(Path);
  FWriter.WriteListEnd();
  FParser.Context = Path;
  if (!FParser.IsIdent("end")) FParser.Expected("'end'");
  FParser.Next();
}

void TTextToBinary::ConvertProperty(const String& ObjectPath) {
  // A collection item's property named like the word that opens an object
  // would end the property list when the binary form is read as text.
  if (FParser.Token() != TToken::Ident || AtObject()) FParser.Expected(&SIdentifierToken);
  FParser.Context = ObjectPath + "." + FParser.Text();
  Mark();
  FWriter.WriteStr(FParser.Text());
  FParser.Next();
  ExpectSymbol('=');
  ConvertValue();
  FParser.Context = ObjectPath;
}

void TTextToBinary::ConvertValue() {
  TTextNesting Nesting(FNesting, FParser);
  switch (FParser.Token()) {
  case TToken::Integer:
    FWriter.WriteInteger(FParser.IntValue());
    FParser.Next();
    return;
  case TToken::Float: {
    Extended Value = FParser.FloatValue();
    switch (FParser.FloatSuffix()) {
    case 's':
      FWriter.WriteSingle(static_cast<Single>(Value));
      break;
    case 'c': {
      // Exactly from the decimal digits: a long double would round large values.
      Currency C;
      if (!TryStrToCurr(FParser.Text(), C, TFormatSettings())) {
        FParser.Error(&SCurrencyOutOfRange);
      }
      FWriter.WriteCurrency(C);
      break;
    }
    case 'd':
      FWriter.WriteDate(static_cast<TDateTime>(Value));
      break;
    default:
      FWriter.WriteFloat(Value);
    }
    FParser.Next();
    return;
  }
  case TToken::String:
    FWriter.WriteString(FParser.Text());
    FParser.Next();
    return;
  case TToken::Ident:
    FWriter.WriteIdent(FParser.Text());
    FParser.Next();
    return;
  case TToken::Symbol:
    break;
  case TToken::End:
    FParser.Expected(&SValueToken);
  }
  switch (FParser.Symbol()) {
  case '[':
    FParser.Next();
    FWriter.WriteValue(vaSet);
    if (FParser.Symbol() != ']') {
      for (;;) {
        // The elements of a set of small numbers are numbers.
        if (FParser.Token() == TToken::Integer && FParser.IntValue() >= 0 &&
            FParser.IntValue() < 64) {
          FWriter.WriteStr(IntToStr(FParser.IntValue()));
          FParser.Next();
        } else {
          FWriter.WriteStr(ExpectIdent());
        }
        if (FParser.Symbol() == ']') break;
        ExpectSymbol(',');
      }
    }
    FParser.Next();
    FWriter.WriteStr(String());
    return;
  case '(':
    FParser.Next();
    FWriter.WriteListBegin();
    while (FParser.Symbol() != ')')
      ConvertValue();
    FParser.Next();
    FWriter.WriteListEnd();
    return;
  case '<':
    FParser.Next();
    ConvertCollection();
    return;
  case '{': {
    TBytes Data = FParser.BinaryUntilBrace();
    FWriter.WriteBinary(Data.data(), static_cast<Integer>(Data.size()));
    return;
  }
  default:
    FParser.Expected(&SValueToken);
  }
}

void TTextToBinary::ConvertCollection() {
  FWriter.WriteValue(vaCollection);
  String Context = FParser.Context;
  while (FParser.Symbol() != '>') {
    if (!FParser.IsIdent("item")) FParser.Expected("'item'");
    Mark();
    FParser.Next();
    if (FParser.Symbol() == '[') {
      FParser.Next();
      if (FParser.Token() != TToken::Integer) FParser.Expected(&SIntegerToken);
      FWriter.WriteInteger(FParser.IntValue());
      FParser.Next();
      ExpectSymbol(']');
    }
    FWriter.WriteListBegin();
    while (!FParser.IsIdent("end"))
      ConvertProperty(Context);
    FParser.Next();
    FWriter.WriteListEnd();
  }
  FParser.Next();
  FWriter.WriteListEnd();
}

// --- Binary to text -------------------------------------------------------------

// The shortest text that reads back to the same value of the value's own
// type (a single prints as 0.1, not as its long double expansion).
template <class T> String FloatText(T Value) {
  char Buffer[64];
  auto [Ptr, Ec] = std::to_chars(Buffer, Buffer + sizeof Buffer, Value);
  String Result(Buffer, Ec == std::errc() ? Ptr : Buffer);
  // A float needs a point or an exponent to read back as a float.
  if (Result.find_first_of(".eE") == String::npos &&
      Result.find_first_of("0123456789") != String::npos)
    Result += ".0";
  return Result;
}

// Currency exactly, from its scaled integer.
String CurrencyText(Currency Value) {
  UInt64 Magnitude = Value.Scaled < 0 ? UInt64(0) - UInt64(Value.Scaled) : UInt64(Value.Scaled);
  String Fraction = std::to_string(Magnitude % Currency::Scale);
  Fraction.insert(0, 4 - Fraction.size(), '0');
  while (Fraction.size() > 1 && Fraction.back() == '0')
    Fraction.pop_back();
  return (Value.Scaled < 0 ? "-" : "") + std::to_string(Magnitude / Currency::Scale) + "." +
         Fraction;
}

bool IsPrintable(unsigned char C) {
  return C >= ' ' && C != 0x7F;
}

// Quoted parts and #nnn codes, broken into pieces of about MaxPiece bytes
// (never inside a character).
std::vector<String> StringPieces(const String& S) {
  constexpr size_t MaxPiece = 64;
  std::vector<String> Pieces;
  String Piece;
  bool InQuotes = false;
  size_t PieceBytes = 0;
  for (size_t I = 0; I < S.size();) {
    auto C = static_cast<unsigned char>(S[I]);
    if (PieceBytes >= MaxPiece) {
      if (InQuotes) Piece += '\'';
      Pieces.push_back(std::move(Piece));
      Piece.clear();
      InQuotes = false;
      PieceBytes = 0;
    }
    if (IsPrintable(C)) {
      size_t Length = C < 0x80 ? 1 : std::max<size_t>(1, Utf8CharLength(S, I));
      if (!InQuotes) Piece += '\'';
      InQuotes = true;
      if (C == '\'') Piece += '\'';
      Piece.append(S, I, Length);
      I += Length;
      PieceBytes += Length;
    } else {
      if (InQuotes) Piece += '\'';
      InQuotes = false;
      Piece += '#' + std::to_string(C);
      ++I;
      PieceBytes += 1;
    }
  }
  if (InQuotes) Piece += '\'';
  if (Piece.empty() && Pieces.empty()) Piece = "''";
  if (!Piece.empty()) Pieces.push_back(std::move(Piece));
  return Pieces;
}

class TBinaryToText {
public:
  TBinaryToText(TReader& Reader, String& Out) : FReader(Reader), FOut(Out) {}

  void PrintObject(Integer Indent);

private:
  void NewLine(Integer Indent) {
    FOut += "\n";
    FOut.append(static_cast<size_t>(Indent), ' ');
  }
  void PrintProperty(Integer Indent);
  void PrintValue(Integer Indent);
  void PrintString(const String& S, Integer Indent);
  // A damaged stream must not yield text that does not parse back.
  String CheckedIdent(String Ident, bool AllowDots);
  String ReadPropertyName();
  // Text only for values the text syntax reads back (no infinities, NaNs
  // or numbers beyond its range).
  template <class T> String CheckedFloat(T Value);

  TReader& FReader;
  String& FOut;
};

void TBinaryToText::PrintObject(Integer Indent) {
  TReader::TNesting Nesting(FReader);
  TFilerFlags Flags = 0;
  Integer ChildPos = 0;
  FReader.ReadPrefix(Flags, ChildPos);
  String ClassName = CheckedIdent(FReader.ReadStr(), true);
  String Name = FReader.ReadStr();
  if (!Name.empty()) CheckedIdent(Name, false);
  FOut.append(static_cast<size_t>(Indent), ' ');
  FOut += (Flags & ffInherited) ? "inherited " : (Flags & ffInline) ? "inline " : "object ";
  if (!Name.empty()) FOut += Name + ": ";
  FOut += ClassName;
  if (Flags & ffChildPos) FOut += " [" + std::to_string(ChildPos) + "]";
  while (!FReader.EndOfList())
    PrintProperty(Indent + 2);
  FReader.ReadListEnd();
  while (!FReader.EndOfList()) {
    FOut += "\n";
    PrintObject(Indent + 2);
  }
  FReader.ReadListEnd();
  NewLine(Indent);
  FOut += "end";
}

// An element of a set of small numbers: 0 to 63 in plain digits.
static bool IsSetNumber(const String& Element) {
  Integer Value = -1;
  return !Element.empty() && Element.size() <= 2 &&
         std::all_of(Element.begin(), Element.end(), [](char C) { return C >= '0' && C <= '9'; }) &&
         (Element.size() == 1 || Element[0] != '0') && TryStrToInt(Element, Value) && Value < 64;
}

String TBinaryToText::CheckedIdent(String Ident, bool AllowDots) {
  if (!IsValidIdent(Ident, AllowDots)) FReader.Error(&SInvalidStreamFormat);
  return Ident;
}

String TBinaryToText::ReadPropertyName() {
  // The words that open or close an object would end the property list.
  String Name = CheckedIdent(FReader.ReadStr(), true);
  for (const char* Word : {"object", "inherited", "inline", "end"})
    if (SameText(Name, Word)) FReader.Error(&SInvalidStreamFormat);
  return Name;
}

template <class T> String TBinaryToText::CheckedFloat(T Value) {
  const String Text = FloatText(Value);
  Extended Back = 0;
  const auto [Ptr, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Back);
  if (!std::isfinite(Value) || Ec != std::errc() || Ptr != Text.data() + Text.size())
    FReader.Error(&SInvalidPropertyValue);
  return Text;
}

void TBinaryToText::PrintProperty(Integer Indent) {
  NewLine(Indent);
  FOut += ReadPropertyName() + " = ";
  PrintValue(Indent);
}

void TBinaryToText::PrintString(const String& S, Integer Indent) {
  std::vector<String> Pieces = StringPieces(S);
  for (size_t I = 0; I < Pieces.size(); ++I) {
    if (I > 0) {
      FOut += " +";
      NewLine(Indent + 2);
    }
    FOut += Pieces[I];
  }
}

void TBinaryToText::PrintValue(Integer Indent) {
  TReader::TNesting Nesting(FReader);
  switch (FReader.NextValue()) {
  case vaList:
    FReader.ReadValue();
    FOut += '(';
    while (!FReader.EndOfList()) {
      NewLine(Indent + 2);
      PrintValue(Indent + 2);
    }
    FReader.ReadListEnd();
    FOut += ')';
    return;
  case vaInt8:
  case vaInt16:
  case vaInt32:
  case vaInt64:
    FOut += std::to_string(FReader.ReadInt64());
    return;
  case vaExtended:
    FOut += CheckedFloat(FReader.ReadFloat());
    return;
  case vaDouble:
    FOut += CheckedFloat(FReader.ReadDouble());
    return;
  case vaSingle:
    FOut += CheckedFloat(FReader.ReadSingle()) + 's';
    return;
  case vaCurrency: {
    Currency C = FReader.ReadCurrency();
    FOut += CurrencyText(C) + 'c';
    return;
  }
  case vaDate:
    FOut += CheckedFloat(FReader.ReadDate()) + 'd';
    return;
  case vaString:
  case vaLString:
  case vaUTF8String:
  case vaWString:
    PrintString(FReader.ReadString(), Indent);
    return;
  case vaIdent:
    FReader.ReadValue();
    FOut += CheckedIdent(FReader.ReadStr(), true);
    return;
  case vaFalse:
  case vaTrue:
  case vaNil:
  case vaNull:
    FOut += FReader.ReadIdent();
    return;
  case vaBinary: {
    TBytes Data = FReader.ReadBinary();
    static const char Digits[] = "0123456789ABCDEF";
    FOut += '{';
    for (size_t I = 0; I < Data.size(); ++I) {
      if (I % 32 == 0) NewLine(Indent + 2);
      FOut += Digits[Data[I] >> 4];
      FOut += Digits[Data[I] & 15];
    }
    FOut += '}';
    return;
  }
  case vaSet: {
    FReader.ReadValue();
    FOut += '[';
    bool First = true;
    for (String Element = FReader.ReadStr(); !Element.empty(); Element = FReader.ReadStr()) {
      if (!First) FOut += ", ";
      FOut += IsSetNumber(Element) ? Element : CheckedIdent(Element, false);
      First = false;
    }
    FOut += ']';
    return;
  }
  case vaCollection:
    FReader.ReadValue();
    FOut += '<';
    while (!FReader.EndOfList()) {
      NewLine(Indent + 2);
      FOut += "item";
      TValueType Next = FReader.NextValue();
      if (Next == vaInt8 || Next == vaInt16 || Next == vaInt32)
        FOut += " [" + std::to_string(FReader.ReadInteger()) + "]";
      FReader.ReadListBegin();
      while (!FReader.EndOfList())
        PrintProperty(Indent + 4);
      FReader.ReadListEnd();
      NewLine(Indent + 2);
      FOut += "end";
    }
    FReader.ReadListEnd();
    FOut += '>';
    return;
  }
}

String StreamText(TStream& Stream) {
  Int64 Size = Stream.Size() - Stream.Position();
  return Size > 0 ? Stream.ReadString(static_cast<Integer>(Size)) : String();
}

} // namespace

void ObjectTextToBinary(TStream& Input, TStream& Output,
                        std::vector<std::pair<Int64, Integer>>* LineMap) {
  String Text = StreamText(Input);
  // A byte order mark in front of the text is not part of the description.
  if (Text.compare(0, 3, "\xEF\xBB\xBF") == 0) Text.erase(0, 3);
  TTextParser Parser(Text);
  TWriter Writer(Output);
  Writer.WriteSignature();
  TTextToBinary(Parser, Writer, Output, LineMap).ConvertObject(String());
  if (Parser.Token() != TToken::End) Parser.Expected(&SEndOfFile);
}

void ObjectTextToBinary(TStream& Input, TStream& Output) {
  ObjectTextToBinary(Input, Output, nullptr);
}

void ObjectBinaryToText(TStream& Input, TStream& Output) {
  TReader Reader(Input);
  Reader.ReadSignature();
  String Text;
  TBinaryToText(Reader, Text).PrintObject(0);
  Text += "\n";
  Output.WriteString(Text);
}

TComponent* ReadComponentFromText(const String& Text, TComponent* Root) {
  TStringStream Input(Text);
  return ReadComponentFromTextStream(Input, Root);
}

TComponent* ReadComponentFromTextStream(TStream& Stream, TComponent* Root) {
  TMemoryStream Binary;
  std::vector<std::pair<Int64, Integer>> LineMap;
  ObjectTextToBinary(Stream, Binary, &LineMap);
  Binary.SetPosition(0);
  TReader Reader(Binary);
  Reader.SetLineMap(std::move(LineMap));
  return Reader.ReadRootComponent(Root);
}

TComponent* ReadComponentRes(const String& ResName, TComponent* Instance) {
  TResourceStream Stream(ResName);
  return ReadComponentFromTextStream(Stream, Instance);
}

String WriteComponentToText(TComponent* Root) {
  TMemoryStream Binary;
  TWriter(Binary).WriteRootComponent(Root);
  Binary.SetPosition(0);
  TStringStream Text;
  ObjectBinaryToText(Binary, Text);
  return Text.DataString();
}
