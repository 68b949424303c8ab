// The list box: selection models by mouse and keys, its LB_ messages and
// LBN_ notifications, sorting, typing search, scrolling, owner drawing with
// fixed and variable heights, virtual items, and its classic look.

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/classes/TypInfo.h"
#include "platform/controls/ListBoxes.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Exceptions.h"
#include "platform/windows/Input.h"
#include "platform/windows/ScrollBars.h"
#include "tests/support/FormsTestSupport.h"

namespace {

class ListBoxTest : public FormsTest {
protected:
  TForm* Form = nullptr;
  TListBox* List = nullptr;
  Integer Clicks = 0;
  struct TDrawn {
    Integer Index;
    TRect Rect;
    TOwnerDrawState State;
  };
  std::vector<TDrawn> Drawn;

  void SetUp() override {
    Form = NewForm();
    List = NewChild<TListBox>(Form, {10, 10, 160, 110});
    List->SetOnClick(TNotifyEvent(this, &ListBoxTest::Clicked));
    Form->Show();
    List->SetFocus();
    Process();
  }
  void Clicked(TObject*) { ++Clicks; }

public:
  void Draw(TWinControl*, Integer Index, TRect Rect, TOwnerDrawState State) {
    Drawn.push_back({Index, Rect, State});
    List->Canvas()->FillRect(Rect);
  }
  void MeasureByIndex(TWinControl*, Integer Index, Integer& Height) { Height = 10 + Index * 5; }
  void Data(TWinControl*, Integer Index, String& S) { S = "item " + std::to_string(Index); }
  void DataObject(TWinControl*, Integer Index, TObject*& Object) {
    Object = Index == 7 ? &Seventh : nullptr;
  }
  Integer DataFind(TWinControl*, String S) { return S == "item 42" ? 42 : -1; }
  TObject Seventh;

protected:
  void Fill(std::initializer_list<const char*> Items) {
    for (const char* S : Items)
      List->Items()->Add(S);
    Process();
  }
  LRESULT Send(UINT Msg, WPARAM W = 0, LPARAM L = 0) {
    return SendMessage(List->Handle(), Msg, W, L);
  }
  void ClickItem(Integer Index) {
    const TRect R = List->ItemRect(Index);
    Click(List, 5, R.Top + 2);
  }
  std::vector<Integer> SelectedItems() const {
    std::vector<Integer> Result;
    for (Integer I = 0; I < List->Count(); ++I)
      if (List->Selected(I)) Result.push_back(I);
    return Result;
  }
  static constexpr COLORREF Magenta = RGB(255, 0, 255);
  // The client's pixels after a repaint with its erase, over magenta.
  static std::vector<COLORREF> RepaintedClient(TWinControl* C) {
    HDC DC = GetDC(C->Handle());
    const HGDIOBJ Old = SelectObject(DC, GetStockObject(DC_BRUSH));
    SetDCBrushColor(DC, Magenta);
    PatBlt(DC, 0, 0, C->ClientWidth(), C->ClientHeight(), PATCOPY);
    SelectObject(DC, Old);
    ReleaseDC(C->Handle(), DC);
    RedrawWindow(C->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    std::vector<COLORREF> Pixels;
    for (Integer Y = 0; Y < C->ClientHeight(); ++Y)
      for (Integer X = 0; X < C->ClientWidth(); ++X)
        Pixels.push_back(Pixel(C, X, Y));
    return Pixels;
  }
};

TEST_F(ListBoxTest, SingleSelectionByMouseAndKeysNotifiesOnlyUserChoices) {
  Fill({"один", "два", "три", "четыре"});
  ClickItem(1);
  EXPECT_EQ(List->ItemIndex(), 1);
  Headless::PressKey(VK_DOWN);
  EXPECT_EQ(List->ItemIndex(), 2);
  Headless::PressKey(VK_END);
  EXPECT_EQ(List->ItemIndex(), 3);
  Headless::PressKey(VK_HOME);
  EXPECT_EQ(List->ItemIndex(), 0);
  EXPECT_EQ(Clicks, 4);
  EXPECT_EQ(Send(LB_SETCURSEL, 2), 2); // by program: no notification
  EXPECT_EQ(List->ItemIndex(), 2);
  EXPECT_EQ(SelectedItems(), (std::vector<Integer>{2}));
  EXPECT_EQ(Clicks, 4);
  Send(LB_SETCURSEL, WPARAM(-1));
  EXPECT_EQ(List->ItemIndex(), -1);
  EXPECT_EQ(Send(LB_GETSELCOUNT), LB_ERR);
  EXPECT_THROW(List->Selected(9), EListError);
}

TEST_F(ListBoxTest, ExtendedAndMultipleSelectionModels) {
  List->SetMultiSelect(true);
  Fill({"a", "b", "c", "d", "e"});
  ClickItem(1);
  Headless::WithKey(VK_SHIFT, [&] { ClickItem(3); });
  EXPECT_EQ(SelectedItems(), (std::vector<Integer>{1, 2, 3}));
  Headless::WithKey(VK_CONTROL, [&] { ClickItem(2); });
  EXPECT_EQ(SelectedItems(), (std::vector<Integer>{1, 3}));
  Headless::WithKey(VK_SHIFT, [] { Headless::PressKey(VK_DOWN); });
  EXPECT_EQ(SelectedItems(), (std::vector<Integer>{2, 3})); // anchor 2, caret 3
  EXPECT_EQ(Send(LB_GETSELCOUNT), 2);
  Integer Items[4] = {};
  EXPECT_EQ(Send(LB_GETSELITEMS, 4, LPARAM(Items)), 2);
  EXPECT_EQ(Items[0], 2);
  EXPECT_EQ(Items[1], 3);
  ClickItem(0);
  EXPECT_EQ(SelectedItems(), (std::vector<Integer>{0}));
  // Plain multiple selection: each click toggles, Space too.
  List->SetExtendedSelect(false);
  ClickItem(2);
  ClickItem(4);
  ClickItem(0);
  EXPECT_EQ(SelectedItems(), (std::vector<Integer>{2, 4}));
  Headless::PressKey(VK_DOWN); // moves the focus only
  Headless::PressKey(VK_SPACE);
  EXPECT_EQ(SelectedItems(), (std::vector<Integer>{1, 2, 4}));
  Send(LB_SETSEL, 0, LPARAM(-1));
  EXPECT_TRUE(SelectedItems().empty());
}

TEST_F(ListBoxTest, ItemsObjectsSortingAndStringMessages) {
  TObject Tag;
  List->Items()->AddObject("Яблоко", &Tag);
  List->SetSorted(true);
  EXPECT_EQ(List->Items()->Add("банан"), 0);
  EXPECT_EQ(Send(LB_ADDSTRING, 0, LPARAM("Вишня")), 1);
  EXPECT_EQ(List->Items()->Strings(2), "Яблоко");
  EXPECT_EQ(List->Items()->Objects(2), &Tag);
  EXPECT_EQ(Send(LB_GETITEMDATA, 2), LRESULT(&Tag));
  EXPECT_EQ(Send(LB_GETCOUNT), 3);
  EXPECT_EQ(Send(LB_FINDSTRING, WPARAM(-1), LPARAM("ВИШ")), 1);
  EXPECT_EQ(Send(LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("виш")), LB_ERR);
  EXPECT_EQ(Send(LB_GETTEXTLEN, 1), 10);
  char Buffer[32];
  EXPECT_EQ(Send(LB_GETTEXT, 0, LPARAM(Buffer)), 10);
  EXPECT_EQ(String(Buffer), "банан");
  EXPECT_EQ(Send(LB_DELETESTRING, 0), 2);
  EXPECT_EQ(Send(LB_DELETESTRING, 7), LB_ERR);
  RECT R;
  EXPECT_EQ(Send(LB_GETITEMRECT, 1, LPARAM(&R)), 1);
  EXPECT_EQ(R.Top, List->ItemHeight());
  EXPECT_EQ(List->ItemAtPos({5, R.Top + 1}, true), 1);
  EXPECT_EQ(List->ItemAtPos({5, 90}, true), -1);
  EXPECT_EQ(List->ItemAtPos({5, 90}, false), 2);
  EXPECT_EQ(LOWORD(Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(5, R.Top + 1))), 1);
  Send(LB_RESETCONTENT);
  EXPECT_EQ(List->Count(), 0);
}

TEST_F(ListBoxTest, TypingSearchesFromTheFocusedItem) {
  Fill({"абрикос", "банан", "берёза", "вишня"});
  Headless::TypeText("б");
  EXPECT_EQ(List->ItemIndex(), 1);
  Headless::TypeText("е");
  EXPECT_EQ(List->ItemIndex(), 2);
  Headless::Advance(1500);
  Headless::TypeText("в");
  EXPECT_EQ(List->ItemIndex(), 3);
  List->SetAutoComplete(false);
  Headless::TypeText("а");
  EXPECT_EQ(List->ItemIndex(), 3);
}

TEST_F(ListBoxTest, AutoCompleteDelayIsThePauseThatStartsANewSearch) {
  Fill({"ab", "ba", "bb", "bc"});
  EXPECT_EQ(List->AutoCompleteDelay(), 1000u);
  List->SetAutoCompleteDelay(300);
  struct {
    Integer Pause;
    Integer Expected; // after "b" then "b" again
  } const Cases[] = {{299, 2}, {300, 1}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Pause);
    Headless::Advance(1000);
    List->SetItemIndex(0);
    Headless::TypeText("b");
    Headless::Advance(C.Pause);
    Headless::TypeText("b");
    EXPECT_EQ(List->ItemIndex(), C.Expected);
  }
}

TEST_F(ListBoxTest, ScrollingFollowsTheFocusAndTheBar) {
  for (Integer I = 0; I < 40; ++I)
    List->Items()->Add("строка " + std::to_string(I));
  Process();
  List->SetItemIndex(0);
  Headless::PressKey(VK_NEXT);
  Headless::PressKey(VK_NEXT);
  EXPECT_GT(List->TopIndex(), 0);
  EXPECT_EQ(GetScrollPos(List->Handle(), SB_VERT), List->TopIndex());
  const TRect Caret = List->ItemRect(List->ItemIndex());
  EXPECT_GE(Caret.Top, 0);
  EXPECT_LE(Caret.Bottom, List->ClientHeight());
  Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20));
  EXPECT_EQ(List->TopIndex(), 20);
  EXPECT_EQ(Send(LB_GETTOPINDEX), 20);
  Send(WM_VSCROLL, SB_BOTTOM);
  const TRect Last = List->ItemRect(39);
  EXPECT_LE(Last.Bottom, List->ClientHeight());
  Send(LB_SETTOPINDEX, 3);
  EXPECT_EQ(List->TopIndex(), 3);
}

// The wheel scrolls the focused list by the system's wheel lines a notch,
// within its rows; a handler that takes the wheel keeps the list still.
TEST_F(ListBoxTest, TheWheelScrollsTheFocusedList) {
  for (Integer I = 0; I < 40; ++I)
    List->Items()->Add("item " + std::to_string(I));
  Process();
  MoveTo(List, 20, 20);
  const struct {
    Integer Delta, Top;
  } Steps[] = {{-120, 3}, {-240, 9}, {120, 6}, {360, 0}, {120, 0}};
  for (const auto& Step : Steps) {
    Headless::Wheel(Step.Delta);
    Process();
    EXPECT_EQ(List->TopIndex(), Step.Top) << Step.Delta;
    EXPECT_EQ(GetScrollPos(List->Handle(), SB_VERT), List->TopIndex());
  }
  Headless::Wheel(-120 * 40);
  Process();
  EXPECT_GT(List->TopIndex(), 30);
  EXPECT_LE(List->ItemRect(39).Bottom, List->ClientHeight());
  TWheelClaim Claim;
  List->SetOnMouseWheel(Claim.Event());
  const Integer Top = List->TopIndex();
  Headless::Wheel(120);
  Process();
  EXPECT_EQ(Claim.Count, 1);
  EXPECT_EQ(List->TopIndex(), Top);
}

// A scroll width wider than the list shows the horizontal bar; scrolling
// moves the items left and stops at the last pixel of the width.
TEST_F(ListBoxTest, ScrollWidthShowsTheHorizontalBarAndScrollsTheItems) {
  List->Items()->Add("длинная строка, шире самого списка");
  const Integer FullHeight = List->ClientHeight();
  EXPECT_EQ(List->ItemRect(0).Left, 0);
  List->SetScrollWidth(400);
  EXPECT_EQ(Send(LB_GETHORIZONTALEXTENT), 400);
  EXPECT_LT(List->ClientHeight(), FullHeight); // the bar takes its room
  const Integer Width = List->ClientWidth();
  EXPECT_EQ(List->ItemRect(0), (TRect{0, 0, 400, List->ItemHeight()}));
  Send(WM_HSCROLL, SB_PAGERIGHT);
  EXPECT_EQ(List->ItemRect(0).Left, -Width);
  EXPECT_EQ(GetScrollPos(List->Handle(), SB_HORZ), Width);
  Send(WM_HSCROLL, SB_RIGHT);
  EXPECT_EQ(List->ItemRect(0).Right, Width);
  Send(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 10));
  EXPECT_EQ(List->ItemRect(0).Left, -10);
  // Clicks still find the item under the pointer.
  Click(List, 5, 2);
  EXPECT_EQ(List->ItemIndex(), 0);
  // A narrower width than the list hides the bar and scrolls back.
  Send(LB_SETHORIZONTALEXTENT, 50);
  EXPECT_EQ(List->ScrollWidth(), 50);
  EXPECT_EQ(List->ClientHeight(), FullHeight);
  EXPECT_EQ(List->ItemRect(0).Left, 0);
  // A wider list keeps the scrolled position inside the width.
  List->SetScrollWidth(400);
  Send(WM_HSCROLL, SB_RIGHT);
  List->SetWidth(List->Width() + 100);
  Process();
  EXPECT_EQ(List->ItemRect(0).Right, List->ClientWidth());
}

// A list sized after its items: bars shown while it was small go once the
// rows and the scroll width fit, and a grown list shows the rows above its
// top one rather than empty room below the last.
TEST_F(ListBoxTest, GrowingTheListDropsBarsAndPullsTheRowsDown) {
  const Integer FrameX = List->Width() - List->ClientWidth();
  const Integer FrameY = List->Height() - List->ClientHeight();
  for (Integer I = 0; I < 14; ++I)
    List->Items()->Add("row " + std::to_string(I));
  List->SetScrollWidth(100);
  List->SetBounds(10, 10, 40, 20);
  List->SetItemIndex(6);
  Process();
  EXPECT_EQ(List->TopIndex(), 6);
  const Integer Row = List->ItemHeight();
  List->SetBounds(10, 10, 100 + FrameX, 14 * Row + FrameY + 8);
  Process();
  EXPECT_EQ(List->ClientWidth(), 100);
  EXPECT_EQ(List->TopIndex(), 0);
  EXPECT_FALSE(GetWindowLong(List->Handle(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
  // Twelve rows of fourteen: the last twelve fill the list.
  List->SetScrollWidth(0);
  List->SetHeight(12 * Row + FrameY);
  List->SetTopIndex(6);
  Process();
  EXPECT_EQ(List->TopIndex(), 2);
  EXPECT_EQ(List->ItemRect(13).Bottom, List->ClientHeight());
}

// Columns: items run down a column and on into the next, the horizontal bar
// and the sideways keys move by whole columns, and clicks find the item of
// the column under the pointer.
TEST_F(ListBoxTest, ColumnsLayOutScrollAndSelectByColumn) {
  for (Integer I = 0; I < 30; ++I)
    List->Items()->Add("п" + std::to_string(I));
  List->SetColumns(2);
  Process();
  const Integer H = List->ItemHeight(), W = List->ClientWidth() / 2;
  const Integer Rows = List->ClientHeight() / H;
  ASSERT_GT(Rows, 1);
  ASSERT_LT(Rows * 2, 30); // more columns than fit: the bar shows
  EXPECT_TRUE(GetWindowLong(List->Handle(), GWL_STYLE) & LBS_MULTICOLUMN);
  EXPECT_EQ(List->ItemRect(0), (TRect{0, 0, W, H}));
  EXPECT_EQ(List->ItemRect(Rows - 1), (TRect{0, (Rows - 1) * H, W, Rows * H}));
  EXPECT_EQ(List->ItemRect(Rows + 1), (TRect{W, H, 2 * W, 2 * H}));
  SCROLLINFO Info;
  Info.fMask = SIF_ALL;
  GetScrollInfo(List->Handle(), SB_HORZ, &Info);
  EXPECT_EQ(Info.nMax, (30 + Rows - 1) / Rows - 1);
  EXPECT_EQ(Info.nPage, 2u);
  SCROLLBARINFO Bars;
  GetScrollBarInfo(List->Handle(), OBJID_VSCROLL, &Bars);
  EXPECT_TRUE(Bars.rgstate[0] & STATE_SYSTEM_INVISIBLE);

  // A click in the second column, second row.
  Click(List, W + 5, H + 2);
  EXPECT_EQ(List->ItemIndex(), Rows + 1);
  EXPECT_EQ(List->ItemAtPos({W + 5, H + 2}, true), Rows + 1);
  EXPECT_EQ(List->ItemAtPos({5, Rows * H + 1}, true), -1); // below the last row

  // Right moves to the same row of the next column, bringing it in view.
  Headless::PressKey(VK_RIGHT);
  EXPECT_EQ(List->ItemIndex(), 2 * Rows + 1);
  EXPECT_EQ(List->TopIndex(), Rows);
  EXPECT_EQ(List->ItemRect(2 * Rows + 1).Left, W);
  Headless::PressKey(VK_LEFT);
  EXPECT_EQ(List->ItemIndex(), Rows + 1);
  EXPECT_EQ(List->TopIndex(), Rows);

  // The bar's right arrow scrolls one column.
  GetScrollBarInfo(List->Handle(), OBJID_HSCROLL, &Bars);
  ASSERT_FALSE(Bars.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  const RECT Bar = Bars.rcScrollBar;
  // Released as soon as the bar's tracking loop waits, so it does not repeat.
  Headless::MoveMouse(Bar.Right - Bars.dxyLineButton / 2, (Bar.Top + Bar.Bottom) / 2);
  Headless::WhenIdle([] { InjectMouseButton(0, false); });
  Headless::PressMouse(0);
  Headless::Advance(GetDoubleClickTime() + 1);
  EXPECT_EQ(List->TopIndex(), 2 * Rows);
  EXPECT_EQ(GetScrollPos(List->Handle(), SB_HORZ), 2);
  Click(List, W + 5, 2);
  EXPECT_EQ(List->ItemIndex(), 3 * Rows);
  Send(WM_HSCROLL, SB_RIGHT);
  EXPECT_EQ(List->ItemRect(29).Right, 2 * W); // the last column stays in view
  Send(WM_HSCROLL, SB_PAGELEFT);
  EXPECT_EQ(List->TopIndex() % Rows, 0);

  // A set column width fits as many columns as the client takes.
  Send(WM_HSCROLL, SB_LEFT);
  Send(LB_SETCOLUMNWIDTH, 30);
  EXPECT_EQ(List->ItemRect(Rows), (TRect{30, 0, 60, H}));
  Info.fMask = SIF_ALL;
  GetScrollInfo(List->Handle(), SB_HORZ, &Info);
  EXPECT_EQ(Info.nPage, UINT(List->ClientWidth() / 30));

  // Back to one column: items stack again, Right does nothing.
  List->SetColumns(0);
  Process();
  EXPECT_FALSE(GetWindowLong(List->Handle(), GWL_STYLE) & LBS_MULTICOLUMN);
  EXPECT_EQ(List->ItemRect(List->TopIndex() + 1).Top, H);
  const Integer Before = List->ItemIndex();
  Headless::PressKey(VK_RIGHT);
  EXPECT_EQ(List->ItemIndex(), Before);
}

// Tab stops in dialog units (a quarter of the average character width):
// the text after a tab starts on the next stop.
TEST_F(ListBoxTest, TabWidthSetsTheTabStopsOfTheItemTexts) {
  List->Items()->Add("\tЖЖЖ");
  List->SetTabWidth(40);
  EXPECT_TRUE(GetWindowLong(List->Handle(), GWL_STYLE) & LBS_USETABSTOPS);
  TCanvas* C = List->Canvas();
  C->Font()->Assign(List->Font());
  const Integer Ave =
      (C->TextWidth("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
  const Integer Stop = 2 + 40 * Ave / 4, TextEnd = Stop + C->TextWidth("ЖЖЖ");
  auto InkBetween = [&](Integer From, Integer To) {
    for (Integer X = From; X < To; ++X)
      for (Integer Y = 1; Y < List->ItemHeight() - 1; ++Y)
        if (Pixel(List, X, Y) == ColorToRGB(clWindowText)) return true;
    return false;
  };
  EXPECT_FALSE(InkBetween(0, Stop));
  EXPECT_TRUE(InkBetween(Stop, TextEnd));
  // Only evenly spaced stops are kept; a list of several is refused.
  const Integer Stops[] = {8, 16};
  EXPECT_EQ(Send(LB_SETTABSTOPS, 2, LPARAM(Stops)), 0);
  EXPECT_EQ(Send(LB_SETTABSTOPS, 1, LPARAM(Stops)), 1);
  const Integer Near = 2 + 8 * Ave / 4;
  EXPECT_FALSE(InkBetween(0, Near));
  EXPECT_TRUE(InkBetween(Near, Near + C->TextWidth("ЖЖЖ")));
  EXPECT_FALSE(InkBetween(Near + C->TextWidth("ЖЖЖ") + 1, Stop));
  List->SetTabWidth(0);
  EXPECT_FALSE(GetWindowLong(List->Handle(), GWL_STYLE) & LBS_USETABSTOPS);
}

TEST_F(ListBoxTest, OwnerDrawFixedGetsEveryVisibleItemWithItsState) {
  List->SetStyle(lbOwnerDrawFixed);
  List->SetItemHeight(20);
  List->SetOnDrawItem(TDrawItemEvent(this, &ListBoxTest::Draw));
  Fill({"x", "y", "z"});
  List->SetFocus();
  ClickItem(1);
  Drawn.clear();
  List->Invalidate();
  Process();
  ASSERT_EQ(Drawn.size(), 3u);
  EXPECT_EQ(Drawn[1].Rect, (TRect{0, 20, List->ClientWidth(), 40}));
  EXPECT_TRUE(Drawn[1].State.Contains(odSelected));
  EXPECT_TRUE(Drawn[1].State.Contains(odFocused));
  EXPECT_FALSE(Drawn[0].State.Contains(odSelected));
}

TEST_F(ListBoxTest, OwnerDrawVariableMeasuresEachItemAndAgainOnStyleChange) {
  List->SetOnMeasureItem(TMeasureItemEvent(this, &ListBoxTest::MeasureByIndex));
  List->SetOnDrawItem(TDrawItemEvent(this, &ListBoxTest::Draw));
  Fill({"a", "b", "c"});
  EXPECT_EQ(List->ItemRect(2).Top, 2 * List->ItemHeight()); // standard: one height
  List->SetStyle(lbOwnerDrawVariable);
  Process();
  EXPECT_EQ(List->ItemRect(1), (TRect{0, 10, List->ClientWidth(), 25}));
  EXPECT_EQ(List->ItemRect(2).Top, 25);
  EXPECT_EQ(Send(LB_GETITEMHEIGHT, 2), 20);
  List->Items()->Add("d");
  EXPECT_EQ(List->ItemRect(3).Height(), 25);
  EXPECT_EQ(List->ItemAtPos({5, 30}, true), 2);
}

TEST_F(ListBoxTest, VirtualItemsComeFromTheDataEvent) {
  List->SetStyle(lbVirtual);
  List->SetOnData(TLBGetDataEvent(this, &ListBoxTest::Data));
  List->SetCount(1000);
  EXPECT_EQ(Send(LB_GETCOUNT), 1000);
  EXPECT_EQ(List->Items()->Strings(999), "item 999");
  EXPECT_EQ(Send(LB_ADDSTRING, 0, LPARAM("no")), LB_ERR);
  Headless::PressKey(VK_END);
  EXPECT_EQ(List->ItemIndex(), 999);
  List->SetOnDataObject(TLBGetDataObjectEvent(this, &ListBoxTest::DataObject));
  List->SetOnDataFind(TLBFindDataEvent(this, &ListBoxTest::DataFind));
  EXPECT_EQ(List->Items()->Objects(7), &Seventh);
  EXPECT_EQ(Send(LB_FINDSTRING, WPARAM(-1), LPARAM("item 42")), 42);
  EXPECT_EQ(Send(LB_FINDSTRING, WPARAM(-1), LPARAM("nothing")), LB_ERR);
  // Fewer items: the top row comes back among them.
  ASSERT_GT(List->TopIndex(), 0);
  List->SetCount(5);
  EXPECT_EQ(List->TopIndex(), 0);
  EXPECT_EQ(List->ItemIndex(), -1);
}

// A list box of another class, so that its background is erased before
// each paint: what the plain list box shows without its erase must match.
class TErasedListBox : public TListBox {
  GW_CLASS(TErasedListBox, TListBox)

public:
  using TListBox::TListBox;
};

// A list box of another class whose items draw nothing of their own.
class TBlankItemsListBox : public TListBox {
  GW_CLASS(TBlankItemsListBox, TListBox)

public:
  using TListBox::TListBox;

protected:
  void DrawItem(Integer, TRect, TOwnerDrawState) override {}
};

} // namespace

GW_DEFINE_CLASS(TErasedListBox) {}
GW_DEFINE_CLASS(TBlankItemsListBox) {}

namespace {

// The plain list box skips its erase: each of its looks is compared, pixel
// for pixel, with the same list box erased first; owner-drawn items and
// other classes' item drawing keep the erase.
TEST_F(ListBoxTest, APlainListCoversItsClientWithoutTheEraseOthersKeepIt) {
  struct TCase {
    const char* Name;
    std::function<void(TListBox*)> Set;
  };
  const auto Items = [](Integer N) {
    return [N](TListBox* L) {
      for (Integer I = 0; I < N; ++I)
        L->Items()->Add("item " + std::to_string(I));
    };
  };
  const TCase Cases[] = {
      {"empty", [](TListBox*) {}},
      {"space below the items", Items(3)},
      {"more items than fit, scrolled down",
       [&](TListBox* L) {
         Items(40)(L);
         L->SetTopIndex(7);
       }},
      {"selected",
       [&](TListBox* L) {
         Items(4)(L);
         L->SetItemIndex(2);
       }},
      {"disabled",
       [&](TListBox* L) {
         Items(4)(L);
         L->SetEnabled(false);
       }},
      {"columns",
       [&](TListBox* L) {
         Items(30)(L);
         L->SetColumns(3);
       }},
      {"scrolled sideways",
       [&](TListBox* L) {
         Items(4)(L);
         L->SetScrollWidth(600);
         SendMessage(L->Handle(), WM_HSCROLL, SB_RIGHT, 0);
       }},
      {"virtual",
       [](TListBox* L) {
         L->SetStyle(lbVirtual);
         L->SetOnData(TLBGetDataEvent(
             +[](TWinControl*, Integer I, String& S) { S = "v" + std::to_string(I); }));
         L->SetCount(3);
       }},
      {"rows lower than their text",
       [&](TListBox* L) {
         Items(12)(L);
         L->SetItemHeight(6);
       }},
      {"tabs in an item",
       [](TListBox* L) {
         L->Items()->Add("a\tb");
         L->Items()->Add("plain");
         L->SetTabWidth(8);
       }},
      {"owner-drawn, nothing drawn",
       [&](TListBox* L) {
         Items(3)(L);
         L->SetStyle(lbOwnerDrawFixed);
         L->SetOnDrawItem(TDrawItemEvent(+[](TWinControl*, Integer, TRect, TOwnerDrawState) {}));
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto* Plain = NewChild<TListBox>(Form, {170, 10, 290, 110});
    auto* Erased = NewChild<TErasedListBox>(Form, {170, 120, 290, 220});
    Case.Set(Plain);
    Case.Set(Erased);
    Process();
    const std::vector<COLORREF> Shown = RepaintedClient(Plain);
    EXPECT_EQ(std::count(Shown.begin(), Shown.end(), Magenta), 0);
    EXPECT_TRUE(Shown == RepaintedClient(Erased));
    delete Plain;
    delete Erased;
  }
  auto* Blank = NewChild<TBlankItemsListBox>(Form, {170, 10, 290, 110});
  Items(3)(Blank);
  Process();
  const std::vector<COLORREF> Shown = RepaintedClient(Blank);
  EXPECT_EQ(std::count(Shown.begin(), Shown.end(), Magenta), 0);
  EXPECT_EQ(Shown.front(), ColorToRGB(clWindow));
}

// A plain list box draws its items without messages unless its window
// procedure is replaced: then each item drawn passes it as CN_DRAWITEM.
TEST_F(ListBoxTest, AReplacedWindowProcedureSeesEveryItemDrawn) {
  Fill({"one", "two", "three"});
  struct TSpy {
    TWndMethod Old;
    Integer Items = 0;
    void Proc(TMessage& Message) {
      Items += Message.Msg == CN_DRAWITEM;
      Old(Message);
    }
  } Spy{List->WindowProc()};
  List->SetWindowProc(TWndMethod(&Spy, &TSpy::Proc));
  RedrawWindow(List->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  List->SetWindowProc(Spy.Old);
  EXPECT_EQ(Spy.Items, 3);
}

TEST_F(ListBoxTest, ClassicLookSelectionFocusAndEdge) {
  Fill({"WWWW", "MMMM"});
  ClickItem(0);
  EXPECT_EQ(Pixel(List, List->ClientWidth() - 5, List->ItemHeight() / 2), ColorToRGB(clHighlight));
  EXPECT_EQ(Pixel(List, List->ClientWidth() - 5, List->ItemHeight() + 3), ColorToRGB(clWindow));
  const TPoint Outer = List->ClientToScreen({-2, -2});
  EXPECT_EQ(Headless::ScreenPixel(Outer.X, Outer.Y), ColorToRGB(clBtnShadow));
  // The focus rectangle's dots on the selected item's edge.
  bool Dotted = false;
  for (Integer X = 0; X < 20; ++X)
    Dotted |= Pixel(List, X, 0) != ColorToRGB(clHighlight);
  EXPECT_TRUE(Dotted);
}

} // namespace
