#pragma once
// The layout engine of the editors (TgwCustomEditViewData): given an editor
// kind's properties, a style and the in-place flag, it lays one editor or
// one cell out into a view info (bounds, border, content rectangle, every
// button with its bounds and state, colours, theme state) and measures
// what a value needs. Cells have no editor: the grids and the filter
// control make view data from a column's or row's properties.

#include "editors/framework/gwEditAlignment.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditStyles.h"
#include "platform/controls/Controls.h"

class TgwCanvas;
class TgwLookAndFeel;
class TgwScrollBar;
class IgwCustomInnerEdit;

using TgwEditGetButtonWidthEvent = TEvent<void(TObject* Sender, Integer AIndex, Integer& AWidth)>;
using TgwEditGetDisplayTextEvent = TEvent<void(TObject* Sender, String& AText)>;

// The mouse button of a layout: none, or the button of a mouse event.
constexpr Integer gwmbNone = 0;
constexpr Integer gwmbLeft = 1;
constexpr Integer gwmbRight = 2;
constexpr Integer gwmbMiddle = 3;

class TgwCustomEditViewData : public TPersistent {
  GW_CLASS(TgwCustomEditViewData, TPersistent)

public:
  using TCreateArgs = std::tuple<TgwCustomEditProperties*, TgwCustomEditStyle*, bool>;

  TgwCustomEditViewData(TgwCustomEditProperties* AProperties, TgwCustomEditStyle* AStyle,
                        bool AIsInplace);

  // --- Layout -------------------------------------------------------------------------
  // Lays AViewInfo out for ABounds. AMousePos is in ABounds' coordinates
  // ((-1, -1) without a mouse); AButton a gwmb... code; only the mouse
  // buttons and the double click of AShift count.
  virtual void LayOut(TgwCanvas* ACanvas, const TRect& ABounds, const TPoint& AMousePos,
                      Integer AButton, TShiftState AShift, TgwCustomEditViewInfo* AViewInfo,
                      bool AIsMouseEvent);
  // Prepares a view info's painted value from an edit value.
  virtual void AfterLayOut(TgwCanvas*, const Variant&, TgwCustomEditViewInfo*) {}
  virtual void InitViewInfoTheme(TgwEditButtonViewInfo* AButtonViewInfo);
  // Whether a button may become pressed from the mouse.
  virtual bool AllowsHotParts(TgwCustomEditViewInfo*, Integer) { return true; }
  virtual Integer HitTestButtons(TgwCanvas* ACanvas, const TPoint& AMousePos, Integer AButton,
                                 TShiftState AShift, bool AIsMouseEvent);
  virtual void GetContentMargins(TRect& AMargins) const;
  virtual Integer DeriveEditState(TgwCustomEditViewInfo* AViewInfo);
  // Button count, raw-text flag, alignments, native look, content offsets.
  virtual void ReadPropertiesSettings();
  virtual void ApplyContentMargins(TgwEditContentOffsets& ARecord);
  virtual void ResetInplaceBounds();
  virtual void TextForValue(const Variant&, String& AText) { AText.clear(); }
  virtual void MeasureEditSize(TgwCanvas* ACanvas, bool AIsInplace,
                               const TgwEditSizeProperties& ASizeProperties, TSize& AMinContentSize,
                               TgwCustomEditViewInfo* AViewInfo, TSize& ASize);
  // The content size of a value: (0, 0) here; the kinds measure theirs.
  virtual void GetContentExtra(TgwCanvas*, const Variant&, const TgwEditSizeProperties&,
                               TSize& ASize) {
    ASize = {0, 0};
  }
  // Whether a button shows pressed regardless of the mouse.
  virtual bool GetExtraWidth(TgwCustomEditViewInfo*, Integer) { return false; }
  virtual void PlaceButton(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo, TRect& ARect,
                           Integer AIndex);
  virtual void ComputeButtonStates(TgwCanvas* ACanvas, const TRect& ARect, const TPoint& AMousePos,
                                   Integer AButton, TShiftState AShift,
                                   TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent);
  virtual void FillButtonInfo(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo, TRect& ARect,
                              Integer AIndex);
  // The border colour.
  virtual TColor GetFrameState(TgwCustomEditViewInfo* AViewInfo);
  // The border extent.
  virtual void GetClientArea(TRect& AExtent);
  virtual TgwEditBorderStyle EffectiveBorderStyle() const;
  // The content offsets.
  virtual void ComputeEditArea(TgwCanvas* ACanvas, TRect& AOffsets);
  // The client extent: the border, the buttons and the scroll bars.
  virtual void MeasureContent(TgwCanvas* ACanvas, TgwCustomEditViewInfo* AViewInfo, TRect& AExtent);
  virtual void MeasureButtonsWidth(TgwCanvas* ACanvas, const TgwEditSizeProperties& ASizeProperties,
                                   TSize& AMinContentSize, TgwCustomEditViewInfo* AViewInfo,
                                   TSize& ASize);
  virtual void MeasureTextHeight(TgwCanvas* ACanvas, const Variant& AValue,
                                 const TgwEditSizeProperties& ASizeProperties, TSize& AContentSize);
  virtual void GetFrameSizes(TSize& ASize) const;
  // The shadow: the style's, without the native look.
  virtual bool HasOwnerEdit() const;
  virtual bool IsNativeLookAvailable(TgwLookAndFeel* ALookAndFeel) const;

  // --- Non-virtual --------------------------------------------------------------------
  TgwCustomEditStyle* Style() const { return FStyle; }
  void SetStyle(TgwCustomEditStyle* Value) { FStyle = Value; }
  // The size a value needs: the frame and buttons of a layout on the
  // largest bounds (AViewInfo's, or a temporary one), then the content.
  void MeasureValueSize(TgwCanvas* ACanvas, const Variant& AValue,
                        const TgwEditSizeProperties& ASizeProperties,
                        TgwCustomEditViewInfo* AViewInfo, TSize& ASize);
  Byte PaintOptions() const;
  TgwEditButtonStyle ButtonsStyle() const;
  Integer EditorPressedButtonIndex() const;

  TgwCustomEdit* Edit() const { return FEdit; }
  void SetEdit(TgwCustomEdit* Value) { FEdit = Value; }
  TgwCustomEditProperties* Properties() const { return FProperties; }
  bool IsInplace() const { return FIsInplace; }
  const TgwEditContentOffsets& ContentOffsets() const { return FContentOffsets; }
  void SetContentOffsets(const TgwEditContentOffsets& Value) { FContentOffsets = Value; }
  const TRect& InplaceOffsets() const { return FInplaceOffsets; }
  void SetInplaceOffsets(const TRect& Value) { FInplaceOffsets = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool Focused() const { return FFocused; }
  void SetFocused(bool Value) { FFocused = Value; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value) { FSelected = Value; }
  bool IsDesigning() const { return FIsDesigning; }
  void SetDesigning(bool Value) { FIsDesigning = Value; }
  // The editor's scroll bars while it shows them, and its inner edit (nil
  // for cells).
  TgwScrollBar* HorzScrollBar() const { return FHorzScrollBar; }
  void SetHorzScrollBar(TgwScrollBar* Value) { FHorzScrollBar = Value; }
  TgwScrollBar* VertScrollBar() const { return FVertScrollBar; }
  void SetVertScrollBar(TgwScrollBar* Value) { FVertScrollBar = Value; }
  IgwCustomInnerEdit* InnerEdit() const { return FInnerEdit; }
  void SetInnerEdit(IgwCustomInnerEdit* Value) { FInnerEdit = Value; }
  bool NativeStyle() const { return FNativeStyle; }
  Byte Flags() const { return FFlags; }
  void SetFlags(Byte Value) { FFlags = Value; }
  bool Option() const { return FOption; }
  void SetOption(bool Value) { FOption = Value; }
  TAlignment HorzAlignment() const { return FHorzAlignment; }
  TgwEditVertAlignment VertAlignment() const { return FVertAlignment; }
  bool IsRawText() const { return FIsRawText; }
  Integer VisibleButtonCount() const { return FVisibleButtonCount; }
  const TRect& Bounds() const { return FBounds; }
  bool StretchButtons() const { return FStretchButtons; }
  // The side indices the last placement found (-1 none).
  Integer LeftmostLeftButton() const { return FLeftmostLeft; }
  Integer RightmostLeftButton() const { return FRightmostLeft; }
  Integer LeftmostRightButton() const { return FLeftmostRight; }
  Integer RightmostRightButton() const { return FRightmostRight; }

  GW_EVENT_PROPERTY(TgwEditGetButtonWidthEvent, OnGetDefaultButtonWidth)
  GW_EVENT_PROPERTY(TgwEditGetDisplayTextEvent, OnGetDisplayText)

private:
  void Prepare(TgwCanvas* ACanvas, const TPoint& AMousePos, Integer AButton, TShiftState AShift,
               TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent);
  void CopyToViewInfo(TgwCustomEditViewInfo* AViewInfo);
  void LayOutFrame(TgwCustomEditViewInfo* AViewInfo);
  TColor BackgroundColor(TgwCustomEditViewInfo* AViewInfo) const;
  void StretchButtonsInto(TgwCustomEditViewInfo* AViewInfo, const TRect& AArea);
  void SetButtonStates(const TPoint& AMousePos, Integer AButton, TShiftState AShift,
                       TgwCustomEditViewInfo* AViewInfo, Integer AOldPressed);
  void MarkEdges(TgwCustomEditViewInfo* AViewInfo);
  TgwEditPopupBorderStyle ChoosePopupBorderStyle() const;
  bool HasFocusedOrHotState(Integer AState) const;
  bool ButtonsHidden(TgwCustomEditViewInfo* AViewInfo) const;
  bool LayOutWithCompositedComboButton() const;
  TgwCustomEditStyle* BaseStyle() const;

  Integer FLeftmostLeft = -1;
  Integer FRightmostLeft = -1;
  Integer FLeftmostRight = -1;
  Integer FRightmostRight = -1;
  TgwEditGetButtonWidthEvent FOnGetDefaultButtonWidth;
  TgwEditGetDisplayTextEvent FOnGetDisplayText;
  TgwCustomEdit* FEdit = nullptr;
  TgwCustomEditProperties* FProperties;
  TgwCustomEditStyle* FStyle;
  bool FIsInplace;
  TRect FBounds;
  bool FStretchButtons = false;
  Integer FVisibleButtonCount = 0;
  Integer FPrevContainerState = 0;
  TRect FInplaceOffsets;
  TgwEditContentOffsets FContentOffsets;
  bool FEnabled = true;
  bool FFocused = false;
  TAlignment FHorzAlignment = taLeftJustify;
  TgwEditVertAlignment FVertAlignment = taTopJustify;
  TgwScrollBar* FHorzScrollBar = nullptr;
  TgwScrollBar* FVertScrollBar = nullptr;
  IgwCustomInnerEdit* FInnerEdit = nullptr;
  bool FIsDesigning = false;
  bool FSelected = false;
  bool FIsRawText = true;
  bool FNativeStyle = false;
  Byte FFlags = 0;
  bool FOption = false;
  bool FHotOrFocused = false;
  HWND FWindowHandle = nullptr;
};

using TgwCustomEditViewDataClass = TClassOf<TgwCustomEditViewData>;

// Lays out at ABounds' top-left: the view info remembers it as its origin
// and the layout runs on ABounds moved to (0, 0).
void gwPlaceViewInfoAt(TgwCustomEditViewData* AViewData, TgwCanvas* ACanvas, const TRect& ABounds,
                       const TPoint& AMousePos, Integer AButton, TShiftState AShift,
                       TgwCustomEditViewInfo* AViewInfo, bool AIsMouseEvent);
