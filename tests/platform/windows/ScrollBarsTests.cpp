#include "WindowsTestSupport.h"

namespace {

using ScrollBarsTest = WindowTest;

std::vector<std::pair<WORD, WORD>> VScrolls() {
  std::vector<std::pair<WORD, WORD>> Out;
  for (const TLogged& L : MessageLog())
    if (L.Message == WM_VSCROLL) Out.push_back({LOWORD(L.WParam), HIWORD(L.WParam)});
  return Out;
}

// The track is a checker of the button face and highlight, as the platform
// draws it where the highlight is the window's colour.
TEST_F(ScrollBarsTest, TheTrackIsACheckerOfFaceAndHighlight) {
  HWND W = TopLevel({100, 100, 300, 200}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  SCROLLINFO Info;
  Info.fMask = SIF_ALL;
  Info.nMin = 0;
  Info.nMax = 99;
  Info.nPage = 10;
  Info.nPos = 0;
  SetScrollInfo(W, SB_VERT, &Info, 1);
  Headless::ProcessMessages();
  const COLORREF Face = GetSysColor(COLOR_3DFACE), Light = GetSysColor(COLOR_3DHILIGHT);
  const Integer X = 290, Y = 170; // below the thumb, above the lower arrow
  const COLORREF Here = Headless::ScreenPixel(X, Y);
  EXPECT_TRUE(Here == Face || Here == Light);
  EXPECT_EQ(Headless::ScreenPixel(X + 1, Y), Here == Face ? Light : Face);
  EXPECT_EQ(Headless::ScreenPixel(X, Y + 1), Here == Face ? Light : Face);
  EXPECT_EQ(Headless::ScreenPixel(X + 1, Y + 1), Here);
  // The default answer to WM_CTLCOLORSCROLLBAR is the same brush and colours.
  HDC DC = GetDC(W);
  EXPECT_NE(DefWindowProc(W, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(DC), 0), 0);
  EXPECT_EQ(GetBkColor(DC), Light);
  EXPECT_EQ(GetTextColor(DC), Face);
  ReleaseDC(W, DC);
}

TEST_F(ScrollBarsTest, RangePageAndPositionKeepTheirBounds) {
  HWND W = TopLevel({100, 100, 300, 200}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  RECT Client;
  GetClientRect(W, &Client);
  EXPECT_EQ(Client.Width(), 184);
  SCROLLINFO Info;
  Info.fMask = SIF_ALL;
  Info.nMin = 0;
  Info.nMax = 99;
  Info.nPage = 10;
  Info.nPos = 500;
  EXPECT_EQ(SetScrollInfo(W, SB_VERT, &Info, 1), 90); // the last page starts at 90
  SCROLLINFO Read;
  Read.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(W, SB_VERT, &Read));
  EXPECT_EQ(Read.nMax, 99);
  EXPECT_EQ(Read.nPage, 10u);
  EXPECT_EQ(Read.nPos, 90);
  EXPECT_EQ(SetScrollPos(W, SB_VERT, -5, 1), 90);
  EXPECT_EQ(GetScrollPos(W, SB_VERT), 0);
  SCROLLBARINFO Bar;
  ASSERT_TRUE(GetScrollBarInfo(W, OBJID_VSCROLL, &Bar));
  EXPECT_EQ(Bar.rcScrollBar, (RECT{284, 100, 300, 200}));
  EXPECT_EQ(Bar.rgstate[0], 0u);
  EXPECT_EQ(Bar.xyThumbTop, 16); // right under the arrow at position 0
  ASSERT_TRUE(GetScrollBarInfo(W, OBJID_HSCROLL, &Bar));
  EXPECT_TRUE(Bar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  // A range that cannot scroll hides the bar, or disables it when asked.
  SetScrollRange(W, SB_VERT, 0, 0, 1);
  EXPECT_FALSE(GetWindowLong(W, GWL_STYLE) & WS_VSCROLL);
  GetClientRect(W, &Client);
  EXPECT_EQ(Client.Width(), 200);
  Info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
  Info.nMax = 5;
  Info.nPage = 10;
  SetScrollInfo(W, SB_VERT, &Info, 1);
  EXPECT_TRUE(GetWindowLong(W, GWL_STYLE) & WS_VSCROLL);
  GetScrollBarInfo(W, OBJID_VSCROLL, &Bar);
  EXPECT_TRUE(Bar.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_FALSE(GetScrollInfo(reinterpret_cast<HWND>(std::intptr_t(0x9999)), SB_VERT, &Read));
  EXPECT_FALSE(GetScrollInfo(W, 7, &Read));
}

TEST_F(ScrollBarsTest, PressesOnTheBarSendScrollCodes) {
  HWND W = TopLevel({100, 100, 300, 200}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  SCROLLINFO Info;
  Info.fMask = SIF_ALL;
  Info.nMax = 99;
  Info.nPage = 10;
  SetScrollInfo(W, SB_VERT, &Info, 1);
  Headless::ProcessMessages();
  const auto Press = [](Integer X, Integer Y, std::function<void()> WhileHeld = nullptr) {
    Headless::MoveMouse(X, Y);
    if (WhileHeld) Headless::WhenIdle(WhileHeld);
    Headless::WhenIdle([] { InjectMouseButton(0, false); });
    Headless::PressMouse(0);
  };
  MessageLog().clear();
  Press(290, 195); // the down arrow
  Press(290, 102); // the up arrow
  Press(290, 170); // below the thumb
  EXPECT_EQ(VScrolls(), (std::vector<std::pair<WORD, WORD>>{{SB_LINEDOWN, 0},
                                                            {SB_ENDSCROLL, 0},
                                                            {SB_LINEUP, 0},
                                                            {SB_ENDSCROLL, 0},
                                                            {SB_PAGEDOWN, 0},
                                                            {SB_ENDSCROLL, 0}}));
  // Held on the arrow, the press repeats after a pause, every 50 ms.
  MessageLog().clear();
  Press(290, 195, [] { Headless::Advance(480); }); // repeats at 400 and 450
  EXPECT_EQ(VScrolls(),
            (std::vector<std::pair<WORD, WORD>>{
                {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
  // Dragging the thumb (at the top of the 68-pixel track, 8 pixels long)
  // to the bottom tracks and then sets the last position.
  MessageLog().clear();
  Press(290, 118, [] { InjectMouseMove({290, 180}); });
  const auto Got = VScrolls();
  ASSERT_EQ(Got.size(), 3u);
  EXPECT_EQ(Got[0], (std::pair<WORD, WORD>{SB_THUMBTRACK, 90}));
  EXPECT_EQ(Got[1], (std::pair<WORD, WORD>{SB_THUMBPOSITION, 90}));
  EXPECT_EQ(Got[2], (std::pair<WORD, WORD>{SB_ENDSCROLL, 0}));
  SCROLLINFO Read;
  Read.fMask = SIF_TRACKPOS;
  GetScrollInfo(W, SB_VERT, &Read);
  EXPECT_EQ(Read.nTrackPos, 90);
  // A disabled bar takes no presses.
  EnableScrollBar(W, SB_VERT, ESB_DISABLE_BOTH);
  MessageLog().clear();
  Headless::Click(290, 195);
  EXPECT_TRUE(VScrolls().empty());
}

} // namespace
