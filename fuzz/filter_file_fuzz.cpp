// fuzz-deps: filtercontrol test_support_core test_support_filtercontrol
// Filter files loaded into a filter control linked to five items: bytes
// either load, and the rows then give their text, save to bytes that load to
// the same rows and apply without changing, or raise the reader's or the
// control's error and leave the rows and what they save as they were.
#include <cstdint>
#include <vector>

#include "data/gwDataStorage.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/gwEditorsUnits.h"
#include "filtercontrol/gwFilterControl.h"
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/core/gwControlsTestSupport.h"
#include "tests/support/filtercontrol/gwFixedFilterItems.h"

namespace {

// Items 0..4: text, integer, text, date-time and text items; the link has no
// filter of its own, so the control's criteria are the only ones.
std::vector<TFixedFilterItem> FuzzItems() {
  std::vector<TFixedFilterItem> Items;
  for (Integer I = 0; I < 5; ++I)
    Items.push_back({"Item" + std::to_string(I), "F" + std::to_string(I),
                     I == 1   ? TgwIntegerValueType::Class()
                     : I == 3 ? TgwDateTimeValueType::Class()
                              : TgwStringValueType::Class()});
  return Items;
}

// The screen, the session and the units, never finalised: the registries are
// static too and may go first at exit.
struct TFuzzSession {
  Headless::TScreen Screen{1024, 768};
  TControlsSession Session;
  TUnitList Units{gwGraphicsUnit(),
                  zbUxThemeUnit(),
                  zbThemeManagerUnit(),
                  zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit(),
                  gwLookAndFeelsUnit(),
                  gwControlsUnit(),
                  gwDataStorageUnit()};
  TFuzzSession() {
    gwAddEditorsUnits(Units);
    Units.Initialize();
  }
};

void StartOnce() {
  static TFuzzSession* const Session = new TFuzzSession();
  (void)Session;
}

String Saved(TgwFilterControl& Control) {
  TMemoryStream Bytes;
  Control.SaveToStream(&Bytes);
  return FuzzStreamBytes(Bytes);
}

void Load(TgwFilterControl& Control, const String& Bytes) {
  TStringStream Stream(Bytes);
  Control.LoadFromStream(&Stream);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  StartOnce();
  TFixedFilterItems Link(nullptr, FuzzItems());
  TgwFilterControl Control(nullptr);
  Control.SetLinkComponent(&Link);
  Control.AddCondition(nullptr); // rows that a failed load must keep
  const String Before = Saved(Control);
  const Integer RowsBefore = Control.RowCount();
  try {
    Load(Control, FuzzText(Data, Size));
  } catch (const EReadError&) {
    FuzzCheck(Control.RowCount() == RowsBefore && Saved(Control) == Before, "a failed read");
    return 0;
  } catch (const EgwFilterControlError&) {
    FuzzCheck(Control.RowCount() == RowsBefore && Saved(Control) == Before, "a failed build");
    return 0;
  }
  const String Text = Control.FilterText();
  if (!Control.IsValid()) return 0; // a condition without operator cannot be saved
  const String First = Saved(Control);
  const Integer Rows = Control.RowCount();
  Load(Control, First);
  FuzzCheck(Control.RowCount() == Rows && Saved(Control) == First, "saved rows load the same");
  Control.ApplyFilter();
  FuzzCheck(Control.RowCount() == Rows && Saved(Control) == First && Control.FilterText() == Text,
            "applied rows stay the same");
  return 0;
}
