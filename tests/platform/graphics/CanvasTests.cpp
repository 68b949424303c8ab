// Fonts, pens and brushes as persistent objects, and the canvas that selects
// them into a device context (here a bitmap's).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Surface.h"

namespace {

struct TCounter {
  Integer Count = 0;
  void Changed(TObject*) { ++Count; }
};

COLORREF PixelOf(TBitmap& Bitmap, Integer X, Integer Y) {
  return ColorRefFromPixel(Bitmap.Surface()->Pixel(X, Y) & 0xFFFFFF);
}

} // namespace

TEST(GraphicsObjects, FontPropertiesNotifyOnlyOnChange) {
  TFont Font;
  EXPECT_EQ(Font.Name(), "Tahoma");
  EXPECT_EQ(Font.Height(), -11);
  EXPECT_EQ(Font.Size(), 8);
  TCounter Counter;
  Font.SetOnChange(TNotifyEvent(&Counter, &TCounter::Changed));
  Font.SetSize(12);
  EXPECT_EQ(Font.Height(), -16);
  Font.SetSize(12);
  Font.SetName("Courier New");
  Font.SetStyle({fsBold, fsItalic});
  Font.SetColor(clRed);
  EXPECT_EQ(Counter.Count, 4);
  LOGFONT Log;
  ASSERT_EQ(GetObject(Font.Handle(), sizeof Log, &Log), Integer(sizeof Log));
  EXPECT_EQ(Log.lfHeight, -16);
  EXPECT_EQ(Log.lfWeight, FW_BOLD);
  EXPECT_EQ(Log.lfItalic, 1);
  EXPECT_STREQ(Log.lfFaceName, "Courier New");

  TFont Copy;
  Copy.Assign(&Font);
  EXPECT_EQ(Copy.Color(), clRed);
  EXPECT_EQ(Copy.Style(), TFontStyles({fsBold, fsItalic}));
  TFont FromHandle;
  FromHandle.SetHandle(Font.Handle());
  EXPECT_EQ(FromHandle.Name(), "Courier New");
  EXPECT_EQ(FromHandle.Height(), -16);
  EXPECT_TRUE(FromHandle.Style().Contains(fsBold));
  TPen Pen;
  EXPECT_THROW(Pen.Assign(&Font), EConvertError);
}

// Controls assign their font to the canvas on every paint: an equal font keeps
// the realised handle, any other attribute makes a new one that shows it.
TEST(GraphicsObjects, AssigningAFontKeepsTheHandleOnlyWhenNothingLogicalChanged) {
  TBitmap Bitmap(60, 20);
  TCanvas* Canvas = Bitmap.Canvas();
  TFont Source;
  TCounter Counter;
  Canvas->Font()->SetOnChange(TNotifyEvent(&Counter, &TCounter::Changed));
  Canvas->Font()->Assign(&Source);
  const HFONT Kept = Canvas->Font()->Handle();
  Source.SetColor(clRed); // not part of the logical font
  Canvas->Font()->Assign(&Source);
  EXPECT_EQ(Canvas->Font()->Handle(), Kept);
  EXPECT_EQ(Counter.Count, 2);
  Canvas->TextOut(0, 0, "W");
  EXPECT_EQ(GetTextColor(Canvas->Handle()), COLORREF(clRed));

  const std::function<void(TFont&)> Changes[] = {
      [](TFont& F) { F.SetHeight(-20); },
      [](TFont& F) { F.SetName("Courier New"); },
      [](TFont& F) { F.SetStyle({fsItalic}); },
      [](TFont& F) { F.SetPitch(fpFixed); },
      [](TFont& F) { F.SetCharset(RUSSIAN_CHARSET); },
      [](TFont& F) { F.SetOrientation(900); },
      [](TFont& F) { F.SetQuality(fqAntialiased); },
  };
  for (std::size_t I = 0; I < std::size(Changes); ++I) {
    SCOPED_TRACE(I);
    TFont Changed;
    Changes[I](Changed);
    Canvas->Font()->Assign(&Changed);
    LOGFONT Selected, Wanted = Changed.LogFont();
    ASSERT_EQ(GetObject(Canvas->Font()->Handle(), sizeof Selected, &Selected),
              Integer(sizeof Selected));
    EXPECT_EQ(Selected.lfHeight, Wanted.lfHeight);
    EXPECT_STREQ(Selected.lfFaceName, Wanted.lfFaceName);
    EXPECT_EQ(Selected.lfItalic, Wanted.lfItalic);
    EXPECT_EQ(Selected.lfPitchAndFamily, Wanted.lfPitchAndFamily);
    EXPECT_EQ(Selected.lfCharSet, Wanted.lfCharSet);
    EXPECT_EQ(Selected.lfEscapement, Wanted.lfEscapement);
    EXPECT_EQ(Selected.lfQuality, Wanted.lfQuality);
    Canvas->Font()->Assign(&Source); // and back to the plain font
    ASSERT_EQ(GetObject(Canvas->Font()->Handle(), sizeof Selected, &Selected),
              Integer(sizeof Selected));
    EXPECT_EQ(Selected.lfHeight, -11);
    EXPECT_STREQ(Selected.lfFaceName, "Tahoma");
  }
}

TEST(GraphicsObjects, HandlesAreRecreatedWithoutLeaking) {
  const std::size_t Before = GdiObjectCount();
  {
    TFont Font;
    TPen Pen;
    TBrush Brush;
    for (Integer I = 0; I < 20; ++I) {
      Font.SetHeight(-10 - I);
      Font.Handle();
      Pen.SetWidth(1 + I);
      Pen.Handle();
      Brush.SetColor(TColor(I * 1000));
      Brush.Handle();
    }
    Brush.SetStyle(bsCross);
    LOGBRUSH Log;
    GetObject(Brush.Handle(), sizeof Log, &Log);
    EXPECT_EQ(Log.lbStyle, BS_HATCHED);
    EXPECT_EQ(Log.lbHatch, std::uintptr_t(HS_CROSS));
    Brush.SetStyle(bsClear);
    EXPECT_EQ(Brush.Handle(), GetStockObject(NULL_BRUSH));
    Brush.SetColor(clBlue); // a colour makes a clear brush solid
    EXPECT_EQ(Brush.Style(), bsSolid);
  }
  EXPECT_EQ(GdiObjectCount(), Before);
}

// Text goes over a clear brush for a moment on every paint: the solid handle
// comes back afterwards instead of a new one, unless what it shows changed.
TEST(GraphicsObjects, ABrushClearForAMomentTakesItsSolidHandleBack) {
  const std::size_t Before = GdiObjectCount();
  {
    TBitmap Target(4, 1);
    TCanvas* Canvas = Target.Canvas();
    TBrush* Brush = Canvas->Brush();
    auto FillShows = [&](COLORREF Want) {
      Canvas->FillRect(Rect(0, 0, 4, 1));
      return PixelOf(Target, 2, 0) == Want;
    };
    Brush->SetColor(clRed);
    EXPECT_TRUE(FillShows(RGB(255, 0, 0)));
    const HBRUSH Solid = Brush->Handle();
    Brush->SetStyle(bsClear);
    EXPECT_EQ(Brush->Handle(), GetStockObject(NULL_BRUSH));
    Brush->SetStyle(bsSolid);
    EXPECT_EQ(Brush->Handle(), Solid);
    EXPECT_TRUE(FillShows(RGB(255, 0, 0)));

    // Another colour while clear (which makes the brush solid again).
    Brush->SetStyle(bsClear);
    Brush->SetColor(clBlue);
    EXPECT_TRUE(FillShows(RGB(0, 0, 255)));

    // A system colour changed while clear.
    Brush->SetColor(clBtnFace);
    Canvas->FillRect(Rect(0, 0, 4, 1));
    Brush->SetStyle(bsClear);
    const Integer Face = COLOR_BTNFACE;
    const COLORREF Odd = RGB(1, 2, 3);
    SetSysColors(1, &Face, &Odd);
    Brush->SetStyle(bsSolid);
    const bool ShowsNewFace = FillShows(Odd);
    ResetSysColors();
    EXPECT_TRUE(ShowsNewFace);

    // Another brush's colour taken while clear.
    Brush->SetStyle(bsClear);
    TBrush Lime;
    Lime.SetColor(clLime);
    Brush->Assign(&Lime);
    EXPECT_TRUE(FillShows(RGB(0, 255, 0)));
    Brush->SetStyle(bsClear); // parked when the canvas goes
  }
  EXPECT_EQ(GdiObjectCount(), Before);
}

// A control that lights up under the pointer switches its brush between two
// colours on every paint: both handles are kept, each fill shows the colour
// set, and a third colour, a system colour change, a clear spell, an assigned
// colour or a brush nobody draws with meanwhile still get what they ask for.
TEST(GraphicsObjects, ABrushSwitchingBetweenTwoColoursKeepsBothHandles) {
  const std::size_t Before = GdiObjectCount();
  {
    TBitmap Target(4, 1);
    TCanvas* Canvas = Target.Canvas();
    TBrush* Brush = Canvas->Brush();
    auto FillShows = [&](COLORREF Want) {
      Canvas->FillRect(Rect(0, 0, 4, 1));
      return PixelOf(Target, 2, 0) == Want;
    };
    Brush->SetColor(clRed);
    EXPECT_TRUE(FillShows(RGB(255, 0, 0)));
    const HBRUSH Red = Brush->Handle();
    Brush->SetColor(clBlue);
    EXPECT_TRUE(FillShows(RGB(0, 0, 255)));
    const HBRUSH Blue = Brush->Handle();
    const std::size_t Made = GdiObjectCount();
    for (int Round = 0; Round < 5; ++Round) {
      Brush->SetColor(clRed);
      EXPECT_TRUE(FillShows(RGB(255, 0, 0)));
      EXPECT_EQ(Brush->Handle(), Red);
      Brush->SetColor(clBlue);
      EXPECT_TRUE(FillShows(RGB(0, 0, 255)));
      EXPECT_EQ(Brush->Handle(), Blue);
    }
    EXPECT_EQ(GdiObjectCount(), Made) << "no handle made or freed per switch";

    // A third colour: the blue handle is kept, the red one goes.
    Brush->SetColor(clLime);
    EXPECT_TRUE(FillShows(RGB(0, 255, 0)));
    EXPECT_EQ(GdiObjectCount(), Made);
    Brush->SetColor(clBlue);
    EXPECT_EQ(Brush->Handle(), Blue);

    // A system colour changed while its handle was parked.
    Brush->SetColor(clBtnFace);
    EXPECT_TRUE(FillShows(GetSysColor(COLOR_BTNFACE)));
    Brush->SetColor(clBlue);
    EXPECT_TRUE(FillShows(RGB(0, 0, 255)));
    const Integer Face = COLOR_BTNFACE;
    const COLORREF Odd = RGB(1, 2, 3);
    SetSysColors(1, &Face, &Odd);
    Brush->SetColor(clBtnFace);
    const bool ShowsNewFace = FillShows(Odd);
    ResetSysColors();
    EXPECT_TRUE(ShowsNewFace);

    // Switched while no canvas draws with it, then drawn.
    TBrush Alone;
    Alone.SetColor(clRed);
    const HBRUSH AloneRed = Alone.Handle();
    Alone.SetColor(clBlue);
    Alone.SetColor(clRed);
    EXPECT_EQ(Alone.Handle(), AloneRed);
    Alone.SetColor(clYellow);
    Alone.SetColor(clBlue);
    Alone.SetColor(clYellow);
    Brush->Assign(&Alone);
    EXPECT_TRUE(FillShows(RGB(255, 255, 0)));

    // A clear spell between the two colours.
    Brush->SetColor(clRed);
    EXPECT_TRUE(FillShows(RGB(255, 0, 0)));
    Brush->SetStyle(bsClear);
    Brush->SetColor(clBlue);
    EXPECT_TRUE(FillShows(RGB(0, 0, 255)));
    Brush->SetColor(clRed);
    EXPECT_TRUE(FillShows(RGB(255, 0, 0)));
  }
  EXPECT_EQ(GdiObjectCount(), Before);
}

TEST(GraphicsObjects, BrushesDrawWithTheHandlesTheyAreGiven) {
  const WORD Rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBITMAP Checker = CreateBitmap(8, 8, 1, 1, Rows);
  HBRUSH Halftone = CreatePatternBrush(Checker);
  DeleteObject(Checker);
  {
    TBitmap Target(8, 2);
    TCanvas* Canvas = Target.Canvas();
    Canvas->Brush()->SetHandle(Halftone);
    EXPECT_EQ(Canvas->Brush()->Handle(), Halftone);
    Canvas->FillRect(Rect(0, 0, 8, 2));
    EXPECT_EQ(PixelOf(Target, 0, 0), COLORREF(clWhite)) << "1 bits in the brush colour";
    EXPECT_EQ(PixelOf(Target, 1, 0), COLORREF(clBlack));
    EXPECT_EQ(PixelOf(Target, 0, 1), COLORREF(clBlack));
    TBrush Copy;
    Copy.Assign(Canvas->Brush());
    EXPECT_EQ(Copy.Handle(), Halftone) << "copies share the pattern";
    // A system colour brush follows its colour.
    Canvas->Brush()->SetHandle(GetSysColorBrush(COLOR_BTNFACE));
    const Integer Face = COLOR_BTNFACE;
    const COLORREF Odd = RGB(1, 2, 3);
    SetSysColors(1, &Face, &Odd);
    Canvas->FillRect(Rect(0, 0, 8, 2));
    ResetSysColors();
    EXPECT_EQ(PixelOf(Target, 3, 1), Odd);
    // A property change leaves the given handle for one of the brush's own.
    Canvas->Brush()->SetHandle(Halftone);
    Canvas->Brush()->SetColor(clRed);
    EXPECT_NE(Canvas->Brush()->Handle(), Halftone);
    Canvas->FillRect(Rect(0, 0, 8, 2));
    EXPECT_EQ(PixelOf(Target, 1, 0), COLORREF(clRed));
  }
  EXPECT_EQ(GetObjectType(Halftone), OBJ_BRUSH) << "the handle stays the caller's";
  EXPECT_TRUE(DeleteObject(Halftone));
}

TEST(Canvas, DrawsWithItsBrushPenAndFont) {
  TBitmap Bitmap(40, 30);
  TCanvas* Canvas = Bitmap.Canvas();
  Canvas->Brush()->SetColor(clYellow);
  Canvas->FillRect(Rect(0, 0, 40, 30));
  EXPECT_EQ(PixelOf(Bitmap, 39, 29), COLORREF(clYellow));
  // Drawing straight on the handle after a fill finds its brush selected.
  const HDC DC = Canvas->Handle();
  EXPECT_EQ(GetCurrentObject(DC, OBJ_BRUSH), Canvas->Brush()->Handle());
  EXPECT_EQ(GetBkColor(DC), COLORREF(clYellow));
  EXPECT_EQ(GetBkMode(DC), OPAQUE);
  Canvas->Pen()->SetColor(clRed);
  Canvas->Brush()->SetColor(clBlue);
  Canvas->Rectangle(5, 5, 15, 15);
  EXPECT_EQ(PixelOf(Bitmap, 5, 5), COLORREF(clRed));
  EXPECT_EQ(PixelOf(Bitmap, 14, 14), COLORREF(clRed));
  EXPECT_EQ(PixelOf(Bitmap, 10, 10), COLORREF(clBlue));
  EXPECT_EQ(PixelOf(Bitmap, 15, 15), COLORREF(clYellow));
  Canvas->SetPixels(30, 3, clLime);
  EXPECT_EQ(Canvas->Pixels(30, 3), clLime);
  EXPECT_EQ(Canvas->ClipRect(), Rect(0, 0, 40, 30));
  Canvas->Pen()->SetMode(pmXor);
  Canvas->Pen()->SetColor(clWhite);
  Canvas->MoveTo(0, 20);
  Canvas->LineTo(40, 20);
  EXPECT_EQ(PixelOf(Bitmap, 0, 20), COLORREF(0xFF0000)); // yellow xor white
}

TEST(Canvas, TextUsesTheFontAndMovesThePen) {
  TBitmap Bitmap(100, 30);
  TCanvas* Canvas = Bitmap.Canvas();
  Canvas->Font()->SetHeight(-14);
  const TSize Measured = Canvas->TextExtent("Text");
  SIZE Expected;
  GetTextExtentPoint32(Canvas->Handle(), "Text", 4, &Expected);
  EXPECT_EQ(Measured, Expected);
  EXPECT_EQ(Expected.cy, [&] {
    TEXTMETRIC M;
    GetTextMetrics(Canvas->Handle(), &M);
    return M.tmHeight;
  }());
  Canvas->Brush()->SetColor(clAqua);
  Canvas->Font()->SetColor(clBlack);
  Canvas->TextOut(3, 2, "Text");
  EXPECT_EQ(Canvas->PenPos(), Point(3 + Expected.cx, 2));
  EXPECT_EQ(PixelOf(Bitmap, 3, 2), COLORREF(clAqua)); // the brush fills the cell
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->TextRect(Rect(50, 0, 60, 30), 50, 2, "WWWW");
  for (Integer Y = 0; Y < 30; ++Y)
    EXPECT_EQ(PixelOf(Bitmap, 60, Y), COLORREF(0)); // clipped at the right
  // A larger font measures wider, the canvas selecting it on change.
  const Integer Before = Canvas->TextWidth("Text");
  Canvas->Font()->SetHeight(-28);
  EXPECT_GT(Canvas->TextWidth("Text"), Before);
}

// A caption in the enabled or disabled look: no background behind it,
// whatever the brush was, and the brush solid afterwards for what follows.
TEST(Canvas, StateTextLeavesItsBackgroundAndASolidBrush) {
  for (const bool Enabled : {true, false})
    for (const TBrushStyle Before : {bsSolid, bsClear}) {
      SCOPED_TRACE(std::to_string(Enabled) + " " + std::to_string(Integer(Before)));
      TBitmap Bitmap(60, 20);
      TCanvas* Canvas = Bitmap.Canvas();
      Canvas->Brush()->SetColor(clYellow);
      Canvas->FillRect(Rect(0, 0, 60, 20));
      Canvas->Brush()->SetColor(clBlue);
      Canvas->Brush()->SetStyle(Before);
      Canvas->Font()->SetColor(clRed);
      DrawStateText(Canvas, "Wide", Rect(0, 0, 60, 20), DT_SINGLELINE | DT_VCENTER, Enabled);
      std::set<COLORREF> Seen;
      for (Integer Y = 0; Y < 20; ++Y)
        for (Integer X = 0; X < 60; ++X)
          Seen.insert(PixelOf(Bitmap, X, Y));
      EXPECT_EQ(Seen.count(COLORREF(clBlue)), 0u);
      EXPECT_EQ(Seen.count(COLORREF(clRed)), Enabled ? 1u : 0u);
      EXPECT_EQ(Seen.count(ColorToRGB(clBtnShadow)), Enabled ? 0u : 1u);
      // The white highlight copy peeps out where the shadow copy leaves it.
      const bool Lightened = std::any_of(Seen.begin(), Seen.end(), [](COLORREF C) {
        return GetBValue(C) > 128 && C != COLORREF(clBlue);
      });
      EXPECT_EQ(Lightened, !Enabled);
      EXPECT_EQ(Canvas->Brush()->Style(), bsSolid);
      Canvas->TextOut(0, 0, "W");
      EXPECT_EQ(PixelOf(Bitmap, 0, 0), COLORREF(clBlue)); // the solid brush fills the cell
    }
}

TEST(Canvas, NotifiesAndLocks) {
  TBitmap Bitmap(10, 10);
  TCanvas* Canvas = Bitmap.Canvas();
  TCounter Changing, Changed;
  Canvas->SetOnChanging(TNotifyEvent(&Changing, &TCounter::Changed));
  Canvas->SetOnChange(TNotifyEvent(&Changed, &TCounter::Changed));
  Canvas->FillRect(Rect(0, 0, 5, 5));
  Canvas->LineTo(3, 3);
  EXPECT_EQ(Changing.Count, 2);
  EXPECT_EQ(Changed.Count, 2);
  Canvas->Lock();
  Canvas->Lock();
  EXPECT_EQ(Canvas->LockCount(), 2);
  Canvas->Unlock();
  Canvas->Unlock();
  Canvas->Unlock();
  EXPECT_EQ(Canvas->LockCount(), 0);
  TCanvas Bare;
  try {
    Bare.FillRect(Rect(0, 0, 1, 1));
    FAIL();
  } catch (const EInvalidOperation& E) {
    EXPECT_EQ(E.Message(), "Canvas does not allow drawing");
  }
}

TEST(Canvas, CopiesDrawsAndBrushCopies) {
  TBitmap Source(4, 4);
  Source.Canvas()->Brush()->SetColor(clRed);
  Source.Canvas()->FillRect(Rect(0, 0, 4, 4));
  Source.Canvas()->SetPixels(1, 1, clFuchsia);
  TBitmap Target(12, 12);
  TCanvas* Canvas = Target.Canvas();
  Canvas->Brush()->SetColor(clWhite);
  Canvas->FillRect(Rect(0, 0, 12, 12));
  Canvas->Draw(0, 0, &Source);
  EXPECT_EQ(PixelOf(Target, 1, 1), COLORREF(clFuchsia));
  EXPECT_EQ(PixelOf(Target, 4, 4), COLORREF(clWhite));
  Canvas->StretchDraw(Rect(4, 4, 12, 12), &Source);
  EXPECT_EQ(PixelOf(Target, 6, 6), COLORREF(clFuchsia)); // (1, 1) doubled
  EXPECT_EQ(PixelOf(Target, 7, 7), COLORREF(clFuchsia));
  EXPECT_EQ(PixelOf(Target, 11, 11), COLORREF(clRed));
  // Transparent bitmaps leave their transparent colour out.
  Canvas->FillRect(Rect(0, 0, 12, 12));
  Source.SetTransparentColor(clFuchsia);
  Source.SetTransparent(true);
  Canvas->Draw(0, 0, &Source);
  EXPECT_EQ(PixelOf(Target, 1, 1), COLORREF(clWhite));
  EXPECT_EQ(PixelOf(Target, 2, 2), COLORREF(clRed));
  // CopyRect with the copy mode; BrushCopy paints the colour with the brush.
  Canvas->SetCopyMode(cmNotSrcCopy);
  Canvas->CopyRect(Rect(8, 0, 12, 4), Source.Canvas(), Rect(0, 0, 4, 4));
  EXPECT_EQ(PixelOf(Target, 8, 0), COLORREF(0xFFFF00)); // not red
  Canvas->SetCopyMode(cmSrcCopy);
  Canvas->Brush()->SetColor(clLime);
  Canvas->BrushCopy(Rect(0, 8, 4, 12), &Source, Rect(0, 0, 4, 4), clFuchsia);
  EXPECT_EQ(PixelOf(Target, 1, 9), COLORREF(clLime));
  EXPECT_EQ(PixelOf(Target, 0, 8), COLORREF(clRed));
  // A clear brush leaves the canvas where the source shows the colour.
  Canvas->Brush()->SetColor(clBlue);
  Canvas->FillRect(Rect(0, 8, 4, 12));
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->BrushCopy(Rect(0, 8, 4, 12), &Source, Rect(0, 0, 4, 4), clFuchsia);
  EXPECT_EQ(PixelOf(Target, 1, 9), COLORREF(clBlue));
  EXPECT_EQ(PixelOf(Target, 0, 8), COLORREF(clRed));
}
