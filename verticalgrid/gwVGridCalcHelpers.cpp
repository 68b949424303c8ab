#include "verticalgrid/gwVGridCalcHelpers.h"

#include "platform/classes/TypInfo.h"
#include "platform/graphics/GraphicsObjects.h"
#include "verticalgrid/gwInplaceContainer.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwInplaceViewInfo.h"
#include "verticalgrid/gwVGridUtils.h"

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
