#pragma once
// The filter box: a strip at the top or bottom of a table-like view with
// the filter's text, a close button that clears the filter, a check box
// that switches it on and off, a drop-down button while filters used
// lately are offered, and a "Customize..." button for the filter builder.

#include <memory>
#include <vector>

#include "grid/gwGridCustomTableViewInfo.h"

class TgwCustomGridTableFiltering;
class TgwDataFilterCriteria;
class TgwGridFilterBox;
class TgwGridFilterButtonsViewInfo;
class TgwGridFilterViewInfo;

// A button of the filter box: pressed with the mouse captured, clicked on
// release, shown while the filter has conditions unless a kind says
// otherwise.
class TgwCustomGridFilterButtonViewInfo : public TgwCustomGridViewCellViewInfo {
  GW_CLASS(TgwCustomGridFilterButtonViewInfo, TgwCustomGridViewCellViewInfo)

public:
  using TCreateArgs = std::tuple<TgwGridFilterButtonsViewInfo*>;

  explicit TgwCustomGridFilterButtonViewInfo(TgwGridFilterButtonsViewInfo* AButtons);
  TgwGridFilterViewInfo* FilterViewInfo() const;
  virtual bool IsButtonVisible() const;
  virtual bool IsRightSide() const { return false; }
  // The size the button is laid out with.
  virtual TPoint NaturalSize() = 0;
  bool CaptureMouseOnPress() const override { return true; }
  bool HotTrack() const override { return true; }

protected:
  TgwDataFilterCriteria* Filter() const;
  void GetViewParams(TgwViewParams& Params) override;

private:
  TgwGridFilterButtonsViewInfo* FButtons;
};

using TgwCustomGridFilterButtonViewInfoClass = TClassOf<TgwCustomGridFilterButtonViewInfo>;

class TgwGridFilterCloseButtonViewInfo : public TgwCustomGridFilterButtonViewInfo {
  GW_CLASS(TgwGridFilterCloseButtonViewInfo, TgwCustomGridFilterButtonViewInfo)

public:
  using TgwCustomGridFilterButtonViewInfo::TgwCustomGridFilterButtonViewInfo;
  TPoint NaturalSize() override;
  void Click() override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;
};

class TgwGridFilterActivateButtonViewInfo : public TgwCustomGridFilterButtonViewInfo {
  GW_CLASS(TgwGridFilterActivateButtonViewInfo, TgwCustomGridFilterButtonViewInfo)

public:
  using TgwCustomGridFilterButtonViewInfo::TgwCustomGridFilterButtonViewInfo;
  bool Checked() const;
  TPoint NaturalSize() override;
  void Click() override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;
};

class TgwGridFilterCustomizeButtonViewInfo : public TgwCustomGridFilterButtonViewInfo {
  GW_CLASS(TgwGridFilterCustomizeButtonViewInfo, TgwCustomGridFilterButtonViewInfo)

public:
  using TgwCustomGridFilterButtonViewInfo::TgwCustomGridFilterButtonViewInfo;
  bool IsButtonVisible() const override;
  bool IsRightSide() const override { return true; }
  TPoint NaturalSize() override;
  void Click() override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;

protected:
  void GetText(String& S) override;
  TAlignment CalculateAlignmentHorz() const override { return taCenter; }
  TgwAlignmentVert CalculateAlignmentVert() const override { return vaCenter; }
};

// Offered while filters used lately are: its drop-down lists them.
class TgwGridFilterDropDownButtonViewInfo : public TgwCustomGridFilterButtonViewInfo {
  GW_CLASS(TgwGridFilterDropDownButtonViewInfo, TgwCustomGridFilterButtonViewInfo)

public:
  using TgwCustomGridFilterButtonViewInfo::TgwCustomGridFilterButtonViewInfo;
  bool IsButtonVisible() const override;
  bool IsRightSide() const override { return true; }
  bool CaptureMouseOnPress() const override { return false; }
  // The controller's drop-down of filters used lately.
  TgwCustomGridPopup* Popup() const override;
  bool OwnsPopup() const override { return true; }
  // The drop-down stays open while the filter box is laid out again.
  bool ClosePopupOnRelease() override { return false; }
  bool ClaimsPopup(TgwCustomGridPopup* APopup) const override;
  // From the filter text's left, so that the drop-down's lines start
  // under it, to the button's right.
  void PopupOwnerBounds(TRect& Rect) override;
  TPoint NaturalSize() override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;

protected:
  void StateChanged(TgwGridCellState PrevState) override;
};

// The filter box's buttons in their order: close and activate on the left,
// customize (outermost) and drop-down on the right.
class TgwGridFilterButtonsViewInfo : public TObject {
  GW_CLASS(TgwGridFilterButtonsViewInfo, TObject)

public:
  using TCreateArgs = std::tuple<TgwGridFilterViewInfo*>;

  explicit TgwGridFilterButtonsViewInfo(TgwGridFilterViewInfo* AFilterViewInfo);
  ~TgwGridFilterButtonsViewInfo() override;
  TgwGridFilterViewInfo* FilterViewInfo() const { return FFilterViewInfo; }
  Integer Count() const { return Integer(FButtons.size()); }
  TgwCustomGridFilterButtonViewInfo* Items(Integer Index) const {
    return FButtons.at(size_t(Index)).get();
  }
  TgwGridFilterDropDownButtonViewInfo* DropDownButton() const { return FDropDownButton; }
  // The room the visible buttons take on a side: each one's width and 4,
  // plus 4; 0 without any.
  Integer LeftWidth();
  Integer RightWidth();
  // The highest visible button and 8; 0 without any.
  Integer Height();
  // Lays the buttons out inside the box, 4 pixels apart and centred
  // vertically; the drop-down button stays 9 pixels right of the text.
  void Calculate(const TRect& Bounds);
  // A hidden box shows no button: none is measured for it.
  void Hide();
  TgwCustomGridHitTest* GetHitTest(const TPoint& P);

protected:
  virtual void CreateButtons();
  TgwCustomGridFilterButtonViewInfo* AddButton(TgwCustomGridFilterButtonViewInfoClass Class);

private:
  Integer SideWidth(bool RightSide);

  TgwGridFilterViewInfo* FFilterViewInfo;
  std::vector<std::unique_ptr<TgwCustomGridFilterButtonViewInfo>> FButtons;
  TgwGridFilterDropDownButtonViewInfo* FDropDownButton = nullptr;
};

using TgwGridFilterButtonsViewInfoClass = TClassOf<TgwGridFilterButtonsViewInfo>;

// The filter box as a part of the table view info.
class TgwGridFilterViewInfo : public TgwCustomGridPartViewInfo {
  GW_CLASS(TgwGridFilterViewInfo, TgwCustomGridPartViewInfo)

public:
  explicit TgwGridFilterViewInfo(TgwCustomGridTableViewInfo* AViewInfo);
  ~TgwGridFilterViewInfo() override;

  TgwGridFilterButtonsViewInfo* ButtonsViewInfo() const { return FButtons.get(); }
  TgwGridFilterBox* FilterBox() const;
  TgwCustomGridTableFiltering* Filtering() const;
  TgwDataFilterCriteria* Filter() const;

  Integer DockingEdge() const override;
  bool IsFullWidth() const override { return true; }
  // fvAlways, or fvNonEmpty while the filter has conditions.
  bool IsVisibleHook() const override;
  bool HotTrack() const override;
  TgwCustomGridHitTest* GetHitTest(const TPoint& P) override;
  TgwCustomGridHitTestClass HitTestClass() const override;
  TgwCustomGridCellPainterClass PainterClass() const override;
  TBitmap* BackgroundBitmap() const override;
  void TextBounds(TRect& Rect) override;

protected:
  virtual TgwGridFilterButtonsViewInfoClass ButtonsViewInfoClass() const;
  void AfterBoundsSet() override;
  Integer CalculateHeight() override;
  void CalculateTextAreaBounds(TRect& Rect) override;
  TgwAlignmentVert CalculateAlignmentVert() const override { return vaCenter; }
  void GetText(String& S) override;
  void GetViewParams(TgwViewParams& Params) override;
  bool InvalidateOnStateChange() const override { return false; }
  void StateChanged(TgwGridCellState PrevState) override;

private:
  std::unique_ptr<TgwGridFilterButtonsViewInfo> FButtons;
};

using TgwGridFilterViewInfoClass = TClassOf<TgwGridFilterViewInfo>;

// --- Painters -------------------------------------------------------------------------------

class TgwCustomGridFilterButtonPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwCustomGridFilterButtonPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;

protected:
  bool ExcludeFromClipRect() const override { return true; }
  TgwLookAndFeelPainterClass LookAndFeelPainter() const;
};

class TgwGridFilterCloseButtonPainter : public TgwCustomGridFilterButtonPainter {
  GW_CLASS(TgwGridFilterCloseButtonPainter, TgwCustomGridFilterButtonPainter)

public:
  using TgwCustomGridFilterButtonPainter::TgwCustomGridFilterButtonPainter;

protected:
  void Paint() override;
};

class TgwGridFilterActivateButtonPainter : public TgwCustomGridFilterButtonPainter {
  GW_CLASS(TgwGridFilterActivateButtonPainter, TgwCustomGridFilterButtonPainter)

public:
  using TgwCustomGridFilterButtonPainter::TgwCustomGridFilterButtonPainter;

protected:
  void Paint() override;
};

class TgwGridFilterCustomizeButtonPainter : public TgwCustomGridFilterButtonPainter {
  GW_CLASS(TgwGridFilterCustomizeButtonPainter, TgwCustomGridFilterButtonPainter)

public:
  using TgwCustomGridFilterButtonPainter::TgwCustomGridFilterButtonPainter;

protected:
  void Paint() override;
};

class TgwGridFilterDropDownButtonPainter : public TgwCustomGridFilterButtonPainter {
  GW_CLASS(TgwGridFilterDropDownButtonPainter, TgwCustomGridFilterButtonPainter)

public:
  using TgwCustomGridFilterButtonPainter::TgwCustomGridFilterButtonPainter;

protected:
  void Paint() override;
};

// The backdrop, the text (underlined while the box is hot or pressed),
// then every visible button.
class TgwGridFilterPainter : public TgwCustomGridCellPainter {
  GW_CLASS(TgwGridFilterPainter, TgwCustomGridCellPainter)

public:
  using TgwCustomGridCellPainter::TgwCustomGridCellPainter;

protected:
  bool ExcludeFromClipRect() const override { return true; }
  void DrawBackground() override;
  void BeforeDrawText() override;
  void Paint() override;
};
