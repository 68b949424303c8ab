// The grid's gallery: one table view grouped by a column, with group
// footers and a footer summing a column, under each look and feel, drawn on
// the headless screen and written as a PNG.
//
//   grid-gallery [output.png]     (default docs/grid.png)

#include <iterator>
#include <utility>

#include "core/gwCanvas.h"
#include "core/gwCoreUnits.h"
#include "core/gwLookAndFeels.h"
#include "data/gwDataController.h"
#include "data/gwDataStorage.h"
#include "data/gwDataSummary.h"
#include "editors/gwEditorsUnits.h"
#include "examples/painter-gallery/GallerySupport.h"
#include "filtercontrol/gwFilterControlUnits.h"
#include "grid/gwGrid.h"
#include "grid/gwGridLevel.h"
#include "grid/gwGridTableView.h"
#include "pagecontrol/gwPCUnits.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/windows/HeadlessTesting.h"

namespace {

constexpr Integer GridWidth = 330;
constexpr Integer GridHeight = 380;
constexpr Integer TitleHeight = 22;
constexpr Integer Gap = 16;

struct TOrder {
  const char* Country;
  const char* City;
  Integer Amount;
};

const TOrder Orders[] = {
    {"Austria", "Graz", 120}, {"Austria", "Linz", 75},      {"Austria", "Vienna", 310},
    {"Brazil", "Recife", 45}, {"Brazil", "São Paulo", 260}, {"Chile", "Santiago", 180},
    {"Chile", "Temuco", 30},
};

TgwGridColumn* AddColumn(TgwGridTableView* View, const char* Caption, const char* ValueType,
                         Integer Width) {
  TgwGridColumn* Column = View->CreateColumn();
  Column->SetCaption(Caption);
  Column->DataBinding()->SetValueType(ValueType);
  Column->SetWidth(Width);
  return Column;
}

// The orders grouped by country, each group and the whole table summing
// the amounts; the columns fill the width beside the group indent.
void FillView(TgwGridTableView* View) {
  TgwGridColumn* Country = AddColumn(View, "Country", "String", 90);
  AddColumn(View, "City", "String", 120);
  TgwGridColumn* Amount = AddColumn(View, "Amount", "Integer", 102);
  TgwCustomDataController* Data = View->DataController();
  Data->BeginBulkUpdate();
  Data->SetStoredRecordCount(Integer(std::size(Orders)));
  for (Integer R = 0; R < Integer(std::size(Orders)); ++R) {
    Data->WriteCellValue(R, 0, String(Orders[R].Country));
    Data->WriteCellValue(R, 1, String(Orders[R].City));
    Data->WriteCellValue(R, 2, Orders[R].Amount);
  }
  Data->EndBulkUpdate();
  View->OptionsView()->SetFooter(true);
  View->OptionsView()->SetGroupFooters(gfVisibleWhenExpanded);
  Amount->Summary()->SetFooterKind(skSum);
  Amount->Summary()->SetGroupFooterKind(skSum);
  Country->SetGroupIndex(0);
}

} // namespace

int main(int argc, char** argv) {
  const String Output = argc > 1 ? argv[1] : "docs/grid.png";
  const std::pair<TgwLookAndFeelKind, const char*> Kinds[] = {{lfStandard, "Standard"},
                                                              {lfFlat, "Flat"},
                                                              {lfUltraFlat, "UltraFlat"},
                                                              {lfOffice11, "Office 2003"}};
  constexpr Integer Columns = 2;
  const Integer Rows = (Integer(std::size(Kinds)) + Columns - 1) / Columns;
  const Integer Width = Columns * GridWidth + (Columns + 1) * Gap;
  const Integer Height = Rows * (TitleHeight + GridHeight + Gap);

  Headless::TScreen Screen{Width + 40, Height + 40};
  InitControls();
  TUnitList Units;
  gwAddCoreUnits(Units);
  Units.Add(gwDataStorageUnit());
  gwAddEditorsUnits(Units);
  gwAddFilterControlUnits(Units);
  gwAddPageControlUnits(Units);
  gwAddGridUnits(Units);
  Units.Initialize();

  TBitmap Bitmap(Width, Height);
  Bitmap.SetPixelFormat(pf32bit);
  TgwCanvas Canvas(Bitmap.Canvas());
  Canvas.FillArea({0, 0, Width, Height}, clWhite);
  for (Integer K = 0; K < Integer(std::size(Kinds)); ++K) {
    const Integer Left = Gap + (K % Columns) * (GridWidth + Gap);
    const Integer Top = (K / Columns) * (TitleHeight + GridHeight + Gap);
    Label(&Canvas, Kinds[K].second, {Left, Top, Left + GridWidth, Top + TitleHeight}, true);
    auto* Form = new TForm(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, GridWidth, GridHeight);
    auto* Grid = new TgwGrid(Form);
    Grid->SetBounds(0, 0, GridWidth, GridHeight);
    Grid->SetParent(Form);
    Grid->LookAndFeel()->SetKind(Kinds[K].first);
    auto* View = new TgwGridTableView(Form);
    View->SetParentComponent(Grid);
    auto* Level = new TgwGridLevel(Form);
    Grid->RootLevel()->AddChild(Level);
    Level->SetGridView(View);
    FillView(View);
    Form->Show();
    Headless::ProcessMessages();
    View->DataController()->ExpandAllGroups();
    Headless::ProcessMessages();
    View->DataController()->FocusRow(2);
    Grid->SetFocus();
    Headless::ProcessMessages();
    Grid->Invalidate();
    Headless::ProcessMessages();
    CopyWindowPixels(&Canvas, Form->Handle(), GridWidth, GridHeight, {Left, Top + TitleHeight});
    delete Form;
    Headless::ProcessMessages();
  }

  return SavePicture(Bitmap, Output, {&Units}, true);
}
