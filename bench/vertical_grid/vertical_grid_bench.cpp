// The editing control's layout and paint of 1,000 visible cells (10 items
// of 100 records), against laying out and painting the same cells through
// their properties directly, as the editor framework's cells are: one view
// data per item, one view info per cell. Both must give the same texts.
// The allocations of a warm layout pass are reported per pass.
// Moving cell by cell with AlwaysShowEditor (the editor hidden, its value
// written and shown again on the next cell) against activating and hiding
// one reused in-place editor over each cell and repainting the cell.
// A smoke run lays out ten records.
// The vertical grid itself: a full repaint of 1,000 rows (40 shown) against
// painting the same captions and value cells directly, and a layout pass of
// 1,000 rows against one of 50. Scrolling: a line down through 1,000 rows,
// and a page of records in the multi-record layout (20 rows, 100 or 10,000
// records), each step painted, against placing and painting the newly shown
// cells through their properties directly.
// With Qt installed the program then starts itself again with --qt-peer to
// run Qt's table view over the same rows (bench/vertical_grid/qt).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "bench/support/PeerProcess.h"
#include "bench/support/SmokeRun.h"
#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "data/gwDataField.h"
#include "data/gwDataNotices.h"
#include "data/gwDataStorage.h"
#include "editors/framework/gwEdit.h"
#include "editors/framework/gwEditDataBinding.h"
#include "editors/framework/gwEditStyles.h"
#include "editors/framework/gwEditViewData.h"
#include "editors/framework/gwEditViewInfo.h"
#include "editors/framework/gwInplaceEditList.h"
#include "editors/framework/gwTextEdit.h"
#include "editors/gwEditorsUnits.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Variants.h"
#include "platform/windows/HeadlessTesting.h"
#include "tests/support/verticalgrid/gwTestRecordsControl.h"
#include "verticalgrid/gwInplaceOptions.h"
#include "verticalgrid/gwVGrid.h"
#include "verticalgrid/gwVGridScroller.h"
#include "verticalgrid/gwVGridViewInfo.h"
#include "verticalgrid/gwVerticalGridUnits.h"
#ifdef GW_VGRID_QT_PEER
#include "bench/vertical_grid/qt/QtTablePeer.h"
#endif

namespace {

constexpr Integer ItemCount = 10;
// Ten records in a smoke run.
const Integer RecordCount = SmokeSized(100, 10);

// The same cells without the framework: laid out from each item's
// properties and painted from the view infos.
class TDirectCells : public TCustomControl {
public:
  TDirectCells(TComponent* AOwner, TTestRecordsControl* AModel)
      : TCustomControl(AOwner), FModel(AModel),
        FStyle(std::make_unique<TgwCustomEditStyle>(nullptr, true, nullptr, gwcsNormal)) {
    for (Integer I = 0; I < ItemCount; ++I)
      FData.emplace_back(
          AModel->Containers(I)->CurrentProperties()->BuildViewData(FStyle.get(), true));
    for (Integer R = 0; R < RecordCount; ++R)
      for (Integer I = 0; I < ItemCount; ++I)
        FInfos.emplace_back(TClassOf<TgwCustomEditViewInfo>(
                                AModel->Containers(I)->CurrentProperties()->ViewInfoType())
                                .Create());
  }

  // Out of line, so that an instruction count can take it alone.
  [[gnu::noinline]] void LayOut() {
    TgwCanvas* Canvas = gwScreenCanvas();
    TTestRecordsViewInfo* Model = FModel->RecordsViewInfo();
    FStyle->SetFont(FModel->Font());
    for (Integer R = 0; R < RecordCount; ++R)
      for (Integer I = 0; I < ItemCount; ++I) {
        TTestRecordCell* Cell = Model->Cell(R, I);
        TgwCustomEditViewInfo* Info = Info_(R, I);
        TgwCustomEditViewData* Data = FData[std::size_t(I)].get();
        gwPlaceViewInfoAt(Data, Canvas, Cell->ContentRect(), {-1, -1}, gwmbNone, {}, Info, false);
        Data->AfterLayOut(Canvas, FModel->DataController()->CellText(R, I), Info);
      }
  }
  TgwCustomEditViewInfo* Info_(Integer R, Integer I) const {
    return FInfos[std::size_t(R * ItemCount + I)].get();
  }

protected:
  void Paint() override {
    TgwCanvas Canvas(this->Canvas());
    Canvas.FillArea(ClientRect(), clWindow);
    for (const auto& Info : FInfos)
      Info->PaintOn(&Canvas);
  }

private:
  TTestRecordsControl* FModel;
  std::unique_ptr<TgwCustomEditStyle> FStyle;
  std::vector<std::unique_ptr<TgwCustomEditViewData>> FData;
  std::vector<std::unique_ptr<TgwCustomEditViewInfo>> FInfos;
};

// A headless screen with the units the grids need and one borderless form of
// the screen's size; the form goes before the units.
class TBenchWorld {
public:
  TBenchWorld(Integer AWidth, Integer AHeight) : FScreen(AWidth, AHeight) {
    InitControls();
    FUnits.Add(gwDataStorageUnit());
    gwAddEditorsUnits(FUnits);
    gwAddVerticalGridUnits(FUnits);
    FUnits.Initialize();
    Form = new TForm(Application);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, AWidth, AHeight);
  }
  ~TBenchWorld() {
    delete Form;
    FUnits.Finalize();
    DoneControls();
  }
  TBenchWorld(const TBenchWorld&) = delete;
  TBenchWorld& operator=(const TBenchWorld&) = delete;

  TForm* Form;

private:
  Headless::TScreen FScreen;
  TUnitList FUnits{gwGraphicsUnit(),
                   zbUxThemeUnit(),
                   zbThemeManagerUnit(),
                   zbOffice11Unit(),
                   gwLookAndFeelPaintersUnit(),
                   gwLookAndFeelsUnit(),
                   gwControlsUnit()};
};

class TGridSession : public TBenchWorld {
public:
  TGridSession() : TBenchWorld(1000, 2400) {
    Control = new TTestRecordsControl(Form);
    Control->SetBorderStyle(gwcbsNone);
    Control->SetBounds(0, 0, 900, 2300);
    Control->SetParent(Form);
    for (Integer I = 0; I < ItemCount; ++I)
      Control->AddItem();
    Control->SetRecordCount(RecordCount);
    for (Integer R = 0; R < RecordCount; ++R)
      for (Integer I = 0; I < ItemCount; ++I)
        Control->Containers(I)->SetRecordValue(R, "r" + IntToStr(R) + " i" + IntToStr(I));
    Form->Show();
    Headless::ProcessMessages();
    Direct = new TDirectCells(Form, Control);
    Direct->SetBounds(0, 0, 900, 2300);
    Direct->SetVisible(false);
    Direct->SetParent(Form);
    Direct->LayOut();
  }
  // Both ways drew the same texts.
  bool SameTexts() const {
    for (Integer R = 0; R < RecordCount; ++R)
      for (Integer I = 0; I < ItemCount; ++I) {
        auto* Framework = static_cast<TgwCustomTextEditViewInfo*>(
            Control->RecordsViewInfo()->Cell(R, I)->EditViewInfo());
        auto* Plain = static_cast<TgwCustomTextEditViewInfo*>(Direct->Info_(R, I));
        if (!Framework || !Plain || Framework->Text != Plain->Text) return false;
      }
    return true;
  }

  TTestRecordsControl* Control;
  TDirectCells* Direct;
};

void CheckSame(benchmark::State& State, const TGridSession& Session) {
  if (!Session.SameTexts()) State.SkipWithError("the two ways laid out different cells");
}

void ControlLayout(benchmark::State& State) {
  TGridSession Session;
  Session.Control->LayoutChanged();
  const long Before = Allocations.load();
  for (auto _ : State)
    Session.Control->LayoutChanged();
  State.counters["allocations/pass"] =
      double(Allocations.load() - Before) / double(State.iterations());
  Session.Direct->LayOut();
  CheckSame(State, Session);
}

void DirectLayout(benchmark::State& State) {
  TGridSession Session;
  for (auto _ : State)
    Session.Direct->LayOut();
  CheckSame(State, Session);
}

void ControlPaint(benchmark::State& State) {
  TGridSession Session;
  for (auto _ : State) {
    Session.Control->Invalidate();
    Headless::ProcessMessages();
  }
  CheckSame(State, Session);
}

void DirectPaint(benchmark::State& State) {
  TGridSession Session;
  Session.Control->SetVisible(false);
  Session.Direct->SetVisible(true);
  Headless::ProcessMessages();
  for (auto _ : State) {
    Session.Direct->Invalidate();
    Headless::ProcessMessages();
  }
  CheckSame(State, Session);
}

// The cell of step AStep, row by row.
std::pair<Integer, Integer> CellOfStep(Integer AStep) {
  const Integer Cell = AStep % (ItemCount * RecordCount);
  return {Cell / ItemCount, Cell % ItemCount};
}

void ControlEditorSteps(benchmark::State& State) {
  TGridSession Session;
  TTestRecordsControl* Control = Session.Control;
  Control->OptionsBehavior()->SetAlwaysShowEditor(true);
  Control->SetFocus();
  Headless::ProcessMessages();
  Integer Step = 0;
  for (auto _ : State) {
    const auto [Record, Item] = CellOfStep(++Step);
    Control->Controller()->SetFocusedRecordItem(Record, Control->Containers(Item));
    Headless::ProcessMessages();
  }
  // The editor must stand over the last cell, showing its text.
  const auto [Record, Item] = CellOfStep(Step);
  TgwCustomEdit* Edit = Control->Controller()->EditingController()->Edit();
  TTestRecordCell* Cell = Control->RecordsViewInfo()->Cell(Record, Item);
  if (!Edit)
    State.SkipWithError("no editor followed the focus");
  else if (VarToStr(Edit->EditValue()) != Control->DataController()->CellText(Record, Item) ||
           Edit->BoundsRect() != Cell->EditRect())
    State.SkipWithError("the editor does not show the focused cell");
}

void DirectEditorSteps(benchmark::State& State) {
  TGridSession Session;
  TTestRecordsControl* Control = Session.Control;
  Control->SetFocus();
  Headless::ProcessMessages();
  TgwInplaceEditList List;
  std::unique_ptr<TgwCustomEditData> Data;
  TgwCustomEdit* Edit = List.AcquireEditor(Control->Containers(0)->CurrentProperties());
  Edit->SetVisible(false);
  Edit->SetParent(Control);
  Integer Step = 0;
  for (auto _ : State) {
    const auto [Record, Item] = CellOfStep(++Step);
    TTestRecordCell* Cell = Control->RecordsViewInfo()->Cell(Record, Item);
    Edit->SetEditValue(Control->DataController()->CellText(Record, Item));
    Edit->SetBoundsRect(Cell->EditRect());
    Edit->ActivateInplace(Data);
    Edit->SetVisible(false);
    Cell->InvalidateCell(false);
    Headless::ProcessMessages();
  }
  Edit->SetParent(nullptr);
}

} // namespace

BENCHMARK(ControlEditorSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectEditorSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(ControlLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(ControlPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectPaint)->Unit(benchmark::kMillisecond);

// --- The vertical grid ------------------------------------------------------------------
// A 240-pixel grid of ARows editor rows (a caption and a text value each)
// showing 40 of them: a full repaint against painting the same captions and
// value cells through their properties directly, and a layout pass of 1,000
// rows against one of 50.

namespace {

constexpr Integer VGridShownRows = 40;

class TVerticalGridSession : public TBenchWorld {
public:
  explicit TVerticalGridSession(Integer ARows, Integer ARecords = 1) : TBenchWorld(600, 1200) {
    Grid = new TgwVirtualVerticalGrid(Form);
    Grid->SetBorderStyle(gwcbsNone);
    Grid->OptionsView()->SetRowHeaderWidth(160);
    Grid->SetParent(Form);
    Grid->DataController()->SetStoredRecordCount(ARecords);
    Grid->DataController()->FocusRow(0);
    Grid->BeginUpdate();
    for (Integer R = 0; R < ARows; ++R) {
      auto* Row = static_cast<TgwEditorRow*>(Grid->AddRow(ClassOf<TgwEditorRow>()));
      Row->Properties()->SetCaption("Row " + IntToStr(R));
      if (ARecords == 1) Row->Properties()->SetValue("value " + IntToStr(R));
      for (Integer Record = 0; ARecords > 1 && Record < ARecords; ++Record)
        Row->GetEditContainer(0)->SetRecordValue(Record, CellText(R, Record));
    }
    Grid->EndUpdate();
    Form->Show();
    Headless::ProcessMessages();
    auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo());
    RowHeight = ViewInfo->RowViewInfos(0)->RowRect().Height() + 1;
    Grid->SetBounds(0, 0, 240, VGridShownRows * RowHeight + 1);
    Headless::ProcessMessages();
  }
  Integer ShownRows() const {
    return static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo())->RowViewInfoCount();
  }
  static String CellText(Integer ARow, Integer ARecord) {
    return "v" + IntToStr(ARow) + "." + IntToStr(ARecord);
  }
  TgwvgCustomViewInfo* ViewInfo() const {
    return static_cast<TgwvgCustomViewInfo*>(Grid->ViewInfo());
  }

  TgwVirtualVerticalGrid* Grid;
  Integer RowHeight = 0;
};

// The shown rows painted without the grid: header fill and caption, the
// value through its properties' view info, and the two lines of each row.
class TDirectRows : public TCustomControl {
public:
  TDirectRows(TComponent* AOwner, TVerticalGridSession& ASession)
      : TCustomControl(AOwner),
        FStyle(std::make_unique<TgwCustomEditStyle>(nullptr, true, nullptr, gwcsNormal)) {
    auto* ViewInfo = static_cast<TgwvgCustomViewInfo*>(ASession.Grid->ViewInfo());
    FStyle->SetFont(ASession.Grid->Font());
    TgwCanvas* Canvas = gwScreenCanvas();
    for (Integer I = 0; I < ViewInfo->RowViewInfoCount(); ++I) {
      TgwCustomRowViewInfo* Row = ViewInfo->RowViewInfos(I);
      auto* Properties = static_cast<TgwEditorRow*>(Row->Row())
                             ->Properties()
                             ->EditContainer()
                             ->CurrentProperties();
      FData.emplace_back(Properties->BuildViewData(FStyle.get(), true));
      FInfos.emplace_back(TClassOf<TgwCustomEditViewInfo>(Properties->ViewInfoType()).Create());
      gwPlaceViewInfoAt(FData.back().get(), Canvas, Row->ValuesAreaRect(), {-1, -1}, gwmbNone, {},
                        FInfos.back().get(), false);
      FData.back()->AfterLayOut(Canvas, "value " + IntToStr(I), FInfos.back().get());
      FRows.push_back(
          {Row->HeaderInfo()->HeaderRect(), Row->HeaderInfo()->Captions(0)->CaptionTextRect(),
           static_cast<TgwEditorRow*>(Row->Row())->Properties()->Caption(), Row->RowRect()});
    }
  }

protected:
  void Paint() override {
    TgwCanvas Canvas(this->Canvas());
    Canvas.FillArea(ClientRect(), clWindow);
    for (std::size_t I = 0; I < FRows.size(); ++I) {
      const TDirectRow& Row = FRows[I];
      Canvas.FillArea(Row.Header, clWindow);
      Canvas.CurrentBrush()->SetStyle(bsClear);
      Canvas.PaintText(Row.Caption, Row.CaptionText, tfLeft | tfTop | tfSingleLine);
      Canvas.CurrentBrush()->SetStyle(bsSolid);
      FInfos[I]->PaintOn(&Canvas);
      Canvas.FillArea({Row.Bounds.Left, Row.Bounds.Bottom, Row.Bounds.Right, Row.Bounds.Bottom + 1},
                      clBtnFace);
      Canvas.FillArea({Row.Header.Right, Row.Bounds.Top, Row.Header.Right + 1, Row.Bounds.Bottom},
                      clBtnFace);
    }
  }

private:
  struct TDirectRow {
    TRect Header;
    TRect CaptionText;
    String Caption;
    TRect Bounds;
  };
  std::unique_ptr<TgwCustomEditStyle> FStyle;
  std::vector<std::unique_ptr<TgwCustomEditViewData>> FData;
  std::vector<std::unique_ptr<TgwCustomEditViewInfo>> FInfos;
  std::vector<TDirectRow> FRows;
};

void CheckShownRows(benchmark::State& State, const TVerticalGridSession& Session) {
  if (Session.ShownRows() < SmokeSized(VGridShownRows, 1))
    State.SkipWithError("the grid showed fewer rows");
}

void GridRepaint(benchmark::State& State) {
  TVerticalGridSession Session(Integer(State.range(0)));
  for (auto _ : State) {
    Session.Grid->Invalidate();
    Headless::ProcessMessages();
  }
  CheckShownRows(State, Session);
}

void DirectRowsRepaint(benchmark::State& State) {
  TVerticalGridSession Session(Integer(State.range(0)));
  auto* Direct = new TDirectRows(Session.Form, Session);
  Direct->SetBounds(Session.Grid->Left(), Session.Grid->Top(), Session.Grid->Width(),
                    Session.Grid->Height());
  Session.Grid->SetVisible(false);
  Direct->SetParent(Session.Form);
  Headless::ProcessMessages();
  for (auto _ : State) {
    Direct->Invalidate();
    Headless::ProcessMessages();
  }
  Session.Grid->SetVisible(true);
  Headless::ProcessMessages();
  CheckShownRows(State, Session);
}

void GridLayout(benchmark::State& State) {
  TVerticalGridSession Session(Integer(State.range(0)));
  for (auto _ : State)
    Session.Grid->LayoutChanged();
  CheckShownRows(State, Session);
}

} // namespace

BENCHMARK(GridRepaint)->Apply(SmokeArgs<50, 1000>)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectRowsRepaint)->Apply(SmokeArgs<50, 1000>)->Unit(benchmark::kMillisecond);
BENCHMARK(GridLayout)->Apply(SmokeArgs<50, 50, 1000>)->Unit(benchmark::kMicrosecond);

// --- Scrolling ----------------------------------------------------------------------------

namespace {

// The cells a scroll step shows, placed and painted without the grid: the
// same header, caption and value rectangles as the grid's first step, each
// value through its properties' view data, texts of the shown rows and
// records.
class TDirectScrolledCells : public TCustomControl {
public:
  TDirectScrolledCells(TComponent* AOwner, TVerticalGridSession& ASession)
      : TCustomControl(AOwner), FSession(ASession),
        FStyle(std::make_unique<TgwCustomEditStyle>(nullptr, true, nullptr, gwcsNormal)) {
    TgwvgCustomViewInfo* ViewInfo = ASession.ViewInfo();
    FStyle->SetFont(ASession.Grid->Font());
    auto* Properties = static_cast<TgwEditorRow*>(ViewInfo->RowViewInfos(0)->Row())
                           ->Properties()
                           ->EditContainer()
                           ->CurrentProperties();
    FData.reset(Properties->BuildViewData(FStyle.get(), true));
    for (Integer I = 0; I < ViewInfo->RowViewInfoCount(); ++I) {
      TgwCustomRowViewInfo* Row = ViewInfo->RowViewInfos(I);
      TDirectRow Direct{Row->HeaderInfo()->HeaderRect(),
                        Row->HeaderInfo()->Captions(0)->CaptionTextRect(),
                        Row->RowRect(),
                        {}};
      for (Integer V = 0; V < Row->ValueInfoCount(); ++V) {
        Direct.Values.push_back(Row->ValueInfos(V)->DisplayRect());
        FInfos.emplace_back(TClassOf<TgwCustomEditViewInfo>(Properties->ViewInfoType()).Create());
      }
      FRows.push_back(Direct);
    }
  }
  // Rows from AFirstRow and records from AFirstRecord, as a step shows them.
  void ShowFrom(Integer AFirstRow, Integer AFirstRecord, bool AOneRecord) {
    TgwCanvas* Canvas = gwScreenCanvas();
    std::size_t Cell = 0;
    FCaptions.clear();
    for (std::size_t I = 0; I < FRows.size(); ++I) {
      const Integer Row = AFirstRow + Integer(I);
      FCaptions.push_back("Row " + IntToStr(Row));
      for (std::size_t V = 0; V < FRows[I].Values.size(); ++V, ++Cell) {
        TgwCustomEditViewInfo* Info = FInfos[Cell].get();
        gwPlaceViewInfoAt(FData.get(), Canvas, FRows[I].Values[V], {-1, -1}, gwmbNone, {}, Info,
                          false);
        const String Text = AOneRecord
                                ? "value " + IntToStr(Row)
                                : TVerticalGridSession::CellText(Row, AFirstRecord + Integer(V));
        FData->AfterLayOut(Canvas, Text, Info);
      }
    }
  }

protected:
  void Paint() override {
    TgwCanvas Canvas(this->Canvas());
    Canvas.FillArea(ClientRect(), clWindow);
    for (const auto& Info : FInfos)
      Info->PaintOn(&Canvas);
    for (std::size_t I = 0; I < FRows.size(); ++I) {
      const TDirectRow& Row = FRows[I];
      Canvas.CurrentBrush()->SetStyle(bsClear);
      Canvas.PaintText(FCaptions[I], Row.CaptionText, tfLeft | tfTop | tfSingleLine);
      Canvas.CurrentBrush()->SetStyle(bsSolid);
      Canvas.FillArea({Row.Bounds.Left, Row.Bounds.Bottom, Row.Bounds.Right, Row.Bounds.Bottom + 1},
                      clBtnFace);
      Canvas.FillArea({Row.Header.Right, Row.Bounds.Top, Row.Header.Right + 1, Row.Bounds.Bottom},
                      clBtnFace);
      for (const TRect& Value : Row.Values)
        Canvas.FillArea({Value.Right, Row.Bounds.Top, Value.Right + 1, Row.Bounds.Bottom},
                        clBtnFace);
    }
  }

private:
  struct TDirectRow {
    TRect Header;
    TRect CaptionText;
    TRect Bounds;
    std::vector<TRect> Values;
  };
  TVerticalGridSession& FSession;
  std::unique_ptr<TgwCustomEditStyle> FStyle;
  std::unique_ptr<TgwCustomEditViewData> FData;
  std::vector<std::unique_ptr<TgwCustomEditViewInfo>> FInfos;
  std::vector<TDirectRow> FRows;
  std::vector<String> FCaptions;
};

// One step of the grid's bar; back to the start at the end. Out of line, so
// that an instruction count can take the steps alone
// (valgrind --tool=callgrind --toggle-collect='*ScrollStep*').
[[gnu::noinline]] void ScrollStep(TVerticalGridSession& ASession, TScrollBarKind AKind,
                                  TScrollCode ACode) {
  Integer Position = 0;
  TgwCustomControlController* Controller = ASession.Grid->Controller();
  const TgwvgCustomScrollStrategy* Strategy = ASession.ViewInfo()->ScrollStrategy();
  const Integer Before =
      AKind == sbVertical ? Strategy->TopVisibleRowIndex() : Strategy->LeftVisibleRecord();
  Controller->Scroll(AKind, ACode, Position);
  if (Position == Before) Controller->Scroll(AKind, scPosition, Position = 0);
  if (AKind == sbVertical && Position == Before) Controller->Scroll(AKind, scTop, Position);
  Headless::ProcessMessages();
}

// Each step shows the next window; the direct way wraps where the grid does.
struct TStepWindow {
  Integer First = 0;
  Integer Step;
  Integer Last;
  Integer Next() {
    First = First + Step > Last ? 0 : First + Step;
    return First;
  }
};

void GridLineScroll(benchmark::State& State) {
  TVerticalGridSession Session(Integer(State.range(0)));
  for (auto _ : State)
    ScrollStep(Session, sbVertical, scLineDown);
  CheckShownRows(State, Session);
}

void DirectLineScroll(benchmark::State& State) {
  TVerticalGridSession Session(Integer(State.range(0)));
  auto* Direct = new TDirectScrolledCells(Session.Form, Session);
  Direct->SetBounds(Session.Grid->Left(), Session.Grid->Top(), Session.Grid->Width(),
                    Session.Grid->Height());
  Session.Grid->SetVisible(false);
  Direct->SetParent(Session.Form);
  TStepWindow Window{0, 1, Integer(State.range(0)) - Session.ShownRows()};
  for (auto _ : State) {
    Direct->ShowFrom(Window.Next(), 0, true);
    Direct->Invalidate();
    Headless::ProcessMessages();
  }
  Session.Grid->SetVisible(true);
  Headless::ProcessMessages();
  CheckShownRows(State, Session);
}

constexpr Integer PagedRows = 20;

// 20 rows, the multi-record layout, 60-pixel values in the 240-pixel grid
// widened to 600.
void PrepareRecordPages(TVerticalGridSession& ASession) {
  ASession.Grid->SetWidth(600);
  ASession.Grid->OptionsView()->SetValueWidth(60);
  ASession.Grid->OptionsView()->SetRowHeaderWidth(100);
  ASession.Grid->SetLayoutStyle(lsMultiRecordView);
  Headless::ProcessMessages();
}

void CheckRecordPage(benchmark::State& State, TVerticalGridSession& ASession) {
  if (ASession.ViewInfo()->GetShownRecordCount() < SmokeSized(5, 1))
    State.SkipWithError("the grid showed fewer records");
}

void GridRecordPage(benchmark::State& State) {
  TVerticalGridSession Session(PagedRows, Integer(State.range(0)));
  PrepareRecordPages(Session);
  for (auto _ : State)
    ScrollStep(Session, sbHorizontal, scPageDown);
  CheckRecordPage(State, Session);
}

void DirectRecordPage(benchmark::State& State) {
  TVerticalGridSession Session(PagedRows, Integer(State.range(0)));
  PrepareRecordPages(Session);
  auto* Direct = new TDirectScrolledCells(Session.Form, Session);
  Direct->SetBounds(Session.Grid->Left(), Session.Grid->Top(), Session.Grid->Width(),
                    Session.Grid->Height());
  const Integer Shown = Session.ViewInfo()->GetShownRecordCount();
  Session.Grid->SetVisible(false);
  Direct->SetParent(Session.Form);
  TStepWindow Window{0, Shown, Integer(State.range(0)) - Shown};
  for (auto _ : State) {
    Direct->ShowFrom(0, Window.Next(), false);
    Direct->Invalidate();
    Headless::ProcessMessages();
  }
  Session.Grid->SetVisible(true);
  Headless::ProcessMessages();
  CheckRecordPage(State, Session);
}

} // namespace

BENCHMARK(GridLineScroll)->Apply(SmokeArgs<50, 1000>)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectLineScroll)->Apply(SmokeArgs<50, 1000>)->Unit(benchmark::kMicrosecond);
BENCHMARK(GridRecordPage)->Apply(SmokeArgs<20, 100, 10000>)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectRecordPage)->Apply(SmokeArgs<20, 100, 10000>)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
#ifdef GW_VGRID_QT_PEER
  return RunBenchmarksBesidePeer(argc, argv, RegisterQtTablePeer);
#else
  return RunBenchmarksBesidePeer(argc, argv, nullptr);
#endif
}
