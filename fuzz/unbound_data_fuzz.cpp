// fuzz-deps: data
// The unbound data stream of a data controller with an integer, a string
// (keeping display texts) and a float field: anything accepted must write
// back and read again to the same bytes; anything refused must leave the
// records as they were.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "platform/rtl/Streams.h"

namespace {

class TFuzzController : public TgwDataController {
public:
  TFuzzController() : TgwDataController(nullptr) {
    for (auto* Type :
         {TgwIntegerValueType::Class(), TgwStringValueType::Class(), TgwFloatValueType::Class()}) {
      FItems.push_back(std::make_unique<TObject>());
      LinkItem(FItems.back().get());
      SetItemValueTypeClass(Integer(FItems.size()) - 1, Type);
    }
    SetItemTextStored(1, true);
  }
  TObject* GetItemObject(Integer Index) const override { return FItems.at(size_t(Index)).get(); }

private:
  std::vector<std::unique_ptr<TObject>> FItems;
};

std::string Written(TgwCustomDataController& Controller) {
  TMemoryStream Stream;
  Controller.WriteUnboundData(&Stream);
  std::string Bytes(size_t(Stream.Size()), '\0');
  Stream.SetPosition(0);
  Stream.Read(Bytes.data(), Integer(Bytes.size()));
  return Bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzController Controller;
  Controller.SetStoredRecordCount(2);
  Controller.WriteCellValue(0, 1, "kept");
  const std::string Before = Written(Controller);
  TMemoryStream Input;
  Input.Write(Data, Integer(Size));
  Input.SetPosition(0);
  try {
    Controller.ReadUnboundData(&Input);
  } catch (const EgwInvalidDataControllerOperation&) {
    if (Written(Controller) != Before) std::abort();
    return 0;
  }
  const std::string Accepted = Written(Controller);
  TFuzzController Copy;
  TMemoryStream Again;
  Again.Write(Accepted.data(), Integer(Accepted.size()));
  Again.SetPosition(0);
  Copy.ReadUnboundData(&Again);
  if (Written(Copy) != Accepted) std::abort();
  return 0;
}
