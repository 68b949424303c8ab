#include "verticalgrid/gwVGridPainter.h"

#include "core/gwCanvas.h"
#include "core/gwGeometry.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "editors/framework/gwEditViewInfo.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Finally.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVGridViewInfo.h"

// --- Grid styles -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwVerticalGridStyles) {
  using T = TgwVerticalGridStyles;
  Class.Property("Category", &T::Category, &T::SetCategory);
  Class.Property("Header", &T::Header, &T::SetHeader);
  Class.Property("IncSearch", &T::IncSearch, &T::SetIncSearch);
  Class.Property("OnGetCategoryStyle", &T::OnGetCategoryStyle, &T::SetOnGetCategoryStyle);
  Class.Property("OnGetHeaderStyle", &T::OnGetHeaderStyle, &T::SetOnGetHeaderStyle);
}

TgwStyle* TgwVerticalGridStyles::StyleOfIndex(Integer AIndex) const {
  return dynamic_cast<TgwStyle*>(StyleAt(AIndex));
}

void TgwVerticalGridStyles::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwVerticalGridStyles*>(Source))
    for (Integer I = CategoryIndex; I <= IncSearchIndex; ++I)
      SetStyle(I, Other->StyleAt(I));
  TgwCustomControlStyles::Assign(Source);
}

TgwStyle* TgwVerticalGridStyles::EventStyle(const TgwvgOnGetItemStyleEvent& AEvent,
                                            TgwCustomRow* ARow) {
  TgwStyle* Style = nullptr;
  if (!AEvent.Assigned()) return Style;
  const TgwPassGuard Guard(Control());
  AEvent(Control(), ARow, Style);
  Guard.Check();
  return Style;
}

namespace {

TgwStyle* RowStyleAt(TgwCustomRow* ARow, Integer AIndex) {
  TgwStyles* Styles = ARow ? ARow->Styles() : nullptr;
  return Styles ? dynamic_cast<TgwStyle*>(Styles->GetStyleAt(AIndex)) : nullptr;
}

} // namespace

void TgwVerticalGridStyles::Resolve(std::initializer_list<TgwCustomStyle*> AStyles, Integer AIndex,
                                    bool AFocused, TgwViewParams& AParams) {
  AParams = {};
  TgwStyleValues Taken;
  for (TgwCustomStyle* Style : AStyles)
    Taken = gwMergeStyleIntoViewParams(Style, Taken, AParams);
  if (Taken == gwAllStyleValues) return;
  TgwViewParams Defaults;
  DefaultsOf(AIndex, AFocused, Defaults);
  if (!Taken.Contains(svBitmap)) AParams.Bitmap = Defaults.Bitmap;
  if (!Taken.Contains(svColor)) AParams.Color = Defaults.Color;
  if (!Taken.Contains(svFont)) AParams.Font = Defaults.Font;
  if (!Taken.Contains(svTextColor)) AParams.TextColor = Defaults.TextColor;
}

void TgwVerticalGridStyles::GetCategoryParams(TgwCustomRow* ARow, TgwViewParams& AParams) {
  Resolve({EventStyle(FOnGetCategoryStyle, ARow),
           RowStyleAt(ARow, TgwCategoryRowStyles::HeaderIndex), Category()},
          CategoryIndex, false, AParams);
}

void TgwVerticalGridStyles::GetHeaderParams(TgwCustomRow* ARow, TgwViewParams& AParams) {
  Resolve({EventStyle(FOnGetHeaderStyle, ARow), RowStyleAt(ARow, TgwCategoryRowStyles::HeaderIndex),
           Header()},
          HeaderIndex, false, AParams);
}

void TgwVerticalGridStyles::GetValueParams(TgwCustomEditorRowProperties* AProperties, bool AFocused,
                                           Integer ARecordIndex, TgwViewParams& AParams) {
  TgwStyle* Given = nullptr;
  if (FOnGetContentStyle.Assigned()) {
    const TgwPassGuard Guard(Control());
    FOnGetContentStyle(Control(), AProperties, AFocused, ARecordIndex, Given);
    Guard.Check();
  }
  TgwCustomRow* Row = AProperties ? AProperties->Row() : nullptr;
  Resolve({Given, RowStyleAt(Row, TgwEditorRowStyles::ContentIndex), Content()}, ContentIndex,
          AFocused, AParams);
}

void TgwVerticalGridStyles::GetSelectedHeaderParams(TgwCustomRow* ARow, TgwViewParams& AParams) {
  GetSelectionParams(AParams);
  gwMergeStyleIntoViewParams(EventStyle(FOnGetHeaderStyle, ARow), {}, AParams);
}

void TgwVerticalGridStyles::GetIncSearchParams(TgwViewParams& AParams) {
  Resolve({IncSearch()}, IncSearchIndex, false, AParams);
}

void TgwVerticalGridStyles::DefaultViewParamsFor(Integer Index, TObject* AData,
                                                 TgwViewParams& AParams) {
  if (Index == ContentIndex || Index == BackgroundIndex ||
      (Index >= CategoryIndex && Index <= IncSearchIndex))
    DefaultsOf(Index, false, AParams);
  else
    TgwCustomControlStyles::DefaultViewParamsFor(Index, AData, AParams);
}

void TgwVerticalGridStyles::DefaultsOf(Integer AIndex, bool AFocused, TgwViewParams& AParams) {
  auto* Grid = dynamic_cast<TgwCustomVerticalGrid*>(Control());
  auto* ViewInfo = Grid ? dynamic_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo()) : nullptr;
  if (!ViewInfo) return TgwCustomControlStyles::DefaultViewParamsFor(AIndex, nullptr, AParams);
  TgwvgCustomPaintStyleCalcHelper* Helper = ViewInfo->CalcHelper();
  AParams = {nullptr, clDefault, Grid->Font(), Grid->Font()->Color()};
  switch (AIndex) {
  case ContentIndex:
    AParams.Color = Helper->GetContentColor(AFocused);
    AParams.TextColor = Helper->GetContentTextColor();
    break;
  case BackgroundIndex:
    AParams.Color = Helper->GetBackgroundColor();
    AParams.Bitmap = StyleBitmapAt(BackgroundIndex);
    break;
  case CategoryIndex:
    AParams.Font = Grid->CategoryFont();
    AParams.Color = Helper->GetCategoryColor();
    AParams.TextColor = Helper->GetCategoryTextColor();
    break;
  case HeaderIndex:
    AParams.Color = Helper->GetHeaderColor();
    AParams.TextColor = Helper->GetHeaderTextColor();
    break;
  case IncSearchIndex:
    AParams.TextColor = clDefault;
    break;
  default:
    TgwCustomControlStyles::DefaultViewParamsFor(AIndex, nullptr, AParams);
  }
}

// --- Row styles --------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgCustomRowStyles) {}

void TgwvgCustomRowStyles::StyleRemoved(TgwCustomStyle* AStyle) {
  auto* Row = dynamic_cast<TgwCustomRow*>(Owner());
  if (TgwCustomVerticalGrid* Grid = Row ? Row->Grid() : nullptr) Grid->PassObjectsGone();
  TgwStyles::StyleRemoved(AStyle);
}

void TgwvgCustomRowStyles::StyleIndexChanged(Integer) {
  if (auto* Row = dynamic_cast<TgwCustomRow*>(Owner())) Row->Changed();
}

GW_DEFINE_CLASS(TgwCategoryRowStyles) {
  using T = TgwCategoryRowStyles;
  Class.Property("Header", &T::Header, &T::SetHeader);
}

TgwStyle* TgwCategoryRowStyles::Header() const {
  return dynamic_cast<TgwStyle*>(StyleAt(HeaderIndex));
}

void TgwCategoryRowStyles::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwCategoryRowStyles*>(Source))
    SetStyle(HeaderIndex, Other->StyleAt(HeaderIndex));
  TgwvgCustomRowStyles::Assign(Source);
}

GW_DEFINE_CLASS(TgwEditorRowStyles) {
  using T = TgwEditorRowStyles;
  Class.Property("Content", &T::Content, &T::SetContent);
}

TgwStyle* TgwEditorRowStyles::Content() const {
  return dynamic_cast<TgwStyle*>(StyleAt(ContentIndex));
}

void TgwEditorRowStyles::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TgwEditorRowStyles*>(Source))
    SetStyle(ContentIndex, Other->StyleAt(ContentIndex));
  TgwCategoryRowStyles::Assign(Source);
}

// --- The painter -------------------------------------------------------------------------

GW_DEFINE_CLASS(TgwvgPainter) {}

TgwvgCustomViewInfo* TgwvgPainter::ViewInfo() const {
  return static_cast<TgwvgCustomViewInfo*>(Control()->ViewInfo());
}

void TgwvgPainter::DoPaint() {
  TgwvgCustomViewInfo* VI = ViewInfo();
  DrawBackground();
  // A row draws the line below it too: a repaint of that line alone
  // paints the row.
  for (Integer I = 0; I < VI->RowViewInfoCount(); ++I) {
    TgwCustomRowViewInfo* Row = VI->RowViewInfos(I);
    if (Canvas()->IsAreaVisible(gwGrowRectSides(Row->RowRect(), 0, 0, 0, VI->HorzLineWidth())))
      DrawRow(Row);
  }
  DrawLines(VI->LinesInfo());
  DrawFocusLines();
}

void TgwvgPainter::FillWithParams(const TRect& ARect, const TgwViewParams& AParams) {
  if (AParams.Bitmap && !AParams.Bitmap->Empty()) {
    Canvas()->FillOrTileArea(ARect, AParams.Bitmap);
    return;
  }
  Canvas()->FillArea(ARect, AParams.Color);
}

void TgwvgPainter::DrawBackground() {
  TgwvgCustomViewInfo* VI = ViewInfo();
  TgwViewParams Params;
  Control()->Styles()->GetBackgroundParams(Params);
  TgwRectList& Blanks = VI->ViewRects().BlankRects();
  for (Integer I = 0; I < Blanks.Count(); ++I) {
    const TRect R = Blanks.Items(I);
    if (!Grid()->DoDrawBackground(Canvas(), R, Params)) FillWithParams(R, Params);
  }
}

TgwCustomVerticalGrid* TgwvgPainter::Grid() const {
  return static_cast<TgwCustomVerticalGrid*>(Control());
}

void TgwvgPainter::DrawRow(TgwCustomRowViewInfo* ARow) {
  TgwCustomRowHeaderInfo* Header = ARow->HeaderInfo();
  if (!Grid()->DoDrawRowHeader(Canvas(), this, Header) && !DrawExplorerCategoryHeader(Header))
    DrawRowHeader(Header);
  DrawHeaderSeparators(Header);
  DrawValueSeparators(ARow);
  for (Integer I = 0; I < ARow->ValueInfoCount(); ++I)
    DrawValue(ARow->ValueInfos(I));
  DrawLines(Header->LinesInfo());
}

void TgwvgPainter::DrawHeaderOn(TgwCanvas* ACanvas, TgwCustomRowHeaderInfo* AHeader) {
  TgwCanvas* Saved = Canvas();
  const TPoint Origin = ACanvas->ReadWindowOrigin();
  SetCanvas(ACanvas);
  ACanvas->MoveWindowOrigin(AHeader->HeaderRect().TopLeft());
  TryFinally(
      [&] {
        if (!DrawExplorerCategoryHeader(AHeader)) DrawRowHeader(AHeader);
        DrawHeaderSeparators(AHeader);
        DrawLines(AHeader->LinesInfo());
      },
      [&] {
        ACanvas->MoveWindowOrigin(Origin);
        SetCanvas(Saved);
      });
}

void TgwvgPainter::DrawCustomizationItem(TgwCanvas* ACanvas, TgwCustomRowHeaderInfo* AHeader) {
  TgwCanvas* Saved = Canvas();
  SetCanvas(ACanvas);
  TryFinally(
      [&] {
        for (Integer I = 0; I < AHeader->CaptionCount(); ++I)
          DrawCaption(AHeader->Captions(I));
        if (dynamic_cast<TgwMultiEditorRowHeaderInfo*>(AHeader)) {
          DrawHeaderSeparators(AHeader);
          DrawLines(AHeader->LinesInfo());
        }
        TCanvas* Platform = ACanvas->PlatformCanvas();
        Platform->Brush()->SetColor(ViewInfo()->BandBorderColor());
        Platform->FrameRect(AHeader->HeaderCellsRect());
      },
      [&] { SetCanvas(Saved); });
}

void TgwvgPainter::DrawRowHeader(TgwCustomRowHeaderInfo* AHeader) {
  DrawHeaderIndents(AHeader);
  DrawExpandButton(AHeader);
  for (Integer I = 0; I < AHeader->CaptionCount(); ++I)
    DrawCaption(AHeader->Captions(I));
  if (!gwRectHasNoArea(AHeader->FocusRect())) Canvas()->PaintFocusRect(AHeader->FocusRect());
}

// A category as an explorer-bar group head: its indents, the header in the
// header colour under the theme's group head, the group button, the caption
// over it; false when the theme does not open (the plain header then).
bool TgwvgPainter::DrawExplorerCategoryHeader(TgwCustomRowHeaderInfo* AHeader) {
  if (!AHeader->SeparatesOwnLevel() || !ViewInfo()->CategoryExplorerStyle()) return false;
  HTHEME Theme = zbOpenThemeHandle(totExplorerBar);
  if (!Theme) return false;
  const TIndentInfoList& Categories = AHeader->CategoryIndents();
  TRect Head = AHeader->HeaderRect();
  if (!AHeader->Transparent()) {
    for (Integer I = 0; I + 1 < Categories.Count(); ++I)
      FillWithParams(Categories.Items(I).Rect, Categories.Items(I).ViewParams);
    for (Integer I = 0; I < AHeader->RowIndents().Count(); ++I)
      FillWithParams(AHeader->RowIndents().Items(I).Rect,
                     AHeader->RowIndents().Items(I).ViewParams);
  }
  // A nested category's head starts at its own indent column.
  if (AHeader->Row()->Level() > 0 && Grid()->OptionsView()->PaintStyle() != psClassic &&
      Categories.Count() > 0)
    Head.Left = Categories.Items(Categories.Count() - 1).Rect.Left;
  if (!AHeader->Transparent()) Canvas()->FillArea(Head, AHeader->ViewParams().Color);
  const RECT HeadRect = Head;
  DrawThemeBackground(Theme, Canvas()->DeviceHandle(), ExplorerGroupHeadPart, 1, &HeadRect,
                      nullptr);
  const TRect& Button = AHeader->ButtonRect();
  if (!gwRectHasNoArea(Button) && Button.Left >= Head.Left) {
    const RECT ButtonRect = Button;
    DrawThemeBackground(Theme, Canvas()->DeviceHandle(),
                        AHeader->Row()->Expanded() ? ExplorerGroupCollapsePart
                                                   : ExplorerGroupExpandPart,
                        1, &ButtonRect, nullptr);
  }
  if (AHeader->CaptionCount() > 0) {
    TgwRowCaptionInfo* Caption = AHeader->Captions(0);
    Canvas()->ApplyViewParams(Caption->ViewParams());
    Canvas()->PlatformCanvas()->Brush()->SetStyle(bsClear);
    Canvas()->PaintText(Caption->Caption(), Caption->CaptionTextRect(), Caption->TextFlags());
    Canvas()->PlatformCanvas()->Brush()->SetStyle(bsSolid);
    DrawCaptionImage(Caption);
  }
  if (!gwRectHasNoArea(AHeader->FocusRect()) && !Grid()->InDesignMode())
    Canvas()->PaintFocusRect(AHeader->FocusRect());
  return true;
}

void TgwvgPainter::DrawHeaderIndents(TgwCustomRowHeaderInfo* AHeader) {
  if (AHeader->Transparent()) return;
  for (TIndentInfoList* List : {&AHeader->CategoryIndents(), &AHeader->RowIndents()})
    for (Integer I = 0; I < List->Count(); ++I)
      FillWithParams(List->Items(I).Rect, List->Items(I).ViewParams);
}

void TgwvgPainter::DrawExpandButton(TgwCustomRowHeaderInfo* AHeader) {
  if (gwRectHasNoArea(AHeader->ButtonRect())) return;
  Control()->CurrentPainter()->PaintExpandToggle(
      Canvas(), AHeader->ButtonRect(), AHeader->Row()->Expanded(), AHeader->ButtonColor());
}

void TgwvgPainter::DrawCaption(TgwRowCaptionInfo* ACaption) {
  const TgwViewParams& Params = ACaption->ViewParams();
  Canvas()->ApplyViewParams(Params);
  FillWithParams(ACaption->CaptionRect(), Params);
  Canvas()->PlatformCanvas()->Brush()->SetStyle(bsClear);
  Canvas()->PaintText(ACaption->Caption(), ACaption->CaptionTextRect(), ACaption->TextFlags());
  Canvas()->PlatformCanvas()->Brush()->SetStyle(bsSolid);
  DrawCaptionImage(ACaption);
}

void TgwvgPainter::DrawCaptionImage(TgwRowCaptionInfo* ACaption) {
  if (ACaption->ImageIndex() == -1 || !ACaption->Images()) return;
  TRect Clip;
  if (!gwIntersectRects(Clip, ACaption->ImageRect(), ACaption->CaptionRect())) return;
  Canvas()->PushClipRegion();
  Canvas()->IntersectClip(Clip);
  Canvas()->PaintImageListItem(ACaption->Images(), ACaption->ImageRect().Left,
                               ACaption->ImageRect().Top, ACaption->ImageIndex());
  Canvas()->PopClipRegion();
}

void TgwvgPainter::DrawSeparatorTexts(const TgwRectList& ARects, const String& AText,
                                      const TgwViewParams& AParams) {
  for (Integer I = 0; I < ARects.Count(); ++I) {
    const TRect R = ARects.Items(I);
    if (gwRectHasNoArea(R)) continue;
    Canvas()->ApplyViewParams(AParams);
    FillWithParams(R, AParams);
    Canvas()->PlatformCanvas()->Brush()->SetStyle(bsClear);
    Canvas()->PaintText(AText, gwGrowRect(R, -2, -2), tfHCentre | tfVCentre | tfSingleLine);
    Canvas()->PlatformCanvas()->Brush()->SetStyle(bsSolid);
  }
}

void TgwvgPainter::DrawHeaderSeparators(TgwCustomRowHeaderInfo* AHeader) {
  if (auto* Multi = dynamic_cast<TgwMultiEditorRowHeaderInfo*>(AHeader))
    DrawSeparatorTexts(Multi->SeparatorRects(), Multi->SeparatorCaption(), AHeader->ViewParams());
}

void TgwvgPainter::DrawValueSeparators(TgwCustomRowViewInfo* ARow) {
  auto* Multi = dynamic_cast<TgwMultiEditorRowHeaderInfo*>(ARow->HeaderInfo());
  if (!Multi) return;
  TgwViewParams Params;
  auto* Styles = static_cast<TgwVerticalGridStyles*>(Control()->Styles());
  Styles->GetValueParams(nullptr, false, ViewInfo()->FirstShownRecord(), Params);
  DrawSeparatorTexts(ARow->ValueSeparatorRects(), Multi->SeparatorCaption(), Params);
}

// A handler that does not draw the value may set the canvas's text and
// brush colours for it.
void TgwvgPainter::DrawValue(TgwRowValueInfo* AValue) {
  if (!AValue->Visible()) return;
  const TgwViewParams& Params = AValue->ViewParams();
  Canvas()->ApplyViewParams(Params);
  if (Grid()->DoDrawValue(Canvas(), this, AValue)) return;
  TgwCustomEditViewInfo* Edit = AValue->EditViewInfo();
  const TColor Text = Canvas()->CurrentFont()->Color();
  const TColor Back = Canvas()->CurrentBrush()->Color();
  const TColor SavedText = Edit ? Edit->TextColor : clNone;
  const TColor SavedBack = Edit ? Edit->BackgroundColor : clNone;
  if (Edit && Text != Params.TextColor) Edit->TextColor = Text;
  if (Edit && Back != Params.Color) Edit->BackgroundColor = Back;
  if (AValue->IsTransparent()) Canvas()->FillOrTileArea(AValue->ClipRect(), Params.Bitmap);
  DrawEditCell(AValue, false);
  if (Edit) {
    Edit->TextColor = SavedText;
    Edit->BackgroundColor = SavedBack;
  }
  const TRect Focus = AValue->FocusRect();
  if (!gwRectHasNoArea(Focus) && ViewInfo()->CalcHelper()->DrawFocusRectInValue())
    Canvas()->PaintFocusRect(Focus);
}

void TgwvgPainter::DrawLines(TLineInfoList& ALines) {
  TCanvas* Platform = Canvas()->PlatformCanvas();
  for (Integer I = 0; I < ALines.Count(); ++I) {
    const TLineInfo& Line = ALines.Items(I);
    if (gwRectHasNoArea(Line.Rect)) continue;
    if (Line.IsBrush) {
      Platform->SetBrush(Line.Brush);
      Platform->FillRect(Line.Rect);
      // The canvas copied the pattern's bitmap link: the brush goes with
      // the next layout, the canvas stays.
      Platform->Brush()->SetBitmap(nullptr);
    } else
      Canvas()->FillArea(Line.Rect, Line.Color);
  }
}

GW_DEFINE_CLASS(TgwStyle3DPainter) {}

void TgwStyle3DPainter::DrawFocusLines() {
  DrawLines(ViewInfo()->FocusLinesInfo());
}
