#pragma once
// The main form made from its embedded description on a headless screen,
// under the neutral English settings, with the units of its controls
// started, and its tables written the way a grid writes a cell: Edit, the
// field's setter, Post.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/uVornMain.h"
#include "data/gwDataStorage.h"
#include "editors/gwEditorsUnits.h"
#include "memdata/zbmdaset.h"
#include "platform/classes/Resources.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/db/Fields.h"
#include "tests/support/FormsTestSupport.h"
#include "tests/support/rtl/NeutralLocaleTest.h"
#include "verticalgrid/gwVerticalGridUnits.h"

class VornMainTest : public FormsTest {
protected:
  TSavedLocale SavedLocale;
  TUnitList ControlUnits;
  std::unique_ptr<TfVornMain> Form;

  void SetUp() override {
    FormatSettings = DefaultFormatSettings();
    LocaleInfo = TLocaleInfo();
    ControlUnits.Add(StdCtrlsUnit());
    ControlUnits.Add(ExtCtrlsUnit());
    ControlUnits.Add(gwDataStorageUnit());
    gwAddEditorsUnits(ControlUnits);
    gwAddVerticalGridUnits(ControlUnits);
    ControlUnits.Initialize();
    Form = std::make_unique<TfVornMain>(nullptr);
  }
  void TearDown() override {
    Form.reset();
    ControlUnits.Finalize();
  }

  static void Write(TDataSet* Table, const String& Field, Integer Value) {
    Table->Edit();
    Table->FieldByName(Field)->SetAsInteger(Value);
    Table->Post();
  }
  static void WriteFlag(TDataSet* Table, const String& Field, bool Value) {
    Table->Edit();
    Table->FieldByName(Field)->SetAsBoolean(Value);
    Table->Post();
  }
  static Integer Value(TDataSet* Table, const String& Field) {
    return Table->FieldByName(Field)->AsInteger();
  }
};

// The embedded description changed by Edit, registered in place of the
// original while the object lives.
class TDescriptionCopy {
public:
  explicit TDescriptionCopy(const std::function<void(std::string&)>& Edit) {
    FindResource("TfVornMain", &FData, &FSize);
    FText.assign(reinterpret_cast<const char*>(FData), FSize);
    Edit(FText);
    RegisterResource("TfVornMain", reinterpret_cast<const Byte*>(FText.data()), FText.size());
  }
  ~TDescriptionCopy() { RegisterResource("TfVornMain", FData, FSize); }
  TDescriptionCopy(const TDescriptionCopy&) = delete;
  TDescriptionCopy& operator=(const TDescriptionCopy&) = delete;

  // The text between Start and the next End after it (both found after
  // Anchor), replaced by Text.
  static void Replace(std::string& Description, const std::string& Anchor, const std::string& Start,
                      const std::string& End, const std::string& Text) {
    const size_t At = Description.find(Anchor);
    size_t From = At == std::string::npos ? At : Description.find(Start, At);
    const size_t To =
        From == std::string::npos ? From : Description.find(End, From += Start.size());
    if (To == std::string::npos) throw std::logic_error("no " + Anchor + " in the description");
    Description.replace(From, To - From, Text);
  }

private:
  const Byte* FData = nullptr;
  size_t FSize = 0;
  std::string FText;
};
