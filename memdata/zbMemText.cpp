// Tab-separated text files of the memory table: a header line of field
// names, then one line per record.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "memdata/zbMemConsts.h"
#include "memdata/zbMemText.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/StringLists.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/Streams.h"

std::vector<String> zbSplitDelimited(const String& Line, char Delimiter) {
  std::vector<String> Parts;
  size_t Start = 0;
  while (Start < Line.size()) {
    const size_t End = Line.find(Delimiter, Start);
    if (End == String::npos) {
      Parts.push_back(Line.substr(Start));
      break;
    }
    Parts.push_back(Line.substr(Start, End - Start));
    Start = End + 1;
  }
  return Parts;
}

namespace {

bool IsWrittenField(const TField* Field) {
  return Field->FieldKind() != fkCalculated && Field->FieldKind() != fkLookup && !Field->IsBlob();
}

// Writes Text to a file next to FileName, then puts it in FileName's place,
// so that a failure leaves an existing file as it was.
void ReplaceFile(const String& FileName, const String& Text) {
  const String Temporary = FileName + ".tmp";
  {
    TFileStream Stream(Temporary, fmCreate);
    Stream.WriteString(Text);
  }
  if (std::rename(Temporary.c_str(), FileName.c_str()) != 0) {
    const int Error = errno;
    std::remove(Temporary.c_str());
    throw EFCreateError(&SFCreateError, {FileName, SysErrorMessage(Error)});
  }
}

// The shortest text that reads back as Value, laid out as the platform's
// general float format lays out that many digits (at least 15).
String ShortestFloatText(Double Value) {
  if (Value == 0) return "0";
  char Buffer[32];
  const auto Result =
      std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::scientific);
  std::string_view Text(Buffer, size_t(Result.ptr - Buffer));
  String Out = Text.front() == '-' ? "-" : "";
  if (Text.front() == '-') Text.remove_prefix(1);
  const size_t E = Text.find('e');
  String Digits(1, Text[0]);
  if (E > 1) Digits.append(Text.substr(2, E - 2));
  std::string_view Power = Text.substr(E + 1);
  const bool NegativePower = Power.front() == '-';
  Power.remove_prefix(1);
  Integer Exponent = 0;
  std::from_chars(Power.data(), Power.data() + Power.size(), Exponent);
  // Digits times ten to Exponent is the value as 0.ddd.
  Exponent = (NegativePower ? -Exponent : Exponent) + 1;
  const Integer Length = Integer(Digits.size());
  const char Separator = FormatSettings.DecimalSeparator;
  if (Exponent > std::max(Length, 15) || Exponent < -4) {
    Out += Digits[0];
    if (Length > 1) Out += Separator + Digits.substr(1);
    return Out + "E" + std::to_string(Exponent - 1);
  }
  if (Exponent <= 0) return Out + "0" + Separator + String(size_t(-Exponent), '0') + Digits;
  if (Exponent >= Length) return Out + Digits + String(size_t(Exponent - Length), '0');
  return Out + Digits.substr(0, size_t(Exponent)) + Separator + Digits.substr(size_t(Exponent));
}

// A field's edit text, except that a float's text must give back exactly
// what the table held. For a plain float field of a normal number the
// shortest exact text is what the 15-, 16- or 17-digit edit text that reads
// back would be (a subnormal one has fewer exact digits: the long way).
String FileText(TField* Field) {
  auto* Float = dynamic_cast<TFloatField*>(Field);
  if (Float && !Float->Currency() && Float->Precision() == 15 && Float->DisplayFormat().empty() &&
      Float->EditFormat().empty() && !Float->OnGetText()) {
    const Double Value = Float->AsFloat();
    if (Value == 0 || std::isnormal(Value)) return ShortestFloatText(Value);
  }
  String Text = Field->Text();
  if (!Float) return Text;
  const Double Value = Field->AsFloat();
  for (Integer Digits = 16; Digits <= 17; ++Digits) {
    Double Back = 0;
    if (TryStrToFloat(Text, Back) && Back == Value) break;
    Text = FloatToStrF(Value, ffGeneral, Digits, 0);
  }
  return Text;
}

} // namespace

void TzbMemData::WriteTextFile(const String& FileName) {
  if (!Active()) return;
  std::vector<TField*> Written;
  for (TField* Field : *Fields())
    if (IsWrittenField(Field)) Written.push_back(Field);
  String Text;
  auto AddLine = [&](const std::vector<String>& Values) {
    for (size_t I = 0; I < Values.size(); ++I) {
      if (I > 0) Text += FDelimiter;
      Text += Values[I];
    }
    Text += "\r\n";
  };
  std::vector<String> Names;
  for (TField* Field : Written)
    Names.push_back(Field->FieldName());
  AddLine(Names);
  DisableControls();
  const TBookmark Mark = GetBookmark();
  TryFinally(
      [&] {
        First();
        for (Integer Record = 1; !Eof(); ++Record, Next()) {
          std::vector<String> Values;
          for (TField* Field : Written) {
            String Value = Field->IsNull() ? String() : FileText(Field);
            // No quoting exists: such a value would shift or split the line.
            if (Value.find_first_of(String(1, FDelimiter) + "\r\n") != String::npos)
              DatabaseErrorFmt(LoadResString(&SzbTextValueBreaksLayout),
                               {Field->FieldName(), Record}, this);
            Values.push_back(std::move(Value));
          }
          AddLine(Values);
        }
      },
      [&] {
        if (!Mark.empty() && BookmarkValid(Mark)) GotoBookmark(Mark);
        EnableControls();
      });
  ReplaceFile(FileName, Text);
}

void TzbMemData::ReadTextFile(const String& FileName) {
  TStringList Lines;
  Lines.LoadFromFile(FileName);
  if (Lines.Count() == 0) return;
  DisableControls();
  ++FLoadingCount;
  bool LoadingEnded = false;
  auto EndLoading = [&] {
    if (!LoadingEnded) --FLoadingCount;
    LoadingEnded = true;
  };
  TryFinally(
      [&] {
        if (!Active())
          Open();
        else
          CheckBrowseMode();
        // The file's rows replace whatever the table held.
        EmptyRows();
        First();
        std::vector<TField*> Columns;
        for (const String& Name : zbSplitDelimited(Lines.Strings(0), FDelimiter)) {
          TField* Field = FindField(Name);
          Columns.push_back(Field && IsWrittenField(Field) ? Field : nullptr);
        }
        try {
          for (Integer Line = 1; Line < Lines.Count(); ++Line) {
            Append();
            const std::vector<String> Values = zbSplitDelimited(Lines.Strings(Line), FDelimiter);
            for (size_t I = 0; I < Values.size(); ++I) {
              if (I >= Columns.size()) throw EListError(&SListIndexError, {I});
              if (!Columns[I] || Values[I].empty()) continue;
              // A cell ends at a zero byte: such a value would not come back.
              if (Values[I].find('\0') != String::npos)
                DatabaseErrorFmt(LoadResString(&SzbTextValueHasZero),
                                 {Columns[I]->FieldName(), Line}, this);
              Columns[I]->SetText(Values[I]);
            }
            Post();
          }
        } catch (...) {
          if (dsEditModes.Contains(State())) Cancel();
          throw;
        }
        EndLoading();
        First();
        ApplySort();
      },
      [&] {
        EndLoading();
        EnableControls();
      });
}
