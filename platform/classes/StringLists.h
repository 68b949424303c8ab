#pragma once
// String lists: TStrings is the abstract list of strings with attached
// objects that controls subclass (memo lines, combo items); TStringList is the
// stored implementation with sorting, duplicates and change events.

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/rtl/Types.h"

class TStream;
class TStringList;
class TReader;
class TWriter;

enum TDuplicates { dupIgnore, dupAccept, dupError };

// The platform's line break, used by Text and by SaveToStream.
inline constexpr const char* sLineBreak = "\r\n";

class TStrings : public TPersistent {
  GW_CLASS(TStrings, TPersistent)

public:
  TStrings() = default;
  ~TStrings() override = default;

  // --- The subclass protocol ---------------------------------------------
  virtual Integer Count() const = 0;
  virtual void Insert(Integer Index, const String& S) = 0;
  virtual void Delete(Integer Index) = 0;
  virtual void Clear() = 0;
  virtual void InsertObject(Integer Index, const String& S, TObject* AObject);
  virtual void Move(Integer CurIndex, Integer NewIndex);
  virtual void Exchange(Integer Index1, Integer Index2);
  virtual Integer IndexOf(const String& S) const;
  virtual Integer Add(const String& S);
  virtual Integer AddObject(const String& S, TObject* AObject);

  // --- Items ---------------------------------------------------------------
  String Strings(Integer Index) const { return Get(Index); }
  void SetStrings(Integer Index, const String& S) { Put(Index, S); }
  TObject* Objects(Integer Index) const { return GetObject(Index); }
  void SetObjects(Integer Index, TObject* AObject) { PutObject(Index, AObject); }

  void Append(const String& S) { Add(S); }
  void AddStrings(const TStrings& Source);
  void Assign(TPersistent* Source) override;
  // Same strings in the same order (objects are not compared).
  bool Equals(const TStrings& Other) const;
  Integer IndexOfName(const String& Name) const;
  Integer IndexOfObject(const TObject* AObject) const;

  // --- Name=Value pairs ----------------------------------------------------
  String Names(Integer Index) const;
  String Values(const String& Name) const;
  // An empty value deletes the pair; a new name appends one.
  void SetValues(const String& Name, const String& Value);
  String ValueFromIndex(Integer Index) const;
  void SetValueFromIndex(Integer Index, const String& Value);
  char NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(char Value) { FNameValueSeparator = Value; }

  // --- Whole text ----------------------------------------------------------
  // Every line followed by LineBreak; reading splits at CR, LF or CR LF.
  String Text() const { return GetTextStr(); }
  void SetText(const String& Value) { SetTextStr(Value); }
  const String& LineBreak() const { return FLineBreak; }
  void SetLineBreak(const String& Value) { FLineBreak = Value; }

  // Items joined by Delimiter, quoted with QuoteChar where needed; reading
  // also splits at blanks unless StrictDelimiter (which quoting follows too).
  String DelimitedText() const;
  void SetDelimitedText(const String& Value);
  // DelimitedText with ',' and '"' whatever Delimiter and QuoteChar are.
  String CommaText() const;
  void SetCommaText(const String& Value);
  char Delimiter() const { return FDelimiter; }
  void SetDelimiter(char Value) { FDelimiter = Value; }
  char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(char Value) { FQuoteChar = Value; }
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }

  // --- Updates -------------------------------------------------------------
  void BeginUpdate();
  void EndUpdate();
  Integer UpdateCount() const { return FUpdateCount; }

  // --- Files and streams (bytes as they are: the code page is UTF-8) --------
  void LoadFromStream(TStream& Stream);
  void SaveToStream(TStream& Stream) const;
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName) const;

protected:
  virtual String Get(Integer Index) const = 0;
  virtual void Put(Integer Index, const String& S);
  virtual TObject* GetObject(Integer Index) const;
  virtual void PutObject(Integer Index, TObject* AObject);
  // Called with true when the first BeginUpdate starts, false when the last
  // EndUpdate ends.
  virtual void SetUpdateState(bool Updating);
  virtual String GetTextStr() const;
  virtual void SetTextStr(const String& Value);

  // The stored form in a form description: "Strings = ( 'a' 'b' )".
  void DefineProperties(TFiler* Filer) override;
  void ReadData(TReader& Reader);
  void WriteData(TWriter& Writer) const;

  // "List index out of bounds (%d)" as EStringListError.
  [[noreturn]] static void IndexError(Integer Index);

private:
  String JoinDelimited(char Delimiter, char Quote) const;

  String FLineBreak = sLineBreak;
  Integer FUpdateCount = 0;
  char FDelimiter = ',';
  char FQuoteChar = '"';
  char FNameValueSeparator = '=';
  bool FStrictDelimiter = false;
};

// Compares the items at two indexes: < 0, 0 or > 0.
using TStringListSortCompare = Integer (*)(TStringList& List, Integer Index1, Integer Index2);

class TStringList : public TStrings {
  GW_CLASS(TStringList, TStrings)

public:
  TStringList() = default;
  explicit TStringList(bool OwnsObjects) : FOwnsObjects(OwnsObjects) {}
  ~TStringList() override;

  Integer Count() const override { return static_cast<Integer>(FItems.size()); }
  Integer Add(const String& S) override;
  Integer AddObject(const String& S, TObject* AObject) override;
  // Raises EStringListError "Operation not allowed on sorted list" when Sorted.
  void Insert(Integer Index, const String& S) override;
  void InsertObject(Integer Index, const String& S, TObject* AObject) override;
  void Delete(Integer Index) override;
  void Clear() override;
  void Move(Integer CurIndex, Integer NewIndex) override;
  void Exchange(Integer Index1, Integer Index2) override;
  Integer IndexOf(const String& S) const override;

  // Binary search of a sorted list: true when found; Index receives the
  // position of S or where it would be inserted.
  virtual bool Find(const String& S, Integer& Index) const;
  virtual void Sort();
  // The platform's quicksort: the comparison need not be a strict ordering.
  virtual void CustomSort(TStringListSortCompare Compare);

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  // Owned objects are freed when their item is deleted or the list destroyed.
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  String Get(Integer Index) const override;
  void Put(Integer Index, const String& S) override;
  TObject* GetObject(Integer Index) const override;
  void PutObject(Integer Index, TObject* AObject) override;
  void SetUpdateState(bool Updating) override;
  virtual void Changed();
  virtual void Changing();
  // AnsiCompareStr or AnsiCompareText as CaseSensitive says.
  virtual Integer CompareStrings(const String& S1, const String& S2) const;
  virtual void InsertItem(Integer Index, const String& S, TObject* AObject);

private:
  struct TStringItem {
    String FString;
    TObject* FObject = nullptr;
  };

  void CheckIndex(Integer Index) const;
  void QuickSort(Integer L, Integer R, TStringListSortCompare Compare);
  void ExchangeItems(Integer Index1, Integer Index2);

  std::vector<TStringItem> FItems;
  TDuplicates FDuplicates = dupIgnore;
  bool FSorted = false;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
};
