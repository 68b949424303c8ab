#pragma once
// The framework's own notices (CM_), with the platform's numbers, and the
// records of those that carry controls or other pointers (the end of the
// file). CM_MOUSEENTER and CM_MOUSELEAVE come from the object model's message
// layer, the window messages' records from the window system's.

#include "platform/classes/Messages.h"
#include "platform/controls/InputTypes.h"
#include "platform/windows/WinMessages.h"

class TControl;
class TWinControl;
struct THintInfo;

inline constexpr UINT CM_ACTIVATE = CM_BASE + 0;
inline constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
inline constexpr UINT CM_GOTFOCUS = CM_BASE + 2;
inline constexpr UINT CM_LOSTFOCUS = CM_BASE + 3;
inline constexpr UINT CM_CANCELMODE = CM_BASE + 4;
inline constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
inline constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
inline constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;
inline constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
inline constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
inline constexpr UINT CM_HITTEST = CM_BASE + 10;
inline constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
inline constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
inline constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
inline constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
inline constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
inline constexpr UINT CM_CTL3DCHANGED = CM_BASE + 16;
inline constexpr UINT CM_PARENTCTL3DCHANGED = CM_BASE + 17;
inline constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
inline constexpr UINT CM_MENUCHANGED = CM_BASE + 21;
inline constexpr UINT CM_APPKEYDOWN = CM_BASE + 22;
inline constexpr UINT CM_APPSYSCOMMAND = CM_BASE + 23;
inline constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;
inline constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
inline constexpr UINT CM_ENTER = CM_BASE + 26;
inline constexpr UINT CM_EXIT = CM_BASE + 27;
inline constexpr UINT CM_DESIGNHITTEST = CM_BASE + 28;
inline constexpr UINT CM_ICONCHANGED = CM_BASE + 29;
inline constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
inline constexpr UINT CM_INVOKEHELP = CM_BASE + 31;
inline constexpr UINT CM_WINDOWHOOK = CM_BASE + 32;
inline constexpr UINT CM_RELEASE = CM_BASE + 33;
inline constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
inline constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
inline constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 36;
inline constexpr UINT CM_WININICHANGE = CM_BASE + 37;
inline constexpr UINT CM_FONTCHANGE = CM_BASE + 38;
inline constexpr UINT CM_TIMECHANGE = CM_BASE + 39;
inline constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
inline constexpr UINT CM_UIACTIVATE = CM_BASE + 41;
inline constexpr UINT CM_UIDEACTIVATE = CM_BASE + 42;
inline constexpr UINT CM_DOCWINDOWACTIVATE = CM_BASE + 43;
inline constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
inline constexpr UINT CM_GETDATALINK = CM_BASE + 45;
inline constexpr UINT CM_CHILDKEY = CM_BASE + 46;
inline constexpr UINT CM_DRAG = CM_BASE + 47;
inline constexpr UINT CM_HINTSHOW = CM_BASE + 48;
inline constexpr UINT CM_DIALOGHANDLE = CM_BASE + 49;
inline constexpr UINT CM_ISTOOLCONTROL = CM_BASE + 50;
inline constexpr UINT CM_RECREATEWND = CM_BASE + 51;
inline constexpr UINT CM_INVALIDATE = CM_BASE + 52;
inline constexpr UINT CM_SYSFONTCHANGED = CM_BASE + 53;
inline constexpr UINT CM_CONTROLCHANGE = CM_BASE + 54;
inline constexpr UINT CM_CHANGED = CM_BASE + 55;
inline constexpr UINT CM_DOCKCLIENT = CM_BASE + 56;
inline constexpr UINT CM_UNDOCKCLIENT = CM_BASE + 57;
inline constexpr UINT CM_FLOAT = CM_BASE + 58;
inline constexpr UINT CM_BORDERCHANGED = CM_BASE + 59;
inline constexpr UINT CM_BIDIMODECHANGED = CM_BASE + 60;
inline constexpr UINT CM_PARENTBIDIMODECHANGED = CM_BASE + 61;
inline constexpr UINT CM_ALLCHILDRENFLIPPED = CM_BASE + 62;
inline constexpr UINT CM_ACTIONUPDATE = CM_BASE + 63;
inline constexpr UINT CM_ACTIONEXECUTE = CM_BASE + 64;
inline constexpr UINT CM_HINTSHOWPAUSE = CM_BASE + 65;
inline constexpr UINT CM_DOCKNOTIFICATION = CM_BASE + 66;
inline constexpr UINT CM_MOUSEWHEEL = CM_BASE + 67;
inline constexpr UINT CM_ISSHORTCUT = CM_BASE + 68;
inline constexpr UINT CM_INVALIDATEDOCKHOST = CM_BASE + 70;
inline constexpr UINT CM_SETACTIVECONTROL = CM_BASE + 71;
inline constexpr UINT CM_POPUPHWNDDESTROY = CM_BASE + 72;
inline constexpr UINT CM_CREATEPOPUP = CM_BASE + 73;
inline constexpr UINT CM_DESTROYHANDLE = CM_BASE + 74;
inline constexpr UINT CM_MOUSEACTIVATE = CM_BASE + 75;
inline constexpr UINT CM_CONTROLLISTCHANGING = CM_BASE + 76;
inline constexpr UINT CM_BUFFEREDPRINTCLIENT = CM_BASE + 77;
inline constexpr UINT CM_UNTHEMECONTROL = CM_BASE + 78;
// Input an inner control forwards to its container (the records below).
inline constexpr UINT CM_INNERKEYDOWN = CM_BASE + 79;
inline constexpr UINT CM_INNERKEYUP = CM_BASE + 80;
inline constexpr UINT CM_INNERKEYPRESS = CM_BASE + 81;
inline constexpr UINT CM_INNERMOUSEDOWN = CM_BASE + 82;
inline constexpr UINT CM_INNERMOUSEMOVE = CM_BASE + 83;
inline constexpr UINT CM_INNERMOUSEUP = CM_BASE + 84;
inline constexpr UINT CM_INNERDRAGOVER = CM_BASE + 85;
inline constexpr UINT CM_INNERDRAGDROP = CM_BASE + 86;

// WM_GETDLGCODE answers.
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// --- Records ---------------------------------------------------------------------------------
// Views over a TMessage, as the window messages' records (WinMessages.h).

// CM_DIALOGKEY and CM_WANTSPECIALKEY carry a key message's parameters,
// CM_DIALOGCHAR a character message's; CM_MOUSEWHEEL relays WM_MOUSEWHEEL,
// CM_WININICHANGE WM_SETTINGCHANGE; CM_HITTEST asks about a client point,
// CM_DESIGNHITTEST about a mouse message's.
using TCMDialogKey = TWMKey;
using TCMWantSpecialKey = TWMKey;
using TCMDialogChar = TWMChar;
using TCMMouseWheel = TWMMouseWheel;
using TCMWinIniChange = TWMSettingChange;
using TCMHitTest = TWMPoint;
using TCMDesignHitTest = TWMMouse;

// CM_CHILDKEY: a key a child is about to handle, and the child (a nonzero
// result takes the key).
class TCMChildKey : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Word CharCode, TWinControl* Sender) {
    return TMessage{CM_CHILDKEY, CharCode, reinterpret_cast<LPARAM>(Sender), 0};
  }

  Word CharCode() const { return Word(FMessage.WParam); }
  TWinControl* Sender() const { return reinterpret_cast<TWinControl*>(FMessage.LParam); }
};

// CM_CONTROLCHANGE: a child inserted into or removed from the receiver.
class TCMControlChange : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(TControl* Control, bool Inserting) {
    return TMessage{CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(Control), Inserting ? 1 : 0, 0};
  }

  TControl* Control() const { return reinterpret_cast<TControl*>(FMessage.WParam); }
  bool Inserting() const { return FMessage.LParam != 0; }
};

// CM_FOCUSCHANGED: the control of the form that has the focus now (the form
// itself when none of its controls has); a form sends it to itself and every
// windowed control passes it on to its children.
class TCMFocusChanged : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(TWinControl* Sender) {
    return TMessage{CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Sender), 0};
  }

  TWinControl* Sender() const { return reinterpret_cast<TWinControl*>(FMessage.LParam); }
};

// CM_VISIBLECHANGED: the control's new visibility.
class TCMVisibleChanged : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(bool Visible) {
    return TMessage{CM_VISIBLECHANGED, Visible ? 1u : 0u, 0, 0};
  }

  bool Visible() const { return FMessage.WParam != 0; }
};

// CM_CHANGED: the control whose value changed.
class TCMChanged : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(TControl* Child) {
    return TMessage{CM_CHANGED, 0, reinterpret_cast<LPARAM>(Child), 0};
  }

  TControl* Child() const { return reinterpret_cast<TControl*>(FMessage.LParam); }
};

// CM_HINTSHOW: the hint about to show, for the control to adjust (a nonzero
// result keeps it hidden).
class TCMHintShow : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(THintInfo* HintInfo) {
    return TMessage{CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(HintInfo), 0};
  }

  THintInfo* HintInfo() const { return reinterpret_cast<THintInfo*>(FMessage.LParam); }
};

// CM_INNERKEYDOWN, CM_INNERKEYUP (a virtual key) and CM_INNERKEYPRESS (a
// character): a key an inner control (an editor's edit) is handling, which its
// container takes first as its own (KeyDown, KeyUp, KeyPress). The result is
// the key left: 0 when the container took it.
class TCMInnerKey : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(UINT Msg, TKeyChar Key, TShiftState Shift) {
    return TMessage{Msg, static_cast<WPARAM>(Key), static_cast<LPARAM>(Shift.Bits()),
                    static_cast<LRESULT>(Key)};
  }

  TKeyChar Key() const { return TKeyChar(FMessage.WParam); }
  TShiftState Shift() const { return TShiftState::FromBits(UInt64(FMessage.LParam)); }
  void SetKey(TKeyChar Value) { FMessage.Result = static_cast<LRESULT>(Value); }
};

// CM_INNERMOUSEDOWN, CM_INNERMOUSEMOVE and CM_INNERMOUSEUP: the pointer on an
// inner control, which its container takes as its own (MouseDown, MouseMove,
// MouseUp) at the same place in its own client coordinates.
class TCMInnerMouse : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(UINT Msg, TMouseButton Button, TShiftState Shift, SmallInt X, SmallInt Y) {
    return TMessage{Msg, static_cast<WPARAM>(Shift.Bits()) | static_cast<WPARAM>(Button) << 16,
                    static_cast<LPARAM>(Word(X)) | static_cast<LPARAM>(Word(Y)) << 16, 0};
  }

  TMouseButton Button() const { return TMouseButton(FMessage.WParam >> 16); }
  TShiftState Shift() const { return TShiftState::FromBits(UInt64(Word(FMessage.WParam))); }
  SmallInt XPos() const { return SmallInt(Word(FMessage.LParam)); }
  SmallInt YPos() const { return SmallInt(Word(FMessage.LParam >> 16)); }
};

// What CM_INNERDRAGOVER and CM_INNERDRAGDROP carry: a drag over an inner
// control, which its container takes as its own (DragOver, DragDrop) at the
// point in its own client coordinates; a drag over answers in Accept.
struct TInnerDrag {
  TObject* Source = nullptr;
  TPoint Pos;
  TDragState State = dsDragMove;
  bool Accept = false;
};

class TCMInnerDrag : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(UINT Msg, TInnerDrag& Drag) {
    return TMessage{Msg, 0, reinterpret_cast<LPARAM>(&Drag), 0};
  }

  TInnerDrag& Drag() const { return *reinterpret_cast<TInnerDrag*>(FMessage.LParam); }
};
