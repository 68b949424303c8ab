#pragma once
// What the filter-control tests share: the units they start, and a shown
// form holding a filter control over the stub link.

#include <initializer_list>

#include "gwFilterLinkStub.h"
#include "platform/classes/UnitRegistry.h"
#include "tests/support/core/gwControlsTestSupport.h"

// Adds the data storage, the editors and AMore to AUnits, in that order,
// and starts them.
void gwStartFilterTestUnits(TUnitList& AUnits, std::initializer_list<TUnit> AMore = {});

class gwFilterControlOnFormTest : public gwControlsTestBase {
protected:
  TUnitList EditorUnits;
  TForm* Form = nullptr;
  TStubFilterLink* Link = nullptr;
  TgwFilterControl* Control = nullptr;

  void SetUp() override;
  void TearDown() override;
};
