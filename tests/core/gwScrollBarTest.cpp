#include "core/gwScrollBar.h"

#include <algorithm>

#include "core/gwCanvas.h"
#include "platform/controls/ScrollBarControl.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "tests/support/core/gwControlsTestSupport.h"

namespace {

struct TScrollLog {
  std::vector<std::pair<TScrollCode, Integer>> Scrolls;
  Integer Changes = 0;
  void Scroll(TObject*, TScrollCode Code, Integer& Pos) { Scrolls.push_back({Code, Pos}); }
  void Change(TObject*) { ++Changes; }
  std::vector<TScrollCode> Codes() const {
    std::vector<TScrollCode> Result;
    for (const auto& S : Scrolls)
      Result.push_back(S.first);
    return Result;
  }
};

class gwScrollBarTest : public gwControlsTestBase {
protected:
  TForm* Form = nullptr;
  TgwScrollBar* Bar = nullptr;
  TScrollLog Log;

  // A vertical bar 17 x 200 at (20, 10) of a shown form.
  void SetUp() override {
    gwControlsTestBase::SetUp();
    Form = NewForm();
    Bar = new TgwScrollBar(Form);
    Bar->SetKind(sbVertical);
    Bar->SetBounds(20, 10, 17, 200);
    Bar->SetParent(Form);
    Bar->SetOnScroll(TScrollEvent(&Log, &TScrollLog::Scroll));
    Bar->SetOnChange(TNotifyEvent(&Log, &TScrollLog::Change));
    Form->Show();
    Headless::ProcessMessages();
  }
  void Press(Integer X, Integer Y) {
    MoveTo(Bar, X, Y);
    Headless::PressMouse();
  }
  void Release() { Headless::ReleaseMouse(); }
  TPoint ThumbCentre() const {
    const TRect& T = Bar->ViewInfo()->ThumbRect;
    return {(T.Left + T.Right) / 2, (T.Top + T.Bottom) / 2};
  }
};

TEST_F(gwScrollBarTest, LayoutOfArrowsThumbAndPageAreas) {
  Bar->AssignRange(0, 99, 50, 20, true);
  const auto* V = Bar->ViewInfo();
  const Integer Arrow = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(V->StartArrowRect, (TRect{0, 0, 17, Arrow}));
  EXPECT_EQ(V->EndArrowRect, (TRect{0, 200 - Arrow, 17, 200}));
  const Integer Track = 200 - 2 * Arrow;
  const Integer Length = MulDiv(20, Track, 100);
  EXPECT_EQ(V->ThumbRect.Height(), Length);
  EXPECT_EQ(V->ThumbRect.Top, Arrow + MulDiv(Track - Length, 50, 80));
  EXPECT_EQ(V->PageBeforeRect, (TRect{0, Arrow, 17, V->ThumbRect.Top}));
  EXPECT_EQ(V->PageAfterRect, (TRect{0, V->ThumbRect.Bottom, 17, 200 - Arrow}));
  EXPECT_EQ(Bar->HitPartAt({5, 2}), shpStartArrow);
  EXPECT_EQ(Bar->HitPartAt({5, 198}), shpEndArrow);
  EXPECT_EQ(Bar->HitPartAt(ThumbCentre()), shpThumb);
  EXPECT_EQ(Bar->HitPartAt({5, V->ThumbRect.Top - 1}), shpPageBefore);
  EXPECT_EQ(Bar->HitPartAt({5, V->ThumbRect.Bottom}), shpPageAfter);
  EXPECT_EQ(Bar->HitPartAt({17, 100}), shpNone);
}

// One unit holds both kinds of bar, and one scroll handler serves them.
TEST_F(gwScrollBarTest, ThePlatformBarSharesTheScrollCodes) {
  auto* Platform = new TScrollBar(Form);
  Platform->SetKind(sbVertical); // turns the bar's bounds: bounds after
  Platform->SetBounds(60, 10, 17, 200);
  Platform->SetParent(Form);
  Platform->SetOnScroll(TScrollEvent(&Log, &TScrollLog::Scroll));
  Headless::ProcessMessages();
  Press(8, 195);
  Release();
  const size_t FromOurs = Log.Scrolls.size();
  ASSERT_GT(FromOurs, 0u);
  EXPECT_EQ(Log.Codes().front(), scLineDown);
  MoveTo(Platform, 8, 195);
  Headless::PressMouse();
  Headless::ReleaseMouse();
  const std::vector<TScrollCode> Codes = Log.Codes();
  EXPECT_NE(std::find(Codes.begin() + Integer(FromOurs), Codes.end(), scLineDown), Codes.end());
  EXPECT_EQ(Platform->Position(), 1);
}

TEST_F(gwScrollBarTest, HeldArrowRepeatsAfter400ThenEvery60AndPausesOffTheArrow) {
  Press(8, 195);
  EXPECT_EQ(Bar->Position(), 1);
  Headless::Advance(399);
  EXPECT_EQ(Bar->Position(), 1);
  Headless::Advance(1);
  EXPECT_EQ(Bar->Position(), 2);
  Headless::Advance(60);
  EXPECT_EQ(Bar->Position(), 3);
  Headless::Advance(60);
  EXPECT_EQ(Bar->Position(), 4);
  MoveTo(Bar, 8, 100);
  Headless::Advance(300);
  EXPECT_EQ(Bar->Position(), 4);
  MoveTo(Bar, 8, 195);
  Headless::Advance(60);
  EXPECT_EQ(Bar->Position(), 5);
  Release();
  Headless::Advance(500);
  EXPECT_EQ(Bar->Position(), 5);
  EXPECT_EQ(Log.Changes, 5);
  EXPECT_EQ(Log.Scrolls.back().first, scEndScroll);
}

TEST_F(gwScrollBarTest, PageAreaRepeatsLikeTheArrows) {
  Bar->SetLargeChange(10);
  Press(8, 190 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(Bar->Position(), 10);
  Headless::Advance(400);
  EXPECT_EQ(Bar->Position(), 20);
  Release();
}

TEST_F(gwScrollBarTest, ThumbDragScrollsAndSnapsBackOutsideTheZone) {
  const TPoint Thumb = ThumbCentre();
  Press(Thumb.X, Thumb.Y);
  MoveTo(Bar, Thumb.X, Thumb.Y + 50);
  const Integer Dragged = Bar->Position();
  EXPECT_GT(Dragged, 0);
  // 140 pixels beyond the bar's right edge.
  MoveTo(Bar, Bar->Width() + 140, Thumb.Y + 50);
  EXPECT_EQ(Bar->Position(), 0);
  MoveTo(Bar, Thumb.X, Thumb.Y + 50);
  EXPECT_EQ(Bar->Position(), Dragged);
  Release();
  EXPECT_EQ(Bar->Position(), Dragged);

  Bar->SetUnlimitedTracking(true);
  const TPoint Again = ThumbCentre();
  Press(Again.X, Again.Y);
  MoveTo(Bar, Bar->Width() + 140, Again.Y + 30);
  EXPECT_GT(Bar->Position(), Dragged);
  Release();
}

TEST_F(gwScrollBarTest, ScrollEventOrderOfAThumbDrag) {
  const TPoint Thumb = ThumbCentre();
  Press(Thumb.X, Thumb.Y);
  MoveTo(Bar, Thumb.X, Thumb.Y + 40);
  MoveTo(Bar, Thumb.X, Thumb.Y + 60);
  Release();
  const auto Codes = Log.Codes();
  ASSERT_GE(Codes.size(), 5u);
  EXPECT_EQ(Codes.front(), scTrack);
  EXPECT_EQ(Log.Scrolls.front().second, 0);
  EXPECT_EQ(Codes[Codes.size() - 2], scPosition);
  EXPECT_EQ(Codes.back(), scEndScroll);
  for (std::size_t I = 1; I + 2 < Codes.size(); ++I)
    EXPECT_EQ(Codes[I], scTrack);
  EXPECT_EQ(Log.Scrolls[Codes.size() - 2].second, Bar->Position());
  EXPECT_EQ(Log.Changes, 0);
}

TEST_F(gwScrollBarTest, SnapBackFiresChangeThroughThePositionSetter) {
  const TPoint Thumb = ThumbCentre();
  Press(Thumb.X, Thumb.Y);
  MoveTo(Bar, Thumb.X, Thumb.Y + 40);
  EXPECT_EQ(Log.Changes, 0);
  MoveTo(Bar, Thumb.X + 200, Thumb.Y + 40);
  EXPECT_EQ(Log.Changes, 1);
  Release();
}

// A thumb as long as the track has no room to move: it answers Min.
TEST_F(gwScrollBarTest, ThumbFillingTheTrackAnswersMin) {
  Bar->AssignRange(5, 14, 5, 10, true);
  const auto* V = Bar->ViewInfo();
  EXPECT_EQ(V->ThumbRect.Top, V->StartArrowRect.Bottom);
  EXPECT_EQ(V->ThumbRect.Bottom, V->EndArrowRect.Top);
  const TPoint Thumb = ThumbCentre();
  Press(Thumb.X, Thumb.Y);
  MoveTo(Bar, Thumb.X, Thumb.Y + 30);
  EXPECT_EQ(Bar->Position(), 5);
  Release();
  EXPECT_EQ(Bar->Position(), 5);
  EXPECT_EQ(Log.Scrolls[Log.Scrolls.size() - 2], (std::pair{scPosition, 5}));
}

TEST_F(gwScrollBarTest, RangeRules) {
  Bar->SetPosition(500);
  EXPECT_EQ(Bar->Position(), 100);
  Bar->SetPageSize(30);
  try {
    Bar->SetMax(20);
    FAIL() << "no exception";
  } catch (const EInvalidOperation& E) {
    EXPECT_EQ(E.Message(), "Scrollbar property out of range");
  }
  EXPECT_EQ(Bar->Max(), 100);
  EXPECT_EQ(Bar->Position(), 100);
  EXPECT_THROW(Bar->AssignRange(10, 5, 5, 0, true), EInvalidOperation);
  // A negative Min: the page is measured against the whole range.
  EXPECT_NO_THROW(Bar->AssignRange(-10, 5, 0, 10, true));
  EXPECT_THROW(Bar->AssignRange(50, 60, 50, 20, true), EInvalidOperation);
  EXPECT_EQ(Bar->Min(), -10);
}

TEST_F(gwScrollBarTest, NoThumbWhenTheRangeIsEmptyAndClicksBetweenArrowsDoNothing) {
  Bar->AssignRange(0, 0, 0, 1, true);
  EXPECT_EQ(Bar->ViewInfo()->ThumbRect, TRect{});
  EXPECT_EQ(Bar->ViewInfo()->PageBeforeRect, TRect{});
  Press(8, 100);
  Release();
  EXPECT_TRUE(Log.Scrolls.empty());
  Bar->SetBounds(20, 10, 17, 2 * GetSystemMetrics(SM_CXVSCROLL) + 4);
  Bar->AssignRange(0, 100, 0, 50, true);
  EXPECT_EQ(Bar->ViewInfo()->ThumbRect, TRect{});
}

TEST_F(gwScrollBarTest, DisabledBarHasNoThumbAndEndsTracking) {
  Press(8, 195);
  Bar->SetEnabled(false);
  EXPECT_EQ(Bar->PressedPart(), shpNone);
  EXPECT_EQ(Bar->ViewInfo()->ThumbRect, TRect{});
  Release();
}

TEST_F(gwScrollBarTest, KindChangeTurnsTheBar) {
  Bar->SetKind(sbHorizontal);
  EXPECT_EQ(Bar->Width(), 200);
  EXPECT_EQ(Bar->Height(), 17);
  EXPECT_EQ(Bar->ViewInfo()->StartArrowRect.Height(), 17);
}

TEST_F(gwScrollBarTest, CancelModeAndHidingEndTrackingButShowingDoesNot) {
  Press(8, 195);
  SendMessage(Bar->Handle(), WM_CANCELMODE, 0, 0);
  EXPECT_EQ(Bar->PressedPart(), shpNone);
  Headless::Advance(1000);
  EXPECT_EQ(Bar->Position(), 1);
  Release();

  Press(8, 195);
  Bar->Perform(TCMVisibleChanged::Make(true));
  EXPECT_EQ(Bar->PressedPart(), shpEndArrow);
  Bar->SetVisible(false);
  EXPECT_EQ(Bar->PressedPart(), shpNone);
  Release();
}

TEST_F(gwScrollBarTest, PaintsUnderEveryPainter) {
  Bar->AssignRange(0, 99, 0, 20, true);
  for (TgwLookAndFeelKind Kind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11}) {
    Bar->LookAndFeel()->SetKind(Kind);
    Headless::ProcessMessages();
    const TPoint Thumb = Bar->ClientToScreen(ThumbCentre());
    const TPoint Page = Bar->ClientToScreen({8, 150});
    const COLORREF ThumbColor = Headless::ScreenPixel(Thumb.X, Thumb.Y);
    bool PageDiffers = false;
    for (Integer D = 0; D < 2; ++D)
      PageDiffers = PageDiffers || Headless::ScreenPixel(Page.X + D, Page.Y) != ThumbColor;
    EXPECT_TRUE(PageDiffers) << int(Kind);
  }
}

// Arrows half as long as the system's: the bar's hit testing follows them.
class TShortArrowsViewInfo : public TgwScrollBarViewInfo {
public:
  using TgwScrollBarViewInfo::TgwScrollBarViewInfo;
  void CalculateParts() override {
    TgwScrollBarViewInfo::CalculateParts();
    StartArrowRect.Bottom = StartArrowRect.Top + 8;
    CalculatePageAreas();
  }
};

class TShortArrowsBar : public TgwScrollBar {
public:
  using TgwScrollBar::TgwScrollBar;

protected:
  TgwScrollBarViewInfoClass ViewInfoClassToUse() const override {
    return &gwScrollBarViewInfoOf<TShortArrowsViewInfo>;
  }
};

TEST_F(gwScrollBarTest, DescendantViewInfoClassLaysOutTheParts) {
  auto* Short = new TShortArrowsBar(Form);
  Short->SetKind(sbVertical);
  Short->SetBounds(60, 10, 17, 200);
  Short->SetParent(Form);
  Headless::ProcessMessages();
  EXPECT_NE(dynamic_cast<TShortArrowsViewInfo*>(Short->ViewInfo()), nullptr);
  EXPECT_EQ(Short->ViewInfo()->StartArrowRect.Height(), 8);
  EXPECT_EQ(Short->HitPartAt({8, 10}), shpPageBefore);
}

} // namespace

// A bar whose thumb moves repaints where the thumb was and is; every pixel
// then equals a whole repaint, under each painter, for steps that overlap
// the old thumb, page steps, far jumps and both ends.
TEST_F(gwScrollBarTest, AMovedThumbRepaintsItsTwoPlacesAsAWholeRepaintWould) {
  const auto Pixels = [&] {
    std::vector<COLORREF> Result;
    for (Integer Y = 0; Y < Bar->Height(); ++Y)
      for (Integer X = 0; X < Bar->Width(); ++X)
        Result.push_back(Headless::WindowPixel(Bar->Handle(), X, Y));
    return Result;
  };
  const Integer Arrow = GetSystemMetrics(SM_CXVSCROLL);
  for (TScrollBarKind Kind : {sbVertical, sbHorizontal})
    for (TgwLookAndFeelKind Look : {lfFlat, lfStandard, lfUltraFlat, lfOffice11}) {
      Bar->SetKind(Kind);
      Bar->LookAndFeel()->SetKind(Look);
      Bar->AssignRange(0, 99, 0, 20, true);
      Headless::ProcessMessages();
      for (Integer Position : {3, 23, 43, 90, 99, 98, 60, 0}) {
        SCOPED_TRACE(testing::Message() << "kind " << int(Kind) << ", painter " << int(Look)
                                        << ", position " << Position);
        Bar->AssignRange(0, 99, Position, 20, true);
        RECT Update{};
        ASSERT_TRUE(GetUpdateRect(Bar->Handle(), &Update, false));
        const bool Vertical = Kind == sbVertical;
        // The arrows keep their pixels.
        EXPECT_GE(Vertical ? Update.Top : Update.Left, Arrow);
        EXPECT_LE(Vertical ? Update.Bottom : Update.Right,
                  (Vertical ? Bar->Height() : Bar->Width()) - Arrow);
        UpdateWindow(Bar->Handle());
        const std::vector<COLORREF> Moved = Pixels();
        InvalidateRect(Bar->Handle(), nullptr, false);
        UpdateWindow(Bar->Handle());
        const std::vector<COLORREF> Whole = Pixels();
        ASSERT_EQ(Moved.size(), Whole.size());
        const auto Differs = std::mismatch(Moved.begin(), Moved.end(), Whole.begin());
        EXPECT_TRUE(Differs.first == Moved.end())
            << "first differing pixel " << (Differs.first - Moved.begin());
      }
    }
}

// Page areas shaded along their own length: their pixels change wherever
// the thumb moves, so the whole bar must be repainted.
class TShadedPagesPainter : public TgwStandardLookAndFeelPainter {
public:
  void PaintScrollBarElement(TgwCanvas* Canvas, bool Horizontal, const TRect& Rect,
                             TgwScrollBarHitPart Part, TgwButtonState State) const override {
    if (Part != shpPageBefore && Part != shpPageAfter)
      return TgwStandardLookAndFeelPainter::PaintScrollBarElement(Canvas, Horizontal, Rect, Part,
                                                                  State);
    const Integer Length = Horizontal ? Rect.Width() : Rect.Height();
    for (Integer I = 0; I < Length; ++I) {
      const TColor Shade = TColor(RGB(0, 0, Byte(255 * I / std::max<Integer>(Length - 1, 1))));
      Canvas->FillArea(Horizontal ? TRect{Rect.Left + I, Rect.Top, Rect.Left + I + 1, Rect.Bottom}
                                  : TRect{Rect.Left, Rect.Top + I, Rect.Right, Rect.Top + I + 1},
                       Shade);
    }
  }
  bool ScrollBarPagesFilledByPosition() const override { return false; }
};

TEST_F(gwScrollBarTest, AMovedThumbRepaintsTheWholeBarWhenPagesAreShadedByTheirLength) {
  gwExtendedStylePainters()->RegisterPainter("shaded pages", gwPainterClass<TShadedPagesPainter>());
  Bar->LookAndFeel()->SetSkinName("shaded pages");
  Bar->AssignRange(0, 99, 0, 20, true);
  Headless::ProcessMessages();
  const Integer Across = Bar->Width() / 2;
  for (Integer Position : {10, 40, 79}) {
    Bar->AssignRange(0, 99, Position, 20, true);
    RECT Update{};
    ASSERT_TRUE(GetUpdateRect(Bar->Handle(), &Update, false));
    EXPECT_EQ(Update, Bar->ClientRect()) << Position;
    UpdateWindow(Bar->Handle());
    // The page after the thumb runs from black to full blue at its end.
    const TRect After = Bar->ViewInfo()->PageAfterRect;
    EXPECT_EQ(Headless::WindowPixel(Bar->Handle(), Across, After.Top), COLORREF(RGB(0, 0, 0)));
    EXPECT_EQ(Headless::WindowPixel(Bar->Handle(), Across, After.Bottom - 1),
              COLORREF(RGB(0, 0, 255)));
  }
  Bar->LookAndFeel()->SetSkinName("");
  gwExtendedStylePainters()->UnregisterPainter("shaded pages");
}

// A bar placed several times before or between its paints (as a layout
// places it while it decides its bars) shows every pixel as a bar made at
// its last place does.
TEST_F(gwScrollBarTest, ABarPlacedSeveralTimesPaintsAsOneMadeAtItsLastPlace) {
  struct TStep {
    TScrollBarKind Kind;
    Integer Width, Height;
    bool PaintAfter;
  };
  struct TCase {
    const char* Name;
    std::vector<TStep> Steps;
  };
  const std::vector<TCase> Cases = {
      {"placed three times, painted once",
       {{sbVertical, 17, 200, false}, {sbVertical, 17, 120, false}, {sbVertical, 17, 250, true}}},
      {"longer after a paint", {{sbVertical, 17, 120, true}, {sbVertical, 17, 250, true}}},
      {"shorter after a paint", {{sbVertical, 17, 250, true}, {sbVertical, 17, 90, true}}},
      {"empty in between",
       {{sbVertical, 17, 200, true}, {sbVertical, 0, 0, false}, {sbVertical, 17, 160, true}}},
      {"turned after a paint", {{sbVertical, 17, 200, true}, {sbHorizontal, 200, 17, true}}},
      {"wider and turned before a paint",
       {{sbHorizontal, 150, 17, false},
        {sbVertical, 17, 180, false},
        {sbHorizontal, 300, 17, true}}},
  };
  const auto Pixels = [](TgwScrollBar* Of) {
    std::vector<COLORREF> Result;
    for (Integer Y = 0; Y < Of->Height(); ++Y)
      for (Integer X = 0; X < Of->Width(); ++X)
        Result.push_back(Headless::WindowPixel(Of->Handle(), X, Y));
    return Result;
  };
  TForm* Room = NewForm(0, 0, 800, 600);
  Room->Show();
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto* Placed = new TgwScrollBar(Room);
    Placed->SetParent(Room);
    Placed->AssignRange(0, 99, 30, 20, false);
    for (const TStep& Step : Case.Steps) {
      Placed->SetKind(Step.Kind);
      Placed->SetBounds(5, 5, Step.Width, Step.Height);
      if (Step.PaintAfter) Headless::ProcessMessages();
    }
    const TStep& Last = Case.Steps.back();
    auto* Made = new TgwScrollBar(Room);
    Made->SetKind(Last.Kind);
    Made->SetBounds(400, 5, Last.Width, Last.Height);
    Made->SetParent(Room);
    Made->AssignRange(0, 99, 30, 20, false);
    Headless::ProcessMessages();
    ASSERT_EQ(Placed->BoundsRect().Width(), Made->BoundsRect().Width());
    ASSERT_EQ(Placed->BoundsRect().Height(), Made->BoundsRect().Height());
    const std::vector<COLORREF> Got = Pixels(Placed), Expected = Pixels(Made);
    const auto Differs = std::mismatch(Got.begin(), Got.end(), Expected.begin());
    EXPECT_TRUE(Differs.first == Got.end())
        << "first differing pixel " << (Differs.first - Got.begin()) << " of " << Got.size();
    delete Placed;
    delete Made;
  }
}

// A bar painted whole draws straight on its window what its parts paint into
// a bitmap of its size, under every painter, in both kinds, with the thumb
// anywhere, without a thumb and disabled.
class TPartsInBitmapBar : public TgwScrollBar {
public:
  using TgwScrollBar::TgwScrollBar;
  std::vector<COLORREF> PartsInBitmap() {
    TBitmap Bitmap;
    Bitmap.SetPixelFormat(pfDevice);
    Bitmap.SetSize(Width(), Height());
    TgwCanvas Canvas(Bitmap.Canvas());
    PaintParts(&Canvas, ClientRect());
    std::vector<COLORREF> Pixels;
    for (Integer Y = 0; Y < Height(); ++Y)
      for (Integer X = 0; X < Width(); ++X)
        Pixels.push_back(Bitmap.Canvas()->Pixels(X, Y));
    return Pixels;
  }
};

TEST_F(gwScrollBarTest, AWholePaintDrawsWhatThePartsPaintIntoABitmap) {
  auto* Painted = new TPartsInBitmapBar(Form);
  Painted->SetParent(Form);
  const struct {
    const char* Name;
    Integer Position, PageSize;
    bool Enabled;
  } States[] = {{"thumb at the start", 0, 20, true},
                {"thumb in the middle", 50, 20, true},
                {"thumb at the end", 99, 20, true},
                {"no thumb", 0, 100, true},
                {"disabled", 40, 20, false}};
  for (TScrollBarKind Kind : {sbVertical, sbHorizontal})
    for (TgwLookAndFeelKind Look : {lfFlat, lfStandard, lfUltraFlat, lfOffice11})
      for (const auto& State : States) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << int(Kind) << ", painter " << int(Look) << ", " << State.Name);
        Painted->SetKind(Kind);
        Painted->SetBounds(60, 20, Kind == sbVertical ? 17 : 230, Kind == sbVertical ? 230 : 17);
        Painted->LookAndFeel()->SetKind(Look);
        Painted->SetEnabled(State.Enabled);
        Painted->AssignRange(0, 99, State.Position, State.PageSize, true);
        InvalidateRect(Painted->Handle(), nullptr, false);
        UpdateWindow(Painted->Handle());
        std::vector<COLORREF> Shown;
        for (Integer Y = 0; Y < Painted->Height(); ++Y)
          for (Integer X = 0; X < Painted->Width(); ++X)
            Shown.push_back(Headless::WindowPixel(Painted->Handle(), X, Y));
        const std::vector<COLORREF> Expected = Painted->PartsInBitmap();
        ASSERT_EQ(Shown.size(), Expected.size());
        const auto Differs = std::mismatch(Shown.begin(), Shown.end(), Expected.begin());
        EXPECT_TRUE(Differs.first == Shown.end())
            << "first differing pixel " << (Differs.first - Shown.begin());
      }
}
