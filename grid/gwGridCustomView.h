#pragma once
// Views: the abstract base of every view a grid shows, with the change kinds
// a view posts, the bases of its handlers (controller, painter, view data,
// view info and its cache), its option, bitmap and style bases, listener
// links, the stored-object interfaces and the registry of view kinds.

#include <memory>
#include <vector>

#include "core/gwControls.h"
#include "core/gwCoreFwd.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "data/gwDataFwd.h"
#include "data/gwSortingBySummary.h"
#include "grid/gwGridCommon.h"
#include "grid/gwGridRectRun.h"
#include "platform/classes/ClassesFwd.h"
#include "platform/classes/Persistent.h"
#include "platform/classes/WeakLinks.h"
#include "platform/graphics/GraphicsFwd.h"
#include "platform/rtl/Variants.h"

class TgwCustomGrid;
class TgwCustomGridView;
class TgwGridLevel;
class TgwRegion;
class TgwUpdateControlInfo;

// What a change of an option, item or view calls for.
enum TgwGridChangeKind : Byte { gckProperty = 0, gckLayout = 1, gckSize = 2 };

// A turn of the wheel towards or away from the user that OnMouseWheel left.
using TMouseWheelUpDownEvent =
    TEvent<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

// An event kept by a view's site, read and written through the view.
#define GW_GRID_SITE_EVENT(Type, Name)                                                             \
  const Type& Name() const;                                                                        \
  void Set##Name(const Type& Value);

// --- Change kinds of one view ---------------------------------------------------------------

class TgwCustomGridViewChange : public TgwCustomGridChange {
  GW_CLASS(TgwCustomGridViewChange, TgwCustomGridChange)

public:
  using TCreateArgs = std::tuple<TgwCustomGridView*>;

  // AView nil: a change of the whole grid.
  explicit TgwCustomGridViewChange(TgwCustomGridView* AView) : FView(AView) {}
  TgwCustomGridView* View() const { return FView; }
  bool Matches(const TgwCustomGridChange* Other) const override;

private:
  TgwCustomGridView* FView;
};

// Lay the view (or, without one, the whole grid) out again.
class TgwGridLayoutChange : public TgwCustomGridViewChange {
  GW_CLASS(TgwGridLayoutChange, TgwCustomGridViewChange)

public:
  using TgwCustomGridViewChange::TgwCustomGridViewChange;
  void Perform() override;
  bool IsCoveredBy(const TgwCustomGridChange* Other) const override;
};

// Measure the view again, and its masters unless told otherwise.
class TgwGridSizeChange : public TgwCustomGridViewChange {
  GW_CLASS(TgwGridSizeChange, TgwCustomGridViewChange)

public:
  TgwGridSizeChange(TgwCustomGridView* AView, bool AViewOnly, bool AKeepMasterSizes)
      : TgwCustomGridViewChange(AView), FViewOnly(AViewOnly), FKeepMasterSizes(AKeepMasterSizes) {}
  bool ViewOnly() const { return FViewOnly; }
  bool KeepMasterSizes() const { return FKeepMasterSizes; }
  // Whether performing it ends in a layout of the whole grid: a top view's
  // measure that is not kept to the view itself.
  bool LaysOutGrid() const;
  void Perform() override;
  bool IsCoveredBy(const TgwCustomGridChange* Other) const override;
  bool Matches(const TgwCustomGridChange* Other) const override;

private:
  bool FViewOnly;
  bool FKeepMasterSizes;
};

// Repaint a rectangle of the view, a region of it, or all of it.
class TgwGridViewChange : public TgwCustomGridViewChange {
  GW_CLASS(TgwGridViewChange, TgwCustomGridViewChange)

public:
  explicit TgwGridViewChange(TgwCustomGridView* AView);
  TgwGridViewChange(TgwCustomGridView* AView, const TRect& ADirtyBounds);
  // Keeps a copy of ADirtyRegion.
  TgwGridViewChange(TgwCustomGridView* AView, const TgwRegion* ADirtyRegion);
  ~TgwGridViewChange() override;

  const TRect& DirtyBounds() const { return FDirtyBounds; }
  TgwRegion* DirtyRegion() const { return FDirtyRegion.get(); }
  void Perform() override;
  bool IsCoveredBy(const TgwCustomGridChange* Other) const override;
  bool Matches(const TgwCustomGridChange* Other) const override;

private:
  TRect FDirtyBounds;
  std::unique_ptr<TgwRegion> FDirtyRegion;
};

// The grid gained or lost the focus.
class TgwGridControlFocusChange : public TgwCustomGridViewChange {
  GW_CLASS(TgwGridControlFocusChange, TgwCustomGridViewChange)

public:
  using TgwCustomGridViewChange::TgwCustomGridViewChange;
  void Perform() override;
};

// --- Handlers -------------------------------------------------------------------------------

class TgwCustomGridController;
class TgwCustomGridDragAndDropObject;
class TgwCustomGridPainter;
class TgwCustomGridViewData;
class TgwCustomGridViewInfo;
class TgwCustomGridViewInfoCache;
class THintWindow;
class TgwCustomGridCustomizationForm;
using TgwCustomGridCustomizationFormClass = TClassOf<TgwCustomGridCustomizationForm>;

// The base of every per-view part: short ways to the view's other parts.
class TgwGridViewHandler : public TgwInterfacedPersistent {
  GW_CLASS(TgwGridViewHandler, TgwInterfacedPersistent)

public:
  using TCreateArgs = std::tuple<TgwCustomGridView*>;

  explicit TgwGridViewHandler(TgwCustomGridView* AGridView);
  TgwCustomGridView* GridView() const { return FGridView; }
  TgwCustomGrid* Control() const;
  TgwLookAndFeelPainterClass LookAndFeelPainter() const;
  TgwCustomGridController* Controller() const;
  TgwCustomDataController* DataController() const;
  TgwCustomGridPainter* Painter() const;
  TgwCustomGridViewData* ViewData() const;
  TgwCustomGridViewInfo* ViewInfo() const;
  TgwControl* Site() const;

private:
  TgwCustomGridView* FGridView;
};

// --- Hit tests ------------------------------------------------------------------------------

class TgwCustomGridCellViewInfo;
class TgwCustomGridViewCellViewInfo;
class TgwGridSite;

// What lies at a point. One object per class serves every query
// (gwGridHitTestAt): a mouse event allocates nothing.
class TgwCustomGridHitTest : public TObject {
  GW_CLASS(TgwCustomGridHitTest, TObject)

public:
  TgwCustomGridHitTest() = default;
  ~TgwCustomGridHitTest() override;
  virtual Integer HitTestCode() const { return -1; }
  virtual TCursor Cursor() const { return crDefault; }
  // A press on a hit with a class starts a drag and drop inside the site.
  virtual TgwDragAndDropObjectClass DragObjectClassForHit() const { return nullptr; }

  const TPoint& Pos() const { return FPos; }
  void SetPos(const TPoint& Value) { FPos = Value; }
  // The cell hit; linked both ways, so the cell's going clears it.
  TgwCustomGridCellViewInfo* ViewInfo() const { return FViewInfo; }
  void SetViewInfo(TgwCustomGridCellViewInfo* Value);

private:
  friend class TgwCustomGridCellViewInfo;
  TPoint FPos{};
  TgwCustomGridCellViewInfo* FViewInfo = nullptr;
};

using TgwCustomGridHitTestClass = TClassOf<TgwCustomGridHitTest>;

class TgwCustomGridViewHitTest : public TgwCustomGridHitTest {
  GW_CLASS(TgwCustomGridViewHitTest, TgwCustomGridHitTest)

public:
  TgwCustomGridViewHitTest() = default;
  TgwCustomGridView* GridView() const { return FGridView; }
  void SetGridView(TgwCustomGridView* Value) { FGridView = Value; }

private:
  TgwCustomGridView* FGridView = nullptr;
};

// Nothing of the grid.
class TgwGridNoneHitTest : public TgwCustomGridHitTest {
  GW_CLASS(TgwGridNoneHitTest, TgwCustomGridHitTest)

public:
  TgwGridNoneHitTest() = default;
  Integer HitTestCode() const override { return 0; }
};

// Nothing of the view: a view info's answer outside every cell.
class TgwGridViewNoneHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridViewNoneHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridViewNoneHitTest() = default;
  Integer HitTestCode() const override { return 0; }
};

class TgwGridNavigatorHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridNavigatorHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridNavigatorHitTest() = default;
  Integer HitTestCode() const override { return 1; }
};

class TgwGridCustomizationFormHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridCustomizationFormHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridCustomizationFormHitTest() = default;
  Integer HitTestCode() const override { return 2; }
};

class TgwGridDesignSelectorHitTest : public TgwCustomGridViewHitTest {
  GW_CLASS(TgwGridDesignSelectorHitTest, TgwCustomGridViewHitTest)

public:
  TgwGridDesignSelectorHitTest() = default;
  Integer HitTestCode() const override { return 3; }
  // The system's hand.
  TCursor Cursor() const override { return TCursor(-2099); }
};

// The one instance of each hit-test class, made on first use and freed
// with the grid's view unit.
class TGridHitTests : public TObject {
  GW_CLASS(TGridHitTests, TObject)

public:
  TGridHitTests() = default;
  ~TGridHitTests() override;
  TgwCustomGridHitTest* Instance(TgwCustomGridHitTestClass HitTestClass);
  Integer Count() const { return Integer(FInstances.size()); }

private:
  std::vector<std::unique_ptr<TgwCustomGridHitTest>> FInstances;
};

TGridHitTests* gwGridHitTests();
// The class's instance, its position set to P.
TgwCustomGridHitTest* gwGridHitTestAt(TgwCustomGridHitTestClass HitTestClass, const TPoint& P);

// --- Controller and painter ---------------------------------------------------------------

// Input of a view: the site hands it the mouse and the keys; the hit test
// at the point names the cell whose own handlers decide. Hints of clipped
// cell texts show after the application's hint pause; a 100 ms check hides
// them once the site can no longer show them.
class TgwCustomGridController : public TgwGridViewHandler, public IgwHoverTrackingClient {
  GW_CLASS(TgwCustomGridController, TgwGridViewHandler)

public:
  explicit TgwCustomGridController(TgwCustomGridView* AGridView);
  ~TgwCustomGridController() override;
  // What a drag resting on the hit opens after the grid's wait time; nil
  // when nothing does.
  virtual std::unique_ptr<TgwCustomGridDragOpenInfo>
  CreateDragOpenInfo(TgwCustomGridHitTest* /*HitTest*/) {
    return nullptr;
  }

  virtual void CancelHint();
  virtual bool PtInHintArea(const TPoint& P);
  virtual void AfterPaint();
  virtual void BeforePaint();
  // Another view's site is about to take the focus.
  virtual void PrepareFocusLoss() {}
  virtual bool CanFocusOnClick(Integer /*X*/, Integer /*Y*/) { return true; }
  // False only for a view hit test of another view.
  virtual bool IsHitTestOfView(TgwCustomGridHitTest* HitTest) const;
  virtual void CheckCoordinates() {}
  virtual void ChildViewFocused(TgwCustomGridView* /*Detail*/) {}
  virtual void DoEnter() {}
  virtual void DoExit() {}
  virtual void EnterFocus(bool NotifyMaster);
  virtual Integer WheelScrollTarget() const { return 0; }
  virtual bool AllowsScrollBarCompensation(TScrollBarKind /*Kind*/) const { return false; }
  virtual bool CanAcceptFocus() const { return true; }
  virtual void UnfocusView();
  virtual void FocusView(bool NotifyMaster = true);
  virtual void CustomizationChanged();
  // The grid gained or lost the focus.
  virtual void ControlFocusChanged();
  // The grid's mouse or drag mode ends.
  virtual void CancelMode() {}
  // A platform drag passes over the site (dsDragLeave also when it drops).
  virtual void DragOver(TObject* /*Source*/, Integer /*X*/, Integer /*Y*/, TDragState /*State*/,
                        bool& /*Accept*/) {}
  // A platform drag was dropped on the site.
  virtual void DragDrop(TObject* /*Source*/, Integer /*X*/, Integer /*Y*/) {}
  // A platform drag from the site: before its drag object is made, once it
  // is, and when the drag ends.
  virtual void BeforeStartDrag() {}
  virtual void StartDrag(TDragObject*& /*DragObject*/) {}
  virtual void EndDrag(TObject* /*Target*/, Integer /*X*/, Integer /*Y*/) {}
  // The picture such a drag carries: none unless HasDragImages.
  virtual bool HasDragImages() const { return false; }
  virtual void DragImageSize(TPoint& Size) const { Size = {0, 0}; }
  virtual void DrawDragImage(TgwCanvas* /*Canvas*/, const TRect& /*Rect*/) {}
  virtual TCursor CursorAt(Integer X, Integer Y);
  virtual bool HasFocusedChild() const { return false; }
  virtual void InitScrollBarsParameters() {}
  virtual bool IsWholeDataVisible() const { return true; }
  virtual void Scroll(TScrollBarKind /*Kind*/, TScrollCode /*Code*/, Integer& /*Pos*/) {}
  virtual void BeforeDragAndDrop() {}
  virtual void DragAndDropMoved(const TPoint& /*P*/, bool& /*Accepted*/) {}
  virtual void AfterDragAndDrop(bool /*Accepted*/) {}
  virtual bool StartDragAndDrop(const TPoint& P);
  // When the hit test names a drag class of this view: the site's next drag
  // object is of that class and starts from P with what the hit test names.
  bool StartDragAndDropFrom(const TPoint& P, TgwCustomGridHitTest* HitTest);
  virtual bool CanBeginDrag(Integer /*X*/, Integer /*Y*/) { return true; }
  virtual bool CanShowHint() const;
  virtual void KeyDown(Word& Key, TShiftState Shift) { DoKeyDown(Key, Shift); }
  virtual void DoKeyDown(Word& /*Key*/, TShiftState /*Shift*/) {}
  virtual void KeyPress(TKeyChar& /*Key*/) {}
  virtual void KeyUp(Word& /*Key*/, TShiftState /*Shift*/) {}
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // A detail's Alt+letter that one of this view's detail tabs takes.
  virtual bool ProcessDetailSysChar(TgwCustomGridView* /*Detail*/, Word /*CharCode*/) {
    return false;
  }
  virtual bool HandlesSysChar(Word CharCode);

  bool Customization() const { return FCustomization; }
  // Nothing for a pattern view or a site without a window.
  void SetCustomization(bool Value);
  // A change reached the view while its customization may be on: the open
  // form's item lists follow it.
  virtual void RefreshCustomization() { RefreshCustomizationItems(); }
  // The open customization form; nil while the customization is off.
  TgwCustomGridCustomizationForm* CustomizationForm() const { return FCustomizationForm; }
  // The open form refreshes its content.
  virtual void RefreshCustomizationForm();
  void RefreshCustomizationItems();
  virtual TgwCustomGridCustomizationFormClass CustomizationFormClass() const;
  virtual Integer CustomizationFormDefaultWidth() const { return 180; }
  virtual Integer CustomizationFormDefaultHeight() const { return 300; }
  virtual void AdjustCustomizationFormBounds(TRect& /*Bounds*/) {}
  bool LastPressWasDouble() const { return FLastPressWasDouble; }
  bool FocusingInProgress() const { return FFocusingInProgress; }
  bool IsDragging() const;
  // The cell holding the site's mouse capture, if a cell holds it.
  TgwCustomGridCellViewInfo* CaptureCell() const;
  void UpdateScrollBars(bool IgnoreLock);
  void CheckCoordinatesNow();
  bool IsCheckingCoordinates() const { return FCheckingCoordinates; }
  void PostControlFocusChange();
  // Shows Text over TextBounds (site coordinates) for Cell; a visible hint
  // of the same text and bounds stays as it is.
  void ShowHint(const TRect& TextBounds, const TRect& HintBounds, TgwCustomGridCellViewInfo* Cell,
                TFont* Font, bool MultiLine, const String& Text);
  TgwCustomGridCellViewInfo* HintCell() const { return FHintCell; }
  THintWindow* HintWindow() const { return FHintWindow.get(); }
  void ScrollSiteContent(Integer DX, Integer DY, const TRect& Rect);

  void MouseLeft() override { CancelHint(); }
  bool StillInside(const TPoint& ClientPoint) override { return PtInHintArea(ClientPoint); }

private:
  // The site's drag object while it runs and is one of the grid's.
  TgwCustomGridDragAndDropObject* RunningGridDragObject() const;
  void ShowPendingHint(TObject* Sender);
  void CheckHint(TObject* Sender);
  void ActivateHint();

  void ShowCustomizationForm();
  void HideCustomizationForm();

  bool FCustomization = false;
  TgwCustomGridCustomizationForm* FCustomizationForm = nullptr;
  // Screen bounds the form had when it closed; empty before.
  TRect FCustomizationFormBounds{};
  bool FLastPressWasDouble = false;
  bool FFocusingInProgress = false;
  bool FCheckingCoordinates = false;
  std::unique_ptr<THintWindow> FHintWindow;
  TgwCustomGridCellViewInfo* FHintCell = nullptr;
  TRect FHintAreaBounds{};
  TRect FHintTextBounds{};
  String FHintText;
  bool FHintMultiLine = false;
  std::unique_ptr<TgwTimer> FHintPauseTimer;
  std::unique_ptr<TgwTimer> FHintCheckTimer;
};

// Paints the view on its site: the descendant's content over the background
// that no cell claimed.
class TgwCustomGridPainter : public TgwGridViewHandler {
  GW_CLASS(TgwCustomGridPainter, TgwGridViewHandler)

public:
  using TgwGridViewHandler::TgwGridViewHandler;
  ~TgwCustomGridPainter() override;

  void Paint(TgwCanvas* ACanvas, TgwCustomGridViewInfo* AViewInfo);
  // Every cell that paints an opaque area takes it from the background;
  // areas side by side (the records) are taken out together.
  void ExcludeFromBackground(const TRect& Rect);
  void RepaintSite();
  void RepaintSiteRect(const TRect& Rect);
  void RepaintSiteRegion(TgwRegion* Region);
  virtual void RepaintRect(const TRect& Rect) { RepaintSiteRect(Rect); }
  virtual void RepaintRegion(TgwRegion* Region) { RepaintSiteRegion(Region); }
  virtual void RepaintAll() { RepaintSite(); }

  TgwCanvas* Canvas() const;
  TgwCustomGridViewInfo* PaintedViewInfo() const;
  // The focused view's dotted rectangle; an unfocused view's XOR frame
  // unless HideFocusRect.
  virtual void DrawFocusRect(const TRect& Rect, bool HideFocusRect);

protected:
  virtual void DrawBackground();
  virtual void AfterPaint();
  virtual void BeforePaint();
  virtual void PaintContent() {}

private:
  void SubtractFromBackground(const TRect& Rect);

  TgwCanvas* FCanvas = nullptr;
  TgwCustomGridViewInfo* FViewInfo = nullptr;
  std::unique_ptr<TgwRegion> FBackgroundRegion;
  // Taken out of the background region before it is painted.
  TgwRectRun FBackgroundRun;
  std::unique_ptr<TgwRegion> FSavedClip;
};

// The view's records, and the engine its data controller sorts groups by
// summary with.
class TgwCustomGridViewData : public TgwGridViewHandler {
  GW_CLASS(TgwCustomGridViewData, TgwGridViewHandler)

public:
  using TgwGridViewHandler::TgwGridViewHandler;
  virtual TgwSortingBySummaryEngineClass SortingBySummaryEngineClass() const;
  // No visible row.
  virtual bool IsEmpty() const;
  // The detail view a master row shows for Level; none here.
  virtual TgwCustomGridView* DetailViewFor(TgwGridLevel* /*Level*/) const { return nullptr; }
};

// The view's layout, in the site it owns. A calculation runs once at a
// time: a call during one is ignored, and one that raises still ends.
class TgwCustomGridViewInfo : public TgwGridViewHandler {
  GW_CLASS(TgwCustomGridViewInfo, TgwGridViewHandler)

public:
  explicit TgwCustomGridViewInfo(TgwCustomGridView* AGridView);
  ~TgwCustomGridViewInfo() override;

  // Lays the view out in Bounds (the site's new bounds).
  void CalculateAt(const TRect& Bounds);
  void Recalculate();
  bool IsCalculating() const { return FCalculating; }
  bool SizeCalculating() const { return FSizeCalculating; }
  bool ChangingVisibility() const { return FChangingVisibility; }
  // While a layout lets the site's bars take or give back their room.
  bool DecidingScrollBars() const { return FDecidingScrollBars; }
  TgwGridSite* Site() const { return FSite.get(); }
  const TRect& ClientBounds() const { return FClientBounds; }
  bool IsCalculated() const;
  // The assigned rectangle when one is, else ClientBounds.
  TRect Bounds() const;
  Integer BoundsHeight() const;
  Integer BoundsWidth() const;
  void AssignBounds(const TRect& Rect);
  TgwCanvas* Canvas() const;
  Integer TextHeightOf(TFont* Font) const;
  void CalculateHeight(Integer& Height);
  void CalculateWidth(Integer MaxWidth, Integer& Width);
  // The height the view needs in a details site that offers MaxWidth x
  // MaxHeight; FullyVisible when all of it fits.
  Integer NeededHeight(Integer MaxWidth, Integer MaxHeight, bool& FullyVisible);
  void UpdateSiteVisibility(bool CheckVisible);
  void RememberMousePos();
  // While held, the position remembered as the hold began stands: a layout
  // pass asks for it per cell, and the cursor does not move inside one.
  void HoldMousePos(bool Held) { FMousePosHeld = Held; }
  const TPoint& MousePos() const { return FMousePos; }
  bool IsInternalUseInChain() const;
  // Made to measure, never shown: no site of its own shows, no bars or
  // mouse follow it, its rows are counted and not placed.
  virtual bool IsInternalUse() const { return FInternalUse; }
  void SetInternalUse(bool Value) { FInternalUse = Value; }
  // The master's site for a detail, else the grid.
  TWinControl* OwnerControl() const;
  bool AllowCheckCoordinates() const { return FAllowCheckCoordinates; }
  void SetAllowCheckCoordinates(bool Value) { FAllowCheckCoordinates = Value; }
  bool KeepSiteWhenFocused() const { return FKeepSiteWhenFocused; }
  void SetKeepSiteWhenFocused(bool Value) { FKeepSiteWhenFocused = Value; }

  virtual void CreateViewInfos() {}
  virtual void DestroyViewInfos(bool /*Recreating*/) {}
  void RecreateViewInfos();
  virtual bool CanDetachSite() const;
  virtual void AdjustClientBounds(TRect& /*Rect*/) const {}
  virtual void GetClientBounds(TRect& Rect) const { Rect = FClientBounds; }
  virtual bool CanCheckCoordinates() const;
  virtual void ControlFocusChanged() {}
  // The view's none hit test at P.
  virtual TgwCustomGridHitTest* DefaultHitTest(const TPoint& P);
  // The customization form's hit test when the open form covers P; the
  // form wins over everything of the site beneath it.
  TgwCustomGridHitTest* CustomizationFormHitTestAt(const TPoint& P);
  virtual bool CanRespondToSiteResize() const { return !FCalculating && !FChangingVisibility; }
  virtual TBitmap* BackgroundBitmap() const;
  virtual TColor BackgroundColor() const;
  virtual void AdjustHorzScrollBarBounds(TRect& /*Rect*/) const {}
  virtual bool IsLayoutLive() const;
  virtual void InitHitTest(TgwCustomGridHitTest* HitTest);
  virtual void SetSiteVisible(bool Visible);
  // Never fails: outside every cell, the view's none hit test.
  virtual TgwCustomGridHitTest* HitTestAtPoint(const TPoint& P);
  TgwCustomGridHitTest* HitTestAt(Integer X, Integer Y) { return HitTestAtPoint({X, Y}); }

protected:
  virtual TClassOf<TgwGridSite> SiteClass() const;
  virtual void AfterCalculating();
  virtual void BeforeCalculating() { RememberMousePos(); }
  virtual void Calculate() {}
  virtual void MeasureHeight(Integer& Height);
  virtual void MeasureWidth(Integer MaxWidth, Integer& Width);
  // All the room, never fully visible: a view that can measure itself says more.
  virtual Integer MeasureNeededHeight(Integer MaxWidth, Integer MaxHeight, bool& FullyVisible);
  // Decides the site's bars from the layout made so far (a layout that counts
  // its records before it places them), so that the bars' room is known
  // before the records are laid out. True when the client bounds changed:
  // the caller lays out again what depends on them.
  bool FitScrollBarsToContent();

private:
  void TakeFocusFromGrid();

  std::unique_ptr<TgwGridSite> FSite;
  TRect FClientBounds{};
  TRect FAssignedBounds{};
  bool FBoundsAssigned = false;
  bool FCalculating = false;
  bool FSizeCalculating = false;
  bool FChangingVisibility = false;
  bool FDecidingScrollBars = false;
  TPoint FMousePos{};
  bool FMousePosHeld = false;
  bool FAllowCheckCoordinates = true;
  bool FKeepSiteWhenFocused = true;
  bool FInternalUse = false;
};

class TgwCustomGridViewInfoCache;

// Values of one record kept between calculations.
class TgwCustomGridViewInfoCacheItem : public TObject {
  GW_CLASS(TgwCustomGridViewInfoCacheItem, TObject)
  GW_POOLED

public:
  using TCreateArgs = std::tuple<TgwCustomGridViewInfoCache*, Integer>;

  TgwCustomGridViewInfoCacheItem(TgwCustomGridViewInfoCache* ACache, Integer AIndex)
      : FCache(ACache), FIndex(AIndex) {}
  virtual void ResetValues(bool /*KeepMasterSizes*/) {}
  TgwCustomGridViewInfoCache* Cache() const { return FCache; }
  Integer Index() const { return FIndex; }

private:
  TgwCustomGridViewInfoCache* FCache;
  Integer FIndex;
};

using TgwCustomGridViewInfoCacheItemClass = TClassOf<TgwCustomGridViewInfoCacheItem>;

// Sizes measured once and kept between calculations, by record index.
class TgwCustomGridViewInfoCache : public TgwGridViewHandler {
  GW_CLASS(TgwCustomGridViewInfoCache, TgwGridViewHandler)

public:
  using TgwGridViewHandler::TgwGridViewHandler;
  ~TgwCustomGridViewInfoCache() override;
  // Without KeepMasterSizes the masters' items of this detail reset too.
  virtual void ResetCachedValues(bool KeepMasterSizes);
  Integer Count() const { return Integer(FItems.size()); }
  // Frees every item; the list then has N empty entries.
  void SetCount(Integer N);
  TgwCustomGridViewInfoCacheItem* Items(Integer Index) const {
    return FItems.at(size_t(Index)).get();
  }
  // Made on first use.
  TgwCustomGridViewInfoCacheItem* GetItem(Integer Index);
  void Clear();

protected:
  virtual TgwCustomGridViewInfoCacheItemClass ItemClass(Integer /*Index*/) const {
    return TgwCustomGridViewInfoCacheItem::StaticClass();
  }

private:
  void FreeItems();

  std::vector<std::unique_ptr<TgwCustomGridViewInfoCacheItem>> FItems;
  // The indexes of the items made: a data change over a million rows costs
  // what was measured, not what exists.
  std::vector<Integer> FMadeIndexes;
  bool FResetting = false;
};

using TgwCustomGridControllerClass = TClassOf<TgwCustomGridController>;
using TgwCustomGridPainterClass = TClassOf<TgwCustomGridPainter>;
using TgwCustomGridViewDataClass = TClassOf<TgwCustomGridViewData>;
using TgwCustomGridViewInfoClass = TClassOf<TgwCustomGridViewInfo>;
using TgwCustomGridViewInfoCacheClass = TClassOf<TgwCustomGridViewInfoCache>;
using TgwCustomDataControllerClass = TClassOf<TgwCustomDataController>;

// --- Cells ----------------------------------------------------------------------------------

enum TgwGridCellState : Byte { gcsNormal, gcsHot, gcsPressed };

class TgwCustomGridPopup;

// Told about the drop-down it opened.
class IgwCustomGridPopupOwner : public virtual IInterface {
  GW_INTERFACE("{ACF62D23-6871-4735-A4CE-3B0888DB8FC3}")

public:
  virtual bool ClosePopupOnRelease() = 0;
  virtual void PopupOwnerBounds(TRect& Rect) = 0;
  virtual void PopupClosed() = 0;
};

class TgwCustomGridCellPainter;
using TgwCustomGridCellPainterClass = TClassOf<TgwCustomGridCellPainter>;

// Everything a view shows is a cell: bounds, parameters and text computed
// lazily, a painter made for each paint, a hit test, and the mouse as a
// small state machine (normal, hot, pressed) that may own a drop-down.
class TgwCustomGridCellViewInfo : public TObject,
                                  public IgwCustomGridPopupOwner,
                                  public IgwHoverTrackingClient,
                                  public IgwCaptureLossListener {
  GW_CLASS(TgwCustomGridCellViewInfo, TObject)
  GW_POOLED

public:
  TgwCustomGridCellViewInfo() = default;
  // Unlinks its hit test and stops watching the mouse.
  ~TgwCustomGridCellViewInfo() override;

  // Interfaces without reference counts.
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

  // --- Mouse and capture ---
  void CaptureLost() override { SetState(gcsNormal); }
  void MouseLeft() override;
  bool StillInside(const TPoint& P) override { return HasPointForTracking(P); }
  virtual bool HasPointForTracking(const TPoint& P) { return HasPoint(P); }
  virtual bool MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift);
  virtual bool MouseMove(TgwCustomGridHitTest* HitTest, TShiftState Shift);
  virtual bool MouseUp(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift);
  virtual void Click() {}
  virtual bool CaptureMouseOnPress() const { return false; }
  virtual bool HasMouseCapture() const;
  virtual void SetMouseCapture(bool Value);
  virtual bool HotTrack() const { return HasPopup(); }

  // --- State ---
  TgwGridCellState State() const { return FState; }
  void SetState(TgwGridCellState Value);
  // The look-and-feel button state of the cell's state.
  TgwButtonState ButtonState() const;

  // --- Popup ---
  virtual TgwCustomGridPopup* Popup() const { return nullptr; }
  bool HasPopup() const { return Popup() != nullptr; }
  virtual bool OwnsPopup() const { return false; }
  bool PopupIsFree() const;
  virtual void ShowPopup();
  // A drop-down left open without owner (a recalculation freed the cell
  // that dropped it down) is taken over by the cell made in that one's
  // place: it shows pressed and anchors the drop-down. Only a cell that
  // keeps its drop-down open on release and claims this one does.
  void TakeOverFreePopup();
  // Whether the shown drop-down without owner is this cell's.
  virtual bool ClaimsPopup(TgwCustomGridPopup* APopup) const { return APopup == Popup(); }
  bool ClosePopupOnRelease() override { return true; }
  void PopupOwnerBounds(TRect& Rect) override { Rect = FBounds; }
  void PopupClosed() override { SetState(gcsNormal); }

  // --- Geometry ---
  const TRect& Bounds() const { return FBounds; }
  void Calculate(Integer Left, Integer Top, Integer Width, Integer Height);
  void CalculateFromRect(const TRect& Rect);
  const TRect& ContentBounds();
  const TRect& TextAreaBounds();
  virtual void TextBounds(TRect& Rect);
  virtual void VisibleAreaBounds(TRect& Rect) const { Rect = {}; }
  TRect VisibleBounds() const;
  virtual void PaintBounds(TRect& Rect) const { Rect = FBounds; }
  virtual void FocusRectBounds(TRect& Rect) const;
  virtual Integer FocusFrameCount() const { return 2; }
  virtual void BorderBounds(TgwBorder Side, TRect& Rect);
  virtual TColor BorderColor(TgwBorder /*Side*/) const { return clDefault; }
  virtual Integer BorderWidth(TgwBorder /*Side*/) const { return 0; }
  TgwBorders Borders() const { return FBorders; }
  Integer Height() const { return FBounds.Height(); }
  Integer Width() const { return FBounds.Width(); }
  virtual void SetHeight(Integer H) { FBounds.Bottom = FBounds.Top + H; }
  virtual void SetWidth(Integer W) { FBounds.Right = FBounds.Left + W; }
  virtual void Offset(Integer DX, Integer DY);
  void MoveAndReset(Integer DX, Integer DY);
  virtual Integer NaturalWidth();

  // --- Parameters and text ---
  void EnsureParams();
  // The parameters Other worked out, taken as this cell's own (its text
  // is its own: RefreshText); for cells whose parameters are known equal.
  void TakeParamsOf(const TgwCustomGridCellViewInfo& Other);
  // What TakeParamsOf takes, held apart from the cell that worked it out.
  struct THeldParams {
    TgwViewParams Params;
    TgwBorders Borders;
    TAlignment AlignmentHorz = taLeftJustify;
    TgwAlignmentVert AlignmentVert = vaTop;
    bool MultiLine = false;
    bool MultiLinePainting = false;
  };
  THeldParams HeldParams() const {
    return {FParams, FBorders, FAlignmentHorz, FAlignmentVert, FMultiLine, FMultiLinePainting};
  }
  void TakeHeldParams(const THeldParams& Held);
  virtual void ResetParams() { FParamsCalculated = false; }
  void Recalculate();
  void RecalculateAndRepaint();
  const TgwViewParams& Params() const { return FParams; }
  void SetParamsRecord(const TgwViewParams& Value) { FParams = Value; }
  const String& Text() const { return FText; }
  virtual void DisplayText(String& S) const { S = FText; }
  TAlignment AlignmentHorz() const { return FAlignmentHorz; }
  TgwAlignmentVert AlignmentVert() const { return FAlignmentVert; }
  bool MultiLine() const { return FMultiLine; }
  bool MultiLinePainting() const { return FMultiLinePainting; }
  virtual bool ShowEndEllipsis() const { return false; }
  // The canvas text flags (tfLeft ...) of the cell.
  virtual Integer TextAttributes(bool ForPainting) const;
  Integer TextWidth();
  Integer TextWidthWithOffset() { return TextWidth() + 4; }
  Integer TextHeight(Integer AWidth = 0);
  Integer TextHeightWithOffset(Integer AWidth = 0) { return TextHeight(AWidth) + 4; }
  TRect AlignedTextBounds();
  static Integer HeightForTextHeight(Integer TextHeight) { return TextHeight + 4; }
  virtual TBitmap* BackgroundBitmap() const { return FParams.Bitmap; }
  bool HasBackgroundBitmap() const { return BackgroundBitmap() != nullptr; }
  virtual bool HasBackground() const { return true; }
  bool CalculatingParams() const { return FCalculatingParams; }

  // --- Hit tests ---
  virtual bool HasPoint(const TPoint& P) const { return HasPointInside(P); }
  virtual bool HasPointInside(const TPoint& P) const;
  virtual TgwCustomGridHitTestClass HitTestClass() const = 0;
  virtual bool IsHitTestOf(const TgwCustomGridHitTest* HitTest) const;
  virtual void InitHitTest(TgwCustomGridHitTest* HitTest);
  // The shared hit test at P when the cell is there, else nil.
  virtual TgwCustomGridHitTest* GetHitTest(const TPoint& P);
  TgwCustomGridHitTest* HitTest() const { return FHitTest; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  virtual bool VisibleForHitTest() const { return FVisible; }

  // --- Painting ---
  virtual TgwCanvas* Canvas() const = 0;
  virtual TgwControl* Control() const { return nullptr; }
  virtual bool CanPaint() const { return FVisible; }
  virtual TgwCustomGridCellPainterClass PainterClass() const;
  // Painted alone onto another canvas than its view's paint (into a bitmap,
  // a drag image), the cell leaves that canvas's clip region as it was.
  void Paint(TgwCanvas* ACanvas = nullptr);
  // ACanvas is the one the view is painting: cells exclude themselves from
  // its clip region so that what is painted later leaves them be.
  virtual bool PaintsWithView(TgwCanvas* ACanvas) const { return ACanvas == Canvas(); }
  virtual void Invalidate();
  virtual void Repaint() { Invalidate(); }
  virtual bool Focused() const { return false; }
  virtual bool HasCustomDrawBackground() const { return false; }
  virtual bool HasCustomDraw() const { return false; }
  // Apply the parameters to the canvas, ask the handler, and take back what
  // it changed unless it drew everything.
  bool DoCustomDrawBackground(TgwCanvas* ACanvas);
  bool DoCustomDraw(TgwCanvas* ACanvas);
  bool IsDestroying() const { return FDestroying; }

  // --- Reuse ---
  // Whether the cell may show other content in place of a new cell: not
  // while it is hot, pressed or holds the mouse.
  virtual bool CanBeReused() const;
  // Nothing refers to it any more (hit test, hover watch), as to a new cell.
  virtual void PrepareForReuse();

protected:
  virtual void AfterBoundsSet();
  // Offset's own part: the bounds, and the content and text areas in them.
  void ShiftBounds(Integer DX, Integer DY);
  virtual void BeforeStateChange() {}
  virtual void StateChanged(TgwGridCellState PrevState);
  virtual bool InvalidateOnStateChange() const { return true; }
  virtual void CalculateParams();
  virtual void CalculateContentBounds(TRect& Rect);
  virtual void CalculateTextAreaBounds(TRect& Rect) { Rect = ContentBounds(); }
  virtual Integer CalculateHeight() { return FBounds.Height(); }
  virtual Integer CalculateWidth() { return FBounds.Width(); }
  // The text again when only it may have changed; the rest is kept.
  void RefreshText();
  // RefreshText for a caller that knows what GetText would answer.
  void RefreshTextTo(const String& S) {
    if (FParamsCalculated && !FCalculatingParams)
      FText = S;
    else
      EnsureParams();
  }
  virtual bool CustomDrawBackground(TgwCanvas* /*Canvas*/) { return false; }
  virtual bool CustomDraw(TgwCanvas* /*Canvas*/) { return false; }
  virtual TAlignment CalculateAlignmentHorz() const { return taLeftJustify; }
  virtual TgwAlignmentVert CalculateAlignmentVert() const { return vaTop; }
  virtual TgwBorders CalculateBorders() const { return {}; }
  virtual void GetText(String& S) { S.clear(); }
  virtual bool CalculateMultiLine() const { return false; }
  virtual bool CalculateMultiLinePainting() const { return FMultiLine; }
  virtual void GetViewParams(TgwViewParams& /*Params*/) {}

private:
  friend class TgwCustomGridHitTest;

  // By size, the one-byte fields last: no padding falls between the
  // fields, and a kind's own one-byte fields fill the end (one per cell).
  TRect FBounds{};
  TRect FContentBounds{};
  TRect FTextAreaBounds{};
  TAlignment FAlignmentHorz = taLeftJustify;
  TgwAlignmentVert FAlignmentVert = vaTop;
  TgwBorders FBorders;
  TgwViewParams FParams;
  String FText;
  TgwCustomGridHitTest* FHitTest = nullptr;
  TgwGridCellState FState = gcsNormal;
  bool FMultiLine = false;
  bool FMultiLinePainting = false;
  bool FVisible = true;
  bool FCalculated = false;
  bool FParamsCalculated = false;
  bool FCalculatingParams = false;
  bool FDestroying = false;
};

// Hit tests over many cells laid out side by side: their bounds are kept
// in one array, so a mouse move reads rectangles and asks only a cell that
// holds the point (the same answer as asking every cell in order). The
// owner refreshes the index whenever it lays the cells out or moves them.
class TgwGridCellHitIndex {
public:
  void Clear();
  // In the order the cells are asked.
  void Add(TgwCustomGridCellViewInfo* Cell);
  void Refresh();
  Integer Count() const { return Integer(FCells.size()); }
  // The first cell's hit test at P, else nil.
  TgwCustomGridHitTest* HitTestAt(const TPoint& P) const;

private:
  std::vector<TRect> FBounds;
  std::vector<TgwCustomGridCellViewInfo*> FCells;
};

// A cell of a view: drawn on the view's site, repainted through the view's
// changes, with a hint for its clipped text.
class TgwCustomGridViewCellViewInfo : public TgwCustomGridCellViewInfo {
  GW_CLASS(TgwCustomGridViewCellViewInfo, TgwCustomGridCellViewInfo)

public:
  explicit TgwCustomGridViewCellViewInfo(TgwCustomGridViewInfo* AViewInfo);
  ~TgwCustomGridViewCellViewInfo() override;

  TgwCustomGridViewInfo* OwningViewInfo() const { return FViewInfo; }
  TgwCustomGridView* GridView() const;
  TgwCustomGridController* Controller() const;

  TgwCanvas* Canvas() const override;
  TgwControl* Control() const override;
  bool PaintsWithView(TgwCanvas* ACanvas) const override;
  void Invalidate() override;
  bool IsHitTestOf(const TgwCustomGridHitTest* HitTest) const override;
  void InitHitTest(TgwCustomGridHitTest* HitTest) override;
  void ResetParams() override;
  void Repaint() override;
  bool MouseMove(TgwCustomGridHitTest* HitTest, TShiftState Shift) override;
  // Its hint goes too.
  void PrepareForReuse() override;

  virtual bool RefreshesHotTrack() const { return false; }
  virtual bool HasHint() const { return false; }
  virtual void HintLimitBounds(TRect& Rect) const { VisibleAreaBounds(Rect); }
  virtual void HintTextBounds(TRect& Rect) { TextBounds(Rect); }
  virtual void HintText(String& S) const { S = Text(); }
  virtual void HintTextBoundsAt(const TPoint& /*P*/, TRect& Rect) { TextBounds(Rect); }
  virtual bool IsPointInHintArea(const TPoint& P);
  virtual bool HintOnlyWhenClipped() const { return true; }
  virtual bool HintMultiLine() const { return MultiLinePainting(); }
  virtual bool NeedsHint(const TPoint& P, String& AText, TRect& ABounds, bool& AMultiLine);

protected:
  void AfterBoundsSet() override;

private:
  void CheckHint(const TPoint& P);

  TgwCustomGridViewInfo* FViewInfo;
};

// --- The site -------------------------------------------------------------------------------

// The window a view draws in, a child of the grid (or of its master's site).
// It holds no logic: input goes to the view's controller, painting to its
// painter, sizes to its view info.
class TgwGridSite : public TgwControl {
  GW_CLASS(TgwGridSite, TgwControl)

public:
  using TCreateArgs = std::tuple<TgwCustomGridViewInfo*>;

  explicit TgwGridSite(TgwCustomGridViewInfo* AViewInfo);
  ~TgwGridSite() override;

  TgwCustomGridViewInfo* ViewInfo() const { return FViewInfo; }
  TgwCustomGridView* GridView() const;
  TgwCustomGridController* Controller() const;
  bool BypassUpdateLock() const { return FBypassUpdateLock; }
  void SetBypassUpdateLock(bool Value) { FBypassUpdateLock = Value; }
  // Parked: hidden yet alive, because it holds the focus.
  bool IsParked() const { return Left() == ParkedLeft; }
  // A resize met the view at work: it is taken up 1 ms later.
  bool IsBoundsTimerRunning() const;
  static constexpr Integer ParkedLeft = 30000;

  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void SetParent(TWinControl* AParent) override;
  void SetFocus() override;
  void InnerClientBounds(TRect& Rect) const override;
  bool InDesignMode() const override;
  bool IsFocusedNow() const override;
  void RecalculateScrollBars() override;
  void ReactToResize() override;
  void FireFocusChanged() override;
  void RequestAlign() override {}
  // What the site does not take goes to the focused view's data.
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;
  // Starts a drag of the hit test's class at once (a drag that starts
  // outside the site, in a list of the customization form); false when the
  // hit test names no class.
  bool EnterDragAndDropFrom(const TPoint& P, TgwCustomGridHitTest* HitTest);
  GW_EVENT_PROPERTY(TMouseWheelUpDownEvent, OnMouseWheelDown)
  GW_EVENT_PROPERTY(TMouseWheelUpDownEvent, OnMouseWheelUp)

protected:
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void PrepareMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;
  void Paint() override;
  bool AllowsDesignDragAt(Integer, Integer) const override { return false; }
  bool AllowsMouseWithoutFocus() const override;
  bool CanBeginAutoDrag(Integer X, Integer Y) const override;
  bool ShouldFocusOnClickAt(Integer X, Integer Y) const override;
  void HandleCancelMode() override;
  bool TakesFocusFromScrollBar(TgwControlScrollBar* Bar) const override;
  // A drag from another control scrolls the view near its edges and opens
  // what it rests on (an expand button, a detail tab).
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  void DragDrop(TObject* Source, Integer X, Integer Y) override;
  // A drag from the site: the view's controller prepares it, ends it and
  // draws its picture.
  void DoStartDrag(TDragObject*& DragObject) override;
  void DoEndDrag(TObject* Target, Integer X, Integer Y) override;
  bool ProvidesDragImages() const override;
  void DragImageExtent(TPoint& Size) const override;
  void RenderDragImage(TgwCanvas* Canvas, const TRect& Rect) override;
  TCursor CursorAtPoint(Integer X, Integer Y) const override;
  Integer WheelScrollTarget() const override;
  bool AllowsScrollBarCompensation(TScrollBarKind Kind) const override;
  bool AcceptsFocus() const override;
  void FirePointerLeave(TControl* Control) override;
  void HorzScrollBarBounds(TRect& Rect) const override;
  void SupplyScrollBarParams() override;
  void ScrollContent(TScrollBarKind Kind, TScrollCode Code, Integer& Position) override;
  void TrackDragAndDrop(const TPoint& Point, bool& Accepted) override;
  void FinishDragAndDrop(bool Accepted) override;
  bool CanStartDragAndDrop(const TPoint& Point) const override;
  void EnterDragAndDrop() override;
  void CNSysChar(TWMKey& Message);

private:
  void BoundsTimerFired(TObject* Sender);
  template <class TBody> bool SurvivesController(TBody Body);
  bool MayRespondToResize() const;
  // Starts the grid's wait for what the point opens, or stops it.
  void UpdateDragOpening(Integer X, Integer Y, TDragState State);
  bool IsOfFocusedView() const;
  // Without the bars: one that shows or hides resizes the view's area.
  TSize InnerClientSize() const;

  TgwCustomGridViewInfo* FViewInfo;
  TMouseWheelUpDownEvent FOnMouseWheelDown;
  TMouseWheelUpDownEvent FOnMouseWheelUp;
  TSize FClientSize{};
  std::unique_ptr<TgwTimer> FBoundsTimer;
  bool FBypassUpdateLock = false;
};

// --- Cell painters --------------------------------------------------------------------------

// Paints one cell; made for each paint of it.
class TgwCustomGridCellPainter : public TObject {
  GW_CLASS(TgwCustomGridCellPainter, TObject)

public:
  using TCreateArgs = std::tuple<TgwCanvas*, TgwCustomGridCellViewInfo*>;

  TgwCustomGridCellPainter(TgwCanvas* ACanvas, TgwCustomGridCellViewInfo* AViewInfo)
      : FCanvas(ACanvas), FViewInfo(AViewInfo) {}
  TgwCanvas* Canvas() const { return FCanvas; }
  TgwCustomGridCellViewInfo* ViewInfo() const { return FViewInfo; }
  virtual void MainPaint();
  // The cell's focus frames when it is focused and Canvas is its own.
  static void PaintFocus(TgwCanvas* Canvas, TgwCustomGridCellViewInfo* ViewInfo);
  // A part's cell (TgwPartCellsPainting) gives its bounds to Run, which
  // takes them out of the clip region with its neighbours'.
  void SetClipRun(TgwRectRun* Run) { FClipRun = Run; }

protected:
  virtual void DrawFocus();
  virtual void BeforePaint() {}
  virtual bool CanDrawFocus() const { return true; }
  virtual void ExcludeFromClipping();
  virtual void DrawBackground();
  virtual void DrawBackgroundRect(const TRect& Rect);
  virtual bool DrawBitmapBackground(const TRect& Rect);
  virtual void DrawBorder(TgwBorder Side);
  virtual void DrawBorders();
  virtual void DrawContent();
  virtual void DrawText();
  virtual bool ExcludeFromClipRect() const { return false; }
  virtual bool IsVisible() const;
  virtual void Paint();
  virtual void BeforeDrawText() {}
  virtual void AfterDrawText() {}

private:
  TgwCanvas* FCanvas;
  TgwCustomGridCellViewInfo* FViewInfo;
  TgwRectRun* FClipRun = nullptr;
};

// --- Options, background bitmaps and styles -------------------------------------------------

// The base of a view's option objects: each reports its changes to the view.
class TgwCustomGridOptions : public TgwInterfacedPersistent {
  GW_CLASS(TgwCustomGridOptions, TgwInterfacedPersistent)

public:
  using TCreateArgs = std::tuple<TgwCustomGridView*>;

  // Joins the view's list of option objects (none for a nil view).
  explicit TgwCustomGridOptions(TgwCustomGridView* AGridView);
  ~TgwCustomGridOptions() override;
  // From another option object nothing is copied; anything else is refused.
  void Assign(TPersistent* Source) override;

  virtual void Changed(TgwGridChangeKind Kind);
  virtual TgwCustomGridView* GridView() const { return FGridView; }
  // A component the view held on to is going.
  virtual void ComponentRemoved(TComponent* /*AComponent*/, TOperation /*Operation*/) {}
  TgwLookAndFeelPainterClass LookAndFeelPainter() const;

private:
  TgwCustomGridView* FGridView;
};

class TgwCustomGridOptionsBehavior : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridOptionsBehavior, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
  void Assign(TPersistent* Source) override;
  // A clone reads its pattern's value.
  bool PostponedSynchronization() const;
  // Stored without a change report.
  void SetPostponedSynchronization(bool Value) { FPostponedSynchronization = Value; }

private:
  bool FPostponedSynchronization = true;
};

class TgwCustomGridOptionsData : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridOptionsData, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
};

class TgwCustomGridOptionsSelection : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridOptionsSelection, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
};

class TgwCustomGridOptionsView : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridOptionsView, TgwCustomGridOptions)

public:
  using TgwCustomGridOptions::TgwCustomGridOptions;
};

// Bitmaps by index (0 the background); reading an index never yields nil.
class TgwCustomGridBackgroundBitmaps : public TgwCustomGridOptions {
  GW_CLASS(TgwCustomGridBackgroundBitmaps, TgwCustomGridOptions)

public:
  explicit TgwCustomGridBackgroundBitmaps(TgwCustomGridView* AGridView);
  ~TgwCustomGridBackgroundBitmaps() override;
  void Assign(TPersistent* Source) override;

  // Made empty on first read; a change of it is a layout change.
  TBitmap* Bitmap(Integer Index);
  void SetBitmap(Integer Index, TBitmap* Value);
  TBitmap* Background() { return Bitmap(0); }
  void SetBackground(TBitmap* Value) { SetBitmap(0, Value); }

  // The style whose bitmap backs the index (-1: none).
  virtual Integer StyleIndexOf(Integer Index) const { return Index == 0 ? 0 : -1; }
  virtual TBitmap* StyleBitmap(Integer Index) const;
  // The stored bitmap unless empty, else the style's.
  virtual TBitmap* EffectiveBitmap(Integer Index);

private:
  void BitmapChanged(TObject* Sender);

  std::vector<std::unique_ptr<TBitmap>> FBitmaps;
};

class TgwCustomGridStyles : public TgwStyles, public IgwFontChangeListener {
  GW_CLASS(TgwCustomGridStyles, TgwStyles)

public:
  using TgwStyles::TgwStyles;
  void DefaultViewParamsFor(Integer Index, TObject* AData, TgwViewParams& AParams) override;
  // The owners of the styles in use, except the view's own owner.
  void AddStyleSheetLinks(std::vector<TComponent*>& List) const;
  virtual TgwCustomGridView* GridView() const = 0;
  void NotifyFontChange(TObject*, TFont* Font) override { FontChanged(Font); }

protected:
  void StyleIndexChanged(Integer Index) override;
};

class TgwCustomGridViewStyles : public TgwCustomGridStyles {
  GW_CLASS(TgwCustomGridViewStyles, TgwCustomGridStyles)

public:
  // The owner is the view, or a style sheet that several views share.
  using TCreateArgs = std::tuple<TPersistent*>;

  explicit TgwCustomGridViewStyles(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;
  void DefaultViewParamsFor(Integer Index, TObject* AData, TgwViewParams& AParams) override;
  TgwCustomGridView* GridView() const override;

  TgwCustomStyle* Background() const { return GetStyleAt(0); }
  void SetBackground(TgwCustomStyle* Value) { SetStyleAt(0, Value); }
};

using TgwCustomGridBackgroundBitmapsClass = TClassOf<TgwCustomGridBackgroundBitmaps>;
using TgwCustomGridOptionsBehaviorClass = TClassOf<TgwCustomGridOptionsBehavior>;
using TgwCustomGridOptionsDataClass = TClassOf<TgwCustomGridOptionsData>;
using TgwCustomGridOptionsSelectionClass = TClassOf<TgwCustomGridOptionsSelection>;
using TgwCustomGridOptionsViewClass = TClassOf<TgwCustomGridOptionsView>;
using TgwCustomGridViewStylesClass = TClassOf<TgwCustomGridViewStyles>;

// --- Listener links and stored objects ------------------------------------------------------

// Taken before firing an event that may free the view: View() reads nil once
// the view is gone.
class TgwGridListenerLink {
public:
  explicit TgwGridListenerLink(TgwCustomGridView* AView) : FView(AView) {}
  TgwCustomGridView* View() const { return FView.Get(); }
  void Clear() { FView.Reset(); }

private:
  TWeakRef<TgwCustomGridView> FView;
};

// A storage engine reads and restores an object's layout through these.
class IgwStoredObject : public virtual IInterface {
  GW_INTERFACE("{79A05009-CAC3-47E8-B454-F6F3D91F495D}")

public:
  virtual void StoredObjectName(String& AName) = 0;
  virtual bool ListStoredProperties(TStrings* AList) = 0;
  virtual void ReadStoredProperty(const String& AName, Variant& AValue) = 0;
  virtual void ApplyStoredProperty(const String& AName, const Variant& AValue) = 0;
};

class IgwStoredParent : public virtual IInterface {
  GW_INTERFACE("{6AF48CD0-3A0B-4BEC-AC88-5D323432A686}")

public:
  virtual TObject* CreateStoredChild(const String& AObjectName, const String& AClassName) = 0;
  virtual void FreeStoredChild(TObject* AObject) = 0;
  virtual void ListStoredChildren(TList* AList) = 0;
};

// --- The view -------------------------------------------------------------------------------

using TgwGridViewGetStoredPropertiesEvent = TEvent<void(TObject* Sender, TStrings* AProperties)>;
using TgwGridViewGetStoredPropertyValueEvent =
    TEvent<void(TObject* Sender, const String& AName, Variant& AValue)>;
using TgwGridViewSetStoredPropertyValueEvent =
    TEvent<void(TObject* Sender, const String& AName, const Variant& AValue)>;
using TgwGridInitStoredObjectEvent = TEvent<void(TObject* Sender, TObject* AObject)>;

// The base of every view. Its parts come from class-returning operations,
// which a C++ constructor cannot reach: every concrete kind ends its
// constructor with PrepareInstance(), which builds them (again, when a
// descendant's constructor calls it after its ancestor's).
class TgwCustomGridView : public TgwControlChildComponent,
                          public IgwStoredObject,
                          public IgwStoredParent {
  GW_CLASS(TgwCustomGridView, TgwControlChildComponent)

public:
  explicit TgwCustomGridView(TComponent* AOwner);
  ~TgwCustomGridView() override;
  void BeforeDestruction() override;
  void PrepareInstance() override;

  // From another view: data structure, settings and data, in one bracket.
  void Assign(TPersistent* Source) override;
  void Loaded() override;
  void ReadState(TReader& Reader) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SetName(const String& NewName) override;
  void AssignOwnerControl(TgwControl* AControl) override;
  bool HasParent() const override;
  TComponent* GetParentComponent() const override;
  // A clone made for AControl: owned by the control's owner, never streamed.
  TgwCustomGridView* CreateCloneFor(TgwCustomGrid* AControl) const;
  bool IsTransient() const { return FTransient; }

  // --- Parts ---
  TgwCustomGrid* Control() const;
  TgwCustomGridController* Controller() const { return FController.get(); }
  TgwCustomDataController* DataController() const { return FDataController.get(); }
  TgwCustomGridPainter* Painter() const { return FPainter.get(); }
  TgwCustomGridViewData* ViewData() const { return FViewData.get(); }
  TgwCustomGridViewInfoCache* ViewInfoCache() const { return FViewInfoCache.get(); }
  TgwCustomGridViewInfo* ViewInfo() const { return FViewInfo.get(); }
  TgwControl* Site() const;
  TgwCustomGridBackgroundBitmaps* BackgroundBitmaps() const { return FBackgroundBitmaps.get(); }
  TgwCustomGridOptionsBehavior* OptionsBehavior() const { return FOptionsBehavior.get(); }
  TgwCustomGridOptionsData* OptionsData() const { return FOptionsData.get(); }
  TgwCustomGridOptionsSelection* OptionsSelection() const { return FOptionsSelection.get(); }
  TgwCustomGridOptionsView* OptionsView() const { return FOptionsView.get(); }
  TgwCustomGridViewStyles* Styles() const { return FStyles.get(); }
  TgwLookAndFeelPainterClass LookAndFeelPainter() const;

  // --- Update bracket and changes ---
  void LockUpdate();
  void UnlockUpdate();
  // Ends the bracket dropping what the grid queued meanwhile.
  void AbandonUpdate();
  bool IsUpdateLocked() const { return FLockCount > 0; }
  void NotifyChanged(TgwGridChangeKind Kind);
  // Grows with every change of the view's settings (each one NotifyChanged
  // hears, and the few that do not reach it): an answer worked out from the
  // settings is kept with the version it was worked out at.
  UInt64 SettingsVersion() const { return FSettingsVersion; }
  void SettingsChanged() { ++FSettingsVersion; }
  // False when the change was dropped (the view loads, goes, has no view
  // info or is calculating); it is freed either way once done.
  bool PostChange(TgwGridChangePtr Change);
  // As PostChange, the change made from Args: one that runs at once (a data
  // change, any change while the grid is unlocked) lives on the stack, so
  // only a queued change costs an allocation.
  template <class TChange, class... TArgs> bool PostNewChange(const TArgs&... Args) {
    if (!TakesChanges()) return false;
    TChange Change(Args...);
    if (QueuesChange(Change))
      QueueChange(std::make_unique<TChange>(Args...));
    else
      RunChangeAtOnce(Change);
    return true;
  }
  bool PostLayoutChange(bool ForThisView);
  // ViewOnly is forced without a grid.
  bool PostSizeChange(bool ViewOnly, bool KeepMasterSizes);
  bool PostRepaint();
  // An empty rectangle posts nothing.
  bool PostRepaintRect(const TRect& Rect);
  bool PostRepaintRegion(const TgwRegion* Region);
  // A pattern forwards to its clones.
  void RepaintOrRelayout(bool Relayout);

  // --- Where the view stands ---
  TgwGridLevel* Level() const { return FLevel; }
  TgwCustomGrid* StorageControl() const { return FStorageControl; }
  bool IsPattern() const;
  bool IsDetail() const;
  TgwCustomGridView* MasterView() const;
  Integer MasterRowIndex() const;
  bool HasMasterInChain(const TgwCustomGridView* View) const;
  bool IsFocusedView() const;
  void SetFocused(bool Value);
  // Being destroyed, or the master (any up the chain) is.
  bool IsDestroying() const;

  // --- Clones ---
  void AddClone(TgwCustomGridView* View);
  Integer CloneCount() const { return Integer(FClones.size()); }
  TgwCustomGridView* Clones(Integer Index) const { return FClones.at(size_t(Index)); }
  TgwCustomGridView* PatternView() const { return FPatternView; }
  bool Synchronization() const;
  void SetSynchronization(bool Value);
  bool SynchronizationActive() const;
  bool IsAssigningPattern() const { return FAssigningPattern; }
  bool IsSynchronizing() const { return FSynchronizing; }
  bool SynchronizationAssignNeeded() const { return FSynchronizationAssignNeeded; }
  void SynchronizeClones(bool MayPostpone);
  void AssignFromSource(TgwCustomGridView* Source);
  void ApplyPendingSynchronization();

  // --- Listener links ---
  std::unique_ptr<TgwGridListenerLink> CreateListenerLink() {
    return std::make_unique<TgwGridListenerLink>(this);
  }
  static void RemoveListenerLink(TgwGridListenerLink* Link) { Link->Clear(); }

  // --- Stored objects ---
  String StorageName() const { return FStorageName; }
  void SetStorageName(const String& Value) { FStorageName = Value; }
  Integer StoredVersion() const { return FStoredVersion; }
  void StoredObjectName(String& AName) override;
  bool ListStoredProperties(TStrings* AList) override;
  void ReadStoredProperty(const String& AName, Variant& AValue) override;
  void ApplyStoredProperty(const String& AName, const Variant& AValue) override;
  TObject* CreateStoredChild(const String& AObjectName, const String& AClassName) override;
  void FreeStoredChild(TObject* AObject) override;
  void ListStoredChildren(TList* AList) override;
  virtual void BeginRestoring() {}
  virtual void EndRestoring() { RestoringFinished(); }

  // Setting one of these reports a property change when the handler's code changes.
  const TgwGridViewGetStoredPropertiesEvent& OnGetStoredProperties() const {
    return FOnGetStoredProperties;
  }
  void SetOnGetStoredProperties(const TgwGridViewGetStoredPropertiesEvent& Value);
  const TgwGridViewGetStoredPropertyValueEvent& OnGetStoredPropertyValue() const {
    return FOnGetStoredPropertyValue;
  }
  void SetOnGetStoredPropertyValue(const TgwGridViewGetStoredPropertyValueEvent& Value);
  const TgwGridViewSetStoredPropertyValueEvent& OnSetStoredPropertyValue() const {
    return FOnSetStoredPropertyValue;
  }
  void SetOnSetStoredPropertyValue(const TgwGridViewSetStoredPropertyValueEvent& Value);
  GW_EVENT_PROPERTY(TgwGridInitStoredObjectEvent, OnInitStoredObject)
  // Kept by the view's site, the control that is dragged from and dropped on,
  // pressed, pointed at, typed into and whose menu pops up; a change reports
  // a property change.
  TDragMode DragMode() const;
  void SetDragMode(TDragMode Value);
  GW_GRID_SITE_EVENT(TStartDragEvent, OnStartDrag)
  GW_GRID_SITE_EVENT(TDragOverEvent, OnDragOver)
  GW_GRID_SITE_EVENT(TDragDropEvent, OnDragDrop)
  GW_GRID_SITE_EVENT(TEndDragEvent, OnEndDrag)
  // A popup menu or a provider of one; anything else is taken as none.
  TComponent* PopupMenu() const;
  void SetPopupMenu(TComponent* Value);
  GW_GRID_SITE_EVENT(TNotifyEvent, OnDblClick)
  GW_GRID_SITE_EVENT(TKeyEvent, OnKeyDown)
  GW_GRID_SITE_EVENT(TKeyPressEvent, OnKeyPress)
  GW_GRID_SITE_EVENT(TKeyEvent, OnKeyUp)
  GW_GRID_SITE_EVENT(TMouseEvent, OnMouseDown)
  GW_GRID_SITE_EVENT(TNotifyEvent, OnMouseEnter)
  GW_GRID_SITE_EVENT(TNotifyEvent, OnMouseLeave)
  GW_GRID_SITE_EVENT(TMouseMoveEvent, OnMouseMove)
  GW_GRID_SITE_EVENT(TMouseEvent, OnMouseUp)
  GW_GRID_SITE_EVENT(TMouseWheelEvent, OnMouseWheel)
  GW_GRID_SITE_EVENT(TMouseWheelUpDownEvent, OnMouseWheelDown)
  GW_GRID_SITE_EVENT(TMouseWheelUpDownEvent, OnMouseWheelUp)
  // Fired when the customization is switched on or off.
  GW_EVENT_PROPERTY(TNotifyEvent, OnCustomization)
  virtual void DoCustomization();

  // --- Questions the grid and the levels ask ---
  virtual bool CanBeFocused() const;
  virtual bool IsTabStop() const;
  virtual void DetailDataChanged(TgwCustomGridView* /*Detail*/) {}
  virtual void VisibleDetailLevelsChanged(TgwGridLevel* /*Level*/, Integer /*OldCount*/,
                                          Integer /*NewCount*/) {}
  virtual bool AcceptsChanges() const;
  virtual bool IsVisibleInLevel(bool LevelVisible) const;
  virtual bool IsControlFocused() const;
  virtual bool UsesSizeChangeForLayout() const { return false; }
  virtual bool IsViewVisible() const;
  virtual bool IsDetailShown(const TgwCustomGridView* /*Detail*/) const { return false; }
  virtual void FocusChanged(bool Focused);
  virtual void SizeChanged();
  virtual void LookAndFeelChanged();
  virtual void SetLevel(TgwGridLevel* Value);
  void PostLayoutOrSize(bool A, bool B);
  // A second view info of the view's class, for internal use: the view
  // keeps its own.
  std::unique_ptr<TgwCustomGridViewInfo> MakeInternalViewInfo();

protected:
  virtual void CreateHandlers();
  virtual void DestroyHandlers();
  virtual void HookDataController();
  virtual void CreateOptions();
  virtual void DestroyOptions();
  virtual void AssignDataStructure(TgwCustomGridView* Source);
  virtual void AssignViewSettings(TgwCustomGridView* Source);
  virtual void AssignData(TgwCustomGridView* Source) { AssignDataStructure(Source); }
  virtual void AfterChanged(TgwGridChangeKind Kind);
  virtual void SettingsApplied() {}
  virtual void RestoringFinished() {}
  // The data controller's notices.
  virtual void DataChanged(TgwUpdateControlInfo* Info);
  // What every view does on a data notice (a descendant that has told the
  // notice's kind already calls it directly).
  void DataNoticeArrived();
  virtual void DoInitStoredObject(TObject* AObject);
  void ListDesignerLinkTargets(std::vector<TComponent*>& List) override;

  virtual TgwCustomGridControllerClass ControllerClass() const = 0;
  virtual TgwCustomDataControllerClass DataControllerClass() const = 0;
  virtual TgwCustomGridPainterClass PainterClass() const = 0;
  virtual TgwCustomGridViewDataClass ViewDataClass() const = 0;
  virtual TgwCustomGridViewInfoCacheClass ViewInfoCacheClass() const { return nullptr; }
  virtual TgwCustomGridViewInfoClass ViewInfoClass() const = 0;
  virtual TgwCustomGridBackgroundBitmapsClass BackgroundBitmapsClass() const;
  virtual TgwCustomGridOptionsBehaviorClass OptionsBehaviorClass() const;
  virtual TgwCustomGridOptionsDataClass OptionsDataClass() const;
  virtual TgwCustomGridOptionsSelectionClass OptionsSelectionClass() const;
  virtual TgwCustomGridOptionsViewClass OptionsViewClass() const;
  virtual TgwCustomGridViewStylesClass StylesClass() const;

private:
  friend class TgwCustomGridOptions;
  friend class TgwCustomGrid;
  friend class TgwGridLevel;

  void ClearLevel() { FLevel = nullptr; }
  void SetStorageControl(TgwCustomGrid* Value) { FStorageControl = Value; }
  void RemoveClone(TgwCustomGridView* View);
  void SubscribeToGridFont(TgwCustomGrid* Grid, bool Subscribe);
  // Stores the site's event through Set unless its code is Get's already.
  template <class TOwner, class TEventType>
  void SetSiteEvent(const TEventType& (TOwner::*Get)() const,
                    void (TOwner::*Set)(const TEventType&), const TEventType& Value);
  template <class TBody> void InUpdate(TBody Body);
  template <class TBody> void InAbandonedUpdate(TBody Body);
  // The view neither loads, goes, lacks a view info nor is calculating.
  bool TakesChanges() const;
  bool QueuesChange(const TgwCustomGridChange& Change) const;
  void QueueChange(TgwGridChangePtr Change);
  // By the grid, or by the view itself without one.
  void RunChangeAtOnce(TgwCustomGridChange& Change);

  std::unique_ptr<TgwCustomGridController> FController;
  std::unique_ptr<TgwCustomDataController> FDataController;
  std::unique_ptr<TgwCustomGridPainter> FPainter;
  std::unique_ptr<TgwCustomGridViewData> FViewData;
  std::unique_ptr<TgwCustomGridViewInfo> FViewInfo;
  std::unique_ptr<TgwCustomGridViewInfoCache> FViewInfoCache;
  std::vector<TgwCustomGridOptions*> FOptionsList;
  std::unique_ptr<TgwCustomGridBackgroundBitmaps> FBackgroundBitmaps;
  std::unique_ptr<TgwCustomGridOptionsBehavior> FOptionsBehavior;
  std::unique_ptr<TgwCustomGridOptionsData> FOptionsData;
  std::unique_ptr<TgwCustomGridOptionsSelection> FOptionsSelection;
  std::unique_ptr<TgwCustomGridOptionsView> FOptionsView;
  std::unique_ptr<TgwCustomGridViewStyles> FStyles;
  bool FTransient = false;
  bool FAssigningPattern = false;
  bool FSynchronizing = false;
  bool FSyncPending = false;
  bool FSynchronizationAssignNeeded = false;
  bool FSynchronization = true;
  Integer FLockCount = 0;
  UInt64 FSettingsVersion = 1;
  std::vector<TgwCustomGridView*> FClones;
  TgwCustomGridView* FPatternView = nullptr;
  TgwGridLevel* FLevel = nullptr;
  TgwCustomGrid* FStorageControl = nullptr;
  TgwCustomGrid* FGrid = nullptr;
  TgwCustomGrid* FFontGrid = nullptr;
  String FStorageName;
  Integer FStoredVersion = 0;
  TgwGridViewGetStoredPropertiesEvent FOnGetStoredProperties;
  TgwGridViewGetStoredPropertyValueEvent FOnGetStoredPropertyValue;
  TgwGridViewSetStoredPropertyValueEvent FOnSetStoredPropertyValue;
  TgwGridInitStoredObjectEvent FOnInitStoredObject;
  TNotifyEvent FOnCustomization;
};

using TgwCustomGridViewClass = TClassOf<TgwCustomGridView>;

// --- Sorting groups by summary --------------------------------------------------------------

struct TgwDataGroupInfo;
enum TgwDataSortOrder : Byte;

// A group row in the tree the engine sorts; the root stands for no group.
class TgwDataGroupNode : public TObject {
  GW_CLASS(TgwDataGroupNode, TObject)

public:
  TgwDataGroupNode(TgwDataGroupInfo* AGroupInfo, TgwDataGroupNode* AParent)
      : FGroupInfo(AGroupInfo), FParent(AParent) {}
  TgwDataGroupNode* AddChild(TgwDataGroupInfo* AGroupInfo);

  TgwDataGroupInfo* GroupInfo() const { return FGroupInfo; }
  TgwDataGroupNode* Parent() const { return FParent; }
  std::vector<std::unique_ptr<TgwDataGroupNode>>& Children() { return FChildren; }

private:
  TgwDataGroupInfo* FGroupInfo;
  TgwDataGroupNode* FParent;
  std::vector<std::unique_ptr<TgwDataGroupNode>> FChildren;
};

// How one grouping level sorts: by the group summary item at
// SortSummaryIndex (-1: not by a summary) in SortOrder.
struct TgwSortingBySummaryInfo {
  Integer SortSummaryIndex = -1;
  TgwDataSortOrder SortOrder{};
};

// Orders the groups of every level that has a summary to sort by, keeping
// each group with its descendants; equal summaries keep the grouping order.
class TgwGridSortingBySummaryEngine : public TgwSortingBySummaryEngine {
  GW_CLASS(TgwGridSortingBySummaryEngine, TgwSortingBySummaryEngine)

public:
  explicit TgwGridSortingBySummaryEngine(TgwCustomDataControllerInfo* AInfo);
  ~TgwGridSortingBySummaryEngine() override;
  void SortGroupRows() override;

private:
  void BuildTree(TgwDataGroupNode* Node, Integer Depth, Integer& Position);
  void BuildLevelInfos();
  void SortNode(TgwDataGroupNode* Node, Integer Depth);
  Integer CompareNodes(const TgwDataGroupNode* A, const TgwDataGroupNode* B) const;
  void WriteBack(TgwDataGroupNode* Node, Integer& Position);

  std::unique_ptr<TgwDataGroupNode> FRoot;
  std::vector<TgwSortingBySummaryInfo> FLevelInfos;
};

// --- Registry of view kinds ---------------------------------------------------------------

// Kinds whose description starts with "DB" sort after all others.
class TgwGridRegisteredViews : public TgwRegisteredClasses {
  GW_CLASS(TgwGridRegisteredViews, TgwRegisteredClasses)

public:
  TgwGridRegisteredViews();
  Integer CompareEntries(Integer Index1, Integer Index2) const override;
};

// Made by gwGridCustomViewUnit's start, freed by its end.
TgwGridRegisteredViews* gwGridRegisteredViews();
TUnit gwGridCustomViewUnit();
