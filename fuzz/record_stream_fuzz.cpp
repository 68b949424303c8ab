// fuzz-deps: data
// The data storage's record stream over a record of every value type with
// display texts: a record read writes bytes that read back into another
// record writing the same bytes.
#include "data/gwDataStorage.h"
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Exceptions.h"

namespace {

void AddEveryType(TgwDataStorage& Storage) {
  const TgwValueTypeClass Types[] = {
      TgwStringValueType::Class(),   TgwWideStringValueType::Class(),
      TgwSmallintValueType::Class(), TgwIntegerValueType::Class(),
      TgwWordValueType::Class(),     TgwBooleanValueType::Class(),
      TgwFloatValueType::Class(),    TgwCurrencyValueType::Class(),
      TgwDateTimeValueType::Class(), TgwLargeIntValueType::Class(),
      TgwFMTBcdValueType::Class(),   TgwSQLTimeStampValueType::Class(),
      TgwVariantValueType::Class()};
  for (TgwValueTypeClass Type : Types)
    Storage.ValueDefs()->AddDef(Type, true, true, nullptr);
}

String SavedBytes(TgwDataStorage& Storage, Integer Record) {
  TMemoryStream Stream;
  Storage.SaveToStream(Record, &Stream);
  return FuzzStreamBytes(Stream);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TgwDataStorage Storage;
  AddEveryType(Storage);
  Storage.ResizeRecords(2);
  TMemoryStream Input;
  FuzzFill(Input, Data, Size);
  try {
    Storage.LoadFromStream(0, &Input);
  } catch (const Exception&) {
    return 0;
  }
  const String Written = SavedBytes(Storage, 0);
  TMemoryStream Back;
  FuzzFill(Back, reinterpret_cast<const uint8_t*>(Written.data()), Written.size());
  Storage.LoadFromStream(1, &Back);
  FuzzCheck(Back.Position() == Back.Size(), "the whole record read back");
  FuzzCheck(SavedBytes(Storage, 1) == Written, "same bytes written again");
  return 0;
}
