#include "WindowsTestSupport.h"

namespace {

using ScreenTest = WindowTest;

TEST_F(ScreenTest, SystemMetricsHaveTheClassicValues) {
  const std::pair<Integer, Integer> Classic[] = {
      {SM_CXSCREEN, 800},   {SM_CYSCREEN, 600},       {SM_CXVSCROLL, 16},  {SM_CYHSCROLL, 16},
      {SM_CYCAPTION, 19},   {SM_CXBORDER, 1},         {SM_CXEDGE, 2},      {SM_CXFRAME, 4},
      {SM_CXDLGFRAME, 3},   {SM_CYVTHUMB, 16},        {SM_CXHTHUMB, 16},   {SM_CYSIZE, 18},
      {SM_CYCURSOR, 32},    {SM_CXDRAG, 4},           {SM_CXDOUBLECLK, 4}, {SM_CMONITORS, 1},
      {SM_CXMENUCHECK, 13}, {SM_MOUSEWHEELPRESENT, 1}};
  for (auto [Index, Value] : Classic)
    EXPECT_EQ(GetSystemMetrics(Index), Value) << Index;
  SetSystemMetric(SM_CXVSCROLL, 20);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 20);
}

TEST_F(ScreenTest, SystemParametersReadAndAnnounce) {
  RECT Work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0));
  EXPECT_EQ(Work, (RECT{0, 0, 800, 570}));
  UINT Lines = 0;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
  EXPECT_EQ(Lines, 3u);
  NONCLIENTMETRICS Metrics;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, Metrics.cbSize, &Metrics, 0));
  EXPECT_EQ(Metrics.iScrollWidth, 16);
  EXPECT_STREQ(Metrics.lfMenuFont.lfFaceName, "Tahoma");
  HWND W = TopLevel({0, 0, 10, 10}, WS_POPUP);
  MessageLog().clear();
  Metrics.iScrollWidth = Metrics.iScrollHeight = 21;
  SystemParametersInfo(SPI_SETNONCLIENTMETRICS, Metrics.cbSize, &Metrics, SPIF_SENDCHANGE);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 21);
  ASSERT_EQ(Messages(W, {WM_SETTINGCHANGE}).size(), 1u);
  EXPECT_EQ(MessageLog().back().WParam, SPI_SETNONCLIENTMETRICS);
  SystemParametersInfo(SPI_SETDOUBLECLICKTIME, 300, nullptr, 0);
  EXPECT_EQ(GetDoubleClickTime(), 300u);
  BOOL Flag = 1;
  EXPECT_TRUE(SystemParametersInfo(SPI_GETMENUANIMATION, 0, &Flag, 0));
  EXPECT_EQ(Flag, 0);
  EXPECT_EQ(GetPlatformVersion().Major, 6u);
  EXPECT_EQ(GetPlatformVersion().Minor, 1u);
}

TEST_F(ScreenTest, MonitorsAnswerForPointsRectsAndWindows) {
  SetMonitors({MONITORINFO{sizeof(MONITORINFO), {0, 0, 800, 600}, {0, 0, 800, 570}, 0},
               MONITORINFO{sizeof(MONITORINFO), {800, 0, 1440, 480}, {800, 0, 1440, 480}, 0}});
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1440);
  const HMONITOR Primary = MonitorFromPoint({10, 10}, MONITOR_DEFAULTTONULL);
  const HMONITOR Second = MonitorFromPoint({900, 10}, MONITOR_DEFAULTTONULL);
  ASSERT_TRUE(Primary && Second && Primary != Second);
  EXPECT_EQ(MonitorFromPoint({900, 550}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint({900, 550}, MONITOR_DEFAULTTONEAREST), Second);
  EXPECT_EQ(MonitorFromPoint({900, 550}, MONITOR_DEFAULTTOPRIMARY), Primary);
  RECT Mostly{700, 0, 1000, 100};
  EXPECT_EQ(MonitorFromRect(&Mostly, MONITOR_DEFAULTTONULL), Second);
  HWND W = TopLevel({850, 50, 950, 150});
  EXPECT_EQ(MonitorFromWindow(W, MONITOR_DEFAULTTONULL), Second);
  MONITORINFO Info;
  ASSERT_TRUE(GetMonitorInfo(Primary, &Info));
  EXPECT_EQ(Info.rcWork, (RECT{0, 0, 800, 570}));
  EXPECT_EQ(Info.dwFlags, MONITORINFOF_PRIMARY);
  EXPECT_FALSE(GetMonitorInfo(reinterpret_cast<HMONITOR>(std::intptr_t(99)), &Info));
  std::vector<RECT> Areas;
  RECT Clip{700, 0, 900, 50};
  EnumDisplayMonitors(
      nullptr, &Clip,
      [](HMONITOR, HDC, RECT* Area, LPARAM P) {
        reinterpret_cast<std::vector<RECT>*>(P)->push_back(*Area);
        return BOOL(1);
      },
      reinterpret_cast<LPARAM>(&Areas));
  EXPECT_EQ(Areas, (std::vector<RECT>{{700, 0, 800, 50}, {800, 0, 900, 50}}));
  // The second monitor is part of the composed screen.
  Handlers()[W] = Painter(RGB(0, 128, 0));
  InvalidateRect(W, nullptr, 1);
  Headless::ProcessMessages();
  EXPECT_EQ(Headless::ScreenPixel(900, 100), RGB(0, 128, 0));
  // Maximising fills the work area of the window's monitor.
  ShowWindow(W, SW_MAXIMIZE);
  RECT Client;
  GetClientRect(W, &Client);
  EXPECT_EQ(Client, (RECT{0, 0, 640, 480}));
  EXPECT_TRUE(IsZoomed(W));
  MessageLog().clear();
  ShowWindow(W, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(W));
  ShowWindow(W, SW_RESTORE);
  std::vector<WPARAM> Sizes;
  for (const TLogged& L : MessageLog())
    if (L.Message == WM_SIZE) Sizes.push_back(L.WParam);
  EXPECT_EQ(Sizes, (std::vector<WPARAM>{SIZE_MINIMIZED, SIZE_RESTORED}));
  EXPECT_FALSE(IsIconic(W));
  RECT Restored;
  GetWindowRect(W, &Restored);
  EXPECT_EQ(Restored, (RECT{850, 50, 950, 150}));
}

TEST_F(ScreenTest, BeepsAreRecordedAndTheClipboardHoldsText) {
  MessageBeep(MB_ICONQUESTION);
  MessageBeep(0);
  EXPECT_EQ(Headless::Beeps(), (std::vector<UINT>{MB_ICONQUESTION, 0}));
  EXPECT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  SetClipboardText("Привет, мир");
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(GetClipboardText(), "Привет, мир");
  EXPECT_EQ(GetClipboardUnicodeText(), u"Привет, мир");
  SetClipboardUnicodeText(u"\U0001F600 ok");
  EXPECT_EQ(GetClipboardText(), "\xF0\x9F\x98\x80 ok");
  const UINT Private = RegisterClipboardFormat("Private format");
  EXPECT_EQ(RegisterClipboardFormat("PRIVATE FORMAT"), Private);
  SetClipboardBytes(Private, {1, 2, 3});
  EXPECT_EQ(GetClipboardBytes(Private), (std::vector<Byte>{1, 2, 3}));
  EXPECT_TRUE(IsClipboardFormatAvailable(Private));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
}

} // namespace
