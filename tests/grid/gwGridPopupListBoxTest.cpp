// The grid drop-down and its list box, opened under a column header of a
// shown table view: the list's size from its lines and limits, with a
// scroll bar that widens it; lines clicked, checked and pressed with the
// real mouse; Enter, Space and Esc; what a checked line looks like.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/gwLookAndFeelPainters.h"
#include "grid/gwGridPopup.h"
#include "grid/gwGridTableParts.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ListBoxes.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinApi.h"
#include "platform/windows/WinMessages.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

// Odd lines carry a check box.
class TOddLinesCheckListBox : public TgwGridPopupListBox {
  GW_CLASS(TOddLinesCheckListBox, TgwGridPopupListBox)

public:
  using TgwGridPopupListBox::TgwGridPopupListBox;
  bool IsCheckable(Integer Index) const override { return Index % 2 == 1; }
};

// A drop-down holding one list, sized around it before it drops down.
class TListDropDown : public TgwCustomGridPopup {
  GW_CLASS(TListDropDown, TgwCustomGridPopup)

public:
  explicit TListDropDown(TgwCustomGridView* AGridView)
      : TgwCustomGridPopup(AGridView), List(new TOddLinesCheckListBox(this)) {}
  void Popup() override {
    List->AdjustSize();
    List->SetBounds(SideInset(0), SideInset(1), List->Width(), List->Height());
    SetBounds(Left(), Top(), List->Width() + HorzInsetTotal(), List->Height() + VertInsetTotal());
    TgwCustomGridPopup::Popup();
  }
  TOddLinesCheckListBox* List;
};

} // namespace

GW_DEFINE_CLASS(TOddLinesCheckListBox) {}
GW_DEFINE_CLASS(TListDropDown) {}

namespace {

class gwGridPopupListBoxTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    AddColumn(View, "TVName", "String")->SetCaption("Name");
    View->Columns(0)->SetWidth(30);
    FillRows(View, {{"a"}});
    View->OptionsView()->SetGroupByBox(false);
    Form->SetBounds(0, 0, 600, 400);
    Form->Show();
    Process();
    DropDown = new TListDropDown(View);
    for (const char* Line : {"zero", "one", "two", "three", "four", "five", "six", "seven"})
      List()->Items()->Add(Line);
    List()->SetOnItemClick(
        TgwGridPopupListBoxItemClickEvent(this, &gwGridPopupListBoxTest::LineClicked));
  }
  void TearDown() override {
    delete DropDown;
    gwGridTableViewTest::TearDown();
  }
  TOddLinesCheckListBox* List() const { return DropDown->List; }
  TgwGridColumnHeaderViewInfo* Header() const {
    return View->TableViewInfo()->HeaderViewInfo()->Items(0);
  }
  void Open() {
    DropDown->SetOwner(Header());
    DropDown->Popup();
    Process();
  }
  Integer WidestLine() const {
    Integer Widest = 0;
    TgwCanvas* Canvas = List()->InnerListBox()->GwCanvas();
    for (Integer I = 0; I < List()->Items()->Count(); ++I)
      Widest = std::max(Widest, Canvas->MeasureTextWidth(List()->Items()->Strings(I)));
    return Widest;
  }
  // The screen point in the middle of a line, Dx from its left.
  TPoint LinePoint(Integer Index, Integer Dx = -1) const {
    const TRect R = List()->ItemRect(Index);
    return At(List(), Dx < 0 ? (R.Left + R.Right) / 2 : R.Left + Dx, (R.Top + R.Bottom) / 2);
  }
  void ClickLine(Integer Index) {
    const TPoint P = LinePoint(Index);
    Headless::Click(P.X, P.Y);
    Process();
  }

  TgwGridTableView* View = nullptr;
  TListDropDown* DropDown = nullptr;
  std::vector<Integer> Clicked;

private:
  void LineClicked(TgwGridPopupListBox*, Integer Index) { Clicked.push_back(Index); }
};

TEST_F(gwGridPopupListBoxTest, TheListFitsItsLinesAndAScrollBarWidensItPastTheRowLimit) {
  struct TCase {
    Integer Limit;
    bool Checks;
    Integer Rows;
    bool Bar;
  };
  for (const TCase& Case : {TCase{0, false, 8, false}, TCase{8, false, 8, false},
                            TCase{5, false, 5, true}, TCase{5, true, 5, true}}) {
    SCOPED_TRACE(Case.Limit);
    List()->SetShownItemLimit(Case.Limit);
    List()->SetShowChecks(Case.Checks);
    Open();
    ASSERT_TRUE(DropDown->Visible());
    const Integer RowHeight = List()->ItemHeight();
    EXPECT_EQ(RowHeight, List()->ItemHeightNeeded());
    EXPECT_EQ(List()->Height(), Case.Rows * RowHeight);
    const Integer CheckColumn =
        Case.Checks ? View->LookAndFeelPainter()->CheckBoxExtent().cx + 4 : 0;
    const Integer Bar = Case.Bar ? gwScrollBarThickness().cx : 0;
    EXPECT_EQ(List()->Width(), std::max(WidestLine() + 4 + CheckColumn + Bar,
                                        Header()->Width() - DropDown->HorzInsetTotal()));
    // The bar takes its width from the list, not from the text.
    TgwInnerListBox* Inner = List()->InnerListBox();
    EXPECT_EQ((GetWindowLong(Inner->Handle(), GWL_STYLE) & WS_VSCROLL) != 0, Case.Bar);
    EXPECT_EQ(Inner->ClientWidth(), List()->Width() - Bar);
    EXPECT_GE(Inner->ClientWidth(), WidestLine() + 4 + CheckColumn);
    DropDown->ClosePopup();
    Process();
  }
}

TEST_F(gwGridPopupListBoxTest, ANarrowListGrowsToItsOwnerAndAWidthLimitCutsAWideOne) {
  List()->Items()->Clear();
  List()->Items()->Add("x");
  Open();
  EXPECT_EQ(List()->MinWidth(), Header()->Width() - DropDown->HorzInsetTotal());
  EXPECT_EQ(List()->Width(), List()->MinWidth());
  EXPECT_EQ(DropDown->Width(), Header()->Width());
  DropDown->ClosePopup();
  Process();
  List()->Items()->Add("a line far wider than the column it drops down from");
  List()->SetShownWidthLimit(150);
  Open();
  EXPECT_EQ(List()->Width(), 150);
}

TEST_F(gwGridPopupListBoxTest, ClicksCheckCheckableLinesAndCloseOnOthers) {
  List()->SetShowChecks(true);
  Open();
  ClickLine(1);
  ClickLine(3);
  EXPECT_TRUE(DropDown->Visible());
  EXPECT_EQ(List()->CheckedIndexes(), (std::vector<Integer>{1, 3}));
  ClickLine(1);
  EXPECT_EQ(List()->CheckedIndexes(), (std::vector<Integer>{3}));
  // Pressed on one checkable line and released on another: no click.
  const TPoint From = LinePoint(5);
  const TPoint To = LinePoint(7);
  Headless::MoveMouse(From.X, From.Y);
  Headless::PressMouse();
  EXPECT_EQ(List()->PressedEntryIndex(), 5);
  Headless::MoveMouse(To.X, To.Y);
  EXPECT_EQ(List()->PressedEntryIndex(), -1);
  EXPECT_EQ(List()->HotEntryIndex(), 7);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(List()->CheckedIndexes(), (std::vector<Integer>{3}));
  EXPECT_EQ(Clicked, (std::vector<Integer>{1, 3, 1}));
  // A plain line closes the drop-down; its owner goes back to normal.
  ClickLine(2);
  EXPECT_FALSE(DropDown->Visible());
  EXPECT_EQ(Clicked.back(), 2);
  EXPECT_EQ(Header()->State(), gcsNormal);
  // Switching the checks off and on empties them.
  List()->SetShowChecks(false);
  List()->SetShowChecks(true);
  EXPECT_TRUE(List()->CheckedIndexes().empty());
}

TEST_F(gwGridPopupListBoxTest, EnterAndSpaceClickTheFocusedLineAndEscCloses) {
  List()->SetShowChecks(true);
  Open();
  ASSERT_TRUE(List()->InnerListBox()->Focused());
  // The first Down focuses the first line.
  Headless::PressKey(VK_DOWN);
  Headless::PressKey(VK_DOWN);
  Headless::PressKey(VK_SPACE);
  EXPECT_EQ(List()->ItemIndexValue(), 1);
  EXPECT_TRUE(List()->Checked(1));
  Headless::PressKey(VK_RETURN);
  EXPECT_FALSE(List()->Checked(1));
  EXPECT_TRUE(DropDown->Visible());
  Headless::PressKey(VK_ESCAPE);
  Process();
  EXPECT_FALSE(DropDown->Visible());
  EXPECT_EQ(Clicked, (std::vector<Integer>{1, 1}));
  // Open again on the same line: Enter on a plain one closes.
  Open();
  EXPECT_EQ(List()->ItemIndexValue(), 1);
  Headless::PressKey(VK_DOWN);
  Headless::PressKey(VK_RETURN);
  Process();
  EXPECT_FALSE(DropDown->Visible());
  EXPECT_EQ(Clicked.back(), 2);
}

TEST_F(gwGridPopupListBoxTest, ACheckedLineIsHighlightedBesideItsCheckColumn) {
  List()->SetShowChecks(true);
  List()->SetCheckedIndexes({3});
  Open();
  const HWND Inner = List()->InnerListBox()->Handle();
  const TRect Checked = List()->InnerListBox()->ItemRect(3);
  const TRect Plain = List()->InnerListBox()->ItemRect(5);
  const Integer TextX = List()->CheckColumnWidth() + 1;
  EXPECT_EQ(Headless::ClientPixel(Inner, TextX, Checked.Top + Checked.Height() / 2),
            ColorToRGB(clHighlight));
  EXPECT_EQ(Headless::ClientPixel(Inner, TextX, Plain.Top + Plain.Height() / 2),
            ColorToRGB(clWindow));
  // The check column keeps the list's colour.
  EXPECT_EQ(Headless::ClientPixel(Inner, 1, Checked.Top + Checked.Height() / 2),
            ColorToRGB(clWindow));
}

} // namespace
