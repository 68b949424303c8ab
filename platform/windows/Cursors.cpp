#include "platform/windows/Cursors.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/graphics/GdiObjects.h"
#include "platform/windows/BackEnd.h"
#include "platform/windows/SystemInfo.h"
#include "platform/windows/WindowInternals.h"

namespace {

// Monochrome cursor planes, one bit per pixel, rows padded to 16 bits.
struct TCursorRecord {
  DWORD StandardId = 0;
  Integer HotX = 0;
  Integer HotY = 0;
  Integer Width = 32;
  Integer Height = 32;
  std::vector<Byte> AndPlane;
  std::vector<Byte> XorPlane;
  HBITMAP Color = nullptr; // cursors made from a colour bitmap keep a copy
};

struct TCursorTable {
  std::map<HCURSOR, TCursorRecord> Records;
  std::map<DWORD, HCURSOR> Standard;
  std::map<String, HCURSOR> Named;
  std::uintptr_t Next = 0x10000;
};

TCursorTable& Table() {
  static TCursorTable Instance;
  return Instance;
}

Integer RowBytes(Integer Width) {
  return ((Width + 15) / 16) * 2;
}

void SetBit(std::vector<Byte>& Plane, Integer Width, Integer X, Integer Y, bool On) {
  Byte& B = Plane[std::size_t(Y * RowBytes(Width) + X / 8)];
  const Byte Mask = Byte(0x80 >> (X % 8));
  B = On ? Byte(B | Mask) : Byte(B & ~Mask);
}

// The standard shapes as simple masks: what hint placement and read-back need.
TCursorRecord StandardShape(DWORD Id) {
  TCursorRecord R;
  R.StandardId = Id;
  R.AndPlane.assign(std::size_t(RowBytes(32) * 32), 0xFF);
  R.XorPlane.assign(std::size_t(RowBytes(32) * 32), 0);
  auto Opaque = [&](Integer X, Integer Y) { SetBit(R.AndPlane, 32, X, Y, false); };
  switch (Id) {
  case IDC_ARROW:
  case IDC_APPSTARTING:
  case IDC_HELP:
    for (Integer Y = 0; Y < 19; ++Y)
      for (Integer X = 0; X <= std::min(Y, Y < 12 ? Y : 18 - Y + 5) && X < 12; ++X)
        Opaque(X, Y);
    break;
  case IDC_IBEAM:
    R.HotX = 4, R.HotY = 8;
    for (Integer Y = 0; Y < 17; ++Y)
      Opaque(4, Y);
    break;
  default: {
    R.HotX = 16, R.HotY = 16;
    for (Integer Y = 8; Y < 24; ++Y)
      for (Integer X = 8; X < 24; ++X)
        Opaque(X, Y);
    if (Id == IDC_HAND) R.HotX = 6, R.HotY = 0;
    break;
  }
  }
  return R;
}

HCURSOR NewHandle(TCursorRecord Record) {
  auto& T = Table();
  HCURSOR Handle = reinterpret_cast<HCURSOR>(T.Next++);
  T.Records[Handle] = std::move(Record);
  return Handle;
}

const TCursorRecord* Find(HCURSOR Cursor) {
  auto Found = Table().Records.find(Cursor);
  return Found == Table().Records.end() ? nullptr : &Found->second;
}

} // namespace

HCURSOR LoadCursor(HINSTANCE, LPCSTR Name) {
  if (!Name) return nullptr;
  auto& T = Table();
  if (IS_INTRESOURCE(Name)) {
    const DWORD Id = DWORD(reinterpret_cast<std::uintptr_t>(Name));
    static constexpr DWORD Known[] = {IDC_ARROW,    IDC_IBEAM,  IDC_WAIT,        IDC_CROSS,
                                      IDC_UPARROW,  IDC_SIZE,   IDC_ICON,        IDC_SIZENWSE,
                                      IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS,      IDC_SIZEALL,
                                      IDC_NO,       IDC_HAND,   IDC_APPSTARTING, IDC_HELP};
    if (std::find(std::begin(Known), std::end(Known), Id) == std::end(Known)) return nullptr;
    auto Found = T.Standard.find(Id);
    if (Found != T.Standard.end()) return Found->second;
    return T.Standard[Id] = NewHandle(StandardShape(Id));
  }
  auto Found = T.Named.find(Name);
  return Found == T.Named.end() ? nullptr : Found->second;
}

HCURSOR CreateCursor(HINSTANCE, Integer HotX, Integer HotY, Integer Width, Integer Height,
                     const void* AndPlane, const void* XorPlane) {
  if (Width <= 0 || Height <= 0 || Width > 256 || Height > 256 || !AndPlane || !XorPlane)
    return nullptr;
  TCursorRecord R;
  R.HotX = std::clamp(HotX, 0, Width - 1);
  R.HotY = std::clamp(HotY, 0, Height - 1);
  R.Width = Width;
  R.Height = Height;
  const std::size_t Size = std::size_t(RowBytes(Width) * Height);
  R.AndPlane.assign(static_cast<const Byte*>(AndPlane), static_cast<const Byte*>(AndPlane) + Size);
  R.XorPlane.assign(static_cast<const Byte*>(XorPlane), static_cast<const Byte*>(XorPlane) + Size);
  return NewHandle(std::move(R));
}

HICON CreateIconIndirect(const ICONINFO* Info) {
  if (!Info || !Info->hbmMask) return nullptr;
  BITMAP Mask;
  if (!GetObject(Info->hbmMask, sizeof Mask, &Mask) || Mask.bmWidth <= 0 || Mask.bmHeight <= 0)
    return nullptr;
  TCursorRecord R;
  R.Width = Mask.bmWidth;
  R.Height = Info->hbmColor ? Mask.bmHeight : Mask.bmHeight / 2;
  if (R.Height <= 0) return nullptr;
  R.HotX = Info->fIcon ? R.Width / 2 : Integer(Info->xHotspot);
  R.HotY = Info->fIcon ? R.Height / 2 : Integer(Info->yHotspot);
  const std::size_t Size = std::size_t(RowBytes(R.Width) * R.Height);
  std::vector<Byte> Bits(std::size_t(RowBytes(R.Width) * Mask.bmHeight));
  GetBitmapBits(Info->hbmMask, LONG(Bits.size()), Bits.data());
  R.AndPlane.assign(Bits.begin(), Bits.begin() + std::ptrdiff_t(Size));
  if (Info->hbmColor)
    R.XorPlane.assign(Size, 0);
  else
    R.XorPlane.assign(Bits.begin() + std::ptrdiff_t(Size), Bits.begin() + std::ptrdiff_t(2 * Size));
  return NewHandle(std::move(R));
}

BOOL DestroyCursor(HCURSOR Cursor) {
  auto& T = Table();
  auto Found = T.Records.find(Cursor);
  if (Found == T.Records.end()) return 0;
  if (Found->second.StandardId) return 1; // shared, never destroyed
  T.Records.erase(Found);
  if (WindowState().Cursor == Cursor) WindowState().Cursor = nullptr;
  return 1;
}

BOOL DestroyIcon(HICON Icon) {
  return DestroyCursor(Icon);
}

HCURSOR SetCursor(HCURSOR Cursor) {
  TWindowState& S = WindowState();
  const HCURSOR Old = S.Cursor;
  // Every move sets the cursor again; the one current is still alive (a
  // destroyed one stops being current), so it needs no look-up.
  if (Cursor == Old) return Old;
  if (Cursor && !Find(Cursor)) return Old;
  S.Cursor = Cursor;
  WindowBackEnd().CursorChanged(Cursor);
  return Old;
}

HCURSOR GetCursor() {
  return WindowState().Cursor;
}

Integer ShowCursor(BOOL Show) {
  Integer& Count = WindowState().CursorShowCount;
  Count += Show ? 1 : -1;
  return Count;
}

BOOL GetIconInfo(HICON Icon, ICONINFO* Info) {
  const TCursorRecord* R = Find(Icon);
  if (!R || !Info) return 0;
  Info->fIcon = 0;
  Info->xHotspot = DWORD(R->HotX);
  Info->yHotspot = DWORD(R->HotY);
  // Monochrome: the AND plane over the XOR plane, twice the height.
  std::vector<Byte> Bits = R->AndPlane;
  Bits.insert(Bits.end(), R->XorPlane.begin(), R->XorPlane.end());
  Info->hbmMask = CreateBitmap(R->Width, R->Height * 2, 1, 1, Bits.data());
  Info->hbmColor = nullptr;
  return Info->hbmMask ? 1 : 0;
}

DWORD StandardCursorId(HCURSOR Cursor) {
  const TCursorRecord* R = Find(Cursor);
  return R ? R->StandardId : 0;
}

void RegisterCursorName(LPCSTR Name, HCURSOR Cursor) {
  if (Name && !IS_INTRESOURCE(Name) && Find(Cursor)) Table().Named[Name] = Cursor;
}
