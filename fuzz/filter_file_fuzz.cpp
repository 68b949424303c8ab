// fuzz-deps: filtercontrol test_support_core
// Filter files loaded into a filter control linked to five items: bytes
// either load, and the rows then save to bytes that load to the same rows,
// or raise the reader's or the control's error and leave the rows and what
// they save as they were.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/gwDataStorage.h"
#include "editors/framework/gwEditErrors.h"
#include "editors/framework/gwSpinEdit.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwEditorsUnits.h"
#include "filtercontrol/gwFilterControl.h"
#include "fuzz/FuzzSupport.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/core/gwControlsTestSupport.h"

namespace {

// Items 0..4: text, integer, text, date-time and text items; the link has no
// filter of its own, so the control's criteria are the only ones.
class TFuzzLink : public TComponent, public IgwFilterControl {
  GW_CLASS(TFuzzLink, TComponent)

public:
  TFuzzLink() : TComponent(nullptr) {
    for (Integer I = 0; I < 5; ++I) {
      FTargets.push_back(std::make_unique<TObject>());
      if (I == 1)
        FProperties.push_back(std::make_unique<TgwSpinEditProperties>(nullptr));
      else
        FProperties.push_back(std::make_unique<TgwTextEditProperties>(nullptr));
    }
  }
  void GetCaption(Integer AIndex, String& ACaption) override {
    ACaption = "Item" + std::to_string(AIndex);
  }
  Integer GetCount() override { return 5; }
  TgwFilterCriteria* GetCriteria() override { return nullptr; }
  TObject* GetItemLink(Integer AIndex) override { return FTargets.at(size_t(AIndex)).get(); }
  Integer GetItemLinkID(Integer AIndex) override { return AIndex; }
  void GetItemLinkName(Integer AIndex, String& AName) override {
    AName = "F" + std::to_string(AIndex);
  }
  void GetFieldName(Integer AIndex, String& AName) override { GetItemLinkName(AIndex, AName); }
  TgwCustomEditProperties* GetProperties(Integer AIndex) override {
    return FProperties.at(size_t(AIndex)).get();
  }
  TgwValueTypeClass GetValueType(Integer AIndex) override {
    if (AIndex == 1) return TgwIntegerValueType::Class();
    if (AIndex == 3) return TgwDateTimeValueType::Class();
    return TgwStringValueType::Class();
  }

private:
  std::vector<std::unique_ptr<TObject>> FTargets;
  std::vector<std::unique_ptr<TgwCustomEditProperties>> FProperties;
};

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

GW_DEFINE_CLASS(TFuzzLink) {
  Class.Implements<IgwFilterControl>();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  StartOnce();
  TFuzzLink Link;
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
  if (!Control.IsValid()) return 0; // a condition without operator cannot be saved
  const String First = Saved(Control);
  const Integer Rows = Control.RowCount();
  Load(Control, First);
  FuzzCheck(Control.RowCount() == Rows && Saved(Control) == First, "saved rows load the same");
  return 0;
}
