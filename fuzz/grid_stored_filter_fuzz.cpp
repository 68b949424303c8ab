// fuzz-deps: grid test_support_core
// A stored "Filter" value (hex text of the filter criteria stream) applied to
// a table view with three columns and a filter of its own: a text either
// reads, and then the filter it gave writes a text that restores to the same
// filter, or raises the hex reader's or the criteria reader's error and
// leaves the filter as it was.
#include <cstdint>

#include "data/gwDataFilter.h"
#include "data/gwFilterOperators.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GridFuzz.h"
#include "grid/gwGridTableView.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Columns A (Integer), B (String) and C (Float), the view storing its filter.
struct TStoredFilterView {
  TgwGridTableView View{nullptr};
  TStoredFilterView() {
    const char* Names[] = {"A", "B", "C"};
    const char* Types[] = {"Integer", "String", "Float"};
    for (int I = 0; I < 3; ++I) {
      TgwGridColumn* Column = View.CreateColumn();
      Column->SetName(Names[I]);
      Column->DataBinding()->SetValueType(Types[I]);
    }
    View.SetStorageOptions(TgwGridStorageOptions{gsoFilter});
  }
  TgwDataFilterCriteria* Filter() const { return View.DataController()->Filter(); }
  String StoredFilter() {
    Variant Value;
    View.ReadStoredProperty("Filter", Value);
    return Value.AsString();
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzStartGridWorld();
  TStoredFilterView Target;
  Target.Filter()->AppendCondition(nullptr, Target.View.Columns(1), fokEqual, "kept", "kept");
  const String Before = Target.StoredFilter();
  try {
    Target.View.ApplyStoredProperty("Filter", FuzzText(Data, Size));
  } catch (const Exception&) {
    FuzzCheck(Target.StoredFilter() == Before, "a refused text leaves the filter");
    return 0;
  }
  const String Once = Target.StoredFilter();
  TStoredFilterView Again;
  Again.View.ApplyStoredProperty("Filter", Once);
  FuzzCheck(Again.StoredFilter() == Once, "an accepted filter restores to the same filter");
  return 0;
}
