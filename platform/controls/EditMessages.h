#pragma once
// The messages, styles and notifications of the standard edit, button and
// list controls, with the platform's numbers, and the records of those that
// carry text, buffers or objects (the end of the file).

#include "platform/windows/WinMessages.h"

inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_GETRECT = 0x00B2;
inline constexpr UINT EM_LINESCROLL = 0x00B6;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
inline constexpr UINT EM_LINEINDEX = 0x00BB;
inline constexpr UINT EM_LINELENGTH = 0x00C1;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_UNDO = 0x00C7;
inline constexpr UINT EM_LINEFROMCHAR = 0x00C9;
inline constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
inline constexpr UINT EM_SETMARGINS = 0x00D3;
inline constexpr UINT EM_GETMARGINS = 0x00D4;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
inline constexpr UINT EM_POSFROMCHAR = 0x00D6;
inline constexpr UINT EM_CHARFROMPOS = 0x00D7;

inline constexpr WPARAM EC_LEFTMARGIN = 0x0001;
inline constexpr WPARAM EC_RIGHTMARGIN = 0x0002;
inline constexpr WPARAM EC_USEFONTINFO = 0xFFFF;

inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD EN_MAXTEXT = 0x0501;
inline constexpr WORD EN_HSCROLL = 0x0601;
inline constexpr WORD EN_VSCROLL = 0x0602;

inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_OEMCONVERT = 0x0400;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;

inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;
inline constexpr WPARAM BST_INDETERMINATE = 2;
inline constexpr WPARAM BST_PUSHED = 4;
inline constexpr WPARAM BST_FOCUS = 8;
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD BN_DOUBLECLICKED = 5;
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_CHECKBOX = 0x0002;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_RADIOBUTTON = 0x0004;
inline constexpr DWORD BS_3STATE = 0x0005;
inline constexpr DWORD BS_AUTO3STATE = 0x0006;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_OWNERDRAW = 0x000B;
inline constexpr DWORD BS_TYPEMASK = 0x000F;

inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETSEL = 0x0185;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETSEL = 0x0187;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_SELECTSTRING = 0x018C;
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_FINDSTRING = 0x018F;
inline constexpr UINT LB_GETSELCOUNT = 0x0190;
inline constexpr UINT LB_GETSELITEMS = 0x0191;
inline constexpr UINT LB_SETTABSTOPS = 0x0192;
inline constexpr UINT LB_GETHORIZONTALEXTENT = 0x0193;
inline constexpr UINT LB_SETHORIZONTALEXTENT = 0x0194;
inline constexpr UINT LB_SETCOLUMNWIDTH = 0x0195;
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
inline constexpr UINT LB_GETITEMRECT = 0x0198;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT LB_SETANCHORINDEX = 0x019C;
inline constexpr UINT LB_GETANCHORINDEX = 0x019D;
inline constexpr UINT LB_SETCARETINDEX = 0x019E;
inline constexpr UINT LB_GETCARETINDEX = 0x019F;
inline constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
inline constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr UINT LB_SETCOUNT = 0x01A7;
inline constexpr UINT LB_ITEMFROMPOINT = 0x01A9;
inline constexpr UINT LB_MSGMAX = 0x01B0;
inline constexpr LRESULT LB_ERR = -1;

inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD LBN_SETFOCUS = 4;
inline constexpr WORD LBN_KILLFOCUS = 5;

inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_MULTICOLUMN = 0x0200;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
inline constexpr DWORD LBS_NODATA = 0x2000;

// --- Records ---------------------------------------------------------------------------------
// Views over a TMessage, as the window messages' records (WinMessages.h): the
// list and edit messages that carry text, buffers or objects.

// LB_ADDSTRING, LB_INSERTSTRING, LB_FINDSTRING, LB_FINDSTRINGEXACT and
// LB_SELECTSTRING: an index (where to insert, or the item the search starts
// after; -1 for none) and the text.
class TLBString : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, Integer Index, LPCSTR Text) {
    return TMessage{Msg, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(Text), 0};
  }

  Integer Index() const { return Integer(std::int32_t(FMessage.WParam)); }
  LPCSTR Text() const { return reinterpret_cast<LPCSTR>(FMessage.LParam); }
};

// LB_GETTEXT: the item and the buffer its text is copied into, zero-terminated
// (LB_GETTEXTLEN + 1 bytes).
class TLBGetText : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Integer Index, char* Buffer) {
    return TMessage{LB_GETTEXT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(Buffer), 0};
  }

  Integer Index() const { return Integer(FMessage.WParam); }
  char* Buffer() const { return reinterpret_cast<char*>(FMessage.LParam); }
};

// LB_GETITEMDATA and LB_SETITEMDATA: the item and the object it carries (the
// answer of LB_GETITEMDATA).
class TLBItemData : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, Integer Index, TObject* Data = nullptr) {
    return TMessage{Msg, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(Data), 0};
  }
  // The object an LB_GETITEMDATA answered.
  static TObject* DataOf(LRESULT Result) { return reinterpret_cast<TObject*>(Result); }

  Integer Index() const { return Integer(FMessage.WParam); }
  TObject* Data() const { return reinterpret_cast<TObject*>(FMessage.LParam); }
  void SetResultData(TObject* Data) { FMessage.Result = reinterpret_cast<LRESULT>(Data); }
};

// LB_GETSELITEMS: room for MaxCount indexes of the selected items.
class TLBGetSelItems : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Integer MaxCount, Integer* Items) {
    return TMessage{LB_GETSELITEMS, static_cast<WPARAM>(MaxCount), reinterpret_cast<LPARAM>(Items),
                    0};
  }

  Integer MaxCount() const { return Integer(FMessage.WParam); }
  Integer* Items() const { return reinterpret_cast<Integer*>(FMessage.LParam); }
};

// LB_GETITEMRECT: the item and its rectangle (the answer).
class TLBGetItemRect : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Integer Index, RECT* Rect) {
    return TMessage{LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(Rect), 0};
  }

  Integer Index() const { return Integer(FMessage.WParam); }
  RECT* Rect() const { return reinterpret_cast<RECT*>(FMessage.LParam); }
};

// LB_SETTABSTOPS: Count tab stops (none: the default every 32 dialog units).
class TLBSetTabStops : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Integer Count, const Integer* Stops) {
    return TMessage{LB_SETTABSTOPS, static_cast<WPARAM>(Count), reinterpret_cast<LPARAM>(Stops), 0};
  }

  WPARAM Count() const { return FMessage.WParam; }
  const Integer* Stops() const { return reinterpret_cast<const Integer*>(FMessage.LParam); }
};

// EM_GETSEL: where the selection's start and end are stored (each may be nil).
class TEMGetSel : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(DWORD* Start, DWORD* End) {
    return TMessage{EM_GETSEL, reinterpret_cast<WPARAM>(Start), reinterpret_cast<LPARAM>(End), 0};
  }

  DWORD* Start() const { return reinterpret_cast<DWORD*>(FMessage.WParam); }
  DWORD* End() const { return reinterpret_cast<DWORD*>(FMessage.LParam); }
};

// EM_SETSEL: the selection from Start to End, the caret at End.
class TEMSetSel : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Integer Start, Integer End) {
    return TMessage{EM_SETSEL, static_cast<WPARAM>(Start), static_cast<LPARAM>(End), 0};
  }
};

// EM_REPLACESEL: whether the replacement can be undone, and the new text.
class TEMReplaceSel : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(bool CanUndo, LPCSTR Text) {
    return TMessage{EM_REPLACESEL, CanUndo ? 1u : 0u, reinterpret_cast<LPARAM>(Text), 0};
  }

  bool CanUndo() const { return FMessage.WParam != 0; }
  LPCSTR Text() const { return reinterpret_cast<LPCSTR>(FMessage.LParam); }
};

// EM_GETRECT: the formatting rectangle (the answer; may be nil).
class TEMGetRect : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(RECT* Rect) {
    return TMessage{EM_GETRECT, 0, reinterpret_cast<LPARAM>(Rect), 0};
  }

  RECT* Rect() const { return reinterpret_cast<RECT*>(FMessage.LParam); }
};
