// The memo: the first line a grid shows, the height a line count asks
// for, which Enter adds a line and which leaves a cell, pasting and typing
// within MaxLength, Ctrl+A, Tab, the wheel and the mirrored scroll bars,
// and the rows a cell paints.

#include "editors/gwMemo.h"

#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwFilterEditHelpers.h"
#include "editors/framework/gwListBox.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwEditorsUnits.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "tests/editors/gwEditorsTestFixture.h"

class gwMemoTest : public EditorsControlTest {
protected:
  TgwMemo* NewMemo(TRect R = {10, 10, 200, 100}) {
    auto* Memo = NewEdit<TgwMemo>(R);
    Process();
    Memo->SetFocus();
    Process();
    return Memo;
  }
  static Integer FirstVisibleLine(TgwMemo* Memo) {
    return Integer(SendMessage(Memo->InnerMemo()->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
  }
  static String Lines(Integer Count) {
    String Text;
    for (Integer I = 0; I < Count; ++I)
      Text += (I ? "\r\n" : "") + std::to_string(I);
    return Text;
  }
};

// Lines added before the memo has a window, as a form's constructor adds
// them, are kept, shown and are the value.
TEST_F(gwMemoTest, LinesAddedBeforeTheWindowAreKept) {
  std::unique_ptr<TForm> Owner(NewForm(120, 120, 300, 200));
  auto* Memo = new TgwMemo(Owner.get());
  Memo->SetBounds(10, 10, 200, 150);
  Memo->SetParent(Owner.get());
  for (Integer I = 0; I < 12; ++I)
    Memo->Lines()->Add("line " + IntToStr(I));
  ASSERT_FALSE(Memo->HandleAllocated());
  EXPECT_EQ(Memo->Lines()->Count(), 12);
  Owner->Show();
  Process();
  ASSERT_TRUE(Memo->InnerMemo()->HandleAllocated());
  EXPECT_EQ(Memo->Lines()->Count(), 12);
  EXPECT_EQ(Memo->Lines()->Strings(11), "line 11");
  EXPECT_EQ(Memo->InnerMemo()->Lines()->Count(), 12);
  EXPECT_EQ(VarToStr(Memo->EditValue()), Memo->InnerMemo()->Text());
}

TEST_F(gwMemoTest, AGridShowsTheFirstLineOfAtMost250Characters) {
  String Cyrillic;
  for (Integer I = 0; I < 300; ++I)
    Cyrillic += "ж";
  const struct {
    String Value;
    String Shown;
  } Cases[] = {
      {"one\rtwo", "one"},
      {"one\ntwo", "one"},
      {"one\r\ntwo", "one"},
      {"\r\ntwo", ""},
      {"plain", "plain"},
      {Cyrillic, Utf8Copy(Cyrillic, 0, 250)},
      {Utf8Copy(Cyrillic, 0, 100) + "\n" + Cyrillic, Utf8Copy(Cyrillic, 0, 100)},
  };
  TgwMemoProperties P(nullptr);
  for (const auto& C : Cases) {
    EXPECT_EQ(WideToString(P.ValueToDisplayText(C.Value)), C.Shown) << C.Value;
    String Full;
    P.MemoDisplayText(C.Value, true, Full);
    EXPECT_EQ(Full, C.Value);
  }
  EXPECT_EQ(Utf8Length(WideToString(P.ValueToDisplayText(Cyrillic))), 250u);
  EXPECT_EQ(gwCutToFirstLine(Cyrillic, 0), Cyrillic);
}

TEST_F(gwMemoTest, PropertiesKeepTheirDefaultsAndCopy) {
  TgwMemoProperties P(nullptr);
  EXPECT_EQ(P.ScrollBars(), ssNone);
  EXPECT_TRUE(P.WantReturns());
  EXPECT_FALSE(P.WantTabs());
  EXPECT_TRUE(P.WordWrap());
  EXPECT_FALSE(P.AutoSelect());
  EXPECT_EQ(P.Alignment()->Vert(), taTopJustify);
  P.SetVisibleLineCount(-4);
  EXPECT_EQ(P.VisibleLineCount(), 0);
  Integer Changes = 0;
  THandler<void(TObject*)> Changed{[&](TObject*) { ++Changes; }};
  TgwMemoProperties Q(nullptr);
  Q.SetOnPropertiesChanged(Changed.Event<TNotifyEvent>());
  P.SetScrollBars(ssBoth);
  P.SetVisibleLineCount(3);
  P.SetWantReturns(false);
  P.SetWantTabs(true);
  P.SetWordWrap(false);
  Q.Assign(&P);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Q.ScrollBars(), ssBoth);
  EXPECT_EQ(Q.VisibleLineCount(), 3);
  EXPECT_FALSE(Q.WantReturns());
  EXPECT_TRUE(Q.WantTabs());
  EXPECT_FALSE(Q.WordWrap());
  EXPECT_TRUE(Q.WantsTabKey());
}

TEST_F(gwMemoTest, AVisibleLineCountSetsTheHeight) {
  auto* Memo = NewMemo();
  Memo->Properties()->SetVisibleLineCount(1);
  Process();
  const Integer One = Memo->Height();
  Memo->Properties()->SetVisibleLineCount(3);
  Process();
  TBitmap Measure(1, 1);
  Measure.Canvas()->Font()->Assign(Memo->Style()->VisibleFont());
  const Integer Line = Measure.Canvas()->TextHeight("Zg");
  EXPECT_EQ(Memo->Height() - One, 2 * Line);
  // More lines than that keep the height.
  Memo->SetEditValue(Lines(8));
  Process();
  EXPECT_EQ(Memo->Height() - One, 2 * Line);
  // In place a horizontal bar adds its height.
  const TSize Bar = gwScrollBarThickness();
  TgwMemoProperties P(nullptr);
  P.SetVisibleLineCount(3);
  auto Height = [&](TScrollStyle Bars) {
    P.SetScrollBars(Bars);
    TTestInplaceHost* Host = NewHost();
    auto* Column =
        static_cast<TgwMemoProperties*>(Host->AddColumn(TgwMemoProperties::StaticClass()));
    Column->Assign(&P);
    TgwCustomEdit* Editor = Host->Edit(0, 0);
    std::unique_ptr<TgwCustomEditViewData> Data = Editor->MakeViewData();
    TSize Size{};
    Data->MeasureValueSize(Editor->GwCanvas(), String("x"), {}, Editor->EditViewInfo(), Size);
    Host->HideEditor();
    delete Host;
    return Size.cy;
  };
  const Integer Plain = Height(ssNone);
  EXPECT_EQ(Height(ssHorizontal), Plain + Bar.cy);
  EXPECT_EQ(Height(ssVertical), Plain);
}

TEST_F(gwMemoTest, EnterInACellEitherLeavesOrAddsALine) {
  const struct {
    bool WantReturns;
    bool Ctrl;
    bool Leaves;
  } Cases[] = {
      {true, false, true}, {true, true, false}, {false, true, true}, {false, false, false}};
  for (const auto& C : Cases) {
    const std::string What =
        std::string(C.WantReturns ? "WantReturns " : "") + (C.Ctrl ? "Ctrl+Enter" : "Enter");
    TTestInplaceHost* Host = NewHost();
    auto* Column =
        static_cast<TgwMemoProperties*>(Host->AddColumn(TgwMemoProperties::StaticClass()));
    Column->SetWantReturns(C.WantReturns);
    auto* Editor = dynamic_cast<TgwMemo*>(Host->Edit(0, 0));
    ASSERT_TRUE(Editor) << What;
    Process();
    Type("ab");
    if (C.Ctrl)
      PressWith(VK_CONTROL, VK_RETURN);
    else
      Press(VK_RETURN);
    const bool Left =
        std::find(Host->LeftKeys.begin(), Host->LeftKeys.end(), VK_RETURN) != Host->LeftKeys.end();
    EXPECT_EQ(Left, C.Leaves) << What;
    if (!C.Leaves) {
      EXPECT_EQ(Editor->Text(), "ab\r\n") << What;
      Type("c");
      EXPECT_EQ(Editor->Lines()->Count(), 2) << What;
    }
    delete Host;
    Process();
  }
}

TEST_F(gwMemoTest, StandAloneEnterAddsALineOnlyWhenWanted) {
  auto* Memo = NewMemo();
  Type("a");
  Press(VK_RETURN);
  Type("b");
  EXPECT_EQ(Memo->Text(), "a\r\nb");
  Memo->Properties()->SetWantReturns(false);
  Press(VK_RETURN);
  EXPECT_EQ(Memo->Text(), "a\r\nb");
  PressWith(VK_CONTROL, VK_RETURN);
  Type("c");
  EXPECT_EQ(Memo->Text(), "a\r\nb\r\nc");
  EXPECT_EQ(Memo->Lines()->Count(), 3);
}

TEST_F(gwMemoTest, PastingLineFeedThenReturnGivesTwoBreaks) {
  auto* Memo = NewMemo();
  Type("x");
  Clipboard()->SetAsText("a\n\rb");
  PressWith(VK_CONTROL, 'V');
  EXPECT_EQ(Memo->Text(), "xa\r\n\r\nb");
  ASSERT_EQ(Memo->Lines()->Count(), 3);
  EXPECT_EQ(Memo->Lines()->Strings(1), "");
  EXPECT_TRUE(Memo->IsModified());
  // Cutting takes every line to the clipboard.
  PressWith(VK_CONTROL, 'A');
  PressWith(VK_CONTROL, 'X');
  EXPECT_EQ(Memo->Text(), "");
  EXPECT_EQ(Clipboard()->AsText(), "xa\r\n\r\nb");
}

TEST_F(gwMemoTest, TypedInTextStaysWithinMaxLength) {
  const struct {
    String Before;
    String Inserted;
    String After;
  } Cases[] = {
      {"12345678", "abcde", "12345678ab"},
      {"1234567890", "abcde", "1234567890"},
      {"ёёёёёёёё", "жжжжж", "ёёёёёёёёжж"},
      {"", "a\nb", "a\r\nb"},
  };
  for (const auto& C : Cases) {
    auto* Memo = NewMemo();
    Memo->Properties()->SetMaxLength(10);
    Memo->SetEditValue(C.Before);
    Process();
    Memo->SetSelectionStart(Integer(Utf8Length(C.Before)));
    Memo->TypeInText(C.Inserted);
    EXPECT_EQ(Memo->Text(), C.After) << C.Before;
    delete Memo;
  }
}

TEST_F(gwMemoTest, CtrlASelectsEveryLineAndTabIsTypedOnlyWhenWanted) {
  auto* Memo = NewMemo();
  auto* Other = NewOther();
  Process();
  Memo->SetFocus();
  Process();
  Type("one");
  Press(VK_RETURN);
  Type("two");
  PressWith(VK_CONTROL, 'A');
  EXPECT_EQ(Memo->SelectionStart(), 0);
  EXPECT_EQ(Memo->SelectionLength(), Integer(Utf8Length(Memo->Text())));
  Press(VK_END);
  Press(VK_TAB);
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(Memo->Text(), "one\r\ntwo");
  Memo->Properties()->SetWantTabs(true);
  Memo->SetFocus();
  Process();
  Press(VK_END);
  Press(VK_TAB);
  EXPECT_TRUE(Memo->Focused());
  EXPECT_EQ(Memo->Text(), "one\r\ntwo\t");
}

TEST_F(gwMemoTest, TheWheelScrollsWithoutBarsAndTheBarsFollowTheText) {
  auto* Memo = NewMemo({10, 10, 200, 80});
  Memo->SetEditValue(Lines(40));
  Process();
  EXPECT_FALSE(Memo->HasVisibleVertBar());
  const TPoint Centre = Memo->ClientToScreen({Memo->Width() / 2, Memo->Height() / 2});
  Headless::MoveMouse(Centre.X, Centre.Y);
  Headless::Wheel(-120);
  Process();
  const Integer Scrolled = FirstVisibleLine(Memo);
  EXPECT_GT(Scrolled, 0);
  Headless::Wheel(120);
  Process();
  EXPECT_EQ(FirstVisibleLine(Memo), 0);

  // With a vertical bar the container shows its own bar over the memo's and
  // keeps it at the memo's position.
  Memo->Properties()->SetScrollBars(ssVertical);
  Process();
  ASSERT_TRUE(Memo->HasVisibleVertBar());
  TgwControlScrollBar* Bar = Memo->VertScrollBar();
  Headless::Wheel(-120);
  Process();
  EXPECT_EQ(Bar->Position(), FirstVisibleLine(Memo));
  EXPECT_GT(Bar->Position(), 0);
  // Scrolling by the bar moves the text.
  Integer Position = 0;
  Memo->ScrollContent(sbVertical, scPosition, Position);
  Process();
  EXPECT_EQ(FirstVisibleLine(Memo), 0);
  EXPECT_EQ(Bar->Position(), 0);
  // Keys moving the caret down scroll the bar too.
  Memo->SetFocus();
  PressWith(VK_CONTROL, VK_END);
  Process();
  EXPECT_EQ(Bar->Position(), FirstVisibleLine(Memo));
  EXPECT_GT(Bar->Position(), 0);
}

// The frame goes round the text and the scroll bar, focused or not, and the
// text keeps the text editor's margin from the frame.
TEST_F(gwMemoTest, TheFrameHoldsTheBarAndTheTextKeepsItsMargin) {
  auto* Memo = NewEdit<TgwMemo>({10, 10, 200, 100});
  Memo->Properties()->SetScrollBars(ssVertical);
  Memo->SetEditValue(Lines(40));
  auto* Text = NewEdit<TgwTextEdit>({10, 120, 200, 141});
  Text->SetEditValue("0");
  auto* Other = NewOther();
  Process();
  // The columns between the first of the background and the first with
  // the text's ink, in the rows of the first line.
  const auto Margin = [](TControl* C) {
    const auto Dark = [](COLORREF P) { return GetRValue(P) + GetGValue(P) + GetBValue(P) < 384; };
    Integer Background = -1;
    for (Integer X = 0; X < C->Width() / 2; ++X)
      for (Integer Y = 3; Y < 18; ++Y) {
        const COLORREF P = Pixel(C, X, Y);
        if (Background < 0 && P == ColorToRGB(clWindow)) Background = X;
        if (Dark(P) && X > 0) return Background < 0 ? -1 : X - Background;
      }
    return -1;
  };
  const auto Frame = [&] {
    std::vector<COLORREF> Edges;
    for (Integer Y = 0; Y < Memo->Height(); ++Y)
      Edges.push_back(Pixel(Memo, Memo->Width() - 1, Y));
    for (Integer X = 0; X < Memo->Width(); ++X)
      Edges.push_back(Pixel(Memo, X, Memo->Height() - 1));
    return Edges;
  };
  for (TWinControl* Focus : {static_cast<TWinControl*>(Other), static_cast<TWinControl*>(Memo)}) {
    Focus->SetFocus();
    Process();
    ASSERT_TRUE(Memo->HasVisibleVertBar());
    TgwControlScrollBar* Bar = Memo->VertScrollBar();
    EXPECT_LT(Bar->BoundsRect().Right, Memo->Width()) << Focus->ClassName();
    const std::vector<COLORREF> Edges = Frame();
    EXPECT_EQ(std::count(Edges.begin(), Edges.end(), Edges.front()), Integer(Edges.size()))
        << Focus->ClassName();
    if (Focus == Other) {
      EXPECT_GT(Margin(Text), 0);
      EXPECT_EQ(Margin(Memo), Margin(Text));
    }
  }
}

TEST_F(gwMemoTest, ACellPaintsItsRowsWrappedOrCut) {
  TgwMemoProperties P(nullptr);
  TgwCustomEditStyle Style(nullptr, false, nullptr, gwcsNormal);
  Style.SetColor(clWindow);
  // Ink rows of a painted cell: runs of lines holding a text pixel.
  auto InkRows = [&](const String& Text, Integer Width) {
    TBitmap Bitmap(Width, 120);
    Bitmap.SetPixelFormat(pf32bit);
    TgwCanvas Canvas(Bitmap.Canvas());
    std::unique_ptr<TgwCustomEditViewData> Data(P.BuildViewData(&Style, true));
    TgwCustomMemoViewInfo Info;
    gwPlaceViewInfoAt(Data.get(), &Canvas, {0, 0, Width, 120}, {-1, -1}, gwmbNone, {}, &Info,
                      false);
    Data->AfterLayOut(&Canvas, Text, &Info);
    Info.PaintOn(&Canvas);
    Integer Rows = 0;
    bool InRow = false;
    for (Integer Y = 0; Y < 120; ++Y) {
      bool Ink = false;
      for (Integer X = 0; X < Width && !Ink; ++X)
        Ink = ColorToRGB(Bitmap.Canvas()->Pixels(X, Y)) != ColorToRGB(clWindow);
      Rows += Ink && !InRow;
      InRow = Ink;
    }
    return Rows;
  };
  const String Words = "alpha beta gamma delta epsilon";
  EXPECT_EQ(InkRows("one\r\ntwo\r\nthree", 200), 3);
  EXPECT_GE(InkRows(Words, 60), 3);
  EXPECT_EQ(InkRows(Words, 400), 1);
  P.SetScrollBars(ssHorizontal);
  EXPECT_EQ(InkRows(Words, 60), 1);
  P.SetScrollBars(ssNone);
  P.SetVisibleLineCount(2);
  EXPECT_EQ(InkRows("one\r\ntwo\r\nthree", 200), 2);
}

TEST_F(gwMemoTest, IsRegisteredWithItsFilterHelper) {
  // Started once more and finalised once, the unit stays registered.
  TUnitList Again{gwMemoUnit()};
  Again.Initialize();
  Again.Finalize();
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  const Integer Index = Kinds->IndexOfClass(TgwMemoProperties::StaticClass());
  ASSERT_GE(Index, 0);
  EXPECT_EQ(Kinds->TextAt(Index), "Memo|Represents an edit control that allows editing memo data");
  TgwFilterEditHelperClass Helper =
      gwFilterEditsControllerInstance()->HelperForPropertiesClass(TgwMemoProperties::StaticClass());
  ASSERT_NE(Helper, nullptr);
  TgwFilterControlOperators Ops;
  Helper->CollectAllowedOperators(nullptr, nullptr, true, Ops);
  EXPECT_EQ(Ops, (TgwFilterControlOperators{fcopLike, fcopNotLike, fcopBlank, fcopNotBlank}));
}
