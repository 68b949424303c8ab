// A lookup drop-down's grid: 20 rows of 3 columns over 100,000 records,
// each cell painted through its column's editor properties. Measured: a
// repaint of the grid, 100 Page Downs, and a sort by a header click. Peers
// in the same binary: the same 60 cells painted as text cells through the
// text editor's properties (goal: the grid within 1.5 times), and the data
// controller's own sort of the same records (goal: within 1.2 times). A
// default-editor lookup must allocate nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "bench/support/SmokeRun.h"
#include "core/gwCanvas.h"
#include "data/gwDataController.h"
#include "data/gwDataField.h"
#include "data/gwDataGroups.h"
#include "data/gwDataNotices.h"
#include "data/gwDataProvider.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditUtils.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwEditDBRegisteredRepositoryItems.h"
#include "editors/gwEditDataRegisteredRepositoryItems.h"
#include "editors/gwLookupGrid.h"
#include "platform/controls/Forms.h"
#include "platform/db/Fields.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Format.h"
#include "platform/windows/HeadlessTesting.h"

namespace {

const Integer Records = SmokeSized<Integer>(100000, 5000);
constexpr Integer VisibleRows = 20;
constexpr Integer GridColumns = 3;
const Integer PageDowns = SmokeSized<Integer>(100, 10);

Variant CellValue(Integer ARecord, Integer AColumn) {
  switch (AColumn) {
  case 0:
    return Variant("Item " + IntToStr((ARecord * 7919) % Records));
  case 1:
    return Variant((ARecord * 104729) % 1000);
  default:
    return Variant(String(ARecord % 3 ? "Paris" : "Лион"));
  }
}

TgwValueTypeClass ColumnType(Integer AColumn) {
  return AColumn == 1 ? TgwIntegerValueType::Class() : TgwStringValueType::Class();
}

void Fill(TgwCustomDataController* AData) {
  AData->SetStoredRecordCount(Records);
  for (Integer R = 0; R < Records; ++R)
    for (Integer C = 0; C < GridColumns; ++C)
      AData->WriteCellValue(R, C, CellValue(R, C));
}

struct TGridHost {
  TGridHost() : Form(new TForm(nullptr)) {
    Form->SetBounds(20, 20, 460, 500);
    Form->Show();
    Grid = new TgwCustomLookupGrid(Form);
    Grid->SetBounds(10, 10, 420, 100);
    Grid->SetParent(Form);
    Grid->BeginGridUpdate();
    for (Integer C = 0; C < GridColumns; ++C) {
      TgwLookupGridColumn* Column = Grid->Columns()->Add();
      Column->SetCaption("Column " + IntToStr(C + 1));
      Column->SetValueTypeClass(ColumnType(C));
    }
    Fill(Grid->DataController());
    Grid->EndGridUpdate();
    Grid->SetHeight(Grid->HeightForRows(VisibleRows));
    Grid->SetFocus();
    Headless::ProcessMessages();
  }
  ~TGridHost() {
    delete Form;
    Headless::ProcessMessages();
  }
  void Repaint() {
    Grid->Invalidate();
    Grid->Update();
  }
  TPoint HeaderPoint(Integer AColumn) const {
    const TRect R = Grid->ViewInfo()->ColumnBounds()[std::size_t(AColumn)];
    return Grid->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  }
  TForm* Form;
  TgwCustomLookupGrid* Grid;
};

constexpr COLORREF Magenta = RGB(255, 0, 255);

// How many of the grid's client pixels a repaint leaves magenta after the
// window was filled with it: none when the repaint covered the whole grid.
Integer PixelsLeftByRepaint(TGridHost& Host) {
  const HWND Window = Host.Grid->Handle();
  const TRect Client = Host.Grid->ClientRect();
  HDC DC = GetDC(Window);
  const RECT All{Client.Left, Client.Top, Client.Right, Client.Bottom};
  HBRUSH Brush = CreateSolidBrush(Magenta);
  FillRect(DC, &All, Brush);
  DeleteObject(Brush);
  ReleaseDC(Window, DC);
  Host.Repaint();
  Integer Left = 0;
  for (Integer Y = Client.Top; Y < Client.Bottom; ++Y)
    for (Integer X = Client.Left; X < Client.Right; ++X)
      Left += Headless::WindowPixel(Window, X, Y) == Magenta;
  return Left;
}

// Whether every cell of the first row shows ink beside its background.
bool FirstRowCellsInked(TGridHost& Host) {
  const TgwLookupGridRowLayout& Row = Host.Grid->ViewInfo()->Rows().front();
  for (const TRect& Cell : Row.Cells) {
    const COLORREF Background =
        Headless::WindowPixel(Host.Grid->Handle(), Cell.Left + 1, Cell.Top + 1);
    bool Inked = false;
    for (Integer Y = Cell.Top; Y < Cell.Bottom && !Inked; ++Y)
      for (Integer X = Cell.Left; X < Cell.Right - 1 && !Inked; ++X)
        Inked = Headless::WindowPixel(Host.Grid->Handle(), X, Y) != Background;
    if (!Inked) return false;
  }
  return true;
}

void LookupGridPaint(benchmark::State& State) {
  TGridHost Host;
  if (Integer(Host.Grid->ViewInfo()->Rows().size()) < VisibleRows)
    State.SkipWithError("the grid shows fewer rows than asked");
  for (auto _ : State)
    Host.Repaint();
  if (PixelsLeftByRepaint(Host) > 0) State.SkipWithError("the repaint left pixels unpainted");
  if (!FirstRowCellsInked(Host)) State.SkipWithError("a cell shows no text");
  State.SetItemsProcessed(State.iterations() * VisibleRows * GridColumns);
}
BENCHMARK(LookupGridPaint)->Unit(benchmark::kMicrosecond);

// The peer: the same 60 cells painted as text cells through properties,
// one view data per cell, onto a bitmap of the grid's size.
void LookupGridTextCells(benchmark::State& State) {
  TgwTextEditProperties Properties(nullptr);
  TgwCustomEditStyle Style(nullptr, false, nullptr, gwcsNormal);
  Style.LookAndFeel()->SetNativeStyle(false);
  Style.SetColor(clWindow);
  const std::unique_ptr<TgwCustomEditViewInfo> Info(Properties.ViewInfoType().Create());
  TBitmap Bitmap(420, VisibleRows * 18);
  Bitmap.SetPixelFormat(pf32bit);
  TgwCanvas Canvas(Bitmap.Canvas());
  std::vector<Variant> Values;
  for (Integer R = 0; R < VisibleRows; ++R)
    for (Integer C = 0; C < GridColumns; ++C)
      Values.push_back(VarToStr(CellValue(R, C)));
  for (auto _ : State)
    for (Integer I = 0; I < VisibleRows * GridColumns; ++I) {
      const std::unique_ptr<TgwCustomEditViewData> Data(Properties.BuildViewData(&Style, true));
      const TRect Cell = Bounds((I % GridColumns) * 140, (I / GridColumns) * 18, 140, 18);
      gwPlaceViewInfoAt(Data.get(), &Canvas, Cell, {-1, -1}, gwmbNone, {}, Info.get(), false);
      Data->AfterLayOut(&Canvas, Values[std::size_t(I)], Info.get());
      Info->PaintOn(&Canvas);
    }
  State.SetItemsProcessed(State.iterations() * VisibleRows * GridColumns);
}
BENCHMARK(LookupGridTextCells)->Unit(benchmark::kMicrosecond);

void LookupGridPageDown(benchmark::State& State) {
  TGridHost Host;
  for (auto _ : State) {
    State.PauseTiming();
    Host.Grid->SetFocusedRowIndex(0);
    Headless::ProcessMessages();
    State.ResumeTiming();
    for (Integer I = 0; I < PageDowns; ++I)
      Headless::PressKey(VK_NEXT);
  }
  State.counters["last_row"] = Host.Grid->FocusedRowIndex();
  if (Host.Grid->FocusedRowIndex() < PageDowns * (VisibleRows / 2))
    State.SkipWithError("Page Down did not page");
  State.SetItemsProcessed(State.iterations() * PageDowns);
}
BENCHMARK(LookupGridPageDown)->Unit(benchmark::kMillisecond);

// Whether the rows run by column AColumn in AOrder, so both sides are seen
// to give the same result.
bool RowsSortedBy(TgwCustomDataController* AData, Integer AColumn, TgwDataSortOrder AOrder) {
  if (AOrder == soNone) return false;
  for (Integer R = 1; R < AData->VisibleRowTotal(); ++R) {
    const Integer Prior =
        AData->CellValue(AData->RowInfoAt(R - 1).RecordIndex, AColumn).AsInteger();
    const Integer Next = AData->CellValue(AData->RowInfoAt(R).RecordIndex, AColumn).AsInteger();
    if (AOrder == soAscending ? Prior > Next : Prior < Next) return false;
  }
  return AData->VisibleRowTotal() == Records;
}

// Each click turns the order of column 2 over, so every click sorts.
void LookupGridHeaderSort(benchmark::State& State) {
  TGridHost Host;
  const TPoint Header = Host.HeaderPoint(1);
  for (auto _ : State) {
    Headless::Click(Header.X, Header.Y);
    Headless::ProcessMessages();
  }
  if (!RowsSortedBy(Host.Grid->DataController(), 1, Host.Grid->Columns()->Items(1)->SortOrder()))
    State.SkipWithError("the header click did not sort");
}
BENCHMARK(LookupGridHeaderSort)->Unit(benchmark::kMillisecond);

// An unbound controller of plain items, without a grid.
class TPlainController : public TgwDataController {
public:
  TPlainController() : TgwDataController(nullptr) {
    for (Integer C = 0; C < GridColumns; ++C) {
      FItems.push_back(std::make_unique<TObject>());
      LinkItem(FItems.back().get());
      SetItemValueTypeClass(C, ColumnType(C));
    }
  }
  TObject* GetItemObject(Integer Index) const override { return FItems.at(size_t(Index)).get(); }

private:
  std::vector<std::unique_ptr<TObject>> FItems;
};

// The peer: the controller alone, sorting the same records the same way.
void DataControllerSort(benchmark::State& State) {
  TPlainController Data;
  Fill(&Data);
  bool Ascending = false;
  for (auto _ : State) {
    Ascending = !Ascending;
    Data.ChangeSortOrder(1, Ascending ? soAscending : soDescending);
    benchmark::DoNotOptimize(Data.RowInfoAt(0).RecordIndex);
  }
  if (!RowsSortedBy(&Data, 1, Data.ItemSortOrder(1))) State.SkipWithError("the sort failed");
}
BENCHMARK(DataControllerSort)->Unit(benchmark::kMillisecond);

// The default editor of a field and of a value type: found by key, no
// allocation on the way.
void DefaultEditorLookup(benchmark::State& State) {
  TBooleanField Flag(nullptr);
  TStringField Text(nullptr);
  TgwEditDBRegisteredRepositoryItems* Fields = gwEditDBRepositoryItemsInstance();
  TgwEditDataRegisteredRepositoryItems* Types = gwEditDataRepositoryItemsInstance();
  // The first calls make the classes' type information once.
  Fields->FindItemForField(&Flag);
  Fields->FindItemForField(&Text);
  Types->FindItemForValueType(TgwDateTimeValueType::Class());
  const long Before = Allocations;
  for (auto _ : State) {
    benchmark::DoNotOptimize(Fields->FindItemForField(&Flag));
    benchmark::DoNotOptimize(Fields->FindItemForField(&Text));
    benchmark::DoNotOptimize(Types->FindItemForValueType(TgwDateTimeValueType::Class()));
  }
  const long Made = Allocations - Before;
  State.counters["allocations"] = double(Made);
  if (Made != 0) State.SkipWithError("a registry lookup allocated");
  State.SetItemsProcessed(State.iterations() * 3);
}
BENCHMARK(DefaultEditorLookup);

} // namespace
