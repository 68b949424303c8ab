#pragma once
// Controls that draw themselves: TCustomControl (a window with a canvas),
// TGraphicControl (no window; painted by its parent) and TControlCanvas,
// the canvas bound to a control's window or to a DC given from outside.

#include "platform/controls/Controls.h"
#include "platform/graphics/Canvas.h"
#include <memory>

class TControlCanvas : public TCanvas {
  GW_CLASS(TControlCanvas, TCanvas)

public:
  TControlCanvas() = default;
  ~TControlCanvas() override;
  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value);
  // Releases the window DC taken by CreateHandle.
  void FreeHandle();

protected:
  void CreateHandle() override;

private:
  TControl* FControl = nullptr;
  HWND FWindow = nullptr;
  HDC FWindowDC = nullptr;
};

class TGraphicControl : public TControl {
  GW_CLASS(TGraphicControl, TControl)

public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return FCanvas.get(); }

protected:
  void WMPaint(TWMPaint& Message);
  virtual void Paint() {}

private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

class TCustomControl : public TWinControl {
  GW_CLASS(TCustomControl, TWinControl)

public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return FCanvas.get(); }

protected:
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;

private:
  std::unique_ptr<TControlCanvas> FCanvas;
};
