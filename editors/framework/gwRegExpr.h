#pragma once
// The regular-expression engine behind the regular-expression masks. It
// compiles a mask into an automaton and then follows the user's typing one
// character at a time: a character is accepted (the automaton moves on and
// remembers where it was) or refused (nothing changes). In the forced-
// character mode it types by itself the characters the mask leaves no choice
// about. Characters are Unicode code points; the mask text is UTF-8.

#include <memory>
#include <vector>

#include "editors/framework/gwEditErrors.h"
#include "platform/classes/Events.h"
#include "platform/rtl/Types.h"

class TStream;
class TMemoryStream;

// --- Compile errors ------------------------------------------------------------

class TgwRegExprError {
public:
  TgwRegExprError(Integer ALine, Integer AChar, String AMessage)
      : FLine(ALine), FChar(AChar), FMessage(std::move(AMessage)) {}
  Integer Line() const { return FLine; }
  Integer Char() const { return FChar; }
  const String& Message() const { return FMessage; }
  // "Line1, Char4: Illegal quantifier '*'"; the parts for a zero line or
  // position are left out.
  String FullText() const;

private:
  Integer FLine;
  Integer FChar;
  String FMessage;
};

class TgwRegExprErrors {
public:
  void Add(Integer ALine, Integer AChar, const String& AMessage);
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // Raises EListError for a bad index.
  const TgwRegExprError& Items(Integer Index) const;
  void Clear() { FItems.clear(); }

private:
  std::vector<TgwRegExprError> FItems;
};

// Raised by Compile. It carries no text: the caller builds its message from
// the expression's error list, which lives until the next Compile or the
// expression's destruction.
class EgwRegExprError : public EgwEditError {
public:
  explicit EgwRegExprError(const TgwRegExprErrors* AErrors)
      : EgwEditError(String()), FErrors(AErrors) {}
  const TgwRegExprErrors* Errors() const { return FErrors; }

private:
  const TgwRegExprErrors* FErrors;
};

// --- Lexems --------------------------------------------------------------------

enum : Byte {
  lkLiteral = 0,
  lkSpecial = 1,
  lkNumber = 2,
  lkAnyChar = 3,
  lkIdLetter = 4,
  lkNotIdLetter = 5,
  lkDigit = 6,
  lkNotDigit = 7,
  lkSpace = 8,
  lkNotSpace = 9,
  lkGroupReference = 10,
  lkDateSeparator = 11,
  lkTimeSeparator = 12
};

struct TgwLexem {
  Integer Pos = 0;
  Byte Kind = lkLiteral;
  Integer Line = 0;
  String Text; // one character (UTF-8) except for numbers
  // The first character of Text.
  char32_t Char() const;
};

class TgwLexems {
public:
  void Add(const TgwLexem& ALexem) { FItems.push_back(ALexem); }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // Raises EListError for a bad index.
  TgwLexem Items(Integer Index) const;
  void Clear() { FItems.clear(); }

private:
  std::vector<TgwLexem> FItems;
};

// --- The expression ------------------------------------------------------------

class TgwRegExprAutomat;

using TgwRegExprForcedCharAddedEvent = TEvent<void(char32_t Ch)>;
using TgwRegExprForcedCharRemovedEvent = TEvent<void()>;

class TgwRegExpr {
public:
  TgwRegExpr();
  TgwRegExpr(const TgwRegExpr&) = delete;
  TgwRegExpr& operator=(const TgwRegExpr&) = delete;
  ~TgwRegExpr();

  // Compiles the whole content of Source (UTF-8). Raises EgwRegExprError with
  // the error list on any error; the expression is then not compiled.
  void Compile(TStream* Source);
  void Compile(const String& Source);
  bool Compiled() const { return FCompiled; }
  const TgwRegExprErrors& Errors() const { return FErrors; }
  const TgwLexems& Lexems() const { return FLexems; }

  // Literal characters (also inside sets) match regardless of case. Read at
  // every step, so it may change after compiling.
  bool CaseInsensitive() const { return FCaseInsensitive; }
  void SetCaseInsensitive(bool Value) { FCaseInsensitive = Value; }
  bool AutoForcedChars() const { return FAutoForcedChars; }
  // Turning it on for a compiled expression consumes the forced characters
  // that follow the current state at once.
  void SetAutoForcedChars(bool Value);

  // The steppers raise EgwEditError("Regular expression is not compiled")
  // before a successful Compile.

  // Consumes one character; false when refused (nothing changed). In the
  // case-insensitive mode an accepted literal comes back in the mask's case.
  bool StepChar(char32_t& Ch);
  // Steps through every character of Text and returns the accepted ones, in
  // the case they were given in (forced characters are not added).
  String StepText(const String& Text);
  // Undoes the last consumed character (after the forced characters that were
  // consumed behind it); false when there is nothing to undo.
  bool StepBack();
  // Back to the start set; the history is dropped.
  void Restart();
  bool IsAccepting();
  bool AtStart();

  // The compiled text, nil unless compiled.
  TStream* SourceStream() const;

  GW_EVENT_PROPERTY(TgwRegExprForcedCharAddedEvent, OnForcedCharAdded)
  GW_EVENT_PROPERTY(TgwRegExprForcedCharRemovedEvent, OnForcedCharRemoved)

private:
  TgwRegExprForcedCharAddedEvent FOnForcedCharAdded;
  TgwRegExprForcedCharRemovedEvent FOnForcedCharRemoved;
  void Clear();
  // Consumes the characters the mask leaves no choice about.
  void AdvanceForcedChars();
  [[noreturn]] void RaiseErrors();
  void CheckCompiled() const;
  void AddError(Integer ALine, Integer AChar, const String& AMessage);

  std::unique_ptr<TMemoryStream> FSource;
  TgwRegExprErrors FErrors;
  TgwLexems FLexems;
  std::unique_ptr<TgwRegExprAutomat> FAutomat;
  bool FCompiled = false;
  bool FCaseInsensitive = false;
  bool FAutoForcedChars = false;
};
