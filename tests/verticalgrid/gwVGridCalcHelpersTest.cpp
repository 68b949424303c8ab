// What each paint style answers about lines and colours, read from a painter
// whose every tone differs, so that a colour taken from the wrong tone shows.

#include <gtest/gtest.h>

#include "gwInplaceTestFixture.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGridCalcHelpers.h"
#include "verticalgrid/gwVGridUtils.h"

namespace {

class TVGridTonesPainter : public TgwStandardLookAndFeelPainter {
public:
  TColor ContentColor() const override { return 0x000001; }
  TColor ContentTextColor() const override { return 0x000002; }
  TColor HeaderColor() const override { return HeaderTone; }
  TColor HeaderTextColor() const override { return 0x000004; }
  TColor HeaderColorVariant() const override { return 0x000005; }
  TColor AccentColorUnset() const override { return AccentTone; }
  TColor BlackToneA() const override { return 0x000007; }
  TColor BlackToneB() const override { return 0x000008; }
  Integer ExpandToggleSize() const override { return 11; }

  static inline TColor HeaderTone = 0x000003;
  static inline TColor AccentTone = 0x000006;
};

class TVGridTonesControl : public TTestGridOptionsControl {
public:
  using TTestGridOptionsControl::TTestGridOptionsControl;
  TgwLookAndFeelPainterClass CurrentPainter() const override {
    return gwPainterClass<TVGridTonesPainter>();
  }
};

class gwVGridCalcHelpersTest : public gwInplaceControlTestOf<TVGridTonesControl> {
protected:
  void SetUp() override {
    gwInplaceControlTestOf<TVGridTonesControl>::SetUp();
    TVGridTonesPainter::HeaderTone = 0x000003;
    TVGridTonesPainter::AccentTone = 0x000006;
    Options()->SetGridLineColor(clRed);
  }
  TgwvgOptionsView* Options() const {
    return static_cast<TgwvgOptionsView*>(Control->OptionsViewOf());
  }
  template <class THelper> std::unique_ptr<THelper> NewHelper() const {
    return std::make_unique<THelper>(Control->ViewInfo());
  }
};

struct TVGridToneAnswers {
  const char* Name;
  TColor BandBorder, Background, Category, CategoryText, Content, FocusedContent, ContentText,
      Header, HeaderText;
  Integer DividerWidth;
  bool FocusRectInValue;
};

void ExpectToneAnswers(TgwvgCustomPaintStyleCalcHelper& Helper, const TVGridToneAnswers& Expected) {
  SCOPED_TRACE(Expected.Name);
  EXPECT_EQ(Helper.GetBandBorderColor(), Expected.BandBorder);
  EXPECT_EQ(Helper.GetBackgroundColor(), Expected.Background);
  EXPECT_EQ(Helper.GetCategoryColor(), Expected.Category);
  EXPECT_EQ(Helper.GetCategoryTextColor(), Expected.CategoryText);
  EXPECT_EQ(Helper.GetContentColor(false), Expected.Content);
  EXPECT_EQ(Helper.GetContentColor(true), Expected.FocusedContent);
  EXPECT_EQ(Helper.GetContentTextColor(), Expected.ContentText);
  EXPECT_EQ(Helper.GetHeaderColor(), Expected.Header);
  EXPECT_EQ(Helper.GetHeaderTextColor(), Expected.HeaderText);
  EXPECT_EQ(Helper.GetDividerWidth(), Expected.DividerWidth);
  EXPECT_EQ(Helper.DrawFocusRectInValue(), Expected.FocusRectInValue);
  EXPECT_EQ(Helper.GetRowIndentWidth(), 15);
}

TEST_F(gwVGridCalcHelpersTest, EachStyleTakesItsColoursFromItsTones) {
  auto DotNet = NewHelper<TgwvgDotNetStyleCalcHelper>();
  ExpectToneAnswers(*DotNet, {"dotNet", clRed, 0x000001, 0x000003, clGrayText, 0x000001, 0x000001,
                              0x000002, 0x000001, 0x000002, 1, true});
  auto Style3D = NewHelper<TgwvgStyle3DCalcHelper>();
  ExpectToneAnswers(*Style3D, {"3D", clRed, 0x000003, 0x000003, 0x000004, 0x000003, 0x000001,
                               clNavy, 0x000003, 0x000004, 2, false});
  auto Skin = NewHelper<TgwvgSkinCalcHelper>();
  ExpectToneAnswers(*Skin, {"skin", 0x000008, 0x000001, 0x000005, 0x000006, 0x000001, 0x000001,
                            0x000002, 0x000003, 0x000002, 1, true});
}

TEST_F(gwVGridCalcHelpersTest, SkinFallsBackWhereItsTonesAreUnset) {
  TVGridTonesPainter::HeaderTone = clDefault;
  TVGridTonesPainter::AccentTone = clDefault;
  auto Skin = NewHelper<TgwvgSkinCalcHelper>();
  EXPECT_EQ(Skin->GetHeaderColor(), 0x000001);
  EXPECT_EQ(Skin->GetCategoryTextColor(), clGrayText);
}

TEST_F(gwVGridCalcHelpersTest, LineBrushesOfEachStyle) {
  for (const bool Vertical : {false, true}) {
    SCOPED_TRACE(Vertical);
    auto DotNet = NewHelper<TgwvgDotNetStyleCalcHelper>();
    auto Solid = Vertical ? DotNet->CreateVertLineBrush() : DotNet->CreateHorzLineBrush();
    EXPECT_EQ(Solid->Color(), clRed);
    EXPECT_EQ(Solid->Bitmap(), nullptr);

    auto Skin = NewHelper<TgwvgSkinCalcHelper>();
    auto Tone = Vertical ? Skin->CreateVertLineBrush() : Skin->CreateHorzLineBrush();
    EXPECT_EQ(Tone->Color(), 0x000007);
    EXPECT_EQ(Tone->Bitmap(), nullptr);

    // The classic style's default line colour, checkered with the button face.
    Options()->RestoreDefaults();
    Options()->SetPaintStyle(psClassic);
    auto Style3D = NewHelper<TgwvgStyle3DCalcHelper>();
    auto Pattern = Vertical ? Style3D->CreateVertLineBrush() : Style3D->CreateHorzLineBrush();
    ASSERT_NE(Pattern->Bitmap(), nullptr);
    TBitmap Line(6, 2);
    Line.Canvas()->SetBrush(Pattern.get());
    Line.Canvas()->FillRect(Rect(0, 0, 6, 2));
    for (Integer X = 0; X < 6; ++X)
      for (Integer Y = 0; Y < 2; ++Y)
        EXPECT_EQ(ColorToRGB(Line.Canvas()->Pixels(X, Y)),
                  ColorToRGB((X + Y) % 2 ? clBtnShadow : clBtnFace))
            << X << "," << Y;
    Options()->SetPaintStyle(psdotNet);
    Options()->SetGridLineColor(clRed);
  }
}

} // namespace
