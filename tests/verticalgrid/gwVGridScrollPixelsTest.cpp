// A scroll step moves the pixels of the rows that stay shown and paints only
// what came in: after every step the grid must show exactly what a full
// layout and repaint of the same position shows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/gwControls.h"
#include "core/gwRegion.h"
#include "gwVGridTestFixture.h"
#include "platform/windows/Painting.h"
#include "verticalgrid/gwInplaceControllers.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGridScroller.h"
#include "verticalgrid/gwVGridViewInfo.h"

namespace {

class gwVGridScrollPixelsTest : public gwVGridTest {
protected:
  std::vector<TgwEditorRow*> RowList;

  TgwvgCustomViewInfo* ViewInfo() const {
    return static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo());
  }
  void AddRows(Integer ACount, Integer ARecords) {
    Grid->DataController()->SetStoredRecordCount(ARecords);
    for (Integer I = 0; I < ACount; ++I) {
      TgwEditorRow* Row = AddEditor("Row " + std::to_string(I));
      for (Integer R = 0; R < ARecords; ++R)
        Row->GetEditContainer(0)->SetRecordValue(R,
                                                 "v" + std::to_string(I) + "." + std::to_string(R));
      RowList.push_back(Row);
    }
    Process();
  }
  // Every pixel of the grid's client, the bars included.
  std::vector<COLORREF> Shown() const {
    Process();
    std::vector<COLORREF> Pixels;
    const TPoint Origin = At(Grid, 0, 0);
    for (Integer Y = 0; Y < Grid->ClientHeight(); ++Y)
      for (Integer X = 0; X < Grid->ClientWidth(); ++X)
        Pixels.push_back(Headless::ScreenPixel(Origin.X + X, Origin.Y + Y));
    return Pixels;
  }
  // The first row (from the top) where two pictures differ; -1 when equal.
  Integer FirstDifferentLine(const std::vector<COLORREF>& A, const std::vector<COLORREF>& B) const {
    const Integer Width = Grid->ClientWidth();
    for (std::size_t I = 0; I < A.size() && I < B.size(); ++I)
      if (A[I] != B[I]) return Integer(I) / Width;
    return A.size() == B.size() ? -1 : 0;
  }
  // One step of the vertical bar; true when the step left less than the
  // rows' area to repaint (its pixels moved).
  bool Step(TScrollCode ACode) {
    Integer Position = 0;
    Grid->Controller()->Scroll(sbVertical, ACode, Position);
    // The middle of the headers waits for no paint.
    std::unique_ptr<TgwRegion> Pending(TgwRegion::CreateEmpty());
    GetUpdateRgn(Grid->Handle(), Pending->Handle(), false);
    const TRect& Client = ViewInfo()->ClientRect();
    return !Pending->ContainsXY(Client.Left + 10, (Client.Top + Client.Bottom) / 2);
  }
  // Steps down and back up; after each, what shows is what a full layout and
  // repaint shows. Answers how many steps moved pixels.
  Integer CheckSteps(const std::vector<TScrollCode>& ACodes) {
    Integer Moved = 0;
    for (std::size_t I = 0; I < ACodes.size(); ++I) {
      if (Step(ACodes[I])) ++Moved;
      const std::vector<COLORREF> Stepped = Shown();
      Grid->LayoutChanged();
      EXPECT_EQ(FirstDifferentLine(Stepped, Shown()), -1)
          << "step " << I << ", top row " << ViewInfo()->TopVisibleRowIndex();
    }
    return Moved;
  }
};

const std::vector<TScrollCode> DownAndUp{scLineDown, scLineDown, scLineDown, scLineUp,
                                         scLineDown, scLineUp,   scLineUp};

enum class TSetting {
  Plain,
  FocusedCellAtTheTop,
  OpenEditor,
  MixedRowHeights,
  Categories,
  Classic,
  RecordsScrolledRight,
  DrawValueHandler
};

// Whether the steps move pixels or repaint the rows' area.
enum class TMove { Pixels, Repaint };

struct TPixelsCase {
  const char* Name;
  TSetting Setting;
  TMove Move;
};

class gwVGridScrollPixelsCases : public gwVGridScrollPixelsTest,
                                 public ::testing::WithParamInterface<TPixelsCase> {
public:
  void DrawValue(TObject*, TgwCanvas*, TgwvgPainter*, TgwRowValueInfo*, bool&) {}
};

TEST_P(gwVGridScrollPixelsCases, EachStepShowsWhatAFullRepaintShows) {
  const TSetting Setting = GetParam().Setting;
  const bool Records = Setting == TSetting::RecordsScrolledRight;
  if (Records) {
    Grid->SetWidth(400);
    Grid->SetLayoutStyle(lsMultiRecordView);
    Grid->OptionsView()->SetValueWidth(50);
  }
  TgwCategoryRow* Category = Setting == TSetting::Categories ? AddCategory("Group") : nullptr;
  AddRows(20, Records ? 12 : 1);
  switch (Setting) {
  case TSetting::FocusedCellAtTheTop:
    // The focused row comes to the top, then leaves and comes back.
    Grid->SetFocus();
    Grid->FocusRow(RowList[2]);
    break;
  case TSetting::OpenEditor:
    Grid->SetFocus();
    Grid->FocusRow(RowList[4]);
    Process();
    Headless::PressKey(VK_F2);
    Process();
    ASSERT_TRUE(Grid->Controller()->EditingController()->IsEditing());
    break;
  case TSetting::MixedRowHeights:
    for (Integer I = 0; I < 20; I += 3)
      RowList[std::size_t(I)]->SetHeight(I % 2 ? 31 : 26);
    break;
  case TSetting::Categories:
    for (Integer I = 0; I < 6; ++I)
      RowList[std::size_t(I)]->SetParent(Category);
    break;
  case TSetting::Classic:
    // Its lines are a two-pixel pattern: rows 24 pixels apart move whole.
    Grid->OptionsView()->SetPaintStyle(psClassic);
    for (TgwEditorRow* Row : RowList)
      Row->SetHeight(23);
    break;
  case TSetting::RecordsScrolledRight: {
    Integer Position = 3;
    Grid->Controller()->Scroll(sbHorizontal, scPosition, Position);
    ASSERT_EQ(ViewInfo()->FirstShownRecord(), 3);
    break;
  }
  case TSetting::DrawValueHandler:
    Grid->SetOnDrawValue(TgwVerticalGridDrawValueEvent(this, &gwVGridScrollPixelsCases::DrawValue));
    break;
  case TSetting::Plain:
    break;
  }
  Process();
  const Integer Moved = CheckSteps(DownAndUp);
  if (GetParam().Move == TMove::Pixels) {
    EXPECT_GT(Moved, 0);
  } else {
    EXPECT_EQ(Moved, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, gwVGridScrollPixelsCases,
    ::testing::Values(
        TPixelsCase{"Plain", TSetting::Plain, TMove::Pixels},
        TPixelsCase{"FocusedCellAtTheTop", TSetting::FocusedCellAtTheTop, TMove::Pixels},
        TPixelsCase{"OpenEditor", TSetting::OpenEditor, TMove::Pixels},
        TPixelsCase{"MixedRowHeights", TSetting::MixedRowHeights, TMove::Pixels},
        TPixelsCase{"Categories", TSetting::Categories, TMove::Pixels},
        TPixelsCase{"Classic", TSetting::Classic, TMove::Pixels},
        TPixelsCase{"RecordsScrolledRight", TSetting::RecordsScrolledRight, TMove::Pixels},
        TPixelsCase{"DrawValueHandler", TSetting::DrawValueHandler, TMove::Repaint}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
