#include "pagecontrol/gwPCCustomPainter.h"

#include <algorithm>
#include <utility>

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/gwGraphics.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "pagecontrol/gwPCImageList.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Regions.h"
#include "platform/graphics/Text.h"
#include "platform/rtl/Finally.h"

namespace {

constexpr Integer TabPartPane = 9;
constexpr Integer TabPartItem = 1;

} // namespace

// ---- TgwPCCustomPainter ----

GW_DEFINE_CLASS(TgwPCCustomPainter) {}

TgwPCCustomPainter::TgwPCCustomPainter(TgwPCPainterHost* AHost)
    : FHost(AHost), FView(AHost ? &AHost->ViewInfo() : nullptr) {}

TgwPCCustomPainter::~TgwPCCustomPainter() = default;

TgwPCCustomPainter* TgwPCCustomPainter::CreateForHost(TgwPCPainterHost* AHost) const {
  return As<TgwPCCustomPainter>(ClassType()->CreateWith<TgwPCPainterHost*>(AHost));
}

const TgwPCViewInfo& TgwPCCustomPainter::NoView() {
  static const TgwPCViewInfo None;
  return None;
}

TgwCanvas* TgwPCCustomPainter::Canvas() const {
  return View().Canvas();
}

TRect TgwPCCustomPainter::GetTabCorrection(Integer) {
  return TRect();
}

TRect TgwPCCustomPainter::GetPageAreaMargins() {
  TRect Result = GetTabsAreaMargins();
  if (IsFrameVisible()) {
    const Integer Frame = GetFrameWidth();
    Result =
        TRect{Result.Left + Frame, Result.Top + Frame, Result.Right + Frame, Result.Bottom + Frame};
  }
  return Result;
}

TRect TgwPCCustomPainter::GetTabsAreaMargins() {
  TRect Result;
  if (View().HideTabs() || View().RowCount() == 0) return Result;
  const TRect& Near = View().NearRowsRect();
  const TRect& Far = View().FarRowsRect();
  const bool Both = View().RowsOnBothSides();
  const bool NearRows = View().RowSplit() != 0;
  switch (View().TabPosition()) {
  case tpTop:
    Result.Top = Near.Bottom;
    if (Both) Result.Bottom = View().Height() - Far.Top;
    break;
  case tpBottom:
    Result.Bottom = View().Height() - Far.Top;
    if (NearRows) Result.Top = Near.Bottom;
    break;
  case tpLeft:
    Result.Left = Near.Right;
    if (Both) Result.Right = View().Width() - Far.Left;
    break;
  case tpRight:
    Result.Right = View().Width() - Far.Left;
    if (NearRows) Result.Left = Near.Right;
    break;
  }
  return Result;
}

TRect TgwPCCustomPainter::GetThemedTabContentMargins() {
  const RECT Bounds{0, 0, 100, 100};
  RECT Content = Bounds;
  GetThemeBackgroundContentRect(zbOpenThemeHandle(totTab), Canvas()->DeviceHandle(), TabPartPane, 0,
                                &Bounds, &Content);
  TRect Result{Content.Left, Content.Top, 100 - Content.Right, 100 - Content.Bottom};
  if (zbIsStandardXPTheme()) {
    const Integer V = View().UseControlColor() ? 3 : std::max(Result.Left, Result.Top);
    Result = TRect{V, V, 2 * V, 2 * V};
  }
  return Result;
}

TColor TgwPCCustomPainter::GetPageColor() {
  const Integer Main = View().MainTab();
  return Main == -1 ? View().Color() : View().PageColor(Main);
}

// The tab's Color; for clDefault with a page, the page's Color when the
// options or the painter ask for it and the page does not take its parent's.
TColor TgwPCCustomPainter::GetTabBaseColor(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const TColor Own = Tab->Color();
  TWinControl* Page = Tab->Page();
  if (Own != clDefault || !Page) return Own;
  if (!View().Options().Contains(pcoUsePageColorForTab) && !UsesPageColorForTabs()) return Own;
  return Page->ParentColor() ? clDefault : Page->Color();
}

Integer TgwPCCustomPainter::CaptionHeight(TgwCanvas* Canvas) {
  // Measured again only for another font.
  TFont* Font = Canvas->CurrentFont();
  if (!FCaptionHeightFont || Font->Height() != FCaptionHeightFont->Height() ||
      Font->Style() != FCaptionHeightFont->Style() ||
      Font->Charset() != FCaptionHeightFont->Charset() ||
      Font->Name() != FCaptionHeightFont->Name()) {
    if (!FCaptionHeightFont) FCaptionHeightFont = std::make_unique<TFont>();
    FCaptionHeightFont->Assign(Font);
    FCaptionHeight = Canvas->MeasureTextHeight("Zg");
  }
  return FCaptionHeight;
}

HDC TgwPCCustomPainter::TextDC(TgwCanvas* Canvas) {
  Canvas->PlatformCanvas()->RequiredState({csHandleValid, csFontValid, csBrushValid});
  return Canvas->DeviceHandle();
}

Integer TgwPCCustomPainter::CaptionWidth(TgwCanvas* Canvas, const String& Caption) {
  if (Caption.empty()) return 0;
  RECT R{0, 0, 0, 0};
  DrawText(TextDC(Canvas), Caption.data(), Integer(Caption.size()), &R,
           DT_CALCRECT | DT_SINGLELINE);
  return R.Right - R.Left;
}

TColor TgwPCCustomPainter::HotTrackColor() {
  return gwPCHotLightColorAvailable() ? clHotLight : TColor(0xFF0000);
}

TColor TgwPCCustomPainter::GetTabTextColor(Integer VisibleIndex) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (Tab->Highlighted()) {
    if (!IsNative()) return clHighlightText;
    const Integer State = Tab->IsMain() ? 3 : Tab->IsHot() ? 2 : 1;
    COLORREF Color = 0;
    if (SUCCEEDED(
            GetThemeColor(zbOpenThemeHandle(totTab), TabPartItem, State, TMT_TEXTCOLOR, &Color)))
      return TColor(Color);
    return View().Font()->Color();
  }
  if (Tab->IsHot()) return HotTrackColor();
  return clBtnText;
}

bool TgwPCCustomPainter::IsFrameVisible() {
  return View().ShowFrame();
}

void TgwPCCustomPainter::GetTabThemePartAndState(Integer, Integer& Part, Integer& State) {
  Part = 0;
  State = 0;
}

// ---- Image and caption ----

String TgwPCCustomPainter::FitCaption(const String& Caption, Integer Width) {
  String Result = Caption;
  RECT R{0, 0, std::max(Width, 0), 100};
  DrawText(TextDC(Canvas()), Result, &R,
           DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  return Result;
}

void TgwPCCustomPainter::CalculateTabImageAndTextRects(Integer VisibleIndex, TRect& ImageRect,
                                                       TRect& TextRect, String& Caption) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  const Integer Orientation = View().TextOrientation();
  const bool Native = IsNative();
  // Native painters draw a tab into a bitmap of its own, at 0, 0.
  const TRect Full = Tab->FullRect();
  const TRect R = Native ? TRect{0, 0, Full.Width(), Full.Height()} : Full;
  // The content frame: U along the caption, V across it.
  const Integer U = Orientation == 0 ? R.Width() : R.Height();
  const Integer V = Orientation == 0 ? R.Height() : R.Width();
  const auto ToControl = [&](Integer U1, Integer V1, Integer U2, Integer V2) -> TRect {
    switch (Orientation) {
    case 0:
      return TRect{R.Left + U1, R.Top + V1, R.Left + U2, R.Top + V2};
    case 1:
      return TRect{R.Left + V1, R.Bottom - U2, R.Left + V2, R.Bottom - U1};
    default:
      return TRect{R.Right - V2, R.Top + U1, R.Right - V1, R.Top + U2};
    }
  };

  const Integer Code = Tab->ContentOrientationCode();
  const bool Active = IsTabActiveLook(VisibleIndex);
  TRect ImageMargins = GetTabImageMargins(VisibleIndex);
  TRect TextMargins = GetTabTextMargins(VisibleIndex);
  TgwPCValuePair ImageOnly = GetTabImageOnlyMargins(VisibleIndex);
  if (Native && (Code == 2 || Code == 9 || Code == 12))
    std::swap(ImageOnly.First, ImageOnly.Second);
  if (KeepsMainRowNextToPage()) {
    // The page side is the second margin's side for these codes.
    if (Code == 5 || Code == 7 || Code == 10) {
      std::swap(ImageMargins.Top, ImageMargins.Bottom);
      std::swap(TextMargins.Top, TextMargins.Bottom);
    }
    if (Active != (Orientation == 2)) {
      ++ImageMargins.Top, --ImageMargins.Bottom;
      ++TextMargins.Top, --TextMargins.Bottom;
    }
    if (Active) {
      const Integer Shift = Orientation == 1 ? -1 : 1;
      ImageOnly.First += Shift;
      ImageOnly.Second -= Shift;
    }
  } else if (View().Rotate()) {
    ImageMargins.Top = ImageMargins.Bottom = TextMargins.Top = TextMargins.Bottom = 0;
  }

  TgwPCImageList* Images = View().ImageList();
  const TSize Image = Images->ImageSize();
  const bool HasImage = Tab->ImageIndex() != -1;
  const bool ListHasImages = Images->HasImages();
  const Integer Border = View().ImageBorder();
  const auto ImageAt = [&](Integer ImageU) {
    const Integer ImageV =
        ImageMargins.Top + (V - ImageMargins.Top - ImageMargins.Bottom - Image.cy) / 2;
    return ToControl(ImageU, ImageV, ImageU + Image.cx, ImageV + Image.cy);
  };
  Caption = Tab->Caption();
  ImageRect = TRect();
  TextRect = TRect();
  if (Caption.empty()) {
    if (HasImage)
      ImageRect =
          ImageAt(ImageOnly.First + (U - ImageOnly.First - ImageOnly.Second - Image.cx) / 2);
    return;
  }

  TgwCanvas* C = Canvas();
  const Integer TextHeight = CaptionHeight(C);
  const Integer Grow = ListHasImages ? Border : 0;
  const Integer Top = TextMargins.Top + Grow, Bottom = V - TextMargins.Bottom - Grow;
  const Integer TextV = Top + (Bottom - Top - TextHeight) / 2;
  const bool ReservesImage = HasImage || (View().Rotate() && ListHasImages);
  const Integer ImagePart =
      ReservesImage ? GetImageTextDistance(VisibleIndex) + 2 * Border + Image.cx : 0;
  TgwPCValuePair Offsets = GetTabContentOffsets(VisibleIndex);
  Integer TextWidth = Host()->TabCaptionWidthIn(Tab->VisibleIndex(), C);
  const bool Cut = TextWidth > U - Offsets.First - Offsets.Second - ImagePart;
  Integer Start;
  Integer CaptionShift = 0;
  if (Cut) {
    Offsets = GetTabContentOffsetsWhenCut(VisibleIndex);
    const Integer Room = U - Offsets.First - Offsets.Second - ImagePart;
    Caption = FitCaption(Caption, Room);
    TextWidth = CaptionWidth(C, Caption);
    if (TextWidth > Room || Caption == "...") TextWidth = 0;
    Start = Offsets.First;
  } else {
    const Integer Free = U - Offsets.First - Offsets.Second;
    Start = Offsets.First;
    if (View().Rotate() && ListHasImages)
      CaptionShift = AlignmentOffset(Free - ImagePart, TextWidth);
    else
      Start += AlignmentOffset(Free, ImagePart + TextWidth);
  }
  if (HasImage) ImageRect = ImageAt(Start + Border);
  const Integer TextU = Start + ImagePart + CaptionShift;
  TextRect = ToControl(TextU, TextV, TextU + TextWidth, TextV + TextHeight);
}

Integer TgwPCCustomPainter::AlignmentOffset(Integer Free, Integer Width) const {
  if (View().Rotate() && View().TabWidth() <= 0 && View().MaxRotatedTabWidth() <= 0) {
    const Integer Widest = View().WidestCaptionWidth();
    switch (View().TabCaptionAlignment()) {
    case taLeftJustify:
      return (Free - Widest) / 2;
    case taRightJustify:
      return Widest + (Free - Widest) / 2 - Width;
    default:
      break;
    }
  }
  return (Free - Width) / 2;
}

void TgwPCCustomPainter::PlaceTabImageAndText(Integer VisibleIndex, String& Caption) {
  FImageAndTextData.VisibleIndex = VisibleIndex;
  Host()->PrepareTabFont(VisibleIndex, Canvas());
  TRect ImageRect, TextRect;
  CalculateTabImageAndTextRects(VisibleIndex, ImageRect, TextRect, Caption);
  SetTabImageAndTextRects(VisibleIndex, ImageRect, TextRect);
}

void TgwPCCustomPainter::DrawPlacedTabImageAndText(Integer VisibleIndex, const String& Caption) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  TgwCanvas* Target = FTabContentCanvas ? FTabContentCanvas : Canvas();
  const TRect& ImageRect = FImageAndTextData.ImageRect;
  const TRect& TextRect = FImageAndTextData.TextRect;
  const TColor Background = GetTabColor(VisibleIndex);
  const Integer ImageIndex = Tab->ImageIndex();
  if (ImageIndex != -1)
    View().ImageList()->Draw(Target, ImageRect.Left, ImageRect.Top, ImageIndex, Background,
                             Tab->IsEnabled());
  if (!Caption.empty() && !gwRectHasNoArea(TextRect))
    DrawCaption(Target, Tab, Caption, TextRect, Background);
}

void TgwPCCustomPainter::DrawTabImageAndText(Integer VisibleIndex) {
  String Caption;
  PlaceTabImageAndText(VisibleIndex, Caption);
  DrawPlacedTabImageAndText(VisibleIndex, Caption);
  const TRect ImageRect = FImageAndTextData.ImageRect, TextRect = FImageAndTextData.TextRect;
  if (IsNative()) return;
  if (FClipInsideTabShape) {
    for (const TRect& Drawn : {ImageRect, TextRect})
      if (!gwRectHasNoArea(Drawn)) Canvas()->ExcludeFromClip(Drawn);
    return;
  }
  std::unique_ptr<TgwRegion> Region(GetTabRegion(VisibleIndex));
  RECT Box{};
  const bool Rectangular = GetRgnBox(Region->Handle(), &Box) == SIMPLEREGION;
  for (const TRect& Drawn : {ImageRect, TextRect}) {
    if (gwRectHasNoArea(Drawn)) continue;
    TRect Clipped;
    if (Rectangular) {
      if (gwIntersectRects(Clipped, Drawn, TRect{Box.Left, Box.Top, Box.Right, Box.Bottom}))
        Canvas()->ExcludeFromClip(Clipped);
      continue;
    }
    std::unique_ptr<TgwRegion> Part(TgwRegion::CreateFromRect(Drawn));
    Part->CombineWith(Region.get(), roIntersect, false);
    Canvas()->ApplyClipRegion(Part.release(), roSubtract);
  }
}

void TgwPCCustomPainter::DrawCaption(TgwCanvas* Target, const TgwPCTabViewInfo* Tab,
                                     const String& Caption, const TRect& TextRect,
                                     TColor Background) {
  const Integer VisibleIndex = Tab->VisibleIndex();
  const bool Vertical = View().IsTabTextVertical();
  const auto Draw = [&](TBitmap* Bitmap, const TRect& Box) {
    TCanvas* BitmapCanvas = Bitmap->Canvas();
    TCanvas* Source = Canvas()->PlatformCanvas();
    BitmapCanvas->Font()->Assign(Source->Font());
    if (!IsNative()) {
      BitmapCanvas->Pen()->Assign(Source->Pen());
      BitmapCanvas->Brush()->Assign(Source->Brush());
      BitmapCanvas->Brush()->SetColor(Background);
      BitmapCanvas->Brush()->SetStyle(bsSolid);
      BitmapCanvas->FillRect(TRect{0, 0, Bitmap->Width(), Bitmap->Height()});
    }
    PrepareBitmap(Bitmap, TextRect, VisibleIndex);
    BitmapCanvas->Brush()->SetStyle(bsClear);
    TgwCanvas Text(BitmapCanvas);
    if (!Tab->IsEnabled()) {
      if (EmbossDisabledText()) {
        BitmapCanvas->Font()->SetColor(clBtnHighlight);
        DrawTabText(&Text, Caption, VisibleIndex, gwShiftRect(Box, 1, 1));
        BitmapCanvas->Font()->SetColor(clBtnShadow);
      }
    }
    DrawTabText(&Text, Caption, VisibleIndex, Box);
  };
  if (Vertical) {
    if (!Tab->VerticalCaptionBitmap()) {
      std::unique_ptr<TBitmap> Bitmap(gwCreateBitmap(TextRect.Height(), TextRect.Width(), pf32bit));
      Draw(Bitmap.get(), TRect{0, 0, TextRect.Height(), TextRect.Width()});
      gwTurnBitmapPixels(Bitmap.get(), View().TextOrientation(), false);
      Tab->SetVerticalCaptionBitmap(std::move(Bitmap));
    }
    Target->DrawGraphicAt(TextRect.Left, TextRect.Top, Tab->VerticalCaptionBitmap());
    return;
  }
  // Native: straight into the tab's paint bitmap, over the themed
  // background. Otherwise the caption's rectangle gets what a bitmap would
  // hold, unless the shape drawn already holds it, and the text goes over
  // it, cut at the rectangle as a bitmap would cut it.
  const bool OverBackground = FCaptionOverShape && Tab->IsEnabled() && PreparesBitmaps() &&
                              ShapeHoldsCaptionBackground(VisibleIndex);
  const bool Underlaid = !IsNative() && PreparesBitmaps() && !OverBackground;
  const bool Embossed = !Tab->IsEnabled() && EmbossDisabledText();
  TCanvas* Platform = Target->PlatformCanvas();
  if (Target != Canvas()) Platform->Font()->Assign(Canvas()->PlatformCanvas()->Font());
  const TColor TextColor = Platform->Font()->Color();
  Integer BackgroundMode = 0;
  bool Clipped = false;
  TryFinally(
      [&] {
        // Within the tab the content's background covers the rectangle;
        // over the shape's plain inside the tab's colour is there already.
        const bool Covered =
            Underlaid
                ? gwRectHoldsRect(Tab->FullRect(), TextRect)
                : FCaptionOverShape && gwRectHoldsRect(GetTabPlainArea(VisibleIndex), TextRect);
        if (!IsNative() && !OverBackground && !Covered) Target->FillSolidArea(TextRect, Background);
        // The content's background kept to the rectangle by the painter
        // where it can (the text keeps to it itself), else by the clip, which
        // an embossed copy, shifted, needs as well.
        if (Underlaid &&
            (Embossed || !PaintContentBackgroundWithin(Target, TextRect, VisibleIndex))) {
          SaveClipRegion();
          Clipped = true;
          Canvas()->IntersectClip(TextRect);
          PaintContentBackground(Target, TextRect, TPoint{0, 0}, VisibleIndex);
        }
        // No background behind the text: the brush stays selected as it is.
        BackgroundMode = SetBkMode(TextDC(Target), TRANSPARENT);
        if (Embossed) {
          Platform->Font()->SetColor(clBtnHighlight);
          // The shifted copy is cut at the caption's rectangle, as the
          // shape drawn after it would cut it.
          if (FCaptionOverShape) ClipToRect(TextRect);
          TryFinally(
              [&] { DrawTabText(Target, Caption, VisibleIndex, gwShiftRect(TextRect, 1, 1)); },
              [&] {
                if (FCaptionOverShape) RestoreClipRegion();
              });
          Platform->Font()->SetColor(clBtnShadow);
        }
        DrawTabText(Target, Caption, VisibleIndex, TextRect);
      },
      [&] {
        if (BackgroundMode != 0) SetBkMode(Target->DeviceHandle(), BackgroundMode);
        Platform->Font()->SetColor(TextColor);
        if (Clipped) RestoreClipRegion();
      });
}

void TgwPCCustomPainter::DrawTabText(TgwCanvas* Target, const String& Text, Integer VisibleIndex,
                                     const TRect& Rect) {
  const TgwPCTabViewInfo* Tab = View().Tab(VisibleIndex);
  if (IsNative() && Tab->IsEnabled() && zbThemesUsable()) {
    Integer Part, State;
    GetTabThemePartAndState(VisibleIndex, Part, State);
    zbDrawThemeTextAnsi(zbOpenThemeHandle(totTab), TextDC(Target), Part, State, Text,
                        DT_SINGLELINE | DT_END_ELLIPSIS, 0, Rect);
    return;
  }
  RECT R = Rect;
  DrawText(TextDC(Target), Text.data(), Integer(Text.size()), &R, DT_SINGLELINE | DT_END_ELLIPSIS);
}

void TgwPCCustomPainter::SetTabImageAndTextRects(Integer VisibleIndex, const TRect& ImageRect,
                                                 const TRect& TextRect) {
  FImageAndTextData.VisibleIndex = VisibleIndex;
  FImageAndTextData.ImageRect = ImageRect;
  FImageAndTextData.TextRect = TextRect;
}

// ---- Page and control ----

void TgwPCCustomPainter::FillPageArea() {
  Canvas()->FillArea(View().PageAreaRect(), GetPageColor());
}

void TgwPCCustomPainter::DrawTabExtras(Integer VisibleIndex) {
  Host()->PaintTabExtras(Canvas(), VisibleIndex, FImageAndTextData);
}

std::optional<TRect> TgwPCCustomPainter::GetTabShapeRect(Integer VisibleIndex) {
  return View().Tab(VisibleIndex)->VisibleRect();
}

TgwRegion* TgwPCCustomPainter::GetTabRegion(Integer VisibleIndex) {
  return TgwRegion::CreateFromRect(
      GetTabShapeRect(VisibleIndex).value_or(View().Tab(VisibleIndex)->VisibleRect()));
}

void TgwPCCustomPainter::Paint() {
  if (!View().HideTabs()) {
    PaintNavigatorButtons();
    PaintTabs();
  }
  PaintPageArea();
}

void TgwPCCustomPainter::PaintPageArea() {
  // The frame is excluded with the page: nothing paints over it afterwards.
  DrawPageAndFrame();
  const Integer Frame = IsFrameVisible() ? GetFrameWidth() : 0;
  Canvas()->ExcludeFromClip(gwGrowRect(View().PageAreaRect(), Frame, Frame));
}

void TgwPCCustomPainter::DrawPageAndFrame() {
  if (IsFrameVisible() && GetFrameWidth() > 0) PaintFrame();
  FillPageArea();
}

void TgwPCCustomPainter::InvalidateTab(Integer VisibleIndex) {
  Host()->InvalidateRect(View().Tab(VisibleIndex)->VisibleRect());
}

// ---- Clip stack and shapes ----

// Saved as the device context holds it (device coordinates), into a region
// kept from an earlier restore where there is one.
void TgwPCCustomPainter::SaveClipRegion() {
  std::unique_ptr<TgwRegion> Clip;
  if (FSpareClips.empty()) {
    Clip.reset(TgwRegion::CreateEmpty());
  } else {
    Clip = std::move(FSpareClips.back());
    FSpareClips.pop_back();
  }
  if (GetClipRgn(Canvas()->DeviceHandle(), Clip->Handle()) != 1) {
    FSpareClips.push_back(std::move(Clip));
    FSavedClips.emplace_back();
    return;
  }
  FSavedClips.push_back(std::move(Clip));
}

void TgwPCCustomPainter::RestoreClipRegion() {
  if (FSavedClips.empty()) return;
  std::unique_ptr<TgwRegion> Saved = std::move(FSavedClips.back());
  FSavedClips.pop_back();
  // The device context takes a copy: the region is kept for the next save.
  SelectClipRgn(Canvas()->DeviceHandle(), Saved ? Saved->Handle() : nullptr);
  if (Saved) FSpareClips.push_back(std::move(Saved));
}

void TgwPCCustomPainter::ClipToRect(const TRect& Rect, bool Intersect) {
  SaveClipRegion();
  if (!Intersect) {
    Canvas()->ApplyClipRegion(TgwRegion::CreateFromRect(Rect), roSet);
    return;
  }
  if (!gwRectHasNoArea(Rect) && Canvas()->IsAreaVisible(Rect)) Canvas()->IntersectClip(Rect);
}

void TgwPCCustomPainter::PaintContentBackgroundInto(TBitmap* Bitmap, const TRect& Place,
                                                    Integer VisibleIndex) {
  TgwCanvas Target(Bitmap->Canvas());
  PaintContentBackground(&Target, Place, TPoint{-Place.Left, -Place.Top}, VisibleIndex);
}

void TgwPCCustomPainter::IntersectSavedClip(TgwRegion* Region, bool FreeRegion) {
  const bool Clipped = FSavedClips.empty() || FSavedClips.back();
  Canvas()->ApplyClipRegion(Region, Clipped ? roIntersect : roSet, FreeRegion);
}

TPoint TgwPCCustomPainter::RotatePoint(const TPoint& P, const TRect& B) const {
  switch (View().TabPosition()) {
  case tpBottom:
    return TPoint{P.X, B.Bottom + B.Top - P.Y - 1};
  case tpLeft:
    return TPoint{P.Y + B.Right - B.Bottom, B.Bottom + B.Left - P.X - 1};
  case tpRight:
    return TPoint{B.Bottom + B.Left - P.Y - 1, B.Bottom + B.Left - P.X - 1};
  default:
    return P;
  }
}
