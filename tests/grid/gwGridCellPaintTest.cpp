// Cells painted alone onto a bitmap (as into a drag image): their pixels
// are there, read through the bitmap's own canvas, and later drawing over
// the bitmap reaches every pixel again; inside the view's own paint a part
// still keeps the painting after it off its pixels.

#include <gtest/gtest.h>

#include "core/gwCanvas.h"
#include "core/gwLookAndFeelPainters.h"
#include "data/gwDataSummary.h"
#include "grid/gwGridTableParts.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/grid/gwGridTableViewTestSupport.h"

namespace {

class gwGridCellPaintTest : public gwGridTableViewTest {
protected:
  void SetUp() override {
    gwGridTableViewTest::SetUp();
    View = NewGridTableView("TV");
    AddColumn(View, "Country", "String")->SetCaption("Country");
    AddColumn(View, "Amount", "Integer")->SetCaption("Amount");
    FillRows(View, {{"Chile", 1}, {"France", 2}});
    View->DataController()->Summary()->FooterSummaryItems()->AddItem(View->Columns(1), spFooter,
                                                                     skSum);
    View->OptionsView()->SetGroupByBox(false);
    View->OptionsView()->SetFooter(true);
    Form->SetBounds(0, 0, 500, 300);
    Form->Show();
    Process();
  }
  // Red all over, as big as the site.
  void Clear(TBitmap& Bitmap, TColor Color) {
    Bitmap.Canvas()->Brush()->SetColor(Color);
    Bitmap.Canvas()->FillRect(TRect{0, 0, Bitmap.Width(), Bitmap.Height()});
  }

  TgwGridTableView* View = nullptr;
};

TEST_F(gwGridCellPaintTest, CellsPaintedOntoABitmapLeaveItsCanvasWhole) {
  TgwGridTableViewInfo* Info = View->TableViewInfo();
  TgwCustomGridCellViewInfo* Cells[] = {Info->HeaderViewInfo()->Items(1),
                                        Info->FooterViewInfo()->Cells(0), Info->FooterViewInfo()};
  const TColor Colors[] = {View->LookAndFeelPainter()->HeaderColor(),
                           View->LookAndFeelPainter()->FooterColor(),
                           View->LookAndFeelPainter()->FooterColor()};
  for (Integer I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    TBitmap Bitmap(View->Site()->Width(), View->Site()->Height());
    Clear(Bitmap, clRed);
    const TRect Bounds = Cells[I]->Bounds();
    // Inside the frame, beside the text.
    const TPoint Inside{Bounds.Right - 6, Bounds.Top + 4};
    {
      TgwCanvas Canvas(Bitmap.Canvas());
      Cells[I]->Paint(&Canvas);
    }
    EXPECT_EQ(ColorToRGB(Bitmap.Canvas()->Pixels(Inside.X, Inside.Y)), ColorToRGB(Colors[I]));
    Clear(Bitmap, clBlue);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(Inside.X, Inside.Y), clBlue);
  }
  // On the site the view's own paint still keeps the rows' background off
  // the parts.
  View->Site()->Invalidate();
  Process();
  const TRect Header = Info->HeaderViewInfo()->Items(1)->Bounds();
  EXPECT_EQ(Headless::ClientPixel(View->Site()->Handle(), Header.Right - 6, Header.Top + 4),
            ColorToRGB(View->LookAndFeelPainter()->HeaderColor()));
}

} // namespace
