// Tab-separated text files of the memory table: a header line of field
// names, then one line per record.

#include <cstdio>

#include "memdata/zbMemConsts.h"
#include "memdata/zbMemInternal.h"
#include "memdata/zbMemText.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/StringLists.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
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
    throw EFCreateError("Cannot create file \"" + FileName + "\". " + SysErrorMessage(Error));
  }
}

// A field's edit text, except that a float whose edit text (15 digits) would
// read back as another number gets as many digits as it needs: the file must
// give back what the table held.
String FileText(TField* Field) {
  String Text = Field->Text();
  if (!dynamic_cast<TFloatField*>(Field)) return Text;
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
  zbWithCleanup(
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
  zbWithCleanup(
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
              if (I >= Columns.size())
                throw EListError("List index out of bounds (" + std::to_string(I) + ")");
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
