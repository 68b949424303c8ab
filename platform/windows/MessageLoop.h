#pragma once
// Messages: the synchronous send (re-entrant), the queue (posted messages,
// then input, then painting, then timers), translation of keys into
// characters, dispatch, registered messages, broadcasts and the three thread
// hooks that filter messages before their windows see them.

#include "platform/windows/WinMessages.h"

LRESULT DefWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
// Calls any procedure: a plain function or one made from an object.
LRESULT CallWindowProc(WNDPROC Proc, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

// HWND_BROADCAST reaches every top-level and every hidden message window.
LRESULT SendMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
BOOL SendNotifyMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
BOOL PostMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
BOOL PostThreadMessage(DWORD ThreadId, UINT Message, WPARAM WParam, LPARAM LParam);
// The same with a message a record made (TWMSetText::Make(Text) and the like).
inline LRESULT SendMessage(HWND Window, const TMessage& Message) {
  return SendMessage(Window, Message.Msg, Message.WParam, Message.LParam);
}
inline BOOL SendNotifyMessage(HWND Window, const TMessage& Message) {
  return SendNotifyMessage(Window, Message.Msg, Message.WParam, Message.LParam);
}
inline BOOL PostMessage(HWND Window, const TMessage& Message) {
  return PostMessage(Window, Message.Msg, Message.WParam, Message.LParam);
}
void PostQuitMessage(Integer ExitCode);
// 0 on WM_QUIT, -1 for an invalid filter window, 1 otherwise. Waits through
// the back end when nothing is there.
BOOL GetMessage(MSG* Msg, HWND Window, UINT First, UINT Last);
BOOL PeekMessage(MSG* Msg, HWND Window, UINT First, UINT Last, UINT Flags);
BOOL WaitMessage();
// The character of a key press (WM_KEYDOWN, WM_SYSKEYDOWN), posted next.
BOOL TranslateKeyDown(const MSG& Msg);
// The loop hands every message here, and mostly it is no key press: the
// check is inline, in the loop's own code.
inline BOOL TranslateMessage(const MSG* Msg) {
  if (!Msg || (Msg->message != WM_KEYDOWN && Msg->message != WM_SYSKEYDOWN)) return 0;
  return TranslateKeyDown(*Msg);
}
LRESULT DispatchMessage(const MSG* Msg);
// The same number for the same name (case-insensitive), from 0xC000 up.
UINT RegisterWindowMessage(LPCSTR Name);
DWORD GetMessageTime();
DWORD GetMessagePos();
BOOL InSendMessage();
DWORD GetQueueStatus(UINT Flags);
inline constexpr UINT QS_KEY = 0x0001;
inline constexpr UINT QS_MOUSEMOVE = 0x0002;
inline constexpr UINT QS_MOUSEBUTTON = 0x0004;
inline constexpr UINT QS_POSTMESSAGE = 0x0008;
inline constexpr UINT QS_TIMER = 0x0010;
inline constexpr UINT QS_PAINT = 0x0020;
inline constexpr UINT QS_MOUSE = QS_MOUSEMOVE | QS_MOUSEBUTTON;
inline constexpr UINT QS_INPUT = QS_MOUSE | QS_KEY;
inline constexpr UINT QS_ALLINPUT = QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT;

// Thread hooks: WH_CALLWNDPROC sees sent messages (CWPSTRUCT*), WH_GETMESSAGE
// sees messages taken from the queue (MSG*, may rewrite them, e.g. to
// WM_NULL), WH_MOUSE sees mouse messages before they are taken and swallows
// them by answering nonzero. Module and thread are ignored (current thread).
HHOOK SetWindowsHookEx(Integer Kind, HOOKPROC Proc, HINSTANCE Module, DWORD ThreadId);
BOOL UnhookWindowsHookEx(HHOOK Hook);
LRESULT CallNextHookEx(HHOOK Hook, Integer Code, WPARAM WParam, LPARAM LParam);
DWORD GetCurrentThreadId();

// Broadcasts of the system's changes, as the platform sends them.
void BroadcastSettingChange(UINT Action, LPCSTR Section);
void BroadcastSysColorChange();
void BroadcastThemeChanged();
void BroadcastTimeChange();
