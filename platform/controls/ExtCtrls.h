#pragma once
// The panel (a container with bevels and a caption) and the bevel (a
// sunken or raised box or line).

#include "platform/classes/UnitRegistry.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/StdCtrls.h"

GW_ENUM(TPanelBevel, bvNone, bvLowered, bvRaised, bvSpace);
GW_ENUM(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer);
GW_ENUM(TBevelStyle, bsLowered, bsRaised);

class TCustomPanel : public TCustomControl {
  GW_CLASS(TCustomPanel, TCustomControl)

public:
  explicit TCustomPanel(TComponent* AOwner);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel Value);
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel Value);
  Integer BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(Integer Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  void AdjustClientRect(TRect& Rect) override;

protected:
  void CMTextChanged(TMessage& Message);
  void Paint() override;
  bool ClassLeavesPointerToDefault() const override;
  bool ClassLeavesPaintingToDefault() const override;

private:
  void BevelsChanged();
  TPanelBevel FBevelOuter = bvRaised;
  TPanelBevel FBevelInner = bvNone;
  Integer FBevelWidth = 1;
  TAlignment FAlignment = taCenter;
};

class TPanel : public TCustomPanel {
  GW_CLASS(TPanel, TCustomPanel)

public:
  using TCustomPanel::TCustomPanel;
};

class TBevel : public TGraphicControl {
  GW_CLASS(TBevel, TGraphicControl)

public:
  explicit TBevel(TComponent* AOwner);
  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

protected:
  void Paint() override;

private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

TUnit ExtCtrlsUnit();
