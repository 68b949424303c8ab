#pragma once
// Texts broken into rows before, kept by text, measuring, rectangle, text
// parameters and line limit: a screen of multi-line cells painted again, or
// a long text measured again at the same width, breaks nothing anew. Bounded
// by entries and by the bytes kept; the least recently used goes first.
// A text that comes with its owner's version (TgwTextVersion, not 0) is told
// again by that version and its length: a long text asked again is not
// compared byte for byte.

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

// What measuring a block gave: its rows broken again at the widest row's
// width and placed (gwPaintTextBlock with a calculation only).
struct TgwMeasuredBlock {
  Integer Width = 0;    // the widest row's
  Integer Height = 0;   // the last row's bottom, from the rectangle's top
  Integer RowCount = 0; // within the line limit; 0: nothing to measure
};

struct TgwBrokenText {
  TgwTextRows Rows;
  Integer RowCount = 0;
  bool Whole = true; // gwBreakTextIntoRows's answer
  bool Measured = false;
  TgwMeasuredBlock Block; // when Measured
};

class TgwTextRowsCache {
public:
  TgwTextRowsCache(std::size_t MaxEntries, std::size_t MaxBytes);

  // The rows kept for Text under Key, or nullptr; valid until the next Keep.
  // Found by its bytes, the entry takes Version for the next time.
  const TgwBrokenText* Find(const TgwTextRowsKey& Key, const String& Text,
                            TgwTextVersion Version = 0);
  // Keeps Broken for Text under Key, unless it alone is over the byte limit.
  void Keep(const TgwTextRowsKey& Key, const String& Text, const TgwBrokenText& Broken,
            TgwTextVersion Version = 0);
  // Adds the measured block to the rows kept for Text under Key, if any.
  void KeepMeasured(const TgwTextRowsKey& Key, const String& Text, const TgwMeasuredBlock& Block,
                    TgwTextVersion Version = 0);

  void Clear();
  std::size_t Count() const { return FRecent.size(); }
  std::size_t Bytes() const { return FBytes; }

private:
  struct TEntry {
    std::size_t Hash;
    TgwTextRowsKey Key;
    String Text;
    TgwTextVersion Version;
    TgwBrokenText Broken;
  };
  std::size_t FMaxEntries;
  std::size_t FMaxBytes;
  std::size_t FBytes = 0;
  std::list<TEntry> FRecent; // most recent first
  std::unordered_map<std::size_t, std::list<TEntry>::iterator> FIndex;

  static std::size_t HashOf(const TgwTextRowsKey& Key, const String& Text);
  static std::size_t BytesOf(const TEntry& Entry);
  TEntry* Match(const TgwTextRowsKey& Key, const String& Text, TgwTextVersion Version);
  void Drop(std::list<TEntry>::iterator Entry);
};
