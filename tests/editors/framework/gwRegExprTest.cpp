#include <gtest/gtest.h>

#include <random>

#include "editors/framework/gwRegExpr.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "tests/support/rtl/NeutralLocaleTest.h"

namespace {

struct TErrorInfo {
  Integer Line;
  Integer Char;
  String Message;
  friend bool operator==(const TErrorInfo&, const TErrorInfo&) = default;
};

std::ostream& operator<<(std::ostream& Out, const TErrorInfo& E) {
  return Out << "(" << E.Line << "," << E.Char << ") " << E.Message;
}

// Dates read with '/', times with ':', numbers with '.'.
class RegExpr : public NeutralLocaleTest {
protected:
  // The errors a mask compiles with (empty when it compiles).
  static std::vector<TErrorInfo> ErrorsOf(const String& Mask) {
    TgwRegExpr Expr;
    std::vector<TErrorInfo> Result;
    try {
      Expr.Compile(Mask);
    } catch (const EgwRegExprError& Error) {
      EXPECT_EQ(Error.Errors(), &Expr.Errors());
      EXPECT_FALSE(Expr.Compiled());
      for (Integer I = 0; I < Error.Errors()->Count(); ++I) {
        const TgwRegExprError& E = Error.Errors()->Items(I);
        Result.push_back({E.Line(), E.Char(), E.Message()});
      }
    }
    return Result;
  }

  // The message of the last error, empty when the mask compiles.
  static String LastError(const String& Mask) {
    const std::vector<TErrorInfo> Errors = ErrorsOf(Mask);
    return Errors.empty() ? String() : Errors.back().Message;
  }

  // Whether the whole of Text is a match, stepping one character at a time.
  static bool Matches(const String& Mask, const String& Text, bool CaseInsensitive = false) {
    TgwRegExpr Expr;
    Expr.SetCaseInsensitive(CaseInsensitive);
    Expr.Compile(Mask);
    for (size_t I = 0; I < Text.size(); I += Utf8CharLength(Text, I)) {
      char32_t Ch = Utf8DecodeChar(Text, I);
      if (!Expr.StepChar(Ch)) return false;
    }
    return Expr.IsAccepting();
  }

private:
  TFormatSettings FSaved;
};

} // namespace

TEST_F(RegExpr, CompileErrorsCarryPositionAndMessage) {
  struct Case {
    const char* Mask;
    std::vector<TErrorInfo> Errors;
  } Cases[] = {
      {"a|", {{0, 0, "The alternative should not be empty"}}},
      {"|a", {{1, 1, "The alternative should not be empty"}}},
      {"a||b", {{1, 3, "The alternative should not be empty"}}},
      {"(a", {{0, 0, "Missing ')'"}}},
      {"a)", {{0, 0, "Unnecessary ')'"}}},
      {"a)(b", {{1, 2, "Illegal ')'"}}},
      {"a?*", {{1, 3, "The '*' quantifier cannot be applied here"}}},
      {"(a?)+", {{1, 5, "The '+' quantifier cannot be applied here"}}},
      {"a*{2}", {{1, 3, "The parameter quantifier cannot be applied here"}}},
      {"a?{2,3}", {{1, 3, "The parameter quantifier cannot be applied here"}}},
      {"{2}", {{1, 1, "Incorrect parameter quantifier"}}},
      {"a{,2}", {{1, 3, "Incorrect parameter quantifier"}}},
      {"a{3,2}", {{1, 5, "Incorrect parameter quantifier"}}},
      {"a{2,,}", {{1, 5, "Incorrect parameter quantifier"}}},
      {"a{2", {{1, 4, "Missing '}'"}}},
      {"a{x}", {{1, 3, "Illegal 'x'"}}},
      {"a{'}", {{1, 3, "Illegal ' ' '"}}},
      {"*a", {{1, 1, "Illegal quantifier '*'"}}},
      {"a|+", {{1, 3, "Illegal quantifier '+'"}}},
      {"()", {{1, 2, "The block should not be empty"}}},
      {"(a|)", {{1, 4, "The block should not be empty"}}},
      {"[a-a]",
       {{1, 2, "The starting character of the subrange must be less than the finishing one"}}},
      {"[b-a]",
       {{1, 2, "The starting character of the subrange must be less than the finishing one"}}},
      {"[a-b-c]", {{1, 5, "Illegal '-'"}}},
      {"[]", {{1, 1, "Can't create empty enumeration"}}},
      {"[^]", {{1, 1, "Can't create empty enumeration"}}},
      {"[ab", {{1, 4, "Missing ']'"}}},
      {"[a-", {{1, 4, "Missing ']'"}}},
      {"'ab", {{1, 4, "Missing ' ' '"}}},
      {"\\x4", {{1, 4, "Hexadecimal number expected"}}},
      {"\\x4g", {{1, 4, "Hexadecimal number expected but 'g' found"}}},
      {"\\ a", {{1, 2, "The space character is not allowed after '\\'"}}},
      {"\\1", {{1, 1, "Too big reference number"}}},
      {"(a)\\2", {{1, 4, "Too big reference number"}}},
      {"", {{0, 0, "The source stream is empty"}}},
      {" \t\r\n\f", {{0, 0, "The source stream is empty"}}},
      {"\\", {{0, 0, "The alternative should not be empty"}}},
      // Control characters cannot be typed: refused in the text, a set or
      // quotes (an escape may name one).
      {"\x01", {{1, 1, "Illegal '#1'"}}},
      {" \x1f ", {{1, 2, "Illegal '#31'"}}},
      {"a[\x0b]", {{1, 3, "Illegal '#11'"}}},
      {"'\x7f'", {{1, 2, "Illegal '#127'"}}},
      // Lines grow at a carriage return; a line feed starts the count again.
      {"a\r\n||b", {{2, 2, "The alternative should not be empty"}}},
      // The parser goes on after an error and reports them all.
      {"|a|*", {{1, 1, "The alternative should not be empty"}, {1, 4, "Illegal quantifier '*'"}}},
      // Limits that keep a mask from exhausting memory or the stack.
      {"a{1001}", {{1, 2, "The regular expression is too complex"}}},
      {"a{99999999999999999999}", {{1, 2, "The regular expression is too complex"}}},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(ErrorsOf(C.Mask), C.Errors) << C.Mask;

  const String Deep = String(5000, '(') + "a" + String(5000, ')');
  EXPECT_EQ(ErrorsOf(Deep).size(), 1u);
  EXPECT_EQ(LastError(Deep), "The regular expression is too complex");
  EXPECT_EQ(LastError("a" + String(3000, '?')), "The regular expression is too complex");
  EXPECT_EQ(LastError("(((a{100}){100}){100})"), "The regular expression is too complex");
  // Each reference doubles the group it sits in.
  String Doubling = "(a";
  for (int I = 0; I < 40; ++I)
    Doubling += "\\1";
  EXPECT_EQ(LastError(Doubling + ")"), "The regular expression is too complex");
  // A long run of optional items links each to all that follow: refused as
  // soon as the links pass the limit, not after counting them all.
  String OptionalRun;
  for (int I = 0; I < 20000; ++I)
    OptionalRun += "a?";
  EXPECT_EQ(ErrorsOf(OptionalRun),
            std::vector<TErrorInfo>({{0, 0, "The regular expression is too complex"}}));
}

TEST_F(RegExpr, ErrorFullText) {
  EXPECT_EQ(TgwRegExprError(1, 4, "Illegal quantifier '*'").FullText(),
            "Line1, Char4: Illegal quantifier '*'");
  EXPECT_EQ(TgwRegExprError(3, 0, "x").FullText(), "Line3: x");
  EXPECT_EQ(TgwRegExprError(0, 5, "Missing ')'").FullText(), "Missing ')'");

  TgwRegExpr Expr;
  EXPECT_THROW(Expr.Compile(static_cast<TStream*>(nullptr)), EgwRegExprError);
  ASSERT_EQ(Expr.Errors().Count(), 1);
  EXPECT_EQ(Expr.Errors().Items(0).FullText(), "The source stream is not assigned");
  EXPECT_THROW(Expr.Errors().Items(1), EListError);
}

TEST_F(RegExpr, LexemsKeepKindAndPosition) {
  TgwRegExpr Expr;
  Expr.Compile("(\\d){2,10}'x'\\W");
  struct Expected {
    Byte Kind;
    const char* Text;
    Integer Pos;
  } Lexems[] = {
      {lkSpecial, "(", 1},  {lkDigit, "d", 2},        {lkSpecial, ")", 4}, {lkSpecial, "{", 5},
      {lkNumber, "2", 6},   {lkSpecial, ",", 7},      {lkNumber, "10", 8}, {lkSpecial, "}", 10},
      {lkLiteral, "x", 12}, {lkNotIdLetter, "W", 14},
  };
  ASSERT_EQ(Expr.Lexems().Count(), static_cast<Integer>(std::size(Lexems)));
  for (Integer I = 0; I < Expr.Lexems().Count(); ++I) {
    const TgwLexem L = Expr.Lexems().Items(I);
    EXPECT_EQ(L.Kind, Lexems[I].Kind) << I;
    EXPECT_EQ(L.Text, Lexems[I].Text) << I;
    EXPECT_EQ(L.Pos, Lexems[I].Pos) << I;
    EXPECT_EQ(L.Line, 1) << I;
  }
}

TEST_F(RegExpr, WholeTextMatches) {
  struct Case {
    const char* Mask;
    const char* Text;
    bool Match;
  } Cases[] = {
      {"'a b'", "a b", true},
      {"a b", "ab", true},
      {"a b", "a b", false},
      {"'it''s'", "it's", true},
      {"[a-]", "-", true},
      {"[a-]", "a", true},
      {"[a-]", "b", false},
      {"[^0-9]", "x", true},
      {"[^0-9]", "5", false},
      {"[a-c\\d]+", "ab3c", true},
      {"(ab)\\1", "abab", true},
      {"(ab)\\1", "ab", false},
      {"(a|b)\\1", "ab", true}, // the pattern repeats, not the matched text
      {"(a\\1)", "aa", true},   // a group as far as it is parsed
      {"x(a?)", "x", true},     // a group that can match nothing ends the match
      {"x(a?)", "xa", true},
      {"x((a?)|b)", "x", true},
      {"a+*", "", true},
      {"a+*", "aaa", true},
      {"a*?", "", true},
      {"x{1,3}", "", false},
      {"x{1,3}", "xxx", true},
      {"x{1,3}", "xxxx", false},
      {"x{2,}", "x", false},
      {"x{2,}", "xxxxx", true},
      {"x{0}", "", true},
      {"x{0}", "x", false},
      {"x{0,2}y", "y", true},
      {"(ab){2}\\1", "abababab", true}, // the reference copies the counted group
      {"((a)b){2}\\2", "ababa", true},  // and a group inside one that was counted
      {"(a?){2,}", "", true},           // empty loops end
      {"(a?){2,}", "aaaa", true},
      {"\\d\\d(:\\d\\d)?", "12", true},
      {"\\d\\d(:\\d\\d)?", "12:34", true},
      {"\\d\\d(:\\d\\d)?", "12:3", false},
      {"\\w+", "a_1Z", true},
      {"\\w", "ж", false}, // word characters are ASCII
      {"\\W", "ж", true},
      {"\\s\\S", " x", true},
      {".+", "жук 1", true},
      {"\\x41\\xe9", "Aé", true},
      {"\\t\\n", "\t\n", true},
      {"[а-яё]+", "ёжик", true}, // ranges compare code points
      {"[а-я]", "ё", false},
      {"Ж{2}", "ЖЖ", true},
      {"\\.\\(\\[", ".([", true},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Matches(C.Mask, C.Text), C.Match) << C.Mask << " / " << C.Text;
}

TEST_F(RegExpr, SeparatorsComeFromTheLocale) {
  FormatSettings.DateSeparator = '.';
  FormatSettings.TimeSeparator = '-';
  FormatSettings.DecimalSeparator = ',';
  EXPECT_TRUE(Matches("\\d\\d/\\d\\d", "12.05"));
  EXPECT_FALSE(Matches("\\d\\d/\\d\\d", "12/05"));
  EXPECT_TRUE(Matches("\\d:\\d", "1-2"));
  EXPECT_TRUE(Matches("\\d\\p\\d", "1,5"));
  EXPECT_TRUE(Matches("[/:]+", ".-"));
}

TEST_F(RegExpr, CaseInsensitiveLiteralsComeBackInTheMasksCase) {
  TgwRegExpr Expr;
  Expr.SetCaseInsensitive(true);
  Expr.Compile("abc[x-z]Жук");
  String Typed;
  for (char32_t Ch : std::u32string(U"ABCxЖУК")) {
    ASSERT_TRUE(Expr.StepChar(Ch));
    Typed += Utf8EncodeChar(Ch);
  }
  EXPECT_EQ(Typed, "abcxЖук");
  EXPECT_TRUE(Expr.IsAccepting());
  EXPECT_TRUE(Matches("abc", "ABC", true));
  EXPECT_FALSE(Matches("abc", "ABC", false));
  EXPECT_FALSE(Matches("[x-z]", "X", true)); // ranges stay case-sensitive
  EXPECT_TRUE(Matches("[xyz]", "Y", true));
  EXPECT_TRUE(Matches("привет", "ПрИвЕт", true));

  // A literal that takes a character in another case does not hide it from
  // the other states of the same step.
  struct Case {
    const char* Mask;
    const char* Text;
  } Overlapping[] = {
      {"a\\d|[A-Z]x", "Ax"},
      {"(am|[A-Z]{2})", "AB"},
      {"[^a]|[A-Z]", "A"},
      {"[^a]x|[A-Z]y", "Ay"},
  };
  for (const Case& C : Overlapping)
    EXPECT_TRUE(Matches(C.Mask, C.Text, true)) << C.Mask << " / " << C.Text;
  Expr.Compile("a|[A-Z]");
  char32_t Ch = 'A';
  EXPECT_TRUE(Expr.StepChar(Ch));
  EXPECT_EQ(Ch, U'a'); // the literal still gives its case
  Expr.Compile("[A-Z]|b");
  Ch = 'B';
  EXPECT_TRUE(Expr.StepChar(Ch));
  EXPECT_EQ(Ch, U'b');
  // Literals of both cases: the one of the typed case keeps it.
  for (char32_t Typed : {U't', U'T'}) {
    Expr.Compile("today|Tuesday");
    Ch = Typed;
    EXPECT_TRUE(Expr.StepChar(Ch));
    EXPECT_EQ(Ch, Typed);
  }
}

TEST_F(RegExpr, StepTextGivesMalformedBytesAsTheCharacterTheyReadAs) {
  // Two stray bytes kept raw would join into one valid character.
  TgwRegExpr Expr;
  Expr.Compile(".+");
  const String Accepted = Expr.StepText("\xDF"
                                        "a"
                                        "\xA7");
  EXPECT_EQ(Accepted, "\xEF\xBF\xBD"
                      "a"
                      "\xEF\xBF\xBD");
  Expr.Restart();
  EXPECT_EQ(Expr.StepText(Accepted), Accepted);
  Expr.Restart();
  EXPECT_EQ(Expr.StepText("\xDF\xA7"), "\xDF\xA7"); // well formed: as given
}

TEST_F(RegExpr, StepTextBackAndRestart) {
  TgwRegExpr Expr;
  Expr.Compile("\\d+(\\.\\d\\d)?");
  EXPECT_TRUE(Expr.AtStart());
  EXPECT_FALSE(Expr.IsAccepting());
  EXPECT_EQ(Expr.StepText("1a2.x3"), "12.3"); // refused characters are skipped
  EXPECT_FALSE(Expr.IsAccepting());
  EXPECT_FALSE(Expr.AtStart());
  char32_t Ch = '4';
  EXPECT_TRUE(Expr.StepChar(Ch));
  EXPECT_TRUE(Expr.IsAccepting());
  Ch = '5';
  EXPECT_FALSE(Expr.StepChar(Ch)); // refused: nothing changes
  EXPECT_TRUE(Expr.IsAccepting());
  EXPECT_TRUE(Expr.StepBack());
  EXPECT_TRUE(Expr.StepBack());
  EXPECT_FALSE(Expr.IsAccepting()); // "12."
  EXPECT_TRUE(Expr.StepBack());
  EXPECT_TRUE(Expr.IsAccepting()); // "12"
  Expr.Restart();
  EXPECT_TRUE(Expr.AtStart());
  EXPECT_FALSE(Expr.StepBack());
}

TEST_F(RegExpr, ForcedCharactersAreTypedAndRemovedByTheEngine) {
  struct TRecorder {
    String Added;
    int Removed = 0;
    void Add(char32_t Ch) { Added += Utf8EncodeChar(Ch); }
    void Remove() { ++Removed; }
  } Recorder;
  String& Added = Recorder.Added;
  const int& Removed = Recorder.Removed;
  TgwRegExpr Expr;
  Expr.SetOnForcedCharAdded(TgwRegExprForcedCharAddedEvent(&Recorder, &TRecorder::Add));
  Expr.SetOnForcedCharRemoved(TgwRegExprForcedCharRemovedEvent(&Recorder, &TRecorder::Remove));
  Expr.SetAutoForcedChars(true);
  Expr.Compile("\\d\\d/\\d\\d/\\d\\d\\d\\d");
  EXPECT_EQ(Added, "");
  EXPECT_EQ(Expr.StepText("12"), "12"); // the forced separator is not part of the result
  EXPECT_EQ(Added, "/");
  EXPECT_TRUE(Expr.StepBack()); // removes the separator and undoes the 2
  EXPECT_EQ(Removed, 1);
  char32_t Ch = '3';
  EXPECT_TRUE(Expr.StepChar(Ch));
  EXPECT_EQ(Added, "//");
  Ch = '/'; // the separator is already there
  EXPECT_FALSE(Expr.StepChar(Ch));
  EXPECT_EQ(Expr.StepText("0120"), "0120");
  EXPECT_EQ(Added, "///");
  EXPECT_FALSE(Expr.IsAccepting()); // "13/01/20"
  EXPECT_EQ(Expr.StepText("245"), "24");
  EXPECT_TRUE(Expr.IsAccepting());
  EXPECT_EQ(Added, "///");

  // Accepting already: the optional time part adds nothing by itself.
  Added.clear();
  Expr.Compile("\\d\\d(:\\d\\d)?");
  EXPECT_EQ(Expr.StepText("12"), "12");
  EXPECT_EQ(Added, "");

  // Forced characters at the start come with the compile, or when the mode is
  // turned on later.
  Expr.SetAutoForcedChars(false);
  Expr.Compile("'+7 ('\\d");
  EXPECT_EQ(Added, "");
  Expr.SetAutoForcedChars(true);
  EXPECT_EQ(Added, "+7 (");
  EXPECT_FALSE(Expr.AtStart());
  Expr.Restart(); // restarting types nothing
  EXPECT_EQ(Added, "+7 (");
  EXPECT_TRUE(Expr.AtStart());

  // Separators of the locale count as forced characters too.
  Added.clear();
  FormatSettings.TimeSeparator = '.';
  Expr.Compile("\\d:\\d");
  Ch = '9';
  EXPECT_TRUE(Expr.StepChar(Ch));
  EXPECT_EQ(Added, ".");
}

TEST_F(RegExpr, UseBeforeCompileRaises) {
  TgwRegExpr Expr;
  char32_t Ch = 'a';
  const auto NotCompiled = [&](auto Action) {
    try {
      Action();
    } catch (const EgwEditError& Error) {
      return Error.Message();
    }
    return String("(nothing raised)");
  };
  EXPECT_EQ(NotCompiled([&] { Expr.StepChar(Ch); }), "Regular expression is not compiled");
  EXPECT_EQ(NotCompiled([&] { Expr.StepText("a"); }), "Regular expression is not compiled");
  EXPECT_EQ(NotCompiled([&] { Expr.StepBack(); }), "Regular expression is not compiled");
  EXPECT_EQ(NotCompiled([&] { Expr.Restart(); }), "Regular expression is not compiled");
  EXPECT_EQ(NotCompiled([&] { Expr.IsAccepting(); }), "Regular expression is not compiled");
  EXPECT_EQ(NotCompiled([&] { Expr.AtStart(); }), "Regular expression is not compiled");
  // A failed compile leaves it uncompiled, even after a good one.
  Expr.Compile("a");
  EXPECT_THROW(Expr.Compile("a|"), EgwRegExprError);
  EXPECT_EQ(NotCompiled([&] { Expr.StepChar(Ch); }), "Regular expression is not compiled");
  EXPECT_EQ(Expr.SourceStream(), nullptr);
}

TEST_F(RegExpr, SourceStreamCompilesAgain) {
  TgwRegExpr First;
  EXPECT_EQ(First.SourceStream(), nullptr);
  First.Compile("[a-c]+x");
  ASSERT_NE(First.SourceStream(), nullptr);
  TgwRegExpr Second;
  Second.Compile(First.SourceStream());
  EXPECT_EQ(Second.StepText("abcx"), "abcx");
  EXPECT_TRUE(Second.IsAccepting());
  First.Compile(First.SourceStream()); // from its own copy
  EXPECT_EQ(First.StepText("cx"), "cx");
  EXPECT_TRUE(First.IsAccepting());
  TStringStream Stream("\\d");
  Stream.SetPosition(1); // the whole stream is read, whatever its position
  First.Compile(&Stream);
  EXPECT_EQ(First.StepText("7"), "7");
}

TEST_F(RegExpr, OverlappingAlternativesStayFast) {
  // With duplicates kept, each digit would double the state set.
  TgwRegExpr Expr;
  Expr.Compile("(\\d|[0-5]|[0-9])*");
  const String Digits(20000, '3');
  EXPECT_EQ(Expr.StepText(Digits).size(), Digits.size());
  EXPECT_TRUE(Expr.IsAccepting());
}

TEST_F(RegExpr, RandomPatternsNeverCrashOrHang) {
  // A short version of the fuzz run: random token soups, compiled and stepped
  // with random characters and step-backs.
  const char* Tokens[] = {"a", "b",   "\\d", "\\w", ".", "(", ")",    "|", "*", "+",
                          "?", "[",   "]",   "^",   "-", "{", "}",    ",", "2", "0",
                          "'", "\\1", "\\2", "/",   ":", " ", "\\x4", "ж", "\\"};
  std::mt19937 Random(2024);
  int Compiled = 0;
  for (int Round = 0; Round < 3000; ++Round) {
    String Mask;
    const int Length = 1 + Random() % 14;
    for (int I = 0; I < Length; ++I)
      Mask += Tokens[Random() % std::size(Tokens)];
    TgwRegExpr Expr;
    Expr.SetCaseInsensitive(Random() % 2 == 0);
    Expr.SetAutoForcedChars(Random() % 2 == 0);
    try {
      Expr.Compile(Mask);
    } catch (const EgwRegExprError& Error) {
      ASSERT_GT(Error.Errors()->Count(), 0) << Mask;
      for (Integer I = 0; I < Error.Errors()->Count(); ++I)
        ASSERT_FALSE(Error.Errors()->Items(I).FullText().empty()) << Mask;
      continue;
    }
    ++Compiled;
    const char32_t Alphabet[] = {'a', 'b', '1', '2', '/', ':', ' ', U'ж', 'A'};
    for (int Step = 0; Step < 40; ++Step) {
      if (Random() % 5 == 0) {
        Expr.StepBack();
      } else {
        char32_t Ch = Alphabet[Random() % std::size(Alphabet)];
        Expr.StepChar(Ch);
      }
      Expr.IsAccepting();
    }
  }
  EXPECT_GT(Compiled, 100);
}
