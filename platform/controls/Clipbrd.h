#pragma once
// The Clipboard object over the window system's clipboard: text as a
// property, format tests, pictures, and opaque data of other formats.

#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/windows/WinMessages.h"

// Pictures other than bitmaps travel as their own stream under this format.
extern const UINT CF_PICTURE;

class TClipboard : public TPersistent {
  GW_CLASS(TClipboard, TPersistent)

public:
  TClipboard() = default;
  String AsText() const;
  void SetAsText(const String& Value);
  // CF_PICTURE answers for any picture, bitmaps and metafiles included.
  bool HasFormat(UINT Format) const;
  // Puts a TPicture, TBitmap or other graphic on the board; Picture->Assign
  // or Bitmap->Assign of the Clipboard reads it back through AssignTo.
  void Assign(TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) override;
  void Clear();
  // Opening nests: the window system's clipboard opens on the first Open only.
  void Open();
  void Close();
  std::vector<Byte> GetAsBytes(UINT Format) const;
  void SetAsBytes(UINT Format, const std::vector<Byte>& Data);

private:
  Integer FOpenRefCount = 0;
  bool FEmptied = false;
};

// The application's clipboard, made on first use.
TClipboard* Clipboard();
