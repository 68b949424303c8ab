// fuzz-deps: grid test_support_core
// Random values and selections of an unbound table view copied to the
// clipboard: the text holds one line per copied row (line breaks inside
// values aside), and when no value holds a TAB or a line break, the lines
// and TABs give back the copied rows' values exactly.
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "fuzz/GridFuzz.h"
#include "grid/gwGridTableView.h"
#include "platform/controls/Clipbrd.h"

namespace {

// Reads the input as: columns, rows, flags, one selection byte per row,
// then each cell as a length (255: Null) and that many characters, where
// a few bytes stand for TAB, CR and LF.
class TClipboardInput {
public:
  TClipboardInput(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
  uint8_t Next() { return FPos < FSize ? FData[FPos++] : 0; }
  String NextValue(bool& IsNull) {
    const uint8_t Length = Next();
    IsNull = Length == 255;
    String Value;
    for (uint8_t I = 0; !IsNull && I < Length % 8; ++I) {
      const uint8_t B = Next();
      Value += B % 16 == 0 ? '\t' : B % 16 == 1 ? '\r' : B % 16 == 2 ? '\n' : char('a' + B % 26);
    }
    return Value;
  }

private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

size_t CountLineBreaks(const String& Text) {
  size_t Count = 0;
  for (size_t At = Text.find("\r\n"); At != String::npos; At = Text.find("\r\n", At + 2))
    ++Count;
  return Count;
}

bool IsPlain(const String& Value) {
  return Value.find_first_of("\t\r\n") == String::npos;
}

std::vector<String> SplitOn(const String& Text, const String& Separator) {
  std::vector<String> Parts;
  size_t From = 0;
  for (size_t At = Text.find(Separator); At != String::npos; At = Text.find(Separator, From)) {
    Parts.push_back(Text.substr(From, At - From));
    From = At + Separator.size();
  }
  Parts.push_back(Text.substr(From));
  return Parts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzStartGridWorld();
  TClipboardInput Input(Data, Size);
  const Integer Columns = 1 + Input.Next() % 4;
  const Integer Rows = Input.Next() % 16;
  const uint8_t Flags = Input.Next();
  const bool Captions = Flags & 1;
  const bool CopyAll = Flags & 2;
  TgwGridTableView View(nullptr);
  for (Integer C = 0; C < Columns; ++C) {
    TgwGridColumn* Column = View.CreateColumn();
    Column->DataBinding()->SetValueType("String");
    Column->SetCaption("C" + std::to_string(C));
  }
  View.OptionsSelection()->SetMultiSelect(true);
  View.OptionsBehavior()->SetCopyCaptionsToClipboard(Captions);
  std::vector<bool> Selected;
  for (Integer R = 0; R < Rows; ++R)
    Selected.push_back(Input.Next() & 1);
  const std::vector<String> EmptyRow(static_cast<size_t>(Columns));
  std::vector<std::vector<String>> Values(static_cast<size_t>(Rows), EmptyRow);
  TgwCustomDataController* Controller = View.DataController();
  Controller->BeginBulkUpdate();
  Controller->SetStoredRecordCount(Rows);
  for (Integer R = 0; R < Rows; ++R)
    for (Integer C = 0; C < Columns; ++C) {
      bool IsNull = false;
      const String Value = Input.NextValue(IsNull);
      Controller->WriteCellValue(R, C, IsNull ? Null() : Variant(Value));
      Values[size_t(R)][size_t(C)] = Value;
    }
  Controller->EndBulkUpdate();
  for (Integer R = 0; R < Rows; ++R)
    if (Selected[size_t(R)]) Controller->SetRowSelected(R, true);

  View.CopyToClipboard(CopyAll);
  const String Text = Clipboard()->AsText();

  std::vector<const std::vector<String>*> Copied;
  for (Integer R = 0; R < Rows; ++R)
    if (CopyAll || Selected[size_t(R)]) Copied.push_back(&Values[size_t(R)]);
  size_t InnerBreaks = 0;
  bool AllPlain = true;
  for (const std::vector<String>* Row : Copied)
    for (const String& Value : *Row) {
      InnerBreaks += CountLineBreaks(Value);
      AllPlain = AllPlain && IsPlain(Value);
    }
  const size_t RowBreaks = Copied.empty() ? 0 : Copied.size() - 1;
  FuzzCheck(CountLineBreaks(Text) == RowBreaks + (Captions ? 1 : 0) + InnerBreaks,
            "one line per copied row");
  if (!AllPlain) return 0;
  std::vector<String> Lines = SplitOn(Text, "\r\n");
  if (Captions) {
    FuzzCheck(SplitOn(Lines.front(), "\t").size() == size_t(Columns), "a caption per column");
    Lines.erase(Lines.begin());
  }
  if (Copied.empty()) {
    FuzzCheck(Lines.empty() || (Lines.size() == 1 && Lines[0].empty()), "no row, no line");
    return 0;
  }
  FuzzCheck(Lines.size() == Copied.size(), "as many lines as rows");
  for (size_t R = 0; R < Copied.size(); ++R)
    FuzzCheck(SplitOn(Lines[R], "\t") == *Copied[R], "every value comes back");
  return 0;
}
