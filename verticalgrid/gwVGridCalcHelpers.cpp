#include "verticalgrid/gwVGridCalcHelpers.h"

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwLookAndFeels.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/GraphicsObjects.h"
#include "verticalgrid/gwInplaceContainer.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwInplaceViewInfo.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVGridUtils.h"
#include "verticalgrid/gwVGridViewInfo.h"

namespace {

std::unique_ptr<TBrush> SolidBrushOf(TColor AColor) {
  auto Brush = std::make_unique<TBrush>();
  Brush->SetColor(AColor);
  return Brush;
}

} // namespace

// --- Common answers ------------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgCustomPaintStyleCalcHelper) {}

TgwvgCustomPaintStyleCalcHelper::TgwvgCustomPaintStyleCalcHelper(
    TgwCustomControlViewInfo* AViewInfo)
    : FViewInfo(AViewInfo) {}

TgwEditingControl* TgwvgCustomPaintStyleCalcHelper::Grid() const {
  return FViewInfo->Control();
}

TgwLookAndFeelPainterClass TgwvgCustomPaintStyleCalcHelper::Painter() const {
  return Grid()->CurrentPainter();
}

TgwvgOptionsView* TgwvgCustomPaintStyleCalcHelper::OptionsView() const {
  return static_cast<TgwvgOptionsView*>(Grid()->OptionsViewOf());
}

std::unique_ptr<TBrush> TgwvgCustomPaintStyleCalcHelper::CreateVertLineBrush() {
  return CreateHorzLineBrush();
}

Integer TgwvgCustomPaintStyleCalcHelper::GetRowIndentWidth() {
  return Painter()->ExpandToggleSize() + 4;
}

TColor TgwvgCustomPaintStyleCalcHelper::GetBackgroundColor() {
  return GetHeaderColor();
}

TColor TgwvgCustomPaintStyleCalcHelper::GetCategoryColor() {
  return Painter()->HeaderColor();
}

TColor TgwvgCustomPaintStyleCalcHelper::GetContentColor(bool) {
  return Painter()->ContentColor();
}

TColor TgwvgCustomPaintStyleCalcHelper::GetContentTextColor() {
  return Painter()->ContentTextColor();
}

TColor TgwvgCustomPaintStyleCalcHelper::GetHeaderTextColor() {
  return Painter()->ContentTextColor();
}

// --- Flat lines ----------------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgDotNetStyleCalcHelper) {}

std::unique_ptr<TBrush> TgwvgDotNetStyleCalcHelper::CreateHorzLineBrush() {
  return SolidBrushOf(OptionsView()->GridLineColor());
}

TColor TgwvgDotNetStyleCalcHelper::GetBandBorderColor() {
  return OptionsView()->GridLineColor();
}

TColor TgwvgDotNetStyleCalcHelper::GetHeaderColor() {
  return Painter()->ContentColor();
}

// --- 3D ------------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgStyle3DCalcHelper) {}

std::unique_ptr<TBrush> TgwvgStyle3DCalcHelper::CreateHorzLineBrush() {
  return std::make_unique<TgwPatternBrush>(OptionsView()->GridLineColor(), clBtnFace);
}

TColor TgwvgStyle3DCalcHelper::GetBandBorderColor() {
  return OptionsView()->GridLineColor();
}

TColor TgwvgStyle3DCalcHelper::GetCategoryTextColor() {
  return Painter()->HeaderTextColor();
}

TColor TgwvgStyle3DCalcHelper::GetContentColor(bool AFocused) {
  return AFocused ? Painter()->ContentColor() : Painter()->HeaderColor();
}

TColor TgwvgStyle3DCalcHelper::GetHeaderColor() {
  return Painter()->HeaderColor();
}

TColor TgwvgStyle3DCalcHelper::GetHeaderTextColor() {
  return Painter()->HeaderTextColor();
}

// --- Skin ----------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgSkinCalcHelper) {}

std::unique_ptr<TBrush> TgwvgSkinCalcHelper::CreateHorzLineBrush() {
  return SolidBrushOf(Painter()->BlackToneA());
}

TColor TgwvgSkinCalcHelper::GetBandBorderColor() {
  return Painter()->BlackToneB();
}

TColor TgwvgSkinCalcHelper::GetBackgroundColor() {
  return Painter()->ContentColor();
}

TColor TgwvgSkinCalcHelper::GetCategoryColor() {
  return Painter()->HeaderColorVariant();
}

TColor TgwvgSkinCalcHelper::GetCategoryTextColor() {
  const TColor Accent = Painter()->AccentColorUnset();
  return Accent == clDefault ? clGrayText : Accent;
}

TColor TgwvgSkinCalcHelper::GetHeaderColor() {
  const TColor Header = Painter()->HeaderColor();
  return Header == clDefault ? TgwvgDotNetStyleCalcHelper::GetHeaderColor() : Header;
}

// --- Layout ----------------------------------------------------------------------------

TgwvgPaintStyleCalcHelperClass gwvgCalcHelperClassFor(TgwEditingControl* AGrid) {
  if (AGrid->LookAndFeel()->SkinPainter()) return ClassOf<TgwvgSkinCalcHelper>();
  if (static_cast<TgwvgOptionsView*>(AGrid->OptionsViewOf())->PaintStyle() == psClassic)
    return ClassOf<TgwvgStyle3DCalcHelper>();
  return ClassOf<TgwvgDotNetStyleCalcHelper>();
}

namespace {

TgwvgCustomViewInfo* LayoutOf(TgwCustomRowHeaderInfo* AHeader) {
  return AHeader->ViewInfo();
}

} // namespace

void TgwvgCustomPaintStyleCalcHelper::AddHeaderLines(TgwCustomRowHeaderInfo* AHeader) {
  TgwvgCustomViewInfo* VI = LayoutOf(AHeader);
  AddHeaderBottomLine(AHeader);
  if (!AHeader->SeparatesOwnLevel())
    AddDividerLines(AHeader->LinesInfo(), AHeader->HeaderRect(), false, VI->BandBorderColor());
}

void TgwvgCustomPaintStyleCalcHelper::AddHeaderBottomLine(TgwCustomRowHeaderInfo* AHeader) {
  if (LayoutOf(AHeader)->HorzLineWidth() > 0) AHeader->AddBottomLine(AHeader->HeaderCellsRect());
}

void TgwvgCustomPaintStyleCalcHelper::AddDividerLines(TLineInfoList& ALines, const TRect& ARect,
                                                      bool, TColor) {
  TgwvgCustomViewInfo* VI = static_cast<TgwvgCustomViewInfo*>(ViewInfo());
  if (VI->DividerWidth() == 0) return;
  ALines.Add(ARect.Right, ARect.Top, VI->VertLineWidth(), ARect.Height() + VI->HorzLineWidth(),
             VI->VertLineBrush());
}

void TgwvgCustomPaintStyleCalcHelper::AddIndentLines(TgwCustomRowHeaderInfo* AHeader,
                                                     const TRect& ARect, bool ARightLine,
                                                     bool AUnderline, bool,
                                                     const TgwViewParams& AParams) {
  TgwvgCustomViewInfo* VI = LayoutOf(AHeader);
  if (!VI->ShowHeaders()) return;
  const Integer V = VI->VertLineWidth();
  const Integer H = VI->HorzLineWidth();
  TLineInfoList& Lines = AHeader->LinesInfo();
  if (ARightLine && V > 0)
    Lines.Add(ARect.Right - V, ARect.Top, V, ARect.Height() + H, VI->VertLineBrush());
  if (H == 0) return;
  const Integer Width = ARect.Width() - (ARightLine ? V : 0);
  if (AUnderline)
    Lines.Add(ARect.Left, ARect.Bottom, Width, H, VI->HorzLineBrush());
  else if (!AParams.Bitmap || AParams.Bitmap->Empty())
    Lines.Add(ARect.Left, ARect.Bottom, Width, H, AParams.Color);
  else
    AHeader->RowIndents().Add(Bounds(ARect.Left, ARect.Bottom, Width, H), AParams);
}

void TgwvgSkinCalcHelper::AddIndentLines(TgwCustomRowHeaderInfo* AHeader, const TRect& ARect,
                                         bool ARightLine, bool AUnderline, bool AIsCategory,
                                         const TgwViewParams& AParams) {
  TgwvgDotNetStyleCalcHelper::AddIndentLines(AHeader, ARect, ARightLine, AUnderline, AIsCategory,
                                             AParams);
  TgwvgCustomViewInfo* VI = LayoutOf(AHeader);
  const Integer V = VI->VertLineWidth();
  const Integer H = VI->HorzLineWidth();
  if (!AIsCategory || !VI->ShowHeaders() || V == 0) return;
  const TColor Border = GetBandBorderColor();
  TLineInfoList& Lines = AHeader->LinesInfo();
  // A category's own column is closed above as well.
  if (AHeader->SeparatesOwnLevel() && AHeader->AddsOwnIndent())
    Lines.Add(ARect.Left, ARect.Top - H, ARect.Width(), H, Border);
  if (ARightLine) Lines.Add(ARect.Right - V, ARect.Top - H, V, ARect.Height() + H, Border);
  if (AUnderline) Lines.Add(ARect.Left, ARect.Bottom, ARect.Width(), H, Border);
}

void TgwvgCustomPaintStyleCalcHelper::GetCategoryFocusRect(TgwCustomRowHeaderInfo* AHeader,
                                                           TRect& ARect) {
  ARect = {};
  if (!AHeader->Focused() || AHeader->CaptionCount() == 0) return;
  TgwRowCaptionInfo* Caption = AHeader->Captions(0);
  if (Caption->Caption().empty()) return;
  TgwCanvas* Canvas = gwScreenCanvas();
  Canvas->AssignFont(AHeader->ViewParams().Font);
  const TSize Text = Canvas->MeasureText(Caption->Caption());
  const TRect& Area = Caption->CaptionTextRect();
  auto* Properties = static_cast<TgwCaptionRowProperties*>(AHeader->Row()->Properties());
  Integer Left = Area.Left;
  if (Properties->HeaderAlignmentHorz() == taRightJustify)
    Left = Area.Right - Text.cx;
  else if (Properties->HeaderAlignmentHorz() == taCenter)
    Left = Area.Left + (Area.Width() - Text.cx) / 2;
  Integer Top = Area.Top;
  if (Properties->HeaderAlignmentVert() == vaBottom)
    Top = Area.Bottom - Text.cy;
  else if (Properties->HeaderAlignmentVert() == vaCenter)
    Top = Area.Top + (Area.Height() - Text.cy) / 2;
  gwIntersectRects(ARect, gwGrowRect(Bounds(Left, Top, Text.cx, Text.cy), 1, 1),
                   AHeader->HeaderRect());
}

void TgwvgCustomPaintStyleCalcHelper::GetIndentViewParams(TgwCustomRowHeaderInfo* AHeader,
                                                          TgwCustomRow* ALevelRow,
                                                          TgwViewParams& AParams) {
  if (ALevelRow == AHeader->Row())
    AParams = AHeader->IndentViewParams();
  else
    LayoutOf(AHeader)->HeaderParamsOf(ALevelRow, AParams);
}

// 3D: the whole header's bottom, a raised divider, the row's own indent
// params, and the sunken frame of the focused row.

void TgwvgStyle3DCalcHelper::AddHeaderBottomLine(TgwCustomRowHeaderInfo* AHeader) {
  TgwvgCustomViewInfo* VI = LayoutOf(AHeader);
  if (VI->HorzLineWidth() == 0) return;
  const TRect& R = AHeader->HeaderRect();
  AHeader->LinesInfo().Add(R.Left, R.Bottom, R.Width(), VI->HorzLineWidth(), VI->HorzLineBrush());
}

void TgwvgStyle3DCalcHelper::AddDividerLines(TLineInfoList& ALines, const TRect& ARect,
                                             bool AEmphasised, TColor AColor) {
  TgwvgCustomViewInfo* VI = static_cast<TgwvgCustomViewInfo*>(ViewInfo());
  if (VI->DividerWidth() == 0) return;
  const Integer Top = ARect.Top + (AEmphasised ? 2 : 0);
  const Integer Bottom = ARect.Bottom + VI->HorzLineWidth() - (AEmphasised ? 3 : 0);
  ALines.Add(ARect.Right, Top, 1, Bottom - Top, clBtnShadow);
  ALines.Add(ARect.Right + 1, Top, 1, Bottom - Top, clBtnHighlight);
  if (!AEmphasised) return;
  ALines.Add(ARect.Right, ARect.Top, 2, 2, AColor);
  ALines.Add(ARect.Right, ARect.Bottom + VI->HorzLineWidth() - 2, 2, 2, AColor);
}

void TgwvgStyle3DCalcHelper::AddIndentLines(TgwCustomRowHeaderInfo*, const TRect&, bool, bool, bool,
                                            const TgwViewParams&) {}

void TgwvgStyle3DCalcHelper::GetCategoryFocusRect(TgwCustomRowHeaderInfo*, TRect& ARect) {
  ARect = {};
}

void TgwvgStyle3DCalcHelper::GetIndentViewParams(TgwCustomRowHeaderInfo* AHeader, TgwCustomRow*,
                                                 TgwViewParams& AParams) {
  AParams = AHeader->IndentViewParams();
}

void TgwvgStyle3DCalcHelper::AddFocusLines(TgwCustomRowViewInfo* ARow, TgwCustomRow* ANextRow) {
  TgwvgCustomViewInfo* VI = static_cast<TgwvgCustomViewInfo*>(ViewInfo());
  TLineInfoList& Lines = VI->FocusLinesInfo();
  TgwCustomRow* Focused = VI->Grid()->FocusedRow();
  const TRect& R = ARow->RowRect();
  if (ANextRow && ANextRow == Focused) {
    // The row above the focused one: its bottom is the frame's top.
    Lines.Add(R.Left, R.Bottom - 1, R.Width(), 1, cl3DDkShadow);
    Lines.Add(R.Left + 1, R.Bottom, R.Width() - 1, 1, clBtnShadow);
  }
  if (ARow->Row() != Focused) return;
  Lines.Add(R.Left, R.Bottom - 1, R.Width(), 1, clBtnFace);
  Lines.Add(R.Left, R.Bottom, R.Width(), 1, clBtnHighlight);
  Lines.Add(R.Left, R.Top - 1, 1, R.Height() + 1, cl3DDkShadow);
  Lines.Add(R.Left + 1, R.Top, 1, R.Height() - 1, clBtnShadow);
}
