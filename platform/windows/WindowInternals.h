#pragma once
// Shared inside the window system: the records behind window handles and the
// one state of the UI thread (queues, focus, capture, timers, hooks).

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/GdiInternals.h"
#include "platform/rtl/RectIndex.h"
#include "platform/windows/Caret.h"
#include "platform/windows/Damage.h"
#include "platform/windows/Input.h"
#include "platform/windows/UpdateArea.h"
#include "platform/windows/WinMessages.h"

class TWindowBackEnd;
struct TWindow;

struct TWindowClassRecord {
  String Name;
  ATOM Atom = 0;
  UINT Style = 0;
  WNDPROC Proc = nullptr;
  HINSTANCE Instance = nullptr;
  HICON Icon = nullptr;
  HICON SmallIcon = nullptr;
  HCURSOR Cursor = nullptr;
  HBRUSH Background = nullptr;
  String MenuName;
  std::vector<Byte> Extra;
  Integer WindowExtra = 0;
};

struct TScrollBarState {
  Integer Min = 0;
  Integer Max = 100;
  UINT Page = 0;
  Integer Pos = 0;
  Integer TrackPos = 0;
  bool Enabled = true;
};

// Where a window shows, kept from a layout time for each way of asking
// (client only or the whole window, children clipped or not): the visible
// region's bounds and the layout time it was worked out at. The top-level
// window and the window's corner in it are the same for every way.
struct TVisiblePlaces {
  struct TEntry {
    std::uint64_t At = 0; // 0: never worked out
    // The region's bounds when it is one rectangle (or none); Left past
    // Right when it is more: then only the region tells.
    TRect Bounds;
    bool IsRect() const { return Bounds.Left <= Bounds.Right; }
  };
  static std::size_t IndexOf(bool ClientOnly, bool ClipChildren) {
    return (ClientOnly ? 1 : 0) | (ClipChildren ? 2 : 0);
  }
  TWindow* Top = nullptr;
  TPoint Origin; // the window's corner in Top
  // A window asks with its own clipping of children: the two ways without
  // share a cache line with the fields above, the two with the next one.
  TEntry Entries[4];
};

// A window's record: what a full repaint reads of every window lies in its
// first four cache lines, which the record starts on, so that a paint, its
// invalidation and its messages' dispatch read few lines of each window
// (its pixels push them out of the caches between two repaints).
struct alignas(64) TWindow {
  // Every look-up, walk, hit test and paint.
  HWND Handle = nullptr;
  WNDPROC Proc = nullptr;
  TWindow* Parent = nullptr; // the desktop for top-level windows
  DWORD Style = 0;
  DWORD ExStyle = 0;
  TRect Rect;   // in the parent's client coordinates
  TRect Client; // in window coordinates
  // Painting: the client update area, the children in z-order (top first),
  // when the window's arrangement (place, size, style, shape, children)
  // last changed, and its state.
  TUpdateArea Update;
  std::vector<TWindow*> Children;
  std::uint64_t LayoutStamp = 0;
  bool PaintQueued = false; // waits among the windows to paint
  // Whether the background wants erasing and the frame painting.
  bool Erase = false;
  bool FrameDirty = false;
  bool InternalPaint = false;
  bool Redraw = true; // WM_SETREDRAW
  // Its WM_PAINT writes every pixel of its client (SetWindowPaintsWhole),
  // and whether it has a Shape: read of every child when a parent paints.
  bool PaintsWhole = false;
  bool Shaped = false;
  bool Destroyed = false;
  // Where it shows (what a DC for it is placed by), and the place in
  // painting order with the order past its last descendant.
  TVisiblePlaces Places;
  std::uint64_t PaintOrder = 0;
  std::uint64_t SubtreeEnd = 0;

  // Rarely read on a paint's way.
  TRegionData PlaceRegions[4]; // the visible regions, as Places.Entries
  std::shared_ptr<TWindowClassRecord> Class;
  std::optional<TRegionData> Shape; // window region, window coordinates
  HBITMAP Backing = nullptr;        // top-level windows: the surface the tree draws on
  // Top-level windows: the one DC that every window of the tree paints its
  // frame and client through while it is not out.
  HDC PaintDC = nullptr;
  bool PaintDCOut = false;
  bool NcActive = false;
  // Being made or destroyed: asked on the way in and out, never by a paint.
  bool Creating = false;
  bool Destroying = false;
  HWND Owner = nullptr;
  String Text;
  LONG_PTR Id = 0;
  LONG_PTR UserData = 0;
  HINSTANCE Instance = nullptr;
  std::vector<Byte> Extra;
  // Hit testing: the children's rectangles indexed at a layout time (0:
  // never), when there are many; unusable when they overlap too much.
  TRectIndex ChildIndex;
  std::uint64_t ChildIndexAt = 0;
  HRGN ShapeHandle = nullptr; // owned by the system once set
  BYTE LayeredAlpha = 255;
  COLORREF LayeredKey = 0;
  DWORD LayeredFlags = 0;
  // The owner's word (SetWindowDefaultAnswers) on a pointer question, held
  // while Proc is still DefaultAnswersFor: replaced, the procedure is asked.
  TDefaultAnswers DefaultAnswers = nullptr;
  WNDPROC DefaultAnswersFor = nullptr;
  TDamage BackingDamage; // drawn on the backing since the back end showed it

  Integer PressedCaptionButton = HTNOWHERE; // HTCLOSE, HTMAXBUTTON or HTMINBUTTON held down
  WORD ShowState = 0;                       // SIZE_RESTORED, SIZE_MINIMIZED, SIZE_MAXIMIZED
  TRect RestoreRect;
  TScrollBarState Bars[2]; // SB_HORZ, SB_VERT

  bool IsTopLevel() const;
  bool Visible() const { return (Style & WS_VISIBLE) != 0; }
  bool Enabled() const { return (Style & WS_DISABLED) == 0; }
};

// A window that does not clip its children (most controls) finds its places
// for both of its ways in the three lines a walk asks for ahead of its paint:
// an entry reaching into the fourth costs every such paint a read from memory.
static_assert(offsetof(TWindow, Places) + offsetof(TVisiblePlaces, Entries) +
                  2 * sizeof(TVisiblePlaces::TEntry) <=
              3 * 64);

struct TPostedMessage {
  MSG Msg;
};

// Raw input from a back end or a test, turned into window messages when the
// loop takes it (so hit testing and capture see the tree as it is then).
enum class TInputKind { MouseMove, ButtonDown, ButtonUp, Wheel, HWheel, KeyDown, KeyUp, Text };

struct TInputEvent {
  TInputKind Kind = TInputKind::MouseMove;
  TPoint Point;        // screen coordinates (mouse)
  Integer Button = 0;  // 0 left, 1 right, 2 middle
  Integer Delta = 0;   // wheel
  WORD Key = 0;        // virtual key
  DWORD CodePoint = 0; // text
  bool Repeat = false;
  DWORD Time = 0;
};

// TTimer, TMonitor and TWindowState are also the names of platform classes
// (platform/controls) that share a program with these records: in a namespace
// of their own each pair stays two distinct types, as the one-definition rule
// wants (the link-time optimiser checks it).
namespace WindowSystem {
struct TTimer {
  HWND Window = nullptr;
  UINT_PTR Id = 0;
  UINT Interval = 0;
  std::int64_t Due = 0;
  TIMERPROC Proc = nullptr;
  bool System = false; // the caret's blink
  bool Hover = false;  // mouse hover tracking
};
} // namespace WindowSystem
using WindowSystem::TTimer;

struct THook {
  HHOOK Handle = nullptr;
  Integer Kind = 0;
  HOOKPROC Proc = nullptr;
};

namespace WindowSystem {
struct TMonitor {
  TRect Bounds;
  TRect Work;
  bool Primary = false;
};
} // namespace WindowSystem
using WindowSystem::TMonitor;

struct TCaret {
  HWND Window = nullptr;
  TRect Box; // client coordinates
  Integer HideLevel = 1;
  bool Shown = false; // currently drawn (blink phase)
};

struct TClickRecord {
  HWND Window = nullptr;
  UINT Message = 0;
  TPoint Point;
  std::int64_t Time = -1000000;
};

namespace WindowSystem {
struct TWindowState {
  struct TSlot {
    std::shared_ptr<TWindow> Window;
    std::uint32_t Generation = 1;
  };
  std::vector<TSlot> Slots;
  std::vector<std::size_t> Free;
  // Records of windows destroyed while paint walks run, kept until the
  // outermost one ends: the windows a walk has yet to visit stay readable
  // (as destroyed).
  std::vector<std::shared_ptr<TWindow>> DestroyedInWalk;
  Integer PaintWalks = 0;
  std::shared_ptr<TWindow> Desktop;
  std::shared_ptr<TWindow> MessageRoot;
  std::map<String, std::shared_ptr<TWindowClassRecord>> Classes; // upper-case names
  ATOM NextAtom = 0xC000;
  std::map<String, UINT> RegisteredMessages;
  UINT NextRegisteredMessage = 0xC000;

  std::deque<MSG> Posted;
  std::deque<TInputEvent> Input;
  bool QuitPosted = false;
  Integer QuitCode = 0;
  std::vector<THook> Hooks;
  Integer HookDepth = 0;
  std::vector<TTimer> Timers;
  // No timer is due before this time: the loop reads the clock against it
  // and walks the timers only once it has come. Each due time set lowers it.
  std::int64_t TimersQuietUntil = 0;
  UINT_PTR NextTimerId = 1;

  HWND Focus = nullptr;
  HWND Active = nullptr;
  HWND Capture = nullptr;
  bool AppActive = false;
  TPoint CursorPos;
  HCURSOR Cursor = nullptr;
  Integer CursorShowCount = 0;
  HWND MouseWindow = nullptr; // the window under the pointer at the last move
  // The hit test of the pointer input being handled, kept until the next
  // message is taken (the leave that input posted excepted): asked again at
  // its point (the leave check, the control layer's search, the leave's
  // handling) while no window moved, changed or was enabled or disabled, it
  // answers as it did.
  struct TPointerHit {
    TPoint Point;
    HWND Window = nullptr;
    Integer Code = 0;
    bool SeeThrough = false; // a window answered HTTRANSPARENT or went
    std::uint64_t Layout = 0, Enabling = 0;
    HWND LeftWindow = nullptr; // the window its leave check posted a leave to
  };
  std::optional<TPointerHit> PointerHit;
  std::uint64_t EnablingClock = 1;
  TRACKMOUSEEVENT Tracking{};
  TPoint HoverOrigin; // where the pointer rests while hover is tracked
  TClickRecord LastClick;
  Byte KeyState[256] = {};      // as of the message last taken
  Byte AsyncKeyState[256] = {}; // as of the last input
  TCaret Caret;
  UINT DoubleClickTime = 500;
  UINT CaretBlinkTime = 530;

  std::vector<TMonitor> Monitors;
  TDamage ScreenDamage; // of the screen surface, to compose again
  std::uint64_t LayoutClock = 1;
  bool PaintOrderStale = true;
  std::vector<HWND> PaintQueue; // sorted last-first in paint order when PaintQueueSorted
  bool PaintQueueSorted = true;
  TPoint ScreenOrigin; // the virtual screen's top-left in screen coordinates
  std::vector<UINT> Beeps;
  std::unique_ptr<TWindowBackEnd> BackEnd;
};
} // namespace WindowSystem
using WindowSystem::TWindowState;

// Asks for the first Lines cache lines of W's record ahead of W's turn, so
// that memory is read while the work before it runs (a paint, a sibling's
// invalidation).
inline void FetchRecordAhead(const TWindow* W, int Lines) {
  for (int Line = 0; Line < Lines; ++Line)
    __builtin_prefetch(reinterpret_cast<const char*>(W) + Line * 64);
  asm volatile("" : : "r"(W)); // kept, as FetchObjectAhead's
}

// Set once the state exists; the first use starts it (out of line).
extern TWindowState* StartedWindowState;
TWindowState& StartWindowState();
// Asked many times a message: one test, inline.
inline TWindowState& WindowState() {
  return StartedWindowState ? *StartedWindowState : StartWindowState();
}
// Where a window record or a hook walk is at hand the state has started:
// no first start to test for, nor registers kept for one.
inline TWindowState& StartedState() {
  return *StartedWindowState;
}

// Checked lookups: null for a stale, invented or destroyed handle. A handle
// holds its slot's index (plus one) under its slot's generation.
constexpr std::uintptr_t WindowIndexBits = 20;
constexpr std::uintptr_t WindowIndexMask = (std::uintptr_t(1) << WindowIndexBits) - 1;
// Asks ahead, as FetchRecordAhead, for the slot FindWindowRecord reads for
// Window (nothing for a handle past the slots). A record is at hand.
inline void FetchWindowSlotAhead(HWND Window) {
  const std::size_t Index = reinterpret_cast<std::uintptr_t>(Window) & WindowIndexMask;
  const auto& Slots = StartedState().Slots;
  if (Index - 1 >= Slots.size()) return;
  const auto* Slot = reinterpret_cast<const char*>(Slots.data() + (Index - 1));
  __builtin_prefetch(Slot);
  __builtin_prefetch(Slot + sizeof(Slots[0]) - 1); // a slot may span two lines
}
// Asked several times a message, from many places: out of line, one copy
// of its code serves them all.
TWindow* FindWindowRecord(HWND Window);
std::shared_ptr<TWindow> HoldWindow(HWND Window);
inline TWindow* DesktopRecord() {
  return WindowState().Desktop.get();
}
inline TWindow* MessageRootRecord() {
  return WindowState().MessageRoot.get();
}
TWindow* TopLevelOf(TWindow* W);

// Geometry (screen coordinates).
TPoint WindowScreenOrigin(const TWindow* W);
TPoint ClientScreenOrigin(const TWindow* W);
// The window's rectangle in its top-level window's coordinates.
TRect RectInTopLevel(const TWindow* W, bool ClientOnly);
// Whether W and every ancestor are visible (and drawing is on).
bool IsShowing(const TWindow* W);

// Painting (Painting.cpp).
// The window's arrangement changed: visible regions under it and its
// parent are computed again. TreeChanged: a window came, went or moved in
// the order of its siblings.
void LayoutChanged(TWindow* W, bool TreeChanged = false);
// The window may want painting now (its update region, frame or internal
// paint was set): it joins the windows to paint.
void QueuePaint(TWindow* W);
void MarkFrameDirty(TWindow* W);
// Where W shows, asked one way: the box the visible region lies in (the
// window's or client's rectangle in its top-level window) by its corner,
// the top-level window, and whether the region is one rectangle, with its
// bounds. Cached: the region holds until the next layout change.
struct TVisiblePlace {
  TWindow* Top;
  TPoint Origin;
  bool IsRect;
  TRect Bounds;
  const TRegionData& Region;
};
TVisiblePlace VisiblePlace(TWindow* W, bool ClientOnly, bool ClipChildren);
inline const TRegionData& VisibleRegion(TWindow* W, bool ClientOnly, bool ClipChildren) {
  return VisiblePlace(W, ClientOnly, ClipChildren).Region;
}
enum class TChildPaint { Auto, All, None }; // Auto: children unless WS_CLIPCHILDREN
void InvalidateWindowArea(TWindow* W, const TRegionData& ClientArea, bool Erase,
                          TChildPaint Children);
void InvalidateWholeWindow(TWindow* W, bool Erase);
void InvalidateParentArea(TWindow* W);
void EnsureBacking(TWindow* W);
void ReleaseBacking(TWindow* W);
// What has to be composed again: the whole screen, a window's area (its
// drop shadow included), a part of a top-level window's backing (its
// coordinates).
void MarkScreenStale();
void MarkWindowStale(const TWindow* W);
void DamageBacking(TWindow* Top, const TRect& Area);
TWindow* NextWindowRecordToPaint(HWND Within = nullptr);
inline HWND NextWindowToPaint(HWND Within = nullptr) {
  const TWindow* W = NextWindowRecordToPaint(Within);
  return W ? W->Handle : nullptr;
}
// Paints W's frame; W's record afterwards (null when the paint destroyed it).
TWindow* PaintFrameNow(TWindow* W);
// The default WM_NCPAINT: W's frame drawn on a DC of its whole window.
void PaintDefaultFrame(TWindow* W);
// Draws W's frame on DC, a DC of its whole window.
void DrawFrameOf(TWindow* W, HDC DC);
// The drawing layer's GetDC/ReleaseDC for windows.
HDC GetWindowDCHook(HWND Window);
Integer ReleaseWindowDCHook(HWND Window, HDC DC);

// Input (Input.cpp).
// How the queue is read: taking the message, peeking at it (hooks see it with
// HC_NOREMOVE / PM_NOREMOVE), or only looking whether there is one.
enum class TTake { Remove, Peek, Look };
bool TakeInputMessage(MSG& Msg, HWND Filter, UINT First, UINT Last, TTake Take);
void WindowGoingAway(TWindow* W);
HWND HitTestScreen(TPoint Point, Integer& Code, bool AskHitTest);
// HitTestScreen asking WM_NCHITTEST for pointer input: kept as the pointer's
// hit until the next message is taken.
HWND HitTestPointer(TPoint Point, Integer& Code);
void ActivateTopLevel(HWND Window, Integer How);
void CancelModesFor(TWindow* W);
void SetFocusInProgress(bool Value);
// A size the user gives the window, within the track sizes it asks for
// (DefWindowProc.cpp).
TSize ClampToTrackSize(HWND Window, TSize Size);

// Timers and caret (Timers.cpp, Caret.cpp).
// A due timer's message; Now is not before TimersQuietUntil.
bool TakeTimerMessage(MSG& Msg, HWND Filter, bool Remove, std::int64_t Now);
// Every due time set goes through here, so the quiet time stays a lower bound.
void SetTimerDue(TTimer& Timer, std::int64_t Due);
bool TimerExists(HWND Window, UINT_PTR Id);
void KillTimersOf(HWND Window);
void RestartHoverTimer(HWND Window, UINT Milliseconds);
void StopHoverTimer();
void CaretBlink();
// A paint hides its window's caret while it draws (asked for every paint:
// inline), asked with the window's record at hand.
inline void HideCaretForPaint(HWND Window) {
  if (StartedState().Caret.Window == Window) HideCaret(Window);
}
inline void ShowCaretAfterPaint(HWND Window) {
  if (WindowState().Caret.Window == Window) ShowCaret(Window);
}

// SendMessage to a live window whose record is at hand (a paint walk's, a
// paint's): its handle is not looked up again.
LRESULT SendToWindow(const TWindow* W, UINT Message, WPARAM WParam, LPARAM LParam);
inline LRESULT SendToWindow(const TWindow* W, const TMessage& Message) {
  return SendToWindow(W, Message.Msg, Message.WParam, Message.LParam);
}

// Hooks (MessageLoop.cpp): true when a hook swallowed the event.
bool CallMouseHooks(UINT Message, const MOUSEHOOKSTRUCT& Info, bool Remove);
// Whether a mouse hook is set (a pointer move without one takes a short path).
bool HasMouseHook();
bool HasSendHook(); // WH_CALLWNDPROC
// A pointer question (WM_NCHITTEST, WM_SETCURSOR) for Window: answered here
// as DefWindowProc would when its owner says its procedure does nothing else
// with it and no hook watches sent messages, else sent.
LRESULT AskPointerQuestion(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

// Non-client metrics the default procedure uses (DefWindowProc.cpp).
TRect ClientFromWindowRect(DWORD Style, DWORD ExStyle, const TRect& Window);
// The frame, caption and edges, without the scroll bars (window coordinates).
TRect InsideFrame(DWORD Style, DWORD ExStyle, const TRect& Window);

// The parts of a frame scroll bar (ScrollBars.cpp), window coordinates.
struct TScrollBarParts {
  TRect Bar, LineUp, LineDown, Thumb;
  bool HasThumb = false;
};
TScrollBarParts ScrollBarParts(const TWindow* W, Integer Bar);
void DrawScrollBar(const TWindow* W, HDC DC, Integer Bar);
// The title bar's buttons in window coordinates (DefWindowProc.cpp): close,
// and maximise and minimise when the style has either box (the other one is
// drawn disabled); empty rectangles for buttons the window does not show.
struct TCaptionButtons {
  TRect Close, Max, Min;
};
TCaptionButtons CaptionButtons(const TWindow* W);
// The track's brush, with the DC's text and background colours set for it.
HBRUSH ScrollBarTrackBrush(HDC DC);
// The default procedure's answer to a press on a scroll bar of the frame.
void TrackScrollBar(HWND Window, Integer Bar, TPoint Screen);
