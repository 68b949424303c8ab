#pragma once
// Controls that draw themselves: TCustomControl (a window with a canvas),
// TGraphicControl (no window; painted by its parent) and TControlCanvas,
// the canvas bound to a control's window or to a DC given from outside.

#include <cstdint>

#include "platform/controls/Controls.h"
#include "platform/graphics/Canvas.h"

class TControlCanvas : public TCanvas {
  GW_CLASS(TControlCanvas, TCanvas)

public:
  TControlCanvas() = default;
  ~TControlCanvas() override;
  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value);
  // Releases the window DC taken by CreateHandle.
  void FreeHandle();
  // Font()->Assign(Source), skipped when neither font changed since the
  // last one: controls assign theirs on every paint.
  void AssignFont(TFont* Source);
  // The same with Source's change stamp known (a control keeps its font's):
  // Source is read only when it changed.
  void AssignFont(TFont* Source, std::uint64_t SourceStamp);

protected:
  void CreateHandle() override;

private:
  void AssignChangedFont(TFont* Source, std::uint64_t SourceStamp);
  void ReleaseWindowDC();
  // Read by every paint, next to the canvas's own fields.
  HDC FWindowDC = nullptr;
  std::uint64_t FAssignedStamp = 0; // Source's at the last assign
  std::uint64_t FOwnStamp = 0;      // Font()'s after it
  TControl* FControl = nullptr;
  HWND FWindow = nullptr;
};

class TGraphicControl : public TControl {
  GW_CLASS(TGraphicControl, TControl)

public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TControlCanvas* Canvas() const { return &FCanvas; }

protected:
  void WMPaint(TWMPaint& Message);
  virtual void Paint();

private:
  // Held in the control, not apart: a paint reads it right after the control.
  mutable TControlCanvas FCanvas;
};

class TCustomControl : public TWinControl {
  GW_CLASS(TCustomControl, TWinControl)

public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TControlCanvas* Canvas() const { return &FCanvas; }

protected:
  virtual void Paint();
  void PaintWindow(HDC DC) override;

private:
  // Held in the control, as TGraphicControl's.
  mutable TControlCanvas FCanvas;
};
