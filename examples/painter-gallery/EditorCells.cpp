// Editor cells as a grid paints them, without any control: one to three
// buttons of each kind in every button style and state, and stand-alone
// frames in every border style with and without shadow under each look and
// feel, written as a PNG.
//
//   editor-cells [output.png]     (default docs/editor-cells.png)

#include <memory>
#include <vector>

#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwCoreUnits.h"
#include "core/gwDWMApi.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "editors/framework/gwContainer.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditPaintUtils.h"
#include "editors/framework/gwEditProperties.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "examples/painter-gallery/GallerySupport.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/SystemInfo.h"

namespace {

constexpr Integer LabelWidth = 170;
constexpr Integer CellWidth = 150;
constexpr Integer CellHeight = 20;
constexpr Integer Gap = 10;
constexpr Integer TitleHeight = 26;

// The base properties with buttons, as every kind has them.
class TCellProperties : public TgwCustomEditProperties {
  GW_CLASS(TCellProperties, TgwCustomEditProperties)

public:
  using TgwCustomEditProperties::TgwCustomEditProperties;
};
GW_DEFINE_CLASS(TCellProperties) {}

class TGallery {
public:
  TGallery() : FStyle(nullptr, false, nullptr, gwcsNormal) {
    FStyle.LookAndFeel()->SetNativeStyle(false);
    FStyle.SetColor(clWindow);
  }

  // The buttons of a cell: the first Count of ellipsis, text, down.
  void SetButtons(Integer Count) {
    TgwEditButtons* Buttons = FProperties.Buttons();
    Buttons->Clear();
    const TgwEditButtonKind Kinds[] = {bkEllipsis, bkText, bkDown};
    for (Integer I = 3 - Count; I < 3; ++I) {
      TgwEditButton* B = Buttons->AddButton();
      B->SetKind(Kinds[I]);
      if (Kinds[I] == bkText) B->SetCaption("&Go");
    }
  }

  void PaintCell(TgwCanvas* C, const TRect& R, bool Inplace, TgwEditButtonState State) {
    FState = State;
    const std::unique_ptr<TgwCustomEditViewData> Data(FProperties.BuildViewData(&FStyle, Inplace));
    TgwCustomEditViewInfo Info;
    Info.SetOnButtonState(TgwEditButtonStateEvent(this, &TGallery::ForceState));
    gwPlaceViewInfoAt(Data.get(), C, R, {-1, -1}, gwmbNone, {}, &Info, false);
    Info.PaintOn(C);
  }

  TgwCustomEditStyle* Style() { return &FStyle; }

private:
  void ForceState(TgwCustomEditViewInfo*, Integer, TgwEditButtonState& AState) { AState = FState; }

  TCellProperties FProperties{nullptr};
  TgwCustomEditStyle FStyle;
  TgwEditButtonState FState = ebstNormal;
};

const char* const StyleNames[] = {"Default",  "3-D",        "Flat",       "Simple",
                                  "Hot flat", "Ultra-flat", "Office 2003"};
const char* const StateNames[] = {"Disabled", "Normal", "Pressed", "Hot"};
const char* const BorderNames[] = {"None", "Single",     "Thick",      "Flat",
                                   "3-D",  "Ultra-flat", "Office 2003"};
const char* const KindNames[] = {"Flat", "Standard", "Ultra-flat", "Office 2003"};

} // namespace

int main(int argc, char** argv) {
  const String Output = argc > 1 ? argv[1] : "docs/editor-cells.png";
  Headless::TScreen Screen;
  SetSystemMetric(SM_CYHSCROLL, 17);
  TUnitList Units;
  gwAddCoreUnits(Units);
  for (const TUnit& Unit :
       {gwDWMApiUnit(), gwEditPaintUtilsUnit(), gwEditUtilsUnit(), gwContainerUnit(), gwEditUnit()})
    Units.Add(Unit);
  Units.Initialize();

  // Part one: button styles by state, in place, one to three buttons;
  // Office 2003 once more with gradient buttons.
  const Integer StyleRows = 7 * 3;
  const Integer BorderRows = 7 * 2;
  const Integer Width = LabelWidth + 4 * (CellWidth + Gap);
  const Integer Height = 2 * TitleHeight + Gap + (StyleRows + BorderRows) * (CellHeight + Gap / 2);

  TBitmap Bitmap(Width, Height);
  Bitmap.SetPixelFormat(pf32bit);
  TgwCanvas Canvas(Bitmap.Canvas());
  Canvas.FillArea({0, 0, Width, Height}, clBtnFace);
  TGallery Gallery;
  Integer Y = 0;
  for (Integer I = 0; I < 4; ++I)
    Label(&Canvas, StateNames[I], {LabelWidth + I * (CellWidth + Gap), Y, Width, Y + TitleHeight},
          true);
  Label(&Canvas, "Button style", {6, Y, LabelWidth, Y + TitleHeight}, true);
  Y += TitleHeight;
  struct TStyleRow {
    TgwEditButtonStyle Style;
    bool Gradient;
  };
  std::vector<TStyleRow> StyleRowsList;
  for (Integer S = 1; S <= 6; ++S)
    StyleRowsList.push_back({TgwEditButtonStyle(S), false});
  StyleRowsList.push_back({btsOffice11, true});
  for (const TStyleRow& Row : StyleRowsList) {
    Gallery.Style()->SetButtonStyle(Row.Style);
    Gallery.Style()->SetGradientButtons(Row.Gradient);
    for (Integer Count = 1; Count <= 3; ++Count) {
      String Title = StyleNames[Integer(Row.Style)];
      if (Row.Gradient) Title += ", gradient";
      Title += ", " + std::to_string(Count);
      Label(&Canvas, Title.c_str(), {6, Y, LabelWidth, Y + CellHeight}, false);
      Gallery.SetButtons(Count);
      for (Integer State = 0; State < 4; ++State) {
        const Integer X = LabelWidth + State * (CellWidth + Gap);
        Gallery.PaintCell(&Canvas, {X, Y, X + CellWidth, Y + CellHeight}, true,
                          TgwEditButtonState(State));
      }
      Y += CellHeight + Gap / 2;
    }
  }
  Gallery.Style()->SetGradientButtons(false);
  Gallery.Style()->SetButtonStyle(btsDefault);

  // Part two: stand-alone frames by border style, each look and feel with
  // its own button style, with and without shadow.
  Y += Gap;
  for (Integer I = 0; I < 4; ++I)
    Label(&Canvas, KindNames[I], {LabelWidth + I * (CellWidth + Gap), Y, Width, Y + TitleHeight},
          true);
  Label(&Canvas, "Border style", {6, Y, LabelWidth, Y + TitleHeight}, true);
  Y += TitleHeight;
  Gallery.SetButtons(1);
  Gallery.Style()->SetTransparentBorder(false);
  for (Integer Border = 0; Border < 7; ++Border)
    for (bool Shadow : {false, true}) {
      String Title = BorderNames[Border];
      if (Shadow) Title += ", shadow";
      Label(&Canvas, Title.c_str(), {6, Y, LabelWidth, Y + CellHeight}, false);
      Gallery.Style()->SetBorderStyle(TgwEditBorderStyle(Border));
      Gallery.Style()->SetShadow(Shadow);
      for (Integer Kind = 0; Kind < 4; ++Kind) {
        Gallery.Style()->LookAndFeel()->SetKind(TgwLookAndFeelKind(Kind));
        const Integer X = LabelWidth + Kind * (CellWidth + Gap);
        Gallery.PaintCell(&Canvas, {X, Y, X + CellWidth, Y + CellHeight + (Shadow ? 3 : 0)}, false,
                          ebstNormal);
      }
      Y += CellHeight + Gap / 2;
    }

  return SavePicture(Bitmap, Output, {&Units}, false);
}
