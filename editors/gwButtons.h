#pragma once
// The library's push button: a platform button the library draws itself
// through its look and feel's painter, with per-state colours, a glyph
// layout and hot tracking.

#include <array>
#include <memory>
#include <vector>

#include "core/gwControls.h"
#include "core/gwLookAndFeelPainters.h"
#include "editors/gwEditorsFwd.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Menus.h"

class TBitmap;
class TCustomImageList;

GW_ENUM(TgwButtonKind, gwbkStandard, gwbkDropDown, gwbkDropDownButton);
GW_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom);
using TgwButtonAssignedColors = TSet<TgwButtonState>;

// The button's own messages: open the drop-down menu, and its close-up.
inline constexpr Cardinal GW_BUTTONDROPDOWN = WM_APP + 0x190;
inline constexpr Cardinal GW_BUTTONCLOSEUP = WM_APP + 0x191;

using TgwButtonDropDownMenuPopupEvent =
    TEvent<void(TObject* Sender, TPopupMenu*& APopupMenu, bool& AHandled)>;
using TgwButtonGetDrawParamsEvent =
    TEvent<void(TgwCustomButton* Sender, TgwButtonState AState, TColor& AColor, TFont* AFont)>;

// The face colour of each state; a state without its own colour falls back
// to Default (normal state) or Normal (the others).
class TgwButtonColors : public TPersistent {
  GW_CLASS(TgwButtonColors, TPersistent)

public:
  explicit TgwButtonColors(TgwCustomButton* AButton) : FButton(AButton) {}
  void Assign(TPersistent* Source) override;

  TgwButtonAssignedColors AssignedColors() const { return FAssignedColors; }
  // Takes effect only while the button is designed.
  void SetAssignedColors(TgwButtonAssignedColors Value);
  TColor Color(TgwButtonState State) const { return FColors[State]; }
  void SetColor(TgwButtonState State, TColor Value);
  // What the painting uses; clDefault lets the painter choose.
  TColor ColorForState(TgwButtonState State) const;

  TColor Default() const { return Color(gwbsDefault); }
  void SetDefault(TColor Value) { SetColor(gwbsDefault, Value); }
  TColor Normal() const { return Color(gwbsNormal); }
  void SetNormal(TColor Value) { SetColor(gwbsNormal, Value); }
  TColor Hot() const { return Color(gwbsHot); }
  void SetHot(TColor Value) { SetColor(gwbsHot, Value); }
  TColor Pressed() const { return Color(gwbsPressed); }
  void SetPressed(TColor Value) { SetColor(gwbsPressed, Value); }
  TColor Disabled() const { return Color(gwbsDisabled); }
  void SetDisabled(TColor Value) { SetColor(gwbsDisabled, Value); }

private:
  void Changed();
  TgwCustomButton* FButton;
  TgwButtonAssignedColors FAssignedColors;
  std::array<TColor, 5> FColors{clDefault, clDefault, clDefault, clDefault, clDefault};
};

// Where the glyph and the caption go inside the content rectangle.
struct TgwButtonLayoutResult {
  TPoint GlyphPos;
  TRect TextBounds;
};

// The glyph strip of a button (up, disabled, down cells) and the layout of
// glyph and caption.
GW_ENUM(TgwButtonImageKind, bikUp, bikDisabled, bikDown, bikExclusive);

class TgwGlyphList;

// The image lists button glyphs share their state images in: one list per
// image size, searched from the last; a slot a glyph frees is reused.
class TgwGlyphCache {
public:
  TgwGlyphCache();
  ~TgwGlyphCache();
  TgwGlyphCache(const TgwGlyphCache&) = delete;
  TgwGlyphCache& operator=(const TgwGlyphCache&) = delete;

  // The last list of that size, else a new one.
  TgwGlyphList* ListForSize(Integer AWidth, Integer AHeight);
  // Frees a slot; whether that left the list empty and freed it.
  bool ReleaseImage(TgwGlyphList* AList, Integer AIndex);
  Integer ListCount() const { return Integer(FLists.size()); }

private:
  std::vector<std::unique_ptr<TgwGlyphList>> FLists;
};

// The cache while a button glyph exists or a list is held; null otherwise.
TgwGlyphCache* gwGlyphCache();

class TgwButtonGlyph {
public:
  TgwButtonGlyph();
  virtual ~TgwButtonGlyph();
  TgwButtonGlyph(const TgwButtonGlyph&) = delete;
  TgwButtonGlyph& operator=(const TgwButtonGlyph&) = delete;

  TBitmap* Glyph() const { return FGlyph.get(); }
  // Copies the bitmap; a strip of up to four square-sided cells sets NumGlyphs.
  void SetGlyph(TBitmap* Value);
  Integer NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(Integer Value);
  // An image of a list (not owned) stands in while no bitmap is assigned.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  bool HasImage() const;
  // The bitmap's size, else the image list's, else (0, 0).
  TPoint ImageSize() const;
  // One cell of the strip.
  TPoint GlyphSize() const;
  TgwButtonImageKind ImageKindForState(TgwButtonState State) const;
  virtual TRect TextMargins() const;
  // Text size is the caption's size as DrawText measures it in Canvas.
  TgwButtonLayoutResult CalcLayout(TCanvas* Canvas, const TRect& Client, const TPoint& Offset,
                                   const String& Caption, TButtonLayout Layout, Integer Margin,
                                   Integer Spacing, UINT BiDiFlags, bool WordWrap) const;
  // Layout and caption; the caption in clBtnHighlight under the disabled one.
  void Draw(TCanvas* Canvas, const TRect& Client, const TPoint& Offset, const String& Caption,
            TButtonLayout Layout, Integer Margin, Integer Spacing, TgwButtonState State,
            UINT BiDiFlags, bool WordWrap);
  // The slot of the state's image in the shared glyph list, built at its
  // first use; -1 without an image.
  Integer StateImageIndex(TgwButtonState State);
  TgwGlyphList* GlyphList() const { return FList; }

  TNotifyEvent OnChange;

private:
  void GlyphChanged();
  void ReleaseImages();
  Integer BuildImage(TgwButtonImageKind Kind);
  bool HasBitmap() const;
  bool HasListImage() const;
  TgwGlyphList* FList = nullptr;
  std::array<Integer, 4> FImageIndexes{-1, -1, -1, -1};
  std::unique_ptr<TBitmap> FGlyph;
  Integer FNumGlyphs = 1;
  TCustomImageList* FImages = nullptr;
  Integer FImageIndex = -1;
};

class TgwCustomButton : public TButton, public IgwMouseTrackingCaller {
  GW_CLASS(TgwCustomButton, TButton)

public:
  explicit TgwCustomButton(TComponent* AOwner);
  ~TgwCustomButton() override;

  TgwButtonColors* Colors() const { return FColors.get(); }
  void SetColors(TgwButtonColors* Value) { FColors->Assign(Value); }
  TgwLookAndFeel* LookAndFeel() const { return FLookAndFeel.get(); }
  void SetLookAndFeel(TgwLookAndFeel* Value);
  TgwButtonKind Kind() const { return FKind; }
  void SetKind(TgwButtonKind Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  Integer Margin() const { return FMargin; }
  void SetMargin(Integer Value);
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer Value);
  bool UseSystemPaint() const { return FUseSystemPaint; }
  void SetUseSystemPaint(bool Value);
  TBitmap* Glyph() const { return FGlyph->Glyph(); }
  void SetGlyph(TBitmap* Value) { FGlyph->SetGlyph(Value); }
  Integer NumGlyphs() const { return FGlyph->NumGlyphs(); }
  void SetNumGlyphs(Integer Value) { FGlyph->SetNumGlyphs(Value); }
  TgwButtonGlyph* ButtonGlyph() const { return FGlyph.get(); }
  TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TPopupMenu* Value);
  // A TPopupMenu or a menu provider; anything else counts as none.
  TComponent* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TComponent* Value);
  TPopupAlignment PopupAlignment() const { return FPopupAlignment; }
  void SetPopupAlignment(TPopupAlignment Value) { FPopupAlignment = Value; }
  bool MenuShown() const { return FMenuShown; }
  // Posts the drop-down request; the menu opens once the handler returns.
  void RequestDropDown();
  // The state the next painting shows.
  TgwButtonState PaintState() const;
  bool Hot() const { return FHot; }

  void BeforeDestruction() override;
  GW_EVENT_PROPERTY(TgwButtonGetDrawParamsEvent, OnGetDrawParams)
  GW_EVENT_PROPERTY(TgwButtonDropDownMenuPopupEvent, OnDropDownMenuPopup)
  void Click() override;
  // A linked action's image index goes to the glyph.
  void ActionChange(TBasicAction* Sender, bool CheckDefaults) override;

  // IgwMouseTrackingCaller: the cursor left the button.
  void MouseLeft() override;

  // OnDropDownMenuPopup's answer: whether it handled the drop-down.
  virtual bool FireDropDownMenuPopup(TPopupMenu*& AMenu);
  // A context menu at a screen point; whether it was shown.
  virtual bool ShowPopupMenu(TComponent* AMenu, Integer X, Integer Y);
  virtual TgwLookAndFeelPainterClass GetPainter() const;
  // A descendant answering true leaves the drawing to the platform.
  virtual bool IsSystemDrawn() const { return false; }

protected:
  void CreateParams(TCreateParams& Params) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DestroyWnd() override;
  void GWButtonDropDown(TMessage& Message);
  void GWButtonCloseUp(TMessage& Message);
  void WMLButtonDown(TWMMouse& Message);
  void WMLButtonUp(TWMMouse& Message);
  void WMContextMenu(TWMContextMenu& Message);
  void CNKeyDown(TWMKey& Message);
  void CNDrawItem(TWMDrawItem& Message);
  void CNMeasureItem(TWMMeasureItem& Message);
  void WMEraseBkgnd(TWMEraseBkgnd& Message);
  void WMLButtonDblClk(TWMMouse& Message);
  void WMCaptureChanged(TMessage& Message);
  void CMMouseEnter(TCMMouseEnter& Message);
  void CMMouseLeave(TCMMouseLeave& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  virtual void DrawButton(TCanvas* Canvas, UINT ItemState);

private:
  void LookAndFeelChanged(TgwLookAndFeel* Sender, TgwLookAndFeelValues ChangedValues);
  void GlyphChanged(TObject* Sender);
  bool CanHotTrack() const;
  bool CursorOverButton();
  void StopHotTracking();

  bool InArrowPart(Integer X) const;
  bool FPressed = false;
  bool FDefaultLook = false;
  bool FArrowPressed = false;
  bool FMenuShown = false;
  bool FSwallowNextClick = false;
  TPopupMenu* FDropDownMenu = nullptr;
  TComponent* FPopupMenu = nullptr;
  TPopupAlignment FPopupAlignment = paLeft;
  TgwButtonDropDownMenuPopupEvent FOnDropDownMenuPopup;
  std::unique_ptr<TgwButtonColors> FColors;
  std::unique_ptr<TgwLookAndFeel> FLookAndFeel;
  std::unique_ptr<TgwButtonGlyph> FGlyph;
  TgwButtonKind FKind = gwbkStandard;
  TButtonLayout FLayout = blGlyphLeft;
  Integer FMargin = -1;
  Integer FSpacing = 4;
  bool FUseSystemPaint = false;
  bool FHot = false;
  TgwButtonGetDrawParamsEvent FOnGetDrawParams;
};

class TgwButton : public TgwCustomButton {
  GW_CLASS(TgwButton, TgwCustomButton)

public:
  using TgwCustomButton::TgwCustomButton;
};

TUnit gwButtonsUnit();
