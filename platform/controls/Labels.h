#pragma once
// The label: a caption with an accelerator that focuses another control,
// sized to its text on request, wrapped or on one line, transparent or on
// its colour.

#include "platform/classes/UnitRegistry.h"
#include "platform/controls/CustomControls.h"
#include "platform/controls/StdCtrls.h"

GW_ENUM(TTextLayout, tlTop, tlCenter, tlBottom);

class TCustomLabel : public TGraphicControl {
  GW_CLASS(TCustomLabel, TGraphicControl)

public:
  explicit TCustomLabel(TComponent* AOwner);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  void SetAutoSize(bool Value) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

protected:
  void CMTextChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMDialogChar(TCMDialogChar& Message);
  void Paint() override;
  // Fits the bounds to the text (AutoSize), keeping the aligned edge.
  void AdjustBounds();

private:
  UINT TextFormat() const;
  // How far a centred or bottom layout moves the text down.
  [[gnu::cold]] Integer LayoutShift(String Text, const TRect& Client, UINT Format);
  TWinControl* FFocusControl = nullptr;
  bool FShowAccelChar = true;
  bool FWordWrap = false;
  bool FTransparent = false;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
};

class TLabel : public TCustomLabel {
  GW_CLASS(TLabel, TCustomLabel)

public:
  using TCustomLabel::TCustomLabel;
};

TUnit LabelsUnit();
