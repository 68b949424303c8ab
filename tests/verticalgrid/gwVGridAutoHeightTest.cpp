// Cell auto height: a row whose value needs more than a line grows to show
// it, in the single-record layout, in bands of a fixed width and, for a grid
// that asks for it, over the shown records of the multi-record layout; the
// height follows the records shown and a row's own option and height.

#include <gtest/gtest.h>

#include "editors/framework/gwTextEdit.h"
#include "gwVGridTestFixture.h"
#include "platform/classes/TypInfo.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGridController.h"
#include "verticalgrid/gwVGridScroller.h"
#include "verticalgrid/gwVGridViewInfo.h"

namespace {

// The unbound grid never sizes rows by their values with several records
// shown; this one does in every layout.
class TRecordsAutoHeightGrid : public TgwVirtualVerticalGrid {
  GW_CLASS(TRecordsAutoHeightGrid, TgwVirtualVerticalGrid)

public:
  using TgwVirtualVerticalGrid::TgwVirtualVerticalGrid;
  bool IsCellAutoHeight() const override { return TgwCustomVerticalGrid::IsCellAutoHeight(); }
};
GW_DEFINE_CLASS(TRecordsAutoHeightGrid) {}

const String LongText = "one two three four five six seven eight nine ten eleven twelve";

class gwVGridAutoHeightTest : public gwVGridTest {
protected:
  TgwEditorRow* Short = nullptr;
  TgwEditorRow* Long = nullptr;

  // A grid of the layout with a one-line row and a memo row over six
  // records; only record 0 of the memo row holds a long text.
  void MakeGrid(TgwvgLayoutStyle AStyle, bool AAutoScaleBands, bool ARecordsGrid) {
    delete Grid;
    Grid = ARecordsGrid ? new TRecordsAutoHeightGrid(Form) : new TgwVirtualVerticalGrid(Form);
    Grid->SetBounds(10, 10, 240, 300);
    Grid->SetParent(Form);
    Grid->SetLayoutStyle(AStyle);
    Grid->OptionsView()->SetAutoScaleBands(AAutoScaleBands);
    Grid->OptionsView()->SetValueWidth(60);
    Grid->OptionsView()->SetCellAutoHeight(true);
    Short = AddEditor("short");
    Long = AddEditor("long");
    Long->Properties()->SetEditPropertiesClassName("TgwMemoProperties");
    Grid->DataController()->SetStoredRecordCount(6);
    for (Integer R = 0; R < 6; ++R) {
      Short->Properties()->EditContainer()->SetRecordValue(R, "x");
      Long->Properties()->EditContainer()->SetRecordValue(R, R == 0 ? LongText : String("y"));
    }
    Process();
  }
  TgwvgCustomViewInfo* ViewInfo() const {
    return static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo());
  }
  Integer HeightOf(TgwCustomRow* ARow) const {
    TgwCustomRowViewInfo* Info = ViewInfo()->FindRowViewInfo(ARow);
    return Info ? Info->RowHeight() : -1;
  }
  String ShownText(TgwCustomRow* ARow) const {
    TgwCustomRowViewInfo* Info = ViewInfo()->FindRowViewInfo(ARow);
    auto* Text = Info && Info->ValueInfoCount() > 0
                     ? dynamic_cast<TgwCustomTextEditViewInfo*>(Info->ValueInfos(0)->EditViewInfo())
                     : nullptr;
    return Text ? Text->Text : String("<none>");
  }
  // Record 0 leaves the shown records.
  void ShowRecordOneFirst() {
    if (Grid->LayoutStyle() == lsMultiRecordView) {
      Integer Position = 0;
      Grid->Controller()->Scroll(sbHorizontal, scLineDown, Position);
    } else
      Grid->DataController()->FocusRow(1);
    Process();
  }
};

TEST_F(gwVGridAutoHeightTest, ALongValueGrowsItsRowWhereTheLayoutAllowsIt) {
  struct TLayoutCase {
    const char* Name;
    TgwvgLayoutStyle Style;
    bool AutoScaleBands;
    bool RecordsGrid;
    bool Grows;
  };
  const TLayoutCase Cases[] = {
      {"single record", lsSingleRecordView, true, false, true},
      {"bands of a fixed width", lsBandsView, false, false, true},
      {"scaled bands", lsBandsView, true, false, false},
      {"records of the unbound grid", lsMultiRecordView, true, false, false},
      {"records of a grid that sizes them", lsMultiRecordView, true, true, true},
  };
  for (const TLayoutCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    MakeGrid(Case.Style, Case.AutoScaleBands, Case.RecordsGrid);
    const Integer Line = HeightOf(Short);
    ASSERT_GT(Line, 0);
    TgwCustomRowViewInfo* Info = ViewInfo()->FindRowViewInfo(Long);
    ASSERT_NE(Info, nullptr);
    if (!Case.Grows) {
      EXPECT_EQ(HeightOf(Long), Line);
      continue;
    }
    // Several lines of text, and the value cell takes the whole row.
    EXPECT_GT(HeightOf(Long), 2 * Line);
    EXPECT_EQ(Info->ValueInfos(0)->DisplayRect().Height(), HeightOf(Long));
    // Record 0 out of sight: the row is one line again.
    ShowRecordOneFirst();
    EXPECT_EQ(HeightOf(Long), Line);
  }
}

TEST_F(gwVGridAutoHeightTest, TheRowsOptionAndItsOwnHeightStand) {
  MakeGrid(lsSingleRecordView, true, false);
  const Integer Line = HeightOf(Short);
  Long->Options()->SetCanAutoHeight(false);
  Process();
  EXPECT_EQ(HeightOf(Long), Line);
  // Without auto height the reused value still shows the record's text.
  Long->Properties()->EditContainer()->SetRecordValue(0, "changed");
  Process();
  EXPECT_EQ(ShownText(Long), "changed");
  // In the records layout a row with a height of its own keeps it.
  MakeGrid(lsMultiRecordView, true, true);
  ASSERT_GT(HeightOf(Long), HeightOf(Short));
  Long->SetHeight(30);
  Process();
  EXPECT_EQ(HeightOf(Long), 30);
}

TEST_F(gwVGridAutoHeightTest, AValueMadeShortShrinksItsRow) {
  MakeGrid(lsSingleRecordView, true, false);
  const Integer Line = HeightOf(Short);
  ASSERT_GT(HeightOf(Long), Line);
  Long->Properties()->EditContainer()->SetRecordValue(0, "short now");
  Process();
  EXPECT_EQ(HeightOf(Long), Line);
  EXPECT_EQ(ShownText(Long), "short now");
  Long->Properties()->EditContainer()->SetRecordValue(0, LongText);
  Process();
  EXPECT_GT(HeightOf(Long), 2 * Line);
}

// A one-line editor's text wraps over the row only with cell auto height,
// and a text cut at the cell's end ends in an ellipsis only when asked.
TEST_F(gwVGridAutoHeightTest, AOneLineTextWrapsAndEndsInAnEllipsisByTheViewOptions) {
  struct TCase {
    bool AutoHeight;
    bool EndEllipsis;
  };
  const TCase Cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  MakeGrid(lsSingleRecordView, true, false);
  Long->Properties()->SetEditPropertiesClassName("TgwTextEditProperties");
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(testing::Message() << Case.AutoHeight << " " << Case.EndEllipsis);
    Grid->OptionsView()->SetCellAutoHeight(Case.AutoHeight);
    Grid->OptionsView()->SetCellEndEllipsis(Case.EndEllipsis);
    Process();
    const Integer Line = HeightOf(Short);
    TgwCustomRowViewInfo* Info = ViewInfo()->FindRowViewInfo(Long);
    ASSERT_NE(Info, nullptr);
    auto* Text = dynamic_cast<TgwCustomTextEditViewInfo*>(Info->ValueInfos(0)->EditViewInfo());
    ASSERT_NE(Text, nullptr);
    if (Case.AutoHeight) {
      EXPECT_GT(HeightOf(Long), 2 * Line);
      EXPECT_TRUE(Text->DrawFlags & gwtoWordBreak);
    } else {
      EXPECT_EQ(HeightOf(Long), Line);
      EXPECT_FALSE(Text->DrawFlags & gwtoWordBreak);
    }
    EXPECT_EQ((Text->DrawFlags & gwtoEndEllipsis) != 0, Case.EndEllipsis);
  }
}

} // namespace
