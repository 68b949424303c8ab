// The editor framework's start-up: its units in their order, each acting
// once however often it is started, and what start-up leaves behind for
// hosts: the editor kinds by name, the filter helpers and the wheel cursor.

#include "editors/framework/gwEditorFrameworkUnits.h"
#include "editors/framework/gwDropDownEdit.h"
#include "editors/framework/gwMaskEdit.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Screen.h"
#include "tests/support/core/gwControlsTestSupport.h"

namespace {

// Kinds without a helper of their own.
class TDerivedMaskProperties : public TgwMaskEditProperties {
  GW_CLASS(TDerivedMaskProperties, TgwMaskEditProperties)

public:
  using TgwMaskEditProperties::TgwMaskEditProperties;
};

class TDerivedTextProperties : public TgwTextEditProperties {
  GW_CLASS(TDerivedTextProperties, TgwTextEditProperties)

public:
  using TgwTextEditProperties::TgwTextEditProperties;
};

Integer EntriesOf(TClass AKind) {
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  Integer Count = 0;
  for (Integer I = 0; I < Kinds->Count(); ++I)
    if (Kinds->ClassAt(I) == AKind) ++Count;
  return Count;
}

TgwFilterEditHelperClass HelperOf(TClass AKind) {
  return gwFilterEditsControllerExists()
             ? gwFilterEditsControllerInstance()->HelperForPropertiesClass(AKind)
             : nullptr;
}

} // namespace

GW_DEFINE_CLASS(TDerivedMaskProperties) {}
GW_DEFINE_CLASS(TDerivedTextProperties) {}

class gwEditorFrameworkUnitsTest : public gwControlsTestBase {};

TEST_F(gwEditorFrameworkUnitsTest, UnitsComeInTheStartUpOrder) {
  TUnitList Units;
  gwAddEditorFrameworkUnits(Units);
  const char* const Expected[] = {"gwContainer", "gwEditPaintUtils", "gwFormats",
                                  "gwDateUtils", "gwDrawTextUtils",  "gwEditUtils",
                                  "gwEdit",      "gwListBox",        "gwTextEdit",
                                  "gwMaskEdit",  "gwDropDownEdit",   "gwSpinEdit"};
  ASSERT_EQ(Units.Count(), Integer(std::size(Expected)));
  for (Integer I = 0; I < Units.Count(); ++I)
    EXPECT_EQ(Units.Units(I).Name, Expected[I]) << I;
}

TEST_F(gwEditorFrameworkUnitsTest, StartedTwiceActsOnceAndLeavesKindsAndHelpers) {
  const TgwFilterEditHelperClass TextHelper = gwFilterEditHelper<TgwFilterTextEditHelper>();
  const TgwFilterEditHelperClass MaskHelper = gwFilterEditHelper<TgwFilterMaskEditHelper>();
  const TgwFilterEditHelperClass ComboHelper = gwFilterEditHelper<TgwFilterComboBoxHelper>();
  TUnitList First, Second;
  gwAddEditorFrameworkUnits(First);
  gwAddEditorFrameworkUnits(Second);
  First.Initialize();
  Second.Initialize();

  // One entry per kind, found by name; the helpers by kind, a kind without
  // its own taking its nearest registered ancestor's.
  TgwRegisteredClasses* Kinds = gwEditorPropertiesRegistry();
  for (TClass Kind :
       {TClass(TgwTextEditProperties::StaticClass()), TClass(TgwMaskEditProperties::StaticClass()),
        TClass(TgwComboBoxProperties::StaticClass())})
    EXPECT_EQ(EntriesOf(Kind), 1) << Kind->ClassName();
  EXPECT_EQ(Kinds->TextAt(Kinds->IndexOfClass(TgwMaskEditProperties::StaticClass())),
            "MaskEdit|Represents a generic masked edit control.");
  const struct {
    TClass Kind;
    TgwFilterEditHelperClass Helper;
  } Helpers[] = {{TgwTextEditProperties::StaticClass(), TextHelper},
                 {TDerivedTextProperties::StaticClass(), TextHelper},
                 {TgwMaskEditProperties::StaticClass(), MaskHelper},
                 {TDerivedMaskProperties::StaticClass(), MaskHelper},
                 {TgwComboBoxProperties::StaticClass(), ComboHelper}};
  for (const auto& Each : Helpers)
    EXPECT_EQ(HelperOf(Each.Kind), Each.Helper) << Each.Kind->ClassName();
  EXPECT_NE(Screen->Cursors(crgwEditMouseWheel), nullptr);

  // The first shutdown only moves the counters back; the last one acts.
  Second.Finalize();
  EXPECT_EQ(HelperOf(TgwMaskEditProperties::StaticClass()), MaskHelper);
  EXPECT_EQ(EntriesOf(TgwMaskEditProperties::StaticClass()), 1);
  First.Finalize();
  EXPECT_NE(HelperOf(TgwMaskEditProperties::StaticClass()), MaskHelper);
  EXPECT_NE(HelperOf(TgwTextEditProperties::StaticClass()), TextHelper);

  // And a fresh start registers again, once.
  TUnitList Again;
  gwAddEditorFrameworkUnits(Again);
  Again.Initialize();
  EXPECT_EQ(EntriesOf(TgwMaskEditProperties::StaticClass()), 1);
  EXPECT_EQ(HelperOf(TDerivedMaskProperties::StaticClass()), MaskHelper);
  Again.Finalize();
}
