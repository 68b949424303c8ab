#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "WindowsTestSupport.h"
#include "platform/graphics/Text.h"

namespace {

using PaintingTest = WindowTest;

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Green = RGB(0, 255, 0);

TEST_F(PaintingTest, PaintComesWhenTheQueueIsEmptyAndCoalesces) {
  std::vector<RECT> Painted;
  HWND W = TopLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE,
                    [&](HWND H, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
                      if (M != WM_PAINT) return std::nullopt;
                      PAINTSTRUCT Paint;
                      BeginPaint(H, &Paint);
                      Painted.push_back(Paint.rcPaint);
                      EndPaint(H, &Paint);
                      return 0;
                    });
  Headless::ProcessMessages();
  Painted.clear();
  MessageLog().clear();
  RECT First{10, 10, 20, 20};
  InvalidateRect(W, &First, 0);
  RECT Second{50, 60, 70, 80};
  InvalidateRect(W, &Second, 0);
  PostMessage(W, WM_USER, 0, 0);
  Headless::ProcessMessages();
  EXPECT_EQ(Messages(W, {WM_USER, WM_PAINT}), (std::vector<UINT>{WM_USER, WM_PAINT}));
  EXPECT_EQ(Painted, (std::vector<RECT>{{10, 10, 70, 80}}));
  // Validated areas are not painted; UpdateWindow paints at once.
  InvalidateRect(W, nullptr, 0);
  ValidateRect(W, nullptr);
  RECT Update;
  EXPECT_FALSE(GetUpdateRect(W, &Update, 0));
  InvalidateRect(W, &Second, 1);
  EXPECT_TRUE(GetUpdateRect(W, &Update, 0));
  EXPECT_EQ(Update, Second);
  MessageLog().clear();
  UpdateWindow(W);
  EXPECT_EQ(Messages(W, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_FALSE(GetUpdateRect(W, &Update, 0));
}

TEST_F(PaintingTest, ChildrenAndSiblingsClipEachOther) {
  HWND Parent = TopLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Painter(Red));
  HWND Lower = Child(Parent, {20, 20, 120, 120}, WS_VISIBLE | WS_CLIPSIBLINGS, Painter(Blue));
  HWND Upper = Child(Parent, {60, 60, 160, 160}, WS_VISIBLE | WS_CLIPSIBLINGS, Painter(Green));
  SetWindowPos(Upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Headless::ProcessMessages();
  EXPECT_EQ(Headless::ScreenPixel(10, 10), Red);
  EXPECT_EQ(Headless::ScreenPixel(30, 30), Blue);
  EXPECT_EQ(Headless::ScreenPixel(100, 100), Green); // the upper sibling wins
  EXPECT_EQ(Headless::ScreenPixel(150, 150), Green);
  // Repainting only the lower sibling leaves the upper one alone.
  InvalidateRect(Lower, nullptr, 1);
  MessageLog().clear();
  Headless::ProcessMessages();
  EXPECT_EQ(Messages(nullptr, {WM_PAINT}).size(), 1u);
  EXPECT_EQ(Headless::ScreenPixel(100, 100), Green);
  // Without WS_CLIPCHILDREN the parent's invalidation reaches the children,
  // which paint after it, top of the z-order first.
  SetWindowLong(Parent, GWL_STYLE, LONG(WS_POPUP | WS_VISIBLE));
  InvalidateRect(Parent, nullptr, 1);
  MessageLog().clear();
  Headless::ProcessMessages();
  EXPECT_EQ(Trace({WM_PAINT}), (std::vector<std::pair<HWND, UINT>>{
                                   {Parent, WM_PAINT}, {Upper, WM_PAINT}, {Lower, WM_PAINT}}));
  EXPECT_EQ(Headless::ScreenPixel(30, 30), Blue);
  // With it, only RDW_ALLCHILDREN reaches them.
  SetWindowLong(Parent, GWL_STYLE, LONG(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN));
  RedrawWindow(Parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  MessageLog().clear();
  Headless::ProcessMessages();
  EXPECT_EQ(Messages(nullptr, {WM_PAINT}).size(), 1u);
  RedrawWindow(Parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(Messages(nullptr, {WM_PAINT}).size(), 4u);
}

// A parent clipping its children paints over a child's place only where the
// same walk repaints all of it next: a child that says its paint fills its
// client and waits for paint whole. A child that paints nothing here shows
// which: its mark stays where the parent left its place out.
TEST_F(PaintingTest, AParentPaintsOverOnlyChildrenRepaintingTheirWholePlace) {
  const THandler PaintsNothing = [](HWND W, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M == WM_ERASEBKGND) return 1;
    if (M != WM_PAINT) return std::nullopt;
    PAINTSTRUCT Paint;
    BeginPaint(W, &Paint);
    EndPaint(W, &Paint);
    return 0;
  };
  const auto Mark = [](HWND W) {
    HDC DC = GetWindowDC(W);
    HBRUSH Brush = CreateSolidBrush(Blue);
    RECT R;
    GetWindowRect(W, &R);
    const RECT Whole{0, 0, R.Width(), R.Height()};
    FillRect(DC, &Whole, Brush);
    DeleteObject(Brush);
    ReleaseDC(W, DC);
  };
  constexpr UINT WholeTree = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
  // Where the parent was told to repaint, and its children as Invalidate
  // says; the point looked at, in the child's window.
  const struct {
    const char* Child;
    bool Whole;
    DWORD Style, ExStyle;
    std::function<void(HWND Parent, HWND Child)> Invalidate;
    POINT At;
    COLORREF Shows;
  } Cases[] = {
      {"says it paints whole, waits whole",
       true,
       0,
       0,
       [](HWND P, HWND) { RedrawWindow(P, nullptr, nullptr, WholeTree); },
       {20, 20},
       Red},
      {"says nothing",
       false,
       0,
       0,
       [](HWND P, HWND) { RedrawWindow(P, nullptr, nullptr, WholeTree); },
       {20, 20},
       Blue},
      {"is transparent",
       true,
       0,
       WS_EX_TRANSPARENT,
       [](HWND P, HWND) { RedrawWindow(P, nullptr, nullptr, WholeTree); },
       {20, 20},
       Blue},
      {"does not wait",
       true,
       0,
       0,
       [](HWND P, HWND) { RedrawWindow(P, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE); },
       {20, 20},
       Blue},
      {"waits in part",
       true,
       0,
       0,
       [](HWND P, HWND C) {
         const RECT Part{0, 0, 10, 10};
         InvalidateRect(C, &Part, 1);
         RedrawWindow(P, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
       },
       {20, 20},
       Blue},
      {"has a frame that does not wait",
       true,
       WS_BORDER,
       0,
       [](HWND P, HWND C) {
         InvalidateRect(C, nullptr, 1);
         RedrawWindow(P, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
       },
       {0, 0},
       Blue},
      {"has a shape",
       true,
       0,
       0,
       [](HWND P, HWND C) {
         SetWindowRgn(C, CreateRectRgn(10, 10, 30, 30), 0);
         RedrawWindow(P, nullptr, nullptr, WholeTree);
       },
       {20, 20},
       Blue},
      {"is not redrawn",
       true,
       0,
       0,
       [](HWND P, HWND C) {
         SendMessage(C, WM_SETREDRAW, 0, 0);
         RedrawWindow(P, nullptr, nullptr, WholeTree);
       },
       {20, 20},
       Blue},
      {"clips a child of its own",
       true,
       WS_CLIPCHILDREN,
       0,
       [&](HWND P, HWND C) {
         Mark(Child(C, {10, 10, 30, 30}, WS_VISIBLE, PaintsNothing));
         RedrawWindow(P, nullptr, nullptr, WholeTree);
       },
       {20, 20},
       Blue},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Child);
    HWND Parent = TopLevel({0, 0, 200, 100}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Painter(Red));
    HWND Kid = Child(Parent, {40, 20, 80, 60}, WS_VISIBLE | Case.Style, PaintsNothing);
    SetWindowLong(Kid, GWL_EXSTYLE, LONG(Case.ExStyle));
    SetWindowPaintsWhole(Kid, Case.Whole);
    Headless::ProcessMessages();
    Mark(Kid);
    Case.Invalidate(Parent, Kid);
    UpdateWindow(Parent);
    EXPECT_EQ(Headless::ScreenPixel(40 + Case.At.X, 20 + Case.At.Y), Case.Shows);
    EXPECT_EQ(Headless::ScreenPixel(10, 10), Red);
    DestroyWindow(Parent);
  }
}

// A z-order request for the place a window already has paints nothing and
// composes nothing again; one that changes the order shows the new order.
TEST_F(PaintingTest, ZOrderRequestsRepaintOnlyWhenTheOrderChanges) {
  HWND Parent = TopLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Painter(Red));
  // Children come in at the bottom.
  HWND Upper = Child(Parent, {60, 60, 160, 160}, WS_VISIBLE | WS_CLIPSIBLINGS, Painter(Green));
  HWND Lower = Child(Parent, {20, 20, 120, 120}, WS_VISIBLE | WS_CLIPSIBLINGS, Painter(Blue));
  HWND Other = TopLevel({300, 0, 400, 100}, WS_POPUP | WS_VISIBLE, Painter(Blue));
  Headless::ProcessMessages();
  ASSERT_EQ(GetWindow(Parent, GW_CHILD), Upper);
  ASSERT_EQ(Headless::ScreenPixel(100, 100), Green);
  constexpr UINT Keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  const struct {
    const char* Request;
    std::function<void()> Make;
    bool Paints;
  } Cases[] = {
      {"the top child to the top", [&] { BringWindowToTop(Upper); }, false},
      {"the bottom child to the bottom",
       [&] { SetWindowPos(Lower, HWND_BOTTOM, 0, 0, 0, 0, Keep); }, false},
      {"a child after the one above it", [&] { SetWindowPos(Lower, Upper, 0, 0, 0, 0, Keep); },
       false},
      {"the bottom child to the top", [&] { BringWindowToTop(Lower); }, true},
  };
  for (const auto& Case : Cases) {
    MessageLog().clear();
    Case.Make();
    Headless::ProcessMessages();
    EXPECT_EQ(!Messages(nullptr, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}).empty(), Case.Paints)
        << Case.Request;
  }
  EXPECT_EQ(Headless::ScreenPixel(100, 100), Blue);
  // Top-level windows: a mark drawn on the screen stays while the order does.
  HDC Screen = GetDC(nullptr);
  SetPixel(Screen, 350, 50, Red);
  ReleaseDC(nullptr, Screen);
  SetWindowPos(Other, HWND_TOP, 0, 0, 0, 0, Keep);
  EXPECT_EQ(Headless::ScreenPixel(350, 50), Red);
  SetWindowPos(Parent, HWND_TOP, 0, 0, 0, 0, Keep);
  EXPECT_EQ(Headless::ScreenPixel(350, 50), Blue);
}

TEST_F(PaintingTest, WindowDCsAreClippedToWhatIsVisible) {
  HWND Parent = TopLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Painter(Red));
  HWND Covered = Child(Parent, {0, 0, 100, 100}, WS_VISIBLE | WS_CLIPSIBLINGS, Painter(Blue));
  HWND Cover = Child(Parent, {50, 50, 150, 150}, WS_VISIBLE, Painter(Green));
  SetWindowPos(Cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Headless::ProcessMessages();
  HDC DC = GetDC(Covered);
  HBRUSH Black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT All{0, 0, 100, 100};
  FillRect(DC, &All, Black);
  ReleaseDC(Covered, DC);
  EXPECT_EQ(Headless::ScreenPixel(10, 10), RGB(0, 0, 0));
  EXPECT_EQ(Headless::ScreenPixel(75, 75), Green);
  // The parent's DC leaves its children out.
  DC = GetDC(Parent);
  RECT Whole{0, 0, 200, 200};
  FillRect(DC, &Whole, Black);
  ReleaseDC(Parent, DC);
  EXPECT_EQ(Headless::ScreenPixel(120, 120), Green);
  EXPECT_EQ(Headless::ScreenPixel(180, 20), RGB(0, 0, 0));
  // Hidden windows draw nothing.
  ShowWindow(Cover, SW_HIDE);
  Headless::ProcessMessages();
  EXPECT_EQ(Headless::ScreenPixel(120, 120), Red);
  DC = GetDC(Cover);
  FillRect(DC, &All, Black);
  ReleaseDC(Cover, DC);
  EXPECT_EQ(Headless::ScreenPixel(120, 120), Red);
}

// Window DCs taken together and given back in any order: each one's drawing
// reaches the screen when it is given back, not before, and the tree's own
// DC is handed out again.
TEST_F(PaintingTest, AWindowDCShowsItsDrawingWhenReleasedInAnyOrder) {
  const COLORREF Base = RGB(200, 200, 200);
  const COLORREF Colors[3] = {Red, Green, Blue};
  std::vector<int> Order{0, 1, 2};
  do {
    SCOPED_TRACE(::testing::PrintToString(Order));
    HWND Top = TopLevel({0, 0, 300, 100}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND Kids[3];
    for (int I = 0; I < 3; ++I)
      Kids[I] = Child(Top, {100 * I, 0, 100 * I + 100, 100}, WS_VISIBLE, Painter(Base));
    Headless::ProcessMessages();
    Headless::ScreenPixel(0, 0); // the screen composed: what shows later was released
    HDC DCs[3];
    for (int I = 0; I < 3; ++I) {
      DCs[I] = GetDC(Kids[I]);
      HBRUSH Brush = CreateSolidBrush(Colors[I]);
      RECT All{0, 0, 100, 100};
      FillRect(DCs[I], &All, Brush);
      DeleteObject(Brush);
    }
    bool Released[3] = {};
    for (int I : Order) {
      EXPECT_EQ(ReleaseDC(Kids[I], DCs[I]), 1);
      Released[I] = true;
      for (int K = 0; K < 3; ++K)
        EXPECT_EQ(Headless::ScreenPixel(100 * K + 50, 50), Released[K] ? Colors[K] : Base)
            << "window " << K << " after releasing " << I;
    }
    // The tree's own DC, handed out first, is free for the next window again.
    HDC Again = GetDC(Kids[2]);
    EXPECT_EQ(Again, DCs[0]);
    ReleaseDC(Kids[2], Again);
    DestroyWindow(Top);
  } while (std::next_permutation(Order.begin(), Order.end()));
}

TEST_F(PaintingTest, EraseBackgroundAndFrames) {
  HWND W =
      TopLevel({10, 10, 110, 110}, WS_POPUP | WS_VISIBLE | WS_BORDER, nullptr, WS_EX_CLIENTEDGE);
  Headless::ProcessMessages();
  EXPECT_EQ(Headless::ClientPixel(W, 5, 5), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(Headless::ScreenPixel(10, 10), GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(Headless::ScreenPixel(11, 11), GetSysColor(COLOR_BTNSHADOW)); // sunken edge
  // A handler answering 1 to WM_ERASEBKGND keeps the pixels.
  Handlers()[W] = [](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M == WM_ERASEBKGND) return 1;
    return std::nullopt;
  };
  HDC DC = GetDC(W);
  RECT R{0, 0, 10, 10};
  FillRect(DC, &R, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(W, DC);
  InvalidateRect(W, nullptr, 1);
  Headless::ProcessMessages();
  EXPECT_EQ(Headless::ClientPixel(W, 5, 5), RGB(0, 0, 0));
  // WM_SETREDRAW off: invalidation is dropped until it is on again.
  SendMessage(W, WM_SETREDRAW, 0, 0);
  MessageLog().clear();
  InvalidateRect(W, nullptr, 1);
  Headless::ProcessMessages();
  EXPECT_TRUE(Messages(W, {WM_PAINT}).empty());
  SendMessage(W, WM_SETREDRAW, 1, 0);
  InvalidateRect(W, nullptr, 1);
  Headless::ProcessMessages();
  EXPECT_EQ(Messages(W, {WM_PAINT}).size(), 1u);
}

// fErase tells the painter the background is still to be erased: only when an
// erase was asked for and WM_ERASEBKGND left it undone.
TEST_F(PaintingTest, BeginPaintAsksForAnEraseOnlyWhenOneIsStillDue) {
  struct TCase {
    BOOL Erase;
    LRESULT EraseAnswer;
    BOOL Expected;
  };
  for (const TCase& C : {TCase{0, 1, 0}, TCase{0, 0, 0}, TCase{1, 1, 0}, TCase{1, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "erase " << C.Erase << ", answer " << C.EraseAnswer);
    std::vector<BOOL> Seen;
    HWND W = TopLevel({10, 10, 60, 60}, WS_POPUP | WS_VISIBLE,
                      [&](HWND H, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
                        if (M == WM_ERASEBKGND) return C.EraseAnswer;
                        if (M != WM_PAINT) return std::nullopt;
                        PAINTSTRUCT Paint;
                        BeginPaint(H, &Paint);
                        Seen.push_back(Paint.fErase);
                        EndPaint(H, &Paint);
                        return 0;
                      });
    Headless::ProcessMessages();
    Seen.clear();
    InvalidateRect(W, nullptr, C.Erase);
    Headless::ProcessMessages();
    EXPECT_EQ(Seen, std::vector<BOOL>{C.Expected});
    DestroyWindow(W);
  }
}

// The title bar shows close, maximise and minimise as the style asks, each
// hit-tested and pressed by the mouse; a box the style lacks is drawn
// disabled beside the other and does nothing.
TEST_F(PaintingTest, TheTitleBarShowsAndPressesItsThreeButtons) {
  const DWORD Caption = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  HWND W = TopLevel({100, 100, 400, 300}, Caption | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  SetActiveWindow(W);
  Headless::ProcessMessages();
  RECT Frame;
  GetWindowRect(W, &Frame);
  const Integer F = GetSystemMetrics(SM_CXFRAME), Size = GetSystemMetrics(SM_CXSIZE);
  const Integer Y = Frame.Top + F + GetSystemMetrics(SM_CYCAPTION) / 2;
  const Integer CloseX = Frame.Right - F - Size / 2 - 1;
  const Integer MaxX = CloseX - Size, MinX = MaxX - (Size - 2);
  // A press on a caption button (or the caption) starts a loop that takes
  // the release itself.
  const auto Click = [](Integer X, Integer Y) {
    Headless::Advance(1000); // no double click
    Headless::MoveMouse(X, Y);
    Headless::WhenIdle([] { InjectMouseButton(0, false); });
    Headless::PressMouse();
  };
  const auto Hit = [&](Integer X) {
    return Integer(SendMessage(W, WM_NCHITTEST, 0, MAKELPARAM(X, Y)));
  };
  EXPECT_EQ(Hit(CloseX), HTCLOSE);
  EXPECT_EQ(Hit(MaxX), HTMAXBUTTON);
  EXPECT_EQ(Hit(MinX), HTMINBUTTON);
  EXPECT_EQ(Hit(MinX - Size), HTCAPTION);
  // Each shows a raised face where the caption would be.
  const COLORREF Bar = GetSysColor(COLOR_ACTIVECAPTION);
  for (const Integer X : {CloseX, MaxX, MinX})
    EXPECT_EQ(Headless::ScreenPixel(X - Size / 2 + 2, Y + 3), GetSysColor(COLOR_BTNFACE)) << X;
  EXPECT_EQ(Headless::ScreenPixel(MinX - Size, Y + 3), Bar);
  // Pressed while held, the command on release.
  Headless::MoveMouse(MaxX, Y);
  const COLORREF Raised = Headless::ScreenPixel(MaxX - Size / 2 + 1, Y - 4);
  Headless::WhenIdle([&] {
    EXPECT_NE(Headless::ScreenPixel(MaxX - Size / 2 + 1, Y - 4), Raised);
    EXPECT_FALSE(IsZoomed(W));
    InjectMouseButton(0, false);
  });
  Headless::PressMouse();
  EXPECT_TRUE(IsZoomed(W));
  Headless::ProcessMessages();
  GetWindowRect(W, &Frame);
  const Integer ZoomedY = Frame.Top + F + GetSystemMetrics(SM_CYCAPTION) / 2;
  Click(Frame.Right - F - Size / 2 - 1 - Size, ZoomedY); // restore
  EXPECT_FALSE(IsZoomed(W));
  GetWindowRect(W, &Frame);
  Click(MinX, Y);
  EXPECT_TRUE(IsIconic(W));
  ShowWindow(W, SW_RESTORE);
  Headless::ProcessMessages();
  // Dragged off before the release: nothing.
  Headless::MoveMouse(CloseX, Y);
  Headless::WhenIdle([&] {
    InjectMouseMove({CloseX - 3 * Size, Y});
    InjectMouseButton(0, false);
  });
  Headless::PressMouse();
  EXPECT_TRUE(IsWindow(W));
  Click(CloseX, Y);
  EXPECT_FALSE(IsWindow(W));

  // Only a minimise box: maximise is there, disabled and dead.
  HWND Min = TopLevel({100, 100, 400, 300}, Caption | WS_MINIMIZEBOX);
  SetActiveWindow(Min);
  Headless::ProcessMessages();
  EXPECT_EQ(Integer(SendMessage(Min, WM_NCHITTEST, 0, MAKELPARAM(MaxX, Y))), HTCAPTION);
  EXPECT_EQ(Integer(SendMessage(Min, WM_NCHITTEST, 0, MAKELPARAM(MinX, Y))), HTMINBUTTON);
  EXPECT_EQ(Headless::ScreenPixel(MaxX - Size / 2 + 2, Y + 3), GetSysColor(COLOR_BTNFACE));
  Click(MaxX, Y);
  EXPECT_FALSE(IsZoomed(Min));
  // Neither box: the close button alone.
  DestroyWindow(Min);
  HWND Plain = TopLevel({100, 100, 400, 300}, Caption);
  SetActiveWindow(Plain);
  Headless::ProcessMessages();
  EXPECT_EQ(Integer(SendMessage(Plain, WM_NCHITTEST, 0, MAKELPARAM(MaxX, Y))), HTCAPTION);
  EXPECT_EQ(Headless::ScreenPixel(MaxX - Size / 2 + 2, Y + 3), Bar);
}

TEST_F(PaintingTest, ScrollWindowExMovesPixelsAndInvalidatesTheRest) {
  // Rows painted in colours by their y coordinate.
  HWND W = TopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE,
                    [](HWND H, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
                      if (M != WM_PAINT) return std::nullopt;
                      PAINTSTRUCT Paint;
                      HDC DC = BeginPaint(H, &Paint);
                      for (Integer Y = 0; Y < 100; Y += 10) {
                        HBRUSH B = CreateSolidBrush(RGB(Y, 0, 0));
                        RECT R{0, Y, 100, Y + 10};
                        FillRect(DC, &R, B);
                        DeleteObject(B);
                      }
                      EndPaint(H, &Paint);
                      return 0;
                    });
  Headless::ProcessMessages();
  HRGN Invalid = CreateRectRgn(0, 0, 0, 0);
  RECT InvalidRect;
  RECT Clip{0, 0, 100, 90};
  EXPECT_EQ(ScrollWindowEx(W, 0, -20, nullptr, &Clip, Invalid, &InvalidRect, SW_INVALIDATE),
            SIMPLEREGION);
  EXPECT_EQ(InvalidRect, (RECT{0, 70, 100, 90}));
  EXPECT_EQ(Headless::ClientPixel(W, 50, 5), RGB(20, 0, 0)); // moved up
  EXPECT_EQ(Headless::ClientPixel(W, 50, 65), RGB(80, 0, 0));
  EXPECT_EQ(Headless::ClientPixel(W, 50, 95), RGB(90, 0, 0)); // outside the clip
  RECT Update;
  GetUpdateRect(W, &Update, 0);
  EXPECT_EQ(Update, InvalidRect);
  DeleteObject(Invalid);
  // Children move with SW_SCROLLCHILDREN.
  HWND C = Child(W, {10, 50, 20, 60});
  ScrollWindowEx(W, 5, -10, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN);
  RECT CR;
  GetWindowRect(C, &CR);
  EXPECT_EQ(CR, (RECT{15, 40, 25, 50}));
}

// Every pixel that moves shows the one it came from, in each direction, also
// beside a child the move leaves out (a region of several bands).
TEST_F(PaintingTest, ScrollWindowExMovesEveryPixelFromWhereItWas) {
  constexpr Integer Size = 60;
  const auto Shade = [](Integer X, Integer Y) { return RGB(X * 4, Y * 4, (X + Y) % 256); };
  const TRect Inner{20, 20, 30, 35};
  for (const auto& [DX, DY] : std::vector<std::pair<Integer, Integer>>{
           {0, -13}, {0, 13}, {9, 0}, {-9, 0}, {5, -7}, {-5, 7}, {4, 11}, {-4, -11}}) {
    HWND W = TopLevel({0, 0, Size, Size}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                      [&](HWND H, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
                        if (M != WM_PAINT) return std::nullopt;
                        PAINTSTRUCT Paint;
                        HDC DC = BeginPaint(H, &Paint);
                        for (Integer Y = 0; Y < Size; ++Y)
                          for (Integer X = 0; X < Size; ++X)
                            SetPixel(DC, X, Y, Shade(X, Y));
                        EndPaint(H, &Paint);
                        return 0;
                      });
    Child(W, Inner, WS_VISIBLE, Painter(Green));
    Headless::ProcessMessages();
    ScrollWindowEx(W, DX, DY, nullptr, nullptr, nullptr, nullptr, 0);
    const auto InClient = [&](Integer X, Integer Y) {
      return X >= 0 && Y >= 0 && X < Size && Y < Size &&
             !(X >= Inner.Left && X < Inner.Right && Y >= Inner.Top && Y < Inner.Bottom);
    };
    for (Integer Y = 0; Y < Size; ++Y)
      for (Integer X = 0; X < Size; ++X)
        if (InClient(X, Y) && InClient(X - DX, Y - DY)) {
          ASSERT_EQ(Headless::ClientPixel(W, X, Y), Shade(X - DX, Y - DY))
              << X << "," << Y << " moved by " << DX << "," << DY;
        }
    DestroyWindow(W);
  }
}

TEST_F(PaintingTest, RegionsAndLayeredWindowsCompose) {
  HWND Back = TopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, Painter(Blue));
  HWND Front = TopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, Painter(Red), WS_EX_LAYERED);
  Headless::ProcessMessages();
  EXPECT_EQ(Headless::ScreenPixel(50, 50), Red);
  SetLayeredWindowAttributes(Front, 0, 128, LWA_ALPHA);
  EXPECT_EQ(Headless::ScreenPixel(50, 50), RGB(128, 0, 127));
  SetLayeredWindowAttributes(Front, Red, 255, LWA_COLORKEY);
  EXPECT_EQ(Headless::ScreenPixel(50, 50), Blue);
  EXPECT_EQ(Headless::WindowPixel(Front, 50, 50), Red); // what it drew, under the key
  EXPECT_EQ(Headless::WindowPixel(Back, 50, 50), Blue);
  EXPECT_EQ(Headless::WindowPixel(Back, 500, 50), CLR_INVALID);
  BYTE Alpha;
  DWORD Flags;
  COLORREF Key;
  EXPECT_TRUE(GetLayeredWindowAttributes(Front, &Key, &Alpha, &Flags));
  EXPECT_EQ(Key, Red);
  EXPECT_EQ(Flags, LWA_COLORKEY);
  EXPECT_FALSE(SetLayeredWindowAttributes(Back, 0, 1, LWA_ALPHA)); // not layered
  SetLayeredWindowAttributes(Front, 0, 255, 0);
  SetWindowRgn(Front, CreateEllipticRgn(0, 0, 100, 100), 1);
  Headless::ProcessMessages();
  EXPECT_EQ(Headless::ScreenPixel(1, 1), Blue);
  EXPECT_EQ(Headless::ScreenPixel(50, 50), Red);
  HRGN Copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(Front, Copy), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(Copy, 50, 50));
  EXPECT_FALSE(PtInRegion(Copy, 1, 1));
  DeleteObject(Copy);
  EXPECT_TRUE(Headless::DumpScreen(::testing::TempDir() + "composed.png"));
}

TEST_F(PaintingTest, DropShadowsAndTheDesktopWindow) {
  WNDCLASSEX Class;
  Class.style = CS_DROPSHADOW;
  Class.lpfnWndProc = RecorderProc;
  Class.lpszClassName = "Shadowed";
  ASSERT_TRUE(RegisterClassEx(&Class));
  TopLevel({100, 100, 200, 200}, WS_POPUP | WS_VISIBLE, Painter(Red), 0, "Shadowed");
  Headless::ProcessMessages();
  const COLORREF Desktop = GetSysColor(COLOR_BACKGROUND);
  EXPECT_EQ(Headless::ScreenPixel(250, 250), Desktop);
  const COLORREF Shadow = Headless::ScreenPixel(201, 150);
  EXPECT_LT(GetRValue(Shadow) + GetGValue(Shadow) + GetBValue(Shadow),
            GetRValue(Desktop) + GetGValue(Desktop) + GetBValue(Desktop));
  EXPECT_EQ(Headless::ScreenPixel(201, 101), Desktop); // the shadow starts lower
  // The desktop window's DC is the screen's; painting calls on it are harmless.
  HDC DC = GetDCEx(GetDesktopWindow(), nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  ASSERT_NE(DC, nullptr);
  PatBlt(DC, 300, 300, 10, 10, DSTINVERT);
  ReleaseDC(GetDesktopWindow(), DC);
  EXPECT_NE(Headless::ScreenPixel(305, 305), Desktop);
  EXPECT_TRUE(InvalidateRect(GetDesktopWindow(), nullptr, 1));
  PAINTSTRUCT Paint;
  BeginPaint(GetDesktopWindow(), &Paint);
  EndPaint(GetDesktopWindow(), &Paint);
  EXPECT_EQ(ScrollWindowEx(GetDesktopWindow(), 1, 1, nullptr, nullptr, nullptr, nullptr, 0), ERROR);
}

// Each window of a tree paints through the DC the one before it left as it
// was (objects selected, colours, modes, origins, clip, saved states, pen
// position): the next one must start from a new DC's state and the objects
// must come free, or the repaint differs from one where every window gets a
// DC of its own (made while another holds the tree's DC). Frames of several
// kinds paint through the same DC in between.
TEST_F(PaintingTest, WindowsPaintingInTurnStartFromANewDCsState) {
  std::vector<HDC> Used;
  Integer Refused = 0;
  const THandler Untidy = [&](HWND W, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M != WM_PAINT) return std::nullopt;
    PAINTSTRUCT Paint;
    HDC DC = BeginPaint(W, &Paint);
    Used.push_back(DC);
    // Drawn with whatever the DC holds.
    Rectangle(DC, 2, 2, 30, 20);
    LineTo(DC, 40, 25);
    TextOut(DC, 4, 22, "Ag", 2);
    RECT Box{32, 2, 50, 14};
    FillRect(DC, &Box, static_cast<HBRUSH>(GetCurrentObject(DC, OBJ_BRUSH)));
    // Left behind for the next window.
    HPEN Pen = CreatePen(PS_SOLID, 3, Red);
    HBRUSH Brush = CreateSolidBrush(Blue);
    HFONT Font = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Sans");
    SelectObject(DC, Pen);
    SelectObject(DC, Brush);
    SelectObject(DC, Font);
    SaveDC(DC);
    SetTextColor(DC, Green);
    SetBkColor(DC, Red);
    SetBkMode(DC, TRANSPARENT);
    SetTextAlign(DC, TA_BOTTOM | TA_RIGHT);
    SetROP2(DC, R2_NOT);
    SetWindowOrgEx(DC, 7, 3, nullptr);
    SetViewportOrgEx(DC, 2, 9, nullptr);
    IntersectClipRect(DC, 0, 0, 12, 12);
    MoveToEx(DC, 15, 1, nullptr);
    SetDCBrushColor(DC, Green);
    EndPaint(W, &Paint);
    for (HGDIOBJ Object : {HGDIOBJ(Pen), HGDIOBJ(Brush), HGDIOBJ(Font)})
      Refused += DeleteObject(Object) ? 0 : 1;
    return 0;
  };
  HWND Top = TopLevel({0, 0, 320, 200}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, Untidy);
  const struct {
    TRect R;
    DWORD Style, ExStyle;
  } Kids[] = {{{10, 10, 90, 60}, 0, 0},
              {{100, 10, 180, 60}, WS_BORDER, 0},
              {{190, 10, 270, 60}, 0, WS_EX_CLIENTEDGE},
              {{10, 70, 150, 150}, WS_CAPTION | WS_SYSMENU, 0},
              {{160, 70, 300, 150}, WS_BORDER | WS_VSCROLL, WS_EX_STATICEDGE},
              {{10, 160, 90, 195}, 0, 0}};
  for (const auto& K : Kids) {
    PendingHandler() = Untidy;
    CreateWindowEx(K.ExStyle, "Recorder", "Kid", WS_CHILD | WS_VISIBLE | K.Style, K.R.Left, K.R.Top,
                   K.R.Width(), K.R.Height(), Top, nullptr, nullptr, nullptr);
  }
  Headless::ProcessMessages();
  const auto Repaint = [&] {
    HDC Screen = GetDC(nullptr);
    HBRUSH Magenta = CreateSolidBrush(RGB(255, 0, 255));
    const RECT All{0, 0, 320, 200};
    FillRect(Screen, &All, Magenta);
    DeleteObject(Magenta);
    ReleaseDC(nullptr, Screen);
    Used.clear();
    RedrawWindow(Top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Headless::ProcessMessages();
    std::vector<COLORREF> Pixels;
    for (Integer Y = 0; Y < 200; ++Y)
      for (Integer X = 0; X < 320; ++X)
        Pixels.push_back(Headless::ScreenPixel(X, Y));
    return Pixels;
  };
  const std::vector<COLORREF> InTurn = Repaint();
  EXPECT_EQ(std::set<HDC>(Used.begin(), Used.end()).size(), 1u) << "one DC for the tree";
  HDC Held = GetDC(Top);
  const std::vector<COLORREF> Apart = Repaint();
  ReleaseDC(Top, Held);
  EXPECT_EQ(Used.size(), 7u);
  EXPECT_EQ(Refused, 0) << "an object stayed selected";
  ASSERT_EQ(InTurn.size(), Apart.size());
  Integer Differ = 0;
  for (std::size_t I = 0; I < InTurn.size(); ++I)
    Differ += InTurn[I] != Apart[I];
  EXPECT_EQ(Differ, 0);
  EXPECT_EQ(std::count(Apart.begin(), Apart.end(), RGB(255, 0, 255)), 0);
}

// Whatever a window leaves on the tree's DC, the next window to paint through
// it reads the state of a DC of its own: each setting in turn.
TEST_F(PaintingTest, TheNextWindowReadsANewDCsStateWhateverTheOneBeforeLeft) {
  std::vector<HGDIOBJ> Made; // left selected; deleted once their window let go
  auto Held = [&](HGDIOBJ Object) { return Made.push_back(Object), Object; };
  using TRead = std::function<std::vector<Int64>(HDC)>;
  auto Point = [](BOOL (*Get)(HDC, POINT*)) -> TRead {
    return [Get](HDC DC) -> std::vector<Int64> {
      POINT P{-1, -1};
      Get(DC, &P);
      return {P.X, P.Y};
    };
  };
  auto Object = [](UINT Kind) -> TRead {
    return [Kind](HDC DC) -> std::vector<Int64> {
      return {Int64(reinterpret_cast<std::intptr_t>(GetCurrentObject(DC, Kind)))};
    };
  };
  const struct {
    const char* Name;
    std::function<void(HDC)> Leave;
    TRead Read;
  } Settings[] = {
      {"clip", [](HDC DC) { IntersectClipRect(DC, 0, 0, 5, 5); },
       [](HDC DC) -> std::vector<Int64> {
         HRGN R = CreateRectRgn(0, 0, 0, 0);
         const Integer Has = GetClipRgn(DC, R);
         RECT B{};
         GetRgnBox(R, &B);
         DeleteObject(R);
         return {Has, B.Left, B.Top, B.Right, B.Bottom};
       }},
      {"background mode", [](HDC DC) { SetBkMode(DC, TRANSPARENT); },
       [](HDC DC) -> std::vector<Int64> { return {GetBkMode(DC)}; }},
      {"background colour", [](HDC DC) { SetBkColor(DC, Red); },
       [](HDC DC) -> std::vector<Int64> { return {GetBkColor(DC)}; }},
      {"text colour", [](HDC DC) { SetTextColor(DC, Green); },
       [](HDC DC) -> std::vector<Int64> { return {GetTextColor(DC)}; }},
      {"text alignment", [](HDC DC) { SetTextAlign(DC, TA_BOTTOM | TA_RIGHT); },
       [](HDC DC) -> std::vector<Int64> { return {GetTextAlign(DC)}; }},
      {"mix mode", [](HDC DC) { SetROP2(DC, R2_NOT); },
       [](HDC DC) -> std::vector<Int64> { return {GetROP2(DC)}; }},
      {"fill mode", [](HDC DC) { SetPolyFillMode(DC, WINDING); },
       [](HDC DC) -> std::vector<Int64> { return {GetPolyFillMode(DC)}; }},
      {"stretch mode", [](HDC DC) { SetStretchBltMode(DC, COLORONCOLOR); },
       [](HDC DC) -> std::vector<Int64> { return {GetStretchBltMode(DC)}; }},
      {"character extra", [](HDC DC) { SetTextCharacterExtra(DC, 3); },
       [](HDC DC) -> std::vector<Int64> { return {GetTextCharacterExtra(DC)}; }},
      {"justification", [](HDC DC) { SetTextJustification(DC, 12, 2); },
       [](HDC DC) -> std::vector<Int64> {
         SIZE Size{};
         GetTextExtentPoint32(DC, "a b c", 5, &Size);
         return {Size.cx};
       }},
      {"window origin", [](HDC DC) { SetWindowOrgEx(DC, 7, 3, nullptr); },
       Point([](HDC DC, POINT* P) { return GetWindowOrgEx(DC, P); })},
      {"viewport origin", [](HDC DC) { SetViewportOrgEx(DC, 2, 9, nullptr); },
       Point([](HDC DC, POINT* P) { return GetViewportOrgEx(DC, P); })},
      {"brush origin", [](HDC DC) { SetBrushOrgEx(DC, 4, 5, nullptr); },
       Point([](HDC DC, POINT* P) { return GetBrushOrgEx(DC, P); })},
      {"pen position", [](HDC DC) { MoveToEx(DC, 15, 1, nullptr); },
       Point([](HDC DC, POINT* P) { return GetCurrentPositionEx(DC, P); })},
      {"DC brush colour", [](HDC DC) { SetDCBrushColor(DC, Green); },
       [](HDC DC) -> std::vector<Int64> { return {GetDCBrushColor(DC)}; }},
      {"DC pen colour", [](HDC DC) { SetDCPenColor(DC, Blue); },
       [](HDC DC) -> std::vector<Int64> { return {GetDCPenColor(DC)}; }},
      {"pen", [&](HDC DC) { SelectObject(DC, Held(CreatePen(PS_SOLID, 3, Red))); },
       Object(OBJ_PEN)},
      {"brush", [&](HDC DC) { SelectObject(DC, Held(CreateSolidBrush(Blue))); }, Object(OBJ_BRUSH)},
      {"font",
       [&](HDC DC) {
         SelectObject(DC, Held(CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                                          0, "Sans")));
       },
       Object(OBJ_FONT)},
      {"saved state", [](HDC DC) { SaveDC(DC); },
       [](HDC DC) -> std::vector<Int64> { return {RestoreDC(DC, -1)}; }},
      {"path", [](HDC DC) { BeginPath(DC); },
       [](HDC DC) -> std::vector<Int64> { return {EndPath(DC)}; }},
  };
  for (const auto& Setting : Settings) {
    SCOPED_TRACE(Setting.Name);
    HDC Left = nullptr, Reading = nullptr;
    std::vector<Int64> Read;
    auto Paint = [](const std::function<void(HDC)>& With) -> THandler {
      return [With](HWND W, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (M != WM_PAINT) return std::nullopt;
        PAINTSTRUCT Paint;
        With(BeginPaint(W, &Paint));
        EndPaint(W, &Paint);
        return 0;
      };
    };
    HWND Top = TopLevel({0, 0, 200, 100}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND First = Child(Top, {10, 10, 90, 90}, WS_VISIBLE, Paint([&](HDC DC) {
                         Left = DC;
                         Setting.Leave(DC);
                       }));
    HWND Next = Child(Top, {100, 10, 190, 90}, WS_VISIBLE, Paint([&](HDC DC) {
                        Reading = DC;
                        Read = Setting.Read(DC);
                      }));
    Headless::ProcessMessages();
    // A DC of its own: taken while the tree's one is held.
    HDC Tree = GetDC(Top);
    HDC Own = GetDC(Next);
    ASSERT_NE(Own, Tree);
    const std::vector<Int64> Fresh = Setting.Read(Own);
    ReleaseDC(Next, Own);
    ReleaseDC(Top, Tree);
    InvalidateRect(First, nullptr, 1);
    InvalidateRect(Next, nullptr, 1);
    Headless::ProcessMessages();
    EXPECT_EQ(Reading, Left) << "the two windows painted through one DC";
    EXPECT_EQ(Read, Fresh);
    DestroyWindow(Top);
    for (HGDIOBJ Object : Made)
      EXPECT_TRUE(DeleteObject(Object)) << "still selected";
    Made.clear();
  }
}

} // namespace
