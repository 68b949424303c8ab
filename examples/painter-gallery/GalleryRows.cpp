#include "examples/painter-gallery/GalleryRows.h"

#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/gwStyles.h"
#include "platform/rtl/DateUtils.h"

namespace {

constexpr TgwButtonState States[] = {gwbsDefault, gwbsNormal, gwbsHot, gwbsPressed, gwbsDisabled};

} // namespace

void Buttons(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y) {
  const char* Captions[] = {"Def", "Norm", "Hot", "Down", "Off"};
  for (Integer I = 0; I < 5; ++I)
    P->PaintPushButton(C, {X + I * 46, Y, X + I * 46 + 42, Y + 23}, Captions[I], States[I]);
}

void Navigator(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y) {
  const TgwButtonState Row[] = {gwbsNormal, gwbsHot, gwbsPressed, gwbsNormal};
  for (Integer I = 0; I < 4; ++I) {
    const TRect R{X + I * 24, Y, X + I * 24 + 24, Y + 22};
    P->PaintPlainButton(C, R, Row[I], 4, I, P->FrameLineColor());
    P->PaintArrowGlyph(C, gwGrowRect(R, -6, -6), I < 2 ? apLeft : apRight,
                       P->ButtonGlyphColor(Row[I]));
  }
  for (Integer I = 0; I < 4; ++I)
    P->PaintArrowButton(C, {X + 110 + I * 19, Y + 2, X + 127 + I * 19, Y + 19}, States[I + 1],
                        TgwArrowPointing(I), true);
}

void Headers(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y) {
  const char* Texts[] = {"Name", "Hot", "Down"};
  const TgwButtonState HeaderStates[] = {gwbsNormal, gwbsHot, gwbsPressed};
  for (Integer I = 0; I < 3; ++I) {
    const TRect R{X + I * 76, Y, X + I * 76 + 76, Y + 20};
    TgwBorders Neighbors;
    if (I > 0) Neighbors.Include(bLeft);
    if (I < 2) Neighbors.Include(bRight);
    const TgwBorders Borders = P->HeaderBordersForNeighbors(Neighbors);
    const TRect Content = P->HeaderContentBounds(R, Borders);
    P->PaintHeader(C, R, gwGrowRectSides(Content, -3, 0, -18, 0), Neighbors, Borders,
                   HeaderStates[I], taLeftJustify, vaCenter, false, true, Texts[I], nullptr,
                   P->HeaderTextColor(), P->HeaderColor(), {}, I == 2);
    if (HeaderStates[I] == gwbsPressed) P->PaintHeaderPressedOverlay(C, R);
    const TRect Sort{R.Right - 18, R.Top, R.Right - 2, R.Bottom};
    P->PaintSortGlyph(C, Sort, I != 1);
  }
}

void Footer(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y) {
  const TRect R{X, Y, X + 228, Y + 24};
  C->FillArea(R, P->FooterColor());
  P->PaintFooterFrame(C, R);
  const Integer S = P->FooterCellSpacing() + P->FooterFrameWidth();
  P->PaintFooterCell(C, {R.Left + S, R.Top + S, R.Left + 110, R.Bottom - S}, taRightJustify,
                     vaCenter, false, "SUM=1 250", nullptr, P->FooterTextColor(), P->FooterColor());
  P->PaintFooterCell(C, {R.Left + 114, R.Top + S, R.Right - S, R.Bottom - S}, taRightJustify,
                     vaCenter, false, "MAX=17", nullptr, P->FooterTextColor(), P->FooterColor());
}

void Indicators(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y) {
  for (Integer I = 0; I <= 6; ++I)
    P->PaintIndicatorCell(C, {X + I * 18, Y, X + I * 18 + 18, Y + 20}, TgwIndicatorGlyph(I),
                          P->HeaderColor());
  P->PaintCustomizeGlyph(C, {X + 140, Y, X + 158, Y + 20}, clBtnText);
}

void CheckBoxes(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y) {
  const TSize S = P->CheckBoxExtent();
  for (Integer I = 1; I < 5; ++I)
    for (Integer Checked = 0; Checked < 2; ++Checked) {
      const Integer Left = X + ((I - 1) * 2 + Checked) * 22;
      C->CurrentBrush()->SetStyle(bsSolid);
      P->PaintCheckBox(C, {Left, Y, Left + S.cx, Y + S.cy}, States[I], Checked);
    }
}

void RadioButtons(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y) {
  for (Integer I = 1; I < 5; ++I)
    for (Integer Checked = 0; Checked < 2; ++Checked)
      P->PaintRadioButton(C, X + ((I - 1) * 2 + Checked) * 22, Y, States[I], Checked, false,
                          clDefault);
}

void ScrollBars(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y) {
  constexpr Integer T = 17;
  P->PaintScrollBarElement(C, true, {X, Y, X + T, Y + T}, shpStartArrow, gwbsNormal);
  P->PaintScrollBarElement(C, true, {X + T, Y, X + 60, Y + T}, shpPageBefore, gwbsNormal);
  P->PaintScrollBarElement(C, true, {X + 60, Y, X + 100, Y + T}, shpThumb, gwbsNormal);
  P->PaintScrollBarElement(C, true, {X + 100, Y, X + 140, Y + T}, shpPageAfter, gwbsPressed);
  P->PaintScrollBarElement(C, true, {X + 140, Y, X + 140 + T, Y + T}, shpEndArrow, gwbsPressed);
  P->PaintScrollBarElement(C, true, {X + 165, Y, X + 165 + T, Y + T}, shpStartArrow, gwbsHot);
  P->PaintScrollBarElement(C, true, {X + 185, Y, X + 185 + T, Y + T}, shpEndArrow, gwbsDisabled);
  P->PaintSizeGrip(C, {X + 210, Y, X + 210 + T, Y + T}, P->SizeGripFaceColor());
}

void ExpandButtons(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y) {
  C->PushClipRegion();
  const Integer S = P->ExpandToggleSize() ? P->ExpandToggleSize() : 11;
  P->PaintExpandToggle(C, {X, Y + 2, X + S, Y + 2 + S}, false);
  P->PaintExpandToggle(C, {X + 20, Y + 2, X + 20 + S, Y + 2 + S}, true);
  C->PopClipRegion();
  const Integer G = P->GroupExpandToggleSize();
  P->PaintGroupExpandToggle(C, {X + 44, Y, X + 44 + G, Y + G}, false, gwbsNormal);
  P->PaintGroupExpandToggle(C, {X + 66, Y, X + 66 + G, Y + G}, true, gwbsHot);
  const Integer M = P->SmallExpandToggleSize();
  P->PaintSmallExpandToggle(C, {X + 92, Y + 3, X + 92 + M, Y + 3 + M}, false, clBtnShadow,
                            clWindow);
  P->PaintSmallExpandToggle(C, {X + 108, Y + 3, X + 108 + M, Y + 3 + M}, true, clBtnShadow,
                            clWindow);
  const TPoint Drop = P->FilterDropButtonExtent();
  P->PaintFilterDropButton(C, {X + 128, Y, X + 128 + Drop.X, Y + 17}, gwbsNormal, false);
  P->PaintFilterDropButton(C, {X + 148, Y, X + 148 + Drop.X, Y + 17}, gwbsHot, true);
  const TPoint Close = P->FilterCloseButtonExtent();
  P->PaintFilterCloseButton(C, {X + 170, Y, X + 170 + Close.X, Y + Close.Y}, gwbsNormal);
  const TPoint Enable = P->FilterEnableBoxExtent();
  P->PaintFilterEnableBox(C, {X + 194, Y + 1, X + 194 + Enable.X, Y + 1 + Enable.Y}, gwbsNormal,
                          true);
}

void Tabs(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y) {
  const char* Texts[] = {"Orders", "Battle", "Influence"};
  const TRect Strip{X, Y + 22, X + 228, Y + 26};
  P->PaintTabStripBase(C, Strip, {bTop}, false);
  for (Integer I = 0; I < 3; ++I) {
    const bool Selected = I == 0;
    // Unselected tabs end at the strip, whose line shows under them; the
    // selected one covers it.
    TRect R{X + 2 + I * 70, Y + (Selected ? 0 : 2), X + 2 + I * 70 + 68, Y + (Selected ? 23 : 22)};
    const TgwBorders Borders{bLeft, bTop, bRight};
    if (P->CanPaintTab(false)) {
      P->PaintTab(C, R, Borders, Texts[I], Selected ? gwbsPressed : gwbsNormal, false, nullptr,
                  P->TabTextColor(), P->TabColor());
      continue;
    }
    C->FillArea(R, Selected ? P->TabColor() : P->TabColorVariant());
    const Integer W = P->TabFrameWidth(false);
    P->PaintTabFrame(C, {R.Left, R.Top, R.Left + W, R.Bottom}, bLeft, Borders, false);
    P->PaintTabFrame(C, {R.Left, R.Top, R.Right, R.Top + W}, bTop, Borders, false);
    P->PaintTabFrame(C, {R.Right - W, R.Top, R.Right, R.Bottom}, bRight, Borders, false);
    C->CurrentBrush()->SetStyle(bsClear);
    C->CurrentFont()->SetColor(P->TabTextColor());
    C->PaintText(Texts[I], R, tfHCentre | tfVCentre | tfSingleLine);
    C->CurrentBrush()->SetStyle(bsSolid);
  }
}

void Clock(TgwCanvas* C, TgwLookAndFeelPainterClass P, Integer X, Integer Y) {
  P->PaintClockFace(C, {X, Y, X + 56, Y + 56}, EncodeTime(10, 9, 30, 0), P->CalendarFaceColor());
  P->PaintFrame(C, {X + 70, Y + 4, X + 150, Y + 52});
  P->PaintFrameAlias(C, {X + 160, Y + 4, X + 228, Y + 52});
}
