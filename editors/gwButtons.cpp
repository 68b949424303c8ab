#include "editors/gwButtons.h"

#include <algorithm>
#include <vector>

#include "core/gwBitmaps.h"
#include "core/gwCanvas.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeels.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "editors/framework/gwCountedUnit.h"
#include "editors/framework/gwEditUtils.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Actions.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/ImageLists.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Finally.h"
#include "platform/windows/Input.h"
#include "platform/windows/MessageLoop.h"
#include "platform/windows/WindowTree.h"

namespace {

bool IsClearColor(TColor Color) {
  return Color == clDefault || Color == clNone;
}

} // namespace

// --- TgwButtonColors ----------------------------------------------------------------

GW_DEFINE_CLASS(TgwButtonColors) {
  Class.Property("Default", &TgwButtonColors::Default, &TgwButtonColors::SetDefault);
  Class.Property("Normal", &TgwButtonColors::Normal, &TgwButtonColors::SetNormal);
  Class.Property("Hot", &TgwButtonColors::Hot, &TgwButtonColors::SetHot);
  Class.Property("Pressed", &TgwButtonColors::Pressed, &TgwButtonColors::SetPressed);
  Class.Property("Disabled", &TgwButtonColors::Disabled, &TgwButtonColors::SetDisabled);
}

void TgwButtonColors::Changed() {
  if (FButton) FButton->Invalidate();
}

void TgwButtonColors::SetColor(TgwButtonState State, TColor Value) {
  if (IsClearColor(Value)) {
    FColors[State] = clDefault;
    FAssignedColors.Exclude(State);
  } else if (FColors[State] != Value) {
    FColors[State] = Value;
    FAssignedColors.Include(State);
  }
  Changed();
}

void TgwButtonColors::SetAssignedColors(TgwButtonAssignedColors Value) {
  if (!FButton || !FButton->ComponentState().Contains(csDesigning)) return;
  for (Integer I = gwbsDefault; I <= gwbsDisabled; ++I) {
    const auto State = TgwButtonState(I);
    if (!Value.Contains(State))
      FColors[State] = clDefault;
    else if (FColors[State] == clDefault)
      Value.Exclude(State);
  }
  FAssignedColors = Value;
  Changed();
}

TColor TgwButtonColors::ColorForState(TgwButtonState State) const {
  if (FAssignedColors.Contains(State)) return FColors[State];
  return State == gwbsNormal ? FColors[gwbsDefault] : FColors[gwbsNormal];
}

void TgwButtonColors::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwButtonColors*>(Source)) {
    FColors = Other->FColors;
    FAssignedColors = Other->FAssignedColors;
    Changed();
  } else {
    TPersistent::Assign(Source);
  }
}

// --- Glyph lists --------------------------------------------------------------------

// An image list of one size whose freed slots are taken again.
class TgwGlyphList : public TgwImageList {
  GW_CLASS(TgwGlyphList, TgwImageList)

public:
  TgwGlyphList(Integer AWidth, Integer AHeight) : TgwImageList(AWidth, AHeight) {}

  // The lowest free slot, else a new one at the end.
  Integer AddImage(TBitmap* AImage, TBitmap* AMask) {
    const auto Free = std::find(FUsed.begin(), FUsed.end(), false);
    Integer Index = Integer(Free - FUsed.begin());
    if (Free == FUsed.end()) {
      Index = AddImageAndMask(AImage, AMask);
      FUsed.resize(std::size_t(Index) + 1, false);
    } else {
      gwReplaceListImage(this, Index, AImage, AMask);
    }
    FUsed[std::size_t(Index)] = true;
    ++FUsedCount;
    return Index;
  }
  void FreeImage(Integer AIndex) {
    FUsed[std::size_t(AIndex)] = false;
    --FUsedCount;
  }
  Integer UsedCount() const { return FUsedCount; }

private:
  std::vector<bool> FUsed;
  Integer FUsedCount = 0;
};

GW_DEFINE_CLASS(TgwGlyphList) {}

namespace {

std::unique_ptr<TgwGlyphCache> GlyphCache;

TgwGlyphCache* NeedGlyphCache() {
  if (!GlyphCache) GlyphCache = std::make_unique<TgwGlyphCache>();
  return GlyphCache.get();
}

} // namespace

TgwGlyphCache* gwGlyphCache() {
  return GlyphCache.get();
}

TgwGlyphCache::TgwGlyphCache() = default;

TgwGlyphCache::~TgwGlyphCache() = default;

TgwGlyphList* TgwGlyphCache::ListForSize(Integer AWidth, Integer AHeight) {
  for (auto It = FLists.rbegin(); It != FLists.rend(); ++It)
    if ((*It)->Width() == AWidth && (*It)->Height() == AHeight) return It->get();
  FLists.push_back(std::make_unique<TgwGlyphList>(AWidth, AHeight));
  return FLists.back().get();
}

bool TgwGlyphCache::ReleaseImage(TgwGlyphList* AList, Integer AIndex) {
  AList->FreeImage(AIndex);
  if (AList->UsedCount() > 0) return false;
  std::erase_if(FLists, [&](const std::unique_ptr<TgwGlyphList>& L) { return L.get() == AList; });
  return true;
}

// --- TgwButtonGlyph -----------------------------------------------------------------

TgwButtonGlyph::TgwButtonGlyph() : FGlyph(std::make_unique<TBitmap>()) {
  NeedGlyphCache();
}

TgwButtonGlyph::~TgwButtonGlyph() {
  ReleaseImages();
  if (GlyphCache && GlyphCache->ListCount() == 0) GlyphCache.reset();
}

void TgwButtonGlyph::ReleaseImages() {
  for (Integer& Index : FImageIndexes) {
    if (Index >= 0 && FList && GlyphCache && GlyphCache->ReleaseImage(FList, Index))
      FList = nullptr;
    Index = -1;
  }
  FList = nullptr;
}

Integer TgwButtonGlyph::StateImageIndex(TgwButtonState State) {
  if (!HasImage()) return -1;
  Integer& Index = FImageIndexes[std::size_t(ImageKindForState(State))];
  if (Index < 0) Index = BuildImage(ImageKindForState(State));
  return Index;
}

Integer TgwButtonGlyph::BuildImage(TgwButtonImageKind Kind) {
  const TPoint G = GlyphSize();
  const TRect Cell{0, 0, G.X, G.Y};
  TBitmap Image(G.X, G.Y);
  TBitmap Mask;
  // A disabled image is painted in its state over the transparent colour,
  // which the mask then leaves out.
  auto PaintDisabled = [&](TColor AKey, TBitmap* AGlyph) {
    Image.Canvas()->Brush()->SetColor(AKey);
    Image.Canvas()->FillRect(Cell);
    gwPaintGlyphInState(Image.Canvas()->Handle(), Cell, Cell, AGlyph, AGlyph ? nullptr : FImages,
                        FImageIndex, gdsDisabled);
    Image.SetTransparentColor(AKey);
    gwBuildBitmapMask(&Image, &Mask);
  };
  if (HasBitmap()) {
    const TColor Key = FGlyph->TransparentColor();
    if (Kind == bikDisabled && FNumGlyphs == 1) {
      PaintDisabled(Key, FGlyph.get());
    } else {
      const Integer At = Kind < FNumGlyphs ? Kind : 0;
      Image.Canvas()->CopyRect(Cell, FGlyph->Canvas(), {At * G.X, 0, (At + 1) * G.X, G.Y});
      Image.SetTransparentColor(Key);
      gwBuildBitmapMask(&Image, &Mask);
    }
  } else if (Kind == bikDisabled) {
    PaintDisabled(clFuchsia, nullptr);
  } else {
    TgwImageList::ExtractImageAndMask(FImages->Handle(), FImageIndex, &Image, &Mask);
  }
  if (!FList) FList = NeedGlyphCache()->ListForSize(G.X, G.Y);
  return FList->AddImage(&Image, &Mask);
}

void TgwButtonGlyph::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  const Integer W = FGlyph->Width(), H = FGlyph->Height();
  FNumGlyphs = H > 0 && W % H == 0 && W / H < 5 && W / H > 0 ? W / H : 1;
  GlyphChanged();
}

void TgwButtonGlyph::SetNumGlyphs(Integer Value) {
  Value = std::clamp<Integer>(Value, 1, 4);
  if (Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  GlyphChanged();
}

void TgwButtonGlyph::GlyphChanged() {
  ReleaseImages();
  if (OnChange.Assigned()) OnChange(nullptr);
}

bool TgwButtonGlyph::HasBitmap() const {
  return !FGlyph->Empty();
}

bool TgwButtonGlyph::HasListImage() const {
  return FImages && FImageIndex >= 0 && FImageIndex < FImages->Count();
}

bool TgwButtonGlyph::HasImage() const {
  return HasBitmap() || HasListImage();
}

void TgwButtonGlyph::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  FImages = Value;
  if (!HasBitmap() && FImageIndex >= 0) GlyphChanged();
}

void TgwButtonGlyph::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  if (!HasBitmap() && FImages) GlyphChanged();
}

TPoint TgwButtonGlyph::ImageSize() const {
  if (HasBitmap()) return {FGlyph->Width(), FGlyph->Height()};
  if (FImages) return {FImages->Width(), FImages->Height()};
  return {0, 0};
}

TPoint TgwButtonGlyph::GlyphSize() const {
  if (!HasImage()) return {0, 0};
  const TPoint Size = ImageSize();
  return {Size.X / (HasBitmap() ? FNumGlyphs : 1), Size.Y};
}

TgwButtonImageKind TgwButtonGlyph::ImageKindForState(TgwButtonState State) const {
  switch (State) {
  case gwbsPressed:
    return FNumGlyphs >= 3 ? bikDown : bikUp;
  case gwbsDisabled:
    return bikDisabled;
  default:
    return bikUp;
  }
}

TRect TgwButtonGlyph::TextMargins() const {
  return HasImage() ? TRect{0, 0, 0, 0} : TRect{1, 0, 2, 0};
}

TgwButtonLayoutResult TgwButtonGlyph::CalcLayout(TCanvas* Canvas, const TRect& Client,
                                                 const TPoint& Offset, const String& Caption,
                                                 TButtonLayout Layout, Integer Margin,
                                                 Integer Spacing, UINT BiDiFlags,
                                                 bool WordWrap) const {
  if (BiDiFlags & DT_RIGHT) {
    if (Layout == blGlyphLeft)
      Layout = blGlyphRight;
    else if (Layout == blGlyphRight)
      Layout = blGlyphLeft;
  }
  TRect TextBounds{0, 0, 0, 0};
  TPoint T{0, 0};
  if (!Caption.empty()) {
    const TRect M = TextMargins();
    TextBounds = {M.Left, M.Top, Client.Width() - M.Right, M.Top};
    UINT Flags = DT_CALCRECT | BiDiFlags;
    if (WordWrap && !HasImage()) Flags |= DT_WORDBREAK;
    RECT R = TextBounds;
    // Measured in the canvas's font, not in whatever the DC holds.
    Canvas->RequiredState({csHandleValid, csFontValid});
    DrawText(Canvas->Handle(), Caption.c_str(), Integer(Caption.size()), &R, Flags);
    TextBounds = R;
    T = {TextBounds.Width() + M.Left + M.Right, TextBounds.Height() + M.Top + M.Bottom};
  }
  const TPoint G = GlyphSize();
  const Integer W = Client.Width(), H = Client.Height();
  const bool Horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
  TPoint GlyphPos, TextPos;
  if (Horizontal) {
    GlyphPos.Y = (H - G.Y) / 2;
    TextPos.Y = (H - T.Y - 1) / 2;
  } else {
    GlyphPos.X = (W - G.X) / 2;
    TextPos.X = (W - T.X) / 2;
  }
  if (T.X == 0 || G.X == 0) Spacing = 0;
  const Integer Room = Horizontal ? W - G.X - T.X : H - G.Y - T.Y;
  if (Margin == -1 && Spacing == -1) {
    Margin = Room / 3;
    Spacing = Margin;
  } else if (Margin == -1) {
    Margin = (Room - Spacing) / 2;
  } else if (Spacing == -1) {
    Spacing = (Room - Margin) / 2;
  }
  switch (Layout) {
  case blGlyphLeft:
    GlyphPos.X = Margin;
    TextPos.X = Margin + G.X + Spacing;
    break;
  case blGlyphRight:
    GlyphPos.X = W - Margin - G.X;
    TextPos.X = GlyphPos.X - Spacing - T.X;
    break;
  case blGlyphTop:
    GlyphPos.Y = Margin;
    TextPos.Y = Margin + G.Y + Spacing;
    break;
  case blGlyphBottom:
    GlyphPos.Y = H - Margin - G.Y;
    TextPos.Y = GlyphPos.Y - Spacing - T.Y;
    break;
  }
  const TPoint Shift{Client.Left + Offset.X, Client.Top + Offset.Y};
  GlyphPos = {GlyphPos.X + Shift.X, GlyphPos.Y + Shift.Y};
  OffsetRect(&TextBounds, TextPos.X + Shift.X, TextPos.Y + Shift.Y);
  return {GlyphPos, TextBounds};
}

void TgwButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, const TPoint& Offset,
                          const String& Caption, TButtonLayout Layout, Integer Margin,
                          Integer Spacing, TgwButtonState State, UINT BiDiFlags, bool WordWrap) {
  const TgwButtonLayoutResult Placed =
      CalcLayout(Canvas, Client, Offset, Caption, Layout, Margin, Spacing, BiDiFlags, WordWrap);
  const TPoint At = Placed.GlyphPos;
  if (const Integer Index = StateImageIndex(State); Index >= 0)
    FList->Draw(Canvas, At.X, At.Y, Index, true);
  if (Caption.empty()) return;
  const TBrushStyle OldStyle = Canvas->Brush()->Style();
  Canvas->Brush()->SetStyle(bsClear);
  // The caption's own font, on no background, whatever the DC held before.
  Canvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
  UINT Flags = DT_CENTER | DT_VCENTER | BiDiFlags;
  if (WordWrap && !HasImage()) Flags |= DT_WORDBREAK;
  RECT R = Placed.TextBounds;
  if (State == gwbsDisabled) {
    const TColor TextColor = Canvas->Font()->Color();
    RECT Lit = Placed.TextBounds;
    OffsetRect(&Lit, 1, 1);
    Canvas->Font()->SetColor(clBtnHighlight);
    DrawText(Canvas->Handle(), Caption.c_str(), Integer(Caption.size()), &Lit, Flags);
    Canvas->Font()->SetColor(TextColor);
  }
  DrawText(Canvas->Handle(), Caption.c_str(), Integer(Caption.size()), &R, Flags);
  Canvas->Brush()->SetStyle(OldStyle);
}

// --- TgwCustomButton ----------------------------------------------------------------

GW_DEFINE_CLASS(TgwCustomButton) {
  Class.Message(CN_DRAWITEM, &TgwCustomButton::CNDrawItem);
  Class.Message(CN_MEASUREITEM, &TgwCustomButton::CNMeasureItem);
  Class.Message(WM_ERASEBKGND, &TgwCustomButton::WMEraseBkgnd);
  Class.Message(WM_LBUTTONDBLCLK, &TgwCustomButton::WMLButtonDblClk);
  Class.Message(WM_CAPTURECHANGED, &TgwCustomButton::WMCaptureChanged);
  Class.Message(CM_MOUSEENTER, &TgwCustomButton::CMMouseEnter);
  Class.Message(CM_MOUSELEAVE, &TgwCustomButton::CMMouseLeave);
  Class.Message(CM_ENABLEDCHANGED, &TgwCustomButton::CMEnabledChanged);
  Class.Message(CM_FONTCHANGED, &TgwCustomButton::CMFontChanged);
  Class.Message(GW_BUTTONDROPDOWN, &TgwCustomButton::GWButtonDropDown);
  Class.Message(GW_BUTTONCLOSEUP, &TgwCustomButton::GWButtonCloseUp);
  Class.Message(WM_LBUTTONDOWN, &TgwCustomButton::WMLButtonDown);
  Class.Message(WM_LBUTTONUP, &TgwCustomButton::WMLButtonUp);
  Class.Message(WM_CONTEXTMENU, &TgwCustomButton::WMContextMenu);
  Class.Message(CN_KEYDOWN, &TgwCustomButton::CNKeyDown);
  Class.Message(CN_SYSKEYDOWN, &TgwCustomButton::CNKeyDown);
}

GW_DEFINE_CLASS(TgwButton) {
  Class.Property("Colors", &TgwButton::Colors, &TgwButton::SetColors);
  Class.Property("DropDownMenu", &TgwButton::DropDownMenu, &TgwButton::SetDropDownMenu);
  Class.Property("PopupAlignment", &TgwButton::PopupAlignment, &TgwButton::SetPopupAlignment)
      .Default(paLeft);
  Class.Property("PopupMenu", &TgwButton::PopupMenu, &TgwButton::SetPopupMenu);
  Class.Property("OnDropDownMenuPopup", &TgwButton::OnDropDownMenuPopup,
                 &TgwButton::SetOnDropDownMenuPopup);
  Class.Property("Glyph", &TgwButton::Glyph, &TgwButton::SetGlyph);
  Class.Property("Kind", &TgwButton::Kind, &TgwButton::SetKind).Default(gwbkStandard);
  Class.Property("Layout", &TgwButton::Layout, &TgwButton::SetLayout).Default(blGlyphLeft);
  Class.Property("LookAndFeel", &TgwButton::LookAndFeel, &TgwButton::SetLookAndFeel);
  Class.Property("Margin", &TgwButton::Margin, &TgwButton::SetMargin).Default(-1);
  Class.Property("NumGlyphs", &TgwButton::NumGlyphs, &TgwButton::SetNumGlyphs).Default(1);
  Class.Property("Spacing", &TgwButton::Spacing, &TgwButton::SetSpacing).Default(4);
  Class.Property("UseSystemPaint", &TgwButton::UseSystemPaint, &TgwButton::SetUseSystemPaint)
      .Default(false);
  Class.Property("OnGetDrawParams", &TgwButton::OnGetDrawParams, &TgwButton::SetOnGetDrawParams);
}

TgwCustomButton::TgwCustomButton(TComponent* AOwner)
    : TButton(AOwner), FColors(std::make_unique<TgwButtonColors>(this)),
      FLookAndFeel(std::make_unique<TgwLookAndFeel>(this)),
      FGlyph(std::make_unique<TgwButtonGlyph>()) {
  FGlyph->OnChange = TNotifyEvent(this, &TgwCustomButton::GlyphChanged);
  FLookAndFeel->SetOnChanged(
      TgwLookAndFeelChangedEvent(this, &TgwCustomButton::LookAndFeelChanged));
  SetDoubleBuffered(true);
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReflector});
}

TgwCustomButton::~TgwCustomButton() {
  BeginDestruction();
}

void TgwCustomButton::BeforeDestruction() {
  StopHotTracking();
  TButton::BeforeDestruction();
}

void TgwCustomButton::SetLookAndFeel(TgwLookAndFeel* Value) {
  FLookAndFeel->Assign(Value);
}

void TgwCustomButton::LookAndFeelChanged(TgwLookAndFeel*, TgwLookAndFeelValues) {
  if (FUseSystemPaint)
    RecreateWnd();
  else
    Invalidate();
}

void TgwCustomButton::GlyphChanged(TObject*) {
  Invalidate();
}

void TgwCustomButton::SetKind(TgwButtonKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  RecreateWnd();
}

void TgwCustomButton::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TgwCustomButton::SetMargin(Integer Value) {
  if (Value < -1 || Value == FMargin) return;
  FMargin = Value;
  Invalidate();
}

void TgwCustomButton::SetSpacing(Integer Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  Invalidate();
}

void TgwCustomButton::SetUseSystemPaint(bool Value) {
  if (FUseSystemPaint == Value) return;
  FUseSystemPaint = Value;
  RecreateWnd();
}

TgwLookAndFeelPainterClass TgwCustomButton::GetPainter() const {
  if (TgwLookAndFeelPainterClass Skin = FLookAndFeel->SkinPainter()) return Skin;
  TgwLookAndFeelPainterClass Painter = FLookAndFeel->ActivePainter();
  if (Painter->StyleNumber() == 4)
    return zbThemedObjectAvailable(totButton) ? gwPainterClass<TgwWinXPLookAndFeelPainter>()
                                              : gwPainterClass<TgwStandardLookAndFeelPainter>();
  return Painter;
}

void TgwCustomButton::CreateParams(TCreateParams& Params) {
  TButton::CreateParams(Params);
  if (!IsSystemDrawn()) Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TgwCustomButton::CNMeasureItem(TWMMeasureItem& Message) {
  MEASUREITEMSTRUCT* Item = Message.MeasureItemStruct();
  Item->itemWidth = UINT(Width());
  Item->itemHeight = UINT(Height());
}

void TgwCustomButton::CNDrawItem(TWMDrawItem& Message) {
  if (ComponentState().Contains(csDestroying)) return;
  const DRAWITEMSTRUCT* Item = Message.DrawItemStruct();
  TControlCanvas Canvas;
  Canvas.SetHandle(Item->hDC);
  TryFinally([&] { DrawButton(&Canvas, Item->itemState); }, [&] { Canvas.SetHandle(nullptr); });
}

void TgwCustomButton::DrawButton(TCanvas* Canvas, UINT ItemState) {
  if (IsSystemDrawn()) return;
  FPressed = !FArrowPressed && (ItemState & ODS_SELECTED) != 0;
  FDefaultLook =
      (ItemState & ODS_FOCUS) != 0 || (Default() && ComponentState().Contains(csDesigning));
  TgwCanvas Target(Canvas);
  const TgwLookAndFeelPainterClass Painter = GetPainter();
  TRect R = ClientRect();
  // A themed face that lets the parent show through, or a skin, gets the
  // parent's look behind it first.
  HTHEME Theme = Painter == gwPainterClass<TgwWinXPLookAndFeelPainter>()
                     ? zbOpenThemeHandle(totButton)
                     : nullptr;
  if (Theme && IsThemeBackgroundPartiallyTransparent(Theme, 1, 1))
    gwPaintParentBackdrop(this, &Target, R);
  else if (FLookAndFeel->SkinPainter())
    gwPaintParentImage(this, &Target, R, false);
  TRect Arrow;
  if (FKind == gwbkDropDown) FPressed = FMenuShown;
  if (FKind == gwbkDropDownButton) {
    // The two parts overlap by two pixels.
    Arrow = {R.Right - 15, R.Top, R.Right, R.Bottom};
    R.Right -= 13;
  }
  const TgwButtonState State = PaintState();
  Canvas->Font()->Assign(Font());
  TColor FaceColor = FColors->ColorForState(State);
  Canvas->Font()->SetColor(Painter->ButtonGlyphColor(State, Font()->Color()));
  if (FOnGetDrawParams.Assigned()) FOnGetDrawParams(this, State, FaceColor, Canvas->Font());
  const TColor TextColor = Canvas->Font()->Color();
  Painter->PaintPushButton(&Target, R, String(), State, true, FaceColor, TextColor, false);
  const Integer Shift = State == gwbsPressed ? Painter->ButtonPressedShift() : 0;
  const Integer ArrowPart = FKind == gwbkDropDownButton ? 13 : 0;
  TRect Content = ClientRect();
  InflateRect(&Content, -Painter->ButtonFrameWidth(gwbsDefault),
              -Painter->ButtonFrameWidth(gwbsDefault));
  Content.Right -= ArrowPart;
  TRect Clip = ClientRect();
  InflateRect(&Clip, -Painter->ButtonFrameWidth(State), -Painter->ButtonFrameWidth(State));
  Clip.Right -= ArrowPart;
  Target.PushClipRegion();
  TryFinally(
      [&] {
        Target.IntersectClip(Clip);
        FGlyph->Draw(Canvas, Content, TPoint{Shift, Shift}, Caption(), FLayout, FMargin, FSpacing,
                     State, DrawTextBiDiModeFlags(0), WordWrap());
      },
      [&] { Target.PopClipRegion(); });
  if (FKind == gwbkDropDownButton) {
    Painter->PaintPushButton(&Target, Arrow, String(), State, true, FaceColor, TextColor, false);
    Painter->PaintStateArrow(&Target, Arrow, State, apDown);
  }
  if (Focused() && !FMenuShown) Target.PaintFocusRect(Painter->ButtonFocusBounds(&Target, R));
}

TgwButtonState TgwCustomButton::PaintState() const {
  if (!Enabled()) return gwbsDisabled;
  if (FPressed || FMenuShown) return gwbsPressed;
  if (FHot) return gwbsHot;
  if (FDefaultLook || Active()) return gwbsDefault;
  return gwbsNormal;
}

// --- Drop-down and context menus --------------------------------------------------------

void TgwCustomButton::SetDropDownMenu(TPopupMenu* Value) {
  if (FDropDownMenu == Value) return;
  if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
  FDropDownMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TgwCustomButton::SetPopupMenu(TComponent* Value) {
  gwLinkPopupMenu(this, FPopupMenu, Value);
}

void TgwCustomButton::Notification(TComponent* AComponent, TOperation Operation) {
  TButton::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FDropDownMenu) FDropDownMenu = nullptr;
  if (AComponent == FPopupMenu) FPopupMenu = nullptr;
}

bool TgwCustomButton::InArrowPart(Integer X) const {
  return FKind == gwbkDropDownButton && X >= ClientWidth() - 15;
}

void TgwCustomButton::RequestDropDown() {
  FArrowPressed = true;
  if (HandleAllocated()) PostMessage(Handle(), GW_BUTTONDROPDOWN, 0, 0);
}

bool TgwCustomButton::FireDropDownMenuPopup(TPopupMenu*& AMenu) {
  bool Handled = false;
  if (FOnDropDownMenuPopup.Assigned()) FOnDropDownMenuPopup(this, AMenu, Handled);
  return Handled;
}

bool TgwCustomButton::ShowPopupMenu(TComponent* AMenu, Integer X, Integer Y) {
  return gwShowPopupMenuAt(this, AMenu, X, Y);
}

void TgwCustomButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && FKind != gwbkStandard) {
    if (FMenuShown) {
      FSwallowNextClick = true;
      FMenuShown = false;
      FPressed = false;
      Repaint();
    } else if (FKind == gwbkDropDown || InArrowPart(X)) {
      RequestDropDown();
    }
  }
  TButton::MouseDown(Button, Shift, X, Y);
}

void TgwCustomButton::WMLButtonDown(TWMMouse& Message) {
  if (InArrowPart(Message.XPos())) FArrowPressed = true;
  DispatchInherited(StaticClass(), Message.Message());
}

void TgwCustomButton::WMLButtonUp(TWMMouse& Message) {
  TWeakRef<TgwCustomButton> Self(this);
  DispatchInherited(StaticClass(), Message.Message());
  if (Self) FArrowPressed = false;
}

void TgwCustomButton::Click() {
  if (FKind == gwbkDropDown && !FMenuShown) {
    if (!FSwallowNextClick) RequestDropDown();
    FSwallowNextClick = false;
    return;
  }
  if (FKind != gwbkStandard && FSwallowNextClick) {
    FSwallowNextClick = false;
    return;
  }
  TButton::Click();
}

void TgwCustomButton::ActionChange(TBasicAction* Sender, bool CheckDefaults) {
  TWeakRef<TgwCustomButton> Self(this);
  TButton::ActionChange(Sender, CheckDefaults);
  if (!Self) return;
  auto* Action = dynamic_cast<TCustomAction*>(Sender);
  FGlyph->SetImageIndex(Action ? Action->ImageIndex() : -1);
}

void TgwCustomButton::KeyDown(Word& Key, TShiftState Shift) {
  if (FKind == gwbkDropDownButton && (Key == VK_UP || Key == VK_DOWN) &&
      (Shift.Contains(ssAlt) || Shift.Contains(ssShift))) {
    if (!FMenuShown) RequestDropDown();
    Key = 0;
    return;
  }
  TButton::KeyDown(Key, Shift);
}

void TgwCustomButton::GWButtonDropDown(TMessage&) {
  if (FKind == gwbkStandard) return;
  TPopupMenu* Menu = FDropDownMenu;
  TWeakRef<TgwCustomButton> Self(this);
  if (FireDropDownMenuPopup(Menu) || !Self || !Menu) return;
  // The menu takes the mouse: the press ends without a click.
  Perform(WM_CANCELMODE, 0, 0);
  if (GetCapture() == Handle()) ReleaseCapture();
  FMenuShown = true;
  Repaint();
  TPoint P{FPopupAlignment == paLeft    ? 0
           : FPopupAlignment == paRight ? Width()
                                        : Width() / 2,
           Height()};
  P = ClientToScreen(P);
  const TRect WorkArea = gwWorkAreaAtPoint(P);
  const Integer MenuHeight = gwPopupMenuHeight(Menu);
  if (P.Y + MenuHeight > WorkArea.Bottom) P.Y -= MenuHeight + Height() + 2;
  TWeakRef<TPopupMenu> Shown(Menu);
  const TPopupAlignment Saved = Menu->Alignment();
  Menu->SetAlignment(P.X <= WorkArea.Left    ? paRight
                     : P.X >= WorkArea.Right ? paLeft
                                             : FPopupAlignment);
  Menu->SetPopupComponent(this);
  TryFinally([&] { Menu->Popup(P.X, P.Y); },
             [&] {
               // The menu or the button may have gone while the menu showed.
               if (Shown) Shown->SetAlignment(Saved);
               if (Self && HandleAllocated()) PostMessage(Handle(), GW_BUTTONCLOSEUP, 0, 0);
             });
}

void TgwCustomButton::GWButtonCloseUp(TMessage&) {
  FHot = CanHotTrack() && CursorOverButton();
  FMenuShown = false;
  Repaint();
  FArrowPressed = false;
}

void TgwCustomButton::DestroyWnd() {
  if (FMenuShown && HandleAllocated()) SendMessage(Handle(), GW_BUTTONCLOSEUP, 0, 0);
  TButton::DestroyWnd();
}

void TgwCustomButton::WMContextMenu(TWMContextMenu& Message) {
  if (Message.Result() != 0) return;
  TPoint P{Message.XPos(), Message.YPos()};
  if (P.X != -1 || P.Y != -1) {
    P = ScreenToClient(P);
    const TRect Client = ClientRect();
    if (!PtInRect(&Client, P)) return DispatchInherited(StaticClass(), Message.Message());
  }
  bool Handled = false;
  TWeakRef<TgwCustomButton> Self(this);
  DoContextPopup(P, Handled);
  if (!Self) return;
  Message.SetResult(Handled ? 1 : 0);
  if (!Handled) DispatchInherited(StaticClass(), Message.Message());
}

void TgwCustomButton::DoContextPopup(TPoint MousePos, bool& Handled) {
  TWeakRef<TgwCustomButton> Self(this);
  TButton::DoContextPopup(MousePos, Handled);
  if (Handled || !Self) return;
  if (MousePos.X == -1 && MousePos.Y == -1) MousePos = {0, 0};
  const TPoint P = ClientToScreen(MousePos);
  Handled = ShowPopupMenu(FPopupMenu, P.X, P.Y);
}

void TgwCustomButton::CNKeyDown(TWMKey& Message) {
  if (FPopupMenu && gwPopupMenuHandlesShortcut(FPopupMenu, Message)) {
    Message.SetResult(1);
    return;
  }
  DispatchInherited(StaticClass(), Message.Message());
}

void TgwCustomButton::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  Message.SetResult(1);
}

void TgwCustomButton::WMLButtonDblClk(TWMMouse& Message) {
  // Two quick clicks are two presses.
  Perform(TWMMouse::Make(WM_LBUTTONDOWN, Message.Keys(), Message.XPos(), Message.YPos()));
}

bool TgwCustomButton::CanHotTrack() const {
  return !IsSystemDrawn() && GetPainter()->HasHotButtons() && Enabled() &&
         !ComponentState().Contains(csDesigning);
}

bool TgwCustomButton::CursorOverButton() {
  POINT P;
  return HandleAllocated() && GetCursorPos(&P) && WindowFromPoint(P) == Handle();
}

void TgwCustomButton::StopHotTracking() {
  gwStopHoverWatch(this);
}

void TgwCustomButton::MouseLeft() {
  Perform(TCMMouseEnter::Make(CM_MOUSELEAVE, this));
}

void TgwCustomButton::CMMouseEnter(TCMMouseEnter& Message) {
  DispatchInherited(StaticClass(), Message);
  if (!CanHotTrack() || FHot || GetCapture()) return;
  gwStartHoverWatch(this, TRect{0, 0, Width(), Height()}, this);
  FHot = true;
  Invalidate();
}

void TgwCustomButton::CMMouseLeave(TCMMouseLeave& Message) {
  DispatchInherited(StaticClass(), Message);
  StopHotTracking();
  if (!FHot) return;
  FHot = false;
  Invalidate();
}

void TgwCustomButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TButton::MouseMove(Shift, X, Y);
  const TRect Client = ClientRect();
  if (!FHot && PtInRect(&Client, TPoint{X, Y}) && !GetCapture() && CanHotTrack())
    Perform(TCMMouseEnter::Make(CM_MOUSEENTER, this));
}

void TgwCustomButton::WMCaptureChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  FHot = CanHotTrack() && CursorOverButton();
  Invalidate();
}

void TgwCustomButton::CMEnabledChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  if (!Enabled()) FHot = false;
  Invalidate();
}

void TgwCustomButton::CMFontChanged(TMessage& Message) {
  DispatchInherited(StaticClass(), Message);
  Invalidate();
}

TUnit gwButtonsUnit() {
  static Integer Counter = 0;
  return gwCountedUnit(
      "gwButtons", Counter, [] { RegisterClasses({TgwButton::StaticClass()}); },
      [] { UnRegisterClasses({TgwButton::StaticClass()}); });
}
