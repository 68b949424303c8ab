#pragma once
// The engines behind a masked editor: a mode compiles the mask text, lays
// texts over it, tells whether an entry is complete and takes over every
// editing key of the editor. The standard mode works on the picture mask with
// an overwrite caret; the regular-expression mode follows the text before the
// caret with an automaton and keeps the text after it as a tail that must stay
// valid. Positions are 0-based character indexes into the shown text.

#include <memory>
#include <string>
#include <vector>

#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "platform/rtl/Types.h"

// Raised for a mask that does not compile.
GW_DECLARE_EXCEPTION(EgwMaskEditError, EgwEditError);

enum TgwMaskKind : Byte { emkStandard, emkRegExpr, emkRegExprEx };

// Empty, or only spaces, NUL, tabs, line and form feeds and carriage
// returns: no mask. Other control characters are a mask's own characters.
bool gwIsBlankMask(const String& AText);

// What a mode reads from the editor's active properties.
class IgwMaskEditModeOptions {
public:
  virtual bool BeepOnError() const = 0;
  virtual bool IgnoreMaskBlank() const = 0;
  virtual bool CaseInsensitive() const = 0;
  // CharCase is ecNormal: laid-over characters keep their own case.
  virtual bool KeepsCharCase() const = 0;

protected:
  ~IgwMaskEditModeOptions() = default;
};

// The masked editor as a mode sees it: its inner edit's text and selection,
// and the keys it sends itself (those reach the platform edit directly, never
// the mode again).
class IgwMaskEditModeHost {
public:
  virtual const IgwMaskEditModeOptions& ActiveOptions() const = 0;
  virtual bool HasInnerEdit() const = 0;
  virtual bool HasWindow() const = 0;

  virtual String ShownText() const = 0;
  // Writes a text into the inner edit (the editor's WriteBackValue).
  virtual void ShowText(const String& AText) = 0;
  virtual Integer SelStart() const = 0;
  virtual Integer SelLength() const = 0;
  // Where the caret blinks: the start or the end of the selection.
  virtual Integer CaretIndex() const = 0;
  // Sets the selection with the caret at its end, under the editor's
  // selection guard (the mode hears no selection change for it).
  virtual void SetSelection(Integer AStart, Integer ALength) = 0;
  // Shift is held while the caret moves: the platform edit extends the selection.
  virtual bool ShiftSelecting() const = 0;
  virtual void SetShiftSelecting(bool AValue) = 0;

  virtual void SendKey(Word AKey) = 0;
  virtual void SendChar(char32_t AChar) = 0;
  // The editor's own say on a character for a 1-based position: it may
  // replace the character, or write part of the entry itself and move the
  // caret on (the mode then types the character there).
  virtual bool AcceptsCharAt(char32_t& AChar, Integer APosition) = 0;
  virtual void Beep() = 0;

  virtual bool IsModified() const = 0;
  // The edit value converted for display (editing when focused).
  virtual String DisplayTextOfEditValue() const = 0;
  virtual void StoreEditValueChecked(const String& AValue) = 0;

protected:
  ~IgwMaskEditModeHost() = default;
};

class TgwMaskEditCustomMode {
public:
  // AHost may be nil: the mode then only formats, with AOptions.
  TgwMaskEditCustomMode(IgwMaskEditModeHost* AHost, const IgwMaskEditModeOptions* AOptions);
  TgwMaskEditCustomMode(const TgwMaskEditCustomMode&) = delete;
  TgwMaskEditCustomMode& operator=(const TgwMaskEditCustomMode&) = delete;
  virtual ~TgwMaskEditCustomMode();

  virtual TgwMaskKind ModeMaskKind() const { return emkStandard; }
  virtual void PlaceCaretAfterPaste() = 0;
  // Raises EgwMaskEditError for an expression that does not compile.
  virtual void CompileMask(const String& AMask) = 0;
  virtual String EmptyMaskText() = 0;
  virtual void FormatWithMask(const String& AText, bool AWithLiterals, String& AResult) = 0;
  virtual void ReplayTail() = 0;
  virtual bool IsCaretAtStart() = 0;
  virtual bool IsCaretAtEnd() = 0;
  virtual bool IsTextComplete(const String& AText) = 0;
  virtual void HighlightCaretChar() = 0;
  virtual void PrepareForPaste() = 0;
  // The key handlers answer true when the platform edit is to act on the key.
  virtual bool HandleBackspace() = 0;
  virtual bool BlankSelection() = 0;
  virtual bool HandleEndKey() = 0;
  virtual bool HandleHomeKey() = 0;
  virtual bool StepCaretLeft() = 0;
  virtual bool StepCaretRight() = 0;
  virtual bool HandleTypedChar(char32_t& AChar) = 0;
  virtual void TakeText(const String& AText) = 0;
  virtual void SyncEditValueFromText();
  virtual void ApplyPendingEmptyText() = 0;
  virtual void DisplayTextFor(const String& AText, bool AWithLiterals, String& AResult) = 0;

  const String& MaskText() const { return FMaskText; }
  bool PendingEditValue() const { return FPendingEditValue; }
  Integer ClipboardLength = 0;
  // The CharCase and EchoMode the editor last applied.
  Byte RememberedCharCase = 0;
  Byte RememberedEchoMode = 0;

protected:
  bool HasWorkingEditor() const { return FHost != nullptr && FHost->HasInnerEdit(); }
  bool HasWindow() const { return HasWorkingEditor() && FHost->HasWindow(); }
  const IgwMaskEditModeOptions& Options() const;
  void BeepOnError();
  IgwMaskEditModeHost* Host() const { return FHost; }

  String FMaskText;
  bool FPendingEditValue = false;

private:
  IgwMaskEditModeHost* FHost;
  const IgwMaskEditModeOptions* FOptions;
};

class TgwMaskEditStandardMode : public TgwMaskEditCustomMode {
public:
  TgwMaskEditStandardMode(IgwMaskEditModeHost* AHost, const IgwMaskEditModeOptions* AOptions);
  ~TgwMaskEditStandardMode() override;

  void PlaceCaretAfterPaste() override;
  void CompileMask(const String& AMask) override;
  String EmptyMaskText() override;
  void FormatWithMask(const String& AText, bool AWithLiterals, String& AResult) override;
  void ReplayTail() override {}
  bool IsCaretAtStart() override;
  bool IsCaretAtEnd() override;
  bool IsTextComplete(const String& AText) override;
  void HighlightCaretChar() override;
  void PrepareForPaste() override;
  bool HandleBackspace() override;
  bool BlankSelection() override;
  bool HandleEndKey() override;
  bool HandleHomeKey() override;
  bool StepCaretLeft() override;
  bool StepCaretRight() override;
  bool HandleTypedChar(char32_t& AChar) override;
  void TakeText(const String&) override { HighlightCaretChar(); }
  void SyncEditValueFromText() override;
  void ApplyPendingEmptyText() override;
  void DisplayTextFor(const String& AText, bool AWithLiterals, String& AResult) override;

  char32_t BlankChar() const;
  // The blank of a position; NUL ends the shown text there.
  virtual char32_t BlankCharAt(Integer APos) const;
  const TgwStandardMask& Mask() const { return *FMask; }

private:
  bool IsLiteralAt(Integer APos) const;
  Integer FirstEditable() const;
  void PutCaret(Integer APos);

  std::unique_ptr<TgwStandardMask> FMask;
  Integer FPasteStart = 0;
};

class TgwMaskEditRegExprMode : public TgwMaskEditCustomMode {
public:
  TgwMaskEditRegExprMode(IgwMaskEditModeHost* AHost, const IgwMaskEditModeOptions* AOptions);
  ~TgwMaskEditRegExprMode() override;

  TgwMaskKind ModeMaskKind() const override { return emkRegExpr; }
  void PlaceCaretAfterPaste() override {}
  void CompileMask(const String& AMask) override;
  String EmptyMaskText() override { return String(); }
  void FormatWithMask(const String& AText, bool AWithLiterals, String& AResult) override;
  void ReplayTail() override;
  bool IsCaretAtStart() override;
  bool IsCaretAtEnd() override;
  bool IsTextComplete(const String& AText) override;
  void HighlightCaretChar() override { FResyncNeeded = true; }
  void PrepareForPaste() override {}
  bool HandleBackspace() override;
  bool BlankSelection() override;
  bool HandleEndKey() override;
  bool HandleHomeKey() override;
  bool StepCaretLeft() override;
  bool StepCaretRight() override;
  bool HandleTypedChar(char32_t& AChar) override;
  void TakeText(const String& AText) override;
  void SyncEditValueFromText() override;
  void ApplyPendingEmptyText() override {}
  void DisplayTextFor(const String& AText, bool AWithLiterals, String& AResult) override;

  // The properties' case rule, read again when it changes.
  virtual void SetCaseInsensitive(bool AValue);

  // The selection leaves head or tail for a buffer, and comes back.
  void CutSelectionOut();
  void PutSelectionBack();

  // What the automaton has consumed (the text before the caret) and what
  // follows the caret.
  String Head() const;
  String Tail() const;

protected:
  void ResyncFromCaret();
  bool CanReplayTail();
  void TruncateTail();
  // Moves characters between head and tail, keeping the automaton on the head.
  void MoveToTail(size_t ACount);
  void MoveToHead(size_t ACount);

  std::unique_ptr<TgwRegExpr> FExpr;
  std::u32string FHead;
  std::u32string FTail;
  std::u32string FSelection;
  bool FSelectionFromStart = false;
  bool FResyncNeeded = false;
};

// The regular-expression mode that types by itself the characters the mask
// leaves no choice about. A run is a typed character with the forced ones it
// brought; the caret never rests inside a run. Each key re-reads the runs of
// the shown text up to the caret, so a click anywhere is taken as it stands;
// the re-read starts where the text differs from the one read last, so a key
// at the end of a long entry costs no more than one at its start.
class TgwMaskEditRegExprExMode : public TgwMaskEditRegExprMode {
public:
  TgwMaskEditRegExprExMode(IgwMaskEditModeHost* AHost, const IgwMaskEditModeOptions* AOptions);

  TgwMaskKind ModeMaskKind() const override { return emkRegExprEx; }
  void CompileMask(const String& AMask) override;
  String EmptyMaskText() override;
  void FormatWithMask(const String& AText, bool AWithLiterals, String& AResult) override;
  void ReplayTail() override {}
  bool IsTextComplete(const String& AText) override;
  void PrepareForPaste() override { ResyncEx(); }
  bool HandleBackspace() override;
  bool BlankSelection() override;
  bool HandleEndKey() override { return true; }
  bool HandleHomeKey() override { return true; }
  bool StepCaretLeft() override;
  bool StepCaretRight() override;
  bool HandleTypedChar(char32_t& AChar) override;
  void TakeText(const String& AText) override;
  void SyncEditValueFromText() override;
  void ApplyPendingEmptyText() override;
  void SetCaseInsensitive(bool AValue) override;

  Integer ForcedRemovedCount = 0;
  String ForcedBuffer() const;

private:
  void ForcedCharAdded(char32_t ACh) {
    FForcedBuffer += ACh;
    FConsumed += ACh;
  }
  void ForcedCharRemoved() {
    ++ForcedRemovedCount;
    if (!FConsumed.empty()) FConsumed.pop_back();
  }
  // Steps one character, keeping FConsumed in step with the automaton.
  bool StepTracked(char32_t& ACh);
  // Drops what the caches know (a new mask or case rule).
  void Forget();
  // The forced characters that begin the expression.
  std::u32string ForcedPrefix();
  // Restarts and consumes AText character by character with forcing off;
  // the number of characters accepted before the first refusal.
  size_t ConsumeLiterally(const std::u32string& AText);
  // The forced characters that follow the current state.
  std::u32string ForcedAfter();
  // The run boundaries of the shown text: 0, then the end of every whole run
  // (the forced prefix counts as one). Valid until the next call.
  const std::vector<size_t>& RunEnds(const std::u32string& AText);
  // Aligns the caret to the start of the run it lies in and sets head and tail.
  void ResyncEx();
  // Head, then the tail re-fed after it (or dropped when it no longer fits),
  // shown with the caret at the end of the head.
  void ShowHeadAndTail(const std::u32string& AHead, const std::u32string& ATail);
  // The shown text as characters, decoded again only when it changed.
  const std::u32string& ShownChars();
  // What the mode just showed (AShown, of AChars), so that the next key
  // need not decode it.
  void Remember(const String& AShown, const std::u32string& AChars);

  std::u32string FForcedBuffer;
  String FShownText;
  std::u32string FShownChars;
  bool FShownKnown = false;
  // The characters the automaton's history holds, one per step (forced ones
  // included): a re-read steps back to where the texts part.
  std::u32string FConsumed;
  bool FConsumedKnown = false;
  // The run ends last read and the text they belong to.
  std::u32string FEndsText;
  std::vector<size_t> FEnds;
  bool FEndsKnown = false;
  std::u32string FPrefix;
  bool FPrefixKnown = false;
};
