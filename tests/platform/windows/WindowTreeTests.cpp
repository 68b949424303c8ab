#include <cstring>
#include <limits>
#include <random>
#include <set>

#include "WindowsTestSupport.h"

namespace {

using WindowTreeTest = WindowTest;

TEST_F(WindowTreeTest, CreationSendsItsMessagesInOrder) {
  HWND Top = TopLevel({10, 10, 210, 110}, WS_OVERLAPPEDWINDOW);
  ASSERT_TRUE(IsWindow(Top));
  EXPECT_EQ(Messages(Top, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                           WM_MOVE, WM_SHOWWINDOW}),
            (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                               WM_MOVE}));
  MessageLog().clear();
  HWND C = Child(Top, {0, 0, 50, 50});
  EXPECT_EQ(Trace({WM_NCCREATE, WM_CREATE, WM_PARENTNOTIFY, WM_SHOWWINDOW}),
            (std::vector<std::pair<HWND, UINT>>{
                {C, WM_NCCREATE}, {C, WM_CREATE}, {Top, WM_PARENTNOTIFY}, {C, WM_SHOWWINDOW}}));
  char Text[16];
  EXPECT_EQ(GetWindowText(Top, Text, sizeof Text), 3);
  EXPECT_STREQ(Text, "Top");
}

TEST_F(WindowTreeTest, DestructionGoesDownWithDestroyAndUpWithNcDestroy) {
  HWND Top = TopLevel({0, 0, 200, 200});
  HWND A = Child(Top, {0, 0, 50, 50});
  HWND A1 = Child(A, {0, 0, 10, 10});
  HWND B = Child(Top, {60, 0, 100, 50});
  HWND Owned =
      CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 10, 10, Top, nullptr, nullptr, nullptr);
  MessageLog().clear();
  EXPECT_TRUE(DestroyWindow(Top));
  const auto Seen = Trace({WM_DESTROY, WM_NCDESTROY});
  const std::vector<std::pair<HWND, UINT>> Expected{
      {Owned, WM_DESTROY}, {Owned, WM_NCDESTROY}, {Top, WM_DESTROY},  {A, WM_DESTROY},
      {A1, WM_DESTROY},    {B, WM_DESTROY},       {A1, WM_NCDESTROY}, {A, WM_NCDESTROY},
      {B, WM_NCDESTROY},   {Top, WM_NCDESTROY}};
  EXPECT_EQ(Seen, Expected);
  for (HWND W : {Top, A, A1, B, Owned})
    EXPECT_FALSE(IsWindow(W));
}

TEST_F(WindowTreeTest, CreationRefusedByTheWindowLeavesNoWindow) {
  for (UINT Refused : {WM_NCCREATE, WM_CREATE}) {
    MessageLog().clear();
    HWND W = TopLevel({0, 0, 10, 10}, WS_POPUP,
                      [Refused](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
                        if (M == Refused) return Refused == WM_CREATE ? -1 : 0;
                        return std::nullopt;
                      });
    EXPECT_EQ(W, nullptr);
    ASSERT_FALSE(MessageLog().empty());
    EXPECT_FALSE(IsWindow(MessageLog().front().Window));
    EXPECT_EQ(MessageLog().back().Message, UINT(WM_NCDESTROY));
  }
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(Child(reinterpret_cast<HWND>(std::intptr_t(0x12345)), {0, 0, 1, 1}), nullptr);
}

TEST_F(WindowTreeTest, StaleAndInventedHandlesAnswerZero) {
  HWND Gone = TopLevel({0, 0, 10, 10});
  DestroyWindow(Gone);
  HWND Reused = TopLevel({0, 0, 10, 10}); // takes the freed slot
  EXPECT_NE(Reused, Gone);
  const HWND Invented = reinterpret_cast<HWND>(std::intptr_t(0x7777777));
  for (HWND W : {Gone, Invented}) {
    RECT R{1, 2, 3, 4};
    EXPECT_FALSE(IsWindow(W));
    EXPECT_FALSE(GetWindowRect(W, &R));
    EXPECT_EQ(R, (RECT{1, 2, 3, 4}));
    EXPECT_EQ(SendMessage(W, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessage(W, WM_USER, 0, 0));
    EXPECT_FALSE(SetWindowPos(W, nullptr, 0, 0, 5, 5, 0));
    EXPECT_FALSE(ShowWindow(W, SW_SHOW));
    EXPECT_FALSE(DestroyWindow(W));
    EXPECT_EQ(GetParent(W), nullptr);
    EXPECT_EQ(GetWindowLongPtr(W, GWL_STYLE), 0);
    EXPECT_EQ(SetWindowLongPtr(W, GWLP_USERDATA, 5), 0);
    EXPECT_EQ(GetDC(W), nullptr);
    EXPECT_FALSE(InvalidateRect(W, nullptr, 1));
    EXPECT_EQ(SetFocus(W), nullptr);
    EXPECT_EQ(SetCapture(W), nullptr);
    EXPECT_EQ(SetTimer(W, 1, 10, nullptr), 0u);
    EXPECT_FALSE(IsChild(Reused, W));
    EXPECT_EQ(SetParent(W, Reused), nullptr);
  }
  EXPECT_TRUE(IsWindow(Reused));
}

TEST_F(WindowTreeTest, WindowDestroyedInsideItsOwnHandlerIsSafe) {
  HWND Top = TopLevel({0, 0, 100, 100});
  int After = 0;
  HWND Victim = Child(Top, {0, 0, 50, 50}, WS_VISIBLE,
                      [&](HWND W, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
                        if (M == WM_USER) {
                          DestroyWindow(W);
                          DestroyWindow(W); // a second time answers 0
                          ++After;
                          return 7;
                        }
                        if (M == WM_LBUTTONDOWN) {
                          DestroyWindow(GetParent(W)); // the whole tree, from inside a child
                          return 0;
                        }
                        return std::nullopt;
                      });
  EXPECT_EQ(SendMessage(Victim, WM_USER, 0, 0), 7);
  EXPECT_EQ(After, 1);
  EXPECT_FALSE(IsWindow(Victim));
  HWND Second = Child(Top, {0, 0, 50, 50}, WS_VISIBLE,
                      [](HWND W, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
                        if (M == WM_LBUTTONDOWN) {
                          PostMessage(W, WM_USER + 1, 0, 0); // dropped: its window goes first
                          DestroyWindow(GetParent(W));
                        }
                        return std::nullopt;
                      });
  Headless::Click(10, 10);
  EXPECT_FALSE(IsWindow(Top));
  EXPECT_FALSE(IsWindow(Second));
  EXPECT_EQ(Messages(Second, {WM_USER + 1}).size(), 0u);
}

LRESULT Subclass(HWND W, UINT M, WPARAM WP, LPARAM LP);
WNDPROC Original = nullptr;

LRESULT Subclass(HWND W, UINT M, WPARAM WP, LPARAM LP) {
  if (M == WM_USER) return 42;
  return CallWindowProc(Original, W, M, WP, LP);
}

TEST_F(WindowTreeTest, SubclassingChainsThroughCallWindowProc) {
  HWND W = TopLevel({0, 0, 10, 10}, WS_POPUP,
                    [](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
                      if (M == WM_USER || M == WM_USER + 1) return 1;
                      return std::nullopt;
                    });
  Original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(W, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  EXPECT_EQ(Original, RecorderProc);
  EXPECT_EQ(SendMessage(W, WM_USER, 0, 0), 42);
  EXPECT_EQ(SendMessage(W, WM_USER + 1, 0, 0), 1);
  // An object's method as procedure, over the subclass.
  int Calls = 0;
  const WNDPROC Previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(W, GWLP_WNDPROC));
  const WNDPROC Instance = MakeObjectInstance([&](HWND H, UINT M, WPARAM WP, LPARAM LP) {
    ++Calls;
    return M == WM_USER + 2 ? LRESULT(99) : CallWindowProc(Previous, H, M, WP, LP);
  });
  SetWindowLongPtr(W, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Instance));
  EXPECT_EQ(SendMessage(W, WM_USER + 2, 0, 0), 99);
  EXPECT_EQ(SendMessage(W, WM_USER, 0, 0), 42);
  EXPECT_EQ(Calls, 2);
  EXPECT_EQ(CallWindowProc(Instance, W, WM_USER + 2, 0, 0), 99);
  SetWindowLongPtr(W, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Previous));
  FreeObjectInstance(Instance);
  EXPECT_FALSE(IsObjectInstance(Instance));
  EXPECT_EQ(ObjectInstanceMethod(Instance), nullptr); // though it was the last one called
  // A freed token is no code address: calling it answers 0.
  EXPECT_EQ(CallWindowProc(Instance, W, WM_USER + 2, 0, 0), 0);
}

TEST_F(WindowTreeTest, TreeQueriesAndZOrder) {
  HWND Top = TopLevel({0, 0, 300, 300});
  HWND First = Child(Top, {0, 0, 10, 10});
  HWND Second = Child(Top, {0, 0, 10, 10});
  HWND Grand = Child(Second, {0, 0, 5, 5});
  HWND Popup =
      CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 5, 5, Grand, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindow(Top, GW_CHILD), First); // children keep creation order
  EXPECT_EQ(GetWindow(First, GW_HWNDNEXT), Second);
  EXPECT_EQ(GetParent(Grand), Second);
  EXPECT_EQ(GetParent(Popup), Top); // the owner: the root of the given window
  EXPECT_EQ(GetWindow(Popup, GW_OWNER), Top);
  EXPECT_EQ(GetAncestor(Grand, GA_ROOT), Top);
  EXPECT_EQ(GetAncestor(Top, GA_PARENT), GetDesktopWindow());
  EXPECT_TRUE(IsChild(Top, Grand));
  EXPECT_FALSE(IsChild(Top, Popup));
  SetWindowPos(Second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(Top, GW_CHILD), Second);
  SetWindowPos(Second, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(First, GW_HWNDLAST), Second);
  // Re-parenting: the grandchild moves up, a top-level becomes a child.
  EXPECT_EQ(SetParent(Grand, Top), Second);
  EXPECT_TRUE(IsChild(Top, Grand));
  EXPECT_FALSE(IsChild(Second, Grand));
  EXPECT_EQ(SetParent(Top, Grand), nullptr); // no cycles
  std::vector<HWND> Enumerated;
  EnumChildWindows(
      Top,
      [](HWND W, LPARAM P) {
        reinterpret_cast<std::vector<HWND>*>(P)->push_back(W);
        return BOOL(1);
      },
      reinterpret_cast<LPARAM>(&Enumerated));
  EXPECT_EQ(Enumerated.size(), 3u);
}

TEST_F(WindowTreeTest, NonClientAreaAndCoordinateMapping) {
  struct TCase {
    DWORD Style;
    DWORD ExStyle;
    RECT Client; // in a 200 x 100 window
  };
  const TCase Cases[] = {
      {WS_POPUP, 0, {0, 0, 200, 100}},
      {WS_POPUP | WS_BORDER, 0, {1, 1, 199, 99}},
      {WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, {3, 3, 197, 97}},
      {WS_POPUP | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL, 0, {4, 4, 180, 80}},
      {WS_OVERLAPPED | WS_CAPTION, 0, {3, 22, 197, 97}},
      {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 19, 197, 97}},
  };
  for (const TCase& C : Cases) {
    HWND W = TopLevel({10, 20, 210, 120}, C.Style, nullptr, C.ExStyle);
    RECT Client, Window;
    GetClientRect(W, &Client);
    EXPECT_EQ(Client.Width(), C.Client.Width()) << C.Style;
    EXPECT_EQ(Client.Height(), C.Client.Height()) << C.Style;
    POINT P{0, 0};
    ClientToScreen(W, &P);
    EXPECT_EQ(P, (POINT{10 + C.Client.Left, 20 + C.Client.Top}));
    ScreenToClient(W, &P);
    EXPECT_EQ(P, (POINT{0, 0}));
    RECT Adjusted = C.Client;
    OffsetRect(&Adjusted, 10, 20);
    AdjustWindowRectEx(&Adjusted, GetWindowLong(W, GWL_STYLE), 0,
                       DWORD(GetWindowLong(W, GWL_EXSTYLE)));
    GetWindowRect(W, &Window);
    EXPECT_EQ(Adjusted, Window);
    DestroyWindow(W);
  }
  HWND Top = TopLevel({100, 100, 300, 300}, WS_POPUP | WS_BORDER | WS_VISIBLE);
  HWND C = Child(Top, {10, 20, 60, 70}, WS_VISIBLE | WS_BORDER);
  POINT Pts[2] = {{0, 0}, {5, 5}};
  EXPECT_EQ(MapWindowPoints(C, nullptr, Pts, 2), Integer(MAKELONG(112, 122)));
  EXPECT_EQ(Pts[0], (POINT{112, 122}));
  MapWindowPoints(nullptr, Top, Pts, 1);
  EXPECT_EQ(Pts[0], (POINT{11, 21}));
}

TEST_F(WindowTreeTest, HitTestingHonoursTransparencyVisibilityAndEnablement) {
  HWND Top = TopLevel({0, 0, 200, 200});
  HWND Below = Child(Top, {10, 10, 110, 110});
  HWND Above = Child(Top, {10, 10, 110, 110}, WS_VISIBLE,
                     [](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
                       if (M == WM_NCHITTEST) return HTTRANSPARENT;
                       return std::nullopt;
                     });
  SetWindowPos(Above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(WindowFromPoint({50, 50}), Below);
  EXPECT_EQ(ChildWindowFromPoint(Top, {50, 50}), Above); // no hit test there
  EXPECT_EQ(WindowFromPoint({150, 150}), Top);
  EnableWindow(Below, 0);
  EXPECT_EQ(WindowFromPoint({50, 50}), Top);
  EXPECT_EQ(ChildWindowFromPointEx(Top, {50, 50}, CWP_SKIPDISABLED | CWP_SKIPINVISIBLE), Above);
  ShowWindow(Above, SW_HIDE);
  EXPECT_EQ(ChildWindowFromPointEx(Top, {50, 50}, CWP_SKIPDISABLED | CWP_SKIPINVISIBLE), Top);
  EXPECT_EQ(WindowFromPoint({500, 500}), nullptr);
  // A window region cuts the hit area.
  SetWindowRgn(Top, CreateEllipticRgn(0, 0, 200, 200), 1);
  EXPECT_EQ(WindowFromPoint({2, 2}), nullptr);
  EXPECT_EQ(WindowFromPoint({100, 190}), Top);
}

// The window under a screen point as a walk of every child, front first,
// through the public calls finds it; Transparent answer HTTRANSPARENT.
HWND WalkedWindowAt(HWND W, POINT P, const std::set<HWND>& Transparent) {
  POINT Client = P;
  ScreenToClient(W, &Client);
  RECT Area;
  GetClientRect(W, &Area);
  if (Client.X >= 0 && Client.Y >= 0 && Client.X < Area.Right && Client.Y < Area.Bottom)
    for (HWND C = GetWindow(W, GW_CHILD); C; C = GetWindow(C, GW_HWNDNEXT)) {
      const LONG Style = GetWindowLong(C, GWL_STYLE);
      RECT R;
      GetWindowRect(C, &R);
      if (!(Style & WS_VISIBLE) || (Style & WS_DISABLED) || P.X < R.Left || P.Y < R.Top ||
          P.X >= R.Right || P.Y >= R.Bottom)
        continue;
      HRGN Shape = CreateRectRgn(0, 0, 0, 0);
      const bool Outside =
          GetWindowRgn(C, Shape) != ERROR && !PtInRegion(Shape, P.X - R.Left, P.Y - R.Top);
      DeleteObject(Shape);
      if (Outside) continue;
      if (HWND Found = WalkedWindowAt(C, P, Transparent)) return Found;
    }
  return Transparent.contains(W) ? nullptr : W;
}

TEST_F(WindowTreeTest, HitTestingAmongManyChildrenFollowsEveryChangeOfTheTree) {
  // Two levels of many overlapping children (a level with many is looked up
  // through an index): every point must find what a walk of the tree finds,
  // after moves, resizes, restacking, hiding, disabling, shapes, reparenting,
  // creation and destruction.
  HWND Top = TopLevel({0, 0, 400, 300});
  HWND Nest = Child(Top, {200, 150, 380, 290});
  std::vector<HWND> Kids;
  std::set<HWND> Transparent;
  const THandler SeeThrough = [](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M == WM_NCHITTEST) return HTTRANSPARENT;
    return std::nullopt;
  };
  for (int I = 0; I < 90; ++I) {
    const bool Clear = I % 13 == 5;
    const bool Nested = I % 2;
    const TRect R = Nested ? Bounds((I % 9) * 20, (I / 2 % 6) * 22, 30, 28)
                           : Bounds((I % 15) * 25, (I / 15) * 45, 40, 50);
    HWND C = Child(Nested ? Nest : Top, R, I % 11 == 4 ? WS_VISIBLE | WS_DISABLED : WS_VISIBLE,
                   Clear ? SeeThrough : nullptr);
    if (Clear) Transparent.insert(C);
    Kids.push_back(C);
  }
  std::mt19937 Random(7);
  const auto Pick = [&](int N) { return int(Random() % unsigned(N)); };
  const auto Check = [&](int Step) {
    for (int Y = -3; Y < 305; Y += 7)
      for (int X = -3; X < 405; X += 7)
        ASSERT_EQ(WindowFromPoint({X, Y}), X >= 0 && Y >= 0 && X < 400 && Y < 300
                                               ? WalkedWindowAt(Top, {X, Y}, Transparent)
                                               : nullptr)
            << "step " << Step << " at " << X << "," << Y;
  };
  Check(-1);
  constexpr UINT Keep = SWP_NOACTIVATE;
  for (int Step = 0; Step < 80; ++Step) {
    HWND C = Kids[std::size_t(Pick(int(Kids.size())))];
    switch (Pick(9)) {
    case 0:
      SetWindowPos(C, nullptr, Pick(380) - 20, Pick(280) - 20, 0, 0,
                   Keep | SWP_NOSIZE | SWP_NOZORDER);
      break;
    case 1:
      SetWindowPos(C, nullptr, 0, 0, 1 + Pick(150), 1 + Pick(120),
                   Keep | SWP_NOMOVE | SWP_NOZORDER);
      break;
    case 2: {
      const HWND Places[] = {HWND_TOP, HWND_BOTTOM, Kids[std::size_t(Pick(int(Kids.size())))]};
      SetWindowPos(C, Places[Pick(3)], 0, 0, 0, 0, Keep | SWP_NOMOVE | SWP_NOSIZE);
      break;
    }
    case 3:
      ShowWindow(C, IsWindowVisible(C) ? SW_HIDE : SW_SHOWNA);
      break;
    case 4:
      EnableWindow(C, !IsWindowEnabled(C));
      break;
    case 5:
      SetWindowRgn(C, Pick(2) ? CreateEllipticRgn(0, 0, 40, 40) : nullptr, 0);
      break;
    case 6:
      SetParent(C, GetParent(C) == Top ? Nest : Top);
      break;
    case 7:
      if (Kids.size() > 40) {
        DestroyWindow(C);
        std::erase(Kids, C);
      }
      break;
    default:
      Kids.push_back(
          Child(Pick(2) ? Top : Nest, {Pick(360), Pick(260), Pick(360) + 30, Pick(260) + 30}));
    }
    Check(Step);
    if (HasFatalFailure()) return;
  }
}

TEST_F(WindowTreeTest, SetWindowPosAndShowWindowFlags) {
  HWND W = TopLevel({0, 0, 100, 100}, WS_POPUP,
                    [](HWND, UINT M, WPARAM, LPARAM L) -> std::optional<LRESULT> {
                      if (M == WM_WINDOWPOSCHANGING) {
                        auto* Pos = reinterpret_cast<WINDOWPOS*>(L);
                        Pos->cx = std::min(Pos->cx, 150); // a size limit
                      }
                      return std::nullopt;
                    });
  MessageLog().clear();
  SetWindowPos(W, nullptr, 5, 6, 300, 50, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT R;
  GetWindowRect(W, &R);
  EXPECT_EQ(R, (RECT{5, 6, 155, 56}));
  EXPECT_EQ(Messages(W, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}));
  MessageLog().clear();
  SetWindowPos(W, nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Messages(W, {WM_SIZE, WM_MOVE}), (std::vector<UINT>{WM_MOVE}));
  // Shown without activation, then with it.
  EXPECT_FALSE(ShowWindow(W, SW_SHOWNA));
  EXPECT_TRUE(IsWindowVisible(W));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_TRUE(ShowWindow(W, SW_SHOW));
  EXPECT_EQ(GetActiveWindow(), W);
  EXPECT_TRUE(ShowWindow(W, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(W));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  SetWindowPos(W, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  EXPECT_TRUE(GetWindowLong(W, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  HWND Other = TopLevel({0, 0, 10, 10});
  EXPECT_EQ(GetTopWindow(nullptr), W); // top-most stays above the newly active window
  EXPECT_EQ(GetActiveWindow(), Other);
}

TEST_F(WindowTreeTest, ExtremeGeometryIsClampedAndLateChildrenGoWithTheirParent) {
  HWND W = TopLevel({0, 0, 10, 10}, WS_POPUP);
  const Integer Big = std::numeric_limits<Integer>::max();
  SetWindowPos(W, nullptr, Big, -Big, Big, Big, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT R;
  GetWindowRect(W, &R);
  EXPECT_GT(R.Left, 0);
  EXPECT_LT(R.Top, 0);
  EXPECT_GE(R.Width(), 0);
  POINT P{Big / 2, Big / 2};
  EXPECT_TRUE(ScreenToClient(W, &P));
  HWND Late = nullptr;
  HWND Parent = TopLevel({0, 0, 50, 50}, WS_POPUP,
                         [&](HWND H, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
                           if (M == WM_DESTROY) Late = Child(H, {0, 0, 5, 5});
                           return std::nullopt;
                         });
  DestroyWindow(Parent);
  EXPECT_NE(Late, nullptr);
  EXPECT_FALSE(IsWindow(Late));
}

TEST_F(WindowTreeTest, LongsStylesAndText) {
  HWND W = TopLevel({0, 0, 10, 10}, WS_POPUP);
  EXPECT_EQ(SetWindowLongPtr(W, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(GetWindowLongPtr(W, GWLP_USERDATA), 1234);
  MessageLog().clear();
  SetWindowLong(W, GWL_STYLE, LONG(WS_POPUP | WS_BORDER));
  EXPECT_EQ(Messages(W, {WM_STYLECHANGING, WM_STYLECHANGED}),
            (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  EXPECT_EQ(DWORD(GetWindowLong(W, GWL_STYLE)) & WS_BORDER, WS_BORDER);
  SetWindowText(W, "Жёлтый");
  EXPECT_EQ(GetWindowTextLength(W), 12);
  char Small[6];
  EXPECT_EQ(GetWindowText(W, Small, sizeof Small), 4); // never half a letter
  EXPECT_STREQ(Small, "Жё");
  EXPECT_TRUE(EnableWindow(W, 0) == 0);
  EXPECT_FALSE(IsWindowEnabled(W));
  EXPECT_TRUE(EnableWindow(W, 1));
  EXPECT_EQ(Messages(W, {WM_ENABLE}).size(), 2u);
}

} // namespace
