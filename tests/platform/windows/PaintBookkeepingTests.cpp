// The bookkeeping of painting against the plain answers: the next window to
// paint is the first one a walk of the tree finds, and a cached visible
// region is the one computed afresh, and an invalidation reaches the
// windows under it, through random changes of the tree.

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "WindowsTestSupport.h"
#include "platform/graphics/GdiInternals.h"
#include "platform/windows/ObjectInstances.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WindowInternals.h"

namespace {

using PaintBookkeepingTest = WindowTest;

// The first window needing paint in a walk from W, parents before children.
TWindow* WalkForPaint(TWindow* W) {
  if (!W->Visible() || !W->Redraw) return nullptr;
  if (W->IsTopLevel() && (W->Style & WS_MINIMIZE)) return nullptr;
  if (!W->Update.IsEmpty() || W->FrameDirty || W->InternalPaint) return W;
  for (TWindow* C : W->Children)
    if (TWindow* Found = WalkForPaint(C)) return Found;
  return nullptr;
}

HWND ExpectedNext(HWND Within) {
  if (Within) {
    TWindow* W = FindWindowRecord(Within);
    if (!W || !IsShowing(W)) return nullptr;
    TWindow* Found = WalkForPaint(W);
    return Found ? Found->Handle : nullptr;
  }
  for (TWindow* T : DesktopRecord()->Children)
    if (TWindow* Found = WalkForPaint(T)) return Found->Handle;
  return nullptr;
}

class TRandomTree {
public:
  std::mt19937 Random{31};
  std::vector<HWND> Windows;
  int Pick(int N) { return int(Random() % unsigned(N)); }
  HWND Any() { return Windows[std::size_t(Pick(int(Windows.size())))]; }

  // One random change of the tree: new windows, moves, shows, hides, order,
  // parents, shapes, styles and invalidations.
  void Step(const std::function<HWND(TRect, DWORD)>& TopLevel,
            const std::function<HWND(HWND, TRect, DWORD)>& Child) {
    const HWND A = Windows.empty() ? nullptr : Any();
    const HWND B = Windows.empty() ? nullptr : Any();
    switch (Windows.size() < 4 ? 0 : Pick(11)) {
    case 0:
      Windows.push_back(TopLevel({Pick(300), Pick(300), Pick(300) + 200, Pick(300) + 200},
                                 WS_POPUP | WS_VISIBLE | (Pick(2) ? WS_CLIPCHILDREN : 0)));
      break;
    case 1:
    case 2:
      Windows.push_back(Child(A, {Pick(80), Pick(80), Pick(80) + 40, Pick(80) + 40},
                              WS_VISIBLE | (Pick(2) ? WS_CLIPSIBLINGS : 0) |
                                  (Pick(2) ? WS_CLIPCHILDREN : 0) | (Pick(3) ? 0 : WS_BORDER)));
      break;
    case 3:
      SetWindowPos(A, nullptr, Pick(100) - 20, Pick(100) - 20, 10 + Pick(100), 10 + Pick(100),
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case 4:
      ShowWindow(A, Pick(2) ? SW_HIDE : SW_SHOWNA);
      break;
    case 5:
      SetWindowPos(A, Pick(2) ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    case 6:
      if (A != B && !IsChild(A, B)) SetParent(A, B);
      break;
    case 7:
      SetWindowRgn(A, Pick(2) ? CreateEllipticRgn(0, 0, 30 + Pick(60), 30 + Pick(60)) : nullptr,
                   Pick(2));
      break;
    case 8:
      SetWindowLongPtr(A, GWL_STYLE, GetWindowLongPtr(A, GWL_STYLE) ^ WS_CLIPSIBLINGS);
      break;
    case 9:
      if (Pick(4) == 0) {
        DestroyWindow(A);
        std::erase_if(Windows, [](HWND W) { return !IsWindow(W); });
      }
      break;
    default: {
      RECT R{Pick(50), Pick(50), 20 + Pick(80), 20 + Pick(80)};
      RedrawWindow(A, &R, nullptr,
                   RDW_INVALIDATE | (Pick(2) ? RDW_ALLCHILDREN : 0) | (Pick(3) ? 0 : RDW_FRAME));
      break;
    }
    }
  }
};

TEST_F(PaintBookkeepingTest, TheNextWindowToPaintIsTheFirstAWalkOfTheTreeFinds) {
  TRandomTree Tree;
  auto Top = [](TRect R, DWORD Style) { return TopLevel(R, Style); };
  auto Kid = [](HWND P, TRect R, DWORD Style) { return Child(P, R, Style); };
  for (int Round = 0; Round < 60; ++Round) {
    for (int I = 0; I < 8; ++I)
      Tree.Step(Top, Kid);
    // Painting them one by one, the order of the walk (and within a subtree).
    for (int Guard = 0; Guard < 400; ++Guard) {
      const HWND Within = Tree.Pick(3) == 0 ? Tree.Any() : nullptr;
      ASSERT_EQ(NextWindowToPaint(Within), ExpectedNext(Within)) << "round " << Round;
      const HWND Next = NextWindowToPaint();
      ASSERT_EQ(Next, ExpectedNext(nullptr)) << "round " << Round;
      if (!Next) break;
      PostMessage(Next, WM_USER, 0, 0); // keeps the queue busy meanwhile
      RedrawWindow(Next, nullptr, nullptr,
                   RDW_VALIDATE | RDW_NOFRAME | RDW_NOINTERNALPAINT | RDW_NOCHILDREN);
    }
    Headless::ProcessMessages();
  }
}

// A cached visible region with what a DC is placed by: the corner of the
// box it lies in and the top-level window; and whether it is one rectangle,
// with its bounds.
struct TPlace {
  TRegionData Region;
  TPoint Origin;
  TWindow* Top;
  bool IsRect;
  TRect Bounds;
  bool operator==(const TPlace&) const = default;
};

TEST_F(PaintBookkeepingTest, CachedVisibleRegionsAreTheRegionsComputedAfresh) {
  TRandomTree Tree;
  auto Top = [](TRect R, DWORD Style) { return TopLevel(R, Style); };
  auto Kid = [](HWND P, TRect R, DWORD Style) { return Child(P, R, Style); };
  auto PlaceOf = [](HWND H, int Kind) {
    const TVisiblePlace P = VisiblePlace(FindWindowRecord(H), Kind & 1, Kind & 2);
    return TPlace{P.Region, P.Origin, P.Top, P.IsRect, P.IsRect ? P.Bounds : TRect{}};
  };
  for (int Step = 0; Step < 200; ++Step) {
    Tree.Step(Top, Kid);
    if (Step % 3 == 0) Headless::ProcessMessages();
    std::vector<TPlace> Cached, Fresh;
    for (HWND H : Tree.Windows)
      for (int Kind = 0; Kind < 4; ++Kind)
        Cached.push_back(PlaceOf(H, Kind));
    LayoutChanged(DesktopRecord()); // every cached region is stale now
    for (HWND H : Tree.Windows)
      for (int Kind = 0; Kind < 4; ++Kind) {
        Fresh.push_back(PlaceOf(H, Kind));
        TWindow* W = FindWindowRecord(H);
        const TPlace& Place = Fresh.back();
        ASSERT_EQ(Place.Origin, RectInTopLevel(W, Kind & 1).TopLeft()) << "step " << Step;
        ASSERT_EQ(Place.Top, TopLevelOf(W)) << "step " << Step;
        ASSERT_EQ(Place.IsRect, Place.Region.IsRect()) << "step " << Step;
        if (Place.IsRect) {
          ASSERT_EQ(Place.Bounds, Place.Region.Bounds()) << "step " << Step;
        }
      }
    ASSERT_TRUE(Cached == Fresh) << "step " << Step;
  }
}

// What an invalidation of Area (W's client coordinates) gives each window,
// worked out with whole-region intersections: the part of its client under
// the area joins its update region, and a window whose frame the area
// reaches has its frame to paint.
void ExpectInvalidation(TWindow* W, const TRegionData& Area, bool AllChildren,
                        std::map<TWindow*, TRegionData>& Update, std::set<TWindow*>& Frames) {
  if (!IsShowing(W)) return;
  const TRegionData Part = TRegionData::Combine(
      Area, TRegionData::FromRect({0, 0, W->Client.Width(), W->Client.Height()}), RGN_AND);
  if (Part.IsEmpty()) return;
  Update[W] = TRegionData::Combine(Update[W], Part, RGN_OR);
  if (!AllChildren && (W->Style & WS_CLIPCHILDREN)) return;
  for (TWindow* C : W->Children) {
    if (!C->Visible()) continue;
    TRegionData ChildPart = TRegionData::Combine(Part, TRegionData::FromRect(C->Rect), RGN_AND);
    if (ChildPart.IsEmpty()) continue;
    const TRect Client{C->Rect.Left + C->Client.Left, C->Rect.Top + C->Client.Top,
                       C->Rect.Left + C->Client.Right, C->Rect.Top + C->Client.Bottom};
    if (!TRegionData::Combine(ChildPart, TRegionData::FromRect(Client), RGN_DIFF).IsEmpty())
      Frames.insert(C);
    ChildPart.Offset(-Client.Left, -Client.Top);
    ExpectInvalidation(C, ChildPart, AllChildren, Update, Frames);
  }
}

TEST_F(PaintBookkeepingTest, AnInvalidatedAreaReachesEachWindowUnderIt) {
  TRandomTree Tree;
  auto Top = [](TRect R, DWORD Style) { return TopLevel(R, Style); };
  auto Kid = [](HWND P, TRect R, DWORD Style) { return Child(P, R, Style); };
  for (int Step = 0; Step < 600; ++Step) {
    Tree.Step(Top, Kid);
    // Mostly from nothing waiting; now and then onto what waits already.
    if (Step % 4 != 3) Headless::ProcessMessages();
    if (Tree.Windows.empty()) continue;
    // A rectangle, a ring of two bands, an ellipse or the whole client;
    // rectangles and whole clients through InvalidateRect too.
    const HWND Target = Tree.Any();
    const int X = Tree.Pick(120) - 20, Y = Tree.Pick(120) - 20;
    HRGN Area = nullptr;
    std::optional<RECT> Box; // through InvalidateRect
    switch (Tree.Pick(4)) {
    case 0:
      Area = CreateRectRgn(X, Y, X + 5 + Tree.Pick(150), Y + 5 + Tree.Pick(150));
      if (Tree.Pick(2)) {
        GetRgnBox(Area, &Box.emplace());
        // Corners in either order name the same rectangle.
        if (Tree.Pick(3) == 0) std::swap(Box->Left, Box->Right);
        if (Tree.Pick(3) == 0) std::swap(Box->Top, Box->Bottom);
      }
      break;
    case 1: {
      Area = CreateRectRgn(X, Y, X + 120, Y + 120);
      HRGN Hole = CreateRectRgn(X + 20, Y + 20, X + 100, Y + 100);
      CombineRgn(Area, Area, Hole, RGN_DIFF);
      DeleteObject(Hole);
      break;
    }
    case 2:
      Area = CreateEllipticRgn(X, Y, X + 20 + Tree.Pick(150), Y + 20 + Tree.Pick(150));
      break;
    default:
      break;
    }
    TWindow* W = FindWindowRecord(Target);
    const TRegionData AreaData =
        Area ? LookupRegion(Area)->Data
             : TRegionData::FromRect({0, 0, W->Client.Width(), W->Client.Height()});
    const bool Straight = Box || (!Area && Tree.Pick(2));
    const bool All = !Straight && Tree.Pick(2) == 0;
    std::map<TWindow*, TRegionData> Expected;
    std::set<TWindow*> Frames;
    for (HWND H : Tree.Windows)
      if (TWindow* R = FindWindowRecord(H)) {
        Expected[R] = R->Update.Region();
        if (R->FrameDirty) Frames.insert(R);
      }
    ExpectInvalidation(W, AreaData, All, Expected, Frames);
    if (Straight)
      InvalidateRect(Target, Box ? &*Box : nullptr, 1);
    else
      RedrawWindow(Target, nullptr, Area, RDW_INVALIDATE | RDW_ERASE | (All ? RDW_ALLCHILDREN : 0));
    if (Area) DeleteObject(Area);
    for (HWND H : Tree.Windows) {
      TWindow* R = FindWindowRecord(H);
      if (!R) continue;
      ASSERT_TRUE(R->Update.Region() == Expected[R]) << "step " << Step;
      ASSERT_EQ(R->FrameDirty, Frames.count(R) != 0) << "step " << Step;
    }
  }
}

// What a window reads while it paints: the message, and for a paint or an
// erase the DC's place, its clip box and kind, and the paint's rectangle.
struct TPaintSeen {
  HWND Window;
  UINT Message;
  WPARAM WParam;
  POINT Origin;
  RECT Clip;
  Integer ClipKind;
  RECT Paint;
  BOOL Erase;
  bool operator==(const TPaintSeen&) const = default;
};

std::vector<TPaintSeen>& PaintsSeen() {
  static std::vector<TPaintSeen> Seen;
  return Seen;
}

TPaintSeen SeenThrough(HWND W, UINT M, WPARAM WParam, HDC DC) {
  TPaintSeen Seen{W, M, WParam, {}, {}, 0, {}, 0};
  if (!DC) return Seen;
  GetDCOrgEx(DC, &Seen.Origin);
  Seen.ClipKind = GetClipBox(DC, &Seen.Clip);
  return Seen;
}

// Window DCs whose drawable part was not the window's visible part (its
// client's, under the update for a paint), worked out with whole regions,
// and paints whose rectangle was not the update's bounds.
int& WrongDCParts() {
  static int Count = 0;
  return Count;
}

void CheckDCPart(HDC DC, const TRegionData& Expected) {
  if (TRegionData::FromRects(DCVisibleSurfaceRects(DC)) != Expected) ++WrongDCParts();
}

TRegionData Moved(TRegionData R, const TRect& To) {
  R.Offset(To.Left, To.Top);
  return R;
}

// Records what it reads and paints a colour of its own with a mark where
// the paint's rectangle begins; the frame and erase are the default ones.
THandler RecordingPainter(COLORREF Color) {
  return [Color](HWND W, UINT M, WPARAM WParam, LPARAM) -> std::optional<LRESULT> {
    TWindow* Record = FindWindowRecord(W);
    const bool ClipChildren = (Record->Style & WS_CLIPCHILDREN) != 0;
    if (M == WM_NCPAINT) {
      PaintsSeen().push_back(SeenThrough(W, M, WParam, nullptr));
      HDC Frame = GetWindowDC(W);
      CheckDCPart(Frame, VisibleRegion(Record, false, ClipChildren));
      ReleaseDC(W, Frame);
    }
    if (M == WM_ERASEBKGND)
      PaintsSeen().push_back(SeenThrough(W, M, 0, reinterpret_cast<HDC>(WParam)));
    if (M != WM_PAINT) return std::nullopt;
    const TRect Client = RectInTopLevel(Record, true);
    const TRegionData Update = TRegionData::Combine(
        Record->Update.Region(), TRegionData::FromRect({0, 0, Client.Width(), Client.Height()}),
        RGN_AND);
    const TRegionData Expected = TRegionData::Combine(VisibleRegion(Record, true, ClipChildren),
                                                      Moved(Update, Client), RGN_AND);
    PAINTSTRUCT Paint;
    HDC DC = BeginPaint(W, &Paint);
    CheckDCPart(DC, Expected);
    if (Paint.rcPaint != Update.Bounds()) ++WrongDCParts();
    TPaintSeen Seen = SeenThrough(W, M, 0, DC);
    Seen.Paint = Paint.rcPaint;
    Seen.Erase = Paint.fErase;
    PaintsSeen().push_back(Seen);
    RECT R;
    GetClientRect(W, &R);
    InflateRect(&R, -2, -2);
    HBRUSH Brush = CreateSolidBrush(Color);
    FillRect(DC, &R, Brush);
    DeleteObject(Brush);
    RECT Mark{Paint.rcPaint.Left, Paint.rcPaint.Top, Paint.rcPaint.Left + 3, Paint.rcPaint.Top + 3};
    FillRect(DC, &Mark, GetSysColorBrush(COLOR_WINDOWTEXT));
    EndPaint(W, &Paint);
    return 0;
  };
}

// The whole screen as composed now.
std::vector<std::uint32_t> ScreenPixels() {
  ComposeScreen();
  const TSurface& Screen = *LookupBitmap(GetVirtualScreenBitmap())->Surface;
  std::vector<std::uint32_t> Pixels;
  for (Integer Y = 0; Y < Screen.Height(); ++Y)
    Pixels.insert(Pixels.end(), Screen.Row32(Y), Screen.Row32(Y) + Screen.Width());
  return Pixels;
}

// Every top-level window filled with magenta through its window DC, and
// shown: what a repaint leaves magenta on the screen it did not draw, or
// did not tell the screen it drew.
void FillTopLevelsMagenta() {
  for (TWindow* T : DesktopRecord()->Children) {
    HDC DC = GetWindowDC(T->Handle);
    RECT All{0, 0, T->Rect.Width(), T->Rect.Height()};
    HBRUSH Magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(DC, &All, Magenta);
    DeleteObject(Magenta);
    ReleaseDC(T->Handle, DC);
  }
  ComposeScreen();
}

// A whole tree updated at once (RDW_UPDATENOW, UpdateWindow) paints in one
// walk instead of through the queue: every window procedure must get the
// same frames, erases and paints in the same order, read the same DC, and
// leave the same pixels as when the loop takes the paints one by one; and
// each window's DC covers its visible part, under the update for a paint.
TEST_F(PaintBookkeepingTest, ATreeUpdatedInOneWalkGetsWhatTheQueueGives) {
  TRandomTree Tree;
  std::mt19937 Colors(7);
  auto Top = [&](TRect R, DWORD Style) {
    return TopLevel(R, Style | (Tree.Pick(3) ? 0 : WS_BORDER),
                    RecordingPainter(Colors() & 0xFFFFFF));
  };
  auto Kid = [&](HWND P, TRect R, DWORD Style) {
    return Child(P, R, Style, RecordingPainter(Colors() & 0xFFFFFF));
  };
  int Painted = 0;
  for (int Round = 0; Round < 100; ++Round) {
    for (int I = 0; I < 4; ++I)
      Tree.Step(Top, Kid);
    Headless::ProcessMessages();
    if (Tree.Windows.empty()) continue;
    // A top-level's tree, a subtree or every window; a part or all of it.
    const HWND Root = Tree.Pick(4) == 0 ? nullptr : Tree.Any();
    RECT Part{Tree.Pick(60), Tree.Pick(60), 40 + Tree.Pick(200), 40 + Tree.Pick(200)};
    const RECT* Area = Root && Tree.Pick(2) ? &Part : nullptr;
    const UINT Flags = RDW_INVALIDATE | RDW_ALLCHILDREN | (Tree.Pick(3) ? RDW_ERASE : 0) |
                       (Tree.Pick(2) ? RDW_FRAME : 0);
    FillTopLevelsMagenta();
    PaintsSeen().clear();
    RedrawWindow(Root, Area, nullptr, Flags);
    Headless::ProcessMessages();
    const std::vector<TPaintSeen> Queued = PaintsSeen();
    const std::vector<std::uint32_t> QueuedPixels = ScreenPixels();
    FillTopLevelsMagenta();
    PaintsSeen().clear();
    if (Root && !Area && Tree.Pick(2)) {
      RedrawWindow(Root, nullptr, nullptr, Flags);
      UpdateWindow(Root);
    } else {
      RedrawWindow(Root, Area, nullptr, Flags | RDW_UPDATENOW);
    }
    ASSERT_EQ(NextWindowToPaint(), nullptr) << "round " << Round;
    ASSERT_EQ(PaintsSeen().size(), Queued.size()) << "round " << Round;
    for (std::size_t I = 0; I < Queued.size(); ++I)
      ASSERT_TRUE(PaintsSeen()[I] == Queued[I]) << "round " << Round << ", message " << I;
    ASSERT_TRUE(ScreenPixels() == QueuedPixels) << "round " << Round;
    ASSERT_EQ(WrongDCParts(), 0) << "round " << Round;
    Painted += int(Queued.size());
  }
  EXPECT_GT(Painted, 500);
}

// A paint in the walk may invalidate a window painted before it: that one
// stays queued for the loop, whatever the walk took off the queue.
TEST_F(PaintBookkeepingTest, AWindowInvalidatedAfterItsTurnInTheWalkIsPaintedByTheLoop) {
  const HWND Parent = TopLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  std::map<HWND, int> Paints;
  std::map<HWND, HWND> Other;
  auto Painter = [&](HWND W, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M != WM_PAINT) return std::nullopt;
    PaintClient(W, RGB(0, 0, 200));
    if (++Paints[W] == 1 && Other.count(W)) InvalidateRect(Other[W], nullptr, 1); // once each
    return 0;
  };
  const HWND A = Child(Parent, {10, 10, 60, 60}, WS_VISIBLE, Painter);
  const HWND B = Child(Parent, {100, 10, 150, 60}, WS_VISIBLE, Painter);
  Headless::ProcessMessages();
  // Without that, the walk takes every window off the queue in one go.
  RedrawWindow(Parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_TRUE(WindowState().PaintQueue.empty());
  ASSERT_EQ(Paints[A] + Paints[B], 4);
  Paints.clear();
  Other[A] = B;
  Other[B] = A;
  RedrawWindow(Parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  UpdateWindow(Parent);
  ASSERT_EQ(Paints[A] + Paints[B], 2);
  const HWND Again = NextWindowToPaint();
  ASSERT_NE(Again, nullptr);
  EXPECT_EQ(Paints[Again], 1);
  Headless::ProcessMessages();
  EXPECT_EQ(Paints[Again], 2);
  EXPECT_EQ(Paints[Other[Again]], 1);
  EXPECT_EQ(NextWindowToPaint(), nullptr);
}

// A paint in the walk may destroy windows the walk has yet to visit, and
// make new ones in their slots: the gone ones get nothing, the new ones are
// left to the loop.
TEST_F(PaintBookkeepingTest, WindowsDestroyedByAPaintInTheWalkAreSkipped) {
  const HWND Parent = TopLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  std::map<HWND, int> Paints;
  HWND Doomed = nullptr, Fresh = nullptr;
  auto Counter = [&](HWND W, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M != WM_PAINT) return std::nullopt;
    PaintClient(W, RGB(0, 0, 200));
    ++Paints[W];
    return 0;
  };
  auto Painter = [&](HWND W, UINT M, WPARAM WP, LPARAM LP) -> std::optional<LRESULT> {
    if (M == WM_PAINT && Doomed && W != Doomed && !Fresh) {
      DestroyWindow(std::exchange(Doomed, nullptr));
      Fresh = Child(Parent, {100, 100, 150, 150}, WS_VISIBLE, Counter);
    }
    return Counter(W, M, WP, LP);
  };
  // The top child (the first made) paints first.
  const HWND First = Child(Parent, {10, 10, 60, 60}, WS_VISIBLE, Painter);
  const HWND Later = Child(Parent, {100, 10, 150, 60}, WS_VISIBLE, Painter);
  const HWND Inner = Child(Later, {5, 5, 25, 25}, WS_VISIBLE, Painter);
  Headless::ProcessMessages();
  Paints.clear();
  Doomed = Later;
  RedrawWindow(Parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(Paints[First], 1);
  EXPECT_EQ(Paints[Later] + Paints[Inner], 0);
  EXPECT_FALSE(IsWindow(Later) || IsWindow(Inner));
  ASSERT_TRUE(IsWindow(Fresh));
  EXPECT_TRUE(WindowState().DestroyedInWalk.empty());
  EXPECT_EQ(Paints[Fresh], 0);
  Headless::ProcessMessages();
  EXPECT_EQ(Paints[Fresh], 1);
}

// A window whose procedure is an object's instance has the object's own
// look-ahead run, with that object, once before the window's paint in a
// walk (the first child excepted: nothing paints before it); a plain
// procedure among them has none.
TEST_F(PaintBookkeepingTest, AWalkRunsAnInstanceObjectsLookAheadBeforeItsPaint) {
  const HWND Parent = TopLevel({0, 0, 300, 200}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  std::vector<std::pair<char, int>> Log; // a child's 'L'ook-ahead or 'P'aint
  struct TProbe {
    std::vector<std::pair<char, int>>* Log;
    int Id;
  };
  const TObjectLookAhead LookAhead = [](const void* Object) {
    const auto* Probe = static_cast<const TProbe*>(Object);
    Probe->Log->push_back({'L', Probe->Id});
  };
  constexpr int Plain = 1;
  TProbe Probes[4] = {{&Log, 0}, {&Log, 1}, {&Log, 2}, {&Log, 3}};
  std::vector<WNDPROC> Instances;
  for (int I = 0; I < 4; ++I) {
    const HWND W = Child(Parent, {10 + 60 * I, 10, 60 + 60 * I, 60});
    if (I == Plain) continue;
    Instances.push_back(MakeObjectInstance(
        [&Log, I](HWND W, UINT M, WPARAM WP, LPARAM LP) {
          if (M == WM_PAINT) Log.push_back({'P', I});
          return DefWindowProc(W, M, WP, LP);
        },
        &Probes[I], LookAhead));
    SetWindowLongPtr(W, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Instances.back()));
  }
  Headless::ProcessMessages();
  Log.clear();
  RedrawWindow(Parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  const auto Count = [&](char Kind, int Id) {
    return std::count(Log.begin(), Log.end(), std::pair{Kind, Id});
  };
  const auto Position = [&](char Kind, int Id) {
    return std::find(Log.begin(), Log.end(), std::pair{Kind, Id}) - Log.begin();
  };
  for (int I : {0, 2, 3})
    EXPECT_EQ(Count('P', I), 1) << I;
  for (int I : {2, 3}) {
    EXPECT_EQ(Count('L', I), 1) << I;
    EXPECT_LT(Position('L', I), Position('P', I)) << I;
  }
  EXPECT_EQ(Count('L', Plain), 0);
  DestroyWindow(Parent); // before the instances its children call go
  for (const WNDPROC Instance : Instances)
    FreeObjectInstance(Instance);
}

} // namespace

namespace {

// An erase that a window's instance gives its word on (its method would
// answer it as done and draw nothing) is not sent while the word says so
// and no hook watches sent messages; the paint then finds it done. Without
// the word, with the word saying no, with a send hook, or once another
// procedure replaced the instance, the erase reaches a procedure as before.
TEST_F(PaintBookkeepingTest, AnEraseIsSkippedOnlyOnTheInstancesWordWithNoHookWatching) {
  enum class TWay { Word, NoWord, WordSaysNo, SendHook, Replaced };
  struct TCase {
    const char* Name;
    TWay Way;
    bool Sent;
  };
  const TCase Cases[] = {
      {"the word given", TWay::Word, false},
      {"no word", TWay::NoWord, true},
      {"the word saying no", TWay::WordSaysNo, true},
      {"a hook on sent messages", TWay::SendHook, true},
      {"the instance replaced", TWay::Replaced, true},
  };
  struct TProbe {
    bool Says = true;
    Integer Erases = 0, Asked = 0;
    std::vector<BOOL> PaintErase; // fErase of each paint
  };
  static Integer Hooked;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const HWND W = TopLevel({0, 0, 100, 80});
    TProbe Probe;
    Probe.Says = Case.Way != TWay::WordSaysNo;
    const auto Method = [&Probe](HWND Window, UINT M, WPARAM WP, LPARAM LP) -> LRESULT {
      if (M == WM_ERASEBKGND) {
        ++Probe.Erases;
        return 1;
      }
      if (M == WM_PAINT) {
        PAINTSTRUCT Paint;
        BeginPaint(Window, &Paint);
        Probe.PaintErase.push_back(Paint.fErase);
        EndPaint(Window, &Paint);
        return 0;
      }
      return DefWindowProc(Window, M, WP, LP);
    };
    const TObjectErasesNothing Word = [](const void* Object) {
      auto* P = static_cast<TProbe*>(const_cast<void*>(Object));
      ++P->Asked;
      return P->Says;
    };
    const WNDPROC Instance =
        MakeObjectInstance(Method, &Probe, nullptr, Case.Way == TWay::NoWord ? nullptr : Word);
    SetWindowLongPtr(W, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Instance));
    // The same method, without the word: another procedure for the window.
    const WNDPROC Other = MakeObjectInstance(Method, &Probe);
    if (Case.Way == TWay::Replaced)
      SetWindowLongPtr(W, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Other));
    Headless::ProcessMessages();
    Probe = TProbe{Probe.Says, 0, 0, {}};
    Hooked = 0;
    HHOOK Hook = nullptr;
    if (Case.Way == TWay::SendHook)
      Hook = SetWindowsHookEx(
          WH_CALLWNDPROC,
          [](Integer Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
            if (reinterpret_cast<const CWPSTRUCT*>(LParam)->message == WM_ERASEBKGND) ++Hooked;
            return CallNextHookEx(nullptr, Code, WParam, LParam);
          },
          nullptr, 0);
    // Through the loop, and in a tree's walk.
    InvalidateRect(W, nullptr, 1);
    Headless::ProcessMessages();
    RedrawWindow(W, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (Hook) UnhookWindowsHookEx(Hook);
    EXPECT_EQ(Probe.Erases, Case.Sent ? 2 : 0);
    EXPECT_EQ(Hooked, Case.Way == TWay::SendHook ? 2 : 0);
    // Asked only where it could stand in: with no hook, for its own instance.
    EXPECT_EQ(Probe.Asked, Case.Way == TWay::Word || Case.Way == TWay::WordSaysNo ? 2 : 0);
    // Answered as done either way: the paint has nothing left to erase.
    EXPECT_EQ(Probe.PaintErase, (std::vector<BOOL>{0, 0}));
    DestroyWindow(W);
    FreeObjectInstance(Instance);
    FreeObjectInstance(Other);
  }
}

} // namespace

namespace {

// A window's frame and paint run as its instance's object paints them, in
// place of WM_NCPAINT and a walk's WM_PAINT, while the object takes them
// and no hook watches sent messages; the window is left painted either way.
// An object that declines, none given, a send hook or another procedure in
// the instance's place: the messages reach a procedure as before.
TEST_F(PaintBookkeepingTest, AFrameAndAWalksPaintRunAsTheInstancesObjectPaintsThem) {
  enum class TWay { Takes, Declines, NoPaint, SendHook, Replaced };
  struct TCase {
    const char* Name;
    TWay Way;
  };
  const TCase Cases[] = {
      {"the object takes them", TWay::Takes},    {"the object declines", TWay::Declines},
      {"no paint given", TWay::NoPaint},         {"a hook on sent messages", TWay::SendHook},
      {"the instance replaced", TWay::Replaced},
  };
  struct TProbe {
    HWND Window = nullptr;
    bool Takes = true;
    // What the method took, and what the object was asked and painted.
    Integer Frames = 0, Paints = 0, FramesAsked = 0, PaintsAsked = 0, FramesDone = 0,
            PaintsDone = 0;
  };
  static Integer Hooked;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const HWND Parent = TopLevel({0, 0, 200, 120}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    const HWND W = Child(Parent, {10, 10, 110, 90}, WS_VISIBLE | WS_BORDER);
    TProbe Probe{W, Case.Way != TWay::Declines};
    const auto Method = [&Probe](HWND Window, UINT M, WPARAM WP, LPARAM LP) -> LRESULT {
      if (M == WM_NCPAINT) ++Probe.Frames;
      if (M != WM_PAINT) return DefWindowProc(Window, M, WP, LP);
      ++Probe.Paints;
      PAINTSTRUCT Paint;
      BeginPaint(Window, &Paint);
      EndPaint(Window, &Paint);
      return 0;
    };
    const TObjectPaint Paint = [](void* Object, UINT Message) {
      auto* P = static_cast<TProbe*>(Object);
      ++(Message == WM_NCPAINT ? P->FramesAsked : P->PaintsAsked);
      return P->Takes;
    };
    // What the object does when it takes them: the method's own work.
    const TObjectPaint Painting = [](void* Object, UINT Message) {
      auto* P = static_cast<TProbe*>(Object);
      if (Message == WM_NCPAINT) {
        ++P->FramesAsked, ++P->FramesDone;
        DefWindowProc(P->Window, WM_NCPAINT, 1, 0);
      } else {
        ++P->PaintsAsked, ++P->PaintsDone;
        PAINTSTRUCT Paint;
        BeginPaint(P->Window, &Paint);
        EndPaint(P->Window, &Paint);
      }
      return true;
    };
    const WNDPROC Instance = MakeObjectInstance(Method, &Probe, nullptr, nullptr,
                                                Case.Way == TWay::NoPaint    ? nullptr
                                                : Case.Way == TWay::Declines ? Paint
                                                                             : Painting);
    SetWindowLongPtr(W, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Instance));
    // The same method, without the paint: another procedure for the window.
    const WNDPROC Other = MakeObjectInstance(Method, &Probe);
    if (Case.Way == TWay::Replaced)
      SetWindowLongPtr(W, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Other));
    Headless::ProcessMessages();
    Probe = TProbe{W, Probe.Takes};
    Hooked = 0;
    HHOOK Hook = nullptr;
    if (Case.Way == TWay::SendHook)
      Hook = SetWindowsHookEx(
          WH_CALLWNDPROC,
          [](Integer Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
            const UINT M = reinterpret_cast<const CWPSTRUCT*>(LParam)->message;
            if (M == WM_PAINT || M == WM_NCPAINT) ++Hooked;
            return CallNextHookEx(nullptr, Code, WParam, LParam);
          },
          nullptr, 0);
    // Through the loop (whose paint comes as a message), and in a tree's walk.
    RedrawWindow(W, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    Headless::ProcessMessages();
    RedrawWindow(Parent, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (Hook) UnhookWindowsHookEx(Hook);
    const bool Taken = Case.Way == TWay::Takes;
    EXPECT_EQ(Probe.Frames, Taken ? 0 : 2);
    EXPECT_EQ(Probe.Paints, Taken ? 1 : 2);
    EXPECT_EQ(Probe.FramesDone, Taken ? 2 : 0);
    EXPECT_EQ(Probe.PaintsDone, Taken ? 1 : 0);
    EXPECT_EQ(Hooked, Case.Way == TWay::SendHook ? 4 : 0);
    // Asked only where it could stand in: with no hook, for its own instance.
    const bool Asked = Taken || Case.Way == TWay::Declines;
    EXPECT_EQ(Probe.FramesAsked, Asked ? 2 : 0);
    EXPECT_EQ(Probe.PaintsAsked, Asked ? 1 : 0);
    EXPECT_EQ(GetUpdateRect(W, nullptr, 0), 0);
    DestroyWindow(Parent);
    FreeObjectInstance(Instance);
    FreeObjectInstance(Other);
  }
}

} // namespace
