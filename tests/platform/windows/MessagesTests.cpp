#include <string>
#include <utility>
#include <vector>

#include "WindowsTestSupport.h"
#include "platform/classes/TypInfo.h"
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

// A window destroyed before its posted messages are taken never gets them:
// they leave the queue, whichever way it is read, and the others keep their
// order (thread messages, without a window, included).
TEST_F(MessagesTest, MessagesPostedToADestroyedWindowAreNeverTaken) {
  for (const bool Filtered : {false, true}) {
    SCOPED_TRACE(Filtered);
    HWND Gone = TopLevel({0, 0, 10, 10}, WS_POPUP);
    HWND Stays = TopLevel({0, 0, 10, 10}, WS_POPUP);
    PostMessage(Gone, WM_USER + 1, 0, 0);
    PostMessage(Gone, WM_USER + 2, 0, 0);
    PostMessage(Stays, WM_USER + 3, 0, 0);
    PostMessage(nullptr, WM_USER + 4, 0, 0);
    PostMessage(Gone, WM_USER + 5, 0, 0);
    PostMessage(Stays, WM_USER + 6, 0, 0);
    DestroyWindow(Gone);
    std::vector<std::pair<HWND, UINT>> Taken;
    MSG Msg;
    while (Filtered ? PeekMessage(&Msg, nullptr, WM_USER, WM_USER + 9, PM_REMOVE)
                    : PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE))
      if (Msg.message >= WM_USER) Taken.push_back({Msg.hwnd, Msg.message});
    EXPECT_EQ(Taken, (std::vector<std::pair<HWND, UINT>>{
                         {Stays, WM_USER + 3}, {nullptr, WM_USER + 4}, {Stays, WM_USER + 6}}));
    DestroyWindow(Stays);
    Headless::ProcessMessages();
  }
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

// The platform ignores the handle given to CallNextHookEx: the chain goes on
// from the hook that runs, even one that has just unhooked itself.
std::vector<std::string> ChainSeen;
HHOOK FirstHook, SecondHook;
HHOOK PassedOn; // what the newer hook hands to CallNextHookEx
bool UnhookItself = false;

LRESULT NewerHook(Integer Code, WPARAM WP, LPARAM LP) {
  if (reinterpret_cast<MSG*>(LP)->message != WM_USER + 1)
    return CallNextHookEx(PassedOn, Code, WP, LP);
  ChainSeen.push_back("newer");
  if (UnhookItself) UnhookWindowsHookEx(SecondHook);
  return CallNextHookEx(PassedOn, Code, WP, LP);
}

LRESULT OlderHook(Integer Code, WPARAM WP, LPARAM LP) {
  if (reinterpret_cast<MSG*>(LP)->message == WM_USER + 1) ChainSeen.push_back("older");
  return CallNextHookEx(FirstHook, Code, WP, LP);
}

TEST_F(MessagesTest, CallNextHookExGoesOnFromTheRunningHookWhateverHandleItIsGiven) {
  HWND W = TopLevel({0, 0, 10, 10}, WS_POPUP);
  struct TCase {
    const char* Name;
    bool Null, Stale, Unhook;
  };
  for (const TCase& C :
       {TCase{"own handle", false, false, false}, TCase{"null", true, false, false},
        TCase{"unknown handle", false, true, false},
        TCase{"unhooked itself", false, false, true}}) {
    SCOPED_TRACE(C.Name);
    FirstHook = SetWindowsHookEx(WH_GETMESSAGE, OlderHook, nullptr, GetCurrentThreadId());
    SecondHook = SetWindowsHookEx(WH_GETMESSAGE, NewerHook, nullptr, GetCurrentThreadId());
    PassedOn = C.Null    ? nullptr
               : C.Stale ? reinterpret_cast<HHOOK>(std::intptr_t(0x7777))
                         : SecondHook;
    UnhookItself = C.Unhook;
    ChainSeen.clear();
    PostMessage(W, WM_USER + 1, 0, 0);
    Headless::ProcessMessages();
    EXPECT_EQ(ChainSeen, (std::vector<std::string>{"newer", "older"}));
    UnhookWindowsHookEx(FirstHook);
    UnhookWindowsHookEx(SecondHook);
  }
}

// Every message a loop takes passes the hooks, also the loops a hook opens;
// only a hook's own call for the very same message is not made again.
std::vector<UINT> NestedSeen;
HHOOK LoopHook, SendHook;

LRESULT LoopOpeningHook(Integer Code, WPARAM WP, LPARAM LP) {
  auto* Msg = reinterpret_cast<MSG*>(LP);
  NestedSeen.push_back(Msg->message);
  if (Msg->message == WM_USER + 1) {
    MSG Inner;
    while (GetMessage(&Inner, nullptr, 0, 0) > 0 && Inner.message != WM_USER + 3)
      DispatchMessage(&Inner);
  }
  return CallNextHookEx(LoopHook, Code, WP, LP);
}

LRESULT SendingHook(Integer Code, WPARAM WP, LPARAM LP) {
  const auto* Info = reinterpret_cast<CWPSTRUCT*>(LP);
  NestedSeen.push_back(Info->message);
  if (Info->message == WM_USER + 5 || Info->message == WM_USER + 6)
    SendMessage(Info->hwnd, WM_USER + 6, 0, 0);
  return CallNextHookEx(SendHook, Code, WP, LP);
}

TEST_F(MessagesTest, HooksRunInNestedLoopsButNotAgainForTheSameMessage) {
  HWND W = TopLevel({0, 0, 10, 10}, WS_POPUP);
  Headless::ProcessMessages();
  LoopHook = SetWindowsHookEx(WH_GETMESSAGE, LoopOpeningHook, nullptr, GetCurrentThreadId());
  NestedSeen.clear();
  for (UINT M : {WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4})
    PostMessage(W, M, 0, 0);
  Headless::ProcessMessages();
  EXPECT_EQ(NestedSeen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4}));
  UnhookWindowsHookEx(LoopHook);
  // A hook sending a message runs for it; sending the message it runs for
  // again does not call it again.
  SendHook = SetWindowsHookEx(WH_CALLWNDPROC, SendingHook, nullptr, GetCurrentThreadId());
  NestedSeen.clear();
  MessageLog().clear();
  SendMessage(W, WM_USER + 5, 0, 0);
  EXPECT_EQ(NestedSeen, (std::vector<UINT>{WM_USER + 5, WM_USER + 6}));
  EXPECT_EQ(Messages(W, {WM_USER + 5, WM_USER + 6}),
            (std::vector<UINT>{WM_USER + 6, WM_USER + 6, WM_USER + 5}));
  UnhookWindowsHookEx(SendHook);
}

// The mouse hook sees a mouse message when it is taken, before the cursor,
// activation and double-click bookkeeping; peeked at, with HC_NOREMOVE.
std::vector<std::pair<Integer, UINT>> MouseHookCalls;
HHOOK OrderHook;
bool SwallowDown = false;

LRESULT OrderMouseHook(Integer Code, WPARAM WP, LPARAM LP) {
  MouseHookCalls.push_back({Code, UINT(WP)});
  MessageLog().push_back({nullptr, UINT(WP) | 0x10000, 0, 0}); // the hook's place among messages
  if (SwallowDown && WP == WM_LBUTTONDOWN) return 1;
  return CallNextHookEx(OrderHook, Code, WP, LP);
}

TEST_F(MessagesTest, TheMouseHookRunsBeforeActivationAndItsSwallowStopsIt) {
  HWND Active = TopLevel({200, 0, 300, 100});
  HWND W = TopLevel({0, 0, 100, 100});
  SetActiveWindow(Active);
  Headless::MoveMouse(50, 50);
  OrderHook = SetWindowsHookEx(WH_MOUSE, OrderMouseHook, nullptr, GetCurrentThreadId());
  const UINT Hooked = WM_LBUTTONDOWN | 0x10000;
  // Swallowed: no cursor, no activation, no click.
  SwallowDown = true;
  MessageLog().clear();
  Headless::PressMouse();
  Headless::ReleaseMouse();
  EXPECT_EQ(Messages(nullptr, {Hooked, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_LBUTTONDOWN}),
            (std::vector<UINT>{Hooked}));
  EXPECT_EQ(GetActiveWindow(), Active);
  // Let through: the hook first, then the cursor and the activation.
  SwallowDown = false;
  MessageLog().clear();
  Headless::PressMouse();
  Headless::ReleaseMouse();
  EXPECT_EQ(Messages(nullptr, {Hooked, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_LBUTTONDOWN}),
            (std::vector<UINT>{Hooked, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_LBUTTONDOWN}));
  EXPECT_EQ(GetActiveWindow(), W);
  // Peeked at without removing: HC_NOREMOVE, then HC_ACTION when taken.
  Headless::Advance(1000); // no double click
  MouseHookCalls.clear();
  InjectMouseButton(0, true);
  MSG Msg;
  ASSERT_TRUE(PeekMessage(&Msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
  EXPECT_EQ(Msg.message, UINT(WM_LBUTTONDOWN));
  Headless::ProcessMessages();
  EXPECT_EQ(MouseHookCalls, (std::vector<std::pair<Integer, UINT>>{{HC_NOREMOVE, WM_LBUTTONDOWN},
                                                                   {HC_ACTION, WM_LBUTTONDOWN}}));
  Headless::ReleaseMouse();
  // Swallowed while peeked at: the message is gone.
  Headless::Advance(1000);
  SwallowDown = true;
  InjectMouseButton(0, true);
  EXPECT_FALSE(PeekMessage(&Msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
  SwallowDown = false;
  Headless::ReleaseMouse();
  UnhookWindowsHookEx(OrderHook);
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
  Hidden.clear(); // its creation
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

TEST_F(MessagesTest, AnAllocatedWindowsMethodSeesItsCreation) {
  std::vector<UINT> Seen;
  HWND Window = AllocateHWnd([&](HWND H, UINT M, WPARAM WP, LPARAM LP) {
    Seen.push_back(M);
    return DefWindowProc(H, M, WP, LP);
  });
  ASSERT_TRUE(IsWindow(Window));
  const auto Has = [&](UINT M) { return std::find(Seen.begin(), Seen.end(), M) != Seen.end(); };
  EXPECT_TRUE(Has(WM_NCCREATE));
  EXPECT_TRUE(Has(WM_CREATE));
  Seen.clear();
  SendMessage(Window, WM_USER, 0, 0);
  EXPECT_EQ(Seen, std::vector<UINT>{WM_USER});
  DeallocateHWnd(Window);
}

// Answers WM_USER with 7 and passes WM_USER + 1 on to its default handling.
class TUserReceiver : public TObject {
  GW_CLASS(TUserReceiver, TObject)

public:
  std::vector<UINT> Defaulted;
  void DefaultHandler(TMessage& Message) override {
    Defaulted.push_back(Message.Msg);
    Message.Result = 9;
  }

protected:
  void WMUser(TMessage& Message) { Message.Result = 7; }
  void WMUserNext(TMessage& Message) { DispatchInherited(StaticClass(), Message); }
};

GW_DEFINE_CLASS(TUserReceiver) {
  Class.Message(WM_USER, &TUserReceiver::WMUser);
  Class.Message(WM_USER + 1, &TUserReceiver::WMUserNext);
}

TEST_F(MessagesTest, AWindowOfAnObjectAnswersThroughItsClassTable) {
  TUserReceiver Receiver;
  HWND Window = AllocateHWnd(Receiver);
  // Its creation, unanswered, went to the default window procedure.
  ASSERT_TRUE(IsWindow(Window));
  EXPECT_EQ(SendMessage(Window, WM_USER, 0, 0), 7);
  EXPECT_EQ(SendMessage(Window, WM_USER + 1, 0, 0), 9);
  SetWindowText(Window, "Hidden");
  char Text[8] = {};
  EXPECT_EQ(GetWindowText(Window, Text, 8), 6);
  EXPECT_EQ(Receiver.Defaulted, std::vector<UINT>{WM_USER + 1});
  DeallocateHWnd(Window);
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

TEST_F(MessagesTest, RecordsReadThePointersAndHandlesTheWindowSystemSends) {
  HWND Other = TopLevel({300, 0, 310, 10});
  std::vector<String> Seen;
  HWND W = TopLevel(
      {0, 0, 100, 50}, WS_POPUP | WS_VISIBLE,
      [&](HWND, UINT M, WPARAM WP, LPARAM LP) -> std::optional<LRESULT> {
        TMessage Message{M, WP, LP, 0};
        if (M == WM_NCCREATE)
          Seen.push_back(String("create ") + TWMCreate(Message).CreateStruct()->lpszName);
        else if (M == WM_SETTEXT)
          Seen.push_back(String("text ") + TWMSetText(Message).Text());
        else if (const WINDOWPOS* Pos = TWMWindowPosMsg(Message).WindowPos();
                 M == WM_WINDOWPOSCHANGED && !(Pos->flags & SWP_NOMOVE))
          Seen.push_back("placed " + std::to_string(Pos->x) + "," + std::to_string(Pos->cx));
        else if (M == WM_SETFOCUS && TWMSetFocus(Message).FocusedWnd() == Other)
          Seen.push_back("focus from the other");
        else if (M == WM_ACTIVATE && TWMActivate(Message).Active() != WA_INACTIVE &&
                 TWMActivate(Message).ActiveWindow() == Other)
          Seen.push_back("activated after the other");
        return std::nullopt;
      });
  // Made visible, it took the activation and the focus from the other.
  EXPECT_EQ(Seen, (std::vector<String>{"create Top", "activated after the other",
                                       "focus from the other"}));
  Seen.clear();
  SetActiveWindow(Other);
  SetFocus(Other);
  SetWindowText(W, "Заголовок");
  SetWindowPos(W, nullptr, 7, 0, 120, 50, SWP_NOZORDER | SWP_NOACTIVATE);
  SetActiveWindow(W);
  SetFocus(W);
  EXPECT_EQ(Seen, (std::vector<String>{"text Заголовок", "placed 7,120",
                                       "activated after the other", "focus from the other"}));
  // The text comes back whole characters only: 5 bytes hold two Cyrillic letters.
  char Buffer[6];
  EXPECT_EQ(GetWindowText(W, Buffer, 6), 4);
  EXPECT_STREQ(Buffer, "За");
}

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
