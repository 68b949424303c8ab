// Data cells of every kind painted the quick way (plain text cells only move
// the DC's origin around their paint) look exactly as painted with the whole
// DC state saved and restored around each cell.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/gwStyles.h"
#include "editors/framework/gwEditViewInfo.h"
#include "grid/gwGridRows.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableControllerFixture.h"

namespace {

// A paint hook that draws nothing: a cell with a hook always saves its DC.
struct TNoPaintHook {
  void Paint(TgwCustomEditViewInfo*, TgwCanvas*) {}
};

class gwGridDataCellPaintTest : public gwGridTableControllerTest {
protected:
  // Besides text, spin and check: float, date, a long text cut with an
  // ellipsis, and a right-aligned text.
  void AddKinds() {
    AddColumn(View, "", "Float");
    AddColumn(View, "", "DateTime");
    AddColumn(View, "", "String");
    TgwGridColumn* Right = AddColumn(View, "", "String");
    Right->SetPropertiesClassName("TgwTextEditProperties");
    Right->Properties()->Alignment()->SetHorz(taRightJustify);
    Data()->BeginBulkUpdate();
    for (Integer R = 0; R < 30; ++R) {
      Data()->WriteCellValue(R, 3, R / 4.0);
      Data()->WriteCellValue(R, 4, VarFromDateTime(45000.0 + R));
      Data()->WriteCellValue(R, 5, "a text much too long for its column " + std::to_string(R));
      Data()->WriteCellValue(R, 6, "r" + std::to_string(R));
    }
    Data()->EndBulkUpdate();
    View->OptionsView()->SetCellEndEllipsis(true);
    Grid->SetBounds(10, 10, 560, 300);
  }
  std::vector<TgwGridTableDataCellViewInfo*> DataCells() const {
    std::vector<TgwGridTableDataCellViewInfo*> Cells;
    TgwGridRowsViewInfo* Rows = View->TableViewInfo()->RowsViewInfo();
    for (Integer P = 0; P < Rows->PlacedCount(); ++P)
      for (Integer C = 0; C < Rows->Rows(P)->CellCount(); ++C)
        Cells.push_back(Rows->Rows(P)->Cells(C));
    return Cells;
  }
  // Every pixel of the site, painted again as it stands (no layout).
  std::vector<COLORREF> Repainted() {
    HWND Site = View->Site()->Handle();
    InvalidateRect(Site, nullptr, false);
    UpdateWindow(Site);
    std::vector<COLORREF> Pixels;
    for (Integer Y = 0; Y < View->Site()->ClientHeight(); ++Y)
      for (Integer X = 0; X < View->Site()->ClientWidth(); ++X)
        Pixels.push_back(Headless::WindowPixel(Site, X, Y));
    return Pixels;
  }
};

TEST_F(gwGridDataCellPaintTest, CellsPaintedWithoutSavingTheDCLookAsWithIt) {
  AddKinds();
  TgwStyle Odd{nullptr};
  Odd.SetColor(clYellow);
  View->Styles()->SetContentOdd(&Odd);
  View->OptionsBehavior()->SetIncSearch(true);
  View->OptionsSelection()->SetMultiSelect(true);
  Process();
  // A search running in the text column (its matching part drawn in the
  // search colours) has the focus on row 1; rows 3 to 5 selected besides.
  ClickCell(0, NameColumn);
  Press(VK_ESCAPE);
  Type("n1");
  ASSERT_EQ(View->IncSearchText(), "n1");
  Data()->SelectRows(3, 5);
  Process();
  ASSERT_GE(Data()->GetSelectedCount(), 3);

  const struct {
    const char* Case;
    std::function<void()> Make;
  } Cases[] = {
      {"focused", [] {}},
      {"unfocused", [&] { After->SetFocus(); }},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Case);
    Case.Make();
    Process();
    const std::vector<TgwGridTableDataCellViewInfo*> Cells = DataCells();
    ASSERT_GT(Cells.size(), 7u * 10);
    // The plain text cells take the quick way; the rest keep saving.
    Integer Quick = 0;
    for (TgwGridTableDataCellViewInfo* Cell : Cells)
      Quick += Cell->EditViewInfo()->PaintKeepsDCState() ? 1 : 0;
    EXPECT_GE(Quick, Integer(Cells.size()) / 3);
    EXPECT_LT(Quick, Integer(Cells.size()));
    const std::vector<COLORREF> QuickWay = Repainted();

    TNoPaintHook Hook;
    for (TgwGridTableDataCellViewInfo* Cell : Cells)
      Cell->EditViewInfo()->SetOnPaint(TgwEditPaintEvent(&Hook, &TNoPaintHook::Paint));
    const std::vector<COLORREF> Saving = Repainted();
    for (TgwGridTableDataCellViewInfo* Cell : Cells)
      Cell->EditViewInfo()->SetOnPaint({});

    ASSERT_EQ(QuickWay.size(), Saving.size());
    std::size_t Differing = 0, First = 0;
    for (std::size_t I = QuickWay.size(); I-- > 0;)
      if (QuickWay[I] != Saving[I]) {
        ++Differing;
        First = I;
      }
    const Integer Width = View->Site()->ClientWidth();
    EXPECT_EQ(Differing, 0u) << "first at (" << Integer(First) % Width << ", "
                             << Integer(First) / Width << ")";
  }
  View->Styles()->SetContentOdd(nullptr);
}

} // namespace
