// The tab control's costs with 200 tabs of mixed captions in rows on a
// 1000-pixel strip: a relayout, a one-pixel resize and a selection, each
// against the floor of measuring the 200 captions on the screen canvas; and
// painting all tabs with each of the nine painters against drawing the same
// rectangles and captions directly (TgwCanvas::PaintText); and switching
// pages of a 20-sheet page control holding 50 edits per sheet against hiding
// and showing the two sheets directly. Each pair checks that both did the
// same work, and a painter that its repaint covers the whole control.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/SmokeRun.h"
#include "bench/support/TimeInTurn.h"
#include "core/gwCanvas.h"
#include "core/gwControls.h"
#include "core/gwGraphics.h"
#include "core/gwLookAndFeelPainters.h"
#include "core/gwLookAndFeels.h"
#include "core/zbOffice11.h"
#include "core/zbThemeManager.h"
#include "core/zbUxTheme.h"
#include "pagecontrol/gwPC.h"
#include "pagecontrol/gwPCCustomPainter.h"
#include "pagecontrol/gwPCPainters.h"
#include "platform/controls/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Bitmaps.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/Raster.h"
#include "platform/windows/HeadlessTesting.h"
#include "platform/windows/WinApi.h"

namespace {

constexpr Integer TabCount = 200;

String CaptionOf(Integer I) {
  static const char* const Words[] = {"Orders", "Customers",          "A",  "Invoices and payments",
                                      "Stock",  "Suppliers of parts", "Q3", "Returns"};
  return String(Words[I % 8]) + " " + std::to_string(I);
}

// Made once: the floors measure and draw the captions, as the control does,
// without building them anew.
const std::vector<String>& Captions() {
  static const std::vector<String> Result = [] {
    std::vector<String> Made;
    for (Integer I = 0; I < TabCount; ++I)
      Made.push_back(CaptionOf(I));
    return Made;
  }();
  return Result;
}

// A headless screen, the units, and a form holding the multi-line tab control.
struct TWorld {
  Headless::TScreen Screen{1280, 1024};
  TUnitList Units{gwGraphicsUnit(),
                  zbUxThemeUnit(),
                  zbThemeManagerUnit(),
                  zbOffice11Unit(),
                  gwLookAndFeelPaintersUnit(),
                  gwLookAndFeelsUnit(),
                  gwControlsUnit(),
                  gwPCUnit(),
                  gwPCPaintersUnit()};
  TForm* Form = nullptr;
  TgwTabControl* Tabs = nullptr;

  TWorld() {
    InitControls();
    Units.Initialize();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 1100, 900);
    Tabs = new TgwTabControl(Form);
    Tabs->SetBounds(0, 0, 1000, 800);
    Tabs->SetParent(Form);
    Tabs->SetMultiLine(true);
    Tabs->SetStyle(1); // the Tabs painter, whatever the look and feel

    for (Integer I = 0; I < TabCount; ++I)
      Tabs->Tabs()->Add(CaptionOf(I));
    Form->Show();
    Headless::ProcessMessages();
  }
  ~TWorld() {
    delete Form;
    Units.Finalize();
    DoneControls();
  }
};

TWorld& World() {
  static TWorld Instance;
  return Instance;
}

void Check(benchmark::State& State, bool Same) {
  if (!Same) State.SkipWithError("the two did not do the same work");
}

// The floor: the 200 captions measured on the screen canvas.
Integer MeasureCaptions() {
  TgwCanvas* Canvas = gwScreenCanvas();
  Canvas->AssignFont(World().Tabs->Font());
  Integer Total = 0;
  for (Integer I = 0; I < TabCount; ++I)
    Total += TgwPCCustomPainter::CaptionWidth(Canvas, Captions()[size_t(I)]);
  return Total;
}

void BM_MeasureCaptions(benchmark::State& State) {
  World();
  Integer Total = 0;
  for (auto _ : State) {
    Total = MeasureCaptions();
    benchmark::DoNotOptimize(Total);
  }
  Check(State, Total > TabCount * 10);
}
BENCHMARK(BM_MeasureCaptions);

// Every tab laid out again (a caption is measured again only when its text
// or font changed): the row count must come out as laid out.
void BM_Relayout(benchmark::State& State) {
  TgwTabControl* Tabs = World().Tabs;
  const Integer Rows = Tabs->RowCount();
  for (auto _ : State)
    Tabs->Relayout();
  Check(State, Tabs->RowCount() == Rows && Rows > 1);
  State.counters["rows"] = Rows;
}
BENCHMARK(BM_Relayout);

void BM_ResizeByOnePixel(benchmark::State& State) {
  TgwTabControl* Tabs = World().Tabs;
  Integer Width = 1000;
  for (auto _ : State) {
    Width = Width == 1000 ? 999 : 1000;
    Tabs->SetBounds(0, 0, Width, 800);
  }
  Check(State, Tabs->Width() == Width && Tabs->RowCount() > 1);
  Tabs->SetBounds(0, 0, 1000, 800);
}
BENCHMARK(BM_ResizeByOnePixel);

// Between a tab of the first row and one of the last: the rows move.
void BM_SelectTab(benchmark::State& State) {
  TgwTabControl* Tabs = World().Tabs;
  Integer Index = 0;
  for (auto _ : State) {
    Index = Index == 0 ? TabCount - 1 : 0;
    Tabs->SetTabIndex(Index);
  }
  Check(State, Tabs->TabIndex() == Index);
}
BENCHMARK(BM_SelectTab);

// The pixels of a magenta fill of the whole control that a repaint leaves.
Integer MagentaLeftAfterRepaint(TgwTabControl* Tabs) {
  const COLORREF Magenta = RGB(255, 0, 255);
  HDC DC = GetDC(Tabs->Handle());
  HBRUSH Brush = CreateSolidBrush(Magenta);
  const RECT Client = Tabs->ClientRect();
  FillRect(DC, &Client, Brush);
  DeleteObject(Brush);
  ReleaseDC(Tabs->Handle(), DC);
  Tabs->Invalidate();
  Tabs->Update();
  Integer Left = 0;
  for (Integer Y = Client.Top; Y < Client.Bottom; ++Y)
    for (Integer X = Client.Left; X < Client.Right; ++X)
      Left += Headless::WindowPixel(Tabs->Handle(), X, Y) == Magenta;
  return Left;
}

// That the painter of the case's style painted the whole control and all
// tabs.
void CheckPainted(benchmark::State& State, TgwTabControl* Tabs) {
  if (const Integer Left = MagentaLeftAfterRepaint(Tabs))
    State.SkipWithError((std::to_string(Left) + " pixels kept their magenta").c_str());
  Check(State, Tabs->Painter()->GetStyleID() == State.range(0) &&
                   Tabs->VisibleTabCount() == TabCount &&
                   Tabs->VisibleTab(TabCount - 1)->HasVisibleRect());
}

// Painting the whole control through the painter of the style given (a
// synchronous repaint).
void BM_PaintTabs(benchmark::State& State) {
  TgwTabControl* Tabs = World().Tabs;
  Tabs->SetStyle(TgwPCStyleID(State.range(0)));
  Headless::ProcessMessages();
  for (auto _ : State) {
    Tabs->Invalidate();
    Tabs->Update();
  }
  State.SetLabel(Tabs->Painter()->GetStyleName());
  CheckPainted(State, Tabs);
  Tabs->SetStyle(1);
}
BENCHMARK(BM_PaintTabs)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Arg(6)->Arg(7)->Arg(8)->Arg(9)->Arg(10);

// The same rectangles filled and captions drawn straight onto a bitmap of
// the control's size.
class TDirectPaint {
public:
  explicit TDirectPaint(TgwTabControl* ATabs)
      : Tabs(ATabs), Bitmap(ATabs->Width(), ATabs->Height()), Canvas(PreparedCanvas()) {
    Canvas.AssignFont(Tabs->Font());
    for (Integer I = 0; I < TabCount; ++I)
      Rects.push_back(Tabs->VisibleTab(I)->FullRect());
  }

  // The tabs painted; how many.
  Integer Paint() {
    Integer Drawn = 0;
    Canvas.FillArea(TRect{0, 0, Tabs->Width(), Tabs->Height()}, clBtnFace);
    for (Integer I = 0; I < TabCount; ++I) {
      Canvas.FillArea(Rects[size_t(I)], clBtnFace);
      Canvas.PaintText(Captions()[size_t(I)], Rects[size_t(I)],
                       tfHCentre | tfVCentre | tfSingleLine);
      ++Drawn;
    }
    return Drawn;
  }

  // The pixels inside the tabs that a magenta fill of the bitmap and a
  // paint leave magenta.
  Integer MagentaLeftInTabs() {
    Canvas.FillArea(TRect{0, 0, Tabs->Width(), Tabs->Height()}, clFuchsia);
    Paint();
    Integer Left = 0;
    for (const TRect& Rect : Rects)
      for (Integer Y = Rect.Top; Y < Rect.Bottom; ++Y)
        for (Integer X = Rect.Left; X < Rect.Right; ++X)
          Left += Bitmap.Canvas()->Pixels(X, Y) == clFuchsia;
    return Left;
  }

private:
  TCanvas* PreparedCanvas() {
    Bitmap.SetPixelFormat(pf32bit);
    return Bitmap.Canvas();
  }

  TgwTabControl* Tabs;
  TBitmap Bitmap;
  TgwCanvas Canvas;
  std::vector<TRect> Rects;
};

void BM_PaintDirect(benchmark::State& State) {
  TDirectPaint Direct(World().Tabs);
  Integer Drawn = 0;
  for (auto _ : State)
    Drawn = Direct.Paint();
  Check(State, Drawn == TabCount && Direct.MagentaLeftInTabs() == 0);
}
BENCHMARK(BM_PaintDirect);

// A painter's repaint and the direct paint timed in turn (see TimeInTurn.h).
void BM_PaintTabsInTurn(benchmark::State& State) {
  TgwTabControl* Tabs = World().Tabs;
  Tabs->SetStyle(TgwPCStyleID(State.range(0)));
  Headless::ProcessMessages();
  TDirectPaint Direct(Tabs);
  Integer Drawn = 0;
  TimeInTurn(
      State, SmokeSized<Integer>(10, 1),
      [&] {
        return SecondsOf([&] {
          Tabs->Invalidate();
          Tabs->Update();
        });
      },
      [&] { return SecondsOf([&] { Drawn = Direct.Paint(); }); });
  State.SetLabel(Tabs->Painter()->GetStyleName());
  CheckPainted(State, Tabs);
  Check(State, Drawn == TabCount && Direct.MagentaLeftInTabs() == 0);
  Tabs->SetStyle(1);
}
BENCHMARK(BM_PaintTabsInTurn)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A page control of 20 sheets holding 50 edits each.
struct TPagesWorld {
  TForm* Form = nullptr;
  TgwPageControl* Pages = nullptr;

  TPagesWorld() {
    World();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 900, 700);
    Pages = new TgwPageControl(Form);
    Pages->SetBounds(0, 0, 880, 680);
    Pages->SetParent(Form);
    for (Integer P = 0; P < 20; ++P) {
      auto* Sheet = new TgwTabSheet(Form);
      Sheet->SetCaption("Sheet " + std::to_string(P));
      Sheet->SetPageControl(Pages);
      for (Integer E = 0; E < 50; ++E) {
        auto* Edit = new TEdit(Form);
        Edit->SetBounds(10 + (E % 5) * 160, 10 + (E / 5) * 30, 150, 24);
        Edit->SetParent(Sheet);
      }
    }
    Form->Show();
    Headless::ProcessMessages();
  }
  ~TPagesWorld() { delete Form; } // before the units go (made after them)
};

TPagesWorld& PagesWorld() {
  static TPagesWorld Instance;
  return Instance;
}

// Between the first and the last sheet: events, focus rules, the tab.
void BM_SwitchPages(benchmark::State& State) {
  TgwPageControl* Pages = PagesWorld().Pages;
  Integer Target = 0;
  for (auto _ : State) {
    Target = Target == 0 ? 19 : 0;
    Pages->SetActivePage(Pages->Pages(Target));
  }
  Check(State, Pages->ActivePage() == Pages->Pages(Target) && Pages->TabIndex() == Target &&
                   !Pages->Pages(19 - Target)->Visible());
}
BENCHMARK(BM_SwitchPages);

// The floor: the two sheets' windows hidden and shown directly.
void BM_ShowHideSheets(benchmark::State& State) {
  TgwPageControl* Pages = PagesWorld().Pages;
  Pages->SetActivePage(Pages->Pages(0));
  Integer Target = 0;
  for (auto _ : State) {
    TgwTabSheet* Old = Pages->Pages(Target);
    Target = Target == 0 ? 19 : 0;
    Old->SetVisible(false);
    Pages->Pages(Target)->BringToFront();
    Pages->Pages(Target)->SetVisible(true);
  }
  Check(State, Pages->Pages(Target)->Visible() && !Pages->Pages(19 - Target)->Visible());
  Pages->Pages(Target)->SetVisible(Target == 0);
  Pages->Pages(0)->SetVisible(true);
}
BENCHMARK(BM_ShowHideSheets);

} // namespace
