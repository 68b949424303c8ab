#include <algorithm>
#include <iterator>

#include "WindowsTestSupport.h"
#include "platform/windows/Input.h"

namespace {

using InputTest = WindowTest;

std::vector<TLogged> Mouse(HWND W) {
  std::vector<TLogged> Out;
  for (const TLogged& L : MessageLog())
    if (L.Window == W && ((L.Message >= WM_MOUSEFIRST && L.Message <= WM_MOUSELAST) ||
                          (L.Message >= WM_NCMOUSEMOVE && L.Message <= WM_NCMBUTTONDBLCLK)))
      Out.push_back(L);
  return Out;
}

TEST_F(InputTest, MouseMessagesCarryClientPointsAndKeyState) {
  HWND Top = TopLevel({100, 100, 300, 300}, WS_POPUP | WS_VISIBLE | WS_BORDER);
  HWND C = Child(Top, {10, 20, 110, 120});
  Headless::ProcessMessages();
  MessageLog().clear();
  Headless::MoveMouse(150, 150);
  Headless::WithKey(VK_SHIFT, [] { Headless::PressMouse(0); });
  Headless::ReleaseMouse(0);
  Headless::MoveMouse(100, 100); // the parent's border
  const auto Got = Mouse(C);
  ASSERT_EQ(Got.size(), 3u);
  EXPECT_EQ(Got[0].Message, UINT(WM_MOUSEMOVE));
  EXPECT_EQ(Got[0].LParam, MAKELPARAM(39, 29));
  EXPECT_EQ(Got[1].Message, UINT(WM_LBUTTONDOWN));
  EXPECT_EQ(Got[1].WParam, WPARAM(MK_LBUTTON | MK_SHIFT));
  EXPECT_EQ(Got[2].Message, UINT(WM_LBUTTONUP));
  EXPECT_EQ(Got[2].WParam, 0u);
  const auto Frame = Mouse(Top);
  ASSERT_FALSE(Frame.empty());
  EXPECT_EQ(Frame.back().Message, UINT(WM_NCMOUSEMOVE));
  EXPECT_EQ(Frame.back().WParam, WPARAM(HTBORDER));
  EXPECT_EQ(Frame.back().LParam, MAKELPARAM(100, 100));
  POINT P;
  GetCursorPos(&P);
  EXPECT_EQ(P, (POINT{100, 100}));
}

// Each button's press and release, another button held and Control down:
// the key state is the taken message's, with the event's own button in it.
TEST_F(InputTest, MouseKeyStateNamesEveryButtonHeld) {
  HWND Top = TopLevel({0, 0, 300, 300}, WS_POPUP | WS_VISIBLE);
  Headless::MoveMouse(50, 50);
  const WPARAM Flag[3] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
  const UINT Down[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  for (Integer Button = 0; Button < 3; ++Button) {
    SCOPED_TRACE(Button);
    const Integer Held = (Button + 1) % 3;
    Headless::WithKey(VK_CONTROL, [&] {
      Headless::PressMouse(Held);
      MessageLog().clear();
      Headless::PressMouse(Button);
      Headless::MoveMouse(60, 50);
      Headless::ReleaseMouse(Button);
      Headless::ReleaseMouse(Held);
    });
    const auto Got = Mouse(Top);
    ASSERT_EQ(Got.size(), 4u);
    EXPECT_EQ(Got[0].Message, Down[Button]);
    EXPECT_EQ(Got[0].WParam, Flag[Button] | Flag[Held] | MK_CONTROL);
    EXPECT_EQ(Got[1].Message, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(Got[1].WParam, Flag[Button] | Flag[Held] | MK_CONTROL);
    EXPECT_EQ(Got[2].Message, Down[Button] + 1);
    EXPECT_EQ(Got[2].WParam, Flag[Held] | MK_CONTROL);
    EXPECT_EQ(Got[3].Message, Down[Held] + 1);
    EXPECT_EQ(Got[3].WParam, MK_CONTROL);
    Headless::MoveMouse(50, 50);
  }
}

TEST_F(InputTest, CaptureTakesEveryMouseMessageUntilReleased) {
  HWND Top = TopLevel({0, 0, 300, 300});
  HWND A = Child(Top, {0, 0, 100, 100});
  HWND B = Child(Top, {150, 150, 250, 250});
  Headless::ProcessMessages();
  EXPECT_EQ(SetCapture(A), nullptr);
  MessageLog().clear();
  Headless::MoveMouse(200, 200);
  auto Got = Mouse(A);
  ASSERT_EQ(Got.size(), 1u);
  EXPECT_EQ(Got[0].LParam, MAKELPARAM(200, 200));
  EXPECT_TRUE(Mouse(B).empty());
  Headless::MoveMouse(-5, 10); // off every window, still captured
  EXPECT_EQ(Mouse(A).back().LParam, MAKELPARAM(-5, 10));
  EXPECT_EQ(SetCapture(B), A);
  EXPECT_EQ(Trace({WM_CAPTURECHANGED}),
            (std::vector<std::pair<HWND, UINT>>{{A, WM_CAPTURECHANGED}}));
  EXPECT_EQ(MessageLog().back().LParam, reinterpret_cast<LPARAM>(B));
  // Disabling the capture window cancels its mode: the default releases capture.
  MessageLog().clear();
  EnableWindow(B, 0);
  EXPECT_EQ(Messages(B, {WM_CANCELMODE, WM_CAPTURECHANGED, WM_ENABLE}),
            (std::vector<UINT>{WM_CANCELMODE, WM_CAPTURECHANGED, WM_ENABLE}));
  EXPECT_EQ(GetCapture(), nullptr);
  SetCapture(A);
  DestroyWindow(A);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, DoubleClicksFollowClassTimeAndDistance) {
  struct TCase {
    const char* Class;
    std::int64_t Gap;
    Integer Shift;
    UINT Second;
  };
  const TCase Cases[] = {
      {"Recorder", 100, 0, WM_LBUTTONDBLCLK}, {"Recorder", 500, 2, WM_LBUTTONDBLCLK},
      {"Recorder", 501, 0, WM_LBUTTONDOWN},   {"Recorder", 100, 3, WM_LBUTTONDOWN},
      {"Plain", 100, 0, WM_LBUTTONDOWN},
  };
  for (const TCase& C : Cases) {
    HWND W = TopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, nullptr, 0, C.Class);
    Headless::ProcessMessages();
    MessageLog().clear();
    Headless::Click(50, 50);
    Headless::Advance(C.Gap);
    Headless::Click(50 + C.Shift, 50);
    Headless::Click(50 + C.Shift, 50); // a third click starts again
    EXPECT_EQ(Messages(W, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, C.Second,
                                 C.Second == WM_LBUTTONDBLCLK || C.Class == std::string("Plain")
                                     ? UINT(WM_LBUTTONDOWN)
                                     : UINT(WM_LBUTTONDBLCLK)}))
        << C.Class << " " << C.Gap << " " << C.Shift;
    DestroyWindow(W);
    Headless::Advance(1000);
  }
  // The frame double-clicks whatever the class.
  HWND Framed =
      TopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE | WS_DLGFRAME, nullptr, 0, "Plain");
  Headless::ProcessMessages();
  MessageLog().clear();
  Headless::DoubleClick(1, 50);
  EXPECT_EQ(Messages(Framed, {WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}),
            (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}));
}

TEST_F(InputTest, FocusAndActivationOrder) {
  HWND First = TopLevel({0, 0, 100, 100});
  HWND Edit = Child(First, {10, 10, 50, 50});
  SetFocus(Edit);
  HWND Second = TopLevel({200, 0, 300, 100}, WS_POPUP);
  Headless::ProcessMessages();
  MessageLog().clear();
  ShowWindow(Second, SW_SHOW);
  const std::vector<UINT> Wanted{WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS};
  EXPECT_EQ(Trace(Wanted), (std::vector<std::pair<HWND, UINT>>{{First, WM_NCACTIVATE},
                                                               {First, WM_ACTIVATE},
                                                               {Second, WM_NCACTIVATE},
                                                               {Second, WM_ACTIVATE},
                                                               {Edit, WM_KILLFOCUS},
                                                               {Second, WM_SETFOCUS}}));
  EXPECT_EQ(GetFocus(), Second);
  // Focus set on a window of an inactive top-level activates it first.
  MessageLog().clear();
  SetFocus(Edit);
  EXPECT_EQ(GetActiveWindow(), First);
  EXPECT_EQ(Trace(Wanted), (std::vector<std::pair<HWND, UINT>>{{Second, WM_NCACTIVATE},
                                                               {Second, WM_ACTIVATE},
                                                               {First, WM_NCACTIVATE},
                                                               {First, WM_ACTIVATE},
                                                               {Second, WM_KILLFOCUS},
                                                               {Edit, WM_SETFOCUS}}));
  EXPECT_EQ(MessageLog().back().WParam, reinterpret_cast<WPARAM>(Second));
  // A click on the other window activates it; the application's state is told to all.
  MessageLog().clear();
  Headless::Click(250, 50);
  EXPECT_EQ(GetActiveWindow(), Second);
  EXPECT_EQ(Messages(Second, {WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}),
            (std::vector<UINT>{WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}));
  MessageLog().clear();
  SetApplicationActive(false);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(Messages(First, {WM_ACTIVATEAPP}).size(), 1u);
  SetApplicationActive(true);
  EXPECT_EQ(GetActiveWindow(), Second);
  // Hiding the active window activates another; destroying the focus clears it.
  ShowWindow(Second, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), First);
  SetFocus(Edit);
  DestroyWindow(Edit);
  EXPECT_EQ(GetFocus(), nullptr);
}

// A disabled window, or one inside a disabled window, cannot take the focus:
// SetFocus answers nil and the focus stays where it was (disabling a window
// takes the focus out of it).
TEST_F(InputTest, DisabledWindowsRefuseTheFocus) {
  HWND Top = TopLevel({0, 0, 200, 100});
  HWND Panel = Child(Top, {0, 0, 150, 100});
  HWND Edit = Child(Panel, {10, 10, 50, 50});
  HWND Other = Child(Top, {160, 10, 190, 50});
  struct TCase {
    HWND Disabled, Target, FocusAfter;
  };
  for (const TCase& C : {TCase{Top, Top, nullptr}, TCase{Top, Edit, nullptr},
                         TCase{Panel, Edit, Other}, TCase{Edit, Edit, Other}}) {
    SetFocus(Other);
    EnableWindow(C.Disabled, 0);
    MessageLog().clear();
    EXPECT_EQ(SetFocus(C.Target), nullptr);
    EXPECT_EQ(GetFocus(), C.FocusAfter);
    EXPECT_TRUE(Messages(C.Target, {WM_SETFOCUS}).empty());
    EnableWindow(C.Disabled, 1);
  }
  EXPECT_EQ(SetFocus(Edit), Other);
  EXPECT_EQ(GetFocus(), Edit);
}

// A window that its top-level window's activation hides (a popup closing as
// its owner loses the focus) does not take the focus it was being given:
// SetFocus answers nil and the focus stays where the handlers left it.
TEST_F(InputTest, AWindowHiddenByItsActivationRefusesTheFocus) {
  HWND Main = TopLevel({0, 0, 200, 100});
  HWND Edit = Child(Main, {10, 10, 50, 50});
  bool HideWhenActivated = false;
  HWND Popup = TopLevel({0, 100, 100, 200}, WS_POPUP | WS_VISIBLE,
                        [&](HWND W, UINT M, WPARAM WP, LPARAM) -> std::optional<LRESULT> {
                          if (M == WM_ACTIVATE && LOWORD(WP) != WA_INACTIVE && HideWhenActivated)
                            ShowWindow(W, SW_HIDE);
                          return std::nullopt;
                        });
  HWND List = Child(Popup, {0, 0, 100, 100});
  SetFocus(Edit);
  ASSERT_EQ(GetActiveWindow(), Main);
  HideWhenActivated = true;
  MessageLog().clear();
  EXPECT_EQ(SetFocus(List), nullptr);
  EXPECT_FALSE(IsWindowVisible(Popup));
  EXPECT_NE(GetFocus(), List);
  EXPECT_TRUE(Messages(List, {WM_SETFOCUS}).empty());
}

// The window losing the focus already sees the new focus; when its handler
// moves the focus on, the window passed over hears nothing.
TEST_F(InputTest, TheLosingWindowSeesTheNewFocus) {
  HWND Top = TopLevel({0, 0, 200, 100});
  HWND Elsewhere = Child(Top, {150, 10, 190, 50});
  HWND SeenInKill = nullptr;
  bool MoveOn = false;
  HWND Losing = Child(Top, {10, 10, 50, 50}, WS_VISIBLE,
                      [&](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
                        if (M != WM_KILLFOCUS) return std::nullopt;
                        SeenInKill = GetFocus();
                        if (MoveOn) SetFocus(Elsewhere);
                        return 0;
                      });
  HWND Gaining = Child(Top, {60, 10, 100, 50});
  for (bool Move : {false, true}) {
    SetFocus(Losing);
    Headless::ProcessMessages();
    MoveOn = Move;
    MessageLog().clear();
    SetFocus(Gaining);
    EXPECT_EQ(SeenInKill, Gaining) << Move;
    EXPECT_EQ(GetFocus(), Move ? Elsewhere : Gaining) << Move;
    EXPECT_EQ(Messages(Gaining, {WM_SETFOCUS}).size(), Move ? 0u : 1u) << Move;
    MoveOn = false;
  }
}

TEST_F(InputTest, KeysGoToTheFocusWithTheirState) {
  HWND Top = TopLevel({0, 0, 100, 100});
  HWND Edit = Child(Top, {0, 0, 50, 50});
  SHORT ShiftDuringKey = 0;
  Handlers()[Edit] = [&](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M == WM_KEYDOWN) ShiftDuringKey = GetKeyState(VK_SHIFT);
    return std::nullopt;
  };
  SetFocus(Edit);
  MessageLog().clear();
  Headless::WithKey(VK_SHIFT, [] {
    Headless::KeyDown(VK_DOWN);
    Headless::KeyDown(VK_DOWN, true);
    Headless::KeyUp(VK_DOWN);
  });
  EXPECT_LT(ShiftDuringKey, 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_LSHIFT), 0);
  InjectKey(VK_MENU, true);
  EXPECT_LT(GetAsyncKeyState(VK_LMENU), 0);
  InjectKey(VK_MENU, false);
  Headless::ProcessMessages();
  std::vector<LPARAM> Bits;
  for (const TLogged& L : MessageLog())
    if (L.Window == Edit && L.WParam == VK_DOWN) Bits.push_back(L.LParam);
  ASSERT_EQ(Bits.size(), 3u);
  EXPECT_EQ(Bits[0] & (1 << 30), 0);
  EXPECT_NE(Bits[1] & (1 << 30), 0); // repeat: the key was down
  EXPECT_LT(std::int32_t(Bits[2]), 0);
  // Caps lock toggles; the async state follows input at once.
  Headless::PressKey(VK_CAPITAL);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  InjectKey(VK_CONTROL, true);
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0); // not until the loop takes it
  Headless::ProcessMessages();
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  BYTE State[256];
  GetKeyboardState(State);
  EXPECT_TRUE(State[VK_CONTROL] & 0x80);
  Headless::KeyUp(VK_CONTROL);
  // Context menu requests: after the right button, and from the keyboard
  // at (-1, -1); the default passes them to the parent.
  MessageLog().clear();
  Headless::Click(20, 30, 1);
  Headless::WithKey(VK_SHIFT, [] { Headless::PressKey(VK_F10); });
  Headless::PressKey(VK_APPS);
  std::vector<std::pair<HWND, LPARAM>> Menus;
  for (const TLogged& L : MessageLog())
    if (L.Message == WM_CONTEXTMENU) Menus.push_back({L.Window, L.LParam});
  EXPECT_EQ(Menus, (std::vector<std::pair<HWND, LPARAM>>{{Edit, MAKELPARAM(20, 30)},
                                                         {Top, MAKELPARAM(20, 30)},
                                                         {Edit, MAKELPARAM(-1, -1)},
                                                         {Top, MAKELPARAM(-1, -1)},
                                                         {Edit, MAKELPARAM(-1, -1)},
                                                         {Top, MAKELPARAM(-1, -1)}}));
  // The wheel goes to the focus, and by default on to its parent.
  MessageLog().clear();
  Headless::Wheel(-120);
  EXPECT_EQ(Trace({WM_MOUSEWHEEL}),
            (std::vector<std::pair<HWND, UINT>>{{Edit, WM_MOUSEWHEEL}, {Top, WM_MOUSEWHEEL}}));
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(MessageLog().front().WParam), -120);
}

TEST_F(InputTest, MouseLeaveTrackingAndCursors) {
  HWND Top = TopLevel({0, 0, 200, 200});
  HWND C = Child(Top, {0, 0, 100, 100});
  Headless::MoveMouse(50, 50);
  TRACKMOUSEEVENT Track;
  Track.dwFlags = TME_LEAVE;
  Track.hwndTrack = C;
  EXPECT_TRUE(TrackMouseEvent(&Track));
  MessageLog().clear();
  Headless::MoveMouse(60, 60);
  EXPECT_TRUE(Messages(C, {WM_MOUSELEAVE}).empty());
  Headless::MoveMouse(150, 150);
  Headless::MoveMouse(160, 160);
  EXPECT_EQ(Messages(C, {WM_MOUSELEAVE}).size(), 1u); // once
  // Hover: after the pointer rests for the hover time; small moves do not count.
  Headless::MoveMouse(50, 50);
  Track.dwFlags = TME_HOVER | TME_LEAVE;
  Track.dwHoverTime = HOVER_DEFAULT;
  EXPECT_TRUE(TrackMouseEvent(&Track));
  MessageLog().clear();
  Headless::Advance(300);
  Headless::MoveMouse(52, 51);
  Headless::Advance(100);
  EXPECT_EQ(Messages(C, {WM_MOUSEHOVER}).size(), 1u);
  EXPECT_EQ(MessageLog().back().LParam, MAKELPARAM(52, 51));
  Headless::Advance(1000);
  EXPECT_EQ(Messages(C, {WM_MOUSEHOVER}).size(), 1u); // tracking ended with it
  TrackMouseEvent(&Track);
  Headless::Advance(300);
  Headless::MoveMouse(60, 60); // a real move starts the wait again
  Headless::Advance(300);
  EXPECT_EQ(Messages(C, {WM_MOUSEHOVER}).size(), 1u);
  Headless::Advance(100);
  EXPECT_EQ(Messages(C, {WM_MOUSEHOVER}).size(), 2u);
  Headless::MoveMouse(150, 150);
  // The class cursor is set through WM_SETCURSOR; a handler may choose another.
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW)));
  Handlers()[C] = [](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M != WM_SETCURSOR) return std::nullopt;
    SetCursor(LoadCursor(nullptr, MAKEINTRESOURCE(IDC_HAND)));
    return 1;
  };
  Headless::MoveMouse(50, 50);
  EXPECT_EQ(StandardCursorId(GetCursor()), IDC_HAND);
  // A child left to the default asks its parent first; the parent's answer
  // of 1 keeps the parent's cursor, else the child's class cursor follows.
  Handlers().erase(C);
  bool ParentDecides = true;
  Handlers()[Top] = [&](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M != WM_SETCURSOR) return std::nullopt;
    SetCursor(LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CROSS)));
    return ParentDecides ? 1 : 0;
  };
  const LPARAM Client = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  Headless::MoveMouse(55, 55);
  EXPECT_EQ(StandardCursorId(GetCursor()), IDC_CROSS);
  EXPECT_EQ(SendMessage(C, WM_SETCURSOR, WPARAM(C), Client), 1);
  ParentDecides = false;
  Headless::MoveMouse(50, 50);
  EXPECT_EQ(StandardCursorId(GetCursor()), IDC_ARROW);
  EXPECT_EQ(SendMessage(C, WM_SETCURSOR, WPARAM(C), Client), 0);
  Handlers().erase(Top);
  SetCursor(LoadCursor(nullptr, MAKEINTRESOURCE(IDC_HAND)));
  ICONINFO Info;
  ASSERT_TRUE(GetIconInfo(GetCursor(), &Info));
  BITMAP Mask;
  GetObject(Info.hbmMask, sizeof Mask, &Mask);
  EXPECT_EQ(Mask.bmHeight, 2 * GetSystemMetrics(SM_CYCURSOR));
  DeleteObject(Info.hbmMask);
  const Byte And[4 * 2] = {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
  const Byte Xor[4 * 2] = {};
  HCURSOR Made = CreateCursor(nullptr, 1, 1, 16, 4, And, Xor);
  ASSERT_NE(Made, nullptr);
  EXPECT_EQ(SetCursor(Made), LoadCursor(nullptr, MAKEINTRESOURCE(IDC_HAND)));
  EXPECT_TRUE(DestroyCursor(Made));
  EXPECT_EQ(GetCursor(), nullptr);
  // The frame's sizing edges answer with size cursors.
  HWND Sizable = TopLevel({300, 300, 400, 400}, WS_POPUP | WS_VISIBLE | WS_THICKFRAME);
  Headless::MoveMouse(301, 350);
  EXPECT_EQ(StandardCursorId(GetCursor()), IDC_SIZEWE);
  EXPECT_EQ(SendMessage(Sizable, WM_NCHITTEST, 0, MAKELPARAM(399, 399)), HTBOTTOMRIGHT);
}

// A pointer move over an enabled window's client area, with no capture, no
// mouse hook and no filter on the message taken, has a short path. Every
// window must get from it what the general path gives: the same hit tests,
// cursor questions, moves and leaves with the same parameters, in the same
// order. A mouse hook that lets everything through, and a peek filtered on
// the message range, take the general path.
TEST_F(InputTest, PlainPointerMovesGiveWhatTheGeneralPathGives) {
  const THandler Tracking = [](HWND W, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M != WM_MOUSEMOVE && M != WM_NCMOUSEMOVE) return std::nullopt;
    TRACKMOUSEEVENT Track;
    Track.dwFlags = TME_LEAVE | (M == WM_NCMOUSEMOVE ? TME_NONCLIENT : 0);
    Track.hwndTrack = W;
    TrackMouseEvent(&Track);
    return std::nullopt;
  };
  HWND Top = TopLevel({100, 100, 400, 400}, WS_POPUP | WS_VISIBLE | WS_BORDER, Tracking);
  Child(Top, {10, 10, 110, 110}, WS_VISIBLE, Tracking);
  HWND Framed = Child(Top, {150, 10, 250, 110}, WS_VISIBLE | WS_BORDER, Tracking);
  Child(Framed, {20, 20, 60, 60}, WS_VISIBLE, Tracking);
  HWND Off = Child(Top, {10, 150, 110, 250}, WS_VISIBLE, Tracking);
  EnableWindow(Off, 0);
  static HWND Other = nullptr;
  static int Shift = 0;
  Other = TopLevel({500, 100, 600, 200}, WS_POPUP | WS_VISIBLE, Tracking);
  // The framed child's hit test moves the other top-level window: a move
  // asks it once whichever path takes the move.
  Handlers()[Framed] = [Tracking](HWND W, UINT M, WPARAM WParam,
                                  LPARAM LParam) -> std::optional<LRESULT> {
    if (M == WM_NCHITTEST)
      SetWindowPos(Other, nullptr, 500 + (Shift ^= 1), 100, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return Tracking(W, M, WParam, LParam);
  };
  Headless::ProcessMessages();
  // Into a child and across it, its edge, a framed child's border and its
  // own child, the top-level's border, a disabled child, a gap, outside
  // every window, another top-level, with and without Shift held.
  const POINT Path[] = {{150, 150}, {160, 155}, {210, 120}, {251, 111}, {252, 112}, {272, 132},
                        {290, 150}, {100, 100}, {150, 300}, {300, 300}, {450, 450}, {550, 150},
                        {160, 160}, {160, 160}, {271, 131}, {120, 350}};
  const auto Walk = [&](int Way) {
    // Each walk starts over the other top-level window, tracked by it.
    Headless::MoveMouse(560, 160);
    SetWindowPos(Other, nullptr, 500, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Shift = 0;
    Headless::ProcessMessages();
    MessageLog().clear();
    for (std::size_t I = 0; I < std::size(Path); ++I) {
      if (I == 5) Headless::KeyDown(VK_SHIFT);
      if (I == 11) Headless::KeyUp(VK_SHIFT);
      InjectMouseMove(Path[I]);
      MSG Msg;
      while (Way == 2 ? PeekMessage(&Msg, nullptr, WM_NULL, 0xFFFF, PM_REMOVE)
                      : PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&Msg);
    }
    // What the pointer brings (the moved window's own position messages aside).
    std::vector<TLogged> Seen;
    for (const TLogged& L : MessageLog())
      if (L.Message == WM_NCHITTEST || L.Message == WM_SETCURSOR ||
          (L.Message >= WM_MOUSEFIRST && L.Message <= WM_MOUSELAST) ||
          (L.Message >= WM_NCMOUSEMOVE && L.Message <= WM_NCMBUTTONDBLCLK) ||
          L.Message == WM_MOUSELEAVE || L.Message == WM_NCMOUSELEAVE)
        Seen.push_back(L);
    return Seen;
  };
  const auto Plain = Walk(0);
  static int Hooked = 0;
  HHOOK Hook = SetWindowsHookEx(
      WH_MOUSE,
      [](Integer Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
        ++Hooked;
        return CallNextHookEx(nullptr, Code, WParam, LParam);
      },
      nullptr, 0);
  const auto General = Walk(1);
  UnhookWindowsHookEx(Hook);
  EXPECT_GT(Hooked, 0);
  const auto Filtered = Walk(2);
  for (const auto* Other : {&General, &Filtered}) {
    ASSERT_EQ(Plain.size(), Other->size());
    for (std::size_t I = 0; I < Plain.size(); ++I) {
      SCOPED_TRACE(I);
      EXPECT_EQ(Plain[I].Window, (*Other)[I].Window);
      EXPECT_EQ(Plain[I].Message, (*Other)[I].Message);
      EXPECT_EQ(Plain[I].WParam, (*Other)[I].WParam);
      EXPECT_EQ(Plain[I].LParam, (*Other)[I].LParam);
    }
  }
  // The walk met every kind of message the path should bring.
  for (UINT M :
       {WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_MOUSELEAVE, WM_NCMOUSELEAVE})
    EXPECT_TRUE(std::any_of(Plain.begin(), Plain.end(), [M](const TLogged& L) {
      return L.Message == M;
    })) << M;
}

// An owner's word that its window's procedure gives the pointer's questions
// (hit test, cursor) DefWindowProc's answers lets a move answer them without
// the procedure. The procedure is asked while the word is not given, while
// its test says no, while a hook watches sent messages and once another
// procedure replaced the one the word was given for; the parent, asked
// first for the cursor, likewise. The procedures here answer otherwise (a
// hand over the child, a cross from the parent), so an answer without them
// shows in the cursor.
LRESULT CountingProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  MessageLog().push_back({Window, Message, WParam, LParam});
  if (Message == WM_SETCURSOR) {
    SetCursor(LoadCursor(nullptr, MAKEINTRESOURCE(IDC_HAND)));
    return 1;
  }
  return DefWindowProc(Window, Message, WParam, LParam);
}

TEST_F(InputTest, DefaultAnswersStandInForTheProcedureOnlyWhileTheWordHolds) {
  static bool Says = true;
  const TDefaultAnswers Word = [](HWND, UINT, WPARAM) { return Says; };
  enum class TChange { None, SaysNo, Hooked, Replaced };
  struct TCase {
    const char* Name;
    bool ChildWord, ParentWord;
    TChange Change;
    bool ChildAsked, ParentAsked;
    DWORD Cursor;
  };
  const TCase Cases[] = {
      {"no word", false, false, TChange::None, true, false, IDC_HAND},
      {"the child's word", true, false, TChange::None, false, true, IDC_CROSS},
      {"both words", true, true, TChange::None, false, false, IDC_ARROW},
      {"the test says no", true, true, TChange::SaysNo, true, false, IDC_HAND},
      {"a send hook", true, true, TChange::Hooked, true, false, IDC_HAND},
      {"another procedure", true, true, TChange::Replaced, true, false, IDC_HAND},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const THandler ParentCross = [](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (M != WM_SETCURSOR) return std::nullopt;
      SetCursor(LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CROSS)));
      return 1;
    };
    const THandler ChildHand = [](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (M != WM_SETCURSOR) return std::nullopt;
      SetCursor(LoadCursor(nullptr, MAKEINTRESOURCE(IDC_HAND)));
      return 1;
    };
    HWND Top = TopLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE, ParentCross);
    HWND C = Child(Top, {0, 0, 100, 100}, WS_VISIBLE, ChildHand);
    if (Case.ChildWord) SetWindowDefaultAnswers(C, Word);
    if (Case.ParentWord) SetWindowDefaultAnswers(Top, Word);
    Says = Case.Change != TChange::SaysNo;
    HHOOK Hook = nullptr;
    if (Case.Change == TChange::Hooked)
      Hook = SetWindowsHookEx(
          WH_CALLWNDPROC,
          [](Integer Code, WPARAM WParam, LPARAM LParam) -> LRESULT {
            return CallNextHookEx(nullptr, Code, WParam, LParam);
          },
          nullptr, 0);
    if (Case.Change == TChange::Replaced)
      SetWindowLongPtr(C, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc));
    Headless::MoveMouse(150, 150);
    MessageLog().clear();
    SetCursor(nullptr);
    Headless::MoveMouse(50, 50);
    if (Hook) UnhookWindowsHookEx(Hook);
    EXPECT_EQ(!Messages(C, {WM_NCHITTEST}).empty(), Case.ChildAsked);
    EXPECT_EQ(!Messages(C, {WM_SETCURSOR}).empty(), Case.ChildAsked);
    EXPECT_EQ(!Messages(Top, {WM_SETCURSOR}).empty(), Case.ParentAsked);
    EXPECT_EQ(StandardCursorId(GetCursor()), Case.Cursor);
    // Either way the move reaches the child, at its client point.
    const auto Moves = Mouse(C);
    ASSERT_FALSE(Moves.empty());
    EXPECT_EQ(Moves.back().LParam, MAKELPARAM(50, 50));
    DestroyWindow(Top);
  }
  Says = true;
}

TEST_F(InputTest, CaretBlinksOnTheClock) {
  HWND W = TopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, Painter(RGB(255, 255, 255)));
  Headless::ProcessMessages();
  ASSERT_TRUE(CreateCaret(W, nullptr, 2, 10));
  SetCaretPos(10, 10);
  EXPECT_FALSE(CaretDrawn()); // hidden until shown
  ShowCaret(W);
  EXPECT_TRUE(CaretDrawn());
  EXPECT_EQ(Headless::ClientPixel(W, 11, 15), RGB(0, 0, 0));
  Headless::Advance(GetCaretBlinkTime());
  EXPECT_FALSE(CaretDrawn());
  EXPECT_EQ(Headless::ClientPixel(W, 11, 15), RGB(255, 255, 255));
  Headless::Advance(GetCaretBlinkTime());
  EXPECT_TRUE(CaretDrawn());
  // Painting hides it and shows it again, so it never leaves a mark.
  InvalidateRect(W, nullptr, 1);
  Headless::ProcessMessages();
  EXPECT_TRUE(CaretDrawn());
  EXPECT_EQ(Headless::ClientPixel(W, 11, 15), RGB(0, 0, 0));
  POINT P;
  GetCaretPos(&P);
  EXPECT_EQ(P, (POINT{10, 10}));
  // Scrolling leaves the caret where it was, drawn once.
  ScrollWindowEx(W, 0, 20, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(Headless::ClientPixel(W, 11, 15), RGB(0, 0, 0));
  EXPECT_EQ(Headless::ClientPixel(W, 11, 35), RGB(255, 255, 255));
  DestroyCaret();
  EXPECT_EQ(Headless::ClientPixel(W, 11, 15), RGB(255, 255, 255));
}

} // namespace

namespace {

using MoveSizeTest = WindowTest;

TEST_F(MoveSizeTest, CaptionDragMovesAndEdgeDragSizesInAModalLoop) {
  HWND W = TopLevel({100, 100, 300, 250}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Headless::ProcessMessages();
  // The loop waits for input: the script moves the pointer and lets go.
  Headless::WhenIdle([] { InjectMouseMove({140, 130}); });
  Headless::WhenIdle([] { InjectMouseButton(0, false); });
  Headless::MoveMouse(110, 110); // on the caption
  MessageLog().clear();
  Headless::PressMouse(0);
  EXPECT_EQ(Headless::PendingIdleActions(), 0u);
  RECT R;
  GetWindowRect(W, &R);
  EXPECT_EQ(R, (RECT{130, 120, 330, 270}));
  EXPECT_EQ(Messages(W, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
            (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
  EXPECT_EQ(GetCapture(), nullptr);
  // The bottom-right corner sizes, never below the minimum track size.
  Headless::WhenIdle([] { InjectMouseMove({0, 0}); });
  Headless::WhenIdle([] { InjectMouseButton(0, false); });
  Headless::MoveMouse(329, 269);
  Headless::PressMouse(0);
  GetWindowRect(W, &R);
  EXPECT_EQ(R, (RECT{130, 120, 130 + GetSystemMetrics(SM_CXMINTRACK),
                     120 + GetSystemMetrics(SM_CYMINTRACK)}));
  // Esc puts the window back.
  Headless::WhenIdle([] { InjectMouseMove({300, 300}); });
  Headless::WhenIdle([] { InjectKey(VK_ESCAPE, true); });
  Headless::MoveMouse(140, 130);
  Headless::PressMouse(0);
  Headless::ReleaseMouse(0);
  RECT After;
  GetWindowRect(W, &After);
  EXPECT_EQ(After, R);
  // The close box closes when released on it.
  Headless::MoveMouse(R.Right - 8, R.Top + 10);
  Headless::WhenIdle([] { InjectMouseButton(0, false); });
  Headless::PressMouse(0);
  EXPECT_FALSE(IsWindow(W));
}

TEST_F(MoveSizeTest, OwnedWindowsStayAboveTheirOwnerAndImeTextArrivesWhole) {
  HWND Owner = TopLevel({0, 0, 200, 200});
  HWND Other = TopLevel({50, 50, 250, 250});
  HWND Popup = CreateWindowEx(WS_EX_TOOLWINDOW, "Recorder", "", WS_POPUP, 10, 10, 50, 50, Owner,
                              nullptr, nullptr, nullptr);
  ShowWindow(Popup, SW_SHOWNOACTIVATE);
  SetActiveWindow(Other);
  SetActiveWindow(Owner);
  EXPECT_EQ(GetTopWindow(nullptr), Popup);
  EXPECT_EQ(GetWindow(Popup, GW_HWNDNEXT), Owner);
  EXPECT_TRUE(Headless::CaptionActive(Owner));
  EXPECT_FALSE(Headless::CaptionActive(Other));
  SetFocus(Owner);
  MessageLog().clear();
  Headless::TypeImeText("日本");
  EXPECT_EQ(Messages(Owner, {WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION,
                             WM_IME_CHAR, WM_CHAR}),
            (std::vector<UINT>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION,
                               WM_IME_CHAR, WM_CHAR, WM_IME_CHAR, WM_CHAR}));
  std::vector<WPARAM> Chars;
  for (const TLogged& L : MessageLog())
    if (L.Message == WM_CHAR) Chars.push_back(L.WParam);
  EXPECT_EQ(Chars, (std::vector<WPARAM>{0x65E5, 0x672C}));
}

} // namespace
