// A table view linked to a level of a shown grid, on rows already loaded:
// its scroll bars are decided before its rows are laid out, so it is laid
// out once before its first frame, and that frame shows what the view shows
// after the site is resized away and back (the bars then follow the resize).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/gwControls.h"
#include "core/gwGeometry.h"
#include "grid/gwGridLevel.h"
#include "grid/gwGridRows.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

// As many rows as fit whole in the site without bars.
constexpr Integer FittingRows = -1;

struct TFirstFrameCase {
  const char* Name;
  Integer Rows;
  Integer ColumnWidth;
  bool HorzBar;
  bool VertBar;
  // Options set on the view before it is linked.
  std::function<void(TgwGridTableView*)> Prepare;
};

std::ostream& operator<<(std::ostream& Out, const TFirstFrameCase& Case) {
  return Out << Case.Name;
}

constexpr Integer SiteWidth = 400;
constexpr Integer SiteHeight = 300;
// Three columns of this width fill the site without a vertical bar.
constexpr Integer FillingWidth = SiteWidth / 3;

class gwGridFirstFrameTest : public gwGridTableViewTest,
                             public ::testing::WithParamInterface<TFirstFrameCase> {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    Form->SetBounds(0, 0, 600, 500);
    Grid->SetBorderStyle(gwcbsNone);
    Grid->SetBounds(10, 10, SiteWidth, SiteHeight);
    Level = Grid->RootLevel()->AddNewChild();
    Form->Show();
    Process();
  }
  TgwGridTableView* MakeView(const TFirstFrameCase& Case) {
    const Integer Count = Case.Rows == FittingRows ? CountFittingRows() : Case.Rows;
    auto* Made = new TgwGridTableView(Form);
    Made->SetName("Shown");
    Made->SetParentComponent(Grid);
    for (const char* Type : {"String", "Integer", "String"})
      AddColumn(Made, "", Type)->SetWidth(Case.ColumnWidth);
    std::vector<TTableRowValues> Rows;
    for (Integer R = 0; R < Count; ++R)
      Rows.push_back({"a long text in row " + std::to_string(R) + " that wraps when it may", R,
                      "r" + std::to_string(R)});
    FillRows(Made, Rows);
    if (Case.Prepare) Case.Prepare(Made);
    return Made;
  }
  // Shown by a view of narrow columns and too many rows (the vertical bar
  // takes no height); the grid is made as low as those rows.
  Integer CountFittingRows() {
    TgwGridTableView* Probe = MakeView({"Probe", 200, 100, false, true, {}});
    Level->SetGridView(Probe);
    Process();
    TgwGridRowsViewInfo* Rows = Probe->TableViewInfo()->RowsViewInfo();
    const Integer Fit = Rows->VisibleCount();
    Grid->SetHeight(Grid->Height() -
                    (Rows->ContentBounds().Bottom - Rows->Rows(Fit - 1)->Bounds().Bottom));
    Level->SetGridView(nullptr);
    delete Probe;
    Process();
    return Fit;
  }
  // The layouts the grid performed, of the grid or of the view.
  Integer Layouts() const {
    return Integer(std::count_if(Grid->Performed.begin(), Grid->Performed.end(),
                                 [](const std::string& C) { return C.starts_with("Layout "); }));
  }
  std::vector<COLORREF> SitePixels(TgwGridTableView* View) {
    std::vector<COLORREF> Pixels;
    HWND Site = View->Site()->Handle();
    for (Integer Y = 0; Y < View->Site()->Height(); ++Y)
      for (Integer X = 0; X < View->Site()->Width(); ++X)
        Pixels.push_back(Headless::WindowPixel(Site, X, Y));
    return Pixels;
  }

  // The smallest rectangle holding every pixel that differs.
  static std::string DifferingArea(const std::vector<COLORREF>& A, const std::vector<COLORREF>& B,
                                   Integer Width) {
    TRect Area{};
    for (size_t I = 0; I < A.size(); ++I) {
      if (A[I] == B[I]) continue;
      const Integer X = Integer(I) % Width, Y = Integer(I) / Width;
      Area = gwRectHasNoArea(Area)
                 ? TRect{X, Y, X + 1, Y + 1}
                 : TRect{std::min(Area.Left, X), std::min(Area.Top, Y), std::max(Area.Right, X + 1),
                         std::max(Area.Bottom, Y + 1)};
    }
    if (gwRectHasNoArea(Area)) return "none";
    return "(" + std::to_string(Area.Left) + ", " + std::to_string(Area.Top) + ")-(" +
           std::to_string(Area.Right) + ", " + std::to_string(Area.Bottom) + ")";
  }

  TgwGridLevel* Level = nullptr;
};

// The rows a view of Rows rows shows whole in the site without bars.
TEST_P(gwGridFirstFrameTest, TheFirstFrameIsLaidOutOnceWithItsBarsDecided) {
  const TFirstFrameCase& Case = GetParam();
  TgwGridTableView* View = MakeView(Case);
  TakePerformed();
  Level->SetGridView(View);
  Process();
  EXPECT_EQ(Layouts(), 1) << testing::PrintToString(TakePerformed());
  TgwControl* Site = View->Site();
  EXPECT_EQ(Site->HasVisibleHorzBar(), Case.HorzBar);
  EXPECT_EQ(Site->HasVisibleVertBar(), Case.VertBar);
  const std::vector<COLORREF> First = SitePixels(View);
  const Integer Placed = View->TableViewInfo()->RowsViewInfo()->PlacedCount();

  // The same rows after the bars were decided by a resize.
  Grid->SetWidth(SiteWidth / 2);
  Process();
  Grid->SetWidth(SiteWidth);
  Process();
  ASSERT_EQ(Site->HasVisibleHorzBar(), Case.HorzBar);
  ASSERT_EQ(Site->HasVisibleVertBar(), Case.VertBar);
  EXPECT_EQ(View->TableViewInfo()->RowsViewInfo()->PlacedCount(), Placed);
  const std::vector<COLORREF> Resized = SitePixels(View);
  ASSERT_EQ(First.size(), Resized.size());
  EXPECT_EQ(DifferingArea(First, Resized, Site->Width()), "none");
}

INSTANTIATE_TEST_SUITE_P(
    Sites, gwGridFirstFrameTest,
    ::testing::Values(
        TFirstFrameCase{"RowsAndColumnsFit", 5, 100, false, false, {}},
        TFirstFrameCase{"RowsDoNotFit", 200, 100, false, true, {}},
        TFirstFrameCase{"ColumnsDoNotFit", 5, 200, true, false, {}},
        TFirstFrameCase{"RowsFitExactly", FittingRows, 100, false, false, {}},
        // The horizontal bar takes the last row's room.
        TFirstFrameCase{"RowsFitOnlyWithoutTheHorizontalBar", FittingRows, 200, true, true, {}},
        // Without the vertical bar the columns fit; with it they do not.
        TFirstFrameCase{
            "RowsDoNotFitAndTheirBarPushesTheColumnsOut", 200, FillingWidth, true, true, {}},
        TFirstFrameCase{"ColumnsShrinkBesideTheVerticalBar", 200, 200, false, true,
                        [](TgwGridTableView* V) { V->OptionsView()->SetColumnAutoWidth(true); }},
        TFirstFrameCase{"RowsGrowWithTheirTexts", 200, FillingWidth, true, true,
                        [](TgwGridTableView* V) { V->OptionsView()->SetCellAutoHeight(true); }},
        TFirstFrameCase{"AutoHeightRowsInShrunkColumns", 200, 200, false, true,
                        [](TgwGridTableView* V) {
                          V->OptionsView()->SetCellAutoHeight(true);
                          V->OptionsView()->SetColumnAutoWidth(true);
                        }},
        TFirstFrameCase{"PartsAroundTheRows", 200, 200, true, true,
                        [](TgwGridTableView* V) {
                          V->OptionsView()->SetIndicator(true);
                          V->OptionsView()->SetFooter(true);
                          V->OptionsView()->SetNavigator(true);
                        }},
        TFirstFrameCase{"NoRows", 0, 200, true, false, {}}),
    [](const ::testing::TestParamInfo<TFirstFrameCase>& Info) {
      return std::string(Info.param.Name);
    });

} // namespace
