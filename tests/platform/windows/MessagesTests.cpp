#include "WindowsTestSupport.h"
#include "platform/rtl/Exceptions.h"

namespace {

using MessagesTest = WindowTest;

TEST_F(MessagesTest, NestedSendMessageReturnsInOrder) {
  HWND B = nullptr;
  HWND A = TopLevel(
      {0, 0, 10, 10}, WS_POPUP, [&](HWND W, UINT M, WPARAM WP, LPARAM) -> std::optional<LRESULT> {
        if (M == WM_USER)
          return 10 + SendMessage(B, WM_USER + 1, WP + 1, reinterpret_cast<LPARAM>(W));
        if (M == WM_USER + 2) return 100;
        return std::nullopt;
      });
  B = TopLevel({0, 0, 10, 10}, WS_POPUP,
               [](HWND, UINT M, WPARAM WP, LPARAM LP) -> std::optional<LRESULT> {
                 if (M == WM_USER + 1)
                   return LRESULT(WP) + SendMessage(reinterpret_cast<HWND>(LP), WM_USER + 2, 0, 0);
                 return std::nullopt;
               });
  MessageLog().clear();
  EXPECT_EQ(SendMessage(A, WM_USER, 1, 0), 112);
  EXPECT_EQ(Trace({WM_USER, WM_USER + 1, WM_USER + 2}),
            (std::vector<std::pair<HWND, UINT>>{{A, WM_USER}, {B, WM_USER + 1}, {A, WM_USER + 2}}));
}

TEST_F(MessagesTest, PostedMessagesWaitWhileSentOnesRunAtOnce) {
  HWND W = TopLevel({0, 0, 10, 10}, WS_POPUP);
  MessageLog().clear();
  PostMessage(W, WM_USER + 1, 0, 0);
  SendMessage(W, WM_USER + 2, 0, 0);
  PostMessage(W, WM_USER + 3, 0, 0);
  SendNotifyMessage(W, WM_USER + 4, 0, 0);
  EXPECT_EQ(Messages(W), (std::vector<UINT>{WM_USER + 2, WM_USER + 4}));
  Headless::ProcessMessages();
  EXPECT_EQ(Messages(W), (std::vector<UINT>{WM_USER + 2, WM_USER + 4, WM_USER + 1, WM_USER + 3}));
}

TEST_F(MessagesTest, PeekAndGetFilterByWindowAndRange) {
  HWND A = TopLevel({0, 0, 10, 10}, WS_POPUP);
  HWND B = TopLevel({0, 0, 10, 10}, WS_POPUP);
  HWND AChild = Child(A, {0, 0, 5, 5});
  PostMessage(B, WM_USER + 1, 0, 0);
  PostMessage(AChild, WM_USER + 5, 0, 0);
  PostMessage(A, WM_USER + 2, 0, 0);
  MSG Msg;
  EXPECT_TRUE(PeekMessage(&Msg, A, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(Msg.hwnd, AChild); // a window filter takes its children too
  EXPECT_TRUE(PeekMessage(&Msg, nullptr, WM_USER + 2, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(Msg.message, UINT(WM_USER + 2));
  EXPECT_FALSE(PeekMessage(&Msg, nullptr, WM_USER + 2, WM_USER + 3, PM_REMOVE));
  EXPECT_TRUE(GetMessage(&Msg, B, 0, 0));
  EXPECT_EQ(Msg.message, UINT(WM_USER + 1));
  EXPECT_EQ(GetMessage(&Msg, reinterpret_cast<HWND>(std::intptr_t(0x4444)), 0, 0), -1);
  PostMessage(nullptr, WM_USER + 9, 3, 0); // a thread message
  EXPECT_TRUE(PeekMessage(&Msg, reinterpret_cast<HWND>(std::intptr_t(-1)), 0, 0, PM_REMOVE));
  EXPECT_EQ(Msg.message, UINT(WM_USER + 9));
  EXPECT_EQ(Msg.hwnd, nullptr);
}

TEST_F(MessagesTest, NestedLoopsPassWmQuitOutwards) {
  HWND W = TopLevel({0, 0, 10, 10}, WS_POPUP);
  std::vector<std::string> Steps;
  Handlers()[W] = [&](HWND, UINT M, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (M != WM_USER) return std::nullopt;
    Steps.push_back("inner loop");
    MSG Msg;
    BOOL Got;
    while ((Got = GetMessage(&Msg, nullptr, 0, 0)) > 0)
      DispatchMessage(&Msg);
    Steps.push_back("inner quit " + std::to_string(Msg.wParam));
    PostQuitMessage(Integer(Msg.wParam)); // re-posted for the outer loop
    return 0;
  };
  PostMessage(W, WM_USER, 0, 0);
  Headless::WhenIdle([] { PostQuitMessage(3); });
  MSG Msg;
  BOOL Got;
  while ((Got = GetMessage(&Msg, nullptr, 0, 0)) > 0)
    DispatchMessage(&Msg);
  EXPECT_EQ(Got, 0);
  EXPECT_EQ(Msg.wParam, 3u);
  EXPECT_EQ(Steps, (std::vector<std::string>{"inner loop", "inner quit 3"}));
  // A loop with nothing to wait for and nothing scripted fails instead of hanging.
  EXPECT_THROW(GetMessage(&Msg, nullptr, 0, 0), Exception);
}

std::vector<UINT> CallWndProcSeen, GetMessageSeen, MouseSeen;
HHOOK CallWndProcHook, GetMessageHook, MouseHook;

LRESULT CallWndProcFilter(Integer Code, WPARAM WP, LPARAM LP) {
  CallWndProcSeen.push_back(reinterpret_cast<CWPSTRUCT*>(LP)->message);
  return CallNextHookEx(CallWndProcHook, Code, WP, LP);
}

LRESULT GetMessageFilter(Integer Code, WPARAM WP, LPARAM LP) {
  auto* Msg = reinterpret_cast<MSG*>(LP);
  if (WP == PM_REMOVE) GetMessageSeen.push_back(Msg->message);
  if (Msg->message == WM_USER + 7) Msg->message = WM_NULL; // rewritten away
  return CallNextHookEx(GetMessageHook, Code, WP, LP);
}

LRESULT MouseFilter(Integer Code, WPARAM WP, LPARAM LP) {
  MouseSeen.push_back(UINT(WP));
  if (WP == WM_RBUTTONDOWN) return 1; // swallowed
  return CallNextHookEx(MouseHook, Code, WP, LP);
}

TEST_F(MessagesTest, HooksSeeWhatTheyShouldAndFilterIt) {
  HWND W = TopLevel({0, 0, 100, 100});
  Headless::ProcessMessages(); // painted before the hooks go in
  CallWndProcSeen.clear(), GetMessageSeen.clear(), MouseSeen.clear();
  CallWndProcHook =
      SetWindowsHookEx(WH_CALLWNDPROC, CallWndProcFilter, nullptr, GetCurrentThreadId());
  GetMessageHook = SetWindowsHookEx(WH_GETMESSAGE, GetMessageFilter, nullptr, GetCurrentThreadId());
  MouseHook = SetWindowsHookEx(WH_MOUSE, MouseFilter, nullptr, GetCurrentThreadId());
  ASSERT_TRUE(CallWndProcHook && GetMessageHook && MouseHook);
  MessageLog().clear();
  SendMessage(W, WM_USER + 1, 0, 0);
  PostMessage(W, WM_USER + 2, 0, 0);
  PostMessage(W, WM_USER + 7, 0, 0);
  Headless::ProcessMessages();
  EXPECT_EQ(CallWndProcSeen, (std::vector<UINT>{WM_USER + 1}));
  EXPECT_EQ(GetMessageSeen, (std::vector<UINT>{WM_USER + 2, WM_USER + 7}));
  EXPECT_EQ(Messages(W, {WM_USER + 2, WM_USER + 7, WM_NULL}),
            (std::vector<UINT>{WM_USER + 2, WM_NULL}));
  MessageLog().clear();
  Headless::MoveMouse(50, 50);
  Headless::PressMouse(1);
  Headless::PressMouse(0);
  EXPECT_EQ(MouseSeen, (std::vector<UINT>{WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_LBUTTONDOWN}));
  EXPECT_EQ(Messages(W, {WM_RBUTTONDOWN, WM_LBUTTONDOWN}), (std::vector<UINT>{WM_LBUTTONDOWN}));
  EXPECT_TRUE(UnhookWindowsHookEx(CallWndProcHook));
  EXPECT_FALSE(UnhookWindowsHookEx(CallWndProcHook));
  const std::size_t Before = CallWndProcSeen.size();
  SendMessage(W, WM_USER + 3, 0, 0);
  EXPECT_EQ(CallWndProcSeen.size(), Before);
}

TEST_F(MessagesTest, BroadcastsReachTopLevelAndHiddenMessageWindows) {
  HWND Top = TopLevel({0, 0, 10, 10}, WS_POPUP);
  HWND C = Child(Top, {0, 0, 5, 5});
  std::vector<UINT> Hidden;
  HWND Utility = AllocateHWnd([&](HWND H, UINT M, WPARAM WP, LPARAM LP) {
    Hidden.push_back(M);
    return DefWindowProc(H, M, WP, LP);
  });
  ASSERT_TRUE(IsWindow(Utility));
  EXPECT_FALSE(IsWindowVisible(Utility));
  MessageLog().clear();
  BroadcastSettingChange(0, "intl");
  BroadcastThemeChanged();
  BroadcastTimeChange();
  const COLORREF Red = RGB(255, 0, 0);
  const Integer Index = COLOR_BTNFACE;
  SetSysColors(1, &Index, &Red);
  ResetSysColors();
  const std::vector<UINT> Expected{WM_SETTINGCHANGE, WM_THEMECHANGED, WM_TIMECHANGE,
                                   WM_SYSCOLORCHANGE, WM_SYSCOLORCHANGE};
  EXPECT_EQ(Messages(Top), Expected);
  EXPECT_TRUE(Messages(C).empty());
  EXPECT_EQ(Hidden, Expected);
  EXPECT_STREQ(reinterpret_cast<const char*>(MessageLog().front().LParam), "intl");
  // A hidden window may go away from inside its own method.
  HWND Self = AllocateHWnd(nullptr);
  DeallocateHWnd(Self);
  HWND Dying = nullptr;
  Dying = AllocateHWnd([&](HWND H, UINT M, WPARAM WP, LPARAM LP) {
    if (M == WM_USER) {
      DeallocateHWnd(Dying);
      return LRESULT(5);
    }
    return DefWindowProc(H, M, WP, LP);
  });
  EXPECT_EQ(SendMessage(Dying, WM_USER, 0, 0), 5);
  EXPECT_FALSE(IsWindow(Dying));
  DeallocateHWnd(Utility);
}

TEST_F(MessagesTest, RegisteredMessagesShareOneNumberPerName) {
  const UINT A = RegisterWindowMessage("{B2CE3777-44D8-4998-9701-47BBBC10B656}");
  EXPECT_GE(A, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage("{b2ce3777-44d8-4998-9701-47bbbc10b656}"), A);
  EXPECT_NE(RegisterWindowMessage("Another"), A);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(CN_SYSCHAR, 0xBD06u);
}

TEST_F(MessagesTest, TranslateMessageGivesWholeCharacters) {
  HWND W = TopLevel({0, 0, 50, 50});
  SetFocus(W);
  MessageLog().clear();
  Headless::PressKey('A');
  Headless::WithKey(VK_SHIFT, [] { Headless::PressKey('1'); });
  Headless::TypeText("Жя😀");
  Headless::WithKey(VK_MENU, [] { Headless::PressKey('F'); });
  Headless::WithKey(VK_CONTROL, [] { Headless::PressKey('C'); });
  Headless::PressKey(VK_RETURN);
  std::vector<std::pair<UINT, WPARAM>> Chars;
  for (const TLogged& L : MessageLog())
    if (L.Message == WM_CHAR || L.Message == WM_SYSCHAR) Chars.push_back({L.Message, L.WParam});
  const std::vector<std::pair<UINT, WPARAM>> Expected{
      {WM_CHAR, 'a'},     {WM_CHAR, '!'},    {WM_CHAR, 0x416}, {WM_CHAR, 0x44F},
      {WM_CHAR, 0x1F600}, {WM_SYSCHAR, 'f'}, {WM_CHAR, 3},     {WM_CHAR, 13}};
  EXPECT_EQ(Chars, Expected);
  EXPECT_EQ(Messages(W, {WM_SYSKEYDOWN}), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN}));
}

} // namespace

namespace {

using MessageBoxTest = WindowTest;

TEST_F(MessageBoxTest, MessageBoxesAreAnsweredByTheScriptAndLockTheirOwner) {
  HWND Owner = TopLevel({0, 0, 100, 100});
  HWND C = Child(Owner, {0, 0, 10, 10});
  Headless::AnswerMessageBox(IDOK);
  Headless::AnswerMessageBox(IDYES); // not a button of the next box
  MessageLog().clear();
  EXPECT_EQ(MessageBox(C, "Delete the record?", "Confirm", MB_OKCANCEL | MB_ICONQUESTION), IDOK);
  EXPECT_EQ(Messages(Owner, {WM_ENABLE}).size(), 2u); // locked and unlocked
  EXPECT_TRUE(IsWindowEnabled(Owner));
  EXPECT_EQ(MessageBox(nullptr, "Saved", nullptr, MB_OK), 0);
  const auto Shown = Headless::MessageBoxesShown();
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[0].Text, "Delete the record?");
  EXPECT_EQ(Shown[0].Caption, "Confirm");
  EXPECT_EQ(Shown[0].Type, 33u);
  EXPECT_EQ(Shown[1].Caption, "Error");
  // While a modal window locks it, a click on the owner only beeps.
  EnableWindow(Owner, 0);
  Headless::Click(60, 60);
  EnableWindow(Owner, 1);
  EXPECT_EQ(Headless::Beeps(), (std::vector<UINT>{0}));
  EXPECT_TRUE(Messages(Owner, {WM_LBUTTONDOWN}).empty());
  EXPECT_THROW(MessageBox(Owner, "Unexpected", "", MB_OK), Exception);
  EXPECT_TRUE(IsWindowEnabled(Owner));
  EXPECT_EQ(MessageBoxButtons(MB_YESNOCANCEL), (std::vector<Integer>{IDYES, IDNO, IDCANCEL}));
}

} // namespace
