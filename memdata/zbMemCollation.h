#pragma once
// The current locale's collation for memory-table strings, held per
// strength and rebuilt when the locale changes. Sort keys compare (memcmp)
// exactly as the collation compares the strings.

#include <memory>

#include "platform/rtl/Types.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

class TzbCollation {
public:
  explicit TzbCollation(bool CaseInsensitive);
  ~TzbCollation();
  TzbCollation(const TzbCollation&) = delete;
  TzbCollation& operator=(const TzbCollation&) = delete;

  // -1, 0 or 1; byte order when no collator can be had.
  Integer Compare(const char* A, size_t ABytes, const char* B, size_t BBytes) const;
  Integer CompareWide(const char16_t* A, size_t AUnits, const char16_t* B, size_t BUnits) const;
  // Replaces Key with the sort key of the UTF-8 text.
  void SortKey(const char* Text, size_t Bytes, String& Key) const;

private:
  friend const TzbCollation& zbCollation(bool CaseInsensitive);
  void Refresh();

  bool FCaseInsensitive;
  String FLocaleName;
  std::unique_ptr<icu::Collator> FCollator;
};

// The collation of the current locale (LocaleInfo.LocaleName).
const TzbCollation& zbCollation(bool CaseInsensitive);
