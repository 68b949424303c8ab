#include "editors/framework/gwRegExpr.h"

#include <algorithm>
#include <string>

#include "core/gwClasses.h"
#include "editors/framework/gwEditStrs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"

namespace {

// Limits that keep a hostile or mistaken mask from exhausting memory or the
// stack: masks are short, so real ones stay far below them.
constexpr Integer MaxRepeatCount = 1000;
constexpr Integer MaxNestingDepth = 1200;
constexpr size_t MaxStateCount = 100000;
constexpr size_t MaxLinkCount = 2000000;
constexpr Integer MaxForcedRun = 100000;

String ResText(PResStringRec Rec) {
  return gwLoadLocalizedString(Rec);
}

String ResText(PResStringRec Rec, const String& Arg) {
  String Result = gwLoadLocalizedString(Rec);
  const size_t At = Result.find("%s");
  if (At != String::npos) Result.replace(At, 2, Arg);
  return Result;
}

bool IsPatternBlank(char32_t C) {
  return C == ' ' || C == 0 || C == 9 || C == 10 || C == 12 || C == 13;
}
bool IsPatternDigit(char32_t C) {
  return C >= '0' && C <= '9';
}
bool IsPatternLetter(char32_t C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

bool SameUpperCase(char32_t A, char32_t B) {
  if (A == B) return true;
  if (A < 0x80 && B < 0x80 && IsPatternLetter(A) && IsPatternLetter(B) && (A | 0x20) != (B | 0x20))
    return false; // the common refusal without a locale round trip
  return AnsiUpperCase(Utf8EncodeChar(A)) == AnsiUpperCase(Utf8EncodeChar(B));
}

} // namespace

// --- Errors and lexems -----------------------------------------------------------

String TgwRegExprError::FullText() const {
  String Result;
  if (FLine > 0) {
    Result = ResText(&sgwRegExprLine) + std::to_string(FLine);
    if (FChar > 0) Result += ", " + ResText(&sgwRegExprChar) + std::to_string(FChar);
    Result += ": ";
  }
  return Result + FMessage;
}

void TgwRegExprErrors::Add(Integer ALine, Integer AChar, const String& AMessage) {
  FItems.emplace_back(ALine, AChar, AMessage);
}

const TgwRegExprError& TgwRegExprErrors::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(&SListIndexError, {Index});
  return FItems[Index];
}

char32_t TgwLexem::Char() const {
  return Text.empty() ? 0 : Utf8DecodeChar(Text, 0);
}

TgwLexem TgwLexems::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(&SListIndexError, {Index});
  return FItems[Index];
}

// --- Character classes -------------------------------------------------------------

class TgwRegExprItem {
public:
  virtual ~TgwRegExprItem() = default;
  // May rewrite Ch (a case-insensitive literal hands back its own case).
  virtual bool Matches(char32_t& Ch, bool CaseInsensitive) const = 0;
  virtual std::unique_ptr<TgwRegExprItem> Duplicate() const = 0;
  // The one character a literal or separator stands for at this moment.
  virtual bool SingleChar(char32_t&) const { return false; }
};

class TgwRegExprSymbol : public TgwRegExprItem {
public:
  explicit TgwRegExprSymbol(char32_t AChar) : FChar(AChar) {}
  bool Matches(char32_t& Ch, bool CaseInsensitive) const override {
    if (!CaseInsensitive) return Ch == FChar;
    if (!SameUpperCase(Ch, FChar)) return false;
    Ch = FChar;
    return true;
  }
  std::unique_ptr<TgwRegExprItem> Duplicate() const override {
    return std::make_unique<TgwRegExprSymbol>(FChar);
  }
  bool SingleChar(char32_t& Ch) const override {
    Ch = FChar;
    return true;
  }

private:
  char32_t FChar;
};

class TgwRegExprDateSeparator : public TgwRegExprItem {
public:
  bool Matches(char32_t& Ch, bool) const override {
    return Ch == static_cast<unsigned char>(FormatSettings.DateSeparator);
  }
  std::unique_ptr<TgwRegExprItem> Duplicate() const override {
    return std::make_unique<TgwRegExprDateSeparator>();
  }
  bool SingleChar(char32_t& Ch) const override {
    Ch = static_cast<unsigned char>(FormatSettings.DateSeparator);
    return true;
  }
};

class TgwRegExprTimeSeparator : public TgwRegExprItem {
public:
  bool Matches(char32_t& Ch, bool) const override {
    return Ch == static_cast<unsigned char>(FormatSettings.TimeSeparator);
  }
  std::unique_ptr<TgwRegExprItem> Duplicate() const override {
    return std::make_unique<TgwRegExprTimeSeparator>();
  }
  bool SingleChar(char32_t& Ch) const override {
    Ch = static_cast<unsigned char>(FormatSettings.TimeSeparator);
    return true;
  }
};

class TgwRegExprSubrange : public TgwRegExprItem {
public:
  TgwRegExprSubrange(char32_t AFirst, char32_t ALast) : FFirst(AFirst), FLast(ALast) {}
  bool Matches(char32_t& Ch, bool) const override { return Ch >= FFirst && Ch <= FLast; }
  std::unique_ptr<TgwRegExprItem> Duplicate() const override {
    return std::make_unique<TgwRegExprSubrange>(FFirst, FLast);
  }

private:
  char32_t FFirst;
  char32_t FLast;
};

class TgwRegExprAll : public TgwRegExprItem {
public:
  bool Matches(char32_t&, bool) const override { return true; }
  std::unique_ptr<TgwRegExprItem> Duplicate() const override {
    return std::make_unique<TgwRegExprAll>();
  }
};

class TgwRegExprEnumeration : public TgwRegExprItem {
public:
  explicit TgwRegExprEnumeration(bool AInverse) : Inverse(AInverse) {}
  bool Matches(char32_t& Ch, bool CaseInsensitive) const override {
    return Contains(Ch, CaseInsensitive) != Inverse;
  }
  bool Inverse;

protected:
  virtual bool Contains(char32_t& Ch, bool CaseInsensitive) const = 0;
};

class TgwRegExprDigit : public TgwRegExprEnumeration {
public:
  using TgwRegExprEnumeration::TgwRegExprEnumeration;
  std::unique_ptr<TgwRegExprItem> Duplicate() const override {
    return std::make_unique<TgwRegExprDigit>(Inverse);
  }

protected:
  bool Contains(char32_t& Ch, bool) const override { return IsPatternDigit(Ch); }
};

class TgwRegExprIdLetter : public TgwRegExprEnumeration {
public:
  using TgwRegExprEnumeration::TgwRegExprEnumeration;
  std::unique_ptr<TgwRegExprItem> Duplicate() const override {
    return std::make_unique<TgwRegExprIdLetter>(Inverse);
  }

protected:
  bool Contains(char32_t& Ch, bool) const override {
    return IsPatternLetter(Ch) || IsPatternDigit(Ch) || Ch == '_';
  }
};

class TgwRegExprSpace : public TgwRegExprEnumeration {
public:
  using TgwRegExprEnumeration::TgwRegExprEnumeration;
  std::unique_ptr<TgwRegExprItem> Duplicate() const override {
    return std::make_unique<TgwRegExprSpace>(Inverse);
  }

protected:
  bool Contains(char32_t& Ch, bool) const override { return IsPatternBlank(Ch); }
};

class TgwRegExprUserEnumeration : public TgwRegExprEnumeration {
public:
  using TgwRegExprEnumeration::TgwRegExprEnumeration;
  void Add(std::unique_ptr<TgwRegExprItem> Item) { FItems.push_back(std::move(Item)); }
  bool Empty() const { return FItems.empty(); }
  std::unique_ptr<TgwRegExprItem> Duplicate() const override {
    auto Result = std::make_unique<TgwRegExprUserEnumeration>(Inverse);
    for (const auto& Item : FItems)
      Result->Add(Item->Duplicate());
    return Result;
  }

protected:
  bool Contains(char32_t& Ch, bool CaseInsensitive) const override {
    for (const auto& Item : FItems)
      if (Item->Matches(Ch, CaseInsensitive)) return true;
    return false;
  }

private:
  std::vector<std::unique_ptr<TgwRegExprItem>> FItems;
};

// --- States ----------------------------------------------------------------------

class TgwRegExprSimpleState;

class TgwRegExprState {
public:
  virtual ~TgwRegExprState() = default;
  virtual TgwRegExprSimpleState* AsSimple() { return nullptr; }
  std::vector<TgwRegExprState*> Successors; // ordered, not owned
  unsigned Visit = 0;                       // the last walk that reached it
};

class TgwRegExprSimpleState : public TgwRegExprState {
public:
  explicit TgwRegExprSimpleState(std::unique_ptr<TgwRegExprItem> AItem) : Item(std::move(AItem)) {}
  TgwRegExprSimpleState* AsSimple() override { return this; }
  bool Final = false;
  std::unique_ptr<TgwRegExprItem> Item; // nil for the start state
};

// The entry or exit of a group: consumes no character.
class TgwRegExprBlockState : public TgwRegExprState {};

// A state set: simple states only, each at most once, in the order reached.
using TgwRegExprStates = std::vector<TgwRegExprSimpleState*>;

// --- Quantifiers -----------------------------------------------------------------

class TgwRegExprQuantifier {
public:
  virtual ~TgwRegExprQuantifier() = default;
  virtual bool AllowsZero() const = 0;
  virtual bool AllowsMany() const = 0;
  virtual std::unique_ptr<TgwRegExprQuantifier> Duplicate() const = 0;
};

template <bool Zero, bool Many> class TgwRegExprQuantifierOf : public TgwRegExprQuantifier {
public:
  bool AllowsZero() const override { return Zero; }
  bool AllowsMany() const override { return Many; }
  std::unique_ptr<TgwRegExprQuantifier> Duplicate() const override {
    return std::make_unique<TgwRegExprQuantifierOf>();
  }
};

using TgwRegExprSimpleQuantifier = TgwRegExprQuantifierOf<false, false>;
using TgwRegExprQuestionQuantifier = TgwRegExprQuantifierOf<true, false>;
using TgwRegExprStarQuantifier = TgwRegExprQuantifierOf<true, true>;
using TgwRegExprPlusQuantifier = TgwRegExprQuantifierOf<false, true>;

// --- Parse tree --------------------------------------------------------------------

class TgwRegExprParserItem;
using TgwRegExprParserAlt = std::vector<std::unique_ptr<TgwRegExprParserItem>>;
using TgwRegExprParserAlts = std::vector<TgwRegExprParserAlt>;

class TgwRegExprParserItem {
public:
  TgwRegExprParserItem() : FQuantifier(std::make_unique<TgwRegExprSimpleQuantifier>()) {}
  virtual ~TgwRegExprParserItem() = default;

  bool Optional() const { return FQuantifier->AllowsZero(); }
  bool Repeatable() const { return FQuantifier->AllowsMany(); }
  bool HasSimpleQuantifier() const { return !Optional() && !Repeatable(); }
  void SetQuantifier(std::unique_ptr<TgwRegExprQuantifier> Value) {
    FQuantifier = std::move(Value);
  }

  virtual bool MayBeEmpty() const = 0;
  virtual std::unique_ptr<TgwRegExprParserItem> Duplicate() const = 0;
  virtual void MarkFinal() = 0;
  // The state that leads into the item and the one its matches end in.
  virtual TgwRegExprState* Entry() = 0;
  virtual TgwRegExprState* End() = 0;
  virtual size_t StateCount() const = 0;
  virtual Integer Depth() const = 0;

protected:
  std::unique_ptr<TgwRegExprQuantifier> FQuantifier;
};

class TgwRegExprParserSimpleItem : public TgwRegExprParserItem {
public:
  explicit TgwRegExprParserSimpleItem(std::unique_ptr<TgwRegExprItem> Item)
      : FState(std::make_unique<TgwRegExprSimpleState>(std::move(Item))) {}
  bool MayBeEmpty() const override { return Optional(); }
  std::unique_ptr<TgwRegExprParserItem> Duplicate() const override {
    auto Result = std::make_unique<TgwRegExprParserSimpleItem>(FState->Item->Duplicate());
    Result->SetQuantifier(FQuantifier->Duplicate());
    return Result;
  }
  void MarkFinal() override { FState->Final = true; }
  TgwRegExprState* Entry() override { return FState.get(); }
  TgwRegExprState* End() override { return FState.get(); }
  size_t StateCount() const override { return 1; }
  Integer Depth() const override { return 1; }

private:
  std::unique_ptr<TgwRegExprSimpleState> FState;
};

namespace {

bool AllMayBeEmpty(const TgwRegExprParserAlt& Alt) {
  return std::all_of(Alt.begin(), Alt.end(), [](const auto& Item) { return Item->MayBeEmpty(); });
}

bool AllOptional(const TgwRegExprParserAlt& Alt) {
  return std::all_of(Alt.begin(), Alt.end(), [](const auto& Item) { return Item->Optional(); });
}

// Marks, from the last item backwards, every item a match may end with. The
// walk goes on past items that can match nothing, groups included, so that
// "x(a?)" accepts "x".
void MarkAltFinal(TgwRegExprParserAlt& Alt) {
  for (auto It = Alt.rbegin(); It != Alt.rend(); ++It) {
    (*It)->MarkFinal();
    if (!(*It)->MayBeEmpty()) break;
  }
}

} // namespace

class TgwRegExprParserBlockItem : public TgwRegExprParserItem {
public:
  TgwRegExprParserAlts Alts;

  bool MayBeEmpty() const override {
    return Optional() || std::any_of(Alts.begin(), Alts.end(), AllMayBeEmpty);
  }
  std::unique_ptr<TgwRegExprParserItem> Duplicate() const override {
    auto Result = std::make_unique<TgwRegExprParserBlockItem>();
    for (const TgwRegExprParserAlt& Alt : Alts) {
      TgwRegExprParserAlt& Copy = Result->Alts.emplace_back();
      for (const auto& Item : Alt)
        Copy.push_back(Item->Duplicate());
    }
    Result->SetQuantifier(FQuantifier->Duplicate());
    return Result;
  }
  void MarkFinal() override {
    for (TgwRegExprParserAlt& Alt : Alts)
      MarkAltFinal(Alt);
  }
  TgwRegExprState* Entry() override { return &FEntry; }
  TgwRegExprState* End() override { return &FExit; }
  size_t StateCount() const override {
    size_t Count = 2;
    for (const TgwRegExprParserAlt& Alt : Alts)
      for (const auto& Item : Alt)
        Count += Item->StateCount();
    return Count;
  }
  Integer Depth() const override {
    Integer Deepest = 0;
    for (const TgwRegExprParserAlt& Alt : Alts)
      for (const auto& Item : Alt)
        Deepest = std::max(Deepest, Item->Depth());
    return Deepest + 1;
  }
  TgwRegExprBlockState* Exit() { return &FExit; }

private:
  TgwRegExprBlockState FEntry;
  TgwRegExprBlockState FExit;
};

// --- Linking ---------------------------------------------------------------------

namespace {

class TgwRegExprLinker {
public:
  // False when the automaton would need more links than allowed.
  bool LinkAlts(TgwRegExprParserAlts& Alts) {
    for (TgwRegExprParserAlt& Alt : Alts)
      LinkAlt(Alt);
    return !OverBudget();
  }

  // The entries of the items up to and including the first that is not optional.
  template <class F> static void ForFirstStates(TgwRegExprParserAlt& Alt, size_t From, F Each) {
    for (size_t J = From; J < Alt.size(); ++J) {
      Each(Alt[J]->Entry());
      if (!Alt[J]->Optional()) break;
    }
  }

private:
  void Link(TgwRegExprState* From, TgwRegExprState* To) {
    if (++FLinks <= MaxLinkCount) From->Successors.push_back(To);
  }

  // Over the limit, linking stops at once: a long run of optional items links
  // each to all that follow, and even counting those links would take long.
  bool OverBudget() const { return FLinks > MaxLinkCount; }

  void LinkAlt(TgwRegExprParserAlt& Alt) {
    for (size_t I = 0; I < Alt.size() && !OverBudget(); ++I) {
      TgwRegExprParserItem& Item = *Alt[I];
      ForFirstStates(Alt, I + 1, [&](TgwRegExprState* Next) { Link(Item.End(), Next); });
      if (Item.Repeatable()) Link(Item.End(), Item.Entry());
      if (auto* Block = dynamic_cast<TgwRegExprParserBlockItem*>(&Item)) LinkBlock(*Block);
    }
  }

  void LinkBlock(TgwRegExprParserBlockItem& Block) {
    if (OverBudget()) return;
    for (TgwRegExprParserAlt& Alt : Block.Alts) {
      ForFirstStates(Alt, 0, [&](TgwRegExprState* First) { Link(Block.Entry(), First); });
      if (AllOptional(Alt)) Link(Block.Entry(), Block.Exit());
    }
    for (TgwRegExprParserAlt& Alt : Block.Alts)
      LinkAlt(Alt);
    for (TgwRegExprParserAlt& Alt : Block.Alts)
      for (auto It = Alt.rbegin(); It != Alt.rend(); ++It) {
        Link((*It)->End(), Block.Exit());
        if (!(*It)->Optional()) break;
      }
  }

  size_t FLinks = 0;
};

} // namespace

// --- Automaton -------------------------------------------------------------------

class TgwRegExprAutomat {
public:
  TgwRegExprAutomat(std::unique_ptr<TgwRegExprParserAlts> Tree,
                    std::vector<std::unique_ptr<TgwRegExprParserItem>> Retired)
      : FTree(std::move(Tree)), FRetired(std::move(Retired)),
        FStart(std::make_unique<TgwRegExprSimpleState>(nullptr)) {
    for (TgwRegExprParserAlt& Alt : *FTree) {
      TgwRegExprLinker::ForFirstStates(
          Alt, 0, [&](TgwRegExprState* S) { FStart->Successors.push_back(S); });
      MarkAltFinal(Alt);
      if (AllMayBeEmpty(Alt)) FStart->Final = true;
    }
    Restart();
  }

  void Restart() {
    FHistory.clear();
    FHistoryEnds.clear();
    Current = {FStart.get()};
  }
  bool AtStart() const { return Current.size() == 1 && Current[0] == FStart.get(); }
  bool HasHistory() const { return !FHistoryEnds.empty(); }
  // The history keeps every earlier set back to back in one block: a long
  // text costs no allocation per character.
  void Push(TgwRegExprStates& Next) {
    FHistory.insert(FHistory.end(), Current.begin(), Current.end());
    FHistoryEnds.push_back(FHistory.size());
    Current.swap(Next);
  }
  void Pop() {
    FHistoryEnds.pop_back();
    const size_t Start = FHistoryEnds.empty() ? 0 : FHistoryEnds.back();
    Current.assign(FHistory.begin() + static_cast<std::ptrdiff_t>(Start), FHistory.end());
    FHistory.resize(Start);
  }
  TgwRegExprStates Previous() const {
    const size_t Start = FHistoryEnds.size() > 1 ? FHistoryEnds[FHistoryEnds.size() - 2] : 0;
    return TgwRegExprStates(FHistory.begin() + static_cast<std::ptrdiff_t>(Start), FHistory.end());
  }

  static bool IsAccepting(const TgwRegExprStates& States) {
    return std::any_of(States.begin(), States.end(), [](auto* S) { return S->Final; });
  }

  // The states reached from States by consuming Ch. Block states are walked
  // through (each once per step, so loops of empty groups end), and each
  // simple state is tested once, in the order the successor lists give. Every
  // state sees the character as typed: a literal that takes it in another case
  // must not hide it from a range. The character keeps its typed case when
  // a literal of that case takes it ("t" fits both "today" and "Tuesday");
  // otherwise the last literal that took it gives the case handed back.
  void Accept(const TgwRegExprStates& States, char32_t& Ch, bool CaseInsensitive,
              TgwRegExprStates& Result) {
    const char32_t Typed = Ch;
    bool LiteralAsTyped = false;
    Walk(States, Result, [&](TgwRegExprSimpleState* S) {
      char32_t Tested = Typed;
      if (!S->Item || !S->Item->Matches(Tested, CaseInsensitive)) return false;
      char32_t Literal = 0;
      if (Tested != Typed)
        Ch = Tested;
      else if (S->Item->SingleChar(Literal))
        LiteralAsTyped = true;
      return true;
    });
    if (LiteralAsTyped) Ch = Typed;
  }

  // Every character-consuming state that follows States, whatever the character.
  TgwRegExprStates Expand(const TgwRegExprStates& States) {
    TgwRegExprStates Result;
    Walk(States, Result, [](TgwRegExprSimpleState* S) { return S->Item != nullptr; });
    return Result;
  }

  // Whether every state of a non-empty set stands for one and the same character.
  static bool ForcedChar(const TgwRegExprStates& States, char32_t& Ch) {
    if (States.empty()) return false;
    for (size_t I = 0; I < States.size(); ++I) {
      char32_t This = 0;
      if (!States[I]->Item || !States[I]->Item->SingleChar(This)) return false;
      if (I > 0 && This != Ch) return false;
      Ch = This;
    }
    return true;
  }

  TgwRegExprStates Current;
  TgwRegExprStates Scratch; // the next set while a step is tried; kept for its capacity

private:
  template <class Test>
  void Walk(const TgwRegExprStates& States, TgwRegExprStates& Result, Test Takes) {
    const unsigned Stamp = ++FStamp;
    Result.clear();
    for (TgwRegExprSimpleState* From : States) {
      for (auto It = From->Successors.rbegin(); It != From->Successors.rend(); ++It)
        FPending.push_back(*It);
      while (!FPending.empty()) {
        TgwRegExprState* S = FPending.back();
        FPending.pop_back();
        if (S->Visit == Stamp) continue;
        S->Visit = Stamp;
        if (TgwRegExprSimpleState* Simple = S->AsSimple()) {
          if (Takes(Simple)) Result.push_back(Simple);
        } else {
          for (auto It = S->Successors.rbegin(); It != S->Successors.rend(); ++It)
            FPending.push_back(*It);
        }
      }
    }
  }

  std::unique_ptr<TgwRegExprParserAlts> FTree;
  std::vector<std::unique_ptr<TgwRegExprParserItem>> FRetired;
  std::unique_ptr<TgwRegExprSimpleState> FStart;
  TgwRegExprStates FHistory;
  std::vector<size_t> FHistoryEnds;
  std::vector<TgwRegExprState*> FPending; // the walk's work list, kept for its capacity
  unsigned FStamp = 0;
};

// --- Lexer -----------------------------------------------------------------------

namespace {

class TgwRegExprLexer {
public:
  TgwRegExprLexer(const String& Source, TgwLexems& Lexems, TgwRegExprErrors& Errors)
      : FSource(Source), FLexems(Lexems), FErrors(Errors) {}

  void Run() {
    while (!AtEnd()) {
      const char32_t C = Read();
      if (IsPatternBlank(C)) continue;
      switch (C) {
      case '\'':
        ReadQuoted();
        break;
      case '(':
        ++FDepth;
        Emit(lkSpecial, C);
        break;
      case ')':
        --FDepth;
        Emit(lkSpecial, C);
        break;
      case '*':
      case '+':
      case '?':
      case '|':
        Emit(lkSpecial, C);
        break;
      case '.':
        Emit(lkAnyChar, C);
        break;
      case '/':
        Emit(lkDateSeparator, C);
        break;
      case ':':
        Emit(lkTimeSeparator, C);
        break;
      case '[':
        Emit(lkSpecial, C);
        ReadSet();
        break;
      case '{':
        Emit(lkSpecial, C);
        ReadCount();
        break;
      case '\\':
        ReadEscape();
        break;
      default:
        Emit(lkLiteral, C);
      }
    }
    if (FDepth > 0) FErrors.Add(0, 0, ResText(&sgwRegExprMissing, ")"));
    if (FDepth < 0) FErrors.Add(0, 0, ResText(&sgwRegExprUnnecessary, ")"));
  }

private:
  bool AtEnd() const { return FOffset >= FSource.size(); }

  char32_t Read() {
    size_t Length = 0;
    const char32_t C = Utf8DecodeChar(FSource, FOffset, &Length);
    FOffset += Length;
    ++FPos;
    FCharLine = FLine;
    FCharPos = FPos;
    if (C == '\r') ++FLine;
    if (C == '\n') FPos = 0;
    return C;
  }

  char32_t Peek() const { return Utf8DecodeChar(FSource, FOffset); }

  // The next character that is not a blank, without consuming anything.
  bool NextNonBlank(char32_t& C) const {
    for (size_t At = FOffset; At < FSource.size(); At += Utf8CharLength(FSource, At)) {
      C = Utf8DecodeChar(FSource, At);
      if (!IsPatternBlank(C)) return true;
    }
    return false;
  }

  // A control character other than a blank cannot be typed, so a mask that
  // holds one is refused; an escape may still name one.
  void Emit(Byte Kind, char32_t C) {
    if (Kind == lkLiteral && ((C < 32 && !IsPatternBlank(C)) || C == 127))
      return ErrorHere(ResText(&sgwRegExprIllegalSymbol, "#" + IntToStr(Integer(C))));
    EmitAt(Kind, Utf8EncodeChar(C), FCharLine, FCharPos);
  }
  void EmitAt(Byte Kind, const String& Text, Integer Line, Integer Pos) {
    TgwLexem Lexem;
    Lexem.Kind = Kind;
    Lexem.Text = Text;
    Lexem.Line = Line;
    Lexem.Pos = Pos;
    FLexems.Add(Lexem);
  }

  void ErrorHere(const String& Message) { FErrors.Add(FCharLine, FCharPos, Message); }
  void ErrorPastEnd(const String& Message) { FErrors.Add(FLine, FPos + 1, Message); }

  void ReadQuoted() {
    for (;;) {
      if (AtEnd()) return ErrorPastEnd(ResText(&sgwRegExprMissing, " ' "));
      const char32_t C = Read();
      if (C != '\'') {
        Emit(lkLiteral, C);
      } else if (!AtEnd() && Peek() == '\'') {
        const Integer Line = FCharLine;
        const Integer Pos = FCharPos;
        Read();
        EmitAt(lkLiteral, "'", Line, Pos);
      } else {
        return;
      }
    }
  }

  void ReadEscape() {
    const Integer Line = FCharLine;
    const Integer Pos = FCharPos;
    if (AtEnd()) return;
    const char32_t C = Read();
    auto Literal = [&](char32_t Value) { EmitAt(lkLiteral, Utf8EncodeChar(Value), Line, Pos); };
    auto Class = [&](Byte Kind) { EmitAt(Kind, Utf8EncodeChar(C), Line, Pos); };
    if (C >= '1' && C <= '9') return Class(lkGroupReference);
    if (IsPatternBlank(C)) return ErrorHere(ResText(&sgwRegExprSpaceAfterEscape));
    switch (C) {
    case 'd':
      return Class(lkDigit);
    case 'D':
      return Class(lkNotDigit);
    case 'w':
      return Class(lkIdLetter);
    case 'W':
      return Class(lkNotIdLetter);
    case 's':
      return Class(lkSpace);
    case 'S':
      return Class(lkNotSpace);
    case 'a':
      return Literal(7);
    case 'e':
      return Literal(27);
    case 'f':
      return Literal(12);
    case 'n':
      return Literal(10);
    case 'r':
      return Literal(13);
    case 't':
      return Literal(9);
    case 'p':
      return Literal(static_cast<unsigned char>(FormatSettings.DecimalSeparator));
    case 'x':
      return ReadHex(Line, Pos);
    default:
      return Literal(C);
    }
  }

  void ReadHex(Integer Line, Integer Pos) {
    char32_t Code = 0;
    for (int Digit = 0; Digit < 2; ++Digit) {
      if (AtEnd()) return ErrorPastEnd(ResText(&sgwRegExprHexNumberExpected0));
      const char32_t H = Read();
      Integer Value = -1;
      if (H >= '0' && H <= '9') Value = static_cast<Integer>(H - '0');
      if (H >= 'A' && H <= 'F') Value = static_cast<Integer>(H - 'A' + 10);
      if (H >= 'a' && H <= 'f') Value = static_cast<Integer>(H - 'a' + 10);
      if (Value < 0) return ErrorHere(ResText(&sgwRegExprHexNumberExpected, Utf8EncodeChar(H)));
      Code = Code * 16 + static_cast<char32_t>(Value);
    }
    EmitAt(lkLiteral, Utf8EncodeChar(Code), Line, Pos);
  }

  void ReadSet() {
    bool First = true;
    for (;;) {
      if (AtEnd()) return ErrorPastEnd(ResText(&sgwRegExprMissing, "]"));
      const char32_t C = Read();
      if (IsPatternBlank(C)) continue;
      const bool WasFirst = First;
      First = false;
      switch (C) {
      case '\'':
        ReadQuoted();
        continue;
      case '/':
        Emit(lkDateSeparator, C);
        continue;
      case ':':
        Emit(lkTimeSeparator, C);
        continue;
      case '\\':
        ReadEscape();
        continue;
      default:
        break;
      }
      if (WasFirst) {
        if (C == ']') return Emit(lkSpecial, C);
        Emit(C == '^' ? lkSpecial : lkLiteral, C);
        continue;
      }
      if (C == ']') return Emit(lkSpecial, C);
      if (C == '-') {
        char32_t Next = 0;
        Emit(NextNonBlank(Next) && Next == ']' ? lkLiteral : lkSpecial, C);
        continue;
      }
      Emit(lkLiteral, C);
    }
  }

  void ReadCount() {
    for (;;) {
      if (AtEnd()) return ErrorPastEnd(ResText(&sgwRegExprMissing, "}"));
      const char32_t C = Read();
      if (IsPatternBlank(C)) continue;
      if (IsPatternDigit(C)) {
        const Integer Line = FCharLine;
        const Integer Pos = FCharPos;
        String Digits(1, static_cast<char>(C));
        while (!AtEnd() && IsPatternDigit(Peek()))
          Digits += static_cast<char>(Read());
        EmitAt(lkNumber, Digits, Line, Pos);
      } else if (C == ',') {
        Emit(lkSpecial, C);
      } else if (C == '}') {
        return Emit(lkSpecial, C);
      } else {
        ErrorHere(ResText(&sgwRegExprIllegalSymbol, C == '\'' ? " ' " : Utf8EncodeChar(C)));
      }
    }
  }

  const String& FSource;
  TgwLexems& FLexems;
  TgwRegExprErrors& FErrors;
  size_t FOffset = 0;
  Integer FLine = 1;
  Integer FPos = 0;
  Integer FCharLine = 1; // where the last character read stands
  Integer FCharPos = 0;
  Integer FDepth = 0;
};

} // namespace

// --- Parser ----------------------------------------------------------------------

class TgwRegExprParser {
public:
  TgwRegExprParser(const TgwLexems& Lexems, TgwRegExprErrors& Errors)
      : FLexems(Lexems), FErrors(Errors) {}

  std::unique_ptr<TgwRegExprParserAlts> Run() {
    auto Tree = std::make_unique<TgwRegExprParserAlts>();
    ParseAlternatives(*Tree, false, 0);
    return Tree;
  }

  std::vector<std::unique_ptr<TgwRegExprParserItem>> TakeRetired() { return std::move(FRetired); }

private:
  using TItemPtr = std::unique_ptr<TgwRegExprParserItem>;

  bool AtEnd() const { return FIndex >= FLexems.Count(); }
  TgwLexem Current() const { return FLexems.Items(FIndex); }
  bool IsSpecial(char C) const {
    if (AtEnd()) return false;
    const TgwLexem L = Current();
    return L.Kind == lkSpecial && L.Text.size() == 1 && L.Text[0] == C;
  }
  bool IsKind(Byte Kind) const { return !AtEnd() && Current().Kind == Kind; }

  void Error(const TgwLexem& At, const String& Message) { FErrors.Add(At.Line, At.Pos, Message); }
  // Gives up on the rest of the text: what follows would only add noise.
  void TooComplex(const TgwLexem& At) {
    Error(At, ResText(&sgwRegExprTooComplex));
    FIndex = FLexems.Count();
  }
  bool Affordable(size_t MoreStates) {
    if (FStates + MoreStates > MaxStateCount) return false;
    FStates += MoreStates;
    return true;
  }

  // Alternatives and items are built in place: a reference inside a group
  // copies the group as far as it is parsed.
  void ParseAlternatives(TgwRegExprParserAlts& Alts, bool InGroup, Integer Depth) {
    for (;;) {
      if (AtEnd()) {
        FErrors.Add(0, 0, ResText(&sgwRegExprEmptyAlternative));
        return;
      }
      if (IsSpecial('|')) {
        Error(Current(), ResText(&sgwRegExprEmptyAlternative));
        ++FIndex;
        continue;
      }
      if (InGroup && IsSpecial(')')) {
        Error(Current(), ResText(&sgwRegExprEmptyBlock));
        return;
      }
      ParseAlternative(Alts.emplace_back(), InGroup, Depth);
      if (!IsSpecial('|')) return;
      ++FIndex;
    }
  }

  void ParseAlternative(TgwRegExprParserAlt& Items, bool InGroup, Integer Depth) {
    while (!AtEnd() && !IsSpecial('|')) {
      const TgwLexem L = Current();
      if (IsSpecial(')')) {
        if (InGroup) break;
        Error(L, ResText(&sgwRegExprIllegalSymbol, L.Text));
        ++FIndex;
      } else if (IsSpecial('?') || IsSpecial('*') || IsSpecial('+')) {
        ++FIndex;
        ApplyQuantifier(Items, L);
      } else if (IsSpecial('{')) {
        ++FIndex;
        ApplyCount(Items, L);
      } else if (TItemPtr Item = ParseAtom(Depth)) {
        Items.push_back(std::move(Item));
      }
    }
  }

  TItemPtr Simple(const TgwLexem& L, std::unique_ptr<TgwRegExprItem> Item) {
    if (!Affordable(1)) {
      TooComplex(L);
      return nullptr;
    }
    return std::make_unique<TgwRegExprParserSimpleItem>(std::move(Item));
  }

  TItemPtr ParseAtom(Integer Depth) {
    const TgwLexem L = Current();
    ++FIndex;
    switch (L.Kind) {
    case lkLiteral:
      return Simple(L, std::make_unique<TgwRegExprSymbol>(L.Char()));
    case lkAnyChar:
      return Simple(L, std::make_unique<TgwRegExprAll>());
    case lkIdLetter:
    case lkNotIdLetter:
      return Simple(L, std::make_unique<TgwRegExprIdLetter>(L.Kind == lkNotIdLetter));
    case lkDigit:
    case lkNotDigit:
      return Simple(L, std::make_unique<TgwRegExprDigit>(L.Kind == lkNotDigit));
    case lkSpace:
    case lkNotSpace:
      return Simple(L, std::make_unique<TgwRegExprSpace>(L.Kind == lkNotSpace));
    case lkDateSeparator:
      return Simple(L, std::make_unique<TgwRegExprDateSeparator>());
    case lkTimeSeparator:
      return Simple(L, std::make_unique<TgwRegExprTimeSeparator>());
    case lkNumber:
      Error(L, ResText(&sgwRegExprIllegalIntegerValue));
      return nullptr;
    case lkGroupReference:
      return ParseReference(L);
    default:
      break;
    }
    if (L.Text == "(") return ParseGroup(L, Depth);
    if (L.Text == "[") return ParseSet(L);
    Error(L, ResText(&sgwRegExprIllegalSymbol, L.Text));
    return nullptr;
  }

  TItemPtr ParseReference(const TgwLexem& L) {
    const size_t Number = static_cast<size_t>(L.Char() - '0');
    if (Number > FGroups.size()) {
      Error(L, ResText(&sgwRegExprTooBigReferenceNumber));
      return nullptr;
    }
    // The group as far as it is parsed now: its pattern, not its match.
    const TgwRegExprParserItem* Group = FGroups[Number - 1];
    if (!Affordable(Group->StateCount())) {
      TooComplex(L);
      return nullptr;
    }
    return Group->Duplicate();
  }

  TItemPtr ParseGroup(const TgwLexem& L, Integer Depth) {
    if (Depth + 1 > MaxNestingDepth || !Affordable(2)) {
      TooComplex(L);
      return nullptr;
    }
    auto Group = std::make_unique<TgwRegExprParserBlockItem>();
    FGroups.push_back(Group.get()); // numbered by its opening parenthesis
    ParseAlternatives(Group->Alts, true, Depth + 1);
    if (IsSpecial(')')) ++FIndex;
    return Group;
  }

  std::unique_ptr<TgwRegExprItem> SetMember(const TgwLexem& M) {
    switch (M.Kind) {
    case lkAnyChar:
      return std::make_unique<TgwRegExprAll>();
    case lkIdLetter:
    case lkNotIdLetter:
      return std::make_unique<TgwRegExprIdLetter>(M.Kind == lkNotIdLetter);
    case lkDigit:
    case lkNotDigit:
      return std::make_unique<TgwRegExprDigit>(M.Kind == lkNotDigit);
    case lkSpace:
    case lkNotSpace:
      return std::make_unique<TgwRegExprSpace>(M.Kind == lkNotSpace);
    case lkDateSeparator:
      return std::make_unique<TgwRegExprDateSeparator>();
    case lkTimeSeparator:
      return std::make_unique<TgwRegExprTimeSeparator>();
    default:
      return std::make_unique<TgwRegExprSymbol>(M.Char());
    }
  }

  TItemPtr ParseSet(const TgwLexem& Open) {
    auto Set = std::make_unique<TgwRegExprUserEnumeration>(false);
    if (IsSpecial('^')) {
      Set->Inverse = true;
      ++FIndex;
    }
    bool AnyMember = false;
    while (!AtEnd() && !IsSpecial(']')) {
      const TgwLexem M = Current();
      ++FIndex;
      AnyMember = true;
      if (!IsSpecial('-')) {
        Set->Add(SetMember(M));
        continue;
      }
      ++FIndex;
      if (AtEnd()) break;
      const TgwLexem Last = Current();
      ++FIndex;
      if (M.Char() < Last.Char())
        Set->Add(std::make_unique<TgwRegExprSubrange>(M.Char(), Last.Char()));
      else
        Error(M, ResText(&sgwRegExprSubrangeOrder));
      if (IsSpecial('-')) {
        Error(Current(), ResText(&sgwRegExprIllegalSymbol, "-"));
        ++FIndex;
      }
    }
    if (IsSpecial(']')) ++FIndex;
    if (!AnyMember) Error(Open, ResText(&sgwRegExprCantCreateEmptyEnum));
    if (Set->Empty()) return nullptr;
    return Simple(Open, std::move(Set));
  }

  void ApplyQuantifier(TgwRegExprParserAlt& Items, const TgwLexem& L) {
    if (Items.empty()) return Error(L, ResText(&sgwRegExprIllegalQuantifier, L.Text));
    TItemPtr& Last = Items.back();
    const char Kind = L.Text[0];
    if (Kind == '*' && Last->MayBeEmpty())
      return Error(L, ResText(&sgwRegExprCantUseStarQuantifier));
    if (Kind == '+' && Last->MayBeEmpty())
      return Error(L, ResText(&sgwRegExprCantUsePlusQuantifier));
    std::unique_ptr<TgwRegExprQuantifier> Quantifier;
    if (Kind == '?') Quantifier = std::make_unique<TgwRegExprQuestionQuantifier>();
    if (Kind == '*') Quantifier = std::make_unique<TgwRegExprStarQuantifier>();
    if (Kind == '+') Quantifier = std::make_unique<TgwRegExprPlusQuantifier>();
    if (Last->HasSimpleQuantifier()) return Last->SetQuantifier(std::move(Quantifier));
    // A second quantifier applies to the quantified item as a whole: "a+?" is "(a+)?".
    if (Last->Depth() + 1 > MaxNestingDepth || !Affordable(2)) return TooComplex(L);
    auto Wrapper = std::make_unique<TgwRegExprParserBlockItem>();
    Wrapper->Alts.emplace_back().push_back(std::move(Last));
    Wrapper->SetQuantifier(std::move(Quantifier));
    Last = std::move(Wrapper);
  }

  // Reads "n}", "n,}" or "n,m}" after '{'. False (with the error at the lexem
  // where the form broke, and the rest of the count skipped) otherwise.
  bool ReadCount(Integer& Low, Integer& High, bool& Unbounded) {
    auto Number = [&](Integer& Value) {
      if (!IsKind(lkNumber)) return false;
      const String Digits = Current().Text;
      // Anything past the limit is refused later; keep the value from overflowing.
      Value = Digits.size() > 6 ? MaxRepeatCount + 1 : std::stoi(Digits);
      ++FIndex;
      return true;
    };
    Unbounded = false;
    bool Good = Number(Low);
    High = Low;
    if (Good && IsSpecial(',')) {
      ++FIndex;
      Unbounded = IsSpecial('}');
      const Integer UpperAt = FIndex;
      if (!Unbounded && Number(High) && High < Low) FIndex = UpperAt; // blame the upper bound
      Good = Unbounded || (FIndex > UpperAt && High >= Low);
    }
    if (Good && IsSpecial('}')) {
      ++FIndex;
      return true;
    }
    if (AtEnd())
      FErrors.Add(0, 0, ResText(&sgwRegExprIncorrectParameterQuantifier));
    else
      Error(Current(), ResText(&sgwRegExprIncorrectParameterQuantifier));
    while (!AtEnd() && !IsSpecial('}'))
      ++FIndex;
    if (IsSpecial('}')) ++FIndex;
    return false;
  }

  void ApplyCount(TgwRegExprParserAlt& Items, const TgwLexem& Open) {
    Integer Low = 0;
    Integer High = 0;
    bool Unbounded = false;
    if (!ReadCount(Low, High, Unbounded)) return;
    if (Items.empty()) return Error(Open, ResText(&sgwRegExprIncorrectParameterQuantifier));
    TItemPtr& Last = Items.back();
    if (Last->Optional()) return Error(Open, ResText(&sgwRegExprCantUseParameterQuantifier));
    const Integer Copies = Unbounded ? Low + 1 : High;
    const Integer Chain = Unbounded ? 0 : High - Low;
    if (High > MaxRepeatCount || Low > MaxRepeatCount ||
        Last->Depth() + Chain + 1 > MaxNestingDepth ||
        !Affordable(Last->StateCount() * static_cast<size_t>(Copies) + 2 * (Chain + 1)))
      return TooComplex(Open);

    auto Wrapper = std::make_unique<TgwRegExprParserBlockItem>();
    TgwRegExprParserAlt& Body = Wrapper->Alts.emplace_back();
    for (Integer I = 0; I < Low; ++I)
      Body.push_back(Last->Duplicate());
    if (Unbounded) {
      Body.push_back(Last->Duplicate());
      Body.back()->SetQuantifier(std::make_unique<TgwRegExprStarQuantifier>());
    }
    if (Chain > 0) Body.push_back(OptionalChain(*Last, Chain));

    // A reference to the replaced group copies the expanded group; the group
    // itself stays alive, unlinked, for references to groups inside it.
    std::replace(FGroups.begin(), FGroups.end(), static_cast<TgwRegExprParserItem*>(Last.get()),
                 static_cast<TgwRegExprParserItem*>(Wrapper.get()));
    FRetired.push_back(std::move(Last));
    Last = std::move(Wrapper);
  }

  // Count optional copies nested to the right: "x?" for one, "(x x?)?" for two...
  static TItemPtr OptionalChain(const TgwRegExprParserItem& Item, Integer Count) {
    TItemPtr Chain = Item.Duplicate();
    Chain->SetQuantifier(std::make_unique<TgwRegExprQuestionQuantifier>());
    for (Integer I = 1; I < Count; ++I) {
      auto Group = std::make_unique<TgwRegExprParserBlockItem>();
      TgwRegExprParserAlt& Body = Group->Alts.emplace_back();
      Body.push_back(Item.Duplicate());
      Body.push_back(std::move(Chain));
      Group->SetQuantifier(std::make_unique<TgwRegExprQuestionQuantifier>());
      Chain = std::move(Group);
    }
    return Chain;
  }

  const TgwLexems& FLexems;
  TgwRegExprErrors& FErrors;
  Integer FIndex = 0;
  std::vector<TgwRegExprParserItem*> FGroups; // by number - 1; not owned
  std::vector<TItemPtr> FRetired;
  size_t FStates = 0;
};

// --- The expression ----------------------------------------------------------------

TgwRegExpr::TgwRegExpr() : FSource(std::make_unique<TMemoryStream>()) {}

TgwRegExpr::~TgwRegExpr() = default;

void TgwRegExpr::Clear() {
  FSource->Clear();
  FErrors.Clear();
  FLexems.Clear();
  FAutomat.reset();
  FCompiled = false;
}

void TgwRegExpr::RaiseErrors() {
  throw EgwRegExprError(&FErrors);
}

void TgwRegExpr::AddError(Integer ALine, Integer AChar, const String& AMessage) {
  FErrors.Add(ALine, AChar, AMessage);
}

void TgwRegExpr::Compile(const String& Source) {
  TStringStream Stream(Source);
  Compile(&Stream);
}

void TgwRegExpr::Compile(TStream* Source) {
  // Read first: the source may be this expression's own stream.
  TMemoryStream Copy;
  if (Source != nullptr) Copy.LoadFromStream(Source);
  Clear();
  if (Source == nullptr) {
    AddError(0, 0, ResText(&sgwRegExprNotAssignedSourceStream));
    RaiseErrors();
  }
  FSource->LoadFromStream(&Copy);
  const String Text(static_cast<const char*>(FSource->Memory()),
                    static_cast<size_t>(FSource->Size()));
  if (std::all_of(Text.begin(), Text.end(),
                  [](char C) { return IsPatternBlank(static_cast<unsigned char>(C)); })) {
    AddError(0, 0, ResText(&sgwRegExprEmptySourceStream));
    RaiseErrors();
  }

  TgwRegExprLexer(Text, FLexems, FErrors).Run();
  if (FErrors.Count() > 0) RaiseErrors();

  TgwRegExprParser Parser(FLexems, FErrors);
  std::unique_ptr<TgwRegExprParserAlts> Tree = Parser.Run();
  if (FErrors.Count() > 0) RaiseErrors();
  if (!TgwRegExprLinker().LinkAlts(*Tree)) {
    AddError(0, 0, ResText(&sgwRegExprTooComplex));
    RaiseErrors();
  }
  FAutomat = std::make_unique<TgwRegExprAutomat>(std::move(Tree), Parser.TakeRetired());
  FCompiled = true;
  if (FAutoForcedChars) AdvanceForcedChars();
}

void TgwRegExpr::CheckCompiled() const {
  if (!FCompiled) throw EgwEditError(ResText(&sgwRegExprNotCompiled));
}

void TgwRegExpr::SetAutoForcedChars(bool Value) {
  if (FAutoForcedChars == Value) return;
  FAutoForcedChars = Value;
  if (Value && FCompiled) AdvanceForcedChars();
}

void TgwRegExpr::AdvanceForcedChars() {
  TgwRegExprAutomat& A = *FAutomat;
  char32_t Ch = 0;
  // Every state of a compiled mask can reach a final one, so the run ends; the
  // bound only guards against a mistake there turning into a hang.
  for (Integer Guard = 0; Guard < MaxForcedRun && !A.IsAccepting(A.Current); ++Guard) {
    TgwRegExprStates Next = A.Expand(A.Current);
    if (!A.ForcedChar(Next, Ch) || Next == A.Current) break;
    if (FOnForcedCharAdded) FOnForcedCharAdded(Ch);
    A.Push(Next);
  }
}

bool TgwRegExpr::StepChar(char32_t& Ch) {
  CheckCompiled();
  TgwRegExprAutomat& A = *FAutomat;
  char32_t Stepped = Ch;
  TgwRegExprStates& Next = A.Scratch;
  A.Accept(A.Current, Stepped, FCaseInsensitive, Next);
  if (Next.empty()) return false;
  A.Push(Next);
  Ch = Stepped;
  if (FAutoForcedChars && !A.IsAccepting(A.Current)) AdvanceForcedChars();
  return true;
}

String TgwRegExpr::StepText(const String& Text) {
  CheckCompiled();
  String Result;
  for (size_t I = 0; I < Text.size();) {
    size_t Length = 0;
    char32_t Ch = Utf8DecodeChar(Text, I, &Length);
    // A malformed byte is accepted as the replacement character it reads
    // as: kept raw, neighbouring bytes could join into another character.
    const bool WellFormed = IsUtf8Valid(Text.substr(I, Length));
    if (StepChar(Ch)) {
      if (WellFormed)
        Result.append(Text, I, Length);
      else
        Result += Utf8EncodeChar(0xFFFD);
    }
    I += Length;
  }
  return Result;
}

bool TgwRegExpr::StepBack() {
  CheckCompiled();
  TgwRegExprAutomat& A = *FAutomat;
  char32_t Ch = 0;
  if (FAutoForcedChars) {
    while (A.ForcedChar(A.Current, Ch) && A.HasHistory()) {
      const TgwRegExprStates Previous = A.Previous();
      if (A.IsAccepting(Previous) || !A.ForcedChar(A.Expand(Previous), Ch)) break;
      A.Pop();
      if (FOnForcedCharRemoved) FOnForcedCharRemoved();
    }
  }
  if (!A.HasHistory()) return false;
  A.Pop();
  return true;
}

void TgwRegExpr::Restart() {
  CheckCompiled();
  FAutomat->Restart();
}

bool TgwRegExpr::IsAccepting() {
  CheckCompiled();
  return FAutomat->IsAccepting(FAutomat->Current);
}

bool TgwRegExpr::AtStart() {
  CheckCompiled();
  return FAutomat->AtStart();
}

TStream* TgwRegExpr::SourceStream() const {
  return FCompiled ? FSource.get() : nullptr;
}
