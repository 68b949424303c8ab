// The edit through real input on the headless screen: key sequences with
// the text and selection they leave (Cyrillic and combining marks), undo,
// the clipboard, MaxLength in characters, the EM_ messages and the mouse.

#include <vector>

#include "platform/controls/StdCtrls.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Caret.h"
#include "platform/windows/Clipboard.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/FormsTestSupport.h"

namespace {

class EditTest : public FormsTest {
protected:
  TForm* Form = nullptr;
  TEdit* Edit = nullptr;
  Integer Changes = 0;
  std::vector<WORD> Notices;

  void SetUp() override {
    Form = NewForm();
    Edit = NewChild<TEdit>(Form, {10, 10, 310, 31});
    Edit->SetAutoSelect(false);
    Edit->SetOnChange(TNotifyEvent(this, &EditTest::Changed));
    Form->Show();
    Edit->SetFocus();
    Process();
  }
  void Changed(TObject*) { ++Changes; }
  void Start(const String& Text) {
    Edit->SetText(Text);
    Edit->SetSelStart(Integer(Text.size()));
    Process();
  }
  LRESULT Send(UINT Msg, WPARAM W = 0, LPARAM L = 0) {
    return SendMessage(Edit->Handle(), Msg, W, L);
  }
  static void Key(WORD K) { Headless::PressKey(K); }
  static void Ctrl(WORD K) {
    Headless::WithKey(VK_CONTROL, [K] { Headless::PressKey(K); });
  }
  Integer XOf(Integer Index) { return SHORT(LOWORD(Send(EM_POSFROMCHAR, WPARAM(Index)))); }
};

// A step of input: typed text, or a key with modifiers.
struct TStep {
  String Typed;
  WORD Key = 0;
  bool Shift = false, Control = false;
};
TStep T(const String& S) {
  return {S};
}
TStep K(WORD Key, bool Shift = false, bool Control = false) {
  return {"", Key, Shift, Control};
}

void Perform(const TStep& S) {
  if (!S.Typed.empty()) Headless::TypeText(S.Typed);
  if (!S.Key) return;
  const auto Press = [&S] { Headless::PressKey(S.Key); };
  const auto Shifted = [&] { S.Shift ? Headless::WithKey(VK_SHIFT, Press) : Press(); };
  S.Control ? Headless::WithKey(VK_CONTROL, Shifted) : Shifted();
}

struct TKeyCase {
  const char* Name;
  String Initial;
  std::vector<TStep> Steps;
  String Text;
  Integer SelStart, SelLength;
};

TEST_F(EditTest, KeySequencesLeaveTextAndSelectionInCharacters) {
  const TKeyCase Cases[] = {
      {"typing", "", {T("abc")}, "abc", 3, 0},
      {"cyrillic backspace", "", {T("Привет"), K(VK_LEFT), K(VK_LEFT), K(VK_BACK)}, "Приет", 3, 0},
      {"combining mark is its own character",
       "",
       {T("e\xCC\x81x"), K(VK_BACK), K(VK_BACK)},
       "e",
       1,
       0},
      {"shift home replaces by typing", "hello world", {K(VK_HOME, true), T("Й")}, "Й", 1, 0},
      {"ctrl word moves",
       "один два три",
       {K(VK_LEFT, false, true), K(VK_LEFT, true, true)},
       "один два три",
       5,
       4},
      {"ctrl right to the next word",
       "один два",
       {K(VK_HOME), K(VK_RIGHT, false, true)},
       "один два",
       5,
       0},
      {"shift right then delete",
       "мир",
       {K(VK_HOME), K(VK_RIGHT, true), K(VK_RIGHT, true), K(VK_DELETE)},
       "р",
       0,
       0},
      {"left collapses a selection",
       "abcd",
       {K(VK_LEFT, true), K(VK_LEFT, true), K(VK_LEFT)},
       "abcd",
       2,
       0},
      {"select all by ctrl a", "текст", {K('A', false, true), T("x")}, "x", 1, 0},
      {"ctrl delete removes a word", "ab cd", {K(VK_HOME), K(VK_DELETE, false, true)}, "cd", 0, 0},
      {"ctrl backspace removes a word", "ab cd", {K(VK_BACK, false, true)}, "ab ", 3, 0},
      {"end extends to the end", "ёжик", {K(VK_HOME), K(VK_RIGHT), K(VK_END, true)}, "ёжик", 1, 3},
      {"enter changes nothing", "a", {K(VK_RETURN)}, "a", 1, 0},
  };
  for (const TKeyCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Start(Case.Initial);
    for (const TStep& S : Case.Steps)
      Perform(S);
    EXPECT_EQ(Edit->Text(), Case.Text);
    EXPECT_EQ(Edit->SelStart(), Case.SelStart);
    EXPECT_EQ(Edit->SelLength(), Case.SelLength);
  }
}

TEST_F(EditTest, UndoTakesBackATypedRunAndUndoAgainRedoesIt) {
  Start("");
  Headless::TypeText("дом");
  Key(VK_LEFT);
  Headless::TypeText("x");
  EXPECT_EQ(Edit->Text(), "доxм");
  Ctrl('Z');
  EXPECT_EQ(Edit->Text(), "дом");
  Ctrl('Z');
  EXPECT_EQ(Edit->Text(), "доxм");
  EXPECT_EQ(Send(EM_CANUNDO), 1);
  Send(EM_EMPTYUNDOBUFFER);
  EXPECT_EQ(Send(EM_CANUNDO), 0);
  EXPECT_EQ(Send(WM_UNDO), 0);
  EXPECT_EQ(Edit->Text(), "доxм");
}

TEST_F(EditTest, PasteReplacesTheSelectionUpToMaxLengthInCharacters) {
  Edit->SetMaxLength(5);
  Start("абв");
  Send(EM_SETSEL, 1, 2);
  SetClipboardText("ЖЗИЙК");
  const size_t BeepsBefore = Headless::Beeps().size();
  Ctrl('V');
  EXPECT_EQ(Edit->Text(), "аЖЗИв");
  EXPECT_EQ(Edit->SelStart(), 4);
  EXPECT_EQ(Headless::Beeps().size(), BeepsBefore);
  // Full: nothing goes in and the user hears it.
  Headless::WithKey(VK_SHIFT, [] { Headless::PressKey(VK_INSERT); });
  EXPECT_EQ(Edit->Text(), "аЖЗИв");
  EXPECT_EQ(Headless::Beeps().size(), BeepsBefore + 1);
  Headless::TypeText("я");
  EXPECT_EQ(Edit->Text(), "аЖЗИв");
  // A pasted line break ends a single line's paste.
  Edit->SetMaxLength(0);
  Start("");
  SetClipboardText("one\r\ntwo");
  Send(WM_PASTE);
  EXPECT_EQ(Edit->Text(), "one");
}

TEST_F(EditTest, ClipboardRoundTripsByKeysAndMessages) {
  Start("привет мир");
  Send(EM_SETSEL, 0, 6);
  Ctrl('C');
  EXPECT_EQ(GetClipboardText(), "привет");
  Ctrl('X');
  EXPECT_EQ(Edit->Text(), " мир");
  Key(VK_END);
  Ctrl('V');
  EXPECT_EQ(Edit->Text(), " мирпривет");
  Send(EM_SETSEL, 0, 1);
  Headless::WithKey(VK_SHIFT, [] { Headless::PressKey(VK_DELETE); });
  EXPECT_EQ(GetClipboardText(), " ");
  EXPECT_EQ(Edit->Text(), "мирпривет");
  Send(EM_SETSEL, 0, 3);
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey(VK_INSERT); });
  EXPECT_EQ(GetClipboardText(), "мир");
  Send(WM_CLEAR);
  EXPECT_EQ(Edit->Text(), "привет");
  // A password is never copied out.
  Edit->SetPasswordChar(U'*');
  Edit->SelectAll();
  Send(WM_COPY);
  Send(WM_CUT);
  EXPECT_EQ(GetClipboardText(), "мир");
  EXPECT_EQ(Edit->Text(), "привет");
}

TEST_F(EditTest, MessagesCountCharactersAndBufferLengthsCountBytes) {
  Start("Ёлка");
  EXPECT_EQ(Send(WM_GETTEXTLENGTH), 8);
  char Buffer[6];
  // Room for two and a half letters: the half is left out.
  EXPECT_EQ(Send(WM_GETTEXT, sizeof Buffer, LPARAM(Buffer)), 4);
  EXPECT_EQ(String(Buffer), "Ёл");
  Send(EM_SETSEL, 1, 3);
  DWORD From = 0, To = 0;
  EXPECT_EQ(Send(EM_GETSEL, WPARAM(&From), LPARAM(&To)), MAKELONG(1, 3));
  EXPECT_EQ(From, 1u);
  EXPECT_EQ(To, 3u);
  EXPECT_EQ(Edit->SelText(), "лк");
  Send(EM_REPLACESEL, 1, LPARAM("ЛК"));
  EXPECT_EQ(Edit->Text(), "ЁЛКа");
  Send(EM_SETSEL, 0, -1);
  EXPECT_EQ(Edit->SelLength(), 4);
  Send(EM_SETSEL, WPARAM(-1), 0);
  EXPECT_EQ(Edit->SelLength(), 0);
  Send(EM_SETSEL, 2, 1); // the caret is the second end
  EXPECT_EQ(Edit->SelStart(), 1);
  EXPECT_EQ(Edit->SelLength(), 1);
  EXPECT_EQ(Send(EM_POSFROMCHAR, 4), -1);
  EXPECT_LT(XOf(0), XOf(1));
  EXPECT_LT(XOf(1), XOf(3));
  EXPECT_EQ(LOWORD(Send(EM_CHARFROMPOS, 0, MAKELPARAM(XOf(2) + 1, 5))), 2);
  const Integer Before = XOf(0);
  Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(7, 3));
  EXPECT_EQ(XOf(0), Before + 6);
  EXPECT_EQ(Send(EM_GETMARGINS), MAKELONG(7, 3));
  Send(EM_LIMITTEXT, 2);
  EXPECT_EQ(Edit->MaxLength(), 2);
  Send(EM_SETMODIFY, 0);
  Headless::TypeText("q");
  EXPECT_EQ(Send(EM_GETMODIFY), 0); // full: nothing typed
  Edit->SetMaxLength(0);
  Headless::TypeText("q");
  EXPECT_EQ(Send(EM_GETMODIFY), 1);
  Send(WM_SETTEXT, 0, LPARAM("новый"));
  EXPECT_EQ(Edit->Text(), "новый");
  EXPECT_EQ(Send(EM_GETMODIFY), 0);
}

TEST_F(EditTest, ChangeNotificationsReachOnChangeThroughTheParent) {
  Start("");
  Changes = 0;
  Headless::TypeText("ab");
  Key(VK_LEFT); // no change
  Key(VK_BACK);
  Edit->SetText("xyz");
  EXPECT_EQ(Changes, 4);
}

TEST_F(EditTest, ReadOnlyKeepsTextButSelectsAndCopies) {
  Edit->SetReadOnly(true);
  Start("только чтение");
  const size_t BeepsBefore = Headless::Beeps().size();
  Headless::TypeText("x");
  Key(VK_BACK);
  Ctrl('X');
  EXPECT_EQ(Edit->Text(), "только чтение");
  EXPECT_EQ(Headless::Beeps().size(), BeepsBefore + 2);
  Ctrl('A');
  Ctrl('C');
  EXPECT_EQ(GetClipboardText(), "только чтение");
}

TEST_F(EditTest, InputMethodTextArrivesOnceAsWholeCharacters) {
  Start("а");
  Headless::TypeImeText("日本語");
  EXPECT_EQ(Edit->Text(), "а日本語");
  EXPECT_EQ(Edit->SelStart(), 4);
}

TEST_F(EditTest, CharCaseConvertsWhatIsTypedOrSet) {
  Edit->SetCharCase(ecUpperCase);
  Start("");
  Headless::TypeText("abcжё");
  EXPECT_EQ(Edit->Text(), "ABCЖЁ");
  Edit->SetCharCase(ecLowerCase);
  EXPECT_EQ(Edit->Text(), "abcжё");
  // Text set by code or a message takes the case too.
  Edit->SetText("MiXeD Ёж");
  EXPECT_EQ(Edit->Text(), "mixed ёж");
  SendMessage(Edit->Handle(), TWMSetText::Make("ABC"));
  EXPECT_EQ(Edit->Text(), "abc");
}

TEST_F(EditTest, MouseClickDragAndDoubleClickSelect) {
  Start("слово другое");
  const Integer Y = 5;
  Click(Edit, XOf(2), Y);
  EXPECT_EQ(Edit->SelStart(), 2);
  EXPECT_EQ(Edit->SelLength(), 0);
  MoveTo(Edit, XOf(1), Y);
  Headless::PressMouse();
  MoveTo(Edit, XOf(4), Y);
  Headless::ReleaseMouse();
  Headless::Advance(GetDoubleClickTime() + 1);
  EXPECT_EQ(Edit->SelStart(), 1);
  EXPECT_EQ(Edit->SelLength(), 3);
  Headless::WithKey(VK_SHIFT, [&] { Click(Edit, XOf(8), Y); });
  EXPECT_EQ(Edit->SelStart(), 1);
  EXPECT_EQ(Edit->SelLength(), 7);
  const TPoint P = At(Edit, XOf(9) + 1, Y);
  Headless::DoubleClick(P.X, P.Y);
  EXPECT_EQ(Edit->SelText(), "другое");
}

TEST_F(EditTest, AutoSelectOnKeyboardEntry) {
  auto* Other = NewChild<TEdit>(Form, {10, 40, 310, 61});
  Other->SetText("всё");
  Edit->SetFocus();
  Key(VK_TAB);
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Other->SelLength(), 3);
}

TEST_F(EditTest, ClassicLookSunkenEdgeSelectionAndDisabledText) {
  Start("WWWW");
  Edit->SelectAll();
  const TPoint Outer = Edit->ClientToScreen({-2, -2});
  Process();
  EXPECT_EQ(Headless::ScreenPixel(Outer.X, Outer.Y), ColorToRGB(clBtnShadow));
  // The window colour whatever the form's.
  EXPECT_EQ(Pixel(Edit, Edit->ClientWidth() - 3, 3), ColorToRGB(clWindow));
  const Integer Mid = (XOf(0) + XOf(1)) / 2;
  bool SawHighlight = false;
  for (Integer Y = 0; Y < Edit->ClientHeight(); ++Y)
    SawHighlight |= Pixel(Edit, Mid, Y) == ColorToRGB(clHighlight);
  EXPECT_TRUE(SawHighlight);
  // Hidden selection when focus leaves.
  auto* Other = NewChild<TEdit>(Form, {10, 40, 310, 61});
  Other->SetFocus();
  bool Highlight = false;
  for (Integer Y = 0; Y < Edit->ClientHeight(); ++Y)
    Highlight |= Pixel(Edit, Mid, Y) == ColorToRGB(clHighlight);
  EXPECT_FALSE(Highlight);
  Edit->SetEnabled(false);
  bool Grey = false;
  for (Integer X = XOf(0); X < XOf(3); ++X)
    for (Integer Y = 0; Y < Edit->ClientHeight(); ++Y)
      Grey |= Pixel(Edit, X, Y) == ColorToRGB(clGrayText);
  EXPECT_TRUE(Grey);
}

// Widths are kept between changes: typing one character at a time must
// show what the whole text set at once shows, kerning and marks included.
TEST_F(EditTest, TypingCharacterByCharacterShowsWhatTheWholeTextShows) {
  const char* Texts[] = {"Typing along", "Привет, мир", "cafe\xCC\x81 e\xCC\x81te\xCC\x81",
                         "AVAWAY To Va"};
  const auto Shown = [this] {
    std::vector<COLORREF> Result;
    for (Integer Y = 0; Y < Edit->ClientHeight(); ++Y)
      for (Integer X = 0; X < Edit->ClientWidth(); ++X)
        Result.push_back(Pixel(Edit, X, Y));
    return Result;
  };
  for (const String Text : Texts) {
    SCOPED_TRACE(Text);
    Start("");
    const auto CaretX = [] {
      POINT P;
      GetCaretPos(&P);
      return P.X;
    };
    std::vector<Integer> Typed{CaretX()};
    for (size_t I = 0; I < Text.size();) {
      size_t Length = 1;
      Utf8DecodeChar(Text, I, &Length);
      Headless::TypeText(Text.substr(I, Length));
      I += Length;
      Typed.push_back(CaretX());
    }
    Process();
    const std::vector<COLORREF> TypedPixels = Shown();
    Start(Text);
    EXPECT_EQ(CaretX(), Typed.back());
    for (Integer I = 0; I + 1 < Integer(Typed.size()); ++I)
      EXPECT_EQ(XOf(I), Typed[size_t(I)]) << I;
    EXPECT_EQ(Shown(), TypedPixels);
  }
}

// A kept width must not outlive the font or the password char it was
// measured with: the same edit afterwards measures as a fresh one.
TEST_F(EditTest, FontAndPasswordCharChangesRemeasure) {
  auto* Fresh = NewChild<TEdit>(Form, {10, 40, 310, 61});
  const auto XOf8In = [](TEdit* E) {
    return SHORT(LOWORD(SendMessage(E->Handle(), EM_POSFROMCHAR, 8, 0)));
  };
  Start("AVAV wide");
  const Integer Before = XOf(8);
  Edit->Font()->SetSize(Edit->Font()->Size() * 2);
  Fresh->Font()->Assign(Edit->Font());
  Fresh->SetText("AVAV wide");
  Process();
  EXPECT_GT(XOf(8), Before);
  EXPECT_EQ(XOf(8), XOf8In(Fresh));
  Edit->SetPasswordChar('*');
  Fresh->SetText("*********");
  Process();
  EXPECT_EQ(XOf(8), XOf8In(Fresh));
}

// Longer than the edit and than the pieces a line is laid out in, with
// kerning pairs and Cyrillic across the pieces' ends.
String LongLine() {
  String Line;
  for (Integer I = 0; I < 5; ++I)
    Line += "AVAWAY To Va, Привет мир; ";
  return Line;
}

// A change repaints and measures again only what it can alter: after each
// step the edit shows what repainting it whole shows, and places every
// character where an edit given the whole text at once does.
TEST_F(EditTest, RepaintingWhatChangedShowsWhatAWholeRepaintShows) {
  auto* Fresh = NewChild<TEdit>(Form, {10, 40, 310, 61});
  const auto Offsets = [](TEdit* E) {
    std::vector<Integer> Result;
    const auto X = [E](Integer I) {
      return SHORT(LOWORD(SendMessage(E->Handle(), EM_POSFROMCHAR, WPARAM(I), 0)));
    };
    for (Integer I = 0; I < Integer(Utf8Length(E->Text())); ++I)
      Result.push_back(X(I) - X(0));
    return Result;
  };
  const auto Shown = [this] {
    Process();
    std::vector<COLORREF> Result;
    for (Integer Y = 0; Y < Edit->ClientHeight(); ++Y)
      for (Integer X = 0; X < Edit->ClientWidth(); ++X)
        Result.push_back(Pixel(Edit, X, Y));
    return Result;
  };
  const struct {
    const char* Name;
    Integer Caret; // -1: where the last step left it
    std::vector<TStep> Steps;
  } Cases[] = {
      {"typing at the end scrolls", -1, {T(LongLine())}},
      {"typing before the end", 140, {T("Q"), T("ж")}},
      {"typing in an early piece", 20, {T("W")}},
      {"backspace and delete", 70, {K(VK_BACK), K(VK_DELETE)}},
      {"a selection grows and shrinks", 60, {K(VK_RIGHT, true), K(VK_RIGHT, true, true)}},
      {"", -1, {K(VK_LEFT, true)}},
      {"typing over the selection", -1, {T("V")}},
      {"undo", -1, {K('Z', false, true)}},
      {"the caret moves without a selection", 66, {K(VK_RIGHT), K(VK_LEFT, false, true)}},
      {"select to the start", 90, {K(VK_HOME, true)}},
      {"collapse at the start", -1, {K(VK_LEFT)}},
      {"typing at the start", 0, {T("A")}},
      {"select to the end and delete", 30, {K(VK_END, true), K(VK_DELETE)}},
  };
  Start("");
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (C.Caret >= 0) Edit->SetSelStart(C.Caret);
    for (const TStep& S : C.Steps) {
      Perform(S);
      const std::vector<COLORREF> Changed = Shown();
      Edit->Invalidate();
      EXPECT_EQ(Shown(), Changed);
    }
    Fresh->SetText(Edit->Text());
    EXPECT_EQ(Offsets(Edit), Offsets(Fresh));
  }
}

} // namespace
