// Whole controls read back pixel by pixel, for layouts where tabs overlap
// their neighbours, the rows next to them and the page: every painter, the
// four sides, one scrolled row and several rows, slants and cut corners,
// gradients and flat fills, rotation, with a hot, a disabled, a highlighted
// and a focused main tab. Each layout's pixels are summed into a checksum
// taken from a known-good drawing, so any change in which tab ends up on top
// where shapes overlap, or in what shows between them, fails here.

#include "gwPCTestSupport.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/windows/HeadlessTesting.h"

namespace {

using gwPCComposedPixelsTest = gwPCTest;

TEST_F(gwPCComposedPixelsTest, OverlappingTabsComposeTheKnownPixels) {
  struct TCase {
    const char* What;
    TgwPCStyleID Style;
    TgwTabPosition Side;
    bool MultiLine;
    bool Gradient;
    TgwTabSlantKind Kind;
    TgwTabSlantPositions Positions;
    bool Rotate;
    std::uint32_t Expected;
  };
  const TgwTabSlantPositions Both{spLeft, spRight}, Left{spLeft}, Right{spRight};
  const TCase Cases[] = {
      {"Tabs rows", 1, tpTop, true, true, skSlant, Both, false, 3701423600u},
      {"Tabs scrolled, bottom", 1, tpBottom, false, true, skSlant, Both, false, 672462228u},
      {"Tabs rows, left, rotated", 1, tpLeft, true, true, skSlant, Both, true, 158524060u},
      {"Buttons rows", 2, tpTop, true, true, skSlant, Both, false, 1593728420u},
      {"FlatButtons scrolled, right", 3, tpRight, false, true, skSlant, Both, false, 3696869912u},
      {"ExtraFlat rows", 5, tpTop, true, true, skSlant, Both, false, 809375456u},
      {"UltraFlat rows, bottom", 6, tpBottom, true, true, skSlant, Both, false, 2487644285u},
      {"Flat rows", 7, tpTop, true, true, skSlant, Both, false, 3229385388u},
      {"Flat scrolled, left", 7, tpLeft, false, true, skSlant, Both, false, 3957794171u},
      {"Office11 rows, gradient", 8, tpTop, true, true, skSlant, Both, false, 1316036813u},
      {"Office11 rows, flat", 8, tpTop, true, false, skSlant, Both, false, 450521071u},
      {"Office11 scrolled, right", 8, tpRight, false, true, skSlant, Both, false, 37026074u},
      {"Slanted rows, both slants", 9, tpTop, true, true, skSlant, Both, false, 3813574481u},
      {"Slanted rows, flat, left slant", 9, tpTop, true, false, skSlant, Left, false, 1000047701u},
      {"Slanted rows, bottom", 9, tpBottom, true, true, skSlant, Both, false, 3621208766u},
      {"Slanted rows, left", 9, tpLeft, true, true, skSlant, Both, false, 586388075u},
      {"Slanted rows, right, rotated", 9, tpRight, true, true, skSlant, Both, true, 22976281u},
      {"Slanted scrolled, cut right", 9, tpTop, false, true, skCutCorner, Right, false,
       1876212216u},
      {"Slanted rows, cut both, bottom", 9, tpBottom, true, false, skCutCorner, Both, false,
       4115574024u},
      {"OneNote rows", 10, tpTop, true, true, skSlant, Both, false, 2084914251u},
      {"OneNote rows, flat, right", 10, tpRight, true, false, skSlant, Both, false, 2010180950u},
      {"OneNote scrolled, bottom", 10, tpBottom, false, true, skSlant, Both, false, 508808503u},
      {"OneNote rows, left", 10, tpLeft, true, true, skSlant, Both, false, 1563728358u},
  };
  for (const TCase& Case : Cases) {
    TgwTabControl* Tabs =
        NewTabControl({"One", "Two", "Three and more", "Four", "Five", "Sixth tab", "Seven",
                       "Eight", "Nine", "Ten", "Eleven", "Twelve", "Thirteenth", "Fourteen"},
                      {10, 10, 350, 250});
    Tabs->SetStyle(Case.Style);
    Tabs->SetTabPosition(Case.Side);
    Tabs->SetMultiLine(Case.MultiLine);
    if (!Case.Gradient) Tabs->SetOptions(Tabs->Options() - TgwPCOptions{pcoGradient});
    Tabs->TabSlants()->SetKind(Case.Kind);
    Tabs->TabSlants()->SetPositions(Case.Positions);
    if (Case.Rotate) Tabs->SetRotate(true);
    Tabs->SetHotTrack(true);
    Tabs->Tabs()->GetTab(3)->SetEnabled(false);
    Tabs->Tabs()->GetTab(8)->SetHighlighted(true);
    Tabs->SetTabIndex(Case.MultiLine ? 6 : 9);
    Tabs->SetFocus();
    Headless::ProcessMessages();
    const Integer Hot = Tabs->TabIndex() - 1;
    ASSERT_TRUE(Tabs->VisibleTab(Hot)->HasVisibleRect()) << Case.What;
    const TRect HotRect = Tabs->VisibleTab(Hot)->VisibleRect();
    MoveTo(Tabs, (HotRect.Left + HotRect.Right) / 2, (HotRect.Top + HotRect.Bottom) / 2);
    Headless::ProcessMessages();
    EXPECT_EQ(Tabs->HotTab(), Hot) << Case.What;
    EXPECT_EQ(gwWindowPixelChecksum(Tabs), Case.Expected) << Case.What;
    delete Tabs;
  }
}

// A repaint covers every pixel of the control, whatever was there before: a
// magenta fill under each painter leaves none (a pressed flat button's frame
// once left two).
TEST_F(gwPCComposedPixelsTest, RepaintLeavesNothingOfWhatWasBeneath) {
  const COLORREF Magenta = RGB(255, 0, 255);
  for (const TgwPCStyleID Style : {1, 2, 3, 5, 6, 7, 8, 9, 10}) {
    TgwTabControl* Tabs = NewTabControl({"One", "Two", "Three and more", "Four", "Five"});
    Tabs->SetStyle(Style);
    Tabs->SetTabIndex(1);
    Headless::ProcessMessages();
    HDC DC = GetDC(Tabs->Handle());
    HBRUSH Brush = CreateSolidBrush(Magenta);
    const RECT Client = Tabs->ClientRect();
    FillRect(DC, &Client, Brush);
    DeleteObject(Brush);
    ReleaseDC(Tabs->Handle(), DC);
    Tabs->Invalidate();
    Tabs->Update();
    Integer Left = 0;
    for (Integer Y = Client.Top; Y < Client.Bottom; ++Y)
      for (Integer X = Client.Left; X < Client.Right; ++X)
        Left += Headless::WindowPixel(Tabs->Handle(), X, Y) == Magenta;
    EXPECT_EQ(Left, 0) << Tabs->Painter()->GetStyleName();
    delete Tabs;
  }
}

} // namespace
