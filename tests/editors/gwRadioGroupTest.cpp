// The button group through the radio group, the radio button, and the radio
// group: grid layout, keys and clicks on real buttons, values, cells in a
// host, painting, form descriptions, the filter helper and registration.

#include "editors/gwRadioGroup.h"

#include <gtest/gtest.h>

#include "core/gwCanvas.h"
#include "core/gwDWMApi.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditRepository.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/gwEditorsUnits.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/FormText.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/Input.h"
#include "tests/editors/gwEditorFormTest.h"
#include "tests/support/editors/gwEditTestHost.h"

namespace {

// A host that activates the cell's editor on the press, as the grids do.
class TRadioPressHost : public TTestInplaceHost {
  GW_CLASS(TRadioPressHost, TTestInplaceHost)

public:
  using TTestInplaceHost::TTestInplaceHost;

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override {
    TTestInplaceHost::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft) EditWithMouse(X / CellWidth, Y / CellHeight, Shift, X, Y);
  }
};

// A stand-alone radio button that can pose as a group's.
class TTestRadioButton : public TgwRadioButton {
  GW_CLASS(TTestRadioButton, TgwRadioButton)

public:
  using TgwRadioButton::TgwRadioButton;
  bool IsGroupButton() const override { return AsGroupButton; }
  bool AsGroupButton = false;
};

struct TEventCounter {
  Integer Count = 0;
  void Call(TObject*) { ++Count; }
};

} // namespace

GW_DEFINE_CLASS(TRadioPressHost) {}
GW_DEFINE_CLASS(TTestRadioButton) {}

class gwRadioGroupTest : public EditorFormTest {
protected:
  gwRadioGroupTest() {
    EditorUnits.Add(gwDWMApiUnit());
    gwAddEditorsUnits(EditorUnits);
  }

  static void AddItems(TgwCustomRadioGroupProperties* P,
                       std::initializer_list<const char*> Captions) {
    for (const char* Caption : Captions)
      P->RadioItems()->AddItem()->SetCaption(Caption);
  }
  TgwRadioGroup* NewGroup(Integer Items, Integer Columns, TRect R = {10, 10, 310, 130}) {
    auto* Group = NewChild<TgwRadioGroup>(Form, R);
    Group->Properties()->SetColumns(Columns);
    for (Integer I = 0; I < Items; ++I) {
      TgwRadioGroupItem* Item = Group->Properties()->RadioItems()->AddItem();
      Item->SetCaption("Item " + IntToStr(I));
      Item->SetValue(I * 10);
    }
    Process();
    return Group;
  }
  static TgwGroupBoxButtonViewInfo* ButtonInfo(TgwCustomButtonGroup* G, Integer I) {
    return G->ButtonGroupViewInfo()->GroupButton(I);
  }
  static TPoint Center(TControl* C) { return {C->Width() / 2, C->Height() / 2}; }
};

// --- Button group: the grid -------------------------------------------------------------------

TEST_F(gwRadioGroupTest, EffectiveColumnsLeaveNoColumnEmpty) {
  const struct {
    Integer Items, Columns, Effective, Rows;
  } Cases[] = {{10, 4, 4, 3}, {5, 4, 3, 2}, {3, 1, 1, 3}, {2, 5, 2, 1}, {0, 3, 0, -1}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.Items << " in " << Case.Columns);
    TgwCustomButtonGroupProperties P(nullptr);
    P.SetColumns(Case.Columns);
    for (Integer I = 0; I < Case.Items; ++I)
      P.Items()->AddItem();
    EXPECT_EQ(P.EffectiveColumns(), Case.Effective);
    if (Case.Rows >= 0) {
      EXPECT_EQ(gwButtonGroupRowCount(&P), Case.Rows);
    }
  }
  TgwCustomButtonGroupProperties P(nullptr);
  for (Integer Value : {0, -4}) {
    P.SetColumns(Value);
    EXPECT_EQ(P.Columns(), 1);
  }
}

// Items run down each column; the radio group's columns are not balanced,
// and no step divides by a column count of zero.
TEST_F(gwRadioGroupTest, ButtonsRunDownTheColumns) {
  TgwRadioGroup* Ten = NewGroup(10, 4, {10, 10, 410, 130});
  std::vector<Integer> PerColumn(4);
  for (Integer I = 0; I < 10; ++I)
    ++PerColumn[std::size_t(ButtonInfo(Ten, I)->Column)];
  EXPECT_EQ(PerColumn, (std::vector<Integer>{3, 3, 3, 1}));

  TgwRadioGroup* Four = NewGroup(4, 3, {10, 140, 310, 240});
  EXPECT_EQ(Four->Properties()->EffectiveColumns(), 3);
  const Integer ColumnWidth = ButtonInfo(Four, 0)->Bounds.Width();
  for (Integer I = 0; I < 4; ++I) {
    EXPECT_EQ(ButtonInfo(Four, I)->Column, I / 2);
    EXPECT_EQ(ButtonInfo(Four, I)->Row, I % 2);
    // The child window sits where its view info says.
    EXPECT_EQ(Four->Buttons(I)->BoundsRect(), ButtonInfo(Four, I)->Bounds);
  }
  // The third column stays empty: every button ends before it.
  EXPECT_LE(ButtonInfo(Four, 3)->Bounds.Right, ButtonInfo(Four, 0)->Bounds.Left + 2 * ColumnWidth);

  TgwRadioGroup* Empty = NewGroup(0, 3, {320, 140, 420, 240});
  EXPECT_EQ(Empty->ButtonCount(), 0);
  EXPECT_EQ(Empty->ButtonGroupViewInfo()->ButtonCount(), 0);
  Empty->SetFocus();
  Process();
  Headless::PressKey(VK_DOWN);
  Process();
  EXPECT_EQ(Empty->ItemIndex(), -1);
}

// One button per item: an addition makes one at the end, a deletion frees
// exactly the deleted item's, and a batch brings the count once at its end.
TEST_F(gwRadioGroupTest, ItemChangesMakeAndFreeSingleButtons) {
  TgwRadioGroup* G = NewGroup(4, 2);
  std::vector<TWinControl*> Before;
  for (Integer I = 0; I < 4; ++I)
    Before.push_back(G->Buttons(I));
  G->Properties()->RadioItems()->AddItem()->SetCaption("Fifth");
  ASSERT_EQ(G->ButtonCount(), 5);
  for (Integer I = 0; I < 4; ++I)
    EXPECT_EQ(G->Buttons(I), Before[std::size_t(I)]);
  EXPECT_EQ(G->Buttons(4)->Caption(), "Fifth");

  G->Properties()->Items()->Delete(2);
  ASSERT_EQ(G->ButtonCount(), 4);
  EXPECT_EQ(G->Buttons(0), Before[0]);
  EXPECT_EQ(G->Buttons(1), Before[1]);
  EXPECT_EQ(G->Buttons(2), Before[3]);
  EXPECT_EQ(G->Buttons(2)->Caption(), "Item 3");

  G->Properties()->OpenUpdateBatch();
  AddItems(G->Properties(), {"a", "b", "c"});
  EXPECT_EQ(G->ButtonCount(), 4);
  G->Properties()->CloseUpdateBatch();
  ASSERT_EQ(G->ButtonCount(), 7);
  EXPECT_EQ(G->Buttons(6)->Caption(), "c");

  G->Properties()->Items()->Items(0)->SetCaption("First");
  EXPECT_EQ(G->Buttons(0)->Caption(), "First");
  G->Properties()->Items()->Items(1)->SetEnabled(false);
  EXPECT_FALSE(G->Buttons(1)->Enabled());
  G->Properties()->Items()->Clear();
  EXPECT_EQ(G->ButtonCount(), 0);
}

// 5 items in 3 columns: buttons 0-1, 2-3 and 4 down the columns. The
// group's navigation step, with the focus on a button; an arrow that moves
// is consumed.
TEST_F(gwRadioGroupTest, ArrowTableOfTheGrid) {
  TgwRadioGroup* G = NewGroup(5, 3);
  const struct {
    Integer From;
    Word Key;
    Integer To;
  } Cases[] = {{4, VK_DOWN, 4}, {3, VK_RIGHT, 3}, {4, VK_LEFT, 2},  {0, VK_UP, 0},
               {2, VK_UP, 2},   {0, VK_DOWN, 1},  {1, VK_RIGHT, 3}, {2, VK_RIGHT, 4},
               {3, VK_LEFT, 1}, {1, VK_DOWN, 1},  {3, VK_UP, 2},    {0, VK_LEFT, 0}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.From << " key " << Case.Key);
    G->Buttons(Case.From)->SetFocus();
    Process();
    ASSERT_EQ(G->FocusedButtonIndex(), Case.From);
    Word Key = Case.Key;
    G->ProcessNavigationKey(Key, {});
    Process();
    EXPECT_EQ(G->FocusedButtonIndex(), Case.To);
    if (Case.To != Case.From) {
      EXPECT_EQ(Key, 0);
    }
    // Entering a button by keyboard checks it.
    EXPECT_EQ(G->ItemIndex(), Case.To);
    EXPECT_EQ(G->EditValue().AsInteger(), Case.To * 10);
  }
  // Without a focused button nothing happens, not even the inherited step.
  NewGroup(1, 1, {320, 10, 420, 60})->SetFocus();
  Process();
  Word Key = VK_DOWN;
  G->ProcessNavigationKey(Key, {});
  EXPECT_EQ(Key, VK_DOWN);
  EXPECT_EQ(G->FocusedButtonIndex(), -1);
}

// Real arrows, stand-alone: each key moves once, by the grid, and the
// button it lands on takes the check; at an edge the check stays.
TEST_F(gwRadioGroupTest, ArrowKeysMoveOnceByTheGrid) {
  const struct {
    Integer Items, Columns;
    std::vector<Word> Keys;
    std::vector<Integer> Indexes;
  } Cases[] = {
      {3, 1, {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_UP, VK_UP}, {1, 2, 2, 1, 0, 0}},
      // 5 items in 3 columns: 0-1, 2-3 and 4 down the columns.
      {5,
       3,
       {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RIGHT, VK_LEFT, VK_UP},
       {2, 4, 4, 2, 3, 3, 1, 0}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.Items << " in " << Case.Columns);
    TgwRadioGroup* G = NewGroup(Case.Items, Case.Columns);
    G->SetItemIndex(0);
    G->SetFocus();
    Process();
    ASSERT_EQ(G->FocusedButtonIndex(), 0);
    for (std::size_t I = 0; I < Case.Keys.size(); ++I) {
      Headless::PressKey(Case.Keys[I]);
      Process();
      EXPECT_EQ(G->FocusedButtonIndex(), Case.Indexes[I]) << "key " << I;
      EXPECT_EQ(G->ItemIndex(), Case.Indexes[I]) << "key " << I;
    }
    EXPECT_EQ(G->EditValue().AsInteger(), Case.Indexes.back() * 10);
    delete G;
  }
}

// In place the group wants the arrows and moves by the grid.
TEST_F(gwRadioGroupTest, ArrowKeysMoveAmongTheButtonsInPlace) {
  auto* Host = NewChild<TRadioPressHost>(Form, {10, 150, 330, 250});
  Process();
  auto* P = static_cast<TgwRadioGroupProperties*>(
      Host->AddColumn(TgwRadioGroupProperties::StaticClass()));
  AddItems(P, {"a", "b", "c", "d"});
  P->SetColumns(2);
  auto* Edit = dynamic_cast<TgwRadioGroup*>(Host->Edit(0, 0));
  ASSERT_NE(Edit, nullptr);
  Process();
  // Nothing checked: the first button has the focus, unchecked in place.
  ASSERT_EQ(Edit->FocusedButtonIndex(), 0);
  EXPECT_EQ(Edit->ItemIndex(), -1);
  Headless::PressKey(VK_RIGHT);
  Process();
  EXPECT_EQ(Edit->FocusedButtonIndex(), 2);
  Headless::PressKey(VK_DOWN);
  Process();
  EXPECT_EQ(Edit->FocusedButtonIndex(), 3);
  EXPECT_EQ(Edit->ItemIndex(), -1);
}

// --- Radio group: values ------------------------------------------------------------------------

TEST_F(gwRadioGroupTest, ItemLookupByValueThenCaption) {
  TgwRadioGroupProperties P(nullptr);
  AddItems(&P, {"One", "Two", "Three"});
  P.RadioItems()->Items(0)->SetValue(1);
  P.RadioItems()->Items(2)->SetValue("x");
  const struct {
    const char* Name;
    Variant Value;
    Integer Index;
  } Cases[] = {{"1", Variant(1), 0},          {"'Two'", Variant("Two"), 1},
               {"'two'", Variant("two"), -1}, {"'x'", Variant("x"), 2},
               {"Null", Null(), -1},          {"'One'", Variant("One"), -1}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(P.ItemIndexOf(Case.Value), Case.Index);
    Variant Display;
    P.ConvertToDisplayValue(Case.Value, Display, false);
    EXPECT_EQ(Display.AsInteger(), Case.Index);
  }
  // Null matches the item without a value only when its caption is empty.
  P.RadioItems()->Items(1)->SetCaption("");
  EXPECT_EQ(P.ItemIndexOf(Null()), 1);
  P.SetDefaultCaption("(none)");
  EXPECT_EQ(WideToString(P.ValueToDisplayText(Variant(99))), "(none)");
  EXPECT_EQ(WideToString(P.ValueToDisplayText(Variant("x"))), "Three");
  EXPECT_TRUE(P.AreValuesEqual(Variant(7), Variant(8)));
  EXPECT_FALSE(P.AreValuesEqual(Variant(1), Variant("x")));
}

TEST_F(gwRadioGroupTest, ItemIndexClampsAndGivesValues) {
  TgwRadioGroup* G = NewGroup(3, 1);
  G->Properties()->RadioItems()->Items(0)->SetValue(5);
  G->Properties()->RadioItems()->Items(1)->SetValue(Null());
  G->Properties()->SetDefaultValue(0);
  G->SetItemIndex(10);
  EXPECT_EQ(G->ItemIndex(), 2);
  EXPECT_EQ(G->EditValue().AsInteger(), 20);
  EXPECT_TRUE(static_cast<TRadioButton*>(G->Buttons(2))->Checked());
  // A Null-valued item gives its caption.
  G->SetItemIndex(1);
  EXPECT_EQ(VarToStr(G->EditValue()), "Item 1");
  EXPECT_EQ(VarType(G->EditValue()), varString);
  G->SetItemIndex(-5);
  EXPECT_EQ(G->ItemIndex(), -1);
  EXPECT_EQ(VarType(G->EditValue()), varInteger);
  EXPECT_EQ(G->EditValue().AsInteger(), 0);
  for (Integer I = 0; I < 3; ++I)
    EXPECT_FALSE(static_cast<TRadioButton*>(G->Buttons(I))->Checked());
  // A value no item holds checks nothing.
  G->SetEditValue(Variant(7));
  EXPECT_EQ(G->ItemIndex(), -1);
  G->SetEditValue(Variant(20));
  EXPECT_EQ(G->ItemIndex(), 2);
}

// A click checks the item, fires OnClick once and sets the value; Space and
// the caption's accelerator reach the buttons too.
TEST_F(gwRadioGroupTest, ClicksCheckItemsAndClickOnce) {
  TgwRadioGroup* G = NewGroup(3, 3);
  G->SetCaption("&Choice");
  TEventCounter Clicks, Changes;
  G->SetOnClick(TNotifyEvent(&Clicks, &TEventCounter::Call));
  G->Properties()->SetOnEditValueChanged(TNotifyEvent(&Changes, &TEventCounter::Call));
  TControl* Second = G->Buttons(1);
  Click(Second, 8, Second->Height() / 2);
  Process();
  EXPECT_EQ(G->ItemIndex(), 1);
  EXPECT_EQ(G->EditValue().AsInteger(), 10);
  EXPECT_EQ(Clicks.Count, 1);
  EXPECT_EQ(Changes.Count, 1);
  EXPECT_TRUE(G->IsModified());
  // The checked button again changes nothing.
  Click(Second, 8, Second->Height() / 2);
  Process();
  EXPECT_EQ(Clicks.Count, 1);
  EXPECT_EQ(Changes.Count, 1);
  // Only the checked button is a tab stop.
  for (Integer I = 0; I < 3; ++I)
    EXPECT_EQ(G->Buttons(I)->TabStop(), I == 1);

  // Pressed, dragged out and released: no change.
  TControl* Third = G->Buttons(2);
  MoveTo(Third, 8, Third->Height() / 2);
  Headless::PressMouse();
  Process();
  MoveTo(Third, 8, Third->Height() + 60);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(G->ItemIndex(), 1);

  // A read-only group takes no click.
  G->Properties()->SetReadOnly(true);
  Click(Third, 8, Third->Height() / 2);
  Process();
  EXPECT_EQ(G->ItemIndex(), 1);
  G->Properties()->SetReadOnly(false);

  // The caption's accelerator focuses the first child.
  auto* Other = NewChild<TgwRadioGroup>(Form, {10, 200, 100, 260});
  Other->SetFocus();
  Process();
  Headless::WithKey(VK_MENU, [] { Headless::PressKey('C'); });
  Process();
  EXPECT_GE(G->FocusedButtonIndex(), 0);
}

// --- Radio button ------------------------------------------------------------------------------

TEST_F(gwRadioGroupTest, TabbingIntoAnUncheckedButtonChecksItAndClicksOnce) {
  auto* First = NewChild<TgwRadioButton>(Form, {10, 10, 120, 30});
  auto* Second = NewChild<TgwRadioButton>(Form, {10, 40, 120, 60});
  First->SetCaption("Yes");
  Second->SetCaption("No");
  TEventCounter Clicks;
  Second->SetOnClick(TNotifyEvent(&Clicks, &TEventCounter::Call));
  First->SetFocus();
  Process();
  EXPECT_TRUE(First->Checked());
  Headless::PressKey(VK_TAB);
  Process();
  EXPECT_TRUE(Second->Focused());
  EXPECT_TRUE(Second->Checked());
  EXPECT_FALSE(First->Checked());
  EXPECT_EQ(Clicks.Count, 1);
  // A click on the checked button clicks no more.
  Click(Second, 5, 10);
  Process();
  EXPECT_EQ(Clicks.Count, 1);
}

// Pressed only while captured with the pointer inside; hot when dragged out
// and when hovered; disabled whatever the mouse does.
TEST_F(gwRadioGroupTest, MouseStatesFollowCaptureAndPointer) {
  auto* Button = NewChild<TgwRadioButton>(Form, {20, 20, 140, 40});
  Button->SetCaption("Hover");
  MoveTo(Button, 60, 10);
  Process();
  EXPECT_EQ(Button->MouseState(), rmsHot);
  Headless::PressMouse();
  Process();
  EXPECT_EQ(Button->MouseState(), rmsPressed);
  MoveTo(Button, 60, 60);
  Process();
  EXPECT_EQ(Button->MouseState(), rmsHot);
  MoveTo(Button, 60, 10);
  Process();
  EXPECT_EQ(Button->MouseState(), rmsPressed);
  Headless::ReleaseMouse();
  Process();
  EXPECT_EQ(Button->MouseState(), rmsHot);
  MoveTo(Button, 60, 90);
  Process();
  EXPECT_EQ(Button->MouseState(), rmsNormal);
  Button->SetEnabled(false);
  MoveTo(Button, 60, 10);
  Process();
  EXPECT_EQ(Button->MouseState(), rmsDisabled);
}

TEST_F(gwRadioGroupTest, CaptionMarginsByKind) {
  auto* Button = NewChild<TTestRadioButton>(Form, {10, 10, 110, 30});
  const struct {
    bool Group, Native, Wrap;
    TLeftRight Alignment;
    TRect Margins;
  } Cases[] = {
      {true, false, false, taLeftSide, {5, 0, 1, 0}},
      {true, false, false, taRightSide, {5, 0, 1, 0}},
      {true, true, false, taLeftSide, {3, 0, 0, 0}},
      {true, true, false, taRightSide, {3, 0, 0, 0}},
      {false, false, false, taLeftSide, {2, -1, 1, 0}},
      {false, false, false, taRightSide, {5, -1, 0, 0}},
      {false, false, true, taLeftSide, {2, -1, 6, 0}},
      {false, false, true, taRightSide, {5, -1, 2, 0}},
      {false, true, false, taLeftSide, {0, -1, 1, 0}},
      {false, true, false, taRightSide, {3, -1, 0, 0}},
      {false, true, true, taLeftSide, {0, -1, 3, 0}},
      {false, true, true, taRightSide, {3, -1, 0, 0}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.Group << Case.Native << Case.Wrap << Case.Alignment);
    Button->AsGroupButton = Case.Group;
    Button->SetWordWrap(Case.Wrap);
    Button->SetAlignment(Case.Alignment);
    TRect R{100, 100, 200, 200};
    Button->AdjustCaptionRect(R, Case.Native);
    const TRect M = Case.Margins;
    EXPECT_EQ(R, (TRect{100 + M.Left, 100 + M.Top, 200 - M.Right, 200 - M.Bottom}));
  }
}

// The mark changes with the check, and a transparent button shows its
// parent behind the caption.
TEST_F(gwRadioGroupTest, PaintsTheMarkAndTheParentWhenTransparent) {
  auto* Panel = NewChild<TTestPanel>(Form, {10, 10, 210, 110});
  Panel->SetColor(clRed);
  auto* Button = NewChild<TgwRadioButton>(Panel, {10, 10, 150, 30});
  Button->SetColor(clLime);
  Button->SetCaption("W");
  Process();
  const TRect Mark = Button->ButtonRect();
  ASSERT_GT(Mark.Width(), 5);
  const std::vector<COLORREF> Unchecked = PixelsIn(Button, Mark);
  Button->SetChecked(true);
  Process();
  EXPECT_GT(CountChanged(Button, Mark, Unchecked), 4);
  // Right of the caption's text, inside the button.
  const Integer X = Button->Width() - 4, Y = Button->Height() / 2;
  EXPECT_EQ(Pixel(Button, X, Y), ColorToRGB(clLime));
  Button->SetTransparent(true);
  Process();
  EXPECT_EQ(Pixel(Button, X, Y), ColorToRGB(clRed));
}

// --- Cells
// ----------------------------------------------------------------------------------------

// Painted through properties, view data and view info, no control: only
// the checked item's mark differs from the unchecked ones.
TEST_F(gwRadioGroupTest, CellPaintsTheCheckedMark) {
  TgwRadioGroupProperties P(nullptr);
  AddItems(&P, {"A", "B", "C"});
  P.SetColumns(3);
  P.RadioItems()->Items(1)->SetValue(7);
  TgwEditStyle Style(nullptr, false, nullptr, gwcsNormal);
  Style.LookAndFeel()->SetNativeStyle(false);
  const auto Paint = [&](const Variant& Value, std::vector<std::vector<COLORREF>>& Marks) {
    TBitmap Cell(240, 20);
    TgwCanvas Canvas(Cell.Canvas());
    std::unique_ptr<TgwCustomEditViewData> Data(P.BuildViewData(&Style, true));
    std::unique_ptr<TgwCustomEditViewInfo> Info(P.ViewInfoType().Create());
    Data->LayOut(&Canvas, {0, 0, 240, 20}, {-1, -1}, gwmbNone, {}, Info.get(), false);
    Data->AfterLayOut(&Canvas, Value, Info.get());
    Info->PaintOn(&Canvas);
    auto* Group = static_cast<TgwCustomRadioGroupViewInfo*>(Info.get());
    ASSERT_EQ(Group->ButtonCount(), 3);
    Marks.clear();
    for (Integer B = 0; B < 3; ++B) {
      const TRect G = Group->GroupButton(B)->GlyphRect(Group->GlyphSize, false, taRightSide);
      std::vector<COLORREF> Pixels;
      for (Integer X = G.Left; X < G.Right; ++X)
        for (Integer Y = G.Top; Y < G.Bottom; ++Y)
          Pixels.push_back(ColorToRGB(Cell.Canvas()->Pixels(X, Y)));
      Marks.push_back(Pixels);
    }
  };
  std::vector<std::vector<COLORREF>> None, Second;
  Paint(Variant(99), None);
  Paint(Variant(7), Second);
  EXPECT_EQ(None[0], None[1]);
  EXPECT_EQ(Second[0], None[0]);
  EXPECT_NE(Second[1], None[1]);
  EXPECT_EQ(Second[2], None[2]);
}

// In a host: a click on a button activates the cell and checks that item;
// ImmediatePost posts at once.
TEST_F(gwRadioGroupTest, CellTakesClicksAndPostsImmediately) {
  auto* Host = NewChild<TRadioPressHost>(Form, {10, 150, 330, 250});
  Process();
  auto* P = static_cast<TgwRadioGroupProperties*>(
      Host->AddColumn(TgwRadioGroupProperties::StaticClass()));
  AddItems(P, {"a", "b", "c"});
  P->SetColumns(3);
  for (Integer I = 0; I < 3; ++I)
    P->RadioItems()->Items(I)->SetValue(I + 1);
  Host->SetValue(0, 0, Variant(1));
  // Item 2 of 3 across the 80 pixels of the cell.
  Click(Host, 80 * 2 / 3 + 6, 10);
  Process();
  auto* Edit = dynamic_cast<TgwRadioGroup*>(Host->ActiveEditor());
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(Edit->ItemIndex(), 2);
  ASSERT_TRUE(Host->HideEditor());
  EXPECT_EQ(Host->Value(0, 0).AsInteger(), 3);

  P->SetImmediatePost(true);
  const Integer Posts = Host->Posts;
  Click(Host, 80 / 3 + 6, 10);
  Process();
  Edit = dynamic_cast<TgwRadioGroup*>(Host->ActiveEditor());
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(Edit->ItemIndex(), 1);
  EXPECT_GT(Host->Posts, Posts);
  EXPECT_EQ(Host->Value(0, 0).AsInteger(), 2);
}

// --- Form descriptions, teardown and registration ------------------------------------------

TEST_F(gwRadioGroupTest, ItemsWithVariantValuesRoundTrip) {
  auto* G = NewGroup(0, 2);
  G->SetName("Kind");
  G->SetCaption("Вид");
  TgwRadioGroupProperties* P = G->Properties();
  AddItems(P, {"Целое", "Строка", "Пусто", "Да"});
  P->RadioItems()->Items(0)->SetValue(42);
  P->RadioItems()->Items(1)->SetValue("x");
  P->RadioItems()->Items(3)->SetValue(true);
  P->RadioItems()->Items(3)->SetTag(5);
  P->SetDefaultValue(-1);
  G->SetItemIndex(1);
  const String Text = WriteComponentToText(G);
  delete G;
  auto* Read = static_cast<TgwRadioGroup*>(ReadComponentFromText(Text, nullptr));
  ASSERT_NE(Read, nullptr);
  Read->SetParent(Form);
  Process();
  TgwRadioGroupItems* Items = Read->Properties()->RadioItems();
  ASSERT_EQ(Items->Count(), 4);
  EXPECT_EQ(Read->Caption(), "Вид");
  EXPECT_EQ(Read->Properties()->Columns(), 2);
  EXPECT_EQ(Items->Items(0)->Caption(), "Целое");
  EXPECT_EQ(VarType(Items->Items(0)->Value()), varInteger);
  EXPECT_EQ(Items->Items(0)->Value().AsInteger(), 42);
  EXPECT_EQ(VarToStr(Items->Items(1)->Value()), "x");
  EXPECT_TRUE(VarIsNull(Items->Items(2)->Value()));
  EXPECT_EQ(VarType(Items->Items(3)->Value()), varBoolean);
  EXPECT_EQ(Items->Items(3)->Tag(), 5);
  EXPECT_EQ(Read->Properties()->DefaultValue().AsInteger(), -1);
  EXPECT_EQ(Read->ItemIndex(), 1);
  EXPECT_EQ(VarToStr(Read->EditValue()), "x");
  EXPECT_EQ(Read->ButtonCount(), 4);
  // Written again, the properties and the items come out the same.
  const auto PropertiesPart = [](const String& S) { return S.substr(S.find("  Properties.")); };
  EXPECT_EQ(PropertiesPart(WriteComponentToText(Read)), PropertiesPart(Text));
  delete Read;
}

TEST_F(gwRadioGroupTest, HandlersMayDeleteItemsOrFreeTheGroup) {
  TgwRadioGroup* G = NewGroup(3, 1);
  struct TDeleter {
    TgwRadioGroup* Group;
    void Call(TObject*) { Group->Properties()->Items()->Delete(0); }
  } Deleter{G};
  G->SetOnClick(TNotifyEvent(&Deleter, &TDeleter::Call));
  TControl* Last = G->Buttons(2);
  Click(Last, 8, Last->Height() / 2);
  Process();
  EXPECT_EQ(G->ButtonCount(), 2);

  struct TFreer {
    TgwRadioGroup* Group;
    void Call(TObject*) { delete Group; }
  } Freer{G};
  static_cast<TgwRadioButton*>(G->Buttons(0))->SetOnClick(TNotifyEvent(&Freer, &TFreer::Call));
  const Integer Before = Form->ControlCount();
  TControl* First = G->Buttons(0);
  Click(First, 8, First->Height() / 2);
  Process();
  EXPECT_EQ(Form->ControlCount(), Before - 1);
}

TEST_F(gwRadioGroupTest, UnitRegistersTheKindOnceAndItsFilterHelper) {
  TUnitList Again;
  gwAddEditorsUnits(Again);
  Again.Initialize();
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  Integer Entries = 0;
  for (Integer I = 0; I < Kinds->Count(); ++I)
    Entries += Kinds->TextAt(I) == "RadioGroup|Represents a group of radio buttons";
  EXPECT_EQ(Entries, 1);
  Again.Finalize();
  TgwFilterEditHelperClass Helper = gwFilterEditsControllerInstance()->HelperForPropertiesClass(
      TgwRadioGroupProperties::StaticClass());
  ASSERT_NE(Helper, nullptr);

  TgwRadioGroupProperties P(nullptr);
  AddItems(&P, {"Нет", "Да"});
  P.RadioItems()->Items(1)->SetValue(1);
  P.SetDefaultValue(-1);
  P.SetDefaultCaption("?");
  TgwFilterControlOperators Operators;
  Helper->CollectAllowedOperators(&P, nullptr, false, Operators);
  EXPECT_EQ(Operators,
            (TgwFilterControlOperators{fcopEqual, fcopNotEqual, fcopBlank, fcopNotBlank}));
  Helper->CollectAllowedOperators(&P, nullptr, true, Operators);
  EXPECT_EQ(Operators, (TgwFilterControlOperators{fcopEqual, fcopNotEqual, fcopBlank, fcopNotBlank,
                                                  fcopInList, fcopNotInList}));
  const struct {
    Integer Item;
    Variant Value;
    String Text;
  } Items[] = {{-1, Variant(-1), "?"}, {0, Null(), "Нет"}, {1, Variant(1), "Да"}};
  for (const auto& Item : Items) {
    Variant V;
    String Text;
    TgwFilterRadioGroupHelper::ValueOfItem(&P, Item.Item, V, Text);
    EXPECT_EQ(VarIsNull(V), VarIsNull(Item.Value));
    EXPECT_EQ(VarToStr(V), VarToStr(Item.Value));
    EXPECT_EQ(Text, Item.Text);
  }

  auto* Combo = NewChild<TgwComboBox>(Form, {10, 10, 150, 31});
  TgwCustomComboBoxProperties* List = Combo->Properties();
  Helper->AdjustValueEditProperties(List, &P, false);
  ASSERT_EQ(List->Items()->Count(), 2);
  EXPECT_EQ(List->Items()->Strings(0), "Нет");
  EXPECT_EQ(List->Items()->Strings(1), "Да");
  EXPECT_EQ(List->DropDownListStyle(), lsFixedList);
  for (auto [Value, Item] : {std::pair{Variant(1), 1}, {Variant("Нет"), 0}, {Variant(5), -1}}) {
    Helper->WriteFilterValue(Combo, &P, Value);
    EXPECT_EQ(Combo->ItemIndex(), Item);
  }
}
