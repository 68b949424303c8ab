#include "editors/framework/gwTextRowsCache.h"

#include <functional>
#include <string_view>
#include <tuple>

namespace {

auto FieldsOf(const TgwTextParams& P) {
  return std::tie(P.LineHeight, P.ExternalLeading, P.RowHeight, P.EllipsisWidth, P.BreakChar,
                  P.HorzAlignment, P.VertAlignment, P.WordBreak, P.SingleLine, P.ExpandTabs,
                  P.EndEllipsis, P.AddExternalLeading, P.FullRowsOnly, P.NoClip, P.KeptOnly,
                  P.NoLeftOverflow, P.NoTopOverflow, P.CharBreak, P.RowCountResult, P.CalcOnly,
                  P.MaxCharWidth, P.CharSet);
}

bool SameKey(const TgwTextRowsKey& A, const TgwTextRowsKey& B) {
  return A.Measuring == B.Measuring && A.Width == B.Width && A.Height == B.Height &&
         A.MaxLineCount == B.MaxLineCount && FieldsOf(A.Params) == FieldsOf(B.Params);
}

std::size_t Mixed(std::size_t Seed, std::size_t Value) {
  return Seed ^ (Value + 0x9e3779b97f4a7c15ull + (Seed << 6) + (Seed >> 2));
}

// A long text is hashed by its length, ends and a sample of its middle: the
// comparison that follows a match reads it all once, at copying speed,
// where hashing it all would cost several times that.
std::size_t TextHash(const String& Text) {
  constexpr std::size_t Whole = 1024, Ends = 256, Samples = 64, Sample = 8;
  const std::string_view View(Text);
  std::hash<std::string_view> Hash;
  if (View.size() <= Whole) return Hash(View);
  std::size_t Result = Mixed(Hash(View.substr(0, Ends)), Hash(View.substr(View.size() - Ends)));
  const std::size_t Step = (View.size() - 2 * Ends) / Samples;
  for (std::size_t I = 0; I < Samples; ++I)
    Result = Mixed(Result, Hash(View.substr(Ends + I * Step, Sample)));
  return Mixed(Result, View.size());
}

} // namespace

TgwTextRowsCache::TgwTextRowsCache(std::size_t MaxEntries, std::size_t MaxBytes)
    : FMaxEntries(MaxEntries), FMaxBytes(MaxBytes) {}

std::size_t TgwTextRowsCache::HashOf(const TgwTextRowsKey& Key, const String& Text) {
  std::size_t Hash = TextHash(Text);
  Hash = Mixed(Hash, std::hash<const void*>()(Key.Measuring));
  Hash = Mixed(Hash, std::size_t(Key.Width));
  Hash = Mixed(Hash, std::size_t(Key.Height));
  Hash = Mixed(Hash, std::size_t(Key.MaxLineCount));
  // The parameters differ between callers far less than texts and widths
  // do: two of them tell most apart, the comparison the rest.
  const TgwTextParams& P = Key.Params;
  return Mixed(Hash, std::size_t(P.RowHeight) << 16 ^ std::size_t(P.WordBreak) << 1 ^
                         std::size_t(P.SingleLine) ^ std::size_t(P.CalcOnly) << 2);
}

std::size_t TgwTextRowsCache::BytesOf(const TEntry& Entry) {
  return Entry.Text.size() + Entry.Broken.Rows.size() * sizeof(TgwTextRow) + sizeof(TEntry);
}

TgwTextRowsCache::TEntry* TgwTextRowsCache::Match(const TgwTextRowsKey& Key, const String& Text,
                                                  TgwTextVersion Version) {
  const auto Found = FIndex.find(HashOf(Key, Text));
  if (Found == FIndex.end()) return nullptr;
  TEntry& Entry = *Found->second;
  if (!SameKey(Entry.Key, Key) || Entry.Text.size() != Text.size()) return nullptr;
  if (Version == 0 || Entry.Version != Version) {
    if (Entry.Text != Text) return nullptr;
    if (Version != 0) Entry.Version = Version;
  }
  FRecent.splice(FRecent.begin(), FRecent, Found->second);
  return &Entry;
}

const TgwBrokenText* TgwTextRowsCache::Find(const TgwTextRowsKey& Key, const String& Text,
                                            TgwTextVersion Version) {
  const TEntry* Entry = Match(Key, Text, Version);
  return Entry ? &Entry->Broken : nullptr;
}

void TgwTextRowsCache::KeepMeasured(const TgwTextRowsKey& Key, const String& Text,
                                    const TgwMeasuredBlock& Block, TgwTextVersion Version) {
  if (TEntry* Entry = Match(Key, Text, Version)) {
    Entry->Broken.Measured = true;
    Entry->Broken.Block = Block;
  }
}

void TgwTextRowsCache::Keep(const TgwTextRowsKey& Key, const String& Text,
                            const TgwBrokenText& Broken, TgwTextVersion Version) {
  const std::size_t Hash = HashOf(Key, Text);
  if (const auto Found = FIndex.find(Hash); Found != FIndex.end()) Drop(Found->second);
  TEntry Entry{Hash, Key, Text, Version, Broken};
  const std::size_t Size = BytesOf(Entry);
  if (Size > FMaxBytes) return;
  while (!FRecent.empty() && (FRecent.size() >= FMaxEntries || FBytes + Size > FMaxBytes))
    Drop(std::prev(FRecent.end()));
  FRecent.push_front(std::move(Entry));
  FIndex.emplace(Hash, FRecent.begin());
  FBytes += Size;
}

void TgwTextRowsCache::Drop(std::list<TEntry>::iterator Entry) {
  FBytes -= BytesOf(*Entry);
  FIndex.erase(Entry->Hash);
  FRecent.erase(Entry);
}

void TgwTextRowsCache::Clear() {
  FIndex.clear();
  FRecent.clear();
  FBytes = 0;
}
