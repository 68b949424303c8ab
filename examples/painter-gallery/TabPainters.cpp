// The tab painters' gallery: one row per registered style, showing a tab
// control on each side with arrows, a multi-line one and a rotated one, each
// with a hot, a disabled and a highlighted tab, drawn on the headless screen
// and written as a PNG, so that users can choose a style.
//
//   tab-painter-gallery [output.png]     (default docs/tab-painters.png)

#include <vector>

#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwCoreUnits.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "examples/painter-gallery/GallerySupport.h"
#include "pagecontrol/gwPC.h"
#include "pagecontrol/gwPCCustomPainter.h"
#include "pagecontrol/gwPCPainters.h"
#include "pagecontrol/gwPCPaintersFactory.h"
#include "pagecontrol/gwPCUnits.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/windows/HeadlessTesting.h"

namespace {

constexpr Integer LabelWidth = 110;
constexpr Integer PanelWidth = 230;
constexpr Integer PanelHeight = 130;
constexpr Integer Gap = 8;
constexpr Integer TitleHeight = 24;

struct TPanel {
  const char* Title;
  TgwTabPosition Position;
  bool MultiLine;
  bool Rotate;
};

const TPanel Panels[] = {
    {"Top, arrows", tpTop, false, false},   {"Bottom, arrows", tpBottom, false, false},
    {"Left, arrows", tpLeft, false, false}, {"Right, arrows", tpRight, false, false},
    {"Multi-line", tpTop, true, false},     {"Rotated", tpLeft, true, true},
};

const char* const Captions[] = {"Orders", "Customers", "Stock",   "Invoices",
                                "Q3",     "Suppliers", "Returns", "Archive"};

TgwTabControl* NewPanel(TForm* Form, const TPanel& Panel, TgwPCStyleID Style, Integer X) {
  auto* Tabs = new TgwTabControl(Form);
  Tabs->SetBounds(X, 0, PanelWidth, PanelHeight);
  Tabs->SetParent(Form);
  Tabs->SetStyle(Style);
  Tabs->SetHotTrack(true);
  for (const char* Caption : Captions)
    Tabs->Tabs()->Add(Caption);
  Tabs->Tabs()->GetTab(2)->SetEnabled(false);
  Tabs->Tabs()->GetTab(3)->SetHighlighted(true);
  Tabs->SetTabPosition(Panel.Position);
  Tabs->SetMultiLine(Panel.MultiLine);
  if (Panel.Rotate && Tabs->Painter()->AllowRotate()) Tabs->SetRotate(true);
  Tabs->SetOptions(Tabs->Options() + TgwPCOptions{pcoGoDialog, pcoCloseButton});
  Tabs->SetTabIndex(0);
  return Tabs;
}

} // namespace

int main(int argc, char** argv) {
  const String Output = argc > 1 ? argv[1] : "docs/tab-painters.png";
  const Integer Columns = Integer(std::size(Panels));
  const Integer Width = LabelWidth + Columns * (PanelWidth + Gap);
  Headless::TScreen Screen{Width + 40, PanelHeight + 80};
  InitControls();
  TUnitList Units;
  gwAddCoreUnits(Units);
  gwAddPageControlUnits(Units);
  Units.Initialize();
  gwRootLookAndFeel()->SetKind(lfStandard);

  const std::vector<TgwPCPainterClass> Styles = TgwPCPaintersFactory::Instance()->PainterClasses();
  const Integer Height = TitleHeight + Integer(Styles.size()) * (PanelHeight + Gap);
  TBitmap Bitmap(Width, Height);
  Bitmap.SetPixelFormat(pf32bit);
  TgwCanvas Canvas(Bitmap.Canvas());
  Canvas.FillArea({0, 0, Width, Height}, clWhite);
  for (Integer I = 0; I < Columns; ++I)
    Label(&Canvas, Panels[I].Title,
          {LabelWidth + I * (PanelWidth + Gap), 0, LabelWidth + (I + 1) * (PanelWidth + Gap),
           TitleHeight},
          true);

  Integer Y = TitleHeight;
  for (TgwPCPainterClass Style : Styles) {
    Label(&Canvas, Style->GetStyleName(), {6, Y, LabelWidth, Y + PanelHeight}, true);
    auto* Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, Width, PanelHeight);
    std::vector<TgwTabControl*> Row;
    for (Integer I = 0; I < Columns; ++I)
      Row.push_back(
          NewPanel(Form, Panels[I], Style->GetStyleID(), LabelWidth + I * (PanelWidth + Gap)));
    Form->Show();
    Headless::ProcessMessages();
    for (Integer I = 0; I < Columns; ++I) {
      TgwTabControl* Tabs = Row[size_t(I)];
      // The second tab hot under the pointer, then the panel's pixels.
      const TRect Hot = Tabs->VisibleTab(1)->VisibleRect();
      const TPoint At =
          Tabs->ClientToScreen(TPoint{(Hot.Left + Hot.Right) / 2, (Hot.Top + Hot.Bottom) / 2});
      Headless::MoveMouse(At.X, At.Y);
      Headless::ProcessMessages();
      CopyWindowPixels(&Canvas, Tabs->Handle(), PanelWidth, PanelHeight, {Tabs->Left(), Y});
    }
    delete Form;
    Headless::ProcessMessages();
    Y += PanelHeight + Gap;
  }

  return SavePicture(Bitmap, Output, {&Units}, true);
}
