#pragma once
// The borderless popup form the library's drop-downs and drag images build on.

#include <memory>

#include "core/gwCoreFwd.h"
#include "platform/controls/ControlsFwd.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Colors.h"

GW_ENUM(TgwPopupHorzPlacement, phpLeft, phpCentre, phpRight);
GW_ENUM(TgwPopupVertPlacement, pvpTop, pvpCentre, pvpBottom);

// The borderless, always-on-top form shown next to a control: drop-downs,
// customisation popups, drag images.
class TgwPopupWindow : public TForm {
  GW_CLASS(TgwPopupWindow, TForm)

public:
  TgwPopupWindow();
  ~TgwPopupWindow() override;

  bool FitsContent = true;
  TgwPopupHorzPlacement HorzPlacement = phpLeft;
  TgwPopupVertPlacement VertPlacement = pvpBottom;
  Integer ContentMargin = 0;
  bool OpensVertically = true;
  TColor EdgeColor = clWindowText;
  TRect AnchorBounds;
  TControl* AnchorControl = nullptr;

  Byte FrameStyle() const { return FFrameStyle; }
  TgwCanvas* FrameCanvas() const { return FCanvas.get(); }
  void ChangeFrameStyle(Byte Style);
  void ShiftChildrenByInsets(Integer Sign);
  Integer HorzInsetTotal() const { return SideInset(0) + SideInset(2); }
  Integer VertInsetTotal() const { return SideInset(1) + SideInset(3); }

  virtual void ComputePlacement(TPoint& Point);
  virtual void FitToChildren();
  virtual Integer SideInset(Integer Side) const;
  virtual void ContentAreaRect(TRect& Rect) const;
  virtual Integer FrameWidth() const;
  virtual void OwnerScreenBounds(TRect& Rect) const;
  virtual void AdoptOwnerFont();
  virtual void PaintFrame();
  virtual void ClosePopup();
  virtual void ShowPopup();
  virtual void HandleVisibilityChange() {}

protected:
  void Deactivate() override;
  void WMActivateApp(TWMActivateApp& Message);
  void WMActivate(TWMActivate& Message);
  void WMPaint(TWMPaint& Message);
  void CMVisibleChanged(TMessage& Message);

private:
  Byte FFrameStyle = 0;
  std::unique_ptr<TControlCanvas> FFormCanvas;
  std::unique_ptr<TgwCanvas> FCanvas;
  HWND FPreviouslyActive = nullptr;
};
