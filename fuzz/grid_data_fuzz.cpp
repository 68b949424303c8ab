// fuzz-deps: grid test_support_core
// The "Data" block of a table-like view's unbound rows (an Int32 size, then
// the unbound stream) read into a table view with an integer, a string and a
// float column that holds rows: bytes either load every row they declare, and then
// write a block that reads back to itself, or raise the stream's or the data controller's
// error and leave the rows as they were, with no stream kept.
#include <cstdint>
#include <cstring>
#include <memory>

#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GridFuzz.h"
#include "grid/gwGridTableView.h"
#include "platform/rtl/Exceptions.h"

namespace {

// A table view with an integer, a string and a float column.
struct TFuzzTableView {
  TgwGridTableView View{nullptr};
  TFuzzTableView() {
    for (const char* Type : {"Integer", "String", "Float"})
      View.CreateColumn()->DataBinding()->SetValueType(Type);
  }
  TgwGridDataController* Data() const { return View.GridDataController(); }
  TgwCustomDataController* DataController() const { return View.DataController(); }
  TgwGridViewData* ViewData() const { return View.ViewData(); }
};

String Written(TFuzzTableView& View) {
  TMemoryStream Bytes;
  View.Data()->WriteDataProperty(Bytes);
  return FuzzStreamBytes(Bytes);
}

void Read(TFuzzTableView& View, const uint8_t* Data, size_t Size) {
  TMemoryStream Stream;
  FuzzFill(Stream, Data, Size);
  View.Data()->ReadDataProperty(Stream);
  View.Data()->FlushDeferredNotices();
}

// Two rows a refused block must leave.
void FillTwoRows(TFuzzTableView& View) {
  TgwCustomDataController* Data = View.DataController();
  Data->SetStoredRecordCount(2);
  Data->WriteCellValue(0, 0, 7);
  Data->WriteCellValue(1, 1, "kept");
  Data->WriteCellValue(1, 2, 0.25);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzStartGridWorld();
  TFuzzTableView View;
  FillTwoRows(View);
  const String Before = Written(View);
  try {
    Read(View, Data, Size);
  } catch (const EReadError&) {
    FuzzCheck(Written(View) == Before, "a short block keeps the rows");
    FuzzCheck(!View.Data()->PendingDataStream(), "a short block keeps no stream");
    return 0;
  } catch (const EgwInvalidDataControllerOperation&) {
    FuzzCheck(Written(View) == Before, "a bad stream keeps the rows");
    FuzzCheck(!View.Data()->PendingDataStream(), "a bad stream keeps no stream");
    return 0;
  }
  FuzzCheck(View.ViewData()->RecordCount() == View.DataController()->VisibleRowTotal(),
            "the records follow the rows");
  // The block said how many rows: exactly those were read. An accepted
  // block begins as an empty view's, whose last four bytes are that count.
  TFuzzTableView Empty;
  const String Frame = Written(Empty);
  Integer Declared = 0;
  FuzzCheck(Size >= Frame.size(), "an accepted block holds its frame");
  std::memcpy(&Declared, Data + Frame.size() - 4, 4);
  FuzzCheck(View.DataController()->StoredRecordTotal() == Declared, "every declared row is read");
  // Values come back in their stored form: that form reads to itself.
  const String Once = Written(View);
  TFuzzTableView Again;
  TStringStream Stream(Once);
  Again.Data()->ReadDataProperty(Stream);
  Again.Data()->FlushDeferredNotices();
  FuzzCheck(Written(Again) == Once, "an accepted block writes what reads back the same");
  return 0;
}
