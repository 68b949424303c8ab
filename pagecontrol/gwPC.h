#pragma once
// The tab control: a strip of tabs along one side of the control, laid out
// in one scrolling row or in balanced rows, drawn through an exchangeable
// painter object chosen by style ID. TgwTab is one tab, TgwTabs the list of
// tabs (a TStrings of captions), TgwVisibleTabList the indexes of the visible
// ones and TgwTabSlants the slant settings of the slanted painters.
//
// Tabs are addressed two ways: by Index in Tabs, and by visible index (the
// position among the visible tabs), which is how the layout and the painter
// see them. The control's marks (main, hot, pressed, focused tab) are
// visible indexes, -1 for none.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/gwControls.h"
#include "pagecontrol/gwPCFwd.h"
#include "pagecontrol/gwPCTypes.h"
#include "pagecontrol/gwPCViewInfo.h"
#include "platform/classes/Sets.h"
#include "platform/classes/StringLists.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/ControlMessages.h"
#include "platform/rtl/OwningList.h"

class TBitmap;
class TCustomImageList;
class TgwCanvas;
class TWMEraseBkgnd;
class TgwTimer;

using TgwTabChangingEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;
using TgwPCCanCloseEvent = TEvent<void(TObject* Sender, bool& ACanClose)>;
using TgwDrawTabEvent =
    TEvent<void(TgwCustomTabControl* AControl, TgwTab* ATab, bool& DefaultDraw)>;
using TgwDrawTabExEvent = TEvent<void(TgwCustomTabControl* AControl, TgwTab* ATab, TFont* Font)>;
using TgwGetTabImageEvent = TEvent<void(TObject* Sender, Integer TabIndex, Integer& ImageIndex)>;

// What the width of a text measured in a font depends on.
struct TgwPCFontKey {
  Integer Height = 0;
  TFontStyles Style;
  TFontCharset Charset{};
  TFontPitch Pitch{};
  Integer Orientation = 0;
  TFontQuality Quality{};
  Integer PixelsPerInch = 0;
  TFontName Name;

  static TgwPCFontKey Of(TFont* Font);
  bool Matches(TFont* Font) const;
};

// One tab; owned by its TgwTabs. Freeing it removes it from the list.
class TgwTab : public TPersistent {
  GW_CLASS(TgwTab, TPersistent)

public:
  TgwTab(TgwTabs* ATabs, Integer AIndex);
  ~TgwTab() override;
  void Assign(TPersistent* Source) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Highlighted() const { return FHighlighted; }
  void SetHighlighted(bool Value);
  // The image the control shows for the tab (see ResolveTabImageIndex).
  Integer ImageIndex() const;
  void SetImageIndex(Integer Value);
  // The stored value, before the control's checks.
  Integer OwnImageIndex() const { return FImageIndex; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  Integer Index() const { return FIndex; }
  TObject* Object() const { return FObject; }
  void SetObject(TObject* Value) { FObject = Value; }

  // Layout results (see the layout).
  Integer Row() const { return FRow; }
  Integer VisibleRow() const { return FVisibleRow; }
  Integer NormalWidth() const { return FNormalWidth; }
  const TPoint& Position() const { return FPosition; }
  const TRect& Correction() const { return FCorrection; }

  // Derived.
  TgwCustomTabControl* Control() const;
  TgwTabs* Tabs() const { return FTabs; }
  Integer VisibleIndex() const;
  bool IsMain() const;
  bool IsHot() const;
  bool IsPressed() const;
  bool IsFocused() const;
  // The control and the tab are enabled.
  bool IsEnabled() const;
  bool HasVisibleRect() const;
  // Along the row: the tab height when rotated, else the normal width.
  Integer Length() const;
  TRect FullRect() const;
  TRect VisibleRect() const;
  // tpTop or tpLeft for the near rows, tpBottom or tpRight for the far ones.
  TgwTabPosition Side() const;
  Integer ContentOrientationCode() const;
  // The caption drawn turned for vertical captions, made on first use.
  TBitmap* VerticalCaptionBitmap() const { return FVerticalCaptionBitmap.get(); }
  void SetVerticalCaptionBitmap(std::unique_ptr<TBitmap> Value);
  void DropVerticalCaptionBitmap();

private:
  friend class TgwTabs;
  friend class TgwCustomTabControl;

  void Changed(TgwTabChangeKind Kind);
  // A value the painter reads changed.
  void ViewChanged();
  bool IsImageIndexStored() const { return FImageIndex != FIndex; }

  TgwTabs* FTabs;
  Integer FIndex;
  String FCaption;
  TColor FColor = clDefault;
  bool FEnabled = true;
  bool FHighlighted = false;
  Integer FImageIndex;
  bool FSelected = false;
  bool FVisible = true;
  TObject* FObject = nullptr;
  Integer FRow = 0;
  Integer FVisibleRow = 0;
  Integer FNormalWidth = 0;
  // The caption's width as last measured, with the caption and font it had.
  String FMeasuredCaption;
  TgwPCFontKey FMeasuredFont;
  Integer FMeasuredCaptionWidth = -1;
  TPoint FPosition;
  TRect FCorrection;
  std::unique_ptr<TBitmap> FVerticalCaptionBitmap;
};

// The tabs of a control, as strings (the captions) with objects.
class TgwTabs : public TStrings {
  GW_CLASS(TgwTabs, TStrings)

public:
  explicit TgwTabs(TgwCustomTabControl* AControl);
  ~TgwTabs() override;
  // From another TgwTabs, tab by tab with their properties.
  void Assign(TPersistent* Source) override;

  Integer Count() const override { return FTabs.Count(); }
  void Insert(Integer Index, const String& S) override;
  void Delete(Integer Index) override;
  void Clear() override;
  void Move(Integer CurIndex, Integer NewIndex) override;

  TgwTab* GetTab(Integer Index) const;
  TgwTab* GetVisibleTab(Integer VisibleIndex) const;
  TgwCustomTabControl* Control() const { return FControl; }

protected:
  String Get(Integer Index) const override;
  void Put(Integer Index, const String& S) override;
  TObject* GetObject(Integer Index) const override;
  void PutObject(Integer Index, TObject* AObject) override;

private:
  friend class TgwTab;
  [[noreturn]] static void RaiseIndexError(const char* Method, Integer Index);
  void CheckIndex(const char* Method, Integer Index) const;
  // A tab going, by Delete or on its own, leaves the list here.
  void RemoveTab(TgwTab* Tab);
  void Renumber(Integer From, Integer To);
  void TabsChanged();

  TgwCustomTabControl* FControl;
  TOwningList<TgwTab> FTabs;
  bool FDeleting = false;
};

// The Index values of the visible tabs, ascending.
class TgwVisibleTabList : public TObject {
  GW_CLASS(TgwVisibleTabList, TObject)

public:
  explicit TgwVisibleTabList(TgwTabs* ATabs) : FTabs(ATabs) {}
  Integer Count() const { return Integer(FIndexes.size()); }
  // Raises when there are no visible tabs or VisibleIndex is out of range.
  TgwTab* GetTab(Integer VisibleIndex) const;
  // The visible index of tab Index; -1 when hidden.
  Integer IndexOfTab(Integer TabIndex) const;
  // Where tab Index stands or would stand among the visible tabs.
  Integer PlaceOfTab(Integer TabIndex) const;
  void Add(Integer TabIndex);
  void Remove(Integer TabIndex);
  void Rebuild();

private:
  bool Find(Integer TabIndex, Integer& Place) const;
  void Changed();

  TgwTabs* FTabs;
  std::vector<Integer> FIndexes;
  // Tab index to visible index (-1: hidden), made again after a change:
  // layout and painting ask for every tab's visible index many times.
  mutable std::vector<Integer> FVisibleIndexes;
  mutable bool FVisibleIndexesValid = false;
};

class TgwTabSlants : public TPersistent {
  GW_CLASS(TgwTabSlants, TPersistent)

public:
  explicit TgwTabSlants(TPersistent* AOwner) : FOwner(AOwner) {}
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override { return FOwner; }

  TgwTabSlantKind Kind() const { return FKind; }
  void SetKind(TgwTabSlantKind Value);
  TgwTabSlantPositions Positions() const { return FPositions; }
  void SetPositions(TgwTabSlantPositions Value);

  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)

private:
  void Changed();

  TPersistent* FOwner;
  TgwTabSlantKind FKind = skSlant;
  TgwTabSlantPositions FPositions{spLeft};
  TNotifyEvent FOnChange;
};

class TgwCustomTabControl : public TgwControl {
  GW_CLASS(TgwCustomTabControl, TgwControl)

public:
  explicit TgwCustomTabControl(TComponent* AOwner);
  ~TgwCustomTabControl() override;

  // --- Properties ------------------------------------------------------------
  bool HideTabs() const { return FHideTabs; }
  void SetHideTabs(bool Value);
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value);
  Integer ImageBorder() const { return FImageBorder; }
  void SetImageBorder(Integer Value);
  TCustomImageList* Images() const;
  void SetImages(TCustomImageList* Value);
  Integer MaxRotatedTabWidth() const { return FMaxRotatedTabWidth; }
  void SetMaxRotatedTabWidth(Integer Value);
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value) { FMultiSelect = Value; }
  TgwPCNavigatorPosition NavigatorPosition() const { return FNavigatorPosition; }
  void SetNavigatorPosition(TgwPCNavigatorPosition Value);
  TgwPCOptions Options() const { return FOptions; }
  void SetOptions(TgwPCOptions Value);
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool Value);
  bool RaggedRight() const { return FRaggedRight; }
  void SetRaggedRight(bool Value);
  bool Rotate() const { return FRotate; }
  void SetRotate(bool Value);
  bool ScrollOpposite() const { return FScrollOpposite; }
  void SetScrollOpposite(bool Value);
  bool ShowFrame() const { return FShowFrame; }
  void SetShowFrame(bool Value);
  TgwPCStyleID Style() const { return FStyle; }
  void SetStyle(TgwPCStyleID Value);
  SmallInt TabHeight() const { return FTabHeight; }
  void SetTabHeight(SmallInt Value);
  Integer TabIndex() const { return FTabIndex; }
  void SetTabIndex(Integer Value);
  TgwTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TgwTabPosition Value);
  TgwTabs* Tabs() const { return FTabs.get(); }
  void SetTabs(TgwTabs* Value);
  TgwTabSlants* TabSlants() const { return FTabSlants.get(); }
  void SetTabSlants(TgwTabSlants* Value);
  SmallInt TabWidth() const { return FTabWidth; }
  void SetTabWidth(SmallInt Value);
  bool Focusable() const { return FFocusable; }
  void SetFocusable(bool Value);

  GW_EVENT_PROPERTY(TgwPCCanCloseEvent, OnCanClose)
  GW_EVENT_PROPERTY(TNotifyEvent, OnChange)
  GW_EVENT_PROPERTY(TgwTabChangingEvent, OnChanging)
  GW_EVENT_PROPERTY(TgwDrawTabEvent, OnDrawTab)
  GW_EVENT_PROPERTY(TgwDrawTabExEvent, OnDrawTabEx)
  GW_EVENT_PROPERTY(TgwGetTabImageEvent, OnGetImageIndex)

  // Settings of the grid's level tabs: the painters take the control's Color
  // for tabs and page, and the caption alignment of rotated tabs.
  bool UseControlColor() const { return FUseControlColor; }
  void SetUseControlColor(bool Value);
  TAlignment TabCaptionAlignment() const { return FTabCaptionAlignment; }
  void SetTabCaptionAlignment(TAlignment Value);

  // --- The painter -------------------------------------------------------------
  // The painter, with the control's view info brought up to date first.
  TgwPCCustomPainter* Painter();
  // What the painter reads: brought up to date by Painter().
  const TgwPCViewInfo& ViewInfo() const { return FViewInfo; }
  TgwPCImageList* ImageList() const { return FImageList.get(); }

  // --- Layout ----------------------------------------------------------------
  virtual void Relayout();
  // The along length the tabs need (the grid sizes its level tabs by it).
  Integer CalculateTabsExtent();
  Integer FindVisibleTabAtPoint(Integer X, Integer Y);
  TRect CalculatePageAreaRect();
  // The painter's height for all tabs and width for each visible one.
  void CalculateTabNormalSizes();
  // Runs Action with the shared screen canvas, its font, pen and brush put
  // back afterwards; nested calls share one bracket (a relayout measures
  // all its tabs in one).
  void WithTabMeasuringCanvas(const std::function<void(TgwCanvas*)>& Action);
  // The width of Tab's caption in its font; measured again only when the
  // caption or the font changed since the last time.
  Integer TabCaptionWidth(TgwTab* Tab);
  // The same in the font Canvas holds (the tab's, prepared by the caller).
  Integer TabCaptionWidthIn(TgwTab* Tab, TgwCanvas* Canvas);
  // One step of a single-line strip towards the last tab (nbBottomRight) or
  // the first (nbTopLeft); nothing while that arrow is disabled.
  void ScrollTabs(TgwPCNavigatorButton Button);
  // Scrolls a single-line strip so that visible tab VisibleIndex is shown.
  void MakeTabLastShown(Integer VisibleIndex);

  // Layout state (visible indexes, -1 none).
  Integer FirstVisibleTab() const { return FFirstVisibleTab; }
  Integer LastVisibleTab() const { return FLastVisibleTab; }
  Integer MainTab() const { return FMainTab; }
  Integer HotTab() const { return FHotTab; }
  Integer PressedTab() const { return FPressedTab; }
  Integer FocusedTab() const { return FFocusedTab; }
  Integer RowCount() const { return FRowCount; }
  Integer RowSplit() const { return FRowSplit; }
  Integer TabNormalHeight() const { return FTabNormalHeight; }
  Integer RowThickness() const { return FRowThickness; }
  Integer WidestCaptionWidth() const { return FWidestCaptionWidth; }
  bool AreAllTabsVisible() const { return FAreAllTabsVisible; }
  const TgwPCTabsAreaGeometry& TabsAreaGeometry() const { return FTabsAreaGeometry; }
  const TRect& NearRowsRect() const { return FNearRowsRect; }
  const TRect& FarRowsRect() const { return FFarRowsRect; }
  TgwPCNavigatorButtons VisibleNavigatorButtons() const { return FVisibleNavigatorButtons; }
  TgwPCNavigatorButtons HotNavigatorButtons() const { return FHotNavigatorButtons; }
  TgwPCNavigatorButtons PressedNavigatorButtons() const { return FPressedNavigatorButtons; }
  TgwPCNavigatorButtonState NavigatorButtonState(TgwPCNavigatorButton Button) const {
    return FNavigatorButtonStates[Button];
  }
  bool GoDialogShown() const { return FGoDialogShown; }
  // Null at design time.
  TgwPCGoDialog* GoDialog() const { return FGoDialog.get(); }
  Integer VisibleTabCount() const { return FVisibleTabs->Count(); }
  TgwTab* VisibleTab(Integer VisibleIndex) const { return FVisibleTabs->GetTab(VisibleIndex); }
  TgwVisibleTabList* VisibleTabs() const { return FVisibleTabs.get(); }

  // --- Orientation -----------------------------------------------------------
  bool IsTabTextVertical() const;
  // 0 horizontal, 1 vertical, 2 vertical top to bottom.
  Integer TextOrientation() const;
  // The tabs start at the far along end and run backwards.
  bool IsReversedRun() const;
  bool IsHorizontalStrip() const { return FTabPosition == tpTop || FTabPosition == tpBottom; }

  // --- Change events -----------------------------------------------------------
  void LockChangeEvents();
  void UnlockChangeEvents();
  bool ChangeEventsLocked() const;

  // A tab changed: relayout or repaint it.
  void TabChanged(Integer VisibleIndex, TgwTabChangeKind Kind);

  // --- Virtual operations (in the order descendants know them) ------------------
  virtual void PaintTabExtras(TgwCanvas*, TgwTab*, const TgwPCImageAndTextData&) {}
  virtual bool QueryCanClose();
  virtual void CloseActiveTab();
  virtual bool SelectTabByAccelerator(Word CharCode);
  virtual bool CanSelectTab(Integer Index) const;
  virtual void ShowGoDialog();
  virtual TWinControl* GetActivePageControl() const { return nullptr; }
  virtual Integer ResolveTabImageIndex(Integer Index);
  virtual TWinControl* GetPageByIndex(Integer) const { return nullptr; }
  virtual void SelectTabFromGoDialog(Integer Index);
  virtual void HandleImagesChange(TObject* Sender);
  virtual bool ProcessNavigationKey(Word& Key, TShiftState Shift);
  virtual void PrepareTabFont(TgwTab* Tab, TgwCanvas* Canvas);
  virtual bool HasPageSheets() const { return false; }
  virtual bool CanChange(Integer NewTabIndex);
  virtual void FireChange();

  // --- Overrides -----------------------------------------------------------------
  void Loaded() override;
  void AdjustClientRect(TRect& Rect) override;
  bool CanFocus() const override;
  void FireFocusChanged() override;

protected:
  bool AcceptsFocus() const override { return FFocusable; }
  bool UsesScrollBars() const override { return false; }
  void LookAndFeelModified(TgwLookAndFeel* Sender, TgwLookAndFeelValues Values) override;

  // TabIndex and the main tab -1 at once, without events (a page leaving).
  void ClearSelectionQuietly();

  // --- Messages ----------------------------------------------------------------
  void CMEnabledChanged(TMessage& Message);
  // Captions are measured in the control's font: a new one means new widths.
  void CMFontChanged(TMessage& Message);
  void CMParentColorChanged(TMessage& Message);
  // 1 over an arrow button or a tab other than the main one: they take
  // clicks in a designer.
  void CMDesignHitTest(TCMDesignHitTest& Message);
  void CMMouseLeave(TCMMouseLeave& Message);
  // Ctrl+Tab and the arrows from a control on the page.
  void CMDialogKey(TCMDialogKey& Message);
  void CMDialogChar(TCMDialogChar& Message);

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DefineProperties(TFiler* Filer) override;
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void KeyDown(Word& Key, TShiftState Shift) override;

private:
  friend class TgwTab;
  friend class TgwTabs;
  friend class TgwVisibleTabList;
  class TPainterHost;

  // The view info: its settings and marks are taken at every Painter(), its
  // tabs again only once something about them changed (ViewTabsChanged).
  void SyncViewInfo();
  void SyncViewTab(Integer VisibleIndex);
  void ViewTabsChanged() { FViewTabsStale = true; }

  // Layout steps.
  void ResetLayout();
  void LayOutSingleLine();
  void LayOutMultiLine();
  void LaySingleRow();
  void TakeTabsArea(TgwPCNavigatorButtons Buttons);
  void PlaceTabs(Integer First, Integer Last, bool PlaceAll);
  void BreakIntoRows();
  void StretchAndPlaceRows();
  void CalculateRowThickness();
  // The row order, the across positions and the row rectangles.
  void ArrangeRows();
  void PlaceRowsAcross();
  void FinishLayout();
  TgwPCValuePair TabsInterval() const;
  Integer AlongStart(const TRect& Rect) const;
  Integer AlongEnd(const TRect& Rect) const;
  Integer AcrossStart(const TRect& Rect) const;
  Integer AcrossEnd(const TRect& Rect) const;

  // Selection and painter.
  void RecalculateMainTab();
  void ChoosePainterForLookAndFeel();
  void ExchangePainter(TgwPCPainterClass PainterClass);
  void DropVerticalCaptionBitmaps();
  void SetFocusedTab(Integer Value);

  // Navigator buttons.
  void UpdateNavigatorButtonStates();
  bool IsNavigatorButtonEnabled(TgwPCNavigatorButton Button) const;
  void SetNavigatorButtonState(TgwPCNavigatorButton Button, TgwPCNavigatorButtonState State);
  void RefreshHotState();
  // Holding an arrow: 300 ms to the first repeat, then 150 ms.
  void StartButtonTimer();
  void StopButtonTimer();
  void ButtonTimerTick(TObject* Sender);
  // An arrow of the navigator under the wheel: one step while it is enabled.
  bool ScrollByWheel(TgwPCNavigatorButton Button, TPoint MousePos);

  // Input.
  void SelectTabByClick(Integer VisibleIndex, bool Ctrl);
  bool IsNavigatorButtonAt(Integer X, Integer Y, TgwPCNavigatorButton& Button);
  void ReleaseNavigatorButton(TgwPCNavigatorButton Button);
  void SetPressedTab(Integer Value);
  // The first enabled visible tab from Start in Step's direction; -1 none.
  Integer FindEnabledTab(Integer Start, Integer Step, bool Wrap) const;
  void FocusTabByKey(Integer VisibleIndex);

  void TabSlantsChanged(TObject* Sender);
  void PrepareImageBitmap(TBitmap* Bitmap);
  // The page rectangle stored in a form description.
  TRect StoredOrCurrentPageRect();

  bool FHideTabs = false;
  bool FHotTrack = false;
  Integer FImageBorder = 0;
  Integer FMaxRotatedTabWidth = 0;
  bool FMultiLine = false;
  bool FMultiSelect = false;
  TgwPCNavigatorPosition FNavigatorPosition = npRightTop;
  TgwPCOptions FOptions;
  bool FOwnerDraw = false;
  bool FRaggedRight = false;
  bool FRotate = false;
  bool FScrollOpposite = false;
  bool FShowFrame = false;
  TgwPCStyleID FStyle = 0;
  SmallInt FTabHeight = 0;
  Integer FTabIndex = -1;
  TgwTabPosition FTabPosition = tpTop;
  SmallInt FTabWidth = 0;
  bool FFocusable = true;
  bool FUseControlColor = false;
  TAlignment FTabCaptionAlignment = taCenter;

  std::unique_ptr<TgwVisibleTabList> FVisibleTabs;
  std::unique_ptr<TgwTabSlants> FTabSlants;
  std::unique_ptr<TgwPCImageList> FImageList;
  std::unique_ptr<TgwTabs> FTabs;
  TgwPCViewInfo FViewInfo;
  bool FViewTabsStale = true;
  std::unique_ptr<TPainterHost> FPainterHost;
  std::unique_ptr<TgwPCCustomPainter> FPainter;

  Integer FFirstVisibleTab = -1;
  Integer FLastVisibleTab = -1;
  Integer FMainTab = -1;
  Integer FHotTab = -1;
  Integer FPressedTab = -1;
  Integer FFocusedTab = -1;
  TgwPCNavigatorButtons FVisibleNavigatorButtons;
  TgwPCNavigatorButtons FHotNavigatorButtons;
  TgwPCNavigatorButtons FPressedNavigatorButtons;
  std::array<TgwPCNavigatorButtonState, 4> FNavigatorButtonStates{};
  bool FGoDialogShown = false;
  std::unique_ptr<TgwTimer> FButtonTimer;
  std::unique_ptr<TgwPCGoDialog> FGoDialog;
  bool FAreAllTabsVisible = false;
  Integer FRowCount = 0;
  Integer FRowSplit = 0;
  Integer FTabNormalHeight = 0;
  Integer FRowThickness = 0;
  Integer FWidestCaptionWidth = 0;
  TgwPCTabsAreaGeometry FTabsAreaGeometry;
  TRect FNearRowsRect;
  TRect FFarRowsRect;
  Integer FChangeEventLockCount = 0;
  Integer FMeasuringDepth = 0;
  bool FRelayoutRunning = false;
  bool FPageRectRead = false;
  TRect FStoredPageRect;

  TgwPCCanCloseEvent FOnCanClose;
  TNotifyEvent FOnChange;
  TgwTabChangingEvent FOnChanging;
  TgwDrawTabEvent FOnDrawTab;
  TgwDrawTabExEvent FOnDrawTabEx;
  TgwGetTabImageEvent FOnGetImageIndex;
};

// The plain tab strip.
class TgwTabControl : public TgwCustomTabControl {
  GW_CLASS(TgwTabControl, TgwCustomTabControl)

public:
  using TgwCustomTabControl::TgwCustomTabControl;
};

using TgwPageChangingEvent = TEvent<void(TObject* Sender, TgwTabSheet* NewPage, bool& AllowChange)>;

// A page of a page control: shown only while it is the active page; its tab
// follows its caption, enabled state, image, highlight and TabVisible.
class TgwTabSheet : public TCustomControl {
  GW_CLASS(TgwTabSheet, TCustomControl)

public:
  explicit TgwTabSheet(TComponent* AOwner);
  ~TgwTabSheet() override;

  TgwPageControl* PageControl() const { return FPageControl; }
  // The same as setting Parent to a page control or to nothing.
  void SetPageControl(TgwPageControl* Value);
  TgwTab* Tab() const { return FTab; }
  bool Highlighted() const { return FHighlighted; }
  void SetHighlighted(bool Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  // The position among its page control's pages; -1 without one.
  Integer PageIndex() const;
  void SetPageIndex(Integer Value);
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  GW_EVENT_PROPERTY(TNotifyEvent, OnHide)
  GW_EVENT_PROPERTY(TNotifyEvent, OnShow)

  // Only a page control or nothing may be the parent; anything else aborts.
  void SetParent(TWinControl* AParent) override;
  virtual void AttachToPageControl(TgwPageControl* Value);

protected:
  void CreateParams(TCreateParams& Params) override;
  void CMTextChanged(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void WMEraseBkgnd(TWMEraseBkgnd& Message);

private:
  friend class TgwPageControl;
  void UpdateTab();

  TgwPageControl* FPageControl = nullptr;
  TgwTab* FTab = nullptr;
  bool FHighlighted = false;
  Integer FImageIndex = -1;
  bool FTabVisible = true;
  TNotifyEvent FOnHide;
  TNotifyEvent FOnShow;
};

// The tab control with one page per tab: selecting a tab shows its page.
class TgwPageControl : public TgwCustomTabControl {
  GW_CLASS(TgwPageControl, TgwCustomTabControl)

public:
  explicit TgwPageControl(TComponent* AOwner);
  ~TgwPageControl() override;
  void BeforeDestruction() override;

  TgwTabSheet* ActivePage() const { return FActivePage; }
  void SetActivePage(TgwTabSheet* Value);
  Integer PageCount() const { return Integer(FPages.size()); }
  TgwTabSheet* Pages(Integer Index) const { return FPages.at(size_t(Index)); }
  Integer IndexOfPage(const TgwTabSheet* Page) const;
  // The next page from Current (every page when Current is not one): only
  // TabVisible and enabled pages when CheckTabVisible; nil for none.
  TgwTabSheet* FindNextPage(TgwTabSheet* Current, bool GoForward, bool CheckTabVisible,
                            bool Wrap) const;
  GW_EVENT_PROPERTY(TgwPageChangingEvent, OnPageChanging)

  void CloseActiveTab() override;
  TWinControl* GetActivePageControl() const override;
  TWinControl* GetPageByIndex(Integer Index) const override;
  void HandleImagesChange(TObject* Sender) override;
  bool HasPageSheets() const override { return true; }
  bool CanChange(Integer NewTabIndex) override;
  void FireChange() override;
  void Relayout() override;
  // A control put into the page control at design time goes to its parent.
  virtual void RedirectInsertedControl(TControl* Control);
  virtual void SyncActivePageWithTabIndex();

  void Loaded() override;
  void ShowControl(TControl* AControl) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;

protected:
  bool ShouldFocusOnClickAt(Integer X, Integer Y) const override;
  void CMControlChange(TCMControlChange& Message);

private:
  friend class TgwTabSheet;
  void InsertPage(TgwTabSheet* Page);
  void RemovePage(TgwTabSheet* Page);
  // The page switch behind ActivePage and the tab sync.
  void ChangeActivePage(TgwTabSheet* Page);
  // TabIndex := the active page's tab, with change events locked.
  void SyncTabIndexQuietly();

  std::vector<TgwTabSheet*> FPages;
  TgwTabSheet* FActivePage = nullptr;
  bool FInsertingPage = false;
  bool FSettingActivePage = false;
  TgwPageChangingEvent FOnPageChanging;
};

// The control classes of the library that hold tab controls; nothing reads
// the list. Null outside the unit's lifetime.
std::vector<TClass>* gwPCRegisteredControlClasses();

// Decides the hot-light colour, makes the list of control classes and
// registers the tab control for form descriptions.
TUnit gwPCUnit();
