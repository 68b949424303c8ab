#pragma once
// The options of an editing control: behaviour, data and view, each owned by
// the control and reached through IgwEditingControlOptions, with the
// vertical grid's and the multi-record grid's own sets. Every setter that
// changes a value tells its Changed, whose reaction each class decides.

#include <algorithm>

#include "core/gwClasses.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Colors.h"
#include "verticalgrid/gwVerticalGridFwd.h"

// What every part of the framework reads the control's options through.
class IgwEditingControlOptions {
public:
  virtual TgwControlOptionsBehavior* GetOptionsBehavior() = 0;
  virtual TgwControlOptionsData* GetOptionsData() = 0;
  virtual TgwControlOptionsView* GetOptionsView() = 0;

protected:
  ~IgwEditingControlOptions() = default;
};

// The base of the three option sets: the owner is the editing control.
class TgwControlOptions : public TgwOwnedPersistent {
  GW_CLASS(TgwControlOptions, TgwOwnedPersistent)

public:
  explicit TgwControlOptions(TPersistent* AOwner) : TgwOwnedPersistent(AOwner) {}
  TgwEditingControl* Control() const;

protected:
  virtual void Changed() {}
};

class TgwControlOptionsBehavior : public TgwControlOptions {
  GW_CLASS(TgwControlOptionsBehavior, TgwControlOptions)

public:
  explicit TgwControlOptionsBehavior(TPersistent* AOwner) : TgwControlOptions(AOwner) {}
  void Assign(TPersistent* Source) override;

  virtual bool AlwaysShowEditor() const { return FAlwaysShowEditor; }
  virtual void SetAlwaysShowEditor(bool Value);
  bool CellHints() const { return FCellHints; }
  void SetCellHints(bool Value);
  // Whether a drag shows a picture of what is dragged; a descendant decides.
  bool DragImage() const { return FDragImage; }
  // Tab and the arrows go on in the next row past the last cell.
  bool FocusCellOnCycle() const { return FFocusCellOnCycle; }
  void SetFocusCellOnCycle(bool Value);
  bool FocusFirstCellOnNewRecord() const { return FFocusFirstCellOnNewRecord; }
  void SetFocusFirstCellOnNewRecord(bool Value);
  bool GoToNextCellOnEnter() const { return FGoToNextCellOnEnter; }
  void SetGoToNextCellOnEnter(bool Value);
  // The control takes Tab (without Ctrl) from the dialog while on.
  bool GoToNextCellOnTab() const { return FGoToNextCellOnTab; }
  void SetGoToNextCellOnTab(bool Value);
  bool ImmediateEditor() const { return FImmediateEditor; }
  void SetImmediateEditor(bool Value);
  bool IncSearch() const { return FIncSearch; }
  void SetIncSearch(bool Value);
  TgwCustomInplaceEditContainer* IncSearchItem() const { return FIncSearchItem; }
  void SetIncSearchItem(TgwCustomInplaceEditContainer* Value);

protected:
  // The controller re-reads its selection colours.
  void Changed() override;
  void SetDragImage(bool Value) { FDragImage = Value; }
  // The stored value, whatever a descendant answers for it.
  bool StoredAlwaysShowEditor() const { return FAlwaysShowEditor; }

private:
  void SetFlag(bool& AFlag, bool AValue);

  bool FAlwaysShowEditor = false;
  bool FCellHints = false;
  bool FDragImage = false;
  bool FFocusCellOnCycle = false;
  bool FFocusFirstCellOnNewRecord = false;
  bool FGoToNextCellOnEnter = false;
  bool FGoToNextCellOnTab = false;
  bool FImmediateEditor = true;
  bool FIncSearch = false;
  TgwCustomInplaceEditContainer* FIncSearchItem = nullptr;
};
using TgwControlOptionsBehaviorClass = TClassOf<TgwControlOptionsBehavior>;

class TgwControlOptionsData : public TgwControlOptions {
  GW_CLASS(TgwControlOptionsData, TgwControlOptions)

public:
  explicit TgwControlOptionsData(TPersistent* AOwner) : TgwControlOptions(AOwner) {}
  void Assign(TPersistent* Source) override;

  bool CancelOnExit() const { return FCancelOnExit; }
  void SetCancelOnExit(bool Value) { FCancelOnExit = Value; }
  bool Editing() const { return FEditing; }
  // Off ends editing without taking the editor's value.
  void SetEditing(bool Value);

private:
  bool FCancelOnExit = true;
  bool FEditing = true;
};
using TgwControlOptionsDataClass = TClassOf<TgwControlOptionsData>;

GW_ENUM(TgwEditingControlEditShowButtons, ecsbAlways, ecsbFocused, ecsbNever);

class TgwControlOptionsView : public TgwControlOptions {
  GW_CLASS(TgwControlOptionsView, TgwControlOptions)

public:
  explicit TgwControlOptionsView(TPersistent* AOwner) : TgwControlOptions(AOwner) {}
  // Inside one update of the control.
  void Assign(TPersistent* Source) override;

  bool CellAutoHeight() const { return FCellAutoHeight; }
  void SetCellAutoHeight(bool Value);
  bool CellEndEllipsis() const { return FCellEndEllipsis; }
  void SetCellEndEllipsis(bool Value);
  // 0: no limit.
  Integer CellTextMaxLineCount() const { return FCellTextMaxLineCount; }
  void SetCellTextMaxLineCount(Integer Value);
  // The control's scroll-bar mode.
  TScrollStyle ScrollBars() const;
  void SetScrollBars(TScrollStyle Value);
  TgwEditingControlEditShowButtons ShowEditButtons() const { return FShowEditButtons; }
  void SetShowEditButtons(TgwEditingControlEditShowButtons Value);

protected:
  // The control lays itself out again.
  void Changed() override;
  // The values a descendant's Assign copies inside the same update.
  virtual void AssignValues(TgwControlOptionsView* Source);

private:
  bool FCellAutoHeight = false;
  bool FCellEndEllipsis = false;
  Integer FCellTextMaxLineCount = 0;
  TgwEditingControlEditShowButtons FShowEditButtons = ecsbNever;
};
using TgwControlOptionsViewClass = TClassOf<TgwControlOptionsView>;

// --- The vertical grid's options -------------------------------------------------------

GW_ENUM(TgwvgGridLines, vglNone, vglHorizontal, vglVertical, vglBoth);
GW_ENUM(TgwvgPaintStyle, psdotNet, psClassic);

class TgwvgOptionsBehavior : public TgwControlOptionsBehavior {
  GW_CLASS(TgwvgOptionsBehavior, TgwControlOptionsBehavior)

public:
  explicit TgwvgOptionsBehavior(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  // While never set: on exactly in the classic paint style.
  bool AlwaysShowEditor() const override;
  void SetAlwaysShowEditor(bool Value) override;
  bool IsAlwaysShowEditorStored() const { return FAlwaysShowEditorAssigned; }
  bool BandSizing() const { return FBandSizing; }
  void SetBandSizing(bool Value) { FBandSizing = Value; }
  bool HeaderSizing() const { return FHeaderSizing; }
  void SetHeaderSizing(bool Value) { FHeaderSizing = Value; }
  bool RowSizing() const { return FRowSizing; }
  void SetRowSizing(bool Value) { FRowSizing = Value; }
  bool RowTracking() const { return FRowTracking; }
  void SetRowTracking(bool Value) { FRowTracking = Value; }
  // AlwaysShowEditor follows the paint style again.
  virtual void RestoreDefaults();

private:
  bool FAlwaysShowEditorAssigned = false;
  bool FBandSizing = true;
  bool FHeaderSizing = true;
  bool FRowSizing = false;
  bool FRowTracking = true;
};

class TgwvgMultiRecordsOptionsBehavior : public TgwvgOptionsBehavior {
  GW_CLASS(TgwvgMultiRecordsOptionsBehavior, TgwvgOptionsBehavior)

public:
  explicit TgwvgMultiRecordsOptionsBehavior(TPersistent* AOwner) : TgwvgOptionsBehavior(AOwner) {}
  void Assign(TPersistent* Source) override;

  bool AllowChangeRecord() const { return FAllowChangeRecord; }
  // The control lays itself out again.
  void SetAllowChangeRecord(bool Value);

private:
  bool FAllowChangeRecord = true;
};

class TgwvgMultiRecordsOptionsData : public TgwControlOptionsData {
  GW_CLASS(TgwvgMultiRecordsOptionsData, TgwControlOptionsData)

public:
  explicit TgwvgMultiRecordsOptionsData(TPersistent* AOwner) : TgwControlOptionsData(AOwner) {}
  void Assign(TPersistent* Source) override;

  bool Appending() const { return FAppending; }
  void SetAppending(bool Value);
  bool Deleting() const { return FDeleting; }
  void SetDeleting(bool Value);
  bool DeletingConfirmation() const { return FDeletingConfirmation; }
  void SetDeletingConfirmation(bool Value) { FDeletingConfirmation = Value; }
  bool Inserting() const { return FInserting; }
  void SetInserting(bool Value);

protected:
  // The unbound grid's navigators show the new state.
  void Changed() override;

private:
  void SetFlag(bool& AFlag, bool AValue);

  bool FAppending = true;
  bool FDeleting = true;
  bool FDeletingConfirmation = true;
  bool FInserting = true;
};

class TgwvgOptionsView : public TgwControlOptionsView {
  GW_CLASS(TgwvgOptionsView, TgwControlOptionsView)

public:
  explicit TgwvgOptionsView(TPersistent* AOwner) : TgwControlOptionsView(AOwner) {}

  bool AutoScaleBands() const { return FAutoScaleBands; }
  void SetAutoScaleBands(bool Value);
  // Negative values become 0.
  Integer BandsInterval() const { return FBandsInterval; }
  void SetBandsInterval(Integer Value);
  bool CategoryExplorerStyle() const { return FCategoryExplorerStyle; }
  void SetCategoryExplorerStyle(bool Value);
  // While not assigned: clBtnFace, or clBtnShadow in the classic paint style.
  TColor GridLineColor() const;
  void SetGridLineColor(TColor Value);
  bool IsGridLineColorStored() const { return FGridLineColorAssigned; }
  TgwvgGridLines GridLines() const { return FGridLines; }
  void SetGridLines(TgwvgGridLines Value);
  TgwvgPaintStyle PaintStyle() const { return FPaintStyle; }
  // The control makes the view info (and painter) of the new style.
  void SetPaintStyle(TgwvgPaintStyle Value);
  Integer RowHeaderMinWidth() const { return FRowHeaderMinWidth; }
  void SetRowHeaderMinWidth(Integer Value);
  // At least RowHeaderMinWidth.
  Integer RowHeaderWidth() const { return FRowHeaderWidth; }
  void SetRowHeaderWidth(Integer Value);
  // The stored width takes at least ARoom, without a layout: the layout that
  // found the room already gave the header that much.
  void KeepRowHeaderRoom(Integer ARoom) { FRowHeaderWidth = std::max(FRowHeaderWidth, ARoom); }
  // -1: automatic; lower values become -1.
  Integer RowHeight() const { return FRowHeight; }
  void SetRowHeight(Integer Value);
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value);
  bool ShowEmptyRowImage() const { return FShowEmptyRowImage; }
  void SetShowEmptyRowImage(bool Value);
  bool ShowHeaders() const { return FShowHeaders; }
  void SetShowHeaders(bool Value);
  // At least 20.
  Integer ValueMinWidth() const { return FValueMinWidth; }
  void SetValueMinWidth(Integer Value);
  // At least ValueMinWidth.
  Integer ValueWidth() const { return FValueWidth; }
  void SetValueWidth(Integer Value);
  virtual void RestoreDefaults();

protected:
  void AssignValues(TgwControlOptionsView* Source) override;

private:
  void SetFlag(bool& AFlag, bool AValue);

  bool FAutoScaleBands = true;
  Integer FBandsInterval = 2;
  bool FCategoryExplorerStyle = false;
  TColor FGridLineColor = clBtnFace;
  bool FGridLineColorAssigned = false;
  TgwvgGridLines FGridLines = vglBoth;
  TgwvgPaintStyle FPaintStyle = psdotNet;
  Integer FRowHeaderMinWidth = 24;
  Integer FRowHeaderWidth = 100;
  Integer FRowHeight = -1;
  bool FShowButtons = true;
  bool FShowEmptyRowImage = false;
  bool FShowHeaders = true;
  Integer FValueMinWidth = 40;
  Integer FValueWidth = 100;
};

class TgwvgMultiRecordsOptionsView : public TgwvgOptionsView {
  GW_CLASS(TgwvgMultiRecordsOptionsView, TgwvgOptionsView)

public:
  explicit TgwvgMultiRecordsOptionsView(TPersistent* AOwner) : TgwvgOptionsView(AOwner) {}

  // Negative values become 0.
  Integer RecordsInterval() const { return FRecordsInterval; }
  void SetRecordsInterval(Integer Value);
  void RestoreDefaults() override;

protected:
  void AssignValues(TgwControlOptionsView* Source) override;

private:
  Integer FRecordsInterval = 0;
};
