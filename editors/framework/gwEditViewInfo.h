#pragma once
// The painted state of one editor or one cell (TgwCustomEditViewInfo): what
// view data laid out, kept so that it can be painted, compared with an
// earlier state to invalidate only what changed, moved, and asked about its
// buttons and hints. Cells have no editor: the grids keep one per cell or
// make one per paint.

#include <memory>
#include <vector>

#include "editors/framework/gwContainer.h"
#include "editors/framework/gwEditButtons.h"
#include "editors/framework/gwEditFrameworkFwd.h"
#include "editors/framework/gwEditStyles.h"

class TgwCanvas;

using TgwEditPaintEvent = TEvent<void(TgwCustomEditViewInfo* Sender, TgwCanvas* ACanvas)>;
using TgwEditDrawBackgroundEvent =
    TEvent<void(TgwCustomEditViewInfo* Sender, TgwCanvas* ACanvas, bool& AHandled)>;
using TgwEditDrawButtonEvent = TEvent<void(TgwCustomEditViewInfo* Sender, TgwCanvas* ACanvas,
                                           Integer AButtonIndex, bool& AHandled)>;
using TgwEditDrawButtonBackgroundEvent =
    TEvent<void(TgwCustomEditViewInfo* Sender, TgwCanvas* ACanvas, const TRect& ARect,
                Integer AButtonIndex, bool& AHandled)>;
using TgwEditDrawButtonBorderEvent =
    TEvent<void(TgwCustomEditViewInfo* Sender, TgwCanvas* ACanvas, Integer AButtonIndex,
                const TRect& ARect, TRect& AContentRect, bool& AHandled)>;
using TgwEditButtonStateEvent =
    TEvent<void(TgwCustomEditViewInfo* Sender, Integer AButtonIndex, TgwEditButtonState& AState)>;

// How PaintClipped paints the background: by the in-place hook (0), as a
// non-native editor (1), not at all (2), a plain fill (3), the parent's
// image (4) or the parent's backdrop (5).
enum TgwEditBackgroundMode : Integer {
  ebmHook,
  ebmEditor,
  ebmNone,
  ebmFill,
  ebmParentImage,
  ebmParentBackdrop
};

// Bit 4 of the paint options: the cell has an external border.
constexpr Byte gwepoExternalBorder = 16;

class TgwCustomEditViewInfo : public TgwContainerViewInfo {
  GW_CLASS(TgwCustomEditViewInfo, TgwContainerViewInfo)
  GW_POOLED

public:
  TgwCustomEditViewInfo();
  ~TgwCustomEditViewInfo() override;

  // --- Buttons ----------------------------------------------------------------------
  Integer ButtonCount() const { return Integer(ButtonsInfo.size()); }
  // Frees surplus view infos from the end or makes new ones of
  // ButtonViewInfoType.
  void SetButtonCount(Integer ACount);
  TgwEditButtonViewInfo* Button(Integer AIndex) const {
    return ButtonsInfo[std::size_t(AIndex)].get();
  }

  // --- Operations -------------------------------------------------------------------
  virtual TgwEditButtonViewInfoClass ButtonViewInfoType() const;
  virtual bool PaintsButtons() const { return true; }
  virtual void PaintButton(TgwCanvas* ACanvas, Integer AIndex);
  virtual void SetBackgroundPainter(const TgwEditDrawBackgroundEvent& AHandler);
  // The borders by button style; each draws into ARect and answers the
  // content rectangle (and the rectangle the background fills).
  virtual void PaintFlatButtonBorder(TgwCanvas* ACanvas, Integer AIndex, TRect& ARect,
                                     TRect& AContentRect, TColor& ABackground);
  virtual void PaintRaisedButtonBorder(TgwCanvas* ACanvas, Integer AIndex, TRect& ARect,
                                       TRect& AContentRect, TColor& ABackground);
  virtual void PaintUltraFlatButtonBorder(TgwCanvas* ACanvas, Integer AIndex, TRect& ARect,
                                          TRect& AContentRect, TColor& ABackground,
                                          TColor& ATextColor);
  virtual void PaintThemedButtonBorder(TgwCanvas* ACanvas, Integer AIndex, TRect& ARect,
                                       TRect& AContentRect);
  virtual void PaintButtonBackground(TgwCanvas* ACanvas, Integer AIndex, TRect& ARect,
                                     TRect& AContentRect, TColor& ABackground);
  virtual void PaintOffice11ButtonBorder(TgwCanvas* ACanvas, Integer AIndex, TRect& ARect,
                                         TRect& AContentRect, TColor& ABackground,
                                         bool AIsOffice11);
  virtual void PaintNativeButton(TgwCanvas* ACanvas, TgwEditButtonViewInfo* AButton,
                                 const TRect& ARect);
  // Whether the buttons sit inside the editor's (or the cell's) border, so
  // that an active office-style button draws only the lines it shares.
  bool IsButtonInsideBorder() const;
  // The visual-style class a native button paints with.
  virtual TzbThemeObjectKind ButtonThemeKind(const TgwEditButtonViewInfo* AButton) const;
  virtual void PaintGradientButtonBackground(TgwCanvas* ACanvas, TgwEditButtonViewInfo* AButton,
                                             const TRect& ARect, TColor AColor);
  virtual void ClipButton(TgwCanvas* ACanvas, Integer AIndex);
  // The background of a native editor inside its border.
  virtual void ComputeThemedContentRect(TgwCanvas* ACanvas, bool AFillAll,
                                        TgwEditBackgroundKind AKind, HBRUSH ABrush);
  // Draws the border of button AIndex; ARect becomes the area its
  // background fills, AContentRect what its content takes.
  virtual void GetButtonColors(TgwCanvas* ACanvas, Integer AIndex, TRect& ARect,
                               TRect& AContentRect, TColor& ATextColor, TColor& ABackground);
  virtual void PaintButtonWithPainter(TgwCanvas* ACanvas, Integer AIndex, const TRect& AContentRect,
                                      TColor ATextColor, TColor ABackground, bool AShifted);
  // A button's face as the skin painter draws it.
  virtual void PaintSkinnedButton(TgwCanvas* ACanvas, const TgwEditButtonViewInfo* AButton,
                                  TgwButtonState AState);
  virtual bool HasActiveButton() const { return SelectedButton >= 0; }
  // APoint in the canvas's coordinates (the origin is taken off).
  virtual bool IsPointOnButtons(const TPoint& APoint) const;
  // Whether a click at APoint (as above) reaches the editor a host opens by
  // that click, rather than only opening it: on the buttons.
  virtual bool ClickReachesEditor(const TPoint& APoint) const { return IsPointOnButtons(APoint); }
  virtual void GetHintInfo(TgwCanvas* ACanvas, const TPoint& APoint, String& AText,
                           bool& AIsMultiLine, TRect& ATextRect);
  // Whether a hint shows at APoint (in the canvas's coordinates) within
  // AArea (empty: the whole content): its text, lines and rectangle.
  virtual bool GetHintArea(TgwCanvas* ACanvas, const TPoint& APoint, const TRect& AArea,
                           bool& AIsMultiLine, String& AText, TRect& ATextRect);
  virtual void AfterPaint(TgwCanvas*) {}
  virtual bool RepaintWhole(TWinControl* AControl, bool AFlag);
  // Invalidates in AControl's window what differs from AOldViewInfo (all
  // but AInnerRect without one); answers whether anything did.
  virtual bool PaintFrame(TWinControl* AControl, const TRect& AInnerRect,
                          TgwCustomEditViewInfo* AOldViewInfo);

  // --- Container view info ------------------------------------------------------------
  // Colours, border, state, native state and buttons, then the container's.
  bool CopyFrom(TgwContainerViewInfo* Other) override;
  std::unique_ptr<TgwRegion> DiffRegion(TgwContainerViewInfo* Other) override;
  void ShiftBy(Integer DX, Integer DY) override;
  // The paint hook, then the frame, background and buttons, at the origin
  // gwPlaceViewInfoAt gave.
  void PaintOn(TgwCanvas* Canvas) override;
  void PaintContent(TgwCanvas* Canvas) override;
  // Whether PaintContent leaves the DC as it found it, but for the font,
  // brush and pen the canvas keeps track of itself: then a paint at an
  // origin saves no DC state.
  virtual bool PaintKeepsDCState() const { return false; }

  // --- Helpers of the painting routines -----------------------------------------------
  // In place, whether the draw-background hook drew; HasCustomBackground:
  // whether there is one to ask.
  bool TryDrawInplaceBackground(TgwCanvas* ACanvas);
  bool HasCustomBackground() const;
  // The view info's or the editor's transparency.
  bool IsTransparentNow() const;
  void PaintAllButtons(TgwCanvas* ACanvas);
  void PaintClipped(TgwCanvas* ACanvas, const TRect& ARect, const TRect& AClipRect,
                    bool AAlreadyClipped);
  bool IsTextPaintedByControl() const;
  TgwEditBackgroundMode BackgroundMode() const;
  bool IsButtonActive(Integer AIndex) const;

  // The paint hooks: most view infos (every grid cell's) have none, so
  // they are kept apart, made when one is first set.
  struct THooks {
    TgwEditPaintEvent OnPaint;
    TgwEditDrawBackgroundEvent OnDrawBackground;
    TgwEditDrawButtonEvent OnDrawButton;
    TgwEditDrawButtonBackgroundEvent OnDrawButtonBackground;
    TgwEditDrawButtonBorderEvent OnDrawButtonBorder;
    TgwEditButtonStateEvent OnButtonState;
  };
  const TgwEditPaintEvent& OnPaint() const { return Hooks().OnPaint; }
  void SetOnPaint(const TgwEditPaintEvent& Value) { MutableHooks().OnPaint = Value; }
  const TgwEditDrawBackgroundEvent& OnDrawBackground() const { return Hooks().OnDrawBackground; }
  void SetOnDrawBackground(const TgwEditDrawBackgroundEvent& Value) {
    MutableHooks().OnDrawBackground = Value;
  }
  const TgwEditDrawButtonEvent& OnDrawButton() const { return Hooks().OnDrawButton; }
  void SetOnDrawButton(const TgwEditDrawButtonEvent& Value) { MutableHooks().OnDrawButton = Value; }
  const TgwEditDrawButtonBackgroundEvent& OnDrawButtonBackground() const {
    return Hooks().OnDrawButtonBackground;
  }
  void SetOnDrawButtonBackground(const TgwEditDrawButtonBackgroundEvent& Value) {
    MutableHooks().OnDrawButtonBackground = Value;
  }
  const TgwEditDrawButtonBorderEvent& OnDrawButtonBorder() const {
    return Hooks().OnDrawButtonBorder;
  }
  void SetOnDrawButtonBorder(const TgwEditDrawButtonBorderEvent& Value) {
    MutableHooks().OnDrawButtonBorder = Value;
  }
  const TgwEditButtonStateEvent& OnButtonState() const { return Hooks().OnButtonState; }
  void SetOnButtonState(const TgwEditButtonStateEvent& Value) {
    MutableHooks().OnButtonState = Value;
  }

  // --- State, as the layout wrote it ---------------------------------------------------
  // By size, the one-byte fields first: they fill the end of the base's
  // fields, and no padding falls between the rest (one per cell).
  bool IsButtonReallyPressed = false;
  bool IsInplace = false;
  bool Transparent = false;
  bool Enabled = true;
  bool Focused = false;
  bool IsSelected = false;
  bool IsDesigning = false;
  bool HasInplaceOffsets = false;
  bool ErasesBackground = false;
  bool InnerVisible = false;
  bool IsContainer = false;
  bool PaintCopy = false;
  Byte PaintOptions = 0;
  Integer PressedButton = -1;
  Integer SelectedButton = -1;
  TRect BorderExtent;
  TRect InnerEditRect;
  TRect ShadowRect;
  // Where the layout sits on the canvas.
  TPoint Origin;
  TColor TextColor = clWindowText;
  TgwEditPopupBorderStyle PopupBorderStyle = epbsDefault;
  TgwCustomEdit* Edit = nullptr;
  std::vector<std::unique_ptr<TgwEditButtonViewInfo>> ButtonsInfo;
  TFont* Font = nullptr; // the style's
  TgwCustomEditProperties* Properties = nullptr;
  HWND WindowHandle = nullptr;

protected:
  // Every field of From's layout, its buttons' too.
  TgwCustomEditViewInfo(const TgwCustomEditViewInfo& From);

private:
  // Whether a button's content drawn without a painter keeps inside
  // AContentRect by itself.
  bool ContentStaysInside(TgwEditButtonViewInfo* AButton, const TRect& AContentRect,
                          bool AShifted) const;
  void PaintDots(TgwCanvas* ACanvas, const TRect& ARect, bool AShifted, TColor AColor);
  void PaintDownArrow(TgwCanvas* ACanvas, TgwEditButtonViewInfo* AButton, const TRect& AContentRect,
                      bool AShifted, TColor AColor);
  void PaintCaption(TgwCanvas* ACanvas, TgwEditButtonViewInfo* AButton, TRect ARect, TColor AColor,
                    bool AShifted, bool AEnabled);
  void PaintGlyph(TgwCanvas* ACanvas, TgwEditButtonViewInfo* AButton, const TRect& AContentRect);

  // Empty hooks when none were set.
  const THooks& Hooks() const;
  THooks& MutableHooks();

  std::unique_ptr<THooks> FHooks;
  bool FPaintingButtons = false;
};

using TgwCustomEditViewInfoClass = TClassOf<TgwCustomEditViewInfo>;
