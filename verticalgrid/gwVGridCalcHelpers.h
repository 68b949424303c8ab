#pragma once
// What a vertical grid looks like in each paint style: the line brushes,
// divider and indent widths and the colours of headers, categories and
// values, asked by the layout and by the grid's default view params. One
// helper per look: dotNet (flat lines), 3D (raised dividers and sunken
// focus), and skin (the skin painter's tones over the dotNet geometry).

#include <memory>

#include "core/gwLookAndFeelPainters.h"
#include "platform/classes/Objects.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsFwd.h"
#include "verticalgrid/gwVerticalGridFwd.h"

class TgwCustomRow;
class TgwCustomRowHeaderInfo;
class TgwCustomRowViewInfo;
class TgwvgOptionsView;
class TLineInfoList;
struct TgwViewParams;

class TgwvgCustomPaintStyleCalcHelper : public TObject {
  GW_CLASS(TgwvgCustomPaintStyleCalcHelper, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomControlViewInfo*>;

  explicit TgwvgCustomPaintStyleCalcHelper(TgwCustomControlViewInfo* AViewInfo);

  TgwCustomControlViewInfo* ViewInfo() const { return FViewInfo; }
  TgwEditingControl* Grid() const;

  // The brushes belong to the caller.
  virtual std::unique_ptr<TBrush> CreateHorzLineBrush() = 0;
  virtual std::unique_ptr<TBrush> CreateVertLineBrush();
  virtual TColor GetBandBorderColor() = 0;
  virtual Integer GetDividerWidth() = 0;
  // Room for an expand button with 2 pixels on each side.
  virtual Integer GetRowIndentWidth();
  virtual TColor GetBackgroundColor();
  virtual TColor GetCategoryColor();
  virtual TColor GetCategoryTextColor() = 0;
  virtual TColor GetContentColor(bool AFocused);
  virtual TColor GetContentTextColor();
  virtual TColor GetHeaderColor() = 0;
  virtual TColor GetHeaderTextColor();
  virtual bool DrawFocusRectInValue() { return true; }

  // --- Layout ------------------------------------------------------------------------
  // The header's bottom line and its divider.
  virtual void AddHeaderLines(TgwCustomRowHeaderInfo* AHeader);
  virtual void AddHeaderBottomLine(TgwCustomRowHeaderInfo* AHeader);
  virtual void AddDividerLines(TLineInfoList& ALines, const TRect& ARect, bool AEmphasised,
                               TColor AColor);
  virtual void AddIndentLines(TgwCustomRowHeaderInfo* AHeader, const TRect& ARect, bool ARightLine,
                              bool AUnderline, bool AIsCategory, const TgwViewParams& AParams);
  virtual void AddFocusLines(TgwCustomRowViewInfo*, TgwCustomRow*) {}
  virtual void GetCategoryFocusRect(TgwCustomRowHeaderInfo* AHeader, TRect& ARect);
  // The params an indent column of ALevelRow's level takes in AHeader.
  virtual void GetIndentViewParams(TgwCustomRowHeaderInfo* AHeader, TgwCustomRow* ALevelRow,
                                   TgwViewParams& AParams);

protected:
  TgwLookAndFeelPainterClass Painter() const;
  TgwvgOptionsView* OptionsView() const;

private:
  TgwCustomControlViewInfo* FViewInfo;
};
using TgwvgPaintStyleCalcHelperClass = TClassOf<TgwvgCustomPaintStyleCalcHelper>;

// Skin painter: the skin helper; else the classic style's 3D helper, or dotNet.
TgwvgPaintStyleCalcHelperClass gwvgCalcHelperClassFor(TgwEditingControl* AGrid);

class TgwvgDotNetStyleCalcHelper : public TgwvgCustomPaintStyleCalcHelper {
  GW_CLASS(TgwvgDotNetStyleCalcHelper, TgwvgCustomPaintStyleCalcHelper)

public:
  using TgwvgCustomPaintStyleCalcHelper::TgwvgCustomPaintStyleCalcHelper;

  std::unique_ptr<TBrush> CreateHorzLineBrush() override;
  TColor GetBandBorderColor() override;
  Integer GetDividerWidth() override { return 1; }
  TColor GetCategoryTextColor() override { return clGrayText; }
  TColor GetHeaderColor() override;
};

class TgwvgStyle3DCalcHelper : public TgwvgCustomPaintStyleCalcHelper {
  GW_CLASS(TgwvgStyle3DCalcHelper, TgwvgCustomPaintStyleCalcHelper)

public:
  using TgwvgCustomPaintStyleCalcHelper::TgwvgCustomPaintStyleCalcHelper;

  // A checkerboard of the grid line colour and the button face.
  std::unique_ptr<TBrush> CreateHorzLineBrush() override;
  TColor GetBandBorderColor() override;
  Integer GetDividerWidth() override { return 2; }
  TColor GetCategoryTextColor() override;
  // Unfocused values lie on the header colour.
  TColor GetContentColor(bool AFocused) override;
  TColor GetContentTextColor() override { return clNavy; }
  TColor GetHeaderColor() override;
  TColor GetHeaderTextColor() override;
  bool DrawFocusRectInValue() override { return false; }
  void AddHeaderBottomLine(TgwCustomRowHeaderInfo* AHeader) override;
  void AddDividerLines(TLineInfoList& ALines, const TRect& ARect, bool AEmphasised,
                       TColor AColor) override;
  void AddIndentLines(TgwCustomRowHeaderInfo* AHeader, const TRect& ARect, bool ARightLine,
                      bool AUnderline, bool AIsCategory, const TgwViewParams& AParams) override;
  void AddFocusLines(TgwCustomRowViewInfo* ARow, TgwCustomRow* ANextRow) override;
  void GetCategoryFocusRect(TgwCustomRowHeaderInfo* AHeader, TRect& ARect) override;
  void GetIndentViewParams(TgwCustomRowHeaderInfo* AHeader, TgwCustomRow* ALevelRow,
                           TgwViewParams& AParams) override;
};

class TgwvgSkinCalcHelper : public TgwvgDotNetStyleCalcHelper {
  GW_CLASS(TgwvgSkinCalcHelper, TgwvgDotNetStyleCalcHelper)

public:
  using TgwvgDotNetStyleCalcHelper::TgwvgDotNetStyleCalcHelper;

  std::unique_ptr<TBrush> CreateHorzLineBrush() override;
  TColor GetBandBorderColor() override;
  TColor GetBackgroundColor() override;
  TColor GetCategoryColor() override;
  TColor GetCategoryTextColor() override;
  TColor GetHeaderColor() override;
  // A category's indent columns get band-border lines too.
  void AddIndentLines(TgwCustomRowHeaderInfo* AHeader, const TRect& ARect, bool ARightLine,
                      bool AUnderline, bool AIsCategory, const TgwViewParams& AParams) override;
};
