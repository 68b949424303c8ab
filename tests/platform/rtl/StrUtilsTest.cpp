#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Runs a test under a named locale and restores the previous one.
class LocaleScope {
public:
  explicit LocaleScope(const String& Name) : FSaved(LocaleInfo.LocaleName) {
    LocaleInfo.LocaleName = Name;
  }
  ~LocaleScope() { LocaleInfo.LocaleName = FSaved; }

private:
  String FSaved;
};

// The bytes of S that start no well-formed character, in order.
String StrayBytes(const String& S) {
  String Result;
  for (size_t I = 0; I < S.size(); I += Utf8CharLength(S, I))
    if (Utf8CharLength(S, I) == 1 && static_cast<unsigned char>(S[I]) >= 0x80) Result += S[I];
  return Result;
}

} // namespace

TEST(StrUtils, AnsiCaseMappingCoversEveryScript) {
  LocaleScope Locale("en_US");
  struct Case {
    const char* Lower;
    const char* Upper;
  } Cases[] = {
      {"hello, world 42", "HELLO, WORLD 42"},
      {"привет, мир ёж", "ПРИВЕТ, МИР ЁЖ"},
      {"αβγ δέλτα", "ΑΒΓ ΔΈΛΤΑ"},
      {"äöü çé", "ÄÖÜ ÇÉ"},
      {"日本語 abc", "日本語 ABC"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(AnsiUpperCase(C.Lower), C.Upper) << C.Lower;
    EXPECT_EQ(AnsiLowerCase(C.Upper), C.Lower) << C.Upper;
  }
  // Upper-casing may change the length in bytes and characters.
  EXPECT_EQ(AnsiUpperCase("straße"), "STRASSE");
}

TEST(StrUtils, AnsiCaseMappingFollowsTheCurrentLocale) {
  LocaleScope English("en_US");
  EXPECT_EQ(AnsiUpperCase("i"), "I");
  {
    LocaleScope Locale("tr_TR");
    EXPECT_EQ(AnsiUpperCase("i"), "İ");
    EXPECT_EQ(AnsiLowerCase("I"), "ı");
    EXPECT_EQ(WideUpperCase(u"i"), u"İ");
  }
  EXPECT_EQ(AnsiUpperCase("i"), "I");
}

TEST(StrUtils, AnsiCaseMappingKeepsStrayBytes) {
  // Each bad byte stays exactly where it was; the text around it is mapped.
  EXPECT_EQ(AnsiUpperCase("a\xFF"
                          "б\x80"
                          "c\xC3"),
            "A\xFF"
            "Б\x80"
            "C\xC3");
  EXPECT_EQ(AnsiLowerCase("\xE0\x80\x80Ж"), "\xE0\x80\x80ж");
}

namespace {

// ICU's own answer: the whole of both texts upper-cased in UTF-16.
bool IcuUpperBegins(const String& Locale, const String& Text, const String& Prefix, bool Whole) {
  const icu::Locale Id(Locale.c_str());
  icu::UnicodeString UpperText = icu::UnicodeString::fromUTF8(Text);
  icu::UnicodeString UpperPrefix = icu::UnicodeString::fromUTF8(Prefix);
  UpperText.toUpper(Id);
  UpperPrefix.toUpper(Id);
  return Whole ? UpperText == UpperPrefix : UpperText.startsWith(UpperPrefix);
}

} // namespace

TEST(StrUtils, UpperCaseBeginsAnswersAsIcuDoesForWholeTexts) {
  // Each text is tried against each as a prefix: special upper cases that
  // grow ("ß", "ŉ", "ΐ", "ﬁ", "և", "ᾳ"), letters a locale maps apart (Turkish
  // "i", Lithuanian "i̇", Greek accents and final sigma), four-byte letters,
  // an empty text and prefixes longer than the text.
  const String Texts[] = {
      "",    "N",      "Name 12", "nAME 1",   "name 123456", "Ёлка",  "ёЛ", "ЕЛ",       "Имя 5",
      "имЯ", "straße", "STRASSE", "ß",        "s",           "ss",    "Sß", "ŉ",        "ʼN",
      "ﬁle", "FI",     "fi",      "istanbul", "İSTANBUL",    "ı",     "I",  "i",        "i̇a",
      "İa",  "ΐ",      "Ϊ́",       "άλφας",    "ΑΛΦ",         "ΆΛΦΑΣ", "և",  "ԵՒ",       "ԵՎ",
      "𐐨𐐩",  "ᾳ",      "ΑΙ",      "\u0345",   "𐐀",           "ǰ",     "J̌",  "日本 abc", "日本 A"};
  for (const char* Locale :
       {"en_US", "ru_RU", "de_DE", "tr_TR", "az_AZ", "lt_LT", "el_GR", "hy_AM", "nl_NL"}) {
    LocaleScope Scope(Locale);
    for (const String& Text : Texts)
      for (const String& Prefix : Texts)
        for (const bool Whole : {false, true})
          ASSERT_EQ(AnsiUpperCaseBegins(Text, AnsiUpperCase(Prefix), Whole),
                    IcuUpperBegins(Locale, Text, Prefix, Whole))
              << Locale << ": \"" << Text << "\" " << (Whole ? "equals" : "begins with") << " \""
              << Prefix << "\"";
  }
}

TEST(StrUtils, UpperCaseBeginsKeepsStrayBytesAsTheyAre) {
  // Bad bytes among letters that grow ("ß", "ŉ") or sit in two, three or
  // four bytes: the answer is that of upper-casing both texts whole.
  LocaleScope Locale("en_US");
  std::mt19937 Random(61);
  const String Pool[] = {"a", "S", "ß",    "ŉ",    "ё",    "Ё",
                         "€", "😀", "\xFF", "\x80", "\xC3", "\xE2\x82"};
  auto RandomText = [&] {
    String S;
    for (int I = Random() % 6; I > 0; --I)
      S += Pool[Random() % std::size(Pool)];
    return S;
  };
  for (int Round = 0; Round < 2000; ++Round) {
    const String Text = RandomText(), Prefix = RandomText();
    const String Upper = AnsiUpperCase(Text), UpperPrefix = AnsiUpperCase(Prefix);
    for (const bool Whole : {false, true})
      ASSERT_EQ(AnsiUpperCaseBegins(Text, UpperPrefix, Whole),
                Whole ? Upper == UpperPrefix : Upper.starts_with(UpperPrefix))
          << Text << " / " << Prefix;
  }
}

TEST(StrUtils, AsciiRoutinesLeaveOtherBytesAlone) {
  EXPECT_EQ(UpperCase("äbc-xyz"), "äBC-XYZ");
  EXPECT_EQ(LowerCase("ÄBC-XYZ"), "Äbc-xyz");
  EXPECT_EQ(UpperCase("привет"), "привет");
  EXPECT_TRUE(SameText("Hello", "hELLO"));
  EXPECT_FALSE(SameText("привет", "ПРИВЕТ"));
  EXPECT_FALSE(SameText("abc", "abcd"));
}

TEST(StrUtils, OrdinalComparisonComparesBytes) {
  EXPECT_GT(CompareStr("a", "B"), 0);
  EXPECT_LT(CompareStr("B", "a"), 0);
  EXPECT_EQ(CompareStr("abc", "abc"), 0);
  EXPECT_LT(CompareStr("ab", "abc"), 0);
  EXPECT_GT(CompareStr("\xFF", "a"), 0); // bytes are unsigned
  EXPECT_EQ(CompareText("ABC", "abc"), 0);
  // Letters fold to upper case, as the platform's: 'A' (0x41) < '_' (0x5F).
  EXPECT_LT(CompareText("a", "_"), 0);
  EXPECT_GT(CompareText("b", "A"), 0);
}

TEST(StrUtils, LocaleComparisonCollates) {
  LocaleScope Locale("en_US");
  // Collation, not bytes: "a" < "B" although 'B' < 'a' as bytes.
  EXPECT_LT(AnsiCompareStr("a", "B"), 0);
  EXPECT_LT(AnsiCompareText("a", "B"), 0);
  EXPECT_LT(AnsiCompareStr("e", "é"), 0);
  EXPECT_LT(AnsiCompareStr("é", "f"), 0);
  EXPECT_NE(AnsiCompareStr("abc", "ABC"), 0);
  EXPECT_EQ(AnsiCompareText("abc", "ABC"), 0);
  EXPECT_EQ(AnsiCompareText("Привет", "пРИВЕТ"), 0);
  EXPECT_LT(AnsiCompareText("ёлка", "Жук"), 0);
  EXPECT_GT(AnsiCompareText("Яблоко", "ёж"), 0);
  EXPECT_TRUE(AnsiSameText("ΑΘΗΝΑ", "αθηνα"));
  EXPECT_FALSE(AnsiSameText("résumé", "resume")); // accents still count
  EXPECT_TRUE(AnsiSameStr("Ж", "Ж"));
  EXPECT_FALSE(AnsiSameStr("Ж", "ж"));

  EXPECT_EQ(WideCompareText(u"Привет", u"ПРИВЕТ"), 0);
  EXPECT_LT(WideCompareStr(u"a", u"B"), 0);
  EXPECT_EQ(WideUpperCase(u"ёжик"), u"ЁЖИК");
  EXPECT_EQ(WideLowerCase(u"ΣΟΦΙΑ"), u"σοφια");
}

TEST(StrUtils, LocaleComparisonSortsCyrillic) {
  LocaleScope Locale("ru_RU");
  std::vector<String> Words = {"яблоко", "Ёж", "абрикос", "Жук", "ель", "Банан"};
  std::sort(Words.begin(), Words.end(),
            [](const String& A, const String& B) { return AnsiCompareText(A, B) < 0; });
  // Ё is Е with a mark: it differs only at the second level, so "Ёж" < "ель".
  EXPECT_EQ(Words, (std::vector<String>{"абрикос", "Банан", "Ёж", "ель", "Жук", "яблоко"}));
}

TEST(StrUtils, StartsAndEndsText) {
  EXPECT_TRUE(AnsiStartsText("ПРИ", "привет"));
  EXPECT_TRUE(AnsiEndsText("ВЕТ", "привет"));
  EXPECT_TRUE(AnsiStartsText("", "abc"));
  EXPECT_FALSE(AnsiStartsText("abcd", "abc"));
  EXPECT_FALSE(AnsiEndsText("xabc", "abc"));
  EXPECT_TRUE(AnsiStartsStr("при", "привет"));
  EXPECT_FALSE(AnsiStartsStr("ПРИ", "привет"));
  EXPECT_TRUE(AnsiEndsStr("вет", "привет"));
  // A prefix that would end inside a character's fold does not match.
  EXPECT_FALSE(AnsiStartsText("s", "ß"));
}

TEST(StrUtils, TrimRemovesControlsAndSpacesOnly) {
  struct Case {
    String In, Both, Left, Right;
  } Cases[] = {
      {"  a b  ", "a b", "a b  ", "  a b"},
      {"\t\r\n x \x01", "x", "x \x01", "\t\r\n x"},
      {"", "", "", ""},
      {"   ", "", "", ""},
      {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Trim(C.In), C.Both);
    EXPECT_EQ(TrimLeft(C.In), C.Left);
    EXPECT_EQ(TrimRight(C.In), C.Right);
  }
}

TEST(StrUtils, PosCopyAndStringOfChar) {
  EXPECT_EQ(Pos("b", "abcb"), 2);
  EXPECT_EQ(Pos("b", "abcb", 3), 4);
  EXPECT_EQ(Pos("x", "abc"), 0);
  EXPECT_EQ(Pos("", "abc"), 0);
  EXPECT_EQ(Pos("a", "abc", 0), 0);
  EXPECT_EQ(Pos("a", "abc", 9), 0);
  EXPECT_EQ(AnsiPos("ж", "ёжик"), 3); // a byte index
  EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Copy("abcdef", 0, 2), "ab");
  EXPECT_EQ(Copy("abcdef", 5, 100), "ef");
  EXPECT_EQ(Copy("abcdef", 7, 1), "");
  EXPECT_EQ(Copy("abcdef", 2, -1), "");
  EXPECT_EQ(StringOfChar('-', 3), "---");
  EXPECT_EQ(StringOfChar('-', -3), "");
}

TEST(StrUtils, StringReplace) {
  struct Case {
    String S, Old, New;
    TReplaceFlags Flags;
    String Expected;
  } Cases[] = {
      {"a-b-c", "-", "+", 0, "a+b-c"},
      {"a-b-c", "-", "+", rfReplaceAll, "a+b+c"},
      {"aaa", "aa", "b", rfReplaceAll, "ba"},
      {"abc", "", "x", rfReplaceAll, "abc"},
      {"Abc abc", "ABC", "x", rfReplaceAll, "Abc abc"},
      {"Abc abc", "ABC", "x", rfReplaceAll | rfIgnoreCase, "x x"},
      {"Abc abc", "ABC", "x", rfIgnoreCase, "x abc"},
      {"Привет, ПРИВЕТ!", "привет", "мир", rfReplaceAll | rfIgnoreCase, "мир, мир!"},
      // Folding changes byte lengths; the rest of the text must stay intact.
      {"Straße und STRASSE", "strasse", "X", rfReplaceAll | rfIgnoreCase, "X und X"},
      {"ßa", "sa", "X", rfReplaceAll | rfIgnoreCase, "ßa"},
      {"x\xFFy\xFF", "\xFF", "-", rfReplaceAll | rfIgnoreCase, "x-y-"},
      {"ЁЖ ёж", "ёж", "", rfReplaceAll | rfIgnoreCase, " "},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(StringReplace(C.S, C.Old, C.New, C.Flags), C.Expected) << C.S << " / " << C.Old;
}

TEST(StrUtils, Quoting) {
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_EQ(QuotedStr(""), "''");
  EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");

  struct Case {
    String In, Expected;
  } Dequoted[] = {
      {"'abc'", "abc"}, {"'it''s'", "it's"}, {"''", ""},       {"abc", "abc"},
      {"'abc", "'abc"}, {"'ab'cd", "ab"},    {"''x", "''x"},   {"'", "'"},
      {"", ""},         {"'ab'''", "ab'"},   {"'жук'", "жук"},
  };
  for (const Case& C : Dequoted)
    EXPECT_EQ(AnsiDequotedStr(C.In, '\''), C.Expected) << C.In;

  String Src = "x'a''b'rest";
  size_t Pos = 1;
  EXPECT_EQ(AnsiExtractQuotedStr(Src, Pos, '\''), "a'b");
  EXPECT_EQ(Pos, 7u);
  Pos = 0;
  EXPECT_EQ(AnsiExtractQuotedStr(Src, Pos, '\''), "");
  EXPECT_EQ(Pos, 0u);
  String Open = "'unterminated";
  Pos = 0;
  EXPECT_EQ(AnsiExtractQuotedStr(Open, Pos, '\''), "unterminated");
  EXPECT_EQ(Pos, Open.size());
}

TEST(StrUtils, IsValidIdent) {
  struct Case {
    const char* Ident;
    bool AllowDots;
    bool Valid;
  } Cases[] = {
      {"Name", false, true}, {"_x1", false, true},  {"1x", false, false},  {"", false, false},
      {"a b", false, false}, {"a.b", false, false}, {"a.b", true, true},   {".a", true, false},
      {"a.", true, false},   {"a..b", true, false}, {"a.1b", true, false}, {"имя", false, false},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(IsValidIdent(C.Ident, C.AllowDots), C.Valid) << C.Ident;
}

TEST(StrUtils, FileNames) {
  struct Case {
    String Path, Name, Dir, FilePath, Ext, Changed;
  } Cases[] = {
      {"/home/u/doc.txt", "doc.txt", "/home/u", "/home/u/", ".txt", "/home/u/doc.bak"},
      {"doc.tar.gz", "doc.tar.gz", "", "", ".gz", "doc.tar.bak"},
      {"/a.b/file", "file", "/a.b", "/a.b/", "", "/a.b/file.bak"},
      {"/file", "file", "/", "/", "", "/file.bak"},
      {"dir/", "", "dir", "dir/", "", "dir/.bak"},
      {"файл.дат", "файл.дат", "", "", ".дат", "файл.bak"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(ExtractFileName(C.Path), C.Name) << C.Path;
    EXPECT_EQ(ExtractFileDir(C.Path), C.Dir) << C.Path;
    EXPECT_EQ(ExtractFilePath(C.Path), C.FilePath) << C.Path;
    EXPECT_EQ(ExtractFileExt(C.Path), C.Ext) << C.Path;
    EXPECT_EQ(ChangeFileExt(C.Path, ".bak"), C.Changed) << C.Path;
  }
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp"), "/tmp/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/"), "/tmp/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/tmp/"), "/tmp");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/tmp"), "/tmp");
}

TEST(StrUtils, WrapTextBreaksAtSpacesOutsideQuotes) {
  EXPECT_EQ(WrapText("aaa bbb ccc", "\n", 5), "aaa \nbbb \nccc");
  EXPECT_EQ(WrapText("short", "\n", 45), "short");
  EXPECT_EQ(WrapText("ааа ббб ввв", "|", 5), "ааа |ббб |ввв"); // counts characters
  EXPECT_EQ(WrapText("'a b c d' e", "\n", 3), "'a b c d' \ne");
}

TEST(StrUtils, WideConversionsRoundTrip) {
  const String Text = "Aж€😀";
  const WideString Wide = StringToWide(Text);
  EXPECT_EQ(Wide, (WideString{u'A', u'ж', u'€', 0xD83D, 0xDE00}));
  EXPECT_EQ(WideToString(Wide), Text);
  EXPECT_EQ(UTF8Encode(UTF8Decode(Text)), Text);
  // Bad input never throws or is dropped silently: it becomes U+FFFD.
  EXPECT_EQ(StringToWide("a\xFF"), (WideString{u'a', 0xFFFD}));
  EXPECT_EQ(WideToString(WideString{0xD800, u'x'}), "\xEF\xBF\xBDx");
  EXPECT_EQ(WideToString(WideString{u'x', 0xDC00}), "x\xEF\xBF\xBD");
}

TEST(StrUtils, Utf8CharactersAreNeverSplit) {
  const String S = "aж€😀b";
  EXPECT_EQ(Utf8Length(S), 5u);
  EXPECT_EQ(Utf8CharLength(S, 0), 1u);
  EXPECT_EQ(Utf8CharLength(S, 1), 2u);
  EXPECT_EQ(Utf8CharLength(S, 3), 3u);
  EXPECT_EQ(Utf8CharLength(S, 6), 4u);
  EXPECT_EQ(Utf8CharLength(S, S.size()), 0u);
  EXPECT_EQ(Utf8ByteOffset(S, 3), 6u);
  EXPECT_EQ(Utf8ByteOffset(S, 99), S.size());
  EXPECT_EQ(Utf8CharIndex(S, 7), 3u); // inside the emoji
  EXPECT_EQ(Utf8NextChar(S, 1), 3u);
  EXPECT_EQ(Utf8NextChar(S, 2), 3u); // from inside ж
  EXPECT_EQ(Utf8PrevChar(S, 6), 3u);
  EXPECT_EQ(Utf8PrevChar(S, 8), 6u); // from inside the emoji
  EXPECT_EQ(Utf8PrevChar(S, 0), 0u);
  EXPECT_EQ(Utf8Copy(S, 1, 3), "ж€😀");
  EXPECT_EQ(Utf8Copy(S, 4, 10), "b");
  EXPECT_EQ(Utf8Copy(S, 10, 1), "");
  size_t Length = 0;
  EXPECT_EQ(Utf8DecodeChar(S, 6, &Length), U'😀');
  EXPECT_EQ(Length, 4u);
  EXPECT_EQ(Utf8EncodeChar(U'€'), "€");
  EXPECT_EQ(Utf8EncodeChar(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf8EncodeChar(0x110000), "\xEF\xBF\xBD");
  EXPECT_TRUE(IsUtf8Valid(S));
}

TEST(StrUtils, Utf8BadBytesCountAsOneCharacterEach) {
  struct Case {
    String Bytes;
    size_t Chars;
  } Cases[] = {
      {"\x80", 1},             // stray continuation byte
      {"\xC3", 1},             // truncated sequence
      {"\xC3(", 2},            // lead byte without its continuation
      {"\xC0\xAF", 2},         // overlong '/'
      {"\xE0\x80\x80", 3},     // overlong NUL
      {"\xED\xA0\x80", 3},     // encoded surrogate
      {"\xF4\x90\x80\x80", 4}, // past U+10FFFF
      {"\xFF\xFE", 2},         // never valid
      {"a\xE2\x82", 3},        // truncated euro sign
  };
  for (const Case& C : Cases) {
    EXPECT_FALSE(IsUtf8Valid(C.Bytes));
    EXPECT_EQ(Utf8Length(C.Bytes), C.Chars);
    size_t Length = 0;
    const char32_t First = Utf8DecodeChar(C.Bytes, 0, &Length);
    EXPECT_EQ(Length, 1u);
    if (static_cast<unsigned char>(C.Bytes[0]) >= 0x80) {
      EXPECT_EQ(First, 0xFFFDu);
    }
  }
}

TEST(StrUtils, Utf8WalkIsConsistentOnRandomBytes) {
  // Random bytes biased toward UTF-8 lead and continuation bytes: walking
  // forward and backward must agree and cover every byte once.
  LocaleScope Locale("en_US");
  std::mt19937 Random(12345);
  const unsigned char Pool[] = {'a',  0x80, 0xBF, 0xC3, 0xA9, 0xE2, 0x82, 0xAC,
                                0xF0, 0x9F, 0x98, 0x80, 0xED, 0xFF, 0xC0, 0xF4};
  for (int Round = 0; Round < 500; ++Round) {
    String S;
    const int Length = Random() % 12;
    for (int I = 0; I < Length; ++I)
      S += static_cast<char>(Pool[Random() % sizeof Pool]);

    std::vector<size_t> Starts;
    for (size_t I = 0; I < S.size(); I = Utf8NextChar(S, I))
      Starts.push_back(I);
    ASSERT_EQ(Starts.size(), Utf8Length(S));
    String Joined;
    for (size_t K = 0; K < Starts.size(); ++K) {
      ASSERT_EQ(Utf8ByteOffset(S, K), Starts[K]);
      ASSERT_EQ(Utf8CharIndex(S, Starts[K]), K);
      const size_t End = K + 1 < Starts.size() ? Starts[K + 1] : S.size();
      ASSERT_EQ(Utf8PrevChar(S, End), Starts[K]);
      Joined += Utf8Copy(S, K, 1);
    }
    ASSERT_EQ(Joined, S);
    // Case mapping keeps every bad byte, in order.
    ASSERT_EQ(StrayBytes(AnsiUpperCase(S)), StrayBytes(S));
    ASSERT_EQ(WideToString(StringToWide(S)) == S, IsUtf8Valid(S));
  }
}
