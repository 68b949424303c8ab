#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/gwPainterBitmaps.h"
#include "core/gwStyles.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "gwGraphicsTestSupport.h"
#include "platform/classes/Resources.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/ImageLists.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/DateUtils.h"
#include "platform/themes/FakeVisualStyles.h"
#include "platform/windows/SystemInfo.h"

namespace {

// Each system colour a painter uses gets a colour of its own, so that a
// picture tells which one was drawn.
struct TSchemeColor {
  Integer Index;
  COLORREF Value;
  char Code;
};
const TSchemeColor DistinctScheme[] = {
    {COLOR_BTNFACE, RGB(192, 192, 192), 'F'},      {COLOR_BTNSHADOW, RGB(128, 128, 128), 'S'},
    {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255), 'H'}, {COLOR_3DDKSHADOW, RGB(32, 32, 32), 'D'},
    {COLOR_3DLIGHT, RGB(224, 224, 224), 'L'},      {COLOR_BTNTEXT, RGB(16, 0, 16), 'T'},
    {COLOR_WINDOW, RGB(248, 248, 240), 'W'},       {COLOR_WINDOWTEXT, RGB(0, 0, 0), 'K'},
    {COLOR_HIGHLIGHT, RGB(10, 36, 106), 'h'},      {COLOR_HIGHLIGHTTEXT, RGB(250, 250, 250), 'x'},
    {COLOR_WINDOWFRAME, RGB(48, 48, 48), 'f'},     {COLOR_GRAYTEXT, RGB(100, 100, 100), 'g'},
};

void UseDistinctScheme() {
  for (const TSchemeColor& Each : DistinctScheme)
    SetSysColors(1, &Each.Index, &Each.Value);
}

std::map<TColor, char> Legend() {
  std::map<TColor, char> Result{{clFuchsia, '.'}, {clLime, '+'}};
  for (const TSchemeColor& Each : DistinctScheme)
    Result[TColor(Each.Value)] = Each.Code;
  return Result;
}

// The painters' units over a fake (or no) visual-style library.
class PainterUnits {
public:
  explicit PainterUnits(TFakeVisualStyles* Fake = nullptr) {
    InstallVisualStyles(Fake);
    UseDistinctScheme();
    Units.Initialize();
  }
  ~PainterUnits() {
    Units.Finalize();
    InstallVisualStyles(nullptr);
    ResetSysColors();
  }

private:
  TUnitList Units{gwGraphicsUnit(), zbUxThemeUnit(), zbThemeManagerUnit(), zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit()};
};

class PainterTest : public testing::Test {
protected:
  PainterUnits Units;
};

template <class P> TgwLookAndFeelPainterClass PainterClassOf() {
  return gwPainterClass<P>();
}

TgwLookAndFeelPainterClass Standard() {
  return PainterClassOf<TgwStandardLookAndFeelPainter>();
}
TgwLookAndFeelPainterClass Flat() {
  return PainterClassOf<TgwFlatLookAndFeelPainter>();
}
TgwLookAndFeelPainterClass UltraFlat() {
  return PainterClassOf<TgwUltraFlatLookAndFeelPainter>();
}
TgwLookAndFeelPainterClass Office11() {
  return PainterClassOf<TgwOffice11LookAndFeelPainter>();
}
TgwLookAndFeelPainterClass WinXP() {
  return PainterClassOf<TgwWinXPLookAndFeelPainter>();
}

// A box with a fuchsia background.
struct Box : TPaintBox {
  Box(Integer W, Integer H) : TPaintBox(W, H, clFuchsia) {}
  std::vector<std::string> Pic() { return Picture(Legend()); }
  std::string Row(Integer Y) { return Pic()[size_t(Y)]; }
  std::string Column(Integer X) {
    std::string Result;
    for (const std::string& Each : Pic())
      Result += Each[size_t(X)];
    return Result;
  }
};

TColor RGBOf(TColor Color) {
  return TColor(ColorToRGB(Color));
}

bool Near(TColor A, TColor B, Integer Tolerance = 12) {
  const TColorRef X = ColorToRGB(A), Y = ColorToRGB(B);
  for (Integer Shift : {0, 8, 16})
    if (std::abs(Integer((X >> Shift) & 255) - Integer((Y >> Shift) & 255)) > Tolerance)
      return false;
  return true;
}

// ---- Button frames, one table per painter ----

struct FrameCase {
  TgwLookAndFeelPainterClass (*Painter)();
  TgwButtonState State;
  Integer FrameWidth;
  const char* Column; // the middle column of a 10 x 10 push button, top to bottom
};

TEST_F(PainterTest, PushButtonFramesFollowEachPaintersBevels) {
  const FrameCase Cases[] = {
      {Standard, gwbsDefault, 3, "KHLFFFFSDK"},   {Standard, gwbsNormal, 2, "HLFFFFFFSD"},
      {Standard, gwbsPressed, 2, "KSFFFFFFSK"},   {Flat, gwbsDefault, 2, "KHFFFFFFSK"},
      {Flat, gwbsNormal, 1, "HFFFFFFFFS"},        {Flat, gwbsPressed, 1, "SFFFFFFFFH"},
      {UltraFlat, gwbsNormal, 1, "TFFFFFFFFT"},   {UltraFlat, gwbsDefault, 2, "ffFFFFFFff"},
      {UltraFlat, gwbsDisabled, 1, "SFFFFFFFFS"},
  };
  for (const FrameCase& C : Cases) {
    Box B(10, 10);
    C.Painter()->PaintPushButton(&B.Canvas, {0, 0, 10, 10}, "", C.State);
    EXPECT_EQ(B.Column(5), C.Column) << C.Painter()->ClassName() << " state " << Integer(C.State);
    EXPECT_EQ(C.Painter()->ButtonFrameWidth(C.State), C.FrameWidth) << C.Painter()->ClassName();
  }
}

TEST_F(PainterTest, UltraFlatHotAndPressedButtonsMixTheirFaces) {
  Box B(10, 10);
  UltraFlat()->PaintPushButton(&B.Canvas, {0, 0, 10, 10}, "", gwbsHot);
  EXPECT_EQ(B.At(0, 5), RGBOf(clHighlight));
  EXPECT_EQ(B.At(5, 5), RGBOf(gwHighlightMixLight()));
  UltraFlat()->PaintPushButton(&B.Canvas, {0, 0, 10, 10}, "", gwbsPressed);
  EXPECT_EQ(B.At(0, 5), RGBOf(clHighlight));
  EXPECT_EQ(B.At(5, 5), RGBOf(gwHighlightMixStrong()));
  EXPECT_NE(gwHighlightMixLight(), gwHighlightMixStrong());
  EXPECT_EQ(UltraFlat()->ButtonGlyphColor(gwbsPressed), clHighlightText);
  EXPECT_EQ(UltraFlat()->ButtonGlyphState(gwbsHot), gwbsNormal);
  EXPECT_EQ(UltraFlat()->ButtonPressedShift(), 0);
  EXPECT_EQ(Standard()->ButtonPressedShift(), 1);
}

TEST_F(PainterTest, JoinedUltraFlatButtonsDrawEdgesOnlyBetweenNeighbours) {
  // Three hot navigator buttons of 6 x 6 side by side; the edges are hot lines.
  Box B(18, 6);
  for (Integer I = 0; I < 3; ++I)
    UltraFlat()->PaintPlainButton(&B.Canvas, {6 * I, 0, 6 * I + 6, 6}, gwbsHot, 3, I, clBtnShadow);
  const std::string Middle = B.Row(3);
  // First: no edge at its left (that column is left alone); an edge at its right.
  EXPECT_EQ(Middle.substr(0, 6), ".????h");
  EXPECT_EQ(Middle.substr(6, 6), "h????h");
  EXPECT_EQ(Middle.substr(12, 6), "h????.");
  EXPECT_EQ(B.Row(0), std::string(18, '.'));
  // Normal buttons are framed in the frame colour instead.
  Box N(6, 6);
  UltraFlat()->PaintPlainButton(&N.Canvas, {0, 0, 6, 6}, gwbsNormal, 3, 1, clBtnShadow);
  EXPECT_EQ(N.Row(3), "SFFFFS");
  const TRect W = UltraFlat()->GroupedButtonFrameWidths(3, 0);
  EXPECT_EQ((std::vector<Integer>{W.Left, W.Top, W.Right, W.Bottom}),
            (std::vector<Integer>{2, 2, 1, 2}));
  const TRect L = UltraFlat()->GroupedButtonFrameWidths(3, 2);
  EXPECT_EQ(L.Right, 2);
  const TRect S = Standard()->GroupedButtonFrameWidths(3, 1);
  EXPECT_EQ((std::vector<Integer>{S.Left, S.Top, S.Right, S.Bottom}),
            (std::vector<Integer>{2, 2, 2, 2}));
}

// ---- Headers ----

TEST_F(PainterTest, StandardHeaderFramesJoinTheirNeighbours) {
  struct Case {
    TgwBorders Neighbors;
    const char* Left;  // column 0, top to bottom
    const char* Right; // last column
  } Cases[] = {
      {{}, "HHHHHS", "SSSSSS"},
      {{bLeft}, "HFHHFS", "SSSSSS"},
      {{bRight}, "HHHHHS", "HFSSFS"},
      {{bLeft, bRight}, "HFHHFS", "HFSSFS"},
  };
  for (const Case& C : Cases) {
    Box B(8, 6);
    Standard()->PaintHeaderFrame(&B.Canvas, {0, 0, 8, 6}, C.Neighbors, gwAllBorders);
    EXPECT_EQ(B.Column(0), C.Left) << C.Neighbors.Bits();
    EXPECT_EQ(B.Column(7), C.Right) << C.Neighbors.Bits();
  }
}

TEST_F(PainterTest, UltraFlatHeadersShareOneLine) {
  Box B(6, 4);
  UltraFlat()->PaintHeaderFrame(&B.Canvas, {0, 0, 6, 4}, {}, {bRight, bBottom});
  EXPECT_EQ(B.Pic(), (std::vector<std::string>{".....T", ".....T", ".....T", "TTTTTT"}));
  EXPECT_EQ(UltraFlat()->HeaderBordersForNeighbors({bLeft}).Bits(), 14u);
  EXPECT_EQ(UltraFlat()->HeaderBordersForNeighbors({bLeft, bTop}).Bits(), 12u);
  EXPECT_EQ(Standard()->HeaderBordersForNeighbors({bLeft}).Bits(), 15u);
  EXPECT_EQ(Office11()->HeaderBordersForNeighbors({bLeft, bTop}).Bits(), 15u);
}

// A standard painter whose header frame is a plain lime frame.
class LimeFrameHeaderPainter : public TgwStandardLookAndFeelPainter {
public:
  void PaintHeaderFrame(TgwCanvas* Canvas, const TRect& Rect, TgwBorders,
                        TgwBorders) const override {
    Canvas->PaintFrameSides(Rect, clLime);
  }
};

TEST_F(PainterTest, CompoundOperationsCallTheDescendantsOverrides) {
  const TgwLookAndFeelPainterClass P = gwPainterClass<LimeFrameHeaderPainter>();
  Box B(6, 5);
  P->PaintHeader(&B.Canvas, {0, 0, 6, 5}, {1, 1, 5, 4}, {}, gwAllBorders, gwbsNormal, taLeftJustify,
                 vaCenter, false, false, "", nullptr, clDefault, clBtnFace);
  EXPECT_EQ(B.Pic(), (std::vector<std::string>{"++++++", "+FFFF+", "+FFFF+", "+FFFF+", "++++++"}));
  // The indicator cell and the arrow-pair header go through the same frame.
  Box I(6, 5);
  P->PaintIndicatorCell(&I.Canvas, {0, 0, 6, 5}, igNone, clBtnFace);
  EXPECT_EQ(I.Row(0), "++++++");
}

TEST_F(PainterTest, HeaderMetrics) {
  EXPECT_EQ(Standard()->HeaderHeightForText(13), 19);
  EXPECT_EQ(PainterClassOf<TgwCustomLookAndFeelPainter>()->HeaderHeightForText(13), 17);
  const TRect Outer = UltraFlat()->HeaderOuterBounds({10, 10, 20, 20}, {bLeft}, gwAllBorders);
  EXPECT_EQ(Outer.Left, 9);
  EXPECT_EQ(Outer.Top, 10);
  const TRect Content = Standard()->HeaderContentBounds({0, 0, 10, 10}, {bLeft, bBottom});
  EXPECT_EQ((std::vector<Integer>{Content.Left, Content.Top, Content.Right, Content.Bottom}),
            (std::vector<Integer>{1, 0, 10, 9}));
  // Both frame widths cancel: only the text width and 4.
  const Integer Text = gwScreenCanvas()->MeasureTextWidth("Name");
  EXPECT_EQ(Standard()->HeaderWidthForText(gwScreenCanvas(), gwAllBorders, "Name", nullptr),
            Text + 4);
  EXPECT_EQ(Standard()->HeaderWidthForText(gwScreenCanvas(), {bLeft}, "Name", nullptr), Text + 5);
}

TEST_F(PainterTest, StandardArrowPairHeaderKeepsTheBordersOfFreeSides) {
  TgwViewParams Params;
  Params.Color = clBtnFace;
  struct Case {
    TgwBorders Neighbors;
    bool LeftBlack, RightBlack;
  } Cases[] = {{{}, true, true},
               {{bRight}, true, false},
               {{bLeft}, false, true},
               {{bLeft, bRight}, false, false}};
  for (const Case& C : Cases) {
    Box B(30, 16);
    Standard()->PaintHeaderWithArrowPair(&B.Canvas, {0, 0, 30, 16}, "", C.Neighbors, Params, 0, 4);
    EXPECT_EQ(B.At(0, 8) == clBlack, C.LeftBlack) << C.Neighbors.Bits();
    EXPECT_EQ(B.At(29, 8) == clBlack, C.RightBlack) << C.Neighbors.Bits();
    EXPECT_EQ(B.At(15, 0), clBlack);
    EXPECT_EQ(B.At(15, 15), clBlack);
  }
}

// ---- Tabs ----

TEST_F(PainterTest, StandardTabFrameStrips) {
  struct Case {
    TRect Strip;
    TgwBorder Side;
    TgwBorders Borders;
    bool Vertical;
    std::vector<std::string> Picture; // of a 6 x 6 box
  } Cases[] = {
      {{0, 0, 1, 6},
       bLeft,
       {bTop, bBottom},
       false,
       {"......", "......", "H.....", "H.....", "H.....", "......"}},
      {{5, 0, 6, 6},
       bRight,
       {bLeft},
       false,
       {".....S", ".....S", ".....S", ".....S", ".....S", ".....S"}},
      {{0, 0, 6, 1}, bTop, {}, false, {".HHHH.", "H....H", "......", "......", "......", "......"}},
      {{0, 0, 1, 6},
       bLeft,
       {bTop},
       true,
       {"......", ".H....", "H.....", "H.....", "H.....", ".H...."}},
      {{0, 5, 6, 6},
       bBottom,
       {bLeft},
       true,
       {"......", "......", "......", "......", "......", ".SSSSS"}},
  };
  for (const Case& C : Cases) {
    Box B(6, 6);
    Standard()->PaintTabFrame(&B.Canvas, C.Strip, C.Side, C.Borders, C.Vertical);
    EXPECT_EQ(B.Pic(), C.Picture) << Integer(C.Side) << " vertical " << C.Vertical;
  }
  // The ultra-flat strips: the right side of a horizontal tab loses its
  // bottom pixel and takes the ink colour.
  Box U(6, 6);
  UltraFlat()->PaintTabFrame(&U.Canvas, {5, 0, 6, 6}, bRight, {}, false);
  EXPECT_EQ(U.Column(5), "TTTTT.");
}

// ---- Sort marks ----

// The rows and columns that hold pixels other than the background.
TRect InkBounds(Box& B) {
  TRect R{1000, 1000, -1, -1};
  const auto Pic = B.Pic();
  for (Integer Y = 0; Y < Integer(Pic.size()); ++Y)
    for (Integer X = 0; X < Integer(Pic[0].size()); ++X)
      if (Pic[size_t(Y)][size_t(X)] != '.') {
        R.Left = std::min(R.Left, X), R.Top = std::min(R.Top, Y);
        R.Right = std::max(R.Right, X), R.Bottom = std::max(R.Bottom, Y);
      }
  return R;
}

TEST_F(PainterTest, SortTriangleGeometry) {
  struct Case {
    TgwLookAndFeelPainterClass (*Painter)();
    bool Ascending;
    Integer ApexRow, BaseRow;
    char Light, Dark;
  } Cases[] = {
      {Standard, true, 6, 12, 'H', 'S'},   {Standard, false, 12, 6, 'H', 'S'},
      {Flat, true, 6, 12, 'H', 'S'},       {UltraFlat, true, 6, 13, 'S', 'S'},
      {UltraFlat, false, 13, 6, 'S', 'S'},
  };
  for (const Case& C : Cases) {
    Box B(16, 20);
    C.Painter()->PaintSortGlyph(&B.Canvas, {0, 0, 16, 20}, C.Ascending);
    const TRect Ink = InkBounds(B);
    const Integer Apex = C.Ascending ? Ink.Top : Ink.Bottom;
    const Integer Base = C.Ascending ? Ink.Bottom : Ink.Top;
    EXPECT_EQ(Apex, C.ApexRow) << C.Painter()->ClassName() << C.Ascending;
    EXPECT_EQ(Base, C.BaseRow) << C.Painter()->ClassName() << C.Ascending;
    const std::string BaseLine = B.Row(Base);
    // An ascending mark's base is drawn light, a descending one's dark.
    EXPECT_NE(BaseLine.find(C.Ascending ? C.Light : C.Dark), std::string::npos);
  }
  EXPECT_EQ(Standard()->SortGlyphSize().X, 8);
  EXPECT_EQ(UltraFlat()->SortGlyphArea().X, 16);
  EXPECT_EQ(UltraFlat()->SortGlyphArea().Y, 8);
}

// ---- Expand buttons ----

TEST_F(PainterTest, ExpandButtonsLeaveTheirRectangleOutOfTheClip) {
  for (auto P : {Standard, Flat, UltraFlat}) {
    Box B(16, 16);
    P()->PaintExpandToggle(&B.Canvas,
                           {2, 2, 2 + P()->ExpandToggleSize(), 2 + P()->ExpandToggleSize()}, false);
    B.Canvas.FillArea({0, 0, 16, 16}, clLime);
    EXPECT_EQ(B.At(0, 0), clLime);
    EXPECT_NE(B.At(3, 3), clLime) << P()->ClassName();
    // The cross: a vertical bar through the middle when collapsed.
    const Integer Mid = 2 + P()->ExpandToggleSize() / 2 - (P() == Standard() ? 1 : 0);
    EXPECT_EQ(B.At(Mid, Mid - 2), RGBOf(clBtnText)) << P()->ClassName();
  }
}

TEST_F(PainterTest, ExpandCrossSpansTheButtonLessTwoOnEachSide) {
  Box B(11, 11);
  B.Canvas.FillArea({0, 0, 11, 11}, clBtnFace);
  gwPaintExpandCross(&B.Canvas, {0, 0, 11, 11}, true, clBtnText);
  EXPECT_EQ(B.Row(5), "FFTTTTTTTFF");
  EXPECT_EQ(B.Column(5), "FFFFFTFFFFF");
  gwPaintExpandCross(&B.Canvas, {0, 0, 11, 11}, false, clBtnText);
  EXPECT_EQ(B.Column(5), "FFTTTTTTTFF");
}

// ---- Scroll bars and checker bitmaps ----

TEST_F(PainterTest, CheckerBitmapsAlternateByParity) {
  Box Normal(8, 8);
  Normal.Canvas.PlatformCanvas()->Draw(0, 0, gwScrollBarCheckerBitmap(false));
  EXPECT_EQ(Normal.Row(0), "FHFHFHFH");
  EXPECT_EQ(Normal.Row(1), "HFHFHFHF");
  Box Pressed(8, 8);
  Pressed.Canvas.PlatformCanvas()->Draw(0, 0, gwScrollBarCheckerBitmap(true));
  EXPECT_EQ(Pressed.Row(0), "KDKDKDKD");
}

TEST_F(PainterTest, ScrollBarThicknessFollowsTheSystemMetrics) {
  const Integer Width = GetSystemMetrics(SM_CXVSCROLL);
  const Integer Height = GetSystemMetrics(SM_CYHSCROLL);
  SetSystemMetric(SM_CXVSCROLL, 21);
  SetSystemMetric(SM_CYHSCROLL, 13);
  for (auto P : {Standard, Flat, UltraFlat})
    EXPECT_EQ(P()->ScrollBarThickness(), (TPoint{21, 13})) << P()->ClassName();
  SetSystemMetric(SM_CXVSCROLL, Width);
  SetSystemMetric(SM_CYHSCROLL, Height);
}

TEST_F(PainterTest, ScrollBarPartsByState) {
  auto Paint = [](TgwLookAndFeelPainterClass P, TgwScrollBarHitPart Part, TgwButtonState State) {
    Box B(17, 17);
    P->PaintScrollBarElement(&B.Canvas, false, {0, 0, 17, 17}, Part, State);
    return B.Pic();
  };
  const std::vector<std::string> Untouched(17, std::string(17, '.'));
  for (auto P : {Standard, Flat, UltraFlat}) {
    EXPECT_EQ(Paint(P(), shpThumb, gwbsDisabled), Untouched) << P()->ClassName();
    Box Empty(4, 4);
    P()->PaintScrollBarElement(&Empty.Canvas, false, {2, 2, 2, 10}, shpThumb, gwbsNormal);
    EXPECT_EQ(Empty.Row(2), "....");
  }
  EXPECT_EQ(Paint(Standard(), shpThumb, gwbsPressed), Paint(Standard(), shpThumb, gwbsNormal));
  EXPECT_EQ(Paint(Standard(), shpStartArrow, gwbsHot),
            Paint(Standard(), shpStartArrow, gwbsNormal));
  EXPECT_EQ(Paint(Flat(), shpStartArrow, gwbsHot), Paint(Flat(), shpStartArrow, gwbsNormal));
  EXPECT_NE(Paint(UltraFlat(), shpStartArrow, gwbsHot),
            Paint(UltraFlat(), shpStartArrow, gwbsNormal));
  EXPECT_EQ(Paint(Standard(), shpPageBefore, gwbsNormal)[0].substr(0, 4), "FHFH");
  EXPECT_EQ(Paint(Standard(), shpPageBefore, gwbsPressed)[0].substr(0, 4), "KDKD");
  // The standard thumb: scroll-button border, then the face.
  Box T(8, 8);
  Standard()->PaintScrollBarElement(&T.Canvas, false, {0, 0, 8, 8}, shpThumb, gwbsNormal);
  EXPECT_EQ(T.Column(4), "FHFFFFSD");
}

// ---- The Office 2003 painter (classic colours: scheme 0) ----

TColor Entry(Integer Index) {
  return zbOffice11Colors[size_t(Index)];
}

TEST_F(PainterTest, Office11HeaderGradients) {
  ASSERT_EQ(zbCurrentOffice11Scheme(), zbOffice11SchemeNone);
  const auto* P = static_cast<const TgwOffice11LookAndFeelPainter*>(Office11());
  const TColor Body = zbBlendColorsPercent(Entry(2), Entry(3), 50);
  EXPECT_EQ(P->HeaderColor(), Body);
  // Normal: body, a 4-pixel gradient into entry 3, the bottom line in entry 20.
  Box B(30, 20);
  P->PaintHeader(&B.Canvas, {0, 0, 30, 20}, {2, 2, 28, 18}, {}, gwAllBorders, gwbsNormal,
                 taLeftJustify, vaCenter, false, false, "", nullptr, clDefault, clRed);
  EXPECT_EQ(B.At(10, 5), RGBOf(Body));
  EXPECT_EQ(B.At(10, 14), RGBOf(Body));
  EXPECT_TRUE(Near(B.At(10, 18), Entry(3), 40));
  EXPECT_EQ(B.At(10, 19), RGBOf(Entry(20)));
  // Hot: entry 2 and an underline graded from entry 42 to entry 43.
  Box H(30, 20);
  P->PaintHeader(&H.Canvas, {0, 0, 30, 20}, {2, 2, 28, 18}, {}, gwAllBorders, gwbsHot,
                 taLeftJustify, vaCenter, false, false, "", nullptr, clDefault, clRed);
  EXPECT_EQ(H.At(10, 5), RGBOf(Entry(2)));
  EXPECT_TRUE(Near(H.At(10, 17), Entry(42), 40));
  EXPECT_TRUE(Near(H.At(10, 19), Entry(43), 40));
  // A footer cell is a plain fill in the header colour.
  Box F(30, 20);
  P->PaintFooterCell(&F.Canvas, {0, 0, 30, 20}, taLeftJustify, vaCenter, false, "", nullptr,
                     clDefault, clRed);
  EXPECT_EQ(F.At(10, 17), RGBOf(Body));
  EXPECT_EQ(F.At(0, 10), RGBOf(Entry(20)));
}

TEST_F(PainterTest, Office11HeaderFrameColoursItsEdges) {
  const auto* P = static_cast<const TgwOffice11LookAndFeelPainter*>(Office11());
  Box B(10, 12);
  P->PaintHeaderFrame(&B.Canvas, {0, 0, 10, 12}, {bLeft}, gwAllBorders);
  EXPECT_EQ(B.At(5, 0), RGBOf(P->SchemeHeaderColor()));
  EXPECT_EQ(B.At(5, 11), RGBOf(P->SchemeEdgeColor()));
  EXPECT_EQ(B.At(0, 2), RGBOf(P->SchemeHeaderColor()));
  EXPECT_EQ(B.At(0, 5), RGBOf(P->SchemeColorB()));
  EXPECT_EQ(B.At(0, 10), RGBOf(P->SchemeColorA()));
  EXPECT_EQ(B.At(9, 5), RGBOf(P->SchemeEdgeColor()));
  EXPECT_EQ(B.At(9, 0),
            RGBOf(zbBlendColorsPercent(P->SchemeHeaderColor(), P->SchemeEdgeColor(), 50)));
}

TEST_F(PainterTest, Office11ButtonsTakeTheColourTable) {
  const TgwLookAndFeelPainterClass P = Office11();
  EXPECT_EQ(P->ButtonGlyphColor(gwbsPressed), clHighlightText);
  EXPECT_EQ(P->ButtonGlyphColor(gwbsNormal), Entry(51));
  EXPECT_EQ(P->ButtonGlyphColor(gwbsDisabled), Entry(52));
  EXPECT_EQ(P->ButtonFaceColor(gwbsHot), Entry(42));
  EXPECT_EQ(P->ButtonFaceColor(gwbsPressed), Entry(44));
  Box B(10, 10);
  P->PaintPushButton(&B.Canvas, {0, 0, 10, 10}, "", gwbsHot);
  EXPECT_EQ(B.At(0, 5), RGBOf(Entry(41)));
  EXPECT_EQ(B.At(5, 5), RGBOf(Entry(42)));
  EXPECT_EQ(P->StyleNumber(), 4);
  EXPECT_FALSE(P->IsExpandTogglePaintedFirst());
}

TEST_F(PainterTest, Office11ExpandButtonCornersBlendWithTheCanvas) {
  for (TColor Under : {clLime, clBlue}) {
    Box B(11, 11);
    B.Canvas.FillArea({0, 0, 11, 11}, Under);
    Office11()->PaintExpandToggle(&B.Canvas, {0, 0, 11, 11}, true);
    EXPECT_EQ(B.At(0, 0),
              RGBOf(zbBlendColorsPercent(zbOffice11ExpandButtonLightCorner, Under, 25)));
    EXPECT_EQ(B.At(10, 10),
              RGBOf(zbBlendColorsPercent(zbOffice11ExpandButtonDarkCorner, Under, 25)));
    EXPECT_EQ(B.At(0, 10), B.At(10, 10));
  }
}

// ---- Drawing routines of the base ----

TEST_F(PainterTest, ArrowPolygonIsSquaredAndCentred) {
  TPoint Points[3];
  gwComputeArrowPolygon({0, 0, 20, 10}, apDown, true, Points);
  // Squared to (5, 0, 15, 10): s = 3, the arrow 5 wide and 3 high.
  EXPECT_EQ(Points[0].X, 7);
  EXPECT_EQ(Points[1].X, 11);
  EXPECT_EQ(Points[2].X, 9);
  EXPECT_EQ(Points[2].Y - Points[0].Y, 2);
  Box B(20, 10);
  Standard()->PaintArrowGlyph(&B.Canvas, {0, 0, 20, 10}, apDown, clBtnText);
  const TRect Ink = InkBounds(B);
  EXPECT_EQ(Ink.Right - Ink.Left + 1, 5);
  EXPECT_EQ(Ink.Bottom - Ink.Top + 1, 3);
}

// The caption of a standard button of Height, and the same text drawn
// centred in Area by hand: the interiors must match. Three font sizes give
// text heights of both parities, so that half-pixel moves of the area show.
void ExpectCaptionArea(Integer Height, const TRect& Area, TgwButtonState State = gwbsNormal) {
  for (Integer Size : {7, 8, 9, 10}) {
    Box Button(40, Height), Expected(40, Height);
    Button.Canvas.CurrentFont()->SetSize(Size);
    Standard()->PaintPushButton(&Button.Canvas, {0, 0, 40, Height}, "Hg", State);
    Expected.Canvas.CurrentFont()->SetSize(Size);
    Expected.Canvas.FillArea({0, 0, 40, Height}, clBtnFace);
    Expected.Canvas.CurrentBrush()->SetStyle(bsClear);
    Expected.Canvas.CurrentFont()->SetColor(clBtnText);
    Expected.Canvas.PaintText("Hg", Area, tfHCentre | tfVCentre | tfShowPrefix | tfSingleLine);
    for (Integer Y = 3; Y < Height - 3; ++Y)
      EXPECT_EQ(Button.Row(Y).substr(3, 34), Expected.Row(Y).substr(3, 34))
          << Height << " size " << Size << " row " << Y;
  }
}

TEST_F(PainterTest, PushButtonCaptionArea) {
  // Inside the 2-pixel frame; an odd height drops its last row, and an
  // area lower than 18 pixels moves up one.
  ExpectCaptionArea(24, {2, 2, 38, 22});
  ExpectCaptionArea(23, {2, 2, 38, 20});
  ExpectCaptionArea(18, {2, 1, 38, 16});
  ExpectCaptionArea(17, {2, 1, 38, 14});
  // Pressed: one pixel right and down.
  ExpectCaptionArea(24, {3, 3, 39, 23}, gwbsPressed);
}

TEST_F(PainterTest, DisabledStateArrowIsEmbossed) {
  Box B(12, 12);
  Standard()->PaintStateArrow(&B.Canvas, {0, 0, 12, 12}, gwbsDisabled, apRight);
  const std::string All = [&] {
    std::string S;
    for (const auto& Row : B.Pic())
      S += Row;
    return S;
  }();
  EXPECT_NE(All.find('H'), std::string::npos);
  EXPECT_NE(All.find('S'), std::string::npos);
}

// A state arrow drawn by its rows takes exactly the pixels of its polygon
// outlined and filled, at every size, side and place (partly outside the
// canvas too), in every state; a wide pen keeps the polygon.
TEST_F(PainterTest, StateArrowsTakeExactlyTheirPolygonsPixels) {
  const TgwArrowPointing Sides[] = {apUp, apDown, apLeft, apRight};
  const TgwButtonState States[] = {gwbsNormal, gwbsHot, gwbsPressed, gwbsDisabled};
  const auto Shape = [](Box& B) {
    std::string Pixels;
    for (const std::string& Row : B.Pic())
      for (char C : Row)
        Pixels += C == '.' ? '.' : '#';
    return Pixels;
  };
  Integer Cases = 0;
  for (const Integer PenWidth : {1, 2})
    for (const TgwArrowPointing Side : Sides)
      for (Integer W = 1; W <= 21; W += 2)
        for (const Integer H : {W, W + 1, W + 5, 3})
          for (const Integer X : {-3, 0, 4})
            for (const TgwButtonState State : States) {
              SCOPED_TRACE(std::to_string(Integer(Side)) + ": " + std::to_string(W) + " x " +
                           std::to_string(H) + " at " + std::to_string(X) + ", state " +
                           std::to_string(Integer(State)) + ", pen " + std::to_string(PenWidth));
              const TRect R{X, X + 1, X + W, X + 1 + H};
              Box Rows(30, 30), Polygon(30, 30);
              Rows.Canvas.CurrentPen()->SetWidth(PenWidth);
              UltraFlat()->PaintStateArrow(&Rows.Canvas, R, State, Side);
              // The polygon, outlined and filled, where the painter places it.
              Polygon.Canvas.CurrentPen()->SetWidth(PenWidth);
              TRect At = R;
              if (State == gwbsPressed)
                At = gwShiftRect(R, UltraFlat()->ButtonPressedShift(),
                                 UltraFlat()->ButtonPressedShift());
              TPoint Points[3];
              for (const TRect& Each : State == gwbsDisabled
                                           ? std::vector<TRect>{gwShiftRect(At, 1, 1), At}
                                           : std::vector<TRect>{At}) {
                gwComputeArrowPolygon(Each, Side, false, Points);
                Polygon.Canvas.CurrentPen()->SetColor(clBlack);
                Polygon.Canvas.CurrentBrush()->SetStyle(bsSolid);
                Polygon.Canvas.ChangeBrushColor(clBlack);
                Polygon.Canvas.FillPolygon(Points);
              }
              EXPECT_EQ(Shape(Rows), Shape(Polygon));
              ++Cases;
            }
  EXPECT_GT(Cases, 1000);
}

TEST_F(PainterTest, ClockAtNoonPointsEveryHandUp) {
  Box B(61, 61);
  Standard()->PaintClockFace(&B.Canvas, {0, 0, 61, 61}, EncodeTime(12, 0, 0, 0), clWhite);
  // Straight above the centre: the hands; straight below only the short tails.
  EXPECT_EQ(B.At(30, 8), RGBOf(clRed));
  EXPECT_EQ(B.At(31, 18), RGBOf(clTeal));
  EXPECT_EQ(B.At(30, 45), RGBOf(clWhite));
  EXPECT_EQ(B.At(45, 30), RGBOf(clWhite));
  // A hour mark at 3 o'clock keeps its teal centre.
  EXPECT_EQ(B.At(59, 30), RGBOf(clTeal));
}

TEST_F(PainterTest, TextAreaBackgroundCallback) {
  Box B(10, 6);
  Standard()->PaintTextArea(
      &B.Canvas, {0, 0, 10, 6}, {0, 0, 10, 6}, gwbsNormal, taLeftJustify, vaCenter, false, false,
      "", nullptr, clDefault, clLime, [](TgwCanvas*, const TRect&) { return true; }, false);
  EXPECT_EQ(B.Row(3), "..........");
  Standard()->PaintTextArea(
      &B.Canvas, {0, 0, 10, 6}, {0, 0, 10, 6}, gwbsNormal, taLeftJustify, vaCenter, false, false,
      "", nullptr, clDefault, clLime, [](TgwCanvas*, const TRect&) { return false; }, false);
  EXPECT_EQ(B.Row(3), "++++++++++");
}

TEST_F(PainterTest, BaseDefaults) {
  const TgwLookAndFeelPainterClass Base = PainterClassOf<TgwCustomLookAndFeelPainter>();
  const TRect Small = Base->ButtonFocusBounds(nullptr, {0, 0, 8, 8});
  EXPECT_EQ(Small.Right, 8);
  const TRect Large = Base->ButtonFocusBounds(nullptr, {0, 0, 20, 20});
  EXPECT_EQ(Large.Left, 4);
  EXPECT_EQ(UltraFlat()->ButtonFocusBounds(nullptr, {0, 0, 20, 20}).Left, 3);
  EXPECT_EQ(Base->FilterCloseButtonExtent().Y, 14);
  EXPECT_EQ(UltraFlat()->FilterCloseButtonExtent().Y, 15);
  EXPECT_EQ(Base->RowSeparatorColor(), clBtnShadow);
  EXPECT_EQ(Base->FrameLineColor(), TColor(0x9D9DA1));
  EXPECT_EQ(UltraFlat()->FooterBorderSides().Bits(), 12u);
  const Integer Styles[] = {Flat()->StyleNumber(), Standard()->StyleNumber(),
                            UltraFlat()->StyleNumber(), WinXP()->StyleNumber(),
                            Office11()->StyleNumber()};
  EXPECT_EQ((std::vector<Integer>(std::begin(Styles), std::end(Styles))),
            (std::vector<Integer>{0, 1, 2, 3, 4}));
  EXPECT_EQ(gwStyleNumberToKind(3), lfStandard);
  EXPECT_EQ(gwStyleNumberToKind(4), lfOffice11);
  EXPECT_EQ(gwStyleNumberToKind(0), lfFlat);
}

// ---- Resources ----

TEST_F(PainterTest, CheckBoxExtentComesFromTheCheckBitmap) {
  EXPECT_EQ(Standard()->CheckBoxExtent().cx, CheckBoxCellSize);
  EXPECT_EQ(Standard()->CheckBoxExtent().cy, CheckBoxCellSize);
}

TEST_F(PainterTest, IndicatorGlyphs) {
  ASSERT_NE(gwIndicatorImages(), nullptr);
  EXPECT_EQ(gwIndicatorImages()->Count(), 6);
  Box None(20, 20);
  Standard()->PaintIndicatorGlyph(&None.Canvas, {0, 0, 20, 20}, igNone);
  EXPECT_EQ(InkBounds(None).Right, -1);
  // Glyph 6 is the filter: its funnel top is a full black row.
  Box Filter(20, 20);
  Standard()->PaintIndicatorGlyph(&Filter.Canvas, {0, 0, 20, 20}, igFilter);
  const TRect Ink = InkBounds(Filter);
  EXPECT_EQ(Filter.Row(Ink.Top).substr(size_t(Ink.Left), 9), "KKKKKKKKK");
  // White is transparent.
  EXPECT_EQ(Filter.At(Ink.Left, Ink.Bottom), clFuchsia);
  EXPECT_THROW(delete gwLoadPainterBitmap("GW_NOSUCHBITMAP"), EResNotFound);
  std::unique_ptr<TBitmap> Arrow(gwLoadPainterBitmap("gw_arrowbitmap"));
  EXPECT_EQ(Arrow->Width(), 11);
}

TEST_F(PainterTest, SkinRegistryFindsNamesWithoutCase) {
  TgwExtendedStylePainters* Registry = gwExtendedStylePainters();
  TgwLookAndFeelPainterClass Found = Standard();
  EXPECT_FALSE(Registry->FindPainter("Anything", Found));
  EXPECT_EQ(Found, nullptr);
  Registry->RegisterPainter("Frost", Flat());
  EXPECT_TRUE(Registry->FindPainter("FROST", Found));
  EXPECT_EQ(Found, Flat());
}

// ---- Radio-button pictures ----

TEST_F(PainterTest, RadioPictureIndexFormula) {
  struct Case {
    Integer State;
    bool Checked;
    TgwLookAndFeelKind Kind;
    bool Designing, Focused;
    Integer Index;
  } Cases[] = {{1, false, lfFlat, false, false, 0},     {4, false, lfFlat, false, false, 3},
               {1, true, lfFlat, false, false, 4},      {1, false, lfStandard, false, false, 8},
               {2, true, lfOffice11, false, false, 29}, {1, false, lfFlat, true, false, 32},
               {4, true, lfOffice11, true, true, 127}};
  for (const Case& C : Cases)
    EXPECT_EQ(
        TgwRadioButtonImageList::PictureIndex(C.State, C.Checked, C.Kind, C.Designing, C.Focused),
        C.Index);
  EXPECT_EQ(gwRadioButtonImages()->Count(), 128);
}

TEST_F(PainterTest, RadioPatternHasRingsBodyAndDot) {
  const TSize S = Standard()->RadioButtonExtent();
  EXPECT_EQ(S.cx, 12);
  EXPECT_EQ(S.cy, 12);
  const auto& P = TgwRadioButtonImageList::Pattern();
  ASSERT_EQ(P.size(), 12u);
  std::string Codes;
  for (const auto& Row : P)
    for (Byte Code : Row)
      if (Codes.find(char('0' + Code)) == std::string::npos) Codes += char('0' + Code);
  std::sort(Codes.begin(), Codes.end());
  EXPECT_EQ(Codes, "0123456");
  // The corners are outside, the upper-left ring is 1, the lower-right 2.
  EXPECT_EQ(P[0][0], 0);
  EXPECT_EQ(P[0][5], 1);
  EXPECT_EQ(P[11][6], 2);
  EXPECT_EQ(P[5][1], 3);
  EXPECT_EQ(P[6][10], 4);
  const TRect Dot = TgwRadioButtonImageList::DotBounds();
  EXPECT_GT(Dot.Right, Dot.Left);
  EXPECT_GT(Dot.Bottom, Dot.Top);
  EXPECT_EQ(P[size_t(Dot.Top)][size_t(Dot.Left + 1)], 6);
}

TEST_F(PainterTest, RadioButtonBackground) {
  // The surface shows outside the circle unless a colour is given.
  Box Through(12, 12);
  Standard()->PaintRadioButton(&Through.Canvas, 0, 0, gwbsNormal, true, false, clDefault);
  EXPECT_EQ(Through.At(0, 0), clFuchsia);
  EXPECT_EQ(Through.At(6, 6), RGBOf(clWindowText));
  EXPECT_EQ(Through.At(3, 3), RGBOf(clWindow));
  Box Filled(12, 12);
  Standard()->PaintRadioButton(&Filled.Canvas, 0, 0, gwbsNormal, false, false, clLime);
  EXPECT_EQ(Filled.At(0, 0), clLime);
  EXPECT_EQ(Filled.At(6, 6), RGBOf(clWindow));
  // The ultra-flat ring is the highlight when focused.
  Box Focused(12, 12);
  UltraFlat()->PaintRadioButton(&Focused.Canvas, 0, 0, gwbsNormal, false, true, clLime);
  EXPECT_EQ(Focused.At(5, 0), RGBOf(clHighlight));
}

TEST_F(PainterTest, SystemColourChangeRebuildsThePictures) {
  gwRadioButtonImages();
  const TSize Before = gwRadioButtonImages()->Size();
  const Integer Index = COLOR_WINDOW;
  const COLORREF Green = RGB(0, 200, 0);
  SetSysColors(1, &Index, &Green);
  gwSystemPaletteChangedListener()->SystemColorsChanged();
  Box B(12, 12);
  Standard()->PaintRadioButton(&B.Canvas, 0, 0, gwbsNormal, false, false, clDefault);
  EXPECT_EQ(B.At(6, 6), TColor(Green));
  EXPECT_EQ(gwRadioButtonImages()->Count(), 128);
  EXPECT_EQ(gwRadioButtonImages()->Size().cx, Before.cx);
}

TEST(PainterResources, DotScansStopAtTheBitmapsEdges) {
  TPaintBox B(4, 4, clBlack);
  const HDC DC = B.Canvas.DeviceHandle();
  const TPoint Up = gwScanWhileColor(DC, {0, 0, 4, 4}, {1, 2}, {0, -1}, clBlack);
  EXPECT_EQ(Up.Y, -1);
  const TPoint Right = gwScanWhileColor(DC, {0, 0, 4, 4}, {1, 2}, {1, 0}, clBlack);
  EXPECT_EQ(Right.X, 4);
}

TEST(PainterResources, RadioMeasurementStaysInsideTheCellOnAnAllBlackScheme) {
  // Window, rings and text all black: the dot scans meet no other colour.
  for (Integer Index : {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT,
                        COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_BTNFACE}) {
    const COLORREF Black = 0;
    SetSysColors(1, &Index, &Black);
  }
  TUnitList Units{gwGraphicsUnit(), zbUxThemeUnit(), zbThemeManagerUnit(), zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit()};
  Units.Initialize();
  EXPECT_EQ(gwRadioButtonImages()->Count(), 128);
  const TRect Dot = TgwRadioButtonImageList::DotBounds();
  EXPECT_GE(Dot.Top, -1 + 2);
  EXPECT_LE(Dot.Bottom, CheckBoxCellSize);
  EXPECT_GE(Dot.Left, 1);
  EXPECT_LE(Dot.Right, CheckBoxCellSize);
  Units.Finalize();
  ResetSysColors();
}

// ---- The visual-style painter over the recording fake ----

class VisualStyleTest : public testing::Test {
protected:
  // The fake must be set up before the units start: each test makes them.
  std::unique_ptr<PainterUnits> Start() { return std::make_unique<PainterUnits>(&Fake); }

  // The drawing calls of one class, as "part/state" in order.
  std::vector<std::string> Drawn(const String& ClassName) {
    std::vector<std::string> Result;
    for (const TFakeThemeCall& Call : Fake.Calls())
      if (Call.Function == "DrawThemeBackground" && Call.ClassName == ClassName)
        Result.push_back(std::to_string(Call.Part) + "/" + std::to_string(Call.State));
    return Result;
  }

  TFakeVisualStyles Fake;
};

TEST_F(VisualStyleTest, ThemedPartsAndStates) {
  auto Units = Start();
  const TgwLookAndFeelPainterClass P = WinXP();
  Box B(20, 20);
  struct Case {
    std::function<void()> Paint;
    const char* ClassName;
    std::vector<std::string> Expected;
  } Cases[] = {
      {[&] {
         for (auto S : {gwbsDefault, gwbsNormal, gwbsHot, gwbsPressed, gwbsDisabled})
           P->PaintPushButton(&B.Canvas, {0, 0, 20, 20}, "", S);
       },
       "BUTTON",
       {"1/5", "1/1", "1/2", "1/3", "1/4"}},
      {[&] {
         P->PaintCheckBox(&B.Canvas, {0, 0, 13, 13}, gwbsHot, true);
         P->PaintCheckBox(&B.Canvas, {0, 0, 13, 13}, gwbsNormal, false);
       },
       "BUTTON",
       {"3/6", "3/1"}},
      {[&] { P->PaintRadioButton(&B.Canvas, 0, 0, gwbsPressed, true, false, clDefault); },
       "BUTTON",
       {"2/7"}},
      {[&] {
         P->PaintStateButton(&B.Canvas, {0, 0, 20, 20}, gwbsNormal);
         P->PaintStateButton(&B.Canvas, {0, 0, 20, 20}, gwbsHot);
       },
       "TOOLBAR",
       {"1/2", "1/5"}},
      {[&] {
         P->PaintScrollBarElement(&B.Canvas, false, {0, 0, 17, 30}, shpThumb, gwbsHot);
         P->PaintScrollBarElement(&B.Canvas, true, {0, 0, 30, 17}, shpPageAfter, gwbsPressed);
         P->PaintScrollBarElement(&B.Canvas, false, {0, 0, 17, 17}, shpEndArrow, gwbsHot);
       },
       "SCROLLBAR",
       {"3/2", "9/0", "5/3", "1/6"}},
      {[&] {
         P->PaintExpandToggle(&B.Canvas, {0, 0, 9, 9}, true);
         P->PaintGroupExpandToggle(&B.Canvas, {0, 0, 15, 15}, false, gwbsPressed);
       },
       "TREEVIEW",
       {"2/2"}},
      {[&] {
         P->PaintFilterCloseButton(&B.Canvas, {0, 0, 16, 14}, gwbsHot);
       },
       "WINDOW",
       {"19/2"}},
      {[&] {
         P->PaintFooterCell(&B.Canvas, {0, 0, 20, 20}, taLeftJustify, vaCenter, false, "5", nullptr,
                            clDefault, clDefault);
       },
       "TRACKBAR",
       {"1/1"}},
  };
  for (const Case& C : Cases) {
    Fake.ClearCalls();
    C.Paint();
    EXPECT_EQ(Drawn(C.ClassName), C.Expected) << C.ClassName;
  }
  EXPECT_EQ(Drawn("EXPLORERBAR").size(), 0u);
  Fake.ClearCalls();
  P->PaintGroupExpandToggle(&B.Canvas, {0, 0, 15, 15}, false, gwbsPressed);
  EXPECT_EQ(Drawn("EXPLORERBAR"), (std::vector<std::string>{"7/3"}));
  EXPECT_EQ(P->ButtonPressedShift(), 0);
}

TEST_F(VisualStyleTest, RightmostHeaderUsesItsOwnPartUnderBlueAndOlive) {
  struct Case {
    const char16_t* Color;
    TgwButtonState State;
    const char* Expected;
  } Cases[] = {{u"NormalColor", gwbsNormal, "3/1"},
               {u"HomeStead", gwbsNormal, "3/1"},
               {u"Metallic", gwbsNormal, "1/1"},
               {u"NormalColor", gwbsHot, "1/2"}};
  for (const Case& C : Cases) {
    Fake.SetThemeNames(u"Luna.msstyles", C.Color, u"NormalSize");
    auto Units = Start();
    Box B(40, 20);
    Fake.ClearCalls();
    WinXP()->PaintHeader(&B.Canvas, {0, 0, 40, 20}, {2, 2, 38, 18}, {}, gwAllBorders, C.State,
                         taLeftJustify, vaCenter, false, false, "Name", nullptr, clDefault,
                         clDefault, {}, true);
    EXPECT_EQ(Drawn("HEADER"), (std::vector<std::string>{C.Expected}));
    bool Text = false;
    for (const TFakeThemeCall& Call : Fake.Calls())
      if (Call.Function == "DrawThemeText") Text = Call.Text == u"Name" && (Call.TextFlags & 8192);
    EXPECT_TRUE(Text);
  }
}

TEST_F(VisualStyleTest, MissingTreeViewThemeDrawsExpandButtonsStandardAlone) {
  Fake.RefuseClass("TreeView");
  auto Units = Start();
  Box Themed(12, 12), Plain(12, 12);
  WinXP()->PaintExpandToggle(&Themed.Canvas, {0, 0, 12, 12}, false);
  Standard()->PaintExpandToggle(&Plain.Canvas, {0, 0, 12, 12}, false);
  EXPECT_EQ(Themed.Pic(), Plain.Pic());
  EXPECT_TRUE(Drawn("TREEVIEW").empty());
  EXPECT_EQ(WinXP()->ExpandToggleSize(), 12);
  WinXP()->PaintPushButton(&Themed.Canvas, {0, 0, 12, 12}, "", gwbsNormal);
  EXPECT_EQ(Drawn("BUTTON"), (std::vector<std::string>{"1/1"}));
}

TEST_F(VisualStyleTest, MissingButtonThemeFallsBackToTheStandardPainter) {
  Fake.RefuseClass("Button");
  Fake.RefuseClass("ComboBox");
  auto Units = Start();
  const TgwLookAndFeelPainterClass P = WinXP();
  const TRect W = P->GroupedButtonFrameWidths(3, 1);
  EXPECT_EQ((std::vector<Integer>{W.Left, W.Top, W.Right, W.Bottom}),
            (std::vector<Integer>{2, 2, 2, 2}));
  EXPECT_EQ(P->RadioButtonExtent().cx, Standard()->RadioButtonExtent().cx);
  EXPECT_EQ(P->FrameLineColor(), TColor(0x9D9DA1));
  EXPECT_EQ(P->CheckFrameWidth(), 2);
  Box Themed(12, 12), Plain(12, 12);
  P->PaintRadioButton(&Themed.Canvas, 0, 0, gwbsNormal, true, false, clLime);
  Standard()->PaintRadioButton(&Plain.Canvas, 0, 0, gwbsNormal, true, false, clLime);
  EXPECT_EQ(Themed.Pic(), Plain.Pic());
  EXPECT_EQ(Themed.At(6, 6), RGBOf(clWindowText));
}

TEST_F(VisualStyleTest, MetricsComeFromTheTheme) {
  Fake.SetContentMargins("Button", 1, 1, {3, 4, 3, 4});
  Fake.SetContentMargins("Header", 1, 1, {2, 4, 2, 2});
  Fake.SetPartSize("Window", 19, 1, TS_TRUE, {13, 12});
  Fake.SetPartSize("Button", 2, 1, TS_TRUE, {15, 15});
  Fake.SetPartSize("ScrollBar", 8, 1, TS_MIN, {10, 6});
  Fake.SetPartSize("ScrollBar", 8, 1, TS_TRUE, {10, 12});
  Fake.SetColor("ComboBox", 1, 1, TMT_BORDERCOLOR, RGB(1, 2, 3));
  auto Units = Start();
  const TgwLookAndFeelPainterClass P = WinXP();
  EXPECT_EQ(P->ButtonFrameWidth(gwbsNormal), 3);
  const TRect W = P->GroupedButtonFrameWidths(3, 1);
  EXPECT_EQ((std::vector<Integer>{W.Left, W.Top, W.Right, W.Bottom}),
            (std::vector<Integer>{3, 4, 3, 4}));
  EXPECT_EQ(P->HeaderFrameWidth(), 3);
  EXPECT_EQ(P->FilterCloseButtonExtent().X, 17);
  EXPECT_EQ(P->FilterCloseButtonExtent().Y, 16);
  EXPECT_EQ(P->RadioButtonExtent().cx, 15);
  EXPECT_EQ(P->ThumbMinimumSize(true), 16);
  EXPECT_EQ(P->ThumbMinimumSize(false), 8);
  EXPECT_EQ(P->FrameLineColor(), TColor(RGB(1, 2, 3)));
  EXPECT_EQ(P->CheckFrameWidth(), 0);
  EXPECT_FALSE(P->AreFooterCellsPaintedFirst());
  EXPECT_TRUE(P->CanPaintTab(false));
}

TEST_F(VisualStyleTest, Office11PressedGlyphsKeepTheSchemeColourUnderAStandardScheme) {
  Fake.SetThemeNames(u"Luna.msstyles", u"NormalColor", u"NormalSize");
  auto Units = Start();
  ASSERT_TRUE(zbIsOffice11StandardScheme());
  EXPECT_EQ(Office11()->ButtonGlyphColor(gwbsPressed), Entry(51));
  // The Office 2003 scroll bar is the themed one while the theme opens.
  Box B(17, 17);
  Fake.ClearCalls();
  Office11()->PaintScrollBarElement(&B.Canvas, false, {0, 0, 17, 17}, shpPageBefore, gwbsNormal);
  EXPECT_EQ(Drawn("SCROLLBAR"), (std::vector<std::string>{"6/1"}));
}

TEST_F(VisualStyleTest, ThemedTabsWidenTowardsTheirOpenSides) {
  auto Units = Start();
  auto Rects = [&](TgwBorders Borders, TgwButtonState State) {
    Box B(80, 30);
    Fake.ClearCalls();
    WinXP()->PaintTab(&B.Canvas, {10, 0, 60, 20}, Borders, "Tab", State, false, nullptr, clBtnText,
                      clBtnFace);
    std::vector<TRect> Result;
    for (const TFakeThemeCall& Call : Fake.Calls()) {
      if (Call.Function == "DrawThemeBackground") {
        EXPECT_EQ(Call.Part, 1);
        Result.push_back(Call.Rect);
        Result.push_back(Call.ClipRect);
      } else if (Call.Function == "DrawThemeText") {
        Result.push_back(Call.Rect);
      }
    }
    return Result;
  };
  auto Sides = [](const TRect& R) {
    return std::vector<Integer>{R.Left, R.Top, R.Right, R.Bottom};
  };
  // Selected, closed on three sides: one row more below, text two rows less.
  auto Selected = Rects({bLeft, bTop, bRight}, gwbsPressed);
  ASSERT_EQ(Selected.size(), 3u);
  EXPECT_EQ(Sides(Selected[0]), (std::vector<Integer>{10, 0, 60, 21}));
  EXPECT_EQ(Sides(Selected[1]), (std::vector<Integer>{10, 0, 60, 20}));
  EXPECT_EQ(Sides(Selected[2]), (std::vector<Integer>{10, 0, 60, 19}));
  // Not selected, open at the left and right: 2 pixels wider each way, the
  // clip one row shorter.
  auto Normal = Rects({bTop}, gwbsNormal);
  ASSERT_EQ(Normal.size(), 3u);
  EXPECT_EQ(Sides(Normal[0]), (std::vector<Integer>{8, 0, 62, 20}));
  EXPECT_EQ(Sides(Normal[1]), (std::vector<Integer>{10, 0, 60, 19}));
}

TEST_F(VisualStyleTest, WithoutVisualStylesEverythingIsStandard) {
  Fake.SetThemeActive(false);
  auto Units = Start();
  for (auto S : {gwbsDefault, gwbsNormal, gwbsPressed}) {
    Box Themed(10, 10), Plain(10, 10);
    WinXP()->PaintPushButton(&Themed.Canvas, {0, 0, 10, 10}, "", S);
    Standard()->PaintPushButton(&Plain.Canvas, {0, 0, 10, 10}, "", S);
    EXPECT_EQ(Themed.Pic(), Plain.Pic());
  }
  EXPECT_TRUE(Fake.Calls().empty());
  EXPECT_FALSE(WinXP()->CanPaintTab(false));
  EXPECT_EQ(WinXP()->FrameWidth(), 2);
}

// Composed parts: the first fills lime, the second blue.
class ComposedPainter : public TgwStandardLookAndFeelPainter {
public:
  void PaintComposedPartFirst(TgwCanvas* Canvas, const TRect& Rect) const override {
    Canvas->FillArea(Rect, clLime);
  }
  void PaintComposedPartSecond(TgwCanvas* Canvas, const TRect& Rect) const override {
    Canvas->FillArea(Rect, clBlue);
  }
};

TEST_F(PainterTest, ComposedAreaDrawsBothPartsInPlaceWithOrWithoutText) {
  const TgwLookAndFeelPainterClass P = gwPainterClass<ComposedPainter>();
  for (const String& Text : {String(), String("Ab")}) {
    Box B(40, 30);
    const TRect TextRect = Text.empty() ? TRect{} : TRect{12, 4, 28, 26};
    P->PaintComposedArea(&B.Canvas, {10, 2, 30, 28}, 0, gwbsNormal, Text, TextRect, {10, 2, 14, 6});
    EXPECT_EQ(B.At(5, 10), clFuchsia);
    EXPECT_EQ(B.At(35, 10), clFuchsia);
    EXPECT_EQ(B.At(20, 27), clLime) << Text;
    EXPECT_EQ(B.At(29, 3), clLime) << Text;
  }
}

} // namespace
