#pragma once
// A details site: the area in which a level shows one of its detail views.
// For the grid's root level it is the whole client area (the active top
// level's view); for a master row it is the area under the row's cells. A
// site lays out an optional frame, an optional strip of level tabs on the
// left or at the top, and the active view's own site in what remains. The
// tabs are a real tab control that never takes the focus and hands the
// mouse on to the window it stands on.

#include <memory>

#include "grid/gwGridCustomView.h"
#include "pagecontrol/gwPC.h"
#include "platform/classes/WeakLinks.h"

class TgwCanvas;
class TgwCustomGridDetailsSiteViewInfo;
class TgwCustomGridRecord;
class TgwGridLevel;

// A level tab of a details site.
class TgwGridDetailsSiteTabHitTest : public TgwCustomGridHitTest {
  GW_CLASS(TgwGridDetailsSiteTabHitTest, TgwCustomGridHitTest)

public:
  TgwGridDetailsSiteTabHitTest() = default;
  Integer HitTestCode() const override { return 50; }
  TgwGridLevel* Level() const { return FLevel; }
  void SetLevel(TgwGridLevel* Value) { FLevel = Value; }
  TgwCustomGridDetailsSiteViewInfo* Site() const { return FSite; }
  void SetSite(TgwCustomGridDetailsSiteViewInfo* Value) { FSite = Value; }

private:
  TgwGridLevel* FLevel = nullptr;
  TgwCustomGridDetailsSiteViewInfo* FSite = nullptr;
};

using TgwGridDetailsSiteTabHitTestClass = TClassOf<TgwGridDetailsSiteTabHitTest>;

// The level tabs of one site: each tab's object is its level. It never takes
// the focus; every mouse message is handed on to its parent window after its
// own handling, and a site that goes while the control is inside its own
// input handler leaves the control to be freed once that handler is done.
class TgwGridLevelTabControl : public TgwTabControl {
  GW_CLASS(TgwGridLevelTabControl, TgwTabControl)

public:
  using TCreateArgs = std::tuple<TgwCustomGridDetailsSiteViewInfo*>;

  explicit TgwGridLevelTabControl(TgwCustomGridDetailsSiteViewInfo* ASiteViewInfo);
  ~TgwGridLevelTabControl() override;

  // Nil once the site has let the control go.
  TgwCustomGridDetailsSiteViewInfo* SiteViewInfo() const { return FSiteViewInfo; }
  bool UnderlinesHotKeys() const { return FUnderlinesHotKeys; }
  // Captions every tab again.
  void SetUnderlinesHotKeys(bool Value);
  bool FocusesActiveViewOnChange() const { return FFocusActiveViewOnChange; }
  TgwGridLevel* LevelOfTab(Integer Index) const;
  Integer TabOfLevel(TgwGridLevel* Level) const;

  virtual void GetTabCaption(TgwGridLevel* Level, String& Caption) const;
  virtual TgwGridDetailsSiteTabHitTestClass HitTestClass() const;
  // The tab under P (the control's coordinates), nil elsewhere.
  TgwGridDetailsSiteTabHitTest* GetHitTest(const TPoint& P);
  // The first tab whose level caption has CharCode as accelerator; with the
  // focus moving to the active view when the site's view is the focused one.
  bool SelectTabByAccelerator(Word CharCode) override;
  void PrepareTabFont(TgwTab* Tab, TgwCanvas* Canvas) override;
  void FireChange() override;
  // A drag over the tabs is a drag over the window they stand on.
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;

  // The site lets the control go: freed now, or after its running handler.
  static void Release(TgwGridLevelTabControl* Control);

protected:
  void WndProc(TMessage& Message) override;

  void CMDialogChar(TCMDialogChar& Message);
  void CMRelease(TMessage& Message);

private:
  // The mouse message, moved into the parent's coordinates, to the parent.
  void PassToParent(const TMessage& Message);
  bool IsMouseMessage(UINT Msg) const;

  TgwCustomGridDetailsSiteViewInfo* FSiteViewInfo;
  bool FUnderlinesHotKeys = true;
  bool FFocusActiveViewOnChange = false;
  Integer FHandlerDepth = 0;
  bool FReleased = false;
};

using TgwGridLevelTabControlClass = TClassOf<TgwGridLevelTabControl>;

class TgwGridDetailsSiteTabsPainter;
using TgwGridDetailsSiteTabsPainterClass = TClassOf<TgwGridDetailsSiteTabsPainter>;

// The strip of level tabs of a site, left or at the top.
class TgwCustomGridDetailsSiteTabsViewInfo : public TObject {
  GW_CLASS(TgwCustomGridDetailsSiteTabsViewInfo, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomGridDetailsSiteViewInfo*>;

  explicit TgwCustomGridDetailsSiteTabsViewInfo(TgwCustomGridDetailsSiteViewInfo* ASiteViewInfo);
  ~TgwCustomGridDetailsSiteTabsViewInfo() override;
  // Hot keys, tabs, orientation and look, in that order.
  void Init();

  TgwCustomGridDetailsSiteViewInfo* SiteViewInfo() const { return FSiteViewInfo; }
  TgwGridLevelTabControl* TabControl() const { return FTabControl; }
  const TRect& Bounds() const { return FBounds; }
  // Computed once, on first request.
  Integer Height();
  Integer Width();

  virtual void AdjustBounds() = 0;
  virtual void AdjustSiteHeight(Integer& Height) = 0;
  virtual void AdjustSiteWidth(Integer& Width) = 0;
  virtual void AdjustClientBounds(TRect& Rect) = 0;
  virtual bool IsVertical() const = 0;
  virtual TgwTabPosition TabPosition() const = 0;
  virtual TColor BackgroundColor() const;
  Integer ScrollPosition() const;
  void SetScrollPosition(Integer Value);
  virtual TgwGridDetailsSiteTabsPainterClass PainterClass() const;
  virtual bool Rotate() const { return IsVertical(); }
  virtual TRect GetTabControlBounds() const { return FBounds; }
  virtual TgwGridLevelTabControlClass TabControlClass() const;

  void RefreshHotKeys();
  // Places the strip and its tab control inside the site's bounds.
  void Calculate(const TRect& SiteBounds);
  TgwCustomGridHitTest* GetHitTest(const TPoint& P);
  // Hands CharCode to the tabs' accelerators; whether a tab took it.
  bool ProcessAccelerator(Word CharCode);
  // The tabs again, when the levels or their captions changed.
  void FillTabs();
  void ApplyLook();

protected:
  virtual Integer CalculateHeight();
  virtual Integer CalculateWidth();
  void ApplyHotKeys();
  void ApplyOrientation();
  void ApplyTabColors();
  TRect& BoundsRef() { return FBounds; }

private:
  // The control sized to the site's room, so that it can measure itself.
  void PrepareMeasuring();

  TgwCustomGridDetailsSiteViewInfo* FSiteViewInfo;
  TgwGridLevelTabControl* FTabControl = nullptr;
  TWeakRef<TgwGridLevelTabControl> FTabControlLink;
  TRect FBounds{};
  Integer FHeight = -1;
  Integer FWidth = -1;
};

class TgwGridDetailsSiteLeftTabsViewInfo : public TgwCustomGridDetailsSiteTabsViewInfo {
  GW_CLASS(TgwGridDetailsSiteLeftTabsViewInfo, TgwCustomGridDetailsSiteTabsViewInfo)

public:
  using TgwCustomGridDetailsSiteTabsViewInfo::TgwCustomGridDetailsSiteTabsViewInfo;
  void AdjustBounds() override;
  void AdjustSiteHeight(Integer& Height) override;
  void AdjustSiteWidth(Integer&) override {}
  void AdjustClientBounds(TRect& Rect) override;
  bool IsVertical() const override { return true; }
  TgwTabPosition TabPosition() const override { return tpLeft; }
};

class TgwGridDetailsSiteTopTabsViewInfo : public TgwCustomGridDetailsSiteTabsViewInfo {
  GW_CLASS(TgwGridDetailsSiteTopTabsViewInfo, TgwCustomGridDetailsSiteTabsViewInfo)

public:
  using TgwCustomGridDetailsSiteTabsViewInfo::TgwCustomGridDetailsSiteTabsViewInfo;
  void AdjustBounds() override;
  void AdjustSiteHeight(Integer&) override {}
  void AdjustSiteWidth(Integer& Width) override;
  void AdjustClientBounds(TRect& Rect) override;
  bool IsVertical() const override { return false; }
  TgwTabPosition TabPosition() const override { return tpTop; }
};

using TgwCustomGridDetailsSiteTabsViewInfoClass = TClassOf<TgwCustomGridDetailsSiteTabsViewInfo>;

// What a site keeps across being made again: the tab strip's scroll position.
class TgwCustomGridDetailsSiteViewInfoCachedInfo : public TObject {
  GW_CLASS(TgwCustomGridDetailsSiteViewInfoCachedInfo, TObject)

public:
  TgwCustomGridDetailsSiteViewInfoCachedInfo() = default;
  Integer TabsScrollPosition = -1;
};

using TgwCustomGridDetailsSiteViewInfoCachedInfoClass =
    TClassOf<TgwCustomGridDetailsSiteViewInfoCachedInfo>;
using TgwGridDetailsSiteCachedInfoPtr = std::unique_ptr<TgwCustomGridDetailsSiteViewInfoCachedInfo>;

class TgwGridDetailsSitePainter;
using TgwGridDetailsSitePainterClass = TClassOf<TgwGridDetailsSitePainter>;

// The layout of a site. Concrete sites answer the abstract questions: the
// active view and level, the master record, the room they have, whether a
// level's detail holds data, and what a change of the active tab does.
class TgwCustomGridDetailsSiteViewInfo : public TgwComponent {
  GW_CLASS(TgwCustomGridDetailsSiteViewInfo, TgwComponent)

public:
  explicit TgwCustomGridDetailsSiteViewInfo(TgwGridLevel* ALevel);
  ~TgwCustomGridDetailsSiteViewInfo() override;
  // The tabs: made after construction, so that the concrete site answers.
  void CreateTabs();

  TgwGridLevel* Level() const { return FLevel; }
  TgwCustomGridDetailsSiteTabsViewInfo* TabsViewInfo() const { return FTabsViewInfo.get(); }
  const TRect& Bounds() const { return FBounds; }
  bool FullyVisible() const { return FFullyVisible; }
  Integer NormalHeight() const { return FNormalHeight; }

  virtual Integer CalculateHeight();
  virtual Integer CalculateWidth();
  virtual TColor BackgroundColor() const;
  virtual void GetClientBounds(TRect& Rect) const;
  TRect ClientBounds() const;
  // The window that holds the tab control and receives its mouse.
  virtual TWinControl* SiteControl() const = 0;
  virtual Integer EmptyHeight() const { return 100; }
  virtual Integer EmptyWidth() const { return 200; }
  virtual TColor SiteFrameColor() const;
  virtual Integer FrameWidth() const;
  virtual bool IsFullyVisible() { return FFullyVisible; }
  virtual Integer Height() { return CalculateHeight(); }
  virtual TgwCustomGridRecord* MasterRecord() const = 0;
  virtual Integer MaxHeight() const = 0;
  virtual Integer MaxNormalHeight() const;
  virtual Integer MaxWidth() const = 0;
  virtual Integer MinWidth() const { return MaxWidth(); }
  virtual Integer PreferredHeight() const { return FNormalHeight; }
  virtual Integer Width() { return CalculateWidth(); }
  virtual TgwGridDetailsSitePainterClass PainterClass() const;
  virtual TgwCustomGridDetailsSiteTabsViewInfoClass TabsViewInfoClass() const;
  virtual TgwCustomGridView* FindActiveView() = 0;
  virtual bool HasActiveView();
  TgwCustomGridView* ActiveView();
  virtual TgwGridLevel* ActiveLevel() const = 0;
  virtual void GetTabsDefaultParams(TgwViewParams& Params);
  virtual void GetTabParams(TgwGridLevel* TabLevel, TgwViewParams& Params);
  virtual void InitTabHitTest(TgwGridDetailsSiteTabHitTest* HitTest);
  virtual TgwGridDetailsSiteCachedInfoPtr SaveCachedInfo();
  virtual TgwCustomGridDetailsSiteViewInfoCachedInfoClass CachedInfoClass() const;
  // Gives the info back to the tabs; the info is used up.
  virtual void RestoreCachedInfo(TgwGridDetailsSiteCachedInfoPtr Info);
  void RefreshTabHotKeys();
  virtual void Calculate(Integer ALeft, Integer ATop);
  virtual void ActiveTabChanged(TgwGridLevel* ALevel, bool FocusView) = 0;
  virtual bool DetailHasData(TgwGridLevel* ALevel) = 0;
  // The tabs first, then the active view's cells; nil outside both.
  virtual TgwCustomGridHitTest* GetHitTest(const TPoint& P);
  // The site's level shows tabs for empty details, or ALevel has data.
  virtual bool IsTabVisible(TgwGridLevel* ALevel);
  // A site going (SiteStays false) takes the active view's window out of
  // sight, parked where the next site that shows the view finds it; a
  // window left in place would cover what the rows show there next.
  virtual void ReleaseActiveView(bool SiteStays);
  virtual bool UnderlinesAccelerators() const { return false; }
  // Alt plus a tab's accelerator selects the tab; whether a tab took it.
  bool ProcessAccelerator(Word CharCode);
  // The frame, the tabs and the background, on Canvas.
  void Paint(TgwCanvas* Canvas);
  bool IsDestroyingSite() const { return FDestroyingSite; }

protected:
  void BeforeDestruction() override;
  void SetFullyVisible(bool Value) { FFullyVisible = Value; }
  void SetNormalHeight(Integer Value) { FNormalHeight = Value; }
  // What a strip of tabs takes off the view's room: a top strip's height,
  // a left strip's width.
  Integer TopTabsHeight() const;
  Integer LeftTabsWidth() const;
  // The room the active view is offered: the site's less its frame.
  Integer AvailableWidth() const { return MaxWidth() - 2 * FrameWidth(); }
  Integer AvailableHeight() const { return MaxHeight() - 2 * FrameWidth(); }

private:
  TgwGridLevel* FLevel;
  std::unique_ptr<TgwCustomGridDetailsSiteTabsViewInfo> FTabsViewInfo;
  TWeakRef<TgwCustomGridView> FActiveView;
  bool FActiveViewFound = false;
  TRect FBounds{};
  bool FFullyVisible = false;
  Integer FNormalHeight = 0;
  bool FDestroyingSite = false;
};

// Paints a site: the frame, then the tabs, then the background under the
// active view's site.
class TgwGridDetailsSitePainter : public TObject {
  GW_CLASS(TgwGridDetailsSitePainter, TObject)

public:
  using TCreateArgs = std::tuple<TgwCanvas*, TgwCustomGridDetailsSiteViewInfo*>;

  TgwGridDetailsSitePainter(TgwCanvas* ACanvas, TgwCustomGridDetailsSiteViewInfo* AViewInfo)
      : FCanvas(ACanvas), FViewInfo(AViewInfo) {}
  virtual void Paint();

protected:
  virtual void DrawFrame();
  virtual void DrawTabs();
  virtual void DrawBackground();
  TgwCanvas* Canvas() const { return FCanvas; }
  TgwCustomGridDetailsSiteViewInfo* ViewInfo() const { return FViewInfo; }

private:
  TgwCanvas* FCanvas;
  TgwCustomGridDetailsSiteViewInfo* FViewInfo;
};

// The tab control paints its own window: what the site paints afterwards
// keeps off the strip.
class TgwGridDetailsSiteTabsPainter : public TObject {
  GW_CLASS(TgwGridDetailsSiteTabsPainter, TObject)

public:
  using TCreateArgs = std::tuple<TgwCanvas*, TgwCustomGridDetailsSiteTabsViewInfo*>;

  TgwGridDetailsSiteTabsPainter(TgwCanvas* ACanvas, TgwCustomGridDetailsSiteTabsViewInfo* AViewInfo)
      : FCanvas(ACanvas), FViewInfo(AViewInfo) {}
  virtual void Paint();

protected:
  TgwCanvas* Canvas() const { return FCanvas; }
  TgwCustomGridDetailsSiteTabsViewInfo* ViewInfo() const { return FViewInfo; }

private:
  TgwCanvas* FCanvas;
  TgwCustomGridDetailsSiteTabsViewInfo* FViewInfo;
};
