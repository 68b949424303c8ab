#pragma once
// The fixture of the tests of the check, radio, group and list editors: a
// shown form over the editor units a test names, and what their pixel checks
// share.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Forms.h"
#include "tests/support/core/gwControlsTestSupport.h"

class EditorFormTest : public gwControlsTestBase {
protected:
  // The units start before the form is made, and end after it is freed.
  void SetUp() override {
    gwControlsTestBase::SetUp();
    EditorUnits.Initialize();
    Form = NewForm(100, 100, FormSize.cx, FormSize.cy);
    Form->Show();
    Process();
  }
  void TearDown() override {
    delete Form;
    EditorUnits.Finalize();
  }

public:
  // Pixels near a colour inside R of the control (text is drawn smoothed).
  static Integer CountPixelsNear(TControl* C, const TRect& R, TColor Color) {
    const COLORREF Want = ColorToRGB(Color);
    Integer Count = 0;
    for (Integer X = R.Left; X < R.Right; ++X)
      for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
        const COLORREF Got = Pixel(C, X, Y);
        bool Near = true;
        for (Integer Shift : {0, 8, 16})
          Near =
              Near && std::abs(Integer((Got >> Shift) & 255) - Integer((Want >> Shift) & 255)) < 64;
        Count += Near;
      }
    return Count;
  }
  // The pixels of R in the control, column by column.
  static std::vector<COLORREF> PixelsIn(TControl* C, const TRect& R) {
    std::vector<COLORREF> Pixels;
    for (Integer X = R.Left; X < R.Right; ++X)
      for (Integer Y = R.Top; Y < R.Bottom; ++Y)
        Pixels.push_back(Pixel(C, X, Y));
    return Pixels;
  }
  // How many pixels of R differ from Before (taken by PixelsIn).
  static Integer CountChanged(TControl* C, const TRect& R, const std::vector<COLORREF>& Before) {
    const std::vector<COLORREF> After = PixelsIn(C, R);
    Integer Changed = 0;
    for (std::size_t I = 0; I < After.size() && I < Before.size(); ++I)
      Changed += After[I] != Before[I];
    return Changed;
  }

protected:
  TUnitList EditorUnits;
  TSize FormSize{480, 360};
  TForm* Form = nullptr;
};
