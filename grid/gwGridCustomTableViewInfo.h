#pragma once
// The layout of a table-like view between the framework's cells and the
// concrete rows: data cells painted through their item's editor, record
// view infos with their expand button and focus rectangle, the list of
// record view infos for the visible records (shifted in place when the view
// scrolls by whole records), parts docked at the top or bottom, the
// navigator's site, and the per-record height cache.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "grid/gwGridCustomView.h"

class TgwCustomEditProperties;
class TgwCustomEditViewData;
class TgwCustomEditViewInfo;
class TgwCustomGridRecord;
class TgwCustomGridRecordViewInfo;
class TgwCustomGridRecordsViewInfo;
class TgwCustomGridTableItem;
class TgwCustomGridTableView;
class TgwCustomGridTableViewInfo;
class TgwCustomGridTableViewInfoCacheItem;
class TgwGridFilterViewInfo;
class TgwNavigatorViewInfo;
class TgwNewCellTextMeasurer;

// A cell of a record view info.
class TgwGridTableCellViewInfo : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TgwGridTableCellViewInfo, TgwCustomGridViewCellViewInfo)

public:
  using TCreateArgs = std::tuple<TgwCustomGridRecordViewInfo*>;

  explicit TgwGridTableCellViewInfo(TgwCustomGridRecordViewInfo* ARecordViewInfo);

  TgwCustomGridRecordViewInfo* RecordViewInfo() const { return FRecordViewInfo; }
  TgwCustomGridRecord* GridRecord() const;
  TgwCustomGridTableView* TableView() const;
  // Drawn with the selection style; asked once per calculation.
  bool Selected();
  virtual bool ForcesSelectionInRecord() const { return false; }
  virtual bool CanDrawSelected() const { return false; }
  // Forgets the selected state (the next calculation asks again).
  void ResetSelected() { FSelectedValid = false; }

  TgwCanvas* Canvas() const override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  void InitHitTest(TgwCustomGridHitTest* HitTest) override;
  TBitmap* BackgroundBitmap() const override;
  bool MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift) override;

protected:
  virtual bool ComputeSelected();

private:
  TgwCustomGridRecordViewInfo* FRecordViewInfo;
  bool FSelected = false;
  bool FSelectedValid = false;
};

// One data cell (record x item): laid out, measured and painted by the
// item's editor for the record; a second plain click on the focused cell
// asks for the editor after the double-click time.
class TgwGridTableDataCellViewInfo : public TgwGridTableCellViewInfo {
  GW_CLASS(TgwGridTableDataCellViewInfo, TgwGridTableCellViewInfo)

public:
  using TCreateArgs = std::tuple<TgwCustomGridRecordViewInfo*, TgwCustomGridTableItem*>;

  TgwGridTableDataCellViewInfo(TgwCustomGridRecordViewInfo* ARecordViewInfo,
                               TgwCustomGridTableItem* AItem);
  ~TgwGridTableDataCellViewInfo() override;

  // What a plain single-line text layout is made of besides the record's
  // text: equal inputs give an equal layout.
  struct TEditLayoutInputs {
    TgwCustomEditProperties* Properties = nullptr;
    TRect Bounds;
    TgwViewParams Params;
    TRect ContentOffsets;
    bool Selected = false;
    bool ShowsButtons = false;
    bool Transparent = false;
    bool operator==(const TEditLayoutInputs& Other) const;
  };

  TgwCustomGridTableItem* Item() const { return FItem; }
  TgwCustomEditProperties* Properties() const { return FProperties; }
  // Made on first use: a page's cells are made row by row and laid out a
  // column at a time after all are placed, and its memory is written then,
  // once, while it is cached.
  TgwCustomEditViewInfo* EditViewInfo() const {
    MakeEditViewInfo();
    return FEditViewInfo.get();
  }

  // Lays the cell out at the bounds and its editor view info inside them.
  void CalculateCell(const TRect& Bounds);
  // The focus came to or left the record: laid out again where it stands
  // unless it is drawn as before (see KeepsLayoutRestyled) or a layout made
  // for its new inputs is at hand (see TakesRestyledLayout): in Neighbours,
  // the cells of its column in the records around it.
  void Restyle(std::span<TgwGridTableDataCellViewInfo* const> Neighbours);
  // The same for this cell and Other, of its column in the other record of
  // the move, when the view draws both records' cells alike (DrawsCellsAlike)
  // and each one's new inputs are those the other's layout was made for:
  // each takes the other's parameters and layout and keeps its own text,
  // without asking the styles or reading the text again; false, with
  // nothing changed, otherwise.
  bool TradesLooksWith(TgwGridTableDataCellViewInfo& Other);
  // While records shift, in a plain record: when Template (the cell of its
  // column in the record laid out first of its class and parity) lets this
  // cell keep its layout, the cell moves to the bounds whole, keeps its
  // parameters and takes only the new record's text; false when it cannot.
  // In a new layout, a fresh cell after its column's fresh template takes
  // the template's parameters and a copy of its layout, and the same text.
  // ReadsTexts: whether the record's cell texts are read through the data
  // controller (asked once a row).
  virtual bool FollowsAt(TgwGridTableDataCellViewInfo& Template, const TRect& Bounds,
                         bool ReadsTexts);
  // FollowsAt for the cells of a shifted plain row that asked the shift's
  // conditions once (its texts are read with its column's, editor layouts
  // are deferred), from the first, each beside the cell of its place in
  // Templates (the template row's), between Top and Bottom: while the
  // template gives its followers their texts alone and the cell keeps its
  // layout, the cell moves there whole and awaits the text of RecordIndex.
  // How many did (the first that cannot is left as it was); one loop for
  // the row, without a call per cell.
  static size_t
  FollowTemplatesWhole(std::span<const std::unique_ptr<TgwGridTableDataCellViewInfo>> Cells,
                       std::span<const std::unique_ptr<TgwGridTableDataCellViewInfo>> Templates,
                       Integer Top, Integer Bottom, Integer RecordIndex);
  // While records shift, for a cell of a plain record placed before its
  // column has a template in the pass: when the cell's layout was made for
  // the inputs of the template its column kept from the last shift (see
  // TgwCustomGridRecordsViewInfo::KeptPlainTemplate), it moves to Bounds
  // whole, takes the kept parameters, becomes the pass's template and
  // awaits its record's text; false, with nothing done, otherwise.
  bool FollowsKeptTemplateAt(const TRect& Bounds);
  // A template of the pass whose followers take their layout whole (see
  // FollowTemplatesWhole), laid out but for its text: kept for the next shift.
  bool LeadsFollowersWhole() const {
    return FPlainLayoutTemplate && FFollowersTakeText && FEditLayoutKeepable &&
           !FEditLayoutDeferred && FEditViewInfo;
  }
  const TEditLayoutInputs& EditLayoutInputs() const { return FEditLayoutInputs; }
  virtual void CalculateEditViewInfo(TgwCustomEditViewInfo* AEditViewInfo, const TPoint& MousePos);
  virtual bool ActivatesEditorOnMouseDown(TMouseButton Button);
  virtual bool CanStartEditingOnClick() const { return true; }
  virtual bool HasMultiLineText() const;
  virtual void GetDisplayValue(Variant& Value) const;
  virtual void GetVisibleEditBounds(TRect& Rect) const;
  virtual void GetEditBounds(TRect& Rect) const { Rect = Bounds(); }
  virtual void GetContentOffsets(TRect& Rect) const { Rect = {1, 1, 1, 1}; }
  virtual bool IsFocusedCell() const;
  virtual Integer MaxLineCount() const;
  virtual void GetRecordValue(Variant& Value) const;
  virtual bool HasCellFocusRect() const;
  virtual bool IsIncSearchCell() const;
  virtual bool HasOwnDefaultHeight() const { return false; }
  virtual bool ShowsCellHints() const;
  virtual bool HasHotTrack() const;
  // Repaints the cell, recalculated first when asked.
  virtual void InvalidateCell(bool Recalculate);
  // The height the cell's content needs at its width (auto height).
  Integer MeasureHeight();
  // Its record view info shows another record: the cell takes that record's
  // properties, and keeps its editor view info while their class stays.
  virtual void RecordChanged();
  // RecordChanged for a cell of a row that asked once what each of its
  // cells would ask the view: none of them is the hint's or the clicked
  // cell, and the mouse position is remembered.
  void RecordChangedInRow();
  bool CanDrawSelected() const override { return true; }
  // Whether the last layout kept the editor layout of the record shown
  // before and took only the new record's text.
  bool KeptEditLayout() const { return FKeptEditLayout; }
  // Whether the last layout copied a cell of the same column laid out
  // before it in the same pass (both fresh, equal inputs) and took its own
  // text.
  bool CopiedEditLayout() const { return FCopiedEditLayout; }
  // Stops serving as a layout to copy (the pass ended).
  void StopBeingEditLayoutTemplate() { FEditLayoutTemplate = false; }
  // Whether the last layout kept the editor layout on the inputs and
  // parameters a cell of its column in another plain record worked out in
  // the same pass, without working them out again.
  bool FollowedPlainLayout() const { return FFollowedPlainLayout; }
  void StopBeingPlainLayoutTemplate() {
    FPlainLayoutTemplate = false;
    FFollowersTakeText = false;
  }
  // Lays out the editor whose layout the placing of its row left for later;
  // Text, when given, is the record's text read with its column's.
  void LayOutDeferredEditor(String* Text);
  // Whether the layout reads the record's cell text through the data
  // controller (those of a column may be read at once).
  bool ReadsCellText() const;
  void StopDeferringEditLayout();
  // A cell that followed its template whole takes its record's text, read
  // with its column's (see FollowsAt; taken); stopped when the placing failed.
  void TakeAwaitedText(String& Text);
  void StopAwaitingText() { FTextAwaited = false; }

  bool MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift) override;
  bool MouseUp(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift) override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  void InitHitTest(TgwCustomGridHitTest* HitTest) override;
  TgwCustomGridCellPainterClass PainterClass() const override;
  bool ShowEndEllipsis() const override;
  void Offset(Integer DX, Integer DY) override;

protected:
  bool ComputeSelected() override;
  void GetText(String& S) override;
  void GetViewParams(TgwViewParams& Params) override;
  Integer CalculateHeight() override;
  void AfterBoundsSet() override;

private:
  // The item's shared view data while the view is being calculated, else a
  // fresh one (released by the caller).
  TgwCustomEditViewData* TakeViewData(std::unique_ptr<TgwCustomEditViewData>& Fresh);
  void PrepareViewData(TgwCustomEditViewData* ViewData);

  // False for a layout that depends on more than these (another editor,
  // wrapping, events, the focus, the search, the mouse over the cell).
  bool GetEditLayoutInputs(TEditLayoutInputs& Inputs);
  bool GetOwnEditLayoutInputs(TEditLayoutInputs& Inputs);
  // After a focus change: whether the layout held was made for the inputs
  // the cell has now, its parameters included.
  bool KeepsLayoutRestyled();
  // After a focus change that draws the cell otherwise: takes a layout
  // made for its new inputs, the one the other record of the change gave
  // up or a copy of a neighbour's, with its own text; false when there is
  // none.
  bool TakesRestyledLayout(std::span<TgwGridTableDataCellViewInfo* const> Neighbours);
  // The conditions of GetOwnEditLayoutInputs.
  bool OwnEditLayoutKeepable();
  // A plain text layout held whole, its text the record's as read.
  bool HoldsTradableLayout() const;
  // The layouts of this cell and Other exchanged, each moved to its new
  // cell's bounds and showing its new cell's text; Inputs and OtherInputs
  // the new inputs.
  void TradeLayoutsWith(TgwGridTableDataCellViewInfo& Other, const TEditLayoutInputs& Inputs,
                        const TEditLayoutInputs& OtherInputs);
  // A cell in Neighbours whose parameters this one takes while drawn
  // unselected; nil when none or when drawn selected.
  const TgwGridTableDataCellViewInfo*
  PlainCellOfSameParams(std::span<TgwGridTableDataCellViewInfo* const> Neighbours);
  // While records shift: the text of the new record put into the layout
  // made for the same inputs; false when it cannot be kept.
  bool KeepEditLayout(String* Text);
  // A fresh cell: the layout of a template of equal inputs with this
  // record's text; false when there is none.
  bool CopyEditLayoutTemplate(String* Text);
  // GetEditLayoutInputs, asking only this cell's own conditions once a
  // template of its column and properties was laid out.
  bool EditLayoutInputsAfter(const std::vector<TgwGridTableDataCellViewInfo*>& Templates,
                             TEditLayoutInputs& Inputs);
  // While records shift, in a plain record: the cell of its column whose
  // inputs and parameters this one's are (see CalculateCell); in a new
  // layout, for a fresh cell of a plain record, the first such cell of its
  // column, class and parity; else nil.
  TgwGridTableDataCellViewInfo* PlainLayoutTemplateFor(const TRect& Rect) const;
  bool KeepsLayoutOf(const TgwGridTableDataCellViewInfo& Template, const TRect& Rect) const;
  // While records shift: whether the cell, of its size at Rect, may keep its
  // layout and follow Template, a plain layout template of its column.
  bool CanKeepLayoutAt(const TgwGridTableDataCellViewInfo& Template, const TRect& Rect) const;
  // The editor layout left for the column walk, or laid out now.
  void LayOutEditorOrDefer();
  TgwGridTableDataCellViewInfo* FreshPlainTemplateFor(const TRect& Rect) const;
  bool BecomesFreshPlainTemplate();
  // Template's layout with this record's text, moved to the bounds of the
  // inputs already taken (FEditLayoutInputs).
  void CopyEditLayoutOf(const TgwGridTableDataCellViewInfo& Template, String* Text);
  // The same showing Shown.
  void CopyEditLayoutShowing(const TgwGridTableDataCellViewInfo& Template, String Shown);
  // FollowsAt in a new layout: Template is its column's fresh plain template.
  bool FollowsFreshAt(TgwGridTableDataCellViewInfo& Template, const TRect& Rect, bool ReadsTexts);
  void FollowFreshTemplate();
  // The record's text as a single-line text layout shows it; Text, when
  // given, is the record's text read already (taken).
  String LayoutDisplayText(String* Text);
  bool DefersEditLayout() const;
  // Whether the cells that follow this template take their records' texts
  // as read: what a text goes through depends on the column alone here.
  bool FollowersTakeTextAlone() const;
  // The held editor layout moved with its origin to the cell's bounds.
  void MoveEditLayoutToBounds();
  // RecordChanged's part past the view's questions: the cell's state for
  // its last record dropped, the new record's properties taken.
  void TakeNewRecord();
  // The template's way of a kept layout: moved to Rect, its parameters
  // taken, its text awaited (see FollowsAt).
  void FollowWhole(const TgwGridTableDataCellViewInfo& Template, const TRect& Rect,
                   Integer RecordIndex);
  // FollowWhole's part past the bounds and parameters.
  void KeepLayoutAwaitingText(Integer RecordIndex);
  void MakeEditViewInfo() const {
    if (FEditViewInfoToMake) MakeEditViewInfoNow();
  }
  void MakeEditViewInfoNow() const;
  TClass EditViewInfoClass() const;
  // Kept, copied or made anew, then the cell's text from it.
  void LayOutEditor(String* Text = nullptr);

  // By size, the one-byte fields first: they fill the end of the base's
  // fields (one per cell).
  bool FEditLayoutKeepable = false;
  bool FKeptEditLayout = false;
  // The editor view info was never laid out; another fresh one of equal
  // inputs may copy its first layout.
  bool FFreshEditLayout = false;
  bool FCopiedEditLayout = false;
  bool FEditLayoutTemplate = false;
  bool FPlainLayoutTemplate = false;
  bool FFollowedPlainLayout = false;
  // Set on a plain template of a shift (see FollowersTakeTextAlone).
  bool FFollowersTakeText = false;
  // Laid out but for its text, which the placing reads later.
  bool FTextAwaited = false;
  bool FEditLayoutDeferred = false;
  bool FWasFocusedBeforeClick = false;
  // While placed after a fresh template (see FollowsFreshAt).
  bool FFollowsFresh = false;
  TgwCustomGridTableItem* FItem;
  TgwCustomEditProperties* FProperties;
  mutable std::unique_ptr<TgwCustomEditViewInfo> FEditViewInfo;
  // The class of the editor view info not made yet (see EditViewInfo).
  mutable TClass FEditViewInfoToMake = nullptr;
  // The inputs of the editor layout held, when it may be kept.
  TEditLayoutInputs FEditLayoutInputs;
  // The template followed by the layout under way (see CalculateCell).
  TgwGridTableDataCellViewInfo* FPlainTemplate = nullptr;
};

using TgwGridTableDataCellViewInfoClass = TClassOf<TgwGridTableDataCellViewInfo>;

// One record's layout: bounds, expand button and focus rectangle; its
// height is kept in the view info cache.
class TgwCustomGridRecordViewInfo : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TgwCustomGridRecordViewInfo, TgwCustomGridViewCellViewInfo)

public:
  using TCreateArgs = std::tuple<TgwCustomGridRecordsViewInfo*, TgwCustomGridRecord*>;

  TgwCustomGridRecordViewInfo(TgwCustomGridRecordsViewInfo* ARecordsViewInfo,
                              TgwCustomGridRecord* ARecord);
  ~TgwCustomGridRecordViewInfo() override;

  TgwCustomGridRecordsViewInfo* RecordsViewInfo() const { return FRecordsViewInfo; }
  TgwCustomGridTableViewInfo* TableViewInfo() const;
  TgwCustomGridTableView* TableView() const;
  TgwCustomGridRecord* GridRecord() const { return FRecord; }
  const TRect& ExpandButtonBounds() const { return FExpandButtonBounds; }
  bool Expanded() const { return FExpanded; }
  bool Selected();
  bool IsCalculated() const { return FCalculated; }

  virtual void CalculateAt(Integer Left, Integer Top);
  // Calculated again where it stands (its state may have changed).
  void Refresh();
  // The same after the focus came to or left the record and nothing else of
  // it changed, when the view had laid out RecordLayouts records: nothing
  // when it was laid out since, else where the record allows it only the
  // cells the focus draws otherwise (see RestyleCells).
  void RefreshFocus(std::uint64_t RecordLayouts);
  // RefreshFocus for this record, which the focus left, and Focused, which
  // it came to, at once, where both records allow it: their cells trade
  // their looks where the view draws them alike (see TradeCellLooksWith),
  // the others are restyled, and both count as laid out for the new focus.
  // False, with nothing changed, where either record must go its own way.
  bool TradeFocusWith(TgwCustomGridRecordViewInfo& Focused, std::uint64_t RecordLayouts);
  // Whether it may show Record (of its own class) in place of a new record
  // view info when the view scrolls: only kinds that keep nothing else of
  // their record say so, and only while nothing holds them.
  virtual bool CanShowRecord(TgwCustomGridRecord* /*Record*/) const { return false; }
  // Shows Record from now on, as one made for it would; calculated before
  // it is used.
  virtual void ShowRecord(TgwCustomGridRecord* Record);
  virtual bool ShowsExpandButton() const { return true; }
  virtual void AfterRecordsPaint() {}
  virtual bool HasMultiLineCells() const { return false; }
  virtual void GetBackgroundBounds(TRect& Rect) const { GetContentBounds(Rect); }
  virtual void GetContentBounds(TRect& Rect) const { Rect = Bounds(); }
  virtual void GetExpandButtonHitBounds(TRect& Rect) const { Rect = {}; }
  virtual void GetFocusRectBounds(TRect& Rect) const { Rect = Bounds(); }
  virtual bool HideFocusRectOnExit() const;
  virtual bool ShowsRecordFocusRect() const;
  virtual bool AcceptsClickHitTest(TgwCustomGridHitTest* HitTest) const;
  virtual bool ShowsDetail(TgwCustomGridView* /*View*/) const { return false; }
  virtual void ScrollFinished(bool /*Value*/) {}
  // A plain click focuses and selects the record; answers whether the
  // view still exists (a double click answers True at once).
  virtual bool RecordClicked(TShiftState Shift);
  virtual void GetCellBoundsFor(TObject* Object, TRect& Rect) const;
  virtual void GetObjectBounds(TObject* /*Object*/, TRect& Rect) const { Rect = {}; }
  virtual bool HasFocusableCells() const { return false; }
  virtual bool IsPartiallyVisible() const { return false; }
  // While its cells are laid out: its record is drawn like any other of its
  // class and parity that is neither focused, selected nor edited, and the
  // mouse is away, so its cells lay out as those records' cells do.
  bool LaysOutPlainCells() const { return FPlainCells; }
  // The data cells, for painters and the record's repaints.
  virtual Integer CellCount() const { return 0; }
  virtual TgwGridTableDataCellViewInfo* Cells(Integer /*Index*/) const { return nullptr; }
  // The record's cell of Item, nil when it has none.
  TgwGridTableDataCellViewInfo* CellOfItem(const TgwCustomGridTableItem* Item) const;
  // Whether a cell was laid out at once while the records were placed (not
  // left to the column walk): the walk measures its new texts afterwards.
  bool HoldsTextsLaidOutAtOnce() const { return FTextsLaidOutAtOnce; }
  void SetTextsLaidOutAtOnce(bool Value) { FTextsLaidOutAtOnce = Value; }

  TgwCanvas* Canvas() const override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  void InitHitTest(TgwCustomGridHitTest* HitTest) override;
  TgwCustomGridHitTest* GetHitTest(const TPoint& P) override;
  TBitmap* BackgroundBitmap() const override;
  bool MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift) override;
  TgwCustomGridCellPainterClass PainterClass() const override;
  void Offset(Integer DX, Integer DY) override;

protected:
  virtual void CalculateExpandButtonBounds(TRect& Rect) = 0;
  virtual bool ComputeSelected();
  // The record's width and height before the cache.
  virtual Integer CalculateRecordWidth() { return 0; }
  virtual Integer CalculateRecordHeight() { return 0; }
  Integer CalculateHeight() override;
  Integer CalculateWidth() override { return CalculateRecordWidth(); }
  TgwCustomGridTableViewInfoCacheItem* CacheItem() const;
  void SetPlainCells(bool Value) { FPlainCells = Value; }
  // After a focus change, where the record stands: lays out again the
  // cells whose look the focus changes, and false (having changed nothing)
  // when the record must be laid out whole.
  virtual bool RestyleCells() { return false; }
  // RestyleCells for this record and Focused (see TradeFocusWith), each
  // pair of cells of a column trading their looks where they can.
  virtual bool TradeCellLooksWith(TgwCustomGridRecordViewInfo& /*Focused*/) { return false; }

private:
  // Refresh, or RefreshFocus when FocusOnly.
  void RefreshWith(bool FocusOnly);

  TgwCustomGridRecordsViewInfo* FRecordsViewInfo;
  TgwCustomGridRecord* FRecord;
  // The record had a view info already: this one never clears its link.
  bool FRecordHadViewInfo;
  TRect FExpandButtonBounds{};
  bool FExpanded = false;
  bool FSelected = false;
  bool FSelectedValid = false;
  bool FCalculated = false;
  bool FPlainCells = false;
  bool FTextsLaidOutAtOnce = false;
  // The view's count of record layouts at this one's last.
  std::uint64_t FLayoutNumber = 0;
};

using TgwCustomGridRecordViewInfoClass = TClassOf<TgwCustomGridRecordViewInfo>;

class TgwCustomGridRecordsPainter;
using TgwCustomGridRecordsPainterClass = TClassOf<TgwCustomGridRecordsPainter>;

// The record view infos of the shown records, from the first record index
// down (or up), made on first use and shifted by whole records in place.
class TgwCustomGridRecordsViewInfo : public TObject {
  GW_CLASS(TgwCustomGridRecordsViewInfo, TObject)

public:
  using TCreateArgs = std::tuple<TgwCustomGridTableViewInfo*>;

  explicit TgwCustomGridRecordsViewInfo(TgwCustomGridTableViewInfo* AViewInfo);
  ~TgwCustomGridRecordsViewInfo() override;

  TgwCustomGridTableViewInfo* ViewInfo() const { return FViewInfo; }
  TgwCustomGridTableView* TableView() const;
  const TRect& Bounds() const { return FBounds; }
  const TRect& ContentBounds() const { return FContentBounds; }
  Integer VisibleCount() const { return FVisibleCount; }
  TBitmap* BackgroundBitmap() const { return FBackgroundBitmap; }
  Integer ItemsOffset() const { return FItemsOffset; }
  // The record view infos made so far (position 0: the first shown record).
  Integer Count() const { return Integer(FItems.size()); }
  TgwCustomGridRecordViewInfo* Items(Integer Position) const {
    return FItems.at(size_t(Position)).get();
  }
  // The record view info at Position, made on first use; nil beyond the
  // records.
  TgwCustomGridRecordViewInfo* ItemAt(Integer Position);
  // The largest number of positions the records allow.
  Integer MaxCount() const;
  // Frees the record view infos from Position on.
  void ForgetFrom(Integer Position);
  Integer RecordIndexOf(Integer Position) const;
  Integer PositionOf(Integer RecordIndex) const;
  bool CalculatesDown() const;
  Integer FirstRecordIndex() const;
  // How many record view infos were made since the view info was made, and
  // how many of those that scrolled out showed a record that scrolled in.
  Integer CreatedCount() const { return FCreatedCount; }
  Integer ReusedCount() const { return FReusedCount; }

  virtual void AfterCalculate();
  virtual void BeforeCalculate();
  virtual void RecordViewInfoChanged();
  virtual void AfterOffset() {}
  virtual void ResetIncSearchCell() { FIncSearchCellValid = false; }
  virtual void CalculateBounds();
  virtual void GetBounds(TRect& Rect) const;
  virtual void GetContentBounds(TRect& Rect) const { Rect = FBounds; }
  TgwGridTableDataCellViewInfo* IncSearchCell();
  virtual void ResetVisibleCount() { FVisibleCount = 0; }
  virtual void GetCellBackgroundBounds(TgwGridTableCellViewInfo* Cell, TRect& Rect) const;
  virtual bool IsCellMultiLine() const { return AutoHeightRecords(); }
  virtual bool AutoHeightCells() const { return IsCellMultiLine(); }
  virtual bool AutoHeightRecords() const;
  virtual TBitmap* GetBackgroundBitmap() const;
  virtual Integer RecordLeft(Integer Position) const = 0;
  virtual Integer RecordSize() const = 0;
  virtual Integer RecordTop(Integer Position) const = 0;
  bool IsEmpty() const { return FItems.empty(); }
  virtual void OffsetRecordAt(Integer Position, Integer Offset) = 0;
  void NotifyRecordsPainted();
  void NotifyScrollFinished(bool Value);
  virtual TgwCustomGridRecordsPainterClass PainterClass() const;
  virtual bool CanOffset(Integer Distance) const;
  virtual Integer GetOffsetPixels(Integer Distance) const { return Distance; }
  virtual TgwCustomGridHitTest* HitTestAt(const TPoint& P);
  TgwCustomGridRecordViewInfo* FindRecordViewInfo(const TgwCustomGridRecord* Record) const;
  virtual bool IsItemCellMultiLine(TgwCustomGridTableItem* /*Item*/) const { return false; }
  // During a layout pass, the content parameters a data cell of Item worked
  // out for a record of that class and parity (nil when none yet or when no
  // pass runs); cells not drawn selected whose item no event styles share
  // them.
  const TgwViewParams* SharedContentParams(TgwCustomGridTableItem* Item,
                                           TgwCustomGridRecord* Record);
  void ShareContentParams(TgwCustomGridTableItem* Item, TgwCustomGridRecord* Record,
                          const TgwViewParams& Params);
  bool SharesContentParams() const { return FLayoutPasses > 0; }
  // The styles' ContentVariesByRecord for Item, asked once a layout pass.
  bool ContentVariesByRecord(TgwCustomGridTableItem* Item);
  // The parity a record's cells are laid out and shared by: none (even)
  // while a pass runs in which parity changes nothing of the content.
  bool OddKeyOf(const TgwCustomGridRecord* Record) const;
  // During a layout pass, the data cells whose fresh editor layout the
  // fresh cells of the same inputs after them copy (see the data cell).
  const std::vector<TgwGridTableDataCellViewInfo*>& EditLayoutTemplates() const {
    return FEditLayoutTemplates;
  }
  void AddEditLayoutTemplate(TgwGridTableDataCellViewInfo* Cell);
  void ForgetEditLayoutTemplate(TgwGridTableDataCellViewInfo* Cell);
  // While records shift: the first kept cell of Item in a plain record of
  // Record's class and parity this pass (see the data cell); in a new
  // layout the first fresh one; nil when none. Forgotten when the pass's
  // deferred layouts are done or dropped.
  TgwGridTableDataCellViewInfo* PlainLayoutTemplate(const TgwCustomGridTableItem* Item,
                                                    const TgwCustomGridRecord* Record) const;
  void AddPlainLayoutTemplate(TgwGridTableDataCellViewInfo* Cell);
  // A plain template of the last shift, kept for the next one while the
  // view's settings stand (a full calculation drops them all): the inputs
  // its layout was made for and the parameters its followers took.
  struct TKeptPlainTemplate {
    const TgwCustomGridTableItem* Item;
    TClass RecordClass;
    bool Odd;
    TgwGridTableDataCellViewInfo::TEditLayoutInputs Inputs;
    TgwCustomGridCellViewInfo::THeldParams Params;
  };
  const TKeptPlainTemplate* KeptPlainTemplate(const TgwCustomGridTableItem* Item,
                                              const TgwCustomGridRecord* Record) const;
  void ForgetPlainLayoutTemplate(TgwGridTableDataCellViewInfo* Cell);
  // From here on the fresh plain text cells of rows being placed leave
  // their editor layouts to LayOutDeferredEditLayouts, which lays them out
  // a column at a time.
  void BeginDeferringEditLayouts();
  bool DefersEditLayouts() const { return FDefersEditLayouts; }
  void DeferEditLayout(TgwGridTableDataCellViewInfo* Cell);
  void ForgetDeferredEditLayout(TgwGridTableDataCellViewInfo* Cell);
  // The same while rows are placed, for a cell laid out at once after all.
  void TakeBackDeferredEditLayout(TgwGridTableDataCellViewInfo* Cell);
  // A cell whose layout followed its template whole (records shifting, or
  // a new layout's fresh cell) waits for its record's text;
  // LayOutDeferredEditLayouts reads the texts of those cells a column at a
  // time and hands each its own.
  void AwaitText(TgwGridTableDataCellViewInfo* Cell, Integer RecordIndex) {
    // A row's cells come in its column order: the column after the last
    // one's, or the first after the last column, is most often the cell's
    // (inline: asked for every cell a shift moves).
    if (FNextAwaitedColumn == FAwaitedTexts.size()) FNextAwaitedColumn = 0;
    if (FNextAwaitedColumn >= FAwaitedTexts.size() ||
        FAwaitedTexts[FNextAwaitedColumn].Item != Cell->Item())
      FindAwaitedColumn(Cell->Item());
    TAwaitedColumn& Awaited = FAwaitedTexts[FNextAwaitedColumn++];
    Awaited.Cells.push_back(Cell);
    Awaited.Records.push_back(RecordIndex);
  }
  void ForgetAwaitedText(TgwGridTableDataCellViewInfo* Cell);
  // Lays the deferred editors out, a column at a time; in a new layout it
  // measures each cell's new text just after its layout, while the cell is
  // cached.
  void LayOutDeferredEditLayouts();
  // The placing failed: the deferred cells stay as they are.
  void DropDeferredEditLayouts();
  // Whether a cell may hold a text not measured yet that the painter
  // measures before drawing any: its editor was laid out since the painter
  // last measured the new texts of every cell.
  bool MayHoldNewTexts() const { return FMayHoldNewTexts; }
  // An editor layout a cell gave up when the focus moved, kept for the
  // other record of the move (one an item, until the next layout pass).
  void GiveRestyleSpare(const TgwCustomGridTableItem* Item,
                        const TgwGridTableDataCellViewInfo::TEditLayoutInputs& Inputs,
                        std::unique_ptr<TgwCustomEditViewInfo> Layout);
  // The layout given up for Item that was made for Inputs (its bounds
  // aside), and the bounds it was made at; nil when none.
  std::unique_ptr<TgwCustomEditViewInfo>
  TakeRestyleSpare(const TgwCustomGridTableItem* Item,
                   const TgwGridTableDataCellViewInfo::TEditLayoutInputs& Inputs, TRect& Bounds);
  void NoteNewText(TgwCustomGridRecordViewInfo* Record);
  void NewTextsMeasured() { FMayHoldNewTexts = false; }
  // The new texts of cells laid out again since the flag above was
  // HeldNewTexts (a record laid out alone, a shift) are left to their
  // draws, which measure each with the shaper look-up the draw makes
  // anyway: the painter need not walk the cells for them.
  void LeaveNewTextsToDraws(bool HeldNewTexts) { FMayHoldNewTexts = HeldNewTexts; }
  // Whether records are shifting (a scroll by whole records), the only
  // layout in which nothing but the records shown changes.
  bool ShiftsRecords() const { return FShifting; }
  void Calculate();
  // Drops every record view info (the records or items are about to go).
  void ForgetAll();
  virtual void OffsetRecords(Integer Distance);
  virtual void OffsetBy(Integer DX, Integer DY);

protected:
  virtual TgwGridTableDataCellViewInfo* FindIncSearchCell() const;
  void SetVisibleCount(Integer Value) { FVisibleCount = Value; }

private:
  // A record view info that scrolled out and may show Record; nil when none.
  std::unique_ptr<TgwCustomGridRecordViewInfo> TakeLeavingFor(TgwCustomGridRecord* Record);
  void MoveLeaving(size_t From, size_t To);
  void ForgetPlainLayoutTemplates();
  // The texts of the deferred cells [Begin, End) of one column that read
  // their record's cell text, in one call of the data controller.
  void ReadDeferredTexts(size_t Begin, size_t End);
  // Measured: whether every new text of the pass was measured so far; a
  // new layout's awaited cells are measured as they take their texts.
  void TakeAwaitedTexts(TgwNewCellTextMeasurer& Measurer, bool& Measured);
  void ForgetAwaitedTexts();
  // False once a cell's text was left to the painter.
  bool MeasureTextsLaidOutAtOnce(TgwNewCellTextMeasurer& Measurer);
  static bool MeasureNewTextsIn(TgwCustomGridRecordViewInfo* Record,
                                TgwNewCellTextMeasurer& Measurer);

  TgwCustomGridTableViewInfo* FViewInfo;
  std::vector<std::unique_ptr<TgwCustomGridRecordViewInfo>> FItems;
  TRect FBounds{};
  TRect FContentBounds{};
  Integer FVisibleCount = 0;
  TBitmap* FBackgroundBitmap = nullptr;
  Integer FItemsOffset = 0;
  Integer FCreatedCount = 0;
  Integer FReusedCount = 0;
  // While the records shift: the record view infos that left the list.
  std::vector<std::unique_ptr<TgwCustomGridRecordViewInfo>> FLeaving;
  size_t FLeavingFrom = 0; // FLeaving's holes before it
  TgwGridTableDataCellViewInfo* FIncSearchCell = nullptr;
  bool FIncSearchCellValid = false;
  struct TSharedContentParams {
    TgwCustomGridTableItem* Item;
    TClass RecordClass;
    bool Odd;
    TgwViewParams Params;
  };
  // What one item's cells share in a pass, at the item's index: asked for
  // every cell, found without a search.
  struct TItemShares {
    TgwCustomGridTableItem* Item = nullptr;
    signed char Varies = -1; // unknown
    std::optional<TSharedContentParams> ByParity[2];
  };
  TItemShares* SharesOf(TgwCustomGridTableItem* Item);
  Integer FLayoutPasses = 0;
  bool FContentVariesByParity = true;
  std::vector<TItemShares> FItemShares;
  // Shares of other record classes than the first of a parity.
  std::vector<TSharedContentParams> FSharedContentParams;
  std::vector<TgwGridTableDataCellViewInfo*> FEditLayoutTemplates;
  struct TRestyleSpare {
    const TgwCustomGridTableItem* Item;
    TgwGridTableDataCellViewInfo::TEditLayoutInputs Inputs;
    std::unique_ptr<TgwCustomEditViewInfo> Layout;
  };
  std::vector<TRestyleSpare> FRestyleSpares;
  // Keyed when added (a template shows one record for its pass); looked
  // up from where the last one was found, since the cells of a row ask for
  // their columns in the order the templates came.
  struct TPlainLayoutTemplate {
    const TgwCustomGridTableItem* Item;
    TClass RecordClass;
    bool Odd;
    TgwGridTableDataCellViewInfo* Cell;
  };
  std::vector<TPlainLayoutTemplate> FPlainLayoutTemplates;
  mutable size_t FPlainLayoutTemplateHint = 0;
  // The templates of the last shift and the view's settings version then.
  void KeepPlainTemplates();
  std::vector<TKeptPlainTemplate> FKeptPlainTemplates;
  UInt64 FKeptPlainTemplatesVersion = 0;
  std::vector<TgwGridTableDataCellViewInfo*> FDeferredEditLayouts;
  // The deferred cells' texts read a column at a time, beside them, and
  // whether a cell's was read; the records and texts of one column.
  std::vector<String> FDeferredTexts;
  std::vector<char> FDeferredTextRead;
  std::vector<Integer> FColumnRecords;
  std::vector<String> FColumnTexts;
  // The cells awaiting their texts, by column in the order their first
  // cells came, each column's in row order with their records (a cell
  // forgotten leaves nil; the item only tells the columns apart: it may be
  // gone by the next shift).
  struct TAwaitedColumn {
    const TgwCustomGridTableItem* Item;
    std::vector<TgwGridTableDataCellViewInfo*> Cells;
    std::vector<Integer> Records;
  };
  std::vector<TAwaitedColumn> FAwaitedTexts;
  size_t FNextAwaitedColumn = 0;
  // Points FNextAwaitedColumn at Item's column, added when it has none.
  void FindAwaitedColumn(const TgwCustomGridTableItem* Item);
  bool FDefersEditLayouts = false;
  bool FShifting = false;
  bool FMayHoldNewTexts = false;
  // FMayHoldNewTexts when the records' placing began.
  bool FHeldNewTexts = false;
  // Some record holds texts laid out at once in this placing.
  bool FTextsLaidOutAtOnce = false;
};

using TgwCustomGridRecordsViewInfoClass = TClassOf<TgwCustomGridRecordsViewInfo>;

// A strip docked at the top (0) or bottom (1) of the view; the parts of
// one edge stand from that edge inward in list order.
class TgwCustomGridPartViewInfo : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TgwCustomGridPartViewInfo, TgwCustomGridViewCellViewInfo)

public:
  using TCreateArgs = std::tuple<TgwCustomGridTableViewInfo*>;

  explicit TgwCustomGridPartViewInfo(TgwCustomGridTableViewInfo* AViewInfo);
  ~TgwCustomGridPartViewInfo() override;

  TgwCustomGridTableViewInfo* TableViewInfo() const;
  Integer PartHeight() const { return FHeight; }
  Integer PartIndex() const;
  void SetPartIndex(Integer Value);
  virtual void CalculateBounds(TRect& Rect);
  virtual void ResetBounds();
  virtual void CalculatePart();
  virtual Integer DockingEdge() const = 0;
  virtual bool IsFullWidth() const = 0;
  // Moves sideways with the data (the view info shifts it by its scroll
  // position).
  virtual bool ScrollsHorizontally() const { return false; }
  // The width of a part that does not span the view: the client width.
  virtual Integer PartWidth() const;
  // False: made by a part of the layout (a group footer), not stacked.
  virtual bool InParts() const { return true; }
  virtual bool IsVisibleHook() const = 0;
  // Calculated when visible, else reset.
  void CalculateOrReset();
  // Laid out again in the same pass once the scroll bars took or gave back
  // room: the client's width or bottom may differ, nothing else.
  virtual void FitToClient() { CalculateOrReset(); }

  TgwCustomGridCellPainterClass PainterClass() const override;

private:
  Integer FHeight = 0;
};

// The area of the view's navigator, beside the horizontal scroll bar: the
// navigator's buttons, then its offset up to the bar. The mouse goes on to
// the buttons.
class TgwNavigatorSiteViewInfo : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TgwNavigatorSiteViewInfo, TgwCustomGridViewCellViewInfo)

public:
  using TCreateArgs = std::tuple<TgwCustomGridTableViewInfo*>;

  explicit TgwNavigatorSiteViewInfo(TgwCustomGridTableViewInfo* AViewInfo);
  TgwCustomGridTableViewInfo* TableViewInfo() const;
  Integer SiteHeight() const;
  Integer SiteWidth() const;
  bool IsSiteVisible() const;

  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;
  bool MouseDown(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift) override;
  bool MouseMove(TgwCustomGridHitTest* HitTest, TShiftState Shift) override;
  bool MouseUp(TgwCustomGridHitTest* HitTest, TMouseButton Button, TShiftState Shift) override;
  void MouseLeft() override;

protected:
  void GetViewParams(TgwViewParams& Params) override;
};

using TgwNavigatorSiteViewInfoClass = TClassOf<TgwNavigatorSiteViewInfo>;

// The whole table-like view: parts, records, the navigator's site and the
// "no data" text.
class TgwCustomGridTableViewInfo : public TgwCustomGridViewInfo {
  GW_CLASS(TgwCustomGridTableViewInfo, TgwCustomGridViewInfo)

public:
  explicit TgwCustomGridTableViewInfo(TgwCustomGridView* AGridView);
  ~TgwCustomGridTableViewInfo() override;

  TgwCustomGridTableView* TableView() const;
  TgwCustomGridRecordsViewInfo* RecordsViewInfo() const { return FRecordsViewInfo.get(); }
  TgwNavigatorSiteViewInfo* NavigatorSiteViewInfo() const { return FNavigatorSite.get(); }
  // The navigator's buttons; kept while the view info lives.
  TgwNavigatorViewInfo* NavigatorViewInfo() const { return FNavigatorViewInfo.get(); }
  // The buttons' width at the site's height, as last measured.
  Integer NavigatorWidth() const { return FNavigatorWidth; }
  // The buttons take their enabled states again (those that changed
  // repaint); a new width lays the view out again.
  void RefreshNavigator();
  TgwGridFilterViewInfo* FilterViewInfo() const { return FFilterViewInfo.get(); }
  Integer PartCount() const { return Integer(FParts.size()); }
  TgwCustomGridPartViewInfo* Parts(Integer Index) const { return FParts.at(size_t(Index)); }
  bool CalculateDown() const { return FCalculateDown; }
  void SetCalculateDown(bool Value) { FCalculateDown = Value; }
  // -1: the data controller's top row.
  Integer FirstRecordIndex() const;
  void SetFirstRecordIndex(Integer Value) { FFirstRecordIndex = Value; }
  // A cell's mouse handler runs: recalculations now must keep it alive.
  bool InCellMouseEvent() const { return FCellMouseEvents > 0; }
  void BeginCellMouseEvent() { ++FCellMouseEvents; }
  void EndCellMouseEvent() { --FCellMouseEvents; }

  void CreateViewInfos() override;
  void DestroyViewInfos(bool Recreating) override;
  void GetClientBounds(TRect& Rect) const override;
  TgwCustomGridHitTest* HitTestAtPoint(const TPoint& P) override;
  // The bar starts right of the navigator's site.
  void AdjustHorzScrollBarBounds(TRect& Rect) const override;

  // The site's left part, as wide as the navigator's buttons.
  virtual void GetNavigatorSiteBoundsWide(TRect& Rect) const;
  virtual void AfterOffsetRecords();
  virtual void BeforeOffsetRecords();
  virtual void GetPartBounds(TgwCustomGridPartViewInfo* Part, TRect& Rect) const;
  virtual Integer NavigatorOffset() const;
  virtual void GetNavigatorBounds(TRect& Rect) const;
  virtual void GetNoDataInfoText(String& Text) const;
  virtual void GetNoDataInfoTextBounds(TRect& Rect) const;
  virtual void GetNoDataInfoTextParams(TgwViewParams& Params);
  virtual bool ShowsNoDataInfoText() const;
  virtual Integer GetPartsHeight(bool WithIndent) const;
  virtual void GetScrollableArea(TRect& Rect) const;
  virtual void OffsetRecords(Integer Distance);
  virtual void OffsetBy(Integer DX, Integer DY);
  virtual bool CanOffsetView(Integer /*Distance*/, Integer /*DX*/, Integer /*DY*/) const {
    return true;
  }
  virtual bool CanOffsetRecords(Integer Distance) const;
  // Shifts the painted records (by whole records, or by pixels when
  // Distance is 0) or, when the view cannot, lays it out again.
  virtual void DoOffset(Integer Distance, Integer DX, Integer DY);
  virtual Integer GetRecordScrollSize(Integer Distance) const { return Distance; }
  virtual Integer GetRecordsOffset() const { return 0; }

protected:
  virtual TgwCustomGridRecordsViewInfoClass RecordsViewInfoClass() const = 0;
  virtual TgwNavigatorSiteViewInfoClass NavigatorSiteViewInfoClass() const;
  virtual TClassOf<TgwGridFilterViewInfo> FilterViewInfoClass() const;
  // Every part in list order, before the records. Refit: again in the same
  // pass, after the scroll bars changed the client (FitToClient).
  virtual void CalculateParts(bool Refit);
  void Calculate() override;

private:
  friend class TgwCustomGridPartViewInfo;

  std::vector<TgwCustomGridPartViewInfo*> FParts;
  Integer MeasureNavigatorWidth();

  std::unique_ptr<TgwNavigatorSiteViewInfo> FNavigatorSite;
  std::unique_ptr<TgwNavigatorViewInfo> FNavigatorViewInfo;
  Integer FNavigatorWidth = 0;
  std::unique_ptr<TgwGridFilterViewInfo> FFilterViewInfo;
  std::unique_ptr<TgwCustomGridRecordsViewInfo> FRecordsViewInfo;
  bool FCalculateDown = true;
  Integer FFirstRecordIndex = -1;
  Integer FCellMouseEvents = 0;
};

// Per-record values kept between calculations.
class TgwCustomGridTableViewInfoCacheItem : public TgwCustomGridViewInfoCacheItem {
  GW_CLASS(TgwCustomGridTableViewInfoCacheItem, TgwCustomGridViewInfoCacheItem)

public:
  using TgwCustomGridViewInfoCacheItem::TgwCustomGridViewInfoCacheItem;
  void ResetValues(bool KeepMasterSizes) override;
  bool IsHeightAssigned() const { return FHeightAssigned; }
  Integer Height() const { return FHeight; }
  void SetHeight(Integer Value);
  TgwCustomGridRecord* GridRecord() const;

private:
  Integer FHeight = 0;
  bool FHeightAssigned = false;
};

class TgwCustomGridTableViewInfoCache : public TgwCustomGridViewInfoCache {
  GW_CLASS(TgwCustomGridTableViewInfoCache, TgwCustomGridViewInfoCache)

public:
  using TgwCustomGridViewInfoCache::TgwCustomGridViewInfoCache;

protected:
  TgwCustomGridViewInfoCacheItemClass ItemClass(Integer Index) const override;
};
