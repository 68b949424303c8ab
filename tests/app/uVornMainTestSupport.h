#pragma once
// The main form made from its embedded description on a headless screen,
// under the neutral English settings, with the units of its controls
// started, and its tables written the way a grid writes a cell: Edit, the
// field's setter, Post.

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/uVornMain.h"
#include "core/gwCoreUnits.h"
#include "data/gwDataStorage.h"
#include "editors/gwEditorsUnits.h"
#include "filtercontrol/gwFilterControlUnits.h"
#include "grid/gwGrid.h"
#include "memdata/zbmdaset.h"
#include "pagecontrol/gwPCUnits.h"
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
    // The program's order: the library's core first (its painters make the
    // scroll bars' track patterns).
    gwAddCoreUnits(ControlUnits);
    ControlUnits.Add(StdCtrlsUnit());
    ControlUnits.Add(ExtCtrlsUnit());
    ControlUnits.Add(gwDataStorageUnit());
    gwAddEditorsUnits(ControlUnits);
    gwAddFilterControlUnits(ControlUnits);
    gwAddPageControlUnits(ControlUnits);
    gwAddVerticalGridUnits(ControlUnits);
    gwAddGridUnits(ControlUnits);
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

// What one race's row of the grid holds when the button is pressed: the
// money as the post writes it and the attack flags ticked (A1 first).
struct TRaceOrderShown {
  String Money = "0";
  std::array<bool, 6> Flags{};
};

// The nine lines the button writes for the six races in the grid's order,
// spelt out here piece by piece rather than taken from the writer.
inline std::vector<String> ExpectedOrdersPost(const std::array<TRaceOrderShown, 6>& Orders) {
  static const char* const Races[] = {"1. Люди",    "2. Эльфы", "3. Гномы",
                                      "4. Хоббиты", "5. Орки",  "6. Гоблины"};
  const String Yes = "[td id=oknt_bt align=center][COLOR=yellow]да[/COLOR][/td]";
  const String No = "[td id=oknt_bt align=center]нет[/td]";
  std::vector<String> Lines = {
      "[priv=Pelk][table id=oknt align=center]",
      "[tr][td id=oknt_bt align=center]Раса[/td][td id=oknt_bt align=center]Вложить денег[/td]"
      "[td id=oknt_bt align=center]Атаковать людей[/td][td id=oknt_bt align=center]Атаковать "
      "эльфов[/td][td id=oknt_bt align=center]Атаковать гномов[/td][td id=oknt_bt "
      "align=center]Атаковать хоббитов[/td][td id=oknt_bt align=center]Атаковать орков[/td][td "
      "id=oknt_bt align=center]Атаковать гоблинов[/td][/tr]"};
  for (size_t I = 0; I < Orders.size(); ++I) {
    String Line = String("[tr][td id=oknt_bt align=left]") + Races[I] +
                  "[/td][td id=oknt_bt align=right]" + Orders[I].Money + "[/td]";
    for (const bool Ticked : Orders[I].Flags)
      Line += Ticked ? Yes : No;
    Lines.push_back(Line + "[/tr]");
  }
  Lines.push_back("[/table][/priv]");
  return Lines;
}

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
