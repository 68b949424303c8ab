#pragma once
// The page control: tab sheets made and parented at run time, tabs along
// the top in the classic look (with hot tracking), the active sheet filling
// the display area; clicks and Ctrl+Tab switch pages.

#include <vector>

#include "platform/classes/UnitRegistry.h"
#include "platform/controls/CustomControls.h"

class TPageControl;

class TTabSheet : public TCustomControl {
  GW_CLASS(TTabSheet, TCustomControl)

public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;
  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  Integer PageIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  // A sheet put on a page control (by code or a description) is one of its pages.
  void SetParent(TWinControl* AParent) override;

protected:
  void CMTextChanged(TMessage& Message);
  void Paint() override;

private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
};

class TPageControl : public TCustomControl {
  GW_CLASS(TPageControl, TCustomControl)

public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;
  Integer PageCount() const { return Integer(FPages.size()); }
  TTabSheet* Pages(Integer Index) const { return FPages.at(size_t(Index)); }
  TTabSheet* ActivePage() const { return FActivePage; }
  void SetActivePage(TTabSheet* Value);
  Integer ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }
  void SetActivePageIndex(Integer Value);
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value);
  Integer HotTab() const { return FHotTab; }
  // The next or previous visible sheet after Current, wrapping round.
  TTabSheet* FindNextPage(TTabSheet* Current, bool GoForward) const;
  void SelectNextPage(bool GoForward);
  // The tab at a client point (-1 for none) and a tab's rectangle.
  Integer IndexOfTabAt(Integer X, Integer Y);
  TRect TabRect(Integer Index);
  void AdjustClientRect(TRect& Rect) override;
  void ShowControl(TControl* AControl) override;
  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)

protected:
  void CMDialogKey(TCMDialogKey& Message);
  void CMMouseLeave(TCMMouseLeave& Message);
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;

private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  Integer TabHeight();
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  bool FHotTrack = false;
  Integer FHotTab = -1;
  TNotifyEvent FOnChange;
};

TUnit ComCtrlsUnit();
