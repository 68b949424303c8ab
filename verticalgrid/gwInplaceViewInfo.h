#pragma once
// What an editing control computes once per layout change and paints from:
// the control's view info (client rectangle, colours, every edit cell), the
// edit cell (its rectangles, value, properties and editor image), the
// painter that only reads them, and the control's styles.

#include <memory>
#include <vector>

#include "core/gwLookAndFeelPainters.h"
#include "core/gwStyles.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwEditStyles.h"
#include "platform/graphics/GraphicsFwd.h"
#include "platform/rtl/Variants.h"
#include "verticalgrid/gwVerticalGridFwd.h"

class TgwCanvas;

class TgwCustomControlViewInfo : public TObject {
  GW_CLASS(TgwCustomControlViewInfo, TObject)

public:
  using TCreateArgs = std::tuple<TgwEditingControl*>;

  // Makes the painter of the control's class.
  explicit TgwCustomControlViewInfo(TgwEditingControl* AControl);
  // The controller forgets its hit and hot state; the cells belong to
  // whoever made them.
  ~TgwCustomControlViewInfo() override;

  TgwEditingControl* Control() const { return FControl; }
  TgwCustomControlPainter* Painter() const { return FPainter.get(); }

  void Calculate();
  bool NeedsCalculation() const { return FNeedsCalculation; }
  // True while the cells are laid out: CellParams, the background's view
  // params resolved at the start of the pass, stand for every cell's.
  bool IsCalculating() const { return FCalculating; }
  const TgwViewParams& CellParams() const { return FCellParams; }
  void SetNeedsCalculation(bool Value) { FNeedsCalculation = Value; }
  // The view params are read again on the next calculation.
  void RequestViewParamsUpdate() { FViewParamsPending = true; }
  // True: the control lays itself out again; False: the client area is
  // repainted.
  virtual void Invalidate(bool ARecalculate);

  TgwEditCellViewInfo* AddCell(TClassOf<TgwEditCellViewInfo> ACellClass,
                               TgwCustomInplaceEditContainer* AOwner);
  void RemoveCell(TgwEditCellViewInfo* ACell);
  Integer CellCount() const { return Integer(FCells.size()); }
  TgwEditCellViewInfo* Cells(Integer AIndex) const { return FCells.at(std::size_t(AIndex)); }
  // A container leaves the control: its cells go.
  virtual void ForgetContainer(TgwCustomInplaceEditContainer* AContainer);

  const TRect& ClientRect() const { return FClientRect; }
  Integer DefaultEditHeight() const { return FDefaultEditHeight; }
  const TgwViewParams& ViewParams() const { return FViewParams; }
  const TgwViewParams& SelectionParams() const { return FSelectionParams; }
  TBrush* BackgroundBrush() const { return FBackgroundBrush.get(); }
  TBrush* SelectionBrush() const { return FSelectionBrush.get(); }
  virtual void UpdateSelectionParams();

protected:
  virtual Integer CalculateDefaultEditHeight() = 0;
  virtual void UpdateDefaults();
  // Lays out the visible cells a container at a time (its column): the
  // container takes its properties, options and look once for all of them.
  virtual void CalculateCells();

private:
  // The visible cells of FCells ordered by container (the containers in
  // their order, each one's cells as in FCells), then those of no container.
  void OrderVisibleCellsByContainer();

  TgwEditingControl* FControl;
  std::unique_ptr<TgwCustomControlPainter> FPainter;
  std::vector<TgwEditCellViewInfo*> FCells;
  std::vector<TgwEditCellViewInfo*> FColumnCells;
  std::vector<Integer> FColumnStarts;
  bool FNeedsCalculation = false;
  bool FViewParamsPending = true;
  bool FCalculating = false;
  TRect FClientRect;
  Integer FDefaultEditHeight = 0;
  TgwViewParams FViewParams;
  TgwViewParams FCellParams;
  TgwViewParams FSelectionParams;
  std::unique_ptr<TBrush> FBackgroundBrush;
  std::unique_ptr<TBrush> FSelectionBrush;
};

class TgwCustomViewInfoItem : public TObject {
  GW_CLASS(TgwCustomViewInfoItem, TObject)

public:
  explicit TgwCustomViewInfoItem(TObject* AOwner) : FOwner(AOwner) {}

  TObject* Owner() const { return FOwner; }
  const TRect& DisplayRect() const { return FDisplayRect; }
  // The part of the display rectangle that is seen.
  const TRect& ClipRect() const { return FClipRect; }
  bool Visible() const { return FVisible; }
  TgwViewParams& ViewParams() { return FViewParams; }
  const TgwViewParams& ViewParams() const { return FViewParams; }

  virtual void SetBounds(const TRect& ARect, const TRect& AClip);
  void PlaceInClient(const TRect& ARect);
  virtual void DoCalculate() = 0;
  virtual TgwEditingControl* GetControl() const = 0;
  virtual bool IsTransparent() const;
  virtual void Assign(TgwCustomViewInfoItem* Source);

private:
  TObject* FOwner;
  TRect FDisplayRect;
  TRect FClipRect;
  bool FVisible = false;
  TgwViewParams FViewParams;
};

// A view info item that reacts to the mouse: it learns where the mouse is
// over it ((-1, -1) once it left) and may offer a hint.
class IgwHotTrackElement {
public:
  virtual ~IgwHotTrackElement() = default;
  // Where the hint goes for a mouse at APoint (client coordinates).
  virtual TPoint GetHintPoint(const TPoint& APoint) const = 0;
  // The hint at APoint; ABelowCursor: it goes below the cursor's picture.
  virtual bool GetHint(TgwCanvas* ACanvas, const TPoint& APoint, bool& ABelowCursor, TRect& ARect,
                       String& AText) = 0;
  virtual void UpdateHotTrackState(const TPoint& APoint) = 0;
};

class TgwEditCellViewInfo : public TgwCustomViewInfoItem, public IgwHotTrackElement {
  GW_CLASS(TgwEditCellViewInfo, TgwCustomViewInfoItem)

public:
  using TCreateArgs = std::tuple<TgwCustomInplaceEditContainer*>;

  explicit TgwEditCellViewInfo(TgwCustomInplaceEditContainer* AOwner);
  // The hit test forgets the cell.
  ~TgwEditCellViewInfo() override;

  TgwCustomInplaceEditContainer* EditContainer() const;
  const TRect& ContentRect() const { return FContentRect; }
  // Where the in-place editor goes.
  const TRect& EditRect() const { return FEditRect; }
  TgwBorders Borders() const { return FBorders; }
  void SetBorders(TgwBorders Value) { FBorders = Value; }
  Integer CellHeight() const { return FCellHeight; }
  void SetCellHeight(Integer Value) { FCellHeight = Value; }
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& AValue) { FValue = AValue; }
  // The value shown, read into the cell's own variant (its text is
  // rewritten in place).
  void ReadValue() { GetCellValue(FValue); }
  TgwCustomEditProperties* Properties() const { return FProperties; }
  void SetProperties(TgwCustomEditProperties* Value) { FProperties = Value; }
  TgwCustomEditViewInfo* EditViewInfo() const { return FEditViewInfo.get(); }
  void SetEditViewInfo(std::unique_ptr<TgwCustomEditViewInfo> Value);
  TgwCustomEditViewData* ViewData() const { return FViewData; }
  bool HasPrivateViewData() const { return FPrivateViewData != nullptr; }
  // Shares the item's view data, or owns one of its own.
  void UseViewData(TgwCustomEditViewData* AShared);
  void UsePrivateViewData(std::unique_ptr<TgwCustomEditViewData> AOwn);

  void SetBounds(const TRect& ARect, const TRect& AClip) override;
  void DoCalculate() override;
  TgwEditingControl* GetControl() const override;
  void Assign(TgwCustomViewInfoItem* Source) override;
  virtual bool NeedsHint(TgwCanvas* ACanvas, const TPoint& APoint, String& AText);
  // A cell's hint goes below the cursor at the mouse's point; buttons with
  // hot parts follow the mouse.
  TPoint GetHintPoint(const TPoint& APoint) const override { return APoint; }
  bool GetHint(TgwCanvas* ACanvas, const TPoint& APoint, bool& ABelowCursor, TRect& ARect,
               String& AText) override;
  void UpdateHotTrackState(const TPoint& APoint) override;
  virtual bool ChangeCellHeight(Integer AOld, Integer ANew);
  virtual void GetContentOffsets(TRect& AOffsets) const { AOffsets = {1, 1, 1, 1}; }
  virtual TgwEditButtonTransparency GetButtonTransparency() const;
  virtual void GetCellValue(Variant& AValue) const;
  virtual void GetViewParams(TgwViewParams& AParams) const;
  virtual bool IsFocusedCell() const;
  virtual Integer CellTextMaxLineCount() const;
  virtual Integer GetRecordIndex() const { return 0; }
  virtual TColor GetSelectionTextColor() const;
  virtual TColor GetSelectionColor() const;
  virtual Integer GetViewDataRecordIndex() const { return GetRecordIndex(); }
  // True: the cell lays itself out (DoCalculate) instead of taking what its
  // container's column pass takes once for all its cells. A class whose
  // answers differ from cell to cell of one container (options, view
  // params, buttons, content offsets, transparency) answers true.
  virtual bool CalculatesAlone() const { return false; }
  virtual bool CellAutoHeight() const;
  virtual bool CellEndEllipsis() const;
  virtual bool HasHotTrackParts() const;
  // True: the height changed and the caller lays the control out again.
  virtual bool Refresh(bool ARecalculate);
  void InvalidateCell(bool ARecalculate);
  // Drops the properties, view data and editor image it took from its item.
  void ForgetProperties();

private:
  TRect FContentRect;
  TRect FEditRect;
  TgwBorders FBorders;
  Integer FCellHeight = 0;
  Variant FValue;
  TgwCustomEditProperties* FProperties = nullptr;
  std::unique_ptr<TgwCustomEditViewInfo> FEditViewInfo;
  TgwCustomEditViewData* FViewData = nullptr;
  std::unique_ptr<TgwCustomEditViewData> FPrivateViewData;
};
using TgwEditCellViewInfoClass = TClassOf<TgwEditCellViewInfo>;

// Paints the control from its view info, into a bitmap when buffered.
class TgwCustomControlPainter : public TObject {
  GW_CLASS(TgwCustomControlPainter, TObject)

public:
  using TCreateArgs = std::tuple<TgwEditingControl*>;

  explicit TgwCustomControlPainter(TgwEditingControl* AControl);
  ~TgwCustomControlPainter() override;

  TgwEditingControl* Control() const { return FControl; }
  // Where the painting goes: the bitmap's canvas while painting buffered.
  TgwCanvas* Canvas() const { return FCanvas; }
  void Paint();
  bool Buffered() const { return FBitmap != nullptr; }
  void SetBuffered(bool Value);
  // Done: the handler painted the cell itself.
  bool DoCustomDraw(TgwEditCellViewInfo* AItem);
  virtual void DrawEditCell(TgwEditCellViewInfo* ACell, bool AExcludeFromClip);

protected:
  // Where the painting goes from now on (put back by the caller).
  void SetCanvas(TgwCanvas* Value) { FCanvas = Value; }
  virtual void BeforeCustomDraw(TgwEditCellViewInfo* AItem);
  virtual void AfterCustomDraw(TgwEditCellViewInfo* AItem);
  // Fills the client area; descendants paint their cells over it.
  virtual void DoPaint();

private:
  TgwEditingControl* FControl;
  TgwCanvas* FCanvas = nullptr;
  std::unique_ptr<TBitmap> FBitmap;
  std::unique_ptr<TgwCanvas> FBitmapCanvas;
  TgwViewParams FSavedParams;
};

using TgwOnGetContentStyleEvent = TEvent<void(TObject* Sender, TObject* AData, TgwStyle*& AStyle)>;

class TgwCustomControlStyles : public TgwStyles {
  GW_CLASS(TgwCustomControlStyles, TgwStyles)

public:
  static constexpr Integer ContentIndex = 0;
  static constexpr Integer BackgroundIndex = 1;
  static constexpr Integer InactiveIndex = 2;
  static constexpr Integer SelectionIndex = 3;

  explicit TgwCustomControlStyles(TPersistent* AOwner);
  ~TgwCustomControlStyles() override;
  void Assign(TPersistent* Source) override;
  TgwEditingControl* Control() const;

  TgwStyle* Background() const { return StyleOf(BackgroundIndex); }
  void SetBackground(TgwStyle* Value) { SetStyle(BackgroundIndex, Value); }
  TgwStyle* Content() const { return StyleOf(ContentIndex); }
  void SetContent(TgwStyle* Value) { SetStyle(ContentIndex, Value); }
  TgwStyle* Inactive() const { return StyleOf(InactiveIndex); }
  void SetInactive(TgwStyle* Value) { SetStyle(InactiveIndex, Value); }
  TgwStyle* Selection() const { return StyleOf(SelectionIndex); }
  void SetSelection(TgwStyle* Value) { SetStyle(SelectionIndex, Value); }
  TgwStyle* DefaultStyle() const { return FDefaultStyle.get(); }

  void DefaultViewParamsFor(Integer Index, TObject* AData, TgwViewParams& AParams) override;
  void GetBackgroundParams(TgwViewParams& AParams);
  // Selection while the control counts as focused, else Inactive.
  void GetSelectionParams(TgwViewParams& AParams);

  GW_EVENT_PROPERTY(TgwOnGetContentStyleEvent, OnGetContentStyle)
  // A style going stops the control's layout or paint under way.
  void StyleRemoved(TgwCustomStyle* AStyle) override;

protected:
  void StyleIndexChanged(Integer) override;

private:
  TgwStyle* StyleOf(Integer AIndex) const;

  std::unique_ptr<TgwStyle> FDefaultStyle;
  TgwOnGetContentStyleEvent FOnGetContentStyle;
};

// Combines up to ALastIndex + 1 styles in priority order: each value comes
// from the first style that assigns it, else from AStyles' defaults.
void gwResolveStylesViewParams(TgwStyles* AStyles, Integer AIndex, TObject* AData,
                               TgwViewParams& AParams, Integer ALastIndex,
                               TgwCustomStyle* const* AStyleArray);
