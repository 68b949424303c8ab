#pragma once
// The Clipboard object over the window system's clipboard: text as a
// property, format tests, and opaque data of other formats.

#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/windows/WinMessages.h"

class TClipboard : public TPersistent {
  GW_CLASS(TClipboard, TPersistent)

public:
  TClipboard() = default;
  String AsText() const;
  void SetAsText(const String& Value);
  bool HasFormat(UINT Format) const;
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
