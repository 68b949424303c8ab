#pragma once
// The window system's message numbers and constants, with the platform's
// values, and the records of its messages that carry pointers, handles or
// text (the end of the file). CM_ framework notices start at CM_BASE (their
// names belong to the object message layer); CN_ reflections are CN_BASE +
// the WM_ number and read with the record of their WM_ message.

#include <cstddef>
#include <cstring>

#include "platform/classes/Messages.h"
#include "platform/windows/WinTypes.h"

// Window messages.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_ENDSESSION = 0x0016;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_WININICHANGE = 0x001A;
inline constexpr UINT WM_SETTINGCHANGE = 0x001A;
inline constexpr UINT WM_DEVMODECHANGE = 0x001B;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_FONTCHANGE = 0x001D;
inline constexpr UINT WM_TIMECHANGE = 0x001E;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_MOUSEACTIVATE = 0x0021;
inline constexpr UINT WM_CHILDACTIVATE = 0x0022;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_DELETEITEM = 0x002D;
inline constexpr UINT WM_VKEYTOITEM = 0x002E;
inline constexpr UINT WM_CHARTOITEM = 0x002F;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_COMPAREITEM = 0x0039;
inline constexpr UINT WM_GETOBJECT = 0x003D;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr UINT WM_COPYDATA = 0x004A;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_INPUTLANGCHANGE = 0x0051;
inline constexpr UINT WM_HELP = 0x0053;
inline constexpr UINT WM_NOTIFYFORMAT = 0x0055;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_STYLECHANGING = 0x007C;
inline constexpr UINT WM_STYLECHANGED = 0x007D;
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;
inline constexpr UINT WM_GETICON = 0x007F;
inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCCALCSIZE = 0x0083;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCPAINT = 0x0085;
inline constexpr UINT WM_NCACTIVATE = 0x0086;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONUP = 0x00A2;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCRBUTTONUP = 0x00A5;
inline constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr UINT WM_NCMBUTTONUP = 0x00A8;
inline constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_DEADCHAR = 0x0103;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_SYSDEADCHAR = 0x0107;
inline constexpr UINT WM_UNICHAR = 0x0109;
inline constexpr UINT WM_KEYLAST = 0x0109;
inline constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
inline constexpr UINT WM_IME_ENDCOMPOSITION = 0x010E;
inline constexpr UINT WM_IME_COMPOSITION = 0x010F;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_INITMENU = 0x0116;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_MENUSELECT = 0x011F;
inline constexpr UINT WM_MENUCHAR = 0x0120;
inline constexpr UINT WM_ENTERIDLE = 0x0121;
inline constexpr UINT WM_CHANGEUISTATE = 0x0127;
inline constexpr UINT WM_UPDATEUISTATE = 0x0128;
inline constexpr UINT WM_QUERYUISTATE = 0x0129;
inline constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
inline constexpr UINT WM_MOUSEFIRST = WM_MOUSEMOVE;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_MOUSEHWHEEL = 0x020E;
inline constexpr UINT WM_MOUSELAST = WM_MOUSEHWHEEL;
inline constexpr UINT WM_PARENTNOTIFY = 0x0210;
inline constexpr UINT WM_ENTERMENULOOP = 0x0211;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;
inline constexpr UINT WM_SIZING = 0x0214;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_MOVING = 0x0216;
inline constexpr UINT WM_MDIACTIVATE = 0x0222;
inline constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
inline constexpr UINT WM_EXITSIZEMOVE = 0x0232;
inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr UINT WM_IME_SETCONTEXT = 0x0281;
inline constexpr UINT WM_IME_NOTIFY = 0x0282;
inline constexpr UINT WM_IME_CHAR = 0x0286;
inline constexpr UINT WM_MOUSEHOVER = 0x02A1;
inline constexpr UINT WM_NCMOUSELEAVE = 0x02A2;
inline constexpr UINT WM_MOUSELEAVE = 0x02A3;
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;
inline constexpr UINT WM_UNDO = 0x0304;
inline constexpr UINT WM_PRINT = 0x0317;
inline constexpr UINT WM_PRINTCLIENT = 0x0318;
inline constexpr UINT WM_THEMECHANGED = 0x031A;

// Framework notices and reflected messages: CM_ numbers from CM_BASE, CN_ = CN_BASE + the WM_
// number.
inline constexpr UINT CN_CHARTOITEM = CN_BASE + WM_CHARTOITEM;
inline constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
inline constexpr UINT CN_COMPAREITEM = CN_BASE + WM_COMPAREITEM;
inline constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
inline constexpr UINT CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG;
inline constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
inline constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
inline constexpr UINT CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX;
inline constexpr UINT CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
inline constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
inline constexpr UINT CN_DELETEITEM = CN_BASE + WM_DELETEITEM;
inline constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
inline constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
inline constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
inline constexpr UINT CN_PARENTNOTIFY = CN_BASE + WM_PARENTNOTIFY;
inline constexpr UINT CN_VKEYTOITEM = CN_BASE + WM_VKEYTOITEM;
inline constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
inline constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
inline constexpr UINT CN_KEYUP = CN_BASE + WM_KEYUP;
inline constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
inline constexpr UINT CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
inline constexpr UINT CN_SYSCHAR = CN_BASE + WM_SYSCHAR;
inline constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_SIZEBOX = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_CHILDWINDOW = 0x40000000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
inline constexpr DWORD WS_POPUPWINDOW = 0x80880000;
inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
inline constexpr DWORD WS_EX_MDICHILD = 0x00000040;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr DWORD WS_EX_CONTEXTHELP = 0x00000400;
inline constexpr DWORD WS_EX_RIGHT = 0x00001000;
inline constexpr DWORD WS_EX_RTLREADING = 0x00002000;
inline constexpr DWORD WS_EX_LEFTSCROLLBAR = 0x00004000;
inline constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
inline constexpr DWORD WS_EX_OVERLAPPEDWINDOW = 0x00000300;
inline constexpr DWORD WS_EX_LAYERED = 0x00080000;
inline constexpr DWORD WS_EX_NOINHERITLAYOUT = 0x00100000;
inline constexpr DWORD WS_EX_LAYOUTRTL = 0x00400000;
inline constexpr DWORD WS_EX_COMPOSITED = 0x02000000;
inline constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;
inline constexpr DWORD CS_VREDRAW = 0x0001;
inline constexpr DWORD CS_HREDRAW = 0x0002;
inline constexpr DWORD CS_DBLCLKS = 0x0008;
inline constexpr DWORD CS_OWNDC = 0x0020;
inline constexpr DWORD CS_CLASSDC = 0x0040;
inline constexpr DWORD CS_PARENTDC = 0x0080;
inline constexpr DWORD CS_NOCLOSE = 0x0200;
inline constexpr DWORD CS_SAVEBITS = 0x0800;
inline constexpr DWORD CS_BYTEALIGNCLIENT = 0x1000;
inline constexpr DWORD CS_BYTEALIGNWINDOW = 0x2000;
inline constexpr DWORD CS_GLOBALCLASS = 0x4000;
inline constexpr DWORD CS_DROPSHADOW = 0x00020000;

// Window and class long indexes; window relations.
inline constexpr Integer GWL_WNDPROC = -4;
inline constexpr Integer GWLP_WNDPROC = -4;
inline constexpr Integer GWL_HINSTANCE = -6;
inline constexpr Integer GWLP_HINSTANCE = -6;
inline constexpr Integer GWL_HWNDPARENT = -8;
inline constexpr Integer GWLP_HWNDPARENT = -8;
inline constexpr Integer GWL_ID = -12;
inline constexpr Integer GWLP_ID = -12;
inline constexpr Integer GWL_STYLE = -16;
inline constexpr Integer GWL_EXSTYLE = -20;
inline constexpr Integer GWL_USERDATA = -21;
inline constexpr Integer GWLP_USERDATA = -21;
inline constexpr Integer GCLP_MENUNAME = -8;
inline constexpr Integer GCLP_HBRBACKGROUND = -10;
inline constexpr Integer GCLP_HCURSOR = -12;
inline constexpr Integer GCLP_HICON = -14;
inline constexpr Integer GCLP_HMODULE = -16;
inline constexpr Integer GCL_CBWNDEXTRA = -18;
inline constexpr Integer GCL_CBCLSEXTRA = -20;
inline constexpr Integer GCLP_WNDPROC = -24;
inline constexpr Integer GCL_STYLE = -26;
inline constexpr Integer GCW_ATOM = -32;
inline constexpr Integer GCLP_HICONSM = -34;
inline constexpr Integer GW_HWNDFIRST = 0;
inline constexpr Integer GW_HWNDLAST = 1;
inline constexpr Integer GW_HWNDNEXT = 2;
inline constexpr Integer GW_HWNDPREV = 3;
inline constexpr Integer GW_OWNER = 4;
inline constexpr Integer GW_CHILD = 5;
inline constexpr Integer GW_ENABLEDPOPUP = 6;
inline constexpr Integer GA_PARENT = 1;
inline constexpr Integer GA_ROOT = 2;
inline constexpr Integer GA_ROOTOWNER = 3;
inline constexpr Integer CWP_ALL = 0x0000;
inline constexpr Integer CWP_SKIPINVISIBLE = 0x0001;
inline constexpr Integer CWP_SKIPDISABLED = 0x0002;
inline constexpr Integer CWP_SKIPTRANSPARENT = 0x0004;

// ShowWindow commands; WM_SIZE and WM_SHOWWINDOW codes; activation codes.
inline constexpr Integer SW_HIDE = 0;
inline constexpr Integer SW_SHOWNORMAL = 1;
inline constexpr Integer SW_NORMAL = 1;
inline constexpr Integer SW_SHOWMINIMIZED = 2;
inline constexpr Integer SW_SHOWMAXIMIZED = 3;
inline constexpr Integer SW_MAXIMIZE = 3;
inline constexpr Integer SW_SHOWNOACTIVATE = 4;
inline constexpr Integer SW_SHOW = 5;
inline constexpr Integer SW_MINIMIZE = 6;
inline constexpr Integer SW_SHOWMINNOACTIVE = 7;
inline constexpr Integer SW_SHOWNA = 8;
inline constexpr Integer SW_RESTORE = 9;
inline constexpr Integer SW_SHOWDEFAULT = 10;
inline constexpr Integer SW_FORCEMINIMIZE = 11;
inline constexpr Integer SW_PARENTCLOSING = 1;
inline constexpr Integer SW_PARENTOPENING = 3;
inline constexpr Integer SIZE_RESTORED = 0;
inline constexpr Integer SIZE_MINIMIZED = 1;
inline constexpr Integer SIZE_MAXIMIZED = 2;
inline constexpr Integer WA_INACTIVE = 0;
inline constexpr Integer WA_ACTIVE = 1;
inline constexpr Integer WA_CLICKACTIVE = 2;
inline constexpr Integer MA_ACTIVATE = 1;
inline constexpr Integer MA_ACTIVATEANDEAT = 2;
inline constexpr Integer MA_NOACTIVATE = 3;
inline constexpr Integer MA_NOACTIVATEANDEAT = 4;

// ScrollWindowEx flags.
inline constexpr UINT SW_SCROLLCHILDREN = 0x0001;
inline constexpr UINT SW_INVALIDATE = 0x0002;
inline constexpr UINT SW_ERASE = 0x0004;
inline constexpr UINT SW_SMOOTHSCROLL = 0x0010;

// SetWindowPos flags.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_DRAWFRAME = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOCOPYBITS = 0x0100;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline constexpr UINT SWP_NOREPOSITION = 0x0200;
inline constexpr UINT SWP_NOSENDCHANGING = 0x0400;
inline constexpr UINT SWP_DEFERERASE = 0x2000;
inline constexpr UINT SWP_ASYNCWINDOWPOS = 0x4000;

// Hit-test codes.
inline constexpr Integer HTERROR = -2;
inline constexpr Integer HTTRANSPARENT = -1;
inline constexpr Integer HTNOWHERE = 0;
inline constexpr Integer HTCLIENT = 1;
inline constexpr Integer HTCAPTION = 2;
inline constexpr Integer HTSYSMENU = 3;
inline constexpr Integer HTGROWBOX = 4;
inline constexpr Integer HTSIZE = 4;
inline constexpr Integer HTMENU = 5;
inline constexpr Integer HTHSCROLL = 6;
inline constexpr Integer HTVSCROLL = 7;
inline constexpr Integer HTMINBUTTON = 8;
inline constexpr Integer HTMAXBUTTON = 9;
inline constexpr Integer HTLEFT = 10;
inline constexpr Integer HTRIGHT = 11;
inline constexpr Integer HTTOP = 12;
inline constexpr Integer HTTOPLEFT = 13;
inline constexpr Integer HTTOPRIGHT = 14;
inline constexpr Integer HTBOTTOM = 15;
inline constexpr Integer HTBOTTOMLEFT = 16;
inline constexpr Integer HTBOTTOMRIGHT = 17;
inline constexpr Integer HTBORDER = 18;
inline constexpr Integer HTCLOSE = 20;
inline constexpr Integer HTHELP = 21;

// Mouse key flags and wheel.
inline constexpr UINT MK_XBUTTON1 = 0x0020;
inline constexpr UINT MK_XBUTTON2 = 0x0040;
inline constexpr UINT WHEEL_DELTA = 120;

// Virtual keys.
inline constexpr WORD VK_LBUTTON = 0x01;
inline constexpr WORD VK_RBUTTON = 0x02;
inline constexpr WORD VK_CANCEL = 0x03;
inline constexpr WORD VK_MBUTTON = 0x04;
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_TAB = 0x09;
inline constexpr WORD VK_CLEAR = 0x0C;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_SHIFT = 0x10;
inline constexpr WORD VK_CONTROL = 0x11;
inline constexpr WORD VK_MENU = 0x12;
inline constexpr WORD VK_PAUSE = 0x13;
inline constexpr WORD VK_CAPITAL = 0x14;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_SPACE = 0x20;
inline constexpr WORD VK_PRIOR = 0x21;
inline constexpr WORD VK_NEXT = 0x22;
inline constexpr WORD VK_END = 0x23;
inline constexpr WORD VK_HOME = 0x24;
inline constexpr WORD VK_LEFT = 0x25;
inline constexpr WORD VK_UP = 0x26;
inline constexpr WORD VK_RIGHT = 0x27;
inline constexpr WORD VK_DOWN = 0x28;
inline constexpr WORD VK_SELECT = 0x29;
inline constexpr WORD VK_PRINT = 0x2A;
inline constexpr WORD VK_EXECUTE = 0x2B;
inline constexpr WORD VK_SNAPSHOT = 0x2C;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_HELP = 0x2F;
inline constexpr WORD VK_LWIN = 0x5B;
inline constexpr WORD VK_RWIN = 0x5C;
inline constexpr WORD VK_APPS = 0x5D;
inline constexpr WORD VK_NUMPAD0 = 0x60;
inline constexpr WORD VK_NUMPAD1 = 0x61;
inline constexpr WORD VK_NUMPAD2 = 0x62;
inline constexpr WORD VK_NUMPAD3 = 0x63;
inline constexpr WORD VK_NUMPAD4 = 0x64;
inline constexpr WORD VK_NUMPAD5 = 0x65;
inline constexpr WORD VK_NUMPAD6 = 0x66;
inline constexpr WORD VK_NUMPAD7 = 0x67;
inline constexpr WORD VK_NUMPAD8 = 0x68;
inline constexpr WORD VK_NUMPAD9 = 0x69;
inline constexpr WORD VK_MULTIPLY = 0x6A;
inline constexpr WORD VK_ADD = 0x6B;
inline constexpr WORD VK_SEPARATOR = 0x6C;
inline constexpr WORD VK_SUBTRACT = 0x6D;
inline constexpr WORD VK_DECIMAL = 0x6E;
inline constexpr WORD VK_DIVIDE = 0x6F;
inline constexpr WORD VK_F1 = 0x70;
inline constexpr WORD VK_F2 = 0x71;
inline constexpr WORD VK_F3 = 0x72;
inline constexpr WORD VK_F4 = 0x73;
inline constexpr WORD VK_F5 = 0x74;
inline constexpr WORD VK_F6 = 0x75;
inline constexpr WORD VK_F7 = 0x76;
inline constexpr WORD VK_F8 = 0x77;
inline constexpr WORD VK_F9 = 0x78;
inline constexpr WORD VK_F10 = 0x79;
inline constexpr WORD VK_F11 = 0x7A;
inline constexpr WORD VK_F12 = 0x7B;
inline constexpr WORD VK_NUMLOCK = 0x90;
inline constexpr WORD VK_SCROLL = 0x91;
inline constexpr WORD VK_LSHIFT = 0xA0;
inline constexpr WORD VK_RSHIFT = 0xA1;
inline constexpr WORD VK_LCONTROL = 0xA2;
inline constexpr WORD VK_RCONTROL = 0xA3;
inline constexpr WORD VK_LMENU = 0xA4;
inline constexpr WORD VK_RMENU = 0xA5;
inline constexpr WORD VK_OEM_1 = 0xBA;
inline constexpr WORD VK_OEM_PLUS = 0xBB;
inline constexpr WORD VK_OEM_COMMA = 0xBC;
inline constexpr WORD VK_OEM_MINUS = 0xBD;
inline constexpr WORD VK_OEM_PERIOD = 0xBE;
inline constexpr WORD VK_OEM_2 = 0xBF;
inline constexpr WORD VK_OEM_3 = 0xC0;
inline constexpr WORD VK_OEM_4 = 0xDB;
inline constexpr WORD VK_OEM_5 = 0xDC;
inline constexpr WORD VK_OEM_6 = 0xDD;
inline constexpr WORD VK_OEM_7 = 0xDE;
inline constexpr WORD VK_PROCESSKEY = 0xE5;
inline constexpr WORD VK_PACKET = 0xE7;

// Queue, hooks and broadcasts.
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;
inline constexpr UINT WH_GETMESSAGE = 3;
inline constexpr UINT WH_CALLWNDPROC = 4;
inline constexpr UINT WH_MOUSE = 7;
inline constexpr UINT HC_ACTION = 0;
inline constexpr UINT HC_NOREMOVE = 3;

// Painting: RedrawWindow and GetDCEx flags.
inline constexpr DWORD RDW_INVALIDATE = 0x0001;
inline constexpr DWORD RDW_INTERNALPAINT = 0x0002;
inline constexpr DWORD RDW_ERASE = 0x0004;
inline constexpr DWORD RDW_VALIDATE = 0x0008;
inline constexpr DWORD RDW_NOINTERNALPAINT = 0x0010;
inline constexpr DWORD RDW_NOERASE = 0x0020;
inline constexpr DWORD RDW_NOCHILDREN = 0x0040;
inline constexpr DWORD RDW_ALLCHILDREN = 0x0080;
inline constexpr DWORD RDW_UPDATENOW = 0x0100;
inline constexpr DWORD RDW_ERASENOW = 0x0200;
inline constexpr DWORD RDW_FRAME = 0x0400;
inline constexpr DWORD RDW_NOFRAME = 0x0800;
inline constexpr DWORD DCX_WINDOW = 0x00000001;
inline constexpr DWORD DCX_CACHE = 0x00000002;
inline constexpr DWORD DCX_NORESETATTRS = 0x00000004;
inline constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
inline constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
inline constexpr DWORD DCX_PARENTCLIP = 0x00000020;
inline constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
inline constexpr DWORD DCX_INTERSECTRGN = 0x00000080;
inline constexpr DWORD DCX_EXCLUDEUPDATE = 0x00000100;
inline constexpr DWORD DCX_INTERSECTUPDATE = 0x00000200;
inline constexpr DWORD DCX_LOCKWINDOWUPDATE = 0x00000400;
inline constexpr DWORD DCX_VALIDATE = 0x00200000;
inline constexpr DWORD PRF_CHECKVISIBLE = 0x0001;
inline constexpr DWORD PRF_NONCLIENT = 0x0002;
inline constexpr DWORD PRF_CLIENT = 0x0004;
inline constexpr DWORD PRF_ERASEBKGND = 0x0008;
inline constexpr DWORD PRF_CHILDREN = 0x0010;
inline constexpr DWORD PRF_OWNED = 0x0020;

// Mouse tracking, layered windows, cursors.
inline constexpr DWORD TME_HOVER = 0x00000001;
inline constexpr DWORD TME_LEAVE = 0x00000002;
inline constexpr DWORD TME_NONCLIENT = 0x00000010;
inline constexpr DWORD TME_QUERY = 0x40000000;
inline constexpr DWORD TME_CANCEL = 0x80000000;
inline constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;
inline constexpr DWORD LWA_COLORKEY = 0x00000001;
inline constexpr DWORD LWA_ALPHA = 0x00000002;
inline constexpr DWORD IDC_ARROW = 32512;
inline constexpr DWORD IDC_IBEAM = 32513;
inline constexpr DWORD IDC_WAIT = 32514;
inline constexpr DWORD IDC_CROSS = 32515;
inline constexpr DWORD IDC_UPARROW = 32516;
inline constexpr DWORD IDC_SIZE = 32640;
inline constexpr DWORD IDC_ICON = 32641;
inline constexpr DWORD IDC_SIZENWSE = 32642;
inline constexpr DWORD IDC_SIZENESW = 32643;
inline constexpr DWORD IDC_SIZEWE = 32644;
inline constexpr DWORD IDC_SIZENS = 32645;
inline constexpr DWORD IDC_SIZEALL = 32646;
inline constexpr DWORD IDC_NO = 32648;
inline constexpr DWORD IDC_HAND = 32649;
inline constexpr DWORD IDC_APPSTARTING = 32650;
inline constexpr DWORD IDC_HELP = 32651;

// Beeps, clipboard formats, monitors.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_METAFILEPICT = 3;
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT CF_UNICODETEXT = 13;
inline constexpr UINT CF_ENHMETAFILE = 14;
inline constexpr UINT CF_HDROP = 15;
inline constexpr UINT CF_LOCALE = 16;
inline constexpr UINT MONITOR_DEFAULTTONULL = 0x00000000;
inline constexpr UINT MONITOR_DEFAULTTOPRIMARY = 0x00000001;
inline constexpr UINT MONITOR_DEFAULTTONEAREST = 0x00000002;
inline constexpr UINT MONITORINFOF_PRIMARY = 0x00000001;

// System commands.
inline constexpr UINT SC_SIZE = 0xF000;
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_MAXIMIZE = 0xF030;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_KEYMENU = 0xF100;
inline constexpr UINT SC_RESTORE = 0xF120;

// Special window handles.
inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_DESKTOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(std::intptr_t(1));
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(std::intptr_t(-1));
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(std::intptr_t(-2));
inline HWND const HWND_MESSAGE = reinterpret_cast<HWND>(std::intptr_t(-3));
inline HWND const HWND_BROADCAST = reinterpret_cast<HWND>(std::intptr_t(0xFFFF));

// Owner-draw and notification records a parent reflects to the child that
// sent them.
struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};

inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;
inline constexpr UINT ODS_DEFAULT = 0x0020;
inline constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem = nullptr;
  HDC hDC = nullptr;
  RECT rcItem;
  ULONG_PTR itemData = 0;
};

struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  ULONG_PTR itemData = 0;
};

// --- Records ---------------------------------------------------------------------------------
// Views over a TMessage (Messages.h): the parameters under their own names
// and types, Result() / SetResult(), and Make to build the message. Only
// these records turn parameters into pointers or handles and back.

// The message a queue entry carries (for reading it through a record).
inline TMessage MessageOf(const MSG& Msg) {
  return TMessage{Msg.message, Msg.wParam, Msg.lParam, 0};
}

// WM_PAINT: the device context to paint into; nil paints the window's
// update region between BeginPaint and EndPaint.
class TWMPaint : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(HDC DC) { return TMessage{WM_PAINT, reinterpret_cast<WPARAM>(DC), 0, 0}; }

  HDC DC() const { return reinterpret_cast<HDC>(FMessage.WParam); }
};

// WM_PRINT and WM_PRINTCLIENT: the device context to draw into and the PRF_
// flags of what to draw.
class TWMPrint : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, HDC DC, DWORD Flags) {
    return TMessage{Msg, reinterpret_cast<WPARAM>(DC), static_cast<LPARAM>(Flags), 0};
  }

  HDC DC() const { return reinterpret_cast<HDC>(FMessage.WParam); }
  DWORD Flags() const { return DWORD(FMessage.LParam); }
  // A handler that paints part itself passes on the rest.
  void SetFlags(DWORD Flags) { FMessage.LParam = static_cast<LPARAM>(Flags); }
};

// WM_ERASEBKGND: the device context to erase. A double-buffered control
// erases its memory context and marks that erase with the same context in
// LParam, so it can tell it from the window's own erase (which it skips).
class TWMEraseBkgnd : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(HDC DC, bool IntoBuffer = false) {
    const auto Param = reinterpret_cast<WPARAM>(DC);
    return TMessage{WM_ERASEBKGND, Param, IntoBuffer ? static_cast<LPARAM>(Param) : 0, 0};
  }

  HDC DC() const { return reinterpret_cast<HDC>(FMessage.WParam); }
  bool IntoBuffer() const { return FMessage.LParam == static_cast<LPARAM>(FMessage.WParam); }
};

// WM_GETTEXT: a buffer of BufferSize characters (the terminating zero
// included) to copy the text into; the result is the length copied.
class TWMGetText : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(char* Buffer, std::size_t BufferSize) {
    return TMessage{WM_GETTEXT, BufferSize, reinterpret_cast<LPARAM>(Buffer), 0};
  }

  std::size_t BufferSize() const { return FMessage.WParam; }
  char* Buffer() const { return reinterpret_cast<char*>(FMessage.LParam); }
};

// WM_SETTEXT: the new text, zero-terminated (nil: empty).
class TWMSetText : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(LPCSTR Text) {
    return TMessage{WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text), 0};
  }

  LPCSTR Text() const { return reinterpret_cast<LPCSTR>(FMessage.LParam); }
};

// WM_COMMAND and CN_COMMAND: the item or control id and the notification code
// in WParam's words, the control's window in LParam (nil for menus and
// accelerators).
class TWMCommand : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Word ItemID, Word NotifyCode, HWND Ctl, Cardinal Msg = WM_COMMAND) {
    return TMessage{Msg, MAKEWPARAM(ItemID, NotifyCode), reinterpret_cast<LPARAM>(Ctl), 0};
  }

  Word ItemID() const { return LOWORD(FMessage.WParam); }
  Word NotifyCode() const { return HIWORD(FMessage.WParam); }
  HWND Ctl() const { return reinterpret_cast<HWND>(FMessage.LParam); }
};

// WM_NOTIFY and CN_NOTIFY: the sender's id and the notification's header.
class TWMNotify : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(NMHDR* Header, Cardinal Msg = WM_NOTIFY) {
    return TMessage{Msg, Header ? Header->idFrom : 0, reinterpret_cast<LPARAM>(Header), 0};
  }

  UINT_PTR IDCtrl() const { return FMessage.WParam; }
  NMHDR* NMHdr() const { return reinterpret_cast<NMHDR*>(FMessage.LParam); }
};

// WM_DRAWITEM and CN_DRAWITEM: the control id and the item to draw.
class TWMDrawItem : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(DRAWITEMSTRUCT* Item, Cardinal Msg = WM_DRAWITEM) {
    return TMessage{Msg, Item ? Item->CtlID : 0, reinterpret_cast<LPARAM>(Item), 0};
  }

  UINT Ctl() const { return UINT(FMessage.WParam); }
  DRAWITEMSTRUCT* DrawItemStruct() const {
    return reinterpret_cast<DRAWITEMSTRUCT*>(FMessage.LParam);
  }
};

// WM_MEASUREITEM and CN_MEASUREITEM: the control id and the item to measure
// (its width and height are the answer).
class TWMMeasureItem : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(MEASUREITEMSTRUCT* Item, Cardinal Msg = WM_MEASUREITEM) {
    return TMessage{Msg, Item ? Item->CtlID : 0, reinterpret_cast<LPARAM>(Item), 0};
  }

  UINT Ctl() const { return UINT(FMessage.WParam); }
  MEASUREITEMSTRUCT* MeasureItemStruct() const {
    return reinterpret_cast<MEASUREITEMSTRUCT*>(FMessage.LParam);
  }
};

// WM_DELETEITEM and WM_COMPAREITEM: the control id (the item records behind
// LParam are the control's own business).
class TWMOwnerItem : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;

  UINT Ctl() const { return UINT(FMessage.WParam); }
};

// WM_HSCROLL, WM_VSCROLL and their CN_ reflections: the scroll code and the
// 16-bit thumb position in WParam's words, the scroll bar's window in LParam
// (nil: the window's own bar).
class TWMScroll : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, Word ScrollCode, Word Pos, HWND ScrollBar = nullptr) {
    return TMessage{Msg, MAKEWPARAM(ScrollCode, Pos), reinterpret_cast<LPARAM>(ScrollBar), 0};
  }

  Word ScrollCode() const { return LOWORD(FMessage.WParam); }
  SmallInt Pos() const { return SmallInt(HIWORD(FMessage.WParam)); }
  HWND ScrollBar() const { return reinterpret_cast<HWND>(FMessage.LParam); }
};

// WM_CTLCOLOR... and their CN_ reflections: the child's device context and
// window; the result is the brush to paint its background with.
class TWMCtlColor : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, HDC ChildDC, HWND ChildWnd) {
    return TMessage{Msg, reinterpret_cast<WPARAM>(ChildDC), reinterpret_cast<LPARAM>(ChildWnd), 0};
  }

  HDC ChildDC() const { return reinterpret_cast<HDC>(FMessage.WParam); }
  HWND ChildWnd() const { return reinterpret_cast<HWND>(FMessage.LParam); }
  HBRUSH Brush() const { return reinterpret_cast<HBRUSH>(FMessage.Result); }
  void SetBrush(HBRUSH Brush) { FMessage.Result = reinterpret_cast<LRESULT>(Brush); }
};

// WM_VKEYTOITEM and WM_CHARTOITEM: the key (or character) and the caret
// position in WParam's words, the list box's window in LParam.
class TWMItemKey : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;

  Word Key() const { return LOWORD(FMessage.WParam); }
  Word CaretPos() const { return HIWORD(FMessage.WParam); }
  HWND ListBox() const { return reinterpret_cast<HWND>(FMessage.LParam); }
};

// WM_GETMINMAXINFO: the limits of the window's size and position to adjust.
class TWMGetMinMaxInfo : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(MINMAXINFO* Info) {
    return TMessage{WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(Info), 0};
  }

  MINMAXINFO* MinMaxInfo() const { return reinterpret_cast<MINMAXINFO*>(FMessage.LParam); }
};

// WM_SETTINGCHANGE (and CM_WININICHANGE, which relays it): the changed
// setting's number and the name of the changed section ("intl"; may be nil).
class TWMSettingChange : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(UINT Flag, LPCSTR Section, Cardinal Msg = WM_SETTINGCHANGE) {
    return TMessage{Msg, Flag, reinterpret_cast<LPARAM>(Section), 0};
  }

  UINT Flag() const { return UINT(FMessage.WParam); }
  LPCSTR Section() const { return reinterpret_cast<LPCSTR>(FMessage.LParam); }
  bool IsSection(LPCSTR Name) const { return Section() && std::strcmp(Section(), Name) == 0; }
};

// WM_TIMER: the timer's id and the procedure it calls (nil: the window gets
// the message).
class TWMTimer : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(UINT_PTR TimerID, TIMERPROC TimerProc = nullptr) {
    return TMessage{WM_TIMER, TimerID, reinterpret_cast<LPARAM>(TimerProc), 0};
  }

  UINT_PTR TimerID() const { return FMessage.WParam; }
  TIMERPROC TimerProc() const { return reinterpret_cast<TIMERPROC>(FMessage.LParam); }
};

// WM_SETFOCUS and WM_KILLFOCUS: the window that lost (or gets) the focus.
class TWMSetFocus : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, HWND Window) {
    return TMessage{Msg, reinterpret_cast<WPARAM>(Window), 0, 0};
  }

  HWND FocusedWnd() const { return reinterpret_cast<HWND>(FMessage.WParam); }
};
using TWMKillFocus = TWMSetFocus;

// WM_GETDLGCODE: the queued message the dialog navigation asks about (null
// when it asks in general).
class TWMGetDlgCode : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(const MSG* Msg = nullptr) {
    return TMessage{WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(Msg), 0};
  }

  const MSG* QueuedMsg() const { return reinterpret_cast<const MSG*>(FMessage.LParam); }
};

// WM_SETCURSOR: the window under the pointer, the hit-test code and the
// mouse message that caused it.
class TWMSetCursor : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(HWND CursorWnd, Integer HitTest, UINT MouseMsg) {
    return TMessage{WM_SETCURSOR, reinterpret_cast<WPARAM>(CursorWnd),
                    MAKELPARAM(HitTest, Integer(MouseMsg)), 0};
  }

  HWND CursorWnd() const { return reinterpret_cast<HWND>(FMessage.WParam); }
  Integer HitTest() const { return SHORT(LOWORD(static_cast<std::uintptr_t>(FMessage.LParam))); }
  UINT MouseMsg() const { return HIWORD(static_cast<std::uintptr_t>(FMessage.LParam)); }
};

// WM_MOUSEACTIVATE: the top-level window being activated, the hit-test code
// and the mouse message that caused it; the result is an MA_ code.
class TWMMouseActivate : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(HWND TopLevel, Integer HitTest, UINT MouseMsg) {
    return TMessage{WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(TopLevel),
                    MAKELPARAM(HitTest, Integer(MouseMsg)), 0};
  }

  HWND TopLevel() const { return reinterpret_cast<HWND>(FMessage.WParam); }
  Integer HitTest() const { return SHORT(LOWORD(static_cast<std::uintptr_t>(FMessage.LParam))); }
  UINT MouseMsg() const { return HIWORD(static_cast<std::uintptr_t>(FMessage.LParam)); }
};

// WM_ACTIVATE: how the window changes (WA_...) and whether it is minimised in
// WParam's words, the window losing or gaining the activation in LParam.
class TWMActivate : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Word Active, bool Minimized, HWND ActiveWindow) {
    return TMessage{WM_ACTIVATE, MAKEWPARAM(Active, Minimized ? 1 : 0),
                    reinterpret_cast<LPARAM>(ActiveWindow), 0};
  }

  Word Active() const { return LOWORD(FMessage.WParam); }
  bool Minimized() const { return HIWORD(FMessage.WParam) != 0; }
  HWND ActiveWindow() const { return reinterpret_cast<HWND>(FMessage.LParam); }
};

// WM_ACTIVATEAPP: whether the application is being activated, and the thread
// of the other side.
class TWMActivateApp : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(bool Active, DWORD ThreadId) {
    return TMessage{WM_ACTIVATEAPP, Active ? 1u : 0u, static_cast<LPARAM>(ThreadId), 0};
  }

  bool Active() const { return FMessage.WParam != 0; }
  DWORD ThreadId() const { return DWORD(FMessage.LParam); }
};

// WM_SETREDRAW: whether the window draws again (false: changes are not drawn).
class TWMSetRedraw : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(bool Redraw) { return TMessage{WM_SETREDRAW, Redraw ? 1u : 0u, 0, 0}; }

  bool Redraw() const { return FMessage.WParam != 0; }
};

// WM_NEXTDLGCTL asking for a direction (lParam 0): the next control in tab
// order, or with Previous the one before. A nonzero lParam names a control.
class TWMNextDlgCtl : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(bool Previous) { return TMessage{WM_NEXTDLGCTL, Previous ? 1u : 0u, 0, 0}; }

  bool Previous() const { return FMessage.WParam != 0; }
  bool NamesControl() const { return FMessage.LParam != 0; }
};

// WM_CONTEXTMENU: the window clicked and the screen point ((-1, -1): asked
// for from the keyboard).
class TWMContextMenu : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(HWND Window, Integer X, Integer Y) {
    return TMessage{WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Window), MAKELPARAM(X, Y), 0};
  }

  HWND Window() const { return reinterpret_cast<HWND>(FMessage.WParam); }
  Integer XPos() const { return GET_X_LPARAM(FMessage.LParam); }
  Integer YPos() const { return GET_Y_LPARAM(FMessage.LParam); }
  POINT Pos() const { return {XPos(), YPos()}; }
};

// WM_MOUSEWHEEL (and CM_MOUSEWHEEL, which relays it): the key flags and the
// signed wheel delta in WParam's words, the screen point in LParam's.
class TWMMouseWheel : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, Word Keys, Integer WheelDelta, Integer X, Integer Y) {
    return TMessage{Msg, MAKEWPARAM(Keys, WheelDelta), MAKELPARAM(X, Y), 0};
  }

  Word Keys() const { return GET_KEYSTATE_WPARAM(FMessage.WParam); }
  Integer WheelDelta() const { return GET_WHEEL_DELTA_WPARAM(FMessage.WParam); }
  Integer XPos() const { return GET_X_LPARAM(FMessage.LParam); }
  Integer YPos() const { return GET_Y_LPARAM(FMessage.LParam); }
  POINT Pos() const { return {XPos(), YPos()}; }
};

// Messages whose LParam is a client or screen point in its 16-bit words
// (WM_NCHITTEST, CM_HITTEST and the like).
class TWMPoint : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, Integer X, Integer Y, WPARAM WParam = 0) {
    return TMessage{Msg, WParam, MAKELPARAM(X, Y), 0};
  }

  Integer XPos() const { return GET_X_LPARAM(FMessage.LParam); }
  Integer YPos() const { return GET_Y_LPARAM(FMessage.LParam); }
  POINT Pos() const { return {XPos(), YPos()}; }
};
using TWMNCHitTest = TWMPoint;

// WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED: the new place (changing: to
// adjust).
class TWMWindowPosMsg : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, WINDOWPOS* Pos) {
    return TMessage{Msg, 0, reinterpret_cast<LPARAM>(Pos), 0};
  }

  WINDOWPOS* WindowPos() const { return reinterpret_cast<WINDOWPOS*>(FMessage.LParam); }
};

// WM_NCCALCSIZE: with CalcValidRects the three rectangles of an already
// placed window, else the one window rectangle to turn into the client's.
class TWMNCCalcSize : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(NCCALCSIZE_PARAMS* Params) {
    return TMessage{WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(Params), 0};
  }
  static TMessage Make(RECT* Rect) {
    return TMessage{WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(Rect), 0};
  }

  bool CalcValidRects() const { return FMessage.WParam != 0; }
  // Only with CalcValidRects.
  NCCALCSIZE_PARAMS* CalcSizeParams() const {
    return CalcValidRects() ? reinterpret_cast<NCCALCSIZE_PARAMS*>(FMessage.LParam) : nullptr;
  }
  // Only without CalcValidRects.
  RECT* Rect() const {
    return CalcValidRects() ? nullptr : reinterpret_cast<RECT*>(FMessage.LParam);
  }
};

// WM_NCCREATE and WM_CREATE: what the window is made with.
class TWMCreate : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, CREATESTRUCT* Create) {
    return TMessage{Msg, 0, reinterpret_cast<LPARAM>(Create), 0};
  }

  CREATESTRUCT* CreateStruct() const { return reinterpret_cast<CREATESTRUCT*>(FMessage.LParam); }
};

// WM_STYLECHANGING and WM_STYLECHANGED: which style (GWL_STYLE or
// GWL_EXSTYLE) and its old and new values.
class TWMStyleChange : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, Integer StyleType, STYLESTRUCT* Style) {
    return TMessage{Msg, static_cast<WPARAM>(StyleType), reinterpret_cast<LPARAM>(Style), 0};
  }

  Integer StyleType() const { return Integer(FMessage.WParam); }
  STYLESTRUCT* StyleStruct() const { return reinterpret_cast<STYLESTRUCT*>(FMessage.LParam); }
};

// WM_PARENTNOTIFY: the event (WM_CREATE, WM_DESTROY) and the child's id in
// WParam's words, the child's window in LParam.
class TWMParentNotify : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Word Event, Word ChildID, HWND ChildWnd) {
    return TMessage{WM_PARENTNOTIFY, MAKEWPARAM(Event, ChildID), reinterpret_cast<LPARAM>(ChildWnd),
                    0};
  }

  Word Event() const { return LOWORD(FMessage.WParam); }
  Word ChildID() const { return HIWORD(FMessage.WParam); }
  HWND ChildWnd() const { return reinterpret_cast<HWND>(FMessage.LParam); }
};

// WM_CAPTURECHANGED: the window that takes the mouse capture (may be nil).
class TWMCaptureChanged : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(HWND NewCapture) {
    return TMessage{WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(NewCapture), 0};
  }

  HWND NewCapture() const { return reinterpret_cast<HWND>(FMessage.LParam); }
};

// The LParam of the thread hooks: WH_GETMESSAGE's MSG, WH_CALLWNDPROC's
// CWPSTRUCT and WH_MOUSE's MOUSEHOOKSTRUCT.
struct THookParams {
  static LPARAM Of(MSG* Msg) { return reinterpret_cast<LPARAM>(Msg); }
  static LPARAM Of(CWPSTRUCT* Info) { return reinterpret_cast<LPARAM>(Info); }
  static LPARAM Of(MOUSEHOOKSTRUCT* Info) { return reinterpret_cast<LPARAM>(Info); }
  static MSG* Msg(LPARAM LParam) { return reinterpret_cast<MSG*>(LParam); }
  static CWPSTRUCT* CallWndProc(LPARAM LParam) { return reinterpret_cast<CWPSTRUCT*>(LParam); }
  static MOUSEHOOKSTRUCT* Mouse(LPARAM LParam) {
    return reinterpret_cast<MOUSEHOOKSTRUCT*>(LParam);
  }
};
