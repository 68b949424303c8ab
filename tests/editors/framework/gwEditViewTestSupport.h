#pragma once
// Cells laid out and painted without a control: test properties, a style
// of their own, view data made by the properties and a view info, over an
// optional recording visual-style fake.

#include <memory>

#include "core/gwGeometry.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "gwEditTestKinds.h"
#include "gwEditTestSupport.h"
#include "platform/windows/SystemInfo.h"
#include "tests/support/core/gwControlsTestSupport.h"

class EditCellTest : public gwControlsTestBase {
protected:
  explicit EditCellTest(TFakeVisualStyles* AFake = nullptr) : Fake(AFake) {}
  void SetUp() override {
    InstallVisualStyles(Fake);
    gwControlsTestBase::SetUp();
    EditUnits.Initialize();
    Properties = std::make_unique<TTestEditProperties>(nullptr);
    Style = std::make_unique<TgwCustomEditStyle>(nullptr, false, nullptr, gwcsNormal);
    Style->LookAndFeel()->SetNativeStyle(false);
    Style->LookAndFeel()->SetKind(lfStandard);
  }
  void TearDown() override {
    Style.reset();
    Properties.reset();
    EditUnits.Finalize();
    InstallVisualStyles(nullptr);
  }

  TgwEditButton* AddButton(TgwEditButtonKind Kind, Integer Width = 0, bool Left = false) {
    TgwEditButton* B = Properties->Buttons()->AddButton();
    B->SetKind(Kind);
    B->SetWidth(Width);
    B->SetLeftAlignment(Left);
    return B;
  }
  // Fresh view data for one layout, as the grids make them.
  std::unique_ptr<TgwCustomEditViewData> ViewData(bool Inplace) {
    return std::unique_ptr<TgwCustomEditViewData>(Properties->BuildViewData(Style.get(), Inplace));
  }
  void LayOut(TgwCustomEditViewData* Data, TgwCanvas* Canvas, const TRect& Bounds,
              TPoint Mouse = {-1, -1}, TShiftState Shift = {}) {
    Data->LayOut(Canvas, Bounds, Mouse, gwmbNone, Shift, &Info, false);
  }

  TFakeVisualStyles* Fake;
  TUnitList EditUnits{gwDWMApiUnit(), gwEditPaintUtilsUnit(), gwEditUtilsUnit(), gwContainerUnit(),
                      gwEditUnit()};
  std::unique_ptr<TTestEditProperties> Properties;
  std::unique_ptr<TgwCustomEditStyle> Style;
  TgwCustomEditViewInfo Info;
};
