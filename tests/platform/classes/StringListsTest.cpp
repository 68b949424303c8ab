#include "platform/classes/StringLists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace {

std::vector<String> Items(const TStrings& List) {
  std::vector<String> Result;
  for (Integer I = 0; I < List.Count(); ++I)
    Result.push_back(List.Strings(I));
  return Result;
}

template <class E> String MessageOf(auto&& Action) {
  try {
    Action();
  } catch (const E& Error) {
    return Error.Message();
  }
  return "(no exception)";
}

// The smallest subclass: only what TStrings leaves abstract, so the base
// class's own Add, Move, Exchange, Put, IndexOf and Assign are exercised.
class TPlainStrings : public TStrings {
public:
  Integer Count() const override { return static_cast<Integer>(FLines.size()); }
  void Insert(Integer Index, const String& S) override {
    if (Index < 0 || Index > Count()) IndexError(Index);
    FLines.insert(FLines.begin() + Index, S);
  }
  void Delete(Integer Index) override {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    FLines.erase(FLines.begin() + Index);
  }
  void Clear() override { FLines.clear(); }

protected:
  String Get(Integer Index) const override {
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return FLines[Index];
  }

private:
  std::vector<String> FLines;
};

class TCounted : public TObject {
public:
  explicit TCounted(Integer& Alive) : FAlive(Alive) { ++FAlive; }
  ~TCounted() override { --FAlive; }

private:
  Integer& FAlive;
};

TEST(StringListsTest, TextSplitsAtEveryLineBreakAndJoinsWithCrLf) {
  struct Case {
    String Text;
    std::vector<String> Lines;
  };
  const Case Cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\rthree\r\nfour", {"one", "two", "three", "four"}},
      {"\n\nx\n", {"", "", "x"}},
      {"a\n\rb", {"a", "", "b"}},
      {"Привет\nмир", {"Привет", "мир"}},
  };
  for (const Case& Each : Cases) {
    TStringList List;
    List.SetText(Each.Text);
    EXPECT_EQ(Items(List), Each.Lines) << Each.Text;
  }
  TStringList List;
  List.SetText("a\nb");
  EXPECT_EQ(List.Text(), "a\r\nb\r\n");
}

TEST(StringListsTest, DelimitedTextReadsQuotesBlanksAndStrictMode) {
  struct Case {
    String Text;
    bool Strict;
    std::vector<String> Items;
  };
  const Case Cases[] = {
      {"a,b,c", false, {"a", "b", "c"}}, {"a b,c", false, {"a", "b", "c"}},
      {"  a ,  b  ", false, {"a", "b"}}, {"\"a b\",\"x\"\"y\"", false, {"a b", "x\"y"}},
      {"a,,b", false, {"a", "", "b"}},   {"a,", false, {"a", ""}},
      {"a b,c", true, {"a b", "c"}},     {" a ,b", true, {" a ", "b"}},
      {"\"a,b\",c", true, {"a,b", "c"}}, {"", false, {}},
  };
  for (const Case& Each : Cases) {
    TStringList List;
    List.SetStrictDelimiter(Each.Strict);
    List.SetDelimitedText(Each.Text);
    EXPECT_EQ(Items(List), Each.Items) << Each.Text << " strict " << Each.Strict;
  }
}

TEST(StringListsTest, DelimitedTextQuotesOnlyWhatNeedsIt) {
  TStringList List;
  for (const char* S : {"plain", "two words", "semi;colon", "quote\"d", "кириллица"})
    List.Add(S);
  EXPECT_EQ(List.CommaText(), "plain,\"two words\",semi;colon,\"quote\"\"d\",кириллица");
  List.SetDelimiter(';');
  List.SetQuoteChar('\'');
  EXPECT_EQ(List.DelimitedText(), "plain;'two words';'semi;colon';quote\"d;кириллица");
  List.SetStrictDelimiter(true);
  EXPECT_EQ(List.DelimitedText(), "plain;two words;'semi;colon';quote\"d;кириллица");

  TStringList Single;
  Single.Add("");
  EXPECT_EQ(Single.CommaText(), "\"\"");
  // Strict quoting leaves blanks alone, so strict reading gets the items back.
  EXPECT_EQ(List.CommaText(), "plain,two words,semi;colon,\"quote\"\"d\",кириллица");
  TStringList Back;
  Back.SetStrictDelimiter(true);
  Back.SetCommaText(List.CommaText());
  EXPECT_TRUE(Back.Equals(List));
}

TEST(StringListsTest, NamesAndValues) {
  TStringList List;
  List.SetText("Width=10\nCaption=a=b\nplain\nEmpty=");
  EXPECT_EQ(List.Names(0), "Width");
  EXPECT_EQ(List.Names(2), "");
  EXPECT_EQ(List.Values("caption"), "a=b");
  EXPECT_EQ(List.ValueFromIndex(1), "a=b");
  EXPECT_EQ(List.Values("Empty"), "");
  EXPECT_EQ(List.Values("missing"), "");
  EXPECT_EQ(List.IndexOfName("WIDTH"), 0);
  EXPECT_EQ(List.IndexOfName("plain"), -1);

  List.SetValues("Width", "20");
  List.SetValues("Height", "5");
  List.SetValues("Caption", "");
  EXPECT_EQ(Items(List), (std::vector<String>{"Width=20", "plain", "Empty=", "Height=5"}));

  List.SetNameValueSeparator(':');
  List.Add("Key:v");
  EXPECT_EQ(List.Values("key"), "v");
}

TEST(StringListsTest, SortedListKeepsOrderAndHonoursDuplicates) {
  TStringList List;
  List.SetSorted(true);
  for (const char* S : {"pear", "Apple", "banana", "яблоко", "Ёж", "apple"})
    List.Add(S);
  // dupIgnore: "apple" equals "Apple" without case.
  EXPECT_EQ(Items(List), (std::vector<String>{"Apple", "banana", "pear", "Ёж", "яблоко"}));
  Integer Index = -1;
  EXPECT_TRUE(List.Find("BANANA", Index));
  EXPECT_EQ(Index, 1);
  EXPECT_FALSE(List.Find("cherry", Index));
  EXPECT_EQ(Index, 2);
  EXPECT_EQ(List.IndexOf("PEAR"), 2);

  List.SetDuplicates(dupAccept);
  EXPECT_EQ(List.Add("apple"), 0); // before its equal, as the binary search ends
  EXPECT_EQ(List.Count(), 6);

  List.SetDuplicates(dupError);
  EXPECT_EQ(MessageOf<EStringListError>([&] { List.Add("PEAR"); }),
            "String list does not allow duplicates");
  EXPECT_EQ(List.Count(), 6);
  EXPECT_EQ(MessageOf<EStringListError>([&] { List.Insert(0, "x"); }),
            "Operation not allowed on sorted list");

  // Case-sensitive order puts lower case before upper case under the locale.
  TStringList Cased;
  Cased.SetCaseSensitive(true);
  Cased.SetSorted(true);
  Cased.SetDuplicates(dupIgnore);
  Cased.Add("b");
  Cased.Add("B");
  Cased.Add("b");
  EXPECT_EQ(Items(Cased), (std::vector<String>{"b", "B"}));
  // Turning case sensitivity off re-sorts, so Find keeps working.
  Cased.SetDuplicates(dupAccept);
  Cased.Add("a");
  Cased.Add("A");
  Cased.SetCaseSensitive(false);
  EXPECT_TRUE(Cased.Find("B", Index));
  EXPECT_EQ(Cased.Names(Index), "");
  EXPECT_EQ(LowerCase(Cased.Strings(0)), "a");
  EXPECT_EQ(LowerCase(Cased.Strings(3)), "b");
}

TEST(StringListsTest, IndexErrorsNameTheIndex) {
  TStringList List;
  List.Add("only");
  TPlainStrings Plain;
  Plain.Add("only");
  struct Case {
    std::function<void()> Action;
    const char* Message;
  };
  const Case Cases[] = {
      {[&] { List.Strings(1); }, "List index out of bounds (1)"},
      {[&] { List.Strings(-1); }, "List index out of bounds (-1)"},
      {[&] { List.SetStrings(2, "x"); }, "List index out of bounds (2)"},
      {[&] { List.Objects(1); }, "List index out of bounds (1)"},
      {[&] { List.Delete(1); }, "List index out of bounds (1)"},
      {[&] { List.Insert(2, "x"); }, "List index out of bounds (2)"},
      {[&] { List.Exchange(0, 3); }, "List index out of bounds (3)"},
      {[&] { List.Move(0, 5); }, "List index out of bounds (5)"},
      {[&] { Plain.Strings(4); }, "List index out of bounds (4)"},
  };
  for (const Case& Each : Cases)
    EXPECT_EQ(MessageOf<EStringListError>(Each.Action), Each.Message);
  EXPECT_EQ(Items(List), std::vector<String>{"only"});
}

TEST(StringListsTest, ChangeEventsFireOncePerUpdate) {
  struct TWatcher {
    std::vector<String> Log;
    void Changing(TObject*) { Log.push_back("changing"); }
    void Changed(TObject*) { Log.push_back("changed"); }
  } Watcher;
  TStringList List;
  List.OnChanging = TNotifyEvent(&Watcher, &TWatcher::Changing);
  List.OnChange = TNotifyEvent(&Watcher, &TWatcher::Changed);

  List.Add("a");
  EXPECT_EQ(Watcher.Log, (std::vector<String>{"changing", "changed"}));
  Watcher.Log.clear();
  List.BeginUpdate();
  List.Add("b");
  List.SetStrings(0, "c");
  List.Delete(1);
  EXPECT_TRUE(Watcher.Log.size() == 1 && Watcher.Log[0] == "changing");
  List.EndUpdate();
  EXPECT_EQ(Watcher.Log, (std::vector<String>{"changing", "changed"}));
  Watcher.Log.clear();
  List.SetText("x\ny");
  EXPECT_EQ(Watcher.Log, (std::vector<String>{"changing", "changed"}));
}

TEST(StringListsTest, OwnedObjectsAreFreedWithTheirItems) {
  Integer Alive = 0;
  {
    TStringList List(true);
    List.AddObject("a", new TCounted(Alive));
    List.AddObject("b", new TCounted(Alive));
    List.AddObject("c", new TCounted(Alive));
    List.Delete(0);
    EXPECT_EQ(Alive, 2);
    List.Move(1, 0);
    EXPECT_EQ(Alive, 2);
    EXPECT_EQ(List.Strings(0), "c");
  }
  EXPECT_EQ(Alive, 0);

  TCounted Kept(Alive);
  TStringList NotOwning;
  NotOwning.AddObject("k", &Kept);
  EXPECT_EQ(NotOwning.IndexOfObject(&Kept), 0);
  NotOwning.Clear();
  EXPECT_EQ(Alive, 1);
}

TEST(StringListsTest, CustomSortSurvivesAComparisonThatIsNotAnOrdering) {
  TStringList List;
  for (Integer I = 0; I < 50; ++I)
    List.Add(std::to_string(I % 7));
  List.CustomSort([](TStringList&, Integer, Integer) { return -1; });
  EXPECT_EQ(List.Count(), 50);
  List.CustomSort([](TStringList&, Integer, Integer) { return 1; });
  EXPECT_EQ(List.Count(), 50);
  // By length, then reversed text: a real comparison sorts fully.
  List.SetText("bb\na\nccc\nb");
  List.CustomSort([](TStringList& L, Integer I1, Integer I2) {
    String A = L.Strings(I1), B = L.Strings(I2);
    if (A.size() != B.size()) return A.size() < B.size() ? -1 : 1;
    return A == B ? 0 : (A > B ? -1 : 1);
  });
  EXPECT_EQ(Items(List), (std::vector<String>{"b", "a", "bb", "ccc"}));
}

TEST(StringListsTest, StreamsAndFilesKeepTheLines) {
  TStringList List;
  List.SetText("first\n\nтретья");
  TMemoryStream Stream;
  List.SaveToStream(Stream);
  EXPECT_EQ(Stream.Size(), 23);
  Stream.SetPosition(0);
  TStringList Back;
  Back.LoadFromStream(Stream);
  EXPECT_TRUE(Back.Equals(List));

  String FileName = testing::TempDir() + "string_lists_test.txt";
  {
    TFileStream File(FileName, fmCreate);
    File.WriteString("one\rtwo\nthree\r\n");
  }
  TStringList FromFile;
  FromFile.LoadFromFile(FileName);
  EXPECT_EQ(Items(FromFile), (std::vector<String>{"one", "two", "three"}));
  FromFile.SaveToFile(FileName);
  TStringList Again;
  Again.LoadFromFile(FileName);
  EXPECT_TRUE(Again.Equals(FromFile));
  std::remove(FileName.c_str());

  Again.Add("kept");
  EXPECT_THROW(Again.LoadFromFile(FileName), EFOpenError);
  EXPECT_EQ(Again.Count(), 4);
}

TEST(StringListsTest, BaseClassOperationsWorkThroughTheSubclassProtocol) {
  TPlainStrings Plain;
  Plain.SetText("a\nb\nc");
  Plain.Move(0, 2);
  EXPECT_EQ(Items(Plain), (std::vector<String>{"b", "c", "a"}));
  Plain.Exchange(0, 2);
  EXPECT_EQ(Items(Plain), (std::vector<String>{"a", "c", "b"}));
  Plain.SetStrings(1, "C");
  EXPECT_EQ(Plain.IndexOf("c"), 1);
  EXPECT_EQ(Plain.IndexOf("z"), -1);

  TStringList Copy;
  Copy.SetDelimiter(';');
  Copy.Add("old");
  Copy.Assign(&Plain);
  EXPECT_TRUE(Copy.Equals(Plain));
  EXPECT_EQ(Copy.Delimiter(), ',');
  Copy.AddStrings(Plain);
  EXPECT_EQ(Copy.Count(), 6);
  EXPECT_FALSE(Copy.Equals(Plain));

  TPersistent Other;
  EXPECT_THROW(Copy.Assign(&Other), EConvertError);
  EXPECT_EQ(Copy.Count(), 6);
}

} // namespace
