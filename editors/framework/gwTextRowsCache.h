#pragma once
// Texts broken into rows before, kept by text, measuring, rectangle, text
// parameters and line limit: a screen of multi-line cells painted again, or
// a long text measured again at the same width, breaks nothing anew. Bounded
// by entries and by the bytes kept; the least recently used goes first.

#include <cstddef>
#include <list>
#include <unordered_map>

#include "editors/framework/gwDrawTextUtils.h"

struct TgwTextRowsKey {
  const void* Measuring = nullptr; // TextMeasuringIdentity of the DC
  Integer Width = 0;
  Integer Height = 0;
  Integer MaxLineCount = 0;
  TgwTextParams Params;
};

struct TgwBrokenText {
  TgwTextRows Rows;
  Integer RowCount = 0;
  bool Whole = true; // gwBreakTextIntoRows's answer
};

class TgwTextRowsCache {
public:
  TgwTextRowsCache(std::size_t MaxEntries, std::size_t MaxBytes);

  // The rows kept for Text under Key, or nullptr; valid until the next Keep.
  const TgwBrokenText* Find(const TgwTextRowsKey& Key, const String& Text);
  // Keeps Broken for Text under Key, unless it alone is over the byte limit.
  void Keep(const TgwTextRowsKey& Key, const String& Text, const TgwBrokenText& Broken);

  void Clear();
  std::size_t Count() const { return FRecent.size(); }
  std::size_t Bytes() const { return FBytes; }

private:
  struct TEntry {
    std::size_t Hash;
    TgwTextRowsKey Key;
    String Text;
    TgwBrokenText Broken;
  };
  std::size_t FMaxEntries;
  std::size_t FMaxBytes;
  std::size_t FBytes = 0;
  std::list<TEntry> FRecent; // most recent first
  std::unordered_map<std::size_t, std::list<TEntry>::iterator> FIndex;

  static std::size_t HashOf(const TgwTextRowsKey& Key, const String& Text);
  static std::size_t BytesOf(const TEntry& Entry);
  void Drop(std::list<TEntry>::iterator Entry);
};
