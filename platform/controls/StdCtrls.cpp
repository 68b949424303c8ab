#include "platform/controls/StdCtrls.h"

#include <algorithm>
#include <string_view>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/WeakLinks.h"
#include "platform/controls/ControlsConsts.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Caret.h"
#include "platform/windows/Clipboard.h"
#include "platform/windows/Input.h"
#include "platform/windows/ObjectInstances.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WinApi.h"

namespace {

std::u32string Decode(const String& S) {
  std::u32string Result;
  Result.reserve(S.size());
  for (size_t I = 0; I < S.size();) {
    size_t Length = 1;
    Result.push_back(Utf8DecodeChar(S, I, &Length));
    I += Length ? Length : 1;
  }
  return Result;
}

String Encode(std::u32string_view Chars) {
  String Result;
  Result.reserve(Chars.size());
  for (char32_t C : Chars)
    if (C < 0x80)
      Result += char(C); // most text: no temporary string per character
    else
      Result += Utf8EncodeChar(C);
  return Result;
}

bool IsSpace(char32_t C) {
  return C == U' ' || C == U'\t' || C == U'\r' || C == U'\n' || C == 0xA0;
}

bool IsKeyHeld(Integer Key) {
  return GetKeyState(Key) < 0;
}

// Every line break as CR LF, the break the multi-line edit counts.
std::u32string WithLineBreaks(std::u32string Chars) {
  std::u32string Result;
  Result.reserve(Chars.size());
  for (size_t I = 0; I < Chars.size(); ++I) {
    const char32_t C = Chars[I];
    if (C == U'\r' || C == U'\n') {
      Result += U"\r\n";
      if (C == U'\r' && I + 1 < Chars.size() && Chars[I + 1] == U'\n') ++I;
    } else {
      Result += C;
    }
  }
  return Result;
}

} // namespace

// --- TCustomEdit ------------------------------------------------------------------

GW_DEFINE_CLASS(TCustomEdit) {
  Class.Message(CN_COMMAND, &TCustomEdit::CNCommand);
  Class.Message(CM_ENTER, &TCustomEdit::CMEnter);
  Class.Message(CM_FONTCHANGED, &TCustomEdit::CMFontChanged);
  Class.Message(CM_TEXTCHANGED, &TCustomEdit::CMTextChanged);
  // The content is written once: as Text here, as Lines by the memo.
  Class.Property("Caption", &TCustomEdit::Caption, &TCustomEdit::SetCaption).Stored(false);
  Class.Property("Text", &TCustomEdit::Text, &TCustomEdit::SetText);
  Class.Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
  Class.Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
  Class.Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
  Class.Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection)
      .Default(true);
  Class.Property("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).Default(ecNormal);
  Class.Property("Alignment", &TCustomEdit::Alignment, &TCustomEdit::SetAlignment)
      .Default(taLeftJustify);
  Class.Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
      .Default(bsSingle);
  Class.Property("OnChange", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange);
}

GW_DEFINE_CLASS(TEdit) {}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
  // Paint fills the whole client: nothing is erased under it first.
  FControlStyle = {csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight, csOpaque};
  FColor = clWindow;
  SetParentColor(false);
  SetTabStop(true);
  SetBounds(0, 0, 121, 21);
  SetCursor(crIBeam);
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  static constexpr DWORD Alignments[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  Params.Style |= ES_AUTOHSCROLL | Alignments[FAlignment];
  if (FMultiline) {
    Params.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) Params.Style |= WS_VSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) Params.Style |= WS_HSCROLL;
    if (FWordWrap) Params.Style &= ~DWORD(ES_AUTOHSCROLL);
  }
  if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
  if (FReadOnly) Params.Style |= ES_READONLY;
  if (FOEMConvert) Params.Style |= ES_OEMCONVERT;
  if (FCharCase == ecUpperCase) Params.Style |= ES_UPPERCASE;
  if (FCharCase == ecLowerCase) Params.Style |= ES_LOWERCASE;
  if (FPasswordChar) Params.Style |= ES_PASSWORD;
  if (FBorderStyle == bsSingle) {
    if (Ctl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

void TCustomEdit::CreateWnd() {
  TCustomControl::CreateWnd();
  // Wrapping and scrolling depend on the window's font and size.
  UpdateLines();
  UpdateScrollBars();
}

// --- Properties -------------------------------------------------------------------

Integer TCustomEdit::SelStart() const {
  return std::min(FAnchor, FCaret);
}

Integer TCustomEdit::SelLength() const {
  return std::abs(FCaret - FAnchor);
}

void TCustomEdit::SetSelStart(Integer Value) {
  SetSelection(Value, Value);
}

void TCustomEdit::SetSelLength(Integer Value) {
  const Integer Start = SelStart();
  SetSelection(Start, Start + std::max<Integer>(Value, 0));
}

String TCustomEdit::SelText() const {
  return Encode(FChars.substr(size_t(SelStart()), size_t(SelLength())));
}

void TCustomEdit::SetSelText(const String& Value) {
  ReplaceSelection(FMultiline ? WithLineBreaks(Decode(Value)) : Decode(Value), true);
}

void TCustomEdit::SelectAll() {
  SetSelection(0, Integer(FChars.size()));
}

void TCustomEdit::ClearSelection() {
  if (SelLength() > 0) ReplaceSelection({}, true);
}

void TCustomEdit::CopyToClipboard() {
  if (SelLength() == 0 || FPasswordChar) return;
  SetClipboardText(SelText());
}

void TCustomEdit::CutToClipboard() {
  if (FReadOnly || FPasswordChar) return;
  CopyToClipboard();
  ClearSelection();
}

void TCustomEdit::PasteFromClipboard() {
  if (FReadOnly || !IsClipboardFormatAvailable(CF_TEXT)) return;
  std::u32string Chars = Decode(GetClipboardText());
  if (FMultiline) {
    Chars = WithLineBreaks(std::move(Chars));
  } else {
    // A single line takes the pasted text up to its first line break.
    const size_t Break = Chars.find_first_of(U"\r\n");
    if (Break != std::u32string::npos) Chars.resize(Break);
  }
  ReplaceSelection(std::move(Chars), true);
}

void TCustomEdit::Undo() {
  if (!FUndo.Valid || FReadOnly) return;
  TUndoState Current{true, FChars, FAnchor, FCaret};
  FChars = std::move(FUndo.Chars);
  FAnchor = FUndo.Anchor, FCaret = FUndo.Caret;
  FUndo = std::move(Current);
  FTyping = false;
  TextChanged();
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  Invalidate();
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  if (Value == ecNormal) return;
  const std::u32string Chars = Converted(FChars);
  if (Chars == FChars) return;
  FChars = Chars;
  TextChanged();
}

void TCustomEdit::SetPasswordChar(TKeyChar Value) {
  if (FPasswordChar == Value) return;
  FPasswordChar = Value;
  ForgetWidths();
  UpdateLines();
  Invalidate();
}

void TCustomEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  Invalidate();
}

void TCustomEdit::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  if (HandleAllocated()) RecreateWnd();
}

// Read many times per key by the editors built on the edit: encoded once
// per change.
String TCustomEdit::GetText() const {
  return EncodedText();
}

const String& TCustomEdit::EncodedText() const {
  if (!FTextEncoded) {
    FEncodedText = Encode(FChars);
    FTextEncoded = true;
  }
  return FEncodedText;
}

void TCustomEdit::SetTextBuf(const String& Value) {
  // The character case holds for text set as for text typed.
  FChars = Converted(FMultiline ? WithLineBreaks(Decode(Value)) : Decode(Value));
  FAnchor = FCaret = 0;
  FScrollX = 0, FTopLine = 0;
  FUndo.Valid = false;
  TextChanged();
  FModified = false;
}

void TCustomEdit::Change() {
  if (FOnChange) FOnChange(this);
}

void TCustomEdit::CNCommand(TWMCommand& Message) {
  if (Message.NotifyCode() == EN_CHANGE) Change();
}

void TCustomEdit::CMEnter(TMessage& Message) {
  // A click places the caret itself; keyboard entry selects everything.
  if (FAutoSelect && !FMultiline && !IsKeyHeld(VK_LBUTTON)) SelectAll();
  DispatchInherited(StaticClass(), Message);
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
  ForgetWidths();
  DispatchInherited(StaticClass(), Message);
}

// --- Editing ------------------------------------------------------------------------

std::u32string TCustomEdit::Converted(std::u32string Chars) const {
  if (FCharCase == ecNormal) return Chars;
  const String Text = Encode(Chars);
  return Decode(FCharCase == ecUpperCase ? AnsiUpperCase(Text) : AnsiLowerCase(Text));
}

void TCustomEdit::SetSelection(Integer AnchorPos, Integer CaretPos) {
  const Integer Length = Integer(FChars.size());
  const bool WasShown = SelectionShown();
  const Integer OldFrom = SelStart(), OldTo = OldFrom + SelLength();
  FAnchor = std::clamp<Integer>(AnchorPos, 0, Length);
  FCaret = std::clamp<Integer>(CaretPos, 0, Length);
  FTyping = false;
  ScrollCaretIntoView();
  UpdateCaret();
  // Only the highlight shows the selection (the caret draws itself): what
  // it covered and what it covers now, and what its ends shift.
  const bool Shown = SelectionShown();
  const Integer From = SelStart(), To = From + SelLength();
  if (Shown == WasShown && (!Shown || (From == OldFrom && To == OldTo))) return;
  InvalidateFrom(std::min(WasShown ? OldFrom : Length, Shown ? From : Length));
}

bool TCustomEdit::SelectionShown() const {
  return SelLength() > 0 && (!FHideSelection || Focused());
}

bool TCustomEdit::ReplaceSelection(std::u32string Chars, bool CanUndo) {
  Chars = Converted(std::move(Chars));
  FTyping = false;
  const Integer Start = SelStart(), Length = SelLength();
  if (FMaxLength > 0) {
    const Integer Room = std::max<Integer>(FMaxLength - (Integer(FChars.size()) - Length), 0);
    if (Integer(Chars.size()) > Room) {
      Chars.resize(size_t(Room));
      NotifyParent(EN_MAXTEXT);
      if (Chars.empty()) {
        MessageBeep(0);
        return false;
      }
    }
  }
  if (Chars.empty() && Length == 0) return false;
  if (CanUndo) FUndo = {true, FChars, FAnchor, FCaret};
  FChars.replace(size_t(Start), size_t(Length), Chars);
  FAnchor = FCaret = Start + Integer(Chars.size());
  TextChanged(Start, Start + Length, FCaret);
  return true;
}

void TCustomEdit::DeleteRange(Integer From, Integer To) {
  if (FReadOnly) return;
  FAnchor = std::clamp<Integer>(From, 0, Integer(FChars.size()));
  FCaret = std::clamp<Integer>(To, 0, Integer(FChars.size()));
  ReplaceSelection({}, true);
}

void TCustomEdit::TextChanged(Integer From, Integer OldEnd, Integer NewEnd) {
  FTextEncoded = false;
  ForgetWidthsFrom(From);
  FModified = true;
  if (OldEnd < 0)
    UpdateLines();
  else
    UpdateLinesAfter(From, OldEnd, NewEnd);
  ScrollCaretIntoView();
  UpdateCaret();
  InvalidateFrom(From);
  NotifyParent(EN_UPDATE);
  NotifyParent(EN_CHANGE);
}

void TCustomEdit::NotifyParent(WORD Code) {
  if (HandleAllocated() && Parent() && Parent()->HandleAllocated()) {
    SendMessage(Parent()->Handle(), TWMCommand::Make(0, Code, FHandle));
    return;
  }
  if (Code == EN_CHANGE) Change();
}

void TCustomEdit::MoveCaret(Integer Position, bool Extend) {
  SetSelection(Extend ? FAnchor : Position, Position);
}

Integer TCustomEdit::WordLeft(Integer From) const {
  Integer I = From;
  while (I > 0 && IsSpace(FChars[size_t(I - 1)]))
    --I;
  while (I > 0 && !IsSpace(FChars[size_t(I - 1)]))
    --I;
  return I;
}

Integer TCustomEdit::WordRight(Integer From) const {
  const Integer Length = Integer(FChars.size());
  Integer I = From;
  while (I < Length && !IsSpace(FChars[size_t(I)]))
    ++I;
  while (I < Length && IsSpace(FChars[size_t(I)]) && FChars[size_t(I)] != U'\r')
    ++I;
  return I;
}

void TCustomEdit::SelectWordAt(Integer Index) {
  const Integer Length = Integer(FChars.size());
  Integer Start = std::clamp<Integer>(Index, 0, Length), End = Start;
  while (Start > 0 && !IsSpace(FChars[size_t(Start - 1)]))
    --Start;
  while (End < Length && !IsSpace(FChars[size_t(End)]))
    ++End;
  SetSelection(Start, End);
}

void TCustomEdit::HandleKeyDown(WORD Key) {
  const bool Shift = IsKeyHeld(VK_SHIFT), Ctrl = IsKeyHeld(VK_CONTROL);
  const Integer Line = LineFromChar(FCaret);
  const bool Collapse = !Shift && SelLength() > 0;
  switch (Key) {
  case VK_LEFT:
    if (Collapse && !Ctrl) return MoveCaret(SelStart(), false);
    if (Ctrl) return MoveCaret(WordLeft(FCaret), Shift);
    if (FCaret >= 2 && FChars.compare(size_t(FCaret - 2), 2, U"\r\n") == 0)
      return MoveCaret(FCaret - 2, Shift);
    return MoveCaret(FCaret - 1, Shift);
  case VK_RIGHT:
    if (Collapse && !Ctrl) return MoveCaret(SelStart() + SelLength(), false);
    if (Ctrl) return MoveCaret(WordRight(FCaret), Shift);
    if (FChars.compare(size_t(FCaret), 2, U"\r\n") == 0) return MoveCaret(FCaret + 2, Shift);
    return MoveCaret(FCaret + 1, Shift);
  case VK_HOME:
    return MoveCaret(Ctrl ? 0 : FLines[size_t(Line)].Start, Shift);
  case VK_END:
    return MoveCaret(Ctrl ? Integer(FChars.size())
                          : FLines[size_t(Line)].Start + FLines[size_t(Line)].Length,
                     Shift);
  case VK_UP:
  case VK_DOWN:
  case VK_PRIOR:
  case VK_NEXT: {
    if (!FMultiline) return;
    const Integer Step =
        (Key == VK_PRIOR || Key == VK_NEXT) ? std::max<Integer>(VisibleLines(), 1) : 1;
    const Integer Target = std::clamp<Integer>(
        Line + ((Key == VK_UP || Key == VK_PRIOR) ? -Step : Step), 0, Integer(FLines.size()) - 1);
    const TPoint P = PosFromChar(FCaret);
    const Integer Y = FormatRect().Top + (Target - FTopLine) * LineHeight();
    return MoveCaret(CharFromPoint(P.X, Y), Shift);
  }
  case VK_DELETE:
    if (Shift && !Ctrl) return void(Perform(WM_CUT, 0, 0));
    if (SelLength() > 0) return DeleteRange(FAnchor, FCaret);
    if (Ctrl) return DeleteRange(FCaret, WordRight(FCaret));
    if (FChars.compare(size_t(FCaret), 2, U"\r\n") == 0) return DeleteRange(FCaret, FCaret + 2);
    return DeleteRange(FCaret, FCaret + 1);
  case VK_INSERT:
    if (Ctrl && !Shift) return void(Perform(WM_COPY, 0, 0));
    if (Shift && !Ctrl) return void(Perform(WM_PASTE, 0, 0));
    return;
  default:
    return;
  }
}

void TCustomEdit::HandleChar(char32_t Char) {
  // The clipboard keys send the clipboard messages, as the menu does, so a
  // control that answers them sees every paste.
  switch (Char) {
  case 1: // Ctrl+A
    return SelectAll();
  case 3: // Ctrl+C
    return void(Perform(WM_COPY, 0, 0));
  case 22: // Ctrl+V
    return void(Perform(WM_PASTE, 0, 0));
  case 24: // Ctrl+X
    return void(Perform(WM_CUT, 0, 0));
  case 26: // Ctrl+Z
    return Undo();
  case 8:
    if (FReadOnly) return (void)MessageBeep(0);
    if (SelLength() > 0) return DeleteRange(FAnchor, FCaret);
    if (FCaret >= 2 && FChars.compare(size_t(FCaret - 2), 2, U"\r\n") == 0)
      return DeleteRange(FCaret - 2, FCaret);
    return DeleteRange(FCaret - 1, FCaret);
  case 127: // Ctrl+Backspace
    if (FReadOnly) return (void)MessageBeep(0);
    if (SelLength() > 0) return DeleteRange(FAnchor, FCaret);
    return DeleteRange(WordLeft(FCaret), FCaret);
  case 13:
    if (!FMultiline || !FWantReturns || FReadOnly) return (void)MessageBeep(0);
    ReplaceSelection(U"\r\n", true);
    return;
  case 9:
    if (FMultiline && FWantTabs && !FReadOnly) ReplaceSelection(U"\t", true);
    return;
  default:
    if (Char < 32) return;
    if (FReadOnly) return (void)MessageBeep(0);
    const bool Continues = FTyping && SelLength() == 0;
    // OnChange may free the edit.
    TWeakRef<TCustomEdit> Self(this);
    if (ReplaceSelection(std::u32string(1, Char), !Continues) && Self) FTyping = true;
  }
}

// --- Layout -----------------------------------------------------------------------

Integer TCustomEdit::WrapWidth() {
  const Integer Width = FormatRect().Width();
  return FMultiline && FWordWrap && HandleAllocated() && Width > 0 ? Width : 0;
}

void TCustomEdit::UpdateLines() {
  FLaidOutWidth = WrapWidth();
  FLines.clear();
  Integer Next = 0;
  for (Integer Start = 0; Start >= 0; Start = Next)
    FLines.push_back(LayOutLine(Start, Next));
}

void TCustomEdit::UpdateLinesAfter(Integer From, Integer OldEnd, Integer NewEnd) {
  auto First =
      std::find_if(FLines.begin(), FLines.end(), [From](const TLine& L) { return L.Reach > From; });
  if (WrapWidth() != FLaidOutWidth || First == FLines.end()) return UpdateLines();
  const std::vector<TLine> Old(First, FLines.end());
  FLines.erase(First, FLines.end());
  const Integer Delta = NewEnd - OldEnd;
  size_t Same = 0;
  Integer Next = 0;
  for (Integer Start = Old.front().Start; Start >= 0; Start = Next) {
    // On unchanged text a line that starts where one did goes on as before.
    if (Start >= NewEnd) {
      while (Same < Old.size() && Old[Same].Start < Start - Delta)
        ++Same;
      if (Same < Old.size() && Old[Same].Start == Start - Delta) {
        for (; Same < Old.size(); ++Same) {
          TLine L = Old[Same];
          L.Start += Delta;
          L.Reach += Delta;
          FLines.push_back(L);
        }
        return;
      }
    }
    FLines.push_back(LayOutLine(Start, Next));
  }
}

TCustomEdit::TLine TCustomEdit::LayOutLine(Integer Start, Integer& Next) {
  const Integer Length = Integer(FChars.size());
  if (!FMultiline) {
    Next = -1;
    return {Start, Length - Start, Length + 1};
  }
  TLine Line{Start, 0, Start + 1};
  // The line break (or the text's end) once found; none starts before Scanned.
  Integer End = -1, Scanned = Start;
  // X, or the break when it comes first.
  auto Until = [&](Integer X) {
    const char32_t* Chars = FChars.data(); // ends in a null character
    while (End < 0 && Scanned < X) {
      if (Scanned >= Length) {
        End = Length;
        break;
      }
      const Integer Limit = std::min(X, Length);
      Scanned = Integer(std::find(Chars + Scanned, Chars + Limit, U'\r') - Chars);
      if (Scanned == Limit) continue;
      if (Chars[Scanned + 1] == U'\n')
        End = Scanned;
      else
        ++Scanned;
    }
    Line.Reach = std::max(Line.Reach, Scanned + 2);
    return End >= 0 ? std::min(X, End) : X;
  };
  auto WholeLine = [&] {
    const Integer Break = Until(Length + 1);
    Line.Length = Break - Start;
    Next = Break < Length ? Break + 2 : -1;
    return Line;
  };
  const Integer Width = FLaidOutWidth;
  if (Width <= 0) return WholeLine();
  auto Fits = [&](Integer X) { return LineWidthTo(Start, X) <= Width; };
  // The longest head that fits ([Start, Lo) fits, [Start, Hi) does not):
  // first guessed from single characters' widths (the line's up to its
  // first CR), then from the guess outwards by doubling steps and halving.
  Integer Guess = Start;
  for (Integer Sum = 0; Guess < Length && FChars[size_t(Guess)] != U'\r'; ++Guess)
    if ((Sum += CharWidth(FChars[size_t(Guess)])) > Width) break;
  Until(Guess + 1);
  Integer Lo = Start, Hi = Until(Guess);
  if (Fits(Hi)) {
    for (Integer Step = 1;; Step *= 2) {
      Lo = Hi;
      Hi = Until(Lo + Step);
      if (Hi == Lo) return WholeLine();
      if (!Fits(Hi)) break;
    }
  } else {
    for (Integer Step = 1;; Step *= 2) {
      const Integer X = std::max(Hi - Step, Start);
      if (X == Start || Fits(X)) {
        Lo = X;
        break;
      }
      Hi = X;
    }
  }
  while (Hi - Lo > 1) {
    const Integer Mid = Lo + (Hi - Lo) / 2;
    (Fits(Mid) ? Lo : Hi) = Mid;
  }
  // Broken after a space when there is one; at least one character a line.
  const Integer Fit = std::max(Lo, Start + 1);
  Integer Cut = Fit;
  while (Cut > Start && !IsSpace(FChars[size_t(Cut)]) && !IsSpace(FChars[size_t(Cut - 1)]))
    --Cut;
  if (Cut == Start) Cut = Fit;
  while (IsSpace(FChars[size_t(Cut)]) && Until(Cut + 1) > Cut)
    ++Cut;
  Line.Length = Cut - Start;
  Next = Cut;
  return Line;
}

Integer TCustomEdit::LineFromChar(Integer Index) const {
  auto It = std::upper_bound(FLines.begin(), FLines.end(), Index,
                             [](Integer I, const TLine& L) { return I < L.Start; });
  return It == FLines.begin() ? 0 : Integer(It - FLines.begin()) - 1;
}

Integer TCustomEdit::LineHeight() {
  if (!HandleAllocated()) return std::max<Integer>(std::abs(Font()->Height()), 1);
  if (FLineHeight > 0) return FLineHeight;
  TCanvas* C = Canvas();
  C->Font()->Assign(Font());
  // Any text is as high as its font: the metrics say it without shaping one.
  C->RequiredState({csHandleValid, csFontValid});
  TEXTMETRIC Metrics;
  if (!GetTextMetrics(C->Handle(), &Metrics)) return 1;
  FLineHeight = std::max<Integer>(Metrics.tmHeight, 1);
  return FLineHeight;
}

Integer TCustomEdit::VisibleLines() {
  return std::max<Integer>(FormatRect().Height() / LineHeight(), 1);
}

TRect TCustomEdit::FormatRect() const {
  return FormatRectIn(ClientRect());
}

TRect TCustomEdit::FormatRectIn(TRect R) const {
  R.Left += FLeftMargin;
  R.Right -= FRightMargin;
  if (!FMultiline) R.Top += 1;
  if (R.Right < R.Left) R.Right = R.Left;
  return R;
}

String TCustomEdit::DisplayedText(Integer From, Integer To) const {
  String Scratch;
  return String(ShownText(From, To, Scratch));
}

// The whole text is encoded once per change: long single lines skip
// encoding it again. So is a text of at most a piece (a memo's few short
// lines): a part of a text of one byte a character (its encoding exactly as
// long as it) is cut from it. Otherwise a part is encoded where it lies: a
// key would encode a long text whole.
std::string_view TCustomEdit::ShownText(Integer From, Integer To, String& Scratch) const {
  const size_t Count = size_t(std::max<Integer>(To - From, 0));
  if (FPasswordChar) [[unlikely]]
    return Scratch = PasswordText(Count);
  if (FTextEncoded || Count == FChars.size() || FChars.size() <= size_t(PieceChars)) {
    const String& Whole = EncodedText();
    if (Count == FChars.size()) return Whole;
    if (Whole.size() == FChars.size()) return std::string_view(Whole).substr(size_t(From), Count);
  }
  return Scratch = Encode(std::u32string_view(FChars).substr(size_t(From), Count));
}

String TCustomEdit::PasswordText(size_t Count) const {
  return Encode(std::u32string(Count, FPasswordChar));
}

Integer TCustomEdit::MeasureChars(Integer From, Integer To) {
  Canvas()->Font()->Assign(Font());
  return Canvas()->TextWidth(DisplayedText(From, To));
}

Integer TCustomEdit::TextWidthOf(Integer From, Integer To) {
  if (To <= From || !HandleAllocated()) return 0;
  for (Integer I = 0; I < FMeasuredCount; ++I)
    if (FMeasured[I].From == From && FMeasured[I].To == To) return FMeasured[I].Width;
  const Integer Width = MeasureChars(From, To);
  FMeasured[FMeasuredNext] = {From, To, Width};
  FMeasuredNext = (FMeasuredNext + 1) % MeasuredKept;
  FMeasuredCount = std::max(FMeasuredCount, FMeasuredNext == 0 ? MeasuredKept : FMeasuredNext);
  return Width;
}

Integer TCustomEdit::PiecesWidth(Integer LineStart, Integer Count) {
  if (Count <= 0) return 0;
  if (FPiecesLine != LineStart) {
    FPiecesLine = LineStart;
    FPieceEnds.clear();
  }
  while (Integer(FPieceEnds.size()) < Count) {
    const Integer Start = LineStart + Integer(FPieceEnds.size()) * PieceChars;
    const Integer Before = FPieceEnds.empty() ? 0 : FPieceEnds.back();
    FPieceEnds.push_back(Before + MeasureChars(Start, Start + PieceChars));
  }
  return FPieceEnds[size_t(Count - 1)];
}

Integer TCustomEdit::CharWidth(char32_t Char) {
  if (FPasswordChar) Char = FPasswordChar;
  auto [It, New] = FCharWidths.try_emplace(Char, 0);
  if (New) {
    Canvas()->Font()->Assign(Font());
    It->second = Canvas()->TextWidth(Encode(std::u32string(1, Char)));
  }
  return It->second;
}

Integer TCustomEdit::LineWidth(Integer Line) {
  TLine& L = FLines[size_t(Line)];
  if (L.Width >= 0) return L.Width;
  const Integer Width = LineWidthTo(L.Start, L.Start + L.Length);
  if (HandleAllocated()) L.Width = Width;
  return Width;
}

// Measures no more of a long line than it takes to know.
bool TCustomEdit::LineFits(const TLine& L, Integer Width) {
  if (L.Width >= 0) return L.Width <= Width;
  const Integer End = L.Start + L.Length;
  for (Integer Count = PieceChars;; Count *= 2) {
    const Integer X = std::min(L.Start + Count, End);
    if (LineWidthTo(L.Start, X) > Width) return false;
    if (X == End) return true;
  }
}

Integer TCustomEdit::LineWidthTo(Integer LineStart, Integer Index) {
  if (Index <= LineStart || !HandleAllocated()) return 0;
  const Integer Whole = (Index - LineStart) / PieceChars;
  return PiecesWidth(LineStart, Whole) + TextWidthOf(LineStart + Whole * PieceChars, Index);
}

void TCustomEdit::ForgetWidths() {
  ForgetWidthsFrom(0);
  FCharWidths.clear();
  for (TLine& L : FLines)
    L.Width = -1;
  FLaidOutWidth = -1;
  FLineHeight = -1;
}

void TCustomEdit::ForgetWidthsFrom(Integer Index) {
  Integer Kept = 0;
  for (Integer I = 0; I < FMeasuredCount; ++I)
    if (FMeasured[I].To <= Index) FMeasured[Kept++] = FMeasured[I];
  FMeasuredCount = Kept;
  FMeasuredNext = Kept % MeasuredKept;
  if (Index <= FPiecesLine) {
    FPiecesLine = -1;
    FPieceEnds.clear();
  } else if (FPiecesLine >= 0) {
    const Integer Unchanged = (Index - FPiecesLine) / PieceChars;
    if (Integer(FPieceEnds.size()) > Unchanged) FPieceEnds.resize(size_t(Unchanged));
  }
}

void TCustomEdit::InvalidateFrom(Integer Index) {
  if (!HandleAllocated()) return;
  // A change moves what follows on its line, and may re-shape the character
  // before it; lines and centred or right-aligned text move as a whole.
  if (FMultiline || FAlignment != taLeftJustify || Index <= 0) return Invalidate();
  const Integer From = std::min(Index, Integer(FChars.size())) - 1;
  TRect R = ClientRect();
  R.Left = std::max<Integer>(R.Left, PosFromChar(From).X - LineHeight());
  InvalidateRect(FHandle, &R, !ControlStyle().Contains(csOpaque));
}

Integer TCustomEdit::LineLeft(Integer Line, const TRect& Format) {
  const Integer X = Format.Left - FScrollX;
  if (FAlignment == taLeftJustify) [[likely]]
    return X;
  return X + AlignedShift(Line, Format);
}

Integer TCustomEdit::AlignedShift(Integer Line, const TRect& Format) {
  const Integer Free = Format.Width() - LineWidth(Line);
  if (Free <= 0) return 0;
  return FAlignment == taCenter ? Free / 2 : Free;
}

TPoint TCustomEdit::PosFromChar(Integer Index) {
  const Integer Line = LineFromChar(Index);
  const TRect R = FormatRect();
  const Integer X = LineLeft(Line, R) + LineWidthTo(FLines[size_t(Line)].Start, Index);
  return {X, R.Top + (Line - FTopLine) * LineHeight()};
}

Integer TCustomEdit::CharFromPoint(Integer X, Integer Y) {
  const TRect R = FormatRect();
  const Integer Line = std::clamp<Integer>(
      FTopLine + (Y - R.Top) / LineHeight() - (Y < R.Top ? 1 : 0), 0, Integer(FLines.size()) - 1);
  const TLine& L = FLines[size_t(Line)];
  const Integer End = L.Start + L.Length;
  const Integer X0 = PosFromChar(L.Start).X;
  // The piece under X, then the nearest character boundary in it.
  Integer First = L.Start;
  while (First + PieceChars < End && X0 + LineWidthTo(L.Start, First + PieceChars) < X)
    First += PieceChars;
  Integer Best = First;
  Integer BestDistance = std::abs(X0 + LineWidthTo(L.Start, First) - X);
  for (Integer I = First + 1; I <= std::min(First + PieceChars, End); ++I) {
    const Integer Distance = std::abs(X0 + LineWidthTo(L.Start, I) - X);
    if (Distance < BestDistance) Best = I, BestDistance = Distance;
  }
  return Best;
}

void TCustomEdit::ScrollCaretIntoView() {
  if (!HandleAllocated()) return;
  const TRect R = FormatRect();
  const Integer Line = LineFromChar(FCaret);
  Integer Top = FTopLine, ScrollX = FScrollX;
  if (FMultiline) {
    const Integer Visible = VisibleLines();
    if (Line < Top) Top = Line;
    if (Line >= Top + Visible) Top = Line - Visible + 1;
  }
  if (!FWordWrap) {
    const TLine& L = FLines[size_t(Line)];
    const Integer X = LineWidthTo(L.Start, FCaret);
    const Integer Width = std::max<Integer>(R.Width() - 1, 1);
    // Jump a third of the width so typing does not scroll on every character.
    if (X < ScrollX) ScrollX = std::max<Integer>(X - Width / 3, 0);
    if (X > ScrollX + Width) ScrollX = X - Width + Width / 3;
    // A caret past the width: the line cannot fit, no need to measure it.
    if (X <= Width && LineFits(L, Width)) ScrollX = 0;
  }
  ScrollTo(Top, ScrollX);
}

void TCustomEdit::ScrollTo(Integer TopLine, Integer ScrollX) {
  TopLine = std::clamp<Integer>(TopLine, 0, Integer(FLines.size()) - 1);
  ScrollX = std::max<Integer>(ScrollX, 0);
  const bool Vertical = TopLine != FTopLine, Horizontal = ScrollX != FScrollX;
  FTopLine = TopLine, FScrollX = ScrollX;
  UpdateScrollBars();
  if (!Vertical && !Horizontal) return;
  UpdateCaret();
  Invalidate();
  if (Vertical) NotifyParent(EN_VSCROLL);
  if (Horizontal && FMultiline) NotifyParent(EN_HSCROLL);
}

void TCustomEdit::UpdateScrollBars() {
  if (!HandleAllocated() || FScrollBars == ssNone) return;
  SCROLLINFO Info;
  Info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) {
    Info.nMax = Integer(FLines.size()) - 1;
    Info.nPage = UINT(VisibleLines());
    Info.nPos = FTopLine;
    SetScrollInfo(FHandle, SB_VERT, &Info, 1);
  }
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) {
    Integer Widest = 0;
    for (Integer Line = 0; Line < Integer(FLines.size()); ++Line)
      Widest = std::max(Widest, LineWidth(Line));
    Info.nMax = Widest;
    Info.nPage = UINT(std::max<Integer>(FormatRect().Width(), 1));
    Info.nPos = FScrollX;
    SetScrollInfo(FHandle, SB_HORZ, &Info, 1);
  }
}

// The new first line or offset of a WM_VSCROLL or WM_HSCROLL request.
static Integer ScrollTarget(WORD Code, Integer Position, Integer Line, Integer Page, Integer Last,
                            Integer Thumb) {
  switch (Code) {
  case SB_LINEUP:
    return Position - Line;
  case SB_LINEDOWN:
    return Position + Line;
  case SB_PAGEUP:
    return Position - Page;
  case SB_PAGEDOWN:
    return Position + Page;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION:
    return Thumb;
  case SB_TOP:
    return 0;
  case SB_BOTTOM:
    return Last;
  default:
    return Position;
  }
}

void TCustomEdit::ReplaceRange(Integer From, Integer To, const String& Text) {
  FAnchor = std::clamp<Integer>(From, 0, Integer(FChars.size()));
  FCaret = std::clamp<Integer>(To, 0, Integer(FChars.size()));
  ReplaceSelection(Decode(Text), false);
}

void TCustomEdit::UpdateCaret() {
  if (!HandleAllocated() || GetFocus() != FHandle) return;
  const TPoint P = PosFromChar(FCaret);
  SetCaretPos(P.X, P.Y);
}

void TCustomEdit::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  // Only a line of more than one piece skips the pieces off the clip. Any
  // other is drawn whole: text is clipped to its line, inside the client.
  TRect Clip = Client;
  bool ClipAsked = false;
  C->Brush()->SetColor(Color());
  C->FillRect(Client);
  // Without a highlight the caret does not cut the line: moving it changes
  // no pixel of the text.
  const bool ShowSelection = SelectionShown();
  const Integer Height = LineHeight();
  const TRect R = FormatRectIn(Client);
  for (Integer Line = FTopLine; Line < Integer(FLines.size()); ++Line) {
    const TLine& L = FLines[size_t(Line)];
    const Integer Y = R.Top + (Line - FTopLine) * Height;
    if (Y >= Client.Bottom) break;
    if (L.Length > PieceChars && !ClipAsked) [[unlikely]] {
      Clip = C->ClipRect();
      ClipAsked = true;
    }
    const Integer End = L.Start + L.Length;
    const TEditRunPlace Place{{R.Left, Y, R.Right, Y + Height}, Clip, LineLeft(Line, R), L.Start};
    if (ShowSelection) [[unlikely]]
      PaintLineWithSelection(C, Place, End);
    else if (L.Start < End)
      PaintRun(C, Place, L.Start, End, false);
  }
}

bool TCustomEdit::ClassLeavesPaintingToDefault() const {
  const TClass Class = ClassType();
  return Class == TCustomEdit::StaticClass() || Class == TEdit::StaticClass() ||
         Class == TCustomMemo::StaticClass() || Class == TMemo::StaticClass();
}

void TCustomEdit::FetchPaintAhead() const {
  // The first characters and lines a paint draws (a few lines of a memo's
  // text), and the font whose colour it draws them in.
  constexpr std::size_t CharsAhead = 256 / sizeof(char32_t);
  FetchObjectAhead(FChars.data(), std::min(FChars.size(), CharsAhead) * sizeof(char32_t));
  __builtin_prefetch(FLines.data());
  FetchObjectAhead(Font(), sizeof(TFont));
}

void TCustomEdit::PaintLineWithSelection(TCanvas* C, const TEditRunPlace& Place, Integer End) {
  const Integer Start = Place.LineStart, SelFrom = SelStart(), SelTo = SelFrom + SelLength();
  // Three runs: before, inside and after the selection.
  const Integer Cuts[] = {Start, std::clamp(SelFrom, Start, End), std::clamp(SelTo, Start, End),
                          End};
  for (Integer Run = 0; Run < 3; ++Run)
    if (Cuts[Run] < Cuts[Run + 1]) PaintRun(C, Place, Cuts[Run], Cuts[Run + 1], Run == 1);
}

void TCustomEdit::PaintRun(TCanvas* C, const TEditRunPlace& Place, Integer From, Integer To,
                           bool Selected) {
  const TRect& Line = Place.Line;
  auto XOf = [&](Integer Index) { return Place.Left + LineWidthTo(Place.LineStart, Index); };
  if (Selected) [[unlikely]]
    FillSelection(C, {XOf(From), Line.Top, XOf(To), Line.Bottom});
  C->Font()->SetColor(!IsEnabledInTree() ? clGrayText
                      : Selected         ? clHighlightText
                                         : Font()->Color());
  // The text goes over what is filled already: only the background mode
  // changes around it, the brush stays (a brush made clear and solid again
  // is selected twice on every paint).
  C->RequiredState({csHandleValid, csFontValid});
  const HDC DC = C->HandleWithBrushPending();
  const Integer OldMode = SetBkMode(DC, TRANSPARENT);
  const UINT Options = ETO_CLIPPED | UINT(C->TextFlags());
  // Piece by piece, only those that reach the clip (ink may overhang a
  // character's box by about a line's height).
  const Integer Overhang = Line.Height();
  for (Integer A = From; A < To;) {
    const Integer B =
        std::min(To, Place.LineStart + ((A - Place.LineStart) / PieceChars + 1) * PieceChars);
    const Integer X = XOf(A);
    if (X > Place.Clip.Right + Overhang) break;
    if (XOf(B) >= Place.Clip.Left - Overhang) {
      String Scratch;
      const std::string_view Text = ShownText(A, B, Scratch);
      ExtTextOut(DC, X, Line.Top, Options, &Line, Text.data(), UINT(Text.size()), nullptr);
    }
    A = B;
  }
  SetBkMode(DC, OldMode);
}

void TCustomEdit::FillSelection(TCanvas* C, const TRect& R) {
  C->Brush()->SetColor(clHighlight);
  C->FillRect(R);
}

// --- The window procedure ----------------------------------------------------------

void TCustomEdit::DefaultHandler(TMessage& Message) {
  const WPARAM W = Message.WParam;
  const LPARAM L = Message.LParam;
  const Integer Length = Integer(FChars.size());
  switch (Message.Msg) {
  case WM_GETDLGCODE:
    Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    if (FMultiline && FWantTabs) Message.Result |= DLGC_WANTTAB;
    if (FMultiline && FWantReturns) Message.Result |= DLGC_WANTALLKEYS;
    return;
  case WM_KEYDOWN:
    HandleKeyDown(WORD(W));
    return;
  case WM_CHAR:
  case WM_IME_CHAR:
    HandleChar(char32_t(W));
    return;
  case WM_SETTEXT:
    SetTextBuf(TWMSetText(Message).Text() ? String(TWMSetText(Message).Text()) : String());
    Message.Result = 1;
    return;
  case WM_GETTEXT: {
    const String Text = GetText();
    char* Buffer = TWMGetText(Message).Buffer();
    if (!Buffer || W == 0) return void(Message.Result = 0);
    // Never cut a character in two.
    size_t Bytes = std::min<size_t>(Text.size(), W - 1);
    while (Bytes > 0 && Bytes < Text.size() && (Byte(Text[Bytes]) & 0xC0) == 0x80)
      --Bytes;
    std::copy_n(Text.data(), Bytes, Buffer);
    Buffer[Bytes] = 0;
    Message.Result = static_cast<LRESULT>(Bytes);
    return;
  }
  case WM_GETTEXTLENGTH:
    Message.Result = static_cast<LRESULT>(GetText().size());
    return;
  case WM_CUT:
    return CutToClipboard();
  case WM_COPY:
    return CopyToClipboard();
  case WM_PASTE:
    return PasteFromClipboard();
  case WM_CLEAR:
    if (!FReadOnly) ClearSelection();
    return;
  case WM_UNDO:
  case EM_UNDO:
    Message.Result = FUndo.Valid ? 1 : 0;
    Undo();
    return;
  case EM_CANUNDO:
    Message.Result = FUndo.Valid ? 1 : 0;
    return;
  case EM_EMPTYUNDOBUFFER:
    FUndo.Valid = false;
    return;
  case EM_GETSEL: {
    const DWORD Start = DWORD(SelStart()), End = DWORD(SelStart() + SelLength());
    const TEMGetSel Where(Message);
    if (Where.Start()) *Where.Start() = Start;
    if (Where.End()) *Where.End() = End;
    Message.Result = MAKELONG(std::min<DWORD>(Start, 0xFFFF), std::min<DWORD>(End, 0xFFFF));
    return;
  }
  case EM_SETSEL: {
    const Integer Start = Integer(std::int32_t(W)), End = Integer(std::int32_t(L));
    if (Start == -1) return SetSelection(FCaret, FCaret);
    return SetSelection(Start < 0 ? 0 : Start, End < 0 ? Length : End);
  }
  case EM_REPLACESEL:
    ReplaceSelection(Decode(TEMReplaceSel(Message).Text() ? TEMReplaceSel(Message).Text() : ""),
                     TEMReplaceSel(Message).CanUndo());
    return;
  case EM_SETMARGINS:
    if (W & EC_LEFTMARGIN) FLeftMargin = LOWORD(L) == EC_USEFONTINFO ? 1 : LOWORD(L);
    if (W & EC_RIGHTMARGIN) FRightMargin = HIWORD(L) == EC_USEFONTINFO ? 1 : HIWORD(L);
    UpdateLines();
    UpdateCaret();
    Invalidate();
    return;
  case EM_GETMARGINS:
    Message.Result = MAKELONG(FLeftMargin, FRightMargin);
    return;
  case EM_GETRECT:
    if (RECT* Rect = TEMGetRect(Message).Rect()) *Rect = FormatRect();
    return;
  case EM_POSFROMCHAR: {
    const Integer Index = Integer(W);
    if (Index < 0 || Index >= Length) return void(Message.Result = -1);
    const TPoint P = PosFromChar(Index);
    Message.Result = MAKELONG(WORD(P.X), WORD(P.Y));
    return;
  }
  case EM_CHARFROMPOS: {
    const Integer Index = CharFromPoint(SHORT(LOWORD(L)), SHORT(HIWORD(L)));
    Message.Result = MAKELONG(Index, LineFromChar(Index));
    return;
  }
  case EM_LIMITTEXT:
    SetMaxLength(Integer(W));
    return;
  case EM_GETLIMITTEXT:
    Message.Result = FMaxLength > 0 ? FMaxLength : 0x7FFFFFFE;
    return;
  case EM_GETMODIFY:
    Message.Result = FModified ? 1 : 0;
    return;
  case EM_SETMODIFY:
    FModified = W != 0;
    return;
  case EM_SETREADONLY:
    SetReadOnly(W != 0);
    Message.Result = 1;
    return;
  case EM_SETPASSWORDCHAR:
    SetPasswordChar(TKeyChar(W));
    return;
  case EM_GETPASSWORDCHAR:
    Message.Result = static_cast<LRESULT>(FPasswordChar);
    return;
  case EM_GETLINECOUNT:
    Message.Result = static_cast<LRESULT>(FLines.size());
    return;
  case EM_LINEINDEX: {
    const Integer Line = Integer(std::int32_t(W)) < 0 ? LineFromChar(FCaret) : Integer(W);
    Message.Result = Line < Integer(FLines.size()) ? FLines[size_t(Line)].Start : -1;
    return;
  }
  case EM_LINEFROMCHAR:
    Message.Result = LineFromChar(Integer(std::int32_t(W)) < 0 ? SelStart() : Integer(W));
    return;
  case EM_LINELENGTH: {
    const Integer Index = Integer(std::int32_t(W)) < 0 ? FCaret : Integer(W);
    Message.Result = FLines[size_t(LineFromChar(Index))].Length;
    return;
  }
  case EM_GETFIRSTVISIBLELINE:
    Message.Result = FTopLine;
    return;
  case EM_LINESCROLL:
    if (!FMultiline) return;
    ScrollTo(FTopLine + Integer(std::int32_t(L)),
             FWordWrap ? FScrollX : FScrollX + Integer(std::int32_t(W)) * TextWidthOf(0, 1));
    Message.Result = 1;
    return;
  case WM_VSCROLL:
    if (!FMultiline) break;
    ScrollTo(ScrollTarget(LOWORD(W), FTopLine, 1, std::max<Integer>(VisibleLines() - 1, 1),
                          Integer(FLines.size()) - VisibleLines(), SHORT(HIWORD(W))),
             FScrollX);
    return;
  case WM_MOUSEWHEEL:
    // A single line leaves the wheel to its parent.
    if (!FMultiline) break;
    ScrollTo(FTopLine -
                 GET_WHEEL_DELTA_WPARAM(W) / Integer(WHEEL_DELTA) * WheelScrollStep(VisibleLines()),
             FScrollX);
    return;
  case WM_HSCROLL: {
    if (!FMultiline) break;
    const Integer Page = FormatRect().Width();
    ScrollTo(FTopLine, ScrollTarget(LOWORD(W), FScrollX, 8, Page, FScrollX, SHORT(HIWORD(W))));
    return;
  }
  case EM_SCROLLCARET:
    ScrollCaretIntoView();
    UpdateCaret();
    Message.Result = 1;
    return;
  case WM_SETFOCUS:
    CreateCaret(FHandle, nullptr, 1, LineHeight());
    UpdateCaret();
    ShowCaret(FHandle);
    Invalidate();
    NotifyParent(EN_SETFOCUS);
    return;
  case WM_KILLFOCUS:
    DestroyCaret();
    Invalidate();
    NotifyParent(EN_KILLFOCUS);
    return;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: {
    // Focusing runs the enter handlers, which may free the edit.
    TWeakRef<TObject> Alive(this);
    if (FHandle && GetFocus() != FHandle) ::SetFocus(FHandle);
    if (!Alive) return;
    const Integer Index = CharFromPoint(SHORT(LOWORD(L)), SHORT(HIWORD(L)));
    if (Message.Msg == WM_LBUTTONDBLCLK) return SelectWordAt(Index);
    FSelecting = true;
    return MoveCaret(Index, (W & MK_SHIFT) != 0);
  }
  case WM_MOUSEMOVE:
    if (FSelecting && (W & MK_LBUTTON))
      MoveCaret(CharFromPoint(SHORT(LOWORD(L)), SHORT(HIWORD(L))), true);
    return;
  case WM_LBUTTONUP:
    FSelecting = false;
    return;
  case WM_CONTEXTMENU:
    ShowEditMenu({SHORT(LOWORD(L)), SHORT(HIWORD(L))});
    Message.Result = 1;
    return;
  case WM_ERASEBKGND:
    Message.Result = 1;
    return;
  case WM_SIZE:
    UpdateLines();
    ScrollCaretIntoView();
    UpdateCaret();
    break;
  default:
    break;
  }
  TCustomControl::DefaultHandler(Message);
}

// --- The built-in context menu -----------------------------------------------------

namespace {

struct TEditCommand {
  const TResStringRec* Caption; // null for a separator
  UINT Msg;
};

const TEditCommand EditCommands[] = {
    {&SEditUndo, WM_UNDO},
    {nullptr, 0},
    {&SEditCut, WM_CUT},
    {&SEditCopy, WM_COPY},
    {&SEditPaste, WM_PASTE},
    {&SEditDelete, WM_CLEAR},
    {nullptr, 0},
    {&SEditSelectAll, EM_SETSEL},
};

} // namespace

void TCustomEdit::ShowEditMenu(TPoint ScreenPos) {
  TWeakRef<TObject> Alive(this);
  if (FHandle && GetFocus() != FHandle) ::SetFocus(FHandle);
  if (!Alive) return;
  if (!FEditMenu) {
    FEditMenu = new TPopupMenu(this);
    for (const TEditCommand& Command : EditCommands) {
      auto* Item = new TMenuItem(FEditMenu);
      Item->SetCaption(Command.Caption ? LoadResString(Command.Caption) : String("-"));
      Item->SetTag(NativeInt(Command.Msg));
      if (Command.Msg) Item->SetOnClick(TNotifyEvent(this, &TCustomEdit::EditMenuClick));
      FEditMenu->Items()->Add(Item);
    }
  }
  // Nothing to cut or copy from a password: its characters stay hidden.
  const bool HasSelection = SelLength() > 0;
  const bool CanCopy = HasSelection && FPasswordChar == 0;
  const bool CanPaste =
      IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_UNICODETEXT);
  for (Integer I = 0; I < FEditMenu->Items()->Count(); ++I) {
    TMenuItem* Item = FEditMenu->Items()->Items(I);
    switch (UINT(Item->Tag())) {
    case WM_UNDO:
      Item->SetEnabled(CanUndo() && !FReadOnly);
      break;
    case WM_CUT:
      Item->SetEnabled(CanCopy && !FReadOnly);
      break;
    case WM_COPY:
      Item->SetEnabled(CanCopy);
      break;
    case WM_PASTE:
      Item->SetEnabled(CanPaste && !FReadOnly);
      break;
    case WM_CLEAR:
      Item->SetEnabled(HasSelection && !FReadOnly);
      break;
    case EM_SETSEL:
      Item->SetEnabled(SelLength() < Integer(FChars.size()));
      break;
    default:
      break;
    }
  }
  // From the keyboard the menu opens at the caret.
  if (ScreenPos.X == -1 && ScreenPos.Y == -1) {
    const TPoint Caret = PosFromChar(FCaret);
    ScreenPos = ClientToScreen({Caret.X, Caret.Y + LineHeight()});
  }
  FEditMenu->SetPopupComponent(this);
  FEditMenu->Popup(ScreenPos.X, ScreenPos.Y);
}

void TCustomEdit::EditMenuClick(TObject* Sender) {
  const auto Msg = UINT(static_cast<TMenuItem*>(Sender)->Tag());
  if (Msg == EM_SETSEL)
    Perform(EM_SETSEL, 0, -1);
  else
    Perform(Msg, 0, 0);
}

// --- TCustomMemo ------------------------------------------------------------------

GW_DEFINE_CLASS(TMemoStrings) {}

Integer TMemoStrings::Count() const {
  const auto& Lines = FMemo->FLines;
  const Integer N = Integer(Lines.size());
  // An empty last line (after a final break, or no text) is no line.
  return Lines.back().Length == 0 && Lines.back().Start == Integer(FMemo->FChars.size()) ? N - 1
                                                                                         : N;
}

String TMemoStrings::Get(Integer Index) const {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  const auto& L = FMemo->FLines[size_t(Index)];
  return Encode(FMemo->FChars.substr(size_t(L.Start), size_t(L.Length)));
}

void TMemoStrings::Insert(Integer Index, const String& S) {
  if (Index < 0 || Index > Count()) IndexError(Index);
  const auto& Lines = FMemo->FLines;
  if (Index < Integer(Lines.size()) && (Index < Count() || Lines[size_t(Index)].Length == 0)) {
    const Integer At = Lines[size_t(Index)].Start;
    FMemo->ReplaceRange(At, At, S + sLineBreak);
  } else {
    const auto& Last = Lines[size_t(Index - 1)];
    const Integer At = Last.Start + Last.Length;
    FMemo->ReplaceRange(At, At, sLineBreak + S);
  }
}

void TMemoStrings::Delete(Integer Index) {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  const auto& Lines = FMemo->FLines;
  const Integer From = Lines[size_t(Index)].Start;
  const Integer To = Index + 1 < Integer(Lines.size()) ? Lines[size_t(Index + 1)].Start
                                                       : From + Lines[size_t(Index)].Length;
  FMemo->ReplaceRange(From, To, {});
}

void TMemoStrings::Put(Integer Index, const String& S) {
  if (Index < 0 || Index >= Count()) IndexError(Index);
  const auto& L = FMemo->FLines[size_t(Index)];
  FMemo->ReplaceRange(L.Start, L.Start + L.Length, S);
}

void TMemoStrings::Clear() {
  FMemo->SetText({});
}

String TMemoStrings::GetTextStr() const {
  return FMemo->Text();
}

void TMemoStrings::SetTextStr(const String& Value) {
  FMemo->SetText(Value);
}

GW_DEFINE_CLASS(TCustomMemo) {
  Class.Property("Text", &TCustomMemo::Text, &TCustomMemo::SetText).Stored(false);
  Class.Property("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines);
  Class.Property("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars)
      .Default(ssNone);
  Class.Property("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns)
      .Default(true);
  Class.Property("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs).Default(false);
  Class.Property("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap).Default(true);
}

GW_DEFINE_CLASS(TMemo) {}

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner) {
  SetMultiline(true);
  FControlStyle.Exclude(csFixedHeight);
  FWantReturns = true;
  FWordWrap = true;
  SetAutoSelect(false);
  SetBounds(0, 0, 185, 89);
  FLinesList = std::make_unique<TMemoStrings>(this);
}

TCustomMemo::~TCustomMemo() {
  BeginDestruction();
}

void TCustomEdit::ChangeScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomEdit::ChangeWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  FScrollX = 0;
  if (HandleAllocated()) RecreateWnd();
  UpdateLines();
  Invalidate();
}

TPoint TCustomMemo::CaretPos() const {
  const Integer Line = LineFromChar(FCaret);
  return {FCaret - FLines[size_t(Line)].Start, Line};
}

// --- Registration ---------------------------------------------------------------------

TUnit StdCtrlsUnit() {
  return {"StdCtrls",
          [] {
            RegisterClasses({TEdit::StaticClass(), TMemo::StaticClass()});
          },
          [] {
            UnRegisterClasses({TEdit::StaticClass(), TMemo::StaticClass()});
          }};
}
