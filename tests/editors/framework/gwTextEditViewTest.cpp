// Text cells and text editors as the user sees them: where the text lands
// by alignment and style, the selection colours a host asks for, the text
// rectangle's minimum height, end ellipsis and hints, rows moved with the
// view info, the extent a text needs, and who paints an editor's text.

#include <gtest/gtest.h>

#include <tuple>

#include "core/gwDWMApi.h"
#include "core/gwGeometry.h"
#include "editors/framework/gwDrawTextUtils.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "gwEditTestSupport.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/TypInfo.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/support/editors/gwEditTestFixture.h"

namespace {

// A kind in a chosen editing style (the list kinds answer 2 or 3).
class TListStyleTextProperties : public TgwTextEditProperties {
  GW_CLASS(TListStyleTextProperties, TgwTextEditProperties)

public:
  using TgwTextEditProperties::TgwTextEditProperties;
  Integer TextEditingStyle() const override { return Style; }
  void Assign(TPersistent* Source) override {
    if (auto* Other = dynamic_cast<TListStyleTextProperties*>(Source)) Style = Other->Style;
    TgwTextEditProperties::Assign(Source);
  }
  Integer Style = 0;
};

class TListStyleTextEdit : public TgwCustomTextEdit {
  GW_CLASS(TListStyleTextEdit, TgwCustomTextEdit)

public:
  explicit TListStyleTextEdit(TComponent* AOwner) : TgwCustomTextEdit(AOwner, false) {
    SetUpEditor();
  }
  TListStyleTextProperties* Styled() const {
    return static_cast<TListStyleTextProperties*>(TgwCustomEdit::Properties());
  }
  TgwCustomEditPropertiesClass PropertiesType() const override {
    return TListStyleTextProperties::StaticClass();
  }
};

TColor ToRgb(TColor C) {
  return TColor(ColorToRGB(C));
}

// The extent of the pixels that pass Test: left, top, right and bottom
// (exclusive); empty when there is none.
template <class PixelAt, class Predicate>
TRect BoundsWhere(Integer Width, Integer Height, PixelAt At, Predicate Test) {
  TRect R{1 << 30, 1 << 30, -1, -1};
  for (Integer Y = 0; Y < Height; ++Y)
    for (Integer X = 0; X < Width; ++X)
      if (Test(At(X, Y))) {
        R.Left = std::min(R.Left, X);
        R.Top = std::min(R.Top, Y);
        R.Right = std::max(R.Right, X + 1);
        R.Bottom = std::max(R.Bottom, Y + 1);
      }
  return R.Right < 0 ? TRect{} : R;
}

Integer Distance(TColor A, TColor B) {
  const auto Channel = [](TColor C, Integer Shift) { return Integer((C >> Shift) & 0xFF); };
  return std::abs(Channel(A, 0) - Channel(B, 0)) + std::abs(Channel(A, 8) - Channel(B, 8)) +
         std::abs(Channel(A, 16) - Channel(B, 16));
}

// Text is smoothed: its ink is whatever is neither the cell's background
// nor the box's.
TRect InkBounds(TCellBox& Box, TColor Background = clWindow) {
  return BoundsWhere(
      Box.Bitmap.Width(), Box.Bitmap.Height(), [&](Integer X, Integer Y) { return Box.At(X, Y); },
      [&](TColor C) { return C != ToRgb(Background) && C != ToRgb(clFuchsia); });
}

TRect ColorBounds(TCellBox& Box, TColor Color) {
  return BoundsWhere(
      Box.Bitmap.Width(), Box.Bitmap.Height(), [&](Integer X, Integer Y) { return Box.At(X, Y); },
      [&](TColor C) { return C == ToRgb(Color); });
}

} // namespace

GW_DEFINE_CLASS(TListStyleTextProperties) {}
GW_DEFINE_CLASS(TListStyleTextEdit) {}

// --- Cells -------------------------------------------------------------------------------

class TextCellTest : public gwControlsTestBase {
protected:
  void SetUp() override {
    gwControlsTestBase::SetUp();
    Units.Initialize();
    Properties = std::make_unique<TListStyleTextProperties>(nullptr);
    Style = std::make_unique<TgwCustomEditStyle>(nullptr, false, nullptr, gwcsNormal);
    Style->LookAndFeel()->SetNativeStyle(false);
    Style->LookAndFeel()->SetKind(lfStandard);
    Style->SetColor(clWindow);
  }
  void TearDown() override {
    Style.reset();
    Properties.reset();
    Units.Finalize();
  }
  std::unique_ptr<TgwCustomTextEditViewData> Data(bool AInplace) {
    auto* D = Properties->BuildViewData(Style.get(), AInplace);
    EXPECT_TRUE(D->InheritsFrom(TgwCustomTextEditViewData::StaticClass()));
    return std::unique_ptr<TgwCustomTextEditViewData>(static_cast<TgwCustomTextEditViewData*>(D));
  }
  // Lays AData out on ABounds with AText as the value, then paints.
  void Paint(TgwCustomTextEditViewData* AData, const String& AText, const TRect& ABounds,
             TCellBox& ABox) {
    gwPlaceViewInfoAt(AData, &ABox.Canvas, ABounds, {-1, -1}, gwmbNone, {}, &Info, false);
    AData->AfterLayOut(&ABox.Canvas, AText, &Info);
    Info.PaintOn(&ABox.Canvas);
  }
  Integer LineHeight() {
    TCellBox Box(1, 1);
    Box.Canvas.AssignFont(Style->VisibleFont());
    return Box.Canvas.MeasureTextHeight("Zg");
  }

  TUnitList Units{gwDWMApiUnit(),    gwEditPaintUtilsUnit(), gwEditUtilsUnit(),
                  gwContainerUnit(), gwEditUnit(),           gwTextEditUnit()};
  std::unique_ptr<TListStyleTextProperties> Properties;
  std::unique_ptr<TgwCustomEditStyle> Style;
  TgwCustomTextEditViewInfo Info;
};

TEST_F(TextCellTest, TheTextLandsByItsAlignment) {
  struct {
    TAlignment Horz;
    TgwEditVertAlignment Vert;
  } Cases[] = {
      {taLeftJustify, taTopJustify},    {taRightJustify, taTopJustify}, {taCenter, taTopJustify},
      {taLeftJustify, taBottomJustify}, {taLeftJustify, taVCenter},
  };
  for (const auto& C : Cases) {
    Properties->Alignment()->SetHorz(C.Horz);
    Properties->Alignment()->SetVert(C.Vert);
    TCellBox Box(100, 40);
    auto D = Data(true);
    Paint(D.get(), "Zg", {0, 0, 100, 40}, Box);
    const std::string What =
        "horz " + std::to_string(Integer(C.Horz)) + " vert " + std::to_string(Integer(C.Vert));
    const TRect Ink = InkBounds(Box);
    const TRect& T = Info.TextRect;
    ASSERT_FALSE(gwRectHasNoArea(Ink)) << What;
    // Nothing leaves the text rectangle.
    EXPECT_GE(Ink.Left, T.Left) << What;
    EXPECT_LE(Ink.Right, T.Right) << What;
    EXPECT_GE(Ink.Top, T.Top) << What;
    EXPECT_LE(Ink.Bottom, T.Bottom) << What;
    switch (C.Horz) {
    case taLeftJustify:
      EXPECT_LE(Ink.Left - T.Left, 2) << What;
      break;
    case taRightJustify:
      EXPECT_LE(T.Right - Ink.Right, 2) << What;
      break;
    default:
      EXPECT_LE(std::abs((Ink.Left + Ink.Right) - (T.Left + T.Right)), 4) << What;
    }
    const Integer Line = LineHeight();
    switch (C.Vert) {
    case taTopJustify:
      EXPECT_LT(Ink.Bottom, T.Top + Line + 1) << What;
      break;
    case taBottomJustify:
      EXPECT_GT(Ink.Top, T.Bottom - Line - 1) << What;
      break;
    default:
      EXPECT_GT(Ink.Top, T.Top + 5) << What;
      EXPECT_LT(Ink.Bottom, T.Bottom - 5) << What;
    }
    // The background around the text is the style's.
    EXPECT_EQ(Box.At(T.Right - 1, Ink.Top > T.Top + 3 ? T.Top : T.Bottom - 1), ToRgb(clWindow))
        << What;
  }
}

TEST_F(TextCellTest, TheTextRectangleFollowsTheMarginsAndTheStyle) {
  const Integer Line = LineHeight();
  struct {
    bool Inplace;
    Integer EditingStyle;
    TAlignment Horz;
    TgwEditVertAlignment Vert;
    Integer Height;
    TRect Margins; // left, top, right, bottom from the client rectangle
  } Cases[] = {
      {true, 0, taLeftJustify, taTopJustify, 30, {1, 1, 1, 1}},
      {false, 0, taLeftJustify, taVCenter, 30, {1, 1, 1, 3}},
      // List styles stand-alone: one more pixel on the alignment's side,
      // and top-aligned text moves down by one.
      {false, 2, taLeftJustify, taTopJustify, 30, {2, 2, 1, 2}},
      {false, 3, taRightJustify, taTopJustify, 30, {1, 2, 2, 2}},
      {false, 2, taRightJustify, taVCenter, 30, {1, 1, 2, 3}},
      {true, 2, taRightJustify, taTopJustify, 30, {1, 1, 1, 1}},
  };
  for (const auto& C : Cases) {
    Properties->Style = C.EditingStyle;
    Properties->Alignment()->SetHorz(C.Horz);
    Properties->Alignment()->SetVert(C.Vert);
    TCellBox Box(100, 30);
    auto D = Data(C.Inplace);
    Paint(D.get(), "Zg", {0, 0, 100, C.Height}, Box);
    const TRect& Client = Info.ClientRect;
    const TRect Expected{Client.Left + C.Margins.Left, Client.Top + C.Margins.Top,
                         Client.Right - C.Margins.Right, Client.Bottom - C.Margins.Bottom};
    EXPECT_EQ(Info.TextRect, Expected) << C.EditingStyle << " " << C.Inplace;
    EXPECT_EQ(Info.EditingStyle, C.EditingStyle);
  }
  // Lower than a line: one line high stand-alone, cut at the client bottom.
  for (Integer Height : {Line - 2, Line + 2}) {
    TCellBox Box(100, 30);
    auto D = Data(false);
    Properties->Style = 0;
    Properties->Alignment()->SetVert(taTopJustify);
    Paint(D.get(), "Zg", {0, 0, 100, Height}, Box);
    EXPECT_EQ(Info.TextRect.Top, Info.ClientRect.Top + 1);
    EXPECT_EQ(Info.TextRect.Bottom, std::min(Info.TextRect.Top + Line, Info.ClientRect.Bottom))
        << Height;
  }
  // In place it is not raised.
  TCellBox Box(100, 30);
  auto D = Data(true);
  Paint(D.get(), "Zg", {0, 0, 100, 6}, Box);
  EXPECT_EQ(Info.TextRect.Height(), 4);
}

TEST_F(TextCellTest, TheSelectionTakesTheHostColoursOrDerivesThem) {
  const TColor Inverse = [](TColor C) { return TColor(ColorToRGB(C) ^ 0xFFFFFF); }(clRed);
  struct {
    TColor StyleColor, HostText, HostBackground;
    TColor SelText, SelBackground;
  } Cases[] = {
      {clWindow, clRed, clDefault, clRed, Inverse},
      {clHighlight, clDefault, clDefault, TColor(0xFFFFFF), TColor(0)},
      {clWindow, clDefault, clDefault, clHighlightText, clHighlight},
      {clWindow, clYellow, clBlue, clYellow, clBlue},
      {clWindow, clDefault, clRed, Inverse, clRed},
  };
  for (const auto& C : Cases) {
    Style->SetColor(C.StyleColor);
    TCellBox Box(100, 20);
    auto D = Data(true);
    D->SetSelection(1, 2);
    D->SetSelectionColors(C.HostText, C.HostBackground);
    Paint(D.get(), "WWWW", {0, 0, 100, 20}, Box);
    const std::string What = std::to_string(Integer(C.HostText)) + "/" +
                             std::to_string(Integer(C.HostBackground)) + " on " +
                             std::to_string(Integer(C.StyleColor));
    EXPECT_EQ(Info.SelTextColor, C.SelText) << What;
    EXPECT_EQ(Info.SelBackgroundColor, C.SelBackground) << What;
    // The two selected characters stand on the selection background, in
    // its text colour; the first one does not.
    const TRect Selected = ColorBounds(Box, C.SelBackground);
    ASSERT_FALSE(gwRectHasNoArea(Selected)) << What;
    EXPECT_GT(Selected.Left, Info.TextRect.Left + 3) << What;
    bool Written = false;
    for (Integer Y = Selected.Top; Y < Selected.Bottom; ++Y)
      for (Integer X = Selected.Left; X < Selected.Right; ++X)
        Written = Written || Distance(Box.At(X, Y), ToRgb(C.SelText)) <
                                 Distance(Box.At(X, Y), ToRgb(C.SelBackground));
    EXPECT_TRUE(Written) << What;
    const TRect Before = BoundsWhere(
        Selected.Left, Box.Bitmap.Height(), [&](Integer X, Integer Y) { return Box.At(X, Y); },
        [&](TColor P) { return P != ToRgb(C.StyleColor); });
    EXPECT_FALSE(gwRectHasNoArea(Before)) << What;
  }
  // No selection: no colours, nothing highlighted.
  Style->SetColor(clWindow);
  TCellBox Box(100, 20);
  TgwCustomTextEditViewInfo Fresh;
  auto D = Data(true);
  D->SetSelectionColors(clRed, clBlue);
  gwPlaceViewInfoAt(D.get(), &Box.Canvas, {0, 0, 100, 20}, {-1, -1}, gwmbNone, {}, &Fresh, false);
  D->AfterLayOut(&Box.Canvas, String("WWWW"), &Fresh);
  Fresh.PaintOn(&Box.Canvas);
  EXPECT_EQ(Fresh.SelBackgroundColor, clDefault);
  EXPECT_EQ(Box.Count(ToRgb(clBlue)), 0);
  EXPECT_FALSE(gwRectHasNoArea(InkBounds(Box)));
}

TEST_F(TextCellTest, ALongTextGetsAnEllipsisAndAHint) {
  const String Long = "Wide text that never fits";
  TCellBox Clipped(60, 20), Ellipsis(60, 20);
  auto D = Data(true);
  Paint(D.get(), Long, {0, 0, 60, 20}, Clipped);
  EXPECT_FALSE(Info.DrawFlags & gwtoEndEllipsis);
  D->SetFlags(8);
  Paint(D.get(), Long, {0, 0, 60, 20}, Ellipsis);
  EXPECT_TRUE(Info.DrawFlags & gwtoEndEllipsis);
  EXPECT_NE(Clipped.Picture({{ToRgb(clWindow), '.'}}), Ellipsis.Picture({{ToRgb(clWindow), '.'}}));

  // Hints, the cell laid out at an origin.
  struct {
    String Text;
    TPoint At;
    TRect Area;
    bool Shown;
  } Cases[] = {
      {Long, {30, 58}, {}, true},
      {"Fits", {30, 58}, {}, false},
      // Outside the text rectangle.
      {Long, {2, 41}, {}, false},
      // The area cuts the text short.
      {"Fits", {22, 58}, {20, 50, 30, 70}, true},
      {Long, {60, 58}, {20, 50, 30, 70}, false},
  };
  TCellBox Box(200, 100);
  for (const auto& C : Cases) {
    D->SetFlags(0);
    gwPlaceViewInfoAt(D.get(), &Box.Canvas, {20, 50, 80, 70}, {-1, -1}, gwmbNone, {}, &Info, false);
    D->AfterLayOut(&Box.Canvas, C.Text, &Info);
    bool MultiLine = true;
    String Text = "stale";
    TRect TextRect;
    EXPECT_EQ(Info.GetHintArea(&Box.Canvas, C.At, C.Area, MultiLine, Text, TextRect), C.Shown)
        << C.Text << " at " << C.At.X;
    if (!C.Shown) {
      EXPECT_EQ(Text, "");
      continue;
    }
    EXPECT_FALSE(MultiLine);
    EXPECT_EQ(Text, C.Text);
    EXPECT_EQ(TextRect, gwShiftRect(Info.TextRect, 20, 50));
  }
}

TEST_F(TextCellTest, ShiftingAPaintedViewInfoMovesItsRows) {
  TCellBox Before(120, 40), After(120, 40);
  auto D = Data(true);
  Paint(D.get(), "Shifted", {0, 0, 80, 18}, Before);
  ASSERT_TRUE(Info.TextCache.Initialized);
  Info.ShiftBy(12, 9);
  Info.PaintOn(&After.Canvas);
  const TRect Was = InkBounds(Before), Now = InkBounds(After);
  EXPECT_EQ(Now, gwShiftRect(Was, 12, 9));
  EXPECT_EQ(Info.TextCache.Rect, Info.TextRect);
  for (Integer Y = Was.Top; Y < Was.Bottom; ++Y)
    for (Integer X = Was.Left; X < Was.Right; ++X)
      ASSERT_EQ(Before.At(X, Y), After.At(X + 12, Y + 9)) << X << "," << Y;
}

// A painted layout given a new text (a grid cell that keeps its layout on
// Page Down) keeps its text parameters, and paints and keeps its rows as the
// same text laid out anew (one fitting line is measured as it is drawn, any
// other text before); the next layout, here under a larger font, works them
// out again.
TEST_F(TextCellTest, ANewTextOfAKeptLayoutPaintsAsLaidOutAnew) {
  const TRect Bounds{0, 0, 110, 36};
  const struct {
    TAlignment Horz;
    TgwEditVertAlignment Vert;
  } Alignments[] = {
      {taLeftJustify, taTopJustify}, {taRightJustify, taVCenter}, {taCenter, taBottomJustify}};
  const String Texts[] = {"Second text", "A second text far too long for its cell", "Жёлтый"};
  for (const auto& A : Alignments)
    for (const String& Text : Texts) {
      SCOPED_TRACE(testing::Message()
                   << '\'' << Text << "' horz " << Integer(A.Horz) << " vert " << Integer(A.Vert));
      Properties->Alignment()->SetHorz(A.Horz);
      Properties->Alignment()->SetVert(A.Vert);
      TCellBox Kept(120, 40), Anew(120, 40);
      auto D = Data(true);
      Paint(D.get(), "First", Bounds, Kept);
      Info.ReplaceText(Text);
      EXPECT_TRUE(Info.TextCache.ParamsKept);
      Info.PaintOn(&Kept.Canvas);
      TgwCustomTextEditViewInfo Fresh;
      gwPlaceViewInfoAt(D.get(), &Anew.Canvas, Bounds, {-1, -1}, gwmbNone, {}, &Fresh, false);
      D->AfterLayOut(&Anew.Canvas, Text, &Fresh);
      EXPECT_FALSE(Fresh.TextCache.ParamsKept);
      Fresh.PaintOn(&Anew.Canvas);
      Integer Differing = 0;
      for (Integer Y = 0; Y < 40; ++Y)
        for (Integer X = 0; X < 120; ++X)
          Differing += Kept.At(X, Y) != Anew.At(X, Y);
      EXPECT_EQ(Differing, 0);
      const auto& Was = Info.TextCache;
      const auto& Now = Fresh.TextCache;
      ASSERT_TRUE(Was.Initialized);
      EXPECT_EQ(Was.Rect, Now.Rect);
      EXPECT_EQ(Was.ForcedEllipsis, Now.ForcedEllipsis);
      ASSERT_EQ(Was.RowCount, Now.RowCount);
      for (std::size_t I = 0; I < std::size_t(Now.RowCount); ++I) {
        const TgwTextRow &R = Was.Rows[I], &E = Now.Rows[I];
        EXPECT_EQ(std::tie(R.Start, R.Length, R.Width, R.Height, R.BreakCount, R.X, R.Y),
                  std::tie(E.Start, E.Length, E.Width, E.Height, E.BreakCount, E.X, E.Y))
            << "row " << I;
      }
    }
  Properties->Alignment()->SetHorz(taLeftJustify);
  Properties->Alignment()->SetVert(taTopJustify);
  TCellBox Kept(120, 40);
  auto D = Data(true);
  Paint(D.get(), "First", Bounds, Kept);
  Info.ReplaceText("Second text");
  Info.PaintOn(&Kept.Canvas);

  const Integer Small = Info.TextCache.Params.LineHeight;
  TFont Larger;
  Larger.Assign(Style->VisibleFont());
  Larger.SetSize(Larger.Size() * 2);
  Style->SetFont(&Larger);
  Paint(D.get(), "Second text", Bounds, Kept);
  EXPECT_FALSE(Info.TextCache.ParamsKept);
  TCellBox Measuring(1, 1);
  Measuring.Canvas.AssignFont(Info.Font);
  TgwTextParams Expected;
  gwInitCanvasTextParams(&Measuring.Canvas, Info.DrawFlags, Expected);
  ASSERT_GT(Expected.LineHeight, Small);
  EXPECT_EQ(Info.TextCache.Params.LineHeight, Expected.LineHeight);
}

// The plain text kind shows a text value without its conversions (lookup
// check, display value): the text the conversions give, echo and case
// applied, for every setting that touches them; other values convert.
TEST_F(TextCellTest, PlainTextPropertiesShowATextAsTheirConversionsWould) {
  const struct {
    TgwEditEchoMode Echo;
    TEditCharCase CharCase;
    bool HideCursor;
    bool Listed;
  } Settings[] = {
      {eemNormal, ecNormal, false, false},   {eemNormal, ecUpperCase, false, false},
      {eemNormal, ecLowerCase, true, false}, {eemPassword, ecNormal, false, false},
      {eemNormal, ecNormal, false, true},    {eemNormal, ecUpperCase, true, true},
  };
  const Variant Values[] = {String("Mixed Ёж"), String(""), String("banana"),
                            String("a\tb"),     Null(),     Variant(12),
                            Variant(2.5)};
  for (const auto& S : Settings)
    for (const bool Inplace : {true, false}) {
      TgwTextEditProperties P(nullptr);
      P.SetEchoMode(S.Echo);
      P.SetCharCase(S.CharCase);
      P.SetHideCursor(S.HideCursor);
      if (S.Listed) P.LookupItems()->Add("Banana");
      std::unique_ptr<TgwCustomEditViewData> D(P.BuildViewData(Style.get(), Inplace));
      auto* TextData = static_cast<TgwCustomTextEditViewData*>(D.get());
      for (const Variant& Value : Values) {
        String Converted;
        P.ValueToDisplayText(Value, Converted, true);
        EXPECT_EQ(TextData->DisplayTextOf(Value), Converted)
            << VarToStr(Value) << " echo " << int(S.Echo) << " case " << int(S.CharCase);
        if (VarType(Value) == varString) {
          EXPECT_EQ(TextData->DisplayTextOfText(VarToStr(Value)), Converted) << VarToStr(Value);
        }
      }
    }
}

// A text handed over as it is shows as its variant would, with the view
// data's own display-text event, for the plain kind and a converting one.
TEST_F(TextCellTest, ATextShowsAsItsVariantWould) {
  struct TMark {
    void Mark(TObject*, String& Text) { Text = "<" + Text + ">"; }
  } Mark;
  TgwTextEditProperties Plain(nullptr);
  Plain.SetCharCase(ecUpperCase);
  TgwSpinEditProperties Spin(nullptr);
  for (TgwCustomEditProperties* P : std::initializer_list<TgwCustomEditProperties*>{&Plain, &Spin})
    for (const bool Marked : {false, true}) {
      std::unique_ptr<TgwCustomEditViewData> D(P->BuildViewData(Style.get(), true));
      auto* TextData = static_cast<TgwCustomTextEditViewData*>(D.get());
      if (Marked) TextData->SetOnGetDisplayText({&Mark, &TMark::Mark});
      for (const String Text : {"", "Mixed Ёж", "12", "2,5", "a\tb"})
        EXPECT_EQ(TextData->DisplayTextOfText(Text), TextData->DisplayTextOf(Text))
            << Text << " marked " << Marked;
    }
}

// A long text laid out again differs from the one before in a byte that
// the kept rows' hash does not sample (a blank turned into a line break): the view info's new
// version makes the layer compare the bytes, so the rows follow the new text.
TEST_F(TextCellTest, ALongTextLaidOutAgainGetsTheRowsOfItsNewBytes) {
  String Words;
  while (Words.size() < 3000)
    Words += "abc defg hi ";
  Words.resize(3000);
  String Broken = Words;
  ASSERT_EQ(Broken[1007], ' ');
  Broken[1007] = '\n';
  TCellBox Box(90, 8000);
  auto D = Data(true);
  D->SetFlags(2);
  auto RowsOf = [&](TgwCustomTextEditViewInfo& AInfo, const String& AText) {
    gwPlaceViewInfoAt(D.get(), &Box.Canvas, {0, 0, 90, 8000}, {-1, -1}, gwmbNone, {}, &AInfo,
                      false);
    D->AfterLayOut(&Box.Canvas, AText, &AInfo);
    AInfo.PaintOn(&Box.Canvas);
    std::vector<std::pair<Integer, Integer>> Rows;
    for (Integer I = 0; I < AInfo.TextCache.RowCount; ++I)
      Rows.emplace_back(AInfo.TextCache.Rows[size_t(I)].Start,
                        AInfo.TextCache.Rows[size_t(I)].Length);
    return Rows;
  };
  gwForgetBrokenTexts();
  const auto Before = RowsOf(Info, Words);
  const auto After = RowsOf(Info, Broken);
  gwForgetBrokenTexts();
  TgwCustomTextEditViewInfo Fresh;
  const auto Expected = RowsOf(Fresh, Broken);
  ASSERT_NE(Expected, Before) << "a line break should change the rows";
  EXPECT_EQ(After, Expected);
}

TEST_F(TextCellTest, TheExtentOfATextItsRowsAndTheFrame) {
  TCellBox Box(1, 1);
  auto D = Data(true);
  Box.Canvas.AssignFont(Style->VisibleFont());
  const Integer Line = Box.Canvas.MeasureTextHeight("Zg");
  const Integer Wide = Box.Canvas.MeasureTextWidth("one two three");
  const Integer TwoWords = Box.Canvas.MeasureTextWidth("one two");
  TSize Frame;
  D->GetFrameSizes(Frame);
  struct {
    Integer Width, MaxLines, LineCount;
    String Text;
    Byte Flags;
    TSize Expected;
  } Cases[] = {
      // Natural size: the text's width and one line.
      {-1, 0, 0, "one two three", 0, {Wide + Frame.cx, Line + Frame.cy}},
      {-1, 0, 0, "", 0, {Frame.cx, Line + Frame.cy}},
      // A fixed line count.
      {-1, 0, 3, "one two three", 2, {Wide + Frame.cx, 3 * Line + Frame.cy}},
      // A width to fit into: the rows it breaks into, at most MaxLines.
      {TwoWords + 2, 0, 0, "one two three", 0, {TwoWords + 2, 2 * Line + Frame.cy}},
      {Wide / 3, 2, 0, "one two three", 0, {Wide / 3, 2 * Line + Frame.cy}},
      {200, 0, 0, "one two three", 0, {200, Line + Frame.cy}},
      // An empty text measures no height with option bit 0.
      {200, 0, 0, "", 1, {200, 0}},
      {200, 0, 0, "", 0, {200, Line + Frame.cy}},
      {200, 0, 4, "x", 0, {200, 4 * Line + Frame.cy}},
  };
  for (const auto& C : Cases) {
    D->SetFlags(C.Flags);
    TgwEditSizeProperties Size;
    Size.Width = C.Width;
    Size.MaxLineCount = C.MaxLines;
    TSize Result{-5, -5};
    gwMeasureEditTextExtent(&Box.Canvas, D.get(), C.Text, D->TextDrawFlags(), Size, C.LineCount,
                            true, Result);
    EXPECT_EQ(Result.cx, C.Expected.cx) << C.Text << " " << C.Width << " " << C.LineCount;
    EXPECT_EQ(Result.cy, C.Expected.cy) << C.Text << " " << C.Width << " " << C.LineCount;
  }
}

TEST_F(TextCellTest, AHostThatAllowsWordWrapGetsRows) {
  const Integer Line = LineHeight();
  struct {
    Byte Flags;
    String Text;
    Integer Height;
    bool Wraps;
  } Cases[] = {
      {0, "several words that need rows", 60, false},
      {2, "several words that need rows", 60, true},
      {2, "short", 60, false},
      // Rows taller than the cell lose the vertical alignment: from the top.
      {2, "several words that need rows", Line + 4, true},
  };
  for (const auto& C : Cases) {
    Properties->Alignment()->SetVert(taVCenter);
    TCellBox Box(90, 60);
    auto D = Data(true);
    D->SetFlags(C.Flags);
    Paint(D.get(), C.Text, {0, 0, 90, C.Height}, Box);
    const std::string What = C.Text + " flags " + std::to_string(C.Flags);
    EXPECT_EQ((Info.DrawFlags & gwtoWordBreak) != 0, C.Wraps) << What;
    EXPECT_EQ((Info.DrawFlags & gwtoSingleLine) == 0, C.Wraps) << What;
    const TRect Ink = InkBounds(Box);
    ASSERT_FALSE(gwRectHasNoArea(Ink)) << What;
    if (C.Height > 2 * Line + 2) {
      EXPECT_EQ(Ink.Height() > Line, C.Wraps) << What;
    }
    if (C.Wraps && C.Height < 2 * Line) {
      EXPECT_EQ(Info.DrawFlags & gwtoVertMask, 0) << What;
      EXPECT_LE(Ink.Top, Info.TextRect.Top + 3) << What;
    }
  }
}

// --- Editors -----------------------------------------------------------------------------

class TextEditViewTest : public EditControlTest {
protected:
  TListStyleTextEdit* NewTextEdit(Integer AStyle, TAlignment AHorz, const String& AText) {
    auto* Edit = NewEdit<TListStyleTextEdit>({10, 10, 130, 31});
    Edit->Styled()->Style = AStyle;
    Edit->Styled()->Alignment()->SetHorz(AHorz);
    for (const char* Each : {"Apple", "apricot", "Banana"})
      Edit->Styled()->LookupItems()->Add(Each);
    Edit->SetEditValue(AText);
    Process();
    return Edit;
  }
  // The pixels inside an editor's text rectangle (the focus rectangle
  // around it left out) that pass ATest, in the editor's coordinates.
  template <class Predicate> TRect EditPixels(TListStyleTextEdit* AEdit, Predicate ATest) {
    const TRect T = AEdit->TextViewInfo()->TextRect;
    const TPoint Origin = AEdit->ClientToScreen({T.Left, T.Top});
    const TRect R = BoundsWhere(
        T.Width(), T.Height(),
        [&](Integer X, Integer Y) {
          return TColor(Headless::ScreenPixel(Origin.X + X, Origin.Y + Y) & 0xFFFFFF);
        },
        ATest);
    return gwRectHasNoArea(R) ? R : gwShiftRect(R, T.Left, T.Top);
  }
  TRect EditInk(TListStyleTextEdit* AEdit) {
    return EditPixels(AEdit, [](TColor C) { return C != ToRgb(clWindow); });
  }
  TRect EditHighlight(TListStyleTextEdit* AEdit) {
    return EditPixels(AEdit, [](TColor C) { return C == ToRgb(clHighlight); });
  }
  TUnitList TextUnits{gwDWMApiUnit(), gwEditPaintUtilsUnit(), gwEditUtilsUnit(), gwTextEditUnit()};
  void SetUp() override {
    EditControlTest::SetUp();
    TextUnits.Initialize();
  }
  void TearDown() override {
    EditControlTest::TearDown();
    TextUnits.Finalize();
  }
};

TEST_F(TextEditViewTest, TheInnerEditShowsTheTextOnlyWhenItCan) {
  struct {
    Integer Style;
    TAlignment Horz;
    bool Focused, Keeps;
  } Cases[] = {
      {0, taLeftJustify, false, true}, {0, taRightJustify, false, false},
      {0, taRightJustify, true, true}, {0, taCenter, false, false},
      {1, taLeftJustify, false, true}, {1, taCenter, true, true},
      {2, taLeftJustify, true, false}, {3, taLeftJustify, false, false},
  };
  for (const auto& C : Cases) {
    auto* Other = NewOther();
    auto* Edit = NewTextEdit(C.Style, C.Horz, "Banana");
    if (C.Focused)
      Edit->SetFocus();
    else
      Other->SetFocus();
    Process();
    const std::string What = "style " + std::to_string(C.Style) + " align " +
                             std::to_string(Integer(C.Horz)) + (C.Focused ? " focused" : "");
    EXPECT_EQ(Edit->KeepsDrawValue(), C.Keeps) << What;
    ASSERT_TRUE(Edit->TextViewInfo()) << What;
    EXPECT_EQ(Edit->TextViewInfo()->EditShowsText, C.Keeps) << What;
    EXPECT_EQ(Edit->TextViewInfo()->Text, "Banana") << What;
    delete Edit;
    delete Other;
  }
}

TEST_F(TextEditViewTest, ARightAlignedEditorPaintsItsTextUntilFocused) {
  auto* Other = NewOther();
  auto* Edit = NewTextEdit(0, taRightJustify, "42");
  Other->SetFocus();
  Process();
  // Painted by the editor, at the right.
  const TRect Painted = EditInk(Edit);
  ASSERT_FALSE(gwRectHasNoArea(Painted));
  EXPECT_GT(Painted.Left, Edit->Width() / 2);
  EXPECT_EQ(Edit->TextViewInfo()->Text, "42");

  Edit->SetFocus();
  Process();
  EXPECT_TRUE(Edit->KeepsDrawValue());
  const TRect Shown = EditInk(Edit);
  EXPECT_FALSE(gwRectHasNoArea(Shown));

  Other->SetFocus();
  Process();
  EXPECT_FALSE(Edit->KeepsDrawValue());
  EXPECT_EQ(EditInk(Edit), Painted);
}

TEST_F(TextEditViewTest, AFixedListPaintsTheCompletionSelected) {
  auto* Edit = NewTextEdit(2, taLeftJustify, "");
  Edit->SetFocus();
  Process();
  Type("b");
  ASSERT_EQ(Edit->Text(), "Banana");
  ASSERT_TRUE(Edit->SearchSelectionShown());
  TgwCustomTextEditViewInfo* Info = Edit->TextViewInfo();
  EXPECT_EQ(Info->Text, "Banana");
  EXPECT_EQ(Info->SelStart, 1);
  EXPECT_EQ(Info->SelLength, 5);
  // "anana" on the highlight; "B" in the text colour before it.
  const TRect Highlight = EditHighlight(Edit);
  ASSERT_FALSE(gwRectHasNoArea(Highlight));
  const TRect T = Info->TextRect;
  const TRect Before = EditPixels(Edit, [&](TColor C) { return C != ToRgb(clWindow); });
  EXPECT_LT(Before.Left, Highlight.Left);
  EXPECT_GT(Highlight.Left, T.Left + 3);

  // Without highlighting the list search, nothing is selected.
  Edit->Styled()->SetListSearchHighlight(false);
  Edit->UpdateDrawValue();
  Process();
  EXPECT_EQ(Info->SelLength, 0);
  EXPECT_TRUE(gwRectHasNoArea(EditHighlight(Edit)));
}

TEST_F(TextEditViewTest, TheTextIndentIsWhereTheShownTextStarts) {
  // In place the text area has no frame: the indent is smaller.
  TTestInplaceHost* Host = NewHost();
  Host->AddColumn(TgwTextEditProperties::StaticClass());
  Host->SetValue(0, 0, String("Banana"));
  auto* Inplace = dynamic_cast<TgwTextEdit*>(Host->Edit(0, 0));
  ASSERT_NE(Inplace, nullptr);
  Process();
  const Integer InplaceIndent = Inplace->GetInnerTextIndent();
  EXPECT_EQ(InplaceIndent, Inplace->InnerTextEdit()->Left());
  Host->HideEditor();
  for (Integer Style : {0, 2}) {
    auto* Edit = NewTextEdit(Style, taLeftJustify, "Banana");
    Edit->SetFocus();
    Process();
    const Integer Indent = Edit->GetInnerTextIndent();
    EXPECT_GT(Indent, InplaceIndent) << Style;
    if (Style == 0) {
      // The inner edit shows the text from its left edge.
      EXPECT_EQ(Indent, Edit->InnerTextEdit()->Left());
    } else {
      // The editor paints it: the first ink a glyph's bearing further.
      const TRect Ink = EditInk(Edit);
      ASSERT_FALSE(gwRectHasNoArea(Ink));
      EXPECT_GE(Ink.Left, Indent);
      EXPECT_LE(Ink.Left, Indent + 2);
    }
    delete Edit;
  }
}
