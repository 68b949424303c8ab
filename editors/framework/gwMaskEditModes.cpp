#include "editors/framework/gwMaskEditModes.h"

#include <algorithm>
#include <cstring>

#include "core/gwClasses.h"
#include "editors/framework/gwEditStrs.h"
#include "editors/framework/gwRegExpr.h"
#include "editors/framework/gwStandardMask.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/WinMessages.h"

namespace {

// The length of the head two texts share: a text that only grew at its end
// (a key typed there) is told by one block compare.
size_t CommonHead(const std::u32string& A, const std::u32string& B) {
  const size_t Limit = std::min(A.size(), B.size());
  if (std::memcmp(A.data(), B.data(), Limit * sizeof(char32_t)) == 0) return Limit;
  return size_t(std::mismatch(A.begin(), A.begin() + std::ptrdiff_t(Limit), B.begin()).first -
                A.begin());
}

// Both run over the whole text at every key: ASCII takes the short way.
std::u32string ToChars(const String& AText) {
  std::u32string Result;
  Result.reserve(AText.size());
  for (size_t I = 0; I < AText.size();) {
    const auto Byte = static_cast<unsigned char>(AText[I]);
    if (Byte < 0x80) {
      Result += char32_t(Byte);
      ++I;
      continue;
    }
    Result += Utf8DecodeChar(AText, I);
    I += Utf8CharLength(AText, I);
  }
  return Result;
}

// A NUL blank ends the text, as the platform edit's text ends at a NUL.
String ToUtf8(const std::u32string& AChars) {
  String Result;
  Result.reserve(AChars.size());
  for (char32_t Ch : AChars) {
    if (Ch == 0) break;
    if (Ch < 0x80)
      Result += char(Ch);
    else
      Result += Utf8EncodeChar(Ch);
  }
  return Result;
}

Integer CharCount(const String& AText) {
  return static_cast<Integer>(Utf8Length(AText));
}

} // namespace

bool gwIsBlankMask(const String& AText) {
  return std::all_of(AText.begin(), AText.end(), [](char C) {
    return C == ' ' || C == 0 || C == '\t' || C == '\n' || C == '\f' || C == '\r';
  });
}

// --- The base ----------------------------------------------------------------

TgwMaskEditCustomMode::TgwMaskEditCustomMode(IgwMaskEditModeHost* AHost,
                                             const IgwMaskEditModeOptions* AOptions)
    : FHost(AHost), FOptions(AOptions) {}

TgwMaskEditCustomMode::~TgwMaskEditCustomMode() = default;

const IgwMaskEditModeOptions& TgwMaskEditCustomMode::Options() const {
  return FHost != nullptr ? FHost->ActiveOptions() : *FOptions;
}

void TgwMaskEditCustomMode::BeepOnError() {
  if (FHost != nullptr && Options().BeepOnError()) FHost->Beep();
}

void TgwMaskEditCustomMode::SyncEditValueFromText() {
  if (!HasWorkingEditor()) return;
  String Text;
  if (FHost->IsModified())
    FormatWithMask(FHost->ShownText(), true, Text);
  else
    Text = FHost->DisplayTextOfEditValue();
  FHost->ShowText(Text);
}

// --- The standard mode -------------------------------------------------------

TgwMaskEditStandardMode::TgwMaskEditStandardMode(IgwMaskEditModeHost* AHost,
                                                 const IgwMaskEditModeOptions* AOptions)
    : TgwMaskEditCustomMode(AHost, AOptions), FMask(std::make_unique<TgwStandardMask>()) {}

TgwMaskEditStandardMode::~TgwMaskEditStandardMode() = default;

char32_t TgwMaskEditStandardMode::BlankChar() const {
  return FMask->PlaceholderChar;
}

char32_t TgwMaskEditStandardMode::BlankCharAt(Integer) const {
  return FMask->PlaceholderChar;
}

bool TgwMaskEditStandardMode::IsLiteralAt(Integer APos) const {
  return APos >= 0 && APos < FMask->Count() &&
         dynamic_cast<TgwStandardMaskLiteralItem*>(FMask->ItemAt(APos)) != nullptr;
}

Integer TgwMaskEditStandardMode::FirstEditable() const {
  Integer Pos = 0;
  while (IsLiteralAt(Pos))
    ++Pos;
  return Pos;
}

void TgwMaskEditStandardMode::PutCaret(Integer APos) {
  Host()->SetSelection(APos, 0);
  HighlightCaretChar();
}

void TgwMaskEditStandardMode::CompileMask(const String& AMask) {
  FMaskText = AMask;
  if (gwIsBlankMask(AMask))
    FMask->ClearMask();
  else
    FMask->Compile(AMask);
  for (Integer Pos = 0; Pos < FMask->Count(); ++Pos)
    if (const char32_t Blank = BlankCharAt(Pos); Blank != FMask->PlaceholderChar)
      FMask->SetPlaceholderAt(Pos, Blank);
  FPendingEditValue = !HasWorkingEditor();
}

String TgwMaskEditStandardMode::EmptyMaskText() {
  String Text;
  FMask->EmptyValueText(Text);
  return Text;
}

void TgwMaskEditStandardMode::FormatWithMask(const String& AText, bool AWithLiterals,
                                             String& AResult) {
  AResult = AText;
  FMask->FormatText(AResult, true, AWithLiterals);
}

void TgwMaskEditStandardMode::DisplayTextFor(const String& AText, bool AWithLiterals,
                                             String& AResult) {
  if (FMask->Count() == 0) {
    AResult = AText;
    return;
  }
  String Shown = AText;
  FMask->FormatText(Shown, Options().KeepsCharCase(), AWithLiterals);
  FMask->ToValueText(Shown, AResult);
}

bool TgwMaskEditStandardMode::IsTextComplete(const String& AText) {
  String Text = AText;
  if (FMask->IsComplete(Text)) return true;
  if (!Options().IgnoreMaskBlank()) return false;
  String Template;
  FormatWithMask(String(), true, Template);
  return AText == Template;
}

void TgwMaskEditStandardMode::HighlightCaretChar() {
  if (!HasWindow() || FMask->Count() == 0 || Host()->SelLength() != 0) return;
  if (Host()->SelStart() < CharCount(Host()->ShownText()))
    Host()->SetSelection(Host()->SelStart(), 1);
}

bool TgwMaskEditStandardMode::IsCaretAtStart() {
  return Host()->SelStart() <= FirstEditable() &&
         (Host()->SelLength() < 2 || Host()->CaretIndex() == Host()->SelStart());
}

bool TgwMaskEditStandardMode::IsCaretAtEnd() {
  return Host()->SelStart() == CharCount(Host()->ShownText());
}

bool TgwMaskEditStandardMode::HandleTypedChar(char32_t& AChar) {
  for (;;) {
    const String Text = Host()->ShownText();
    const Integer Length = CharCount(Text);
    const Integer Pos = Host()->SelStart();
    if (Length == 0 || Pos >= Length) return false;
    if (IsLiteralAt(Pos)) {
      // Typing a digit before a hyphen lands after the hyphen.
      Host()->SetShiftSelecting(false);
      if (Host()->SelLength() > 1) BlankSelection();
      StepCaretRight();
      if (Host()->SelStart() == Pos) return false;
      continue;
    }
    char32_t Ch = AChar;
    if (Pos >= FMask->Count() || !FMask->ItemAt(Pos)->Accepts(Ch) ||
        !Host()->AcceptsCharAt(Ch, Pos + 1))
      return false;
    if (Host()->SelStart() != Pos) {
      AChar = Ch;
      continue;
    }
    if (Ch == 0) {
      BeepOnError();
      return false;
    }
    if (Host()->SelLength() > 1) BlankSelection();
    std::u32string Chars = ToChars(Host()->ShownText());
    Chars[static_cast<size_t>(Pos)] = Ch;
    Host()->ShowText(ToUtf8(Chars));
    PutCaret(Pos);
    Host()->SetShiftSelecting(false);
    StepCaretRight();
    return false;
  }
}

bool TgwMaskEditStandardMode::BlankSelection() {
  const Integer Start = Host()->SelStart();
  std::u32string Chars = ToChars(Host()->ShownText());
  const Integer End = std::min<Integer>(Start + Host()->SelLength(), Chars.size());
  for (Integer Pos = Start; Pos < End; ++Pos)
    if (Pos < FMask->Count() && !IsLiteralAt(Pos))
      Chars[static_cast<size_t>(Pos)] = BlankCharAt(Pos);
  Host()->ShowText(ToUtf8(Chars));
  PutCaret(Start);
  return false;
}

bool TgwMaskEditStandardMode::HandleBackspace() {
  if (Host()->SelLength() <= 1) StepCaretLeft();
  return BlankSelection();
}

bool TgwMaskEditStandardMode::StepCaretRight() {
  const Integer Start = Host()->SelStart();
  const Integer Selected = Host()->SelLength();
  if (Host()->ShiftSelecting()) {
    if (Selected == 1 && Host()->CaretIndex() == Start) Host()->SetSelection(Start, 0);
    return true;
  }
  const Integer Length = CharCount(Host()->ShownText());
  if (Selected < 2) {
    if (Start >= Length) return false;
    Integer Pos = Start + 1;
    while (Pos < Length && IsLiteralAt(Pos))
      ++Pos;
    PutCaret(Pos);
  } else {
    const Integer End = Start + Selected;
    if (End >= Length) {
      PutCaret(End);
      return false;
    }
    Integer Pos = End - 1;
    while (Pos > Start && IsLiteralAt(Pos))
      --Pos;
    PutCaret(Pos);
  }
  return false;
}

bool TgwMaskEditStandardMode::StepCaretLeft() {
  const Integer Start = Host()->SelStart();
  const Integer Selected = Host()->SelLength();
  if (Host()->ShiftSelecting()) {
    if (Selected != 1) return true;
    // A caret after the character, then two Lefts: the platform edit selects leftwards.
    Host()->SetSelection(Start + 1, 0);
    Host()->SendKey(VK_LEFT);
    Host()->SendKey(VK_LEFT);
    return false;
  }
  if (Selected >= 2) {
    Integer Pos = Start;
    while (Pos < Start + Selected - 1 && IsLiteralAt(Pos))
      ++Pos;
    PutCaret(Pos);
    return false;
  }
  Integer Pos = Start - 1;
  while (Pos >= 0 && IsLiteralAt(Pos))
    --Pos;
  if (Pos >= 0) PutCaret(Pos);
  return false;
}

bool TgwMaskEditStandardMode::HandleHomeKey() {
  if (Host()->ShiftSelecting()) return true;
  PutCaret(0);
  if (IsLiteralAt(0)) StepCaretRight();
  return false;
}

bool TgwMaskEditStandardMode::HandleEndKey() {
  if (Host()->ShiftSelecting()) return true;
  PutCaret(CharCount(Host()->ShownText()));
  return false;
}

void TgwMaskEditStandardMode::PrepareForPaste() {
  FPasteStart = Host()->SelStart();
  Host()->SetSelection(FPasteStart, ClipboardLength);
}

void TgwMaskEditStandardMode::PlaceCaretAfterPaste() {
  const Integer Last = CharCount(Host()->ShownText()) - 1;
  const Integer Pos = std::max<Integer>(0, std::min(FPasteStart + ClipboardLength, Last));
  PutCaret(Pos);
  if (IsLiteralAt(Pos)) StepCaretRight();
}

void TgwMaskEditStandardMode::SyncEditValueFromText() {
  TgwMaskEditCustomMode::SyncEditValueFromText();
  HighlightCaretChar();
}

void TgwMaskEditStandardMode::ApplyPendingEmptyText() {
  if (!FPendingEditValue || Host() == nullptr) return;
  Host()->StoreEditValueChecked(EmptyMaskText());
  FPendingEditValue = false;
}

// --- The regular-expression mode ---------------------------------------------

TgwMaskEditRegExprMode::TgwMaskEditRegExprMode(IgwMaskEditModeHost* AHost,
                                               const IgwMaskEditModeOptions* AOptions)
    : TgwMaskEditCustomMode(AHost, AOptions), FExpr(std::make_unique<TgwRegExpr>()) {}

TgwMaskEditRegExprMode::~TgwMaskEditRegExprMode() = default;

String TgwMaskEditRegExprMode::Head() const {
  return ToUtf8(FHead);
}
String TgwMaskEditRegExprMode::Tail() const {
  return ToUtf8(FTail);
}

void TgwMaskEditRegExprMode::CompileMask(const String& AMask) {
  FMaskText = AMask;
  FHead.clear();
  FTail.clear();
  if (gwIsBlankMask(AMask)) return;
  try {
    FExpr->Compile(AMask);
  } catch (const EgwRegExprError& E) {
    String Message = gwLoadLocalizedString(&sgwMaskEditRegExprErrors);
    const TgwRegExprErrors& Errors = *E.Errors();
    for (Integer I = 0; I < Errors.Count(); ++I)
      Message += "\r\n" + Errors.Items(I).FullText();
    throw EgwMaskEditError(Message);
  }
  FExpr->SetCaseInsensitive(Options().CaseInsensitive());
}

void TgwMaskEditRegExprMode::SetCaseInsensitive(bool AValue) {
  FExpr->SetCaseInsensitive(AValue);
}

void TgwMaskEditRegExprMode::FormatWithMask(const String& AText, bool, String& AResult) {
  AResult.clear();
  if (!FExpr->Compiled()) return;
  FExpr->Restart();
  AResult = FExpr->StepText(AText);
}

void TgwMaskEditRegExprMode::DisplayTextFor(const String& AText, bool, String& AResult) {
  AResult = AText;
}

bool TgwMaskEditRegExprMode::IsTextComplete(const String& AText) {
  if (AText.empty()) return true;
  if (!FExpr->Compiled()) return false;
  TgwRegExpr Probe;
  Probe.SetCaseInsensitive(Options().CaseInsensitive());
  Probe.Compile(FExpr->SourceStream());
  for (char32_t Ch : ToChars(AText))
    if (!Probe.StepChar(Ch)) return false;
  return Options().IgnoreMaskBlank() || Probe.IsAccepting();
}

bool TgwMaskEditRegExprMode::IsCaretAtStart() {
  return Host()->CaretIndex() == 0;
}

bool TgwMaskEditRegExprMode::IsCaretAtEnd() {
  return Host()->CaretIndex() == CharCount(Host()->ShownText());
}

void TgwMaskEditRegExprMode::ResyncFromCaret() {
  if (!HasWorkingEditor()) return;
  const std::u32string Shown = ToChars(Host()->ShownText());
  const size_t Caret = static_cast<size_t>(std::max<Integer>(0, Host()->CaretIndex()));
  // The head must end at the caret: text or caret set by code since the
  // last key are read again.
  const bool OutOfStep = FHead.size() != Caret || FHead + FTail != Shown;
  if (!OutOfStep && !FResyncNeeded) return;
  FResyncNeeded = false;
  FExpr->Restart();
  FHead.clear();
  FTail = Shown;
  while (FHead.size() < Caret && !FTail.empty()) {
    char32_t Ch = FTail.front();
    if (!FExpr->StepChar(Ch)) break;
    FHead += FTail.front();
    FTail.erase(0, 1);
  }
}

bool TgwMaskEditRegExprMode::CanReplayTail() {
  size_t Consumed = 0;
  bool Fits = true;
  for (char32_t Ch : FTail) {
    if (!FExpr->StepChar(Ch)) {
      Fits = false;
      break;
    }
    ++Consumed;
  }
  for (; Consumed > 0; --Consumed)
    FExpr->StepBack();
  return Fits;
}

void TgwMaskEditRegExprMode::TruncateTail() {
  std::u32string Chars = ToChars(Host()->ShownText());
  const size_t Caret = std::min(Chars.size(), static_cast<size_t>(Host()->CaretIndex()));
  Chars.erase(Caret, std::min(FTail.size(), Chars.size() - Caret));
  Host()->ShowText(ToUtf8(Chars));
  Host()->SetSelection(static_cast<Integer>(Chars.size()), 0);
  FTail.clear();
}

void TgwMaskEditRegExprMode::MoveToTail(size_t ACount) {
  ACount = std::min(ACount, FHead.size());
  for (size_t I = 0; I < ACount; ++I)
    FExpr->StepBack();
  FTail.insert(0, FHead, FHead.size() - ACount, ACount);
  FHead.resize(FHead.size() - ACount);
}

void TgwMaskEditRegExprMode::MoveToHead(size_t ACount) {
  for (size_t I = 0; I < ACount && !FTail.empty(); ++I) {
    char32_t Ch = FTail.front();
    if (!FExpr->StepChar(Ch)) break;
    FHead += FTail.front();
    FTail.erase(0, 1);
  }
}

void TgwMaskEditRegExprMode::CutSelectionOut() {
  const size_t Start = static_cast<size_t>(Host()->SelStart());
  const size_t Length = static_cast<size_t>(Host()->SelLength());
  FSelection.clear();
  if (Length == 0) return;
  FSelectionFromStart = Start == FHead.size();
  if (FSelectionFromStart) {
    FSelection = FTail.substr(0, Length);
    FTail.erase(0, FSelection.size());
  } else {
    const size_t Count = std::min(Length, FHead.size());
    FSelection = FHead.substr(FHead.size() - Count);
    FHead.resize(FHead.size() - Count);
    for (size_t I = 0; I < Count; ++I)
      FExpr->StepBack();
  }
}

void TgwMaskEditRegExprMode::PutSelectionBack() {
  if (FSelectionFromStart) {
    FTail.insert(0, FSelection);
  } else {
    for (char32_t Ch : FSelection)
      FExpr->StepChar(Ch);
    FHead += FSelection;
  }
  FSelection.clear();
}

bool TgwMaskEditRegExprMode::HandleTypedChar(char32_t& AChar) {
  ResyncFromCaret();
  const bool HadSelection = Host()->SelLength() > 0;
  if (HadSelection) CutSelectionOut();
  char32_t Ch = AChar;
  if (!FExpr->StepChar(Ch)) {
    PutSelectionBack();
    BeepOnError();
    return false;
  }
  AChar = Ch;
  FHead += Ch;
  FSelection.clear();
  if (CanReplayTail()) return true;
  // The tail after the new character is no longer valid: it goes.
  if (HadSelection) {
    Host()->SendKey(VK_DELETE);
    Host()->SendChar(Ch);
  }
  TruncateTail();
  if (!HadSelection) return true;
  BeepOnError();
  return false;
}

bool TgwMaskEditRegExprMode::HandleBackspace() {
  ResyncFromCaret();
  if (Host()->SelLength() > 0) {
    CutSelectionOut();
    FSelection.clear();
    if (CanReplayTail()) return true;
    Host()->SendKey(VK_BACK);
    TruncateTail();
    BeepOnError();
    return false;
  }
  if (FHead.empty()) return true;
  FExpr->StepBack();
  if (!CanReplayTail()) TruncateTail();
  FHead.pop_back();
  return true;
}

bool TgwMaskEditRegExprMode::BlankSelection() {
  ResyncFromCaret();
  if (Host()->SelLength() > 0) {
    CutSelectionOut();
    FSelection.clear();
    if (CanReplayTail()) return true;
    Host()->SendKey(VK_DELETE);
    TruncateTail();
    BeepOnError();
    return false;
  }
  if (FTail.empty()) return true;
  const char32_t Deleted = FTail.front();
  FTail.erase(0, 1);
  if (!CanReplayTail()) {
    // The rest goes; the character after the caret stays for the platform edit to delete.
    Host()->ShowText(ToUtf8(FHead + Deleted));
    Host()->SetSelection(static_cast<Integer>(FHead.size()), 0);
    FTail.clear();
  }
  return true;
}

bool TgwMaskEditRegExprMode::HandleEndKey() {
  ResyncFromCaret();
  MoveToHead(FTail.size());
  return true;
}

bool TgwMaskEditRegExprMode::HandleHomeKey() {
  ResyncFromCaret();
  FTail.insert(0, FHead);
  FHead.clear();
  FExpr->Restart();
  return true;
}

bool TgwMaskEditRegExprMode::StepCaretLeft() {
  ResyncFromCaret();
  if (FHead.empty()) return true;
  const Integer Start = Host()->SelStart();
  const Integer Length = Host()->SelLength();
  const Integer Caret = Host()->CaretIndex();
  const bool Shift = Host()->ShiftSelecting();
  if (Length > 0 && !Shift && Caret == Start + Length)
    MoveToTail(static_cast<size_t>(Length));
  else if (!(Length > 0 && !Shift && Caret == Start))
    MoveToTail(1);
  return true;
}

bool TgwMaskEditRegExprMode::StepCaretRight() {
  ResyncFromCaret();
  if (FTail.empty()) return true;
  const Integer Start = Host()->SelStart();
  const Integer Length = Host()->SelLength();
  const Integer Caret = Host()->CaretIndex();
  const bool Shift = Host()->ShiftSelecting();
  if (Length > 0 && !Shift && Caret == Start)
    MoveToHead(static_cast<size_t>(Length));
  else if (!(Length > 0 && !Shift && Caret == Start + Length))
    MoveToHead(1);
  return true;
}

void TgwMaskEditRegExprMode::TakeText(const String& AText) {
  FExpr->Restart();
  FHead.clear();
  FTail = ToChars(AText);
  if (ClipboardLength >= 1 && !AText.empty() && Host() != nullptr) {
    MoveToHead(static_cast<size_t>(Host()->SelStart() + ClipboardLength));
    ClipboardLength = 0;
  }
}

void TgwMaskEditRegExprMode::SyncEditValueFromText() {
  TgwMaskEditCustomMode::SyncEditValueFromText();
  if (!HasWorkingEditor()) return;
  const String Shown = Host()->ShownText();
  Host()->SetSelection(CharCount(Shown), 0);
  FHead = ToChars(Shown);
  FTail.clear();
  FExpr->Restart();
  FExpr->StepText(Shown);
}

void TgwMaskEditRegExprMode::ReplayTail() {
  ResyncFromCaret();
  MoveToHead(FTail.size());
}

// --- The extended regular-expression mode ------------------------------------

TgwMaskEditRegExprExMode::TgwMaskEditRegExprExMode(IgwMaskEditModeHost* AHost,
                                                   const IgwMaskEditModeOptions* AOptions)
    : TgwMaskEditRegExprMode(AHost, AOptions) {
  FExpr->SetOnForcedCharAdded(
      TgwRegExprForcedCharAddedEvent(this, &TgwMaskEditRegExprExMode::ForcedCharAdded));
  FExpr->SetOnForcedCharRemoved(
      TgwRegExprForcedCharRemovedEvent(this, &TgwMaskEditRegExprExMode::ForcedCharRemoved));
}

const std::u32string& TgwMaskEditRegExprExMode::ShownChars() {
  String Shown = Host()->ShownText();
  if (!FShownKnown || Shown != FShownText) {
    FShownChars = ToChars(Shown);
    FShownText = std::move(Shown);
    FShownKnown = true;
  }
  return FShownChars;
}

void TgwMaskEditRegExprExMode::Remember(const String& AShown, const std::u32string& AChars) {
  FShownText = Host()->ShownText();
  FShownKnown = FShownText == AShown;
  if (FShownKnown) FShownChars = AChars.substr(0, AChars.find(char32_t(0)));
}

String TgwMaskEditRegExprExMode::ForcedBuffer() const {
  return ToUtf8(FForcedBuffer);
}

bool TgwMaskEditRegExprExMode::StepTracked(char32_t& ACh) {
  // In the history before the forced characters the step brings.
  FConsumed.push_back(ACh);
  if (FExpr->StepChar(ACh)) return true;
  FConsumed.pop_back();
  return false;
}

void TgwMaskEditRegExprExMode::Forget() {
  FConsumedKnown = FEndsKnown = FPrefixKnown = false;
}

void TgwMaskEditRegExprExMode::SetCaseInsensitive(bool AValue) {
  TgwMaskEditRegExprMode::SetCaseInsensitive(AValue);
  Forget();
}

size_t TgwMaskEditRegExprExMode::ConsumeLiterally(const std::u32string& AText) {
  FExpr->SetAutoForcedChars(false);
  if (!FConsumedKnown) {
    FExpr->Restart();
    FConsumed.clear();
    FConsumedKnown = true;
  }
  // Steps back only to where the consumed text and AText part.
  const size_t Common = CommonHead(FConsumed, AText);
  while (FConsumed.size() > Common) {
    FExpr->StepBack();
    FConsumed.pop_back();
  }
  size_t Count = Common;
  while (Count < AText.size()) {
    char32_t Ch = AText[Count];
    if (!StepTracked(Ch)) break;
    ++Count;
  }
  return Count;
}

std::u32string TgwMaskEditRegExprExMode::ForcedAfter() {
  FForcedBuffer.clear();
  FExpr->SetAutoForcedChars(false);
  FExpr->SetAutoForcedChars(true);
  return FForcedBuffer;
}

std::u32string TgwMaskEditRegExprExMode::ForcedPrefix() {
  if (!FExpr->Compiled()) return std::u32string();
  if (!FPrefixKnown) {
    ConsumeLiterally(std::u32string());
    FPrefix = ForcedAfter();
    FPrefixKnown = true;
  }
  return FPrefix;
}

const std::vector<size_t>& TgwMaskEditRegExprExMode::RunEnds(const std::u32string& AText) {
  if (!FExpr->Compiled()) {
    FEndsKnown = false;
    FEnds.assign(1, 0);
    return FEnds;
  }
  // The runs that end before the texts part read the same again.
  const size_t Common = FEndsKnown ? CommonHead(FEndsText, AText) : 0;
  if (FEndsKnown && Common == AText.size() && Common == FEndsText.size()) return FEnds;
  if (!FEndsKnown || FEnds.empty()) FEnds.assign(1, 0);
  FEnds.erase(std::lower_bound(FEnds.begin() + 1, FEnds.end(), Common), FEnds.end());
  FEndsKnown = false;
  std::vector<size_t>& Ends = FEnds;
  size_t Pos = Ends.back();
  const std::u32string Prefix = ForcedPrefix();
  if (Pos == 0 && !Prefix.empty()) {
    if (AText.compare(0, Prefix.size(), Prefix) != 0) return Ends;
    Pos = Prefix.size();
    Ends.push_back(Pos);
  }
  // At a run's end the forced characters are in the text already.
  ConsumeLiterally(AText.substr(0, Pos));
  FExpr->SetAutoForcedChars(true);
  while (Pos < AText.size()) {
    FForcedBuffer.clear();
    char32_t Ch = AText[Pos];
    if (!StepTracked(Ch)) break;
    // The forced characters shown after it, up to the first that differs.
    size_t End = Pos + 1;
    for (char32_t Forced : FForcedBuffer) {
      if (End >= AText.size() || AText[End] != Forced) break;
      ++End;
    }
    const bool Whole = End - Pos == FForcedBuffer.size() + 1;
    Pos = End;
    Ends.push_back(Pos);
    if (!Whole) break;
  }
  FEndsText = AText;
  FEndsKnown = true;
  return Ends;
}

void TgwMaskEditRegExprExMode::ResyncEx() {
  ForcedRemovedCount = 0;
  FForcedBuffer.clear();
  if (!HasWindow() || !FExpr->Compiled()) return;
  const std::u32string Text = ShownChars();
  const std::vector<size_t>& Ends = RunEnds(Text);
  const size_t Start = static_cast<size_t>(Host()->SelStart());
  const size_t Length = static_cast<size_t>(Host()->SelLength());
  size_t HeadEnd;
  if (Length == 0) {
    const size_t Caret = static_cast<size_t>(Host()->CaretIndex());
    HeadEnd = *std::prev(std::upper_bound(Ends.begin(), Ends.end(), Caret));
    if (HeadEnd != Caret) Host()->SetSelection(static_cast<Integer>(HeadEnd), 0);
  } else {
    // A selection ends at the end of a run.
    auto Next = std::lower_bound(Ends.begin(), Ends.end(), Start + Length);
    HeadEnd = Next == Ends.end() ? Text.size() : *Next;
    if (HeadEnd != Start + Length)
      Host()->SetSelection(static_cast<Integer>(Start), static_cast<Integer>(HeadEnd - Start));
  }
  FHead = Text.substr(0, HeadEnd);
  FTail = Text.substr(HeadEnd);
  ForcedRemovedCount = 0;
  FForcedBuffer.clear();
}

void TgwMaskEditRegExprExMode::ShowHeadAndTail(const std::u32string& AHead,
                                               const std::u32string& ATail) {
  const std::u32string Head = AHead.substr(0, ConsumeLiterally(AHead));
  size_t Fed = 0;
  for (char32_t Ch : ATail) {
    if (!StepTracked(Ch)) break;
    ++Fed;
  }
  // A tail that no longer fits is dropped whole.
  const std::u32string Text = Fed == ATail.size() ? Head + ATail + ForcedAfter() : Head;
  FExpr->SetAutoForcedChars(true);
  const String Shown = ToUtf8(Text);
  Host()->ShowText(Shown);
  Remember(Shown, Text);
  Host()->SetSelection(static_cast<Integer>(Head.size()), 0);
  FHead = Head;
  FTail = Text.substr(Head.size());
}

bool TgwMaskEditRegExprExMode::HandleTypedChar(char32_t& AChar) {
  if (!HasWindow() || !FExpr->Compiled()) return false;
  ResyncEx();
  const std::u32string Text = ShownChars();
  const std::u32string Prefix = ForcedPrefix();
  size_t Start = static_cast<size_t>(Host()->SelStart());
  size_t End = Start + static_cast<size_t>(Host()->SelLength());
  // The forced prefix is never typed over: input starts behind it.
  if (Start == 0 && !Prefix.empty() && Text.compare(0, Prefix.size(), Prefix) == 0) {
    Start = Prefix.size();
    End = std::max(End, Start);
  }
  std::u32string Head = Text.substr(0, Start);
  const std::u32string Tail = Text.substr(std::min(End, Text.size()));
  const size_t Accepted = ConsumeLiterally(Head);
  // Forced characters the text lacks before the caret (a prefix not shown yet).
  Head += ForcedAfter();
  FForcedBuffer.clear();
  char32_t Ch = AChar;
  if (Accepted != Start || !StepTracked(Ch)) {
    BeepOnError();
    return false;
  }
  ShowHeadAndTail(Head + Ch + FForcedBuffer, Tail);
  return false;
}

bool TgwMaskEditRegExprExMode::HandleBackspace() {
  if (!HasWindow() || !FExpr->Compiled()) return false;
  ResyncEx();
  const std::u32string Text = ShownChars();
  const std::u32string Prefix = ForcedPrefix();
  const size_t Start = static_cast<size_t>(Host()->SelStart());
  const size_t Length = static_cast<size_t>(Host()->SelLength());
  if (Length > 0) {
    const size_t From = Start == 0 ? std::min(Prefix.size(), Start + Length) : Start;
    ShowHeadAndTail(Text.substr(0, From), Text.substr(Start + Length));
    return false;
  }
  const size_t Caret = static_cast<size_t>(Host()->CaretIndex());
  if (Caret == 0) return false;
  const std::vector<size_t>& Ends = RunEnds(Text);
  const size_t RunStart = *std::prev(std::lower_bound(Ends.begin(), Ends.end(), Caret));
  // Only the forced prefix lies before the caret: nothing typed to take back.
  if (RunStart == 0 && !Prefix.empty()) {
    BeepOnError();
    return false;
  }
  ForcedRemovedCount = static_cast<Integer>(Caret - RunStart - 1);
  ShowHeadAndTail(Text.substr(0, RunStart), Text.substr(Caret));
  return false;
}

bool TgwMaskEditRegExprExMode::BlankSelection() {
  if (!HasWindow() || !FExpr->Compiled()) return false;
  if (Host()->SelLength() > 0) return HandleBackspace();
  ResyncEx();
  const std::u32string Text = ShownChars();
  const size_t Caret = static_cast<size_t>(Host()->CaretIndex());
  if (Caret >= Text.size()) return false;
  if (Caret == 0 && !ForcedPrefix().empty()) {
    BeepOnError();
    return false;
  }
  const std::vector<size_t>& Ends = RunEnds(Text);
  auto Next = std::upper_bound(Ends.begin(), Ends.end(), Caret);
  const size_t RunEnd = Next == Ends.end() ? Caret + 1 : *Next;
  ShowHeadAndTail(Text.substr(0, Caret), Text.substr(RunEnd));
  return false;
}

bool TgwMaskEditRegExprExMode::StepCaretLeft() {
  if (Host()->ShiftSelecting()) return true;
  ResyncEx();
  if (Host()->SelLength() > 0) {
    Host()->SetSelection(Host()->SelStart(), 0);
    return false;
  }
  const size_t Caret = static_cast<size_t>(Host()->CaretIndex());
  if (Caret == 0) return false;
  const std::vector<size_t>& Ends = RunEnds(ShownChars());
  const size_t RunStart = *std::prev(std::lower_bound(Ends.begin(), Ends.end(), Caret));
  Host()->SetSelection(static_cast<Integer>(RunStart), 0);
  return false;
}

bool TgwMaskEditRegExprExMode::StepCaretRight() {
  if (Host()->ShiftSelecting()) return true;
  ResyncEx();
  if (Host()->SelLength() > 0) {
    Host()->SetSelection(Host()->SelStart() + Host()->SelLength(), 0);
    return false;
  }
  const std::u32string Text = ShownChars();
  const size_t Caret = static_cast<size_t>(Host()->CaretIndex());
  if (Caret >= Text.size()) return false;
  const std::vector<size_t>& Ends = RunEnds(Text);
  auto Next = std::upper_bound(Ends.begin(), Ends.end(), Caret);
  Host()->SetSelection(static_cast<Integer>(Next == Ends.end() ? Text.size() : *Next), 0);
  return false;
}

void TgwMaskEditRegExprExMode::CompileMask(const String& AMask) {
  ForcedRemovedCount = 0;
  FForcedBuffer.clear();
  Forget();
  TgwMaskEditRegExprMode::CompileMask(AMask);
  FPendingEditValue = !HasWorkingEditor();
}

String TgwMaskEditRegExprExMode::EmptyMaskText() {
  return ToUtf8(ForcedPrefix());
}

void TgwMaskEditRegExprExMode::FormatWithMask(const String& AText, bool, String& AResult) {
  AResult.clear();
  if (!FExpr->Compiled()) return;
  ConsumeLiterally(std::u32string());
  AResult = FExpr->StepText(AText);
  // Stepped behind the history's back.
  FConsumedKnown = false;
  AResult += ToUtf8(ForcedAfter());
}

bool TgwMaskEditRegExprExMode::IsTextComplete(const String& AText) {
  if (!FExpr->Compiled()) return AText.empty();
  const std::u32string Text = ToChars(AText);
  if (Text == ForcedPrefix()) return true;
  if (ConsumeLiterally(Text) != Text.size()) return false;
  return Options().IgnoreMaskBlank() || FExpr->IsAccepting();
}

void TgwMaskEditRegExprExMode::TakeText(const String& AText) {
  ClipboardLength = 0;
  if (!FExpr->Compiled()) return;
  const std::u32string Text = ToChars(AText);
  ConsumeLiterally(Text);
  FHead = Text + ForcedAfter();
  FTail.clear();
  ResyncEx();
}

void TgwMaskEditRegExprExMode::SyncEditValueFromText() {
  TgwMaskEditCustomMode::SyncEditValueFromText();
  if (HasWorkingEditor()) Host()->SetSelection(CharCount(Host()->ShownText()), 0);
}

void TgwMaskEditRegExprExMode::ApplyPendingEmptyText() {
  if (!FPendingEditValue || Host() == nullptr) return;
  Host()->StoreEditValueChecked(EmptyMaskText());
  FPendingEditValue = false;
}
