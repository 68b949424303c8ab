#pragma once
// The hint window: a borderless top-most popup that shows a short text in
// the hint colour, sized to the text with a width limit, never activated.

#include "platform/controls/CustomControls.h"

class THintWindow : public TCustomControl {
  GW_CLASS(THintWindow, TCustomControl)

public:
  explicit THintWindow(TComponent* AOwner);
  // The window rectangle the text needs, broken into lines at MaxWidth.
  virtual TRect CalcHintRect(Integer MaxWidth, const String& AHint, void* AData);
  // Shows the text at Rect (screen coordinates), kept on the desktop.
  virtual void ActivateHint(TRect Rect, const String& AHint);
  virtual void ActivateHintData(TRect Rect, const String& AHint, void*) {
    ActivateHint(Rect, AHint);
  }
  void ReleaseHandle();
  // Shown now.
  bool IsShowing() const;

protected:
  void WMNCHitTest(TWMNCHitTest& Message);
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  bool IsTopLevel() const override { return FParent == nullptr; }
};

using THintWindowClass = TClassOf<THintWindow>;
// The class the application makes its hint window from.
extern THintWindowClass HintWindowClass;
