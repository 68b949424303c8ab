// The battle and influence calculators in the two dataset-bound vertical
// grids of the main form's description, driven by real keys: what they
// show, how an edit reaches the table and the results, the editors'
// limits, the read-only rows, and the keys that must do nothing.

#include <gtest/gtest.h>

#include "data/gwDataStorage.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwButtons.h"
#include "editors/gwCheckBox.h"
#include "editors/gwEditorsUnits.h"
#include "platform/classes/UnitRegistry.h"
#include "uVornMainTestSupport.h"
#include "verticalgrid/gwDBVGrid.h"
#include "verticalgrid/gwInplaceControllers.h"
#include "verticalgrid/gwVGridViewInfo.h"
#include "verticalgrid/gwVerticalGridUnits.h"

namespace {

class CalculatorGridsTest : public VornMainTest {
protected:
  TgwDBVerticalGrid* Battle = nullptr;
  TgwDBVerticalGrid* Influence = nullptr;

  void SetUp() override {
    VornMainTest::SetUp();
    Battle = Form->vgCalcBattle;
    Influence = Form->vgCalcInf;
    Form->Show();
    Process();
  }
  static TgwDBEditorRow* RowOf(TgwDBVerticalGrid* AGrid, Integer AIndex) {
    return static_cast<TgwDBEditorRow*>(AGrid->Rows()->Items(AIndex));
  }
  // The text the row's value cell shows.
  static String Shown(TgwDBVerticalGrid* AGrid, Integer ARow) {
    auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(AGrid->ViewInfo());
    TgwCustomRowViewInfo* Info = ViewInfo->FindRowViewInfo(RowOf(AGrid, ARow));
    if (!Info || Info->ValueInfoCount() == 0) return "<none>";
    auto* Text = dynamic_cast<TgwCustomTextEditViewInfo*>(Info->ValueInfos(0)->EditViewInfo());
    return Text ? Text->Text : "<no text>";
  }
  static std::vector<String> ShownRows(TgwDBVerticalGrid* AGrid, Integer AFrom, Integer ATo) {
    std::vector<String> Result;
    for (Integer I = AFrom; I <= ATo; ++I)
      Result.push_back(Shown(AGrid, I));
    return Result;
  }
  // The grid takes the focus on the row's value cell, as a click there does.
  static void ClickValue(TgwDBVerticalGrid* AGrid, Integer ARow) {
    auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(AGrid->ViewInfo());
    TgwCustomRowViewInfo* Info = ViewInfo->FindRowViewInfo(RowOf(AGrid, ARow));
    ASSERT_NE(Info, nullptr);
    const TRect R = Info->ValuesAreaRect();
    Click(AGrid, R.Left + 5, (R.Top + R.Bottom) / 2);
    Headless::Advance(GetDoubleClickTime() + 1);
  }
  static bool IsEditing(TgwDBVerticalGrid* AGrid) {
    return AGrid->Controller()->EditingController()->IsEditing();
  }
  static TgwCustomRow* Focused(TgwDBVerticalGrid* AGrid) { return AGrid->FocusedRow(); }
  static void TypeAndEnter(const String& AText) {
    Headless::TypeText(AText);
    Headless::PressKey(VK_RETURN);
  }
};

TEST_F(CalculatorGridsTest, TheStoredRecordsAreShownWithTheirEditors) {
  EXPECT_EQ(ShownRows(Battle, 0, 7), (std::vector<String>{"100,000", "100", "100,000", "100",
                                                          "25,000", "75,000", "25,000", "75,000"}));
  EXPECT_EQ(ShownRows(Influence, 1, 4), (std::vector<String>{"0", "0", "0", "0"}));
  // The captions come from the description, not from the fields.
  EXPECT_EQ(RowOf(Battle, 2)->Properties()->Caption(), "Численность защитников");
  // IS_NEUTRAL names no editor: its Boolean field chooses the check box,
  // and the record's False shows it cleared.
  TgwCellEdit* Neutral = RowOf(Influence, 0)->Properties()->EditContainer();
  EXPECT_TRUE(Is<TgwCheckBoxProperties>(Neutral->CurrentProperties()));
  EXPECT_EQ(RowOf(Influence, 0)->Properties()->Value(), Variant(false));
  EXPECT_TRUE(Is<TgwSpinEditProperties>(
      RowOf(Battle, 0)->Properties()->EditContainer()->CurrentProperties()));
  // Opening the tables ran no handler: the stored results stand.
  EXPECT_EQ(Value(Form->mdCalcBattle, "AL"), 25000);
}

TEST_F(CalculatorGridsTest, ATypedValueIsWrittenInEditStateAndTheResultsRepaint) {
  ClickValue(Battle, 2);
  ASSERT_EQ(Focused(Battle), RowOf(Battle, 2));
  TypeAndEnter("50000");
  EXPECT_EQ(Form->mdCalcBattle->State(), dsEdit);
  EXPECT_EQ(Value(Form->mdCalcBattle, "DA"), 50000);
  Process();
  EXPECT_EQ(ShownRows(Battle, 4, 7), (std::vector<String>{"6,250", "93,750", "12,500", "37,500"}));
  EXPECT_EQ(Shown(Battle, 2), "50,000");
}

// Typed at once after the click that focused the cell, before the click's
// own editor activation is due: that activation must not reset the text.
TEST_F(CalculatorGridsTest, TypingRightAfterTheClickKeepsEveryCharacter) {
  auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(Battle->ViewInfo());
  const TRect R = ViewInfo->FindRowViewInfo(RowOf(Battle, 2))->ValuesAreaRect();
  Click(Battle, R.Left + 5, (R.Top + R.Bottom) / 2);
  Headless::TypeText("5");
  Headless::Advance(GetDoubleClickTime() + 1);
  Headless::TypeText("0000");
  Headless::PressKey(VK_RETURN);
  EXPECT_EQ(Value(Form->mdCalcBattle, "DA"), 50000);
}

// In the editor Down steps the spin value; once Enter has written it, Down
// moves to the next row, and Tab moves on to the next control (the button).
TEST_F(CalculatorGridsTest, DownMovesAfterEnterAndTabLeavesTheGrid) {
  ClickValue(Battle, 0);
  Headless::TypeText("500");
  Headless::PressKey(VK_DOWN);
  EXPECT_EQ(Focused(Battle), RowOf(Battle, 0));
  Headless::PressKey(VK_RETURN);
  EXPECT_EQ(Value(Form->mdCalcBattle, "AA"), 499);
  Headless::PressKey(VK_DOWN);
  EXPECT_EQ(Focused(Battle), RowOf(Battle, 1));
  Headless::PressKey(VK_TAB);
  EXPECT_FALSE(Battle->Focused());
  EXPECT_EQ(Form->ActiveControl(), Form->btMakePost);
  EXPECT_EQ(Focused(Battle), RowOf(Battle, 1));
}

// Right after a click, without Enter: the grid (or its editor) has the
// focus; Down moves on from a read-only row and steps the spin editor of an
// editable one (which Enter then writes); Tab goes on to the button from
// either, keeping the focused row.
TEST_F(CalculatorGridsTest, AfterAClickDownAndTabMoveOn) {
  struct TClickCase {
    const char* Name;
    Integer Row;
    bool Editor;
    Integer AfterDown;
  };
  const TClickCase Cases[] = {
      {"read-only row", 4, false, 5},
      {"editable row", 0, true, 0},
  };
  for (const TClickCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ClickValue(Battle, Case.Row);
    EXPECT_TRUE(Battle->IsFocusedNow());
    EXPECT_EQ(IsEditing(Battle), Case.Editor);
    EXPECT_EQ(Focused(Battle), RowOf(Battle, Case.Row));
    Headless::PressKey(VK_DOWN);
    EXPECT_EQ(Focused(Battle), RowOf(Battle, Case.AfterDown));
    EXPECT_TRUE(Battle->IsFocusedNow());
    Headless::PressKey(VK_TAB);
    EXPECT_FALSE(Battle->IsFocusedNow());
    EXPECT_EQ(Form->ActiveControl(), Form->btMakePost);
    EXPECT_EQ(Focused(Battle), RowOf(Battle, Case.AfterDown));
  }
  // The step Down made in the editor was kept when Tab left the grid.
  EXPECT_EQ(Value(Form->mdCalcBattle, "AA"), 99999);
}

TEST_F(CalculatorGridsTest, TheEditorStopsAtItsMaximum) {
  ClickValue(Battle, 0);
  TypeAndEnter("2000000");
  EXPECT_EQ(Value(Form->mdCalcBattle, "AA"), 1000000);
  Process();
  EXPECT_EQ(Shown(Battle, 0), "1,000,000");
}

TEST_F(CalculatorGridsTest, ReadOnlyRowsNeverOpenAnEditor) {
  for (Integer Row = 4; Row <= 7; ++Row) {
    SCOPED_TRACE(Row);
    ClickValue(Battle, Row);
    EXPECT_EQ(Focused(Battle), RowOf(Battle, Row));
    for (WORD Key : {WORD(VK_F2), WORD(VK_RETURN)}) {
      Headless::PressKey(Key);
      EXPECT_FALSE(IsEditing(Battle));
    }
    Headless::TypeText("7");
    EXPECT_FALSE(IsEditing(Battle));
  }
  EXPECT_EQ(Form->mdCalcBattle->State(), dsBrowse);
  EXPECT_EQ(Value(Form->mdCalcBattle, "AL"), 25000);
  ClickValue(Influence, 4);
  Headless::TypeText("9");
  EXPECT_FALSE(IsEditing(Influence));
}

TEST_F(CalculatorGridsTest, TheInfluenceRulesThroughKeys) {
  ClickValue(Influence, 1);
  TypeAndEnter("40");
  EXPECT_EQ(Value(Form->mdCalcInf, "NEW_INF"), 20);
  Process();
  EXPECT_EQ(Shown(Influence, 4), "20");
  // Space on the check box ticks it: the diaspora turns neutral, which
  // zeroes the current influence and, without money, the new one.
  ClickValue(Influence, 0);
  ASSERT_EQ(Focused(Influence), RowOf(Influence, 0));
  Headless::PressKey(VK_SPACE);
  Headless::PressKey(VK_RETURN);
  Process();
  EXPECT_TRUE(Form->mdCalcInf->FieldByName("IS_NEUTRAL")->AsBoolean());
  EXPECT_EQ(Value(Form->mdCalcInf, "OLD_INF"), 0);
  EXPECT_EQ(Value(Form->mdCalcInf, "NEW_INF"), 0);
  EXPECT_EQ(ShownRows(Influence, 1, 4), (std::vector<String>{"0", "0", "0", "0"}));
}

// One click on the check of a cell the grid has not focused yet opens the
// editor and ticks it; a click beside the check only opens the editor.
TEST_F(CalculatorGridsTest, AClickOnTheCheckTicksIt) {
  auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(Influence->ViewInfo());
  const TRect R = ViewInfo->FindRowViewInfo(RowOf(Influence, 0))->ValuesAreaRect();
  const Integer Middle = (R.Top + R.Bottom) / 2;
  const struct {
    Integer X;
    bool Ticked;
  } Clicks[] = {{R.Left + 3, false},
                {(R.Left + R.Right) / 2, true},
                {R.Right - 3, true},
                {(R.Left + R.Right) / 2, false}};
  for (const auto& C : Clicks) {
    SCOPED_TRACE(C.X - R.Left);
    ClickValue(Battle, 0); // the influence grid loses the focus
    Click(Influence, C.X, Middle);
    Headless::PressKey(VK_RETURN);
    EXPECT_EQ(Form->mdCalcInf->FieldByName("IS_NEUTRAL")->AsBoolean(), C.Ticked);
  }
}

TEST_F(CalculatorGridsTest, InsertAndDeleteDoNothing) {
  Headless::AnswerMessageBox(IDYES);
  ClickValue(Battle, 1);
  for (WORD Key : {WORD(VK_INSERT), WORD(VK_DELETE)}) {
    SCOPED_TRACE(Key);
    Headless::PressKey(Key);
    Headless::WithKey(VK_CONTROL, [&] { Headless::PressKey(Key); });
    Headless::PressKey(VK_ESCAPE);
    EXPECT_EQ(Form->mdCalcBattle->RecordCount(), 1);
  }
  EXPECT_TRUE(Headless::MessageBoxesShown().empty());
  EXPECT_EQ(Value(Form->mdCalcBattle, "AB"), 100);
  EXPECT_EQ(Shown(Battle, 1), "100");
}

TEST_F(CalculatorGridsTest, LeavingTheGridKeepsTheEdit) {
  ClickValue(Battle, 2);
  Headless::TypeText("50000");
  ASSERT_TRUE(IsEditing(Battle));
  ClickValue(Influence, 2);
  EXPECT_FALSE(Battle->Focused());
  EXPECT_EQ(Value(Form->mdCalcBattle, "DA"), 50000);
  EXPECT_EQ(Value(Form->mdCalcBattle, "DR"), 37500);
  EXPECT_NE(Form->mdCalcBattle->State(), dsBrowse);
}

} // namespace
