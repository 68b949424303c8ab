#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "GraphicsTestSupport.h"
#include "platform/graphics/FrameControls.h"
#include "platform/graphics/GdiInternals.h"
#include "platform/graphics/Regions.h"
#include "platform/graphics/Text.h"

TEST(DeviceContext, SaveAndRestoreAbsoluteAndRelative) {
  TTestCanvas Canvas(10, 10);
  HDC DC = Canvas.DC();
  HPEN Red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ Pen0 = GetCurrentObject(DC, OBJ_PEN);
  EXPECT_EQ(SaveDC(DC), 1);
  SelectObject(DC, Red);
  SetWindowOrgEx(DC, 3, 4, nullptr);
  SetBkColor(DC, RGB(1, 2, 3));
  IntersectClipRect(DC, 3, 4, 5, 6);
  EXPECT_EQ(SaveDC(DC), 2);
  SetROP2(DC, R2_XORPEN);
  EXPECT_EQ(SaveDC(DC), 3);
  SetTextColor(DC, RGB(9, 9, 9));

  EXPECT_TRUE(RestoreDC(DC, -1)); // back to level 3's state
  EXPECT_EQ(GetTextColor(DC), RGB(0, 0, 0));
  EXPECT_EQ(GetROP2(DC), R2_XORPEN);
  EXPECT_FALSE(RestoreDC(DC, 3)) << "level 3 is gone";
  EXPECT_TRUE(RestoreDC(DC, 1));
  EXPECT_EQ(GetCurrentObject(DC, OBJ_PEN), Pen0);
  EXPECT_EQ(GetROP2(DC), R2_COPYPEN);
  EXPECT_EQ(GetBkColor(DC), RGB(255, 255, 255));
  POINT Origin;
  GetWindowOrgEx(DC, &Origin);
  EXPECT_EQ(Origin, (POINT{0, 0}));
  HRGN Clip = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(DC, Clip), 0) << "the clip is gone too";
  EXPECT_FALSE(RestoreDC(DC, -1)) << "nothing saved any more";
  EXPECT_FALSE(RestoreDC(DC, 0));
  EXPECT_TRUE(DeleteObject(Red)) << "no longer selected";
  DeleteObject(Clip);
}

TEST(DeviceContext, ObjectsSelectedOrSavedStaySafe) {
  TTestCanvas Canvas(4, 4);
  HDC DC = Canvas.DC();
  HBRUSH Brush = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ Old = SelectObject(DC, Brush);
  EXPECT_FALSE(DeleteObject(Brush)) << "selected objects are kept";
  SaveDC(DC);
  SelectObject(DC, Old);
  EXPECT_TRUE(DeleteObject(Brush)) << "only a saved state refers to it";
  EXPECT_EQ(GetObjectType(Brush), 0u) << "the handle is dead";
  EXPECT_TRUE(RestoreDC(DC, -1)) << "the saved state still owns the brush";
  EXPECT_TRUE(Rectangle(DC, 0, 0, 4, 4));
  EXPECT_EQ(Canvas.At(1, 1), RGB(255, 0, 0));
  SelectObject(DC, Old);
}

TEST(DeviceContext, BitmapsGoIntoOneDCAtATime) {
  HBITMAP Bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  HDC A = CreateCompatibleDC(nullptr), B = CreateCompatibleDC(nullptr);
  HGDIOBJ OldA = SelectObject(A, Bitmap);
  ASSERT_NE(OldA, nullptr);
  EXPECT_EQ(GetObjectType(OldA), OBJ_BITMAP) << "a memory DC starts with the 1 x 1 bitmap";
  EXPECT_EQ(SelectObject(B, Bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(Bitmap));
  SelectObject(A, OldA);
  EXPECT_NE(SelectObject(B, Bitmap), nullptr);
  DeleteDC(B);
  EXPECT_TRUE(DeleteObject(Bitmap)) << "deleting the DC released it";
  DeleteDC(A);
}

TEST(DeviceContext, StaleAndInventedHandlesAreRefused) {
  HPEN Pen = CreatePen(PS_SOLID, 1, 0);
  ASSERT_TRUE(DeleteObject(Pen));
  HPEN Next = CreatePen(PS_SOLID, 1, 0); // may reuse the slot
  EXPECT_FALSE(DeleteObject(Pen));
  EXPECT_EQ(GetObjectType(Pen), 0u);
  EXPECT_EQ(GetObjectType(Next), OBJ_PEN);
  HDC DC = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(DC, Pen), nullptr);
  EXPECT_EQ(SelectObject(DC, reinterpret_cast<HGDIOBJ>(std::intptr_t(0x12345678))), nullptr);
  EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(Next), Next), nullptr) << "a pen is no DC";
  EXPECT_FALSE(DeleteObject(DC)) << "DCs go with DeleteDC";
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_TRUE(DeleteDC(DC));
  EXPECT_FALSE(DeleteDC(DC));
  EXPECT_EQ(SaveDC(DC), 0);
  EXPECT_EQ(SetBkColor(DC, 0), CLR_INVALID);
  EXPECT_EQ(GetDeviceCaps(DC, LOGPIXELSX), 0);
  EXPECT_TRUE(DeleteObject(Next));
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects ignore deletion";
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
}

TEST(DeviceContext, ClipQueries) {
  TTestCanvas Canvas(20, 10);
  HDC DC = Canvas.DC();
  RECT Box;
  EXPECT_EQ(GetClipBox(DC, &Box), SIMPLEREGION);
  EXPECT_EQ(Box, (RECT{0, 0, 20, 10}));
  SetWindowOrgEx(DC, 5, 0, nullptr);
  EXPECT_EQ(GetClipBox(DC, &Box), SIMPLEREGION);
  EXPECT_EQ(Box, (RECT{5, 0, 25, 10})) << "logical coordinates";
  EXPECT_EQ(ExcludeClipRect(DC, 10, 2, 12, 4), COMPLEXREGION);
  HRGN Clip = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(DC, Clip), 1);
  EXPECT_FALSE(PtInRegion(Clip, 5, 2)) << "device coordinates";
  EXPECT_TRUE(PtInRegion(Clip, 4, 2));
  EXPECT_FALSE(PtVisible(DC, 10, 2));
  EXPECT_TRUE(PtVisible(DC, 12, 2));
  const RECT Hole{10, 2, 12, 4}, Around{9, 2, 12, 4}, Empty{3, 3, 3, 8};
  EXPECT_FALSE(RectVisible(DC, &Hole));
  EXPECT_TRUE(RectVisible(DC, &Around));
  EXPECT_FALSE(RectVisible(DC, &Empty));
  HRGN Outside = CreateRectRgn(100, 100, 200, 200);
  EXPECT_EQ(ExtSelectClipRgn(DC, Outside, RGN_AND), NULLREGION);
  EXPECT_EQ(GetClipBox(DC, &Box), NULLREGION);
  EXPECT_EQ(ExtSelectClipRgn(DC, nullptr, RGN_AND), ERROR) << "only RGN_COPY takes no region";
  EXPECT_EQ(SelectObject(DC, Clip), reinterpret_cast<HGDIOBJ>(std::intptr_t(COMPLEXREGION)));
  EXPECT_EQ(SelectClipRgn(DC, nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(DC, Clip), 0);
  EXPECT_EQ(IntersectClipRect(DC, 5, 0, 6, 1), SIMPLEREGION);
  EXPECT_EQ(OffsetClipRgn(DC, 2, 0), SIMPLEREGION);
  EXPECT_EQ(GetClipBox(DC, &Box), SIMPLEREGION);
  EXPECT_EQ(Box, (RECT{7, 0, 8, 1}));
  DeleteObject(Clip);
  DeleteObject(Outside);
}

TEST(DeviceContext, OriginsAndConversions) {
  TTestCanvas Canvas(4, 4);
  HDC DC = Canvas.DC();
  POINT Old;
  SetViewportOrgEx(DC, 10, 20, nullptr);
  OffsetViewportOrgEx(DC, 1, 1, &Old);
  EXPECT_EQ(Old, (POINT{10, 20}));
  OffsetWindowOrgEx(DC, -3, 2, &Old);
  EXPECT_EQ(Old, (POINT{0, 0}));
  POINT P[1] = {{0, 0}};
  LPtoDP(DC, P, 1);
  EXPECT_EQ(P[0], (POINT{14, 19}));
  DPtoLP(DC, P, 1);
  EXPECT_EQ(P[0], (POINT{0, 0}));
  EXPECT_TRUE(SetWindowOrgEx(DC, INT32_MAX, INT32_MIN, nullptr)) << "saturates, no overflow";
  EXPECT_TRUE(LPtoDP(DC, P, 1));
}

TEST(DeviceContext, DeviceCapsAndTheScreen) {
  SetVirtualScreenSize(800, 600);
  HDC Screen = GetDC(nullptr);
  ASSERT_NE(Screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(Screen, HORZRES), 800);
  EXPECT_EQ(GetDeviceCaps(Screen, VERTRES), 600);
  EXPECT_EQ(GetDeviceCaps(Screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(Screen, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(Screen, BITSPIXEL), 32);
  SetPixel(Screen, 5, 5, RGB(7, 8, 9));
  HDC Second = GetDC(nullptr);
  EXPECT_EQ(GetPixel(Second, 5, 5), RGB(7, 8, 9)) << "one shared screen";
  // A compatible bitmap of the screen is colour; of a fresh memory DC, monochrome.
  HBITMAP Colour = CreateCompatibleBitmap(Screen, 2, 2);
  HDC Memory = CreateCompatibleDC(Screen);
  HBITMAP Mono = CreateCompatibleBitmap(Memory, 2, 2);
  BITMAP Info;
  GetObject(Colour, sizeof Info, &Info);
  EXPECT_EQ(Info.bmBitsPixel, 32);
  GetObject(Mono, sizeof Info, &Info);
  EXPECT_EQ(Info.bmBitsPixel, 1);
  EXPECT_EQ(Info.bmWidthBytes, 2) << "word-aligned rows";
  EXPECT_EQ(CreateCompatibleBitmap(Screen, 0, 5), GetStockObject(DEFAULT_BITMAP));
  EXPECT_EQ(CreateCompatibleBitmap(Screen, -1, 5), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(Screen, 1 << 20, 1 << 20), nullptr) << "oversized";
  EXPECT_EQ(ReleaseDC(nullptr, Second), 1);
  EXPECT_EQ(ReleaseDC(nullptr, Memory), 0) << "memory DCs are deleted, not released";
  DeleteDC(Memory);
  ReleaseDC(nullptr, Screen);
  DeleteObject(Colour);
  DeleteObject(Mono);
  SetVirtualScreenSize(1024, 768);
}

TEST(DeviceContext, WindowDCsDrawThroughTheirOriginAndVisibleRegion) {
  HBITMAP Backing = CreateBitmap(8, 4, 1, 32, nullptr);
  HRGN Visible = CreateRectRgn(0, 0, 3, 2);
  HDC DC = CreateDCForBitmap(Backing, {2, 1}, Visible);
  ASSERT_NE(DC, nullptr);
  const RECT All{0, 0, 100, 100};
  FillRect(DC, &All, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  POINT Origin;
  GetDCOrgEx(DC, &Origin);
  EXPECT_EQ(Origin, (POINT{2, 1}));
  TTestCanvas View(8, 4, RGB(0, 0, 0));
  HDC Reader = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(Reader, Backing);
  BitBlt(View.DC(), 0, 0, 8, 4, Reader, 0, 0, SRCCOPY);
  EXPECT_EQ(View.Picture(),
            (std::vector<std::string>{"########", "##...###", "##...###", "########"}));
  const std::vector<TRect> Rects = DCVisibleSurfaceRects(DC);
  ASSERT_EQ(Rects.size(), 1u);
  EXPECT_EQ(Rects[0], (TRect{2, 1, 5, 3}));
  SelectObject(Reader, Old);
  DeleteDC(Reader);
  DeleteDC(DC);
  DeleteObject(Visible);
  DeleteObject(Backing);
}

// A released window or screen DC may come back as the next one: it starts
// from the defaults, the old handle is dead, and what it held is free.
TEST(DeviceContext, ReleasedDCsLeaveNothingBehind) {
  HBITMAP Backing = CreateBitmap(8, 4, 1, 32, nullptr);
  HRGN Visible = CreateRectRgn(0, 0, 3, 2);
  HPEN Pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH Brush = CreateSolidBrush(RGB(0, 255, 0));
  HFONT Font = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  for (int Round = 0; Round < 2; ++Round) {
    HDC Used = Round == 0 ? CreateDCForBitmap(Backing, {2, 1}, Visible) : GetDC(nullptr);
    ASSERT_NE(Used, nullptr);
    SelectObject(Used, Pen);
    SaveDC(Used);
    SelectObject(Used, Brush);
    SelectObject(Used, Font);
    SetTextColor(Used, RGB(1, 2, 3));
    SetBkColor(Used, RGB(4, 5, 6));
    SetBkMode(Used, TRANSPARENT);
    SetROP2(Used, R2_XORPEN);
    SetWindowOrgEx(Used, 3, 3, nullptr);
    SetViewportOrgEx(Used, 1, 1, nullptr);
    IntersectClipRect(Used, 0, 0, 1, 1);
    EXPECT_EQ(ReleaseDC(nullptr, Used), 1);
    EXPECT_EQ(GetCurrentObject(Used, OBJ_PEN), nullptr) << "the handle is dead";

    HDC Next = GetDC(nullptr);
    EXPECT_EQ(GetCurrentObject(Next, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(Next, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(Next, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetTextColor(Next), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(Next), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(Next), OPAQUE);
    EXPECT_EQ(GetROP2(Next), R2_COPYPEN);
    POINT Window, Viewport, Device;
    GetWindowOrgEx(Next, &Window);
    GetViewportOrgEx(Next, &Viewport);
    GetDCOrgEx(Next, &Device);
    EXPECT_EQ(Window, (POINT{0, 0}));
    EXPECT_EQ(Viewport, (POINT{0, 0}));
    EXPECT_EQ(Device, (POINT{0, 0}));
    RECT Box;
    GetClipBox(Next, &Box);
    EXPECT_EQ(Box, (RECT{0, 0, GetDeviceCaps(Next, HORZRES), GetDeviceCaps(Next, VERTRES)}));
    EXPECT_FALSE(RestoreDC(Next, -1)) << "no saved state";
    ReleaseDC(nullptr, Next);
  }
  EXPECT_TRUE(DeleteObject(Pen)) << "no longer selected anywhere";
  EXPECT_TRUE(DeleteObject(Brush));
  EXPECT_TRUE(DeleteObject(Font));
  DeleteObject(Visible);
  DeleteObject(Backing);
}

// A kept DC remembers what its selections let go of. Those objects stay
// deletable, and new ones made after them (in their freed handles' slots)
// draw and measure as themselves.
TEST(DeviceContext, KeptDCsDrawWithWhatIsSelectedNow) {
  HBITMAP Backing = CreateBitmap(20, 20, 1, 32, nullptr);
  HDC Reference = CreateCompatibleDC(nullptr);
  const struct {
    COLORREF Colour;
    Integer Height;
  } Rounds[] = {{RGB(255, 0, 0), -10}, {RGB(0, 0, 255), -24}, {RGB(0, 128, 0), -16}};
  for (const auto& Round : Rounds) {
    HBRUSH Brush = CreateSolidBrush(Round.Colour);
    HPEN Pen = CreatePen(PS_SOLID, 1, Round.Colour);
    HFONT Font = CreateFont(Round.Height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                            "Tahoma");
    HDC DC = CreateDCForBitmap(Backing, {0, 0}, nullptr);
    HGDIOBJ OldBrush = SelectObject(DC, Brush);
    HGDIOBJ OldPen = SelectObject(DC, Pen);
    HGDIOBJ OldFont = SelectObject(DC, Font);
    PatBlt(DC, 0, 0, 10, 10, PATCOPY);
    MoveToEx(DC, 0, 15, nullptr);
    LineTo(DC, 10, 15);
    EXPECT_EQ(GetPixel(DC, 5, 5), Round.Colour);
    EXPECT_EQ(GetPixel(DC, 5, 15), Round.Colour);
    SIZE Kept, Expected;
    GetTextExtentPoint32(DC, "Wg", 2, &Kept);
    HGDIOBJ ReferenceOld = SelectObject(Reference, Font);
    GetTextExtentPoint32(Reference, "Wg", 2, &Expected);
    SelectObject(Reference, ReferenceOld);
    EXPECT_EQ(Kept.cx, Expected.cx);
    EXPECT_EQ(Kept.cy, Expected.cy);
    SelectObject(DC, OldBrush);
    SelectObject(DC, OldPen);
    SelectObject(DC, OldFont);
    EXPECT_EQ(ReleaseDC(nullptr, DC), 1);
    EXPECT_TRUE(DeleteObject(Brush));
    EXPECT_TRUE(DeleteObject(Pen));
    EXPECT_TRUE(DeleteObject(Font));
  }
  DeleteDC(Reference);
  DeleteObject(Backing);
}

// A kept DC handed out again draws only where its new visible part and
// origin let it, whether one or both changed or neither did, and whether the
// part came as a region, as a rectangle or as the whole bitmap: each fill
// lands exactly on its place (a model of the bitmap follows every step).
TEST(DeviceContext, KeptDCsDrawWithinTheirNewPlace) {
  constexpr Integer Width = 8, Height = 6;
  HBITMAP Backing = CreateBitmap(Width, Height, 1, 32, nullptr);
  // Made with the part, or a kept DC placed again on it (as the window layer
  // moves its DC from window to window).
  enum class TWay { Whole, Region, Rect, RegionPlacedAgain, RectPlacedAgain };
  const struct {
    const char* Name;
    TWay Way;
    TPoint Origin;
    RECT Visible;
    COLORREF Colour;
  } Steps[] = {
      {"the whole bitmap", TWay::Whole, {0, 0}, {}, RGB(255, 255, 255)},
      {"first place", TWay::Region, {0, 0}, {0, 0, 3, 2}, RGB(255, 0, 0)},
      {"the same region again", TWay::Region, {0, 0}, {0, 0, 3, 2}, RGB(0, 0, 255)},
      {"moved", TWay::Region, {2, 1}, {0, 0, 3, 2}, RGB(0, 255, 0)},
      {"a rectangle at the same origin", TWay::Rect, {2, 1}, {1, 1, 4, 4}, RGB(255, 0, 0)},
      {"the region of before the rectangle", TWay::Region, {2, 1}, {0, 0, 3, 2}, RGB(0, 0, 255)},
      {"placed on a region", TWay::RegionPlacedAgain, {2, 1}, {1, 0, 4, 3}, RGB(128, 0, 0)},
      {"placed on a rectangle", TWay::RectPlacedAgain, {2, 1}, {0, 2, 3, 4}, RGB(0, 128, 0)},
      {"placed on the region of before",
       TWay::RegionPlacedAgain,
       {2, 1},
       {1, 0, 4, 3},
       RGB(0, 0, 128)},
      {"placed on the same rectangle",
       TWay::RectPlacedAgain,
       {2, 1},
       {0, 2, 3, 4},
       RGB(128, 128, 128)},
      {"placed on that rectangle moved",
       TWay::RectPlacedAgain,
       {3, 1},
       {0, 2, 3, 4},
       RGB(64, 0, 64)},
      {"that region as a rectangle", TWay::Rect, {2, 1}, {0, 0, 3, 2}, RGB(255, 255, 0)},
      {"the same rectangle again", TWay::Rect, {2, 1}, {0, 0, 3, 2}, RGB(0, 255, 255)},
      {"the rectangle moved", TWay::Rect, {0, 3}, {0, 0, 3, 2}, RGB(255, 0, 255)},
      {"corners swapped", TWay::Rect, {4, 0}, {3, 2, 0, 0}, RGB(128, 0, 0)},
      {"past the corner", TWay::Rect, {5, 4}, {0, 0, 9, 9}, RGB(0, 128, 0)},
      {"the whole bitmap after a rectangle", TWay::Whole, {0, 0}, {}, RGB(0, 0, 128)},
      {"an empty rectangle", TWay::Rect, {1, 1}, {2, 2, 2, 5}, RGB(255, 0, 0)},
      {"placed on a rectangle past the corner",
       TWay::RectPlacedAgain,
       {1, 2},
       {-1, -1, 2, 2},
       RGB(128, 128, 0)},
      {"placed on a region again", TWay::RegionPlacedAgain, {1, 2}, {0, 0, 3, 2}, RGB(0, 128, 128)},
      {"before the surface's corner", TWay::Rect, {-2, -1}, {0, 0, 4, 3}, RGB(128, 0, 128)},
  };
  std::vector<COLORREF> Model(Width * Height, RGB(0, 0, 0));
  HDC Kept = CreateDCForBitmap(Backing, {0, 0}, nullptr);
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Step.Name);
    const TRect& V = Step.Visible;
    HDC DC = nullptr;
    HRGN Region = nullptr;
    switch (Step.Way) {
    case TWay::Whole:
      DC = CreateDCForBitmap(Backing, Step.Origin, nullptr);
      break;
    case TWay::Region:
      Region = CreateRectRgnIndirect(&V);
      DC = CreateDCForBitmap(Backing, Step.Origin, Region);
      break;
    case TWay::Rect:
      DC = CreateDCForBitmap(Backing, Step.Origin, V);
      break;
    case TWay::RegionPlacedAgain:
      DC = Kept;
      EXPECT_TRUE(PlaceWindowDC(DC, Backing, Step.Origin, TRegionData::FromRect(V)));
      break;
    case TWay::RectPlacedAgain:
      DC = Kept;
      EXPECT_TRUE(PlaceWindowDC(DC, Backing, Step.Origin, V));
      break;
    }
    ASSERT_NE(DC, nullptr);
    HBRUSH Brush = CreateSolidBrush(Step.Colour);
    const RECT All{-100, -100, 100, 100};
    FillRect(DC, &All, Brush);
    if (DC == Kept)
      ResetWindowDC(DC);
    else
      EXPECT_EQ(ReleaseDC(nullptr, DC), 1);
    DeleteObject(Brush);
    if (Region) DeleteObject(Region);
    const Integer L = std::min(V.Left, V.Right), R = std::max(V.Left, V.Right);
    const Integer T = std::min(V.Top, V.Bottom), B = std::max(V.Top, V.Bottom);
    for (Integer Y = 0; Y < Height; ++Y)
      for (Integer X = 0; X < Width; ++X) {
        const Integer DX = X - Step.Origin.X, DY = Y - Step.Origin.Y;
        if (Step.Way == TWay::Whole || (DX >= L && DX < R && DY >= T && DY < B))
          Model[Y * Width + X] = Step.Colour;
      }
    // Read through a memory DC: a window DC would be the kept one, placed anew.
    HDC Reader = CreateCompatibleDC(nullptr);
    HGDIOBJ Old = SelectObject(Reader, Backing);
    for (Integer Y = 0; Y < Height; ++Y)
      for (Integer X = 0; X < Width; ++X)
        EXPECT_EQ(GetPixel(Reader, X, Y), Model[Y * Width + X]) << X << "," << Y;
    SelectObject(Reader, Old);
    DeleteDC(Reader);
  }
  ReleaseDC(nullptr, Kept);
  DeleteObject(Backing);
}

// A clip that is a rectangle is kept as one, and a region is made only when
// it stops being one. Random clip calls on DCs showing the whole bitmap, a
// rectangle or a shape, at two origins, against the same cuts made on
// regions: the clip region, the clip box, the answers' region types, and
// every pixel a fill reaches after each call.
TEST(DeviceContext, ClipsAgreeWithTheSameCutsMadeOnRegions) {
  constexpr Integer Width = 24, Height = 16;
  HBITMAP Backing = CreateBitmap(Width, Height, 1, 32, nullptr);
  std::mt19937 Random(61);
  const auto Pick = [&](Integer Low, Integer High) {
    return std::uniform_int_distribution<Integer>(Low, High)(Random);
  };
  const auto Copy = [](HRGN From) {
    HRGN To = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(To, From, nullptr, RGN_COPY);
    return To;
  };
  const auto Type = [](HRGN Region) {
    RECT Box;
    return GetRgnBox(Region, &Box);
  };
  enum class TShows { Whole, Rect, Shape };
  for (const TShows Shows : {TShows::Whole, TShows::Rect, TShows::Shape})
    for (const TPoint Origin : {TPoint{0, 0}, TPoint{3, 2}}) {
      SCOPED_TRACE(testing::Message()
                   << "shows " << int(Shows) << " at " << Origin.X << "," << Origin.Y);
      const TRect Part{1, 2, 15, 11};
      HRGN Shape = CreateEllipticRgn(2, 1, 20, 15);
      HDC DC = Shows == TShows::Whole  ? CreateDCForBitmap(Backing, Origin, nullptr)
               : Shows == TShows::Rect ? CreateDCForBitmap(Backing, Origin, Part)
                                       : CreateDCForBitmap(Backing, Origin, Shape);
      ASSERT_NE(DC, nullptr);
      // What the DC shows, in its device coordinates.
      HRGN Shown = CreateRectRgn(-Origin.X, -Origin.Y, Width - Origin.X, Height - Origin.Y);
      if (Shows == TShows::Rect) {
        HRGN PartRegion = CreateRectRgnIndirect(&Part);
        CombineRgn(Shown, Shown, PartRegion, RGN_AND);
        DeleteObject(PartRegion);
      } else if (Shows == TShows::Shape) {
        CombineRgn(Shown, Shown, Shape, RGN_AND);
      }
      HRGN Model = nullptr; // the clip, device coordinates; null: none
      TPoint WindowOrg, ViewportOrg;
      struct TSaved {
        HRGN Clip;
        TPoint WindowOrg, ViewportOrg;
      };
      std::vector<TSaved> Saved;
      const auto ClipOrSurface = [&] {
        return Model ? Copy(Model)
                     : CreateRectRgn(-Origin.X, -Origin.Y, Width - Origin.X, Height - Origin.Y);
      };
      const auto Combined = [&](HRGN With, Integer Mode) {
        HRGN Next = ClipOrSurface();
        CombineRgn(Next, Next, With, Mode);
        if (Model) DeleteObject(Model);
        Model = Next;
      };
      const auto Drawable = [&] {
        HRGN D = Copy(Shown);
        if (Model) CombineRgn(D, D, Model, RGN_AND);
        return D;
      };
      for (int Step = 0; Step < 300; ++Step) {
        SCOPED_TRACE(Step);
        const Integer Op = Pick(0, 8);
        Integer Answer = -1; // the region type the call gave, when it gives one
        const Integer L = Pick(-4, 28), T = Pick(-4, 20), R = Pick(-4, 28), B = Pick(-4, 20);
        const TRect Device{std::min(L, R) - WindowOrg.X + ViewportOrg.X,
                           std::min(T, B) - WindowOrg.Y + ViewportOrg.Y,
                           std::max(L, R) - WindowOrg.X + ViewportOrg.X,
                           std::max(T, B) - WindowOrg.Y + ViewportOrg.Y};
        HRGN DeviceRegion = CreateRectRgnIndirect(&Device);
        switch (Op) {
        case 0:
        case 1:
          Answer = IntersectClipRect(DC, L, T, R, B);
          Combined(DeviceRegion, RGN_AND);
          break;
        case 2:
          Answer = ExcludeClipRect(DC, L, T, R, B);
          Combined(DeviceRegion, RGN_DIFF);
          break;
        case 3: {
          const Integer DX = Pick(-3, 3), DY = Pick(-3, 3);
          Answer = OffsetClipRgn(DC, DX, DY);
          if (Model) OffsetRgn(Model, DX, DY);
          break;
        }
        case 4: {
          const Integer Mode = Pick(RGN_AND, RGN_COPY);
          HRGN Given = Pick(0, 1) ? CreateRectRgn(L, T, R, B) : CreateEllipticRgn(L, T, R, B);
          Answer = ExtSelectClipRgn(DC, Given, Mode);
          if (Mode == RGN_COPY) {
            if (Model) DeleteObject(Model);
            Model = Copy(Given);
          } else {
            Combined(Given, Mode);
          }
          DeleteObject(Given);
          break;
        }
        case 5:
          EXPECT_EQ(SaveDC(DC), Integer(Saved.size()) + 1);
          Saved.push_back({Model ? Copy(Model) : nullptr, WindowOrg, ViewportOrg});
          break;
        case 6:
          if (Saved.empty()) break;
          EXPECT_TRUE(RestoreDC(DC, -1));
          if (Model) DeleteObject(Model);
          Model = Saved.back().Clip;
          WindowOrg = Saved.back().WindowOrg, ViewportOrg = Saved.back().ViewportOrg;
          Saved.pop_back();
          break;
        case 7:
          WindowOrg = {Pick(-3, 3), Pick(-3, 3)}, ViewportOrg = {Pick(-3, 3), Pick(-3, 3)};
          SetWindowOrgEx(DC, WindowOrg.X, WindowOrg.Y, nullptr);
          SetViewportOrgEx(DC, ViewportOrg.X, ViewportOrg.Y, nullptr);
          break;
        case 8:
          Answer = SelectClipRgn(DC, nullptr);
          if (Model) DeleteObject(Model);
          Model = nullptr;
          break;
        }
        DeleteObject(DeviceRegion);
        HRGN Expected = Drawable();
        if (Answer != -1) {
          EXPECT_EQ(Answer, Type(Expected)) << "call " << Op;
        }
        HRGN Clip = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(GetClipRgn(DC, Clip), Model ? 1 : 0);
        if (Model) {
          EXPECT_TRUE(EqualRgn(Clip, Model)) << "call " << Op;
        }
        DeleteObject(Clip);
        RECT Box, ExpectedBox;
        const Integer ExpectedType = GetRgnBox(Expected, &ExpectedBox);
        EXPECT_EQ(GetClipBox(DC, &Box), ExpectedType);
        if (ExpectedType != NULLREGION) {
          EXPECT_EQ(Box, (RECT{ExpectedBox.Left + WindowOrg.X - ViewportOrg.X,
                               ExpectedBox.Top + WindowOrg.Y - ViewportOrg.Y,
                               ExpectedBox.Right + WindowOrg.X - ViewportOrg.X,
                               ExpectedBox.Bottom + WindowOrg.Y - ViewportOrg.Y}));
        }
        // Every pixel: black first through a DC of its own, then white through this one.
        HDC Whole = CreateDCForBitmap(Backing, {0, 0}, nullptr);
        const RECT All{0, 0, Width, Height};
        FillRect(Whole, &All, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const RECT Far{-1000, -1000, 1000, 1000};
        FillRect(DC, &Far, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        Integer Wrong = 0;
        for (Integer Y = 0; Y < Height; ++Y)
          for (Integer X = 0; X < Width; ++X) {
            const bool Inside = PtInRegion(Expected, X - Origin.X, Y - Origin.Y) != 0;
            Wrong += (GetPixel(Whole, X, Y) == RGB(255, 255, 255)) != Inside;
          }
        EXPECT_EQ(Wrong, 0) << "call " << Op;
        ReleaseDC(nullptr, Whole);
        DeleteObject(Expected);
        if (HasFailure()) break;
      }
      for (auto& S : Saved)
        if (S.Clip) DeleteObject(S.Clip);
      if (Model) DeleteObject(Model);
      DeleteObject(Shown);
      DeleteObject(Shape);
      ReleaseDC(nullptr, DC);
    }
  DeleteObject(Backing);
}

// A kept DC holds on to the surface it drew on last, so that the same window
// painting again shares it once; another bitmap is drawn on as itself, and a
// deleted one's pixels are let go at once.
TEST(DeviceContext, KeptDCsDrawOnTheirNewBitmapAndLetDeletedOnesGo) {
  HBITMAP First = CreateBitmap(4, 4, 1, 32, nullptr);
  const std::weak_ptr<TSurface> FirstPixels = LookupBitmap(First)->Surface;
  HDC DC = CreateDCForBitmap(First, {0, 0}, nullptr);
  EXPECT_NE(SetPixel(DC, 1, 1, RGB(255, 0, 0)), CLR_INVALID);
  ReleaseDC(nullptr, DC);
  EXPECT_TRUE(DeleteObject(First));
  EXPECT_TRUE(FirstPixels.expired());
  HBITMAP Second = CreateBitmap(4, 4, 1, 32, nullptr);
  DC = CreateDCForBitmap(Second, {0, 0}, nullptr);
  EXPECT_NE(SetPixel(DC, 2, 2, RGB(0, 0, 255)), CLR_INVALID);
  EXPECT_EQ(GetPixel(DC, 1, 1), RGB(0, 0, 0));
  ReleaseDC(nullptr, DC);
  HDC Reader = CreateCompatibleDC(nullptr);
  HGDIOBJ Old = SelectObject(Reader, Second);
  EXPECT_EQ(GetPixel(Reader, 2, 2), RGB(0, 0, 255));
  SelectObject(Reader, Old);
  DeleteDC(Reader);
  DeleteObject(Second);
}

TEST(DeviceContext, CoverageBlendsTextColourThroughTheClip) {
  TTestCanvas Canvas(3, 1);
  ExcludeClipRect(Canvas.DC(), 2, 0, 3, 1);
  const Byte Coverage[3] = {255, 128, 255};
  DCBlendCoverage(Canvas.DC(), {0, 0}, Coverage, 3, 1, 3, RGB(0, 0, 0));
  EXPECT_EQ(Canvas.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(Canvas.At(1, 0), RGB(127, 127, 127));
  EXPECT_EQ(Canvas.At(2, 0), RGB(255, 255, 255));
}

TEST(DeviceContext, ObjectRecords) {
  HPEN Pen = CreatePen(PS_DASH, 1, RGB(1, 2, 3));
  LOGPEN LogPen;
  ASSERT_EQ(GetObject(Pen, sizeof LogPen, &LogPen), Integer(sizeof LogPen));
  EXPECT_EQ(LogPen.lopnStyle, UINT(PS_DASH));
  EXPECT_EQ(LogPen.lopnColor, RGB(1, 2, 3));
  HBRUSH Brush = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
  LOGBRUSH LogBrush;
  ASSERT_EQ(GetObject(Brush, sizeof LogBrush, &LogBrush), Integer(sizeof LogBrush));
  EXPECT_EQ(LogBrush.lbStyle, BS_HATCHED);
  EXPECT_EQ(LogBrush.lbHatch, std::uintptr_t(HS_CROSS));
  LOGFONT Log;
  Log.lfHeight = -13;
  std::strcpy(Log.lfFaceName, "Tahoma");
  HFONT Font = CreateFontIndirect(&Log);
  LOGFONT Back;
  EXPECT_EQ(GetObject(Font, 0, nullptr), 60);
  ASSERT_EQ(GetObject(Font, sizeof Back, &Back), 60);
  EXPECT_EQ(Back.lfHeight, -13);
  EXPECT_STREQ(Back.lfFaceName, "Tahoma");
  LOGFONT Gui;
  GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof Gui, &Gui);
  EXPECT_STREQ(Gui.lfFaceName, "MS Sans Serif");
  const WORD Bits[2] = {0x8000, 0x4000};
  HBITMAP Bitmap = CreateBitmap(2, 2, 1, 1, Bits);
  BITMAP Info;
  ASSERT_EQ(GetObject(Bitmap, sizeof Info, &Info), Integer(sizeof Info));
  EXPECT_EQ(Info.bmWidth, 2);
  EXPECT_EQ(Info.bmBitsPixel, 1);
  EXPECT_EQ(Info.bmBits, nullptr);
  EXPECT_EQ(GetObject(Pen, 4, &LogPen), 4) << "a short buffer takes what fits";
  EXPECT_EQ(GetObject(nullptr, sizeof Info, &Info), 0);
  for (HGDIOBJ Object : {HGDIOBJ(Pen), HGDIOBJ(Brush), HGDIOBJ(Font), HGDIOBJ(Bitmap)})
    EXPECT_TRUE(DeleteObject(Object));
  EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
  EXPECT_EQ(CreateHatchBrush(9, 0), nullptr);
  EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(-4, 4, 1, 1, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(0, 4, 1, 1, nullptr), GetStockObject(DEFAULT_BITMAP));
}

TEST(DeviceContext, DCBrushAndPenFollowTheDCColours) {
  TTestCanvas Canvas(3, 1);
  SelectObject(Canvas.DC(), GetStockObject(DC_BRUSH));
  SetDCBrushColor(Canvas.DC(), RGB(0, 0, 255));
  const RECT R{0, 0, 3, 1};
  FillRect(Canvas.DC(), &R, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  EXPECT_EQ(Canvas.At(1, 0), RGB(0, 0, 255));
  SelectObject(Canvas.DC(), GetStockObject(DC_PEN));
  SetDCPenColor(Canvas.DC(), RGB(0, 255, 0));
  MoveToEx(Canvas.DC(), 0, 0, nullptr);
  LineTo(Canvas.DC(), 2, 0);
  EXPECT_EQ(Canvas.At(0, 0), RGB(0, 255, 0));
}

TEST(DeviceContext, DrawingLeaksNoObjects) {
  const std::size_t Before = GdiObjectCount();
  {
    TTestCanvas Canvas(16, 16);
    HDC DC = Canvas.DC();
    SaveDC(DC);
    TSelected Pen(DC, CreatePen(PS_DOT, 1, RGB(1, 1, 1)));
    Ellipse(DC, 0, 0, 10, 10);
    IntersectClipRect(DC, 1, 1, 8, 8);
    RECT R{0, 0, 16, 16};
    DrawEdge(DC, &R, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    DrawFrameControl(DC, &R, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    HBITMAP Boxes = CreateSystemBitmap(OBM_CHECKBOXES);
    DeleteObject(Boxes);
    RestoreDC(DC, -1);
  }
  EXPECT_EQ(GdiObjectCount(), Before);
}

namespace {

// The stepped clip and moved window origin the rectangle-list tests fill through.
void ClipToStepsAndShiftOrigin(HDC DC) {
  const POINT Steps[] = {{1, 0}, {10, 0}, {10, 4}, {4, 10}, {1, 10}};
  HRGN Clip = CreatePolygonRgn(Steps, 5, ALTERNATE);
  SelectClipRgn(DC, Clip);
  DeleteObject(Clip);
  SetWindowOrgEx(DC, -1, 1, nullptr);
}

} // namespace

// A list of rectangles filled in one call lands where a FillRect of each
// would: through the window origin and a stepped clip, with empty, inverted
// and outside rectangles drawing nothing; corners far out of range are
// held at the coordinate limit as FillRect holds them, single pixels land
// through the band they fall in (the last five: down a slant, one outside
// the clip, one back up).
TEST(DeviceContext, SolidRectListsFillAsEachRectAlone) {
  const std::vector<RECT> Rects = {
      {0, 0, 12, 1},    {2, 1, 3, 9},           {5, 2, 9, 4},           {7, 5, 7, 8},
      {9, 9, 6, 6},     {-5, 3, 1, 6},          {3, 8, 20, 9},          {30, 0, 40, 9},
      {10, -3, 11, 12}, {-2000000000, 4, 2, 5}, {11, 2, 2000000000, 3}, {4, -2000000000, 5, 1},
      {6, 5, 7, 6},     {5, 6, 6, 7},           {4, 7, 5, 8},           {9, 8, 10, 9},
      {8, 1, 9, 2}};
  const auto Draw = [&](TTestCanvas& Canvas, bool AsList) {
    HDC DC = Canvas.DC();
    ClipToStepsAndShiftOrigin(DC);
    if (AsList) {
      DCFillSolidRects(DC, Rects.data(), Integer(Rects.size()), RGB(0, 0, 0));
      return;
    }
    HBRUSH Brush = CreateSolidBrush(RGB(0, 0, 0));
    for (const RECT& R : Rects)
      FillRect(DC, &R, Brush);
    DeleteObject(Brush);
  };
  TTestCanvas Each(13, 11), List(13, 11);
  Draw(Each, false);
  Draw(List, true);
  EXPECT_EQ(List.Picture(), Each.Picture());
  EXPECT_NE(List.Picture(), TTestCanvas(13, 11).Picture());

  DCFillSolidRects(List.DC(), nullptr, 3, RGB(0, 0, 0));
  DCFillSolidRects(nullptr, Rects.data(), 1, RGB(0, 0, 0));
  EXPECT_EQ(List.Picture(), Each.Picture()) << "no list or no DC: nothing drawn";
}

// Random rectangles (empty, inverted, single pixels, rows, outside, far out)
// in random colours, in one call and one FillRect at a time, through one
// rectangle to draw in (no clip, or a rectangular one) or through two bands
// of two spans, under a shifted origin: every pixel as a plain array painted
// rectangle by rectangle has it.
TEST(DeviceContext, RandomRectsInTheirColoursLandAsAPlainArrayHasThem) {
  constexpr Integer W = 23, H = 17;
  std::mt19937 Random(71);
  // Far out: beyond the surface, and near the ends of the coordinates.
  const Integer Far[] = {100000, -100000, 2147483000, -2147483000};
  const auto Coordinate = [&](Integer Size) {
    return Random() % 20 == 0 ? Far[Random() % 4] : Integer(Random() % (Size + 8)) - 4;
  };
  for (int Round = 0; Round < 60; ++Round) {
    const int ClipKind = Round % 3; // none, one rectangle, two bands of two spans
    const POINT Origin{Integer(Random() % 5) - 2, Integer(Random() % 5) - 2};
    std::vector<RECT> Rects;
    std::vector<COLORREF> Colors;
    for (int I = 0; I < 40; ++I) {
      RECT R{Coordinate(W), Coordinate(H), 0, 0};
      const int Shape = int(Random() % 4);
      R.Right = Shape == 0   ? R.Left + 1
                : Shape == 1 ? R.Left + Integer(Random() % (W + 2)) // a row, up to the whole width
                             : Coordinate(W);
      R.Bottom = Shape == 0 || Shape == 1 ? R.Top + 1 : Coordinate(H);
      Rects.push_back(R);
      Colors.push_back(Random() % 3 == 0 && !Colors.empty() ? Colors.back() : Random() & 0xFFFFFF);
    }
    const auto Inside = [&](Integer X, Integer Y) {
      if (ClipKind == 1) return X >= 3 && X < 19 && Y >= 2 && Y < 14;
      if (ClipKind == 2)
        return ((Y >= 1 && Y < 7) || (Y >= 9 && Y < 15)) &&
               ((X >= 2 && X < 8) || (X >= 12 && X < 20));
      return true;
    };
    std::vector<COLORREF> Expected(std::size_t(W * H), RGB(255, 255, 255));
    for (std::size_t I = 0; I < Rects.size(); ++I)
      for (Integer Y = std::max<Integer>(0, Rects[I].Top + Origin.Y);
           Y < std::min<Integer>(H, Rects[I].Bottom + Origin.Y); ++Y)
        for (Integer X = std::max<Integer>(0, Rects[I].Left + Origin.X);
             X < std::min<Integer>(W, Rects[I].Right + Origin.X); ++X)
          if (Inside(X, Y)) Expected[std::size_t(Y * W + X)] = Colors[I];
    for (const bool InOneCall : {true, false}) {
      TTestCanvas Canvas(W, H);
      HDC DC = Canvas.DC();
      if (ClipKind != 0) {
        HRGN Clip = ClipKind == 1 ? CreateRectRgn(3, 2, 19, 14) : CreateRectRgn(2, 1, 8, 7);
        if (ClipKind == 2)
          for (const RECT& More : {RECT{12, 1, 20, 7}, RECT{2, 9, 8, 15}, RECT{12, 9, 20, 15}}) {
            HRGN Part = CreateRectRgn(More.Left, More.Top, More.Right, More.Bottom);
            CombineRgn(Clip, Clip, Part, RGN_OR);
            DeleteObject(Part);
          }
        SelectClipRgn(DC, Clip);
        DeleteObject(Clip);
      }
      SetWindowOrgEx(DC, -Origin.X, -Origin.Y, nullptr);
      if (InOneCall) {
        DCFillSolidRectsEach(DC, Rects.data(), Colors.data(), Integer(Rects.size()));
      } else {
        for (std::size_t I = 0; I < Rects.size(); ++I) {
          HBRUSH Brush = CreateSolidBrush(Colors[I]);
          FillRect(DC, &Rects[I], Brush);
          DeleteObject(Brush);
        }
      }
      for (Integer Y = 0; Y < H; ++Y)
        for (Integer X = 0; X < W; ++X)
          ASSERT_EQ(Canvas.At(X, Y), Expected[std::size_t(Y * W + X)])
              << "round " << Round << (InOneCall ? " in one call" : " one by one") << " at " << X
              << "," << Y;
    }
  }
}

// Rectangles each in its own colour, in one call: as FillRect of each in
// turn, a later one over an earlier, runs of one colour and single rects,
// through the same origin and stepped clip as above.
TEST(DeviceContext, SolidRectsInTheirOwnColoursFillAsEachRectInTurn) {
  const std::vector<RECT> Rects = {{0, 0, 12, 9}, {2, 1, 9, 8},  {3, 2, 7, 3}, {3, 3, 7, 4},
                                   {5, 2, 6, 8},  {9, 9, 6, 6},  {4, 7, 5, 8}, {8, 1, 9, 2},
                                   {0, 5, 12, 6}, {-5, 3, 20, 4}};
  const COLORREF Red = RGB(255, 0, 0), Green = RGB(0, 255, 0), Blue = RGB(0, 0, 255);
  const std::vector<COLORREF> Colors = {Blue, Red, Green, Green, Blue, Red, Red, Green, Red, Blue};
  const auto Draw = [&](TTestCanvas& Canvas, bool InOneCall) {
    HDC DC = Canvas.DC();
    ClipToStepsAndShiftOrigin(DC);
    if (InOneCall) {
      DCFillSolidRectsEach(DC, Rects.data(), Colors.data(), Integer(Rects.size()));
      return;
    }
    for (size_t I = 0; I < Rects.size(); ++I) {
      HBRUSH Brush = CreateSolidBrush(Colors[I]);
      FillRect(DC, &Rects[I], Brush);
      DeleteObject(Brush);
    }
  };
  const std::map<COLORREF, char> Legend = {
      {RGB(255, 255, 255), '.'}, {Red, 'r'}, {Green, 'g'}, {Blue, 'b'}};
  TTestCanvas Each(13, 11), Once(13, 11);
  Draw(Each, false);
  Draw(Once, true);
  EXPECT_EQ(Once.Picture(Legend), Each.Picture(Legend));
  std::string All;
  for (const std::string& Row : Once.Picture(Legend))
    All += Row;
  for (char Colour : {'r', 'g', 'b'})
    EXPECT_NE(All.find(Colour), std::string::npos) << Colour << " shows";

  DCFillSolidRectsEach(Once.DC(), Rects.data(), nullptr, 3);
  DCFillSolidRectsEach(nullptr, Rects.data(), Colors.data(), 1);
  EXPECT_EQ(Once.Picture(Legend), Each.Picture(Legend)) << "no colours or no DC: nothing drawn";
}
