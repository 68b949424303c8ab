// The memo: lines as strings, line breaks of two characters, wrapping,
// the line messages, scrolling with its notifications and scroll bars.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/classes/FormText.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/Clipboard.h"
#include "platform/windows/ScrollBars.h"
#include "tests/support/FormsTestSupport.h"

namespace {

class MemoTest : public FormsTest {
protected:
  TForm* Form = nullptr;
  TMemo* Memo = nullptr;
  std::vector<WORD> Commands;
  TWndMethod FormProc;

  void SetUp() override {
    Form = NewForm();
    Memo = NewChild<TMemo>(Form, {10, 10, 210, 110});
    FormProc = Form->WindowProc();
    Form->SetWindowProc(TWndMethod(this, &MemoTest::LogCommands));
    Form->Show();
    Memo->SetFocus();
    Process();
  }
  void TearDown() override { Form->SetWindowProc(FormProc); }
  void LogCommands(TMessage& Message) {
    if (Message.Msg == WM_COMMAND && HWND(Message.LParam) == Memo->Handle())
      Commands.push_back(HIWORD(Message.WParam));
    FormProc(Message);
  }
  Integer Count(WORD Code) const {
    return Integer(std::count(Commands.begin(), Commands.end(), Code));
  }
  LRESULT Send(UINT Msg, WPARAM W = 0, LPARAM L = 0) {
    return SendMessage(Memo->Handle(), Msg, W, L);
  }
};

TEST_F(MemoTest, LinesEditTheTextWithTwoCharacterBreaks) {
  TStrings* Lines = Memo->Lines();
  EXPECT_EQ(Lines->Count(), 0);
  Lines->Add("один");
  Lines->Add("два");
  EXPECT_EQ(Memo->Text(), "один\r\nдва\r\n");
  EXPECT_EQ(Lines->Count(), 2);
  Lines->Insert(1, "полтора");
  Lines->Delete(0);
  Lines->SetStrings(1, "три");
  EXPECT_EQ(Memo->Text(), "полтора\r\nтри\r\n");
  EXPECT_EQ(Lines->Strings(1), "три");
  Memo->SetText("a\nb\rc");
  EXPECT_EQ(Memo->Text(), "a\r\nb\r\nc");
  EXPECT_EQ(Lines->Count(), 3);
  Lines->Add("d");
  EXPECT_EQ(Memo->Text(), "a\r\nb\r\nc\r\nd");
  EXPECT_THROW(Lines->Delete(9), EStringListError);
  EXPECT_EQ(Memo->Text(), "a\r\nb\r\nc\r\nd");
  Lines->Clear();
  EXPECT_EQ(Memo->Text(), "");
}

TEST_F(MemoTest, EnterAndArrowsWorkAcrossLines) {
  Headless::TypeText("ёж");
  Headless::PressKey(VK_RETURN);
  Headless::TypeText("уж");
  EXPECT_EQ(Memo->Text(), "ёж\r\nуж");
  EXPECT_EQ(Memo->SelStart(), 6);
  Headless::PressKey(VK_UP);
  EXPECT_EQ(Memo->SelStart(), 2);
  EXPECT_EQ(Memo->CaretPos(), (TPoint{2, 0}));
  Headless::PressKey(VK_RIGHT); // over the break in one step
  EXPECT_EQ(Memo->SelStart(), 4);
  Headless::PressKey(VK_BACK); // the break goes as a whole
  EXPECT_EQ(Memo->Text(), "ёжуж");
  EXPECT_EQ(Send(EM_GETLINECOUNT), 1);
  // Tab leaves the memo unless it wants tabs.
  auto* Next = NewChild<TEdit>(Form, {10, 120, 100, 141});
  Headless::PressKey(VK_TAB);
  EXPECT_TRUE(Next->Focused());
  Memo->SetWantTabs(true);
  Memo->SetFocus();
  Headless::PressKey(VK_TAB);
  EXPECT_TRUE(Memo->Focused());
  EXPECT_NE(Memo->Text().find('\t'), String::npos);
}

TEST_F(MemoTest, LineMessagesCountCharacters) {
  Memo->SetText("Привет\r\nмир\r\n");
  EXPECT_EQ(Send(EM_GETLINECOUNT), 3);
  EXPECT_EQ(Send(EM_LINEINDEX, 1), 8);
  EXPECT_EQ(Send(EM_LINEINDEX, 2), 13);
  EXPECT_EQ(Send(EM_LINEINDEX, 3), -1);
  EXPECT_EQ(Send(EM_LINEFROMCHAR, 9), 1);
  EXPECT_EQ(Send(EM_LINELENGTH, 9), 3);
  Send(EM_SETSEL, 9, 9);
  EXPECT_EQ(Send(EM_LINEINDEX, WPARAM(-1)), 8);
  Send(EM_REPLACESEL, 0, LPARAM("ИР"));
  EXPECT_EQ(Memo->Lines()->Strings(1), "мИРир");
}

// The line height is kept between paints: a font change must place the
// lines as a fresh memo with that font places them.
TEST_F(MemoTest, AFontChangeSpacesTheLinesByItsHeight) {
  auto* Fresh = NewChild<TMemo>(Form, {220, 10, 420, 110});
  const auto SecondLineY = [](TMemo* M) {
    return SHORT(HIWORD(SendMessage(M->Handle(), EM_POSFROMCHAR, 5, 0)));
  };
  Memo->SetText("one\r\ntwo");
  Process();
  const Integer Before = SecondLineY(Memo);
  Memo->Font()->SetSize(Memo->Font()->Size() * 2);
  Fresh->Font()->Assign(Memo->Font());
  Fresh->SetText("one\r\ntwo");
  Process();
  EXPECT_GT(SecondLineY(Memo), Before);
  EXPECT_EQ(SecondLineY(Memo), SecondLineY(Fresh));
}

// Each line drawn from the whole text shows what the same characters as a
// memo's only line show: short texts, Cyrillic, and a text longer than a
// piece whose encoding was read before the paint.
TEST_F(MemoTest, EachLineShowsWhatTheSameLineAloneShows) {
  auto* Alone = NewChild<TMemo>(Form, {10, 120, 210, 220});
  // Neither memo shows a caret.
  NewChild<TEdit>(Form, {220, 10, 320, 31})->SetFocus();
  const auto TopOf = [](TMemo* M, Integer Line) {
    const LRESULT Start = SendMessage(M->Handle(), EM_LINEINDEX, WPARAM(Line), 0);
    return Integer(SHORT(HIWORD(SendMessage(M->Handle(), EM_POSFROMCHAR, WPARAM(Start), 0))));
  };
  const auto Band = [](TMemo* M, Integer Top, Integer Height) {
    std::vector<COLORREF> Result;
    for (Integer Y = Top; Y < Top + Height; ++Y)
      for (Integer X = 0; X < M->ClientWidth(); ++X)
        Result.push_back(Pixel(M, X, Y));
    return Result;
  };
  const std::vector<String> Cases[] = {
      {"Item 1", "Item 22", "x"},
      {"Привет", "мир ok", "ok"},
      {"The first line here", "and the second one", "then a third line", "and a fourth one",
       "the fifth and last"},
  };
  for (const std::vector<String>& Lines : Cases) {
    SCOPED_TRACE(Lines[0]);
    String Text;
    for (const String& Line : Lines)
      Text += (Text.empty() ? "" : "\r\n") + Line;
    Memo->SetText(Text);
    EXPECT_EQ(Memo->Text(), Text);
    Process();
    const Integer Height = TopOf(Memo, 1) - TopOf(Memo, 0);
    for (Integer Line = 0; Line < Integer(Lines.size()); ++Line) {
      Alone->SetText(Lines[size_t(Line)]);
      Process();
      EXPECT_EQ(Band(Memo, TopOf(Memo, Line), Height), Band(Alone, TopOf(Alone, 0), Height))
          << Line;
    }
  }
}

TEST_F(MemoTest, WordWrapKeepsEveryLineInsideAndFollowsTheWidth) {
  const String Long = "съешь же ещё этих мягких французских булок да выпей чаю";
  Memo->SetText(Long);
  const Integer Wrapped = Integer(Send(EM_GETLINECOUNT));
  EXPECT_GT(Wrapped, 2);
  RECT Format;
  Send(EM_GETRECT, 0, LPARAM(&Format));
  for (Integer Line = 0; Line < Wrapped; ++Line) {
    const Integer Start = Integer(Send(EM_LINEINDEX, WPARAM(Line)));
    const Integer Length = Integer(Send(EM_LINELENGTH, WPARAM(Start)));
    if (Length == 0) continue;
    const LRESULT Last = Send(EM_POSFROMCHAR, WPARAM(Start + Length - 1));
    EXPECT_LT(SHORT(LOWORD(Last)), Format.Right) << Line;
    // Words stay whole: a wrapped line starts a word.
    if (Line > 0) {
      EXPECT_EQ(Long[Utf8ByteOffset(Long, size_t(Start)) - 1], ' ') << Line;
    }
  }
  EXPECT_EQ(Memo->Text(), Long); // wrapping adds no characters
  Memo->SetWidth(400);
  Process();
  EXPECT_LT(Send(EM_GETLINECOUNT), Wrapped);
  Memo->SetWordWrap(false);
  EXPECT_EQ(Send(EM_GETLINECOUNT), 1);
}

TEST_F(MemoTest, ScrollingByMessagesBarsAndCaretNotifiesTheParent) {
  Memo->SetScrollBars(ssBoth);
  Memo->SetWordWrap(false);
  for (Integer I = 0; I < 30; ++I)
    Memo->Lines()->Add("строка " + std::to_string(I));
  Process();
  // Adding moved the caret, and the view with it, to the end.
  EXPECT_GT(Send(EM_GETFIRSTVISIBLELINE), 20);
  Send(WM_VSCROLL, SB_TOP);
  Commands.clear();
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
  EXPECT_EQ(Send(EM_LINESCROLL, 0, 5), 1);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 5);
  EXPECT_EQ(GetScrollPos(Memo->Handle(), SB_VERT), 5);
  EXPECT_EQ(Count(EN_VSCROLL), 1);
  Send(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 6);
  Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 12));
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 12);
  Send(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(GetScrollPos(Memo->Handle(), SB_VERT), 0);
  Send(EM_SETSEL, 0, 0);
  SCROLLINFO Info;
  Info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(Memo->Handle(), SB_VERT, &Info));
  EXPECT_EQ(Info.nMax, 30); // 31 lines with the empty last one
  EXPECT_GT(Info.nPage, 0u);
  // The caret pulls the view along.
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey(VK_END); });
  EXPECT_GT(Send(EM_GETFIRSTVISIBLELINE), 20);
  EXPECT_EQ(Count(EN_VSCROLL), 5);
  Send(EM_SETSEL, 0, 0);
  Send(EM_SCROLLCARET);
  EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
}

// The wheel scrolls a memo by the system's wheel lines a notch, telling the
// parent; a single-line edit leaves the wheel to its parent.
TEST_F(MemoTest, TheWheelScrollsTheMemoAndPassesAnEditBy) {
  Memo->SetScrollBars(ssVertical);
  for (Integer I = 0; I < 30; ++I)
    Memo->Lines()->Add("строка " + std::to_string(I));
  Send(WM_VSCROLL, SB_TOP);
  Process();
  Commands.clear();
  MoveTo(Memo, 20, 20);
  const struct { Integer Delta, Top; } Steps[] = {{-120, 3}, {-240, 9}, {120, 6}, {720, 0}};
  for (const auto& Step : Steps) {
    Headless::Wheel(Step.Delta);
    Process();
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), Step.Top) << Step.Delta;
    EXPECT_EQ(GetScrollPos(Memo->Handle(), SB_VERT), Step.Top);
  }
  EXPECT_EQ(Count(EN_VSCROLL), 4);

  TWheelClaim FormWheels;
  Form->SetOnMouseWheel(FormWheels.Event());
  TEdit* Edit = NewChild<TEdit>(Form, {10, 120, 210, 141});
  Edit->SetText("одна строка");
  Edit->SetFocus();
  Process();
  Headless::Wheel(-120);
  Process();
  EXPECT_EQ(FormWheels.Count, 1);
  EXPECT_EQ(SendMessage(Edit->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(MemoTest, ReadOnlyMemoWithBarsSelectsAllAndCopies) {
  Memo->SetScrollBars(ssBoth);
  Memo->SetReadOnly(true);
  Memo->Lines()->Add("вывод");
  Memo->Lines()->Add("программы");
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey('A'); });
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey('C'); });
  EXPECT_EQ(GetClipboardText(), "вывод\r\nпрограммы\r\n");
  // Selected lines show on the highlight, both bars sunken in the frame.
  EXPECT_EQ(Pixel(Memo, 3, 3), ColorToRGB(clHighlight));
  EXPECT_EQ(Pixel(Memo, Memo->ClientWidth() - 3, Memo->ClientHeight() - 3), ColorToRGB(clWindow));
  Headless::PressKey(VK_RETURN);
  EXPECT_EQ(Memo->Text(), "вывод\r\nпрограммы\r\n");
}

// The platform's edit menu on a right click or the context-menu key, its
// items enabled as the memo's state allows; a chosen item runs its command.
TEST_F(MemoTest, BuiltInContextMenuCopiesFromAReadOnlyMemo) {
  Memo->SetReadOnly(true);
  Memo->Lines()->Add("вывод");
  SetClipboardText("чужое");
  ClearPopupCalls();
  auto RightClick = [this] {
    MoveTo(Memo, 20, 5);
    Headless::PressMouse(1);
    Headless::ReleaseMouse(1);
  };
  auto EnabledItems = [] {
    String Result;
    TPopupMenu* Menu = PopupCalls().back().Menu;
    for (Integer I = 0; I < Menu->Items()->Count(); ++I)
      if (Menu->Items()->Items(I)->Enabled() && !Menu->Items()->Items(I)->IsLine())
        Result += StripHotkey(Menu->Items()->Items(I)->Caption()) + ";";
    return Result;
  };
  ScriptPopupChoice({TPopupChoice::ByCaption, "Select All"});
  RightClick();
  ASSERT_EQ(PopupCalls().size(), 1u);
  EXPECT_EQ(PopupCalls()[0].Point, Memo->ClientToScreen({20, 5}));
  EXPECT_EQ(EnabledItems(), "Select All;");
  EXPECT_EQ(Memo->SelLength(), 7);
  // Read-only: paste and delete stay disabled even when chosen.
  for (const char* Caption : {"Paste", "Delete", "Cut"}) {
    ScriptPopupChoice({TPopupChoice::ByCaption, Caption});
    RightClick();
    EXPECT_EQ(EnabledItems(), "Copy;") << Caption;
    EXPECT_EQ(Memo->Text(), "вывод\r\n") << Caption;
  }
  ScriptPopupChoice({TPopupChoice::ByCaption, "Copy"});
  Headless::PressKey(VK_APPS);
  EXPECT_EQ(GetClipboardText(), "вывод\r\n");
  // From the keyboard the menu opens by the caret, inside the memo.
  const TPoint KeyPoint = Memo->ScreenToClient(PopupCalls().back().Point);
  EXPECT_TRUE(KeyPoint.X >= 0 && KeyPoint.X < Memo->ClientWidth() && KeyPoint.Y > 0 &&
              KeyPoint.Y < Memo->ClientHeight());
  // A writable memo offers every command its state allows.
  Memo->SetReadOnly(false);
  Send(EM_SETSEL, 0, 2);
  Headless::TypeText("x");
  ScriptPopupChoice({TPopupChoice::ByCaption, "Undo"});
  RightClick();
  EXPECT_EQ(EnabledItems(), "Undo;Paste;Select All;");
  EXPECT_EQ(Memo->Text(), "вывод\r\n");
  // A PopupMenu of its own replaces the built-in menu.
  auto* Own = new TPopupMenu(Form);
  Memo->SetPopupMenu(Own);
  ScriptPopupChoice({});
  RightClick();
  EXPECT_EQ(PopupCalls().back().Menu, Own);
}

// What the user sees of a memo's layout: each line's start and length,
// every character's place in its line, and the caret's line, column and
// place. Positions count from the line's start, so scrolling drops out.
String LayoutOf(TMemo* M) {
  auto Send = [M](UINT Msg, WPARAM W) { return SendMessage(M->Handle(), Msg, W, 0); };
  auto X = [&](Integer Index) {
    return Integer(SHORT(LOWORD(Send(EM_POSFROMCHAR, WPARAM(Index)))));
  };
  String Text;
  const Integer Lines = Integer(Send(EM_GETLINECOUNT, 0));
  const Integer Chars = Integer(Send(EM_LINEINDEX, WPARAM(Lines - 1)) +
                                Send(EM_LINELENGTH, WPARAM(Send(EM_LINEINDEX, WPARAM(Lines - 1)))));
  for (Integer Line = 0; Line < Lines; ++Line) {
    const Integer Start = Integer(Send(EM_LINEINDEX, WPARAM(Line)));
    const Integer Count = Integer(Send(EM_LINELENGTH, WPARAM(Start)));
    Text += std::to_string(Start) + "+" + std::to_string(Count) + ":";
    for (Integer I = Start + 1; I < Start + Count && I < Chars; ++I)
      Text += " " + std::to_string(X(I) - X(Start));
    Text += "\n";
  }
  const TPoint Caret = M->CaretPos();
  Text += "caret " + std::to_string(Caret.Y) + "," + std::to_string(Caret.X);
  const Integer At = M->SelStart(), LineStart = At - Caret.X;
  if (At < Chars && LineStart < Chars) Text += " at " + std::to_string(X(At) - X(LineStart));
  return Text;
}

// Selects everything to count the characters.
Integer CharCount(TMemo* M) {
  SendMessage(M->Handle(), EM_SETSEL, 0, -1);
  return M->SelLength();
}

// Whole takes M's characters as they are (lone breaks too), lays them out
// whole (a new width lays out every line), and M's caret.
void LayOutWhole(TMemo* Whole, TMemo* M) {
  const Integer Caret = M->SelStart();
  Whole->SetText("");
  SendMessage(Whole->Handle(), EM_REPLACESEL, 0, LPARAM(M->Text().c_str()));
  Whole->SetWidth(Whole->Width() + 1);
  Whole->SetWidth(Whole->Width() - 1);
  Whole->SetSelStart(Caret);
}

// Typing lays out again only the lines the change reaches: after every kind
// of edit, at the start, in the middle and at the end, wrapped or not, the
// memo shows what the same text laid out whole shows.
TEST_F(MemoTest, AnEditLaysOutWhatTheWholeTextLaidOutAgainWould) {
  String Prose;
  for (Integer I = 0; I < 4; ++I)
    Prose += "съешь же ещё этих мягких французских булок, да выпей чаю.  ";
  Prose += "\r\nконец";
  const String Digits = String(200, '7') + "0123456789" + String(100, '1') + "\r\n42";
  struct TEditCase {
    const char* Name;
    std::function<void()> Run;
  };
  auto Paste = [](const char* Text) {
    return [Text] {
      SetClipboardText(Text);
      Headless::WithKey(VK_CONTROL, [] { Headless::PressKey('V'); });
    };
  };
  const TEditCase Edits[] = {
      {"letter", [] { Headless::TypeText("ж"); }},
      {"space", [] { Headless::TypeText(" "); }},
      {"word", [] { Headless::TypeText("ещё слово"); }},
      {"backspace", [] { Headless::PressKey(VK_BACK); }},
      {"delete", [] { Headless::PressKey(VK_DELETE); }},
      {"enter", [] { Headless::PressKey(VK_RETURN); }},
      {"paste CR", Paste("a\rb")},
      {"paste LF", Paste("c\nd")},
      {"paste CR LF", Paste("e\r\nf")},
      {"paste long word", Paste("0123456789012345678901234567890123456789")},
      {"replace a selection",
       [] {
         Headless::WithKey(VK_SHIFT, [] {
           for (Integer I = 0; I < 12; ++I)
             Headless::PressKey(VK_RIGHT);
         });
         Headless::TypeText("x");
       }},
      {"word deleted", [] { Headless::WithKey(VK_CONTROL, [] { Headless::PressKey(VK_BACK); }); }},
  };
  auto* Whole = NewChild<TMemo>(Form, {10, 120, 210, 220});
  for (bool Wrap : {true, false})
    for (const String& Text : {Prose, Digits})
      for (const char* Where : {"start", "middle", "end"})
        for (const TEditCase& Edit : Edits) {
          SCOPED_TRACE(std::string(Wrap ? "wrapped, " : "not wrapped, ") +
                       (Text == Prose ? "prose, " : "digits, ") + Where + ", " + Edit.Name);
          Memo->SetWordWrap(Wrap);
          Whole->SetWordWrap(Wrap);
          Memo->SetText(Text);
          Memo->SetFocus();
          const Integer Length = CharCount(Memo);
          const Integer At = Where[0] == 's' ? 0 : Where[0] == 'm' ? Length / 3 : Length;
          Send(EM_SETSEL, WPARAM(At), LPARAM(At));
          Edit.Run();
          LayOutWhole(Whole, Memo);
          ASSERT_EQ(LayoutOf(Memo), LayoutOf(Whole));
        }
}

// A long run of random edits on text with words, long runs and every kind
// of line break, checked against the whole text laid out again after each.
TEST_F(MemoTest, RandomEditsKeepTheLayoutOfTheWholeText) {
  auto* Whole = NewChild<TMemo>(Form, {10, 120, 210, 220});
  Memo->SetText("начало текста\r\n" + String(150, '5') + " и ещё немного слов в конце");
  std::uint32_t Seed = 77;
  auto Next = [&Seed](std::uint32_t Below) {
    Seed = Seed * 1664525u + 1013904223u;
    return Integer((Seed >> 8) % Below);
  };
  const char* Pieces[] = {"a", " ", "ж", "слово ", "\r", "\n", "\r\n", "  ", "1234567890"};
  for (Integer Step = 0; Step < 300; ++Step) {
    const Integer At = Next(std::uint32_t(CharCount(Memo) + 1));
    const Integer Span = Next(4) == 0 ? Next(20) : 0;
    Send(EM_SETSEL, WPARAM(At), LPARAM(At + Span));
    switch (Next(4)) {
    case 0:
      Headless::PressKey(VK_BACK);
      break;
    case 1:
      Headless::PressKey(VK_DELETE);
      break;
    default:
      Send(EM_REPLACESEL, 1, LPARAM(Pieces[Next(std::uint32_t(std::size(Pieces)))]));
    }
    if (Step == 150) Memo->SetWordWrap(false), Whole->SetWordWrap(false);
    LayOutWhole(Whole, Memo);
    SCOPED_TRACE(Step);
    ASSERT_EQ(LayoutOf(Memo), LayoutOf(Whole));
  }
}

// A memo's description holds its content once, as its lines, and reading it
// back gives the same description again.
TEST_F(MemoTest, ItsDescriptionHoldsTheContentOnceAndIsAFixedPoint) {
  Memo->SetText("one\r\ntwo");
  const String First = WriteComponentToText(Memo);
  EXPECT_EQ(First.find("\n  Caption ="), String::npos) << First;
  EXPECT_EQ(First.find("\n  Text ="), String::npos) << First;
  auto* Copy = NewChild<TMemo>(Form, {10, 120, 210, 220});
  ReadComponentFromText(First, Copy);
  EXPECT_EQ(Copy->Lines()->Count(), 2);
  EXPECT_EQ(Copy->Lines()->Strings(1), "two");
  EXPECT_EQ(WriteComponentToText(Copy), First);
}

} // namespace
