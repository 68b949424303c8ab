// The filter control on screen: its measures, the parts a point hits, what
// rows of each kind paint, hot tracking by the real mouse, scrolling, and
// the properties a form description keeps.

#include "filtercontrol/gwFilterControl.h"

#include <gtest/gtest.h>

#include "core/gwGeometry.h"
#include "editors/framework/gwFormats.h"
#include "gwFilterControlTestSupport.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Canvas.h"
#include "platform/windows/HeadlessTesting.h"

using namespace gwFilterControl;

class gwFilterControlViewTest : public gwFilterControlOnFormTest {
protected:
  TgwFilterControlViewInfo* View() const { return Control->ViewInfo(); }
  TgwConditionViewInfo* AddRow(Integer AItem, TgwFilterControlOperator AOperator) {
    Control->AddCondition(nullptr);
    auto* Row = As<TgwConditionViewInfo>(Control->FocusedRow());
    Row->SetItemIndex(AItem);
    Row->SetOperator(AOperator);
    Control->LayoutChanged();
    return Row;
  }
  Integer TextWidth(TFont* Font, const String& Text) { return View()->TextSize(Font, Text).cx; }
  // Pixels of AColor (near enough: text is smoothed) inside R.
  Integer Ink(const TRect& R, TColor AColor) {
    const COLORREF Want = ColorToRGB(AColor);
    Integer Count = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X) {
        const COLORREF Got = Pixel(Control, X, Y);
        Count += std::abs(Integer(GetRValue(Got)) - Integer(GetRValue(Want))) < 60 &&
                 std::abs(Integer(GetGValue(Got)) - Integer(GetGValue(Want))) < 60 &&
                 std::abs(Integer(GetBValue(Got)) - Integer(GetBValue(Want))) < 60;
      }
    return Count;
  }
};

TEST_F(gwFilterControlViewTest, RowsMeasureByTheirFonts) {
  Control->SetLinkComponent(Link);
  TgwConditionViewInfo* Row = AddRow(siName, fcopEqual);
  Process();
  TgwCanvas* Canvas = Control->MeasureCanvas();
  Integer Line = View()->TextSize(Control->Font(), "Qq").cy;
  for (Integer I = 0; I < 3; ++I)
    Line = std::max(Line, Canvas->FontLineHeight(Control->PartFont(I)));
  EXPECT_GE(View()->RowHeight(), Line * 3 / 2);
  EXPECT_LE(View()->RowHeight(), Line * 3); // the value's own height may add a frame
  EXPECT_EQ(View()->MinValueWidth(), 12 * TextWidth(Control->Font(), "0"));

  TgwGroupViewInfo* Root = Control->Root();
  EXPECT_EQ(Root->ButtonRect().Width(), TextWidth(Control->Font(), "Filter00"));
  EXPECT_EQ(Row->ButtonRect().Width(), 3 * TextWidth(Control->Font(), "0"));
  EXPECT_EQ(Row->ButtonRect().Height(), View()->RowHeight() - 4);
  EXPECT_EQ(Row->ButtonRect().Left, Row->RowRect().Left + View()->RowHeight() + 4);
  EXPECT_EQ(Row->ItemRect().Left, Row->ButtonRect().Right + 8);
  EXPECT_EQ(Row->ItemRect().Width(), TextWidth(Control->FontItem(), "Name") + 2);
  EXPECT_EQ(Row->OperatorRect().Left, Row->ItemRect().Right + 8);
  EXPECT_EQ(Row->Values(0).Rect.Left, Row->OperatorRect().Right + 8);
  EXPECT_EQ(View()->AddConditionRect().Top - Row->RowRect().Bottom, 2);

  // Focusing a value makes it active: at least twelve "0" wide.
  Control->SetFocus();
  Control->SetFocusPart(fhpValue, 0);
  EXPECT_GE(Row->Values(0).Rect.Width(), View()->MinValueWidth());
}

// Every part of a row answers a point inside it; points elsewhere answer
// the row with no part, or nothing outside the rows.
TEST_F(gwFilterControlViewTest, HitTestingFindsEveryPart) {
  Control->SetLinkComponent(Link);
  TgwConditionViewInfo* In = AddRow(siAge, fcopInList);
  In->AddValue();
  Control->LayoutChanged();
  const auto Centre = [](const TRect& R) {
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  };
  struct TCase {
    const char* Name;
    TPoint Point;
    TgwFilterControlHitPart Part;
    TgwCustomRowViewInfo* Row;
    Integer ValueIndex;
  };
  const TCase Cases[] = {
      {"root button", Centre(Control->Root()->ButtonRect()), fhpRowButton, Control->Root(), -1},
      {"junction", Centre(Control->Root()->JunctionRect()), fhpBoolOperator, Control->Root(), -1},
      {"root caption", Centre(Control->Root()->CaptionRect()), fhpNone, Control->Root(), -1},
      {"row button", Centre(In->ButtonRect()), fhpRowButton, In, -1},
      {"item", Centre(In->ItemRect()), fhpItem, In, -1},
      {"operator", Centre(In->OperatorRect()), fhpOperator, In, -1},
      {"first value", Centre(In->Values(0).Rect), fhpValue, In, 0},
      {"second value", Centre(In->Values(1).Rect), fhpValue, In, 1},
      {"add value", Centre(In->AddValueRect()), fhpAddValue, In, -1},
      {"add condition", Centre(View()->AddConditionRect()), fhpAddCondition, In, -1},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TgwFilterControlHitTestInfo Info;
    View()->HitTest({ssShift}, Case.Point, Info);
    EXPECT_EQ(Info.HitPart, Case.Part);
    EXPECT_EQ(Info.Row, Case.Row);
    EXPECT_EQ(Info.ValueIndex, Case.ValueIndex);
    EXPECT_TRUE(Info.Shift.Contains(ssShift));
  }
}

// A list row draws "(", ", " between its values, ")" and a "+" button; a
// range row draws "and" between its two values and no button.
TEST_F(gwFilterControlViewTest, ListAndRangeRowsPaintTheirPunctuation) {
  Control->SetLinkComponent(Link);
  TgwConditionViewInfo* In = AddRow(siAge, fcopInList);
  In->Values(0) = {1, "1"};
  In->AddValue();
  In->Values(1) = {2, "2"};
  TgwConditionViewInfo* Range = AddRow(siAge, fcopBetween);
  Range->Values(0) = {3, "3"};
  Range->Values(1) = {4, "4"};
  Control->FocusRow(Control->Root());
  Control->LayoutChanged();
  Process();
  const TRect& Open = In->OperatorRect();
  const TRect& First = In->Values(0).Rect;
  const TRect& Second = In->Values(1).Rect;
  EXPECT_GT(Ink({Open.Right, Open.Top, First.Left, Open.Bottom}, clBlue), 0) << "(";
  EXPECT_GT(Ink({First.Right, First.Top, Second.Left, First.Bottom}, clBlue), 0) << ", ";
  EXPECT_GT(Ink({Second.Right, Second.Top, In->AddValueRect().Left, Second.Bottom}, clBlue), 0)
      << ")";
  EXPECT_FALSE(gwRectHasNoArea(In->AddValueRect()));
  EXPECT_EQ(In->AddValueRect().Left, Second.Right + TextWidth(Control->FontValue(), ")0"));
  EXPECT_GT(Ink(In->AddValueRect(), clBtnText), 0) << "+";

  const TRect& Low = Range->Values(0).Rect;
  const TRect& High = Range->Values(1).Rect;
  EXPECT_GT(Ink({Low.Right, Low.Top, High.Left, Low.Bottom}, clMaroon), 0) << "and";
  EXPECT_TRUE(gwRectHasNoArea(Range->AddValueRect()));
  EXPECT_EQ(High.Left - Low.Right, TextWidth(Control->FontValue(), "and") + 8);
}

TEST_F(gwFilterControlViewTest, WithoutALinkTheRootIsDisabledAndTheFocusFramesTheClient) {
  Control->SetFocus();
  Process();
  EXPECT_FALSE(View()->Enabled());
  EXPECT_EQ(Control->Root()->ButtonState(), gwbsDisabled);
  EXPECT_EQ(View()->AddConditionState(), gwbsDisabled);
  TRect Inner;
  Control->InnerClientBounds(Inner);
  EXPECT_TRUE(gwRectsEqual(View()->FocusRect(), gwGrowRect(Inner, -2, -2)));
  // The dotted frame shows on its top edge, where the background is plain.
  const TRect& F = View()->FocusRect();
  Integer Changed = 0;
  for (Integer X = F.Left + 150; X < F.Left + 170; ++X)
    Changed += Pixel(Control, X, F.Top) != ColorToRGB(clBtnFace);
  EXPECT_GT(Changed, 0);
  EXPECT_GT(Ink(Control->Root()->JunctionRect(), clRed), 0);
  // A disabled control draws its text embossed: highlight and shadow.
  Control->SetEnabled(false);
  Process();
  EXPECT_EQ(Ink(Control->Root()->JunctionRect(), clRed), 0);
  EXPECT_GT(Ink(Control->Root()->JunctionRect(), clBtnShadow), 0);
}

// A row two levels down whose parent is not the last child of its group
// draws the parent's line through its whole height.
TEST_F(gwFilterControlViewTest, LevelLinesJoinTheRowsOfAGroup) {
  Control->SetLinkComponent(Link);
  AddRow(siName, fcopLike);
  Control->AddGroup();                    // group A in the root, with a condition
  Control->AddCondition(nullptr);         // a second condition in A
  Control->AddCondition(Control->Root()); // then a last condition in the root
  Control->FocusRow(Control->Root());
  Control->LayoutChanged();
  Process();
  auto* Group = As<TgwGroupViewInfo>(Control->Rows(2));
  TgwCustomRowViewInfo* Inner = Group->Children(0);
  ASSERT_EQ(Inner->Level(), 2);
  ASSERT_FALSE(Group->IsLastChild());
  const Integer X = Control->Root()->ButtonRect().Left + Inner->ButtonRect().Width() / 2;
  Integer Dark = 0;
  for (Integer Y = Inner->RowRect().Top; Y < Inner->RowRect().Bottom; ++Y)
    Dark += Pixel(Control, X, Y) == ColorToRGB(cl3DDkShadow);
  EXPECT_EQ(Dark, (Inner->RowRect().Height() + 1) / 2);

  Control->SetShowLevelLines(false);
  Process();
  Dark = 0;
  for (Integer Y = Inner->RowRect().Top; Y < Inner->RowRect().Bottom; ++Y)
    Dark += Pixel(Control, X, Y) == ColorToRGB(cl3DDkShadow);
  EXPECT_EQ(Dark, 0);
}

TEST_F(gwFilterControlViewTest, TheMouseMakesPartsHotOnlyWhenTrackingIsAllowed) {
  Control->SetLinkComponent(Link);
  TgwConditionViewInfo* Row = AddRow(siName, fcopEqual);
  Process();
  const TRect Value = Row->Values(0).Rect;
  MoveTo(Control, Value.Left + 2, (Value.Top + Value.Bottom) / 2);
  EXPECT_EQ(Control->HotInfo().HitPart, fhpValue);
  EXPECT_EQ(Control->Cursor(), crHandPoint);
  EXPECT_GE(Row->Values(0).Rect.Width(), View()->MinValueWidth()) << "the hot value is active";
  MoveTo(Control, Row->ButtonRect().Left + 2, Row->ButtonRect().Top + 2);
  EXPECT_EQ(Row->ButtonState(), gwbsHot);
  MoveTo(Control, 490, 290);
  EXPECT_EQ(Row->ButtonState(), gwbsNormal);
  EXPECT_EQ(Control->Cursor(), crDefault);

  Control->SetHotTrackOnUnfocused(false);
  MoveTo(Control, Row->ButtonRect().Left + 2, Row->ButtonRect().Top + 2);
  EXPECT_EQ(Row->ButtonState(), gwbsNormal);
  EXPECT_EQ(Control->Cursor(), crDefault);
  MoveTo(Control, Value.Left + 2, (Value.Top + Value.Bottom) / 2);
  EXPECT_LT(Row->Values(0).Rect.Width(), View()->MinValueWidth());
}

TEST_F(gwFilterControlViewTest, ScrollingClampsAndGrowingBringsRowsBack) {
  Control->SetLinkComponent(Link);
  for (Integer I = 0; I < 30; ++I)
    AddRow(siName, fcopLike);
  Process();
  const Integer Visible = Control->ClientHeight() / View()->RowHeight();
  Control->SetTopRow(1000);
  EXPECT_EQ(Control->TopRow(), Control->RowCount() - Visible + 1);
  Control->SetTopRow(-5);
  EXPECT_EQ(Control->TopRow(), 0);
  Control->SetLeftPos(1000);
  EXPECT_EQ(Control->LeftPos(), std::max(0, View()->MaxRowWidth() - Control->ClientWidth() + 1));
  EXPECT_TRUE(Control->HasVisibleVertBar());

  Control->SetTopRow(20);
  Control->SetBounds(10, 10, 500, 2000);
  Process();
  TRect Inner;
  Control->InnerClientBounds(Inner);
  EXPECT_EQ(Control->TopRow(), 0);
  EXPECT_GE(Inner.Bottom - View()->AddConditionRect().Bottom, View()->RowHeight() + 2);
}

// AutoSize fits the control to the children it holds, never to its own
// scroll bars and size grip (fitted to the bar, it shrank to nothing): rows
// that bring the bars out, sizes and fonts leave it as it was set.
TEST_F(gwFilterControlViewTest, AutoSizeNeverFitsToTheScrollBars) {
  Control->SetLinkComponent(Link);
  Control->SetBounds(10, 10, 160, 90);
  Control->SetAutoSize(true);
  Process();
  EXPECT_EQ(Control->BoundsRect(), (TRect{10, 10, 170, 100}));
  for (Integer I = 0; I < 12; ++I)
    AddRow(siName, fcopLike);
  Process();
  EXPECT_TRUE(Control->HasVisibleVertBar());
  EXPECT_EQ(Control->BoundsRect(), (TRect{10, 10, 170, 100}));
  Control->SetBounds(10, 10, 120, 70);
  Control->Font()->SetHeight(-20);
  AddRow(siAge, fcopBetween);
  Process();
  EXPECT_TRUE(Control->HasVisibleHorzBar());
  EXPECT_EQ(Control->BoundsRect(), (TRect{10, 10, 130, 80}));
  // A child of its own still sizes it.
  auto* Child = NewChild<TWinControl>(Control, {5, 5, 300, 200});
  Process();
  EXPECT_GE(Control->Width(), 300);
  EXPECT_GE(Control->Height(), 200);
  delete Child;
}

// A part font is stored when it differs from the control font or from its
// own defaults; the null text only when it is not "<empty>", and one set
// before the window exists stays.
TEST_F(gwFilterControlViewTest, PropertiesAreStoredByTheirRules) {
  const TPropInfo* Info = GetPropInfo(Control->ClassType(), "FontValue");
  ASSERT_NE(Info, nullptr);
  EXPECT_FALSE(Info->IsStored(Control));
  Control->FontValue()->SetColor(clRed);
  EXPECT_TRUE(Info->IsStored(Control));
  Control->FontValue()->SetColor(clBlue);
  Control->FontValue()->SetStyle({fsBold});
  EXPECT_TRUE(Info->IsStored(Control));
  Control->FontValue()->SetStyle({});
  Control->Font()->SetHeight(Control->Font()->Height() - 3); // the parts follow
  EXPECT_EQ(Control->FontItem()->Height(), Control->Font()->Height());
  EXPECT_EQ(Control->FontItem()->Color(), clGreen);
  EXPECT_FALSE(Info->IsStored(Control));
  Control->FontValue()->SetName("Another");
  EXPECT_TRUE(Info->IsStored(Control));

  const TPropInfo* Null = GetPropInfo(Control->ClassType(), "NullString");
  EXPECT_FALSE(Null->IsStored(Control));
  auto* Early = new TgwFilterControl(Form);
  Early->SetNullString("(none)");
  EXPECT_TRUE(Null->IsStored(Early));
  Early->SetParent(Form);
  Process();
  EXPECT_EQ(Early->NullString(), "(none)");
}

// A change of the regional settings lays the values out again.
TEST_F(gwFilterControlViewTest, RegionalChangesLayTheValuesOutAgain) {
  Control->SetLinkComponent(Link);
  TgwConditionViewInfo* Row = AddRow(siName, fcopEqual);
  Row->Values(0) = {"x", "x"};
  Control->LayoutChanged();
  const Integer Narrow = Row->Values(0).Rect.Width();
  Row->Values(0).Value = "a much longer text"; // the layout keeps its place
  Row->Values(0).ValueText = "a much longer text";
  EXPECT_EQ(Row->Values(0).Rect.Width(), Narrow);
  gwFormatControllerInstance()->NotifySettingChange("intl");
  EXPECT_GT(Row->Values(0).Rect.Width(), Narrow);
}
