#pragma once
// Messages and their typed records. A message is one TMessage (id, two
// parameters, a result); a typed record is a view over it that reads and
// writes the parameters under their own names and types, so no handler casts
// integers to pointers or splits words itself. Records are made from a
// TMessage (Dispatch does it for a handler that takes a record) and build a
// TMessage with their Make functions.
//
// The window system adds its own ids and records beside these; the ones here
// are those the object model's dispatch and the controls' mouse, key and
// pointer-crossing handling share. Only the message headers' records cast a
// parameter (cmake/check_message_casts.sh fails the build otherwise).

#include "platform/rtl/Types.h"

class TObject;

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

inline constexpr Cardinal WM_NULL = 0x0000;
inline constexpr Cardinal WM_PAINT = 0x000F;
inline constexpr Cardinal WM_KEYDOWN = 0x0100;
inline constexpr Cardinal WM_KEYUP = 0x0101;
inline constexpr Cardinal WM_CHAR = 0x0102;
inline constexpr Cardinal WM_SYSKEYDOWN = 0x0104;
inline constexpr Cardinal WM_SYSKEYUP = 0x0105;
inline constexpr Cardinal WM_MOUSEMOVE = 0x0200;
inline constexpr Cardinal WM_LBUTTONDOWN = 0x0201;
inline constexpr Cardinal WM_LBUTTONUP = 0x0202;
inline constexpr Cardinal WM_LBUTTONDBLCLK = 0x0203;
inline constexpr Cardinal WM_RBUTTONDOWN = 0x0204;
inline constexpr Cardinal WM_RBUTTONUP = 0x0205;
inline constexpr Cardinal WM_RBUTTONDBLCLK = 0x0206;
inline constexpr Cardinal WM_MBUTTONDOWN = 0x0207;
inline constexpr Cardinal WM_MBUTTONUP = 0x0208;
inline constexpr Cardinal WM_MBUTTONDBLCLK = 0x0209;
inline constexpr Cardinal WM_USER = 0x0400;
inline constexpr Cardinal WM_APP = 0x8000;

// The framework's own notices, and the reflected window messages.
inline constexpr Cardinal CM_BASE = 0xB000;
inline constexpr Cardinal CM_MOUSEENTER = CM_BASE + 19;
inline constexpr Cardinal CM_MOUSELEAVE = CM_BASE + 20;
inline constexpr Cardinal CN_BASE = 0xBC00;

// Mouse-message key flags.
inline constexpr Word MK_LBUTTON = 0x0001;
inline constexpr Word MK_RBUTTON = 0x0002;
inline constexpr Word MK_SHIFT = 0x0004;
inline constexpr Word MK_CONTROL = 0x0008;
inline constexpr Word MK_MBUTTON = 0x0010;

struct TMessage {
  Cardinal Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// The base of the typed records: the message it reads, and its result.
class TMessageRecord {
public:
  explicit TMessageRecord(TMessage& AMessage) : FMessage(AMessage) {}

  Cardinal Msg() const { return FMessage.Msg; }
  LRESULT Result() const { return FMessage.Result; }
  void SetResult(LRESULT Value) { FMessage.Result = Value; }
  // The whole message, for an inherited handler or the default one.
  TMessage& Message() const { return FMessage; }
  operator TMessage&() const { return FMessage; }

protected:
  TMessage& FMessage;
};

// Mouse buttons and moves: key flags in WParam, 16-bit signed client
// coordinates in LParam's low and high words.
class TWMMouse : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, Word Keys, SmallInt X, SmallInt Y) {
    return TMessage{Msg, Keys, static_cast<LPARAM>(Word(X)) | static_cast<LPARAM>(Word(Y)) << 16,
                    0};
  }

  Word Keys() const { return Word(FMessage.WParam); }
  SmallInt XPos() const { return SmallInt(Word(FMessage.LParam)); }
  SmallInt YPos() const { return SmallInt(Word(FMessage.LParam >> 16)); }
};

// Key messages (WM_KEYDOWN and the like, their CN_ reflections, CM_DIALOGKEY):
// the virtual key in WParam, the repeat count and flags in LParam.
class TWMKey : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, Word CharCode, Integer KeyData = 0) {
    return TMessage{Msg, CharCode, static_cast<LPARAM>(KeyData), 0};
  }

  Word CharCode() const { return Word(FMessage.WParam); }
  void SetCharCode(Word Value) { FMessage.WParam = Value; }
  Integer KeyData() const { return Integer(FMessage.LParam); }
};

// A typed character: one whole code point.
using TKeyChar = char32_t;

// Character messages (WM_CHAR, WM_SYSCHAR, their CN_ reflections,
// CM_DIALOGCHAR): the whole code point in WParam, the key data in LParam.
class TWMChar : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, TKeyChar CharCode, Integer KeyData = 0) {
    return TMessage{Msg, CharCode, static_cast<LPARAM>(KeyData), 0};
  }

  TKeyChar CharCode() const { return TKeyChar(FMessage.WParam); }
  void SetCharCode(TKeyChar Value) { FMessage.WParam = Value; }
  Integer KeyData() const { return Integer(FMessage.LParam); }
};

// CM_MOUSEENTER and CM_MOUSELEAVE: the control the pointer crossed in LParam
// (nil: the receiver itself).
class TCMMouseEnter : public TMessageRecord {
public:
  using TMessageRecord::TMessageRecord;
  static TMessage Make(Cardinal Msg, TObject* Control) {
    return TMessage{Msg, 0, reinterpret_cast<LPARAM>(Control), 0};
  }

  TObject* Control() const { return reinterpret_cast<TObject*>(FMessage.LParam); }
  // The same as the class the senders make it from (controls, whose object
  // part comes first), unchecked: receivers may get one that has gone.
  template <class T> T* ControlAs() const { return reinterpret_cast<T*>(FMessage.LParam); }
};
using TCMMouseLeave = TCMMouseEnter;
