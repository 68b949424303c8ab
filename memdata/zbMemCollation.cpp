#include "memdata/zbMemCollation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/sortkey.h>
#include <unicode/stringpiece.h>
#include <unicode/uiter.h>

#include <cstring>

#include "platform/rtl/Locale.h"

namespace {

Integer Sign(int Value) {
  return Value < 0 ? -1 : Value > 0 ? 1 : 0;
}

Integer CompareBytes(const char* A, size_t ABytes, const char* B, size_t BBytes) {
  const int D = std::memcmp(A, B, std::min(ABytes, BBytes));
  return D != 0 ? Sign(D) : ABytes < BBytes ? -1 : ABytes > BBytes ? 1 : 0;
}

String IcuLocaleId(const String& Name) {
  // A POSIX name may carry a code set or modifier ("ru_RU.UTF-8").
  const String Id = Name.substr(0, Name.find_first_of(".@"));
  return Id.empty() || Id == "C" || Id == "POSIX" ? String("en_US") : Id;
}

} // namespace

TzbCollation::TzbCollation(bool CaseInsensitive) : FCaseInsensitive(CaseInsensitive) {}

TzbCollation::~TzbCollation() = default;

void TzbCollation::Refresh() {
  if (FCollator && FLocaleName == LocaleInfo.LocaleName) return;
  FLocaleName = LocaleInfo.LocaleName;
  UErrorCode Status = U_ZERO_ERROR;
  FCollator.reset(
      icu::Collator::createInstance(icu::Locale(IcuLocaleId(FLocaleName).c_str()), Status));
  if (U_FAILURE(Status) || !FCollator) {
    Status = U_ZERO_ERROR;
    FCollator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), Status));
  }
  if (FCollator)
    FCollator->setStrength(FCaseInsensitive ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
}

Integer TzbCollation::Compare(const char* A, size_t ABytes, const char* B, size_t BBytes) const {
  if (!FCollator) return CompareBytes(A, ABytes, B, BBytes);
  UErrorCode Status = U_ZERO_ERROR;
  const UCollationResult Result = FCollator->compareUTF8(
      icu::StringPiece(A, int32_t(ABytes)), icu::StringPiece(B, int32_t(BBytes)), Status);
  return U_FAILURE(Status) ? CompareBytes(A, ABytes, B, BBytes) : Integer(Result);
}

Integer TzbCollation::CompareWide(const char16_t* A, size_t AUnits, const char16_t* B,
                                  size_t BUnits) const {
  if (FCollator) {
    UErrorCode Status = U_ZERO_ERROR;
    const UCollationResult Result =
        FCollator->compare(A, int32_t(AUnits), B, int32_t(BUnits), Status);
    if (U_SUCCESS(Status)) return Integer(Result);
  }
  const std::u16string_view VA(A, AUnits), VB(B, BUnits);
  return VA < VB ? -1 : VB < VA ? 1 : 0;
}

void TzbCollation::SortKey(const char* Text, size_t Bytes, String& Key) const {
  if (!FCollator) {
    Key.assign(Text, Bytes);
    return;
  }
  const icu::UnicodeString U = icu::UnicodeString::fromUTF8(icu::StringPiece(Text, int32_t(Bytes)));
  Key.resize(Key.capacity() > 32 ? Key.capacity() : 32);
  int32_t Length =
      FCollator->getSortKey(U, reinterpret_cast<uint8_t*>(Key.data()), int32_t(Key.size()));
  if (size_t(Length) > Key.size()) {
    Key.resize(size_t(Length));
    Length = FCollator->getSortKey(U, reinterpret_cast<uint8_t*>(Key.data()), int32_t(Key.size()));
  }
  // The key ends with a zero byte that memcmp order does not need.
  Key.resize(Length > 0 ? size_t(Length - 1) : 0);
}

const TzbCollation& zbCollation(bool CaseInsensitive) {
  static TzbCollation Sensitive(false);
  static TzbCollation Insensitive(true);
  TzbCollation& Result = CaseInsensitive ? Insensitive : Sensitive;
  Result.Refresh();
  return Result;
}
