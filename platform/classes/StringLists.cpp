#include "platform/classes/StringLists.h"

#include <utility>

#include "platform/classes/ClassesConsts.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Finally.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace {

bool NeedsQuotes(const String& S, char Delimiter, char Quote, bool Strict) {
  for (char C : S) {
    if (C == Delimiter || C == Quote) return true;
    if (!Strict && static_cast<unsigned char>(C) <= ' ') return true;
  }
  return false;
}

} // namespace

GW_DEFINE_CLASS(TStrings) {}

GW_DEFINE_CLASS(TStringList) {}

// --- TStrings -----------------------------------------------------------------

void TStrings::IndexError(Integer Index) {
  throw EStringListError(&SListIndexError, {Index});
}

void TStrings::Put(Integer Index, const String& S) {
  TObject* Object = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, Object);
}

TObject* TStrings::GetObject(Integer) const {
  return nullptr;
}

void TStrings::PutObject(Integer, TObject*) {}

void TStrings::SetUpdateState(bool) {}

void TStrings::InsertObject(Integer Index, const String& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

Integer TStrings::Add(const String& S) {
  Integer Result = Count();
  Insert(Result, S);
  return Result;
}

Integer TStrings::AddObject(const String& S, TObject* AObject) {
  Integer Result = Add(S);
  PutObject(Result, AObject);
  return Result;
}

void TStrings::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  // Checked before the item leaves its place, so a bad index loses nothing.
  if (CurIndex < 0 || CurIndex >= Count()) IndexError(CurIndex);
  if (NewIndex < 0 || NewIndex >= Count()) IndexError(NewIndex);
  BeginUpdate();
  TryFinally(
      [&] {
        String S = Get(CurIndex);
        TObject* Object = GetObject(CurIndex);
        Delete(CurIndex);
        InsertObject(NewIndex, S, Object);
      },
      [&] { EndUpdate(); });
}

void TStrings::Exchange(Integer Index1, Integer Index2) {
  BeginUpdate();
  TryFinally(
      [&] {
        String S = Get(Index1);
        TObject* Object = GetObject(Index1);
        Put(Index1, Get(Index2));
        PutObject(Index1, GetObject(Index2));
        Put(Index2, S);
        PutObject(Index2, Object);
      },
      [&] { EndUpdate(); });
}

Integer TStrings::IndexOf(const String& S) const {
  for (Integer I = 0, N = Count(); I < N; ++I)
    if (AnsiCompareText(Get(I), S) == 0) return I;
  return -1;
}

void TStrings::AddStrings(const TStrings& Source) {
  BeginUpdate();
  TryFinally(
      [&] {
        for (Integer I = 0, N = Source.Count(); I < N; ++I)
          AddObject(Source.Get(I), Source.GetObject(I));
      },
      [&] { EndUpdate(); });
}

void TStrings::Assign(TPersistent* Source) {
  auto* Strings = dynamic_cast<TStrings*>(Source);
  if (!Strings) {
    TPersistent::Assign(Source);
    return;
  }
  if (Strings == this) return;
  BeginUpdate();
  TryFinally(
      [&] {
        Clear();
        FDelimiter = Strings->FDelimiter;
        FQuoteChar = Strings->FQuoteChar;
        FNameValueSeparator = Strings->FNameValueSeparator;
        FStrictDelimiter = Strings->FStrictDelimiter;
        AddStrings(*Strings);
      },
      [&] { EndUpdate(); });
}

bool TStrings::Equals(const TStrings& Other) const {
  Integer N = Count();
  if (N != Other.Count()) return false;
  for (Integer I = 0; I < N; ++I)
    if (Get(I) != Other.Get(I)) return false;
  return true;
}

Integer TStrings::IndexOfName(const String& Name) const {
  for (Integer I = 0, N = Count(); I < N; ++I) {
    String S = Get(I);
    size_t P = S.find(FNameValueSeparator);
    if (P != String::npos && AnsiCompareText(S.substr(0, P), Name) == 0) return I;
  }
  return -1;
}

Integer TStrings::IndexOfObject(const TObject* AObject) const {
  for (Integer I = 0, N = Count(); I < N; ++I)
    if (GetObject(I) == AObject) return I;
  return -1;
}

String TStrings::Names(Integer Index) const {
  String S = Get(Index);
  size_t P = S.find(FNameValueSeparator);
  return P == String::npos ? String() : S.substr(0, P);
}

String TStrings::Values(const String& Name) const {
  Integer I = IndexOfName(Name);
  return I < 0 ? String() : ValueFromIndex(I);
}

void TStrings::SetValues(const String& Name, const String& Value) {
  Integer I = IndexOfName(Name);
  if (!Value.empty()) {
    if (I < 0) I = Add(String());
    Put(I, Name + FNameValueSeparator + Value);
  } else if (I >= 0) {
    Delete(I);
  }
}

String TStrings::ValueFromIndex(Integer Index) const {
  String S = Get(Index);
  size_t P = S.find(FNameValueSeparator);
  return P == String::npos ? String() : S.substr(P + 1);
}

void TStrings::SetValueFromIndex(Integer Index, const String& Value) {
  if (!Value.empty()) {
    if (Index < 0) Index = Add(String());
    Put(Index, Names(Index) + FNameValueSeparator + Value);
  } else if (Index >= 0) {
    Delete(Index);
  }
}

String TStrings::GetTextStr() const {
  String Result;
  for (Integer I = 0, N = Count(); I < N; ++I) {
    Result += Get(I);
    Result += FLineBreak;
  }
  return Result;
}

void TStrings::SetTextStr(const String& Value) {
  BeginUpdate();
  TryFinally(
      [&] {
        Clear();
        size_t Start = 0;
        while (Start < Value.size()) {
          size_t End = Value.find_first_of("\r\n", Start);
          if (End == String::npos) {
            Add(Value.substr(Start));
            break;
          }
          Add(Value.substr(Start, End - Start));
          Start = End + 1;
          if (Value[End] == '\r' && Start < Value.size() && Value[Start] == '\n') ++Start;
        }
      },
      [&] { EndUpdate(); });
}

String TStrings::DelimitedText() const {
  return JoinDelimited(FDelimiter, FQuoteChar);
}

String TStrings::JoinDelimited(char Delimiter, char Quote) const {
  Integer N = Count();
  if (N == 1 && Get(0).empty()) return String(2, Quote);
  String Result;
  for (Integer I = 0; I < N; ++I) {
    if (I > 0) Result += Delimiter;
    String S = Get(I);
    Result += NeedsQuotes(S, Delimiter, Quote, FStrictDelimiter) ? AnsiQuotedStr(S, Quote) : S;
  }
  return Result;
}

void TStrings::SetDelimitedText(const String& Value) {
  auto At = [&Value](size_t P) { return P < Value.size() ? Value[P] : '\0'; };
  // The platform's blanks between items: controls and space.
  auto IsBlank = [&Value](size_t P) {
    return P < Value.size() && static_cast<unsigned char>(Value[P]) <= ' ';
  };
  BeginUpdate();
  TryFinally(
      [&] {
        Clear();
        size_t P = 0;
        if (!FStrictDelimiter)
          while (IsBlank(P))
            ++P;
        while (P < Value.size()) {
          String S;
          if (At(P) == FQuoteChar) {
            S = AnsiExtractQuotedStr(Value, P, FQuoteChar);
          } else {
            size_t Start = P;
            while (P < Value.size() && At(P) != FDelimiter &&
                   (FStrictDelimiter || static_cast<unsigned char>(At(P)) > ' '))
              ++P;
            S = Value.substr(Start, P - Start);
          }
          Add(S);
          if (!FStrictDelimiter)
            while (IsBlank(P))
              ++P;
          if (P < Value.size() && At(P) == FDelimiter) {
            if (P + 1 == Value.size()) Add(String());
            do {
              ++P;
            } while (!FStrictDelimiter && IsBlank(P));
          }
        }
      },
      [&] { EndUpdate(); });
}

String TStrings::CommaText() const {
  return JoinDelimited(',', '"');
}

void TStrings::SetCommaText(const String& Value) {
  char SavedDelimiter = std::exchange(FDelimiter, ',');
  char SavedQuote = std::exchange(FQuoteChar, '"');
  TryFinally([&] { SetDelimitedText(Value); },
             [&] {
               FDelimiter = SavedDelimiter;
               FQuoteChar = SavedQuote;
             });
}

void TStrings::BeginUpdate() {
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::LoadFromStream(TStream& Stream) {
  Int64 Size = Stream.Size() - Stream.Position();
  String Bytes = Size > 0 ? Stream.ReadString(static_cast<Integer>(Size)) : String();
  SetTextStr(Bytes);
}

void TStrings::SaveToStream(TStream& Stream) const {
  Stream.WriteString(GetTextStr());
}

void TStrings::LoadFromFile(const String& FileName) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(Stream);
}

void TStrings::SaveToFile(const String& FileName) const {
  TFileStream Stream(FileName, fmCreate);
  SaveToStream(Stream);
}

void TStrings::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  Filer->DefineProperty(
      "Strings", [this](TReader& Reader) { ReadData(Reader); },
      [this](TWriter& Writer) { WriteData(Writer); }, Count() > 0);
}

void TStrings::ReadData(TReader& Reader) {
  Reader.ReadListBegin();
  BeginUpdate();
  TryFinally(
      [&] {
        Clear();
        while (!Reader.EndOfList())
          Add(Reader.ReadString());
      },
      [&] { EndUpdate(); });
  Reader.ReadListEnd();
}

void TStrings::WriteData(TWriter& Writer) const {
  Writer.WriteListBegin();
  for (Integer I = 0, N = Count(); I < N; ++I)
    Writer.WriteString(Get(I));
  Writer.WriteListEnd();
}

// --- TStringList --------------------------------------------------------------

namespace {

Integer CompareListStrings(TStringList& List, Integer Index1, Integer Index2) {
  String S1 = List.Strings(Index1), S2 = List.Strings(Index2);
  return List.CaseSensitive() ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

[[noreturn]] void SortedListError() {
  throw EStringListError(&SSortedListError);
}

} // namespace

TStringList::~TStringList() {
  OnChange = {};
  OnChanging = {};
  if (FOwnsObjects)
    for (auto& Item : FItems)
      delete std::exchange(Item.FObject, nullptr);
}

void TStringList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating)
    Changing();
  else
    Changed();
}

Integer TStringList::CompareStrings(const String& S1, const String& S2) const {
  return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

Integer TStringList::Add(const String& S) {
  return AddObject(S, nullptr);
}

Integer TStringList::AddObject(const String& S, TObject* AObject) {
  Integer Result = Count();
  if (FSorted && Find(S, Result)) {
    switch (FDuplicates) {
    case dupIgnore:
      return Result;
    case dupError:
      throw EStringListError(&SDuplicateString);
    case dupAccept:
      break;
    }
  }
  InsertItem(Result, S, AObject);
  return Result;
}

void TStringList::Insert(Integer Index, const String& S) {
  InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(Integer Index, const String& S, TObject* AObject) {
  if (FSorted) SortedListError();
  if (Index < 0 || Index > Count()) IndexError(Index);
  InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(Integer Index, const String& S, TObject* AObject) {
  Changing();
  FItems.insert(FItems.begin() + Index, TStringItem{S, AObject});
  Changed();
}

void TStringList::Delete(Integer Index) {
  CheckIndex(Index);
  Changing();
  TObject* Object = FItems[Index].FObject;
  FItems.erase(FItems.begin() + Index);
  if (FOwnsObjects) delete Object;
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  Changing();
  std::vector<TStringItem> Items;
  Items.swap(FItems);
  if (FOwnsObjects)
    for (auto& Item : Items)
      delete Item.FObject;
  Changed();
}

// Moves the item itself: going through Delete would free an owned object.
void TStringList::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  if (FSorted) SortedListError();
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  Changing();
  TStringItem Item = std::move(FItems[CurIndex]);
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, std::move(Item));
  Changed();
}

void TStringList::Exchange(Integer Index1, Integer Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  ExchangeItems(Index1, Index2);
  Changed();
}

void TStringList::ExchangeItems(Integer Index1, Integer Index2) {
  std::swap(FItems[Index1], FItems[Index2]);
}

bool TStringList::Find(const String& S, Integer& Index) const {
  bool Result = false;
  Integer L = 0, H = Count() - 1;
  while (L <= H) {
    Integer I = (L + H) / 2;
    Integer C = CompareStrings(FItems[I].FString, S);
    if (C < 0) {
      L = I + 1;
    } else {
      H = I - 1;
      if (C == 0) {
        Result = true;
        if (FDuplicates != dupAccept) L = I;
      }
    }
  }
  Index = L;
  return Result;
}

Integer TStringList::IndexOf(const String& S) const {
  if (!FSorted) {
    for (Integer I = 0, N = Count(); I < N; ++I)
      if (CompareStrings(FItems[I].FString, S) == 0) return I;
    return -1;
  }
  Integer Result;
  return Find(S, Result) ? Result : -1;
}

String TStringList::Get(Integer Index) const {
  CheckIndex(Index);
  return FItems[Index].FString;
}

void TStringList::Put(Integer Index, const String& S) {
  if (FSorted) SortedListError();
  CheckIndex(Index);
  Changing();
  FItems[Index].FString = S;
  Changed();
}

TObject* TStringList::GetObject(Integer Index) const {
  CheckIndex(Index);
  return FItems[Index].FObject;
}

void TStringList::PutObject(Integer Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  FItems[Index].FObject = AObject;
  Changed();
}

void TStringList::Sort() {
  CustomSort(CompareListStrings);
}

void TStringList::CustomSort(TStringListSortCompare Compare) {
  if (FSorted || Count() <= 1) return;
  Changing();
  QuickSort(0, Count() - 1, Compare);
  Changed();
}

// The platform's quicksort, with the scans kept inside [L, R] so that a
// comparison that is not a strict ordering cannot run off the list.
void TStringList::QuickSort(Integer L, Integer R, TStringListSortCompare Compare) {
  Integer I;
  do {
    I = L;
    Integer J = R, P = (L + R) / 2;
    do {
      while (I < R && Compare(*this, I, P) < 0)
        ++I;
      while (J > L && Compare(*this, J, P) > 0)
        --J;
      if (I <= J) {
        ExchangeItems(I, J);
        if (P == I)
          P = J;
        else if (P == J)
          P = I;
        ++I;
        --J;
      }
    } while (I <= J);
    if (L < J) QuickSort(L, J, Compare);
    L = I;
  } while (I < R);
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  if (FSorted) {
    FSorted = false;
    Sort();
    FSorted = true;
  }
}
